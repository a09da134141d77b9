// The play thread: the opens, one at a time, and for each playback SDL's event loop, which
// allocates picture slots, runs the refresh steps, draws, follows the host's size and ends the
// playback.
#include "media/FFPlay/impl/PlayerInternal.h"
#include "media/FFmpegLoader/MyUtils.h"
#include "media/FFmpegLogger/FFmpegLogger.h"
#include "platform/core/Format.h"

namespace media {

namespace {
constexpr std::uint32_t kRequestPollMs = 10;
}  // namespace

bool TCustomPlayer::PushPlayerEvent(std::uint32_t type, TVideoState* is, std::intptr_t arg) {
  if (!FSDLStarted || FEventBase == 0 || !is) return false;
  SDL_Event event{};
  event.type = FEventBase + type;
  event.user.code = static_cast<Sint32>(is->serial);
  event.user.data1 = is;
  event.user.data2 = reinterpret_cast<void*>(arg);
  if (ff::SDL_PushEvent(&event) != 1) return false;
  {
    std::lock_guard lock(FWakeLock);
    FWakePending = true;
  }
  FWakeChanged.notify_one();
  return true;
}

bool TCustomPlayer::WaitPlayerEvent(SDL_Event& event) {
  constexpr auto kPumpMs = std::chrono::milliseconds(20);
  if (ff::SDL_PollEvent(&event) == 1) return true;
  {
    std::unique_lock lock(FWakeLock);
    FWakeChanged.wait_for(lock, kPumpMs, [this] { return FWakePending; });
    FWakePending = false;
  }
  return ff::SDL_PollEvent(&event) == 1;
}

void TCustomPlayer::RequestAllocPicture(TVideoState& is) {
  // Unsent, the video thread would wait for nothing: allocate here instead (no texture is
  // involved; the slot is plain memory).
  if (!PushPlayerEvent(EV_ALLOC_PICTURE, &is)) is.AllocPicture();
}

void TCustomPlayer::PostRefresh(TVideoState& is) {
  if (!PushPlayerEvent(EV_REFRESH, &is)) is.refresh = 0;
}

void TCustomPlayer::PostQuit(TVideoState& is) { PushPlayerEvent(EV_QUIT, &is); }

void TCustomPlayer::ExitPlayback() {
  TVideoState* is = FVideoState;
  if (!is) return;
  is->StreamClose();
  {
    std::lock_guard lock(FUseLock);
    FVideoState = nullptr;
    if (FUsers > 0) {  // an operation still holds it: it frees it when done
      FRetired.push_back(is);
      is = nullptr;
    }
  }
  delete is;
  ResetPlayState();
}

bool TCustomPlayer::OpenPending() {
  std::lock_guard lock(FWakeLock);
  return FPending != nullptr;
}

void TCustomPlayer::PlayThreadExecute() {
  for (;;) {
    std::shared_ptr<TPlayRequest> request;
    {
      std::unique_lock lock(FWakeLock);
      FWakeChanged.wait(lock, [this] { return FPending || FEndPlayThread; });
      if (!FPending) {
        FPlayThreadEnded = true;
        break;
      }
      request = std::move(FPending);
      FPending.reset();
      FCurrent = request;
    }
    RunRequest(request);
    std::lock_guard lock(FWakeLock);
    FCurrent.reset();
  }
  ff::SDL_TLSCleanup();
  FStopEvent.SetEvent();
}

void TCustomPlayer::Decide(const std::shared_ptr<TPlayRequest>& ARequest, int AOutcome) {
  TPlayRequest& r = *ARequest;
  r.outcome = AOutcome;
  r.decided.SetEvent();
  if (!r.background || AOutcome == kOpenDropped) return;
  // The caller hears of it, with what it asked meanwhile carried out, unless a newer open or a
  // stop came first.
  pl::Queue([this, ARequest] {
    if (ARequest->serial != FPlaybackSerial) return;
    if (ARequest->outcome == kOpenFailed) UnhookHostWindow();
    if (ARequest->outcome == kOpenOpened) Settle(ARequest);
    if (ARequest->opened) ARequest->opened(ARequest->outcome == kOpenOpened);
  }, this);
}

void TCustomPlayer::RunRequest(const std::shared_ptr<TPlayRequest>& ARequest) {
  TPlayRequest& r = *ARequest;
  if (r.cancelled) return Decide(ARequest, kOpenDropped);
  FAudioErrMsg.clear();
  if (!InitSDLWindow(!r.screen)) {
    ReportError(pl::Format("Could not initialize SDL with ScreenHandle(%u): %s",
                           {r.screen.Value(), ff::SDL_GetError()}),
                true);
    return Decide(ARequest, kOpenFailed);
  }
  if (FEventBase == static_cast<std::uint32_t>(-1)) {
    ReportError(String("SDL_RegisterEvents() failed: ") + ff::SDL_GetError(), true);
    return Decide(ARequest, kOpenFailed);
  }
  if (FDisableDisplay) {
    FDisableVideo = true;
  } else if (!r.screen) {
    SDL_DisplayMode mode{};
    if (ff::SDL_GetCurrentDisplayMode(0, &mode) != 0) {
      ReportError("SDL_GetVideoInfo() failed", true);
      return Decide(ARequest, kOpenFailed);
    }
    Ffs_screen_width = mode.w;
    Ffs_screen_height = mode.h;
  }
  FScreenHandle = r.screen;
  // No video thread draws through the hook context now.
  ResetRGBConvertContext(FHookContext);
  {
    std::lock_guard lock(FDisplay->shownLock);
    FDisplay->hasShown = false;
  }

  TVideoState* is = TVideoState::StartOpen(*this, r.file, r.iformat, r.paused, r.serial);
  if (!is) return Decide(ARequest, kOpenFailed);
  // Superseded while the libraries still hold the input, the open is let go; its demux thread
  // ends alone and the state is freed once it has. Superseded later, the open is aborted: it
  // then waits for nothing more (a sound output that does not answer) and ends soon.
  bool aborted = false;
  while (is->Opened == 0) {
    if (r.cancelled && !aborted) {
      if (is->AbandonOpen()) {
        {
          std::lock_guard lock(FWakeLock);
          FAbandoned.push_back(is);
        }
        return Decide(ARequest, kOpenDropped);
      }
      is->Abort();
      aborted = true;
    }
    if (aborted)
      pl::Sleep(kRequestPollMs);
    else
      is->PauseUnlessAborted(kRequestPollMs);
  }
  if (!TVideoState::FinishOpen(*this, is)) return Decide(ARequest, r.cancelled ? kOpenDropped : kOpenFailed);

  // The main thread takes the playback on (the probe, the file name, the events), unless a newer
  // open or a stop came first: it then ends here.
  bool adopted = false;
  try {
    CallInMainThread([&] {
      if (r.cancelled) return;
      adopted = true;
      FPlaying = true;
      Finput_filename = r.file;
      ResetRGBConvertContext(FRGBContext);
      try {
        FAVProbe->SetFileHandle(is->ic);
      } catch (const std::exception& e) {
        ReportError(e.what(), false);
      }
      if (FTriggerEventInMainThread) DoFileOpen();
    });
    if (adopted && !FTriggerEventInMainThread) DoFileOpen();
  } catch (const std::exception& e) {  // from an OnFileOpen handler: the playback goes on
    ReportError(e.what(), false);
  }
  if (!adopted) {
    FDataLock.Acquire();
    ExitPlayback();
    FDataLock.Release();
    return Decide(ARequest, kOpenDropped);
  }
  // The owner has taken the playback on: the demux thread reads on.
  is->StartReading();
  // The play is on before anything asked during the open is carried out.
  ChangeState(psPlay);
  Decide(ARequest, kOpenOpened);
  try {
    EventLoop();
  } catch (const std::exception& e) {
    GetFFLogger()->Log(this, llFatal, String("PlayThread Exception: ") + e.what());
    FDataLock.Acquire();
    ExitPlayback();
    FDataLock.Release();
  }
  ChangeState(psStop);
}

void TCustomPlayer::EventLoop() {
  for (;;) {
    SDL_Event event{};
    const bool got = WaitPlayerEvent(event);
    FDataLock.Acquire();
    struct TRelease {
      pl::TMutex& lock;
      ~TRelease() { lock.Release(); }
    } release{FDataLock};
    TVideoState* is = FVideoState;
    if (!is) return;  // ended elsewhere (WaitForStop)
    if (OpenPending()) {  // a newer open waits: this playback ends
      ExitPlayback();
      return;
    }
    if (!got) continue;
    if (event.type == SDL_QUIT) {  // SDL's own quit
      ExitPlayback();
      return;
    }
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
        !FScreenHandle.load() && !FDisplay->fullScreen) {  // the player's own window was resized
      Fscreen_width = event.window.data1;
      Fscreen_height = event.window.data2;
      VideoOpen(*is, true);
      if (is->paused) is->VideoRefreshTimer(false);
      continue;
    }
    if (event.type < FEventBase || event.type >= FEventBase + kPlayerEventCount) continue;
    // Events of an earlier playback, or posted for a state that has ended, are dropped.
    if (event.user.data1 != is || event.user.code != static_cast<Sint32>(is->serial)) continue;
    switch (event.type - FEventBase) {
      case EV_QUIT:
        ExitPlayback();
        return;
      case EV_ALLOC_PICTURE:
        VideoOpen(*is, false);
        AllocPicture(*is);
        break;
      case EV_REFRESH:
        is->VideoRefreshTimer(true);
        is->refresh = 0;
        break;
      case EV_REOPEN_VIDEO:
        VideoOpen(*is, true);
        VideoDisplay();
        break;
      case EV_RESIZE: {
        const auto size = reinterpret_cast<std::intptr_t>(event.user.data2);
        Fscreen_width = static_cast<int>((size >> 16) & 0xFFFF);
        Fscreen_height = static_cast<int>(size & 0xFFFF);
        VideoOpen(*is, true);
        if (is->paused) is->VideoRefreshTimer(false);
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace media
