// The video thread: packets from videoq through the decoder and the filter graph into the
// picture queue, with seek completion, the open-paused start and step mode.
#include <cmath>

#include "media/FFPlay/DecodeSupport.h"
#include "media/FFPlay/VideoState.h"

namespace media {

namespace {

constexpr std::uint32_t kPausePollMs = 10;

// The decoder side of the video thread (one per thread).
struct TVideoDecoder {
  TVideoState& is;
  AVPacket* pkt = nullptr;
  AVFrame* skipped = nullptr;  // the last picture the skip rule passed over, until the next one
  bool eofSent = false;   // the decoder was told the input ended; it needs a flush to go on
  bool atEndPacket = false;
  bool flushed = false;   // took a flush packet: the filter graph must drop what it holds

  // The picture's time stamp in the stream's time base, chosen as decoder_reorder_pts says:
  // -1 the best-effort guess, 1 the reordered pts, 0 the packet's dts; AV_NOPTS_VALUE unknown.
  std::int64_t ChoosePts(const AVFrame& frame) const {
    switch (is.Owner->Fdecoder_reorder_pts) {
      case -1: return frame.best_effort_timestamp;
      case 0: return frame.pkt_dts;
      default: return frame.pts;
    }
  }

  // 1 with a picture in `frame` (its pts the chosen one), 0 with none yet, -1 when videoq is
  // aborted.
  int GetVideoFrame(AVFrame* frame) {
    const int got = ff::avcodec_receive_frame(is.video_codec, frame);
    if (got >= 0) {
      frame->pts = ChoosePts(*frame);
      ff::av_frame_unref(skipped);
      if (is.SkipFramePasses()) return 1;
      ff::av_frame_move_ref(skipped, frame);
      return 0;
    }
    // The input's last picture is given whatever the skip rule said: the one before would
    // otherwise stay on screen at the end.
    if (got == AVERROR_EOF && skipped->buf[0] != nullptr) {
      ff::av_frame_move_ref(frame, skipped);
      return 1;
    }
    if (got == AVERROR_EOF) {
      is.video_drained = 1;
      is.EndSeekWithoutPicture();  // when a seek is still waiting for its first picture
    }
    // Every picture is out of the decoder: report the end once they are shown too (the refresh
    // step reports it with the last one while any is queued).
    if (got == AVERROR_EOF && atEndPacket && is.EventEOF == 0 && is.pictq_size == 0) {
      atEndPacket = false;
      is.Owner->UpdatePosition();
    }

    if (is.videoq.Get(pkt, true) < 0) return -1;
    if (IsFlushPacket(pkt)) {
      ff::av_packet_unref(pkt);
      ff::avcodec_flush_buffers(is.video_codec);
      ff::av_frame_unref(skipped);
      eofSent = atEndPacket = false;
      flushed = true;
      is.video_drained = 0;
      is.video_input_ended = 0;
      return is.VideoFlushReset() ? 0 : -1;
    }
    atEndPacket = IsEndPacket(pkt);
    if (atEndPacket) {
      if (!eofSent) ff::avcodec_send_packet(is.video_codec, nullptr);  // drain the decoder
      eofSent = true;
      is.video_input_ended = 1;
    } else if (!eofSent) {
      // A refused packet loses that picture only; the next one decodes again.
      ff::avcodec_send_packet(is.video_codec, pkt);
    }
    ff::av_packet_unref(pkt);
    return 0;
  }
};

}  // namespace

void TVideoState::VideoThread() {
  TPlayerOwner& owner = *Owner;
  TVideoDecoder decoder{*this};
  TPlayerVideoFilter filter;
  AVFrame* decoded = ff::av_frame_alloc();
  AVFrame* picture = ff::av_frame_alloc();
  decoder.pkt = ff::av_packet_alloc();
  decoder.skipped = ff::av_frame_alloc();
  // The graph for pictures of `width` x `height` in `format`, built again after each flush:
  // filters that hold pictures (deinterlacers) would otherwise give one from before a seek.
  double timeBase = 0;
  const auto buildGraph = [&](int width, int height, int format, AVRational sar) {
    out_video_filter = nullptr;
    const AVRational rate = ff::av_guess_frame_rate(ic, video_st, nullptr);
    if (filter.Build(width, height, static_cast<AVPixelFormat>(format), sar, video_st->time_base,
                     owner.Fvfilters, owner.Fsws_flags, rate) != 0)
      return false;
    out_video_filter = filter.Sink();
    video_frame_duration = filter.FrameDuration();
    timeBase = av_q2d(filter.SinkTimeBase());
    return true;
  };
  // Built now when the stream tells its pictures' size and format, else for the first picture:
  // an input whose first key picture comes after the probe's reach (a stream cut between two)
  // tells them only with that picture. A graph that cannot be built ends the thread without a
  // message; audio plays on.
  const bool known =
      video_codec->width > 0 && video_codec->height > 0 && video_codec->pix_fmt != AV_PIX_FMT_NONE;
  if (decoded && picture && decoder.pkt && decoder.skipped &&
      (!known || buildGraph(video_codec->width, video_codec->height, video_codec->pix_fmt,
                            video_codec->sample_aspect_ratio))) {
    for (;;) {
      // Paused, the thread holds, except that a seek carried out meanwhile still gives its first
      // picture, even when the pause came after the request.
      while (paused && !videoq.abort_request && !seek_paused && !open_paused && !seek_done)
        pl::Sleep(kPausePollMs);

      // The next filtered picture, feeding the graph until it gives one; after a flush the graph
      // is built again for the next picture.
      int ret;
      while ((ret = filter.Built() ? filter.Pull(picture) : AVERROR(EAGAIN)) == AVERROR(EAGAIN)) {
        const int got = decoder.GetVideoFrame(decoded);
        if (got < 0) break;
        if (decoder.flushed) {
          decoder.flushed = false;
          out_video_filter = nullptr;
          filter.Free();
        }
        if (got > 0) {
          if (!filter.Built() && !buildGraph(decoded->width, decoded->height, decoded->format,
                                             decoded->sample_aspect_ratio)) {
            ret = AVERROR(EINVAL);
            break;
          }
          filter.Push(decoded);
          ff::av_frame_unref(decoded);
        }
      }
      if (ret < 0) break;  // aborted, or the graph failed

      const bool landed = seek_done && seek_flushed;  // the seek's first picture
      if (landed) {
        seek_done = 0;
        seek_paused = 0;
      }
      // A picture at time 0 (the first one after a rewind) is a known time, not the clock's. The
      // seek's first picture without a time (a key picture whose packet carried none) shows where
      // the seek landed, not where the clock stood before it.
      bool ptsKnown = picture->pts != AV_NOPTS_VALUE;
      double pts = ptsKnown ? static_cast<double>(picture->pts) * timeBase : 0;
      if (const double clock = seek_clock; landed && !ptsKnown && !std::isnan(clock)) {
        pts = clock;
        ptsKnown = true;
      }
      const std::int64_t pos = picture->pkt_pos;
      if (OutputPicture(picture, pts, pos, ptsKnown) < 0) break;
      ff::av_frame_unref(picture);
      {
        // Queued: the refresh step takes the clock from it (or from later ones) from now on,
        // unless a newer seek has been asked for meanwhile.
        std::lock_guard lock(seek_mutex);
        if (!seek_req) {
          if (landed) seek_clock_stale = 0;
          owner.FSeeking = false;
        }
      }

      owner.FPictEvent.SetEvent();
      EventEOF = 0;
      // Step mode holds after this picture; a picture given while paused (after a seek) must
      // not toggle the pause off.
      if (owner.Fstep && owner.FVideoState != nullptr && !paused) StreamPause();
      // Last: once psPause of an opening paused is out, this thread only holds.
      if (open_paused != 0) CountOpenPicture();
    }
    out_video_filter = nullptr;
  }
  ff::av_packet_free(&decoder.pkt);
  ff::av_frame_free(&decoder.skipped);
  ff::av_frame_free(&picture);
  ff::av_frame_free(&decoded);
  video_thread_running = false;
  audio_hold = false;
  owner.FPictEvent.SetEvent();  // a seek waiting for a first picture gets no more
}

}  // namespace media
