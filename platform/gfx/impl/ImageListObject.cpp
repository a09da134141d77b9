// The image store behind an HIMAGELIST and its drawing.

#include "platform/gfx/impl/ImageListObject.h"

#include <algorithm>

namespace pl::impl {

namespace {
constexpr std::uint32_t kWhite = 0xFFFFFF;

void PutPixel(std::vector<std::uint8_t>& bgra, int width, int x, int y, COLORREF color) {
  std::uint8_t* p = bgra.data() + (static_cast<std::size_t>(y) * width + x) * 4;
  p[0] = static_cast<std::uint8_t>(GetBValue(color));
  p[1] = static_cast<std::uint8_t>(GetGValue(color));
  p[2] = static_cast<std::uint8_t>(GetRValue(color));
  p[3] = 255;
}

COLORREF ColorAt(const BgrRaster& r, int x, int y) {
  const std::uint8_t* p = r.Row(y) + x * 3;
  return RGB(p[2], p[1], p[0]);
}
}  // namespace

bool ImageListSizeAllowed(int width, int height) {
  return ImageSizeAllowed(static_cast<std::uint64_t>(std::max(width, 1)),
                          static_cast<std::uint64_t>(std::max(height, 1)), 4);
}

ImageListObject::ImageListObject(int width, int height, bool masked)
    : GdiObject(GdiKind::ImageList), width(std::max(width, 1)), height(std::max(height, 1)),
      masked(masked) {}

std::vector<std::vector<std::uint8_t>> ImageListObject::Cut(
    const BgrRaster& image, const std::vector<std::uint8_t>* seeThrough) const {
  std::vector<std::vector<std::uint8_t>> cut;
  if (image.width <= 0 || image.height <= 0) return cut;
  const int count = std::max(1, image.width / width);
  for (int i = 0; i < count; ++i) {
    std::vector<std::uint8_t> bgra(static_cast<std::size_t>(width) * height * 4, 0);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const int sx = i * width + x;
        std::uint8_t* p = bgra.data() + (static_cast<std::size_t>(y) * width + x) * 4;
        if (sx >= image.width || y >= image.height) {
          p[3] = masked ? 0 : 255;
          continue;
        }
        std::copy_n(image.Row(y) + sx * 3, 3, p);
        const bool clear = seeThrough && (*seeThrough)[static_cast<std::size_t>(y) * image.width + sx];
        p[3] = masked && clear ? 0 : 255;
      }
    }
    cut.push_back(std::move(bgra));
  }
  return cut;
}

void ImageListObject::Draw(int index, HDC dc, int x, int y, int dx, int dy, COLORREF bk,
                           UINT style, bool enabled, COLORREF fg) const {
  if (index < 0 || index >= Count()) return;
  const int w = dx > 0 ? std::min(dx, width) : width;
  const int h = dy > 0 ? std::min(dy, height) : height;
  const std::vector<std::uint8_t>& image = images[index];
  auto source = [&](int px, int py) { return image.data() + (static_cast<std::size_t>(py) * width + px) * 4; };
  if (enabled) {
    const bool fill = !(style & ILD_TRANSPARENT) && bk != CLR_NONE;
    // The tint: a half (BLEND50) or a quarter (BLEND25) of the way to fg.
    const int tint = fg == CLR_NONE ? 0 : (style & ILD_BLEND50) ? 2 : (style & ILD_BLEND25) ? 1 : 0;
    const COLORREF tintColor = fg == CLR_DEFAULT ? GetSysColor(COLOR_HIGHLIGHT) : fg;
    const std::uint8_t tintBgr[3] = {std::uint8_t(tintColor >> 16), std::uint8_t(tintColor >> 8), std::uint8_t(tintColor)};
    std::vector<std::uint8_t> bgra(static_cast<std::size_t>(w) * h * 4, 0);
    for (int py = 0; py < h; ++py) {
      for (int px = 0; px < w; ++px) {
        const std::uint8_t* s = source(px, py);
        if (s[3] != 0) {
          std::uint8_t* d = bgra.data() + (static_cast<std::size_t>(py) * w + px) * 4;
          std::copy_n(s, 3, d);
          for (int k = 0; k < 3 && tint; ++k)
            d[k] = std::uint8_t(tint == 2 ? (d[k] + tintBgr[k]) / 2 : (3 * d[k] + tintBgr[k]) / 4);
          d[3] = 255;
        } else if (fill) {
          PutPixel(bgra, w, px, py, bk);
        }
      }
    }
    BlendInto(dc, Bounds(x, y, w, h), bgra.data(), w, h);
    return;
  }
  // Disabled: the silhouette is every visible pixel that is not white; it is drawn in the button
  // highlight colour one pixel down and right, then in the button shadow colour in place.
  const int w1 = w + 1, h1 = h + 1;
  std::vector<std::uint8_t> bgra(static_cast<std::size_t>(w1) * h1 * 4, 0);
  auto ink = [&](int px, int py) {
    const std::uint8_t* s = source(px, py);
    return s[3] != 0 && RGB(s[2], s[1], s[0]) != kWhite;
  };
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px)
      if (ink(px, py)) PutPixel(bgra, w1, px + 1, py + 1, GetSysColor(COLOR_BTNHIGHLIGHT));
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px)
      if (ink(px, py)) PutPixel(bgra, w1, px, py, GetSysColor(COLOR_BTNSHADOW));
  BlendInto(dc, Bounds(x, y, w1, h1), bgra.data(), w1, h1);
}

std::vector<std::uint8_t> WhitePixels(const BgrRaster& mask, int width, int height) {
  std::vector<std::uint8_t> clear(static_cast<std::size_t>(std::max(width, 0)) * std::max(height, 0), 0);
  for (int y = 0; y < std::min(height, mask.height); ++y)
    for (int x = 0; x < std::min(width, mask.width); ++x)
      clear[static_cast<std::size_t>(y) * width + x] = ColorAt(mask, x, y) == kWhite;
  return clear;
}

std::vector<std::uint8_t> PixelsOfColor(const BgrRaster& image, COLORREF color) {
  std::vector<std::uint8_t> clear(static_cast<std::size_t>(image.width) * image.height, 0);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      clear[static_cast<std::size_t>(y) * image.width + x] = ColorAt(image, x, y) == (color & kWhite);
  return clear;
}

COLORREF BottomLeftColor(const BgrRaster& image) {
  return image.width > 0 && image.height > 0 ? ColorAt(image, 0, image.height - 1) : 0;
}

}  // namespace pl::impl
