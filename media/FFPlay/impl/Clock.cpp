// The four clocks and the display-time rule.
#include <algorithm>
#include <cmath>

#include "media/FFPlay/VideoState.h"

namespace media {

double TVideoState::GetAudioClock() const {
  if (AudioClockPending()) {
    const double target = audio_seek_clock;
    if (!std::isnan(target)) return target;
  }
  double pts = audio_clock;
  const int bytesPerSec = audio_out_rate * 2 * audio_out_channels;
  if (audio_stream < 0 || bytesPerSec == 0) return pts;
  const int waiting = audio_buf_size - audio_buf_index;
  return pts - static_cast<double>(waiting) / bytesPerSec;
}

double TVideoState::GetVideoClock() const {
  if (paused) return video_current_pts;
  const double drift = video_current_pts_drift;
  if (drift != 0) return Now() + drift;
  return static_cast<double>(StartTime) / 1000000.0;
}

double TVideoState::GetPictureClock() const {
  const double clock = GetVideoClock();
  // Nothing shown yet, or no picture coming soon (the input's last one is out, or the decoder
  // waits for packets the input has not given yet): the clock alone.
  if (video_current_pts_drift == 0 || video_drained || !video_thread_running || videoq.nb_packets == 0)
    return clock;
  return std::min(clock, video_current_pts + VideoFrameDuration());
}

double TVideoState::GetExternalClock() const {
  return static_cast<double>(GetTime() - external_clock_time) * 0.000001 + external_clock;
}

double TVideoState::GetMasterClock() const {
  switch (av_sync_type) {
    case AV_SYNC_VIDEO_MASTER:
      return video_stream >= 0 ? GetVideoClock() : GetAudioClock();
    case AV_SYNC_AUDIO_MASTER:
      // Until the sound has caught up with a seek, the pictures keep their own time.
      if (audio_stream >= 0 && !(AudioClockPending() && video_stream >= 0)) return GetAudioClock();
      return GetVideoClock();
    case AV_SYNC_EXTERNAL_CLOCK:
      break;
  }
  return GetExternalClock();
}

double TVideoState::GetPlayClock() const {
  if (!AudioClockPending()) return GetAudioClock();
  return seek_clock;
}

double TVideoState::ComputeTargetTime(double pts) {
  // The pictures' timing starts with the first picture after a flush, not at the flush: the
  // decoder's start-up time would otherwise make the first pictures late together.
  if (frame_last_pts == static_cast<double>(AV_NOPTS_VALUE)) frame_timer = Now();
  double delay = pts - frame_last_pts;
  if (delay <= 0 || delay >= 10.0)
    delay = frame_last_delay;  // a jump or a repeat: keep the last frame's length
  else
    frame_last_delay = delay;
  frame_last_pts = pts;

  const bool videoIsSlave = (av_sync_type == AV_SYNC_AUDIO_MASTER && audio_stream >= 0) ||
                            av_sync_type == AV_SYNC_EXTERNAL_CLOCK;
  // Until a picture has set the video clock since the flush it tells no time to correct.
  if (videoIsSlave && video_clock_known) {
    const double diff = GetVideoClock() - GetMasterClock();
    const double threshold = std::max(0.01, delay);
    if (std::fabs(diff) < AV_NOSYNC_THRESHOLD) {
      if (diff <= -threshold)
        delay = 0;  // behind the master: show at once
      else if (diff >= threshold)
        delay = 2 * delay;
    }
  }
  frame_timer = frame_timer + delay;
  return frame_timer;
}

double TVideoState::VideoFrameDuration() const {
  if (const double d = video_frame_duration; d > 0) return d;
  if (video_st != nullptr) {
    for (AVRational rate : {video_st->avg_frame_rate, video_st->r_frame_rate})
      if (rate.num > 0 && rate.den > 0)
        return static_cast<double>(rate.den) / rate.num;
  }
  return 0;
}

}  // namespace media
