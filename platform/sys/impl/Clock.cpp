#include "platform/sys/Clock.h"

#include <atomic>
#include <chrono>

namespace pl {
namespace {

class SystemClock : public Clock {
 public:
  uint64_t MonotonicMs() override {
    auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count());
  }
  TDateTime WallClock() override { return SystemNow(); }
};

std::atomic<Clock*> g_clock{nullptr};

}  // namespace

Clock& RealClock() {
  static SystemClock clock;
  return clock;
}

uint64_t FakeClock::MonotonicMs() {
  std::lock_guard lock(mutex_);
  return ms_;
}

TDateTime FakeClock::WallClock() {
  std::lock_guard lock(mutex_);
  return now_;
}

void FakeClock::Advance(uint64_t ms) {
  std::lock_guard lock(mutex_);
  ms_ += ms;
  now_ += static_cast<double>(ms) / MSecsPerDay;
}

void FakeClock::SetNow(TDateTime now) {
  std::lock_guard lock(mutex_);
  now_ = now;
}

void SetClock(Clock* clock) { g_clock = clock; }

Clock& CurrentClock() {
  Clock* clock = g_clock.load();
  return clock ? *clock : RealClock();
}

ScopedClock::ScopedClock(Clock& clock) : previous_(g_clock.load()) { g_clock = &clock; }
ScopedClock::~ScopedClock() { g_clock = previous_; }

uint32_t GetTickCount() { return static_cast<uint32_t>(GetTickCount64()); }
uint64_t GetTickCount64() { return CurrentClock().MonotonicMs(); }
TDateTime Now() { return CurrentClock().WallClock(); }

}  // namespace pl
