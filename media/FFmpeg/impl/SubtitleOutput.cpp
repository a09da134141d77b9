// Subtitle encoding of one subtitle output stream.
#include "media/FFmpeg/FFmpeg.h"

namespace media {

void TCustomFFmpeg::DoSubtitleOut(AVFormatContext*, TAVOutputStream&, TAVInputStream&,
                                  AVSubtitle*, std::int64_t) {
  throw FFmpegException("Subtitle encoding is not available");
}

}  // namespace media
