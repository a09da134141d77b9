#pragma once
// Probes the sources of one add on worker threads, so that the window stays responsive while a
// folder of hundreds of files is read. Each worker owns a media probe of its own; results come
// back to the user-interface thread in the sources' order through the main-thread queue.
//
// Ownership: the prober owns its worker threads and their probes; the destructor cancels the
// probes not yet started, waits for the workers (serving main-thread calls meanwhile, since a
// probe's log line may wait for the main thread) and drops its queued calls.
// Threads: construct, Start, Cancel and destroy on the user-interface thread; OnResult and OnDone
// run on it, from the main-thread queue (never inside Start).

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/String.h"

namespace app {

using pl::String;

struct TProbeResult {
  bool Loaded = false;  // the probe could open and read the source
  String ErrorText;     // the probe's LastErrMsg when not
};

class TSourceProber {
 public:
  using TResultEvent = std::function<void(int AIndex, const TProbeResult& AResult)>;

  TSourceProber() = default;
  ~TSourceProber();
  TSourceProber(const TSourceProber&) = delete;
  TSourceProber& operator=(const TSourceProber&) = delete;

  // Probes every source on up to AThreads workers. OnResult runs once per source, in index
  // order, then OnDone once. The media libraries must be loaded. One batch at a time.
  void Start(std::vector<String> ASources, int AThreads, TResultEvent AOnResult,
             std::function<void()> AOnDone);
  // Drops the sources not yet delivered; OnResult and OnDone are not called any more.
  void Cancel();
  bool Busy() const { return FBusy; }

 private:
  void Worker();
  void Deliver();  // main thread
  void JoinWorkers();

  std::vector<String> FSources;
  std::vector<TProbeResult> FResults;
  std::vector<char> FReady;  // under FMutex
  std::atomic<int> FNext{0};
  std::atomic<bool> FCancelled{false};
  std::atomic<int> FRunning{0};
  std::mutex FMutex;
  bool FDeliverQueued = false;  // under FMutex
  int FDelivered = 0;
  bool FDelivering = false;
  bool FBusy = false;
  TResultEvent FOnResult;
  std::function<void()> FOnDone;
  std::vector<std::thread> FWorkers;
};

}  // namespace app
