// Geometry: the SetWindowPos sequence, z-order, showing, min/max/restore, enabling, queries.
#include <algorithm>
#include <cstring>

#include "platform/win/Input.h"
#include "platform/win/Monitors.h"
#include "platform/win/impl/InputRouting.h"
#include "platform/win/impl/InputState.h"
#include "platform/win/impl/Widget.h"
#include "platform/win/impl/WndInternal.h"

namespace pl::impl {
namespace {

bool IsTopLevel(const Wnd& w) { return !PeekWnd(w.parent); }

std::vector<HWND>* SiblingList(Wnd& w) {
  if (w.messageOnly) return nullptr;
  if (Wnd* p = PeekWnd(w.parent)) return &p->children;
  return &MutableTopLevels();
}

bool IsTopmost(HWND h) {
  Wnd* w = PeekWnd(h);
  return w && (w->exStyle & WS_EX_TOPMOST);
}

// The display's stack follows a top-level's new place in the layer's order: it and the windows
// above it are raised, bottom first. The ones below keep their place; raising them too would ask
// the window manager to restack windows it may have stacked otherwise (some answer each raise of a
// window with its activation, and two forms would take it from each other without end). Where the
// layer follows an activation the display made, the window manager has stacked the windows itself:
// a raise would be a new request, answered by a new activation report.
void RestackTopLevels(const Wnd& moved) {
  if (State().followingDisplay) return;
  const auto& list = TopLevels();
  auto it = std::find(list.rbegin(), list.rend(), moved.handle);
  for (; it != list.rend(); ++it)
    if (Wnd* w = PeekWnd(*it); w && w->frame && w->frame->isVisible()) w->frame->raise();
}

void Restack(Wnd& w) {
  if (Wnd* p = PeekWnd(w.parent)) RestackChildWidgets(*p);
  else if (!w.messageOnly) RestackTopLevels(w);
}

WPARAM SizeKind(const Wnd& w) {
  return w.minimized ? SIZE_MINIMIZED : w.maximized ? SIZE_MAXIMIZED : SIZE_RESTORED;
}

}  // namespace

void UnlinkFromZOrder(Wnd& w) {
  if (auto* list = SiblingList(w)) list->erase(std::remove(list->begin(), list->end(), w.handle), list->end());
}

void PlaceInZOrder(Wnd& w, HWND insertAfter) {
  auto* list = SiblingList(w);
  if (!list) return;
  UnlinkFromZOrder(w);
  bool topLevel = IsTopLevel(w);
  if (topLevel && insertAfter == HWND_TOPMOST) {
    w.exStyle |= WS_EX_TOPMOST;
    insertAfter = HWND_TOP;
  } else if (topLevel && insertAfter == HWND_NOTOPMOST) {
    w.exStyle &= ~WS_EX_TOPMOST;
    insertAfter = HWND_TOP;
  } else if (topLevel && insertAfter == HWND_BOTTOM) {
    w.exStyle &= ~WS_EX_TOPMOST;
  }
  // The band of the list this window may occupy: top-levels keep the topmost ones first.
  std::size_t bandBegin = 0, bandEnd = list->size();
  if (topLevel) {
    std::size_t topmostCount = 0;
    while (topmostCount < list->size() && IsTopmost((*list)[topmostCount])) ++topmostCount;
    if (w.exStyle & WS_EX_TOPMOST) bandEnd = topmostCount;
    else bandBegin = topmostCount;
  }
  std::size_t index = bandBegin;
  if (insertAfter == HWND_BOTTOM) {
    index = bandEnd;
  } else if (insertAfter != HWND_TOP) {
    auto it = std::find(list->begin(), list->end(), insertAfter);
    if (it != list->end()) index = static_cast<std::size_t>(it - list->begin()) + 1;
  }
  index = std::clamp(index, bandBegin, bandEnd);
  list->insert(list->begin() + static_cast<std::ptrdiff_t>(index), w.handle);
}

int FrameWidthOf(DWORD style, DWORD exStyle) {
  if (style & WS_THICKFRAME) return GetSystemMetrics(SM_CXFRAME);
  if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) return GetSystemMetrics(SM_CXDLGFRAME);
  if (style & WS_BORDER) return GetSystemMetrics(SM_CXBORDER);
  return 0;
}

bool HasSizingFrame(DWORD style) {
  return (style & WS_THICKFRAME) || (style & WS_CAPTION) == WS_CAPTION;
}

MINMAXINFO QueryMinMaxInfo(HWND hwnd) {
  MINMAXINFO mmi;
  Wnd* w = PeekWnd(hwnd);
  if (!w) return mmi;
  int frame = FrameWidthOf(w->style, w->exStyle);
  RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  const Wnd* parent = PeekWnd(w->parent);
  MONITORINFO info;
  if (parent) area = {0, 0, parent->client.Width(), parent->client.Height()};
  else if (GetMonitorInfo(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &info)) area = info.rcWork;
  RECT all = area;  // a child's tracking limit is its parent's client; a top-level's all screens
  if (!parent) {
    EnumDisplayMonitors({}, nullptr, [&all](HMONITOR m, HDC, RECT*, LPARAM) {
      MONITORINFO mi;
      if (GetMonitorInfo(m, &mi)) UnionRect(&all, &all, &mi.rcMonitor);
      return TRUE;
    }, 0);
  }
  mmi.ptMaxSize = {area.Width() + 2 * frame, area.Height() + 2 * frame};
  mmi.ptMaxPosition = {area.Left - frame, area.Top - frame};
  mmi.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  mmi.ptMaxTrackSize = {all.Width() + 2 * frame, all.Height() + 2 * frame};
  SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  return mmi;
}

SIZE ClampToTrackSize(const MINMAXINFO& mmi, int cx, int cy) {
  const int minW = std::max(mmi.ptMinTrackSize.X, 0), minH = std::max(mmi.ptMinTrackSize.Y, 0);
  return {std::clamp(cx, minW, std::max(mmi.ptMaxTrackSize.X, minW)),
          std::clamp(cy, minH, std::max(mmi.ptMaxTrackSize.Y, minH))};
}

void ResizeBacking(Wnd& w) {
  if (w.messageOnly) return;
  const int width = std::max(w.window.Width(), 0), height = std::max(w.window.Height(), 0);
  if (!w.pixels) {
    w.pixels = (width > 0 && height > 0) ? Surface::Create(width, height, 32) : nullptr;
    if (!w.pixels) w.pixels = std::make_shared<Surface>();
    w.pixelsLag = false;
    return;
  }
  if (!w.pixelsLag) {
    if (w.pixels->Width() == width && w.pixels->Height() == height) return;
    w.keepWidth = w.pixels->Width();
    w.keepHeight = w.pixels->Height();
  }
  w.keepWidth = std::min(w.keepWidth, width);
  w.keepHeight = std::min(w.keepHeight, height);
  w.sizeWidth = width;
  w.sizeHeight = height;
  w.pixelsLag = !(w.pixels->Width() == width && w.pixels->Height() == height && w.keepWidth == width &&
                  w.keepHeight == height);
}

std::shared_ptr<Surface>& Backing(Wnd& w) {
  if (!w.pixelsLag) return w.pixels;
  w.pixelsLag = false;
  const int width = w.sizeWidth, height = w.sizeHeight;
  // Nothing else holds the image (no DC is open on it): it changes size in place.
  if (width > 0 && height > 0 && w.pixels.use_count() == 1 &&
      w.pixels->Reshape(width, height, w.keepWidth, w.keepHeight))
    return w.pixels;
  std::shared_ptr<Surface> next = (width > 0 && height > 0) ? Surface::Create(width, height, 32)
                                                            : std::make_shared<Surface>();
  if (!next) next = std::make_shared<Surface>();
  if (next->Width() > 0) {
    QImage& old = w.pixels->Image();
    const int rows = std::min({old.height(), height, w.keepHeight});
    const int bytes = std::min({old.width(), width, w.keepWidth}) * 4;
    for (int y = 0; y < rows; ++y) std::memcpy(next->ScanLine(y), old.constScanLine(y), std::size_t(bytes));
  }
  w.pixels = std::move(next);
  return w.pixels;
}

void InvalidateAfterResize(Wnd& w, const RECT& oldClient) {
  w.framePending = true;
  QRect client(0, 0, w.client.Width(), w.client.Height());
  UINT cs = w.cls->wc.style;
  bool all = oldClient.Left != w.client.Left || oldClient.Top != w.client.Top ||
             ((cs & CS_HREDRAW) && oldClient.Width() != w.client.Width()) ||
             ((cs & CS_VREDRAW) && oldClient.Height() != w.client.Height());
  QRegion exposed = all ? QRegion(client)
                        : QRegion(client) - QRegion(0, 0, oldClient.Width(), oldClient.Height());
  if (!exposed.isEmpty()) {
    w.update += exposed;
    w.erasePending = true;
  }
  if (w.painting) w.resizedWhilePainting = true;
}

}  // namespace pl::impl

namespace pl {

using namespace impl;

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  CheckUiThread("SetWindowPos");
  Wnd* w = FindWnd(hwnd);
  if (!w) return FALSE;
  WINDOWPOS wp{hwnd, insertAfter, x, y, std::max(cx, 0), std::max(cy, 0), flags};
  if (flags & SWP_NOMOVE) wp.x = w->window.Left, wp.y = w->window.Top;
  if (flags & SWP_NOSIZE) wp.cx = w->window.Width(), wp.cy = w->window.Height();
  if (!(flags & SWP_NOSENDCHANGING)) {
    SendMessage(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
    if (!(w = FindWnd(hwnd))) return FALSE;
  }
  flags = wp.flags;
  const RECT oldWindow = w->window, oldClient = w->client;
  RECT next = oldWindow;
  if (!(flags & SWP_NOMOVE)) next = Bounds(wp.x, wp.y, next.Width(), next.Height());
  if (!(flags & SWP_NOSIZE)) next = Bounds(next.Left, next.Top, std::max(wp.cx, 0), std::max(wp.cy, 0));
  bool moved = next.Left != oldWindow.Left || next.Top != oldWindow.Top;
  bool sized = next.Width() != oldWindow.Width() || next.Height() != oldWindow.Height();
  RECT client = oldClient;
  if (sized || (flags & SWP_FRAMECHANGED)) {
    NCCALCSIZE_PARAMS params;
    params.rgrc[0] = next;
    params.rgrc[1] = oldWindow;
    params.rgrc[2] = oldClient;
    OffsetRect(&params.rgrc[2], oldWindow.Left, oldWindow.Top);
    params.lppos = &wp;
    SendMessage(hwnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
    if (!(w = FindWnd(hwnd))) return FALSE;
    client = params.rgrc[0];
    OffsetRect(&client, -next.Left, -next.Top);
    client.Right = std::max(client.Right, client.Left);
    client.Bottom = std::max(client.Bottom, client.Top);
  }
  bool wasVisible = (w->style & WS_VISIBLE) != 0;
  w->window = next;
  w->client = client;
  if (!(flags & SWP_NOZORDER)) PlaceInZOrder(*w, wp.hwndInsertAfter);
  if (flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
  if (flags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
  bool visible = (w->style & WS_VISIBLE) != 0;
  ResizeBacking(*w);
  if (visible && !wasVisible) {
    w->update = QRegion(0, 0, client.Width(), client.Height());
    w->erasePending = w->framePending = true;
  } else if (sized || (flags & SWP_FRAMECHANGED)) {
    InvalidateAfterResize(*w, oldClient);
  }
  SyncWidgets(*w);
  if (!(flags & SWP_NOZORDER)) Restack(*w);
  if (wasVisible && !visible) {
    InputWindowGone(hwnd, false);  // focus and activation messages: a handler may destroy it
    if (!(w = PeekWnd(hwnd))) return TRUE;  // the change was made
  }
  bool topLevel = !PeekWnd(w->parent) && !w->messageOnly;
  if (topLevel && visible && !(flags & SWP_NOACTIVATE) && !(w->exStyle & WS_EX_NOACTIVATE) &&
      (!wasVisible || !(flags & SWP_NOZORDER)) && !(w->style & WS_DISABLED))
    SetActiveWindow(hwnd);
  if (!(w = FindWnd(hwnd))) return TRUE;

  wp.x = next.Left, wp.y = next.Top, wp.cx = next.Width(), wp.cy = next.Height();
  wp.flags = flags & ~(kSwpNoClientMove | kSwpNoClientSize);
  if (!moved) wp.flags |= SWP_NOMOVE;
  if (!sized) wp.flags |= SWP_NOSIZE;
  if (next.Left + client.Left == oldWindow.Left + oldClient.Left &&
      next.Top + client.Top == oldWindow.Top + oldClient.Top)
    wp.flags |= kSwpNoClientMove;
  if (client.Width() == oldClient.Width() && client.Height() == oldClient.Height())
    wp.flags |= kSwpNoClientSize;
  SendMessage(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  CheckUiThread("MoveWindow");
  return SetWindowPos(hwnd, {}, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : SWP_NOREDRAW));
}

namespace {

bool ActivatesOnShow(const Wnd& w, int cmd) {
  return !PeekWnd(w.parent) && !(w.exStyle & WS_EX_NOACTIVATE) && cmd != SW_SHOWNA &&
         cmd != SW_SHOWNOACTIVATE && cmd != SW_SHOWMINNOACTIVE && cmd != SW_MINIMIZE &&
         cmd != SW_FORCEMINIMIZE;
}

void ShowPlain(HWND hwnd, bool activate) {
  Wnd* w = PeekWnd(hwnd);
  if (!w) return;
  if (!(w->style & WS_VISIBLE)) {
    SendMessage(hwnd, WM_SHOWWINDOW, TRUE, 0);
    SetWindowPos(hwnd, {}, 0, 0, 0, 0,
                 SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | (activate ? 0 : SWP_NOZORDER) |
                     (activate ? 0 : SWP_NOACTIVATE));
  } else if (activate) {
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  }
}

void Minimize(HWND hwnd) {
  Wnd* w = PeekWnd(hwnd);
  if (!w || w->minimized) return;
  if (!(w->style & WS_VISIBLE)) SendMessage(hwnd, WM_SHOWWINDOW, TRUE, 0);
  if (!(w = PeekWnd(hwnd))) return;
  w->minimized = true;
  w->style |= WS_MINIMIZE | WS_VISIBLE;
  SyncWidgets(*w);
  if (w->frame && !PeekWnd(w->parent)) {
    w->frame->applying = true;
    w->frame->showMinimized();
    w->frame->applying = false;
  }
  InputWindowGone(hwnd, false);
  SendMessage(hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
}

// Leaves the minimized state; answers whether it was minimized.
bool Unminimize(HWND hwnd) {
  Wnd* w = PeekWnd(hwnd);
  if (!w || !w->minimized) return false;
  w->minimized = false;
  w->style &= ~WS_MINIMIZE;
  if (w->frame && !PeekWnd(w->parent)) {
    w->frame->applying = true;
    w->frame->showNormal();
    w->frame->applying = false;
  }
  SendMessage(hwnd, WM_SIZE, SizeKind(*w), MAKELPARAM(w->client.Width(), w->client.Height()));
  return true;
}

void Maximize(HWND hwnd, bool activate) {
  Unminimize(hwnd);
  Wnd* w = PeekWnd(hwnd);
  if (!w) return;
  if (!w->maximized) w->normalRect = w->window;
  w->maximized = true;
  w->style |= WS_MAXIMIZE;
  if (!(w->style & WS_VISIBLE)) SendMessage(hwnd, WM_SHOWWINDOW, TRUE, 0);
  MINMAXINFO mmi = QueryMinMaxInfo(hwnd);
  SetWindowPos(hwnd, HWND_TOP, mmi.ptMaxPosition.X, mmi.ptMaxPosition.Y, mmi.ptMaxSize.X,
               mmi.ptMaxSize.Y,
               SWP_SHOWWINDOW | SWP_FRAMECHANGED | (activate ? 0u : SWP_NOACTIVATE | SWP_NOZORDER));
}

void Restore(HWND hwnd) {
  if (Unminimize(hwnd)) return;
  Wnd* w = PeekWnd(hwnd);
  if (!w || !w->maximized) return;
  w->maximized = false;
  w->style &= ~WS_MAXIMIZE;
  RECT r = w->normalRect;
  SetWindowPos(hwnd, {}, r.Left, r.Top, r.Width(), r.Height(),
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

}  // namespace

namespace impl {

void FollowDisplayMinimized(HWND hwnd, bool minimized) {
  Wnd* w = PeekWnd(hwnd);
  if (!w || w->destroying || w->minimized == minimized || !(w->style & WS_VISIBLE)) return;
  w->minimized = minimized;
  if (minimized) {
    w->style |= WS_MINIMIZE;
    InputWindowGone(hwnd, false);
    SendMessage(hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
  } else {
    w->style &= ~WS_MINIMIZE;
    SendMessage(hwnd, WM_SIZE, SizeKind(*w), MAKELPARAM(w->client.Width(), w->client.Height()));
  }
}

}  // namespace impl

BOOL ShowWindow(HWND hwnd, int cmd) {
  CheckUiThread("ShowWindow");
  Wnd* w = FindWnd(hwnd);
  if (!w) return FALSE;
  BOOL wasVisible = (w->style & WS_VISIBLE) ? TRUE : FALSE;
  if (w->messageOnly) return wasVisible;
  bool activate = ActivatesOnShow(*w, cmd);
  switch (cmd) {
    case SW_HIDE:
      if (!wasVisible) return FALSE;
      SendMessage(hwnd, WM_SHOWWINDOW, FALSE, 0);
      SetWindowPos(hwnd, {}, 0, 0, 0, 0,
                   SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
      Minimize(hwnd);
      break;
    case SW_SHOWMAXIMIZED:
      Maximize(hwnd, activate);
      break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWDEFAULT:
      Restore(hwnd);
      ShowPlain(hwnd, activate);
      break;
    case SW_SHOWNOACTIVATE:
      Unminimize(hwnd);
      ShowPlain(hwnd, false);
      break;
    case SW_SHOW:
    case SW_SHOWNA:
      ShowPlain(hwnd, activate);
      break;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
  }
  return wasVisible;
}

BOOL BringWindowToTop(HWND hwnd) {
  CheckUiThread("BringWindowToTop");
  return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL IsWindowVisible(HWND hwnd) {
  CheckUiThread("IsWindowVisible");
  Wnd* w = PeekWnd(hwnd);
  return w && IsVisibleChain(*w);
}

BOOL IsWindowEnabled(HWND hwnd) {
  CheckUiThread("IsWindowEnabled");
  Wnd* w = FindWnd(hwnd);
  return w && !(w->style & WS_DISABLED);
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  CheckUiThread("EnableWindow");
  Wnd* w = FindWnd(hwnd);
  if (!w) return FALSE;
  BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
  if (bool(enable) == !wasDisabled) return wasDisabled;
  if (enable) {
    w->style &= ~WS_DISABLED;
  } else {
    w->style |= WS_DISABLED;
    InputWindowGone(hwnd, false);
  }
  SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled;
}

BOOL IsIconic(HWND hwnd) {
  CheckUiThread("IsIconic");
  Wnd* w = FindWnd(hwnd);
  return w && w->minimized;
}

BOOL IsZoomed(HWND hwnd) {
  CheckUiThread("IsZoomed");
  Wnd* w = FindWnd(hwnd);
  return w && w->maximized;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
  CheckUiThread("GetWindowRect");
  Wnd* w = FindWnd(hwnd);
  if (!w || !rect) return FALSE;
  *rect = ScreenRect(*w);
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
  CheckUiThread("GetClientRect");
  Wnd* w = FindWnd(hwnd);
  if (!w || !rect) return FALSE;
  *rect = {0, 0, w->client.Width(), w->client.Height()};
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* point) {
  CheckUiThread("ClientToScreen");
  Wnd* w = FindWnd(hwnd);
  if (!w || !point) return FALSE;
  POINT o = ClientOriginOnScreen(*w);
  point->X += o.X, point->Y += o.Y;
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* point) {
  CheckUiThread("ScreenToClient");
  Wnd* w = FindWnd(hwnd);
  if (!w || !point) return FALSE;
  POINT o = ClientOriginOnScreen(*w);
  point->X -= o.X, point->Y -= o.Y;
  return TRUE;
}

int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
  CheckUiThread("MapWindowPoints");
  POINT a{}, b{};
  if (from) {
    Wnd* w = FindWnd(from);
    if (!w) return 0;
    a = ClientOriginOnScreen(*w);
  }
  if (to) {
    Wnd* w = FindWnd(to);
    if (!w) return 0;
    b = ClientOriginOnScreen(*w);
  }
  int dx = a.X - b.X, dy = a.Y - b.Y;
  for (UINT i = 0; points && i < count; ++i) points[i].X += dx, points[i].Y += dy;
  SetLastError(ERROR_SUCCESS);
  return static_cast<int>(MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy)));
}

}  // namespace pl
