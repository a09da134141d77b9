#pragma once
// TTimer: calls OnTimer every Interval ms while Enabled and Interval > 0, through a window timer
// on the layer clock (so a FakeClock drives it in tests). Threads: UI thread only; OnTimer runs
// on it and may free the timer's owner only through Release/DeferFree.

#include "platform/controls/Controls.h"

namespace pl {

class TTimer : public TComponent {
 public:
  PL_CLASS(TTimer, TComponent)
  explicit TTimer(TComponent* AOwner);
  ~TTimer() override;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool Value);
  unsigned Interval() const { return interval_; }
  // Restarts the count with the new interval.
  void SetInterval(unsigned Value);
  TNotifyEvent OnTimer;

 protected:
  virtual void Timer();

 private:
  void UpdateTimer();
  void WndProc(TMessage& Message);
  bool enabled_ = true;
  unsigned interval_ = 1000;
  HWND window_;
  bool running_ = false;
};

}  // namespace pl
