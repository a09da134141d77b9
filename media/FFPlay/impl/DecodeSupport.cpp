#include "media/FFPlay/DecodeSupport.h"

#include "platform/core/Format.h"

namespace media {

// ---- Palette ----

std::uint32_t PaletteToAYUV(std::uint32_t argb) {
  const int a = static_cast<int>(argb >> 24);
  const int r = static_cast<int>((argb >> 16) & 0xFF);
  const int g = static_cast<int>((argb >> 8) & 0xFF);
  const int b = static_cast<int>(argb & 0xFF);
  // >> on a negative int is an arithmetic shift in C++20, which keeps the sign.
  const int y = (263 * r + 517 * g + 101 * b + 16896) >> 10;
  const int u = ((-152 * r - 298 * g + 450 * b + 511) >> 10) + 128;
  const int v = ((450 * r - 377 * g - 74 * b + 511) >> 10) + 128;
  return static_cast<std::uint32_t>(a) << 24 | static_cast<std::uint32_t>(y) << 16 |
         static_cast<std::uint32_t>(u) << 8 | static_cast<std::uint32_t>(v);
}

void ConvertSubtitlePalette(AVSubtitle& subtitle) {
  for (unsigned i = 0; i < subtitle.num_rects; ++i) {
    AVSubtitleRect* rect = subtitle.rects[i];
    if (!rect || rect->type != SUBTITLE_BITMAP || !rect->data[1]) continue;
    auto* palette = reinterpret_cast<std::uint32_t*>(rect->data[1]);
    for (int j = 0; j < rect->nb_colors; ++j) palette[j] = PaletteToAYUV(palette[j]);
  }
}

// ---- Video filter graph ----

TPlayerVideoFilter::~TPlayerVideoFilter() { Free(); }

void TPlayerVideoFilter::Free() {
  ff::avfilter_graph_free(&graph_);
  source_ = sink_ = nullptr;
}

int TPlayerVideoFilter::Build(int width, int height, AVPixelFormat format, AVRational sar,
                              AVRational timeBase, const pl::String& filters, int swsFlags,
                              AVRational frameRate) {
  Free();
  if (width <= 0 || height <= 0 || format == AV_PIX_FMT_NONE || timeBase.num <= 0 ||
      timeBase.den <= 0)
    return AVERROR(EINVAL);
  if (sar.num <= 0 || sar.den <= 0) sar = {0, 1};
  graph_ = ff::avfilter_graph_alloc();
  if (!graph_) return AVERROR(ENOMEM);
  int ret = 0;
  AVFilterInOut* outputs = nullptr;
  AVFilterInOut* inputs = nullptr;
  const auto fail = [&](int code) {
    ff::avfilter_inout_free(&outputs);
    ff::avfilter_inout_free(&inputs);
    Free();
    return code < 0 ? code : AVERROR(EINVAL);
  };
  graph_->scale_sws_opts = ff::av_strdup(pl::Format("flags=%d", {swsFlags}).c_str());
  if (!graph_->scale_sws_opts) return fail(AVERROR(ENOMEM));

  pl::String args =
      pl::Format("video_size=%dx%d:pix_fmt=%d:time_base=%d/%d:pixel_aspect=%d/%d",
                 {width, height, static_cast<int>(format), timeBase.num, timeBase.den, sar.num,
                  sar.den});
  if (frameRate.num > 0 && frameRate.den > 0)
    args += pl::Format(":frame_rate=%d/%d", {frameRate.num, frameRate.den});
  ret = ff::avfilter_graph_create_filter(&source_, ff::avfilter_get_by_name("buffer"), "src",
                                         args.c_str(), nullptr, graph_);
  if (ret < 0) return fail(ret);
  ret = ff::avfilter_graph_create_filter(&sink_, ff::avfilter_get_by_name("buffersink"), "out",
                                         nullptr, nullptr, graph_);
  if (ret < 0) return fail(ret);
  const AVPixelFormat formats[] = {AV_PIX_FMT_YUV420P};
  ret = ff::av_opt_set_bin(sink_, "pix_fmts", reinterpret_cast<const std::uint8_t*>(formats),
                           sizeof formats, AV_OPT_SEARCH_CHILDREN);
  if (ret < 0) return fail(ret);

  if (!filters.empty()) {
    outputs = ff::avfilter_inout_alloc();
    inputs = ff::avfilter_inout_alloc();
    if (!outputs || !inputs) return fail(AVERROR(ENOMEM));
    outputs->name = ff::av_strdup("in");
    outputs->filter_ctx = source_;
    outputs->pad_idx = 0;
    inputs->name = ff::av_strdup("out");
    inputs->filter_ctx = sink_;
    inputs->pad_idx = 0;
    if (!outputs->name || !inputs->name) return fail(AVERROR(ENOMEM));
    ret = ff::avfilter_graph_parse_ptr(graph_, filters.c_str(), &inputs, &outputs, nullptr);
    if (ret < 0) return fail(ret);
    // Open ends left over mean the chain did not connect both ends.
    if (inputs || outputs) return fail(AVERROR(EINVAL));
  } else {
    ret = ff::avfilter_link(source_, 0, sink_, 0);
    if (ret < 0) return fail(ret);
  }
  ret = ff::avfilter_graph_config(graph_, nullptr);
  if (ret < 0) return fail(ret);
  return 0;
}

int TPlayerVideoFilter::Push(AVFrame* frame) {
  if (!source_) return AVERROR(EINVAL);
  return ff::av_buffersrc_add_frame_flags(source_, frame, AV_BUFFERSRC_FLAG_KEEP_REF);
}

int TPlayerVideoFilter::Pull(AVFrame* frame) {
  if (!sink_) return AVERROR(EINVAL);
  ff::av_frame_unref(frame);
  return ff::av_buffersink_get_frame(sink_, frame);
}

AVRational TPlayerVideoFilter::SinkTimeBase() const {
  return sink_ ? ff::av_buffersink_get_time_base(sink_) : AVRational{0, 1};
}

double TPlayerVideoFilter::FrameDuration() const {
  const AVRational rate = sink_ ? ff::av_buffersink_get_frame_rate(sink_) : AVRational{0, 1};
  return rate.num > 0 && rate.den > 0 ? static_cast<double>(rate.den) / rate.num : 0;
}

// ---- Audio conversion ----

TAudioS16Converter::~TAudioS16Converter() { Reset(); }

void TAudioS16Converter::Reset() {
  ff::swr_free(&swr_);
  srcFormat_ = AV_SAMPLE_FMT_NONE;
  srcRate_ = outRate_ = outChannels_ = 0;
  ff::av_channel_layout_uninit(&srcLayout_);
}

int TAudioS16Converter::OutputChannels(int channels) { return channels > 2 ? 2 : channels; }

int TAudioS16Converter::BufferBytes(int samples, int channels) {
  const int frameBytes = 2 * channels;
  return (samples + samples / 10 + 1) * frameBytes;
}

int TAudioS16Converter::Prepare(const AVFrame& frame, int outRate, int outChannels) {
  const auto format = static_cast<AVSampleFormat>(frame.format);
  if (swr_ && format == srcFormat_ && frame.sample_rate == srcRate_ && outRate == outRate_ &&
      outChannels == outChannels_ && ff::av_channel_layout_compare(&frame.ch_layout, &srcLayout_) == 0)
    return 0;
  Reset();
  const int channels = frame.ch_layout.nb_channels;
  if (channels <= 0 || frame.sample_rate <= 0 || format == AV_SAMPLE_FMT_NONE || outRate <= 0 ||
      outChannels <= 0)
    return AVERROR(EINVAL);
  AVChannelLayout in{};
  int ret = 0;
  if (frame.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
    ff::av_channel_layout_default(&in, channels);
  else
    ret = ff::av_channel_layout_copy(&in, &frame.ch_layout);
  AVChannelLayout out{};
  ff::av_channel_layout_default(&out, outChannels);
  if (ret >= 0)
    ret = ff::swr_alloc_set_opts2(&swr_, &out, AV_SAMPLE_FMT_S16, outRate, &in, format,
                                  frame.sample_rate, 0, nullptr);
  if (ret >= 0) ret = ff::swr_init(swr_);
  ff::av_channel_layout_uninit(&in);
  ff::av_channel_layout_uninit(&out);
  if (ret >= 0) ret = ff::av_channel_layout_copy(&srcLayout_, &frame.ch_layout);
  if (ret < 0) {
    Reset();
    return ret;
  }
  srcFormat_ = format;
  srcRate_ = frame.sample_rate;
  outRate_ = outRate;
  outChannels_ = outChannels;
  return 0;
}

int TAudioS16Converter::Convert(const AVFrame& frame, int outRate, int outChannels) {
  int ret = Prepare(frame, outRate, outChannels);
  if (ret < 0) return ret;
  const int samples = ff::swr_get_out_samples(swr_, frame.nb_samples);
  if (samples < 0) return samples;
  const int bytes = BufferBytes(samples, outChannels);
  if (Capacity() < bytes) buffer_.resize(static_cast<std::size_t>(bytes));
  std::uint8_t* out[] = {buffer_.data()};
  ret = ff::swr_convert(swr_, out, samples, const_cast<const std::uint8_t**>(frame.extended_data),
                        frame.nb_samples);
  if (ret < 0) return ret;
  return ret * 2 * outChannels;
}

}  // namespace media
