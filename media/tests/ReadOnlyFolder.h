#pragma once
// A folder on a file system of its own, for tests of what writing there reports: read-only
// (EROFS; root may write wherever permissions forbid, so a read-only mount is the only way to get
// the error) or small (ENOSPC once it is full). A
// child process mounts an empty tmpfs over `folder` in a mount namespace of its own
// (and a user namespace when it lacks the privilege); the folder is reached through that
// process's root, "/proc/<pid>/root/<folder>". Where the system allows neither, Available() is
// false and Why() says what failed.
//
// Ownership: the object owns the child; the destructor ends it and waits for it. Threads: make
// and destroy it on one thread; the path may be used from any thread while it lives.

#include <sys/types.h>

#include "platform/core/String.h"

namespace media::testmedia {

class TMountedFolder {
 public:
  // `folder` must exist; it is left unchanged for everyone but the child. The mount holds
  // `sizeKiB` KiB.
  TMountedFolder(const pl::String& folder, bool readOnly, int sizeKiB);
  ~TMountedFolder();
  TMountedFolder(const TMountedFolder&) = delete;
  TMountedFolder& operator=(const TMountedFolder&) = delete;

  bool Available() const { return !path_.empty(); }
  const pl::String& Why() const { return why_; }
  // The folder as the child sees it: empty at first.
  const pl::String& Path() const { return path_; }

 private:
  pid_t child_ = -1;
  int hold_ = -1;  // the child runs until this end of its pipe is closed
  pl::String path_;
  pl::String why_;
};

// Read-only and empty.
class TReadOnlyFolder : public TMountedFolder {
 public:
  explicit TReadOnlyFolder(const pl::String& folder) : TMountedFolder(folder, true, 16) {}
};

// Writable, full after `sizeKiB` KiB (a full disk).
class TSmallFolder : public TMountedFolder {
 public:
  TSmallFolder(const pl::String& folder, int sizeKiB) : TMountedFolder(folder, false, sizeKiB) {}
};

}  // namespace media::testmedia
