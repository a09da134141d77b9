// The button's effects: the hot fade, the frame animation, the glow frame, and auto-repeat.
#include "platform/win/MessageLoop.h"
#include "skin/controls/bsSkinButton.h"
#include "skin/core/bsLayerWindow.h"
#include "skin/core/bsSkinControlBase.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinImage.h"

namespace skin {

using namespace pl;

void TbsSkinButton::FreeTimer(std::unique_ptr<TTimer>& Timer) { FTimers.Free(Timer); }

std::unique_ptr<TTimer> TbsSkinButton::NewTimer(unsigned Interval, void (TbsSkinButton::*Tick)()) {
  return FTimers.New(Interval, [this, Tick] { (this->*Tick)(); });
}

// ---- Hot fade -------------------------------------------------------------------------------

void TbsSkinButton::StartMorph() {
  if (MorphTimer) return;
  MorphTimer = NewTimer(20, &TbsSkinButton::MorphTick);
}

void TbsSkinButton::StopMorph() { FreeTimer(MorphTimer); }

void TbsSkinButton::StartMorphOrRepaint() {
  if (CanMorphing())
    StartMorph();
  else
    Repaint();
}

void TbsSkinButton::MorphTick() {
  const bool hot = IsHot();
  if (!CanMorphing()) {
    SetMorphKf(hot);
    StopMorph();
    return;
  }
  if (hot && FMorphStep < 5) {
    ++FMorphStep;
  } else if (!hot && FMorphStep > 0) {
    --FMorphStep;
  } else {
    SetMorphKf(hot);
    StopMorph();
  }
  Repaint();
}

// ---- Frame animation ------------------------------------------------------------------------

bool TbsSkinButton::CanFrameAnimate() const {
  return FIndex != -1 && CanAnimate() && !IsNullRect(AnimateSkinRect) && FrameCount > 0;
}

void TbsSkinButton::StartAnimate(bool Forward) {
  StopAnimate();
  AnimateInc = Forward;
  CurrentFrame = Forward ? 1 : FrameCount;
  AnimateTimer = NewTimer(static_cast<unsigned>(AnimateInterval), &TbsSkinButton::AnimateTick);
}

void TbsSkinButton::StopAnimate() {
  CurrentFrame = 0;
  FreeTimer(AnimateTimer);
}

void TbsSkinButton::AnimateTick() {
  if (AnimateInc) {
    if (CurrentFrame <= FrameCount) {
      ++CurrentFrame;
      Repaint();
    }
    if (CurrentFrame > FrameCount) StopAnimate();
  } else {
    if (CurrentFrame >= 0) {
      --CurrentFrame;
      Repaint();
    }
    if (CurrentFrame <= 0) StopAnimate();
  }
}

// ---- Auto-repeat ----------------------------------------------------------------------------

void TbsSkinButton::StartRepeat() {
  FreeTimer(RepeatTimer);
  FRepeatStarted = false;
  RepeatTimer = NewTimer(500, &TbsSkinButton::RepeatTick);
}

void TbsSkinButton::StopRepeat() { FreeTimer(RepeatTimer); }

void TbsSkinButton::RepeatTick() {
  if (!FRepeatStarted) {
    FRepeatStarted = true;
    RepeatTimer->SetInterval(static_cast<unsigned>(FRepeatInterval < 1 ? 1 : FRepeatInterval));
  }
  ButtonClick();
}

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
