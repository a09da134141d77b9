#pragma once
// A folder on a read-only file system, for tests of what writing there reports (EROFS). Root may
// write wherever permissions forbid, so a read-only mount is the only way to get the error. A
// child process mounts an empty read-only tmpfs over `folder` in a mount namespace of its own
// (and a user namespace when it lacks the privilege); the folder is reached through that
// process's root, "/proc/<pid>/root/<folder>". Where the system allows neither, Available() is
// false and Why() says what failed.
//
// Ownership: the object owns the child; the destructor ends it and waits for it. Threads: make
// and destroy it on one thread; the path may be used from any thread while it lives.

#include <sys/types.h>

#include "platform/core/String.h"

namespace media::testmedia {

class TReadOnlyFolder {
 public:
  // `folder` must exist; it is left unchanged for everyone but the child.
  explicit TReadOnlyFolder(const pl::String& folder);
  ~TReadOnlyFolder();
  TReadOnlyFolder(const TReadOnlyFolder&) = delete;
  TReadOnlyFolder& operator=(const TReadOnlyFolder&) = delete;

  bool Available() const { return !path_.empty(); }
  const pl::String& Why() const { return why_; }
  // The folder as the child sees it: read-only and empty.
  const pl::String& Path() const { return path_; }

 private:
  pid_t child_ = -1;
  int hold_ = -1;  // the child runs until this end of its pipe is closed
  pl::String path_;
  pl::String why_;
};

}  // namespace media::testmedia
