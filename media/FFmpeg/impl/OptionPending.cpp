// Option effects whose machinery is set up with the output streams and the frame-hook libraries;
// until those are built into the engine they refuse clearly.

#include "media/FFmpeg/FFmpegOptions.h"
#include "media/FFmpeg/impl/OptionLog.h"

namespace media {

namespace {
[[noreturn]] void NotAvailable(const char* option) {
  throw FFmpegException(String("Not available: option - ") + option);
}
}  // namespace

void TCustomFFmpeg::OptNewVideoStream() { NotAvailable("newvideo"); }
void TCustomFFmpeg::OptNewAudioStream() { NotAvailable("newaudio"); }
void TCustomFFmpeg::OptNewSubtitleStream() { NotAvailable("newsubtitle"); }

int TCustomFFmpeg::FrameHookAdd(const std::vector<String>& args) {
  options::Log(this, llError,
               "Frame-hook libraries are not available: " + (args.empty() ? String() : args[0]));
  return -1;
}

}  // namespace media
