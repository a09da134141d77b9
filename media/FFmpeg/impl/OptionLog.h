#pragma once
// Small helpers shared by the engine's option units: logging with the engine as sender and
// looking up the private options of encoders and muxers. Called on the thread that drives the
// engine; the libraries must be loaded for the lookups.

#include "media/FFmpeg/FFmpeg.h"
#include "media/FFmpegLogger/FFmpegLogger.h"

namespace media::options {

inline void Log(pl::TObject* sender, TLogLevel level, const String& message) {
  GetFFLogger()->Log(sender, level, message);
}

// The private option `name` of a class (an encoder's or a muxer's), or null.
inline const AVOption* FindPrivate(const AVClass* privClass, const String& name) {
  if (!privClass) return nullptr;
  return ff::av_opt_find(&privClass, name.c_str(), nullptr, 0, AV_OPT_SEARCH_FAKE_OBJ);
}

}  // namespace media::options
