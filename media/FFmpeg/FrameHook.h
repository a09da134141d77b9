#pragma once
// Frame-hook libraries: shared libraries, named by the engine's "vhook" option, that see every
// decoded video picture of a conversion before it is encoded. A library is loaded once per
// process (a process-wide list of loaded paths, never unloaded); each FrameHookAdd makes one
// chain entry with its own hook state. The chain belongs to its engine (FFirstHook):
// FrameHookRelease frees it.
//
// A hook library exports, with C linkage:
//   int  Configure(void** ctx, int argc, char* argv[], int last_slot);  // optional; 0: success
//   void Process(void* ctx, TAVPicture* picture, int pix_fmt, int width, int height,
//                int64_t pts);                                       // required; pts in µs
//   void Release(void* ctx);                                         // optional
// The picture is four plane pointers then four int line sizes; the hook may change its pixels.
// Hook libraries find libraries they depend on through their own run path ($ORIGIN). The loaded-
// library list matches paths exactly. A path with a folder puts that folder in front of PATH
// (":"-separated) unless PATH already contains it; the current folder is never changed.
//
// Threads: FrameHookAdd runs on the thread that sets options (the main thread in practice; the
// loaded-library list is locked). Only the main thread changes PATH: elsewhere that step is
// skipped. FrameHookProcess runs on the engine's conversion thread;
// FrameHookRelease on the thread that resets or destroys the engine.

#include <cstdint>

#include "media/FFmpegLoader/FFUtils.h"

namespace media {

using TFrameHookConfigureFn = int (*)(void** ctx, int argc, char* argv[], int last_slot);
using TFrameHookProcessFn = void (*)(void* ctx, TAVPicture* picture, int pix_fmt, int width,
                                     int height, std::int64_t pts);
using TFrameHookReleaseFn = void (*)(void* ctx);

// One hook of an engine's chain (av_mallocz'ed, freed with av_free).
struct TFrameHookEntry {
  TFrameHookEntry* next;
  TFrameHookConfigureFn Configure;  // null when not exported
  TFrameHookProcessFn Process;
  TFrameHookReleaseFn Release;      // null when not exported
  void* ctx;                        // the hook's own state, set by its Configure
};
using PFrameHookEntry = TFrameHookEntry*;

// Adds the library argv[0] with the arguments argv[1..argc-1] at the end of the chain `first`;
// last_slot is passed on to Configure. Returns 0, -2 (no library named; no "Process"; no
// "Configure" although arguments follow), -1 (the library failed to load), -12 (no memory) or
// -22 (Configure failed); failures are logged through the library log.
int FrameHookAdd(PFrameHookEntry& first, int argc, char* argv[], int last_slot = 63);
// Runs every hook of the chain, first to last, on the picture.
void FrameHookProcess(PFrameHookEntry first, TAVPicture* picture, int pix_fmt, int width,
                      int height, std::int64_t pts);
// Calls each entry's Release once, frees the entries and empties the chain.
void FrameHookRelease(PFrameHookEntry& first);

}  // namespace media
