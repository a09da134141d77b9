#pragma once
// A stand-in for the desktop's opener (tests only): a "xdg-open" script first in PATH (through
// the environment source) and the desktop's opener installed as the shell's seam, so the real
// opener path runs in an offscreen process too. The script records each run and ends with the
// exit status set ("kill": it kills itself); while held, it waits before it ends (at most the
// tests' bound, so a caller that waited for it would not hang). The waits run
// the UI thread's loop (Qt events and the main-thread queue), where the opener's end is heard.
// Threads: the test's main thread; nest it inside other ScopedEnvironments in LIFO order.

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/shell/ShellOps.h"
#include "platform/core/Threads.h"
#include "platform/sys/Environment.h"
#include "platform/testkit/TestFiles.h"
#include "platform/testkit/TestWait.h"
#include "platform/win/MessageLoop.h"

namespace pl::testkit {

class ScopedStandInOpener {
 public:
  explicit ScopedStandInOpener(const std::string& AExitStatus) {
    SetExitStatus(AExitStatus);
    const std::string script = dir_.Write(
        "xdg-open",
        "#!/bin/sh\n"
        "d='" + dir_.Path() + "'\n"
        "echo $$ >> \"$d/pids\"\n"
        "printf '%s|%s\\n' \"$#\" \"$1\" >> \"$d/runs\"\n"
        "n=0\n"
        "while [ -e \"$d/hold\" ] && [ $n -lt " + std::to_string(kWaitMs / 10) +
            " ]; do sleep 0.01; n=$((n+1)); done\n"
        "s=$(cat \"$d/status\")\n"
        "[ \"$s\" = kill ] && kill -9 $$\n"
        "exit \"$s\"\n");
    ::chmod(script.c_str(), 0755);
    const String path = GetEnvironmentVariable("PATH");
    env_ = std::make_unique<ScopedEnvironment>(
        ScopedEnvironment::Overrides{{"PATH", dir_.Path() + (path.empty() ? "" : ":" + path)}});
    previous_ = SetShellOpener(&DesktopShellOpener());
  }
  ~ScopedStandInOpener() {
    SetShellOpener(previous_);
    Hold(false);
  }
  ScopedStandInOpener(const ScopedStandInOpener&) = delete;
  ScopedStandInOpener& operator=(const ScopedStandInOpener&) = delete;

  // The status of the runs that end from now on: a number, or "kill".
  void SetExitStatus(const std::string& AExitStatus) { dir_.Write("status", AExitStatus + "\n"); }
  // While held, a run waits before it ends.
  void Hold(bool AHeld) {
    if (AHeld)
      dir_.Write("hold", "");
    else
      std::remove(dir_.Path("hold").c_str());
  }
  // Each run so far: "<argument count>|<first argument>".
  std::vector<std::string> Runs() const { return Lines("runs"); }
  // Whether every run so far has ended and been reaped: no process entry is left, not even a
  // zombie's.
  bool Reaped() const {
    struct stat st {};
    for (const std::string& pid : Lines("pids"))
      if (::stat(("/proc/" + pid).c_str(), &st) == 0) return false;
    return true;
  }
  // Runs the loop until ADone answers true (false past the tests' bound).
  static bool PumpUntil(const std::function<bool()>& ADone) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    while (!ADone()) {
      if (std::chrono::steady_clock::now() > limit) return false;
      ProcessMessages();
      Sleep(2);
    }
    return true;
  }
  // Waits for ACount runs in all, for their ends, and for what their ends queued to have run.
  bool WaitForEnds(std::size_t ACount) {
    const bool ended = PumpUntil([&] { return Runs().size() >= ACount && Reaped(); });
    ProcessMessages();
    return ended;
  }

 private:
  std::vector<std::string> Lines(const std::string& AName) const {
    std::vector<std::string> lines;
    std::ifstream in(dir_.Path(AName));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  TempDir dir_{"tolvane_opener_"};
  std::unique_ptr<ScopedEnvironment> env_;
  ShellOpener* previous_ = nullptr;
};

}  // namespace pl::testkit
