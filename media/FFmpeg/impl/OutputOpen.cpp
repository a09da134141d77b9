// Opening an output's file at its name; see OutputOpen.h.
#include "media/FFmpeg/impl/OutputOpen.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <vector>

namespace media::files {

namespace {

// A descriptor closed at the end of its scope.
class TOpenDescriptor {
 public:
  explicit TOpenDescriptor(int AFd) : FFd(AFd) {}
  ~TOpenDescriptor() {
    if (FFd >= 0) ::close(FFd);
  }
  TOpenDescriptor(const TOpenDescriptor&) = delete;
  TOpenDescriptor& operator=(const TOpenDescriptor&) = delete;
  int Get() const { return FFd; }
  int Release() {
    const int fd = FFd;
    FFd = -1;
    return fd;
  }

 private:
  int FFd;
};

// Whether AFound, found in the folder AFolder, is another user's in a sticky folder that others
// may write: neither this process's user (its effective uid, root's too) nor the folder's owner
// owns it. Whoever may write such a folder can put a file there for this program to write into
// (and keep reading it), or a link for it to follow onto a file of this user.
bool OtherUsersInSharedFolder(const struct stat& AFolder, const struct stat& AFound) {
  return (AFolder.st_mode & S_ISVTX) != 0 && (AFolder.st_mode & (S_IWOTH | S_IWGRP)) != 0 &&
         AFound.st_uid != ::geteuid() && AFound.st_uid != AFolder.st_uid;
}

}  // namespace

TOutputOpen OpenOutputName(const String& AName, bool AExclusive) {
  constexpr int kFlags = O_WRONLY | O_CLOEXEC | O_NONBLOCK;
  constexpr int kMaxSteps = 40;  // the system's bound on links followed
  TOutputOpen result;
  const auto fail = [&](int AError) {
    result.Error = AError;
    return result;
  };
  String path = AName;
  for (int step = 0; step < kMaxSteps; ++step) {
    // The folder is held, so that what is looked at below is what lies in it.
    const std::size_t slash = path.rfind('/');
    const String folderName = slash == String::npos ? String(".")
                              : slash == 0          ? String("/")
                                                    : path.substr(0, slash);
    String base = slash == String::npos ? path : path.substr(slash + 1);
    if (base.empty()) base = ".";  // a name ending in '/': the folder itself, which fails as one
    const TOpenDescriptor folder(::open(folderName.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() < 0) return fail(errno);
    const int fd = ::openat(folder.Get(), base.c_str(), kFlags | O_CREAT | O_EXCL, 0666);
    if (fd >= 0) {
      result.Fd = fd;
      result.Made = path;
      return result;
    }
    if (errno != EEXIST || AExclusive) return fail(errno);
    // What is at the name, a link not followed; opening it this way changes nothing.
    const TOpenDescriptor found(
        ::openat(folder.Get(), base.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (found.Get() < 0) {
      if (errno == ENOENT) continue;  // gone since: made there next
      return fail(errno);
    }
    struct stat folderInfo {}, foundInfo {};
    if (::fstat(folder.Get(), &folderInfo) != 0 || ::fstat(found.Get(), &foundInfo) != 0)
      return fail(errno);
    const bool link = S_ISLNK(foundInfo.st_mode);
    if (OtherUsersInSharedFolder(folderInfo, foundInfo)) {
      result.Refused =
          pl::Format("%s: the output name %s another user's %s in a shared folder",
                     {AName, path == AName ? "is" : "leads to", link ? "link" : "file"});
      return fail(EACCES);
    }
    if (link) {  // followed here (to nothing: its target is made next), read from its own folder
      std::vector<char> target(PATH_MAX);
      const ssize_t length = ::readlinkat(found.Get(), "", target.data(), target.size());
      if (length < 0) return fail(errno);
      if (length == 0) return fail(ENOENT);
      if (static_cast<std::size_t>(length) >= target.size()) return fail(ENAMETOOLONG);
      const String to(target.data(), static_cast<std::size_t>(length));
      path = to.front() == '/' || slash == String::npos ? to : path.substr(0, slash + 1) + to;
      continue;
    }
    TOpenDescriptor opened(::openat(folder.Get(), base.c_str(), kFlags | O_NOFOLLOW));
    if (opened.Get() < 0) {
      if (errno == ENOENT || errno == ELOOP) continue;  // gone, or turned into a link, since
      return fail(errno);
    }
    struct stat openedInfo {};
    if (::fstat(opened.Get(), &openedInfo) != 0) return fail(errno);
    // Another file put at the name since is looked at afresh.
    if (openedInfo.st_dev != foundInfo.st_dev || openedInfo.st_ino != foundInfo.st_ino) continue;
    result.Fd = opened.Release();
    return result;
  }
  return fail(ELOOP);
}

}  // namespace media::files
