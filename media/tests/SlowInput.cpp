#include "media/tests/SlowInput.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <iterator>
#include <vector>

namespace media::testmedia {

TSlowInput::TSlowInput(const pl::String& folder, const pl::String& name, const pl::String& source,
                       int stepMs, int limitMs, std::size_t headBytes)
    : path_(folder + "/" + name) {
  ::signal(SIGPIPE, SIG_IGN);
  ::unlink(path_.c_str());
  if (::mkfifo(path_.c_str(), 0600) != 0) return;
  ok_ = true;
  feeder_ = std::thread(
      [this, source, stepMs, limitMs, headBytes] { Feed(source, stepMs, limitMs, headBytes); });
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

bool TSlowInput::FeedHead(int fd, const char* head, std::size_t size,
                          std::chrono::steady_clock::time_point limit) {
  for (std::size_t done = 0; done < size;) {
    const ssize_t n = ::write(fd, head + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      readerClosed_ = errno == EPIPE;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  // The head is taken when the pipe holds nothing more.
  for (int unread = 1; !stop_;) {
    if (::ioctl(fd, FIONREAD, &unread) != 0) return false;
    if (unread == 0) {
      headTaken_.SetEvent();
      return true;
    }
    if (std::chrono::steady_clock::now() >= limit) {
      gaveUp_ = true;
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

void TSlowInput::Feed(pl::String source, int stepMs, int limitMs, std::size_t headBytes) {
  std::ifstream in(source, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const int fd = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC);  // waits for the reader
  if (fd < 0) return;
  const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  headBytes = std::min(headBytes, bytes.size());
  if (headBytes > 0 && !FeedHead(fd, bytes.data(), headBytes, limit)) {
    ::close(fd);
    return;
  }
  for (std::size_t i = headBytes; !stop_; ++i) {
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
