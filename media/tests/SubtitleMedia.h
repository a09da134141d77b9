#pragma once
// Media for the subtitle-output tests: a Matroska file whose only stream holds bitmap subtitles
// (DVD subtitles made from synthetic pictures with a four-colour palette). Any thread may call
// it; each call owns what it creates and raises pl::Exception when a step fails.

#include <cstdint>

#include "platform/core/String.h"

namespace media::testmedia {

// One bitmap cue: shown from StartMs for DurationMs.
struct TBitmapCue {
  std::int64_t StartMs;
  std::uint32_t DurationMs;
};

// The cues WriteBitmapSubtitles writes, in order. DVD subtitles keep times in steps of
// 1024/90000 s; these durations are whole steps, so they come back exactly.
inline constexpr TBitmapCue kBitmapCues[] = {{500, 1024}, {2000, 2048}};

// Writes folder/fileName with one dvd_subtitle stream holding kBitmapCues and returns its full
// path. Loads the libraries first.
pl::String WriteBitmapSubtitles(const pl::String& folder,
                                const pl::String& fileName = "bitmap_subs.mkv");

}  // namespace media::testmedia
