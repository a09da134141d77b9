#pragma once
// Helpers shared by the engine's file, stream and clean-up units. Called on the thread that sets
// up or releases the conversion; the engine's libraries must be loaded.

#include <deque>
#include <utility>

#include "media/FFmpeg/FFmpeg.h"
#include "platform/core/Format.h"

namespace media::files {

// The compliance strictness of a media type's option context (the library's default before the
// option contexts exist).
inline int Strictness(const TFFOptions& opts, AVMediaType type) {
  const AVCodecContext* ctx = type >= 0 && type < 5 ? opts.avcodec_opts[type] : nullptr;
  return ctx ? ctx->strict_std_compliance : FF_COMPLIANCE_NORMAL;
}

// Frees the codec context of every record and empties the list.
inline void FreeStreamCodecs(std::deque<TAVStreamCodec>& records) {
  for (TAVStreamCodec& record : records) ff::avcodec_free_context(&record.ctx);
  records.clear();
}

inline String StreamIndexOver() {
  return pl::Format("stream index over MAX_STREAMS(%d)", {kMaxStreams});
}

// Runs `action` when the scope is left, unless Dismiss was called.
template <class Action>
class TScopeExit {
 public:
  explicit TScopeExit(Action action) : action_(std::move(action)) {}
  ~TScopeExit() {
    if (armed_) action_();
  }
  TScopeExit(const TScopeExit&) = delete;
  TScopeExit& operator=(const TScopeExit&) = delete;
  void Dismiss() { armed_ = false; }

 private:
  Action action_;
  bool armed_ = true;
};

}  // namespace media::files
