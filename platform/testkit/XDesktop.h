#pragma once
// Desktop tests under a window manager (tests only, child side of RunTestUnderWindowManager):
// input as a person's mouse and keyboard give it (XTest through the X server, so the window
// manager sees and may grab it), requests a task bar sends, and reads of the properties a window
// manager acts on. Every call is synchronous with the server (XSync); callers then run events
// until what they expect holds (RunEventsUntil). One private connection to $DISPLAY, opened on
// first use. Threads: the test's main thread.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/Messages.h"

namespace pl::testkit::desk {

using XWindow = unsigned long;  // an X window id; 0 is none

// Whether the program runs on an X server (Qt's xcb platform).
bool OnXcb();
// The X window of a top-level's frame (the client window the program maps), 0 if none.
XWindow WindowOf(HWND hwnd);
// Whether Qt has taken the X focus for the top-level's frame (its focus window; Qt follows the
// server's focus events with a delay).
bool HasDisplayFocus(HWND hwnd);
// _NET_ACTIVE_WINDOW on the root window, 0 if none.
XWindow ActiveWindow();
// _NET_WM_NAME (UTF-8); WM_NAME when that is missing.
std::string Title(XWindow w);
// WM_TRANSIENT_FOR, 0 when missing.
XWindow TransientFor(XWindow w);
// _NET_WM_WINDOW_TYPE as atom names ("_NET_WM_WINDOW_TYPE_DIALOG" …).
std::vector<std::string> WindowTypes(XWindow w);
// The hints the window manager supports (_NET_SUPPORTED on the root window) as atom names.
std::vector<std::string> SupportedHints();
// _NET_WM_STATE as atom names ("_NET_WM_STATE_MODAL" …).
std::vector<std::string> WindowStates(XWindow w);
// _NET_WM_ALLOWED_ACTIONS, the window manager's functions for the window, as atom names
// ("_NET_WM_ACTION_MINIMIZE" …).
std::vector<std::string> AllowedActions(XWindow w);
// WM_NORMAL_HINTS' minimum and maximum size, 0 where not given.
struct SizeHints {
  int minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
};
SizeHints NormalHints(XWindow w);
// _MOTIF_WM_HINTS: the functions and decorations the window asks for (the MWM_* bits), each
// only when its flag says it is given.
struct MotifHints {
  bool hasFunctions = false, hasDecorations = false;
  unsigned long functions = 0, decorations = 0;
};
MotifHints Motif(XWindow w);
// _NET_WM_ICON: the window's icon in each size it carries (pixels ARGB, row by row).
struct WindowIcon {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
};
std::vector<WindowIcon> Icons(XWindow w);
// The window's override-redirect attribute (the window manager leaves it alone).
bool OverrideRedirect(XWindow w);
// Whether the window is viewable (mapped with all its ancestors).
bool Viewable(XWindow w);
// The window's top-left corner in root coordinates.
POINT Origin(XWindow w);
// The window's rectangle in root coordinates (its border not counted); empty if none.
RECT Bounds(XWindow w);
// The rectangle of the window manager's frame around w in root coordinates (its border not
// counted): the root's child that holds w, w itself when the manager did not reparent it.
RECT FrameBounds(XWindow w);
// Whether a's window-manager frame is stacked above b's (both mapped top-levels).
bool StackedAbove(XWindow a, XWindow b);
// The window that holds the X input focus (0 none, 1 PointerRoot).
XWindow FocusWindow();

// Whether some client holds the pointer grabbed (a window manager running a move, a program's
// capture): a grab by this helper fails then.
bool PointerGrabbed();

// Pointer and keyboard through XTest. Buttons: 1 left, 2 middle, 3 right.
void MoveTo(POINT screen);
void Press(int button = 1);
void Release(int button = 1);
void Click(POINT screen, int button = 1);
// Keys by keysym name ("Alt_L", "Tab", "Return", "a" …).
void KeyDown(const char* keysym);
void KeyUp(const char* keysym);
void Tap(const char* keysym);
// Alt+Tab as a person types it: Alt down, Tab tapped, Alt up, with short pauses between them
// (a window manager reads the modifiers' state when its switch starts: keys that come all at
// once end the switch before it began). A busy manager may still read them late, Alt already
// up, and switch nothing: see CaughtUpWithWindowManager.
void AltTab();
// Asks the window manager for the frame extents of a window of this helper and waits, at most
// `boundMs`, for its answer: once it has answered, it has handled every event the server gave
// it before the request (this helper's input among them). False at once for a manager that
// does not support the request, and when no answer came.
bool CaughtUpWithWindowManager(int boundMs);
// Plain ASCII letters, digits and spaces, one tap each.
void Type(const std::string& text);

// A plain window of another X client (this helper's own connection), mapped at `bounds` with
// `title` for the window manager to manage (not focused when it maps); destroyed by
// CloseOtherWindow.
XWindow OpenOtherWindow(const RECT& bounds, const std::string& title);
void CloseOtherWindow(XWindow w);

// What a task bar or pager sends: _NET_ACTIVE_WINDOW (source 2) and an iconify request
// (WM_CHANGE_STATE IconicState).
void RequestActivate(XWindow w);
void RequestIconify(XWindow w);
// The keyboard focus set on w directly (XSetInputFocus), as a window manager or another program
// may do on its own, whatever the window asks for.
void GiveFocus(XWindow w);

}  // namespace pl::testkit::desk
