// The task list and the ordered delivery of a threaded run's end notifications.

#include "media/FFmpegLogger/FFmpegLogger.h"
#include "media/FFmpegQueue/FFmpegQueue.h"
#include "platform/core/Exceptions.h"

namespace media {

// ---- TFFmpegList ----

TFFmpegList::~TFFmpegList() { Clear(); }

int TFFmpegList::Add(std::unique_ptr<TFFmpeg> ATask) {
  FList.push_back(std::move(ATask));
  return GetCount() - 1;
}

std::vector<std::unique_ptr<TFFmpeg>> TFFmpegList::TakeAll() {
  std::vector<std::unique_ptr<TFFmpeg>> tasks;
  tasks.swap(FList);
  return tasks;
}

void TFFmpegList::Clear() {
  // In list order; the list is already empty while the tasks go.
  for (std::unique_ptr<TFFmpeg>& task : TakeAll()) task.reset();
}

void TFFmpegList::Delete(int AIndex) {
  GetItem(AIndex);  // checks the index
  // Out of the list before it goes.
  std::unique_ptr<TFFmpeg> task = std::move(FList[static_cast<std::size_t>(AIndex)]);
  FList.erase(FList.begin() + AIndex);
}

void TFFmpegList::Exchange(int AIndex1, int AIndex2) {
  GetItem(AIndex1);
  GetItem(AIndex2);
  std::swap(FList[static_cast<std::size_t>(AIndex1)], FList[static_cast<std::size_t>(AIndex2)]);
}

TFFmpeg* TFFmpegList::GetItem(int AIndex) const {
  if (AIndex < 0 || AIndex >= GetCount()) throw pl::EListError(pl::texts::ListIndexError(AIndex));
  return FList[static_cast<std::size_t>(AIndex)].get();
}

int TFFmpegList::IndexOf(const TCustomFFmpeg* ATask) const {
  for (std::size_t i = 0; i < FList.size(); ++i)
    if (FList[i].get() == ATask) return static_cast<int>(i);
  return -1;
}

void TFFmpegList::PauseAll() {
  for (auto& task : FList) task->Pause();
}

void TFFmpegList::ResumeAll() {
  for (auto& task : FList) task->Resume();
}

void TFFmpegList::AbortAll(bool AWaitFor) {
  // Every task is told before any is waited for, so that they all wind down at once.
  for (auto& task : FList) task->Abort(false);
  if (!AWaitFor) return;
  for (auto& task : FList) task->Abort(true);
}

void TFFmpegList::SetPostHook(TPostHook AHook, bool AValue) {
  for (auto& task : FList) {
    TPostHooks hooks = task->PostHooks();
    if (AValue)
      hooks.Include(AHook);
    else
      hooks.Exclude(AHook);
    task->SetPostHooks(hooks);
  }
}

void TFFmpegList::SetPreview(bool AValue) { SetPostHook(phPreview, AValue); }
void TFFmpegList::SetPreviewBitmap(bool AValue) { SetPostHook(phBitmap, AValue); }

// ---- Notifications ----

namespace queue {

std::uint64_t TNotifyOrder::TakeTicket() {
  std::lock_guard lock(FMutex);
  return FNext++;
}

void TNotifyOrder::WaitTurn(std::uint64_t ATicket) {
  std::unique_lock lock(FMutex);
  FTurn.wait(lock, [&] { return FServing == ATicket; });
}

void TNotifyOrder::Served(std::uint64_t ATicket) {
  {
    std::lock_guard lock(FMutex);
    FDone.insert(ATicket);
    while (FDone.erase(FServing) != 0) ++FServing;
  }
  FTurn.notify_all();
}

TDoTerminateThread::TDoTerminateThread(TTerminateEvent AOnTerminate, pl::TObject* ASender,
                                       std::vector<TTerminateInfo> ATerminateInfos,
                                       TNotifyOrder& AOrder, std::uint64_t ATicket)
    : pl::TThread(false),
      FOnTerminate(std::move(AOnTerminate)),
      FSender(ASender),
      FTerminateInfos(std::move(ATerminateInfos)),
      FOrder(AOrder),
      FTicket(ATicket) {}

TDoTerminateThread::~TDoTerminateThread() { TerminateAndWait(); }

void TDoTerminateThread::Execute() {
  FOrder.WaitTurn(FTicket);
  struct TServed {
    TNotifyOrder& order;
    std::uint64_t ticket;
    ~TServed() { order.Served(ticket); }
  } served{FOrder, FTicket};
  if (FOnTerminate) DeliverTerminates(FOnTerminate, FSender, FTerminateInfos);
}

void DeliverTerminates(const TTerminateEvent& AOnTerminate, pl::TObject* ASender,
                       const std::vector<TTerminateInfo>& AInfos) {
  for (const TTerminateInfo& info : AInfos) {
    try {
      AOnTerminate(ASender, info);
    } catch (const std::exception& e) {
      GetFFLogger()->Log(ASender, llError, e.what());
    }
  }
}

TReleaseThread::TReleaseThread(std::vector<std::unique_ptr<TFFmpeg>> ATasks)
    : pl::TThread(true), FTasks(std::move(ATasks)) {}

TReleaseThread::~TReleaseThread() { TerminateAndWait(); }

void TReleaseThread::Execute() {
  for (std::unique_ptr<TFFmpeg>& task : FTasks) task.reset();
  FTasks.clear();
  TrimAllocator();
}

}  // namespace queue

}  // namespace media
