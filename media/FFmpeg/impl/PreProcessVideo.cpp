// Pre-processing of decoded pictures: deinterlacing and the hooks, on the engine's own copy.
#include "media/FFmpeg/FFmpeg.h"

namespace media {

void TCustomFFmpeg::PreProcessVideo(TAVInputStream&, AVFrame*) { ++FHookFrameNumber; }

void TCustomFFmpeg::RunCustomHook(TAVPicture&, AVPixelFormat, int, int, std::int64_t) {}

}  // namespace media
