#include "media/tests/SlowInput.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <iterator>
#include <vector>

namespace media::testmedia {

TSlowInput::TSlowInput(const pl::String& folder, const pl::String& name, const pl::String& source,
                       int stepMs, int limitMs)
    : path_(folder + "/" + name) {
  ::signal(SIGPIPE, SIG_IGN);
  ::unlink(path_.c_str());
  if (::mkfifo(path_.c_str(), 0600) != 0) return;
  ok_ = true;
  feeder_ = std::thread([this, source, stepMs, limitMs] { Feed(source, stepMs, limitMs); });
}

TSlowInput::~TSlowInput() {
  stop_ = true;
  if (feeder_.joinable()) {
    // A feeder still waiting for a reader to open the pipe is let go by a reader of our own.
    const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    feeder_.join();
    if (fd >= 0) ::close(fd);
  }
  if (ok_) ::unlink(path_.c_str());
}

void TSlowInput::Feed(pl::String source, int stepMs, int limitMs) {
  std::ifstream in(source, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const int fd = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC);  // waits for the reader
  if (fd < 0) return;
  const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  for (std::size_t i = 0; !stop_; ++i) {
    if (std::chrono::steady_clock::now() >= limit) {
      gaveUp_ = true;
      break;
    }
    const char byte = i < bytes.size() ? bytes[i] : 0;
    if (::write(fd, &byte, 1) < 0 && errno == EPIPE) {
      readerClosed_ = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(stepMs));
  }
  ::close(fd);
}

}  // namespace media::testmedia
