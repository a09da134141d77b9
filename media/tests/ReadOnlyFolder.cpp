#include "media/tests/ReadOnlyFolder.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

namespace media::testmedia {
namespace {

// The child's steps, in order; the byte it reports is the index of the first that failed.
constexpr const char* kSteps[] = {"unshare", "setgroups", "uid_map", "gid_map",
                                  "private mounts", "mount"};
constexpr char kReady = 100;

bool WriteText(const char* file, const char* text) {
  const int fd = ::open(file, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const auto length = static_cast<ssize_t>(std::strlen(text));
  const bool ok = ::write(fd, text, static_cast<size_t>(length)) == length;
  return ::close(fd) == 0 && ok;
}

// Runs in the forked child, which has one thread: system calls only, nothing allocated.
[[noreturn]] void ChildMain(int report, int hold, const char* folder, const char* uidMap,
                            const char* gidMap, unsigned long flags, const char* options) {
  char step = 0;
  const auto fail = [&] {
    (void)!::write(report, &step, 1);
    ::_exit(1);
  };
  if (::unshare(CLONE_NEWNS) != 0) {
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) fail();
    step = 1;
    if (!WriteText("/proc/self/setgroups", "deny")) fail();
    step = 2;
    if (!WriteText("/proc/self/uid_map", uidMap)) fail();
    step = 3;
    if (!WriteText("/proc/self/gid_map", gidMap)) fail();
  }
  step = 4;
  if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) fail();
  step = 5;
  if (::mount("tolvane-test", folder, "tmpfs", flags, options) != 0) fail();
  step = kReady;
  (void)!::write(report, &step, 1);
  char byte;
  while (::read(hold, &byte, 1) < 0 && errno == EINTR) {
  }
  ::_exit(0);
}

}  // namespace

TMountedFolder::TMountedFolder(const pl::String& folder, bool readOnly, int sizeKiB) {
  const unsigned long flags = MS_NOSUID | MS_NODEV | (readOnly ? MS_RDONLY : 0);
  char options[64];
  std::snprintf(options, sizeof options, "size=%dk", sizeKiB);
  char uidMap[64];
  char gidMap[64];
  std::snprintf(uidMap, sizeof uidMap, "0 %u 1", static_cast<unsigned>(::getuid()));
  std::snprintf(gidMap, sizeof gidMap, "0 %u 1", static_cast<unsigned>(::getgid()));
  int report[2];
  int hold[2];
  if (::pipe2(report, O_CLOEXEC) != 0) {
    why_ = "pipe failed";
    return;
  }
  if (::pipe2(hold, O_CLOEXEC) != 0) {
    ::close(report[0]);
    ::close(report[1]);
    why_ = "pipe failed";
    return;
  }
  child_ = ::fork();
  if (child_ == 0) {
    ::close(report[0]);
    ::close(hold[1]);
    ChildMain(report[1], hold[0], folder.c_str(), uidMap, gidMap, flags, options);
  }
  ::close(report[1]);
  ::close(hold[0]);
  hold_ = hold[1];
  if (child_ < 0) {
    ::close(report[0]);
    why_ = "fork failed";
    return;
  }
  char step = 0;
  ssize_t got;
  while ((got = ::read(report[0], &step, 1)) < 0 && errno == EINTR) {
  }
  ::close(report[0]);
  if (got == 1 && step == kReady) {
    path_ = "/proc/" + std::to_string(child_) + "/root" + folder;
    return;
  }
  why_ = got == 1 && step >= 0 && step < static_cast<char>(std::size(kSteps))
             ? pl::String(kSteps[static_cast<int>(step)]) + " is not permitted here"
             : pl::String("the helper process ended early");
}

TMountedFolder::~TMountedFolder() {
  if (hold_ >= 0) ::close(hold_);
  if (child_ > 0) {
    int status = 0;
    while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
    }
  }
}

}  // namespace media::testmedia
