// Options that relate inputs and outputs and say when things happen: stream and metadata maps,
// time-stamp scales, stream identifiers, metadata tags, times and dates, the statistics file,
// and the plain setters of the task component.

#include <charconv>
#include <climits>
#include <cstdlib>

#include "media/FFmpeg/FFmpegOptions.h"
#include "media/FFmpeg/impl/FilesStreams.h"
#include "media/FFmpeg/impl/OptionLog.h"
#include "platform/core/DateTime.h"
#include "platform/core/Format.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Environment.h"

namespace media {

namespace {

// Reads a number as strtol with base 0 does (sign, decimal, "0x" hex, leading-0 octal; 0 when
// there is none), clamped to 32 bits, then skips one separator character unless the text ended.
std::int32_t NextNumber(const char*& p) {
  char* end = nullptr;
  const long long value = std::strtoll(p, &end, 0);
  p = end;
  if (*p) ++p;
  return static_cast<std::int32_t>(value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : value);
}

// A decimal number at the start of the text ("." as the decimal point), 0 when there is none.
double LeadingDouble(const char* p) {
  while (*p == ' ' || *p == '\t') ++p;
  if (*p == '+') ++p;
  double value = 0;
  std::from_chars(p, p + std::char_traits<char>::length(p), value);
  return value;
}

}  // namespace

void TCustomFFmpeg::OptMap(const String& value) {
  if (Fnb_stream_maps >= static_cast<int>(Fstream_maps.size()))
    throw FFmpegException(pl::Format("Too many stream maps (at most %d)", {Fstream_maps.size()}));
  const char* p = value.c_str();
  TAVStreamMap map;
  map.file_index = NextNumber(p);
  map.stream_index = NextNumber(p);
  map.sync_file_index = map.file_index;
  map.sync_stream_index = map.stream_index;
  if (*p) {
    map.sync_file_index = NextNumber(p);
    map.sync_stream_index = NextNumber(p);
  }
  Fstream_maps[static_cast<std::size_t>(Fnb_stream_maps++)] = map;
}

void TCustomFFmpeg::OptMapMetaData(const String& value) {
  if (Fnb_meta_data_maps >= static_cast<int>(Fmeta_data_maps.size()))
    throw FFmpegException(pl::Format("Too many meta data maps (at most %d)", {Fmeta_data_maps.size()}));
  const char* p = value.c_str();
  TAVMetaDataMap map;
  map.out_file = NextNumber(p);
  map.in_file = NextNumber(p);
  Fmeta_data_maps[static_cast<std::size_t>(Fnb_meta_data_maps++)] = map;
}

void TCustomFFmpeg::OptInputTsScale(const String& value) {
  const char* p = value.c_str();
  const std::int32_t stream = NextNumber(p);
  if (stream < 0 || stream >= kMaxStreams) throw FFmpegException(files::StreamIndexOver());
  if (Fnb_input_files >= static_cast<int>(Finput_files_ts_scale.size()))
    throw FFmpegException(pl::Format("Too many input files (at most %d)", {Finput_files_ts_scale.size()}));
  Finput_files_ts_scale[static_cast<std::size_t>(Fnb_input_files)][static_cast<std::size_t>(stream)] =
      LeadingDouble(p);
}

void TCustomFFmpeg::OptStreamId(const String& name, const String& value) {
  const std::size_t colon = value.find(':');
  if (colon == String::npos || colon == 0 || colon + 1 == value.size())
    throw FFmpegException(pl::Format(
        "Invalid value \"%s\" for option \"%s\", required syntax is \"index:value\"", {value, name}));
  const int index = pl::StrToInt(value.substr(0, colon));
  const int id = pl::StrToInt(value.substr(colon + 1));
  if (index < 0 || index >= kMaxStreams) throw FFmpegException(files::StreamIndexOver());
  Fstreamid_map[static_cast<std::size_t>(index)] = id;
}

void TCustomFFmpeg::OptMetadata(const String& value) {
  const std::size_t eq = value.find('=');
  if (eq == String::npos) throw FFmpegException("Missing =");
  AddMetadataTag(value.substr(0, eq), value.substr(eq + 1));
}

void TCustomFFmpeg::AddMetadataTag(const String& key, const String& value) {
  Fmetadata.push_back({key, value});
  Fmetadata_count = static_cast<int>(Fmetadata.size());
}

std::int64_t TCustomFFmpeg::ParseTimeOption(const String& name, const String& value, bool isDuration) {
  std::int64_t us = 0;
  if (ff::av_parse_time(&us, value.c_str(), isDuration ? 1 : 0) < 0)
    throw FFmpegException(pl::Format("Invalid %s specification for %s: %s",
                                     {isDuration ? "duration" : "date", name, value}));
  return us;
}

void TCustomFFmpeg::OptRecordingTime(const String& name, const String& value) {
  SetRecordingTime(ParseTimeOption(name, value, true));
}
void TCustomFFmpeg::OptStartTime(const String& name, const String& value) {
  Fstart_time = ParseTimeOption(name, value, true);
}
void TCustomFFmpeg::OptInputTsOffset(const String& name, const String& value) {
  Finput_ts_offset = ParseTimeOption(name, value, true);
}
void TCustomFFmpeg::OptRecordingTimestamp(const String& name, const String& value) {
  Frecording_timestamp = pl::Round(static_cast<double>(ParseTimeOption(name, value, false)) / 1000000.0);
}

void TCustomFFmpeg::OptVStats() {
  OptVStatsFile(pl::ExePath() + "vstats_" + pl::FormatDateTime("hhnnss", pl::Now()) + ".log");
}
void TCustomFFmpeg::OptVStatsFile(const String& value) { Fvstats_filename = value; }

void TCustomFFmpeg::SetRecordingTime(std::int64_t value) {
  if (value == AV_NOPTS_VALUE) return;
  Frecording_time = value;
  FTotalOutputDuration = value;
}
void TCustomFFmpeg::SetStartTime(std::int64_t value) {
  if (value != AV_NOPTS_VALUE) Fstart_time = value;
}
void TCustomFFmpeg::SetProgramID(int value) {
  if (value >= 0) Fopt_programid = value;
}
void TCustomFFmpeg::SetAudioVolume(int value) {
  if (value >= 0) Faudio_volume = value;
}
void TCustomFFmpeg::SetAudioSyncMethod(int value) { Faudio_sync_method = value; }
void TCustomFFmpeg::SetVideoSyncMethod(int value) { Fvideo_sync_method = value; }
void TCustomFFmpeg::SetMuxMaxDelay(float value) {
  if (value > 0) Fmux_max_delay = value;
}
void TCustomFFmpeg::SetMuxPreload(float value) {
  if (value > 0) Fmux_preload = value;
}

void TCustomFFmpeg::SetPostHooks(TPostHooks value) {
  std::shared_ptr<TPreviewer> dropped;  // freed after the lock is released
  pl::TCriticalSection::Guard guard(PostHookLock());
  dropped = UpdatePostHooks(value);
}

TPostHooks TCustomFFmpeg::PostHooks() const {
  pl::TCriticalSection::Guard guard(PostHookLock());
  return FPostHooks;
}

}  // namespace media
