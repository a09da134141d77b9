#include "skin/controls/bsGraphicSkinCtrl.h"

namespace skin {

using namespace pl;

TbsGraphicSkinControl::TbsGraphicSkinControl(TComponent* AOwner) : TbsSkinGraphicLink(AOwner) {
  controlStyle_.Include(csOpaque);
}

// ---- TbsGraphicSkinCustomControl -----------------------------------------------------------------

TbsGraphicSkinCustomControl::TbsGraphicSkinCustomControl(TComponent* AOwner) : TbsSkinGraphicCustomCore(AOwner) {}

void TbsGraphicSkinCustomControl::DrawSkinImage(TBitmap* B) {
  int w = Width(), h = Height();
  CalcSizeFromSkin(w, h);
  TbsSkinGraphicCustomCore::DrawSkinImage(B);
}

}  // namespace skin
