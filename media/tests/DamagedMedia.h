#pragma once
// Damage done to a media file in place, as a download that stopped or a disk that went bad
// leave it: the file still opens, but its pictures are broken. Each function raises
// pl::Exception with a clear message when the file has no picture to damage.
// Any thread may call them; the bound FFmpeg libraries must be loaded.

#include "platform/core/String.h"

namespace media::testmedia {

// Cuts the file in the middle of its first picture that ends past `fraction` of its bytes: its
// last picture is broken, nothing follows it.
void CutInsideAPicture(const pl::String& fileName, double fraction);

// Overwrites the bytes of every picture with zeros where the container keeps them, so that no
// picture decodes while the file reads as before.
void BreakEveryPicture(const pl::String& fileName);

}  // namespace media::testmedia
