#include "skin/core/bsWindowManager.h"

#include "platform/sys/Version.h"
#include "platform/win/Window.h"
#include "skin/core/bsUtils.h"

using namespace pl;

namespace skin {

namespace {

HRESULT LayerCompositionEnabled(BOOL* Enabled) {
  if (Enabled) *Enabled = pl::DwmIsCompositionEnabled() ? TRUE : FALSE;
  return S_OK;
}

TbsWindowManagerBinding Bind() {
  TbsWindowManagerBinding b;
  b.MonitorFromWindow = &pl::MonitorFromWindow;
  b.GetMonitorInfoA = &pl::GetMonitorInfo;
  b.GetScrollBarInfo = &pl::GetScrollBarInfo;
  b.SetLayeredWindowAttributes = &pl::SetLayeredWindowAttributes;
  b.UpdateLayeredWindow = &pl::UpdateLayeredWindow;
  b.DwmIsCompositionEnabled = &LayerCompositionEnabled;
  return b;
}

}  // namespace

TbsWindowManagerBinding& WindowManagerBinding() {
  static TbsWindowManagerBinding binding = Bind();
  return binding;
}

void FinalizeWindowManager() { WindowManagerBinding() = TbsWindowManagerBinding{}; }

BOOL SafeGetScrollBarInfo(HWND Wnd, LONG IdObject, SCROLLBARINFO& Info) {
  if (const auto f = WindowManagerBinding().GetScrollBarInfo) return f(Wnd, IdObject, &Info);
  Info.rgstate[0] = STATE_SYSTEM_INVISIBLE;
  return FALSE;
}

void SetWindowAlpha(HWND Wnd, int Alpha) {
  if (const auto f = WindowManagerBinding().SetLayeredWindowAttributes) f(Wnd, 0, BYTE(Alpha), LWA_ALPHA);
}

bool IsDwmCompositionEnabled() {
  const auto f = WindowManagerBinding().DwmIsCompositionEnabled;
  if (!f) return false;
  BOOL enabled = FALSE;
  f(&enabled);
  return enabled != FALSE;
}

void SetDwmWindowTransitions(HWND Wnd, bool Enable) {
  const auto f = WindowManagerBinding().DwmSetWindowAttribute;
  if (!f) return;
  const BOOL value = Enable ? 0 : -1;
  f(Wnd, DWMWA_TRANSITIONS_FORCEDISABLED, &value, sizeof(value));
}

void EnableDwmBlurBehind(HWND Wnd, bool Enable, HRGN Rgn) {
  const auto f = WindowManagerBinding().DwmEnableBlurBehindWindow;
  if (!f) return;
  DWM_BLURBEHIND blur;
  blur.dwFlags = Rgn ? DWM_BB_ENABLE | DWM_BB_BLURREGION : DWM_BB_ENABLE;
  blur.fEnable = Enable ? -1 : 0;
  blur.hRgnBlur = Rgn;
  blur.fTransitionOnMaximized = 0;
  f(Wnd, &blur);
}

bool HasMultipleMonitors() { return MonitorCount() > 1 && WindowManagerBinding().GetMonitorInfoA != nullptr; }

void GetScreenWorkArea(bool WorkArea, TRect& R) {
  if (WorkArea) {
    SystemParametersInfo(SPI_GETWORKAREA, 0, &R, 0);
    return;
  }
  MONITORINFO info;
  if (GetMonitorInfo(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &info))
    R = {0, 0, GetRectWidth(info.rcMonitor), GetRectHeight(info.rcMonitor)};
}

void GetMonitorWorkArea(HWND Wnd, bool WorkArea, TRect& R) {
  if (!HasMultipleMonitors()) {
    GetScreenWorkArea(WorkArea, R);
    return;
  }
  const auto& b = WindowManagerBinding();
  const HMONITOR monitor = b.MonitorFromWindow ? b.MonitorFromWindow(Wnd, MONITOR_DEFAULTTONEAREST) : HMONITOR{};
  MONITORINFO info;
  info.cbSize = sizeof(MONITORINFO);
  if (!b.GetMonitorInfoA(monitor, &info)) return;
  R = WorkArea ? info.rcWork : info.rcMonitor;
}

}  // namespace skin
