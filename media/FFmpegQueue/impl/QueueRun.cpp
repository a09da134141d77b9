// The task component's runs: starting, steering and ending tasks, and the events.

#include <malloc.h>

#include <algorithm>
#include <mutex>

#include "media/FFmpegLoader/MyUtils.h"
#include "media/FFmpegLogger/FFmpegLogger.h"
#include "media/FFmpegQueue/FFmpegQueue.h"
#include "platform/core/Threads.h"
#include "platform/gfx/Graphics.h"

namespace media {

using Guard = TServingGuard;  // the main thread serves its calls while it waits

// Puts the calling thread on one of the component's thread lists for its scope.
class TCustomFFmpegQueue::TThreadScope {
 public:
  TThreadScope(TCustomFFmpegQueue& AQueue, std::vector<pl::TThreadID>& AList)
      : FQueue(AQueue), FList(AList) {
    std::lock_guard lock(FQueue.FScopeMutex);
    FList.push_back(pl::GetCurrentThreadId());
  }
  ~TThreadScope() {
    std::lock_guard lock(FQueue.FScopeMutex);
    FList.erase(std::find(FList.begin(), FList.end(), pl::GetCurrentThreadId()));
  }
  TThreadScope(const TThreadScope&) = delete;
  TThreadScope& operator=(const TThreadScope&) = delete;

 private:
  TCustomFFmpegQueue& FQueue;
  std::vector<pl::TThreadID>& FList;
};

bool TCustomFFmpegQueue::OnThreadList(const std::vector<pl::TThreadID>& AList) const {
  std::lock_guard lock(FScopeMutex);
  return std::find(AList.begin(), AList.end(), pl::GetCurrentThreadId()) != AList.end();
}

// ---- Runs ----

namespace {

// Codec threads for each of ASimultaneous tasks: an equal part of the processors the process may
// run on (its affinity, which taskset or a container's CPU set narrows) when several run at once,
// rounded up so that the tasks together keep every processor busy (rounded down, 4 tasks on 6
// processors left two idle), else 0 (automatic).
int CodecThreadsPerTask(int ASimultaneous) {
  if (ASimultaneous <= 1) return 0;
  return (pl::UsableCores() + ASimultaneous - 1) / ASimultaneous;
}

}  // namespace

void TCustomFFmpegQueue::Start(int AThreadCount) {
  CheckWorking("StartTask");
  ReleaseRetiredTasks();
  std::shared_ptr<pl::TEvent> ended;
  {
    Guard guard(FTerminateLock);
    FCompleteTasks = 0;
    FCurrentTask = 0;
    FPendingTasks = TasksCount();
    FTerminated = false;
    FThreadMode = AThreadCount > 0;
    FWorking = true;
    FPaused = false;
    FCodecThreads = CodecThreadsPerTask(FThreadMode ? std::min(AThreadCount, FPendingTasks) : 1);
    FRunEnded = std::make_shared<pl::TEvent>(true, false);
    ended = FRunEnded;
    if (FPendingTasks == 0) {
      FinishRun();
      return;
    }
  }
  if (FThreadMode) {
    // Each start holds the lock, as the end of a task does when it starts the next one.
    for (int left = AThreadCount; left > 0; --left) {
      Guard guard(FTerminateLock);
      if (FPendingTasks <= 0) break;
      ConvertNextTask();
    }
    return;
  }
  for (;;) {
    TFFmpeg* task;
    {
      Guard guard(FTerminateLock);
      if (FPendingTasks <= 0) break;
      task = TakeNextTask();
    }
    task->StartConvert(false, FThreadPriority);  // the whole conversion, on this thread
  }
  // A stop from a handler leaves the aborted tasks' ends to their own threads.
  pl::WaitPumping(*ended);
}

TFFmpeg* TCustomFFmpegQueue::TakeNextTask() {
  TFFmpeg* task = FFFmpegList.GetItem(FCurrentTask);
  // Counted before the start: a task whose start fails ends inside it and starts the next one.
  --FPendingTasks;
  ++FCurrentTask;
  task->ReportInterval = static_cast<std::int64_t>(FProgressInterval) * 1000;
  if (FCodecThreads > 0) task->SetCodecThreads(FCodecThreads);
  return task;
}

void TCustomFFmpegQueue::ConvertNextTask() {
  if (FPendingTasks <= 0) return;
  TFFmpeg* task = TakeNextTask();
  if (!task->StartConvert(true, FThreadPriority)) return;  // a failed start has ended it
  if (FPaused) task->Pause();
  task->ResumeConvert();
}

void TCustomFFmpegQueue::Pause() {
  Guard guard(FTerminateLock);
  FPaused = true;
  FFFmpegList.PauseAll();
}

void TCustomFFmpegQueue::Resume() {
  Guard guard(FTerminateLock);
  FPaused = false;
  FFFmpegList.ResumeAll();
}

void TCustomFFmpegQueue::Stop(bool AWaitFor) {
  std::shared_ptr<pl::TEvent> ended;
  {
    Guard guard(FTerminateLock);
    if (!FWorking || FTerminated) return;
    FPendingTasks = 0;
    FPaused = false;
    ended = FRunEnded;
    // A thread for each task that never ran, and one for each of their notifications, would cost
    // the caller hundreds of thread starts on a long queue.
    if (FThreadMode) EndUnstartedTasks();
  }
  // Inside a handler the task may be waiting for that very handler: no wait there.
  const bool wait = AWaitFor && !OnThreadList(FHandlerThreads);
  FFFmpegList.AbortAll(wait);
  // An end already under way when the task was aborted is not waited for by the task.
  if (wait) pl::WaitPumping(*ended);
}

void TCustomFFmpegQueue::EndUnstartedTasks() {
  std::vector<TTerminateInfo> batch;
  FNotifyBatch = &batch;
  struct TBatchEnd {
    std::vector<TTerminateInfo>*& batch;
    ~TBatchEnd() { batch = nullptr; }
  } batchEnd{FNotifyBatch};
  // In list order; each end passes through DoTerminate, the last one also ends the run.
  for (int i = 0; i < FFFmpegList.GetCount(); ++i) FFFmpegList.GetItem(i)->EndUnstarted();
  FNotifyBatch = nullptr;
  if (!batch.empty()) HandOver(std::move(batch));
}

// ---- Ends ----

namespace {

bool AnyConverting(const TFFmpegList& AList) {
  for (int i = 0; i < AList.GetCount(); ++i)
    if (AList.GetItem(i)->Converting()) return true;
  return false;
}

}  // namespace

namespace queue {

// One trim at a time: where a sanitizer's allocator serves the program, the C library sets its
// own up in the first trim, and two first trims at once leave its arena's thread count short (an
// abort at a thread's end).
void TrimAllocator() {
  static std::mutex trimming;
  std::lock_guard lock(trimming);
  ::malloc_trim(0);
}

}  // namespace queue

void TCustomFFmpegQueue::DoTerminate(TFFmpeg* ATask) {
  TThreadScope end(*this, FEndThreads);
  // What the task's threads freed goes back to the system before its end is announced (outside
  // the lock, which the other ends and the main thread need meanwhile): the allocator keeps what
  // each thread's pool freed, and a queue of tasks keeps the footprint of one. Tasks that a stop
  // or a failure ends trim once, the last of them: ended together, each would wait in its trim
  // for the others freeing their codecs. A task that never started has freed nothing.
  if (ATask && !ATask->EndedUnstarted() && (ATask->Finished() || !AnyConverting(FFFmpegList)))
    queue::TrimAllocator();
  Guard guard(FTerminateLock);
  if (!ATask) {
    FinishRun();
    return;
  }
  if (!FWorking || FTerminated) return;  // nothing follows the end of a run
  if (FOnTerminate.Assigned()) {
    FTerminateInfo.TaskIndex = FFFmpegList.IndexOf(ATask);
    FTerminateInfo.Finished = ATask->Finished();
    FTerminateInfo.Exception = ATask->FatalException();
    FTerminateInfo.ExceptionMsg = ATask->FatalMessage();
    Notify(FTerminateInfo);
  }
  ++FCompleteTasks;
  if (FPendingTasks > 0) {
    if (FThreadMode) ConvertNextTask();  // without threads Start's loop goes on
  } else if (FCompleteTasks >= TasksCount()) {
    FinishRun();
  }
}

void TCustomFFmpegQueue::FinishRun() {
  FTerminated = true;
  const std::shared_ptr<pl::TEvent> ended = FRunEnded;  // a handler may start another run
  if (FOnTerminate.Assigned()) {
    FTerminateInfo.TaskIndex = -1;
    FTerminateInfo.Finished = true;
    FTerminateInfo.Exception = false;
    FTerminateInfo.ExceptionMsg.clear();
    Notify(FTerminateInfo);
  }
  if (ended) ended->SetEvent();
}

void TCustomFFmpegQueue::Notify(const TTerminateInfo& AInfo) {
  if (FThreadMode) {
    if (FNotifyBatch)
      FNotifyBatch->push_back(AInfo);
    else
      HandOver({AInfo});
    return;
  }
  TThreadScope scope(*this, FHandlerThreads);
  try {
    FOnTerminate.Call(this, AInfo);
  } catch (const std::exception& e) {
    GetFFLogger()->Log(this, llError, e.what());
  }
}

void TCustomFFmpegQueue::HandOver(std::vector<TTerminateInfo> AInfos) {
  ReapNotifications(false);
  {
    std::lock_guard lock(FNotifyMutex);
    FNotifyThreads.reserve(FNotifyThreads.size() + 1);  // the push below cannot fail
  }
  // The handler is read at each delivery: one set or cleared meanwhile is the one that counts.
  const TTerminateEvent handler = [this](pl::TObject* ASender, const TTerminateInfo& ATerminateInfo) {
    TThreadScope scope(*this, FHandlerThreads);
    FOnTerminate.Call(ASender, ATerminateInfo);
  };
  const std::uint64_t ticket = FNotifyOrder.TakeTicket();
  queue::TDoTerminateThread* thread;
  try {
    thread = pl::TThread::Create<queue::TDoTerminateThread>(handler, this, AInfos, FNotifyOrder,
                                                            ticket);
  } catch (const std::exception& e) {
    // No thread to be had: the events are delivered here, out of turn.
    GetFFLogger()->Log(this, llError, e.what());
    FNotifyOrder.Served(ticket);
    queue::DeliverTerminates(handler, this, AInfos);
    return;
  }
  std::lock_guard lock(FNotifyMutex);
  FNotifyThreads.push_back(thread);
}

void TCustomFFmpegQueue::ReapNotifications(bool AAll) {
  for (;;) {
    std::vector<queue::TDoTerminateThread*> done;
    {
      std::lock_guard lock(FNotifyMutex);
      const auto keep = std::stable_partition(
          FNotifyThreads.begin(), FNotifyThreads.end(),
          [AAll](const queue::TDoTerminateThread* thread) { return !AAll && !thread->Finished(); });
      done.assign(keep, FNotifyThreads.end());
      FNotifyThreads.erase(keep, FNotifyThreads.end());
    }
    if (done.empty()) return;
    for (queue::TDoTerminateThread* thread : done) thread->Free();  // the main thread pumps
    if (!AAll) return;
  }
}

// ---- Events of a running task ----

void TCustomFFmpegQueue::DoProgress(TFFmpeg* ATask, std::int32_t AFileIndex,
                                    std::int32_t AFrameNumber, std::int32_t AFPS, float AQuality,
                                    float ABitRate, std::int64_t ACurrentSize,
                                    std::int64_t ACurrentDuration, std::int64_t ATotalDuration) {
  if (!FOnProgress.Assigned()) return;
  Guard guard(FProgressLock);
  FProgressInfo = {.TaskIndex = FFFmpegList.IndexOf(ATask),
                   .FileIndex = AFileIndex,
                   .FrameNumber = AFrameNumber,
                   .FPS = AFPS,
                   .Quality = AQuality,
                   .BitRate = ABitRate,
                   .CurrentSize = ACurrentSize,
                   .CurrentDuration = ACurrentDuration,
                   .TotalDuration = ATotalDuration};
  const auto call = [this] {
    TThreadScope scope(*this, FHandlerThreads);
    FOnProgress.Call(this, &FProgressInfo);
  };
  if (FTriggerEventInMainThread)
    pl::Synchronize(call);
  else
    call();
}

void TCustomFFmpegQueue::DoPreviewBitmap(TFFmpeg* ATask, pl::TBitmap* ABitmap,
                                         std::int32_t AFrameNumber, std::int64_t APTS) {
  if (!FOnPreviewBitmap.Assigned()) return;
  Guard guard(FPreviewLock);
  FPreviewInfo = {FFFmpegList.IndexOf(ATask), ABitmap, AFrameNumber, APTS};
  const auto call = [this] {
    TThreadScope scope(*this, FHandlerThreads);
    FOnPreviewBitmap.Call(this, FPreviewInfo);
  };
  if (FTriggerEventInMainThread)
    pl::Synchronize(call);
  else
    call();
}

void TCustomFFmpegQueue::DoCustomHook(TFFmpeg* ATask, pl::TBitmap* ABitmap,
                                      std::int32_t AFrameNumber, std::int64_t APTS, bool& AUpdate,
                                      bool& AStopHook) {
  if (!FOnCustomHook.Assigned()) return;
  TThreadScope scope(*this, FHandlerThreads);
  Guard guard(FHookLock);
  FHookInfo = {FFFmpegList.IndexOf(ATask), ABitmap, AFrameNumber, APTS, AUpdate, AStopHook};
  {
    pl::TCanvas* canvas = ABitmap ? ABitmap->Canvas() : nullptr;
    if (canvas) canvas->Lock();
    struct TCanvasUnlock {
      pl::TCanvas* canvas;
      ~TCanvasUnlock() {
        if (canvas) canvas->Unlock();
      }
    } unlock{canvas};
    FOnCustomHook.Call(this, &FHookInfo);
  }
  AUpdate = FHookInfo.Update;
  AStopHook = FHookInfo.StopHook;
}

}  // namespace media
