// The demux thread's seek: the input to the requested place, a key picture after the landing
// point, the queues flushed and the packets read meanwhile queued.
#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "media/FFPlay/VideoState.h"
#include "media/FFmpegLogger/FFmpegLogger.h"
#include "platform/core/Format.h"

namespace media {

namespace {

constexpr std::uint32_t kSeekReadPollMs = 10;
// How far before a landing point the first search for a key picture lands, in AV_TIME_BASE;
// each further one twice as far, at most kKeySearches of them.
constexpr std::int64_t kKeySearchStep = AV_TIME_BASE / 2;
constexpr int kKeySearches = 6;

}  // namespace

struct TVideoState::TReadAhead {
  std::vector<AVPacket*> packets;
  std::int64_t bytes = 0;

  TReadAhead() = default;
  TReadAhead(const TReadAhead&) = delete;
  TReadAhead& operator=(const TReadAhead&) = delete;
  ~TReadAhead() { Clear(); }
  void Clear() {
    for (AVPacket*& p : packets) ff::av_packet_free(&p);
    packets.clear();
    bytes = 0;
  }
};

struct TVideoState::TLanding {
  std::int64_t pos = -1;               // byte position of the first packet read, -1 unknown
  std::int64_t time = AV_NOPTS_VALUE;  // of the first video packet with a time, AV_TIME_BASE
  // Of the key picture found: its decoding time (its pts when it has none), AV_TIME_BASE.
  std::int64_t keyTime = AV_NOPTS_VALUE;
  std::int64_t soundTime = AV_NOPTS_VALUE;  // of the first sound packet with a time, AV_TIME_BASE
  bool picturesBefore = false;  // pictures that are not key pictures were read before it
};

int TVideoState::SeekInput(std::int64_t lower, std::int64_t target, std::int64_t upper, int flags) {
  int r = ff::avformat_seek_file(ic, -1, lower, target, upper, flags);
  if (r < 0) r = ff::av_seek_frame(ic, -1, target, flags);
  if (r < 0) r = ff::av_seek_frame(ic, -1, target, flags ^ AVSEEK_FLAG_BACKWARD);
  return r;
}

void TVideoState::QueuePacket(AVPacket* pkt) {
  if (pkt->stream_index == audio_stream)
    audioq.Put(pkt);
  else if (pkt->stream_index == video_stream && video_thread_running)
    videoq.Put(pkt);
  else if (pkt->stream_index == subtitle_stream)
    subtitleq.Put(pkt);
  else
    ff::av_packet_unref(pkt);
}

TVideoState::TKeySearch TVideoState::ReadToKeyPicture(TReadAhead& ahead, TLanding& landing,
                                                      std::int64_t stopPos) {
  for (;;) {
    if (abort_request) return TKeySearch::Unknown;
    if (ahead.bytes > MAX_QUEUE_SIZE) return TKeySearch::None;
    AVPacket* pkt = ff::av_packet_alloc();
    if (!pkt) return TKeySearch::Unknown;
    Reading = 1;
    const int r = ff::av_read_frame(ic, pkt);
    Reading = 0;
    if (r < 0 || abort_request || (stopPos >= 0 && pkt->pos >= stopPos)) {
      ff::av_packet_free(&pkt);
      if (r == AVERROR(EAGAIN)) {
        PauseUnlessAborted(kSeekReadPollMs);
        continue;
      }
      // The end is read again where the demux loop reads on, and reported there.
      if (r == AVERROR_EOF || (r >= 0 && !abort_request)) return TKeySearch::None;
      return TKeySearch::Unknown;
    }
    if (landing.pos < 0) landing.pos = pkt->pos;
    if (pkt->stream_index == audio_stream && landing.soundTime == AV_NOPTS_VALUE &&
        pkt->pts != AV_NOPTS_VALUE)
      landing.soundTime = ff::av_rescale_q(pkt->pts, audio_st->time_base, AV_TIME_BASE_Q);
    const bool video = pkt->stream_index == video_stream;
    if (video && landing.time == AV_NOPTS_VALUE) {
      const std::int64_t ts = pkt->dts != AV_NOPTS_VALUE ? pkt->dts : pkt->pts;
      if (ts != AV_NOPTS_VALUE) landing.time = ff::av_rescale_q(ts, video_st->time_base, AV_TIME_BASE_Q);
    }
    ahead.packets.push_back(pkt);
    ahead.bytes += pkt->size;
    if (!video) continue;
    if (!(pkt->flags & AV_PKT_FLAG_KEY)) {
      landing.picturesBefore = true;
      continue;
    }
    const std::int64_t ts = pkt->dts != AV_NOPTS_VALUE ? pkt->dts : pkt->pts;
    if (ts != AV_NOPTS_VALUE) landing.keyTime = ff::av_rescale_q(ts, video_st->time_base, AV_TIME_BASE_Q);
    return TKeySearch::Found;
  }
}

bool TVideoState::RewindLandedPastStart(std::int64_t target, const TLanding& landing) const {
  const std::int64_t start = ic->start_time != AV_NOPTS_VALUE ? ic->start_time : 0;
  if (target > start) return false;
  // Pictures before the key picture belong to a group whose key picture lies behind the landing.
  if (landing.picturesBefore) return true;
  // Where the first picture shows; the first key picture is decoded no later.
  const std::int64_t first = video_st->start_time != AV_NOPTS_VALUE
                                 ? ff::av_rescale_q(video_st->start_time, video_st->time_base, AV_TIME_BASE_Q)
                                 : start;
  return landing.keyTime != AV_NOPTS_VALUE && landing.keyTime > std::max(target, first);
}

bool TVideoState::RewindSkipsTheSound(std::int64_t target, const TLanding& landing) const {
  const std::int64_t start = ic->start_time != AV_NOPTS_VALUE ? ic->start_time : 0;
  if (target > start || audio_stream < 0 || landing.keyTime == AV_NOPTS_VALUE) return false;
  const auto lead = static_cast<std::int64_t>(kFirstPictureLeadMax * AV_TIME_BASE);
  // The sound read before the key picture, when any, tells where the landing is.
  const std::int64_t landed = landing.soundTime != AV_NOPTS_VALUE ? landing.soundTime : landing.keyTime;
  return landing.keyTime > start + lead && landed > start + lead;
}

bool TVideoState::ReadInByteOrder() const {
  return (ic->iformat->flags & AVFMT_TS_DISCONT) && !(ic->iformat->flags & AVFMT_NO_BYTE_SEEK);
}

bool TVideoState::RewindToBeginning(TReadAhead& ahead) {
  if (!ReadInByteOrder()) return false;
  ahead.Clear();
  if (SeekInput(INT64_MIN, 0, 0, AVSEEK_FLAG_BYTE) < 0) return false;
  TLanding landing;
  if (ReadToKeyPicture(ahead, landing, -1) == TKeySearch::Found) return true;
  ahead.Clear();
  return false;
}

int TVideoState::LandBeforeKeyPicture(TReadAhead& ahead, const TLanding& first, std::int64_t lower,
                                      std::int64_t target, std::int64_t upper, int flags,
                                      std::int64_t& landedAt) {
  const std::int64_t start = ic->start_time != AV_NOPTS_VALUE ? ic->start_time : 0;
  if (target <= start && RewindToBeginning(ahead)) {
    landedAt = start;
    return 0;
  }
  const std::int64_t from = first.time != AV_NOPTS_VALUE ? std::min(first.time, target) : target;
  // The search goes on before the start: pictures decoded ahead of the first one shown (B-frames)
  // have decoding times before it, and an input that seeks by those times lands after them when
  // asked for the start. It ends where the input lands where it landed before: its beginning.
  std::int64_t before = -1;
  for (int i = 0; i < kKeySearches; ++i) {
    const std::int64_t at = from - (kKeySearchStep << i);
    ahead.Clear();
    if (SeekInput(INT64_MIN, at, at, 0) < 0) break;
    TLanding landing;
    const TKeySearch found = ReadToKeyPicture(ahead, landing, first.pos);
    if (found == TKeySearch::Found) {
      landedAt = std::max(start, at);  // nothing plays before the start
      return 0;
    }
    if (found == TKeySearch::Unknown || (at < start && landing.pos >= 0 && landing.pos == before)) break;
    before = landing.pos;
  }
  // No key picture within reach: the first landing point, as the seek found it.
  ahead.Clear();
  landedAt = target;
  return SeekInput(lower, target, upper, flags);
}

void TVideoState::CarryOutSeek(bool& eof) {
  TPlayerOwner& owner = *Owner;
  std::int64_t lower, upper;
  SeekBounds(lower, upper);
  const std::int64_t target = seek_pos;
  const int flags = seek_flags;
  const bool byTime = (flags & AVSEEK_FLAG_BYTE) == 0;
  TReadAhead ahead;
  std::int64_t landedAt = target;
  int r = SeekInput(lower, target, upper, flags);
  // The pictures start with a key picture: one must follow where the seek landed, and a rewind
  // must not land past the first.
  if (r >= 0 && byTime && PicturesRun() && !IsImage2) {
    TLanding landing;
    const TKeySearch found = ReadToKeyPicture(ahead, landing, -1);
    if (found == TKeySearch::None ||
        (found == TKeySearch::Found && (RewindLandedPastStart(target, landing) ||
                                        (ReadInByteOrder() && RewindSkipsTheSound(target, landing)))))
      r = LandBeforeKeyPicture(ahead, landing, lower, target, upper, flags, landedAt);
  }
  if (r < 0) {
    owner.ReportError(pl::Format("%s: error while seeking", {filename}), false);
    // Nothing moved: the play goes on where it was. A seek carried out before and still waiting
    // for its first picture, or for the sound's first frame, keeps the clock waiting for it.
    {
      std::lock_guard lock(seek_mutex);
      const bool waiting = PicturesRun() ? seek_done != 0 : AudioClockPending() && std::isnan(audio_seek_clock.load());
      if (!waiting) {
        seek_clock_stale = 0;
        seek_paused = 0;
        owner.FSeeking = false;
      }
      seek_req = 0;
    }
    if (video_stream >= 0) owner.FPictEvent.SetEvent();
    owner.FSeekEvent.SetEvent();
    return;
  }
  const double clock = byTime ? static_cast<double>(landedAt) / AV_TIME_BASE : NAN;
  if (audio_stream >= 0) {
    // Until the audio decoder has followed the flush, the audio clock is where the seek landed.
    audio_seek_clock = clock;
    ++audio_flush_pending;
    audioq.Flush();
    audioq.PutFlush();
  }
  if (subtitle_stream >= 0) {
    subtitleq.Flush();
    subtitleq.PutFlush();
  }
  if (video_stream >= 0) {
    seek_flushed = 0;
    videoq.Flush();
    videoq.PutFlush();
    owner.FPictEvent.ResetEvent();
  }
  seek_clock = clock;
  for (AVPacket* pkt : ahead.packets) QueuePacket(pkt);
  ahead.Clear();
  ErrorEOF = 0;
  ReachEOF = 0;
  eof = false;
  seek_req = 0;
  EndSoundSeek();
  seek_done = 1;
  owner.FSeekEvent.SetEvent();
  if (video_stream < 0) owner.FSeeking = false;
}

}  // namespace media
