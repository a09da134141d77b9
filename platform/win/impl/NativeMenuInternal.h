#pragma once
// The native menus' hooks inside the window layer. UI thread only.

#include "platform/win/NativeMenu.h"

namespace pl::impl {

// The installed tracker, else the QMenu one.
MenuTracker& CurrentMenuTracker();
MenuTracker& DefaultMenuTracker();
// Shows hwnd's system menu below its top-left corner (states following the window) and sends
// the chosen command as WM_SYSCOMMAND.
void TrackSystemMenu(HWND hwnd);

}  // namespace pl::impl
