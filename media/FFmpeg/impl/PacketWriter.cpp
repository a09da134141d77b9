// STUB: replaced by its owner.
#include "media/FFmpeg/FFmpeg.h"

namespace media {

int TCustomFFmpeg::EncodeAndWrite(AVFormatContext*, TAVOutputStream&, const AVFrame*) { throw FFmpegException("not built: EncodeAndWrite"); }

void TCustomFFmpeg::WriteFrame(AVFormatContext*, AVPacket*, TAVOutputStream&) { throw FFmpegException("not built: WriteFrame"); }

}  // namespace media
