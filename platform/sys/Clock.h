#pragma once
// The program's clocks: milliseconds since start-up and the local date and time. Everything
// reads the current Clock, the real one unless a test installs a FakeClock (SetClock or,
// better, ScopedClock). The caller owns the clock it installs and keeps it alive while it is
// current. Any thread may read the clocks and drive a FakeClock.

#include <cstdint>
#include <mutex>

#include "platform/core/DateTime.h"

namespace pl {

class Clock {
 public:
  virtual ~Clock() = default;
  // Monotonic milliseconds from an arbitrary start; never goes back.
  virtual uint64_t MonotonicMs() = 0;
  // Local wall-clock time.
  virtual TDateTime WallClock() = 0;
};

// The steady clock (time since boot) and the system's local time.
Clock& RealClock();

// A clock that moves only when told. Advance moves both readings; SetNow sets the wall clock.
class FakeClock : public Clock {
 public:
  explicit FakeClock(uint64_t startMs = 0, TDateTime now = 0.0) : ms_(startMs), now_(now) {}
  uint64_t MonotonicMs() override;
  TDateTime WallClock() override;
  void Advance(uint64_t ms);
  void SetNow(TDateTime now);

 private:
  std::mutex mutex_;
  uint64_t ms_;
  TDateTime now_;
};

// Null restores the real clock.
void SetClock(Clock* clock);
Clock& CurrentClock();

// Installs a clock for its lifetime and then restores the previous one. Nest in LIFO order.
class ScopedClock {
 public:
  explicit ScopedClock(Clock& clock);
  ~ScopedClock();
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;

 private:
  Clock* previous_;
};

// Milliseconds of the current clock: the 32-bit count wraps every 2^32 ms (about 49.7 days).
uint32_t GetTickCount();
uint64_t GetTickCount64();
// The current clock's local date and time.
TDateTime Now();

}  // namespace pl
