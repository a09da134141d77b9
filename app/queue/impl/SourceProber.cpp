#include "app/queue/SourceProber.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <mutex>

#include "media/AVProbe/AVProbe.h"
#include "media/FFmpegLoader/FFmpegLoader.h"
#include "platform/core/LetGo.h"
#include "platform/core/Threads.h"

namespace app {

namespace {
// A slice of results delivered at once, and the pause the window gets after it.
constexpr auto kDeliverSlice = std::chrono::milliseconds(6);
constexpr int kMaxWorkers = 8;
}  // namespace

struct TSourceProber::TBatch {
  // One user of the queue's libraries for as long as it lives.
  struct TLibraryUser {
    TLibraryUser() : Counted(media::FFLoader().Load(media::kQueueLibraries)) {}
    ~TLibraryUser() {
      if (Counted) media::FFLoader().Unload(media::kQueueLibraries);
    }
    TLibraryUser(const TLibraryUser&) = delete;
    TLibraryUser& operator=(const TLibraryUser&) = delete;
    const bool Counted;
  };

  TBatch(std::uint64_t ASerial, std::vector<String> ASources, TJob AJob, TStepHook AStepHook)
      : Serial(ASerial), Sources(std::move(ASources)), Job(std::move(AJob)), StepHook(std::move(AStepHook)),
        Results(Sources.size()), Ready(Sources.size(), 0) {}

  // First, so that it goes last: a worker left running, and the tasks in its results, keep the
  // libraries bound whoever releases them meanwhile.
  const TLibraryUser Libraries;
  const std::uint64_t Serial;  // the prober's count of batches when this one started
  const std::vector<String> Sources;
  const TJob Job;
  const TStepHook StepHook;
  std::atomic<int> Next{0};
  std::atomic<bool> Cancelled{false};
  std::mutex Mutex;
  std::vector<TProbeResult> Results;  // under Mutex until delivered
  std::vector<char> Ready;            // under Mutex
  int Running = 0;                    // under Mutex: workers not yet finished
  bool DeliverQueued = false;  // under Mutex: a slice runs, is queued, or the pacer will queue one
  int Delivered = 0;           // user-interface thread: the results handed over so far
  bool Delivering = false;     // user-interface thread: a slice runs
};

TSourceProber::~TSourceProber() { Cancel(); }

int TSourceProber::WorkerCount() { return std::min(2 * pl::UsableCores(), kMaxWorkers); }

TProbeResult TSourceProber::ProbeSource(int, const String& ASource, const std::atomic<bool>& ACancelled) {
  TProbeResult result;
  media::TCustomAVProbe probe(nullptr);
  probe.SetInterruptFlag(&ACancelled);  // a cancel ends the open under way at once
  result.Loaded = probe.LoadFile(ASource, "");
  if (!result.Loaded) result.ErrorText = probe.LastErrMsg();
  probe.CloseFile();
  return result;
}

void TSourceProber::Start(std::vector<String> ASources, int AThreads, TJob AJob, TResultEvent AOnResult,
                          std::function<void()> AOnDone) {
  if (FBusy) Cancel();  // one batch at a time: what the one under way made is freed here
  FBatch = std::make_shared<TBatch>(++FBatches, std::move(ASources), std::move(AJob), FStepHook);
  FOnResult = std::move(AOnResult);
  FOnDone = std::move(AOnDone);
  FBusy = true;
  const int count = static_cast<int>(FBatch->Sources.size());
  std::lock_guard lock(FBatch->Mutex);
  if (count == 0) {
    QueueDeliver(*FBatch, this);
    return;
  }
  FBatch->Running = std::clamp(AThreads, 1, count);
  for (int i = 0; i < FBatch->Running; ++i) FWorkers.emplace_back(&TSourceProber::Worker, FBatch, this);
}

std::vector<std::unique_ptr<media::TFFmpeg>> TSourceProber::Cancel() {
  std::vector<std::unique_ptr<media::TFFmpeg>> made;
  FBusy = false;
  FPacer.Stop();
  if (FBatch) {
    {
      // Under the lock: no worker queues a slice for this prober afterwards, nor keeps a result.
      std::lock_guard lock(FBatch->Mutex);
      FBatch->Cancelled = true;
      FBatch->DeliverQueued = false;
      for (int i = FBatch->Delivered; i < static_cast<int>(FBatch->Results.size()); ++i)
        if (FBatch->Ready[i] && FBatch->Results[i].Task) made.push_back(std::move(FBatch->Results[i].Task));
    }
    // The batch, its job and what they hold go with the workers' last share of it.
    ReleaseWorkers();
    FBatch.reset();
  }
  FOnResult = nullptr;
  FOnDone = nullptr;
  pl::RemoveQueued(this);
  return made;
}

void TSourceProber::QueueDeliver(TBatch& ABatch, TSourceProber* AOwner) {
  if (ABatch.DeliverQueued || ABatch.Cancelled) return;
  ABatch.DeliverQueued = true;
  pl::Queue([AOwner, batch = ABatch.Serial] { AOwner->Deliver(batch); }, AOwner);
}

void TSourceProber::Worker(const std::shared_ptr<TBatch>& ABatch, TSourceProber* AOwner) {
  // The owner is reached only while the batch is not cancelled: it may be gone afterwards.
  TBatch& batch = *ABatch;
  for (;;) {
    const int i = batch.Next.fetch_add(1);
    if (batch.Cancelled || i >= static_cast<int>(batch.Sources.size())) break;
    TProbeResult result;
    try {
      result = batch.Job(i, batch.Sources[i], batch.Cancelled);
    } catch (const std::exception& e) {
      result = TProbeResult{};
      result.ErrorText = e.what();
    }
    {
      std::lock_guard lock(batch.Mutex);
      if (!batch.Cancelled) {
        batch.Results[i] = std::move(result);
        batch.Ready[i] = 1;
        QueueDeliver(batch, AOwner);
        continue;
      }
    }
    // Cancelled: the result, a task with its source open, is freed here, off the window's thread.
    break;
  }
  // The last worker out lets the main thread finish the batch (it never waits for a worker).
  if (batch.StepHook) batch.StepHook(psWorkerLeaving);
  {
    std::lock_guard lock(batch.Mutex);
    if (--batch.Running == 0) QueueDeliver(batch, AOwner);
  }
  if (batch.StepHook) batch.StepHook(psWorkerLeft);
}

void TSourceProber::Deliver(std::uint64_t ABatch) {
  // A call queued for a batch that has ended or been cancelled since finds another or none.
  if (!FBatch || FBatch->Serial != ABatch) return;
  // DeliverQueued stays set while a slice runs, so the workers queue no second slice behind this
  // one: exactly one slice is queued or paced at a time, and calls that others queue meanwhile
  // (input, paints) run before the next slice.
  if (FBatch->Delivering) return;  // the outer slice goes on with what became ready
  const std::shared_ptr<TBatch> batch = FBatch;
  batch->Delivering = true;
  // A result's handler may cancel the batch (and clear the handler), or start another.
  const TResultEvent onResult = FOnResult;
  const int count = static_cast<int>(batch->Sources.size());
  const auto sliceEnd = std::chrono::steady_clock::now() + kDeliverSlice;
  bool ended = false;
  while (FBatch == batch) {
    TProbeResult result;
    {
      std::lock_guard lock(batch->Mutex);
      if (batch->Delivered == count || !batch->Ready[batch->Delivered]) {
        // Under the lock that the workers leave by: a worker still to leave queues the slice
        // that ends the batch; once none is left, none queues another.
        batch->DeliverQueued = false;
        ended = batch->Delivered == count && batch->Running == 0;
        break;
      }
      if (std::chrono::steady_clock::now() >= sliceEnd) {
        // The rest after a pause: nothing of ours stays queued meanwhile, so the window's
        // loop reaches its own events.
        FPacer.Request([this, ABatch] { Deliver(ABatch); });
        break;
      }
      result = std::move(batch->Results[batch->Delivered]);
    }
    const int index = batch->Delivered++;
    if (onResult) onResult(index, result);  // may show a message box (a nested loop)
  }
  batch->Delivering = false;
  if (batch->StepHook) batch->StepHook(psSliceEnded);
  if (!ended || FBatch != batch) return;
  ReleaseWorkers();
  FBatch.reset();  // its job, and what the job holds
  FOnResult = nullptr;
  // The batch's end in a call of its own, after the last slice.
  pl::Queue(
      [this] {
        FBusy = false;
        auto done = std::move(FOnDone);
        if (done) done();
      },
      this);
}

void TSourceProber::ReleaseWorkers() {
  bool running = false;
  {
    std::lock_guard lock(FBatch->Mutex);
    running = FBatch->Running > 0;
  }
  // Finished workers only leave the batch's lock behind them: joined at once. Others end on
  // their own when their job returns, and the process's record joins them then.
  for (std::thread& worker : FWorkers) running ? pl::LetGo(std::move(worker)) : worker.join();
  FWorkers.clear();
  FPacer.Stop();
}

}  // namespace app
