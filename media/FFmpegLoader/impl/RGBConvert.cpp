// Decoded pictures into 24-bit bitmaps.

#include <algorithm>
#include <cstring>

#include "media/FFmpegLoader/FFUtils.h"

namespace media {

TAVPicture PictureOf(const AVFrame& frame) {
  TAVPicture picture;
  for (int i = 0; i < 4; ++i) {
    picture.data[i] = frame.data[i];
    picture.linesize[i] = frame.linesize[i];
  }
  return picture;
}

void ResetRGBConvertContext(TRGBConvertContext& ctx) {
  ctx.Bitmap.reset();
  if (ctx.RGBBuf) ff::av_free(ctx.RGBBuf);
  if (ctx.toRGB_convert_ctx) ff::sws_freeContext(ctx.toRGB_convert_ctx);
  if (ctx.fromRGB_convert_ctx) ff::sws_freeContext(ctx.fromRGB_convert_ctx);
  ctx = TRGBConvertContext{};
}

std::unique_ptr<pl::TBitmap> CreateRGBBitmap(int width, int height, pl::TPixelFormat pixelFormat) {
  auto bitmap = std::make_unique<pl::TBitmap>();
  bitmap->SetPixelFormat(pixelFormat);
  bitmap->SetSize(width, height);
  bitmap->Canvas()->Brush()->SetStyle(pl::bsClear);
  return bitmap;
}

namespace {

// Converts the picture into ctx.RGBPicture; false when the buffer or the scaler cannot be had.
bool ConvertToRGB(TRGBConvertContext& ctx, const TAVPicture& picture, AVPixelFormat pixfmt,
                  int width, int height) {
  // The scaler aborts on formats it does not know, so they are refused here.
  if (!ff::sws_isSupportedInput(pixfmt) || !ff::sws_isSupportedOutput(ctx.RGBPixFmt)) return false;
  const int size = ff::av_image_get_buffer_size(ctx.RGBPixFmt, width, height, 1);
  if (size <= 0) return false;
  if (!ctx.RGBBuf || ctx.RGBBufSize < size) {
    if (ctx.RGBBuf) ff::av_free(ctx.RGBBuf);
    ctx.RGBBufSize = 0;
    ctx.RGBBuf = static_cast<std::uint8_t*>(ff::av_malloc(size));
    if (!ctx.RGBBuf) return false;
    ctx.RGBBufSize = size;
  }
  if (ff::av_image_fill_arrays(ctx.RGBPicture.data, ctx.RGBPicture.linesize, ctx.RGBBuf,
                               ctx.RGBPixFmt, width, height, 1) < 0)
    return false;
  ctx.toRGB_convert_ctx =
      ff::sws_getCachedContext(ctx.toRGB_convert_ctx, width, height, pixfmt, width, height,
                               ctx.RGBPixFmt, SWS_BICUBIC, nullptr, nullptr, nullptr);
  if (!ctx.toRGB_convert_ctx) return false;
  if (ff::sws_scale(ctx.toRGB_convert_ctx, picture.data, picture.linesize, 0, height,
                    ctx.RGBPicture.data, ctx.RGBPicture.linesize) <= 0)
    return false;
  ctx.RGBPictureRef = ctx.RGBPicture;
  return true;
}

}  // namespace

bool FrameToBitmap(TRGBConvertContext& ctx, const TAVPicture& picture, AVPixelFormat pixfmt,
                   int width, int height) {
  if (width <= 0 || height <= 0 || !picture.data[0]) return false;
  if (!ctx.Bitmap) ctx.Bitmap = CreateRGBBitmap(width, height, ctx.BMPPixFmt);
  pl::TCanvas* canvas = ctx.Bitmap->Canvas();
  canvas->Lock();
  try {
    ctx.Bitmap->SetSize(width, height);
    const bool convert = pixfmt != ctx.RGBPixFmt || width % 2 != 0 || height % 2 != 0 ||
                         picture.linesize[0] != ctx.Bitmap->BytesPerLine();
    bool ok = true;
    if (convert)
      ok = ConvertToRGB(ctx, picture, pixfmt, width, height);
    else
      ctx.RGBPictureRef = picture;
    if (ok) {
      const int lineSize = ctx.RGBPictureRef.linesize[0];
      const int bytes = std::min(lineSize, ctx.Bitmap->BytesPerLine());
      for (int r = 0; r < height; ++r)
        std::memcpy(ctx.Bitmap->ScanLine(r), ctx.RGBPictureRef.data[0] + std::ptrdiff_t{r} * lineSize,
                    bytes);
    }
    canvas->Unlock();
    return ok;
  } catch (...) {
    canvas->Unlock();
    throw;
  }
}

}  // namespace media
