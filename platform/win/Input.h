#pragma once
// Input state of the window layer: mouse capture, keyboard focus, activation, key states, the
// cursor (position and shape), mouse tracking and the window-from-point queries.
//
// The layer owns this state; Qt's focus and grabs only follow it. Mouse and key events of the
// display (or of the test kit's injection) are translated into window messages by the layer's
// router: hit test, WM_SETCURSOR, client or non-client mouse messages, activation, double clicks
// from the layer clock, keys as VK_* codes with their lParam bits, then one WM_CHAR per code point.
// Offscreen the cursor position is a virtual one that SetCursorPos and the router move.
// Threads: UI thread only (EThread elsewhere). Functions never throw otherwise; a stale window
// makes them fail (0/FALSE, ERROR_INVALID_WINDOW_HANDLE) and change nothing.

#include <cstdint>

#include "platform/gfx/Gdi.h"
#include "platform/win/Messages.h"

namespace pl {

// ---- Capture, focus, activation -----------------------------------------------------------------

// Routes every mouse message to hwnd (client coordinates of hwnd, no hit test) until released.
// The window losing capture gets WM_CAPTURECHANGED (lParam = the new capture). Returns the old.
HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();
HWND GetCapture();

// Gives hwnd the keyboard focus, activating its top-level first: WM_KILLFOCUS to the old focus
// (wParam = new), WM_SETFOCUS to the new (wParam = old). Null removes the focus. A disabled
// window is refused (returns null). Returns the previous focus. When the focus window is hidden
// or destroyed, the focus falls back to its parent (a child) or nowhere.
HWND SetFocus(HWND hwnd);
HWND GetFocus();

// Activates the top-level of hwnd: WM_NCACTIVATE(FALSE) and WM_ACTIVATE(WA_INACTIVE) to the old
// one, then WM_NCACTIVATE(TRUE) and WM_ACTIVATE(WA_ACTIVE) to the new, then the focus moves to
// the new window (or the child that last had it). Returns the previously active window.
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();
BOOL SetForegroundWindow(HWND hwnd);  // activates it and raises its Qt window
HWND GetForegroundWindow();

// ---- Keys ------------------------------------------------------------------------------------------

// High bit (0x8000, the value is negative) while the key is down; low bit toggled by each press
// (caps lock style). Mouse buttons are VK_LBUTTON, VK_RBUTTON, VK_MBUTTON. The state is the
// layer's, updated by the translation of each key and mouse event.
using SHORT = std::int16_t;
SHORT GetKeyState(int vk);
SHORT GetAsyncKeyState(int vk);

// ---- Cursor ----------------------------------------------------------------------------------------

BOOL GetCursorPos(POINT* point);
BOOL SetCursorPos(int x, int y);

// Standard cursor ids (LoadCursor(nullptr, id)).
constexpr int IDC_ARROW = 32512, IDC_IBEAM = 32513, IDC_WAIT = 32514, IDC_CROSS = 32515,
              IDC_UPARROW = 32516, IDC_SIZE = 32640, IDC_ICON = 32641, IDC_SIZENWSE = 32642,
              IDC_SIZENESW = 32643, IDC_SIZEWE = 32644, IDC_SIZENS = 32645, IDC_SIZEALL = 32646,
              IDC_NO = 32648, IDC_HAND = 32649, IDC_APPSTARTING = 32650, IDC_HELP = 32651;
// The shared cursor of a standard id (the same handle on every call; never destroy it); null and
// ERROR_INVALID_PARAMETER for an unknown id. Only the standard set exists (instance is ignored).
HCURSOR LoadCursor(std::nullptr_t instance, int id);
// Sets the shape shown over the layer's windows; any HICON is accepted. Returns the previous one.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();

// ---- Mouse tracking --------------------------------------------------------------------------------

constexpr DWORD TME_HOVER = 0x00000001, TME_LEAVE = 0x00000002, TME_NONCLIENT = 0x00000010,
                TME_QUERY = 0x40000000, TME_CANCEL = 0x80000000;
constexpr DWORD HOVER_DEFAULT = 0xFFFFFFFF;

struct TRACKMOUSEEVENT {
  DWORD cbSize = sizeof(TRACKMOUSEEVENT);
  DWORD dwFlags = 0;
  HWND hwndTrack;
  DWORD dwHoverTime = HOVER_DEFAULT;
};

// Asks for WM_MOUSELEAVE (WM_NCMOUSELEAVE with TME_NONCLIENT) once the mouse leaves the window
// and WM_MOUSEHOVER after it rested dwHoverTime ms (layer clock; default 400) within the hover
// rectangle; both are one-shot and checked at idle. TME_QUERY fills the current request.
BOOL TrackMouseEvent(TRACKMOUSEEVENT* track);
UINT GetDoubleClickTime();  // 500

// ---- Windows from points ---------------------------------------------------------------------------

// The deepest visible window at a screen point, walking the top-levels in z-order and then their
// children, skipping hidden windows, WS_EX_TRANSPARENT ones, points outside a window region and
// windows answering HTTRANSPARENT to WM_NCHITTEST. A disabled child gives its parent.
HWND WindowFromPoint(POINT screen);

constexpr UINT CWP_ALL = 0x0000, CWP_SKIPINVISIBLE = 0x0001, CWP_SKIPDISABLED = 0x0002,
               CWP_SKIPTRANSPARENT = 0x0004;
// The direct child of parent at a point in parent's client coordinates (parent itself when no
// child is there but the point is inside parent; null outside).
HWND ChildWindowFromPoint(HWND parent, POINT client);
HWND ChildWindowFromPointEx(HWND parent, POINT client, UINT flags);

}  // namespace pl
