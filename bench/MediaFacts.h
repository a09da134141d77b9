#pragma once
// What the benchmark checks of a source or an output file: its first video and audio codec,
// its duration and the number of video frames it holds (its video packets, read to the end).
// Reads through the probe, whose libraries must be loaded. Any one thread at a time.

#include <cstdint>

#include "platform/core/String.h"

namespace bench {

struct MediaFacts {
  bool ok = false;
  pl::String error;       // why the file could not be read, when !ok
  pl::String videoCodec;  // codec name ("h264"); empty without video
  pl::String audioCodec;
  double seconds = 0;     // the container's duration
  std::int64_t videoFrames = 0;
};

MediaFacts ReadMediaFacts(const pl::String& fileName);

}  // namespace bench
