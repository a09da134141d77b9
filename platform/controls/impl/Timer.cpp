// TTimer over a window timer of a message-only window.

#include "platform/controls/ExtCtrls.h"
#include "platform/win/MessageLoop.h"

namespace pl {

namespace {
constexpr UINT_PTR kTimerId = 1;
}

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {
  window_ = AllocateHWnd([this](TMessage& m) { WndProc(m); });
  UpdateTimer();
}

TTimer::~TTimer() {
  enabled_ = false;
  if (window_) {
    KillTimer(window_, kTimerId);
    DeallocateHWnd(window_);
  }
}

void TTimer::SetEnabled(bool Value) {
  if (Value == enabled_) return;
  enabled_ = Value;
  UpdateTimer();
}

void TTimer::SetInterval(unsigned Value) {
  if (Value == interval_) return;
  interval_ = Value;
  UpdateTimer();
}

void TTimer::UpdateTimer() {
  if (!window_) return;
  KillTimer(window_, kTimerId);
  running_ = enabled_ && interval_ > 0;
  if (running_) SetTimer(window_, kTimerId, interval_);
}

void TTimer::Timer() {
  if (OnTimer) {
    auto h = OnTimer;
    h(this);
  }
}

void TTimer::WndProc(TMessage& Message) {
  if (Message.Msg == WM_TIMER && Message.WParam == kTimerId) {
    if (running_) Timer();
    return;
  }
  Message.Result = DefWindowProc(window_, Message.Msg, Message.WParam, Message.LParam);
}

}  // namespace pl
