// The task component: libraries, building tasks, the list operations and the settings.

#include "media/FFmpegQueue/FFmpegQueue.h"

#include <string>
#include <utility>

#include "media/FFmpegLoader/FFmpegLoader.h"
#include "media/FFmpegLoader/MyUtils.h"
#include "media/FFmpegLogger/FFmpegLogger.h"
#include "media/FFmpegQueue/OptionText.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"

namespace media {

namespace {

// The name the stream forms give their input or output.
String StreamName(const pl::TStream* AStream, const String& APrivateData) {
  return "stream:" + std::to_string(reinterpret_cast<std::intptr_t>(AStream)) + ":" + APrivateData;
}

}  // namespace

TCustomFFmpegQueue::TCustomFFmpegQueue(pl::TComponent* AOwner)
    : TFFBaseComponent(AOwner), FAVProbe(std::make_unique<TAVProbe>(nullptr)) {}

TCustomFFmpegQueue::~TCustomFFmpegQueue() {
  Shutdown();  // done already by a derived destructor
  JoinReleaser();
  FFFmpegList.Clear();
  FRetiredTasks.clear();
  for (pl::TCriticalSection* lock : {&FHookLock, &FPreviewLock, &FProgressLock, &FTerminateLock}) {
    lock->Enter();
    lock->Leave();
  }
  FAVProbe.reset();
  if (FLibraryUser) FFLoader().Unload(kQueueLibraries);
}

void TCustomFFmpegQueue::Shutdown() {
  try {
    Stop(true);
  } catch (const std::exception& e) {
    GetFFLogger()->Log(this, llError, e.what());
  }
  ReapNotifications(true);  // no handler runs any more
}

// ---- Libraries ----

bool TCustomFFmpegQueue::LoadAVLib(const String& APath) {
  if (ComponentState() & pl::csDesigning) return true;
  FFLoader().SetLibraryPath(APath);
  if (!FFLoader().Load(kQueueLibraries)) {
    FLastErrMsg = FFLoader().LastErrMsg();
    return false;
  }
  if (FLibraryUser) FFLoader().Unload(kQueueLibraries);  // already counted as a user
  FLibraryUser = true;
  return true;
}

bool TCustomFFmpegQueue::AVLibLoaded() const { return FFLoader().Loaded(kQueueLibraries); }

void TCustomFFmpegQueue::UnloadAVLib() {
  if (!FLibraryUser) return;
  // Tasks and the probe's file hold library objects: they go while the libraries are bound.
  Stop(true);
  ReapNotifications(true);
  JoinReleaser();
  FFFmpegList.Clear();
  FRetiredTasks.clear();
  FAVProbe->CloseFile();
  FLibraryUser = false;
  FFLoader().Unload(kQueueLibraries);
}

// ---- Building tasks ----

void TCustomFFmpegQueue::CheckWorking(const char* AOperation) const {
  if (FWorking) throw pl::Exception(pl::Format("Cannot %s while working.", {AOperation}));
}

void TCustomFFmpegQueue::BindTask(TFFmpeg& ATask) {
  TFFmpeg* task = &ATask;
  task->SetOnPreviewBitmap(
      [this, task](pl::TObject*, pl::TBitmap* ABitmap, std::int32_t AFrameNumber,
                   std::int64_t APTS) { DoPreviewBitmap(task, ABitmap, AFrameNumber, APTS); });
  task->SetOnProgress([this, task](pl::TObject*, std::int32_t AFileIndex, std::int32_t AFrameNumber,
                                   std::int32_t AFPS, float AQuality, float ABitRate,
                                   std::int64_t ACurrentSize, std::int64_t ACurrentDuration,
                                   std::int64_t ATotalDuration) {
    DoProgress(task, AFileIndex, AFrameNumber, AFPS, AQuality, ABitRate, ACurrentSize,
               ACurrentDuration, ATotalDuration);
  });
  task->SetOnTerminate([this, task](pl::TObject*) { DoTerminate(task); });
}

void TCustomFFmpegQueue::BindCustomHook(TFFmpeg& ATask) {
  TFFmpeg* task = &ATask;
  task->SetOnCustomHook([this, task](pl::TObject*, pl::TBitmap* ABitmap, std::int32_t AFrameNumber,
                                     std::int64_t APTS, bool& AUpdate, bool& AStopHook) {
    DoCustomHook(task, ABitmap, AFrameNumber, APTS, AUpdate, AStopHook);
  });
}

bool TCustomFFmpegQueue::OpenInput(TFFmpeg& ATask, const String& AFileName,
                                   PInputOptions AOptions, String& AErrMsg) {
  const int slot = ATask.nb_input_files();
  ATask.ApplyInputOptions(AFileName, AOptions);
  if (!ATask.OptInputFile(AFileName)) {
    ATask.ResetInputOptions(slot);
    AErrMsg = ATask.LastErrMsg();
    return false;
  }
  // The probe only adopts the engine's context.
  ATask.GetAVProbe(slot)->SetFileHandle(ATask.InputFormatContext(slot));
  return true;
}

TCustomFFmpegQueue::TTaskSettings TCustomFFmpegQueue::TaskSettings() const {
  return {FCustomMaxFiles, FVerbose, FPreview, FPreviewBitmap};
}

std::unique_ptr<TFFmpeg> TCustomFFmpegQueue::OpenTask(const TTaskSettings& ASettings,
                                                      const String& AFileName,
                                                      PInputOptions AOptions, String& AErrMsg,
                                                      const std::atomic<bool>* AInterrupt) {
  auto task = std::make_unique<TFFmpeg>(ASettings.MaxFiles);  // a bad limit raises
  try {
    task->Reset();
    task->OptVerbose(ASettings.Verbose);
    TPostHooks hooks;
    if (ASettings.Preview) hooks.Include(phPreview);
    if (ASettings.PreviewBitmap) hooks.Include(phBitmap);
    task->SetPostHooks(hooks);
    task->SetInterruptFlag(AInterrupt);
    const bool opened = OpenInput(*task, AFileName, AOptions, AErrMsg);
    task->SetInterruptFlag(nullptr);
    if (!opened) return nullptr;
  } catch (const pl::Exception& e) {
    AErrMsg = e.Message();
    return nullptr;
  }
  return task;
}

int TCustomFFmpegQueue::AddTask(const String& AFileName, PInputOptions AOptions) {
  CheckWorking("AddTask");
  String error;
  std::unique_ptr<TFFmpeg> task = OpenTask(TaskSettings(), AFileName, AOptions, error);
  if (!task) {
    FLastErrMsg = error;
    return -1;
  }
  return AddTask(std::move(task));
}

int TCustomFFmpegQueue::AddTask(std::unique_ptr<TFFmpeg> ATask) {
  CheckWorking("AddTask");
  ReleaseRetiredTasks();
  BindTask(*ATask);
  if (ATask->WantsCustomHook()) BindCustomHook(*ATask);
  return FFFmpegList.Add(std::move(ATask));
}

bool TCustomFFmpegQueue::OpenTaskOutput(TFFmpeg& ATask, const String& AFileName, POutputOptions AOptions,
                                        String& AErrMsg, const std::function<void()>& AOnCustomHook) {
  if (ATask.nb_output_files() >= ATask.MaxFiles()) {
    AErrMsg = pl::Format("max output files %d reached", {ATask.MaxFiles()});
    return false;
  }
  return ATask.SetOutputFile(AFileName, AOptions, AErrMsg, AOnCustomHook);
}

int TCustomFFmpegQueue::AddTask(const String& AFileName, const String& AExtOptions) {
  TInputOptions options = InputOptionsFromText(AExtOptions);
  return AddTask(AFileName, &options);
}

int TCustomFFmpegQueue::AddTask(pl::TStream* AStream, const String& APrivateData,
                                PInputOptions AOptions) {
  return AddTask(StreamName(AStream, APrivateData), AOptions);
}

bool TCustomFFmpegQueue::AddInputFile(int ATaskIndex, const String& AFileName,
                                      PInputOptions AOptions) {
  CheckWorking("AddInputFile");
  TFFmpeg* task = FFFmpegList.GetItem(ATaskIndex);
  if (task->nb_input_files() >= task->MaxFiles()) {
    FLastErrMsg = pl::Format("max input files %d reached", {task->MaxFiles()});
    return false;
  }
  try {
    return OpenInput(*task, AFileName, AOptions, FLastErrMsg);
  } catch (const pl::Exception& e) {
    FLastErrMsg = e.Message();
    return false;
  }
}

bool TCustomFFmpegQueue::AddInputFile(int ATaskIndex, const String& AFileName,
                                      const String& AExtOptions) {
  TInputOptions options = InputOptionsFromText(AExtOptions);
  return AddInputFile(ATaskIndex, AFileName, &options);
}

bool TCustomFFmpegQueue::SetOutputFile(int ATaskIndex, const String& AFileName,
                                       POutputOptions AOptions) {
  CheckWorking("SetOutputFile");
  TFFmpeg* task = FFFmpegList.GetItem(ATaskIndex);
  String error;
  const bool added = OpenTaskOutput(*task, AFileName, AOptions, error, [this, task] { BindCustomHook(*task); });
  if (!added) FLastErrMsg = error;
  return added;
}

bool TCustomFFmpegQueue::SetOutputFile(int ATaskIndex, const String& AFileName,
                                       const String& AExtOptions) {
  TOutputOptions options = OutputOptionsFromText(AExtOptions);
  return SetOutputFile(ATaskIndex, AFileName, &options);
}

bool TCustomFFmpegQueue::SetOutputStream(int ATaskIndex, pl::TStream* AStream,
                                         const String& APrivateData, POutputOptions AOptions) {
  return SetOutputFile(ATaskIndex, StreamName(AStream, APrivateData), AOptions);
}

// ---- The list ----

void TCustomFFmpegQueue::ClearTasks() {
  {
    TServingGuard guard(FTerminateLock);
    if (FWorking && !FTerminated) throw pl::Exception("Cannot ClearTasks while working.");
  }
  if (!OnThreadList(FHandlerThreads)) ReapNotifications(true);  // none reaches the next run
  if (OnThreadList(FEndThreads)) {
    // Inside a task's end (the last event of a run without threads): the tasks are still on
    // this thread's stack.
    for (std::unique_ptr<TFFmpeg>& task : FFFmpegList.TakeAll())
      FRetiredTasks.push_back(std::move(task));
  } else {
    std::vector<std::unique_ptr<TFFmpeg>> tasks = FFFmpegList.TakeAll();
    for (std::unique_ptr<TFFmpeg>& task : FRetiredTasks) tasks.push_back(std::move(task));
    FRetiredTasks.clear();
    if (!tasks.empty()) ReleaseTasks(std::move(tasks));
  }
  TServingGuard guard(FTerminateLock);
  FLastErrMsg.clear();
  FCompleteTasks = 0;
  FCurrentTask = -1;
  FPendingTasks = 0;
  FTerminated = false;
  FThreadMode = false;
  FWorking = false;
  FPaused = false;
}

void TCustomFFmpegQueue::ReleaseTasks(std::vector<std::unique_ptr<TFFmpeg>> ATasks) {
  JoinReleaser();
  // Hundreds of tasks' inputs and codecs take long to free, and the trim after them longer.
  auto* thread = pl::TThread::Create<queue::TReleaseThread>(std::move(ATasks));
  try {
    thread->Start();
  } catch (const std::exception& e) {
    GetFFLogger()->Log(this, llError, e.what());
    thread->Free();  // frees the tasks here
    queue::TrimAllocator();
    return;
  }
  FReleaser = thread;
}

void TCustomFFmpegQueue::JoinReleaser() {
  if (!FReleaser) return;
  queue::TReleaseThread* thread = std::exchange(FReleaser, nullptr);
  thread->Free();
}

void TCustomFFmpegQueue::ReleaseRetiredTasks() {
  if (!FRetiredTasks.empty() && !OnThreadList(FEndThreads)) FRetiredTasks.clear();
}

void TCustomFFmpegQueue::Exchange(int ATaskIndex1, int ATaskIndex2) {
  CheckWorking("Exchange");
  FFFmpegList.Exchange(ATaskIndex1, ATaskIndex2);
}

void TCustomFFmpegQueue::RemoveTask(int ATaskIndex) {
  CheckWorking("RemoveTask");
  FFFmpegList.Delete(ATaskIndex);
}

AVFormatContext* TCustomFFmpegQueue::GetInputFormatContext(int ATaskIndex, int AFileIndex) const {
  return FFFmpegList.GetItem(ATaskIndex)->InputFormatContext(AFileIndex);
}

// ---- Settings ----

void TCustomFFmpegQueue::SetPreview(bool AValue) {
  FFFmpegList.SetPreview(AValue);
  FPreview = AValue;
}

void TCustomFFmpegQueue::SetPreviewBitmap(bool AValue) {
  FFFmpegList.SetPreviewBitmap(AValue);
  FPreviewBitmap = AValue;
}

void TCustomFFmpegQueue::SetProgressInterval(int AValue) {
  FProgressInterval = AValue <= 100 ? 100 : AValue;
}

}  // namespace media
