#pragma once
// Private: limits, error texts, the plain 24-bit raster and the bitmap and canvas glue shared by
// the PNG, JPEG and GIF classes and the image lists. Any thread, on objects it owns.

#include <cstdint>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/gfx/Gdi.h"

namespace pl::impl {

// A side of at most 32767 pixels and at most 256 MiB of decoded pixel data.
constexpr int kMaxImageSide = 32767;
constexpr std::uint64_t kMaxImageBytes = 256ull << 20;

// True when width × height pixels of bytesPerPixel bytes stay within the limits (64-bit maths).
inline bool ImageSizeAllowed(std::uint64_t width, std::uint64_t height, std::uint64_t bytesPerPixel) {
  return width >= 1 && height >= 1 && width <= kMaxImageSide && height <= kMaxImageSide &&
         width * height * bytesPerPixel <= kMaxImageBytes;
}

// Raises EInvalidGraphic "<kind> image is not valid (<reason>)".
[[noreturn]] void RaiseInvalidImage(const char* kind, const std::string& reason);

// Rows of B,G,R bytes, top-down, width * 3 bytes each (no padding).
struct BgrRaster {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
  std::size_t Stride() const { return static_cast<std::size_t>(width) * 3; }
  std::uint8_t* Row(int y) { return pixels.data() + Stride() * static_cast<std::size_t>(y); }
  const std::uint8_t* Row(int y) const { return pixels.data() + Stride() * static_cast<std::size_t>(y); }
};

}  // namespace pl::impl

namespace pl {
class TBitmap;
class TStream;
}  // namespace pl

namespace pl::impl {

// The rest of the stream from its position (the position ends at the end).
std::vector<std::uint8_t> ReadRest(TStream& stream);
// The bitmap's pixels at 24 bits (any format; the bitmap itself is not changed).
BgrRaster BitmapToBgr(TBitmap& bitmap);
// Makes bitmap a pf24bit copy of the raster.
void BgrToBitmap(const BgrRaster& raster, TBitmap& bitmap);
// Blends premultiplied B,G,R,A rows (width * 4 bytes each, top-down) into rect of the DC
// (nearest-pixel scaling): d = s + d * (255 - a) / 255.
void BlendInto(HDC dc, const TRect& rect, const std::uint8_t* bgra, int width, int height);

// Premultiplies one colour channel by alpha with exact /255 rounding.
constexpr std::uint8_t Premultiply(int channel, int alpha) {
  return static_cast<std::uint8_t>((channel * alpha + 127) / 255);
}

}  // namespace pl::impl
