// The video filter graph of an encoded video output: buffer source, crop, scale, the user's
// chain, and a sink that accepts only the encoder's pixel format.
#include "media/FFmpeg/FFmpeg.h"
#include "media/FFmpegLogger/FFmpegLogger.h"
#include "platform/core/Format.h"

namespace media {

namespace {

// The "in"/"out" open ends handed to the chain parser; frees what the parser leaves.
struct TInOut {
  AVFilterInOut* in = nullptr;
  AVFilterInOut* out = nullptr;
  ~TInOut() {
    ff::avfilter_inout_free(&in);
    ff::avfilter_inout_free(&out);
  }
};

// A new open end named `name` at pad 0 of `filter`; null when out of memory.
AVFilterInOut* NewInOut(const char* name, AVFilterContext* filter) {
  AVFilterInOut* io = ff::avfilter_inout_alloc();
  if (!io) return nullptr;
  io->name = ff::av_strdup(name);
  io->filter_ctx = filter;
  io->pad_idx = 0;
  io->next = nullptr;
  if (!io->name) ff::avfilter_inout_free(&io);
  return io;
}

}  // namespace

bool TCustomFFmpeg::ConfigureFilters(TTranscodeRun&, TAVInputStream& ist, TAVOutputStream& ost) {
  const AVCodecContext* dec = ist.dec();
  AVCodecContext* enc = ost.enc();
  if (!dec || !enc) return false;
  // The source and sink belong to the input stream: a second filtered output of the same
  // stream would take them over from the first.
  if (ist.input_video_filter) {
    GetFFLogger()->Log(this, llError,
                       "Input stream #%d.%d feeds more than one filtered video output",
                       {ist.file_index, ist.index});
    return false;
  }

  // Logs the failed step; the caller reports "Error opening filters!".
  auto failed = [this](const char* what, int code) {
    GetFFLogger()->Log(this, llError, FormatAVError(what, code));
    return false;
  };

  AVFilterGraph* graph = ff::avfilter_graph_alloc();
  if (!graph) return failed("avfilter_graph_alloc()", AVERROR(ENOMEM));
  Fgraph.push_back(graph);  // from here on CleanUp frees the graph, also a partly built one

  // Adds filter `name` with `args` to the graph; null on failure.
  auto create = [&](const char* name, const char* instance, const String& args) {
    AVFilterContext* ctx = nullptr;
    const AVFilter* filter = ff::avfilter_get_by_name(name);
    const int rc = filter ? ff::avfilter_graph_create_filter(&ctx, filter, instance,
                                                             args.empty() ? nullptr : args.c_str(),
                                                             nullptr, graph)
                          : AVERROR_FILTER_NOT_FOUND;
    if (rc < 0) {
      failed(name, rc);
      return static_cast<AVFilterContext*>(nullptr);
    }
    return ctx;
  };

  std::int64_t sws_flags = Fsws_flags;
  if (FOptions.sws_opts) ff::av_opt_get_int(FOptions.sws_opts, "sws_flags", 0, &sws_flags);
  const auto flags = static_cast<std::uint32_t>(sws_flags);

  // Source: the decoded pictures with their pts in microseconds.
  AVRational sar = dec->sample_aspect_ratio;
  if (sar.num <= 0 || sar.den <= 0) sar = AVRational{1, 1};
  ist.input_video_filter =
      create("buffer", "src",
             pl::Format("video_size=%dx%d:pix_fmt=%d:time_base=1/%d:pixel_aspect=%d/%d",
                        {dec->width, dec->height, static_cast<int>(dec->pix_fmt), AV_TIME_BASE,
                         sar.num, sar.den}));
  if (!ist.input_video_filter) return false;

  // Sink: the format list must be set before the filter is initialised.
  const AVFilter* buffersink = ff::avfilter_get_by_name("buffersink");
  ist.out_video_filter =
      buffersink ? ff::avfilter_graph_alloc_filter(graph, buffersink, "out") : nullptr;
  if (!ist.out_video_filter) return failed("buffersink", AVERROR(ENOMEM));
  const int pix_fmts[] = {enc->pix_fmt};
  int rc = ff::av_opt_set_bin(ist.out_video_filter, "pix_fmts",
                              reinterpret_cast<const std::uint8_t*>(pix_fmts), sizeof pix_fmts,
                              AV_OPT_SEARCH_CHILDREN);
  if (rc >= 0) rc = ff::avfilter_init_str(ist.out_video_filter, nullptr);
  if (rc < 0) return failed("buffersink", rc);

  // Links `next` after `last`, which it then becomes.
  AVFilterContext* last = ist.input_video_filter;
  auto append = [&](AVFilterContext* next, const char* name) {
    if (!next) return false;
    rc = ff::avfilter_link(last, 0, next, 0);
    if (rc < 0) return failed(name, rc);
    last = next;
    return true;
  };

  // The cropped picture: the decoder's size less the bands, at the left and top band.
  const int width = dec->width - ost.leftBand - ost.rightBand;
  const int height = dec->height - ost.topBand - ost.bottomBand;
  if (ost.video_crop &&
      !append(create("crop", nullptr,
                     pl::Format("w=%d:h=%d:x=%d:y=%d", {width, height, ost.leftBand, ost.topBand})),
              "crop"))
    return false;
  if ((enc->width != width || enc->height != height) &&
      !append(create("scale", nullptr,
                     pl::Format("w=%d:h=%d:flags=0x%X", {enc->width, enc->height, flags})),
              "scale"))
    return false;

  ff::av_freep(&graph->scale_sws_opts);
  graph->scale_sws_opts = ff::av_strdup(pl::Format("flags=0x%X", {flags}).c_str());
  if (!graph->scale_sws_opts) return failed("scale_sws_opts", AVERROR(ENOMEM));

  // The user's chain between the last filter ("in") and the sink ("out").
  TInOut ends;
  ends.in = NewInOut("in", last);
  ends.out = NewInOut("out", ist.out_video_filter);
  if (!ends.in || !ends.out) return failed("avfilter_inout_alloc()", AVERROR(ENOMEM));
  rc = ff::avfilter_graph_parse_ptr(graph, Fvfilters.c_str(), &ends.out, &ends.in, nullptr);
  if (rc < 0) return failed("avfilter_graph_parse_ptr()", rc);
  rc = ff::avfilter_graph_config(graph, nullptr);
  if (rc < 0) return failed("avfilter_graph_config()", rc);

  enc->width = ff::av_buffersink_get_w(ist.out_video_filter);
  enc->height = ff::av_buffersink_get_h(ist.out_video_filter);
  return true;
}

bool TCustomFFmpeg::GetFilteredVideoPicture(TAVInputStream& ist) {
  if (!ist.out_video_filter) return false;
  if (!ist.picref) {
    ist.picref = ff::av_frame_alloc();
    if (!ist.picref) throw FFmpegException("Out of memory");
  }
  ff::av_frame_unref(ist.picref);
  const int rc = ff::av_buffersink_get_frame(ist.out_video_filter, ist.picref);
  if (rc < 0) {
    if (rc != AVERROR(EAGAIN) && rc != AVERROR_EOF)
      GetFFLogger()->Log(this, llError, FormatAVError("av_buffersink_get_frame()", rc));
    return false;
  }
  if (ist.picref->pts != AV_NOPTS_VALUE)
    ist.pts = ff::av_rescale_q(ist.picref->pts, ff::av_buffersink_get_time_base(ist.out_video_filter),
                               AV_TIME_BASE_Q);
  return true;
}

}  // namespace media
