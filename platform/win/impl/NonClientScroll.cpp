// The window scroll bars: their state (kept in the Wnd), the public functions and the tracking
// of a press on a bar (arrows and pages repeating on the layer clock, the thumb dragged).

#include <algorithm>
#include <climits>

#include "platform/win/MessageLoop.h"
#include "platform/win/impl/NonClientParts.h"

namespace pl::impl {
namespace {

constexpr UINT kRepeatDelayMs = 400, kRepeatIntervalMs = 50;
constexpr UINT_PTR kRepeatTimerId = 0xFFFFF0B1;  // the layer's own timer on the tracked window

bool ValidBar(int bar) { return bar == SB_HORZ || bar == SB_VERT; }

DWORD StyleBit(int bar) { return bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL; }

// The window's bar state, or null (error set) for a stale window or another bar.
Wnd* BarOwner(const char* function, HWND hwnd, int bar) {
  CheckUiThread(function);
  Wnd* w = FindWnd(hwnd);
  if (w && !ValidBar(bar)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return w;
}

// Shows or hides the bars of `bars` (style bit and state); the frame is recalculated once.
void SetShown(HWND hwnd, int bars, bool show) {
  Wnd* w = FindWnd(hwnd);
  if (!w) return;
  bool changed = false;
  for (int bar : {SB_HORZ, SB_VERT}) {
    if (bars != SB_BOTH && bars != bar) continue;
    const bool was = (w->style & StyleBit(bar)) != 0;
    w->scroll[bar].shown = show;
    if (was == show) continue;
    w->style = show ? (w->style | StyleBit(bar)) : (w->style & ~StyleBit(bar));
    changed = true;
  }
  if (changed)
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void Redraw(HWND hwnd, int bar, BOOL redraw) {
  if (redraw) PaintScrollBar(hwnd, bar);
}

int ClampPos(const ScrollBarData& d, int pos) { return std::clamp(pos, d.nMin, MaxScrollPos(d)); }

int ScrollCode(SbPart part) {
  switch (part) {
    case SbPart::LineUp: return SB_LINEUP;
    case SbPart::LineDown: return SB_LINEDOWN;
    case SbPart::PageUp: return SB_PAGEUP;
    case SbPart::PageDown: return SB_PAGEDOWN;
    default: return SB_ENDSCROLL;
  }
}

// The bar's geometry now (the window may have moved or changed), in window coordinates.
bool CurrentGeometry(HWND hwnd, int bar, const int* track, SbGeometry* g) {
  const Wnd* w = PeekWnd(hwnd);
  if (!w) return false;
  const RECT rect = ScrollBarRect(LayoutOf(*w), bar);
  if (IsRectEmpty(&rect)) return false;
  *g = ScrollBarGeometry(rect, bar == SB_VERT, w->scroll[bar], track);
  return true;
}

void TrackThumb(HWND hwnd, int bar, UINT msg, const SbGeometry& g, POINT p) {
  const bool vertical = bar == SB_VERT;
  const int grab = vertical ? p.Y - g.thumb.Top : p.X - g.thumb.Left;
  Wnd* w = FindWnd(hwnd);
  int trackPos = w->scroll[bar].nPos;
  w->scroll[bar].nTrackPos = trackPos;
  Pressed() = NcPressed{hwnd, HTNOWHERE, bar, SbPart::Thumb, true, trackPos};
  PaintScrollBar(hwnd, bar);
  const bool alive = RunTracking(hwnd, [&](const TrackInput& in) {
    if (in.msg == WM_MOUSEMOVE || in.msg == WM_NCMOUSEMOVE) {
      SbGeometry now;
      Wnd* current = PeekWnd(hwnd);
      if (!current || !CurrentGeometry(hwnd, bar, nullptr, &now)) return true;
      const POINT q = ScreenToWindowPoint(hwnd, in.screen);
      const int start = (vertical ? q.Y - now.bar.Top : q.X - now.bar.Left) - grab;
      const int pos = ScrollPosFromThumb(now, current->scroll[bar], start);
      if (pos != trackPos) {
        trackPos = pos;
        current->scroll[bar].nTrackPos = pos;
        Pressed().trackPos = pos;
        PaintScrollBar(hwnd, bar);
        SendMessage(hwnd, msg, MAKEWPARAM(SB_THUMBTRACK, pos), 0);
      }
      return false;
    }
    return in.msg == WM_LBUTTONUP || in.msg == WM_NCLBUTTONUP;
  });
  if (Pressed().hwnd == hwnd) Pressed() = NcPressed{};
  if (!alive) return;
  PaintScrollBar(hwnd, bar);
  SendMessage(hwnd, msg, MAKEWPARAM(SB_THUMBPOSITION, trackPos), 0);
  SendMessage(hwnd, msg, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
}

// Arrows and pages: one scroll at the press, then repeats after a delay while the cursor stays
// on the part (a page stops once the thumb reaches the cursor).
void TrackRepeat(HWND hwnd, int bar, UINT msg, SbPart part, POINT p) {
  const int code = ScrollCode(part);
  POINT cursor = p;
  bool over = true;
  auto isOver = [&] {
    SbGeometry g;
    return CurrentGeometry(hwnd, bar, nullptr, &g) && ScrollBarPartAt(g, cursor) == part;
  };
  auto show = [&](bool down) {
    Pressed() = NcPressed{hwnd, HTNOWHERE, bar, down ? part : SbPart::None};
    PaintScrollBar(hwnd, bar);
  };
  show(true);
  SendMessage(hwnd, msg, MAKEWPARAM(code, 0), 0);
  // The first repeat after the delay, then one per interval (the timer restarts itself).
  TIMERPROC tick;
  bool first = true;
  tick = [&](HWND, UINT, UINT_PTR, DWORD) {
    if (!IsWindow(hwnd)) return;
    if (first) {
      first = false;
      SetTimer(hwnd, kRepeatTimerId, kRepeatIntervalMs, tick);
    }
    if (isOver()) SendMessage(hwnd, msg, MAKEWPARAM(code, 0), 0);
  };
  SetTimer(hwnd, kRepeatTimerId, kRepeatDelayMs, tick);
  const bool alive = RunTracking(hwnd, [&](const TrackInput& in) {
    if (in.msg == WM_MOUSEMOVE || in.msg == WM_NCMOUSEMOVE) {
      cursor = ScreenToWindowPoint(hwnd, in.screen);
      const bool now = isOver();
      if (now != over) show(over = now);
      return false;
    }
    return in.msg == WM_LBUTTONUP || in.msg == WM_NCLBUTTONUP;
  });
  if (IsWindow(hwnd)) KillTimer(hwnd, kRepeatTimerId);
  if (Pressed().hwnd == hwnd) Pressed() = NcPressed{};
  if (!alive) return;
  PaintScrollBar(hwnd, bar);
  SendMessage(hwnd, msg, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
}

}  // namespace

void TrackScrollBar(HWND hwnd, int bar, POINT screen) {
  if (!FindWnd(hwnd) || !ValidBar(bar) || !LeftButtonHeld()) return;
  SbGeometry g;
  if (!CurrentGeometry(hwnd, bar, nullptr, &g)) return;
  const POINT p = ScreenToWindowPoint(hwnd, screen);
  const SbPart part = ScrollBarPartAt(g, p);
  const UINT msg = bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
  if (part == SbPart::None) return;
  if (part == SbPart::Thumb)
    TrackThumb(hwnd, bar, msg, g, p);
  else
    TrackRepeat(hwnd, bar, msg, part, p);
}

}  // namespace pl::impl

namespace pl {

using impl::BarOwner;

int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw) {
  impl::Wnd* w = BarOwner("SetScrollInfo", hwnd, bar);
  if (!w) return 0;
  if (!info || info->cbSize != sizeof(SCROLLINFO)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  impl::ScrollBarData& d = w->scroll[bar];
  if (info->fMask & SIF_RANGE) {
    d.nMin = info->nMin;
    d.nMax = std::max(info->nMin, info->nMax);
  }
  if (info->fMask & SIF_PAGE) d.nPage = info->nPage;
  const long long size = static_cast<long long>(d.nMax) - d.nMin + 1;
  if (d.nPage > size) d.nPage = static_cast<UINT>(size);
  if (info->fMask & SIF_POS) d.nPos = info->nPos;
  d.nPos = impl::ClampPos(d, d.nPos);
  const int pos = d.nPos;
  if (info->fMask & (SIF_RANGE | SIF_PAGE)) {
    const bool needed = impl::MaxScrollPos(d) > d.nMin;
    const bool disableOnly = (info->fMask & SIF_DISABLENOSCROLL) != 0;
    if (needed)
      d.disabledArrows = ESB_ENABLE_BOTH;
    else if (disableOnly)
      d.disabledArrows = ESB_DISABLE_BOTH;
    const bool show = needed || disableOnly;
    if (show != ((w->style & impl::StyleBit(bar)) != 0)) {
      impl::SetShown(hwnd, bar, show);
      return pos;
    }
  }
  impl::Redraw(hwnd, bar, redraw);
  return pos;
}

BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info) {
  impl::Wnd* w = BarOwner("GetScrollInfo", hwnd, bar);
  if (!w) return FALSE;
  if (!info || info->cbSize != sizeof(SCROLLINFO)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const impl::ScrollBarData& d = w->scroll[bar];
  if (info->fMask & SIF_RANGE) {
    info->nMin = d.nMin;
    info->nMax = d.nMax;
  }
  if (info->fMask & SIF_PAGE) info->nPage = d.nPage;
  if (info->fMask & SIF_POS) info->nPos = d.nPos;
  if (info->fMask & SIF_TRACKPOS) {
    const impl::NcPressed& p = impl::Pressed();
    info->nTrackPos = (p.hwnd == hwnd && p.bar == bar && p.dragging) ? d.nTrackPos : d.nPos;
  }
  return TRUE;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
  impl::Wnd* w = BarOwner("SetScrollPos", hwnd, bar);
  if (!w) return 0;
  impl::ScrollBarData& d = w->scroll[bar];
  const int previous = d.nPos;
  d.nPos = impl::ClampPos(d, pos);
  if (d.nPos != previous) impl::Redraw(hwnd, bar, redraw);
  return previous;
}

int GetScrollPos(HWND hwnd, int bar) {
  impl::Wnd* w = BarOwner("GetScrollPos", hwnd, bar);
  return w ? w->scroll[bar].nPos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int min, int max, BOOL redraw) {
  impl::Wnd* w = BarOwner("SetScrollRange", hwnd, bar);
  if (!w) return FALSE;
  if (static_cast<long long>(max) - min > INT_MAX) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  SCROLLINFO si;
  si.fMask = SIF_RANGE;
  si.nMin = min;
  si.nMax = max;
  SetScrollInfo(hwnd, bar, &si, redraw);
  return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, int* min, int* max) {
  impl::Wnd* w = BarOwner("GetScrollRange", hwnd, bar);
  if (!w) return FALSE;
  if (!min || !max) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *min = w->scroll[bar].nMin;
  *max = w->scroll[bar].nMax;
  return TRUE;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
  impl::CheckUiThread("ShowScrollBar");
  if (!impl::FindWnd(hwnd)) return FALSE;
  if (!impl::ValidBar(bar) && bar != SB_BOTH) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  impl::SetShown(hwnd, bar, show != FALSE);
  return TRUE;
}

BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows) {
  impl::CheckUiThread("EnableScrollBar");
  impl::Wnd* w = impl::FindWnd(hwnd);
  if (!w) return FALSE;
  const int which = static_cast<int>(bar);
  if ((!impl::ValidBar(which) && which != SB_BOTH) || arrows > ESB_DISABLE_BOTH) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  bool changed = false;
  for (int b : {SB_HORZ, SB_VERT}) {
    if (which != SB_BOTH && which != b) continue;
    if (w->scroll[b].disabledArrows == arrows) continue;
    w->scroll[b].disabledArrows = arrows;
    changed = true;
  }
  if (changed)
    for (int b : {SB_HORZ, SB_VERT}) impl::PaintScrollBar(hwnd, b);
  return changed ? TRUE : FALSE;
}

BOOL GetScrollBarInfo(HWND hwnd, LONG object, SCROLLBARINFO* info) {
  impl::CheckUiThread("GetScrollBarInfo");
  impl::Wnd* w = impl::FindWnd(hwnd);
  if (!w) return FALSE;
  if (!info || info->cbSize != sizeof(SCROLLBARINFO) ||
      (object != OBJID_HSCROLL && object != OBJID_VSCROLL)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const int bar = object == OBJID_VSCROLL ? SB_VERT : SB_HORZ;
  const RECT screen = impl::ScreenRect(*w);
  const RECT rect = impl::ScrollBarRect(impl::LayoutOf(*w), bar);
  const impl::SbGeometry g = impl::ScrollBarGeometry(rect, bar == SB_VERT, w->scroll[bar]);
  const bool vertical = bar == SB_VERT;
  info->rcScrollBar = rect;
  OffsetRect(&info->rcScrollBar, screen.Left, screen.Top);
  info->dxyLineButton = g.arrow;
  info->xyThumbTop = vertical ? g.thumb.Top - rect.Top : g.thumb.Left - rect.Left;
  info->xyThumbBottom = vertical ? g.thumb.Bottom - rect.Top : g.thumb.Right - rect.Left;
  if (g.thumbLength == 0) info->xyThumbTop = info->xyThumbBottom = 0;
  std::fill(std::begin(info->rgstate), std::end(info->rgstate), 0);
  if (IsRectEmpty(&rect)) info->rgstate[0] = STATE_SYSTEM_INVISIBLE;
  if (!g.enabled) info->rgstate[0] |= STATE_SYSTEM_UNAVAILABLE;
  if (w->scroll[bar].disabledArrows & ESB_DISABLE_LTUP) info->rgstate[1] |= STATE_SYSTEM_UNAVAILABLE;
  if (w->scroll[bar].disabledArrows & ESB_DISABLE_RTDN) info->rgstate[5] |= STATE_SYSTEM_UNAVAILABLE;
  if (g.thumbLength == 0) info->rgstate[3] = STATE_SYSTEM_INVISIBLE;
  const impl::NcPressed& p = impl::Pressed();
  if (p.hwnd == hwnd && p.bar == bar && p.part != impl::SbPart::None)
    info->rgstate[static_cast<int>(p.part)] |= STATE_SYSTEM_PRESSED;
  return TRUE;
}

}  // namespace pl
