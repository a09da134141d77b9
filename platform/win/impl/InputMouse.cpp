// Mouse translation: the window-from-point walk, hit codes, cursor messages, activation by
// click, parent notification, double clicks, capture, the wheel and mouse tracking.
#include <cstdlib>

#include "platform/win/Window.h"
#include "platform/win/impl/InputState.h"
#include "platform/win/impl/Loop.h"
#include "platform/win/impl/Wnd.h"

namespace pl {
namespace impl {
namespace {

constexpr UINT kDoubleClickTime = 500;
constexpr int kDoubleClickBox = 4;  // SM_CXDOUBLECLK, SM_CYDOUBLECLK
constexpr DWORD kDefaultHoverTime = 400;
constexpr int kHoverBox = 4;  // SPI_GETMOUSEHOVERWIDTH/HEIGHT

// Whether a window takes part in hit testing at a screen point (before its hit test).
bool Covers(const Wnd& w, POINT screen) {
  if (!(w.style & WS_VISIBLE) || (w.exStyle & WS_EX_TRANSPARENT) || w.minimized) return false;
  const RECT r = ScreenRect(w);
  if (!PtInRect(&r, screen)) return false;
  if (w.region && !w.regionMask.contains(QPoint(screen.X - r.Left, screen.Y - r.Top)))
    return false;
  return true;
}

bool InClient(const Wnd& w, POINT screen) {
  const POINT o = ClientOriginOnScreen(w);
  const RECT c = Rect(o.X, o.Y, o.X + w.client.Width(), o.Y + w.client.Height());
  return PtInRect(&c, screen);
}

// The first window of `siblings` (topmost first) at the point, searching children first; windows
// answering HTTRANSPARENT let the search go on below them. A disabled child stops the search at
// its parent (nothing is found here, so the caller hit-tests the parent).
HitResult FindIn(const std::vector<HWND>& siblings, POINT screen) {
  for (HWND h : siblings) {
    const Wnd* w = PeekWnd(h);
    if (!w || !Covers(*w, screen)) continue;
    if (w->style & WS_DISABLED) {
      if (w->style & WS_CHILD) return {};
      return {h, HTERROR};  // a disabled top-level: found, but it gets nothing
    }
    if (InClient(*w, screen)) {
      const std::vector<HWND> children = w->children;  // a hit test may change them
      const HitResult inner = FindIn(children, screen);
      if (inner.hwnd) return inner;
    }
    if (!IsWindow(h)) continue;
    const LRESULT code = SendMessage(h, WM_NCHITTEST, 0, PointToLParam(screen));
    if (code == HTTRANSPARENT) continue;
    return {h, code};
  }
  return {};
}

WORD ButtonVk(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton: return VK_LBUTTON;
    case Qt::RightButton: return VK_RBUTTON;
    case Qt::MiddleButton: return VK_MBUTTON;
    default: return 0;
  }
}

// The client messages of a button: down, up, double click.
struct ButtonMessages {
  UINT down, up, dbl;
};
ButtonMessages MessagesOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::RightButton: return {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK};
    case Qt::MiddleButton: return {WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK};
    default: return {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK};
  }
}

// The non-client form of a client mouse message.
UINT NonClientOf(UINT msg) { return msg - WM_MOUSEMOVE + WM_NCMOUSEMOVE; }

LPARAM ClientPoint(HWND hwnd, POINT screen) {
  POINT p = screen;
  ScreenToClient(hwnd, &p);
  return PointToLParam(p);
}

bool IsDoubleClick(HWND hwnd, UINT down, bool nonClient, POINT screen) {
  const LastPress& last = State().lastPress;
  if (last.wasDouble || last.hwnd != hwnd || last.downMsg != down || last.nonClient != nonClient)
    return false;
  if (NowMs() - last.time > kDoubleClickTime) return false;
  if (std::abs(screen.X - last.pt.X) * 2 > kDoubleClickBox ||
      std::abs(screen.Y - last.pt.Y) * 2 > kDoubleClickBox)
    return false;
  return nonClient || (GetClassLongPtr(hwnd, GCL_STYLE) & CS_DBLCLKS) != 0;
}

// WM_MOUSEACTIVATE and the activation a press on an inactive window brings. Answers whether the
// press is eaten.
bool MouseActivate(HWND hwnd, LRESULT hit, UINT downMsg) {
  const HWND top = RootOf(hwnd);
  if (!top || State().active == top) return false;
  const LRESULT answer = SendMessage(hwnd, WM_MOUSEACTIVATE, static_cast<WPARAM>(top.Value()),
                                     MAKELPARAM(static_cast<std::uint16_t>(hit), downMsg));
  const bool noActivate = (GetWindowLong(top, GWL_EXSTYLE) & WS_EX_NOACTIVATE) != 0;
  if ((answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT) && !noActivate && IsWindow(top))
    Activate(top, WA_CLICKACTIVE);
  return answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT;
}

// WM_PARENTNOTIFY(press) to every parent up the chain, unless a window says no.
void NotifyParents(HWND hwnd, UINT downMsg, POINT screen) {
  HWND child = hwnd;
  while (IsWindow(child) && !(GetWindowLong(child, GWL_EXSTYLE) & WS_EX_NOPARENTNOTIFY)) {
    const HWND parent = ParentOf(child);
    if (!parent) break;
    SendMessage(parent, WM_PARENTNOTIFY, downMsg, ClientPoint(parent, screen));
    child = parent;
  }
}

// The tracked kind (0 client, 1 non-client) the cursor is in for a window, -1 when outside it.
int TrackedArea(HWND hwnd) {
  const InputState& s = State();
  if (!hwnd || s.mouseWindow != hwnd) return -1;
  return s.mouseHit == HTCLIENT ? 0 : 1;
}

}  // namespace

bool DeliverInput(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  TMsg m = StampedMessage(hwnd, msg, wParam, lParam);
  return FilterAndDispatch(m);
}

HitResult HitTestScreen(POINT screen) {
  const std::vector<HWND> tops = TopLevels();
  return FindIn(tops, screen);
}

WPARAM MouseKeyFlags() {
  const InputState& s = State();
  WPARAM flags = 0;
  if (s.keys[VK_LBUTTON] & 0x80) flags |= MK_LBUTTON;
  if (s.keys[VK_RBUTTON] & 0x80) flags |= MK_RBUTTON;
  if (s.keys[VK_MBUTTON] & 0x80) flags |= MK_MBUTTON;
  if (s.keys[VK_SHIFT] & 0x80) flags |= MK_SHIFT;
  if (s.keys[VK_CONTROL] & 0x80) flags |= MK_CONTROL;
  return flags;
}

void UpdateTracking() {
  InputState& s = State();
  const std::uint64_t now = NowMs();
  for (int kind = 0; kind < 2; ++kind) {
    Tracking& t = s.track[kind];
    if (!t.hwnd) continue;
    if (!IsWindow(t.hwnd)) {
      t = Tracking{};
      continue;
    }
    if (TrackedArea(t.hwnd) != kind) {
      if (t.flags & TME_LEAVE)
        PostMessage(t.hwnd, kind == 0 ? WM_MOUSELEAVE : WM_NCMOUSELEAVE, 0, 0);
      t = Tracking{};
      continue;
    }
    if (!(t.flags & TME_HOVER)) continue;
    if (std::abs(s.cursor.X - t.hoverAnchor.X) * 2 > kHoverBox ||
        std::abs(s.cursor.Y - t.hoverAnchor.Y) * 2 > kHoverBox) {
      t.hoverAnchor = s.cursor;  // moved: the wait starts again here
      t.hoverDeadline = now + t.hoverTime;
    }
  }
}

bool RunMouseTracking() {
  InputState& s = State();
  bool did = false;
  if (s.track[0].hwnd || s.track[1].hwnd) UpdateTracking();
  const std::uint64_t now = NowMs();
  for (int kind = 0; kind < 2; ++kind) {
    Tracking& t = s.track[kind];
    if (!t.hwnd || !(t.flags & TME_HOVER) || now < t.hoverDeadline) continue;
    t.flags &= ~TME_HOVER;
    if (kind == 0) {
      PostMessage(t.hwnd, WM_MOUSEHOVER, MouseKeyFlags(), ClientPoint(t.hwnd, s.cursor));
    } else {
      PostMessage(t.hwnd, WM_NCMOUSEHOVER, static_cast<WPARAM>(s.mouseHit),
                  PointToLParam(s.cursor));
    }
    if (!(t.flags & TME_LEAVE)) t = Tracking{};
    did = true;
  }
  return did;
}

std::uint64_t NextHoverDeadline() {
  std::uint64_t next = UINT64_MAX;
  for (const Tracking& t : State().track)
    if (t.hwnd && (t.flags & TME_HOVER)) next = std::min(next, t.hoverDeadline);
  return next;
}

void RouteMouse(MouseAction action, Qt::MouseButton button, POINT screen, int wheelDelta) {
  InputState& s = State();
  NoteActivity();
  if (action == MouseAction::Leave) {
    if (!s.capture) {
      s.mouseWindow = nullptr;
      s.mouseHit = HTNOWHERE;
      UpdateTracking();
    }
    return;
  }
  SetVirtualCursor(screen);
  const WORD vk = ButtonVk(button);
  if (action == MouseAction::Down && vk) {
    s.keys[vk] = static_cast<std::uint8_t>((s.keys[vk] ^ 0x01) | 0x80);
    s.altAlone = false;
  } else if (action == MouseAction::Up && vk) {
    s.keys[vk] &= 0x01;
  }

  if (action == MouseAction::Wheel) {
    const HWND target = GetFocus() ? GetFocus() : GetActiveWindow();
    if (target)
      DeliverInput(target, WM_MOUSEWHEEL,
              MAKEWPARAM(MouseKeyFlags(), static_cast<std::uint16_t>(wheelDelta)),
              PointToLParam(screen));
    return;
  }

  const ButtonMessages bm = MessagesOf(button);
  UINT clientMsg = WM_MOUSEMOVE;
  if (action == MouseAction::Down) clientMsg = bm.down;
  if (action == MouseAction::Up) clientMsg = bm.up;

  if (const HWND capture = GetCapture()) {
    s.mouseWindow = capture;
    s.mouseHit = HTCLIENT;
    UpdateTracking();
    DeliverInput(capture, clientMsg, MouseKeyFlags(), ClientPoint(capture, screen));
    return;
  }

  const HitResult hit = HitTestScreen(screen);
  s.mouseWindow = hit.hwnd;
  s.mouseHit = hit.code;
  UpdateTracking();
  if (!hit.hwnd) return;
  if (!IsWindowEnabled(RootOf(hit.hwnd))) return;  // under a modal window: nothing
  const HWND hwnd = hit.hwnd;
  const bool nonClient = hit.code != HTCLIENT;

  bool eaten = false;
  if (action == MouseAction::Down) eaten = MouseActivate(hwnd, hit.code, bm.down);
  if (!IsWindow(hwnd)) return;
  SendMessage(hwnd, WM_SETCURSOR, static_cast<WPARAM>(hwnd.Value()),
              MAKELPARAM(static_cast<std::uint16_t>(hit.code), clientMsg));
  if (eaten || !IsWindow(hwnd)) return;

  if (action == MouseAction::Down) {
    const bool dbl = IsDoubleClick(hwnd, bm.down, nonClient, screen);
    s.lastPress = LastPress{hwnd, bm.down, nonClient, dbl, NowMs(), screen};
    if (dbl) clientMsg = bm.dbl;
    NotifyParents(hwnd, bm.down, screen);
    if (!IsWindow(hwnd)) return;
  }
  if (nonClient) {
    DeliverInput(hwnd, NonClientOf(clientMsg), static_cast<WPARAM>(hit.code), PointToLParam(screen));
  } else {
    DeliverInput(hwnd, clientMsg, MouseKeyFlags(), ClientPoint(hwnd, screen));
  }
}

}  // namespace impl

using namespace impl;

HWND WindowFromPoint(POINT screen) {
  CheckUiThread("WindowFromPoint");
  const HitResult hit = HitTestScreen(screen);
  return hit.hwnd;
}

HWND ChildWindowFromPointEx(HWND parent, POINT client, UINT flags) {
  CheckUiThread("ChildWindowFromPointEx");
  const Wnd* p = FindWnd(parent);
  if (!p) return nullptr;
  RECT rc;
  GetClientRect(parent, &rc);
  if (!PtInRect(&rc, client)) return nullptr;
  POINT screen = client;
  ClientToScreen(parent, &screen);
  for (HWND h : p->children) {
    const Wnd* w = PeekWnd(h);
    if (!w) continue;
    if ((flags & CWP_SKIPINVISIBLE) && !(w->style & WS_VISIBLE)) continue;
    if ((flags & CWP_SKIPDISABLED) && (w->style & WS_DISABLED)) continue;
    if ((flags & CWP_SKIPTRANSPARENT) && (w->exStyle & WS_EX_TRANSPARENT)) continue;
    const RECT r = ScreenRect(*w);
    if (PtInRect(&r, screen)) return h;
  }
  return parent;
}

HWND ChildWindowFromPoint(HWND parent, POINT client) {
  return ChildWindowFromPointEx(parent, client, CWP_ALL);
}

UINT GetDoubleClickTime() { return kDoubleClickTime; }

BOOL TrackMouseEvent(TRACKMOUSEEVENT* track) {
  CheckUiThread("TrackMouseEvent");
  if (!track || track->cbSize < sizeof(TRACKMOUSEEVENT)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  InputState& s = State();
  const int kind = (track->dwFlags & TME_NONCLIENT) ? 1 : 0;
  if (track->dwFlags & TME_QUERY) {
    const Tracking& t = s.track[kind];
    track->hwndTrack = t.hwnd;
    track->dwFlags = t.hwnd ? (t.flags | (kind ? TME_NONCLIENT : 0)) : 0;
    track->dwHoverTime = t.hoverTime;
    return TRUE;
  }
  if (!FindWnd(track->hwndTrack)) return FALSE;
  Tracking& t = s.track[kind];
  const DWORD wanted = track->dwFlags & (TME_HOVER | TME_LEAVE);
  if (track->dwFlags & TME_CANCEL) {
    if (t.hwnd == track->hwndTrack) {
      t.flags &= ~wanted;
      if (!t.flags) t = Tracking{};
    }
    return TRUE;
  }
  if (TrackedArea(track->hwndTrack) != kind) {
    // Not over the window (area): the leave notice comes at once.
    if (wanted & TME_LEAVE)
      PostMessage(track->hwndTrack, kind ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0);
    return TRUE;
  }
  if (t.hwnd != track->hwndTrack) t = Tracking{};
  t.hwnd = track->hwndTrack;
  t.flags |= wanted;
  if (wanted & TME_HOVER) {
    t.hoverTime = track->dwHoverTime == HOVER_DEFAULT ? kDefaultHoverTime : track->dwHoverTime;
    t.hoverAnchor = s.cursor;
    t.hoverDeadline = NowMs() + t.hoverTime;
    ArmDeadline();
  }
  return TRUE;
}

}  // namespace pl
