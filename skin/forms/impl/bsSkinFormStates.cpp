// Window states run by the component: minimize to a caption strip, maximize to the work area,
// restore to the stored bounds; placement in the monitor and magnetic snapping to its work area.

#include <algorithm>
#include <cstdlib>

#include "platform/win/Input.h"
#include "platform/win/Monitors.h"
#include "skin/forms/bsSkinForms.h"

namespace skin {

using namespace pl;

namespace {

MONITORINFO FormMonitor(TCustomForm* AForm) {
  MONITORINFO mi;
  HMONITOR m = AForm->HandleAllocated() ? MonitorFromWindow(AForm->Handle(), MONITOR_DEFAULTTONEAREST)
                                        : MonitorFromRect(nullptr, MONITOR_DEFAULTTOPRIMARY);
  if (!GetMonitorInfo(m, &mi)) GetMonitorInfo(MonitorFromRect(nullptr, MONITOR_DEFAULTTOPRIMARY), &mi);
  return mi;
}

bool IsMainForm(TCustomForm* AForm) { return Application && Application->MainForm() == AForm; }

}  // namespace

void TbsSkinForm::SetWindowState(TWindowState Value) {
  if ((ComponentState() & csLoading) || (ComponentState() & csDesigning)) {
    FWindowState = Value;
    return;
  }
  ChangeWindowState(Value);
}

void TbsSkinForm::ChangeWindowState(TWindowState AValue) {
  if (!FSkinnableForm) {
    FForm->SetWindowState(AValue);
    return;
  }
  if (AValue == FWindowState) return;
  const TWindowState old = FWindowState;
  // The main form and MinimizeDefault forms are minimized by the platform: their state stays.
  if (!(AValue == wsMinimized && (IsMainForm(FForm) || MinimizeDefault))) FWindowState = AValue;
  switch (AValue) {
    case wsNormal:
      if (old == wsMaximized && FRollUpState && !FRollUpBeforeMaximize) SetRollUpState(false);
      FRollUpBeforeMaximize = false;
      DoNormal();
      break;
    case wsMinimized:
      DoMinimize();
      break;
    case wsMaximized:
      FRollUpBeforeMaximize = FRollUpState;
      DoMaximize();
      break;
  }
  if (!InMDIArrangement() || !FForm->HandleAllocated()) {
    UpDateFormNC();
    return;
  }
  // The frame waits for the paint that follows the arrangement.
  HRGN none = CreateRectRgn(0, 0, 0, 0);
  RedrawWindow(FForm->Handle(), nullptr, none, RDW_INVALIDATE | RDW_FRAME);
  DeleteObject(none);
  if (FBorderLayer && FBorderLayer->Visible() && IsLayerFullBorder()) FBorderLayer->UpdateBorder();
}

void TbsSkinForm::ShowStatusBarGrip(bool AShow) {
  if (auto* g = dynamic_cast<IbsSizeGrip*>(StatusBar.get())) g->SetShowGrip(AShow);
}

void TbsSkinForm::DoMinimize() {
  if (IsMDIChild()) {
    // A caption strip in the MDI client; the main form restores the others and activates the next.
    if (IsNullRect(OldBoundsRect)) OldBoundsRect = FForm->BoundsRect();
    const TPoint p = GetMDIMinimizedPos();
    FForm->SetBounds(p.X, p.Y, GetMinWidth(), GetMinHeight());
    SendToMainForm(WM_BSMDICHILDRESTORED);
    if (FForm->HandleAllocated())
      SendToMainForm(WM_BSMDIRESTOREALLEXCEPT, static_cast<WPARAM>(FForm->Handle().Value()));
    if (OnMinimize) OnMinimize(this);
    return;
  }
  if (IsMainForm(FForm)) {
    Application->Minimize();
  } else if (MinimizeDefault) {
    FForm->SetWindowState(wsMinimized);
  } else {
    if (IsNullRect(OldBoundsRect)) OldBoundsRect = FForm->BoundsRect();
    const TPoint p = GetMinimizedPos();
    FForm->SetBounds(p.X, p.Y, GetMinWidth(), GetMinHeight());
  }
  if (OnMinimize) OnMinimize(this);
}

TPoint TbsSkinForm::GetMinimizedPos() {
  const TRect wa = FormMonitor(FForm).rcWork;
  const int cw = GetMinWidth(), ch = GetMinHeight();
  auto taken = [&](int X, int Y) {
    for (int i = 0; i < Screen->FormCount(); ++i) {
      TCustomForm* f = Screen->Forms(i);
      if (f == FForm || !f->Visible() || IsMainForm(f)) continue;
      TbsSkinForm* sf = FindSkinForm(f);
      if (sf && sf->FWindowState == wsMinimized && !sf->MinimizeDefault && f->Left() == X && f->Top() == Y)
        return true;
    }
    return false;
  };
  const TPoint first{wa.Left, wa.Bottom - ch};
  int x = first.X, y = first.Y;
  while (taken(x, y)) {
    x += cw;
    if (x + cw > wa.Right) {
      x = wa.Left;
      y -= ch;
      if (y < wa.Top) return first;
    }
  }
  return {x, y};
}

void TbsSkinForm::DoMaximize() {
  HWND h = FForm->HandleAllocated() ? FForm->Handle() : HWND();
  if (IsNullRect(OldBoundsRect)) OldBoundsRect = FForm->BoundsRect();
  if (IsMDIChild()) {
    // The whole MDI work area, without a frame; the main form maximizes the other children.
    MouseTimer->SetEnabled(false);
    ActiveObject = -1;
    TRect r;
    GetMDIWorkArea(r);
    const int w = FForm->Width(), hgt = FForm->Height();
    FForm->SetBounds(0, 0, r.Width(), r.Height());
    if (FForm->Width() == w && FForm->Height() == hgt) RefreshFormSize();
    ShowStatusBarGrip(false);
    SendToMainForm(WM_BSMDICHILDMAXIMIZED);
    if (OnMaximize) OnMaximize(this);
    return;
  }
  if (h && IsIconic(h)) ShowWindow(h, SW_RESTORE);
  const MONITORINFO mi = FormMonitor(FForm);
  TRect target = mi.rcWork;
  if (MaximizeOnFullScreen) {
    target = mi.rcMonitor;
  } else if (TRect(mi.rcWork) == TRect(mi.rcMonitor) && MonitorCount() == 1) {
    // A hidden task bar stays reachable at the screen's edges.
    target = TRect(target.Left + 1, target.Top + 1, target.Right - 1, target.Bottom - 1);
  }
  FForm->SetBoundsRect(target);
  ShowStatusBarGrip(false);
  if (OnMaximize) OnMaximize(this);
}

void TbsSkinForm::DoNormal() {
  MaxRollUpState = false;
  HWND h = FForm->HandleAllocated() ? FForm->Handle() : HWND();
  if (h && IsIconic(h)) ShowWindow(h, SW_RESTORE);
  const int w = FForm->Width(), hgt = FForm->Height();
  if (!IsNullRect(OldBoundsRect)) {
    if (FStartShow) {
      FStartShow = false;
      const TPoint p = GetPositionInMonitor(OldBoundsRect.Left, OldBoundsRect.Top, OldBoundsRect.Width(),
                                            OldBoundsRect.Height());
      FForm->SetBounds(p.X, p.Y, OldBoundsRect.Width(), OldBoundsRect.Height());
    } else {
      FForm->SetBoundsRect(OldBoundsRect);
    }
  }
  MouseTimer->SetEnabled(true);
  if (FForm->Width() == w && FForm->Height() == hgt) RefreshFormSize();
  FForm->Invalidate();
  OldBoundsRect = TRect();
  ShowStatusBarGrip(true);
  if (IsMDIChild()) {
    SendToMainForm(WM_BSMDICHILDRESTORED);
    SendToMainForm(WM_BSMDIRESTOREALL);
  }
  if (OnRestore) OnRestore(this);
}

// ---- Placement ---------------------------------------------------------------------------------

TPoint TbsSkinForm::GetPositionInMonitor(int AX, int AY, int AW, int AH) {
  if (PositionInMonitor == bspDefault) return {AX, AY};
  const MONITORINFO mi = FormMonitor(FForm);
  const TRect r = PositionInMonitor == bspScreenCenter ? TRect(mi.rcMonitor) : TRect(mi.rcWork);
  return {r.Left + r.Width() / 2 - AW / 2, r.Top + r.Height() / 2 - AH / 2};
}

void TbsSkinForm::ApplyPositionInMonitor() {
  if (PositionInMonitor == bspDefault) return;
  const TPoint p = GetPositionInMonitor(FForm->Left(), FForm->Top(), FForm->Width(), FForm->Height());
  FForm->SetBounds(p.X, p.Y, FForm->Width(), FForm->Height());
}

void TbsSkinForm::ApplyMagnetic(int& L, int& T, int W, int H) {
  const TRect r = FormMonitor(FForm).rcWork;
  POINT c;
  GetCursorPos(&c);
  const int m = MagneticSize;
  // Snaps V to S when near; a snapped edge stays until the cursor moved more than m from where
  // it snapped, then follows the cursor.
  auto edge = [m](int& V, int S, bool& Flag, int Cursor, int& Remembered) {
    const bool near = std::abs(V - S) < m;
    if (near && !Flag) {
      V = S;
      Remembered = Cursor;
    } else if (Flag) {
      V = std::abs(Cursor - Remembered) > m ? Cursor + S - Remembered : S;
    }
    Flag = near;
  };
  int l = L, t = T;
  edge(l, r.Left, HMagnetized, c.X, FOnMouseDownCoord.X);
  edge(t, r.Top, VMagnetized, c.Y, FOnMouseDownCoord.Y);
  if (!HMagnetized) edge(l, r.Right - W, HMagnetized2, c.X, FOnMouseDownCoord.X);
  if (!VMagnetized) edge(t, r.Bottom - H, VMagnetized2, c.Y, FOnMouseDownCoord.Y);
  L = l;
  T = t;
}

}  // namespace skin
