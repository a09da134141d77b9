// The frame-hook option's effect; until the frame-hook libraries are built into the engine it
// refuses clearly.

#include "media/FFmpeg/FFmpegOptions.h"
#include "media/FFmpeg/impl/OptionLog.h"

namespace media {

int TCustomFFmpeg::FrameHookAdd(const std::vector<String>& args) {
  options::Log(this, llError,
               "Frame-hook libraries are not available: " + (args.empty() ? String() : args[0]));
  return -1;
}

}  // namespace media
