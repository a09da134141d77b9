#include "skin/controls/bsSkinLink.h"

#include "skin/core/bsSkinControlBase.h"
#include "skin/core/bsSkinData.h"

namespace skin::skinlink {

using namespace pl;

const TbsDataSkinCustomControl* CustomElement(const TbsSkinData* ASD, int AIndex) {
  return dynamic_cast<const TbsDataSkinCustomControl*>(ASD->CtrlList[AIndex].get());
}

void PlaceInParent(TControl* AControl, int& ALeft, int& ATop, int& AWidth, int& AHeight) {
  if (auto* placer = dynamic_cast<IbsSkinChildPlacer*>(AControl->Parent()))
    placer->PlaceSkinChild(AControl, ALeft, ATop, AWidth, AHeight);
}

void PaintOffscreen(TControl* AControl, TCanvas* ACanvas, const std::function<void(TBitmap*)>& ADraw) {
  TBitmap b;
  b.SetSize(AControl->Width(), AControl->Height());
  ADraw(&b);
  ACanvas->Draw(0, 0, &b);
}

}  // namespace skin::skinlink
