// Creation, destruction, re-parenting and the window longs.
#include <algorithm>

#include "platform/win/impl/InputRouting.h"
#include "platform/win/impl/NonClient.h"
#include "platform/win/impl/Widget.h"
#include "platform/win/impl/WndInternal.h"

namespace pl::impl {
namespace {

// WM_PARENTNOTIFY(event) to every ancestor of a child window, nearest first.
void NotifyParents(HWND hwnd, WORD event) {
  Wnd* w = PeekWnd(hwnd);
  if (!w || !(w->style & WS_CHILD) || (w->exStyle & WS_EX_NOPARENTNOTIFY)) return;
  WPARAM wp = MAKEWPARAM(event, static_cast<WORD>(w->id));
  std::vector<HWND> chain;
  for (Wnd* p = PeekWnd(w->parent); p; p = PeekWnd(p->parent)) {
    chain.push_back(p->handle);
    if (!(p->style & WS_CHILD) || (p->exStyle & WS_EX_NOPARENTNOTIFY)) break;
  }
  for (HWND p : chain) SendMessage(p, WM_PARENTNOTIFY, wp, static_cast<LPARAM>(hwnd.Value()));
}

// A handler may destroy an ancestor while its own window's end is under way: windows that got
// their WM_DESTROY / WM_NCDESTROY already are skipped.
void SendDestroy(HWND hwnd) {
  Wnd* w = PeekWnd(hwnd);
  if (!w) return;
  if (w->endSent == 0) {
    w->endSent = 1;
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    if (!(w = PeekWnd(hwnd))) return;
  }
  std::vector<HWND> children = w->children;
  for (HWND c : children)
    if (Wnd* cw = PeekWnd(c)) {
      cw->destroying = true;
      SendDestroy(c);
    }
}

void FinalDestroy(HWND hwnd) {
  Wnd* w = PeekWnd(hwnd);
  if (!w || w->endSent == 2) return;
  std::vector<HWND> children = w->children;
  for (HWND c : children) FinalDestroy(c);
  if (!(w = PeekWnd(hwnd)) || w->endSent == 2) return;
  w->endSent = 2;
  NotifyDestroyObservers(hwnd);
  NonClientWindowGone(hwnd);
  SendMessage(hwnd, WM_NCDESTROY, 0, 0);
  if (!(w = PeekWnd(hwnd))) return;
  UnlinkFromZOrder(*w);
  DropWidgets(*w);
  DropWindowDcs(hwnd);
  if (w->region) DeleteObject(w->region);
  w->cls->windows--;
  RemoveWnd(hwnd);
}

void DestroyOwned(HWND owner) {
  std::vector<HWND> owned;
  for (HWND t : TopLevels())
    if (Wnd* o = PeekWnd(t); o && o->owner == owner) owned.push_back(t);
  for (HWND t : owned) DestroyWindow(t);
}

}  // namespace
}  // namespace pl::impl

namespace pl {

using namespace impl;

HWND CreateWindowEx(DWORD exStyle, const String& className, const String& windowName, DWORD style,
                    int x, int y, int width, int height, HWND parent, HMENU menuOrId,
                    void* param) {
  CheckUiThread("CreateWindowEx");
  auto cls = FindClass(className);
  if (!cls) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return {};
  }
  bool messageOnly = parent == HWND_MESSAGE;
  Wnd* parentWnd = messageOnly ? nullptr : PeekWnd(parent);
  if (parent && !messageOnly && !parentWnd) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return {};
  }
  if ((style & WS_CHILD) && !parentWnd) {
    SetLastError(ERROR_TLW_WITH_WSCHILD);
    return {};
  }
  if (x == CW_USEDEFAULT) x = y = 0;
  if (width == CW_USEDEFAULT) width = height = 0;

  auto owned = std::make_unique<Wnd>();
  owned->cls = cls;
  owned->style = style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
  owned->exStyle = exStyle;
  owned->messageOnly = messageOnly;
  if (style & WS_CHILD) owned->parent = parent;
  else if (parentWnd) owned->owner = RootOf(parent);
  owned->id = menuOrId;
  owned->proc = cls->wc.lpfnWndProc;
  owned->window = Bounds(x, y, std::max(width, 0), std::max(height, 0));
  owned->client = {0, 0, owned->window.Width(), owned->window.Height()};
  owned->normalRect = owned->window;
  Wnd& w = AddWnd(std::move(owned));
  HWND hwnd = w.handle;
  cls->windows++;
  PlaceInZOrder(w, (exStyle & WS_EX_TOPMOST) ? HWND_TOPMOST : HWND_TOP);

  CREATESTRUCT cs;
  cs.lpCreateParams = param;
  cs.hMenu = menuOrId;
  cs.hwndParent = parent;
  cs.style = static_cast<LONG>(style);
  cs.lpszName = windowName.c_str();
  cs.lpszClass = className.c_str();
  cs.dwExStyle = exStyle;
  auto fail = [hwnd] {
    if (Wnd* d = PeekWnd(hwnd)) {
      d->destroying = true;
      FinalDestroy(hwnd);
    }
    return HWND();
  };

  if (HasSizingFrame(style) && !(style & WS_CHILD)) {
    MINMAXINFO mmi = QueryMinMaxInfo(hwnd);
    Wnd* cw = PeekWnd(hwnd);
    if (!cw) return {};
    const SIZE size = ClampToTrackSize(mmi, cw->window.Width(), cw->window.Height());
    cw->window = Bounds(cw->window.Left, cw->window.Top, size.cx, size.cy);
    cw->client = {0, 0, size.cx, size.cy};
    cw->normalRect = cw->window;
  }
  cs.x = w.window.Left, cs.y = w.window.Top, cs.cx = w.window.Width(), cs.cy = w.window.Height();
  if (!SendMessage(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) return fail();
  Wnd* cw = PeekWnd(hwnd);
  if (!cw) return {};
  RECT rect = cw->window;
  SendMessage(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&rect));
  if (!(cw = PeekWnd(hwnd))) return {};
  OffsetRect(&rect, -cw->window.Left, -cw->window.Top);
  rect.Right = std::max(rect.Right, rect.Left);
  rect.Bottom = std::max(rect.Bottom, rect.Top);
  cw->client = rect;
  ResizeBacking(*cw);
  SyncWidgets(*cw);
  if (SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) return fail();
  if (!(cw = PeekWnd(hwnd))) return {};
  cw->created = true;
  SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(cw->client.Width(), cw->client.Height()));
  if (!(cw = PeekWnd(hwnd))) return {};
  SendMessage(hwnd, WM_MOVE, 0,
              MAKELPARAM(cw->window.Left + cw->client.Left, cw->window.Top + cw->client.Top));
  NotifyParents(hwnd, WM_CREATE);
  if (!PeekWnd(hwnd)) return {};
  if ((style & WS_VISIBLE) && !messageOnly) {
    int cmd = (style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED
              : (style & WS_MINIMIZE) ? SW_SHOWMINIMIZED
              : (style & WS_CHILD) ? SW_SHOWNA : SW_SHOW;
    ShowWindow(hwnd, cmd);
  }
  return PeekWnd(hwnd) ? hwnd : HWND();
}

BOOL DestroyWindow(HWND hwnd) {
  CheckUiThread("DestroyWindow");
  Wnd* w = FindWnd(hwnd);
  if (!w) return FALSE;
  if (w->destroying) return TRUE;
  w->destroying = true;
  DestroyOwned(hwnd);
  if ((w = PeekWnd(hwnd)) && (w->style & WS_VISIBLE)) {
    w->destroying = false;  // lets the hide run the geometry sequence
    SetWindowPos(hwnd, {}, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if ((w = PeekWnd(hwnd))) w->destroying = true;
  }
  if (!PeekWnd(hwnd)) return TRUE;
  InputWindowGone(hwnd, true);
  NotifyParents(hwnd, WM_DESTROY);
  if (!PeekWnd(hwnd)) return TRUE;
  SendDestroy(hwnd);
  FinalDestroy(hwnd);
  return TRUE;
}

HWND SetParent(HWND hwnd, HWND newParent) {
  CheckUiThread("SetParent");
  Wnd* w = FindWnd(hwnd);
  if (!w) return {};
  Wnd* np = nullptr;
  if (newParent && newParent != GetDesktopWindow()) {
    np = FindWnd(newParent);
    if (!np) return {};
    for (Wnd* a = np; a; a = PeekWnd(a->parent))
      if (a->handle == hwnd) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return {};
      }
  }
  HWND old = w->parent ? w->parent : GetDesktopWindow();
  bool visible = (w->style & WS_VISIBLE) != 0;
  UnlinkFromZOrder(*w);
  w->parent = np ? np->handle : HWND();
  if (np) {
    w->style |= WS_CHILD;
    w->owner = {};
  } else {
    w->style &= ~WS_CHILD;
  }
  w->messageOnly = false;
  PlaceInZOrder(*w, HWND_TOP);
  if (w->frame) {
    QWidget* target = np ? static_cast<QWidget*>(np->clientWidget.data()) : nullptr;
    w->frame->setParent(target, np ? Qt::Widget : (Qt::Window | Qt::FramelessWindowHint));
    w->frame->setAttribute(Qt::WA_TransparentForMouseEvents, np != nullptr);
    w->frame->setFocusPolicy(np ? Qt::NoFocus : Qt::StrongFocus);
    if (np && !np->clientWidget) DropWidgets(*w);
  }
  if (!visible && w->frame) w->frame->hide();
  SetWindowPos(hwnd, HWND_TOP, w->window.Left, w->window.Top, 0, 0,
               SWP_NOSIZE | SWP_NOACTIVATE | (visible ? SWP_SHOWWINDOW : 0u));
  return old;
}

// ---- Window longs ---------------------------------------------------------------------------------

LONG_PTR GetWindowLongPtr(HWND hwnd, int index) {
  CheckUiThread("GetWindowLongPtr");
  Wnd* w = FindWnd(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWL_STYLE: return static_cast<LONG>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG>(w->exStyle);
    case GWL_ID: return w->id;
    case GWLP_USERDATA: return w->userData;
    case GWLP_WNDPROC: return w->proc.Value();
    case GWLP_HWNDPARENT:
      return static_cast<LONG_PTR>(((w->style & WS_CHILD) ? w->parent : w->owner).Value());
    case GWLP_HINSTANCE: return 0;
  }
  SetLastError(ERROR_INVALID_INDEX);
  return 0;
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) {
  CheckUiThread("SetWindowLongPtr");
  Wnd* w = FindWnd(hwnd);
  if (!w) return 0;
  LONG_PTR old = GetWindowLongPtr(hwnd, index);
  switch (index) {
    case GWL_STYLE:
    case GWL_EXSTYLE: {
      STYLESTRUCT ss{static_cast<DWORD>(old), static_cast<DWORD>(value)};
      SendMessage(hwnd, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
      if (!(w = FindWnd(hwnd))) return 0;
      if (index == GWL_STYLE) {
        constexpr DWORD kState = WS_VISIBLE | WS_DISABLED | WS_CHILD | WS_MINIMIZE | WS_MAXIMIZE;
        w->style = (ss.styleNew & ~kState) | (w->style & kState);
      } else {
        w->exStyle = (ss.styleNew & ~WS_EX_TOPMOST) | (w->exStyle & WS_EX_TOPMOST);
        if (!(w->exStyle & WS_EX_LAYERED)) {
          w->perPixel = false;
          w->layeredFlags = 0;
          w->alpha = 255;
        }
      }
      SyncWidgets(*w);
      ss.styleOld = static_cast<DWORD>(old);
      SendMessage(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
      return old;
    }
    case GWL_ID: w->id = value; return old;
    case GWLP_USERDATA: w->userData = value; return old;
    case GWLP_WNDPROC: w->proc = WNDPROC(value); return old;
    case GWLP_HWNDPARENT:
      if (!(w->style & WS_CHILD)) {
        HWND owner(static_cast<std::uint64_t>(value));
        w->owner = PeekWnd(owner) ? RootOf(owner) : HWND();
      }
      return old;
  }
  SetLastError(ERROR_INVALID_INDEX);
  return 0;
}

LONG GetWindowLong(HWND hwnd, int index) {
  return static_cast<LONG>(GetWindowLongPtr(hwnd, index));
}

LONG SetWindowLong(HWND hwnd, int index, LONG value) {
  LONG_PTR v = value;
  if (index == GWL_STYLE || index == GWL_EXSTYLE) v = static_cast<LONG_PTR>(static_cast<DWORD>(value));
  return static_cast<LONG>(SetWindowLongPtr(hwnd, index, v));
}

}  // namespace pl
