#pragma once
// Smoke tests on a real X server (tests only). The parent side starts a private Xvfb (it picks a
// free display itself, so parallel runs never collide) and runs one hidden test of this program
// in a new process on it (xcb); every wait is bounded and both processes are reaped on every
// path. The child side has helpers that wait for the server and read the screen.
// Threads: the test's main thread.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/testkit/TestWait.h"
#include "platform/win/Messages.h"

namespace pl::testkit {

struct XvfbRun {
  bool skipped = false;  // Xvfb is not installed
  bool passed = false;
  std::string message;   // why it was skipped or failed
};

// Runs `program --gtest_also_run_disabled_tests --gtest_filter=<filter>` (this executable under
// that name) on a fresh Xvfb of 800×600×24.
XvfbRun RunTestUnderXvfb(const std::string& program, const std::string& filter);
// The same on a 1280×1024 screen with a window manager managing the display: Manager ("openbox",
// "jwm", "icewm", "xfwm4", "i3", "twm", "awesome"), else the one TOLVANE_TEST_WM names, else
// openbox (skipped when it is not installed). The child starts once the manager has announced itself on the root window, with
// TOLVANE_TEST_WM naming it.
XvfbRun RunTestUnderWindowManager(const std::string& program, const std::string& filter,
                                  const std::string& Manager = {});
// Child side: the name of the window manager the test runs under.
std::string WindowManagerName();

// Child side: runs Qt events and posted messages until test() holds (false after `boundMs`).
bool RunEventsUntil(const std::function<bool()>& test, int boundMs = kWaitMs);
// The screen's pixel as 0xRRGGBB (0 when the screen cannot be read).
std::uint32_t ScreenPixel(int x, int y);
// Writes the screen's area (X, Y, W, H), window managers' frames included, as a PNG; false when
// the screen cannot be read or the file not written.
bool SaveScreenPng(int x, int y, int w, int h, const std::string& path);
// Whether the window's frame is shown on the server.
bool WindowExposed(HWND hwnd);

}  // namespace pl::testkit
