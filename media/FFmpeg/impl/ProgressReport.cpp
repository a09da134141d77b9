// STUB: replaced by its owner.
#include "media/FFmpeg/FFmpeg.h"

namespace media {

void TCustomFFmpeg::PrintReport(TTranscodeRun&, int, bool) { throw FFmpegException("not built: PrintReport"); }

}  // namespace media
