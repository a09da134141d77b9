#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/testkit/TestEnvironment.h"

using namespace pl;
using testkit::ScopedEnvVar;

namespace {

struct Ymd {
  int y, m, d;
};

Ymd DateParts(TDateTime dt) {
  std::uint16_t y, m, d;
  DecodeDate(dt, y, m, d);
  return {y, m, d};
}

String TimeParts(TDateTime dt) {
  std::uint16_t h, n, s, z;
  DecodeTime(dt, h, n, s, z);
  return std::to_string(h) + ":" + std::to_string(n) + ":" + std::to_string(s) + "." + std::to_string(z);
}

}  // namespace

TEST(DateTime, EncodeDecodeRoundTrip) {
  struct Case {
    int y, m, d;
    double serial;
    int dayOfWeek;
  } cases[] = {
      {1899, 12, 30, 0, 7},       {1899, 12, 31, 1, 1},        {1899, 12, 29, -1, 6},
      {1900, 1, 1, 2, 2},         {1900, 3, 1, 61, 5},         {2000, 2, 29, 36585, 3},
      {1970, 1, 1, 25569, 5},     {2024, 2, 29, 45351, 5},     {1, 1, 1, -693593, 2},
      {9999, 12, 31, 2958465, 6}, {1800, 1, 1, -36522, 4},     {1600, 2, 29, -109512, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.y) + "-" + std::to_string(c.m) + "-" + std::to_string(c.d));
    EXPECT_EQ(EncodeDate(c.y, c.m, c.d), c.serial);
    const Ymd back = DateParts(c.serial);
    EXPECT_EQ(back.y, c.y);
    EXPECT_EQ(back.m, c.m);
    EXPECT_EQ(back.d, c.d);
    EXPECT_EQ(DayOfWeek(c.serial), c.dayOfWeek);
  }
}

TEST(DateTime, InvalidFieldsRaiseOrFail) {
  const int dates[][3] = {{2023, 2, 29}, {1900, 2, 29}, {0, 1, 1},  {10000, 1, 1},
                          {2024, 13, 1}, {2024, 0, 1},  {2024, 4, 31}, {2024, 1, 0}};
  for (const auto& d : dates) {
    TDateTime out = 123.0;
    EXPECT_FALSE(TryEncodeDate(d[0], d[1], d[2], out)) << d[0] << "-" << d[1] << "-" << d[2];
    EXPECT_EQ(out, 123.0);
    EXPECT_THROW(EncodeDate(d[0], d[1], d[2]), EConvertError);
  }
  const int times[][4] = {{24, 0, 0, 0}, {0, 60, 0, 0}, {0, 0, 60, 0}, {0, 0, 0, 1000}, {-1, 0, 0, 0}};
  for (const auto& t : times) EXPECT_THROW(EncodeTime(t[0], t[1], t[2], t[3]), EConvertError);
  EXPECT_DOUBLE_EQ(EncodeTime(23, 59, 59, 999), 86399999.0 / 86400000.0);
}

TEST(DateTime, LeapYearsAndMonthLengths) {
  const int cases[][3] = {{1900, 2, 28}, {2000, 2, 29}, {2024, 2, 29}, {2023, 2, 28}, {2023, 4, 30},
                          {2023, 12, 31}, {2023, 13, 0}, {2023, 0, 0}};
  for (const auto& c : cases) EXPECT_EQ(DaysInMonth(c[0], c[1]), c[2]) << c[0] << "/" << c[1];
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_TRUE(IsLeapYear(2024));
}

TEST(DateTime, TimeOfDayAndNegativeDates) {
  // Before 1899-12-30 the whole part is the day and the fraction still the time of day.
  EXPECT_EQ(TimeParts(-1.25), "6:0:0.0");
  EXPECT_EQ(DateParts(-1.25).d, 29);
  EXPECT_EQ(DateOf(-1.25), -1.0);
  EXPECT_EQ(TimeOf(-1.25), 0.25);
  EXPECT_EQ(DateOf(45351.75), 45351.0);
  EXPECT_EQ(TimeOf(45351.75), 0.75);

  const TDateTime t = EncodeDate(2009, 3, 7) + EncodeTime(12, 34, 56, 789);
  EXPECT_EQ(TimeParts(t), "12:34:56.789");
  // Rounded to the millisecond: a hair before midnight is the next day.
  EXPECT_EQ(TimeParts(0.99999999999), "0:0:0.0");
  EXPECT_EQ(DateParts(0.99999999999).d, 31);
  EXPECT_EQ(DateParts(-1.99999999999).d, 30);

  // Out of range values decode as zeros instead of failing.
  for (double bad : {std::nan(""), 1e20, -1e7, std::numeric_limits<double>::infinity()}) {
    const Ymd d = DateParts(bad);
    EXPECT_EQ(d.y + d.m + d.d, 0) << bad;
    EXPECT_EQ(TimeParts(bad), "0:0:0.0");
    EXPECT_EQ(DayOfWeek(bad), 0);
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn", bad), "0000-00-00 00:00");
  }
}

TEST(DateTime, FormatTokens) {
  const TDateTime dt = EncodeDate(2009, 3, 7) + EncodeTime(8, 5, 9, 45);
  const struct {
    const char* format;
    const char* expected;
  } cases[] = {
      {"yyyy-mm-dd", "2009-03-07"},
      {"yy/m/d", "09-3-7"},
      {"dd/mm/yyyy", "07-03-2009"},
      {"y", "09"},
      {"yyy", "2009"},
      {"hh:nn:ss.zzz", "08:05:09.045"},
      {"h:n:s.z", "8:5:9.45"},
      {"hh:mm", "08:05"},
      {"mm hh mm", "03 08 05"},
      {"YYYY-MM-DD HH:NN:SS", "2009-03-07 08:05:09"},
      {"yyyymmdd_hhnnss", "20090307_080509"},
      {"yyyy-mm-dd'T'hh:nn", "2009-03-07T08:05"},
      {"\"day\" d, 'at' h", "day 7, at 8"},
      {"'yyyy' \"hh\"", "yyyy hh"},
      {"yyyy'open", "2009open"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatDateTime(c.format, dt), c.expected) << c.format;

  EXPECT_EQ(DateToStr(dt), "2009-03-07");
  EXPECT_EQ(TimeToStr(dt), "08:05:09");
  EXPECT_EQ(DateTimeToStr(dt), "2009-03-07 08:05:09");
  EXPECT_EQ(DateTimeToStr(EncodeDate(2009, 3, 7)), "2009-03-07");
  EXPECT_EQ(DateTimeToStr(-1.25), "1899-12-29 06:00:00");
}

TEST(DateTime, DosDateTimes) {
  const struct {
    TDateTime dt;
    std::uint32_t dos;
    TDateTime back;  // what the DOS value decodes to
  } cases[] = {
      {EncodeDate(1980, 1, 1), 0x00210000u, EncodeDate(1980, 1, 1)},
      // Odd seconds and milliseconds are dropped.
      {EncodeDate(2009, 3, 7) + EncodeTime(8, 5, 9, 999), 0x3A6740A4u,
       EncodeDate(2009, 3, 7) + EncodeTime(8, 5, 8, 0)},
      {EncodeDate(2107, 12, 31) + EncodeTime(23, 59, 59, 0), 0xFF9FBF7Du,
       EncodeDate(2107, 12, 31) + EncodeTime(23, 59, 58, 0)},
      // Out of range.
      {EncodeDate(1979, 12, 31) + EncodeTime(23, 59, 59, 0), 0, 0.0},
      {EncodeDate(2108, 1, 1), 0, 0.0},
      {-1.25, 0, 0.0},
      {std::nan(""), 0, 0.0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(static_cast<std::uint32_t>(DateTimeToFileDate(c.dt)), c.dos) << c.dt;
    EXPECT_DOUBLE_EQ(FileDateToDateTime(static_cast<std::int32_t>(c.dos)), c.back) << c.dt;
  }
  // Fields out of range decode as 0.0: month 13, day 30 of February, 60 seconds, hour 24.
  for (std::uint32_t bad : {0x01A10000u, 0x005E0000u, 0x0021001Eu, 0x0021C000u, 0xFFFFFFFFu})
    EXPECT_EQ(FileDateToDateTime(static_cast<std::int32_t>(bad)), 0.0) << std::hex << bad;
}

TEST(DateTime, UnixSeconds) {
  const struct {
    TDateTime dt;
    std::int64_t seconds;
  } cases[] = {
      {UnixDateDelta, 0},
      {EncodeDate(2009, 2, 13) + EncodeTime(23, 31, 30, 0), 1234567890},
      {0.0, -2209161600},
      {-1.25, -2209226400},
      {EncodeDate(1, 1, 1), -62135596800},
      {EncodeDate(9999, 12, 31) + EncodeTime(23, 59, 59, 0), 253402300799},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DateTimeToUnix(c.dt), c.seconds) << c.dt;
    EXPECT_DOUBLE_EQ(UnixToDateTime(c.seconds), c.dt) << c.seconds;
  }
  EXPECT_EQ(DateTimeToUnix(UnixDateDelta + 0.6 / 86400), 1);  // nearest second
  EXPECT_EQ(DateTimeToUnix(UnixDateDelta - 0.6 / 86400), -1);
  EXPECT_EQ(DateTimeToUnix(std::nan("")), 0);
  EXPECT_EQ(UnixToDateTime(std::numeric_limits<std::int64_t>::max()), 0.0);
  EXPECT_EQ(UnixToDateTime(std::numeric_limits<std::int64_t>::min()), 0.0);
}

TEST(DateTime, TimeZoneBiasIgnoresDaylightSaving) {
  const struct {
    const char* tz;
    int bias;
    double hoursAtEpoch;  // local wall-clock hour of 1970-01-01 00:00 UTC
  } cases[] = {
      {"UTC0", 0, 0},
      {"CET-1CEST,M3.5.0,M10.5.0/3", -60, 1},
      {"EST5EDT,M3.2.0,M11.1.0", 300, -5},
      {"<+0530>-5:30", -330, 5.5},
      {"AEST-10AEDT,M10.1.0,M4.1.0/3", -600, 11},  // January is summer there
  };
  for (const auto& c : cases) {
    ScopedEnvVar tz("TZ", c.tz);  // read again by every local-time function
    EXPECT_EQ(LocalTimeZoneBias(), c.bias) << c.tz;
    EXPECT_DOUBLE_EQ(TimeToDateTime(0), UnixDateDelta + c.hoursAtEpoch / 24) << c.tz;
  }
  ScopedEnvVar utc("TZ", "UTC0");
  EXPECT_DOUBLE_EQ(TimespecToDateTime(timespec{86400, 500000000}), UnixDateDelta + 1 + 0.5 / 86400);
  EXPECT_GT(SystemNow(), EncodeDate(2020, 1, 1));
}
