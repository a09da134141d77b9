#pragma once
// Keeps the process's libxvid encoders apart from one being opened or closed. The library sets up
// its shared tables and routines again whenever one of its encoders is made, under the feet of
// the encoders that are in the middle of a frame, and their pictures come out damaged. So each
// call into a libxvid encoder (a frame in, a packet out) holds the guard shared, and opening or
// freeing a libxvid encoder holds it alone. An open that waits goes before the calls that come
// after it, so the encoders of other conversions keep it waiting one call each at most. Encoders
// of other codecs never touch the guard and keep their parallelism.
//
// Lock order: the guard before AVCodecLock. Nothing is waited for while the guard is held shared
// (the muxer writes outside it). One guard for the process, never destroyed.
// Threads: any; on the main thread a wait serves the calls queued for it, since the holder may be
// waiting for one of them (the libraries' log lines go to the main thread).

#include "media/FFmpegLoader/FFmpegBinding.h"

namespace media::run {

// True for an encoder the guard keeps apart (libxvid).
bool IsGuardedEncoder(const AVCodec* codec);

// Held for one call into an encoder: shared for a libxvid encoder, nothing for another.
class TEncodeGuard {
 public:
  explicit TEncodeGuard(const AVCodecContext* enc);
  ~TEncodeGuard();
  TEncodeGuard(const TEncodeGuard&) = delete;
  TEncodeGuard& operator=(const TEncodeGuard&) = delete;

 private:
  bool held_;
};

// Held around opening or freeing an encoder of `codec`, taken before AVCodecLock: alone for
// libxvid, nothing for another codec (or none).
class TEncoderSetUpGuard {
 public:
  explicit TEncoderSetUpGuard(const AVCodec* codec);
  ~TEncoderSetUpGuard();
  TEncoderSetUpGuard(const TEncoderSetUpGuard&) = delete;
  TEncoderSetUpGuard& operator=(const TEncoderSetUpGuard&) = delete;

 private:
  bool held_;
};

}  // namespace media::run
