#pragma once
// Keeps the installed media libraries mapped for the rest of the test process. Some of their
// dependencies allocate when loaded and lose track of it when unloaded, which the leak checker
// would blame on the test; pinned, the loader's own unload still clears every variable and
// releases its handle, but the code stays mapped.

#include <dlfcn.h>

#include "media/FFmpegLoader/FFmpegLoader.h"

namespace media::testing_support {

inline void PinInstalledLibraries() {
  static const bool pinned = [] {
    for (TLibrary lib : {avUtil, swResample, avCodec, avFormat, swScale, avFilter, lbSDL})
      dlopen(TFFmpegLoader::LibraryFileName(lib).c_str(), RTLD_NOW | RTLD_NODELETE);
    return true;
  }();
  (void)pinned;
}

}  // namespace media::testing_support
