#pragma once
// Output settings of a profile-table row for the conversion benchmark: the row's option boxes
// at their default choices, confirmed into the main window's profile fields and copied into a
// task's TOutputOptions the way the add command does. Used on the benchmark's main thread.

#include "media/FFmpeg/FFmpegTypes.h"
#include "platform/core/String.h"

namespace bench {

struct ProfileOutput {
  media::TOutputOptions options;  // FileName is the output's full path
  pl::String caption;             // the row's caption
  pl::String videoCodecName;      // the codec the output must probe with; empty: no video
  pl::String audioCodecName;
};

// The settings of row `code` for `sourceFile`, with the output in `outputFolder`. Raises
// pl::Exception when the table has no such row or its codec has no known probe name.
ProfileOutput ProfileOutputFor(int code, const pl::String& sourceFile, const pl::String& outputFolder);

}  // namespace bench
