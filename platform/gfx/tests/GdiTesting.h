#pragma once
// Test helpers for the GDI tests: a memory DC over a 32 bpp DIB section whose pixels the test
// reads and writes directly.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/gfx/Gdi.h"

namespace pl::testing {

class DibCanvas {
 public:
  DibCanvas(int width, int height, std::uint32_t fill = 0x00FFFFFF, int bpp = 32)
      : width_(width), height_(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = WORD(bpp);
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bits_ = static_cast<std::uint8_t*>(bits);
    dc_ = CreateCompatibleDC(nullptr);
    old_ = SelectObject(dc_, bitmap_);
    stride_ = ((width * bpp + 31) / 32) * 4;
    bpp_ = bpp;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) Set(x, y, fill);
  }
  ~DibCanvas() {
    SelectObject(dc_, old_);
    DeleteDC(dc_);
    DeleteObject(bitmap_);
  }
  DibCanvas(const DibCanvas&) = delete;
  DibCanvas& operator=(const DibCanvas&) = delete;

  HDC Dc() const { return dc_; }
  HBITMAP Bitmap() const { return bitmap_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Raw pixel 0xXXRRGGBB (24 bpp: X = 0).
  std::uint32_t At(int x, int y) const {
    GdiFlush();
    const std::uint8_t* p = bits_ + y * stride_ + x * (bpp_ / 8);
    std::uint32_t v = p[0] | (p[1] << 8) | (p[2] << 16);
    if (bpp_ == 32) v |= std::uint32_t(p[3]) << 24;
    return v;
  }
  void Set(int x, int y, std::uint32_t v) {
    std::uint8_t* p = bits_ + y * stride_ + x * (bpp_ / 8);
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
    p[2] = std::uint8_t(v >> 16);
    if (bpp_ == 32) p[3] = std::uint8_t(v >> 24);
  }
  std::uint32_t Rgb(int x, int y) const { return At(x, y) & 0xFFFFFF; }
  // Every pixel's RGB, row by row.
  std::vector<std::uint32_t> Pixels() const {
    std::vector<std::uint32_t> out;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) out.push_back(Rgb(x, y));
    return out;
  }

  // The bounding box of pixels whose RGB differs from `background`; empty when none.
  RECT Extent(std::uint32_t background) const {
    RECT r{width_, height_, 0, 0};
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        if (Rgb(x, y) != background) {
          r.Left = std::min(r.Left, x);
          r.Top = std::min(r.Top, y);
          r.Right = std::max(r.Right, x + 1);
          r.Bottom = std::max(r.Bottom, y + 1);
        }
    return r.Right == 0 ? RECT{} : r;
  }
  int Count(std::uint32_t rgb) const {
    int n = 0;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) n += Rgb(x, y) == rgb;
    return n;
  }

 private:
  int width_, height_, stride_ = 0, bpp_ = 32;
  HBITMAP bitmap_;
  HDC dc_;
  HGDIOBJ old_;
  std::uint8_t* bits_ = nullptr;
};

}  // namespace pl::testing
