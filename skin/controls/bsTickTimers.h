#pragma once
// Timers made for a control whose tick may stop its own timer: a timer freed inside its own tick
// is stopped at once and deleted after the current message. The owner keeps the timers it gets;
// this only tracks which one is ticking. UI thread only.

#include <functional>
#include <memory>

#include "platform/controls/ExtCtrls.h"

namespace skin {

class TbsTickTimers {
 public:
  // A timer of Interval ms (at least 1) calling Tick.
  std::unique_ptr<pl::TTimer> New(unsigned Interval, std::function<void()> Tick);
  // Stops and frees Timer (empty afterwards); inside its own tick, after the current message.
  void Free(std::unique_ptr<pl::TTimer>& Timer);

 private:
  pl::TTimer* FTicking = nullptr;
};

}  // namespace skin
