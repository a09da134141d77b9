#pragma once
// SDL2's entry points as process-wide function-pointer variables (ff::SDL_Init, ...), typed from
// SDL's own headers, null until FFLoader has loaded and bound the lbSDL library and null again
// after its unload. Only the player calls them. The list of names is SDLEntries.h. The variables
// are written only while the loader binds or unbinds SDL and may be read from any thread.
// SDL's audio output (its start, the devices) is the platform's (platform/sys/SdlAudio.h), never
// started through these.

#include <SDL2/SDL.h>

namespace ff {

#define FF_ENTRY(name) extern decltype(&::name) name;
#include "media/FFmpegLoader/SDLEntries.h"
#undef FF_ENTRY

}  // namespace ff
