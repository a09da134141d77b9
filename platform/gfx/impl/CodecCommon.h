#pragma once
// Private: limits, error texts, byte helpers, the plain 24-bit raster and the bitmap and canvas
// glue shared by the image codecs (BMP, ICO, PNG, JPEG, GIF), the bitmap and the image lists.
// Any thread, on objects it owns.

#include <cstdint>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/gfx/Gdi.h"

namespace pl::impl {

// A side of at most 32767 pixels and at most 256 MiB of decoded pixel data.
constexpr int kMaxImageSide = 32767;
constexpr std::uint64_t kMaxImageBytes = 256ull << 20;

// Bytes in a row of `width` pixels of `bpp` bits: DIB rows are padded to 4 bytes, the rows of
// device-dependent bitmaps (CreateBitmap's bits, BITMAP.bmWidthBytes) to 2.
constexpr std::uint64_t DibStride(std::uint64_t width, std::uint64_t bpp) { return (width * bpp + 31) / 32 * 4; }
constexpr std::uint64_t DdbStride(std::uint64_t width, std::uint64_t bpp) { return (width * bpp + 15) / 16 * 2; }

// The text of a row index outside the image.
constexpr const char* kScanLineOutOfRange = "Scan line index out of range";

// True when width × height pixels of bytesPerPixel bytes stay within the limits (64-bit maths).
inline bool ImageSizeAllowed(std::uint64_t width, std::uint64_t height, std::uint64_t bytesPerPixel) {
  return width >= 1 && height >= 1 && width <= kMaxImageSide && height <= kMaxImageSide &&
         width * height * bytesPerPixel <= kMaxImageBytes;
}

// Raises EInvalidGraphic "<kind> image is not valid (<reason>)".
[[noreturn]] void RaiseInvalidImage(const char* kind, const std::string& reason);

// Little-endian fields of the BMP and ICO formats.
inline std::uint16_t ReadLe16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
inline std::uint32_t ReadLe32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline void AppendLe16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void AppendLe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  AppendLe16(out, v & 0xFFFF);
  AppendLe16(out, v >> 16);
}

// Appends bytes for the C libraries' write callbacks, which must not see an exception: false
// when the memory cannot be had.
inline bool AppendNoThrow(std::vector<std::uint8_t>& out, const std::uint8_t* data, std::size_t count) noexcept {
  try {
    out.insert(out.end(), data, data + count);
    return true;
  } catch (...) {
    return false;
  }
}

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

// The rest of the stream from its position (the position ends at the end); more than the image
// limit raises "<kind> image is not valid (the file is too large)".
std::vector<std::uint8_t> ReadRest(TStream& stream, const char* kind);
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
