// An output record's target and own fields as engine calls: one row per field, walked in order.

#include <array>
#include <charconv>
#include <optional>

#include "media/FFmpegQueue/EngineCalls.h"
#include "platform/core/Format.h"
#include "platform/sys/Clock.h"

namespace media {

namespace {

using O = TOutputOptions;
// A row's value as text, or none when the row makes no call for this record.
using TArg = std::optional<String>;

TArg Text(const String& value) { return value; }
TArg NonEmpty(const String& value) { return value.empty() ? TArg() : TArg(value); }
TArg Int(std::int64_t value) { return pl::IntToStr(value); }
TArg Positive(std::int64_t value) { return value > 0 ? Int(value) : TArg(); }
TArg NotNegative(std::int64_t value) { return value >= 0 ? Int(value) : TArg(); }
TArg Time(std::int64_t value) { return value != kNoPtsValue ? Int(value) : TArg(); }
TArg On(bool value) { return value ? TArg("1") : TArg(); }
TArg Flag(bool value) { return value ? "1" : "0"; }

// The shortest text that reads back as the same float.
TArg PositiveReal(float value) {
  if (!(value > 0)) return {};
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return String(buffer, result.ptr);
}

// 0.0 is now, a later moment itself, a negative value no stamp.
TArg Stamp(double value) {
  if (value == 0.0) return Int(LocalDateTimeToUnixTime(pl::Now()));
  if (value > 0) return Int(LocalDateTimeToUnixTime(value));
  return {};
}

struct TOutputRow {
  const char* Call;  // engine entry point or field
  const char* Name;  // option or tag name before the value, or null
  TArg (*Value)(const O&);
};

// clang-format off
constexpr std::array<TOutputRow, 45> kOutputRows{{
    {"OptFormat", nullptr, [](const O& o) { return NonEmpty(o.FileFormat); }},
    {"SetIntOption", "packetsize", [](const O& o) { return Positive(o.PacketSize); }},
    {"SetIntOption", "muxrate", [](const O& o) { return Positive(o.MuxRate); }},
    {"SetMuxMaxDelay", nullptr, [](const O& o) { return PositiveReal(o.MuxDelay); }},
    {"SetMuxPreload", nullptr, [](const O& o) { return PositiveReal(o.MuxPreload); }},
    {"audio_disable", nullptr, [](const O& o) { return On(o.DisableAudio); }},
    {"SetAudioVolume", nullptr, [](const O& o) { return NotNegative(o.AudioVolume); }},
    {"OptAudioChannels", nullptr, [](const O& o) { return Positive(o.AudioChannels); }},
    {"OptAudioRate", nullptr, [](const O& o) { return Positive(o.AudioSampleRate); }},
    {"SetIntOption", "ab", [](const O& o) { return Positive(o.AudioBitrate); }},
    {"SetIntOption", "abt", [](const O& o) { return Positive(o.AudioBitRateTolerance); }},
    {"audio_language", nullptr, [](const O& o) { return Text(o.AudioLanguage); }},
    {"SetAudioSyncMethod", nullptr, [](const O& o) { return Int(o.AudioSyncMethod); }},
    {"OptAudioTag", nullptr, [](const O& o) { return NonEmpty(o.AudioTag); }},
    {"video_disable", nullptr, [](const O& o) { return On(o.DisableVideo); }},
    {"OptFrameRate", nullptr, [](const O& o) { return NonEmpty(o.FrameRate); }},
    {"OptFrameAspectRatio", nullptr, [](const O& o) { return NonEmpty(o.FrameAspectRatio); }},
    {"OptFrameCropTop", nullptr, [](const O& o) { return Positive(o.CropTop); }},
    {"OptFrameCropBottom", nullptr, [](const O& o) { return Positive(o.CropBottom); }},
    {"OptFrameCropLeft", nullptr, [](const O& o) { return Positive(o.CropLeft); }},
    {"OptFrameCropRight", nullptr, [](const O& o) { return Positive(o.CropRight); }},
    {"SetIntOption", "g", [](const O& o) { return Positive(o.GroupPictureSize); }},
    {"SetIntOption", "vb", [](const O& o) { return Positive(o.VideoBitrate); }},
    {"SetIntOption", "maxrate", [](const O& o) { return Positive(o.VideoMaxRate); }},
    {"SetIntOption", "minrate", [](const O& o) { return Positive(o.VideoMinRate); }},
    {"SetIntOption", "bt", [](const O& o) { return Positive(o.VideoBitRateTolerance); }},
    {"SetIntOption", "bufsize", [](const O& o) { return Positive(o.VideoBufSize); }},
    {"SetVideoSyncMethod", nullptr, [](const O& o) { return Int(o.VideoSyncMethod); }},
    {"OptVideoTag", nullptr, [](const O& o) { return NonEmpty(o.VideoTag); }},
    {"video_language", nullptr, [](const O& o) { return Text(o.VideoLanguage); }},
    {"subtitle_disable", nullptr, [](const O& o) { return On(o.DisableSubtitle); }},
    {"subtitle_language", nullptr, [](const O& o) { return Text(o.SubtitleLanguage); }},
    {"input_sync", nullptr, [](const O& o) { return Flag(o.InputSync); }},
    {"copy_ts", nullptr, [](const O& o) { return On(o.CopyTimestamp); }},
    {"SetStartTime", nullptr, [](const O& o) { return Time(o.TimeStart); }},
    {"SetRecordingTime", nullptr, [](const O& o) { return Time(o.TimeLength); }},
    {"recording_timestamp", nullptr, [](const O& o) { return Stamp(o.Info.TimeStamp); }},
    {"AddMetadataTag", "year", [](const O& o) { return Positive(o.Info.Year); }},
    {"AddMetadataTag", "track", [](const O& o) { return Positive(o.Info.Track); }},
    {"AddMetadataTag", "title", [](const O& o) { return NonEmpty(o.Info.Title); }},
    {"AddMetadataTag", "author", [](const O& o) { return NonEmpty(o.Info.Author); }},
    {"AddMetadataTag", "copyright", [](const O& o) { return NonEmpty(o.Info.Copyright); }},
    {"AddMetadataTag", "comment", [](const O& o) { return NonEmpty(o.Info.Comment); }},
    {"AddMetadataTag", "album", [](const O& o) { return NonEmpty(o.Info.Album); }},
    {"AddMetadataTag", "genre", [](const O& o) { return NonEmpty(o.Info.Genre); }},
}};
// clang-format on

}  // namespace

TEngineCalls OutputTargetCalls(const TOutputOptions& AOptions) {
  static constexpr std::array<const char*, 4> kTargets{nullptr, "vcd", "svcd", "dvd"};
  if (AOptions.TargetType >= kTargets.size() || !kTargets[AOptions.TargetType]) return {};
  const char* norm = AOptions.NormType == ntPAL ? "pal" : AOptions.NormType == ntNTSC ? "ntsc" : "auto";
  const char* defaultNorm = AOptions.NormDefault == ntPAL ? "pal" : "ntsc";
  return {{"ApplyTarget", {kTargets[AOptions.TargetType], norm, defaultNorm}}};
}

TEngineCalls OutputOptionsCalls(const TOutputOptions& AOptions) {
  TEngineCalls calls;
  for (const TOutputRow& row : kOutputRows) {
    TArg value = row.Value(AOptions);
    if (!value) continue;
    TEngineCall call{row.Call, {}};
    if (row.Name) call.Args.emplace_back(row.Name);
    call.Args.push_back(std::move(*value));
    calls.push_back(std::move(call));
  }
  return calls;
}

}  // namespace media
