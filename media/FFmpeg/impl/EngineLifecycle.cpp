// Creation, start, stop, pause, abort and the end of a conversion.
#include <malloc.h>

#include <exception>

#include "media/FFmpeg/FFmpeg.h"
#include "media/FFmpegLoader/FFmpegLoader.h"
#include "media/FFmpegLogger/FFmpegLogger.h"
#include "platform/core/Exceptions.h"

namespace media {

namespace {

constexpr std::uint32_t kStopWaitStepMs = 20;

// Runs one step of the conversion body; an error is kept as the engine's fatal message.
template <class Step>
void Guarded(TCustomFFmpeg& engine, void (TCustomFFmpeg::*setFatal)(const String&), Step step) {
  try {
    step();
  } catch (const pl::Exception& e) {
    (engine.*setFatal)(e.Message());
  } catch (const std::exception& e) {
    (engine.*setFatal)(e.what());
  }
}

// Blocks from 128 KiB up (pictures, frame and packet buffers) come straight from the system and
// go back to it when freed. Left to itself the allocator raises that threshold after the first
// big block is freed and from then on keeps such blocks in the pool of the thread that made them,
// so each conversion thread would leave its pictures behind. Set once, by the first engine.
void KeepBigBlocksOutOfThreadPools() {
  static const bool fixed = ::mallopt(M_MMAP_THRESHOLD, 128 * 1024) == 1;
  (void)fixed;
}

// Sets the event when the thread body leaves, however it leaves.
struct SetOnExit {
  pl::TEvent& event;
  ~SetOnExit() { event.SetEvent(); }
};

}  // namespace

// ---- Threads ----

TConvertThread::TConvertThread(TCustomFFmpeg* AOwner) : pl::TThread(true), FOwner(AOwner) {}

TConvertThread::~TConvertThread() { TerminateAndWait(); }

void TConvertThread::Execute() {
  // StartConvert reset the event before it made this thread.
  SetOnExit signal{*FOwner->FStopEvent};
  FOwner->DoConvert();
}

namespace ffmpeg {

TDoTerminateThread::TDoTerminateThread(TCustomFFmpeg* AOwner)
    : pl::TThread(false), FOwner(AOwner) {}

TDoTerminateThread::~TDoTerminateThread() { TerminateAndWait(); }

void TDoTerminateThread::Execute() {
  // Abort reset the event before it made this thread.
  SetOnExit signal{*FOwner->FTermEvent};
  Guarded(*FOwner, &TCustomFFmpeg::SetFatal, [this] { FOwner->DoTerminate(); });
}

}  // namespace ffmpeg

// ---- Engine ----

TCustomFFmpeg::TCustomFFmpeg(int AMaxFiles) : FMaxFiles(AMaxFiles) {
  pl::Assert(AMaxFiles >= 1 && AMaxFiles <= 512, "The file limit must lie in 1 to 512");
  KeepBigBlocksOutOfThreadPools();
  const auto files = static_cast<std::size_t>(AMaxFiles);
  Finput_files.assign(files, nullptr);
  Finput_files_ts_offset.assign(files, 0);
  Finput_files_start_time.assign(files, 0);
  Finput_files_ts_scale.assign(files, {});
  Finput_codecs.assign(files * kMaxStreams, nullptr);
  Foutput_files.assign(files, nullptr);
  Foutput_codecs.assign(files * kMaxStreams, nullptr);
  Fstream_maps.assign(files * kMaxStreams, TAVStreamMap{});
  Fmeta_data_maps.assign(files, TAVMetaDataMap{});
  Finput_stream_codecs.resize(files);
  Foutput_stream_codecs.resize(files);
  Foutput_file_created.assign(files, 0);
  Foutput_file_unwritten.assign(files, 0);
  Foutput_file_ids.assign(files, {});
  Fbitstream_filters.assign(files, {});
  InitFFOptions(FOptions);
  FHookRGB = std::make_unique<TRGBConvertContext>();
  FPostRGB = std::make_unique<TRGBConvertContext>();
  FHookContext.Context = FHookRGB.get();
  FPostContext.Context = FPostRGB.get();
  ResetRunFlags();
  SetDefaults();
}

TCustomFFmpeg::~TCustomFFmpeg() {
  try {
    Stop(true);
  } catch (const std::exception& e) {
    SetFatal(e.what());
  }
  FreeThreads();
  Guarded(*this, &TCustomFFmpeg::SetFatal, [this] { CleanUp(); });  // picture contexts too
}

void TCustomFFmpeg::ResetRunFlags() {
  FJoinMode = false;
  FConverting = false;
  FBroken = false;
  FFinished = false;
  FTerminated = false;
  FTotalOutputDuration = -1;
  FEndAnnounced = false;
  FEndedUnstarted = false;
  {
    std::lock_guard lock(FThreadLock);
    FStartClaimed = false;
    FThread = nullptr;
  }
  FPauseGate = std::make_unique<pl::TPauseGate>();
}

void TCustomFFmpeg::FreeThreads() {
  TConvertThread* convert;
  ffmpeg::TDoTerminateThread* term;
  {
    std::lock_guard lock(FThreadLock);
    convert = FConvertThreadObject;
    term = FTermThreadObject;
    FConvertThreadObject = nullptr;
    FTermThreadObject = nullptr;
  }
  if (convert) convert->Free();
  if (term) term->Free();
}

void TCustomFFmpeg::Reset() {
  if (!FFLoader().Loaded(kQueueLibraries)) return;
  Stop(true);
  FreeThreads();
  CleanUp();
  SetDefaults();
  ResetRunFlags();
  if (!AllocFFOptions(FOptions, static_cast<int>(Fsws_flags)))
    throw FFmpegException("Cannot allocate the option contexts");
}

void TCustomFFmpeg::SetDefaults() {
  static_cast<TFFmpegSettings&>(*this) = TFFmpegSettings{};
  for (auto& row : Finput_files_ts_scale) row.fill(0.0);
  std::fill(Finput_codecs.begin(), Finput_codecs.end(), nullptr);
  std::fill(Foutput_codecs.begin(), Foutput_codecs.end(), nullptr);
  std::fill(Fstream_maps.begin(), Fstream_maps.end(), TAVStreamMap{});
  std::fill(Fmeta_data_maps.begin(), Fmeta_data_maps.end(), TAVMetaDataMap{});
  Fnb_icodecs = 0;
  Fnb_ocodecs = 0;
  Fnb_stream_maps = 0;
  Fnb_meta_data_maps = 0;
  Fstreamid_map.fill(0);
  Fbit_buffer_size = 262144;
  FHookFrameNumber = 0;
  FPrivateOptions.clear();
  FPendingBsf = {};
  {
    pl::TCriticalSection::Guard lock(PostHookLock());
    FPostHooks = TPostHooks{};
  }
  FFatalException = false;
  {
    std::lock_guard lock(FThreadLock);
    FFatalMessage.clear();
  }
}

String TCustomFFmpeg::FatalMessage() const {
  std::lock_guard lock(FThreadLock);
  return FFatalMessage;
}

void TCustomFFmpeg::SetFatal(const String& message) {
  GetFFLogger()->Log(this, llQuiet, message);
  {
    std::lock_guard lock(FThreadLock);
    FFatalMessage = message;
  }
  FFatalException = true;
}

TConvertThread* TCustomFFmpeg::StartConvert(bool AUseThread, pl::TThreadPriority APriority) {
  {
    std::lock_guard lock(FThreadLock);
    if (FStartClaimed || FConverting || FTerminated) return nullptr;
    FStartClaimed = true;
    // Cleared under the claim, so a Stop racing this start is never undone.
    FBroken = false;
    FFinished = false;
  }
  try {
    if (Fnb_output_files <= 0) {
      CleanUp();
      throw FFmpegException("At least one output file must be specified");
    }
    if (Fnb_input_files == 0) {
      CleanUp();
      throw FFmpegException("At least one input file must be specified");
    }
  } catch (const pl::Exception& e) {
    SetFatal(e.Message());
    DoTerminate();
    return nullptr;
  }
  FConverting = true;
  FTerminated = false;
  if (!AUseThread) {
    DoConvert();
    return nullptr;
  }
  if (FStopEvent) FStopEvent->ResetEvent();
  else FStopEvent = std::make_unique<pl::TEvent>(true, false);
  TConvertThread* thread = nullptr;
  try {
    thread = pl::TThread::Create<TConvertThread>(this);
  } catch (const std::exception& e) {
    // No thread: the run ends here, releasing its files and announcing the end.
    SetFatal(e.what());
    Guarded(*this, &TCustomFFmpeg::SetFatal, [this] { CleanUp(); });
    DoTerminate();
    return nullptr;
  }
  thread->SetPriority(APriority);
  std::lock_guard lock(FThreadLock);
  FThread = thread;
  FConvertThreadObject = thread;
  return thread;
}

void TCustomFFmpeg::Stop(bool AWaitFor) {
  FBroken = true;
  TConvertThread* thread;
  {
    std::lock_guard lock(FThreadLock);
    // The engine's own object, valid until FreeThreads: also a run whose end has already
    // forgotten FThread is waited for until its body has finished.
    thread = FConvertThreadObject;
  }
  if (!thread) return;
  FPauseGate->Release();
  // A thread the caller never resumed runs now and sees the stop (not one that could not start).
  if (!FTerminated) thread->Start();
  if (!AWaitFor || thread->ThreadID() == pl::GetCurrentThreadId()) return;
  pl::WaitPumping(*FStopEvent, kStopWaitStepMs);  // made before the thread
}

void TCustomFFmpeg::ResumeConvert() {
  TConvertThread* thread;
  {
    std::lock_guard lock(FThreadLock);
    thread = FThread;
  }
  if (!thread) return;
  try {
    thread->Start();
  } catch (const std::exception& e) {
    // No thread: the run ends here, releasing its files and announcing the end.
    SetFatal(e.what());
    Guarded(*this, &TCustomFFmpeg::SetFatal, [this] { CleanUp(); });
    FStopEvent->SetEvent();
    DoTerminate();
  }
}

void TCustomFFmpeg::Abort(bool AWaitFor) {
  bool stop = false;
  bool announce = false;
  String failure;  // set when no notification thread could be made
  {
    std::lock_guard lock(FThreadLock);
    if (FStartClaimed) {
      stop = !FTerminated;
    } else {
      FStartClaimed = true;
      FEndedUnstarted = true;
      announce = true;
      if (FTermEvent) FTermEvent->ResetEvent();
      else FTermEvent = std::make_unique<pl::TEvent>(true, false);
      try {
        FTermThreadObject = pl::TThread::Create<ffmpeg::TDoTerminateThread>(this);
      } catch (const std::exception& e) {
        failure = e.what()[0] ? e.what() : "Cannot create the notification thread";
      }
    }
  }
  if (!failure.empty()) {
    // No notification thread: the end is still announced, here.
    SetFatal(failure);
    DoTerminate();
    FTermEvent->SetEvent();
    return;
  }
  if (stop) Stop(AWaitFor);
  if (announce && AWaitFor) FTermEvent->WaitFor(pl::INFINITE);
}

bool TCustomFFmpeg::EndUnstarted() {
  {
    std::lock_guard lock(FThreadLock);
    if (FStartClaimed) return false;
    FStartClaimed = true;
    FEndedUnstarted = true;
  }
  Guarded(*this, &TCustomFFmpeg::SetFatal, [this] { DoTerminate(); });
  return true;
}

void TCustomFFmpeg::Pause() {
  std::lock_guard lock(FThreadLock);
  if (FThread) FPauseGate->Pause();
}

void TCustomFFmpeg::Resume() {
  TConvertThread* thread;
  {
    std::lock_guard lock(FThreadLock);
    thread = FThread;
  }
  if (!thread) return;
  thread->Start();
  FPauseGate->Resume();
}

bool TCustomFFmpeg::PassPauseGate() {
  if (FBroken) return false;
  return FPauseGate->Checkpoint() && !FBroken;
}

void TCustomFFmpeg::DoConvert() {
  FFinished = false;
  Guarded(*this, &TCustomFFmpeg::SetFatal, [this] {
    Transcode(Foutput_files.data(), Fnb_output_files, Finput_files.data(), Fnb_input_files,
              Fstream_maps.data(), Fnb_stream_maps);
  });
  Guarded(*this, &TCustomFFmpeg::SetFatal, [this] { CloseEncoderList(FEncoderList); });
  Guarded(*this, &TCustomFFmpeg::SetFatal, [this] { CloseDecoderList(FDecoderList); });
  Guarded(*this, &TCustomFFmpeg::SetFatal, [this] { CleanUp(); });
  Guarded(*this, &TCustomFFmpeg::SetFatal, [this] { DoTerminate(); });
}

void TCustomFFmpeg::DoTerminate() {
  if (FEndAnnounced.exchange(true)) return;
  FConverting = false;
  FTerminated = true;
  {
    std::lock_guard lock(FThreadLock);
    FThread = nullptr;
  }
  if (FOnTerminate) FOnTerminate(this);
}

}  // namespace media
