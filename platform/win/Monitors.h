#pragma once
// Monitors and system parameters.
//
// The monitor list comes from a MonitorSource: by default the display's screens (work area = the
// available geometry), in tests a fake one (testkit). The caller of SetMonitorSource owns the
// source and keeps it alive while it is installed. HMONITOR values are 1-based positions in the
// source's current list, so they stay valid while the list does not change.
// Threads: UI thread only (EThread elsewhere). Functions never throw otherwise.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/gfx/Gdi.h"
#include "platform/win/Messages.h"

namespace pl {

using HMONITOR = GdiHandle<struct HMONITOR_tag>;

struct MonitorDesc {
  RECT monitor;  // screen coordinates
  RECT work;     // the monitor minus panels
  bool primary = false;
};

class MonitorSource {
 public:
  virtual ~MonitorSource() = default;
  // The monitors, primary first or flagged; never empty for a usable source.
  virtual std::vector<MonitorDesc> Monitors() = 0;
};

// Installs a source (null = the display's screens). Returns the previous one (null = default).
MonitorSource* SetMonitorSource(MonitorSource* source);

constexpr DWORD MONITOR_DEFAULTTONULL = 0, MONITOR_DEFAULTTOPRIMARY = 1,
                MONITOR_DEFAULTTONEAREST = 2;
constexpr DWORD MONITORINFOF_PRIMARY = 1;

struct MONITORINFO {
  DWORD cbSize = sizeof(MONITORINFO);
  RECT rcMonitor;
  RECT rcWork;
  DWORD dwFlags = 0;
};

// The monitor containing the point, having the largest intersection with the rect or window (its
// window rect), else per flags: null, the primary, or the nearest one.
HMONITOR MonitorFromPoint(POINT point, DWORD flags);
HMONITOR MonitorFromRect(const RECT* rect, DWORD flags);
HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags);
// FALSE (ERROR_INVALID_PARAMETER) for a null info, a cbSize smaller than MONITORINFO or a stale
// monitor.
BOOL GetMonitorInfo(HMONITOR monitor, MONITORINFO* info);
// Calls proc for each monitor intersecting clip (screen coordinates; null = all) with the part
// inside clip, until it answers FALSE. dc must be null (DCs are not tied to monitors here).
using MONITORENUMPROC = std::function<BOOL(HMONITOR monitor, HDC dc, RECT* rect, LPARAM data)>;
BOOL EnumDisplayMonitors(HDC dc, const RECT* clip, const MONITORENUMPROC& proc, LPARAM data);
int MonitorCount();

// ---- System parameters ----------------------------------------------------------------------------

constexpr UINT SPI_GETBEEP = 0x0001, SPI_GETMOUSE = 0x0003, SPI_GETBORDER = 0x0005,
               SPI_GETKEYBOARDSPEED = 0x000A, SPI_ICONHORIZONTALSPACING = 0x000D,
               SPI_GETSCREENSAVETIMEOUT = 0x000E, SPI_GETSCREENSAVEACTIVE = 0x0010,
               SPI_GETICONTITLELOGFONT = 0x001F, SPI_GETKEYBOARDDELAY = 0x0016,
               SPI_GETDRAGFULLWINDOWS = 0x0026, SPI_GETNONCLIENTMETRICS = 0x0029,
               SPI_GETWORKAREA = 0x0030, SPI_GETHIGHCONTRAST = 0x0042,
               SPI_GETWHEELSCROLLLINES = 0x0068, SPI_GETMENUSHOWDELAY = 0x006A,
               SPI_GETMOUSEHOVERWIDTH = 0x0062, SPI_GETMOUSEHOVERHEIGHT = 0x0064,
               SPI_GETMOUSEHOVERTIME = 0x0066, SPI_GETACTIVEWINDOWTRACKING = 0x1000,
               SPI_GETMENUANIMATION = 0x1002, SPI_GETCOMBOBOXANIMATION = 0x1004,
               SPI_GETLISTBOXSMOOTHSCROLLING = 0x1006, SPI_GETGRADIENTCAPTIONS = 0x1008,
               SPI_GETKEYBOARDCUES = 0x100A, SPI_GETMENUUNDERLINES = SPI_GETKEYBOARDCUES,
               SPI_GETHOTTRACKING = 0x100E, SPI_GETMENUFADE = 0x1012,
               SPI_GETSELECTIONFADE = 0x1014, SPI_GETTOOLTIPANIMATION = 0x1016,
               SPI_GETTOOLTIPFADE = 0x1018, SPI_GETCURSORSHADOW = 0x101A,
               SPI_GETFLATMENU = 0x1022, SPI_GETDROPSHADOW = 0x1024,
               SPI_GETUIEFFECTS = 0x103E, SPI_GETCLIENTAREAANIMATION = 0x1042;

struct NONCLIENTMETRICS {
  UINT cbSize = sizeof(NONCLIENTMETRICS);
  int iBorderWidth = 0;
  int iScrollWidth = 0;
  int iScrollHeight = 0;
  int iCaptionWidth = 0;
  int iCaptionHeight = 0;
  LOGFONT lfCaptionFont{};
  int iSmCaptionWidth = 0;
  int iSmCaptionHeight = 0;
  LOGFONT lfSmCaptionFont{};
  int iMenuWidth = 0;
  int iMenuHeight = 0;
  LOGFONT lfMenuFont{};
  LOGFONT lfStatusFont{};
  LOGFONT lfMessageFont{};
};

// The read-only subset: the work area of the primary monitor (RECT*), full-window drag on, wheel
// 3 lines, hover 4×4 px and 400 ms, menu show delay 400 ms, Tahoma -11 fonts (bold for
// captions) with the classic metrics, gradient captions on, animations, fades, shadows, flat
// menus, hot tracking and keyboard cues off (BOOL* FALSE). Other actions and setters answer FALSE
// with ERROR_INVALID_PARAMETER; a null pv too.
BOOL SystemParametersInfo(UINT action, UINT param, void* pv, UINT winIni);

}  // namespace pl
