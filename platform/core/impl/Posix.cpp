#include "platform/core/impl/Posix.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pl::impl {

std::int64_t WriteFully(int fd, const void* data, std::int64_t size) {
  const auto* in = static_cast<const unsigned char*>(data);
  std::int64_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, in + done, static_cast<std::size_t>(size - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += n;
  }
  return done;
}

String ErrorText(int error) {
  char buffer[256];
  return strerror_r(error, buffer, sizeof buffer);
}

}  // namespace pl::impl
