// The run's encoder calls and its one packet writer: encoding with send/receive (noting how far
// each encoder was fed), the stream's bitstream-filter chain, increasing dts, the stream's end
// position and the interleaved write.
#include <algorithm>
#include <cstdio>
#include <memory>

#include "media/FFmpeg/impl/RunSupport.h"
#include "media/FFmpeg/impl/XvidGuard.h"
#include "media/FFmpegLogger/FFmpegLogger.h"
#include "platform/core/Format.h"

namespace media {

namespace {

std::uint64_t ReadLE(const std::uint8_t* p, int bytes) {
  std::uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

// The encoder's statistics of a video packet: quality, picture type, squared errors by plane.
void ReadQualityStats(const AVPacket* pkt, TAVOutputStream& ost) {
  std::size_t size = 0;
  const std::uint8_t* sd = ff::av_packet_get_side_data(pkt, AV_PKT_DATA_QUALITY_STATS, &size);
  if (!sd || size < 8) return;
  ost.coded_quality = static_cast<int>(ReadLE(sd, 4));
  ost.coded_pict_type = sd[4];
  const std::size_t errors = sd[5];
  for (std::size_t i = 0; i < ost.coded_error.size(); ++i)
    ost.coded_error[i] = i < errors && 16 + 8 * i <= size ? ReadLE(sd + 8 + 8 * i, 8) : 0;
}

// Duration of a packet that carries none, in st->time_base: one encoder tick for video (the
// source's frame time for a copy), one frame of samples for audio; 0 when unknown.
std::int64_t DefaultDuration(const TAVOutputStream& ost) {
  const AVStream* st = ost.st;
  const AVCodecParameters* par = st->codecpar;
  if (par->codec_type == AVMEDIA_TYPE_AUDIO) {
    if (par->frame_size <= 0 || par->sample_rate <= 0) return 0;
    return ff::av_rescale_q(par->frame_size, AVRational{1, par->sample_rate}, st->time_base);
  }
  if (par->codec_type != AVMEDIA_TYPE_VIDEO) return 0;
  AVRational tick{0, 0};
  if (ost.encoding_needed) {
    if (const AVCodecContext* enc = ost.enc()) tick = enc->time_base;
  } else {
    AVRational rate = ost.sync_ist && ost.sync_ist->st ? ost.sync_ist->st->avg_frame_rate
                                                       : st->avg_frame_rate;
    tick = AVRational{rate.den, rate.num};
  }
  if (tick.num <= 0 || tick.den <= 0) return 0;
  return ff::av_rescale_q(1, tick, st->time_base);
}

// Notes how far the stream's encoder has been fed: the end of a frame it accepted (a picture is
// one encoder tick, a sound frame its samples), in st->time_base.
void NoteSentEnd(TAVOutputStream& ost, const AVCodecContext* enc, const AVFrame* frame) {
  TOutputMux* mux = ost.mux;
  if (!mux || !ost.st || frame->pts == AV_NOPTS_VALUE) return;
  const AVRational tb = enc->time_base;
  if (tb.num <= 0 || tb.den <= 0 || ost.st->time_base.num <= 0 || ost.st->time_base.den <= 0)
    return;
  std::int64_t length = 1;
  if (enc->codec_type == AVMEDIA_TYPE_AUDIO) {
    if (enc->sample_rate <= 0) return;
    length = ff::av_rescale_q(frame->nb_samples, AVRational{1, enc->sample_rate}, tb);
  }
  const std::int64_t end = ff::av_rescale_q(frame->pts + length, tb, ost.st->time_base);
  mux->sent_end = std::max(mux->sent_end, end);
}

// Hands one packet to the muxer: a duration when it has none (containers that keep sample
// durations would otherwise lose the last picture), dts kept strictly increasing per muxer
// stream, the stream's end position advanced. The muxer takes the packet's data.
void Mux(pl::TObject* sender, AVFormatContext* os, AVPacket* pkt, TAVOutputStream& ost) {
  if (pkt->duration <= 0) pkt->duration = DefaultDuration(ost);
  if (TOutputMux* mux = ost.mux) {
    if (pkt->dts != AV_NOPTS_VALUE && mux->last_dts != AV_NOPTS_VALUE &&
        pkt->dts <= mux->last_dts) {
      const std::int64_t raised = mux->last_dts + 1;
      GetFFLogger()->Log(sender, llVerbose,
                         pl::Format("Output stream #%d.%d: dts %d raised to %d",
                                    {ost.file_index, ost.index, pkt->dts, raised}));
      pkt->dts = raised;
      if (pkt->pts != AV_NOPTS_VALUE && pkt->pts < raised) pkt->pts = raised;
    }
    const std::int64_t start = pkt->dts != AV_NOPTS_VALUE ? pkt->dts : pkt->pts;
    if (start != AV_NOPTS_VALUE) {
      if (pkt->dts != AV_NOPTS_VALUE) mux->last_dts = pkt->dts;
      mux->end_pos = std::max(mux->end_pos, start + pkt->duration);
    }
    ++mux->packets;
  }
  const int ret = ff::av_interleaved_write_frame(os, pkt);
  if (ret < 0) throw FFmpegException(FormatAVError("av_interleaved_write_frame()", ret));
}

}  // namespace

int TCustomFFmpeg::EncodeAndWrite(AVFormatContext* os, TAVOutputStream& ost,
                                  const AVFrame* frame, TEncodedPackets* written_packets) {
  if (written_packets) *written_packets = TEncodedPackets{};
  AVCodecContext* enc = ost.enc();
  const bool audio = enc->codec_type == AVMEDIA_TYPE_AUDIO;
  const char* failed = audio ? "Audio encoding failed" : "Video encoding failed";
  const auto fail = [&](int code) {
    GetFFLogger()->Log(this, llError, FormatAVError(failed, code));
    throw FFmpegException(failed);
  };
  // Each call into the encoder holds the libxvid guard (see XvidGuard.h); the writes do not.
  const auto send = [enc, frame] {
    const run::TEncodeGuard xvid(enc);
    return ff::avcodec_send_frame(enc, frame);
  };
  const auto receive = [enc](AVPacket* packet) {
    const run::TEncodeGuard xvid(enc);
    return ff::avcodec_receive_packet(enc, packet);
  };
  int ret = send();
  // A second end of the stream finds the encoder drained already.
  if (ret < 0 && !(ret == AVERROR_EOF && !frame)) fail(ret);
  if (frame) NoteSentEnd(ost, enc, frame);
  run::TPacketPtr pkt(ff::av_packet_alloc());
  if (!pkt) fail(AVERROR(ENOMEM));
  int written = 0;
  for (;;) {
    ret = receive(pkt.get());
    if (ret == AVERROR(EAGAIN) || ret == AVERROR_EOF) break;
    if (ret < 0) fail(ret);
    const int size = pkt->size;
    if (audio) {
      Faudio_size += size;
      pkt->flags |= AV_PKT_FLAG_KEY;
    } else {
      Fvideo_size += size;
      ReadQualityStats(pkt.get(), ost);
      if (ost.logfile && enc->stats_out) std::fputs(enc->stats_out, ost.logfile);
    }
    written += size;
    if (written_packets) {
      ++written_packets->count;
      written_packets->last_size = size;
      written_packets->last_pts = pkt->pts == AV_NOPTS_VALUE
                                      ? AV_NOPTS_VALUE
                                      : ff::av_rescale_q(pkt->pts, enc->time_base, AV_TIME_BASE_Q);
    }
    ff::av_packet_rescale_ts(pkt.get(), enc->time_base, ost.st->time_base);
    pkt->stream_index = ost.index;
    WriteFrame(os, pkt.get(), ost);
  }
  return written;
}

void TCustomFFmpeg::WriteFrame(AVFormatContext* os, AVPacket* pkt, TAVOutputStream& ost) {
  const run::TPacketUnref release{pkt};
  AVBSFContext* bsf = ost.mux ? ost.mux->bsf : nullptr;
  if (!bsf) {
    Mux(this, os, pkt, ost);
    return;
  }
  // The unfiltered packet is kept: it is written when the chain fails.
  const int streamIndex = pkt->stream_index;
  run::TPacketPtr original(ff::av_packet_alloc());
  int ret = original ? ff::av_packet_ref(original.get(), pkt) : AVERROR(ENOMEM);
  const bool kept = ret >= 0;
  if (kept) ret = ff::av_bsf_send_packet(bsf, pkt);
  const bool sent = ret >= 0;
  bool produced = false;
  while (ret >= 0) {
    ret = ff::av_bsf_receive_packet(bsf, pkt);
    if (ret == AVERROR(EAGAIN) || ret == AVERROR_EOF) {
      ret = 0;
      break;
    }
    if (ret < 0) break;
    produced = true;
    Mux(this, os, pkt, ost);
  }
  if (ret >= 0) return;

  const AVCodecContext* enc = ost.enc();
  const String text = FormatAVError(
      pl::Format("%s failed for stream %d, codec %s",
                 {bsf->filter->name, streamIndex,
                  enc && enc->codec ? enc->codec->name : "copy"}),
      ret);
  if (Fexit_on_error) throw FFmpegException(text);
  GetFFLogger()->Log(this, llError, text);
  if (produced) return;
  // A packet the chain took is written from the kept reference, else as it is.
  AVPacket* unfiltered = sent ? original.get() : pkt;
  const run::TPacketUnref releaseUnfiltered{unfiltered};
  Mux(this, os, unfiltered, ost);
}

}  // namespace media
