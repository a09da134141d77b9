#include "app/queue/FileHold.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace app {

namespace {

// Descriptors left free for everything else of the process (the tasks' inputs and outputs, the
// window system, sound): a hold takes no descriptor at or above the limit less these.
constexpr rlim_t kReservedDescriptors = 256;

bool WithinBudget(int AFd) {
  struct rlimit limit {};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return false;
  return limit.rlim_cur == RLIM_INFINITY ||
         (limit.rlim_cur > kReservedDescriptors && static_cast<rlim_t>(AFd) < limit.rlim_cur - kReservedDescriptors);
}

}  // namespace

TFileHold::TFileHold(const String& AName, const media::TFileIdentity& AFile)
    : FHeld(true), FFile(AFile), FName(AName) {
  // Path-only: nothing is read or written, and a pipe or device is not opened.
  const int fd = ::open(AName.c_str(), O_PATH | O_CLOEXEC);
  if (fd < 0) return;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && media::TFileIdentity::Of(info) == AFile && WithinBudget(fd)) FFd = fd;
  else ::close(fd);
}

TFileHold::TFileHold(TFileHold&& AOther) noexcept
    : FHeld(std::exchange(AOther.FHeld, false)),
      FFile(AOther.FFile),
      FName(std::move(AOther.FName)),
      FFd(std::exchange(AOther.FFd, -1)) {}

TFileHold& TFileHold::operator=(TFileHold&& AOther) noexcept {
  if (this != &AOther) {
    Release();
    FHeld = std::exchange(AOther.FHeld, false);
    FFile = AOther.FFile;
    FName = std::move(AOther.FName);
    FFd = std::exchange(AOther.FFd, -1);
  }
  return *this;
}

bool TFileHold::Live() const {
  if (!FHeld) return false;
  if (FFd >= 0) {
    struct stat info {};
    return ::fstat(FFd, &info) == 0 && info.st_nlink > 0;
  }
  media::TFileIdentity at;
  return FileAt(FName, at) && at == FFile;
}

void TFileHold::Release() {
  if (FFd >= 0) ::close(FFd);
  FFd = -1;
  FHeld = false;
}

bool TFileHold::FileAt(const String& AName, media::TFileIdentity& AFile) {
  struct stat info {};
  if (::stat(AName.c_str(), &info) != 0) return false;
  AFile = media::TFileIdentity::Of(info);
  return true;
}

}  // namespace app
