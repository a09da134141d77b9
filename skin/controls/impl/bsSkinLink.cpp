#include "skin/controls/bsSkinLink.h"

#include "skin/core/bsSkinControlBase.h"
#include "skin/core/bsSkinData.h"

namespace skin::skinlink {

using namespace pl;

void Attach(TComponent* AOwner, TbsSkinData*& AField, TbsSkinData* AValue) {
  if (AField == AValue) return;
  if (AField) AField->RemoveFreeNotification(AOwner);
  AField = AValue;
  if (AField) AField->FreeNotification(AOwner);
}

void Detach(TComponent* AOwner, TbsSkinData* AField) {
  if (AField) AField->RemoveFreeNotification(AOwner);
}

bool Loaded(const TbsSkinData* ASD) { return ASD && !ASD->Empty; }

bool Is(const TComponent* AComponent, const TbsSkinData* ASD) {
  return ASD && AComponent == static_cast<const TComponent*>(ASD);
}

int ElementIndex(const TbsSkinData* ASD, const String& AName) {
  return Loaded(ASD) ? ASD->GetControlIndex(AName) : -1;
}

const TbsDataSkinCustomControl* CustomElement(const TbsSkinData* ASD, int AIndex) {
  return dynamic_cast<const TbsDataSkinCustomControl*>(ASD->CtrlList[AIndex].get());
}

TFontCharset Charset(const TbsSkinData* ASD, TFont* AFont) {
  return ASD && ASD->ResourceStrData() ? ASD->ResourceStrData()->CharSet : AFont->Charset();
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
