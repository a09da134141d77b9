#pragma once
// Opens the sources of one batch on worker threads, so that the window never waits for a source:
// an add's probes of a folder of hundreds of files, or the tasks of a run (each made whole there:
// its input opened, its output and codecs set up). Each source gets one job on a worker; results
// come back to the user-interface thread in the sources' order through the main-thread queue, in
// slices of a few milliseconds. Between two slices the queue is left empty for a moment (a pacer
// thread hands the next slice in), so the window's loop gets to its input and paint events.
// A slice belongs to its batch: one queued for a batch that has ended, been cancelled or been
// followed by another since does nothing. The batch ends in the slice that finds every result
// delivered and every worker gone, under the lock the workers leave by, so none is queued after.
//
// Ownership: the prober owns its pacer, its worker threads and the batch under way, until the
// batch ends (its OnDone is queued) or is cancelled; the batch (sources, job, results, the cancel
// flag and a user of the queue's libraries) is shared with the workers, so that nothing the job
// or the events hold (a run's plan and namers) outlives the batch but in a worker still running.
// Cancel and the destructor never wait for a job: a worker stuck in an open that no
// interrupt reaches (a file that never answers, a library step that does not look at the flag) is
// left to end on its own with its share of the batch (handed to pl::LetGo, which joins it once it
// ends and which the program's end waits for); it frees its result there. Cancel
// hands the tasks made and not yet delivered to its caller. Workers that have finished are joined.
// Threads: construct, Start, Cancel and destroy on the user-interface thread; jobs run on the
// workers; OnResult and OnDone run on the user-interface thread, from the main-thread queue
// (never inside Start).

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "app/queue/Pacer.h"
#include "media/FFmpegQueue/FFmpegTask.h"
#include "platform/core/String.h"

namespace app {

using pl::String;

struct TProbeResult {
  bool Loaded = false;  // the job could open and read the source
  String ErrorText;     // the reason when not, or why a task could not be made of it
  // A job that makes a task: the task, its input open and its output set up; none when either
  // failed (Loaded tells which).
  std::unique_ptr<media::TFFmpeg> Task;
};

class TSourceProber {
 public:
  // The workers of a batch: two for each processor the calling thread may run on (its affinity),
  // at most 8. A worker waits for part of each job (its files, and the window's thread taking its
  // log lines), so one per processor would leave processors idle. They keep the window's
  // priority: the window's thread takes locks that they hold (the batch's, the main-thread
  // queue's, the allocator's), and a worker below it, held up by other work, would hold it up in
  // turn; it sleeps between its rounds, so the system lets it in as soon as it wakes.
  static int WorkerCount();

  // One source's work, on a worker. ACancelled is set by Cancel: an open under way ends then.
  using TJob = std::function<TProbeResult(int AIndex, const String& ASource, const std::atomic<bool>& ACancelled)>;
  using TResultEvent = std::function<void(int AIndex, TProbeResult& AResult)>;

  TSourceProber() = default;
  ~TSourceProber();
  TSourceProber(const TSourceProber&) = delete;
  TSourceProber& operator=(const TSourceProber&) = delete;

  // The add's job: a probe of its own opens and reads the source.
  static TProbeResult ProbeSource(int AIndex, const String& ASource, const std::atomic<bool>& ACancelled);

  // Runs AJob for every source on up to AThreads workers. OnResult runs once per source, in index
  // order, then OnDone once. The queue's libraries must be loaded. One batch at a time: a batch
  // still under way is cancelled first, the tasks it made and did not deliver freed here.
  void Start(std::vector<String> ASources, int AThreads, TJob AJob, TResultEvent AOnResult,
             std::function<void()> AOnDone);
  // Drops the sources not yet delivered and interrupts the jobs under way; OnResult and OnDone
  // are not called any more, and are let go with the batch. The tasks of the results made but not delivered go to the caller
  // (each holds its source open: free them off this thread); a job that ends afterwards frees its
  // result on its worker.
  std::vector<std::unique_ptr<media::TFFmpeg>> Cancel();
  // From Start until OnDone has run.
  bool Busy() const { return FBusy; }

  // A test's seam at the steps whose order decides a batch's end: a worker about to leave the
  // batch (psWorkerLeaving) and once it has (psWorkerLeft), on that worker; the user-interface
  // thread after a slice (psSliceEnded). The batches started afterwards call it; empty, it costs
  // a test of an empty function at each step.
  enum TProbeStep { psWorkerLeaving, psWorkerLeft, psSliceEnded };
  using TStepHook = std::function<void(TProbeStep AStep)>;
  void SetStepHook(TStepHook AHook) { FStepHook = std::move(AHook); }

 private:
  struct TBatch;
  static void Worker(const std::shared_ptr<TBatch>& ABatch, TSourceProber* AOwner);
  static void QueueDeliver(TBatch& ABatch, TSourceProber* AOwner);  // the caller holds the batch's lock
  void Deliver(std::uint64_t ABatch);  // main thread: one slice of that batch, if it is the one under way
  // Joins the workers when all have finished, else lets them go (pl::LetGo) to end on their own.
  void ReleaseWorkers();

  std::shared_ptr<TBatch> FBatch;
  std::vector<std::thread> FWorkers;
  std::uint64_t FBatches = 0;  // the batches started
  bool FBusy = false;
  TResultEvent FOnResult;
  std::function<void()> FOnDone;
  TStepHook FStepHook;
  TPacer FPacer{this};
};

}  // namespace app
