#pragma once
// Where a sound begins in a media file against its picture: for checking that a conversion keeps
// sound and picture together (a source with a beep at a known time, TTestMediaParams::BeepAt).
// Any thread may call it; each call owns everything it opens. Loads the libraries first and
// raises pl::Exception with a clear message when the file cannot be read as needed.

#include "platform/core/String.h"

namespace media::testmedia {

// Seconds from the first picture of `path` (its smallest video time stamp) to the first sample
// of its first audio stream whose first channel reaches `level` of full scale.
double SoundOnsetAfterPicture(const pl::String& path, double level = 0.1);

}  // namespace media::testmedia
