// The bookkeeping of a component's handler calls and of the setters waiting for them.

#include "media/FFmpegQueue/HandlerSlot.h"

#include <algorithm>

namespace media::queue {

std::uint64_t THandlerCalls::Enter(const void* ASlot, const std::function<bool()>& ATake) {
  std::lock_guard lock(FMutex);
  if (!ATake()) return 0;
  const std::uint64_t token = FNextToken++;
  FCalls.push_back({token, ASlot, FGeneration, pl::GetCurrentThreadId()});
  return token;
}

void THandlerCalls::Leave(std::uint64_t AToken) {
  {
    std::lock_guard lock(FMutex);
    const auto call = std::find_if(FCalls.begin(), FCalls.end(),
                                   [AToken](const TCall& ACall) { return ACall.Token == AToken; });
    if (call != FCalls.end()) FCalls.erase(call);
  }
  FLeft.notify_all();
}

bool THandlerCalls::Awaits(const TWait& AWait, pl::TThreadID AThread) const {
  if (AThread == AWait.Thread ||
      std::find(AWait.Skipped.begin(), AWait.Skipped.end(), AThread) != AWait.Skipped.end())
    return false;
  return std::any_of(FCalls.begin(), FCalls.end(), [&](const TCall& ACall) {
    return ACall.Thread == AThread && ACall.Slot == AWait.Slot &&
           ACall.Generation < AWait.Generation;
  });
}

bool THandlerCalls::Awaited(const TWait& AWait) const {
  return std::any_of(FCalls.begin(), FCalls.end(),
                     [&](const TCall& ACall) { return Awaits(AWait, ACall.Thread); });
}

bool THandlerCalls::WaitsFor(pl::TThreadID AFrom, pl::TThreadID ATo) const {
  std::vector<pl::TThreadID> reached{AFrom};
  for (std::size_t next = 0; next < reached.size(); ++next) {
    for (const TWait* wait : FWaits) {
      if (wait->Thread != reached[next]) continue;
      for (const TCall& call : FCalls) {
        if (!Awaits(*wait, call.Thread)) continue;
        if (call.Thread == ATo) return true;
        if (std::find(reached.begin(), reached.end(), call.Thread) == reached.end())
          reached.push_back(call.Thread);
      }
    }
  }
  return false;
}

void THandlerCalls::Replace(const void* ASlot, const std::function<void()>& ASwap) {
  const pl::TThreadID self = pl::GetCurrentThreadId();
  TWait wait{ASlot, 0, self, {}};
  {
    std::lock_guard lock(FMutex);
    ASwap();
    wait.Generation = ++FGeneration;
    // A thread that waits, through setters, for this one would never see its wait end: its call
    // goes on. Waits only ever shrink and each new one skips such threads, so none closes a
    // circle.
    for (const TCall& call : FCalls)
      if (Awaits(wait, call.Thread) && WaitsFor(call.Thread, self))
        wait.Skipped.push_back(call.Thread);
    if (!Awaited(wait)) return;
    FWaits.push_back(&wait);
  }
  struct TWaiting {
    THandlerCalls& calls;
    const TWait& wait;
    ~TWaiting() {
      std::lock_guard lock(calls.FMutex);
      calls.FWaits.erase(std::find(calls.FWaits.begin(), calls.FWaits.end(), &wait));
    }
  } waiting{*this, wait};
  if (!pl::IsMainThread()) {
    std::unique_lock lock(FMutex);
    FLeft.wait(lock, [&] { return !Awaited(wait); });
    return;
  }
  // A call under way may wait for the main thread: its queued calls are served meanwhile.
  for (;;) {
    {
      std::lock_guard lock(FMutex);
      if (!Awaited(wait)) return;
    }
    pl::CheckSynchronize(1);
  }
}

}  // namespace media::queue
