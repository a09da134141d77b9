#pragma once
// Rasterising helpers shared by the drawing and region code: coverage masks of shapes (GDI
// extents, no anti-aliasing), raster operations, and writing a coverage through a DC with its
// clip and ROP2.

#include <QRegion>
#include <cstdint>
#include <vector>

#include "platform/gfx/impl/Dc.h"

namespace pl::impl {

// Which pixels of a box a shape covers (device coordinates). 0 = not covered, 1 = foreground,
// 2 = the gap of a styled pen (drawn in the background colour when the mode is OPAQUE).
class Coverage {
 public:
  Coverage() = default;
  explicit Coverage(QRect box) : box_(box), cells_(size_t(std::max(0, box.width())) * size_t(std::max(0, box.height())), 0) {}
  const QRect& Box() const { return box_; }
  std::uint8_t At(int x, int y) const {
    return box_.contains(x, y) ? cells_[Offset(x, y)] : 0;
  }
  void Set(int x, int y, std::uint8_t v) {
    if (box_.contains(x, y)) cells_[Offset(x, y)] = v;
  }
  void SetSpan(int y, int x0, int x1, std::uint8_t v);  // [x0, x1)
  // Pixels covered here but not within `width`×`height` of the outside (the shape's outline).
  Coverage Outline(int width, int height) const;
  // Covered pixels that are not covered in `other`.
  Coverage Minus(const Coverage& other) const;

 private:
  size_t Offset(int x, int y) const {
    return size_t(y - box_.top()) * size_t(box_.width()) + size_t(x - box_.left());
  }
  QRect box_;
  std::vector<std::uint8_t> cells_;
};

// Filled shapes over [l, r) × [t, b), limited to `limit` (the area that can be seen), as
// coverages for drawing and as regions.
Coverage EllipseCoverage(const QRect& shape, const QRect& limit);
Coverage RoundRectCoverage(const QRect& shape, int ellipseW, int ellipseH, const QRect& limit);
QRegion EllipseRegion(const QRect& shape);
QRegion RoundRectRegion(const QRect& shape, int ellipseW, int ellipseH);
Coverage PolygonCoverage(const std::vector<QPoint>& points, bool winding, const QRect& limit);

// Pens draw at most this wide.
constexpr int kMaxPenWidth = 1024;

// A cosmetic or wide line from a to b, the end point left out (cosmetic) and dashed by the pen
// style; `phase` carries the dash position from one segment to the next.
void AddLine(Coverage& c, QPoint a, QPoint b, const PenObject& pen, int* phase);

// A region from rectangles in y-x sorted, banded order (a band's rectangles share top and
// bottom, do not overlap, and bands do not overlap); equal bands above each other merge, so the
// result is the same as the union of the rectangles.
QRegion RegionFromBands(const std::vector<QRect>& rects);

// Ternary raster operation `code` (the high byte of the ROP's low word) on whole pixels.
std::uint32_t Rop3(std::uint8_t code, std::uint32_t p, std::uint32_t s, std::uint32_t d);
// Binary raster operation R2_* on whole pixels.
std::uint32_t Rop2(int code, std::uint32_t p, std::uint32_t d);

// Writes the pixels of a DC's surface with raster operations, honouring 1 bpp destinations
// (values are then all-zero or all-one words) and palette look-ups.
class PixelWriter {
 public:
  explicit PixelWriter(Surface& s) : s_(s), mono_(s.Bpp() == 1) {}
  bool Mono() const { return mono_; }
  // A colour (0xRRGGBB) as this surface computes with it.
  std::uint32_t Prepare(std::uint32_t rgb) const {
    return mono_ ? (s_.NearestIndex(rgb) ? 0xFFFFFFFFu : 0u) : rgb;
  }
  std::uint32_t Read(int x, int y) const {
    return mono_ ? (s_.Index(x, y) ? 0xFFFFFFFFu : 0u) : s_.Get(x, y);
  }
  void Write(int x, int y, std::uint32_t v) {
    if (mono_) s_.PutIndex(x, y, int(v & 1));
    else s_.Put(x, y, v);
  }

 private:
  Surface& s_;
  bool mono_;
};

// What fills a coverage: a brush (with the DC's brush origin and colours) or a pen colour.
struct Paint {
  const BrushObject* brush = nullptr;
  COLORREF color = 0;
  int rop2 = 0;  // R2_* to use instead of the DC's (FillRect, SetPixel …); 0 = the DC's
};

// The brush a call names: a real brush, or a system colour index + 1 as Win32 allows.
std::shared_ptr<BrushObject> ResolveBrush(HBRUSH brush);
// A region in logical coordinates mapped to device coordinates.
QRegion ToDeviceRegion(const Dc& dc, const QRegion& logical);

// Draws the coverage through the DC: its clip, ROP2 and background mode (for styled pens' gaps
// and hatch gaps). Coverage is in device coordinates.
void Fill(Dc& dc, const Coverage& c, const Paint& paint);
// Fills a device rectangle with a paint through the DC.
void FillDeviceRect(Dc& dc, const QRect& r, const Paint& paint);
// Fills a region (device coordinates) with a paint through the DC.
void FillDeviceRegion(Dc& dc, const QRegion& region, const Paint& paint);

}  // namespace pl::impl
