#include "skin/controls/bsSkinSpeedButton.h"

#include "platform/controls/Menus.h"
#include "platform/gfx/Gdi.h"
#include "platform/win/MessageLoop.h"
#include "skin/controls/bsSkinToolBar.h"
#include "skin/controls/impl/bsSkinButtonPress.h"
#include "skin/core/bsEffects.h"
#include "skin/core/bsSkinButtonElements.h"
#include "skin/core/bsSkinControlBase.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinImage.h"
#include "skin/core/bsSkinSections.h"
#include "skin/core/bsUtils.h"

namespace skin {

using namespace pl;

namespace {
const TColor kHotFrame = static_cast<TColor>(0x00B76B3B), kDownFill = static_cast<TColor>(0x00E4BCA2),
             kHotFill = static_cast<TColor>(0x00F3D4C1);
}

TbsSkinSpeedButton::TbsSkinSpeedButton(TComponent* AOwner)
    : TbsGraphicSkinCustomControl(AOwner), FGlyph(std::make_unique<TBitmap>()) {
  FSkinDataName = "toolbutton";
  SetBounds(Left(), Top(), 25, 25);
}

TbsSkinSpeedButton::~TbsSkinSpeedButton() {
  StopRepeat();
  StopAnimate();
  StopMorph();
  if (FImageList) FImageList->RemoveFreeNotification(this);
}

void TbsSkinSpeedButton::Notification(TComponent* AComponent, TOperation Operation) {
  TbsGraphicSkinCustomControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FImageList) FImageList = nullptr;
}

TbsSkinToolBar* TbsSkinSpeedButton::ToolBar() const { return dynamic_cast<TbsSkinToolBar*>(Parent()); }

// ---- Properties -----------------------------------------------------------------------------

void TbsSkinSpeedButton::SetDown(bool Value) {
  FDown = Value;
  if (CanMorphing()) {
    FMorphStep = 5;
    if (Value)
      StopMorph();
    else
      StartMorph();
  }
  if (FFlat && !FTransparent && !FMouseIn && !FDown) {
    FStopDraw = true;
    SetTransparent(true);
    FStopDraw = false;
  }
  Repaint();
  if (Value && FGroupIndex > 0 && !FAllowAllUp && Parent()) {
    TWinControl* p = Parent();
    for (int i = 0; i < p->ControlCount(); ++i) {
      auto* b = dynamic_cast<TbsSkinSpeedButton*>(p->Controls(i));
      if (b && b != this && b->FGroupIndex == FGroupIndex && b->FDown) b->SetDown(false);
    }
  }
}

void TbsSkinSpeedButton::SetCheckedMode(bool Value) {
  if (FCheckedMode == Value) return;
  FCheckedMode = Value;
  if (Value)
    FGroupIndex = -1;
  else if (FGroupIndex == -1)
    FGroupIndex = 0;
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

void TbsSkinSpeedButton::SetGlyph(TBitmap* Value) {
  FGlyph->Assign(Value);
  Repaint();
}

void TbsSkinSpeedButton::SetNumGlyphs(TbsNumGlyphs Value) {
  FNumGlyphs = Value < 1 ? 1 : Value > 4 ? 4 : Value;
  Repaint();
}

void TbsSkinSpeedButton::SetImageList(TCustomImageList* Value) {
  if (FImageList == Value) return;
  if (FImageList) FImageList->RemoveFreeNotification(this);
  FImageList = Value;
  if (FImageList) FImageList->FreeNotification(this);
  Repaint();
}

void TbsSkinSpeedButton::SetImageIndex(int Value) {
  if (FImageIndex == Value) return;
  FImageIndex = Value;
  Repaint();
}

void TbsSkinSpeedButton::SetMargin(int Value) {
  if (Value < -1 || FMargin == Value) return;
  FMargin = Value;
  Repaint();
}

void TbsSkinSpeedButton::SetSpacing(int Value) {
  if (FSpacing == Value) return;
  FSpacing = Value;
  Repaint();
}

void TbsSkinSpeedButton::SetLayout(TbsButtonLayout Value) {
  if (FLayout == Value) return;
  FLayout = Value;
  Repaint();
}

// ---- Element --------------------------------------------------------------------------------

bool TbsSkinSpeedButton::CanAnimate() const { return FSD && !FSD->Empty && FSD->FEnableSkinEffects; }

bool TbsSkinSpeedButton::CanMorphing() const { return CanAnimate() && FIndex != -1 && Morphing; }

bool TbsSkinSpeedButton::CanFrameAnimate() const {
  return CanAnimate() && FIndex != -1 && !IsNullRect(AnimateSkinRect) && FrameCount > 0;
}

void TbsSkinSpeedButton::GetSkinData() {
  TbsGraphicSkinCustomControl::GetSkinData();
  const auto* e =
      FIndex == -1 ? nullptr : dynamic_cast<const TbsDataSkinButtonControl*>(FSD->CtrlList[FIndex].get());
  if (!e) {
    ClearRect(ActiveSkinRect);
    ClearRect(AnimateSkinRect);
    Morphing = false;
    return;
  }
  FontName = e->FontName;
  FontColor = e->FontColor;
  ActiveFontColor = e->ActiveFontColor;
  DownFontColor = e->DownFontColor;
  DisabledFontColor = e->DisabledFontColor;
  FontStyle = e->FontStyle;
  FontHeight = e->FontHeight;
  ActiveSkinRect = e->ActiveSkinRect;
  DownSkinRect = e->DownSkinRect;
  DisabledSkinRect = e->DisabledSkinRect;
  Morphing = e->Morphing && !FTransparent;
  MorphKind = e->MorphKind;
  AnimateSkinRect = e->AnimateSkinRect;
  FrameCount = e->FrameCount;
  AnimateInterval = e->AnimateInterval;
  if (IsNullRect(ActiveSkinRect)) ActiveSkinRect = SkinRect;
  if (IsNullRect(DownSkinRect)) DownSkinRect = ActiveSkinRect;
  if (DisabledFontColor == FontColor) DisabledFontColor = static_cast<TColor>(0x808080);
  if (CanAnimate() && AnimateTimer && CurrentFrame > 0 && CurrentFrame <= FrameCount) {
    const TRect frame = GetAnimationFrame(AnimateSkinRect, SkinRect, FrameCount, CurrentFrame);
    if (AnimateInc)
      ActiveSkinRect = frame;
    else
      SkinRect = frame;
  }
}

void TbsSkinSpeedButton::CalcSizeFromSkin(int& W, int& H) {
  if (FIndex == -1) return;
  if (FUseSkinSize || ResizeMode == bsrmBoth) {
    TbsGraphicSkinCustomControl::CalcSizeFromSkin(W, H);
    return;
  }
  NewClRect = {ClRect.Left, ClRect.Top, ClRect.Right + W - GetRectWidth(SkinRect),
               ClRect.Bottom + H - GetRectHeight(SkinRect)};
}

void TbsSkinSpeedButton::ChangeSkinData() {
  StopAnimate();
  StopMorph();
  FMorphStep = 0;
  TbsGraphicSkinCustomControl::ChangeSkinData();
  if (CanMorphing() && FIndex != -1 && FMouseIn && !FTransparent) FMorphStep = 5;
}

// ---- Painting -------------------------------------------------------------------------------

int TbsSkinSpeedButton::GetGlyphNum(bool ADown, bool AMouseIn) {
  if (ADown && AMouseIn && FNumGlyphs > 2) return 3;
  if (AMouseIn && FNumGlyphs > 3) return 4;
  if (Enabled() || FNumGlyphs < 2) return 1;
  return 2;
}

void TbsSkinSpeedButton::PrepareFont(TCanvas* C, bool ADown, bool AMouseIn) {
  PrepareButtonFont(C->Font(), FIndex != -1, FUseSkinFont, FDefaultFont.get(), FUseSkinFontColor, Enabled(), ADown,
                    AMouseIn);
  if (FSD && FSD->ResourceStrData()) C->Font()->SetCharset(FSD->ResourceStrData()->CharSet);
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
    DrawImageAndText(C, R, FMargin, FSpacing, FLayout, caption, FImageIndex, list, false, enabled, false, clNone);
    return;
  }
  if (FGlyph->Empty() && FImageList && FImageIndex >= 0 && FImageIndex < FImageList->Count()) {
    DrawImageAndText(C, R, FMargin, FSpacing, FLayout, caption, FImageIndex, FImageList, false, Enabled(), false,
                     clNone);
    return;
  }
  DrawGlyphAndText(C, R, FMargin, FSpacing, FLayout, caption, FGlyph.get(), FNumGlyphs,
                   GetGlyphNum(ADown, AMouseIn), false, false, clNone);
}

void TbsSkinSpeedButton::DrawDefaultImage(TBitmap* B) {
  TCanvas* c = B->Canvas();
  const TRect r{0, 0, B->Width(), B->Height()};
  c->Brush()->SetStyle(bsSolid);
  if (ShowsDown()) {
    c->Brush()->SetColor(kDownFill);
    c->FillRect(r);
    c->Brush()->SetColor(kHotFrame);
    c->FrameRect(r);
  } else if (FMouseIn) {
    c->Brush()->SetColor(kHotFill);
    c->FillRect(r);
    c->Brush()->SetColor(kHotFrame);
    c->FrameRect(r);
  } else if (!FFlat) {
    c->Brush()->SetColor(clBtnFace);
    c->FillRect(r);
    c->Brush()->SetColor(DarkenColor(clBtnFace, 15));
    c->FrameRect(r);
  } else {
    c->Brush()->SetColor(clBtnFace);
    c->FillRect(r);
  }
  PrepareFont(c, FDown, FMouseIn);
  bool drawDefault = true;
  if (OnPaint) {
    TComponentRef<TControl> self(this);
    OnPaint(this, c, r, FDown, FMouseIn, drawDefault);
    if (!self) return;
  }
  if (drawDefault) DrawContent(c, r, ShowsDown(), FMouseIn);
}

void TbsSkinSpeedButton::CreateButtonImage(TBitmap* B, const TRect& R, bool ADown, bool AMouseIn) {
  TRect area = NewClRect;
  const bool resized = !FUseSkinSize && ResizeMode != bsrmBoth;
  if (resized) {
    if (Picture) {
      if (ResizeMode == bsrmFixed)
        B->Canvas()->CopyRect({0, 0, B->Width(), B->Height()}, Picture->Canvas(), R);
      else
        DrawSkinImageSizeTo(B, Picture, R, ClRect, true);
    }
    area = {ClRect.Left, ClRect.Top, ClRect.Right + B->Width() - GetRectWidth(R),
            ClRect.Bottom + B->Height() - GetRectHeight(R)};
  } else {
    DrawSkinPicture(B, Picture, R);
  }
  TCanvas* c = B->Canvas();
  PrepareFont(c, ADown, AMouseIn);
  bool drawDefault = true;
  if (OnPaint) {
    TComponentRef<TControl> self(this);
    OnPaint(this, c, area, ADown, AMouseIn, drawDefault);
    if (!self) return;
  }
  if (drawDefault) DrawContent(c, resized ? NewClRect : area, ADown, AMouseIn);
}

void TbsSkinSpeedButton::PaintSkinFace(TBitmap* B) {
  if (CanMorphing() && FMorphStep > 0 && FMorphStep < 5 && !FTransparent) {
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
  if (ShowsDown())
    CreateButtonImage(B, DownSkinRect, true, true);
  else if (FMouseIn || (CanMorphing() && FMorphStep == 5))
    CreateButtonImage(B, ActiveSkinRect, false, true);
  else if (!Enabled() && !IsNullRect(DisabledSkinRect))
    CreateButtonImage(B, DisabledSkinRect, false, false);
  else
    CreateButtonImage(B, SkinRect, false, false);
}

void TbsSkinSpeedButton::Paint() {
  if (Width() < 1 || Height() < 1) return;
  GetSkinData();
  int w = Width(), h = Height();
  CalcSizeFromSkin(w, h);
  const bool atRest = !ShowsDown() && !FMouseIn && !(CanMorphing() && FMorphStep > 0);
  if (FTransparent && atRest) {
    // Straight on the canvas over whatever lies below.
    TCanvas* c = Canvas();
    const TRect r = FIndex == -1 ? TRect{0, 0, Width(), Height()} : NewClRect;
    PrepareFont(c, false, false);
    if (FIndex != -1 && FSD) {
      if (!Enabled())
        c->Font()->SetColor(FSD->SkinColors()->cBtnShadow());
      else if (FUseSkinFontColor)
        c->Font()->SetColor(FSD->SkinColors()->cBtnText());
    }
    bool drawDefault = true;
    if (OnPaint) {
      TComponentRef<TControl> self(this);
      OnPaint(this, c, r, false, false, drawDefault);
      if (!self) return;
    }
    if (drawDefault) DrawContent(c, r, false, false, true);
    return;
  }
  TBitmap b;
  b.SetSize(Width(), Height());
  if (FIndex == -1)
    DrawDefaultImage(&b);
  else
    PaintSkinFace(&b);
  Canvas()->Draw(0, 0, &b);
}

// ---- Input ----------------------------------------------------------------------------------

void TbsSkinSpeedButton::ButtonClick() {
  if (OnClick) OnClick(this);
}

void TbsSkinSpeedButton::RefreshButton() {
  FMouseIn = false;
  FDown = false;
  if (CanMorphing()) FMorphStep = 0;
  if (CanAnimate()) StopAnimate();
  Repaint();
}

void TbsSkinSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TComponentRef<TControl> self(this);
  TbsGraphicSkinCustomControl::MouseDown(Button, Shift, X, Y);
  if (self && Button == mbLeft) PressLeftButton(*this);
}

void TbsSkinSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TComponentRef<TControl> self(this);
  TbsGraphicSkinCustomControl::MouseUp(Button, Shift, X, Y);
  if (self && Button == mbLeft) ReleaseLeftButton(*this);
}

void TbsSkinSpeedButton::MouseMove(TShiftState Shift, int X, int Y) {
  TComponentRef<TControl> self(this);
  TbsGraphicSkinCustomControl::MouseMove(Shift, X, Y);
  if (self) TrackPressedButton(*this, X, Y);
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
    case CM_ENABLEDCHANGED:
      TbsGraphicSkinCustomControl::WndProc(Message);
      if (!self) return;
      if (CanMorphing()) {
        StopMorph();
        FMorphStep = 0;
      }
      FMouseIn = false;
      Repaint();
      return;
    case CM_TEXTCHANGED:
      TbsGraphicSkinCustomControl::WndProc(Message);
      if (self) Repaint();
      return;
    case CM_MOUSEENTER: {
      const bool eligible = Enabled() && (FGroupIndex == 0 || !FDown);
      if (eligible && FFlat) {
        FStopDraw = true;
        SetTransparent(false);
        FStopDraw = false;
      }
      TbsGraphicSkinCustomControl::WndProc(Message);
      if (!self || !Enabled()) return;
      FMouseIn = true;
      if (eligible) {
        if (FDown) {
          if (CanMorphing()) FMorphStep = 5;
          Repaint();
        } else {
          if (CanFrameAnimate() && !FFlat) StartAnimate(true);
          StartMorphOrRepaint();
        }
      }
      if (FDown && FRepeatMode && FGroupIndex == 0) StartRepeat();
      return;
    }
    case CM_MOUSELEAVE: {
      const bool eligible = Enabled() && (FGroupIndex == 0 || !FDown);
      if (eligible && FFlat) {
        FStopDraw = true;
        SetTransparent(true);
        FStopDraw = false;
      }
      TbsGraphicSkinCustomControl::WndProc(Message);
      if (!self) return;
      FMouseIn = false;
      if (FGroupIndex == 0 || !FDown) {
        if (CanFrameAnimate() && !FFlat) StartAnimate(false);
        StartMorphOrRepaint();
      }
      if (FDown && FRepeatMode && FGroupIndex == 0) StopRepeat();
      return;
    }
    default:
      break;
  }
  TbsGraphicSkinCustomControl::WndProc(Message);
}

// ---- Timers ---------------------------------------------------------------------------------

void TbsSkinSpeedButton::FreeTimer(std::unique_ptr<TTimer>& Timer) { FTimers.Free(Timer); }

std::unique_ptr<TTimer> TbsSkinSpeedButton::NewTimer(unsigned Interval, void (TbsSkinSpeedButton::*Tick)()) {
  return FTimers.New(Interval, [this, Tick] { (this->*Tick)(); });
}

void TbsSkinSpeedButton::StartMorph() {
  if (!MorphTimer) MorphTimer = NewTimer(20, &TbsSkinSpeedButton::MorphTick);
}

void TbsSkinSpeedButton::StopMorph() { FreeTimer(MorphTimer); }

void TbsSkinSpeedButton::StartMorphOrRepaint() {
  if (CanMorphing() && FIndex != -1 && !FTransparent && !FFlat)
    StartMorph();
  else
    Repaint();
}

void TbsSkinSpeedButton::MorphTick() {
  if (FIndex == -1 || !CanMorphing()) {
    FMorphStep = FMouseIn ? 5 : 0;
    StopMorph();
    return;
  }
  if (FMouseIn && FMorphStep < 5)
    ++FMorphStep;
  else if (!FMouseIn && FMorphStep > 0)
    --FMorphStep;
  else {
    FMorphStep = FMouseIn ? 5 : 0;
    StopMorph();
  }
  Repaint();
}

void TbsSkinSpeedButton::StartAnimate(bool Forward) {
  if (FFlat) return;
  StopAnimate();
  AnimateInc = Forward;
  CurrentFrame = Forward ? 1 : FrameCount;
  AnimateTimer = NewTimer(static_cast<unsigned>(AnimateInterval), &TbsSkinSpeedButton::AnimateTick);
}

void TbsSkinSpeedButton::StopAnimate() {
  CurrentFrame = 0;
  FreeTimer(AnimateTimer);
}

void TbsSkinSpeedButton::AnimateTick() {
  if (AnimateInc) {
    if (CurrentFrame <= FrameCount) {
      ++CurrentFrame;
      Repaint();
    }
    if (CurrentFrame > FrameCount) StopAnimate();
  } else {
    if (CurrentFrame > 0) {
      --CurrentFrame;
      Repaint();
    }
    if (CurrentFrame <= 0) StopAnimate();
  }
}

void TbsSkinSpeedButton::StartRepeat() {
  FreeTimer(RepeatTimer);
  FRepeatStarted = false;
  RepeatTimer = NewTimer(500, &TbsSkinSpeedButton::RepeatTick);
}

void TbsSkinSpeedButton::StopRepeat() { FreeTimer(RepeatTimer); }

void TbsSkinSpeedButton::RepeatTick() {
  if (!FRepeatStarted) {
    FRepeatStarted = true;
    RepeatTimer->SetInterval(static_cast<unsigned>(FRepeatInterval < 1 ? 1 : FRepeatInterval));
  }
  ButtonClick();
}

}  // namespace skin
