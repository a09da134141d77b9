// The default window procedure: the non-client and input duties first, then the window core's.
#include <algorithm>
#include <cstring>

#include "platform/core/String.h"
#include "platform/win/Input.h"
#include "platform/win/impl/InputRouting.h"
#include "platform/win/impl/NonClient.h"
#include "platform/win/impl/WndInternal.h"

namespace pl {

using namespace impl;

namespace {

// Copies text into buffer (size bytes with the terminating 0), cutting at a whole code point.
LRESULT CopyText(const String& text, WPARAM size, char* buffer) {
  if (!buffer || size == 0) return 0;
  std::size_t n = std::min<std::size_t>(text.size(), size - 1);
  while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return static_cast<LRESULT>(n);
}

void ClampToTracking(HWND hwnd, WINDOWPOS& wp) {
  const SIZE size = ClampToTrackSize(QueryMinMaxInfo(hwnd), wp.cx, wp.cy);
  wp.cx = size.cx;
  wp.cy = size.cy;
}

LRESULT CtlColor(UINT msg, WPARAM wParam) {
  HDC dc(static_cast<std::uint64_t>(wParam));
  int back = (msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX) ? COLOR_WINDOW : COLOR_BTNFACE;
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(back));
  return static_cast<LRESULT>(GetSysColorBrush(back).Value());
}

}  // namespace

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  CheckUiThread("DefWindowProc");
  Wnd* w = FindWnd(hwnd);
  if (!w) return 0;
  LRESULT result = 0;
  if (NonClientDefault(hwnd, msg, wParam, lParam, result)) return result;
  if (InputDefault(hwnd, msg, wParam, lParam, result)) return result;
  if (!(w = FindWnd(hwnd))) return 0;

  switch (msg) {
    case WM_NCCREATE: {
      const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
      if (cs && cs->lpszName) w->text = cs->lpszName;
      return TRUE;
    }
    case WM_MOUSEACTIVATE:
      return MA_ACTIVATE;
    case WM_ERASEBKGND: {
      HBRUSH brush = w->cls->wc.hbrBackground;
      HDC dc(static_cast<std::uint64_t>(wParam));
      if (!brush || !dc) return 0;
      RECT client{0, 0, w->client.Width(), w->client.Height()};
      FillRect(dc, &client, brush);
      return 1;
    }
    case WM_PAINT:
      if (wParam == 0) {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
      }
      return 0;
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_SETTEXT:
      w->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
      if ((w->style & WS_CAPTION) == WS_CAPTION) w->framePending = true;
      SyncTitle(*w);
      return TRUE;
    case WM_SETICON: {
      if (wParam != ICON_SMALL && wParam != ICON_BIG) return 0;
      const HICON old = w->icons[wParam];
      w->icons[wParam] = HICON(static_cast<std::uint64_t>(lParam));
      SyncIcon(*w);
      return static_cast<LRESULT>(old.Value());
    }
    case WM_GETICON:
      // ICON_SMALL2 (2): the small icon, else the big one.
      if (wParam == 2) return static_cast<LRESULT>((w->icons[ICON_SMALL] ? w->icons[ICON_SMALL] : w->icons[ICON_BIG]).Value());
      return wParam <= ICON_BIG ? static_cast<LRESULT>(w->icons[wParam].Value()) : 0;
    case WM_GETTEXT:
      return CopyText(w->text, wParam, reinterpret_cast<char*>(lParam));
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(w->text.size());
    case WM_WINDOWPOSCHANGING: {
      auto* wp = reinterpret_cast<WINDOWPOS*>(lParam);
      if (wp && !(wp->flags & SWP_NOSIZE) && HasSizingFrame(w->style) && !w->minimized)
        ClampToTracking(hwnd, *wp);
      return 0;
    }
    case WM_WINDOWPOSCHANGED: {
      const auto* wp = reinterpret_cast<const WINDOWPOS*>(lParam);
      if (!wp || w->minimized) return 0;
      if (!(wp->flags & kSwpNoClientMove))
        SendMessage(hwnd, WM_MOVE, 0,
                    MAKELPARAM(w->window.Left + w->client.Left, w->window.Top + w->client.Top));
      if (!(w = FindWnd(hwnd))) return 0;
      if (!(wp->flags & kSwpNoClientSize))
        SendMessage(hwnd, WM_SIZE, w->maximized ? SIZE_MAXIMIZED : SIZE_RESTORED,
                    MAKELPARAM(w->client.Width(), w->client.Height()));
      return 0;
    }
    case WM_SETREDRAW:
      w->redraw = wParam != 0;
      if (w->redraw) ShowBacking(*w);
      return 0;
    case WM_PRINTCLIENT:
      if (lParam & PRF_ERASEBKGND) SendMessage(hwnd, WM_ERASEBKGND, wParam, 0);
      if ((lParam & PRF_CLIENT) && IsWindow(hwnd)) SendMessage(hwnd, WM_PAINT, wParam, 0);
      return 0;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
      return CtlColor(msg, wParam);
    case WM_CANCELMODE:
      if (GetCapture() == hwnd) ReleaseCapture();
      return 0;
    case WM_QUERYENDSESSION:
    case WM_QUERYOPEN:
      return TRUE;
  }
  return 0;
}

}  // namespace pl
