// The video filter graph of an encoded video output: buffer source, crop, scale, the user's
// chain, and a sink that accepts only the encoder's pixel format.
#include "media/FFmpeg/FFmpeg.h"

namespace media {

bool TCustomFFmpeg::ConfigureFilters(TTranscodeRun&, TAVInputStream&, TAVOutputStream&) {
  return false;
}

bool TCustomFFmpeg::GetFilteredVideoPicture(TAVInputStream&) { return false; }

}  // namespace media
