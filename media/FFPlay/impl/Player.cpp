// The component: creation, libraries, Open, Stop, the caller's operations and the property
// setters. Main thread unless said otherwise.
#include <chrono>
#include <cstdlib>
#include <system_error>

#include "media/FFPlay/impl/PlayerInternal.h"
#include "media/FFmpegLoader/FFmpegLoader.h"
#include "media/FFmpegLoader/MyUtils.h"
#include "media/FFmpegLogger/FFmpegLogger.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/sys/SdlAudio.h"

namespace media {

namespace {

constexpr std::uint32_t kStopPollMs = 100;
// WaitForStop ends the playback itself in this locked round while the demux thread is blocked
// in a read, or in the later one otherwise.
constexpr int kForceExitReading = 10;
constexpr int kForceExitAlways = 20;
// The main thread's waits look for queued calls this often.
constexpr std::uint32_t kServeStepMs = 2;

// The player's SDL event types, registered once per process (SDL never gives them back).
std::uint32_t PlayerEventBase() {
  static const std::uint32_t base = ff::SDL_RegisterEvents(kPlayerEventCount);
  return base;
}

}  // namespace

pl::TWaitResult WaitServing(pl::TEvent& event, std::uint32_t ms) {
  if (!pl::IsMainThread()) return event.WaitFor(ms);
  const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    if (event.WaitFor(0) == pl::wrSignaled) return pl::wrSignaled;
    if (ms != pl::INFINITE && std::chrono::steady_clock::now() >= limit) return pl::wrTimeout;
    pl::CheckSynchronize(kServeStepMs);
  }
}

// ---- TPlayerStateUse ----

TPlayerStateUse::TPlayerStateUse(TCustomPlayer& player) : player_(player) {
  std::lock_guard lock(player.FUseLock);
  is_ = player.FVideoState;
  if (is_) ++player.FUsers;
}

TPlayerStateUse::~TPlayerStateUse() {
  if (!is_) return;
  std::vector<TVideoState*> retired;
  {
    std::lock_guard lock(player_.FUseLock);
    if (--player_.FUsers == 0) retired.swap(player_.FRetired);
  }
  for (TVideoState* is : retired) delete is;  // ended while in use: closed already, freed here
}

// ---- creation ----

TCustomPlayer::TCustomPlayer(pl::TComponent* AOwner)
    : TFFBaseComponent(AOwner), FDisplay(std::make_unique<TDisplay>()) {
  FAVProbe = pl::TComponent::Create<TAVProbe>(this);
  InitOptions();
}

TCustomPlayer::~TCustomPlayer() {
  Shutdown();  // done already by a derived destructor
  ResetRGBConvertContext(FRGBContext);
  ResetRGBConvertContext(FHookContext);
  FDisplay.reset();
  if (FLibraryUser) {
    FAVProbe->SetFileHandle(nullptr);
    FLibraryUser = false;
    FFLoader().Unload(kPlayerLibraries);
  }
}

void TCustomPlayer::Shutdown() {
  pl::RemoveQueued(this);
  {
    std::lock_guard lock(FHandlerLock);
    FOnPosition = nullptr;
    FOnState = nullptr;
    FOnHook = nullptr;
  }
  Stop(true);
  EndEventThread();
  FreeAbandoned(true);
  QuitSDL();
  pl::RemoveQueued(this);  // outcomes queued meanwhile
}

void TCustomPlayer::InitOptions() {
  FDisableAudio = FDisableVideo = FDisableDisplay = false;
  FFrameWidth = FFrameHeight = 0;
  Fframe_pix_fmt = -1;
  Fworkaround_bugs = 1;
  Fdebug_mv = Fdebug = 0;
  Ffast = Fgenpts = false;
  Fdecoder_reorder_pts = -1;
  Fframedrop = 1;
  Frdftspeed = 20;
  Flowres = Fidct_algo = 0;
  Ferror_recognition = 1;
  Ferror_concealment = 3;
  Fav_sync_type = AV_SYNC_AUDIO_MASTER;
  Fsws_flags = 4;
  Fskip_frame = Fskip_idct = Fskip_loop_filter = 0;
  Ffs_screen_width = Ffs_screen_height = 0;
  FShowAudio = saWave;
  FAudioVolume = 128;
  ResetPlayState();
}

void TCustomPlayer::ResetPlayState() {
  TPlayerOwner::ResetPlayState();
  FPlaying = false;
  FLastPTS = AV_NOPTS_VALUE;
  FCurrentPTS = -1;
  FPlayTime = AV_NOPTS_VALUE;
  FRepeatType = rtStop;
}

void TCustomPlayer::ReportError(const String& text, bool store) {
  TPlayerOwner::ReportError(text, store);
}

// ---- libraries ----

bool TCustomPlayer::AVLibLoaded() const { return FFLoader().Loaded(kPlayerLibraries); }

bool TCustomPlayer::LoadAVLib(const String& APath) {
  FFLoader().SetLibraryPath(APath);
  if (!FFLoader().Load(kPlayerLibraries)) {
    FLastErrMsg = FFLoader().LastErrMsg();
    return false;
  }
  if (FLibraryUser) FFLoader().Unload(kPlayerLibraries);  // counted once
  FLibraryUser = true;
  return true;
}

void TCustomPlayer::UnloadAVLib() {
  if (!FLibraryUser) return;
  Stop(true);
  FreeAbandoned(true);
  QuitSDL();
  FAVProbe->SetFileHandle(nullptr);
  FLibraryUser = false;
  FFLoader().Unload(kPlayerLibraries);
}

// ---- Open and Stop ----

bool TCustomPlayer::InitSDLWindow(bool AVideo) {
  if (!FSDLStarted) {
    // SDL must not take the process's SIGINT and SIGTERM.
    ff::SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // With a host the pictures are copied into it; SDL's video output is needed only without one
    // (or in full screen). The sound's output starts with the first audio device
    // (platform/sys/SdlAudio.h), so that a file without sound never waits for it.
    const Uint32 flags = SDL_INIT_TIMER | SDL_INIT_EVENTS;
    if (ff::SDL_InitSubSystem(flags) != 0) return false;
    FSDLFlags = flags;
    FEventBase = PlayerEventBase();
    ff::SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
    ff::SDL_EventState(SDL_SYSWMEVENT, SDL_IGNORE);
    FSDLStarted = true;
  }
  if (AVideo && !(FSDLFlags & SDL_INIT_VIDEO)) {
    if (ff::SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    FSDLFlags |= SDL_INIT_VIDEO;
    const char* video = ff::SDL_GetCurrentVideoDriver();
    if (video) GetFFLogger()->Log(this, llDebug, pl::Format("using video driver: %s\n", {video}));
  }
  return true;
}

void TCustomPlayer::QuitSDL() {
  if (FSDLFlags == 0) return;
  FSDLStarted = false;
  ff::SDL_QuitSubSystem(FSDLFlags);
  FSDLFlags = 0;
  // The last user of SDL in the process frees what SDL keeps beside its subsystems (hints),
  // unless SDL's audio output has started: its threads read them.
  if (ff::SDL_WasInit(SDL_INIT_EVERYTHING) == 0) pl::RunBeforeSdlAudio(ff::SDL_Quit);
}

bool TCustomPlayer::Open(const String& AFileName, pl::HWND AScreenHandle, bool APaused) {
  if (!AVLibLoaded()) {
    ReportError("libav or libsdl not loaded.", true);
    return false;
  }
  const std::shared_ptr<TPlayRequest> request = RequestOpen(AFileName, AScreenHandle, APaused, nullptr);
  WaitServing(request->decided, pl::INFINITE);
  if (request->outcome == kOpenOpened) {
    if (request->serial == FPlaybackSerial) Settle(request);
    return true;
  }
  if (request->outcome == kOpenFailed && request->serial == FPlaybackSerial) UnhookHostWindow();
  return false;
}

void TCustomPlayer::OpenInBackground(const String& AFileName, pl::HWND AScreenHandle, bool APaused,
                                     TOpenedEvent AOpened) {
  if (AVLibLoaded()) {
    RequestOpen(AFileName, AScreenHandle, APaused, std::move(AOpened), true);
    return;
  }
  ReportError("libav or libsdl not loaded.", true);
  if (AOpened) pl::Queue([AOpened] { AOpened(false); }, this);
}

std::shared_ptr<TCustomPlayer::TPlayRequest> TCustomPlayer::RequestOpen(const String& AFileName,
                                                                         pl::HWND AScreenHandle, bool APaused,
                                                                         TOpenedEvent AOpened, bool ABackground) {
  FreeAbandoned(false);
  // A named driver is asked for, before SDL starts; the default leaves SDL's own choice.
  if (!FSDLStarted) {
    if (*AudioDriverNames[FAudioDriver]) setenv("SDL_AUDIODRIVER", AudioDriverNames[FAudioDriver], 1);
    if (*VideoDriverNames[FVideoDriver]) setenv("SDL_VIDEODRIVER", VideoDriverNames[FVideoDriver], 1);
  }
  auto request = std::make_shared<TPlayRequest>();
  request->file = AFileName;
  request->screen = AScreenHandle;
  request->paused = APaused;
  request->iformat = Ffile_iformat;
  request->opened = std::move(AOpened);
  request->background = ABackground;
  request->serial = ++FPlaybackSerial;
  if (AScreenHandle) HookHostWindow(AScreenHandle);
  bool ended;
  {
    std::lock_guard lock(FWakeLock);
    if (FPending) {  // never started: dropped
      FPending->outcome = kOpenDropped;
      FPending->decided.SetEvent();
    }
    if (FCurrent) FCurrent->cancelled = true;
    FPending = request;
    FEndPlayThread = false;  // a stop waiting for the thread's end leaves it to this open
    FWakePending = true;
    ended = FPlayThreadEnded;
  }
  FWakeChanged.notify_all();
  {
    TPlayerStateUse use(*this);
    if (use) PushPlayerEvent(EV_QUIT, use.get());  // the playback before ends
  }
  StartEventThread();
  if (ended) JoinPlayThread();  // it left before it saw this open
  if (!FPlayThread.joinable()) {
    FStopEvent.ResetEvent();
    try {
      FPlayThread = std::thread([this] { PlayThreadExecute(); });
    } catch (const std::system_error&) {
      FStopEvent.SetEvent();
      {
        std::lock_guard lock(FWakeLock);
        FPending.reset();
      }
      ReportError("SDL_CreateThread() failed.", true);
      Decide(request, kOpenFailed);
    }
  }
  return request;
}

void TCustomPlayer::Stop(bool AWaitForStop) {
  if (pl::IsMainThread()) FreeAbandoned(false);
  ++FPlaybackSerial;  // an outcome not yet delivered is dropped
  {
    std::lock_guard lock(FWakeLock);
    if (FPending) {
      FPending->outcome = kOpenDropped;
      FPending->decided.SetEvent();
      FPending.reset();
    }
    if (FCurrent) FCurrent->cancelled = true;
    if (AWaitForStop) FEndPlayThread = true;
    FWakePending = true;
  }
  FWakeChanged.notify_all();
  {
    TPlayerStateUse use(*this);
    if (use) {
      if (use->paused) {
        use->StreamPause();
        Fstep = false;
      }
      PushPlayerEvent(EV_QUIT, use.get());
    }
  }
  if (!AWaitForStop || !WaitForStop()) return;
  JoinPlayThread();
  FDisplay->FreeSurface();
  if (FDisplay->window) {
    ff::SDL_DestroyWindow(FDisplay->window);
    FDisplay->window = nullptr;
  }
  FDisplay->fullScreen = false;
  if (pl::IsMainThread()) {
    UnhookHostWindow();
  } else {  // windows are the main thread's: unhook there, unless a new playback came first
    pl::Queue([this, serial = FPlaybackSerial.load()] {
      if (serial == FPlaybackSerial) UnhookHostWindow();
    }, this);
  }
  WaitForEventsDelivered();
}

bool TCustomPlayer::WaitForStop() {
  int rounds = 0;
  for (;;) {
    // A round of kStopPollMs; on the main thread its queued calls run meanwhile (a playback
    // thread may be waiting for one), its window messages do not.
    if (!FPlayThread.joinable() || WaitServing(FStopEvent, kStopPollMs) == pl::wrSignaled) return true;
    {
      std::lock_guard lock(FWakeLock);
      if (!FEndPlayThread) return false;  // an open made meanwhile keeps the thread
    }
    // Without a playback the thread is ending an open, which never waits for the libraries.
    if (FVideoState == nullptr) continue;
    if (FDataLock.WaitFor(kStopPollMs) != pl::wrSignaled) continue;
    ++rounds;
    if (TVideoState* is = FVideoState) {
      if ((rounds >= kForceExitReading && is->Reading == 1) || rounds >= kForceExitAlways)
        ExitPlayback();
      else
        PushPlayerEvent(EV_QUIT, is);
    }
    FDataLock.Release();
  }
}

void TCustomPlayer::JoinPlayThread() {
  if (!FPlayThread.joinable()) return;
  FPlayThread.join();  // it has left its work (FPlayThreadEnded): at once
  std::lock_guard lock(FWakeLock);
  FEndPlayThread = false;
  FPlayThreadEnded = false;
}

void TCustomPlayer::FreeAbandoned(bool AWait) {
  std::vector<TVideoState*> done;
  {
    std::lock_guard lock(FWakeLock);
    auto keep = FAbandoned.begin();
    for (TVideoState* is : FAbandoned) {
      if (AWait || is->demux_done)
        done.push_back(is);
      else
        *keep++ = is;
    }
    FAbandoned.erase(keep, FAbandoned.end());
  }
  for (TVideoState* is : done) {
    // Its demux thread may log a line on its way out, which the main thread hands on.
    while (!is->demux_done) {
      if (pl::IsMainThread())
        pl::CheckSynchronize(kStopPollMs);
      else
        pl::Sleep(kServeStepMs);
    }
    delete is;  // joins the demux thread, which has done all it does
  }
}

// ---- operations ----

bool TCustomPlayer::AskWhenOpened(std::function<void()> ASeek, int APause) {
  std::lock_guard lock(FWakeLock);
  // The newest open, unless it has ended (and what it was asked has been carried out) or will
  // never play.
  TPlayRequest* r = FPending ? FPending.get() : FCurrent.get();
  if (!r || r->settled || r->cancelled || r->outcome == kOpenFailed || r->outcome == kOpenDropped)
    return false;
  if (ASeek) r->seek = std::move(ASeek);
  if (APause == 2) APause = (r->pause >= 0 ? r->pause == 1 : r->paused) ? 0 : 1;
  if (APause >= 0) r->pause = APause;
  return true;
}

void TCustomPlayer::Settle(const std::shared_ptr<TPlayRequest>& ARequest) {
  std::function<void()> seek;
  int pause;
  {
    std::lock_guard lock(FWakeLock);
    ARequest->settled = true;
    seek = std::move(ARequest->seek);
    pause = ARequest->pause;
  }
  if (seek) seek();
  if (pause == 1)
    Pause();
  else if (pause == 0)
    Resume();
}

void TCustomPlayer::Pause() {
  if (AskWhenOpened(nullptr, 1)) return;
  TPlayerStateUse use(*this);
  if (!use || use->paused) return;
  use->StreamPause();
  Fstep = false;
  ChangeState(psPause);
}

void TCustomPlayer::Resume() {
  if (AskWhenOpened(nullptr, 0)) return;
  TPlayerStateUse use(*this);
  if (!use || !use->paused) return;
  use->StreamPause();
  Fstep = false;
  ChangeState(psResume);
}

void TCustomPlayer::TogglePause() {
  if (AskWhenOpened(nullptr, 2)) return;
  TPlayerStateUse use(*this);
  if (!use) return;
  use->StreamPause();
  Fstep = false;
  ChangeState(use->paused ? psPause : psResume);
}

void TCustomPlayer::StepToNextFrame() {
  TPlayerStateUse use(*this);
  if (!use) return;
  const bool was = Fstep.exchange(true);  // before the video thread may run on
  if (use->paused) use->StreamPause();
  if (!was) ChangeState(psStep);
}

void TCustomPlayer::ToggleAudioDisplay() {
  TPlayerStateUse use(*this);
  if (!use) return;
  use->show_audio = (use->show_audio + 1) % 3;
  PushPlayerEvent(EV_REOPEN_VIDEO, use.get());
}

void TCustomPlayer::Seek(std::int64_t APTS, TSeekFlags ASeekFlags, bool AWaitForSeekEnd) {
  if (AskWhenOpened([this, APTS, ASeekFlags] { Seek(APTS, ASeekFlags, false); }, -1)) return;
  TPlayerStateUse use(*this);
  if (!use) return;
  TVideoState& is = *use;
  if (ASeekFlags.Contains(sfByte)) {
    is.StreamSeek(APTS, 0, ASeekFlags, AWaitForSeekEnd);
    return;
  }
  std::int64_t target = APTS;
  if (is.Duration > 0 && target > is.Duration) target = is.Duration;
  target += is.StartTime;
  is.StreamSeek(target, APTS <= 0 ? 1 : 0, ASeekFlags, AWaitForSeekEnd);
}

void TCustomPlayer::SeekDelta(double ADelta, TSeekFlags ASeekFlags, bool AWaitForSeekEnd) {
  if (AskWhenOpened([this, ADelta, ASeekFlags] { SeekDelta(ADelta, ASeekFlags, false); }, -1)) return;
  TPlayerStateUse use(*this);
  if (!use) return;
  TVideoState& is = *use;
  if (ASeekFlags.Contains(sfByte)) {
    const std::int64_t bitRate = is.ic ? is.ic->bit_rate : 0;
    const double step = bitRate > 0 ? ADelta * static_cast<double>(bitRate) / 8.0 : ADelta * 180000.0;
    const std::int64_t here = is.video_current_pos >= 0 ? is.video_current_pos.load() : 0;
    is.StreamSeek(pl::Round(static_cast<double>(here) + step), pl::Round(step), ASeekFlags,
                  AWaitForSeekEnd);
    return;
  }
  is.StreamSeek(pl::Round((is.GetMasterClock() + ADelta) * 1000000.0),
                pl::Round(ADelta * 1000000.0), ASeekFlags, AWaitForSeekEnd);
}

// ---- properties ----

String TCustomPlayer::Format() const { return Ffile_iformat ? String(Ffile_iformat->name) : String(); }

void TCustomPlayer::SetFormat(const String& AValue) {
  if (!AVLibLoaded()) {
    ReportError("libav or libsdl not loaded.", true);
    return;
  }
  if (AValue.empty()) {
    Ffile_iformat = nullptr;
    return;
  }
  const AVInputFormat* format = ff::av_find_input_format(AValue.c_str());
  if (!format) throw pl::Exception(pl::Format("Unknown input format: %s", {AValue}));
  Ffile_iformat = format;
}

int TCustomPlayer::VideoStreamIndex() {
  TPlayerStateUse use(*this);
  return use ? use->video_stream.load() : -1;
}

int TCustomPlayer::AudioStreamIndex() {
  TPlayerStateUse use(*this);
  return use ? use->audio_stream.load() : -1;
}

int TCustomPlayer::SubtitleStreamIndex() {
  TPlayerStateUse use(*this);
  return use ? use->subtitle_stream.load() : -1;
}

void TCustomPlayer::SwitchStream(int type, int index) {
  TPlayerStateUse use(*this);
  if (!use) return;
  const int current = type == AVMEDIA_TYPE_VIDEO   ? use->video_stream
                      : type == AVMEDIA_TYPE_AUDIO ? use->audio_stream
                                                   : use->subtitle_stream;
  if (index == current) return;
  // The event loop stays out of the streams while they change.
  FDataLock.Acquire();
  use->StreamSwitchChannel(type, index);
  FDataLock.Release();
}

bool TCustomPlayer::Paused() {
  TPlayerStateUse use(*this);
  return !use || use->paused != 0;
}

void TCustomPlayer::SetAspectRatio(float AValue) {
  if (FAspectRatio == AValue) return;
  FAspectRatio = AValue;
  TPlayerStateUse use(*this);
  if (use) PushPlayerEvent(EV_REOPEN_VIDEO, use.get());
}

void TCustomPlayer::set_is_full_screen(bool AValue) {
  if (Fis_full_screen == AValue) return;
  Fis_full_screen = AValue;
  TPlayerStateUse use(*this);
  if (use) PushPlayerEvent(EV_REOPEN_VIDEO, use.get());
}

void TCustomPlayer::SetShowAudio(TShowAudio AValue) {
  FShowAudio = AValue;
  TPlayerStateUse use(*this);
  if (use && use->audio_stream >= 0 && !FDisableDisplay) {
    use->show_audio = AValue;
    PushPlayerEvent(EV_REOPEN_VIDEO, use.get());
  }
}

void TCustomPlayer::SetOnFileOpen(TFileOpenEvent AValue) {
  std::lock_guard lock(FHandlerLock);
  FOnFileOpen = std::move(AValue);
}

void TCustomPlayer::SetOnPosition(TPositionEvent AValue) {
  std::lock_guard lock(FHandlerLock);
  FOnPosition = std::move(AValue);
}

void TCustomPlayer::SetOnState(TPlayStateEvent AValue) {
  std::lock_guard lock(FHandlerLock);
  FOnState = std::move(AValue);
}

void TCustomPlayer::SetOnHook(THookEvent AValue) {
  std::lock_guard lock(FHandlerLock);
  FOnHook = std::move(AValue);
}

void TCustomPlayer::DetachProbe(AVFormatContext* ic) {
  // The demux thread closes the input: the probe must not keep it. The probe is otherwise used
  // on the main thread, which gave it this input while the playback could not end; it only
  // forgets the handle here.
  if (FAVProbe->FileHandle() != ic) return;
  try {
    FAVProbe->SetFileHandle(nullptr);
  } catch (const std::exception& e) {
    ReportError(e.what(), false);
  }
}

}  // namespace media
