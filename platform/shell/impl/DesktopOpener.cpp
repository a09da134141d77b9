// The desktop's opener: xdg-open as a process of its own, its end heard on the UI thread.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <list>

#include "platform/core/Threads.h"
#include "platform/shell/ShellOps.h"
#include "platform/sys/Environment.h"
#include "platform/win/impl/Wnd.h"

extern char** environ;

namespace pl {
namespace {

// Where the opener is looked for when PATH is unset.
constexpr const char* kOpenerDefaultPath = "/usr/local/bin:/usr/bin:/bin";
// How often the end of an opener is looked for where the system cannot signal it (no pidfd).
constexpr int kOpenerPollMs = 250;

// The first executable "xdg-open" in the folders of PATH; "" when there is none. Only absolute
// folders count: an empty or relative entry would run whatever the current folder holds.
String FindXdgOpen() {
  String path = GetEnvironmentVariable("PATH");
  if (path.empty()) path = kOpenerDefaultPath;
  std::size_t at = 0;
  while (at <= path.size()) {
    std::size_t end = path.find(':', at);
    if (end == String::npos) end = path.size();
    const String folder = path.substr(at, end - at);
    at = end + 1;
    if (folder.empty() || folder[0] != '/') continue;
    const String file = folder + (folder.back() == '/' ? "" : "/") + "xdg-open";
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(file.c_str(), X_OK) == 0)
      return file;
  }
  return "";
}

// A descriptor that turns readable when the process ends; -1 where the system has none.
int OpenProcessFd(pid_t Pid) {
#ifdef SYS_pidfd_open
  return static_cast<int>(::syscall(SYS_pidfd_open, Pid, 0));
#else
  (void)Pid;
  errno = ENOSYS;
  return -1;
#endif
}

// Starts File with the one argument Url: no input, our output streams, none of our other
// descriptors, default signal handling, a session of its own (a terminal's Ctrl+C that ends the
// program leaves the opener and what it starts alone). The process id, or -1.
pid_t SpawnOpener(const String& File, const String& Url) {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  if (posix_spawn_file_actions_init(&actions) != 0) return -1;
  if (posix_spawnattr_init(&attr) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return -1;
  }
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  const bool ready =
      posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0) == 0 &&
      posix_spawn_file_actions_addclosefrom_np(&actions, 3) == 0 &&
      posix_spawnattr_setsigmask(&attr, &none) == 0 &&
      posix_spawnattr_setsigdefault(&attr, &all) == 0 &&
      posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF |
                                          POSIX_SPAWN_SETSID) == 0;
  pid_t pid = -1;
  String name = "xdg-open", arg = Url;
  char* argv[] = {name.data(), arg.data(), nullptr};
  if (ready && posix_spawn(&pid, File.c_str(), &actions, &attr, argv, environ) != 0) pid = -1;
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  return ready ? pid : -1;
}

class TDesktopOpener final : public ShellOpener {
 public:
  bool Open(const String& Url, const TShellOpenFailed& OnFailed) override {
    impl::CheckUiThread("ShellOpener::Open");
    const String file = FindXdgOpen();
    if (file.empty()) return false;
    const pid_t pid = SpawnOpener(file, Url);
    if (pid < 0) return false;
    FRunning.push_back(TRunning{pid, OpenProcessFd(pid), nullptr, OnFailed});
    Watch(&FRunning.back());
    return true;
  }

 private:
  // One opener under way. Trigger (a socket notifier on the process descriptor, else a timer)
  // belongs to the application object, so nothing of Qt outlives it.
  struct TRunning {
    pid_t Pid;
    int ProcessFd;
    QObject* Trigger;
    TShellOpenFailed OnFailed;
    bool Ended = false;
    HINSTANCE Answer = 0;  // a failure's answer, 0 when it opened
  };

  void Watch(TRunning* R) {
    if (R->ProcessFd >= 0) {
      auto* notifier =
          new QSocketNotifier(R->ProcessFd, QSocketNotifier::Read, QCoreApplication::instance());
      QObject::connect(notifier, &QSocketNotifier::activated, notifier, [this, R] { Check(R); });
      R->Trigger = notifier;
    } else {
      auto* timer = new QTimer(QCoreApplication::instance());
      QObject::connect(timer, &QTimer::timeout, timer, [this, R] { Check(R); });
      timer->start(kOpenerPollMs);
      R->Trigger = timer;
    }
  }

  // Reaps the process once it has ended and hands the rest to the main-thread queue, outside the
  // trigger's own signal.
  void Check(TRunning* R) {
    if (R->Ended) return;
    int status = 0;
    pid_t got;
    do {
      got = ::waitpid(R->Pid, &status, WNOHANG);
    } while (got < 0 && errno == EINTR);
    if (got == 0) return;  // still running
    R->Ended = true;
    if (auto* notifier = qobject_cast<QSocketNotifier*>(R->Trigger)) notifier->setEnabled(false);
    if (auto* timer = qobject_cast<QTimer*>(R->Trigger)) timer->stop();
    // Reaped elsewhere (got < 0): the outcome is unknown, taken as opened.
    if (got == R->Pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
      R->Answer = WIFEXITED(status) && WEXITSTATUS(status) == 2 ? SE_ERR_FNF : SE_ERR_NOASSOC;
    Queue([this, R] { Finish(R); });
  }

  void Finish(TRunning* R) {
    delete R->Trigger;
    if (R->ProcessFd >= 0) ::close(R->ProcessFd);
    const TShellOpenFailed onFailed = std::move(R->OnFailed);
    const HINSTANCE answer = R->Answer;
    FRunning.remove_if([R](const TRunning& r) { return &r == R; });
    if (answer && onFailed) onFailed(answer);
  }

  std::list<TRunning> FRunning;  // UI thread
};

}  // namespace

ShellOpener& DesktopShellOpener() {
  // The process's one, never destroyed: openers may still run when the program ends.
  static TDesktopOpener* const opener = new TDesktopOpener;
  return *opener;
}

}  // namespace pl
