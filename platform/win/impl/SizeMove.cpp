// The modal tracking loops: the move/size loop and the caption buttons, over one helper that
// captures the mouse and takes the input through a tracking filter while a nested loop runs.

#include <utility>

#include "platform/win/Input.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/impl/InputRouting.h"
#include "platform/win/impl/Loop.h"
#include "platform/win/impl/NonClient.h"
#include "platform/win/impl/NonClientParts.h"
#include "platform/win/impl/Widget.h"
#include "platform/win/impl/WndInternal.h"

namespace pl::impl {
namespace {

struct Tracking {
  HWND hwnd;
  bool ended = false;
};
Tracking* g_tracking = nullptr;  // the innermost running loop

bool IsTrackedInput(UINT msg) {
  return (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) ||
         (msg >= WM_NCMOUSEMOVE && msg <= WM_NCMBUTTONDBLCLK) ||
         (msg >= WM_KEYFIRST && msg <= WM_KEYLAST);
}

POINT ScreenPointOf(const TMsg& m) {
  POINT p = LParamToPoint(static_cast<std::uint64_t>(m.lParam));
  if (m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST && m.message != WM_MOUSEWHEEL &&
      m.message != WM_MOUSEHWHEEL) {
    ClientToScreen(m.hwnd, &p);
    return p;
  }
  if (m.message >= WM_NCMOUSEMOVE && m.message <= WM_NCMBUTTONDBLCLK) return p;
  GetCursorPos(&p);
  return p;
}

// The proposed rect for a mouse step of (dx, dy) from `start`, within the tracking sizes.
RECT Propose(const RECT& start, WPARAM edge, int dx, int dy, const MINMAXINFO& mmi) {
  RECT r = start;
  if (edge == 0) {
    OffsetRect(&r, dx, dy);
    return r;
  }
  const bool left = edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT;
  const bool right = edge == WMSZ_RIGHT || edge == WMSZ_TOPRIGHT || edge == WMSZ_BOTTOMRIGHT;
  const bool top = edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT;
  const bool bottom = edge == WMSZ_BOTTOM || edge == WMSZ_BOTTOMLEFT || edge == WMSZ_BOTTOMRIGHT;
  if (left) r.Left += dx;
  if (right) r.Right += dx;
  if (top) r.Top += dy;
  if (bottom) r.Bottom += dy;
  const SIZE size = ClampToTrackSize(mmi, r.Width(), r.Height());
  if (left) r.Left = r.Right - size.cx; else r.Right = r.Left + size.cx;
  if (top) r.Top = r.Bottom - size.cy; else r.Bottom = r.Top + size.cy;
  return r;
}

}  // namespace

POINT ScreenToWindowPoint(HWND hwnd, POINT screen) {
  RECT r;
  if (!GetWindowRect(hwnd, &r)) return {-1, -1};
  return {screen.X - r.Left, screen.Y - r.Top};
}

bool LeftButtonHeld() { return (GetKeyState(VK_LBUTTON) & 0x8000) != 0; }

bool RunTracking(HWND hwnd, const std::function<bool(const TrackInput&)>& onInput) {
  const HWND old = GetCapture();
  if (old && old != hwnd) SendMessage(old, WM_CANCELMODE, 0, 0);
  if (!IsWindow(hwnd)) return false;
  SetCapture(hwnd);
  Tracking tracking{hwnd};
  Tracking* const outer = std::exchange(g_tracking, &tracking);
  // Input is taken only while this loop is the innermost one (a dialog opened by a handler
  // during the drag keeps its own input).
  const int depth = LoopDepth() + 1;
  const std::function<bool(TMsg&)> filter = [&tracking, &onInput, depth](TMsg& m) {
    if (tracking.ended || LoopDepth() != depth || !IsTrackedInput(m.message)) return false;
    if (onInput(TrackInput{m.message, m.wParam, ScreenPointOf(m)})) tracking.ended = true;
    return true;
  };
  PushTrackingFilter(&filter);
  struct Restore {
    HWND hwnd;
    Tracking* outer;
    const std::function<bool(TMsg&)>* filter;
    ~Restore() {
      RemoveTrackingFilter(filter);
      g_tracking = outer;
      if (IsWindow(hwnd) && GetCapture() == hwnd) ReleaseCapture();
    }
  } restore{hwnd, outer, &filter};
  RunModalLoop([&] { return tracking.ended || GetCapture() != hwnd || !IsWindow(hwnd); });
  return IsWindow(hwnd) != FALSE;
}

bool CancelTracking(HWND hwnd) {
  if (!g_tracking || g_tracking->hwnd != hwnd || g_tracking->ended) return false;
  g_tracking->ended = true;
  return true;
}

void TrackCaptionButton(HWND hwnd, LRESULT hit, POINT screen) {
  Wnd* w = FindWnd(hwnd);
  if (!w || !LeftButtonHeld()) return;
  if ((hit == HTMINBUTTON && !(w->style & WS_MINIMIZEBOX)) ||
      (hit == HTMAXBUTTON && !(w->style & WS_MAXIMIZEBOX)))
    return;
  auto over = [&](POINT s) {
    const Wnd* now = PeekWnd(hwnd);
    return now && NcHitTest(LayoutOf(*now), now->window.Width(), now->window.Height(),
                            now->maximized, ScreenToWindowPoint(hwnd, s)) == hit;
  };
  auto show = [&](bool down) {
    Pressed() = NcPressed{hwnd, down ? hit : HTNOWHERE};
    PaintCaptionButtons(hwnd);
  };
  bool down = true, clicked = false;
  POINT last = screen;
  show(true);
  const bool alive = RunTracking(hwnd, [&](const TrackInput& in) {
    last = in.screen;
    if (in.msg == WM_MOUSEMOVE || in.msg == WM_NCMOUSEMOVE) {
      if (over(in.screen) != down) show(down = !down);
      return false;
    }
    if (in.msg == WM_LBUTTONUP || in.msg == WM_NCLBUTTONUP) {
      clicked = over(in.screen);
      return true;
    }
    return false;
  });
  if (Pressed().hwnd == hwnd) Pressed() = NcPressed{};
  if (!alive) return;
  PaintCaptionButtons(hwnd);
  if (!clicked) return;
  WPARAM command = SC_CLOSE;
  if (hit == HTMINBUTTON) command = IsIconic(hwnd) ? SC_RESTORE : SC_MINIMIZE;
  if (hit == HTMAXBUTTON) command = IsZoomed(hwnd) ? SC_RESTORE : SC_MAXIMIZE;
  SendMessage(hwnd, WM_SYSCOMMAND, command, PointToLParam(last));
}

void RunSizeMove(HWND hwnd, WPARAM command) {
  const bool moving = (command & 0xFFF0) == SC_MOVE;
  const WPARAM edge = moving ? 0 : (command & 0x0F);
  Wnd* w = FindWnd(hwnd);
  if (!w || (!moving && (edge < WMSZ_LEFT || edge > WMSZ_BOTTOMRIGHT))) return;
  // A maximized or minimized window keeps its place; the drag needs the held button.
  if (w->maximized || w->minimized || !LeftButtonHeld()) return;
  const bool child = (w->style & WS_CHILD) != 0;
  POINT from;
  GetCursorPos(&from);
  // Under a window manager a move is its own: it grabs the pointer and moves the window, and the
  // layer follows the frame's position. The release goes to the manager, so the button counts as
  // up from here; the size-move notices bracket the hand-over. Sizing stays the layer's loop
  // (the layer owns the size: a manager's late configure events would fight its own).
  if (moving && !child && StartSystemSizeMove(hwnd, edge)) {
    ReleaseMouseButtonState();
    SendMessage(hwnd, WM_ENTERSIZEMOVE, 0, 0);
    if (IsWindow(hwnd)) SendMessage(hwnd, WM_EXITSIZEMOVE, 0, 0);
    return;
  }
  RECT start, current;
  GetWindowRect(hwnd, &start);
  current = start;
  const MINMAXINFO mmi = QueryMinMaxInfo(hwnd);
  SendMessage(hwnd, WM_ENTERSIZEMOVE, 0, 0);

  auto apply = [&](const RECT& r) {
    if (r == current || !IsWindow(hwnd)) return;
    current = r;
    POINT topLeft = r.TopLeft();
    if (child) ScreenToClient(GetParent(hwnd), &topLeft);
    SetWindowPos(hwnd, nullptr, topLeft.X, topLeft.Y, r.Width(), r.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE | (moving ? SWP_NOSIZE : 0));
  };
  const bool alive = RunTracking(hwnd, [&](const TrackInput& in) {
    switch (in.msg) {
      case WM_MOUSEMOVE:
      case WM_NCMOUSEMOVE: {
        RECT r = Propose(start, edge, in.screen.X - from.X, in.screen.Y - from.Y, mmi);
        SendMessage(hwnd, moving ? WM_MOVING : WM_SIZING, moving ? 0 : edge,
                    reinterpret_cast<LPARAM>(&r));
        apply(r);
        return false;
      }
      case WM_LBUTTONUP:
      case WM_NCLBUTTONUP:
        return true;
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN:
        if (in.wParam == VK_ESCAPE) {
          apply(start);
          return true;
        }
        return in.wParam == VK_RETURN;
      default:
        return false;
    }
  });
  if (alive) SendMessage(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

}  // namespace pl::impl
