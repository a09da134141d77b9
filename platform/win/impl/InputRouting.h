#pragma once
// The input router: turns the display's (or the test kit's synthetic) Qt input, focus,
// activation and enter/leave events of a top-level frame widget into window messages, and the
// default window procedure's input duties. UI thread only.

#include <cstdint>

#include "platform/win/Messages.h"

class QEvent;

namespace pl::impl {

// Called by a top-level's frame widget for every mouse, wheel, key, focus, activation,
// enter/leave and window-state event it gets. Answers whether the event was consumed (the widget
// then accepts it and does nothing more). topLevel is the frame's window.
bool RouteQtEvent(HWND topLevel, QEvent* event);

// The default procedure's input duties (WM_SETCURSOR, WM_MOUSEACTIVATE, WM_MOUSEWHEEL,
// WM_CONTEXTMENU offered to the parent first; the cursor for a hit code; WM_RBUTTONUP →
// WM_CONTEXTMENU; Shift+F10 and the menu key → WM_CONTEXTMENU(-1, -1)). Answers true with
// `result` set when it handled the message.
bool InputDefault(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);

// True while the WM_SYSKEYUP being dispatched ends a press of Alt alone (no other key or click
// between press and release): the non-client default then sends WM_SYSCOMMAND SC_KEYMENU.
bool LoneAltReleased();

// The window layer tells the router that a window is going away (destroyed = true) or was hidden
// or disabled: capture, focus, activation and mouse tracking on it (or its descendants) end, and
// the activation passes to another top-level when the active one went.
void InputWindowGone(HWND hwnd, bool destroyed);

// The mouse buttons count as up (their release went to the window manager); capture ends.
void ReleaseMouseButtonState();

// Forgets all input state: capture, focus, active window, key and button states, the
// double-click memory, mouse tracking, the cursor shape; the virtual cursor goes to (0, 0).
void ResetInputState();

// The virtual cursor's screen position (the last routed mouse point or SetCursorPos). Any thread.
POINT VirtualCursorPos();

}  // namespace pl::impl
