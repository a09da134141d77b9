// The default procedure's non-client duties: frame geometry and hit testing, frame painting and
// activation, non-client presses, system commands, the min/max defaults and the system keys.

#include <algorithm>

#include "platform/win/Input.h"
#include "platform/win/impl/InputRouting.h"
#include "platform/win/impl/NativeMenuInternal.h"
#include "platform/win/impl/NonClient.h"
#include "platform/win/impl/NonClientParts.h"

namespace pl::impl {
namespace {

constexpr LPARAM kAltDown = LPARAM{1} << 29;  // the key messages' context bit

void CalcSize(HWND hwnd, WPARAM calcValidRects, LPARAM lParam) {
  const Wnd* w = PeekWnd(hwnd);
  if (!w || lParam == 0) return;
  RECT* rect = calcValidRects ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]
                              : reinterpret_cast<RECT*>(lParam);
  const NcLayout l = ComputeNcLayout(w->style, w->exStyle, rect->Width(), rect->Height());
  RECT client = l.client;
  OffsetRect(&client, rect->Left, rect->Top);
  *rect = client;
}

LRESULT HitTest(HWND hwnd, LPARAM lParam) {
  const Wnd* w = PeekWnd(hwnd);
  if (!w) return HTNOWHERE;
  const RECT screen = ScreenRect(*w);
  const POINT p = LParamToPoint(static_cast<std::uint64_t>(lParam));
  return NcHitTest(LayoutOf(*w), w->window.Width(), w->window.Height(), w->maximized,
                   {p.X - screen.Left, p.Y - screen.Top});
}

void NcLeftDown(HWND hwnd, LRESULT hit, LPARAM point) {
  if (hit == HTCAPTION) {
    SendMessage(hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, point);
  } else if (hit >= HTSIZEFIRST && hit <= HTSIZELAST) {
    SendMessage(hwnd, WM_SYSCOMMAND, SC_SIZE + static_cast<WPARAM>(hit - HTLEFT) + WMSZ_LEFT,
                point);
  } else if (hit == HTSIZE) {
    SendMessage(hwnd, WM_SYSCOMMAND, SC_SIZE + WMSZ_BOTTOMRIGHT, point);
  } else if (hit == HTVSCROLL || hit == HTHSCROLL) {
    SendMessage(hwnd, WM_SYSCOMMAND, (hit == HTVSCROLL ? SC_VSCROLL : SC_HSCROLL) | hit, point);
  } else if (hit == HTMINBUTTON || hit == HTMAXBUTTON || hit == HTCLOSE) {
    TrackCaptionButton(hwnd, hit, LParamToPoint(static_cast<std::uint64_t>(point)));
  } else if (hit == HTSYSMENU) {
    SendMessage(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU | HTSYSMENU, point);
  }
}

void NcLeftDouble(HWND hwnd, LRESULT hit, LPARAM point) {
  if (hit != HTCAPTION) {
    NcLeftDown(hwnd, hit, point);
    return;
  }
  const Wnd* w = PeekWnd(hwnd);
  if (!w || !(w->style & WS_MAXIMIZEBOX)) return;
  const WPARAM command = (w->maximized || w->minimized) ? SC_RESTORE : SC_MAXIMIZE;
  SendMessage(hwnd, WM_SYSCOMMAND, command, point);
}

void SysCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  switch (wParam & 0xFFF0) {
    case SC_CLOSE:
      SendMessage(hwnd, WM_CLOSE, 0, 0);
      break;
    case SC_MINIMIZE:
      ShowWindow(hwnd, SW_MINIMIZE);
      break;
    case SC_MAXIMIZE:
      ShowWindow(hwnd, SW_MAXIMIZE);
      break;
    case SC_RESTORE:
      ShowWindow(hwnd, SW_RESTORE);
      break;
    case SC_MOVE:
    case SC_SIZE:
      RunSizeMove(hwnd, wParam);
      break;
    case SC_VSCROLL:
    case SC_HSCROLL:
      TrackScrollBar(hwnd, (wParam & 0xFFF0) == SC_VSCROLL ? SB_VERT : SB_HORZ,
                     LParamToPoint(static_cast<std::uint64_t>(lParam)));
      break;
    case SC_MOUSEMENU:
      TrackSystemMenu(hwnd);
      break;
    case SC_KEYMENU:
      // Alt+Space opens the system menu; the layer draws no menu bar for the other keys.
      if (lParam == ' ') TrackSystemMenu(hwnd);
      break;
    default:
      break;
  }
}

bool SysKey(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  const HWND root = RootOf(hwnd);
  if (msg == WM_SYSKEYDOWN && wParam == VK_F4 && (lParam & kAltDown)) {
    SendMessage(root, WM_SYSCOMMAND, SC_CLOSE, 0);
    return true;
  }
  if (msg == WM_SYSKEYUP && wParam == VK_MENU && LoneAltReleased()) {
    SendMessage(root, WM_SYSCOMMAND, SC_KEYMENU, 0);
    return true;
  }
  if (msg == WM_SYSCHAR && (lParam & kAltDown)) {
    SendMessage(root, WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(wParam));
    return true;
  }
  return false;
}

}  // namespace

bool NonClientDefault(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  result = 0;
  switch (msg) {
    case WM_NCCALCSIZE:
      CalcSize(hwnd, wParam, lParam);
      return true;
    case WM_NCHITTEST:
      result = HitTest(hwnd, lParam);
      return true;
    case WM_NCPAINT:
      PaintFrame(hwnd, wParam > 1 ? HRGN(static_cast<std::uint64_t>(wParam)) : HRGN());
      return true;
    case WM_NCACTIVATE:
      if (Wnd* w = PeekWnd(hwnd)) w->frameActive = wParam != 0;
      if (lParam != -1) PaintFrame(hwnd, nullptr);
      result = TRUE;
      return true;
    case WM_NCLBUTTONDOWN:
      NcLeftDown(hwnd, static_cast<LRESULT>(wParam), lParam);
      return true;
    case WM_NCLBUTTONDBLCLK:
      NcLeftDouble(hwnd, static_cast<LRESULT>(wParam), lParam);
      return true;
    case WM_SYSCOMMAND:
      SysCommand(hwnd, wParam, lParam);
      return true;
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCHAR:
      return SysKey(hwnd, msg, wParam, lParam);
    case WM_CANCELMODE:
      return CancelTracking(hwnd);
    default:
      return false;
  }
}

void NonClientWindowGone(HWND hwnd) {
  CancelTracking(hwnd);
  ForgetFrame(hwnd);
}

}  // namespace pl::impl
