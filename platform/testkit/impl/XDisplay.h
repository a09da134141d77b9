#pragma once
// The window-manager harness's parent side (tests only): waits for a window manager to announce
// itself on a display. Threads: the test's main thread.

#include <chrono>
#include <string>

namespace pl::testkit {

// Waits up to `bound` for a window manager on the display: one that announces itself (Announces)
// is up once _NET_SUPPORTING_WM_CHECK on the root window names a live window; one that does not
// (twm) once it has taken the root window's substructure redirection (the selection that makes a
// client the manager). "" when it is up, else why not.
std::string WaitForWindowManager(const std::string& display, std::chrono::milliseconds bound,
                                 bool Announces = true);

}  // namespace pl::testkit
