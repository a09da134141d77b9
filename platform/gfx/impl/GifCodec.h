#pragma once
// Private: giflib over byte buffers. Decoding reads every frame with its position, delay and
// transparent index; encoding quantises a 24-bit image with giflib's median cut (no
// dithering) and writes one GIF89a frame with no extensions. Any thread.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gfx/impl/CodecCommon.h"

namespace pl::impl {

struct GifFrame {
  int left = 0, top = 0;
  int transparentIndex = -1;  // -1: none
  int delay = 0;              // hundredths of a second
  // The frame's own rectangle in 24-bit colour; `mask` holds 1 where the pixel is the
  // transparent index, else 0 (width * height bytes, empty when there is no transparent index).
  BgrRaster image;
  std::vector<std::uint8_t> mask;
};

struct GifFile {
  int width = 0, height = 0;  // logical screen
  std::vector<GifFrame> frames;
};

// Raises EInvalidGraphic with the reason for malformed or truncated data, or a file without frames.
GifFile DecodeGif(const std::uint8_t* data, std::size_t size);
std::vector<std::uint8_t> EncodeGif(const BgrRaster& image);

}  // namespace pl::impl
