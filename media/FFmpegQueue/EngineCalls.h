#pragma once
// A task's records turned into the engine's option calls. An input record, an output record and
// their extra-option texts become an ordered list of TEngineCall values, each naming an engine
// entry point ("OptFormat", "SetIntOption", "ParseOption", ...) or an engine field ("audio_disable",
// "recording_timestamp", ...) with its arguments as text; TFFmpeg::ApplyCalls performs such a
// list in order. A call whose value the engine would ignore (an empty text, an unset number) is
// left out of the list.
//
// The name/value list of one output (a pl::TStringList: case-insensitive names, an empty value
// removes the line) holds the codec, preset, size and filter defaults ("def_vcodec", ...) and the
// per-stream lines of the extra options that the output's extra streams consume in order.
//
// Building is pure apart from reading the current clock (pl::Now) for a time stamp of 0.0; the
// caller owns the lists. Any thread may build calls.

#include <cstdint>
#include <vector>

#include "media/FFmpeg/FFmpegTypes.h"
#include "platform/core/DateTime.h"
#include "platform/core/Lists.h"
#include "platform/core/String.h"

namespace media {

struct TEngineCall {
  String Call;               // engine entry point or field
  std::vector<String> Args;  // numbers in decimal (C locale), floats in their shortest exact form
  // "Call(arg1, arg2)".
  String Text() const;
  bool operator==(const TEngineCall&) const = default;
};
using TEngineCalls = std::vector<TEngineCall>;

// Local date-time to Unix seconds with the standard time-zone bias (daylight saving is not
// applied), rounded to a whole second.
std::int64_t LocalDateTimeToUnixTime(pl::TDateTime ADateTime);

// The lines of an extra-option text (names lower-cased) as ParseOption calls. Skipped: "newvideo",
// "newaudio", "newsubtitle", "apre", "vpre", "spre", "vfilters", "vf", and, unless AWithCodecs,
// "acodec", "vcodec", "scodec", "s".
TEngineCalls ExtOptionCalls(const String& AText, bool AWithCodecs);

// An input record: its ExtOptions with codecs, then the forced format, the start time and the
// program.
TEngineCalls InputOptionsCalls(const TInputOptions& AOptions);

// Fills the list with the record's codec, preset, size and filter defaults, then with the
// per-stream lines of its ExtOptions ("vfilters" counted as "vf"); the first such line of a kind
// is also the default when the record leaves that field empty.
void BuildCodecDefaults(const TOutputOptions& AOptions, pl::TStringList& AList);
// ApplyTarget for a VCD, SVCD or DVD target, with the norm texts of NormType and NormDefault.
TEngineCalls OutputTargetCalls(const TOutputOptions& AOptions);
// The record's own fields, in the fixed order of the output mapping.
TEngineCalls OutputOptionsCalls(const TOutputOptions& AOptions);
// Everything an output record asks for before its output is created, in this order: defaults
// (into AList), target, codecs, presets, extra options without codecs, the record's fields,
// frame size and filters.
TEngineCalls OutputFileCalls(const TOutputOptions& AOptions, pl::TStringList& AList);

// Appends ParseOption for the first pending line named exactly AName (and removes it from the
// list), else for the list's "def_" default of that name when there is one.
void TakeStreamOption(const String& AName, pl::TStringList& AList, TEngineCalls& ACalls);
// The extra streams of an output created from ExtOptions: each "newaudio" takes "acodec" and
// "apre", each "newvideo" "vcodec", "vpre", "s" and "vf", each "newsubtitle" "spre", then adds
// its stream; other lines are ignored.
TEngineCalls StreamOptionCalls(const String& AExtOptions, pl::TStringList& AList);

}  // namespace media
