// Output positions, frame limits, clock advances and the stream-copy packet of a run.
#include "media/FFmpeg/impl/TranscodeLoopSteps.h"

#include <algorithm>
#include <climits>

#include "media/FFmpeg/impl/RunSupport.h"

namespace media::transcode {

namespace {

AVStream* MuxStream(const TAVOutputStream& ost) {
  return ost.mux && ost.mux->st ? ost.mux->st : ost.st;
}

bool ValidTimeBase(AVRational tb) { return tb.num > 0 && tb.den > 0; }

// The smallest decoded-audio buffer.
constexpr unsigned int kMinSamplesSize = 192000;

struct TLayout {
  AVChannelLayout layout{};
  ~TLayout() { ff::av_channel_layout_uninit(&layout); }
};

}  // namespace

double OutputTime(const TAVOutputStream& ost) {
  const AVStream* st = MuxStream(ost);
  if (!ost.mux || !st || !ValidTimeBase(st->time_base)) return 0.0;
  return static_cast<double>(ost.mux->end_pos) * st->time_base.num / st->time_base.den;
}

bool FrameLimitReached(const TAVOutputStream& ost, const std::array<std::int32_t, 4>& max_frames) {
  const int type = run::OutputType(ost);
  if (type < 0 || type >= static_cast<int>(max_frames.size())) return false;
  return ost.frame_number >= max_frames[static_cast<std::size_t>(type)];
}

std::int64_t VideoFrameDurationUs(AVRational rate, int repeat_pict) {
  if (rate.num <= 0 || rate.den <= 0 || repeat_pict < 0) return 0;
  // 1e6 x den / num x (1 + repeat_pict / 2), truncated
  return ff::av_rescale_q_rnd(2 + std::int64_t{repeat_pict}, AVRational{rate.den, rate.num},
                              AVRational{2, 1000000}, AV_ROUND_DOWN);
}

std::int64_t AudioDurationUs(std::int64_t nb_samples, int rate) {
  if (rate <= 0 || nb_samples <= 0) return 0;
  return nb_samples * 1000000 / rate;
}

std::int64_t PacketDurationUs(const AVStream* st, const AVPacket& pkt) {
  if (pkt.duration > 0) return ff::av_rescale_q(pkt.duration, st->time_base, AV_TIME_BASE_Q);
  const AVCodecParameters* par = st->codecpar;
  if (par->codec_type == AVMEDIA_TYPE_VIDEO)
    return VideoFrameDurationUs(st->avg_frame_rate.num > 0 ? st->avg_frame_rate : st->r_frame_rate, 0);
  if (par->codec_type == AVMEDIA_TYPE_AUDIO) return AudioDurationUs(par->frame_size, par->sample_rate);
  return 0;
}

int FillCopyPacket(AVPacket* out, const AVPacket& in, const TAVInputStream& ist,
                   const TAVOutputStream& ost, std::int64_t start_time) {
  const int ret = ff::av_packet_ref(out, &in);
  if (ret < 0) return ret;
  const AVRational itb = ist.st->time_base;
  const AVRational otb = ost.st->time_base;
  const std::int64_t start = ff::av_rescale_q(start_time, AV_TIME_BASE_Q, otb);
  out->stream_index = ost.index;
  out->pts = in.pts == AV_NOPTS_VALUE ? AV_NOPTS_VALUE : ff::av_rescale_q(in.pts, itb, otb) - start;
  out->dts = (in.dts == AV_NOPTS_VALUE ? ff::av_rescale_q(ist.pts, AV_TIME_BASE_Q, otb)
                                       : ff::av_rescale_q(in.dts, itb, otb)) -
             start;
  out->duration = ff::av_rescale_q(in.duration, itb, otb);
  out->flags = in.flags;
  out->time_base = otb;
  out->pos = -1;
  return 0;
}

int ConvertAudioToS16(TAVInputStream& ist, const AVFrame& frame, std::int16_t*& samples,
                      unsigned int& samples_size) {
  const int channels = frame.ch_layout.nb_channels;
  const int rate = frame.sample_rate;
  const auto format = static_cast<AVSampleFormat>(frame.format);
  if (channels <= 0 || rate <= 0 || frame.nb_samples <= 0 || format == AV_SAMPLE_FMT_NONE) return 0;
  TLayout layout;
  const int copied = frame.ch_layout.order == AV_CHANNEL_ORDER_NATIVE
                         ? ff::av_channel_layout_copy(&layout.layout, &frame.ch_layout)
                         : (ff::av_channel_layout_default(&layout.layout, channels), 0);
  if (copied < 0) throw FFmpegException("Out of memory");

  if (!ist.to_s16 || format != ist.to_s16_from || rate != ist.to_s16_rate ||
      ff::av_channel_layout_compare(&layout.layout, &ist.to_s16_layout) != 0) {
    ff::swr_free(&ist.to_s16);
    ff::av_channel_layout_uninit(&ist.to_s16_layout);
    ist.to_s16_from = AV_SAMPLE_FMT_NONE;
    int ret = ff::swr_alloc_set_opts2(&ist.to_s16, &layout.layout, AV_SAMPLE_FMT_S16, rate,
                                      &layout.layout, format, rate, 0, nullptr);
    if (ret >= 0) ret = ff::swr_init(ist.to_s16);
    if (ret >= 0) ret = ff::av_channel_layout_copy(&ist.to_s16_layout, &layout.layout);
    if (ret < 0) {
      ff::swr_free(&ist.to_s16);
      throw FFmpegException(FormatAVError("swr_init()", ret));
    }
    ist.to_s16_from = format;
    ist.to_s16_rate = rate;
  }

  const std::int64_t need = std::int64_t{frame.nb_samples} * channels * 2;
  if (need > INT_MAX) throw FFmpegException("Out of memory");
  if (samples_size < need) {
    ff::av_freep(&samples);
    samples_size = 0;
    const auto size = std::max(static_cast<unsigned int>(need), kMinSamplesSize);
    samples = static_cast<std::int16_t*>(ff::av_malloc(size));
    if (!samples) throw FFmpegException("Out of memory");
    samples_size = size;
  }
  auto* out = reinterpret_cast<std::uint8_t*>(samples);
  const int n =
      ff::swr_convert(ist.to_s16, &out, frame.nb_samples,
                      const_cast<const std::uint8_t**>(frame.extended_data), frame.nb_samples);
  if (n < 0) throw FFmpegException(FormatAVError("swr_convert()", n));

  ist.audio_channels = channels;
  ist.audio_rate = rate;
  if (ff::av_channel_layout_compare(&ist.audio_layout, &layout.layout) != 0) {
    ff::av_channel_layout_uninit(&ist.audio_layout);
    if (ff::av_channel_layout_copy(&ist.audio_layout, &layout.layout) < 0)
      throw FFmpegException("Out of memory");
  }
  return n * channels * 2;
}

}  // namespace media::transcode
