// One input packet (or the end of an input stream) carried to the outputs it feeds: stream copy,
// decoding with the stream clock, rate emulation, the start-time gate, and the per-type output
// steps; at the end of the input the decoder is drained and the encoders are flushed.
#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "media/FFmpeg/FFmpeg.h"
#include "media/FFmpeg/impl/RunSupport.h"
#include "media/FFmpeg/impl/TranscodeLoopSteps.h"
#include "media/FFmpegLogger/FFmpegLogger.h"
#include "platform/core/Format.h"

namespace media {

namespace {

// Longest single sleep of rate emulation, so a pause or stop is seen soon.
constexpr std::int64_t kRateEmuSliceUs = 20000;

// Failures a decoder may report while it is drained before the drain is given up (one per
// frame thread at most, for the decoders of the libraries).
constexpr int kMaxDrainErrors = 256;

struct TSubtitleFree {
  AVSubtitle* sub;
  ~TSubtitleFree() { ff::avsubtitle_free(sub); }
};

}  // namespace

int TCustomFFmpeg::DecodeInputPacket(TTranscodeRun& run, TAVInputStream& ist, int ist_index,
                                     const AVPacket* pkt) {
  using namespace transcode;
  using run::OutputType;
  const AVMediaType type = ist.st->codecpar->codec_type;

  if (ist.next_pts == AV_NOPTS_VALUE) ist.next_pts = ist.pts;
  if (pkt && pkt->dts != AV_NOPTS_VALUE)
    ist.next_pts = ist.pts = ff::av_rescale_q(pkt->dts, ist.st->time_base, AV_TIME_BASE_Q);

  // Calls fn(ost, output file) for every output that ist feeds.
  auto forOutputs = [&](auto&& fn) {
    for (int i = 0; i < run.nb_ostreams; ++i) {
      TAVOutputStream& ost = *run.ost_table[i];
      if (ost.source_index == ist_index) fn(ost, run.output_files[ost.file_index]);
    }
  };

  // Keeps the run no faster than real time.
  auto rateEmulate = [&] {
    if (!Frate_emu) return;
    for (;;) {
      const std::int64_t wait = ist.pts - (ff::av_gettime() - ist.start);
      if (wait <= 1000) return;
      std::this_thread::sleep_for(std::chrono::microseconds(std::min(wait, kRateEmuSliceUs)));
      if (!PassPauseGate()) {
        FBroken = true;
        return;
      }
    }
  };

  auto startReached = [&] { return Fstart_time == 0 || ist.pts >= Fstart_time; };

  // Stream copy: each packet once, data unchanged, times moved into the output stream.
  auto copyPacket = [&](TAVOutputStream& ost, AVFormatContext* os) {
    if (ost.frame_number == 0 && !(pkt->flags & AV_PKT_FLAG_KEY) && !Fcopy_initial_nonkeyframes)
      return;
    if (type == AVMEDIA_TYPE_AUDIO) {
      Faudio_size += pkt->size;
    } else if (type == AVMEDIA_TYPE_VIDEO) {
      Fvideo_size += pkt->size;
      ++ost.sync_opts;
    }
    run::TPacketPtr opkt = run::NewPacket();
    const int ret = FillCopyPacket(opkt.get(), *pkt, ist, ost, Fstart_time);
    if (ret < 0) throw FFmpegException(FormatAVError("av_packet_ref()", ret));
    WriteFrame(os, opkt.get(), ost);
    ++ost.frame_number;
  };

  if (pkt) {
    ist.pts = ist.next_pts;
    if (!ist.decoding_needed) {
      if (type == AVMEDIA_TYPE_AUDIO) {
        ist.next_pts +=
            AudioDurationUs(ist.st->codecpar->frame_size, ist.st->codecpar->sample_rate);
      } else if (type == AVMEDIA_TYPE_VIDEO) {
        const AVCodecParserContext* parser = ff::av_stream_get_parser(ist.st);
        const AVRational tick = ff::av_stream_get_codec_timebase(ist.st);
        ist.next_pts +=
            parser && tick.num > 0 && tick.den > 0
                ? ff::av_rescale_q(1 + std::max(parser->repeat_pict, 0), tick, AV_TIME_BASE_Q)
                : VideoFrameDurationUs(ist.st->avg_frame_rate, 0);
      }
      rateEmulate();
    }
    if (startReached())
      forOutputs([&](TAVOutputStream& ost, AVFormatContext* os) {
        if (!ost.encoding_needed) copyPacket(ost, os);
      });
  }
  if (!ist.decoding_needed) return 0;
  AVCodecContext* dec = ist.dec();
  if (!dec) return -1;

  // The output steps of one decoded picture, audio frame (`size` bytes of s16 in Fsamples) or
  // subtitle.
  auto outputPass = [&](AVFrame* picture, int size, AVSubtitle* sub) {
    forOutputs([&](TAVOutputStream& ost, AVFormatContext* os) {
      if (!ost.encoding_needed) return;
      switch (OutputType(ost)) {
        case AVMEDIA_TYPE_AUDIO:
          if (type == AVMEDIA_TYPE_AUDIO)
            do_audio_out(os, ost, ist, reinterpret_cast<const std::uint8_t*>(Fsamples), size);
          break;
        case AVMEDIA_TYPE_VIDEO:
          if (picture) {
            if (FEnableFilter && picture == ist.picref && picture->sample_aspect_ratio.num != 0)
              ost.enc()->sample_aspect_ratio = picture->sample_aspect_ratio;
            int frame_size = 0;
            DoVideoOut(os, ost, ist, picture, frame_size);
            if (!Fvstats_filename.empty() && frame_size != 0) DoVideoStats(ost, frame_size);
          }
          break;
        case AVMEDIA_TYPE_SUBTITLE:
          if (sub) DoSubtitleOut(os, ost, ist, sub, pkt ? pkt->pts : AV_NOPTS_VALUE);
          break;
        default:
          throw FFmpegException("invalid codec_type");
      }
    });
  };

  // Sets the stream clock to the decoded frame's own time, where it has one. A decoder that
  // holds frames back (frame threads) hands each one out packets after its own, so the packet
  // clock runs late by that many frames. Audio frames always take their own time.
  auto takeFrameTime = [&](const AVFrame* frame) {
    const AVRational tb = dec->pkt_timebase;
    if (frame->best_effort_timestamp != AV_NOPTS_VALUE && tb.num > 0 && tb.den > 0)
      ist.pts = ist.next_pts = ff::av_rescale_q(frame->best_effort_timestamp, tb, AV_TIME_BASE_Q);
  };

  // One decoded audio or video frame: the clock, pre-processing, filter, volume, pacing and
  // the output passes.
  auto framePass = [&](AVFrame* frame) {
    ist.pts = ist.next_pts;
    int size = 0;
    if (type == AVMEDIA_TYPE_VIDEO) {
      if (dec->active_thread_type & FF_THREAD_FRAME) takeFrameTime(frame);
      ist.next_pts += VideoFrameDurationUs(dec->framerate, frame->repeat_pict);
      PreProcessVideo(ist, frame);
    } else {
      size = ConvertAudioToS16(ist, *frame, Fsamples, Fsamples_size);
      if (size <= 0) return;
      takeFrameTime(frame);
      ist.audio_native_fmt = dec->sample_fmt;
      ist.next_pts += AudioDurationUs(frame->nb_samples, frame->sample_rate);
    }
    const bool filtered = type == AVMEDIA_TYPE_VIDEO && FEnableFilter && ist.input_video_filter;
    if (filtered) {
      frame->pts = ist.pts;
      const int ret = ff::av_buffersrc_add_frame_flags(ist.input_video_filter, frame,
                                                       AV_BUFFERSRC_FLAG_KEEP_REF);
      if (ret < 0)
        GetFFLogger()->Log(this, llError, FormatAVError("av_buffersrc_add_frame_flags()", ret));
    }
    if (type == AVMEDIA_TYPE_AUDIO && Faudio_volume != 256)
      AdjustVolume(Fsamples, size / 2, Faudio_volume);
    rateEmulate();
    if (!startReached()) return;
    if (!filtered) {
      outputPass(frame, size, nullptr);
      return;
    }
    while (GetFilteredVideoPicture(ist)) {
      TAVFrameUnref unref{ist.picref};
      outputPass(ist.picref, 0, nullptr);
    }
  };

  bool failed = false;  // the drain at the end of the input met a decoding failure
  switch (type) {
    case AVMEDIA_TYPE_AUDIO:
    case AVMEDIA_TYPE_VIDEO: {
      if (!ist.decoded) {
        ist.decoded = ff::av_frame_alloc();
        if (!ist.decoded) throw FFmpegException("Out of memory");
      }
      // A packet that fails to decode is lost. The end of the input is drained past failures
      // (a broken last packet, a frame thread's error), so that the pictures decoded before it
      // and the encoders' delayed ones still reach the output.
      int ret = ff::avcodec_send_packet(dec, pkt);
      if (ret < 0 && ret != AVERROR(EAGAIN) && ret != AVERROR_EOF) {
        if (pkt) return -1;
        failed = true;
      }
      for (int received = 0, errors = 0;;) {
        TAVFrameUnref unref{ist.decoded};
        ret = ff::avcodec_receive_frame(dec, ist.decoded);
        if (ret == AVERROR(EAGAIN) || ret == AVERROR_EOF) break;
        if (ret < 0) {
          if (pkt) return -1;
          failed = true;
          if (++errors > kMaxDrainErrors) break;
          continue;
        }
        if (pkt && ++received > 1 && type == AVMEDIA_TYPE_AUDIO) {
          if ((!ist.showed_multi_packet_warning && Fverbose > 0) || Fverbose > 1)
            GetFFLogger()->Log(this, llError, "Multiple frames in a packet from stream %d",
                               {pkt->stream_index});
          ist.showed_multi_packet_warning = 1;
        }
        framePass(ist.decoded);
      }
      break;
    }
    case AVMEDIA_TYPE_SUBTITLE: {
      run::TPacketPtr empty = pkt ? nullptr : run::NewPacket();
      AVSubtitle sub{};
      int got = 0;
      const int ret = ff::avcodec_decode_subtitle2(dec, &sub, &got,
                                                   pkt ? const_cast<AVPacket*>(pkt) : empty.get());
      if (ret < 0) {
        if (pkt) return -1;
        failed = true;
        break;
      }
      if (got) {
        TSubtitleFree free{&sub};
        ist.pts = ist.next_pts;
        rateEmulate();
        if (startReached()) outputPass(nullptr, 0, &sub);
      }
      break;
    }
    default:
      return -1;
  }

  if (pkt) return 0;
  // End of the input: the filter graph gives out the pictures it still holds, then the
  // encoders this stream feeds give out theirs.
  if (type == AVMEDIA_TYPE_VIDEO && FEnableFilter && ist.input_video_filter) {
    const int ret = ff::av_buffersrc_add_frame_flags(ist.input_video_filter, nullptr, 0);
    if (ret < 0)
      GetFFLogger()->Log(this, llError, FormatAVError("av_buffersrc_add_frame_flags()", ret));
    while (GetFilteredVideoPicture(ist)) {
      TAVFrameUnref unref{ist.picref};
      if (startReached()) outputPass(ist.picref, 0, nullptr);
    }
  }
  forOutputs([&](TAVOutputStream& ost, AVFormatContext* os) {
    if (!ost.encoding_needed) return;
    const AVCodecContext* enc = ost.enc();
    switch (OutputType(ost)) {
      case AVMEDIA_TYPE_AUDIO:
        if (enc && enc->frame_size > 1) FlushAudioOutput(os, ost);
        break;
      case AVMEDIA_TYPE_VIDEO:
        EncodeAndWrite(os, ost, nullptr);
        break;
      default:
        break;
    }
  });
  return failed ? -1 : 0;
}

}  // namespace media
