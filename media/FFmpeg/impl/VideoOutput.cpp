// Picture output of one video output stream: frame-rate sync, crop, rescale, encoding; and the
// per-frame statistics file.
#include "media/FFmpeg/FFmpeg.h"

namespace media {

void TCustomFFmpeg::DoVideoOut(AVFormatContext*, TAVOutputStream&, TAVInputStream&, AVFrame*,
                               int& frame_size) {
  frame_size = 0;
  throw FFmpegException("Video encoding is not available");
}

void TCustomFFmpeg::DoVideoStats(TAVOutputStream&, int) {}

}  // namespace media
