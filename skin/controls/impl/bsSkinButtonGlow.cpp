// The button's glow frame: the skin's glow picture in a layered window around the hot button.
#include "platform/win/MessageLoop.h"
#include "skin/controls/bsSkinButton.h"
#include "skin/core/bsLayerWindow.h"
#include "skin/core/bsSkinControlBase.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinImage.h"

namespace skin {

using namespace pl;

// ---- Glow frame -----------------------------------------------------------------------------

void TbsSkinButton::ShowLayer() {
  if (!FSD || FSD->Empty || FIndex == -1 || !IsWindows2000OrLater()) return;
  if (!FSD->FShowButtonGlowFrames && !FAlwaysShowGlowFrame) return;
  TBitmap* glow = FSD->ActivePicture(GlowLayerPictureIndex);
  TBitmap* mask = FSD->ActivePicture(GlowLayerMaskPictureIndex);
  if (GlowLayerPictureIndex == -1 || !glow) return;
  if (TCustomForm* form = GetParentForm(this)) FLayerManager->TopMostMode = form->FormStyle() == fsStayOnTop;
  const int dW = Width() - GetRectWidth(SkinRect), dH = Height() - GetRectHeight(SkinRect);
  TBitmap image, imageMask;
  auto grow = [&](TBitmap* src, TBitmap& dst) {
    if (!src) return;
    const TRect all{0, 0, src->Width(), src->Height()};
    if (ResizeMode == bsrmHorz) {
      CreateHSkinImage(GlowLayerOffsetLeft, GlowLayerOffsetRight, &dst, src, all, src->Width() + dW, src->Height(),
                       true);
    } else {
      dst.SetSize(src->Width() + dW, src->Height() + dH);
      DrawSkinImageSizeTo(&dst, src, all,
                          {GlowLayerOffsetLeft, GlowLayerOffsetTop, src->Width() - GlowLayerOffsetRight,
                           src->Height() - GlowLayerOffsetBottom},
                          true);
    }
  };
  TBitmap* showImage = glow;
  TBitmap* showMask = mask;
  if (ResizeMode == bsrmFixed) {
    // As they are.
  } else if ((ResizeMode == bsrmHorz && FUseSkinSize) || ResizeMode == bsrmBoth) {
    grow(glow, image);
    grow(mask, imageMask);
    showImage = &image;
    showMask = mask ? &imageMask : nullptr;
  } else {
    return;
  }
  const TPoint origin = ClientOrigin();
  FLayerManager->Show(origin.X - GlowLayerShowOffsetX, origin.Y - GlowLayerShowOffsetY, showImage, showMask,
                      GlowLayerAlphaBlendValue);
}

void TbsSkinButton::HideLayer() {
  if (FLayerManager->IsVisible) FLayerManager->Hide();
}

}  // namespace skin
