// STUB: replaced by its owner.
#include "media/FFmpeg/FFmpeg.h"

namespace media {

void TCustomFFmpeg::SetUpTranscode(TTranscodeRun&) { throw FFmpegException("not built: SetUpTranscode"); }

void TCustomFFmpeg::BuildInputStreams(TTranscodeRun&) { throw FFmpegException("not built: BuildInputStreams"); }

void TCustomFFmpeg::BuildOutputStreams(TTranscodeRun&) { throw FFmpegException("not built: BuildOutputStreams"); }

void TCustomFFmpeg::MapOutputStreams(TTranscodeRun&) { throw FFmpegException("not built: MapOutputStreams"); }

int TCustomFFmpeg::MapStreamByMap(TTranscodeRun&, const TAVOutputStream&, int) { throw FFmpegException("not built: MapStreamByMap"); }

int TCustomFFmpeg::FindSourceStream(TTranscodeRun&, const TAVOutputStream&, int) { throw FFmpegException("not built: FindSourceStream"); }

void TCustomFFmpeg::SetupOutputCodecs(TTranscodeRun&) { throw FFmpegException("not built: SetupOutputCodecs"); }

void TCustomFFmpeg::SetupStreamCopy(TTranscodeRun&, TAVOutputStream&) { throw FFmpegException("not built: SetupStreamCopy"); }

void TCustomFFmpeg::SetupEncoding(TTranscodeRun&, TAVOutputStream&, int) { throw FFmpegException("not built: SetupEncoding"); }

void TCustomFFmpeg::OpenPassLogFile(TAVOutputStream&, int) { throw FFmpegException("not built: OpenPassLogFile"); }

void TCustomFFmpeg::InitInputPts(TTranscodeRun&) { throw FFmpegException("not built: InitInputPts"); }

void TCustomFFmpeg::ApplyMetadataMaps(TTranscodeRun&) { throw FFmpegException("not built: ApplyMetadataMaps"); }

void TCustomFFmpeg::CopyAllChapters(TTranscodeRun&) { throw FFmpegException("not built: CopyAllChapters"); }

void TCustomFFmpeg::CopyChapters(AVFormatContext*, int, AVFormatContext*) { throw FFmpegException("not built: CopyChapters"); }

void TCustomFFmpeg::FreeTranscodeTables(TTranscodeRun&) { throw FFmpegException("not built: FreeTranscodeTables"); }

void TCustomFFmpeg::ClearNoPacket(TTranscodeRun&) { throw FFmpegException("not built: ClearNoPacket"); }

}  // namespace media
