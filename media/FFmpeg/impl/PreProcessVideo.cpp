// Pre-processing of decoded pictures: deinterlacing and the hooks, on the engine's own copy.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <exception>

#include "media/FFmpeg/FFmpeg.h"
#include "media/FFmpeg/FrameHook.h"
#include "media/FFmpeg/impl/Deinterlace.h"
#include "media/FFmpegLogger/FFmpegLogger.h"

namespace media {

namespace {

// Lets the frame describe `work` (planes in the engine's hook buffer) instead of its decoded
// buffers: the buffer references go, every other property stays.
void PointFrameAt(AVFrame* frame, const TAVPicture& work) {
  for (AVBufferRef*& buf : frame->buf) ff::av_buffer_unref(&buf);
  for (int i = 0; i < frame->nb_extended_buf; ++i) ff::av_buffer_unref(&frame->extended_buf[i]);
  ff::av_freep(&frame->extended_buf);
  frame->nb_extended_buf = 0;
  for (int i = 0; i < AV_NUM_DATA_POINTERS; ++i) {
    frame->data[i] = i < 4 ? work.data[i] : nullptr;
    frame->linesize[i] = i < 4 ? work.linesize[i] : 0;
  }
  frame->extended_data = frame->data;
}

}  // namespace

void TCustomFFmpeg::PreProcessVideo(TAVInputStream& ist, AVFrame* picture) {
  ++FHookFrameNumber;
  const std::int64_t pts = ist.pts;
  if (!Fdo_deinterlace && !FOnCustomHook && !Fusing_vhook) return;

  const auto pix_fmt = static_cast<AVPixelFormat>(picture->format);
  const int width = picture->width;
  const int height = picture->height;
  const int size = ff::av_image_get_buffer_size(pix_fmt, width, height, 1);
  if (size > 0 && (!FHookBuf || size > FHookBufSize)) {
    ff::av_freep(&FHookBuf);
    FHookBuf = static_cast<std::uint8_t*>(ff::av_malloc(static_cast<std::size_t>(size)));
    FHookBufSize = FHookBuf ? size : 0;
  }
  TAVPicture work;
  if (size <= 0 || !FHookBuf ||
      ff::av_image_fill_arrays(work.data, work.linesize, FHookBuf, pix_fmt, width, height, 1) < 0) {
    GetFFLogger()->Log(this, llError, "hook buf malloc error.");
    return;
  }

  const TAVPicture decoded = PictureOf(*picture);
  bool copy = true;
  if (Fdo_deinterlace) {
    copy = Deinterlace(work, decoded, pix_fmt, width, height) < 0;
    // The hooks then get a plain copy: the decoder's buffers may be shared with later pictures.
    if (copy) GetFFLogger()->Log(this, llError, "Deinterlacing failed.");
  }
  if (copy) {
    const std::uint8_t* src[4] = {decoded.data[0], decoded.data[1], decoded.data[2],
                                  decoded.data[3]};
    ff::av_image_copy(work.data, work.linesize, src, decoded.linesize, pix_fmt, width, height);
  }

  // The custom hook wins over the frame-hook libraries.
  if (FOnCustomHook)
    RunCustomHook(work, pix_fmt, width, height, pts);
  else if (Fusing_vhook)
    FrameHookProcess(FFirstHook, &work, pix_fmt, width, height, pts);

  PointFrameAt(picture, work);
}

void TCustomFFmpeg::RunCustomHook(TAVPicture& picture, AVPixelFormat pix_fmt, int width,
                                  int height, std::int64_t pts) {
  TRGBConvertContext& ctx = *FHookContext.Context;
  bool stop = false;
  if (!FrameToBitmap(ctx, picture, pix_fmt, width, height)) {
    GetFFLogger()->Log(this, llError, "Cannot initialize the toRGB conversion context");
    stop = true;
  } else {
    pl::TBitmap* bitmap = ctx.Bitmap.get();
    bool update = true;
    try {
      FOnCustomHook(this, bitmap, FHookFrameNumber, pts, update, stop);
    } catch (const std::exception& e) {
      GetFFLogger()->Log(this, llError, String("Error occurs OnCustomHook: ") + e.what());
      update = false;
    }
    // Only a bitmap still of the picture's size and format can be copied back row by row.
    if (update && (bitmap->Width() != width || bitmap->Height() != height ||
                   bitmap->PixelFormat() != ctx.BMPPixFmt)) {
      GetFFLogger()->Log(this, llError,
                         "OnCustomHook changed the bitmap's size or format: picture not updated");
      update = false;
    }
    if (update) {
      const TAVPicture& rgb = ctx.RGBPictureRef;
      const int lineSize = rgb.linesize[0];
      const auto bytes = static_cast<std::size_t>(std::min(lineSize, bitmap->BytesPerLine()));
      pl::TCanvas* canvas = bitmap->Canvas();
      canvas->Lock();
      for (int r = 0; r < height; ++r)
        std::memcpy(rgb.data[0] + std::ptrdiff_t{r} * lineSize, bitmap->ScanLine(r), bytes);
      canvas->Unlock();
      // A converted copy goes back into the picture (also a BGR24 picture that FrameToBitmap
      // could not use as it was).
      if (rgb.data[0] != picture.data[0]) {
        if (ff::sws_isSupportedOutput(pix_fmt))
          ctx.fromRGB_convert_ctx = ff::sws_getCachedContext(
              ctx.fromRGB_convert_ctx, width, height, ctx.RGBPixFmt, width, height, pix_fmt,
              SWS_BICUBIC, nullptr, nullptr, nullptr);
        if (!ff::sws_isSupportedOutput(pix_fmt) || !ctx.fromRGB_convert_ctx) {
          GetFFLogger()->Log(this, llError, "Cannot initialize the fromRGB conversion context");
          stop = true;
        } else {
          const std::uint8_t* src[4] = {rgb.data[0], rgb.data[1], rgb.data[2], rgb.data[3]};
          ff::sws_scale(ctx.fromRGB_convert_ctx, src, rgb.linesize, 0, height, picture.data,
                        picture.linesize);
        }
      }
    }
  }
  if (stop) {
    FOnCustomHook = nullptr;
    Fusing_vhook = false;
  }
}

}  // namespace media
