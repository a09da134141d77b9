// The play thread: SDL's event loop, which allocates picture slots, runs the refresh steps,
// draws, follows the host's size and ends the playback.
#include "media/FFPlay/impl/PlayerInternal.h"
#include "media/FFmpegLogger/FFmpegLogger.h"

namespace media {

bool TCustomPlayer::PushPlayerEvent(std::uint32_t type, TVideoState* is, std::intptr_t arg) {
  if (!FSDLStarted || FEventBase == 0) return false;
  SDL_Event event{};
  event.type = FEventBase + type;
  event.user.code = static_cast<Sint32>(FPlaybackSerial.load());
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

void TCustomPlayer::PlayThreadExecute() {
  ChangeState(psPlay);
  try {
    EventLoop();
  } catch (const std::exception& e) {
    GetFFLogger()->Log(this, llFatal, String("PlayThread Exception: ") + e.what());
    FDataLock.Acquire();
    ExitPlayback();
    FDataLock.Release();
  }
  ChangeState(psStop);
  ff::SDL_TLSCleanup();
  FStopEvent.SetEvent();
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
    if (!got) continue;
    if (event.type == SDL_QUIT) {  // SDL's own quit
      ExitPlayback();
      return;
    }
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
        !FScreenHandle && !FDisplay->fullScreen) {  // the player's own window was resized
      Fscreen_width = event.window.data1;
      Fscreen_height = event.window.data2;
      VideoOpen(*is, true);
      if (is->paused) is->VideoRefreshTimer(false);
      continue;
    }
    if (event.type < FEventBase || event.type >= FEventBase + kPlayerEventCount) continue;
    // Events of an earlier playback, or posted for a state that has ended, are dropped.
    if (event.user.data1 != is ||
        event.user.code != static_cast<Sint32>(FPlaybackSerial.load())) {
      if (event.type == FEventBase + EV_QUIT && event.user.data1 == nullptr) return;
      continue;
    }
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
