#pragma once
// The display arithmetic of the player: where the picture goes in the drawing area, how a bitmap
// subtitle rectangle blends into a YUV 4:2:0 picture, and the transform size of the audio
// spectrum. Plain functions without state; any thread may call them.

#include <cstdint>

#include "media/FFmpegLoader/FFmpegBinding.h"

namespace media {

struct TDisplayRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool operator==(const TDisplayRect&) const = default;
};

// The centred rectangle, even in both sizes, that shows a picture of picWidth x picHeight with
// sample aspect `sar` in an area of width x height. aspectRatio below 0 fills the area, above 0
// is the shown width / height, 0 keeps the stream's shape (square pixels when sar is unknown).
TDisplayRect PictureRect(int width, int height, float aspectRatio, int picWidth, int picHeight,
                         AVRational sar);

// Blends one bitmap subtitle rectangle (index image in data[0], AYUV palette in data[1], alpha in
// the high byte) into the planes Y, U, V of a W x H picture. The rectangle is clipped to the
// picture, moved inside when it sticks out.
void BlendSubtitleRect(std::uint8_t* const planes[3], const int linesize[3],
                       const AVSubtitleRect& rect, int W, int H);

// The spectrum's transform size: the smallest bits from 1 up with 2^bits >= 2 x height.
int AudioDisplayBits(int height);

}  // namespace media
