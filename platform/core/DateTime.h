#pragma once
// Dates and times as the framework counts them: a TDateTime is a double holding days since
// 1899-12-30 00:00, its fraction the time of day. Before that day the whole part is the
// (negative) day and the fraction's absolute value still the time: -1.25 is 1899-12-29 06:00.
// Valid dates run from year 1 to 9999. Everything here is plain values and may be called from
// any thread; the local-time functions read the process's time zone (TZ).

#include <cstdint>
#include <ctime>

#include "platform/core/String.h"

namespace pl {

using TDateTime = double;

// Days between 1899-12-30 and 1970-01-01.
inline constexpr double UnixDateDelta = 25569.0;
inline constexpr std::int64_t MSecsPerDay = 86400000;

bool IsLeapYear(int year);
// Days of `month` in `year`; 0 for a month outside 1..12.
int DaysInMonth(int year, int month);

// Raise EConvertError for a field out of range.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int min, int sec, int msec);
bool TryEncodeDate(int year, int month, int day, TDateTime& result);

// Both round to the nearest millisecond first, so 23:59:59.9999 is the next day's 00:00.
// A value outside years 1..9999 (or NaN) decodes as all zeros.
void DecodeDate(TDateTime dt, std::uint16_t& year, std::uint16_t& month, std::uint16_t& day);
void DecodeTime(TDateTime dt, std::uint16_t& hour, std::uint16_t& min, std::uint16_t& sec,
                std::uint16_t& msec);

TDateTime DateOf(TDateTime dt);  // the whole day (truncated toward zero)
TDateTime TimeOf(TDateTime dt);  // the time of day, 0 <= t < 1
int DayOfWeek(TDateTime dt);     // 1 = Sunday ... 7 = Saturday

// Tokens (any case): y/yy two-digit year, yyy/yyyy four digits; m, mm month (minutes right after
// an h token); d, dd; h, hh (24-hour); n, nn; s, ss; z, zzz milliseconds; '/' the date separator
// "-", ':' the time separator ":"; text in '"' or '\'' is copied as it is, so is anything else.
String FormatDateTime(const String& format, TDateTime dt);
String DateToStr(TDateTime dt);      // "yyyy-mm-dd"
String TimeToStr(TDateTime dt);      // "hh:nn:ss"
String DateTimeToStr(TDateTime dt);  // "yyyy-mm-dd hh:nn:ss", the time left out at midnight

// DOS date-times: the date in the high word, the time in the low word in 2-second steps (odd
// seconds and milliseconds are dropped); years 1980..2107. DateTimeToFileDate gives 0 outside
// that range, FileDateToDateTime gives 0.0 for a value whose fields are out of range.
std::int32_t DateTimeToFileDate(TDateTime dt);
TDateTime FileDateToDateTime(std::int32_t fileDate);

// Seconds since 1970-01-01 00:00, with no time-zone conversion (nearest second).
std::int64_t DateTimeToUnix(TDateTime dt);
TDateTime UnixToDateTime(std::int64_t seconds);

// Minutes to add to local time to get UTC (UTC - local) in standard time: daylight saving is
// ignored, so it is the same all year.
int LocalTimeZoneBias();

// The local wall-clock time (daylight saving applied) of an instant.
TDateTime TimeToDateTime(std::time_t t);
TDateTime TimespecToDateTime(const timespec& ts);
// The real clock's local time. Program code reads the replaceable clock of sys instead.
TDateTime SystemNow();

}  // namespace pl
