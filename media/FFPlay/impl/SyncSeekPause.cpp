// Seek requests, the end of a seek that gives no picture (video thread) or that the sound tells
// (demux or audio thread), and the pause toggle, on the caller's thread unless said otherwise.
#include <climits>
#include <cmath>

#include "media/FFPlay/VideoState.h"

namespace media {

void TVideoState::StreamSeek(std::int64_t pos, std::int64_t rel, TSeekFlags flags, bool wait) {
  {
    std::lock_guard lock(seek_mutex);
    if (seek_req) return;  // the pending request is carried out first
    Owner->FSeeking = true;
    // Before the count: a position measured with this request's serial sees the stale clock.
    if (PicturesRun() || audio_stream >= 0) seek_clock_stale = 1;
    ++Owner->FSeekSerial;
    seek_paused = paused.load();
    seek_pos = pos;
    seek_rel = rel;
    seek_flags = SeekFlagsToInt(flags);
    Owner->FSeekEvent.ResetEvent();
    seek_req = 1;  // last: the demux thread reads the request once it sees this
  }
  WakeRefresh();
  if (!wait) return;
  WaitSeekEvent(Owner->FSeekEvent, demux_loop_running);
  if (video_stream >= 0) WaitSeekEvent(Owner->FPictEvent, video_thread_running);
}

void TVideoState::WaitSeekEvent(pl::TEvent& event, const std::atomic<bool>& serving) {
  for (int step = 0; step < kSeekWaitSteps; ++step) {
    if (event.WaitFor(0) == pl::wrSignaled) return;
    // Nobody is left to set the event.
    if (!serving || abort_request) return;
    // The main thread runs its queued calls meanwhile (not its window messages).
    if (pl::IsMainThread()) pl::CheckSynchronize();
    if (event.WaitFor(100) == pl::wrSignaled) return;
  }
}

void TVideoState::SeekBounds(std::int64_t& lower, std::int64_t& upper) const {
  const std::int64_t pos = seek_pos;
  const std::int64_t rel = seek_rel;
  lower = rel > 0 ? pos - rel + 2 : INT64_MIN;
  upper = rel < 0 ? pos - rel - 2 : INT64_MAX;
}

void TVideoState::EndSeekWithoutPicture() {
  std::lock_guard lock(seek_mutex);
  if (seek_req || !seek_done || seek_flushed != 1) return;
  seek_done = 0;
  seek_paused = 0;
  // The clock runs on from where the seek landed; this is a new end of the input.
  if (const double clock = seek_clock; !std::isnan(clock)) {
    video_current_pts = clock;
    video_current_pts_drift = clock - Now();
    video_clock_known = 1;
  }
  EventEOF = 0;
  seek_clock_stale = 0;
  Owner->FSeeking = false;
  Owner->FPictEvent.SetEvent();
}

void TVideoState::EndSoundSeek() {
  std::lock_guard lock(seek_mutex);
  if (seek_req || PicturesRun()) return;
  if (AudioClockPending() && std::isnan(audio_seek_clock.load())) return;  // by bytes: no frame yet
  seek_clock_stale = 0;
}

void TVideoState::CountOpenPicture() {
  std::lock_guard lock(pause_mutex);
  if (open_paused == 0) return;
  if (open_paused < 2) {
    open_paused = open_paused + 1;
    return;
  }
  open_paused = 0;
  Owner->ChangeState(psPause);
}

void TVideoState::StreamPause() {
  if (Owner->FSeekEvent.WaitFor(250) != pl::wrSignaled) Owner->FSeekEvent.SetEvent();
  if (Owner->FVideoState == nullptr) return;
  if (paused) {
    const double t = Now();
    // Before the first picture has shown there is no picture time to move: the pictures' timing
    // and the clock start with that picture.
    if (video_current_pts_drift != 0) {
      frame_timer = frame_timer + t + video_current_pts_drift - video_current_pts;
      // Unless the input could not pause (ENOSYS), the picture clock restarts from its drift.
      if (read_pause_return != AVERROR(ENOSYS)) video_current_pts = video_current_pts_drift + t;
      video_current_pts_drift = video_current_pts - t;
    }
    std::lock_guard lock(pause_mutex);
    open_paused = 0;
    paused = 0;
  } else {
    if (video_stream >= 0) {
      if (Owner->FPictEvent.WaitFor(250) != pl::wrSignaled) Owner->FPictEvent.SetEvent();
      if (Owner->FVideoState == nullptr) return;
    }
    paused = 1;
  }
  WakeRefresh();
}

}  // namespace media
