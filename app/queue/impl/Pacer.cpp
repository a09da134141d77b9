#include "app/queue/Pacer.h"

#include "platform/core/Threads.h"

namespace app {

void TPacer::Request(std::function<void()> ACall) {
  {
    std::lock_guard lock(FMutex);
    FCall = std::move(ACall);
    FStop = false;
  }
  if (!FThread.joinable()) FThread = std::thread([this] { Run(); });
  FWake.notify_one();
}

void TPacer::Stop() {
  {
    std::lock_guard lock(FMutex);
    FStop = true;
    FCall = nullptr;
  }
  FWake.notify_one();
  if (FThread.joinable()) FThread.join();
}

void TPacer::Run() {
  std::unique_lock lock(FMutex);
  for (;;) {
    FWake.wait(lock, [this] { return FCall || FStop; });
    if (FStop) return;
    lock.unlock();
    std::this_thread::sleep_for(FPause);
    lock.lock();
    if (FStop) return;
    if (auto call = std::move(FCall)) {
      FCall = nullptr;
      pl::Queue(std::move(call), FOwner);
    }
  }
}

}  // namespace app
