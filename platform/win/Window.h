#pragma once
// Windows: window classes, creation and destruction, the registry queries, styles and window
// longs, window procedures (a replaceable chain: subclass with SetWindowLongPtr(GWLP_WNDPROC) and
// call on with CallWindowProc), synchronous messages, the default procedure, properties, text,
// geometry through one SetWindowPos sequence, painting into each window's backing image,
// window regions and layered windows.
//
// Ownership: a window belongs to the code that created it until DestroyWindow (destroying a
// window destroys its children and owned windows). A procedure made by MakeWndProc lives until
// FreeWndProc. SetWindowRgn takes the region it is given. DCs from GetDC/GetWindowDC go back
// with ReleaseDC, BeginPaint's with EndPaint.
//
// Threads: SendMessage may be called from any thread (it runs the procedure on the UI thread
// through Synchronize and waits); everything else here runs on the UI thread only and raises
// EThread on any other. Apart from that, the Win32-style functions never throw: a stale window
// handle makes them fail (0/FALSE/null) with GetLastError() = ERROR_INVALID_WINDOW_HANDLE and
// touch nothing. An exception escaping a window procedure called through SendMessage or
// DispatchMessage goes to the dispatch exception handler, and the call returns 0.

#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

#include "platform/core/String.h"
#include "platform/gfx/Gdi.h"
#include "platform/win/Messages.h"

namespace pl {

// ---- Window procedures ------------------------------------------------------------------------

using TWndProcFunc = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

// A registered window procedure, named by an id (never reused; 0 = none). Its value travels in a
// LONG_PTR (SetWindowLongPtr(GWLP_WNDPROC) and GetWindowLongPtr) and converts back with WNDPROC(v).
struct WNDPROC {
  std::uint32_t id = 0;
  constexpr WNDPROC() = default;
  constexpr WNDPROC(std::nullptr_t) {}
  explicit constexpr WNDPROC(LONG_PTR value) : id(static_cast<std::uint32_t>(value)) {}
  explicit constexpr operator bool() const { return id != 0; }
  constexpr LONG_PTR Value() const { return static_cast<LONG_PTR>(id); }
  constexpr bool operator==(const WNDPROC&) const = default;
};

// Registers a procedure; the caller frees it with FreeWndProc once no window uses it.
WNDPROC MakeWndProc(TWndProcFunc proc);
// Frees a procedure. A window still using it then gets 0 for every message.
void FreeWndProc(WNDPROC proc);
// Calls a procedure directly (no exception guard); 0 for a freed or null procedure.
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// The default procedure (a WNDPROC for it: DefWindowProcProc()).
LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
WNDPROC DefWindowProcProc();

// The handler that gets an exception escaping a guarded procedure call (SendMessage, dispatch of
// posted and input messages). The default writes the message to stderr. Returns the previous
// handler; an empty function restores the default.
using TDispatchExceptionHandler = std::function<void(std::exception_ptr)>;
TDispatchExceptionHandler SetDispatchExceptionHandler(TDispatchExceptionHandler handler);

// ---- Window classes ---------------------------------------------------------------------------

struct WNDCLASS {
  UINT style = 0;          // CS_*
  WNDPROC lpfnWndProc;     // required
  HICON hIcon;
  HCURSOR hCursor;         // null: the parent's or the arrow
  HBRUSH hbrBackground;    // WM_ERASEBKGND's brush; null: nothing is erased
  String lpszClassName;    // matched ignoring ASCII case
};

// Registers a class: 0 with ERROR_CLASS_ALREADY_EXISTS for a used name or ERROR_INVALID_PARAMETER
// for an empty name or no procedure.
ATOM RegisterClass(const WNDCLASS& wc);
// Fails (ERROR_CLASS_HAS_WINDOWS) while windows of the class exist.
BOOL UnregisterClass(const String& className);
BOOL GetClassInfo(const String& className, WNDCLASS* wc);
String GetClassName(HWND hwnd);
LONG_PTR GetClassLongPtr(HWND hwnd, int index);
// Changes the class (all its windows see it); returns the previous value.
LONG_PTR SetClassLongPtr(HWND hwnd, int index, LONG_PTR value);

// ---- Creation and the registry ---------------------------------------------------------------

constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);

// Creates a window. WS_CHILD needs a parent (ERROR_TLW_WITH_WSCHILD otherwise); a top-level's
// parent argument is its owner; HWND_MESSAGE makes a message-only window (no widgets, never
// visible). Messages: WM_GETMINMAXINFO (windows with a thick frame or caption), WM_NCCREATE,
// WM_NCCALCSIZE, WM_CREATE (−1 destroys the window and returns null), WM_SIZE, WM_MOVE,
// WM_PARENTNOTIFY(WM_CREATE) to the parents unless WS_EX_NOPARENTNOTIFY, then the show when
// WS_VISIBLE was given. CW_USEDEFAULT gives position 0,0 and size 0,0.
HWND CreateWindowEx(DWORD exStyle, const String& className, const String& windowName, DWORD style,
                    int x, int y, int width, int height, HWND parent, HMENU menuOrId,
                    void* param);
// Destroys owned windows, hides, WM_PARENTNOTIFY(WM_DESTROY), WM_DESTROY parent first,
// WM_NCDESTROY children first; the handles become stale. Re-entrant calls for a window already
// being destroyed succeed and do nothing.
BOOL DestroyWindow(HWND hwnd);
// Whether hwnd is a live window (no error is set).
BOOL IsWindow(HWND hwnd);

// The message-only windows' notional parent and every top-level's root; never destroyed.
HWND GetDesktopWindow();
// A child's parent; a top-level's owner.
HWND GetParent(HWND hwnd);
// Changes a child's parent (null: the window becomes a top-level); returns the old parent.
// Runs the geometry sequence so that the window keeps its place relative to the new parent.
HWND SetParent(HWND hwnd, HWND newParent);

constexpr UINT GA_PARENT = 1, GA_ROOT = 2, GA_ROOTOWNER = 3;
HWND GetAncestor(HWND hwnd, UINT flags);
constexpr UINT GW_HWNDFIRST = 0, GW_HWNDLAST = 1, GW_HWNDNEXT = 2, GW_HWNDPREV = 3,
               GW_OWNER = 4, GW_CHILD = 5, GW_ENABLEDPOPUP = 6;
// Siblings are in z-order, topmost first (top-levels: the topmost band first).
HWND GetWindow(HWND hwnd, UINT cmd);
HWND GetTopWindow(HWND hwnd);  // null: the topmost top-level
BOOL IsChild(HWND parent, HWND hwnd);
// Top-levels in z-order, topmost first; a false answer stops. The list is taken at the start.
using TEnumWindowsProc = std::function<BOOL(HWND)>;
BOOL EnumWindows(const TEnumWindowsProc& proc);
// Descendants, depth first in z-order.
BOOL EnumChildWindows(HWND parent, const TEnumWindowsProc& proc);
// A top-level by class and/or text (empty = any), in z-order.
HWND FindWindow(const String& className, const String& windowName);

// ---- Styles, longs, properties, text ----------------------------------------------------------

// GWL_STYLE/GWL_EXSTYLE changes send WM_STYLECHANGING (editable STYLESTRUCT) and
// WM_STYLECHANGED; layered, tool, topmost, no-activate and transparent bits reach the widgets at
// once, frame bits only with SetWindowPos(SWP_FRAMECHANGED). WS_VISIBLE and WS_DISABLED are the
// window's state and cannot be set this way (use ShowWindow, EnableWindow).
LONG GetWindowLong(HWND hwnd, int index);
LONG SetWindowLong(HWND hwnd, int index, LONG value);
// Also GWLP_WNDPROC (a WNDPROC value) and GWLP_HWNDPARENT (the owner of a top-level).
LONG_PTR GetWindowLongPtr(HWND hwnd, int index);
LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value);

// Named values per window, names matched ignoring ASCII case.
BOOL SetProp(HWND hwnd, const String& name, LONG_PTR value);
LONG_PTR GetProp(HWND hwnd, const String& name);
LONG_PTR RemoveProp(HWND hwnd, const String& name);

// Through WM_SETTEXT/WM_GETTEXT/WM_GETTEXTLENGTH (UTF-8; lengths in bytes).
BOOL SetWindowText(HWND hwnd, const String& text);
String GetWindowText(HWND hwnd);
// Copies at most size − 1 bytes (whole code points) and a terminating 0; returns the bytes copied.
int GetWindowText(HWND hwnd, char* buffer, int size);
int GetWindowTextLength(HWND hwnd);

// ---- Messages ---------------------------------------------------------------------------------

// Calls the window's procedure and returns its result, guarded (see above). From another thread
// it runs through Synchronize and waits. 0 for a stale window.
LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
// Calls the window's current procedure directly, without the guard: exceptions propagate.
LRESULT PerformMessage(HWND hwnd, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);

// ---- Visibility, state, geometry --------------------------------------------------------------

// The one geometry sequence: WM_WINDOWPOSCHANGING (editable WINDOWPOS) → WM_NCCALCSIZE when the
// size or frame changes → apply (widgets follow) → WM_WINDOWPOSCHANGED (whose default sends
// WM_MOVE and WM_SIZE). Children use their parent's client coordinates, top-levels the screen.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
// WM_SHOWWINDOW first, then the geometry sequence; min/max/restore commands also change the
// state (minimize is the widget's, maximize the work area plus the frame). Returns whether the
// window was visible before. On a display a minimized top-level follows the window manager: its
// restore, or a press or key from the display that reaches it where the manager left it on the
// screen (one that ignores the request, a tiling one), make it normal again.
BOOL ShowWindow(HWND hwnd, int cmd);
BOOL BringWindowToTop(HWND hwnd);
// Visible: WS_VISIBLE on the window and all its parents.
BOOL IsWindowVisible(HWND hwnd);
BOOL IsWindowEnabled(HWND hwnd);
// WM_ENABLE after the change; returns whether the window was disabled before.
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsIconic(HWND hwnd);
BOOL IsZoomed(HWND hwnd);

// The window rect in screen coordinates; the client rect at (0, 0).
BOOL GetWindowRect(HWND hwnd, RECT* rect);
BOOL GetClientRect(HWND hwnd, RECT* rect);
BOOL ClientToScreen(HWND hwnd, POINT* point);
BOOL ScreenToClient(HWND hwnd, POINT* point);
// Maps points between client coordinates (null = screen); returns the x offset in the low word
// and the y offset in the high word, 0 on failure.
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count);

// ---- Painting ---------------------------------------------------------------------------------

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase = FALSE;  // whether the procedure must erase (WM_ERASEBKGND returned 0)
  RECT rcPaint;         // the update region's box, client coordinates
};

// The client part of the backing image (viewport at the client origin, clipped to the client).
// GetDC(null) is a 1×1 screen DC.
HDC GetDC(HWND hwnd);
// The whole backing image (window coordinates).
HDC GetWindowDC(HWND hwnd);
constexpr DWORD DCX_WINDOW = 0x1, DCX_CACHE = 0x2, DCX_CLIPCHILDREN = 0x8,
                DCX_CLIPSIBLINGS = 0x10, DCX_PARENTCLIP = 0x20, DCX_EXCLUDERGN = 0x40,
                DCX_INTERSECTRGN = 0x80;
// DCX_WINDOW for the window DC; DCX_INTERSECTRGN/DCX_EXCLUDERGN with a region in screen
// coordinates (region 1 = everything, as WM_NCPAINT's wParam gives it); other flags are accepted.
HDC GetDCEx(HWND hwnd, HRGN clip, DWORD flags);
// Frees the DC and shows what was drawn. Returns 1, or 0 for a DC that is not hwnd's.
int ReleaseDC(HWND hwnd, HDC dc);
// Sends WM_NCPAINT first when the frame is pending, then WM_ERASEBKGND when erasing is pending;
// the DC is clipped to the update region, which is validated.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps);

// Adds to the update region (client coordinates; null = the whole client).
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rect);
BOOL ValidateRgn(HWND hwnd, HRGN region);
// Whether there is an update region; its box into rect (client coordinates). With erase, a
// pending erase is done now.
BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase);
int GetUpdateRgn(HWND hwnd, HRGN region, BOOL erase);
// Sends WM_PAINT now when the update region is not empty (children are not painted).
BOOL UpdateWindow(HWND hwnd);
// RDW_* as documented: invalidate/validate the rect or region (null both: the client), the frame
// (RDW_FRAME), children (RDW_ALLCHILDREN); RDW_UPDATENOW paints now, RDW_ERASENOW erases now.
BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags);
// Stops showing the window's changes until LockWindowUpdate(null); one window at a time.
BOOL LockWindowUpdate(HWND hwnd);
// Whether a window has anything to paint (the idle cycle paints these, parents first).
bool NeedsPaint(HWND hwnd);
// Paints every window that needs it, parents first (the idle cycle's paint step).
void PaintPendingWindows();

// ---- Regions and layered windows --------------------------------------------------------------

// Takes the region (window coordinates; null removes it); it shapes the widgets (picture and
// input) and the hit testing. Returns 0 for a stale window (the region is then not taken).
int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw);
// Copies the window's region into region; returns its kind (ERROR = 0 when there is none).
int GetWindowRgn(HWND hwnd, HRGN region);

// LWA_ALPHA: constant opacity; LWA_COLORKEY is stored and ignored. Needs WS_EX_LAYERED.
BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF key, BYTE alpha, DWORD flags);
BOOL GetLayeredWindowAttributes(HWND hwnd, COLORREF* key, BYTE* alpha, DWORD* flags);
// Per-pixel picture: the source DC's premultiplied 32-bit pixels at ptSrc (size `size`) times
// blend's constant alpha (ULW_ALPHA with AC_SRC_ALPHA) become the window's picture; ptDst and
// size, when given, move and size the window (no WM_PAINT is sent afterwards). Needs
// WS_EX_LAYERED; the window then stays per-pixel until WS_EX_LAYERED is removed.
BOOL UpdateLayeredWindow(HWND hwnd, HDC dst, const POINT* ptDst, const SIZE* size, HDC src,
                         const POINT* ptSrc, COLORREF key, const BLENDFUNCTION* blend,
                         DWORD flags);

}  // namespace pl
