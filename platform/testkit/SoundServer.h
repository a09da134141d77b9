#pragma once
// Sound servers for tests (tests only). PrivateSoundServer is a PulseAudio server of the test's
// own, with a null sink, on a socket in the test's folder: Stop() (SIGSTOP) makes it a server
// that no longer answers, as a hung daemon is, and Continue() lets it answer again.
// SilentSoundServer is a socket that takes connections and never answers, as a server hung from
// the start or a network server that never replies. Use() points SDL's PulseAudio driver at one;
// SDL reads the variables when its audio starts, so Use() comes before anything in the process
// has started SDL's audio (a test run by RunTestInOwnProcess). Threads: the test's main thread;
// Continue and Close also on ReturnsWithin's watch (TestWait.h), while the main thread waits.

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/testkit/ChildProcess.h"
#include "platform/testkit/TestWait.h"

namespace pl::testkit {

// How long a call may take before it counts as held up by a server that does not answer: far
// above what the program's own bounds add up to (an open waits at most 2 s for the output's
// answer), and below the 30 s after which the server's client library gives up by itself.
inline constexpr std::chrono::milliseconds kHeldUpBound{15000};

// Calls `call` on this thread: true when it returns before a server that does not answer could
// have let it go (within kHeldUpBound). `release` makes the server answer (or go) after that
// bound, so that a held call ends.
inline bool NotHeldUp(const std::function<void()>& call, const std::function<void()>& release) {
  return ReturnsWithin(call, kHeldUpBound, release);
}

// Points SDL's audio at the server on `socket`.
inline void UseSoundServer(const std::string& socket) {
  ::setenv("SDL_AUDIODRIVER", "pulseaudio", 1);
  ::setenv("PULSE_SERVER", ("unix:" + socket).c_str(), 1);
}

// The address of the socket at the path `socket`; false when the path is too long for one.
inline bool UnixAddress(const std::string& socket, sockaddr_un& address) {
  address = {};
  if (socket.size() >= sizeof address.sun_path) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, socket.c_str(), socket.size() + 1);
  return true;
}

// A connection to `socket`; -1 when none is had.
inline int ConnectUnixSocket(const std::string& socket) {
  sockaddr_un address;
  if (!UnixAddress(socket, address)) return -1;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

class PrivateSoundServer {
 public:
  static constexpr const char* kProgram = "/usr/bin/pulseaudio";
  static bool Installed() {
    struct stat info {};
    return ::stat(kProgram, &info) == 0;
  }

  // Starts the server and waits up to `bound` until it takes connections.
  PrivateSoundServer(const std::string& folder, std::chrono::milliseconds bound) : socket_(folder + "/native") {
    if (!Installed()) return;
    const std::string config = folder + "/config";
    ::mkdir(config.c_str(), 0700);
    server_ = std::make_unique<ChildProcess>(
        kProgram,
        std::vector<std::string>{"pulseaudio", "-n", "--daemonize=no", "--use-pid-file=no", "--exit-idle-time=-1",
                                 "--disable-shm=yes", "--realtime=no", "--high-priority=no", "--log-target=stderr",
                                 "--log-level=error", "-L", "module-null-sink",
                                 "-L", "module-native-protocol-unix auth-anonymous=1 socket=" + socket_},
        std::vector<std::string>{"HOME=" + folder, "XDG_RUNTIME_DIR=" + folder, "XDG_CONFIG_HOME=" + config,
                                 "PATH=/usr/bin:/bin"});
    if (!server_->Started()) return;
    const auto end = std::chrono::steady_clock::now() + bound;
    while (std::chrono::steady_clock::now() < end) {
      const int fd = ConnectUnixSocket(socket_);
      if (fd >= 0) {
        ::close(fd);
        ok_ = true;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  ~PrivateSoundServer() {
    if (server_) server_->Signal(SIGCONT);  // a stopped server takes its end
  }
  PrivateSoundServer(const PrivateSoundServer&) = delete;
  PrivateSoundServer& operator=(const PrivateSoundServer&) = delete;

  // False when the server is not installed or did not come up.
  bool Ok() const { return ok_; }
  void Use() const { UseSoundServer(socket_); }
  void Stop() { server_->Signal(SIGSTOP); }
  void Continue() { server_->Signal(SIGCONT); }

 private:
  std::string socket_;
  std::unique_ptr<ChildProcess> server_;
  bool ok_ = false;
};

class SilentSoundServer {
 public:
  explicit SilentSoundServer(const std::string& folder) : socket_(folder + "/silent") {
    sockaddr_un address;
    if (!UnixAddress(socket_, address)) return;
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Never accepted: a connection waits in the queue, and what it writes is never read.
    if (fd_ >= 0 && (::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
                     ::listen(fd_, 64) != 0)) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~SilentSoundServer() { Close(); }
  SilentSoundServer(const SilentSoundServer&) = delete;
  SilentSoundServer& operator=(const SilentSoundServer&) = delete;

  bool Ok() const { return fd_ >= 0; }
  void Use() const { UseSoundServer(socket_); }
  // Waits up to `bound` until a client has connected (its connection waits, never accepted).
  bool WaitConnected(std::chrono::milliseconds bound) const {
    pollfd p{fd_, POLLIN, 0};
    return fd_ >= 0 && ::poll(&p, 1, static_cast<int>(bound.count())) == 1;
  }
  // Ends the silence: the socket closes, and the connections waiting on it fail (as would any
  // later one), so that what waits for an answer goes on.
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  std::string socket_;
  int fd_ = -1;
};

}  // namespace pl::testkit
