#include "media/tests/UnreadPipe.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

namespace media::testmedia {

TUnreadPipe::TUnreadPipe(const pl::String& APath, int ABoundMs) : FPath(APath) {
  ::signal(SIGPIPE, SIG_IGN);
  FOk = ::mkfifo(APath.c_str(), 0600) == 0;
  if (FOk) FReader = std::thread([this, ABoundMs] { Read(ABoundMs); });
}

TUnreadPipe::~TUnreadPipe() {
  {
    std::lock_guard lock(FMutex);
    FDone = true;
  }
  FWake.notify_all();
  if (FReader.joinable()) FReader.join();
}

void TUnreadPipe::Read(int ABoundMs) {
  std::unique_lock lock(FMutex);
  if (FWake.wait_for(lock, std::chrono::milliseconds(ABoundMs), [&] { return FDone; })) return;
  FReleased = true;
  const int fd = ::open(FPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  char buffer[1 << 16];
  while (!FDone) {
    lock.unlock();
    pollfd wait{fd, POLLIN, 0};
    // Nothing to read: no writer yet, or none any more.
    if (::poll(&wait, 1, 50) > 0 && ::read(fd, buffer, sizeof buffer) <= 0) ::usleep(10000);
    lock.lock();
  }
  ::close(fd);
}

}  // namespace media::testmedia
