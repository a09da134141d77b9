// Window and callback timers on the fake clock.
#include <gtest/gtest.h>

#include <vector>

#include "platform/win/MessageLoop.h"
#include "platform/win/impl/Loop.h"
#include "platform/win/tests/InputTestWindows.h"

using namespace pl;
using namespace inputtest;

namespace {

class TimerTest : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    w = MakeTop(Bounds(10, 10, 50, 50));
    rec.Watch(w);
    ProcessMessages();
  }
  // The ids of the WM_TIMERs the window got.
  std::vector<WPARAM> Fired() const {
    std::vector<WPARAM> ids;
    for (const auto& m : rec.Messages()) ids.push_back(m.wParam);
    return ids;
  }
  HWND w;
  testkit::MessageRecorder rec{[](const testkit::RecordedMessage& m) { return m.msg == WM_TIMER; }};
};

TEST_F(TimerTest, DueTimersFireInDeadlineOrderOnceHoweverLateTheyAre) {
  ASSERT_EQ(SetTimer(w, 1, 300), 1u);
  ASSERT_EQ(SetTimer(w, 2, 100), 2u);
  ASSERT_EQ(SetTimer(w, 3, 200), 3u);
  Advance(99);
  EXPECT_TRUE(Fired().empty());
  Advance(1001);  // every timer is late several intervals: one WM_TIMER each
  EXPECT_EQ(Fired(), (std::vector<WPARAM>{2, 3, 1}));
  rec.Clear();
  Advance(100);  // the next deadlines count from the firing
  EXPECT_EQ(Fired(), (std::vector<WPARAM>{2}));
}

TEST_F(TimerTest, ResettingRestartsWithTheNewIntervalAndKillDropsThePendingMessage) {
  SetTimer(w, 7, 100);
  Advance(90);
  SetTimer(w, 7, 50);  // restarts now with 50 ms
  Advance(49);
  EXPECT_TRUE(Fired().empty());
  Advance(1);
  EXPECT_EQ(Fired(), (std::vector<WPARAM>{7}));

  rec.Clear();
  Clock().Advance(50);
  impl::PostDueTimers();  // the WM_TIMER is queued
  EXPECT_TRUE(KillTimer(w, 7));
  ProcessMessages();
  Advance(500);
  EXPECT_TRUE(Fired().empty());
  EXPECT_FALSE(KillTimer(w, 7));
}

TEST_F(TimerTest, CallbackTimersCallTheirProcedureAndThreadTimersGetTheirOwnIds) {
  std::vector<std::pair<HWND, UINT_PTR>> calls;
  const auto proc = [&](HWND h, UINT msg, UINT_PTR id, DWORD time) {
    EXPECT_EQ(msg, WM_TIMER);
    EXPECT_EQ(time, GetTickCount());
    calls.emplace_back(h, id);
  };
  SetTimer(w, 5, 100, proc);
  const UINT_PTR a = SetTimer(nullptr, 0, 100, proc);
  const UINT_PTR b = SetTimer(nullptr, 0, 150, proc);
  EXPECT_NE(a, 0u);
  EXPECT_NE(b, 0u);
  EXPECT_NE(a, b);
  Advance(150);
  EXPECT_EQ(calls, (std::vector<std::pair<HWND, UINT_PTR>>{{w, 5}, {nullptr, a}, {nullptr, b}}));
  EXPECT_TRUE(Fired().empty());  // the window procedure never saw them
  EXPECT_TRUE(KillTimer(nullptr, a));
  EXPECT_TRUE(KillTimer(nullptr, b));
}

TEST_F(TimerTest, TimersOfStaleWindowsAreRefusedAndDestroyedWindowsLoseTheirs) {
  const HWND other = MakeTop(Bounds(100, 10, 50, 50));
  int fired = 0;
  SetHook(other, [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (msg == WM_TIMER) ++fired;
    return std::nullopt;
  });
  SetTimer(other, 1, 100);
  Clock().Advance(100);
  impl::PostDueTimers();
  DestroyWindow(other);
  Advance(1000);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(SetTimer(other, 1, 100), 0u);
  EXPECT_FALSE(KillTimer(other, 1));
}

TEST_F(TimerTest, IntervalsAreClampedToTenMilliseconds) {
  SetTimer(w, 1, 0);
  Advance(9);
  EXPECT_TRUE(Fired().empty());
  Advance(1);
  EXPECT_EQ(Fired(), (std::vector<WPARAM>{1}));
}

}  // namespace
