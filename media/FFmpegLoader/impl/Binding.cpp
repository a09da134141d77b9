// The entry-point variables and each library's list of them.

#include "media/FFmpegLoader/impl/Binding.h"

#include "media/FFmpegLoader/FFmpegBinding.h"
#include "media/FFmpegLoader/SDLBinding.h"

namespace ff {

#define FF_ENTRY(name) decltype(&::name) name = nullptr;
#include "media/FFmpegLoader/AVUtilEntries.h"
#include "media/FFmpegLoader/SwResampleEntries.h"
#include "media/FFmpegLoader/AVCodecEntries.h"
#include "media/FFmpegLoader/AVFormatEntries.h"
#include "media/FFmpegLoader/SwScaleEntries.h"
#include "media/FFmpegLoader/AVFilterEntries.h"
#include "media/FFmpegLoader/AVDeviceEntries.h"
#include "media/FFmpegLoader/LibCEntries.h"
#include "media/FFmpegLoader/SDLEntries.h"
#undef FF_ENTRY

}  // namespace ff

namespace media::impl {

// Each entry stores an address (or null) into its variable with the variable's own type.
#define FF_ENTRY(name)                                                                    \
  {#name, [](void* address) { ff::name = reinterpret_cast<decltype(ff::name)>(address); }, \
   []() { return reinterpret_cast<void*>(ff::name); }},

namespace {
const TEntry kAVUtil[] = {
#include "media/FFmpegLoader/AVUtilEntries.h"
};
const TEntry kSwResample[] = {
#include "media/FFmpegLoader/SwResampleEntries.h"
};
const TEntry kAVCodec[] = {
#include "media/FFmpegLoader/AVCodecEntries.h"
};
const TEntry kAVFormat[] = {
#include "media/FFmpegLoader/AVFormatEntries.h"
};
const TEntry kSwScale[] = {
#include "media/FFmpegLoader/SwScaleEntries.h"
};
const TEntry kAVFilter[] = {
#include "media/FFmpegLoader/AVFilterEntries.h"
};
// avdevice's list may be empty; the leading null entry keeps the array valid and is skipped.
const TEntry kAVDevice[] = {
    {nullptr, nullptr, nullptr},
#include "media/FFmpegLoader/AVDeviceEntries.h"
};
const TEntry kLibC[] = {
#include "media/FFmpegLoader/LibCEntries.h"
};
const TEntry kSDL[] = {
#include "media/FFmpegLoader/SDLEntries.h"
};
}  // namespace
#undef FF_ENTRY

// In load order: each library after the ones it needs.
const TLibraryItem kLibraryTable[kLibraryCount] = {
    {avUtil, "avutil", 57, kAVUtil},
    {swResample, "swresample", 4, kSwResample},
    {avCodec, "avcodec", 59, kAVCodec},
    {avFormat, "avformat", 59, kAVFormat},
    {swScale, "swscale", 6, kSwScale},
    {avFilter, "avfilter", 8, kAVFilter},
    {avDevice, "avdevice", 59, std::span(kAVDevice).subspan(1)},
    {myUtil, "c", 6, kLibC},
    {lbSDL, "SDL2-2.0", 0, kSDL},
};

}  // namespace media::impl
