#include "skin/controls/bsSkinButton.h"

#include "platform/gfx/Gdi.h"
#include "platform/win/MessageLoop.h"
#include "skin/core/bsEffects.h"
#include "skin/core/bsGlyphs.h"
#include "skin/core/bsLayerWindow.h"
#include "skin/core/bsSkinButtonElements.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinImage.h"
#include "skin/core/bsSkinSections.h"

namespace skin {

using namespace pl;

TbsSkinButton::TbsSkinButton(TComponent* AOwner)
    : TbsSkinCustomControl(AOwner),
      FGlyph(std::make_unique<TBitmap>()),
      FLayerManager(std::make_unique<TbsLayerManager>(nullptr)) {
  // Clicks come from ButtonClick only, never from the framework's own click.
  controlStyle_.Exclude(csClickEvents);
  SetTabStop(true);
  FSkinDataName = "button";
  SetBounds(Left(), Top(), 75, 25);
}

TbsSkinButton::~TbsSkinButton() {
  StopMorph();
  StopAnimate();
  StopRepeat();
  if (FLayerManager->IsVisible) FLayerManager->Hide();
  if (FImageList) FImageList->RemoveFreeNotification(this);
  if (FAction) {
    FAction->UnRegisterChanges(this);
    FAction->RemoveFreeNotification(this);
  }
}

void TbsSkinButton::Notification(TComponent* AComponent, TOperation Operation) {
  TbsSkinCustomControl::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FImageList) FImageList = nullptr;
  if (AComponent == FAction) FAction = nullptr;
}

// ---- Properties -----------------------------------------------------------------------------

void TbsSkinButton::SetTransparent(bool Value) {
  if (FTransparent == Value) return;
  FTransparent = Value;
  Repaint();
}

void TbsSkinButton::SetCheckedMode(bool Value) {
  if (FCheckedMode == Value) return;
  FCheckedMode = Value;
  if (Value)
    SetGroupIndex(-1);
  else if (FGroupIndex == -1)
    SetGroupIndex(0);
}

void TbsSkinButton::SetImageList(TCustomImageList* Value) {
  if (FImageList == Value) return;
  if (FImageList) FImageList->RemoveFreeNotification(this);
  FImageList = Value;
  if (FImageList) FImageList->FreeNotification(this);
  Repaint();
}

void TbsSkinButton::SetImageIndex(int Value) {
  if (FImageIndex == Value) return;
  FImageIndex = Value;
  Repaint();
}

void TbsSkinButton::SetCanFocused(bool Value) {
  FCanFocused = Value;
  SetTabStop(Value);
}

void TbsSkinButton::SetGroupIndex(int Value) {
  FGroupIndex = Value;
  if (Value != 0) SetCanFocused(false);
}

void TbsSkinButton::SetGlyph(TBitmap* Value) {
  FGlyph->Assign(Value);
  Repaint();
}

void TbsSkinButton::SetNumGlyphs(TbsNumGlyphs Value) {
  FNumGlyphs = Value < 1 ? 1 : Value > 4 ? 4 : Value;
  Repaint();
}

void TbsSkinButton::SetMargin(int Value) {
  if (Value < -1 || FMargin == Value) return;
  FMargin = Value;
  Repaint();
}

void TbsSkinButton::SetSpacing(int Value) {
  if (FSpacing == Value) return;
  FSpacing = Value;
  Repaint();
}

void TbsSkinButton::SetLayout(TbsButtonLayout Value) {
  if (FLayout == Value) return;
  FLayout = Value;
  Repaint();
}

void TbsSkinButton::SetDefault(bool Value) {
  FDefault = Value;
  if (!HandleAllocated() || !FCanFocused) return;
  if (TCustomForm* form = GetParentForm(this))
    form->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(static_cast<TControl*>(form->ActiveControl())));
}

void TbsSkinButton::SetAction(TBasicAction* Value) {
  if (FAction == Value) return;
  if (FAction) {
    FAction->UnRegisterChanges(this);
    FAction->RemoveFreeNotification(this);
  }
  FAction = Value;
  if (FAction) {
    FAction->FreeNotification(this);
    FAction->RegisterChanges(this, [this](TObject*) { ActionChange(); });
    ActionChange();
  }
}

void TbsSkinButton::ActionChange() {
  auto* a = dynamic_cast<TCustomAction*>(FAction);
  if (!a || !FGlyph->Empty() || !a->ActionList()) return;
  TCustomImageList* images = a->ActionList()->Images();
  if (images && a->ImageIndex() >= 0 && a->ImageIndex() < images->Count()) {
    SetImageList(images);
    SetImageIndex(a->ImageIndex());
    Repaint();
  }
}

void TbsSkinButton::SetDown(bool Value) {
  FDown = Value;
  if (CanMorphing()) {
    FMorphStep = 5;
    if (Value)
      StopMorph();
    else
      StartMorph();
  }
  Repaint();
  if (FGroupIndex > 0 && Value && !FAllowAllUp && Parent()) {
    TWinControl* p = Parent();
    for (int i = 0; i < p->ControlCount(); ++i) {
      auto* b = dynamic_cast<TbsSkinButton*>(p->Controls(i));
      if (b && b != this && b->FGroupIndex == FGroupIndex && b->FDown) b->SetDown(false);
    }
  }
}

// ---- Element --------------------------------------------------------------------------------

bool TbsSkinButton::CanAnimate() const { return FSD && !FSD->Empty && FSD->FEnableSkinEffects; }

bool TbsSkinButton::CanMorphing() const { return CanAnimate() && FIndex != -1 && Morphing; }

void TbsSkinButton::GetSkinData() {
  TbsSkinCustomControl::GetSkinData();
  const auto* e = FIndex == -1 ? nullptr : dynamic_cast<const TbsDataSkinButtonControl*>(FSD->CtrlList[FIndex].get());
  if (!e) {
    // No button element: nothing of an earlier one stays in effect.
    ClearRect(AnimateSkinRect);
    Morphing = false;
    GlowLayerPictureIndex = -1;
    return;
  }
  if (!FUseSkinSize) MaskPicture = nullptr;
  FontName = e->FontName;
  FontColor = e->FontColor;
  ActiveFontColor = e->ActiveFontColor;
  DownFontColor = e->DownFontColor;
  FontStyle = e->FontStyle;
  FontHeight = e->FontHeight;
  ActiveSkinRect = e->ActiveSkinRect;
  DownSkinRect = e->DownSkinRect;
  DisabledSkinRect = e->DisabledSkinRect;
  FocusedSkinRect = e->FocusedSkinRect;
  DisabledFontColor = e->DisabledFontColor;
  Morphing = e->Morphing;
  MorphKind = e->MorphKind;
  AnimateSkinRect = e->AnimateSkinRect;
  FrameCount = e->FrameCount;
  AnimateInterval = e->AnimateInterval;
  ShowFocus = e->ShowFocus;
  MenuMarkerFlatRect = e->MenuMarkerFlatRect;
  MenuMarkerRect = e->MenuMarkerRect;
  MenuMarkerActiveRect = e->MenuMarkerActiveRect;
  MenuMarkerDownRect = e->MenuMarkerDownRect;
  MenuMarkerTransparentColor = e->MenuMarkerTransparentColor;
  GlowLayerPictureIndex = e->GlowLayerPictureIndex;
  GlowLayerMaskPictureIndex = e->GlowLayerMaskPictureIndex;
  GlowLayerOffsetLeft = e->GlowLayerOffsetLeft;
  GlowLayerOffsetRight = e->GlowLayerOffsetRight;
  GlowLayerOffsetTop = e->GlowLayerOffsetTop;
  GlowLayerOffsetBottom = e->GlowLayerOffsetBottom;
  GlowLayerShowOffsetX = e->GlowLayerShowOffsetX;
  GlowLayerShowOffsetY = e->GlowLayerShowOffsetY;
  GlowLayerAlphaBlendValue = e->GlowLayerAlphaBlendValue;
  if (IsNullRect(ActiveSkinRect)) ActiveSkinRect = SkinRect;
  if (IsNullRect(DownSkinRect)) DownSkinRect = ActiveSkinRect;
  if (IsNullRect(MenuMarkerActiveRect)) MenuMarkerActiveRect = MenuMarkerRect;
  if (IsNullRect(MenuMarkerDownRect)) MenuMarkerDownRect = MenuMarkerActiveRect;
  if (DisabledFontColor == FontColor) DisabledFontColor = clGray;
  if (AnimationRunning()) {
    const TRect frame = GetAnimationFrame(AnimateSkinRect, SkinRect, FrameCount, CurrentFrame);
    if (AnimateInc)
      ActiveSkinRect = frame;
    else
      SkinRect = frame;
  }
}

void TbsSkinButton::CalcSizeFromSkin(int& W, int& H) {
  if (FIndex == -1) return;
  if (FUseSkinSize || ResizeMode == bsrmBoth) {
    TbsSkinCustomControl::CalcSizeFromSkin(W, H);
    return;
  }
  const int dW = W - GetRectWidth(SkinRect), dH = H - GetRectHeight(SkinRect);
  NewClRect = {ClRect.Left, ClRect.Top, ClRect.Right + dW, ClRect.Bottom + dH};
}

// ---- Painting -------------------------------------------------------------------------------

bool TbsSkinButton::FocusedWithCanFocused() { return FCanFocused && HandleAllocated() && Focused(); }

bool TbsSkinButton::IsHot() { return FMouseIn || FocusedWithCanFocused(); }

int TbsSkinButton::GetGlyphNum(bool ADown, bool AMouseIn) {
  if (ADown && AMouseIn && FNumGlyphs > 2) return 3;
  if (AMouseIn && FNumGlyphs > 3) return 4;
  if (!Enabled() && FNumGlyphs > 1) return 2;
  return 1;
}

void TbsSkinButton::PrepareFont(TCanvas* C, bool ADown, bool AMouseIn) {
  PrepareButtonFont(C->Font(), FIndex != -1, FUseSkinFont, FDefaultFont.get(), FUseSkinFontColor, Enabled(), ADown,
                    AMouseIn);
  C->Font()->SetCharset(SkinCharset());
}

void TbsSkinButton::DrawContent(TCanvas* C, const TRect& R, bool ADown, bool AMouseIn) {
  if (FImageList && FImageIndex >= 0 && FImageIndex < FImageList->Count())
    DrawImageAndText(C, R, FMargin, FSpacing, FLayout, Caption(), FImageIndex, FImageList, false, Enabled(), false,
                     clNone);
  else
    DrawGlyphAndText(C, R, FMargin, FSpacing, FLayout, Caption(), FGlyph.get(), FNumGlyphs,
                     GetGlyphNum(ADown, AMouseIn), false, false, clNone);
}

TRect TbsSkinButton::DrawLookBackground(TBitmap* B, const TRect& R, bool ADown, bool AMouseIn) {
  const bool face = ADown || AMouseIn || !FTransparent;
  if (FUseSkinSize || ResizeMode == bsrmBoth) {
    if (face)
      DrawSkinPicture(B, Picture, R);
    else
      DrawParentImage(this, B->Canvas());
    return NewClRect;
  }
  // Any size: the element stretched over the whole bitmap.
  if (face && Picture) {
    if (ResizeMode == bsrmFixed)
      B->Canvas()->CopyRect({0, 0, B->Width(), B->Height()}, Picture->Canvas(), R);
    else
      DrawSkinImageSizeTo(B, Picture, R, ClRect, true);
  } else if (!face) {
    DrawParentImage(this, B->Canvas());
  }
  const int dW = B->Width() - GetRectWidth(R), dH = B->Height() - GetRectHeight(R);
  return {ClRect.Left, ClRect.Top, ClRect.Right + dW, ClRect.Bottom + dH};
}

void TbsSkinButton::CreateButtonImage(TBitmap* B, const TRect& R, bool ADown, bool AMouseIn) {
  const TRect area = DrawLookBackground(B, R, ADown, AMouseIn);
  TCanvas* c = B->Canvas();
  PrepareFont(c, ADown, AMouseIn);
  if (ShowFocus && FocusedWithCanFocused()) {
    if (FSD && FSD->SkinColors()) c->Brush()->SetColor(FSD->SkinColors()->FcBtnFace);
    DrawDottedFocusRect(c, area);
  }
  bool drawDefault = true;
  if (OnPaint) {
    TComponentRef<TControl> self(this);
    OnPaint(this, c, area, ADown, AMouseIn, drawDefault);
    if (!self) return;
  }
  if (!drawDefault) return;
  c->Brush()->SetStyle(bsClear);
  DrawContent(c, area, ADown, AMouseIn);
}

void TbsSkinButton::DrawDefaultImage(TBitmap* B) {
  TCanvas* c = B->Canvas();
  const TRect r{0, 0, B->Width(), B->Height()};
  const bool down = FDown && (FMouseIn || (FocusedWithCanFocused() && !FMouseDown) || FGroupIndex != 0);
  TColor frame = clBtnShadow, fill = clBtnFace;
  if (down) {
    frame = static_cast<TColor>(RGB(59, 107, 183));
    fill = static_cast<TColor>(RGB(162, 188, 228));
  } else if (IsHot()) {
    frame = static_cast<TColor>(RGB(59, 107, 183));
    fill = static_cast<TColor>(RGB(193, 212, 243));
  }
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(fill);
  c->FillRect(r);
  c->Brush()->SetColor(frame);
  c->FrameRect(r);
  PrepareFont(c, down, FMouseIn);
  bool drawDefault = true;
  if (OnPaint) {
    TComponentRef<TControl> self(this);
    OnPaint(this, c, r, FDown, FMouseIn, drawDefault);
    if (!self) return;
  }
  if (!drawDefault) return;
  c->Brush()->SetStyle(bsClear);
  DrawContent(c, r, FDown, FMouseIn);
}

bool TbsSkinButton::AnimationRunning() const {
  return CanAnimate() && AnimateTimer && CurrentFrame > 0 && CurrentFrame <= FrameCount;
}

void TbsSkinButton::PaintButton(TBitmap* B) {
  if (FIndex == -1) {
    DrawDefaultImage(B);
    return;
  }
  if (CanMorphing() && FMorphStep > 0 && FMorphStep < 5 && Enabled()) {
    TBitmap normal, hot;
    normal.SetSize(B->Width(), B->Height());
    hot.SetSize(B->Width(), B->Height());
    CreateButtonImage(&normal, SkinRect, false, false);
    CreateButtonImage(&hot, ActiveSkinRect, false, true);
    auto e1 = TbsEffectBmp::CreateFromhWnd(normal.Handle());
    auto e2 = TbsEffectBmp::CreateFromhWnd(hot.Handle());
    if (e1 && e2) {
      MorphByKind(*e1, *e2, MorphKind, MorphKf());
      e1->Draw(B->Canvas()->Handle(), 0, 0);
      B->Canvas()->Refresh();
    }
    return;
  }
  const bool focused = FocusedWithCanFocused();
  if (!Enabled() && !IsNullRect(DisabledSkinRect))
    CreateButtonImage(B, DisabledSkinRect, false, false);
  else if (FDownState || (FDown && (FMouseIn || (focused && !FMouseDown) || FGroupIndex != 0)))
    CreateButtonImage(B, DownSkinRect, true, true);
  else if (focused && !IsNullRect(FocusedSkinRect) && !AnimationRunning())
    CreateButtonImage(B, FocusedSkinRect, false, true);
  else if (focused || FMouseIn || (CanMorphing() && FMorphStep == 5))
    CreateButtonImage(B, ActiveSkinRect, false, true);
  else
    CreateButtonImage(B, SkinRect, false, false);
}

void TbsSkinButton::Paint() {
  if (Width() < 1 || Height() < 1) return;
  GetSkinData();
  int w = Width(), h = Height();
  CalcSizeFromSkin(w, h);
  TBitmap b;
  b.SetSize(Width(), Height());
  PaintButton(&b);
  Canvas()->Draw(0, 0, &b);
}

void TbsSkinButton::RefreshButton() {
  FMouseIn = false;
  FDown = false;
  if (CanMorphing()) FMorphStep = 0;
  if (CanFrameAnimate()) StopAnimate();
  Repaint();
}

// ---- Skin change ----------------------------------------------------------------------------

void TbsSkinButton::BeforeChangeSkinData() {
  TbsSkinCustomControl::BeforeChangeSkinData();
  if (FLayerManager->IsVisible) FLayerManager->Hide();
}

void TbsSkinButton::ChangeSkinData() {
  StopMorph();
  StopAnimate();
  FMorphStep = 0;
  TbsSkinCustomControl::ChangeSkinData();
  if (CanMorphing() && IsHot()) FMorphStep = 5;
  if (FMouseIn && HandleAllocated()) PostMessage(Handle(), WM_BSSHOWGLOWLAYER, 0, 0);
}

void TbsSkinButton::CheckParentBackground() {
  if (FTransparent && !FDown && !IsHot()) Repaint();
}

}  // namespace skin
