#pragma once
// Media for the conversion-run tests that the other writers do not make: an audio stream with
// packets its decoder refuses, and a transport stream with more streams than a small table holds. Any thread may call it; each call owns what it creates and raises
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

// An MPEG transport stream of `streams` MP2 audio streams, `seconds` long: every stream is a mono
// 32000 Hz 32 kbit/s tone except stream `chosen`, a stereo 44100 Hz 192 kbit/s tone, which the
// library's choice of the best audio stream picks. Loads the libraries first.
String WriteManyAudioStreams(const String& folder, int streams = 23, int chosen = 22,
                             double seconds = 1.0, const String& fileName = "streams.ts");

}  // namespace media::testmedia
