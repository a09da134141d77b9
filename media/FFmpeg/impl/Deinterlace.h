#pragma once
// The engine's deinterlacer: a vertical 5-tap low-pass filter (-1, 4, 2, 4, -1 over 8) that keeps
// the lines of the top field and rebuilds every line of the bottom field from its neighbours.
// It takes the planar 8-bit YUV formats (and GRAY8) whose width and height are multiples of 4.
// Pure function over caller-owned planes; any thread.

#include "media/FFmpegLoader/FFUtils.h"

namespace media {

// Writes the deinterlaced `src` (pix_fmt, width x height) into `dst`, whose planes are laid out
// for the same format and size and must not overlap `src`. Lines beyond the picture's edges
// repeat the edge lines; results are clamped to 0..255. Returns 0, or a negative error code (and
// writes nothing) for another format or a size that is not a multiple of 4.
int Deinterlace(const TAVPicture& dst, const TAVPicture& src, AVPixelFormat pix_fmt, int width,
                int height);

}  // namespace media
