// The engine's side of the frame-hook option: one more library on the engine's chain.
#include <vector>

#include "media/FFmpeg/FFmpeg.h"
#include "media/FFmpeg/FrameHook.h"

namespace media {

int TCustomFFmpeg::FrameHookAdd(const std::vector<String>& args) {
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (const String& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  return media::FrameHookAdd(FFirstHook, static_cast<int>(args.size()), argv.data());
}

}  // namespace media
