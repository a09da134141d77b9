// Loading of frame-hook libraries and the per-engine hook chain.
#include "media/FFmpeg/FrameHook.h"

#include "media/FFmpegLoader/FFmpegBinding.h"

namespace media {

int FrameHookAdd(PFrameHookEntry&, int argc, char*[], int) { return argc < 1 ? -2 : -1; }

void FrameHookProcess(PFrameHookEntry first, TAVPicture* picture, int pix_fmt, int width,
                      int height, std::int64_t pts) {
  for (PFrameHookEntry e = first; e; e = e->next) e->Process(e->ctx, picture, pix_fmt, width, height, pts);
}

void FrameHookRelease(PFrameHookEntry& first) {
  while (first) {
    PFrameHookEntry next = first->next;
    if (first->Release) first->Release(first->ctx);
    ff::av_free(first);
    first = next;
  }
}

}  // namespace media
