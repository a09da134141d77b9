// On a real X server (a private Xvfb, when installed): a frameless window, a per-pixel layered
// window and a no-activate topmost popup are shown, reach the screen and are grabbed back. The
// parent test starts Xvfb and runs the hidden child test in a new process of this program.
#include <gtest/gtest.h>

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
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/gfx/Gdi.h"
#include "platform/win/Input.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/impl/Wnd.h"
#include "platform/win/tests/InputTestWindows.h"

using namespace pl;
using namespace inputtest;

namespace {

// A NULL-terminated argv or envp over strings that outlive it.
std::vector<char*> CStrings(std::vector<std::string>& strings) {
  std::vector<char*> list;
  for (std::string& s : strings) list.push_back(s.data());
  list.push_back(nullptr);
  return list;
}

// A child process started with everything prepared before the fork (the child only calls
// async-signal-safe functions before exec). A helper thread notes its end without reaping it,
// so every wait is bounded and a kill never reaches a recycled pid. The destructor stops and
// reaps the process on every path; the child also gets SIGTERM when this process dies.
class Child {
 public:
  // keepFd: a descriptor the child keeps open across exec (-1: none).
  Child(const std::string& program, std::vector<std::string> args, std::vector<std::string> env,
        int keepFd = -1) {
    const std::vector<char*> argv = CStrings(args);
    const std::vector<char*> envp = CStrings(env);
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGTERM);
      if (::getppid() != parent) ::_exit(126);
      if (keepFd >= 0) ::fcntl(keepFd, F_SETFD, 0);
      ::execve(program.c_str(), argv.data(), envp.data());
      ::_exit(127);
    }
    if (pid_ > 0) reaper_ = std::thread([this] { NoteEnd(); });
  }
  ~Child() { Stop(); }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool Started() const { return pid_ > 0; }
  // Waits up to `bound` for the process to end; its wait status, or nothing if it runs on.
  std::optional<int> Wait(std::chrono::milliseconds bound) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      if (!cv_.wait_for(lock, bound, [this] { return ended_; })) return std::nullopt;
    }
    return Reap();
  }
  // Asks the process to end, kills it if it lingers, and reaps it.
  void Stop() {
    if (pid_ <= 0) return;
    Signal(SIGTERM);
    {
      std::unique_lock<std::mutex> lock(mutex_);
      if (!cv_.wait_for(lock, std::chrono::seconds(10), [this] { return ended_; }))
        ::kill(pid_, SIGKILL);  // still unreaped under the lock: the pid is ours
    }
    Reap();
  }

 private:
  void NoteEnd() {
    siginfo_t info{};
    const auto id = static_cast<id_t>(pid_);
    while (::waitid(P_PID, id, &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
    }
    std::lock_guard<std::mutex> lock(mutex_);
    ended_ = true;
    cv_.notify_all();
  }
  void Signal(int sig) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!ended_) ::kill(pid_, sig);
  }
  int Reap() {
    if (reaper_.joinable()) reaper_.join();
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    return status;
  }

  pid_t pid_ = -1;
  std::thread reaper_;
  std::mutex mutex_;
  std::condition_variable cv_;
  bool ended_ = false;
};

// Reads the display number Xvfb writes to the descriptor once it accepts clients ("" on failure
// or when it does not come within a generous bound).
std::string ReadDisplayNumber(int fd) {
  std::string number;
  const QDeadlineTimer deadline(30000);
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
// buffers without a terminator, which strict string checks report as overflows.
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
    env.push_back((asan.empty() ? std::string("ASAN_OPTIONS=") : asan + ":") +
                  "strict_string_checks=0");
  }
  return env;
}

TEST(XvfbSmokeTest, WindowsShowAndGrabOnARealXServer) {
  const std::string xvfb = QStandardPaths::findExecutable("Xvfb").toStdString();
  if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed";
  int fds[2];
  ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
  // -displayfd: the server picks a free display itself, so parallel runs never collide.
  Child server(xvfb,
               {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "800x600x24",
                "-nolisten", "tcp"},
               Environment(), fds[1]);
  ::close(fds[1]);
  const std::string display = server.Started() ? ReadDisplayNumber(fds[0]) : std::string();
  ::close(fds[0]);
  ASSERT_FALSE(display.empty()) << "Xvfb did not start";

  Child test("/proc/self/exe",
             {"pl_win_tests", "--gtest_also_run_disabled_tests",
              "--gtest_filter=XvfbSmokeChild.DISABLED_ShowAndGrab"},
             Environment(display));
  ASSERT_TRUE(test.Started());
  const std::optional<int> status = test.Wait(std::chrono::seconds(180));
  ASSERT_TRUE(status) << "the test on the X server did not end in time";
  ASSERT_TRUE(WIFEXITED(*status));
  EXPECT_EQ(WEXITSTATUS(*status), 0) << "the test on the X server failed (see its output above)";
}

// ---- The child (runs only under the parent above) ------------------------------------------

// Runs events until the test holds or a generous bound passes (the server works on its own).
bool RunEventsUntil(const std::function<bool()>& test) {
  const QDeadlineTimer deadline(20000);
  while (!test()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ProcessMessages();
  }
  return true;
}

QRgb ScreenPixel(int x, int y) {
  const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0, x, y, 1, 1).toImage();
  return shot.isNull() ? 0 : shot.pixel(0, 0) & 0xFFFFFF;
}

QWidget* Frame(HWND h) { return impl::FrameWidgetOf(h); }

// Fills the DC's rect (0, 0, width, height) with one colour.
void FillWith(HDC dc, int width, int height, COLORREF color) {
  const HBRUSH brush = CreateSolidBrush(color);
  const RECT r = Rect(0, 0, width, height);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

bool Exposed(HWND h) {
  QWidget* f = Frame(h);
  return f && f->windowHandle() && f->windowHandle()->isExposed();
}

TEST(XvfbSmokeChild, DISABLED_ShowAndGrab) {
  ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));

  // A frameless top-level painted outside WM_PAINT.
  const HWND plain = MakeTop(Bounds(40, 40, 200, 150));
  ASSERT_TRUE(plain);
  const HDC dc = GetDC(plain);
  FillWith(dc, 200, 150, RGB(255, 0, 0));
  ReleaseDC(plain, dc);
  ASSERT_TRUE(Frame(plain));
  EXPECT_TRUE(Frame(plain)->windowFlags() & Qt::FramelessWindowHint);
  ASSERT_TRUE(RunEventsUntil([&] { return Exposed(plain); }));
  EXPECT_TRUE(RunEventsUntil([&] { return ScreenPixel(140, 110) == 0xFF0000; }))
      << std::hex << ScreenPixel(140, 110);
  EXPECT_EQ(GetActiveWindow(), plain);

  // A per-pixel layered window: half-transparent blue over nothing (no compositor: black).
  const HWND layered = MakeTop(Bounds(300, 40, 100, 100), WS_POPUP, WS_EX_LAYERED);
  std::vector<std::uint32_t> pixels(100 * 100, 0x80000080u);  // premultiplied B = A = 128
  const HBITMAP bmp = CreateBitmap(100, 100, 1, 32, pixels.data());
  const HDC src = CreateCompatibleDC(nullptr);
  const HGDIOBJ old = SelectObject(src, bmp);
  const POINT dst{300, 40}, origin{0, 0};
  const SIZE size{100, 100};
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  ASSERT_TRUE(UpdateLayeredWindow(layered, nullptr, &dst, &size, src, &origin, 0, &blend,
                                  ULW_ALPHA));
  SelectObject(src, old);
  DeleteDC(src);
  DeleteObject(bmp);
  ShowWindow(layered, SW_SHOWNOACTIVATE);
  ASSERT_TRUE(Frame(layered));
  EXPECT_TRUE(Frame(layered)->testAttribute(Qt::WA_TranslucentBackground));
  ASSERT_TRUE(RunEventsUntil([&] { return Exposed(layered); }));
  const std::unique_ptr<TBitmap> grab = testkit::Grab(layered);
  ASSERT_TRUE(grab);
  EXPECT_EQ(*static_cast<const std::uint32_t*>(grab->ScanLine(50)) >> 24, 0x80u);
  EXPECT_TRUE(RunEventsUntil([&] { return (ScreenPixel(350, 90) & 0xFFFF00) == 0; }));

  // A topmost popup that never takes the activation.
  const HWND popup = MakeTop(Bounds(100, 300, 120, 80), WS_POPUP,
                             WS_EX_NOACTIVATE | WS_EX_TOPMOST | WS_EX_TOOLWINDOW);
  SetWindowPos(popup, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ShowWindow(popup, SW_SHOWNOACTIVATE);
  const HDC pdc = GetWindowDC(popup);
  FillWith(pdc, 120, 80, RGB(0, 255, 0));
  ReleaseDC(popup, pdc);
  ASSERT_TRUE(Frame(popup));
  EXPECT_TRUE(Frame(popup)->windowFlags() & Qt::WindowDoesNotAcceptFocus);
  EXPECT_TRUE(Frame(popup)->windowFlags() & Qt::WindowStaysOnTopHint);
  ASSERT_TRUE(RunEventsUntil([&] { return Exposed(popup); }));
  EXPECT_TRUE(RunEventsUntil([&] { return ScreenPixel(160, 340) == 0x00FF00; }));
  EXPECT_EQ(GetActiveWindow(), plain);
  EXPECT_EQ(testkit::GrabPixel(popup, 60, 40), 0x00FF00);

  for (HWND h : {popup, layered, plain}) DestroyWindow(h);
  ProcessMessages();
}

}  // namespace
