#pragma once
// From the main window's profile fields to a task's records: the input record of a source and the
// output record of its output name. Pure functions; the user-interface thread calls them.

#include "media/FFmpeg/FFmpegTypes.h"
#include "platform/core/String.h"
#include "profiles/ProfileFields.h"

namespace app {

// InitInputOptions, then FileName := the source, FileFormat "mpeg" for a ".dat" source (any
// letter case), TimeStart := Video_TimeStart milliseconds as microseconds (none while it is negative).
media::TInputOptions MakeInputOptions(const pl::String& ASource, const profiles::ProfileFields& AFields);

// InitOutputOptions, then FileName := AOutputName and every profile field that holds a value of
// its own (not empty and not its sentinel: "AUTO", "256", -1000, -2000). The video codec
// "libx264" brings the preset "libx264-default"; "mpeg4" keeps the tag "DX50" or "XVID" only in
// an ".avi" file. A number field that is no number raises pl::EConvertError.
media::TOutputOptions MakeOutputOptions(const pl::String& AOutputName,
                                        const profiles::ProfileFields& AFields);

}  // namespace app
