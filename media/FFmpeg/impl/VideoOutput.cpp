// Picture output of one video output stream: frame-rate sync, crop, rescale and encoding.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "media/FFmpeg/impl/RunSupport.h"
#include "media/FFmpegLogger/FFmpegLogger.h"
#include "platform/core/Format.h"

namespace media {

namespace {

TAVFramePtr NewFrame() {
  TAVFramePtr frame(ff::av_frame_alloc());
  if (!frame) throw FFmpegException("Out of memory");
  return frame;
}

// Lays `view` over `picture` without the top and left bands and with width x height: data
// pointers offset by the plane's subsampling and pixel step; no buffer references. Negative for
// a format whose planes cannot be offset (hardware surfaces, bitstream formats).
int CropView(AVFrame* view, const AVFrame* picture, int top, int left, int width, int height) {
  const AVPixFmtDescriptor* desc =
      ff::av_pix_fmt_desc_get(static_cast<AVPixelFormat>(picture->format));
  if (!desc || (desc->flags & (AV_PIX_FMT_FLAG_HWACCEL | AV_PIX_FMT_FLAG_BITSTREAM)) ||
      top < 0 || left < 0 || width <= 0 || height <= 0)
    return AVERROR(EINVAL);
  int step[4] = {};
  for (int c = 0; c < desc->nb_components; ++c) {
    const AVComponentDescriptor& comp = desc->comp[c];
    if (comp.step > step[comp.plane]) step[comp.plane] = comp.step;
  }
  const bool palette = (desc->flags & AV_PIX_FMT_FLAG_PAL) != 0;
  for (int p = 0; p < 4; ++p) {
    view->data[p] = picture->data[p];
    view->linesize[p] = picture->linesize[p];
    if (!picture->data[p] || (palette && p > 0)) continue;
    const bool chroma = p == 1 || p == 2;
    const int y = chroma ? top >> desc->log2_chroma_h : top;
    const int x = chroma ? left >> desc->log2_chroma_w : left;
    view->data[p] += static_cast<std::ptrdiff_t>(y) * picture->linesize[p] +
                     static_cast<std::ptrdiff_t>(x) * step[p];
  }
  view->format = picture->format;
  view->width = width;
  view->height = height;
  view->sample_aspect_ratio = picture->sample_aspect_ratio;
  view->interlaced_frame = picture->interlaced_frame;
  view->top_field_first = picture->top_field_first;
  view->quality = picture->quality;
  view->pict_type = picture->pict_type;
  return 0;
}

// A band kept in proportion when the input size changes, rounded down to an even number.
int ProportionalBand(int size, int band, int original) {
  if (original <= 0) return 0;
  return static_cast<int>(static_cast<std::int64_t>(size) * band / original) & ~1;
}

// The interlaced DCT and interlaced motion estimation flags.
constexpr int kInterlacedFlags = AV_CODEC_FLAG_INTERLACED_DCT | AV_CODEC_FLAG_INTERLACED_ME;

// The frame-rate sync of one picture: the number of copies to write (0: drop). sync_ipts is the
// input time in encoder ticks; sync_opts the output position, re-based by some rules.
int VideoSyncFrames(int method, bool variableRate, double sync_ipts, std::int64_t& sync_opts) {
  if (method == 0) {
    sync_opts = pl::Round(sync_ipts);
    return 1;
  }
  const double vdelta = sync_ipts - static_cast<double>(sync_opts);
  if (vdelta < -1.1) return 0;
  if (method == 2 || (method < 0 && variableRate)) {
    if (vdelta <= -0.6) return 0;
    if (vdelta > 0.6) sync_opts = pl::Round(sync_ipts);
    return 1;
  }
  if (vdelta > 1.1) return static_cast<int>(std::min<std::int64_t>(pl::Round(vdelta), INT32_MAX));
  return 1;
}

}  // namespace

void TCustomFFmpeg::DoVideoOut(AVFormatContext* os, TAVOutputStream& ost, TAVInputStream& ist,
                               AVFrame* in_picture, int& frame_size) {
  frame_size = 0;
  AVCodecContext* enc = ost.enc();
  const AVCodecContext* dec = ist.dec();
  const TAVInputStream* sync = ost.sync_ist ? ost.sync_ist : &ist;

  // Frame-rate sync: how many copies of this picture the output needs.
  const double sync_ipts = static_cast<double>(sync->pts - Fstart_time) / AV_TIME_BASE /
                           av_q2d(enc->time_base);
  const bool variableRate = os->oformat && (os->oformat->flags & AVFMT_VARIABLE_FPS);
  int nb = VideoSyncFrames(Fvideo_sync_method, variableRate, sync_ipts, ost.sync_opts);
  if (Fvideo_sync_method != 0) {
    if (nb == 0) {
      ++Fnb_frames_drop;
      FShowDupOrDrop = true;
      if (Fverbose > 2) GetFFLogger()->Log(this, llVerbose, "*** drop!");
    } else if (nb > 1) {
      Fnb_frames_dup += nb - 1;
      FShowDupOrDrop = true;
      if (Fverbose > 2) GetFFLogger()->Log(this, llVerbose, "*** %d dup!", {nb - 1});
    }
  }
  const std::int64_t left = static_cast<std::int64_t>(Fmax_frames[AVMEDIA_TYPE_VIDEO]) -
                            ost.frame_number;
  if (left < nb) nb = static_cast<int>(left);
  if (nb <= 0) return;

  // Geometry check: the picture's size and format against those the scaler was made for. The
  // filter graph's pictures have the encoder's size; the decoder's geometry is checked then.
  const bool own = !FEnableFilter;
  const int width = own ? in_picture->width : dec->width;
  const int height = own ? in_picture->height : dec->height;
  const int pix_fmt = own ? in_picture->format : dec->pix_fmt;
  const bool changed = height - (ost.topBand + ost.bottomBand) != ost.resample_height ||
                       width - (ost.leftBand + ost.rightBand) != ost.resample_width ||
                       pix_fmt != ost.resample_pix_fmt;
  if (changed) {
    const char* name = ff::av_get_pix_fmt_name(static_cast<AVPixelFormat>(pix_fmt));
    const String text = pl::Format("Input Stream #%d.%d frame size changed to %dx%d, %s",
                                   {ist.file_index, ist.index, width, height, name});
    GetFFLogger()->Log(this, llQuiet, text);
    if (!ost.video_resample) throw FFmpegException(text);
  }

  const bool rescale = own && ost.video_resample;
  if (rescale && changed) {
    ost.topBand = ProportionalBand(height, ost.original_topBand, ost.original_height);
    ost.bottomBand = ProportionalBand(height, ost.original_bottomBand, ost.original_height);
    ost.leftBand = ProportionalBand(width, ost.original_leftBand, ost.original_width);
    ost.rightBand = ProportionalBand(width, ost.original_rightBand, ost.original_width);
    ost.resample_height = height - ost.topBand - ost.bottomBand;
    ost.resample_width = width - ost.leftBand - ost.rightBand;
    ost.resample_pix_fmt = pix_fmt;
    ff::sws_freeContext(ost.img_resample_ctx);
    ost.img_resample_ctx = nullptr;
    std::int64_t flags = 0;
    if (FOptions.sws_opts && ff::av_opt_get_int(FOptions.sws_opts, "sws_flags", 0, &flags) >= 0)
      Fsws_flags = static_cast<std::uint32_t>(flags);
    if (ost.resample_width > 0 && ost.resample_height > 0)
      ost.img_resample_ctx = ff::sws_getContext(
          ost.resample_width, ost.resample_height, static_cast<AVPixelFormat>(pix_fmt),
          enc->width, enc->height, enc->pix_fmt, static_cast<int>(Fsws_flags), nullptr, nullptr,
          nullptr);
    if (!ost.img_resample_ctx) throw FFmpegException("Cannot get resampling context");
  }

  // Crop (with the bands that fit this picture) as a view of the input picture.
  AVFrame* formatted = in_picture;
  TAVFramePtr cropped;
  if (own && ost.video_crop) {
    cropped = NewFrame();
    if (CropView(cropped.get(), in_picture, ost.topBand, ost.leftBand,
                 width - ost.leftBand - ost.rightBand, height - ost.topBand - ost.bottomBand) < 0) {
      if (Fexit_on_error) throw FFmpegException("error cropping picture");
      GetFFLogger()->Log(this, llError, "error cropping picture");
      return;
    }
    formatted = cropped.get();
  }

  AVFrame* final_picture = formatted;
  if (rescale) {
    AVFrame* dst = ost.pict_tmp;
    // The encoder may still hold the previous picture's buffer.
    const int ret = ff::av_frame_make_writable(dst);
    if (ret < 0) throw FFmpegException(FormatAVError("av_frame_make_writable()", ret));
    ff::sws_scale(ost.img_resample_ctx, formatted->data, formatted->linesize, 0,
                  ost.resample_height, dst->data, dst->linesize);
    final_picture = dst;
  }

  const AVCodecContext* options = FOptions.avcodec_opts[AVMEDIA_TYPE_VIDEO];
  const bool interlaced = options && (options->flags & kInterlacedFlags);
  TAVFramePtr frame = NewFrame();
  for (int i = 0; i < nb; ++i) {
    if (FBroken) break;
    if (i > 0 && !PassPauseGate()) {
      FBroken = true;
      break;
    }
    int ret = ff::av_frame_ref(frame.get(), final_picture);
    if (ret < 0) throw FFmpegException(FormatAVError("av_frame_ref()", ret));
    const TAVFrameUnref release{frame.get()};
    frame->interlaced_frame = in_picture->interlaced_frame;
    if (interlaced)
      frame->top_field_first =
          Ftop_field_first == -1 ? in_picture->top_field_first : Ftop_field_first;
    frame->quality = Fsame_quality ? in_picture->quality : enc->global_quality;
    if (Fme_threshold == 0) frame->pict_type = AV_PICTURE_TYPE_NONE;
    frame->pts = ost.sync_opts;
    TEncodedPackets written;
    EncodeAndWrite(os, ost, frame.get(), &written);
    if (written.count > 0) {
      RunPostHooks(frame.get(), enc, written.last_pts);
      frame_size = written.last_size;
    }
    ++ost.sync_opts;
    ++ost.frame_number;
  }
}

}  // namespace media
