// STUB: replaced by its owner.
#include "media/FFmpeg/FFmpeg.h"

namespace media {

int TCustomFFmpeg::DecodeInputPacket(TTranscodeRun&, TAVInputStream&, int, const AVPacket*) { throw FFmpegException("not built: DecodeInputPacket"); }

}  // namespace media
