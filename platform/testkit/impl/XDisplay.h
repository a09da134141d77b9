#pragma once
// The window-manager harness's parent side (tests only): waits for a window manager to announce
// itself on a display. Threads: the test's main thread.

#include <chrono>
#include <string>

namespace pl::testkit {

// Waits up to `bound` for _NET_SUPPORTING_WM_CHECK on the display's root window to name a live
// window; "" when it does, else why not.
std::string WaitForWindowManager(const std::string& display, std::chrono::milliseconds bound);

}  // namespace pl::testkit
