// The bookkeeping of a handler slot's calls under way.

#include "media/FFmpegQueue/HandlerSlot.h"

#include <algorithm>

namespace media::queue {

std::uint64_t THandlerCalls::Enter(const std::function<bool()>& ATake) {
  std::lock_guard lock(FMutex);
  if (!ATake()) return 0;
  const std::uint64_t token = FNextToken++;
  FCalls.push_back({token, FGeneration, pl::GetCurrentThreadId()});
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

bool THandlerCalls::EarlierCallsUnderWay(std::uint64_t AGeneration, pl::TThreadID ASelf) const {
  return std::any_of(FCalls.begin(), FCalls.end(), [&](const TCall& ACall) {
    return ACall.Generation < AGeneration && ACall.Thread != ASelf;
  });
}

void THandlerCalls::Replace(const std::function<void()>& ASwap) {
  std::uint64_t generation;
  {
    std::lock_guard lock(FMutex);
    ASwap();
    generation = ++FGeneration;
  }
  const pl::TThreadID self = pl::GetCurrentThreadId();
  if (!pl::IsMainThread()) {
    std::unique_lock lock(FMutex);
    FLeft.wait(lock, [&] { return !EarlierCallsUnderWay(generation, self); });
    return;
  }
  // A call under way may wait for the main thread: its queued calls are served meanwhile.
  for (;;) {
    {
      std::lock_guard lock(FMutex);
      if (!EarlierCallsUnderWay(generation, self)) return;
    }
    pl::CheckSynchronize(1);
  }
}

}  // namespace media::queue
