// STUB: replaced by its owner.
#include "media/FFmpeg/FFmpeg.h"

namespace media {

void TCustomFFmpeg::do_audio_out(AVFormatContext*, TAVOutputStream&, TAVInputStream&, const std::uint8_t*, int) { throw FFmpegException("not built: do_audio_out"); }

void TCustomFFmpeg::AdjustVolume(std::int16_t*, int, int) { throw FFmpegException("not built: AdjustVolume"); }

void TCustomFFmpeg::FlushAudioOutput(AVFormatContext*, TAVOutputStream&) { throw FFmpegException("not built: FlushAudioOutput"); }

}  // namespace media
