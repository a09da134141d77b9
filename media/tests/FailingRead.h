#pragma once
// A source whose reads fail midway, as on a failing disk or a network share that went away:
// once a given number of further bytes has been read from an opened input, each read of it gives
// AVERROR(EIO). It wraps the read callback of the input's AVIOContext, so the demuxer, its
// buffers and its file stay as the engine opened them; nothing is preloaded or mounted.
//
// Ownership: the object changes the context it is given for good (the engine closes the input at
// the end of its run); once the object is destroyed every read of that input fails at once.
// Threads: make and destroy it on one thread; meanwhile any one thread may read the input.

#include <atomic>
#include <cstdint>

struct AVFormatContext;

namespace media::testmedia {

class TFailingRead {
 public:
  // Reads of `ic` fail once `bytes` more bytes have been read from it.
  TFailingRead(AVFormatContext* ic, std::int64_t bytes);
  ~TFailingRead();
  TFailingRead(const TFailingRead&) = delete;
  TFailingRead& operator=(const TFailingRead&) = delete;

  // A read has been refused.
  bool Failed() const { return failed_; }

 private:
  using TReadPacket = int (*)(void* opaque, std::uint8_t* buffer, int size);
  static int Read(void* opaque, std::uint8_t* buffer, int size);

  void* opaque_;
  TReadPacket read_;
  std::int64_t left_;  // under the wrappers' lock
  std::atomic<bool> failed_{false};
};

}  // namespace media::testmedia
