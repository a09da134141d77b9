#pragma once
// The window registry: one Wnd per HWND with what the layer keeps per window, the top-level
// z-order, the procedure table, and the hooks between the window core, input routing and the
// non-client model. UI thread only (callers check with CheckUiThread first). Wnd pointers stay
// valid until the window's WM_NCDESTROY has run; hold the HWND, not the pointer, across any call
// that may send a message.

#include <QPointer>
#include <QRegion>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "platform/gfx/impl/Surface.h"
#include "platform/win/Window.h"

class QWidget;

namespace pl::impl {

class FrameWidget;
class ClientWidget;

struct WndClass {
  WNDCLASS wc;
  int windows = 0;  // live windows of the class
};

// A scroll bar's state, kept for the non-client model.
struct ScrollBarData {
  int nMin = 0, nMax = 0;
  UINT nPage = 0;
  int nPos = 0, nTrackPos = 0;
  bool shown = false;       // ShowScrollBar; WS_HSCROLL/WS_VSCROLL mirror it
  UINT disabledArrows = 0;  // EnableScrollBar's ESB_* bits
};

struct Wnd {
  HWND handle;
  std::shared_ptr<WndClass> cls;
  DWORD style = 0, exStyle = 0;
  HWND parent;  // WS_CHILD windows
  HWND owner;   // top-levels
  LONG_PTR id = 0, userData = 0;
  WNDPROC proc;
  String text;
  HICON icons[2];  // WM_SETICON's ICON_SMALL and ICON_BIG; not owned (the sender keeps them)
  bool messageOnly = false;

  // Geometry. `window`: the parent's client coordinates for children, screen coordinates for
  // top-levels. `client`: window coordinates (relative to the window's top-left corner).
  RECT window;
  RECT client;
  std::vector<HWND> children;  // z-order, topmost first

  // State.
  bool created = false;     // WM_CREATE has returned
  bool destroying = false;  // DestroyWindow has started
  int endSent = 0;          // 1: WM_DESTROY sent, 2: WM_NCDESTROY sent (each goes once)
  bool minimized = false, maximized = false;
  RECT normalRect;          // the window rect to restore from minimized or maximized
  bool redraw = true;       // WM_SETREDRAW
  bool frameActive = false; // the default frame draws active (WM_NCACTIVATE)
  std::vector<std::pair<String, LONG_PTR>> props;

  // Painting. `update` is in client coordinates.
  // The backing image through Backing(): null while the window has no pixels. Resizes are
  // applied when it is next used (drawn on, shown or read), so a window resized while hidden
  // or covered does no pixel work; until then only its top-left keepWidth × keepHeight pixels
  // stand, at sizeWidth × sizeHeight.
  std::shared_ptr<Surface> pixels;
  bool pixelsLag = false;
  int keepWidth = 0, keepHeight = 0, sizeWidth = 0, sizeHeight = 0;
  QRegion update;
  bool erasePending = false;
  bool framePending = false;  // WM_NCPAINT owed before the next paint
  bool internalPaint = false;
  bool painting = false;             // inside PaintNow's WM_PAINT
  bool resizedWhilePainting = false;  // its size changed meanwhile: what that invalidated is painted
  int openDcs = 0;

  // The window region (window coordinates), owned.
  HRGN region;
  QRegion regionMask;

  // Layered windows.
  BYTE alpha = 255;
  COLORREF colorKey = 0;
  DWORD layeredFlags = 0;   // LWA_* set by SetLayeredWindowAttributes
  bool perPixel = false;    // UpdateLayeredWindow gave the picture

  // Widgets (top-levels and visible children; none for message-only windows).
  QPointer<FrameWidget> frame;
  QPointer<ClientWidget> clientWidget;

  ScrollBarData scroll[2];  // SB_HORZ, SB_VERT
};

// Raises EThread naming `function` off the UI thread.
void CheckUiThread(const char* function);

// The live window, or null with ERROR_INVALID_WINDOW_HANDLE set (also for a window whose
// WM_NCDESTROY has run).
Wnd* FindWnd(HWND hwnd);
// The same without touching the error.
Wnd* PeekWnd(HWND hwnd);
// Top-levels in z-order, topmost first (message-only windows excluded).
const std::vector<HWND>& TopLevels();
// Every live window, in creation order.
std::vector<HWND> AllWindows();

// Window rect in screen coordinates; the client area's origin on the screen.
RECT ScreenRect(const Wnd& w);
POINT ClientOriginOnScreen(const Wnd& w);
// Whether w and all its parents have WS_VISIBLE.
bool IsVisibleChain(const Wnd& w);
// The top-level that contains hwnd (hwnd itself for a top-level).
HWND RootOf(HWND hwnd);

// The top-level frame widget of a window, or null; the HWND a frame widget shows.
QWidget* FrameWidgetOf(HWND hwnd);
HWND HwndOfWidget(const QWidget* widget);

// Calls the window's procedure inside the exception guard: an escaping exception goes to the
// dispatch exception handler and the result is 0. DispatchMessage and SendMessage use it.
LRESULT GuardedCall(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void ReportDispatchException(std::exception_ptr error);

// Code told about each window as it is destroyed, after WM_DESTROY and before WM_NCDESTROY
// (capture, focus, activation, timers and side tables drop the window here). Registering the
// same function twice keeps one entry.
using DestroyObserver = void (*)(HWND);
void AddDestroyObserver(DestroyObserver observer);

// The window's backing image at its size (old pixels kept top-left, the rest zero), or null
// while the window has no pixels.
std::shared_ptr<Surface>& Backing(Wnd& w);

// The backing image changed in `rect` (window coordinates; null = all): show it.
void ShowBacking(Wnd& w, const QRect* rect = nullptr);
// Applies the Wnd's styles, z-order and geometry to its widgets (creating or dropping them).
void SyncWidgets(Wnd& w);
// A top-level's text as its native window's title (what task bars and switchers show).
void SyncTitle(Wnd& w);
// A top-level's icons (WM_SETICON) as its native window's icon (_NET_WM_ICON); without one the
// application's icon shows.
void SyncIcon(Wnd& w);

}  // namespace pl::impl
