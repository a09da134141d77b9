// The picture queue: the producer side (OutputPicture, QueuePicture, the skip rule, the flush
// reset) on the video thread and the consumer side (the refresh step) on the event-loop thread.
#include <algorithm>
#include <cmath>

#include "media/FFPlay/VideoState.h"

namespace media {

namespace {
int NextIndex(int index, int count) { return (index + 1) % count; }
}  // namespace

int TVideoState::OutputPicture(AVFrame* frame, double pts, std::int64_t pos, bool ptsKnown) {
  if (ptsKnown || pts != 0)
    video_clock = pts;
  else
    pts = video_clock;
  const double d = VideoFrameDuration();
  video_clock = video_clock + d + frame->repeat_pict * d * 0.5;
  return QueuePicture(frame, pts, pos);
}

int TVideoState::QueuePicture(AVFrame* frame, double pts, std::int64_t pos) {
  {
    std::unique_lock lock(pictq_mutex);
    if (pictq_size >= VIDEO_PICTURE_QUEUE_SIZE && refresh != 1)
      skip_frames = std::max(0.95f, skip_frames * 0.95f);
    pictq_cond.wait(lock, [&] {
      return pictq_size < VIDEO_PICTURE_QUEUE_SIZE || videoq.abort_request != 0;
    });
    if (videoq.abort_request) return -1;
  }

  TQueuedPicture& slot = pictq[pictq_windex];
  const int w = frame->width & ~1;
  const int h = frame->height & ~1;
  if (slot.frame == nullptr || slot.width != w || slot.height != h) {
    {
      std::lock_guard lock(pictq_mutex);
      slot.width = w;
      slot.height = h;
      slot.pix_fmt = frame->format;
      slot.allocated = 0;
    }
    Owner->RequestAllocPicture(*this);
    std::unique_lock lock(pictq_mutex);
    pictq_cond.wait(lock, [&] { return slot.allocated == 1 || videoq.abort_request != 0; });
    if (videoq.abort_request) return -1;
  }
  // No slot picture (allocation failed) or a format the slot cannot hold: skip this picture.
  if (slot.frame == nullptr || frame->format != AV_PIX_FMT_YUV420P) return 0;

  {
    std::lock_guard lock(slot.mutex);
    const std::uint8_t* src[4];
    int srcLines[4];
    for (int i = 0; i < 4; ++i) {
      src[i] = frame->data[i];
      srcLines[i] = frame->linesize[i];
    }
    if (Owner->FVerticalFlip) {  // read the planes bottom-up
      src[0] += static_cast<std::ptrdiff_t>(srcLines[0]) * (h - 1);
      srcLines[0] = -srcLines[0];
      for (int p = 1; p <= 2; ++p) {
        src[p] += static_cast<std::ptrdiff_t>(srcLines[p]) * (h / 2 - 1);
        srcLines[p] = -srcLines[p];
      }
    }
    ff::av_image_copy(slot.frame->data, slot.frame->linesize, src, srcLines, AV_PIX_FMT_YUV420P,
                      w, h);
    slot.sample_aspect_ratio = frame->sample_aspect_ratio;
    // With the picture, under its mutex: CurrentFrame reads them there.
    slot.pts = pts;
    slot.pos = pos;
    Owner->DoHook(slot.frame, pts);
  }

  pictq_windex = NextIndex(pictq_windex, VIDEO_PICTURE_QUEUE_SIZE);
  std::lock_guard lock(pictq_mutex);
  slot.display_time = ComputeTargetTime(pts);
  pictq_size += 1;
  audio_hold = false;
  WakeRefresh();
  return 0;
}

void TVideoState::AllocPicture() {
  TQueuedPicture& slot = pictq[pictq_windex];
  {
    std::lock_guard lock(slot.mutex);
    ff::av_frame_free(&slot.frame);
    if (slot.width > 0 && slot.height > 0) {
      AVFrame* f = ff::av_frame_alloc();
      if (f != nullptr) {
        f->format = AV_PIX_FMT_YUV420P;
        f->width = slot.width;
        f->height = slot.height;
        if (ff::av_frame_get_buffer(f, 0) < 0) ff::av_frame_free(&f);
      }
      slot.frame = f;
    }
  }
  // Notified under the lock: the waiter may end the playback as soon as it sees the flag.
  std::lock_guard lock(pictq_mutex);
  slot.allocated = 1;
  pictq_cond.notify_all();
}

bool TVideoState::SkipFramePasses() {
  skip_frames_index += 1;
  const float skip = skip_frames;
  if (skip_frames_index >= skip) {
    skip_frames_index -= std::max(skip, 1.0f);
    return true;
  }
  return false;
}

bool TVideoState::VideoFlushReset() {
  for (TQueuedPicture& slot : pictq) slot.display_time = 0;  // the refresh step drops them now
  bool live;
  {
    std::unique_lock lock(pictq_mutex);
    pictq_cond.wait(lock, [&] { return pictq_size == 0 || videoq.abort_request != 0; });
    live = videoq.abort_request == 0;
  }
  video_current_pos = -1;
  frame_last_pts = static_cast<double>(AV_NOPTS_VALUE);
  frame_last_delay = 0;
  frame_timer = Now();
  skip_frames = 1;
  skip_frames_index = 0;
  video_clock_known = 0;
  picture_waits = false;
  seek_flushed = 1;
  return live;
}

void TVideoState::WakePictureQueue() {
  { std::lock_guard lock(pictq_mutex); }
  pictq_cond.notify_all();
}

void TVideoState::WakeSubtitleQueue() {
  { std::lock_guard lock(subpq_mutex); }
  subpq_cond.notify_all();
}

void TVideoState::FreeSubPicture(TQueuedSubtitle& slot) {
  ff::avsubtitle_free(&slot.subtitle);
  slot.subtitle = AVSubtitle{};
  slot.pts = 0;
}

void TVideoState::DiscardReadSlot() {
  pictq_rindex = NextIndex(pictq_rindex, VIDEO_PICTURE_QUEUE_SIZE);
  {
    std::lock_guard lock(pictq_mutex);
    pictq_size -= 1;
  }
  pictq_cond.notify_all();
}

void TVideoState::ExpireSubtitles() {
  if (subtitle_stream < 0) return;
  if (subtitle_stream_changed) {
    {
      std::lock_guard lock(subpq_mutex);
      while (subpq_size > 0) {
        FreeSubPicture(subpq[subpq_rindex]);
        subpq_rindex = NextIndex(subpq_rindex, SUBPICTURE_QUEUE_SIZE);
        subpq_size -= 1;
      }
      subtitle_stream_changed = 0;
    }
    subpq_cond.notify_all();
    return;
  }
  if (subpq_size == 0) return;
  TQueuedSubtitle& sp = subpq[subpq_rindex];
  const double now = video_current_pts;
  bool expired = now > sp.pts + sp.subtitle.end_display_time / 1000.0;
  if (!expired && subpq_size > 1) {
    const TQueuedSubtitle& sp2 = subpq[NextIndex(subpq_rindex, SUBPICTURE_QUEUE_SIZE)];
    expired = now > sp2.pts + sp2.subtitle.start_display_time / 1000.0;
  }
  if (!expired) return;
  FreeSubPicture(sp);
  subpq_rindex = NextIndex(subpq_rindex, SUBPICTURE_QUEUE_SIZE);
  {
    std::lock_guard lock(subpq_mutex);
    subpq_size -= 1;
  }
  subpq_cond.notify_all();
}

bool TVideoState::FirstPictureWaits(const TQueuedPicture& slot, double t) {
  if (!SoundLeads()) return false;
  const double place = GetPlayClock();
  if (std::isnan(place)) return false;
  const double lead = slot.pts - place;
  // The sound stops short of the picture: it has ended, or the queues are full of pictures and
  // no more sound comes.
  const bool soundStops =
      audioq.nb_packets == 0 && (ErrorEOF != 0 || videoq.size + subtitleq.size > MAX_QUEUE_SIZE);
  if (!picture_waits) {
    // Further ahead than the whole file: a time of another timeline, not a place to wait for.
    const double reach =
        Duration > 0 ? static_cast<double>(Duration) / 1000000.0 : AV_NOSYNC_THRESHOLD;
    if (lead <= kFirstPictureLeadMax || lead > reach || soundStops) return false;
    picture_waits = true;
    return true;
  }
  if (lead > 0 && !soundStops) return true;
  // Its time has come: the pictures' timing starts now.
  {
    std::lock_guard lock(pictq_mutex);
    const double shift = t - slot.display_time;
    double last = t;
    for (int i = 0, k = pictq_rindex; i < pictq_size;
         ++i, k = NextIndex(k, VIDEO_PICTURE_QUEUE_SIZE)) {
      pictq[k].display_time = pictq[k].display_time + shift;
      last = std::max(last, pictq[k].display_time.load());
    }
    frame_timer = last;
  }
  picture_waits = false;
  return false;
}

void TVideoState::VideoRefreshTimer(bool advance) {
  if (video_stream < 0) {
    if (audio_stream >= 0) {
      Owner->VideoDisplay();
      Owner->UpdatePosition();
    }
    return;
  }
  bool shown = true;
  for (;;) {
    if (pictq_size == 0) {
      if (!advance) Owner->VideoDisplay();
      break;
    }
    // Pictures decoded before a seek are never shown. Read after the queue's size, for each
    // picture: the video thread clears seek_done before it queues the first picture after the
    // seek, which may come while this step still drops the old ones.
    const bool drop = seek_done != 0;
    const double t = Now();
    TQueuedPicture& slot = pictq[pictq_rindex];
    if (!drop) {
      const bool waited = picture_waits;
      if (FirstPictureWaits(slot, t)) {
        // Black from the start of the wait (and on a redraw), and the sound's position.
        if (!waited || !advance) Owner->VideoDisplay();
        Owner->UpdatePosition();
        return;
      }
    }
    const double due = slot.display_time;
    if (t < due) return;  // not yet: nothing shown, no position
    video_current_pts = slot.pts;
    video_current_pts_drift = slot.pts - t;
    video_current_pos = slot.pos;
    double next;
    if (pictq_size >= 2) {
      // Display times never decrease, except after a flush zeroed them: then the next picture
      // counts as due with this one.
      next = std::max(due, pictq[NextIndex(pictq_rindex, VIDEO_PICTURE_QUEUE_SIZE)]
                               .display_time.load());
    } else {
      next = due + video_clock - slot.pts;
    }
    if ((Owner->Fframedrop != 0 && t > next && IsDevice == 0) || drop) {
      skip_frames = skip_frames * 1.05f;
      // Alone, it is dropped only when very late, and never once the input has ended (read to
      // its end, or the decoder told so): it may be the last picture, and the one before would
      // stay on screen.
      if (pictq_size >= 2 || (t > next + 0.5 && ReachEOF == 0 && video_input_ended == 0) || drop) {
        DiscardReadSlot();
        shown = false;
        continue;
      }
    }
    ExpireSubtitles();
    Owner->VideoDisplay();
    video_clock_known = 1;
    if (advance) DiscardReadSlot();
    shown = true;  // after late ones were dropped, this one's position is reported
    break;
  }
  if (shown) Owner->UpdatePosition();
}

}  // namespace media
