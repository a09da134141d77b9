#pragma once
// A sound output that stops taking data (tests only): SDL's disk driver writing into a FIFO whose
// reader never reads, its pipe made 4 KiB. Once the pipe is full, a device's thread blocks in its
// write, and the device's close, which waits for that thread, waits for good. Drain() is the
// control: from then on the FIFO is read, and every such close ends.
//
// SDL reads the driver's variables when its audio starts, so the output is made before anything
// in the process has started SDL's audio (a test run by RunTestInOwnProcess). Threads: the test's
// main thread; the reader and ReturnsWhileStuck's watch run on threads of the output's, joined
// by the destructor and by ReturnsWhileStuck.

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "platform/testkit/TestWait.h"

namespace pl::testkit {

class StuckAudioOutput {
 public:
  explicit StuckAudioOutput(const std::string& folder) : fifo_(folder + "/audio.fifo") {
    // A writer left when the reader goes gets an error, not the signal that ends the process.
    std::signal(SIGPIPE, SIG_IGN);
    if (::mkfifo(fifo_.c_str(), 0600) != 0) return;
    reader_ = ::open(fifo_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (reader_ < 0) return;
    capacity_ = ::fcntl(reader_, F_SETPIPE_SZ, 4096);
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", fifo_.c_str(), 1);
  }
  ~StuckAudioOutput() {
    Drain();
    stop_ = true;
    if (drainer_.joinable()) drainer_.join();
    if (reader_ >= 0) ::close(reader_);
  }
  StuckAudioOutput(const StuckAudioOutput&) = delete;
  StuckAudioOutput& operator=(const StuckAudioOutput&) = delete;

  bool Ok() const { return reader_ >= 0 && capacity_ > 0; }

  // Waits up to `bound` until a thread of this process is blocked in a write into the full FIFO:
  // from then on, only Drain lets it go on.
  bool WaitStuck(std::chrono::milliseconds bound) {
    const auto end = std::chrono::steady_clock::now() + bound;
    while (!(Full() && WriterBlocked())) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
  }

  // Calls `call` on this thread: true when it returns within `bound`. For one that does not, a
  // watch drains the output after the bound, so that the call can end and the test goes on.
  bool ReturnsWhileStuck(const std::function<void()>& call, std::chrono::milliseconds bound) {
    return ReturnsWithin(call, bound, [this] { Drain(); });
  }

  // From now on the FIFO is read as fast as it is written.
  void Drain() {
    if (drainer_.joinable() || reader_ < 0) return;
    drainer_ = std::thread([this] {
      char buffer[65536];
      while (!stop_) {
        pollfd p{reader_, POLLIN, 0};
        if (::poll(&p, 1, 10) > 0 && ::read(reader_, buffer, sizeof buffer) <= 0)
          std::this_thread::sleep_for(std::chrono::milliseconds(10));  // no writer now
      }
    });
  }

 private:
  bool Full() const {
    int queued = 0;
    return ::ioctl(reader_, FIONREAD, &queued) == 0 && queued >= capacity_;
  }

  // A thread in write() on a descriptor of the FIFO.
  bool WriterBlocked() const {
    struct stat fifo {};
    if (::stat(fifo_.c_str(), &fifo) != 0) return false;
    DIR* tasks = ::opendir("/proc/self/task");
    if (!tasks) return false;
    bool blocked = false;
    while (dirent* task = ::readdir(tasks)) {
      if (task->d_name[0] == '.') continue;
      std::ifstream call(std::string("/proc/self/task/") + task->d_name + "/syscall");
      long number = -1;
      std::string fd;
      if (!(call >> number >> fd) || number != SYS_write) continue;
      struct stat target {};
      const std::string path = "/proc/self/fd/" + std::to_string(std::strtol(fd.c_str(), nullptr, 16));
      if (::stat(path.c_str(), &target) == 0 && target.st_dev == fifo.st_dev && target.st_ino == fifo.st_ino) {
        blocked = true;
        break;
      }
    }
    ::closedir(tasks);
    return blocked;
  }

  std::string fifo_;
  int reader_ = -1;
  int capacity_ = 0;
  std::atomic<bool> stop_{false};
  std::thread drainer_;
};

}  // namespace pl::testkit
