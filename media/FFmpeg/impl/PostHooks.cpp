// The post hooks: the preview bitmap event and the preview window.
#include "media/FFmpeg/FFmpeg.h"
#include "media/FFmpeg/Previewer.h"
#include "media/FFmpegLogger/FFmpegLogger.h"

namespace media {

// PostHookLock guards only FPostHooks and the previewer pointer: the event and the paint run
// without it, since the paint waits for the main thread, which takes the lock in SetPostHooks.
void TCustomFFmpeg::RunPostHooks(const AVFrame* picture, const AVCodecContext* enc,
                                 std::int64_t pts) {
  TPostHooks ph;
  {
    pl::TCriticalSection::Guard guard(PostHookLock());
    ph = FPostHooks;
  }
  const bool bitmapEvent = ph.Contains(phBitmap) && FOnPreviewBitmap;
  if (!bitmapEvent && !ph.Contains(phPreview)) return;

  const std::int64_t now = ff::av_gettime();
  FPostContext.preview_cur_time = now;
  if (now - FPostContext.preview_last_time <= PreviewInterval) return;
  FPostContext.preview_last_time = FPostContext.preview_cur_time;

  TRGBConvertContext& ctx = *FPostContext.Context;
  const bool converted =
      FrameToBitmap(ctx, PictureOf(*picture), enc->pix_fmt, enc->width, enc->height);
  if (!converted)
    GetFFLogger()->Log(this, llError, "Cannot initialize the toRGB conversion context");

  std::shared_ptr<TPreviewer> painted;  // the previewer of this paint, kept alive through it
  TPostHook failed = phPreview;
  if (bitmapEvent) {
    if (converted) {
      FOnPreviewBitmap(this, ctx.Bitmap.get(), FHookFrameNumber, pts);
      return;
    }
    failed = phBitmap;
  } else {
    if (converted) {
      {
        pl::TCriticalSection::Guard guard(PostHookLock());
        // Previews switched off meanwhile: no window.
        if (!FPostHooks.Contains(phPreview)) return;
        if (!FPostContext.Previewer) FPostContext.Previewer = std::make_shared<TPreviewer>();
        painted = FPostContext.Previewer;
      }
      if (painted->PaintFrame(ctx.Bitmap.get(), FHookFrameNumber, pts)) return;
    }
    failed = phPreview;
  }

  std::shared_ptr<TPreviewer> dropped;  // released after the lock
  pl::TCriticalSection::Guard guard(PostHookLock());
  // A closed window ends only its own previews: one made after the main thread switched previews
  // off and on again stays.
  if (failed == phPreview && painted && FPostContext.Previewer != painted) return;
  TPostHooks value = FPostHooks;
  value.Exclude(failed);
  dropped = UpdatePostHooks(value);
}

std::shared_ptr<TPreviewer> TCustomFFmpeg::UpdatePostHooks(TPostHooks value) {
  std::shared_ptr<TPreviewer> dropped;
  if (value == FPostHooks) return dropped;
  if (FPostHooks.Contains(phPreview) && !value.Contains(phPreview))
    dropped = std::move(FPostContext.Previewer);
  FPostHooks = value;
  return dropped;
}

}  // namespace media
