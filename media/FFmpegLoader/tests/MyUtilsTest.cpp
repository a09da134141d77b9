#include "media/FFmpegLoader/MyUtils.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "media/FFmpegLoader/FFBaseComponent.h"
#include "platform/core/Threads.h"
#include "platform/testkit/TestEnvironment.h"
#include "platform/testkit/TestWait.h"
#include "platform/testkit/TestFiles.h"

namespace media {
namespace {

TEST(MyUtilsTest, SplitHead) {
  struct Case {
    const char* text;
    const char* delimiter;
    bool remove;
    const char* head;
    const char* rest;
  };
  const Case cases[] = {
      {"abc\ndef", "\n", true, "abc", "def"},
      {"abc\ndef", "\n", false, "abc", "abc\ndef"},
      {"abc", "\n", true, "abc", ""},
      {"\n\nx", "\n", true, "", "\nx"},
      {"a=>b=>c", "=>", true, "a", "b=>c"},
      {"abc", "", true, "abc", ""},  // an empty delimiter never occurs
  };
  for (const Case& c : cases) {
    String s = c.text;
    EXPECT_EQ(SplitHead(s, c.delimiter, c.remove), c.head) << c.text;
    EXPECT_EQ(s, c.rest) << c.text;
  }
}

TEST(MyUtilsTest, FormatByteSizeThresholdsAreExclusive) {
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "0 Byte"},          {1024, "1024 Byte"},          {1025, "1.00 KB"},
      {1536, "1.50 KB"},      {1048576, "1024.00 KB"},      {1048577, "1.00 MB"},
      {1073741824, "1024.00 MB"}, {1073741825, "1.00 GB"}, {5368709120, "5.00 GB"},
  };
  for (const auto& [size, text] : cases) EXPECT_EQ(FormatByteSize(size), text) << size;
}

TEST(MyUtilsTest, FileSizeByName) {
  pl::testkit::TempDir dir("myutils");
  dir.Write("five.bin", "12345");
  EXPECT_EQ(FileSizeByName(dir.Path("five.bin")), 5);
  EXPECT_EQ(FileSizeByName(dir.Path("missing.bin")), -1);
  EXPECT_EQ(ExePath().back(), '/');
}

// Sets TZ for the scope (the C library's local time reads it).

// The offset is the one in force at that instant: daylight saving in summer, standard in winter.
TEST(MyUtilsTest, UnixTimeToLocalDateTimeUsesTheOffsetOfThatInstant) {
  pl::testkit::ScopedEnvVar zone("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
  const char* pattern = "yyyy-mm-dd hh:nn:ss";
  EXPECT_EQ(FormatDateTimeText(pattern, UnixTimeToLocalDateTime(1609459200)), "2021-01-01 01:00:00");
  EXPECT_EQ(FormatDateTimeText(pattern, UnixTimeToLocalDateTime(1625097600)), "2021-07-01 02:00:00");
  EXPECT_DOUBLE_EQ(LocalTimeZoneOffset(1625097600), 2.0 / 24);
  pl::testkit::ScopedEnvVar utc("TZ", "UTC0");
  EXPECT_EQ(FormatDateTimeText(pattern, UnixTimeToLocalDateTime(0)), "1970-01-01 00:00:00");
}

// A worker's call runs on the main thread while the main thread pumps.
TEST(MyUtilsTest, CallInMainThreadRunsOnTheMainThread) {
  std::atomic<bool> done{false};
  bool ranOnMain = false;
  std::thread worker([&] {
    CallInMainThread([&] { ranOnMain = pl::IsMainThread(); });
    done = true;
  });
  while (!done) pl::CheckSynchronize(10);
  worker.join();
  EXPECT_TRUE(ranOnMain);
  bool direct = false;
  CallInMainThread([&] { direct = pl::IsMainThread(); });
  EXPECT_TRUE(direct);
}

// A thread that holds a lock waits for a main-thread call (a library logging while a codec
// opens); the main thread taking the same lock meanwhile runs that call instead of deadlocking.
TEST(MyUtilsTest, ServingGuardRunsMainThreadCallsWhileItWaits) {
  pl::TCriticalSection lock;
  pl::TEvent held{true, false};
  std::atomic<bool> served{false};
  std::thread worker([&] {
    pl::TCriticalSection::Guard guard(lock);
    held.SetEvent();
    CallInMainThread([&] { served = true; });
  });
  ASSERT_EQ(held.WaitFor(pl::testkit::kWaitMs), pl::wrSignaled);
  {
    TServingGuard guard(lock);
    EXPECT_TRUE(served);
  }
  worker.join();
}

TEST(MyUtilsTest, SeekFlagsAreFFmpegsBits) {
  EXPECT_EQ(SeekFlagsToInt({}), 0);
  EXPECT_EQ(SeekFlagsToInt({sfBackward}), 1);
  EXPECT_EQ(SeekFlagsToInt({sfByte, sfFrame}), 2 | 8);
  EXPECT_EQ(SeekFlagsToInt({sfBackward, sfByte, sfAny, sfFrame}), 15);
}

}  // namespace
}  // namespace media
