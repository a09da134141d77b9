#include "platform/core/DateTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/Exceptions.h"

namespace pl {
namespace {

constexpr std::int64_t kMinDay = -693593;  // 0001-01-01
constexpr std::int64_t kMaxDay = 2958465;  // 9999-12-31

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

// Day number (0 = 1899-12-30) of a proleptic Gregorian date.
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  y -= m <= 2;
  const std::int64_t era = FloorDiv(y, 400);
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468 + static_cast<std::int64_t>(UnixDateDelta);
}

void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
  z += 719468 - static_cast<std::int64_t>(UnixDateDelta);
  const std::int64_t era = FloorDiv(z, 146097);
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// A date-time as its day and the time of day in milliseconds.
struct DayTime {
  std::int64_t day = 0;
  std::int64_t ms = 0;
};

// Rounds to the nearest millisecond; false outside years 1..9999 and for NaN.
bool Split(TDateTime dt, DayTime& out) {
  if (!(dt > kMinDay - 1.0 && dt < kMaxDay + 1.0)) return false;
  const double whole = std::trunc(dt);
  out.day = static_cast<std::int64_t>(whole);
  out.ms = std::llround(std::fabs(dt - whole) * MSecsPerDay);
  if (out.ms >= MSecsPerDay) {
    out.ms -= MSecsPerDay;
    ++out.day;
  }
  return out.day >= kMinDay && out.day <= kMaxDay;
}

TDateTime Join(DayTime v) {
  const double time = static_cast<double>(v.ms) / MSecsPerDay;
  return v.day >= 0 ? v.day + time : v.day - time;
}


bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& result) {
  if (hour < 0 || hour > 23 || min < 0 || min > 59 || sec < 0 || sec > 59 || msec < 0 || msec > 999) return false;
  result = static_cast<double>(((hour * 60 + min) * 60 + sec) * 1000 + msec) / MSecsPerDay;
  return true;
}

// The local wall-clock time of `t` plus `ms` milliseconds; 0.0 when it is out of range.
TDateTime LocalToDateTime(std::time_t t, int ms) {
  std::tm tm{};
  tzset();
  if (!localtime_r(&t, &tm)) return 0.0;
  TDateTime date = 0.0;
  if (!TryEncodeDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, date)) return 0.0;
  const int secOfDay = (tm.tm_hour * 60 + tm.tm_min) * 60 + std::min(tm.tm_sec, 59);
  return Join({static_cast<std::int64_t>(date), static_cast<std::int64_t>(secOfDay) * 1000 + ms});
}

String Pad(int value, int width) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%0*d", width, value);
  return buf;
}

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return kDays[month - 1] + (month == 2 && IsLeapYear(year));
}

bool TryEncodeDate(int year, int month, int day, TDateTime& result) {
  if (year < 1 || year > 9999 || day < 1 || day > DaysInMonth(year, month)) return false;
  result = static_cast<double>(DaysFromCivil(year, month, day));
  return true;
}

TDateTime EncodeDate(int year, int month, int day) {
  TDateTime result = 0.0;
  if (!TryEncodeDate(year, month, day, result)) throw EConvertError(texts::kDateEncodeError);
  return result;
}

TDateTime EncodeTime(int hour, int min, int sec, int msec) {
  TDateTime result = 0.0;
  if (!TryEncodeTime(hour, min, sec, msec, result)) throw EConvertError(texts::kTimeEncodeError);
  return result;
}

void DecodeDate(TDateTime dt, std::uint16_t& year, std::uint16_t& month, std::uint16_t& day) {
  DayTime v;
  int y = 0, m = 0, d = 0;
  if (Split(dt, v)) CivilFromDays(v.day, y, m, d);
  year = static_cast<std::uint16_t>(y);
  month = static_cast<std::uint16_t>(m);
  day = static_cast<std::uint16_t>(d);
}

void DecodeTime(TDateTime dt, std::uint16_t& hour, std::uint16_t& min, std::uint16_t& sec,
                std::uint16_t& msec) {
  DayTime v;
  if (!Split(dt, v)) v.ms = 0;
  hour = static_cast<std::uint16_t>(v.ms / 3600000);
  min = static_cast<std::uint16_t>(v.ms / 60000 % 60);
  sec = static_cast<std::uint16_t>(v.ms / 1000 % 60);
  msec = static_cast<std::uint16_t>(v.ms % 1000);
}

TDateTime DateOf(TDateTime dt) { return std::trunc(dt); }
TDateTime TimeOf(TDateTime dt) { return std::fabs(dt - std::trunc(dt)); }

int DayOfWeek(TDateTime dt) {
  DayTime v;
  if (!Split(dt, v)) return 0;
  return static_cast<int>((v.day + 6) - FloorDiv(v.day + 6, 7) * 7) + 1;  // day 0 was a Saturday
}

String FormatDateTime(const String& format, TDateTime dt) {
  std::uint16_t year, month, day, hour, min, sec, msec;
  DecodeDate(dt, year, month, day);
  DecodeTime(dt, hour, min, sec, msec);
  String out;
  bool afterHour = false;  // an 'm' right after an hour token means minutes
  std::size_t i = 0;
  while (i < format.size()) {
    const char c = format[i];
    const char lc = LowerAscii(c);
    if (c == '"' || c == '\'') {
      const std::size_t close = format.find(c, i + 1);
      const std::size_t end = close == String::npos ? format.size() : close;
      out.append(format, i + 1, end - i - 1);
      i = end + 1;
      continue;
    }
    std::size_t run = 1;
    while (i + run < format.size() && LowerAscii(format[i + run]) == lc) ++run;
    int value = 0;
    std::size_t used = std::min<std::size_t>(run, 2);
    int width = used == 2 ? 2 : 1;
    switch (lc) {
      case 'y':
        used = run;
        value = run <= 2 ? year % 100 : year;
        width = run <= 2 ? 2 : 4;
        break;
      case 'm': value = afterHour ? min : month; break;
      case 'd': value = day; break;
      case 'h': value = hour; break;
      case 'n': value = min; break;
      case 's': value = sec; break;
      case 'z':
        used = run >= 3 ? 3 : 1;
        width = static_cast<int>(used);
        value = msec;
        break;
      default:
        out += c == '/' ? '-' : c;
        ++i;
        continue;
    }
    out += Pad(value, width);
    afterHour = lc == 'h';
    i += used;
  }
  return out;
}

String DateToStr(TDateTime dt) { return FormatDateTime("yyyy-mm-dd", dt); }
String TimeToStr(TDateTime dt) { return FormatDateTime("hh:nn:ss", dt); }

String DateTimeToStr(TDateTime dt) {
  DayTime v;
  if (Split(dt, v) && v.ms == 0) return DateToStr(dt);
  return FormatDateTime("yyyy-mm-dd hh:nn:ss", dt);
}

std::int32_t DateTimeToFileDate(TDateTime dt) {
  std::uint16_t year, month, day, hour, min, sec, msec;
  DecodeDate(dt, year, month, day);
  DecodeTime(dt, hour, min, sec, msec);
  if (year < 1980 || year > 2107) return 0;
  const std::uint32_t value = std::uint32_t(year - 1980) << 25 | std::uint32_t(month) << 21 |
                              std::uint32_t(day) << 16 | std::uint32_t(hour) << 11 |
                              std::uint32_t(min) << 5 | std::uint32_t(sec / 2);
  return static_cast<std::int32_t>(value);
}

TDateTime FileDateToDateTime(std::int32_t fileDate) {
  const auto value = static_cast<std::uint32_t>(fileDate);
  const std::uint32_t date = value >> 16, time = value & 0xFFFF;
  TDateTime d = 0.0, t = 0.0;
  if (!TryEncodeDate(static_cast<int>(1980 + (date >> 9)), static_cast<int>(date >> 5 & 15),
                     static_cast<int>(date & 31), d) ||
      !TryEncodeTime(static_cast<int>(time >> 11), static_cast<int>(time >> 5 & 63),
                     static_cast<int>((time & 31) * 2), 0, t))
    return 0.0;
  return d + t;
}

std::int64_t DateTimeToUnix(TDateTime dt) {
  DayTime v;
  if (!Split(dt, v)) return 0;
  const std::int64_t ms = (v.day - static_cast<std::int64_t>(UnixDateDelta)) * MSecsPerDay + v.ms;
  return FloorDiv(ms + 500, 1000);
}

TDateTime UnixToDateTime(std::int64_t seconds) {
  const std::int64_t unixDay = FloorDiv(seconds, 86400);
  const std::int64_t day = unixDay + static_cast<std::int64_t>(UnixDateDelta);
  if (day < kMinDay || day > kMaxDay) return 0.0;
  return Join({day, (seconds - unixDay * 86400) * 1000});
}

int LocalTimeZoneBias() {
  tzset();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&now, &local)) return 0;
  // Standard time is the smaller of the offsets in January and July.
  long offset = local.tm_gmtoff;
  for (int month : {0, 6}) {
    std::tm probe{};
    probe.tm_year = local.tm_year;
    probe.tm_mon = month;
    probe.tm_mday = 1;
    probe.tm_hour = 12;
    probe.tm_isdst = -1;
    const std::time_t t = std::mktime(&probe);
    std::tm at{};
    if (t != static_cast<std::time_t>(-1) && localtime_r(&t, &at)) offset = std::min(offset, at.tm_gmtoff);
  }
  return static_cast<int>(-offset / 60);
}

TDateTime TimeToDateTime(std::time_t t) { return LocalToDateTime(t, 0); }

TDateTime TimespecToDateTime(const timespec& ts) {
  const long nsec = std::clamp(ts.tv_nsec, 0L, 999999999L);
  return LocalToDateTime(ts.tv_sec, static_cast<int>(nsec / 1000000));
}

TDateTime SystemNow() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return TimespecToDateTime(ts);
}

}  // namespace pl
