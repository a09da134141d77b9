#include "app/queue/SourceProber.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include "media/AVProbe/AVProbe.h"
#include "platform/core/Threads.h"

namespace app {

namespace {
// A slice of results delivered at once, and the pause the window gets after it.
constexpr auto kDeliverSlice = std::chrono::milliseconds(6);
}  // namespace

TSourceProber::~TSourceProber() {
  Cancel();
  JoinWorkers();
  pl::RemoveQueued(this);
}

void TSourceProber::Start(std::vector<String> ASources, int AThreads, TResultEvent AOnResult,
                          std::function<void()> AOnDone) {
  JoinWorkers();
  FSources = std::move(ASources);
  FResults.assign(FSources.size(), {});
  FReady.assign(FSources.size(), 0);
  FNext = 0;
  FDelivered = 0;
  FCancelled = false;
  FFinishing = false;
  FOnResult = std::move(AOnResult);
  FOnDone = std::move(AOnDone);
  FBusy = true;
  {
    std::lock_guard lock(FMutex);
    FDeliverQueued = false;
  }
  const int threads = std::max(1, std::min<int>(AThreads, static_cast<int>(FSources.size())));
  if (FSources.empty()) {
    std::lock_guard lock(FMutex);
    QueueDeliver();
    return;
  }
  FRunning = threads;
  for (int i = 0; i < threads; ++i) FWorkers.emplace_back([this] { Worker(); });
}

void TSourceProber::Cancel() {
  FCancelled = true;
  FBusy = false;
  FFinishing = false;
  FPacer.Stop();
  pl::RemoveQueued(this);
  std::lock_guard lock(FMutex);
  FDeliverQueued = false;
}

void TSourceProber::QueueDeliver() {
  if (FDeliverQueued || FCancelled) return;
  FDeliverQueued = true;
  pl::Queue([this] { Deliver(); }, this);
}

void TSourceProber::Worker() {
  // A probe of its own, used by this thread only.
  std::unique_ptr<media::TCustomAVProbe> probe;
  try {
    probe = std::make_unique<media::TCustomAVProbe>(nullptr);
    probe->SetInterruptFlag(&FCancelled);  // a cancel ends the open under way at once
  } catch (const std::exception&) {
  }
  for (;;) {
    const int i = FNext.fetch_add(1);
    if (FCancelled || i >= static_cast<int>(FSources.size())) break;
    TProbeResult result;
    if (!probe) {
      result.ErrorText = "probe not available";
    } else {
      try {
        result.Loaded = probe->LoadFile(FSources[i], "");
        if (!result.Loaded) result.ErrorText = probe->LastErrMsg();
        probe->CloseFile();
      } catch (const std::exception& e) {
        result.ErrorText = e.what();
      }
    }
    std::lock_guard lock(FMutex);
    FResults[i] = std::move(result);
    FReady[i] = 1;
    QueueDeliver();
  }
  probe.reset();
  // The last worker out lets the main thread finish the batch (it never waits for a worker).
  std::lock_guard lock(FMutex);
  if (FRunning.fetch_sub(1) == 1) QueueDeliver();
}

void TSourceProber::Deliver() {
  // FDeliverQueued stays set while a slice runs, so the workers queue no second slice behind
  // this one: exactly one slice is queued or paced at a time, and calls that others queue
  // meanwhile (input, paints) run before the next slice.
  if (FDelivering || !FBusy) return;  // the outer delivery goes on with what became ready
  FDelivering = true;
  const int count = static_cast<int>(FSources.size());
  const auto sliceEnd = std::chrono::steady_clock::now() + kDeliverSlice;
  while (FBusy) {
    TProbeResult result;
    {
      std::lock_guard lock(FMutex);
      if (FDelivered >= count || !FReady[FDelivered]) {
        FDeliverQueued = false;  // the worker that readies the next result queues its slice
        break;
      }
      if (std::chrono::steady_clock::now() >= sliceEnd) {
        // The rest after a pause: nothing of ours stays queued meanwhile, so the window's
        // loop reaches its own events.
        FPacer.Request([this] { Deliver(); });
        break;
      }
      result = FResults[FDelivered];
    }
    const int index = FDelivered++;
    if (FOnResult) FOnResult(index, result);  // may show a message box (a nested loop)
  }
  FDelivering = false;
  if (FBusy && !FFinishing && FDelivered == count && FRunning == 0) {
    FFinishing = true;
    JoinWorkers();
    FOnResult = nullptr;
    // The batch's end in a call of its own, after the last slice.
    pl::Queue(
        [this] {
          FBusy = false;
          FFinishing = false;
          auto done = std::move(FOnDone);
          if (done) done();
        },
        this);
  }
}

void TSourceProber::JoinWorkers() {
  // A worker may be waiting for the main thread (a log line); serve it until all have left.
  while (FRunning > 0) pl::CheckSynchronize(5);
  for (auto& worker : FWorkers) worker.join();
  FWorkers.clear();
  FPacer.Stop();
}

}  // namespace app
