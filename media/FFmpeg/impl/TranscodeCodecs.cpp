// STUB: replaced by its owner.
#include "media/FFmpeg/FFmpeg.h"

namespace media {

void TCustomFFmpeg::OpenEncoders(TTranscodeRun&) { throw FFmpegException("not built: OpenEncoders"); }

void TCustomFFmpeg::OpenDecoders(TTranscodeRun&) { throw FFmpegException("not built: OpenDecoders"); }

void TCustomFFmpeg::WriteHeaders(TTranscodeRun&) { throw FFmpegException("not built: WriteHeaders"); }

void TCustomFFmpeg::DumpStreamMapping(TTranscodeRun&) { throw FFmpegException("not built: DumpStreamMapping"); }

void TCustomFFmpeg::ReopenEncoders(TTranscodeRun&) { throw FFmpegException("not built: ReopenEncoders"); }

void TCustomFFmpeg::CloseEncoders(TTranscodeRun&) { throw FFmpegException("not built: CloseEncoders"); }

void TCustomFFmpeg::CloseDecoders(TTranscodeRun&) { throw FFmpegException("not built: CloseDecoders"); }

}  // namespace media
