// Glue shared by the image classes: errors, stream and bitmap transfer, alpha drawing, and the
// TPicture file formats.

#include "platform/gfx/ImageCodecs.h"

#include <cstring>

#include "platform/core/Exceptions.h"
#include "platform/gfx/impl/CodecCommon.h"

namespace pl::impl {

void RaiseInvalidImage(const char* kind, const std::string& reason) {
  throw EInvalidGraphic(std::string(kind) + " image is not valid (" + reason + ")");
}

std::vector<std::uint8_t> ReadRest(TStream& stream, const char* kind) {
  const std::int64_t position = stream.Position();
  const std::int64_t size = stream.Size();
  if (position < 0 || size < position) return {};
  if (static_cast<std::uint64_t>(size - position) > kMaxImageBytes)
    RaiseInvalidImage(kind, "the file is too large");
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size - position));
  if (!bytes.empty()) stream.ReadBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
  return bytes;
}

BgrRaster BitmapToBgr(TBitmap& bitmap) {
  BgrRaster raster;
  if (bitmap.Empty()) return raster;
  TBitmap copy;
  TBitmap* source = &bitmap;
  if (bitmap.PixelFormat() != pf24bit) {
    copy.Assign(&bitmap);
    copy.SetPixelFormat(pf24bit);
    source = &copy;
  }
  raster.width = source->Width();
  raster.height = source->Height();
  raster.pixels.resize(raster.Stride() * raster.height);
  for (int y = 0; y < raster.height; ++y)
    std::memcpy(raster.Row(y), source->ScanLine(y), raster.Stride());
  return raster;
}

void BgrToBitmap(const BgrRaster& raster, TBitmap& bitmap) {
  bitmap.SetSize(0, 0);
  bitmap.SetPixelFormat(pf24bit);
  bitmap.SetSize(raster.width, raster.height);
  for (int y = 0; y < raster.height; ++y)
    std::memcpy(bitmap.ScanLine(y), raster.Row(y), raster.Stride());
}

void BlendInto(HDC dc, const TRect& rect, const std::uint8_t* bgra, int width, int height) {
  if (rect.Width() <= 0 || rect.Height() <= 0 || width <= 0 || height <= 0) return;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap || !bits) return;
  std::memcpy(bits, bgra, static_cast<std::size_t>(width) * height * 4);
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, bitmap);
  AlphaBlend(dc, rect.Left, rect.Top, rect.Width(), rect.Height(), memory, 0, 0, width, height,
             BLENDFUNCTION{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA});
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(bitmap);
}

}  // namespace pl::impl
