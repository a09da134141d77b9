#pragma once
// Window-manager functions that the skin engine uses with a defined fallback when the system
// lacks them: scroll-bar information, layered-window alpha and pictures, monitors, and desktop
// composition. The functions are the window layer's own; the binding table holds them so that
// every wrapper behaves as documented when an entry is missing (after FinalizeWindowManager, or
// when a test installs its own table). Composition is the layer's answer (off); the layer has no
// window-attribute or blur-behind functions, so those two setters do nothing.
//
// The table is bound on first use and read-only afterwards, so any thread may call the wrappers;
// the monitor and layered-window functions themselves are UI-thread only. Nothing here throws.

#include <cstdint>

#include "platform/gfx/Gdi.h"
#include "platform/win/Monitors.h"
#include "platform/win/NonClient.h"

namespace skin {

using HRESULT = std::int32_t;
constexpr HRESULT S_OK = 0;

constexpr pl::DWORD DWMWA_TRANSITIONS_FORCEDISABLED = 3;
constexpr pl::DWORD DWM_BB_ENABLE = 0x1, DWM_BB_BLURREGION = 0x2;

struct DWM_BLURBEHIND {
  pl::DWORD dwFlags = 0;
  pl::BOOL fEnable = 0;
  pl::HRGN hRgnBlur;
  pl::BOOL fTransitionOnMaximized = 0;
};

// The bound functions; a null entry is a function the system lacks.
struct TbsWindowManagerBinding {
  pl::HMONITOR (*MonitorFromWindow)(pl::HWND, pl::DWORD) = nullptr;
  pl::BOOL (*GetMonitorInfoA)(pl::HMONITOR, pl::MONITORINFO*) = nullptr;
  pl::BOOL (*GetScrollBarInfo)(pl::HWND, pl::LONG, pl::SCROLLBARINFO*) = nullptr;
  pl::BOOL (*SetLayeredWindowAttributes)(pl::HWND, pl::COLORREF, pl::BYTE, pl::DWORD) = nullptr;
  pl::BOOL (*UpdateLayeredWindow)(pl::HWND, pl::HDC, const pl::POINT*, const pl::SIZE*, pl::HDC,
                                  const pl::POINT*, pl::COLORREF, const pl::BLENDFUNCTION*,
                                  pl::DWORD) = nullptr;
  HRESULT (*DwmIsCompositionEnabled)(pl::BOOL*) = nullptr;
  HRESULT (*DwmSetWindowAttribute)(pl::HWND, pl::DWORD, const void*, pl::DWORD) = nullptr;
  HRESULT (*DwmEnableBlurBehindWindow)(pl::HWND, const DWM_BLURBEHIND*) = nullptr;
};

// The module's table, bound to the layer's functions on first use.
TbsWindowManagerBinding& WindowManagerBinding();
// Module end: clears every entry, so later calls behave as if the functions were missing.
void FinalizeWindowManager();

// GetScrollBarInfo's result; without it the bar's state is STATE_SYSTEM_INVISIBLE and the
// answer false.
pl::BOOL SafeGetScrollBarInfo(pl::HWND Wnd, pl::LONG IdObject, pl::SCROLLBARINFO& Info);
// Constant opacity of a layered window (LWA_ALPHA).
void SetWindowAlpha(pl::HWND Wnd, int Alpha);
bool IsDwmCompositionEnabled();
// Writes -1 (transitions forced off) when Enable is false, 0 when true.
void SetDwmWindowTransitions(pl::HWND Wnd, bool Enable);
// Flags DWM_BB_ENABLE, plus DWM_BB_BLURREGION with a region.
void EnableDwmBlurBehind(pl::HWND Wnd, bool Enable, pl::HRGN Rgn);

// More than one monitor and the monitor information bound.
bool HasMultipleMonitors();
// WorkArea: the primary monitor's work area; else the primary screen (0, 0, width, height).
void GetScreenWorkArea(bool WorkArea, pl::TRect& R);
// The work area (or the whole rectangle) of the monitor nearest Wnd; the screen's with one
// monitor. R is unchanged when the monitor information fails.
void GetMonitorWorkArea(pl::HWND Wnd, bool WorkArea, pl::TRect& R);

}  // namespace skin
