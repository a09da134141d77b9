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
    : TbsSkinButtonBase(AOwner),
      FLayerManager(std::make_unique<TbsLayerManager>(nullptr)) {
  // Clicks come from ButtonClick only, never from the framework's own click.
  controlStyle_.Exclude(csClickEvents);
  SetTabStop(true);
  FSkinDataName = "button";
  SetBounds(Left(), Top(), 75, 25);
}

TbsSkinButton::~TbsSkinButton() {
  FState.StopMorph();
  FState.StopAnimate();
  FState.StopRepeat();
  if (FLayerManager->IsVisible) FLayerManager->Hide();
  if (FAction) {
    FAction->UnRegisterChanges(this);
    FAction->RemoveFreeNotification(this);
  }
}

void TbsSkinButton::Notification(TComponent* AComponent, TOperation Operation) {
  TbsSkinButtonBase::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FAction) FAction = nullptr;
}

// ---- Properties -----------------------------------------------------------------------------

void TbsSkinButton::SetTransparent(bool Value) {
  if (FTransparent == Value) return;
  FTransparent = Value;
  Repaint();
}

void TbsSkinButton::SetCheckedMode(bool Value) {
  if (FState.CheckedMode == Value) return;
  FState.CheckedMode = Value;
  if (Value)
    SetGroupIndex(-1);
  else if (FState.GroupIndex == -1)
    SetGroupIndex(0);
}

void TbsSkinButton::SetCanFocused(bool Value) {
  FCanFocused = Value;
  SetTabStop(Value);
}

void TbsSkinButton::SetGroupIndex(int Value) {
  FState.GroupIndex = Value;
  if (Value != 0) SetCanFocused(false);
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



// ---- Element --------------------------------------------------------------------------------

void TbsSkinButton::GetSkinData() {
  const TbsDataSkinButtonControl* e = LoadButtonElement();
  if (!e) {
    // No button element: nothing of an earlier one stays in effect.
    GlowLayerPictureIndex = -1;
    return;
  }
  if (!FUseSkinSize) MaskPicture = nullptr;
  CopyLooks(*e, SkinRect);
  CopyMenuMarker(*e);
  GlowLayerPictureIndex = e->GlowLayerPictureIndex;
  GlowLayerMaskPictureIndex = e->GlowLayerMaskPictureIndex;
  GlowLayerOffsetLeft = e->GlowLayerOffsetLeft;
  GlowLayerOffsetRight = e->GlowLayerOffsetRight;
  GlowLayerOffsetTop = e->GlowLayerOffsetTop;
  GlowLayerOffsetBottom = e->GlowLayerOffsetBottom;
  GlowLayerShowOffsetX = e->GlowLayerShowOffsetX;
  GlowLayerShowOffsetY = e->GlowLayerShowOffsetY;
  GlowLayerAlphaBlendValue = e->GlowLayerAlphaBlendValue;
  FState.ShowAnimationFrame(ActiveSkinRect, SkinRect);
}

// ---- Painting -------------------------------------------------------------------------------

bool TbsSkinButton::FocusedWithCanFocused() { return FCanFocused && HandleAllocated() && Focused(); }

bool TbsSkinButton::IsHot() { return FState.MouseIn || FocusedWithCanFocused(); }

void TbsSkinButton::PrepareFont(TCanvas* C, bool ADown, bool AMouseIn) {
  PrepareButtonFont(C->Font(), FIndex != -1, FUseSkinFont, FDefaultFont.get(), FUseSkinFontColor, Enabled(), ADown,
                    AMouseIn);
  C->Font()->SetCharset(SkinCharset());
}

void TbsSkinButton::DrawContent(TCanvas* C, const TRect& R, bool ADown, bool AMouseIn) {
  Painter().DrawContent(C, R, Caption(), ADown, AMouseIn, Enabled());
}

void TbsSkinButton::CreateButtonImage(TBitmap* B, const TRect& R, bool ADown, bool AMouseIn) {
  // A transparent button at rest shows its parent.
  const bool face = ADown || AMouseIn || !FTransparent;
  if (!face) DrawParentImage(this, B->Canvas());
  TRect area = NewClRect;
  if (!FUseSkinSize && ResizeMode != bsrmBoth)
    area = Painter().DrawStretchedFace(B, R, face);
  else if (face)
    DrawSkinPicture(B, Picture, R);
  TCanvas* c = B->Canvas();
  PrepareFont(c, ADown, AMouseIn);
  if (ShowFocus && FocusedWithCanFocused()) {
    if (FSD && FSD->SkinColors()) c->Brush()->SetColor(FSD->SkinColors()->FcBtnFace);
    DrawDottedFocusRect(c, area);
  }
  if (!RunOnPaint(c, area, ADown, AMouseIn)) return;
  c->Brush()->SetStyle(bsClear);
  DrawContent(c, area, ADown, AMouseIn);
}

void TbsSkinButton::DrawDefaultImage(TBitmap* B) {
  TCanvas* c = B->Canvas();
  const TRect r{0, 0, B->Width(), B->Height()};
  const TbsButtonState& s = FState;
  const bool down = s.Down && (s.MouseIn || (FocusedWithCanFocused() && !s.MouseDown) || s.GroupIndex != 0);
  TbsButtonPainter::DrawDefaultFace(c, r, down ? dlDown : IsHot() ? dlHot : dlNormal, clBtnShadow);
  PrepareFont(c, down, s.MouseIn);
  if (!RunOnPaint(c, r, s.Down, s.MouseIn)) return;
  c->Brush()->SetStyle(bsClear);
  DrawContent(c, r, s.Down, s.MouseIn);
}

void TbsSkinButton::PaintButton(TBitmap* B) {
  if (FIndex == -1) {
    DrawDefaultImage(B);
    return;
  }
  const TbsButtonState& s = FState;
  if (s.MidFade() && Enabled()) {
    Painter().PaintFade(B, [this](TBitmap* F, const TRect& R, bool D, bool M) { CreateButtonImage(F, R, D, M); });
    return;
  }
  const bool focused = FocusedWithCanFocused();
  if (!Enabled() && !IsNullRect(DisabledSkinRect))
    CreateButtonImage(B, DisabledSkinRect, false, false);
  else if (FDownState || (s.Down && (s.MouseIn || (focused && !s.MouseDown) || s.GroupIndex != 0)))
    CreateButtonImage(B, DownSkinRect, true, true);
  else if (focused && !IsNullRect(FocusedSkinRect) && !s.AnimationRunning())
    CreateButtonImage(B, FocusedSkinRect, false, true);
  else if (focused || s.MouseIn || s.FadedHot())
    CreateButtonImage(B, ActiveSkinRect, false, true);
  else
    CreateButtonImage(B, SkinRect, false, false);
}

void TbsSkinButton::Paint() {
  if (PreparePaint()) skinlink::PaintOffscreen(this, Canvas(), [this](TBitmap* B) { PaintButton(B); });
}

void TbsSkinButton::RefreshButton() {
  FState.MouseIn = false;
  FState.Down = false;
  if (FState.CanMorph()) FState.MorphStep = 0;
  if (FState.CanFrameAnimate()) FState.StopAnimate();
  Repaint();
}

// ---- Skin change ----------------------------------------------------------------------------

void TbsSkinButton::BeforeChangeSkinData() {
  TbsSkinButtonBase::BeforeChangeSkinData();
  if (FLayerManager->IsVisible) FLayerManager->Hide();
}

void TbsSkinButton::ChangeSkinData() {
  FState.StopMorph();
  FState.StopAnimate();
  FState.MorphStep = 0;
  TbsSkinButtonBase::ChangeSkinData();
  if (FState.CanMorph() && IsHot()) FState.MorphStep = 5;
  if (FState.MouseIn && HandleAllocated()) PostMessage(Handle(), WM_BSSHOWGLOWLAYER, 0, 0);
}

void TbsSkinButton::CheckParentBackground() {
  if (FTransparent && !FState.Down && !IsHot()) Repaint();
}

}  // namespace skin
