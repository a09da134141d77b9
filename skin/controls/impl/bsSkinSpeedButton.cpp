#include "skin/controls/bsSkinSpeedButton.h"

#include "platform/controls/Menus.h"
#include "platform/gfx/Gdi.h"
#include "platform/win/MessageLoop.h"
#include "skin/controls/bsSkinToolBar.h"
#include "skin/core/bsEffects.h"
#include "skin/core/bsSkinButtonElements.h"
#include "skin/core/bsSkinControlBase.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinImage.h"
#include "skin/core/bsSkinSections.h"
#include "skin/core/bsUtils.h"

namespace skin {

using namespace pl;

TbsSkinSpeedButton::TbsSkinSpeedButton(TComponent* AOwner)
    : TbsSkinSpeedButtonBase(AOwner) {
  FSkinDataName = "toolbutton";
  SetBounds(Left(), Top(), 25, 25);
}

TbsSkinToolBar* TbsSkinSpeedButton::ToolBar() const { return dynamic_cast<TbsSkinToolBar*>(Parent()); }

// ---- Properties -----------------------------------------------------------------------------

void TbsSkinSpeedButton::DownChanged() {
  if (FFlat && !FTransparent && !FState.MouseIn && !FState.Down) ShowFlatFace(false);
}

void TbsSkinSpeedButton::SetCheckedMode(bool Value) {
  if (FState.CheckedMode == Value) return;
  FState.CheckedMode = Value;
  if (Value)
    FState.GroupIndex = -1;
  else if (FState.GroupIndex == -1)
    FState.GroupIndex = 0;
}

void TbsSkinSpeedButton::ShowFlatFace(bool AShow) {
  FStopDraw = true;
  SetTransparent(!AShow);
  FStopDraw = false;
}

void TbsSkinSpeedButton::SetTransparent(bool Value) {
  FTransparent = Value;
  if (Value)
    controlStyle_.Exclude(csOpaque);
  else
    controlStyle_.Include(csOpaque);
  if (!FStopDraw) Repaint();
}

void TbsSkinSpeedButton::SetFlat(bool Value) {
  FFlat = Value;
  SetTransparent(Value);
}

void TbsSkinSpeedButton::SetShowCaption(bool Value) {
  if (FShowCaption == Value) return;
  FShowCaption = Value;
  if (FWidthWithCaption > 0 && FWidthWithoutCaption > 0)
    SetWidth(Value ? FWidthWithCaption : FWidthWithoutCaption);
  else
    Repaint();
}

// ---- Element --------------------------------------------------------------------------------

void TbsSkinSpeedButton::GetSkinData() {
  const TbsDataSkinButtonControl* e = LoadButtonElement();
  if (!e) {
    ClearRect(ActiveSkinRect);
    return;
  }
  CopyLooks(*e, SkinRect);
  Morphing = e->Morphing && !FTransparent;
  FState.ShowAnimationFrame(ActiveSkinRect, SkinRect);
}

void TbsSkinSpeedButton::ChangeSkinData() {
  FState.StopAnimate();
  FState.StopMorph();
  FState.MorphStep = 0;
  TbsSkinSpeedButtonBase::ChangeSkinData();
  if (FState.CanMorph() && FState.MouseIn && !FTransparent) FState.MorphStep = 5;
}

// ---- Painting -------------------------------------------------------------------------------

void TbsSkinSpeedButton::PrepareFont(TCanvas* C, bool ADown, bool AMouseIn) {
  PrepareButtonFont(C->Font(), FIndex != -1, FUseSkinFont, FDefaultFont.get(), FUseSkinFontColor, Enabled(), ADown,
                    AMouseIn);
  if (FSD && FSD->ResourceStrData()) C->Font()->SetCharset(FSD->ResourceStrData()->CharSet);
}

void TbsSkinSpeedButton::PrepareRestingFont(TCanvas* C) {
  PrepareFont(C, false, false);
  if (FIndex == -1 || !FSD) return;
  if (!Enabled())
    C->Font()->SetColor(FSD->SkinColors()->cBtnShadow());
  else if (FUseSkinFontColor)
    C->Font()->SetColor(FSD->SkinColors()->cBtnText());
}

bool TbsSkinSpeedButton::ShowsDown() const {
  const TbsButtonState& s = FState;
  return s.MenuTracked || (s.Down && (s.MouseIn || s.GroupIndex != 0));
}

void TbsSkinSpeedButton::DrawContent(TCanvas* C, const TRect& R, bool ADown, bool AMouseIn, bool NoHotList) {
  const String caption = FShowCaption ? Caption() : String();
  C->Brush()->SetStyle(bsClear);
  TbsSkinToolBar* bar = ToolBar();
  if (FGlyph->Empty() && bar && bar->Images()) {
    TCustomImageList* list = bar->Images();
    bool enabled = Enabled();
    if (!Enabled() && bar->DisabledImages()) {
      list = bar->DisabledImages();
      enabled = true;
    } else if (!NoHotList && bar->HotImages() && (ADown || AMouseIn)) {
      list = bar->HotImages();
    }
    Painter().DrawListContent(C, R, caption, list, FImageIndex, enabled);
    return;
  }
  // The glyph comes before the image list.
  if (FGlyph->Empty() && HasListImage())
    Painter().DrawListContent(C, R, caption, FImageList, FImageIndex, Enabled());
  else
    Painter().DrawGlyphContent(C, R, caption, ADown, AMouseIn, Enabled());
}

void TbsSkinSpeedButton::DrawDefaultImage(TBitmap* B) {
  TCanvas* c = B->Canvas();
  const TRect r{0, 0, B->Width(), B->Height()};
  const TbsButtonState& s = FState;
  TbsButtonPainter::DrawDefaultFace(c, r, ShowsDown() ? dlDown : s.MouseIn ? dlHot : dlNormal,
                                    DarkenColor(clBtnFace, 15), !FFlat);
  PrepareFont(c, s.Down, s.MouseIn);
  if (RunOnPaint(c, r, s.Down, s.MouseIn)) DrawContent(c, r, ShowsDown(), s.MouseIn);
}

void TbsSkinSpeedButton::CreateButtonImage(TBitmap* B, const TRect& R, bool ADown, bool AMouseIn) {
  TRect area = NewClRect;
  const bool resized = !FUseSkinSize && ResizeMode != bsrmBoth;
  if (resized)
    area = Painter().DrawStretchedFace(B, R, true);
  else
    DrawSkinPicture(B, Picture, R);
  TCanvas* c = B->Canvas();
  PrepareFont(c, ADown, AMouseIn);
  if (RunOnPaint(c, area, ADown, AMouseIn)) DrawContent(c, resized ? NewClRect : area, ADown, AMouseIn);
}

void TbsSkinSpeedButton::PaintSkinFace(TBitmap* B) {
  if (FState.MidFade() && !FTransparent) {
    Painter().PaintFade(B, [this](TBitmap* F, const TRect& R, bool D, bool M) { CreateButtonImage(F, R, D, M); });
    return;
  }
  if (ShowsDown())
    CreateButtonImage(B, DownSkinRect, true, true);
  else if (FState.MouseIn || FState.FadedHot())
    CreateButtonImage(B, ActiveSkinRect, false, true);
  else if (!Enabled() && !IsNullRect(DisabledSkinRect))
    CreateButtonImage(B, DisabledSkinRect, false, false);
  else
    CreateButtonImage(B, SkinRect, false, false);
}

void TbsSkinSpeedButton::Paint() {
  if (!PreparePaint()) return;
  const bool atRest = !ShowsDown() && !FState.MouseIn && !(FState.CanMorph() && FState.MorphStep > 0);
  if (FTransparent && atRest) {
    // Straight on the canvas over whatever lies below.
    TCanvas* c = Canvas();
    const TRect r = FIndex == -1 ? TRect{0, 0, Width(), Height()} : NewClRect;
    PrepareRestingFont(c);
    if (RunOnPaint(c, r, false, false)) DrawContent(c, r, false, false, true);
    return;
  }
  skinlink::PaintOffscreen(this, Canvas(), [this](TBitmap* B) {
    if (FIndex == -1)
      DrawDefaultImage(B);
    else
      PaintSkinFace(B);
  });
}

// ---- Input ----------------------------------------------------------------------------------

void TbsSkinSpeedButton::ButtonClick() {
  if (OnClick) OnClick(this);
}

void TbsSkinSpeedButton::RefreshButton() {
  FState.MouseIn = false;
  FState.Down = false;
  if (FState.CanMorph()) FState.MorphStep = 0;
  if (CanAnimate()) FState.StopAnimate();
  Repaint();
}

void TbsSkinSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TComponentRef<TControl> self(this);
  TbsSkinSpeedButtonBase::MouseUp(Button, Shift, X, Y);
  if (self && Button == mbLeft) FState.Release();
}

void TbsSkinSpeedButton::WndProc(TMessage& Message) {
  TComponentRef<TControl> self(this);
  switch (Message.Msg) {
    case CM_DIALOGCHAR:
      if (IsAccel(static_cast<WORD>(Message.WParam), Caption()) && Enabled() && Visible() && Parent() &&
          Parent()->Showing()) {
        ButtonClick();
        Message.Result = 1;
        return;
      }
      break;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE: {
      TbsButtonState& s = FState;
      const bool enter = Message.Msg == CM_MOUSEENTER;
      const bool eligible = Enabled() && (s.GroupIndex == 0 || !s.Down);
      if (eligible && FFlat) ShowFlatFace(enter);
      TbsGraphicSkinCustomControl::WndProc(Message);
      if (!self || (enter && !Enabled())) return;
      s.MouseIn = enter;
      s.Hover(enter, enter ? eligible : s.GroupIndex == 0 || !s.Down, !FFlat);
      return;
    }
    default:
      break;
  }
  TbsSkinSpeedButtonBase::WndProc(Message);
}

void TbsSkinSpeedButton::FadeOrRepaint() {
  if (FState.CanMorph() && !FTransparent && !FFlat)
    FState.StartMorph();
  else
    Repaint();
}

}  // namespace skin
