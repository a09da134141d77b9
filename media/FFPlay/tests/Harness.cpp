#include "media/FFPlay/tests/Harness.h"

#include <chrono>

#include "media/FFPlay/tests/HarnessLibraries.h"
#include "media/FFmpegLoader/SDLBinding.h"
#include "media/tests/FrameMedia.h"
#include "platform/core/Exceptions.h"
#include "platform/sys/AudioThreads.h"
#include "platform/sys/SdlAudio.h"
#include "platform/testkit/TestWait.h"

namespace media::playertest {

THarness::THarness(bool autoRefresh) : autoRefresh_(autoRefresh) {
  LoadPlayerLibraries();
  if (ff::SDL_InitSubSystem(SDL_INIT_TIMER) != 0)
    throw pl::Exception(String("Player tests: SDL_InitSubSystem failed: ") + ff::SDL_GetError());
}

THarness::~THarness() {
  Close();
  // The playback's device closes on a thread of its own.
  pl::WaitAudioThreads(std::chrono::milliseconds(pl::testkit::kWaitMs), static_cast<const TPlayerOwner*>(this));
  ff::SDL_QuitSubSystem(SDL_INIT_TIMER);
  if (ff::SDL_WasInit(SDL_INIT_EVERYTHING) == 0) pl::RunBeforeSdlAudio(ff::SDL_Quit);
}

bool THarness::Open(const String& fileName, bool paused) {
  return TVideoState::StreamOpen(*this, fileName, nullptr, paused);
}

void THarness::Close() { TVideoState::DoExit(*this); }

std::vector<std::uint8_t> THarness::RunAudioCallback(int bytes, std::uint8_t fill) {
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(bytes), fill);
  TVideoState& is = State();
  const pl::TSdlAudioCalls* sdl = pl::SdlAudioCalls();
  sdl->LockAudioDevice(is.audio_dev);
  TVideoState::AudioCallback(&is, buffer.data(), bytes);
  sdl->UnlockAudioDevice(is.audio_dev);
  return buffer;
}

bool THarness::WaitFor(const std::function<bool()>& done, int limitMs) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  std::unique_lock lock(mutex_);
  while (true) {
    lock.unlock();
    const bool ok = done();
    lock.lock();
    if (ok) return true;
    if (std::chrono::steady_clock::now() >= limit) return false;
    // Conditions on the state's own fields change without a callback: look again soon.
    changed_.wait_for(lock, std::chrono::milliseconds(5));
  }
}

std::vector<int> THarness::Shown() const {
  std::lock_guard lock(mutex_);
  return shown_;
}

std::vector<TPlayState> THarness::States() const {
  std::lock_guard lock(mutex_);
  return states_;
}

int THarness::Positions() const {
  std::lock_guard lock(mutex_);
  return positions_;
}

void THarness::Notify() { changed_.notify_all(); }

void THarness::UpdatePosition() {
  TVideoState* is = FVideoState;
  {
    std::lock_guard lock(mutex_);
    ++positions_;
  }
  Notify();
  // The end of the input, as the component reports it: once per end with video, and only once
  // the decoder has given its last picture (one given later would clear EventEOF again).
  if (!is || is->ReachEOF != 1) return;
  if (is->video_stream < 0) {
    ChangeState(psEnd);
    return;
  }
  if (!is->video_drained && is->video_thread_running) return;
  int raised = 0;
  if (is->EventEOF.compare_exchange_strong(raised, 1)) ChangeState(psEnd);
}

void THarness::ChangeState(TPlayState state) {
  TPlayerOwner::ChangeState(state);
  {
    std::lock_guard lock(mutex_);
    states_.push_back(state);
  }
  Notify();
}

void THarness::VideoDisplay() {
  TVideoState* is = FVideoState;
  int number = -1;
  if (is && is->video_stream >= 0) {
    TQueuedPicture& slot = is->pictq[is->pictq_rindex];
    std::lock_guard lock(slot.mutex);
    if (const AVFrame* f = slot.frame)
      number = testmedia::ReadFrameNumber(
          [f](int x, int y) { return static_cast<int>(f->data[0][y * f->linesize[0] + x]); },
          f->width, f->height);
  }
  {
    std::lock_guard lock(mutex_);
    shown_.push_back(number);
  }
  Notify();
}

void THarness::PostRefresh(TVideoState& is) {
  if (autoRefresh_) TPlayerOwner::PostRefresh(is);
}

}  // namespace media::playertest
