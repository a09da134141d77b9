#include "skin/controls/bsTickTimers.h"

#include "platform/win/MessageLoop.h"

namespace skin {

using namespace pl;

std::unique_ptr<TTimer> TbsTickTimers::New(unsigned Interval, std::function<void()> Tick) {
  auto t = std::make_unique<TTimer>(nullptr);
  t->SetInterval(Interval < 1 ? 1 : Interval);
  t->OnTimer = [this, Tick = std::move(Tick)](TObject* Sender) {
    FTicking = static_cast<TTimer*>(Sender);
    Tick();
    FTicking = nullptr;
  };
  return t;
}

void TbsTickTimers::Free(std::unique_ptr<TTimer>& Timer) {
  if (!Timer) return;
  if (Timer.get() != FTicking) {
    Timer.reset();
    return;
  }
  Timer->SetEnabled(false);
  Timer->OnTimer = nullptr;
  TTimer* t = Timer.release();
  DeferFree([t] { delete t; });
}

}  // namespace skin
