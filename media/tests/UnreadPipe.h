#pragma once
// A named pipe that nothing reads, for outputs that must never wait for a reader. An open for
// writing of a pipe waits until a reader comes: should a writer still wait when the bound has
// passed, a reader of the pipe's own lets it go and takes what it writes until the object goes,
// so that the test fails (Released) rather than hangs. A writer left when that reader closes gets
// EPIPE: the constructor makes the process ignore SIGPIPE.
//
// Ownership: the object owns its reader thread (the pipe's name stays: the test's folder holds
// it). Threads: make and destroy it on one thread; the destructor ends and joins the reader.

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/core/String.h"

namespace media::testmedia {

class TUnreadPipe {
 public:
  // Makes the pipe at APath (Ok() false when it could not).
  TUnreadPipe(const pl::String& APath, int ABoundMs);
  ~TUnreadPipe();
  TUnreadPipe(const TUnreadPipe&) = delete;
  TUnreadPipe& operator=(const TUnreadPipe&) = delete;

  bool Ok() const { return FOk; }
  // The bound passed while the object lived: the pipe got a reader.
  bool Released() const { return FReleased; }

 private:
  void Read(int ABoundMs);

  const pl::String FPath;
  bool FOk = false;
  std::mutex FMutex;
  std::condition_variable FWake;
  bool FDone = false;  // under FMutex
  std::atomic<bool> FReleased{false};
  std::thread FReader;
};

}  // namespace media::testmedia
