#pragma once
// Private: the BMP codec (files and packed DIBs) over plain memory images. Pure functions of
// their arguments; any thread. Every failure raises EInvalidGraphic "Bitmap image is not valid".

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Streams.h"
#include "platform/gfx/impl/CodecCommon.h"

namespace pl::impl {

// An uncompressed image of 1, 8, 24 (B,G,R) or 32 (B,G,R,X) bits a pixel; rows top-down, each
// padded to 4 bytes.
struct DibImage {
  int width = 0;
  int height = 0;
  int bitCount = 0;
  // Colour table as 0x00RRGGBB: 2 entries at 1 bit, 256 at 8 bits, none above.
  std::vector<std::uint32_t> palette;
  std::vector<std::uint8_t> bits;

  static std::size_t StrideOf(int width, int bitCount) {
    return static_cast<std::size_t>(DibStride(static_cast<std::size_t>(width), static_cast<std::size_t>(bitCount)));
  }
  std::size_t Stride() const { return StrideOf(width, bitCount); }
  std::uint8_t* Row(int y) { return bits.data() + Stride() * static_cast<std::size_t>(y); }
  const std::uint8_t* Row(int y) const { return bits.data() + Stride() * static_cast<std::size_t>(y); }
};

// True when a width × height image of bitCount bits stays within 32767 a side and 256 MiB.
bool DibSizeAllowed(std::int64_t width, std::int64_t height, int bitCount);

// [[noreturn]] raise of the BMP error text.
[[noreturn]] void RaiseInvalidBitmap();

// One BMP file image from the stream's position; the position ends after its pixel data.
DibImage ReadBmp(TStream& stream);
// A packed DIB: info header, masks, colour table, pixels (a bitmap resource).
DibImage ReadPackedDib(const std::uint8_t* data, std::size_t size);
// An ICO image's DIB: the header's height counts the colour rows and the 1-bit AND mask below.
// `mask` gets the mask rows top-down (1 = transparent), each padded to 4 bytes.
DibImage ReadIconDib(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& mask);

// The BMP file: 14 + 40 header bytes, the full colour table at 1 and 8 bits, bottom-up rows.
std::vector<std::uint8_t> EncodeBmp(const DibImage& image);
// The info header (40 bytes), colour table and bottom-up rows without the file header; with
// `iconMask` (top-down AND rows) the height is doubled and the mask rows follow.
std::vector<std::uint8_t> EncodePackedDib(const DibImage& image, const std::vector<std::uint8_t>* iconMask);

}  // namespace pl::impl
