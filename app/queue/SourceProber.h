#pragma once
// Probes the sources of one add on worker threads, so that the window stays responsive while a
// folder of hundreds of files is read. Each worker owns a media probe of its own; results come
// back to the user-interface thread in the sources' order through the main-thread queue, in
// slices of a few milliseconds. Between two slices the queue is left empty for a moment (a pacer
// thread hands the next slice in), so the window's loop gets to its input and paint events.
//
// Ownership: the prober owns its worker threads, its pacer and the workers' probes; the
// destructor cancels the probes not yet started, waits for the threads (serving main-thread calls
// meanwhile, since a probe's log line may wait for the main thread) and drops its queued calls.
// Threads: construct, Start, Cancel and destroy on the user-interface thread; OnResult and OnDone
// run on it, from the main-thread queue (never inside Start).

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "app/queue/Pacer.h"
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
  // Drops the sources not yet delivered and interrupts the probes under way; OnResult and OnDone
  // are not called any more.
  void Cancel();
  // From Start until OnDone has run.
  bool Busy() const { return FBusy; }

 private:
  void Worker();
  void Deliver();  // main thread: one slice
  void QueueDeliver();  // the caller holds FMutex
  void JoinWorkers();

  std::vector<String> FSources;
  std::vector<TProbeResult> FResults;
  std::vector<char> FReady;  // under FMutex
  std::atomic<int> FNext{0};
  std::atomic<bool> FCancelled{false};
  std::atomic<int> FRunning{0};  // workers not yet finished
  std::mutex FMutex;
  bool FDeliverQueued = false;  // under FMutex: a slice runs, is queued, or the pacer will queue one
  int FDelivered = 0;
  bool FDelivering = false;
  bool FBusy = false;
  bool FFinishing = false;  // every result delivered, OnDone queued
  TResultEvent FOnResult;
  std::function<void()> FOnDone;
  std::vector<std::thread> FWorkers;
  TPacer FPacer{this};
};

}  // namespace app
