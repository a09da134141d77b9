// The Xvfb smoke-test harness: a private X server, the child test process, screen reads.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QStandardPaths>
#include <QWidget>
#include <QWindow>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/testkit/ChildProcess.h"
#include "platform/testkit/TestFiles.h"
#include "platform/testkit/Xvfb.h"
#include "platform/testkit/impl/XDisplay.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/impl/Wnd.h"

namespace pl::testkit {

namespace {

// Reads the display number Xvfb writes to the descriptor once it accepts clients ("" on failure
// or when it does not come within a generous bound).
std::string ReadDisplayNumber(int fd) {
  std::string number;
  const QDeadlineTimer deadline(kWaitMs);
  while (!deadline.hasExpired()) {
    pollfd p{fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(deadline.remainingTime()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    char c;
    const ssize_t n = ::read(fd, &c, 1);
    if (n <= 0) break;
    if (c == '\n') return number;
    number += c;
  }
  return {};
}

// This process's environment; for the test child (display given) with the display variables
// replaced and gtest's sharding and output settings left out (it runs one hidden test). The
// child's sanitizer reads strings by their length only: the X keyboard library hands strndup
// buffers without a terminator, which strict string checks report as overflows. Without a
// session bus the desktop libraries' D-Bus client would start one by forking this threaded
// process, whose child can hang in the sanitizer's allocator before it runs anything: the child
// has no session bus instead.
std::vector<std::string> Environment(const std::string& display = {}) {
  std::vector<std::string> env;
  std::string asan;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    if (!display.empty() && entry.rfind("ASAN_OPTIONS=", 0) == 0) {
      asan = entry;
      continue;
    }
    if (!display.empty() &&
        (entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("QT_QPA_PLATFORM=", 0) == 0 ||
         entry.rfind("GTEST_", 0) == 0 || entry.rfind("XML_OUTPUT_FILE=", 0) == 0))
      continue;
    env.push_back(entry);
  }
  if (!display.empty()) {
    env.push_back("DISPLAY=:" + display);
    env.push_back("QT_QPA_PLATFORM=xcb");
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) env.push_back("DBUS_SESSION_BUS_ADDRESS=disabled:");
    env.push_back((asan.empty() ? std::string("ASAN_OPTIONS=") : asan + ":") +
                  "strict_string_checks=0");
  }
  return env;
}

}  // namespace

namespace {

// The window managers the desktop tests know, by name: the command line that starts each with its
// system defaults. TOLVANE_TEST_WM picks one (openbox when unset), to compare managers by hand; a
// test may name one itself (RunTestUnderWindowManager's Manager). xfwm4
// needs a session bus for its settings, whose daemons outlive a stopped manager: run the tests under
// dbus-run-session for it. i3's defaults start a configuration wizard: it gets a configuration of
// its own instead (no bar, its IPC socket in the same temporary folder), whose path follows the
// arguments. twm, a manager that frames every window with a title bar of its own and knows no
// EWMH, gets a small configuration too: its title font is the server's own "fixed" (its default
// font may be missing, and it then frames nothing), a drag on a title bar moves the window
// live (two drags in a row are not a double click that constrains the second one), and it never
// grabs the server (which would hold the tests' input while it moves a window); in the C locale
// it asks the server for no font sets it lacks.
struct WindowManager {
  const char* name;     // TOLVANE_TEST_WM's value
  const char* program;  // found on PATH
  std::vector<std::string> args;
  const char* config = nullptr;  // the configuration file's text, "{dir}" its folder; none if null
  bool announces = true;         // sets _NET_SUPPORTING_WM_CHECK once it is up
  std::vector<std::string> env = {};  // added to its environment
};
const WindowManager* ChosenWindowManager(const std::string& Manager) {
  static const WindowManager kManagers[] = {
      {"openbox", "openbox", {"openbox", "--sm-disable"}},
      {"icewm", "icewm", {"icewm"}},
      {"jwm", "jwm", {"jwm"}},
      {"xfwm4", "xfwm4", {"xfwm4", "--compositor=off"}},
      {"i3", "i3", {"i3", "-c"}, "# i3 config file (v4)\nfont pango:monospace 8\nipc-socket {dir}/ipc\n"},
      {"twm",
       "twm",
       {"twm", "-f"},
       "NoGrabServer\nOpaqueMove\nConstrainedMoveTime 0\nRandomPlacement\nDecorateTransients\n"
       "TitleFont \"fixed\"\nMenuFont \"fixed\"\nIconFont \"fixed\"\nResizeFont \"fixed\"\n"
       "IconManagerFont \"fixed\"\nButton1 = : title : f.move\n",
       false,
       {"LC_ALL=C"}},
      {"awesome", "awesome", {"awesome"}},
  };
  const char* chosen = std::getenv("TOLVANE_TEST_WM");
  const std::string name = !Manager.empty() ? Manager : chosen && *chosen ? chosen : "openbox";
  for (const WindowManager& m : kManagers)
    if (name == m.name) return &m;
  return nullptr;
}

// A private Xvfb, optionally with a window manager on it, and the child test on that display.
XvfbRun RunOnPrivateServer(const std::string& program, const std::string& filter, bool withWm,
                           const std::string& Manager = {}) {
  const std::string xvfb = QStandardPaths::findExecutable("Xvfb").toStdString();
  if (xvfb.empty()) return {true, false, "Xvfb is not installed"};
  const WindowManager* manager = withWm ? ChosenWindowManager(Manager) : nullptr;
  if (withWm && !manager) return {false, false, "TOLVANE_TEST_WM names no known window manager"};
  const std::string wmPath = withWm ? QStandardPaths::findExecutable(manager->program).toStdString() : "";
  if (withWm && wmPath.empty()) return {true, false, std::string(manager->name) + " is not installed"};
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return {false, false, "pipe2 failed"};
  // -displayfd: the server picks a free display itself, so parallel runs never collide.
  ChildProcess server(xvfb,
                      {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                       withWm ? "1280x1024x24" : "800x600x24", "-nolisten", "tcp"},
                      Environment(), fds[1]);
  ::close(fds[1]);
  const std::string display = server.Started() ? ReadDisplayNumber(fds[0]) : std::string();
  ::close(fds[0]);
  if (display.empty()) return {false, false, "Xvfb did not start"};

  // Outlives the manager, which may keep files in it until it ends.
  std::optional<TempDir> configDir;
  std::optional<ChildProcess> wm;
  if (withWm) {
    // The system's default configuration: no user configuration folder.
    std::vector<std::string> env = Environment(display);
    env.push_back("XDG_CONFIG_HOME=/nonexistent/tolvane-wm-test");
    for (const std::string& e : manager->env) {
      std::erase_if(env, [&](const std::string& old) { return old.rfind(e.substr(0, e.find('=') + 1), 0) == 0; });
      env.push_back(e);
    }
    std::vector<std::string> args = manager->args;
    if (manager->config) {
      configDir.emplace("tolvane-wm-");
      if (!configDir->Ok()) return {false, false, "no folder for the window manager's configuration"};
      std::string text = manager->config;
      const std::string& dir = configDir->Path();
      for (std::size_t at = text.find("{dir}"); at != std::string::npos; at = text.find("{dir}", at + dir.size()))
        text.replace(at, 5, dir);
      args.push_back(configDir->Write("config", text));
    }
    wm.emplace(wmPath, args, env);
    if (!wm->Started()) return {false, false, std::string(manager->name) + " did not start"};
    const std::string why =
        WaitForWindowManager(":" + display, std::chrono::milliseconds(kWaitMs), manager->announces);
    if (!why.empty()) return {false, false, why};
  }

  // The child knows the manager it runs under by the same variable.
  std::vector<std::string> testEnv = Environment(display);
  if (withWm) {
    std::erase_if(testEnv, [](const std::string& e) { return e.rfind("TOLVANE_TEST_WM=", 0) == 0; });
    testEnv.push_back(std::string("TOLVANE_TEST_WM=") + manager->name);
  }
  ChildProcess test("/proc/self/exe",
                    {program, "--gtest_also_run_disabled_tests", "--gtest_filter=" + filter}, testEnv);
  if (!test.Started()) return {false, false, "the test process did not start"};
  // Below the test run's time-out (ctest --timeout 600), above a few of the child's waits.
  const std::optional<int> status = test.Wait(std::chrono::seconds(540));
  if (!status) return {false, false, "the test on the X server did not end in time"};
  if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 0)
    return {false, false, "the test on the X server failed (see its output above)"};
  return {false, true, ""};
}

}  // namespace

XvfbRun RunTestUnderXvfb(const std::string& program, const std::string& filter) {
  return RunOnPrivateServer(program, filter, false);
}

XvfbRun RunTestUnderWindowManager(const std::string& program, const std::string& filter,
                                  const std::string& Manager) {
  return RunOnPrivateServer(program, filter, true, Manager);
}

std::string WindowManagerName() {
  const char* chosen = std::getenv("TOLVANE_TEST_WM");
  return chosen && *chosen ? chosen : "openbox";
}

bool RunEventsUntil(const std::function<bool()>& test, int boundMs) {
  const QDeadlineTimer deadline(boundMs);
  while (!test()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ProcessMessages();
    // What the program asked of the server is sent before the test reads the server again (a
    // loop that never blocks does not flush Qt's requests by itself).
    QGuiApplication::sync();
  }
  return true;
}

std::uint32_t ScreenPixel(int x, int y) {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return 0;
  const QImage shot = screen->grabWindow(0, x, y, 1, 1).toImage();
  return shot.isNull() ? 0 : shot.pixel(0, 0) & 0xFFFFFF;
}

bool SaveScreenPng(int x, int y, int w, int h, const std::string& path) {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return false;
  const QPixmap shot = screen->grabWindow(0, x, y, w, h);
  return !shot.isNull() && shot.save(QString::fromStdString(path), "PNG");
}

bool WindowExposed(HWND hwnd) {
  QWidget* f = impl::FrameWidgetOf(hwnd);
  return f && f->windowHandle() && f->windowHandle()->isExposed();
}

}  // namespace pl::testkit
