#pragma once
// Private: the image store behind an HIMAGELIST, shared by TCustomImageList and the ImageList_*
// functions. Used by one thread at a time (the list's owner).

#include <cstdint>
#include <vector>

#include "platform/gfx/ImageList.h"
#include "platform/gfx/impl/CodecCommon.h"
#include "platform/gfx/impl/Handles.h"

namespace pl::impl {

// True when images of width × height fit the image limits (sizes below 1 count as 1).
bool ImageListSizeAllowed(int width, int height);

class ImageListObject final : public GdiObject {
 public:
  // Sizes below 1 act as 1; callers check ImageListSizeAllowed first.
  ImageListObject(int width, int height, bool masked);

  int width;
  int height;
  bool masked;
  COLORREF bkColor = CLR_NONE;
  // B,G,R,A rows of width × height; A is 0 (see-through) or 255.
  std::vector<std::vector<std::uint8_t>> images;

  int Count() const { return static_cast<int>(images.size()); }
  // The images cut from a raster (see TCustomImageList::Add); seeThrough (optional) has one byte
  // a raster pixel, non-zero where the pixel is see-through.
  std::vector<std::vector<std::uint8_t>> Cut(const BgrRaster& image,
                                             const std::vector<std::uint8_t>* seeThrough) const;
  // Draws image index (nothing for a bad index) as ImageList_DrawEx describes; disabled images are
  // drawn embossed.
  void Draw(int index, HDC dc, int x, int y, int dx, int dy, COLORREF bk, UINT style,
            bool enabled, COLORREF fg = CLR_NONE) const;
};

// One byte for each pixel of a width × height image: non-zero where the mask raster is white
// (pixels outside the mask are not).
std::vector<std::uint8_t> WhitePixels(const BgrRaster& mask, int width, int height);
// One byte a pixel: non-zero where the raster has the colour (0x00BBGGRR).
std::vector<std::uint8_t> PixelsOfColor(const BgrRaster& image, COLORREF color);
// The colour of the bottom-left pixel (0x00BBGGRR); 0 for an empty raster.
COLORREF BottomLeftColor(const BgrRaster& image);

}  // namespace pl::impl
