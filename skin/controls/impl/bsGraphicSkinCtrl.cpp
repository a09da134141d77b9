#include "skin/controls/bsGraphicSkinCtrl.h"

namespace skin {

using namespace pl;

TbsGraphicSkinControl::TbsGraphicSkinControl(TComponent* AOwner) : TbsSkinGraphicLink(AOwner) {
  controlStyle_.Include(csOpaque);
}

// ---- TbsGraphicSkinCustomControl -----------------------------------------------------------------

TbsGraphicSkinCustomControl::TbsGraphicSkinCustomControl(TComponent* AOwner) : TbsSkinGraphicCustomCore(AOwner) {}

void TbsGraphicSkinCustomControl::DrawSkinPicture(TBitmap* B, TBitmap* APicture, const TRect& ARect) {
  TbsSkinGeometry::DrawSkinPicture(B, APicture, ARect, Width(), Height());
}

void TbsGraphicSkinCustomControl::DrawSkinImage(TBitmap* B) {
  int w = Width(), h = Height();
  CalcSizeFromSkin(w, h);
  DrawSkinPicture(B, Picture, SkinRect);
}

}  // namespace skin
