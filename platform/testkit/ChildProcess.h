#pragma once
// Child processes of a test (tests only): a program started with a bound on every wait, and a
// hidden test of this program run in a process of its own. Threads: the test's main thread.

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace pl::testkit {

// A NULL-terminated argv or envp over strings that outlive it.
inline std::vector<char*> CStrings(std::vector<std::string>& strings) {
  std::vector<char*> list;
  for (std::string& s : strings) list.push_back(s.data());
  list.push_back(nullptr);
  return list;
}

// A child process started with everything prepared before the fork (the child only calls
// async-signal-safe functions before exec). A helper thread notes its end without reaping it,
// so every wait is bounded and a kill never reaches a recycled pid. The destructor stops and
// reaps the process on every path; the child also gets SIGTERM when this process dies.
class ChildProcess {
 public:
  // keepFd: a descriptor the child keeps open across exec (-1: none).
  ChildProcess(const std::string& program, std::vector<std::string> args, std::vector<std::string> env,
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
  ~ChildProcess() { Stop(); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  // Waits up to `bound` for the process to end; its wait status, or nothing if it runs on.
  std::optional<int> Wait(std::chrono::milliseconds bound) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      if (!cv_.wait_for(lock, bound, [this] { return ended_; })) return std::nullopt;
    }
    return Reap();
  }
  // Sends `sig` unless the process has ended.
  void Signal(int sig) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!ended_) ::kill(pid_, sig);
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

// Runs the hidden test `filter` of this program (`--gtest_also_run_disabled_tests`) in a new
// process, with this one's environment but for what would steer its output (GTEST_*): for a test
// that needs a library started afresh (SDL's audio on another driver). Empty when it passed;
// else why not (its output shows above). A filter that matches no test fails.
inline std::string RunTestInOwnProcess(const std::string& filter,
                                       std::chrono::seconds bound = std::chrono::seconds(540)) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::string entry = *e; entry.rfind("GTEST_", 0) != 0) env.push_back(entry);
  // The child's report says how many tests it ran.
  std::string report = "/tmp/own-process-XXXXXX";
  const int reportFd = ::mkstemp(report.data());
  if (reportFd < 0) return "no file for the test process's report";
  ::close(reportFd);
  struct TRemove {
    const std::string& path;
    ~TRemove() { ::unlink(path.c_str()); }
  } remove{report};
  ChildProcess test("/proc/self/exe",
                    {"test", "--gtest_also_run_disabled_tests", "--gtest_filter=" + filter, "--gtest_output=xml:" + report},
                    env);
  if (!test.Started()) return "the test process did not start";
  const std::optional<int> status = test.Wait(bound);
  if (!status) return "the test process did not end in time";
  if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 0) return "the test failed in its own process";
  std::ifstream in(report);
  const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t suites = xml.find("<testsuites ");
  const std::size_t tests = suites == std::string::npos ? suites : xml.find(" tests=\"", suites);
  if (tests == std::string::npos) return "the test process wrote no report";
  if (std::strtol(xml.c_str() + tests + 8, nullptr, 10) <= 0) return "no test matches " + filter;
  return {};
}

}  // namespace pl::testkit
