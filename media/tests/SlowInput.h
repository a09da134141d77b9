#pragma once
// An input that takes as long to open as a test wants: a named pipe that a feeder thread fills
// with a file's bytes one at a time, slowly, so that the libraries' open of it is still reading
// when the test interrupts it. A head of the file may go at once: the reader then gets through
// what the head holds (a container's header) and waits in the reads after it. The feeder ends when the reader closes the pipe, or gives up after
// its limit (then GaveUp() is true: nothing interrupted the open). Writing into a closed pipe must
// not end the process: the constructor makes the process ignore SIGPIPE.
//
// Ownership: the object owns the pipe and the feeder; the destructor ends and joins the feeder.
// Threads: make and destroy it on one thread; Path may be opened on any thread.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <thread>

#include "platform/core/String.h"
#include "platform/core/Threads.h"

namespace media::testmedia {

class TSlowInput {
 public:
  // Makes the pipe `name` in `folder` and feeds it the bytes of `source` (then zeros): the first
  // `headBytes` at once, the rest one byte every `stepMs`, for at most `limitMs`.
  TSlowInput(const pl::String& folder, const pl::String& name, const pl::String& source,
             int stepMs = 50, int limitMs = 30000, std::size_t headBytes = 0);
  ~TSlowInput();
  TSlowInput(const TSlowInput&) = delete;
  TSlowInput& operator=(const TSlowInput&) = delete;

  const pl::String& Path() const { return path_; }
  bool Ok() const { return ok_; }
  // The reader closed the pipe before the feeder's limit.
  bool ReaderClosed() const { return readerClosed_; }
  bool GaveUp() const { return gaveUp_; }
  // Set once the reader has taken every byte of the head out of the pipe.
  pl::TEvent& HeadTaken() { return headTaken_; }

 private:
  void Feed(pl::String source, int stepMs, int limitMs, std::size_t headBytes);
  // Writes the head into the pipe and waits until the reader has taken it; false when the
  // reader went, the limit passed or the feeder was stopped first.
  bool FeedHead(int fd, const char* head, std::size_t size,
                std::chrono::steady_clock::time_point limit);

  pl::String path_;
  bool ok_ = false;
  std::atomic<bool> stop_{false};
  std::atomic<bool> readerClosed_{false};
  std::atomic<bool> gaveUp_{false};
  pl::TEvent headTaken_{true, false};
  std::thread feeder_;
};

}  // namespace media::testmedia
