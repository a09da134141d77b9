// The video steps of a run: until picture output, filter graphs, hooks and subtitle encoding are
// built into the engine, a run that needs them fails with a clear text; stream copy and audio
// work without them.
#include "media/FFmpeg/FFmpeg.h"

namespace media {

bool TCustomFFmpeg::ConfigureFilters(TTranscodeRun&, TAVInputStream&, TAVOutputStream&) {
  return false;
}

void TCustomFFmpeg::PreProcessVideo(TAVInputStream&, AVFrame*) {}

bool TCustomFFmpeg::GetFilteredVideoPicture(TAVInputStream&) { return false; }

void TCustomFFmpeg::DoVideoOut(AVFormatContext*, TAVOutputStream&, TAVInputStream&, AVFrame*,
                               int& frame_size) {
  frame_size = 0;
  throw FFmpegException("Video encoding is not available");
}

void TCustomFFmpeg::DoVideoStats(TAVOutputStream&, int) {}

void TCustomFFmpeg::DoSubtitleOut(AVFormatContext*, TAVOutputStream&, TAVInputStream&,
                                  AVSubtitle*, std::int64_t) {
  throw FFmpegException("Subtitle encoding is not available");
}

}  // namespace media
