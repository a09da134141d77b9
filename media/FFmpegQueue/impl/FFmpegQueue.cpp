// Stub: replaced by the component's implementation.
#include "media/FFmpegQueue/FFmpegQueue.h"

#include "platform/core/Exceptions.h"

namespace media {

TFFmpegList::~TFFmpegList() = default;
int TFFmpegList::Add(std::unique_ptr<TFFmpeg>) { return -1; }
void TFFmpegList::Clear() {}
void TFFmpegList::Delete(int) {}
void TFFmpegList::Exchange(int, int) {}
TFFmpeg* TFFmpegList::GetItem(int) const { return nullptr; }
int TFFmpegList::IndexOf(const TCustomFFmpeg*) const { return -1; }
void TFFmpegList::PauseAll() {}
void TFFmpegList::ResumeAll() {}
void TFFmpegList::AbortAll(bool) {}
void TFFmpegList::SetPreview(bool) {}
void TFFmpegList::SetPreviewBitmap(bool) {}
void TFFmpegList::SetPostHook(TPostHook, bool) {}

namespace queue {
std::uint64_t TNotifyOrder::TakeTicket() { return 0; }
void TNotifyOrder::WaitTurn(std::uint64_t) {}
void TNotifyOrder::Served(std::uint64_t) {}
TDoTerminateThread::TDoTerminateThread(TTerminateEvent, pl::TObject* s, const TTerminateInfo& i,
                                       TNotifyOrder& o, std::uint64_t t)
    : pl::TThread(false), FSender(s), FTerminateInfo(i), FOrder(o), FTicket(t) {}
TDoTerminateThread::~TDoTerminateThread() { TerminateAndWait(); }
void TDoTerminateThread::Execute() {}
}  // namespace queue

TCustomFFmpegQueue::TCustomFFmpegQueue(pl::TComponent* AOwner) : TFFBaseComponent(AOwner) {}
TCustomFFmpegQueue::~TCustomFFmpegQueue() = default;
bool TCustomFFmpegQueue::LoadAVLib(const String&) { return false; }
bool TCustomFFmpegQueue::AVLibLoaded() const { return false; }
void TCustomFFmpegQueue::UnloadAVLib() {}
int TCustomFFmpegQueue::AddTask(const String&, PInputOptions) { return -1; }
int TCustomFFmpegQueue::AddTask(const String&, const String&) { return -1; }
int TCustomFFmpegQueue::AddTask(pl::TStream*, const String&, PInputOptions) { return -1; }
bool TCustomFFmpegQueue::AddInputFile(int, const String&, PInputOptions) { return false; }
bool TCustomFFmpegQueue::AddInputFile(int, const String&, const String&) { return false; }
bool TCustomFFmpegQueue::SetOutputFile(int, const String&, POutputOptions) { return false; }
bool TCustomFFmpegQueue::SetOutputFile(int, const String&, const String&) { return false; }
bool TCustomFFmpegQueue::SetOutputStream(int, pl::TStream*, const String&, POutputOptions) { return false; }
void TCustomFFmpegQueue::ClearTasks() {}
void TCustomFFmpegQueue::Exchange(int, int) {}
void TCustomFFmpegQueue::RemoveTask(int) {}
void TCustomFFmpegQueue::Start(int) {}
void TCustomFFmpegQueue::Pause() {}
void TCustomFFmpegQueue::Resume() {}
void TCustomFFmpegQueue::Stop(bool) {}
AVFormatContext* TCustomFFmpegQueue::GetInputFormatContext(int, int) const { return nullptr; }
void TCustomFFmpegQueue::SetPreview(bool) {}
void TCustomFFmpegQueue::SetPreviewBitmap(bool) {}
void TCustomFFmpegQueue::SetProgressInterval(int) {}
void TCustomFFmpegQueue::DoCustomHook(TFFmpeg*, pl::TBitmap*, std::int32_t, std::int64_t, bool&, bool&) {}
void TCustomFFmpegQueue::DoPreviewBitmap(TFFmpeg*, pl::TBitmap*, std::int32_t, std::int64_t) {}
void TCustomFFmpegQueue::DoProgress(TFFmpeg*, std::int32_t, std::int32_t, std::int32_t, float, float,
                                    std::int64_t, std::int64_t, std::int64_t) {}
void TCustomFFmpegQueue::DoTerminate(TFFmpeg*) {}
void TCustomFFmpegQueue::CheckWorking(const char*) const {}
void TCustomFFmpegQueue::ConvertNextTask() {}
void TCustomFFmpegQueue::FinishRun() {}
void TCustomFFmpegQueue::BindTask(TFFmpeg&) {}
bool TCustomFFmpegQueue::OpenInput(TFFmpeg&, const String&, PInputOptions) { return false; }
void TCustomFFmpegQueue::Notify(const TTerminateInfo&) {}
void TCustomFFmpegQueue::ReapNotifications(bool) {}
bool TCustomFFmpegQueue::InHandler() const { return false; }

}  // namespace media
