#pragma once
// The task component: the application's way to convert files. TCustomFFmpegQueue keeps a list of
// tasks (one TFFmpeg engine each, with its inputs and outputs), runs them one after another on the
// calling thread or several at once on conversion threads (the next pending task starts whenever
// one ends), and raises progress, preview, custom-hook and end events. Every task of a run ends
// with one OnTerminate; a last OnTerminate with TaskIndex -1 closes the run. It also owns a probe
// that the application uses to check a file before adding it.
//
// Ownership: the component owns its tasks (TFFmpegList), its probe, its notification threads and
// the thread that frees the tasks ClearTasks took from the list; the destructor stops a run, waits
// for every conversion, notification and that thread, then frees the rest.
// Conversion threads call the virtual Do* handlers, so the threads must be stopped while the
// object is whole: TFFmpegQueue is final and does it in its own destructor; a class that derives
// from TCustomFFmpegQueue calls Shutdown() in its destructor (the most derived one).
//
// Threads: every public operation but OpenTask and OpenTaskOutput runs on the application's (main) thread;
// ClearTasks may also run inside the handler of the run's last OnTerminate (in a run with threads
// that handler runs on a notification thread, and nothing else may call the component
// meanwhile). Handlers run:
// - OnProgress, OnPreviewBitmap: on the main thread (pl::Synchronize) while
//   TriggerEventInMainThread is set, else on the task's conversion thread; the task waits for the
//   handler, under the event's lock.
// - OnCustomHook: always on the conversion thread, under FHookLock, with the bitmap's canvas
//   locked; handlers of different tasks never run at once.
// - OnTerminate: with threads, on a notification thread with its own copy of the record, never on
//   the caller's thread; notifications are delivered one at a time in the order the tasks ended,
//   so the run's last event comes last. The tasks a stop ends before they started share one
//   notification thread, which delivers their ends (and the run's, when it is theirs) in list
//   order. Without threads, on the thread that ended the task (the caller's, for a task run by
//   Start), under FTerminateLock.
// Every handler is read when its call runs (a notification reads OnTerminate when it is
// delivered, not when it is handed over), and the setters may be called at any time, also during
// a run: once a setter returns, the old handler is never called again and no call of it is still
// under way (the setter waits for one on another thread, serving the main thread's queued calls;
// see queue::THandlerSlot). A setter called inside a handler does not wait for a call whose
// thread is itself waiting, in a setter, for the setter's thread (two handlers that set each
// other's slot): that call may still be under way when it returns.
// Stop(true) waits for the tasks while serving the main thread's calls; called inside any of the
// component's handlers it does not wait (the task may be waiting for that very handler).

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "media/AVProbe/FrameDecoder.h"
#include "media/FFmpeg/FFmpegTypes.h"
#include "media/FFmpegLoader/FFBaseComponent.h"
#include "media/FFmpegQueue/FFmpegTask.h"
#include "media/FFmpegQueue/HandlerSlot.h"
#include "platform/core/Streams.h"
#include "platform/core/String.h"
#include "platform/core/Threads.h"

namespace media {

// The component's task list; it owns its tasks. Only the component's caller changes it, and not
// while a run is active, so conversion threads may read it (IndexOf) during a run. An index
// outside the list raises pl::EListError "List index out of bounds (%d)".
class TFFmpegList : public pl::TObject {
 public:
  PL_CLASS(TFFmpegList, pl::TObject)
  TFFmpegList() = default;
  ~TFFmpegList() override;

  int Add(std::unique_ptr<TFFmpeg> ATask);  // the new index
  void Clear();                             // frees every task (each waits for its threads)
  std::vector<std::unique_ptr<TFFmpeg>> TakeAll();  // empties the list, handing the tasks over
  void Delete(int AIndex);
  void Exchange(int AIndex1, int AIndex2);
  TFFmpeg* GetItem(int AIndex) const;
  int IndexOf(const TCustomFFmpeg* ATask) const;  // -1 when not in the list
  int GetCount() const { return static_cast<int>(FList.size()); }

  // Walk in list order.
  void PauseAll();
  void ResumeAll();
  // Aborts every task, then (AWaitFor) waits for each: the tasks wind down together.
  void AbortAll(bool AWaitFor);
  void SetPreview(bool AValue);        // adds or removes phPreview
  void SetPreviewBitmap(bool AValue);  // adds or removes phBitmap

 private:
  void SetPostHook(TPostHook AHook, bool AValue);
  std::vector<std::unique_ptr<TFFmpeg>> FList;
};

namespace queue {

// Gives what the allocator's pools freed back to the system (malloc_trim). Any thread.
void TrimAllocator();

// Delivers the component's OnTerminate notifications of a threaded run, one at a time, in the
// order they were handed over: each TDoTerminateThread takes a ticket and calls its handler when
// every earlier ticket has been served. Any thread.
class TNotifyOrder {
 public:
  std::uint64_t TakeTicket();
  void WaitTurn(std::uint64_t ATicket);
  // Marks a ticket done (also after a handler that raised, or one delivered out of turn).
  void Served(std::uint64_t ATicket);

 private:
  std::mutex FMutex;
  std::condition_variable FTurn;
  std::uint64_t FNext = 0;
  std::uint64_t FServing = 0;       // every ticket below is done
  std::set<std::uint64_t> FDone;  // done tickets above FServing
};

// Calls AOnTerminate with each record in order; a handler's exception is logged at llError with
// ASender and the next record is still delivered. Any thread.
void DeliverTerminates(const TTerminateEvent& AOnTerminate, pl::TObject* ASender,
                       const std::vector<TTerminateInfo>& AInfos);

// OnTerminate notifications on a thread of their own: one, or the ends of the tasks a stop ended
// together, delivered in order, each handler call with its own copy of the record. AOnTerminate
// is the component's delivery, which reads the component's handler at each call. Owned by the
// component, which frees it once finished. An exception of a handler is logged at llError with
// the component as sender, and the next record is still delivered.
class TDoTerminateThread : public pl::TThread {
 public:
  PL_CLASS(TDoTerminateThread, pl::TThread)
  TDoTerminateThread(TTerminateEvent AOnTerminate, pl::TObject* ASender,
                     std::vector<TTerminateInfo> ATerminateInfos, TNotifyOrder& AOrder,
                     std::uint64_t ATicket);
  ~TDoTerminateThread() override;

 protected:
  void Execute() override;

 private:
  TTerminateEvent FOnTerminate;
  pl::TObject* FSender;
  std::vector<TTerminateInfo> FTerminateInfos;
  TNotifyOrder& FOrder;
  std::uint64_t FTicket;
};

// Frees the tasks that ClearTasks took from the list, in list order, then gives their memory back
// to the system (TrimAllocator). Owned by the component; freeing it waits for the end (serving the
// main thread's queued calls: a task's preview window goes on the main thread). Created
// suspended; a thread that never ran frees the tasks in its destructor.
class TReleaseThread : public pl::TThread {
 public:
  PL_CLASS(TReleaseThread, pl::TThread)
  explicit TReleaseThread(std::vector<std::unique_ptr<TFFmpeg>> ATasks);
  ~TReleaseThread() override;

 protected:
  void Execute() override;

 private:
  std::vector<std::unique_ptr<TFFmpeg>> FTasks;
};

}  // namespace queue

class TCustomFFmpegQueue : public TFFBaseComponent {
 public:
  PL_CLASS(TCustomFFmpegQueue, TFFBaseComponent)
  explicit TCustomFFmpegQueue(pl::TComponent* AOwner);
  // Stops a run and waits for it (serving main-thread calls), waits for every notification,
  // then frees the tasks and the probe and releases the libraries it loaded.
  ~TCustomFFmpegQueue() override;

  // The component's library set (kQueueLibraries): LoadAVLib sets the loader's folder to APath
  // and loads the set, counting the component as one user however often it is called; on
  // failure LastErrMsg gets the loader's text. UnloadAVLib releases that user.
  bool LoadAVLib(const String& APath);
  bool AVLibLoaded() const;
  void UnloadAVLib();

  // A new task with one input: the index, or -1 with the reason in LastErrMsg. An empty FileName
  // in the caller's record becomes AFileName. Raises "Cannot AddTask while working." while a run
  // works or has ended (until ClearTasks) and what the engine raises for a CustomMaxFiles outside
  // 1..512. The text form reads "name=value" lines (OptionText.h); the stream form names the input
  // "stream:<address>:<APrivateData>".
  int AddTask(const String& AFileName, PInputOptions AOptions);
  int AddTask(const String& AFileName, const String& AExtOptions);
  int AddTask(pl::TStream* AStream, const String& APrivateData, PInputOptions AOptions);
  // AddTask in two halves, so that the input's open (which reads and decodes the file for as
  // long as the file makes it) can run off the main thread. OpenTask makes a task's engine with
  // the component's settings of the moment (TaskSettings, read on the main thread) and opens its
  // input; it touches nothing of the component, so any thread may call it, also after the
  // component is gone. Null with the reason in AErrMsg on failure; setting AInterrupt ends an
  // open under way. AddTask(task) puts such a task into the list (main thread): its index.
  struct TTaskSettings {
    int MaxFiles = 20;
    int Verbose = 1;
    bool Preview = false;
    bool PreviewBitmap = false;
  };
  TTaskSettings TaskSettings() const;
  static std::unique_ptr<TFFmpeg> OpenTask(const TTaskSettings& ASettings, const String& AFileName,
                                           PInputOptions AOptions, String& AErrMsg,
                                           const std::atomic<bool>* AInterrupt = nullptr);
  // OpenTaskOutput prepares an output of such a task before it joins the list, on the thread that
  // made it (SetOutputFile's work, which sets up the output's codecs; "max output files %d
  // reached" past the task's limit); AddTask(task) then binds the custom hook that the output's
  // record asks for. AOnCustomHook, when given, runs instead when the record asks for it. False
  // with the reason in AErrMsg.
  int AddTask(std::unique_ptr<TFFmpeg> ATask);
  static bool OpenTaskOutput(TFFmpeg& ATask, const String& AFileName, POutputOptions AOptions,
                             String& AErrMsg, const std::function<void()>& AOnCustomHook = {});
  // One more input of a task; false with LastErrMsg (also "max input files %d reached").
  bool AddInputFile(int ATaskIndex, const String& AFileName, PInputOptions AOptions);
  bool AddInputFile(int ATaskIndex, const String& AFileName, const String& AExtOptions);
  // One more output of a task; false with LastErrMsg (also "max output files %d reached"). Only
  // prepares the output: its file is created when the task runs.
  bool SetOutputFile(int ATaskIndex, const String& AFileName, POutputOptions AOptions);
  bool SetOutputFile(int ATaskIndex, const String& AFileName, const String& AExtOptions);
  bool SetOutputStream(int ATaskIndex, pl::TStream* AStream, const String& APrivateData,
                       POutputOptions AOptions);
  // Empties the list and makes the component idle; the tasks are freed on a thread of their own
  // (their codecs and files take long to release), which the next ClearTasks that frees tasks,
  // UnloadAVLib and the destructor wait for. Raises "Cannot ClearTasks while working." while a
  // run is active. Outside a handler it first waits for the notifications still on their way, so
  // none of an old run reaches a new one.
  void ClearTasks();
  void Exchange(int ATaskIndex1, int ATaskIndex2);
  void RemoveTask(int ATaskIndex);

  // Starts a run: with AThreadCount > 0 at most that many tasks at once on conversion threads
  // (returns at once); otherwise every task in list order on this thread (returns after the
  // run's last event). An empty list ends the run at once (OnTerminate with TaskIndex -1).
  // Tasks that run at once share the processors the process may run on: each task's codecs get
  // an equal part of them, rounded up, so that together they use every one; a task that runs
  // alone keeps the codecs' automatic thread count.
  void Start(int AThreadCount);
  // Hold / release every task of an active run at its next safe point; a task that starts while
  // the run is paused starts paused.
  void Pause();
  void Resume();
  // Drops the pending tasks and aborts every task of an active run; each ends with OnTerminate
  // (Finished false), then the run's last event follows. With threads, the tasks that never
  // started end at once on the calling thread and their notifications go to one thread. AWaitFor:
  // returns when the run has ended (its last event raised or handed to its thread). Does nothing
  // when no run is active.
  void Stop(bool AWaitFor);

  // The opened input context of a task's input file (its duration is in microseconds).
  AVFormatContext* GetInputFormatContext(int ATaskIndex, int AFileIndex) const;
  int TasksCount() const { return FFFmpegList.GetCount(); }

  TAVProbe* AVProbe() const { return FAVProbe.get(); }
  String LastErrMsg() const { return FLastErrMsg; }
  bool Terminated() const { return FTerminated; }
  bool Working() const { return FWorking; }
  static String Version() { return "3.3"; }
  String About() const { return FAbout; }
  void SetAbout(const String& AValue) { FAbout = AValue; }
  void* UserData() const { return FData; }
  void SetUserData(void* AValue) { FData = AValue; }
  int CustomMaxFiles() const { return FCustomMaxFiles; }
  void SetCustomMaxFiles(int AValue) { FCustomMaxFiles = AValue; }  // checked by AddTask
  int Verbose() const { return FVerbose; }
  void SetVerbose(int AValue) { FVerbose = AValue; }  // reaches tasks added afterwards
  bool Preview() const { return FPreview; }
  void SetPreview(bool AValue);  // every task of the list, also while converting
  bool PreviewBitmap() const { return FPreviewBitmap; }
  void SetPreviewBitmap(bool AValue);
  int ProgressInterval() const { return FProgressInterval; }  // milliseconds
  void SetProgressInterval(int AValue);                        // 100 or less is stored as 100
  pl::TThreadPriority ThreadPriority() const { return FThreadPriority; }
  void SetThreadPriority(pl::TThreadPriority AValue) { FThreadPriority = AValue; }
  bool TriggerEventInMainThread() const { return FTriggerEventInMainThread; }
  void SetTriggerEventInMainThread(bool AValue) { FTriggerEventInMainThread = AValue; }

  // At any time, from the main thread or inside a handler; an empty value clears the handler.
  // Returns once no call of the old handler will run, and none runs any more but those the
  // header comment names.
  void SetOnCustomHook(TCustomHookEvent AValue) { FOnCustomHook.Set(std::move(AValue)); }
  void SetOnPreviewBitmap(TPreviewBitmapEvent AValue) { FOnPreviewBitmap.Set(std::move(AValue)); }
  void SetOnProgress(TProgressEvent AValue) { FOnProgress.Set(std::move(AValue)); }
  void SetOnTerminate(TTerminateEvent AValue) { FOnTerminate.Set(std::move(AValue)); }

 protected:
  // The handlers bound to each task's engine callbacks (see the header comment for threads).
  virtual void DoCustomHook(TFFmpeg* ATask, pl::TBitmap* ABitmap, std::int32_t AFrameNumber,
                            std::int64_t APTS, bool& AUpdate, bool& AStopHook);
  virtual void DoPreviewBitmap(TFFmpeg* ATask, pl::TBitmap* ABitmap, std::int32_t AFrameNumber,
                               std::int64_t APTS);
  virtual void DoProgress(TFFmpeg* ATask, std::int32_t AFileIndex, std::int32_t AFrameNumber,
                          std::int32_t AFPS, float AQuality, float ABitRate,
                          std::int64_t ACurrentSize, std::int64_t ACurrentDuration,
                          std::int64_t ATotalDuration);
  // The end of a task (ATask null: the end of the run).
  virtual void DoTerminate(TFFmpeg* ATask);

  // Stops a run and waits for it (serving main-thread calls), then for every notification: no
  // thread calls a handler afterwards. The most derived destructor calls it; again, it does
  // nothing.
  void Shutdown();

  // Waits until the tasks that ClearTasks took from the list are freed; on the main thread it
  // serves the main thread's queued calls (not the window's messages) meanwhile.
  void JoinReleaser();

  // Raises "Cannot %s while working." with AOperation while FWorking is set.
  void CheckWorking(const char* AOperation) const;
  // Starts the task at FCurrentTask on its conversion thread when tasks are pending (a run with
  // threads). The caller holds FTerminateLock.
  void ConvertNextTask();
  // Sets FTerminated and raises the run's last OnTerminate. The caller holds FTerminateLock.
  void FinishRun();

  String FAbout;
  String FLastErrMsg;
  void* FData = nullptr;
  int FCustomMaxFiles = 20;
  bool FPreview = false;
  bool FPreviewBitmap = false;
  int FProgressInterval = 500;
  pl::TThreadPriority FThreadPriority = pl::tpNormal;
  bool FTriggerEventInMainThread = true;
  int FVerbose = 1;
  THookInfo FHookInfo;
  TProgressInfo FProgressInfo;
  TTerminateInfo FTerminateInfo;
  TPreviewInfo FPreviewInfo;
  queue::THandlerCalls FHandlerCalls;  // the calls under way of the four handlers below
  queue::THandlerSlot<TCustomHookEvent> FOnCustomHook{FHandlerCalls};
  queue::THandlerSlot<TPreviewBitmapEvent> FOnPreviewBitmap{FHandlerCalls};
  queue::THandlerSlot<TProgressEvent> FOnProgress{FHandlerCalls};
  queue::THandlerSlot<TTerminateEvent> FOnTerminate{FHandlerCalls};
  pl::TCriticalSection FHookLock;
  pl::TCriticalSection FPreviewLock;
  pl::TCriticalSection FProgressLock;
  pl::TCriticalSection FTerminateLock;
  std::unique_ptr<TAVProbe> FAVProbe;
  TFFmpegList FFFmpegList;
  // Run counters, under FTerminateLock.
  int FCompleteTasks = 0;
  int FCurrentTask = -1;
  int FPendingTasks = 0;
  std::atomic<bool> FTerminated{false};
  bool FThreadMode = false;
  std::atomic<bool> FWorking{false};
  bool FPaused = false;  // under FTerminateLock
  int FCodecThreads = 0;  // codec threads of each task of the run; 0: automatic
  // Set once the run's last event has been raised or handed to its thread; one per run.
  std::shared_ptr<pl::TEvent> FRunEnded;  // under FTerminateLock

 private:
  // The task at FCurrentTask, counted as started, with its report interval set. The caller holds
  // FTerminateLock and has checked FPendingTasks.
  TFFmpeg* TakeNextTask();
  // Binds a new task's callbacks to the Do* handlers.
  void BindTask(TFFmpeg& ATask);
  void BindCustomHook(TFFmpeg& ATask);
  // OpenTask and AddInputFile: the input's options, then the input itself; false with the reason
  // in AErrMsg.
  static bool OpenInput(TFFmpeg& ATask, const String& AFileName, PInputOptions AOptions,
                        String& AErrMsg);
  // Hands an OnTerminate to a new notification thread (threaded run; to the batch of the stop
  // under way, when there is one) or calls it (inline run). The caller holds FTerminateLock.
  void Notify(const TTerminateInfo& AInfo);
  void HandOver(std::vector<TTerminateInfo> AInfos);  // one notification thread for them
  // A stop of a threaded run: ends every task that never started, their notifications handed to
  // one thread. The caller holds FTerminateLock.
  void EndUnstartedTasks();
  void ReapNotifications(bool AAll);  // frees finished (or, with AAll, all) notification threads

  // Marks the calling thread for its scope in one of the thread lists below.
  class TThreadScope;
  bool OnThreadList(const std::vector<pl::TThreadID>& AList) const;
  // Frees the tasks that ClearTasks retired, unless called inside a task's end.
  void ReleaseRetiredTasks();
  mutable std::mutex FScopeMutex;
  std::vector<pl::TThreadID> FHandlerThreads;  // inside a handler: Stop does not wait
  // Inside a task's end (DoTerminate): a task cannot be freed there, so ClearTasks retires the
  // tasks, to be freed by the next operation outside.
  std::vector<pl::TThreadID> FEndThreads;
  std::vector<std::unique_ptr<TFFmpeg>> FRetiredTasks;

  // Frees the tasks off the caller's thread, then gives their memory back to the system.
  void ReleaseTasks(std::vector<std::unique_ptr<TFFmpeg>> ATasks);

  std::vector<TTerminateInfo>* FNotifyBatch = nullptr;  // under FTerminateLock
  queue::TNotifyOrder FNotifyOrder;
  std::mutex FNotifyMutex;  // FNotifyThreads
  std::vector<queue::TDoTerminateThread*> FNotifyThreads;
  // Frees the tasks ClearTasks took from the list; waited for by the next ClearTasks that frees
  // tasks, UnloadAVLib and the destructor.
  queue::TReleaseThread* FReleaser = nullptr;
  bool FLibraryUser = false;
};

// The component with the stored defaults of its published settings. It adds nothing but the stop
// of its threads in its own destructor, before any part of it is gone.
class TFFmpegQueue final : public TCustomFFmpegQueue {
 public:
  PL_CLASS(TFFmpegQueue, TCustomFFmpegQueue)
  using TCustomFFmpegQueue::TCustomFFmpegQueue;
  ~TFFmpegQueue() override { Shutdown(); }
};

}  // namespace media
