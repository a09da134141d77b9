#pragma once
// The benchmark's sources, written with the test-media library: one 1280x720 30 fps clip and
// eight 640x480 30 fps clips, all with stereo sound and of the same length. Written on worker
// threads that are joined before MakeSources returns; called from the main thread.

#include <vector>

#include "bench/ConvertJob.h"
#include "platform/core/String.h"

namespace bench {

struct SourceSet {
  Source hd;                // H.264 + AAC in MP4
  std::vector<Source> sd;   // MPEG-4 + MP3 in AVI
};

inline constexpr int kSdSourceCount = 8;

// Writes the sources into `folder` and probes their durations; raises pl::Exception when a
// source cannot be written or read.
SourceSet MakeSources(const pl::String& folder, double seconds);

}  // namespace bench
