// Monitors from the display's screens (or an installed source) and the system parameters.
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <climits>

#include "platform/gfx/Gdi.h"
#include "platform/win/Monitors.h"
#include "platform/win/Window.h"
#include "platform/win/impl/Wnd.h"

namespace pl {
namespace {

RECT ToRect(const QRect& r) { return Rect(r.x(), r.y(), r.x() + r.width(), r.y() + r.height()); }

class ScreenSource final : public MonitorSource {
 public:
  std::vector<MonitorDesc> Monitors() override {
    std::vector<MonitorDesc> list;
    const QScreen* primary = QGuiApplication::primaryScreen();
    for (const QScreen* s : QGuiApplication::screens())
      list.push_back({ToRect(s->geometry()), ToRect(s->availableGeometry()), s == primary});
    if (list.empty()) list.push_back({Rect(0, 0, 1024, 768), Rect(0, 0, 1024, 768), true});
    return list;
  }
};

MonitorSource* gSource = nullptr;

std::vector<MonitorDesc> CurrentMonitors() {
  static ScreenSource screens;
  std::vector<MonitorDesc> list = (gSource ? gSource : &screens)->Monitors();
  if (!list.empty() && std::none_of(list.begin(), list.end(), [](auto& m) { return m.primary; }))
    list.front().primary = true;
  return list;
}

HMONITOR HandleOf(std::size_t index) { return HMONITOR(static_cast<std::uint64_t>(index + 1)); }

std::int64_t Overlap(const RECT& a, const RECT& b) {
  RECT i;
  if (!IntersectRect(&i, &a, &b)) return 0;
  return std::int64_t{i.Width()} * i.Height();
}

// Squared distance from a point to a rect (0 inside).
std::int64_t Distance(const RECT& r, POINT p) {
  const std::int64_t dx = p.X < r.Left ? r.Left - p.X : (p.X >= r.Right ? p.X - r.Right + 1 : 0);
  const std::int64_t dy = p.Y < r.Top ? r.Top - p.Y : (p.Y >= r.Bottom ? p.Y - r.Bottom + 1 : 0);
  return dx * dx + dy * dy;
}

HMONITOR Fallback(const std::vector<MonitorDesc>& list, const RECT& area, DWORD flags) {
  if (list.empty() || flags == MONITOR_DEFAULTTONULL) return nullptr;
  if (flags == MONITOR_DEFAULTTONEAREST) {
    const POINT centre{area.Left + area.Width() / 2, area.Top + area.Height() / 2};
    std::size_t best = 0;
    for (std::size_t i = 1; i < list.size(); ++i)
      if (Distance(list[i].monitor, centre) < Distance(list[best].monitor, centre)) best = i;
    return HandleOf(best);
  }
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].primary) return HandleOf(i);
  return HandleOf(0);
}

HMONITOR FromRect(const RECT& area, DWORD flags) {
  const std::vector<MonitorDesc> list = CurrentMonitors();
  std::size_t best = list.size();
  std::int64_t bestArea = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::int64_t a = Overlap(list[i].monitor, area);
    if (a > bestArea) bestArea = a, best = i;
  }
  return best < list.size() ? HandleOf(best) : Fallback(list, area, flags);
}

void FillFont(LOGFONT* font, bool bold) {
  *font = LOGFONT{};
  font->lfHeight = -11;
  font->lfWeight = bold ? FW_BOLD : FW_NORMAL;
  font->lfCharSet = DEFAULT_CHARSET;
  font->lfFaceName = "Tahoma";
}

}  // namespace

MonitorSource* SetMonitorSource(MonitorSource* source) {
  impl::CheckUiThread("SetMonitorSource");
  MonitorSource* previous = gSource;
  gSource = source;
  return previous;
}

HMONITOR MonitorFromPoint(POINT point, DWORD flags) {
  impl::CheckUiThread("MonitorFromPoint");
  const std::vector<MonitorDesc> list = CurrentMonitors();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (PtInRect(&list[i].monitor, point)) return HandleOf(i);
  return Fallback(list, Rect(point.X, point.Y, point.X + 1, point.Y + 1), flags);
}

HMONITOR MonitorFromRect(const RECT* rect, DWORD flags) {
  impl::CheckUiThread("MonitorFromRect");
  if (!rect) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (IsRectEmpty(rect)) return MonitorFromPoint(rect->TopLeft(), flags);
  return FromRect(*rect, flags);
}

HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags) {
  impl::CheckUiThread("MonitorFromWindow");
  RECT r;
  if (!GetWindowRect(hwnd, &r))  // a stale window: the primary unless null is asked for
    return Fallback(CurrentMonitors(), r,
                    flags == MONITOR_DEFAULTTONULL ? flags : MONITOR_DEFAULTTOPRIMARY);
  return MonitorFromRect(&r, flags);
}

BOOL GetMonitorInfo(HMONITOR monitor, MONITORINFO* info) {
  impl::CheckUiThread("GetMonitorInfo");
  const std::vector<MonitorDesc> list = CurrentMonitors();
  const std::uint64_t index = monitor.Value();
  if (!info || info->cbSize < sizeof(MONITORINFO) || index == 0 || index > list.size()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const MonitorDesc& m = list[index - 1];
  info->rcMonitor = m.monitor;
  info->rcWork = m.work;
  info->dwFlags = m.primary ? MONITORINFOF_PRIMARY : 0;
  return TRUE;
}

BOOL EnumDisplayMonitors(HDC dc, const RECT* clip, const MONITORENUMPROC& proc, LPARAM data) {
  impl::CheckUiThread("EnumDisplayMonitors");
  if (dc || !proc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::vector<MonitorDesc> list = CurrentMonitors();
  for (std::size_t i = 0; i < list.size(); ++i) {
    RECT part = list[i].monitor;
    if (clip && !IntersectRect(&part, &list[i].monitor, clip)) continue;
    if (!proc(HandleOf(i), nullptr, &part, data)) break;
  }
  return TRUE;
}

int MonitorCount() {
  impl::CheckUiThread("MonitorCount");
  return static_cast<int>(CurrentMonitors().size());
}

namespace {

// Boolean answers: the value each action reads as.
struct BoolParameter {
  UINT action;
  BOOL value;
};
constexpr BoolParameter kBoolParameters[] = {
    {SPI_GETBEEP, TRUE},
    {SPI_GETSCREENSAVEACTIVE, FALSE},
    {SPI_GETDRAGFULLWINDOWS, TRUE},
    {SPI_GETACTIVEWINDOWTRACKING, FALSE},
    {SPI_GETMENUANIMATION, FALSE},
    {SPI_GETCOMBOBOXANIMATION, FALSE},
    {SPI_GETLISTBOXSMOOTHSCROLLING, FALSE},
    {SPI_GETGRADIENTCAPTIONS, TRUE},
    {SPI_GETKEYBOARDCUES, FALSE},
    {SPI_GETHOTTRACKING, FALSE},
    {SPI_GETMENUFADE, FALSE},
    {SPI_GETSELECTIONFADE, FALSE},
    {SPI_GETTOOLTIPANIMATION, FALSE},
    {SPI_GETTOOLTIPFADE, FALSE},
    {SPI_GETCURSORSHADOW, FALSE},
    {SPI_GETFLATMENU, FALSE},
    {SPI_GETDROPSHADOW, FALSE},
    {SPI_GETUIEFFECTS, FALSE},
    {SPI_GETCLIENTAREAANIMATION, FALSE},
};

// Numeric answers written as UINT (or int for the spacing and border).
struct UintParameter {
  UINT action;
  UINT value;
};
constexpr UintParameter kUintParameters[] = {
    {SPI_GETWHEELSCROLLLINES, 3},     {SPI_GETMOUSEHOVERWIDTH, 4},
    {SPI_GETMOUSEHOVERHEIGHT, 4},     {SPI_GETMOUSEHOVERTIME, 400},
    {SPI_GETMENUSHOWDELAY, 400},      {SPI_GETKEYBOARDSPEED, 31},
    {SPI_GETKEYBOARDDELAY, 1},        {SPI_GETBORDER, 1},
    {SPI_ICONHORIZONTALSPACING, 75},  {SPI_GETSCREENSAVETIMEOUT, 0},
};

}  // namespace

BOOL SystemParametersInfo(UINT action, UINT param, void* pv, UINT winIni) {
  impl::CheckUiThread("SystemParametersInfo");
  (void)param;
  (void)winIni;
  if (!pv) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  for (const BoolParameter& p : kBoolParameters) {
    if (p.action != action) continue;
    *static_cast<BOOL*>(pv) = p.value;
    return TRUE;
  }
  for (const UintParameter& p : kUintParameters) {
    if (p.action != action) continue;
    *static_cast<UINT*>(pv) = p.value;
    return TRUE;
  }
  switch (action) {
    case SPI_GETWORKAREA: {
      const std::vector<MonitorDesc> list = CurrentMonitors();
      const auto primary = std::find_if(list.begin(), list.end(), [](auto& m) { return m.primary; });
      *static_cast<RECT*>(pv) = primary != list.end() ? primary->work : RECT{};
      return TRUE;
    }
    case SPI_GETICONTITLELOGFONT:
      FillFont(static_cast<LOGFONT*>(pv), false);
      return TRUE;
    case SPI_GETNONCLIENTMETRICS: {
      auto* m = static_cast<NONCLIENTMETRICS*>(pv);
      if (m->cbSize < sizeof(NONCLIENTMETRICS)) break;
      m->iBorderWidth = 1;
      m->iScrollWidth = GetSystemMetrics(SM_CXVSCROLL);
      m->iScrollHeight = GetSystemMetrics(SM_CYHSCROLL);
      m->iCaptionWidth = m->iCaptionHeight = 18;
      m->iSmCaptionWidth = m->iSmCaptionHeight = 14;
      m->iMenuWidth = m->iMenuHeight = 18;
      FillFont(&m->lfCaptionFont, true);
      FillFont(&m->lfSmCaptionFont, true);
      FillFont(&m->lfMenuFont, false);
      FillFont(&m->lfStatusFont, false);
      FillFont(&m->lfMessageFont, false);
      return TRUE;
    }
    default:
      break;
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}

}  // namespace pl
