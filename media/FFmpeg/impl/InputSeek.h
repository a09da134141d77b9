#pragma once
// The seek of an input to the start of a cut. Called on the thread that opens the input, with
// the engine's libraries loaded; the input's interrupt callback ends the reads it makes.

#include <cstdint>

#include "media/FFmpegLoader/FFmpegBinding.h"
#include "platform/core/String.h"

namespace media::files {

// Where the seek left the input, and what its reads found on the way.
struct TStartSeek {
  bool Seeked = false;        // the input was positioned (for the cut, or at its own start)
  bool ReachedStart = false;  // a packet at or after the start was read
  // When the reads went on to the input's end without reaching the start: the end of the last
  // packet read, from the input's start (microseconds); AV_NOPTS_VALUE otherwise.
  std::int64_t End = AV_NOPTS_VALUE;
};

// Positions `ic` for a cut from `timestamp` (microseconds on the input's own clock) so that every
// picture from there on decodes: at or before the key frame from which the decoder shows the
// first picture at or after the start, as a seek in an index of key frames lands. Formats without
// such an index are searched by decoding time stamps, which with reordered pictures lands past
// that key frame (and the decoder then waits for the next one); so the place of each seek is
// checked by reading on from it, and the seek goes further back until it holds, or to the
// input's own start when nothing before the start does.
TStartSeek SeekToStart(AVFormatContext* ic, std::int64_t timestamp);

// The refusal of a cut from `start` (microseconds) of the input `fileName` whose data ends at
// `length`: "%s: the start time %.3f s is past the end of the input (%.3f s)", or "(length
// unknown)" in place of the length when nothing tells it (length 0 or less).
pl::String PastTheEndText(const pl::String& fileName, std::int64_t start, std::int64_t length);

}  // namespace media::files
