#pragma once
// Media for the conversion-run tests that the other writers do not make: an audio stream with
// packets its decoder refuses. Any thread may call it; each call owns what it creates and raises
// pl::Exception when a step fails.

#include "platform/core/String.h"

namespace media::testmedia {

using pl::String;

// A NUT file (its demuxer hands packets over unparsed) with one MP2 stream (stereo, 44100 Hz,
// 1152-sample frames): `goodFrames` tone frames, then `badPackets` packets of zero bytes that the
// decoder refuses, then `goodFrames` more; the bad packets keep the timeline (each lasts one
// frame). Loads the libraries first.
String WriteCorruptAudio(const String& folder, int goodFrames = 20, int badPackets = 2,
                         const String& fileName = "corrupt.nut");

}  // namespace media::testmedia
