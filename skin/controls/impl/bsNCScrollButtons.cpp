#include "skin/controls/bsNCScrollButtons.h"

#include <algorithm>

#include "platform/gfx/Gdi.h"
#include "platform/win/Input.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Window.h"
#include "skin/core/bsGlyphs.h"
#include "skin/core/bsSkinButtonElements.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinImage.h"
#include "skin/core/bsUtils.h"

namespace skin {

using namespace pl;

namespace {
constexpr UINT_PTR kScrollTimer = 1, kTrackTimer = 2;
const TColor kHotFrame = static_cast<TColor>(0x00B76B3B), kDownFill = static_cast<TColor>(0x00E4BCA2),
             kHotFill = static_cast<TColor>(0x00F3D4C1);
}  // namespace

TbsNCScrollButtons::TbsNCScrollButtons(TWinControl* AControl, IbsNCScrollHost* AHost, TbsScrollAxis AAxis)
    : FControl(AControl), FHost(AHost), FAxis(AAxis) {}

TbsNCScrollButtons::~TbsNCScrollButtons() { Release(); }

void TbsNCScrollButtons::Release() {
  KillScrollTimer();
  KillTrackTimer();
  FMouseIn = false;
}

int TbsNCScrollButtons::ClientExtent() const {
  const bool h = FAxis == bssaHorizontal;
  if (FControl->HandleAllocated()) return h ? FControl->ClientWidth() : FControl->ClientHeight();
  return (h ? FControl->Width() : FControl->Height()) - (Buttons[0].Visible ? ButtonSize : 0) -
         (Buttons[1].Visible ? ButtonSize : 0);
}

void TbsNCScrollButtons::NoteResize(int AOldExtent) {
  const int now = FAxis == bssaHorizontal ? FControl->Width() : FControl->Height();
  FSizeOffset = AOldExtent != 0 && AOldExtent < now ? now - AOldExtent : 0;
}

TRect TbsNCScrollButtons::VirtualStrip(int ACrossFrom, int ACrossTo) const {
  const int extent = std::max(SMax, ClientExtent());
  if (FAxis == bssaHorizontal) return {-SPosition, ACrossFrom, -SPosition + extent, ACrossTo};
  return {ACrossFrom, -SPosition, ACrossTo, -SPosition + extent};
}

// ---- Scrolling ------------------------------------------------------------------------------

void TbsNCScrollButtons::ScrollControls(int Delta) {
  if (FAxis == bssaHorizontal)
    FControl->ScrollBy(Delta, 0);
  else
    FControl->ScrollBy(0, Delta);
  FHost->ScrolledControls();
}

void TbsNCScrollButtons::CheckScroll() {
  if ((FAxis == bssaHorizontal ? FControl->Width() : FControl->Height()) == 0) return;
  int M = 0;
  for (int i = 0; i < FControl->ControlCount(); ++i) {
    TControl* c = FControl->Controls(i);
    if (c->Visible()) M = std::max(M, FAxis == bssaHorizontal ? c->Left() + c->Width() : c->Top() + c->Height());
  }
  if (M == 0) {
    ShowScrollButtons(false);
    return;
  }
  int CW = ClientExtent();
  if (SPosition + M <= CW) {
    if (SPosition > 0) ScrollControls(SPosition);
    FSizeOffset = SMax = SPosition = SPage = 0;
    if (ResetOldPositionOnFit) SOldPosition = 0;
    ShowScrollButtons(false);
    return;
  }
  ShowScrollButtons(true);
  CW = ClientExtent();
  if (SPosition > 0 && CW > M && FSizeOffset > 0) {
    // The container grew while scrolled: the content follows its far edge.
    FSizeOffset = std::min(FSizeOffset, SPosition);
    SMax = SPosition + M - 1;
    SPosition -= FSizeOffset;
    SPage = CW;
    ScrollControls(FSizeOffset);
    SOldPosition = SPosition;
    return;
  }
  if (FSizeOffset == 0 && SPosition + M - 1 < SMax && SPosition > 0 && CW > M) {
    // The content shrank: the gap at the far end closes.
    SMax = SPosition + M - 1;
    const int gap = std::min(CW - M, SPosition);
    SPosition -= gap;
    SPage = CW;
    ScrollControls(gap);
  } else {
    SMax = SPosition + M - 1;
    SPage = CW;
  }
  FSizeOffset = 0;
  SOldPosition = SPosition;
}

void TbsNCScrollButtons::ScrollStep(int Direction) {
  const int step = FScrollOffset == 0 ? ClientExtent() : FScrollOffset;
  if (Direction == 1)
    SPosition = std::max(0, std::min(SPosition + step, SMax - SPage + 1));
  else
    SPosition = std::max(SPosition - step, 0);
  if (SPosition == SOldPosition) {
    KillScrollTimer();
    FTimerMode = 0;
    return;
  }
  ScrollControls(SOldPosition - SPosition);
  CheckScroll();
}

void TbsNCScrollButtons::StartScroll(int Mode) {
  FTimerMode = Mode;
  KillScrollTimer();
  if (!FControl->HandleAllocated()) return;
  SetTimer(FControl->Handle(), kScrollTimer, static_cast<UINT>(FScrollTimerInterval));
  FScrollTimerOn = true;
}

void TbsNCScrollButtons::KillScrollTimer() {
  if (FScrollTimerOn && FControl->HandleAllocated()) KillTimer(FControl->Handle(), kScrollTimer);
  FScrollTimerOn = false;
}

void TbsNCScrollButtons::KillTrackTimer() {
  if (FTrackTimerOn && FControl->HandleAllocated()) KillTimer(FControl->Handle(), kTrackTimer);
  FTrackTimerOn = false;
}

void TbsNCScrollButtons::StopScroll() {
  const int mode = FTimerMode;
  KillScrollTimer();
  FTimerMode = 0;
  if (mode != 0) ScrollStep(mode == 2 ? 1 : 0);
}

void TbsNCScrollButtons::SetButtonRects() {
  const int w = FControl->Width(), h = FControl->Height();
  if (FAxis == bssaHorizontal) {
    Buttons[0].R = {0, 0, ButtonSize, h};
    Buttons[1].R = {w - ButtonSize, 0, w, h};
  } else {
    Buttons[0].R = {0, 0, w, ButtonSize};
    Buttons[1].R = {0, h - ButtonSize, w, h};
  }
}

void TbsNCScrollButtons::ShowScrollButtons(bool Value) {
  if (Buttons[0].Visible == Value) return;
  Buttons[0].Visible = Buttons[1].Visible = Value;
  Buttons[0].MouseIn = Buttons[1].MouseIn = Buttons[0].Down = Buttons[1].Down = false;
  FMouseIn = false;
  // The frame is recalculated in place (WM_NCCALCSIZE reserves or releases the strips); the
  // window and its focus stay.
  if (FControl->HandleAllocated())
    SetWindowPos(FControl->Handle(), HWND(), 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  if (Value) SetButtonRects();
  FControl->Realign();
  PaintButtons();
}

// ---- Drawing --------------------------------------------------------------------------------

void TbsNCScrollButtons::DrawScrollButton(TCanvas* C, int Index, TbsSkinData* SD,
                                          const TbsDataSkinButtonControl* Data) {
  const TScrollButton& b = Buttons[Index];
  const int w = GetRectWidth(b.R), h = GetRectHeight(b.R);
  if (w <= 0 || h <= 0) return;
  TBitmap bmp;
  bmp.SetSize(w, h);
  TColor arrow = clBtnText;
  TBitmap* pic = Data && SD ? SD->ActivePicture(Data->PictureIndex) : nullptr;
  if (pic) {
    const TbsDataSkinButtonControl& e = *Data;
    TRect src = e.SkinRect;
    arrow = e.FontColor;
    if (!IsNullRect(e.DownSkinRect) && HotPressed(b)) {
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
    if (HotPressed(b)) {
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
  const int dir = FAxis == bssaHorizontal ? (Index == 0 ? bsArrowLeft : bsArrowRight)
                                          : (Index == 0 ? bsArrowUp : bsArrowDown);
  DrawSmallArrow(bmp.Canvas(), {0, 0, w, h}, arrow, dir);
  C->Draw(b.R.Left, b.R.Top, &bmp);
}

void TbsNCScrollButtons::PaintButtons(HDC DC) {
  if (!Buttons[0].Visible) return;
  TbsSkinData* sd = nullptr;
  const TbsDataSkinButtonControl* data = FHost->ScrollButtonSkin(sd);
  if (DC) {
    TCanvas c;
    c.SetHandle(DC);
    DrawScrollButton(&c, 0, sd, data);
    DrawScrollButton(&c, 1, sd, data);
    c.SetHandle(HDC());
    return;
  }
  if (!FControl->HandleAllocated()) return;
  const HDC dc = GetWindowDC(FControl->Handle());
  if (!dc) return;
  {
    TCanvas c;
    c.SetHandle(dc);
    DrawScrollButton(&c, 0, sd, data);
    DrawScrollButton(&c, 1, sd, data);
    c.SetHandle(HDC());
  }
  ReleaseDC(FControl->Handle(), dc);
}

// ---- Mouse tracking -------------------------------------------------------------------------

void TbsNCScrollButtons::StartMouseTracking() {
  FMouseIn = true;
  if (Buttons[0].Visible && FControl->HandleAllocated()) {
    KillTimer(FControl->Handle(), kTrackTimer);
    SetTimer(FControl->Handle(), kTrackTimer, 100);
    FTrackTimerOn = true;
  }
}

void TbsNCScrollButtons::StopMouseTracking() {
  FMouseIn = false;
  POINT p;
  GetCursorPos(&p);
  if (FControl->HandleAllocated() && WindowFromPoint(p) == FControl->Handle()) return;
  if (Buttons[0].MouseIn || Buttons[1].MouseIn) {
    Buttons[0].MouseIn = Buttons[1].MouseIn = false;
    if (FTimerMode != 0) {
      KillScrollTimer();
      FTimerMode = 0;
    }
    PaintButtons();
  }
}

int TbsNCScrollButtons::HitButton(WPARAM Hit) const {
  if (Hit == static_cast<WPARAM>(HTBSSCROLLBACK)) return 0;
  if (Hit == static_cast<WPARAM>(HTBSSCROLLFORWARD)) return 1;
  return -1;
}

// ---- Messages -------------------------------------------------------------------------------

bool TbsNCScrollButtons::WndProcBefore(TMessage& Message) {
  switch (Message.Msg) {
    case WM_NCCALCSIZE: {
      RECT* r = Message.WParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(Message.LParam)->rgrc[0]
                               : reinterpret_cast<RECT*>(Message.LParam);
      if (FAxis == bssaHorizontal) {
        if (Buttons[0].Visible) r->Left += ButtonSize;
        if (Buttons[1].Visible) r->Right -= ButtonSize;
      } else {
        if (Buttons[0].Visible) r->Top += ButtonSize;
        if (Buttons[1].Visible) r->Bottom -= ButtonSize;
      }
      Message.Result = 0;
      return true;
    }
    case WM_NCPAINT:
      if (!Buttons[0].Visible) return false;
      PaintButtons();
      Message.Result = 0;
      return true;
    case WM_WINDOWPOSCHANGING:
      if (FControl->HandleAllocated() && FControl->Align() == alNone) CheckScroll();
      return false;
    case WM_NCHITTEST: {
      if (!FMouseIn) StartMouseTracking();
      const TPoint p =
          FControl->ScreenToClient(TPoint(LParamToPoint(static_cast<std::uint64_t>(Message.LParam))));
      const int v = FAxis == bssaHorizontal ? p.X : p.Y;
      if (v < 0 && Buttons[0].Visible) {
        Message.Result = HTBSSCROLLBACK;
        return true;
      }
      // The far strip starts at the client extent itself.
      if (v >= ClientExtent() && Buttons[1].Visible) {
        Message.Result = HTBSSCROLLFORWARD;
        return true;
      }
      return false;
    }
    case WM_NCMOUSEMOVE: {
      const int i = HitButton(Message.WParam);
      if (i != -1 && !Buttons[i].MouseIn) {
        Buttons[i].MouseIn = true;
        Buttons[1 - i].MouseIn = false;
        PaintButtons();
        if (HotScroll) StartScroll(i == 0 ? 1 : 2);
      }
      return false;
    }
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK: {
      const int i = HitButton(Message.WParam);
      if (i == -1) return false;
      Buttons[i].Down = true;
      PaintButtons();
      StartScroll(i == 0 ? 1 : 2);
      Message.Result = 0;
      return true;
    }
    case WM_NCLBUTTONUP: {
      const int i = HitButton(Message.WParam);
      if (i == -1) return false;
      Buttons[i].Down = false;
      PaintButtons();
      FTimerMode = i == 0 ? 1 : 2;
      StopScroll();
      Message.Result = 0;
      return true;
    }
    case WM_MOUSEMOVE:
      if (Buttons[0].Visible && (Buttons[0].MouseIn || Buttons[1].MouseIn)) {
        if (FTimerMode != 0) {
          KillScrollTimer();
          FTimerMode = 0;
        }
        Buttons[0].MouseIn = Buttons[1].MouseIn = false;
        PaintButtons();
      }
      return false;
    case WM_SETCURSOR: {
      const WORD hit = LOWORD(static_cast<std::uint64_t>(Message.LParam));
      if (hit == HTBSSCROLLBACK || hit == HTBSSCROLLFORWARD)
        Message.LParam = MAKELPARAM(HTCLIENT, HIWORD(static_cast<std::uint64_t>(Message.LParam)));
      return false;
    }
    case WM_DESTROY:
      Release();
      return false;
    default:
      return false;
  }
}

void TbsNCScrollButtons::WndProcAfter(TMessage& Message) {
  switch (Message.Msg) {
    case WM_SIZE:
      if (Buttons[0].Visible) {
        SetButtonRects();
        SendMessage(FControl->Handle(), WM_NCPAINT, 0, 0);
      }
      break;
    case WM_TIMER:
      if (Message.WParam == kScrollTimer) {
        if (FTimerMode == 1)
          ScrollStep(0);
        else if (FTimerMode == 2)
          ScrollStep(1);
      } else if (Message.WParam == kTrackTimer) {
        POINT p;
        GetCursorPos(&p);
        if (WindowFromPoint(p) != FControl->Handle()) {
          KillTrackTimer();
          StopMouseTracking();
        }
      }
      break;
    default:
      break;
  }
}

const TbsDataSkinButtonControl* ResizeToolButtonElement(TbsSkinData* SD, TbsSkinData*& ASkinData) {
  const TbsDataSkinButtonControl* e = SD ? FindButtonElement(*SD, {"resizetoolbutton"}) : nullptr;
  ASkinData = e ? SD : nullptr;
  return e;
}

}  // namespace skin
