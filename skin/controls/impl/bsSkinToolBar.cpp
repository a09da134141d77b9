#include "skin/controls/bsSkinToolBar.h"

#include <algorithm>

#include "platform/gfx/Gdi.h"
#include "platform/win/Input.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Window.h"
#include "skin/controls/bsSkinBevel.h"
#include "skin/controls/bsSkinSpeedButton.h"
#include "skin/core/bsGlyphs.h"
#include "skin/core/bsSkinButtonElements.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinImage.h"
#include "skin/core/bsUtils.h"

namespace skin {

using namespace pl;

namespace {
constexpr int kScrollButtonWidth = 12;
constexpr UINT_PTR kScrollTimer = 1, kTrackTimer = 2;
const TColor kHotFrame = static_cast<TColor>(0x00B76B3B), kDownFill = static_cast<TColor>(0x00E4BCA2),
             kHotFill = static_cast<TColor>(0x00F3D4C1);
}  // namespace

void CenterInSkinToolBar(TControl* AControl, int& ATop, int AHeight) {
  auto* bar = AControl ? dynamic_cast<TbsSkinToolBar*>(AControl->Parent()) : nullptr;
  if (!bar || !bar->AdjustControls() || AControl->Align() != alNone) return;
  TRect r;
  bar->GetSkinClientRect(r);
  ATop = r.Top + GetRectHeight(r) / 2 - AHeight / 2;
}

TbsSkinToolBar::TbsSkinToolBar(TComponent* AOwner) : TbsSkinPanel(AOwner) {
  ForcebackGround = false;
  FSkinDataName = "toolpanel";
  FDefaultHeight = 0;
  SetHeight(25);
  SetBorderStyle(bvNone);
}

TbsSkinToolBar::~TbsSkinToolBar() {
  KillScrollTimer();
  if (FTrackTimerOn && HandleAllocated()) KillTimer(Handle(), kTrackTimer);
  for (TCustomImageList* l : {FImages, FHotImages, FDisabledImages})
    if (l) l->RemoveFreeNotification(this);
}

void TbsSkinToolBar::Notification(TComponent* AComponent, TOperation Operation) {
  TbsSkinPanel::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FImages) FImages = nullptr;
  if (AComponent == FHotImages) FHotImages = nullptr;
  if (AComponent == FDisabledImages) FDisabledImages = nullptr;
}

// ---- Properties -----------------------------------------------------------------------------

namespace {
void SetList(TComponent* Self, TCustomImageList*& Field, TCustomImageList* Value) {
  if (Field == Value) return;
  if (Field) Field->RemoveFreeNotification(Self);
  Field = Value;
  if (Field) Field->FreeNotification(Self);
}
}  // namespace

void TbsSkinToolBar::SetImages(TCustomImageList* Value) {
  SetList(this, FImages, Value);
  for (int i = 0; i < ControlCount(); ++i)
    if (auto* b = dynamic_cast<TbsSkinSpeedButton*>(Controls(i))) b->Repaint();
}

void TbsSkinToolBar::SetHotImages(TCustomImageList* Value) { SetList(this, FHotImages, Value); }

void TbsSkinToolBar::SetDisabledImages(TCustomImageList* Value) { SetList(this, FDisabledImages, Value); }

void TbsSkinToolBar::SetFlat(bool Value) {
  FFlat = Value;
  for (int i = 0; i < ControlCount(); ++i)
    if (auto* b = dynamic_cast<TbsSkinSpeedButton*>(Controls(i))) b->SetFlat(Value);
}

void TbsSkinToolBar::SetShowCaptions(bool Value) {
  if (FShowCaptions == Value) return;
  FShowCaptions = Value;
  if (FAutoShowHideCaptions)
    for (int i = 0; i < ControlCount(); ++i)
      if (auto* b = dynamic_cast<TbsSkinSpeedButton*>(Controls(i))) b->SetShowCaption(Value);
  if (FWidthWithCaptions != 0 && FWidthWithoutCaptions != 0)
    SetWidth(Value ? FWidthWithCaptions : FWidthWithoutCaptions);
}

void TbsSkinToolBar::SetScrollOffset(int Value) {
  if (Value >= 0) FScrollOffset = Value;
}

void TbsSkinToolBar::SetScrollTimerInterval(int Value) {
  if (Value > 0) FScrollTimerInterval = Value;
}

void TbsSkinToolBar::SetCanScroll(bool Value) {
  if (FCanScroll == Value) return;
  FCanScroll = Value;
  if (Value)
    CheckScroll();
  else
    ShowScrollButtons(false);
}

void TbsSkinToolBar::SetSkinData(TbsSkinData* Value) {
  TbsSkinPanel::SetSkinData(Value);
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    if (auto* b = dynamic_cast<TbsSkinSpeedButton*>(c))
      b->SetSkinData(Value);
    else if (auto* v = dynamic_cast<TbsSkinBevel*>(c))
      v->SetSkinData(Value);
  }
}

void TbsSkinToolBar::SetSkinDataName(const String& Value) {
  // Children get their matching element names only at design time, which never happens here.
  TbsSkinPanel::SetSkinDataName(Value);
}

void TbsSkinToolBar::GetSkinData() {
  TbsSkinPanel::GetSkinData();
  ButtonData = nullptr;
  if (FIndex == -1) return;
  const int i = FSD->GetControlIndex("resizebutton");
  if (i != -1) ButtonData = dynamic_cast<const TbsDataSkinButtonControl*>(FSD->CtrlList[i].get());
}

// ---- Layout ---------------------------------------------------------------------------------

void TbsSkinToolBar::CenterControls() {
  TRect r;
  GetSkinClientRect(r);
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    if (c->Align() != alNone || dynamic_cast<TbsSkinCustomControl*>(c)) continue;
    const int top = r.Top + GetRectHeight(r) / 2 - c->Height() / 2;
    if (c->Top() != top) c->SetTop(top);
  }
}

void TbsSkinToolBar::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  const int oldWidth = Width();
  TbsSkinPanel::SetBounds(ALeft, ATop, AWidth, AHeight);
  if (FAdjustControls)
    for (int i = 0; i < ControlCount(); ++i) {
      TControl* c = Controls(i);
      c->SetBounds(c->Left(), c->Top(), c->Width(), c->Height());
    }
  if (FCanScroll) {
    FHSizeOffset = oldWidth != 0 && oldWidth < Width() ? Width() - oldWidth : 0;
    CheckScroll();
    CenterControls();
  }
}

void TbsSkinToolBar::AdjustClientRect(TRect& Rect) {
  TbsSkinPanel::AdjustClientRect(Rect);
  if (!Buttons[0].Visible) return;
  const int cw = ScrollClientWidth(), ch = HandleAllocated() ? ClientHeight() : Height();
  int top = 1, bottom = ch - 1;
  if (FIndex != -1) {
    if (FBorderStyle == bvNone && ResizeMode == bsrmBoth) {
      top = 0;
      bottom = ch;
    } else {
      top = NewClRect.Top;
      bottom = NewClRect.Bottom;
    }
  }
  Rect = {-SPosition, top, -SPosition + std::max(SMax, cw), bottom};
}

int TbsSkinToolBar::ScrollClientWidth() {
  if (HandleAllocated()) return ClientWidth();
  return Width() - (Buttons[0].Visible ? kScrollButtonWidth : 0) - (Buttons[1].Visible ? kScrollButtonWidth : 0);
}

// ---- Scrolling ------------------------------------------------------------------------------

void TbsSkinToolBar::ScrollControls(int Delta) {
  ScrollBy(Delta, 0);
  Repaint();
}

void TbsSkinToolBar::UpdateScroll() {
  if (FCanScroll) CheckScroll();
}

void TbsSkinToolBar::CheckScroll() {
  if (Width() == 0) return;
  int M = 0;
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    if (c->Visible()) M = std::max(M, c->Left() + c->Width());
  }
  if (M == 0) {
    ShowScrollButtons(false);
    return;
  }
  int CW = ScrollClientWidth();
  if (SPosition + M <= CW) {
    if (SPosition > 0) ScrollControls(SPosition);
    FHSizeOffset = SMax = SPosition = SPage = 0;
    ShowScrollButtons(false);
    return;
  }
  ShowScrollButtons(true);
  CW = ScrollClientWidth();
  if (SPosition > 0 && CW > M && FHSizeOffset > 0) {
    FHSizeOffset = std::min(FHSizeOffset, SPosition);
    SMax = SPosition + M - 1;
    SPosition -= FHSizeOffset;
    SPage = CW;
    ScrollControls(FHSizeOffset);
    SOldPosition = SPosition;
    return;
  }
  if (FHSizeOffset == 0 && SPosition + M - 1 < SMax && SPosition > 0 && CW > M) {
    SMax = SPosition + M - 1;
    const int gap = std::min(CW - M, SPosition);
    SPosition -= gap;
    SPage = CW;
    ScrollControls(gap);
  } else {
    SMax = SPosition + M - 1;
    SPage = CW;
  }
  FHSizeOffset = 0;
  SOldPosition = SPosition;
}

void TbsSkinToolBar::ScrollStep(int Direction) {
  const int step = FScrollOffset == 0 ? ScrollClientWidth() : FScrollOffset;
  if (Direction == 1)
    SPosition = std::max(0, std::min(SPosition + step, SMax - SPage + 1));
  else
    SPosition = std::max(SPosition - step, 0);
  if (SPosition == SOldPosition) {
    KillScrollTimer();
    TimerMode = 0;
    return;
  }
  ScrollControls(SOldPosition - SPosition);
  CheckScroll();
}

void TbsSkinToolBar::StartScroll(int Mode) {
  TimerMode = Mode;
  KillScrollTimer();
  if (!HandleAllocated()) return;
  SetTimer(Handle(), kScrollTimer, static_cast<UINT>(FScrollTimerInterval));
  FScrollTimerOn = true;
}

void TbsSkinToolBar::KillScrollTimer() {
  if (FScrollTimerOn && HandleAllocated()) KillTimer(Handle(), kScrollTimer);
  FScrollTimerOn = false;
}

void TbsSkinToolBar::StopScroll() {
  const int mode = TimerMode;
  KillScrollTimer();
  TimerMode = 0;
  if (mode != 0) ScrollStep(mode == 2 ? 1 : 0);
}

void TbsSkinToolBar::ShowScrollButtons(bool Value) {
  if (Buttons[0].Visible == Value) return;
  Buttons[0].Visible = Buttons[1].Visible = Value;
  Buttons[0].MouseIn = Buttons[1].MouseIn = Buttons[0].Down = Buttons[1].Down = false;
  FMouseIn = false;
  // The frame is recalculated in place (WM_NCCALCSIZE reserves or releases the strips); the
  // window and its focus stay.
  if (HandleAllocated())
    SetWindowPos(Handle(), HWND(), 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  if (Value) {
    Buttons[0].R = {0, 0, kScrollButtonWidth, Height()};
    Buttons[1].R = {Width() - kScrollButtonWidth, 0, Width(), Height()};
  }
  Realign();
  PaintScrollButtons();
}

// ---- Non-client scroll buttons --------------------------------------------------------------

void TbsSkinToolBar::DrawScrollButton(TCanvas* C, int Index) {
  const TScrollButton& b = Buttons[Index];
  const int w = GetRectWidth(b.R), h = GetRectHeight(b.R);
  if (w <= 0 || h <= 0) return;
  TBitmap bmp;
  bmp.SetSize(w, h);
  TColor arrow = clBtnText;
  TBitmap* pic = ButtonData && FSD ? FSD->ActivePicture(ButtonData->PictureIndex) : nullptr;
  if (ButtonData && pic) {
    const TbsDataSkinButtonControl& e = *ButtonData;
    TRect src = e.SkinRect;
    arrow = e.FontColor;
    if (!IsNullRect(e.DownSkinRect) && ScrollHotPressed(b)) {
      src = e.DownSkinRect;
      arrow = e.DownFontColor;
    } else if (b.MouseIn && !IsNullRect(e.ActiveSkinRect)) {
      src = e.ActiveSkinRect;
      arrow = e.ActiveFontColor;
    }
    const int dw = w - GetRectWidth(e.SkinRect), dh = h - GetRectHeight(e.SkinRect);
    const TPoint nrt{e.RTPoint.X + dw, e.RTPoint.Y}, nlb{e.LBPoint.X, e.LBPoint.Y + dh},
        nrb{e.RBPoint.X + dw, e.RBPoint.Y + dh};
    const TRect ncl{e.ClRect.Left, e.ClRect.Top, e.ClRect.Right + dw, e.ClRect.Bottom + dh};
    CreateSkinImage(e.LTPoint, e.RTPoint, e.LBPoint, e.RBPoint, e.ClRect, e.LTPoint, nrt, nlb, nrb, ncl, &bmp, pic,
                    src, w, h, true, e.LeftStretch, e.TopStretch, e.RightStretch, e.BottomStretch, e.StretchEffect,
                    e.StretchType);
  } else {
    TCanvas* c = bmp.Canvas();
    TColor frame = clBtnShadow, fill = clBtnFace;
    if (ScrollHotPressed(b)) {
      frame = kHotFrame;
      fill = kDownFill;
    } else if (b.MouseIn) {
      frame = kHotFrame;
      fill = kHotFill;
    }
    c->Brush()->SetColor(fill);
    c->FillRect({0, 0, w, h});
    c->Brush()->SetColor(frame);
    c->FrameRect({0, 0, w, h});
  }
  DrawSmallArrow(bmp.Canvas(), {0, 0, w, h}, arrow, Index == 0 ? bsArrowLeft : bsArrowRight);
  C->Draw(b.R.Left, b.R.Top, &bmp);
}

void TbsSkinToolBar::PaintScrollButtons() {
  if (!FCanScroll || !Buttons[0].Visible || !HandleAllocated()) return;
  GetSkinData();
  const HDC dc = GetWindowDC(Handle());
  if (!dc) return;
  {
    TCanvas c;
    c.SetHandle(dc);
    DrawScrollButton(&c, 0);
    DrawScrollButton(&c, 1);
    c.SetHandle(HDC());
  }
  ReleaseDC(Handle(), dc);
}

void TbsSkinToolBar::StartMouseTracking() {
  FMouseIn = true;
  if (Buttons[0].Visible && HandleAllocated()) {
    KillTimer(Handle(), kTrackTimer);
    SetTimer(Handle(), kTrackTimer, 100);
    FTrackTimerOn = true;
  }
}

void TbsSkinToolBar::StopMouseTracking() {
  FMouseIn = false;
  POINT p;
  GetCursorPos(&p);
  if (HandleAllocated() && WindowFromPoint(p) == Handle()) return;
  if (Buttons[0].MouseIn || Buttons[1].MouseIn) {
    Buttons[0].MouseIn = Buttons[1].MouseIn = false;
    if (TimerMode != 0) {
      KillScrollTimer();
      TimerMode = 0;
    }
    PaintScrollButtons();
  }
}

void TbsSkinToolBar::DrawSkinImage(TBitmap* B) {
  if (Buttons[0].Visible && ResizeMode == bsrmHorz && Picture) {
    CreateHSkinImageMiddle(LTPt.X, GetRectWidth(SkinRect) - RTPt.X, B, Picture, SkinRect, B->Width(), B->Height(),
                           StretchEffect);
    return;
  }
  TbsSkinPanel::DrawSkinImage(B);
}

void TbsSkinToolBar::WndProc(TMessage& Message) {
  if (!FCanScroll) {
    if (Message.Msg == WM_WINDOWPOSCHANGING) {
      TbsSkinPanel::WndProc(Message);
      if (HandleAllocated() && FAdjustControls) CenterControls();
      return;
    }
    TbsSkinPanel::WndProc(Message);
    return;
  }
  switch (Message.Msg) {
    case WM_NCCALCSIZE: {
      GetSkinData();
      RECT* r = Message.WParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(Message.LParam)->rgrc[0]
                               : reinterpret_cast<RECT*>(Message.LParam);
      if (Buttons[0].Visible) r->Left += kScrollButtonWidth;
      if (Buttons[1].Visible) r->Right -= kScrollButtonWidth;
      Message.Result = 0;
      return;
    }
    case WM_NCPAINT:
      if (Buttons[0].Visible) {
        PaintScrollButtons();
        Message.Result = 0;
        return;
      }
      break;
    case WM_SIZE:
      TbsSkinPanel::WndProc(Message);
      if (Buttons[0].Visible) {
        Buttons[0].R = {0, 0, kScrollButtonWidth, Height()};
        Buttons[1].R = {Width() - kScrollButtonWidth, 0, Width(), Height()};
        SendMessage(Handle(), WM_NCPAINT, 0, 0);
      }
      return;
    case WM_WINDOWPOSCHANGING:
      if (HandleAllocated() && Align() == alNone) UpdateScroll();
      TbsSkinPanel::WndProc(Message);
      if (HandleAllocated() && FAdjustControls) CenterControls();
      return;
    case WM_NCHITTEST: {
      if (!FMouseIn) StartMouseTracking();
      const TPoint p = ScreenToClient(TPoint(LParamToPoint(static_cast<std::uint64_t>(Message.LParam))));
      if (p.X < 0 && Buttons[0].Visible) {
        Message.Result = HTBSSCROLLBACK;
        return;
      }
      if (p.X > ClientWidth() && Buttons[1].Visible) {
        Message.Result = HTBSSCROLLFORWARD;
        return;
      }
      break;
    }
    case WM_NCMOUSEMOVE: {
      const int i = Message.WParam == static_cast<WPARAM>(HTBSSCROLLBACK)      ? 0
                    : Message.WParam == static_cast<WPARAM>(HTBSSCROLLFORWARD) ? 1
                                                                                : -1;
      if (i != -1 && !Buttons[i].MouseIn) {
        Buttons[i].MouseIn = true;
        Buttons[1 - i].MouseIn = false;
        PaintScrollButtons();
        if (FHotScroll) StartScroll(i == 0 ? 1 : 2);
      }
      break;
    }
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK: {
      const int i = Message.WParam == static_cast<WPARAM>(HTBSSCROLLBACK)      ? 0
                    : Message.WParam == static_cast<WPARAM>(HTBSSCROLLFORWARD) ? 1
                                                                                : -1;
      if (i != -1) {
        Buttons[i].Down = true;
        PaintScrollButtons();
        StartScroll(i == 0 ? 1 : 2);
        Message.Result = 0;
        return;
      }
      break;
    }
    case WM_NCLBUTTONUP: {
      const int i = Message.WParam == static_cast<WPARAM>(HTBSSCROLLBACK)      ? 0
                    : Message.WParam == static_cast<WPARAM>(HTBSSCROLLFORWARD) ? 1
                                                                                : -1;
      if (i != -1) {
        Buttons[i].Down = false;
        PaintScrollButtons();
        TimerMode = i == 0 ? 1 : 2;
        StopScroll();
        Message.Result = 0;
        return;
      }
      break;
    }
    case WM_MOUSEMOVE:
      if (Buttons[0].Visible && (Buttons[0].MouseIn || Buttons[1].MouseIn)) {
        if (TimerMode != 0) {
          KillScrollTimer();
          TimerMode = 0;
        }
        Buttons[0].MouseIn = Buttons[1].MouseIn = false;
        PaintScrollButtons();
      }
      break;
    case WM_SETCURSOR: {
      const WORD hit = LOWORD(static_cast<std::uint64_t>(Message.LParam));
      if (hit == HTBSSCROLLBACK || hit == HTBSSCROLLFORWARD)
        Message.LParam = MAKELPARAM(HTCLIENT, HIWORD(static_cast<std::uint64_t>(Message.LParam)));
      break;
    }
    case WM_TIMER:
      TbsSkinPanel::WndProc(Message);
      if (Message.WParam == kScrollTimer) {
        if (TimerMode == 1)
          ScrollStep(0);
        else if (TimerMode == 2)
          ScrollStep(1);
      } else if (Message.WParam == kTrackTimer) {
        POINT p;
        GetCursorPos(&p);
        if (WindowFromPoint(p) != Handle()) {
          KillTimer(Handle(), kTrackTimer);
          FTrackTimerOn = false;
          StopMouseTracking();
        }
      }
      return;
    case WM_DESTROY:
      KillScrollTimer();
      KillTimer(Handle(), kTrackTimer);
      FTrackTimerOn = false;
      FMouseIn = false;
      break;
    default:
      break;
  }
  TbsSkinPanel::WndProc(Message);
}

}  // namespace skin
