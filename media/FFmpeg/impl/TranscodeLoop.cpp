// STUB: replaced by its owner.
#include "media/FFmpeg/FFmpeg.h"

namespace media {

void TCustomFFmpeg::Transcode(AVFormatContext**, int, AVFormatContext**, int, TAVStreamMap*, int) { throw FFmpegException("not built: Transcode"); }

void TCustomFFmpeg::TranscodeLoop(TTranscodeRun&) { throw FFmpegException("not built: TranscodeLoop"); }

}  // namespace media
