#include "app/queue/RunPlan.h"

#include <chrono>

namespace app {

TRunPlan::TRunPlan(int ARows, int AUsedRows, const media::TCustomFFmpegQueue::TTaskSettings& ASettings)
    : Rows(ARows),
      Settings(ASettings),
      TaskRows(AUsedRows),
      Names(AUsedRows),
      Namers(AUsedRows),
      Inputs(AUsedRows),
      Outputs(AUsedRows) {}

void TRunPlan::Settle() {
  {
    std::lock_guard lock(FMutex);
    if (FSettled == Used) return;
    FSettled = Used;
  }
  FChanged.notify_all();
}

void TRunPlan::Drop() {
  {
    std::lock_guard lock(FMutex);
    FDropped = true;
  }
  FChanged.notify_all();
}

bool TRunPlan::WaitSettled(int AIndex, const std::atomic<bool>& ACancelled) {
  std::unique_lock lock(FMutex);
  // A cancel of the batch by itself wakes nobody here: looked at again now and then.
  while (FSettled <= AIndex && !FDropped && !ACancelled)
    FChanged.wait_for(lock, std::chrono::milliseconds(50));
  return FSettled > AIndex && !FDropped && !ACancelled;
}

}  // namespace app
