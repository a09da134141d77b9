// The post hooks: the preview bitmap event and the preview window.
#include "media/FFmpeg/FFmpeg.h"
#include "media/FFmpeg/Previewer.h"

namespace media {

void TCustomFFmpeg::RunPostHooks(const AVFrame*, const AVCodecContext*, std::int64_t) {}

std::shared_ptr<TPreviewer> TCustomFFmpeg::UpdatePostHooks(TPostHooks value) {
  std::shared_ptr<TPreviewer> dropped;
  if (value == FPostHooks) return dropped;
  if (FPostHooks.Contains(phPreview) && !value.Contains(phPreview))
    dropped = std::move(FPostContext.Previewer);
  FPostHooks = value;
  return dropped;
}

}  // namespace media
