#pragma once
// The texts that the queue list shows: row statuses, the converted time, the output size and the
// progress percentage, and the log memo's line form. Pure functions; any thread.

#include <cstdint>
#include <optional>

#include "media/FFmpegLogger/FFmpegLogger.h"
#include "platform/core/String.h"

namespace app {

using pl::String;

// Row statuses (column 7).
inline constexpr const char* kStatusReady = "准备";
inline constexpr const char* kStatusConverting = "转换中...";
inline constexpr const char* kStatusPaused = "暂停";
inline constexpr const char* kStatusStopped = "停止";
inline constexpr const char* kStatusDone = "完成";
// A task that ended with an error (never "完成").
inline constexpr const char* kStatusFailed = "失败";
// The progress column of a source whose duration is unknown.
inline constexpr const char* kProgressNotAvailable = "N/A";
// Columns 4 and 5 of a row that has not converted yet.
inline constexpr const char* kTimeZero = "00:00:00";
inline constexpr const char* kSizeZero = "0.00MB";

// "hh:mm:ss" of a number of seconds; hours are taken modulo 24 (90000 gives "01:00:00").
String SecondsToTimeStr(std::int32_t ASeconds);
// The size in mebibytes rounded to two decimals (ties to even), shortest form, "MB" appended:
// 1.5MB, 10MB, 0MB, 0.12MB.
String SizeText(std::int64_t ABytes);
// CurrentDuration * 100 div TotalDuration, kept within 0..100; nothing when the total is unknown
// (0 or less).
std::optional<int> ProgressPercent(std::int64_t ACurrentDuration, std::int64_t ATotalDuration);
// A log memo line: "#", the thread id, ".", the level's ordinal, ": ", the message.
String LogLineText(std::uint32_t AThreadID, media::TLogLevel ALogLevel, const String& ALogMsg);

}  // namespace app
