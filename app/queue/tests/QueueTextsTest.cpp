// The queue's texts: converted time, output size, progress percentage and the log line.
#include <gtest/gtest.h>

#include "app/queue/QueueTexts.h"

using namespace app;

TEST(QueueTexts, TimeOfSeconds) {
  const struct { std::int32_t seconds; const char* text; } cases[] = {
      {0, "00:00:00"}, {59, "00:00:59"}, {3725, "01:02:05"}, {86399, "23:59:59"},
      {90000, "01:00:00"},  // hours modulo 24
  };
  for (const auto& c : cases) EXPECT_EQ(SecondsToTimeStr(c.seconds), c.text) << c.seconds;
}

TEST(QueueTexts, SizeInMebibytesRoundsTiesToEven) {
  const struct { std::int64_t bytes; const char* text; } cases[] = {
      {0, "0MB"},
      {1572864, "1.5MB"},
      {10 * 1048576LL, "10MB"},
      {131072, "0.12MB"},  // 0.125: the tie goes to the even neighbour
      {393216, "0.38MB"},  // 0.375
      {5000000000LL, "4768.37MB"},
  };
  for (const auto& c : cases) EXPECT_EQ(SizeText(c.bytes), c.text) << c.bytes;
}

TEST(QueueTexts, PercentOfDurationsAndUnknownTotal) {
  EXPECT_EQ(ProgressPercent(3725000000LL, 7450000000LL), 50);
  EXPECT_EQ(ProgressPercent(999, 1000), 99);  // truncated
  EXPECT_EQ(ProgressPercent(0, 1000), 0);
  // A position past the total (the last packets) or before the start stays within the bar.
  EXPECT_EQ(ProgressPercent(1500, 1000), 100);
  EXPECT_EQ(ProgressPercent(-20, 1000), 0);
  EXPECT_EQ(ProgressPercent(INT64_MAX - 1, INT64_MAX), 99);  // no overflow
  // Unknown duration: no percentage, never a division by zero.
  EXPECT_FALSE(ProgressPercent(5000000, 0).has_value());
  EXPECT_FALSE(ProgressPercent(5000000, -1).has_value());
}

TEST(QueueTexts, LogLine) {
  EXPECT_EQ(LogLineText(1234, media::llInfo, "abc"), "#1234.5: abc");
  EXPECT_EQ(LogLineText(7, media::llQuiet, ""), "#7.0: ");
}
