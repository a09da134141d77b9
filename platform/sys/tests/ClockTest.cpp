#include <gtest/gtest.h>

#include <cmath>

#include "platform/sys/Clock.h"

using namespace pl;

namespace {

TEST(Clock, FakeClockDrivesTicksAndNow) {
  FakeClock fake(1000, EncodeDate(2024, 2, 29) + EncodeTime(23, 59, 30, 0));
  ScopedClock scope(fake);
  EXPECT_EQ(GetTickCount(), 1000u);
  EXPECT_EQ(DateTimeToStr(Now()), "2024-02-29 23:59:30");

  fake.Advance(45500);
  EXPECT_EQ(GetTickCount64(), 46500u);
  EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", Now()), "2024-03-01 00:00:15.500");

  fake.SetNow(EncodeDate(2010, 1, 2));
  EXPECT_EQ(DateTimeToStr(Now()), "2010-01-02");
  EXPECT_EQ(GetTickCount64(), 46500u);
}

TEST(Clock, TickCountWrapsAt32Bits) {
  struct Case {
    uint64_t start;
    uint64_t advance;
    uint32_t ticks;
    uint64_t ticks64;
  };
  const uint64_t wrap = uint64_t{1} << 32;
  const Case cases[] = {
      {wrap - 1, 0, 0xFFFFFFFFu, wrap - 1},
      {wrap - 10, 20, 10u, wrap + 10},
      {2 * wrap + 5, 0, 5u, 2 * wrap + 5},
  };
  for (const auto& c : cases) {
    FakeClock fake(c.start);
    ScopedClock scope(fake);
    fake.Advance(c.advance);
    EXPECT_EQ(GetTickCount(), c.ticks) << c.start;
    EXPECT_EQ(GetTickCount64(), c.ticks64) << c.start;
  }
}

TEST(Clock, ScopesRestoreInOrder) {
  FakeClock outer(1), inner(2);
  {
    ScopedClock a(outer);
    {
      ScopedClock b(inner);
      EXPECT_EQ(GetTickCount64(), 2u);
    }
    EXPECT_EQ(GetTickCount64(), 1u);
  }
  EXPECT_EQ(&CurrentClock(), &RealClock());
}

TEST(Clock, RealClockIsMonotonicAndLocal) {
  const uint64_t first = GetTickCount64();
  EXPECT_GE(GetTickCount64(), first);
  // The same local time as the system's, give or take a minute.
  EXPECT_LT(std::fabs(Now() - SystemNow()), 1.0 / 1440.0);
}

}  // namespace
