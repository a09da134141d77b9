#include "app/queue/SourceProber.h"

#include <algorithm>
#include <exception>

#include "media/AVProbe/AVProbe.h"
#include "platform/core/Threads.h"

namespace app {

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
  FOnResult = std::move(AOnResult);
  FOnDone = std::move(AOnDone);
  FBusy = true;
  const int threads = std::max(1, std::min<int>(AThreads, static_cast<int>(FSources.size())));
  if (FSources.empty()) {
    std::lock_guard lock(FMutex);
    FDeliverQueued = true;
    pl::Queue([this] { Deliver(); }, this);
    return;
  }
  FRunning = threads;
  for (int i = 0; i < threads; ++i) FWorkers.emplace_back([this] { Worker(); });
}

void TSourceProber::Cancel() {
  FCancelled = true;
  FBusy = false;
  pl::RemoveQueued(this);
  std::lock_guard lock(FMutex);
  FDeliverQueued = false;
}

void TSourceProber::Worker() {
  // A probe of its own, used by this thread only.
  std::unique_ptr<media::TCustomAVProbe> probe;
  try {
    probe = std::make_unique<media::TCustomAVProbe>(nullptr);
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
    bool queue = false;
    {
      std::lock_guard lock(FMutex);
      FResults[i] = std::move(result);
      FReady[i] = 1;
      if (!FDeliverQueued && !FCancelled) queue = FDeliverQueued = true;
    }
    if (queue) pl::Queue([this] { Deliver(); }, this);
  }
  probe.reset();
  FRunning.fetch_sub(1);
}

void TSourceProber::Deliver() {
  {
    std::lock_guard lock(FMutex);
    FDeliverQueued = false;
  }
  if (FDelivering || !FBusy) return;  // the outer delivery goes on with what became ready
  FDelivering = true;
  const int count = static_cast<int>(FSources.size());
  while (FBusy && FDelivered < count) {
    TProbeResult result;
    {
      std::lock_guard lock(FMutex);
      if (!FReady[FDelivered]) break;
      result = FResults[FDelivered];
    }
    const int index = FDelivered++;
    if (FOnResult) FOnResult(index, result);  // may show a message box (a nested loop)
  }
  FDelivering = false;
  if (FBusy && FDelivered == count) {
    FBusy = false;
    JoinWorkers();
    auto done = std::move(FOnDone);
    FOnResult = nullptr;
    if (done) done();
  }
}

void TSourceProber::JoinWorkers() {
  // A worker may be waiting for the main thread (a log line); serve it until all have left.
  while (FRunning > 0) pl::CheckSynchronize(5);
  for (auto& worker : FWorkers) worker.join();
  FWorkers.clear();
}

}  // namespace app
