#pragma once
// The GDI object kinds other than DCs, bitmaps and fonts: pens, brushes, regions and icons.
// Objects are immutable after creation except regions (CombineRgn, OffsetRgn, SetRectRgn), which
// their owner's thread changes.

#include <QRegion>
#include <algorithm>
#include <cstdint>
#include <memory>

#include "platform/gfx/Gdi.h"
#include "platform/gfx/impl/Handles.h"
#include "platform/gfx/impl/Surface.h"

namespace pl::impl {

// Device and region coordinates are kept within ±2^28, so that widths and sums of them fit an int.
constexpr std::int64_t kCoordLimit = std::int64_t(1) << 28;
constexpr int ClampCoord(std::int64_t v) { return int(std::clamp(v, -kCoordLimit, kCoordLimit)); }
// v saturated to the int range (sums of logical coordinates and extents).
constexpr int FitInt(std::int64_t v) { return int(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX)); }
// |v| without overflow, for the ellipse sizes of round rectangles (callers clamp it further).
constexpr int Magnitude(int v) { return FitInt(v < 0 ? -std::int64_t(v) : v); }

class PenObject final : public GdiObject {
 public:
  PenObject(UINT style, int width, COLORREF color)
      : GdiObject(GdiKind::Pen), style(style), width(width), color(color) {}
  int Describe(int size, void* buffer) const override;
  UINT style;
  int width;  // at least 1 when drawn
  COLORREF color;
};

class BrushObject final : public GdiObject {
 public:
  BrushObject(UINT style, COLORREF color, int hatch = 0, std::shared_ptr<Surface> pattern = {},
              std::uint64_t patternHandle = 0)
      : GdiObject(GdiKind::Brush), style(style), color(color), hatch(hatch),
        pattern(std::move(pattern)), patternHandle(patternHandle) {}
  int Describe(int size, void* buffer) const override;
  UINT style;
  COLORREF color;
  int hatch;
  std::shared_ptr<Surface> pattern;  // BS_PATTERN: a private copy of the bitmap
  std::uint64_t patternHandle;       // the bitmap it was made from (LOGBRUSH.lbHatch)
};

class RegionObject final : public GdiObject {
 public:
  explicit RegionObject(QRegion r = {}) : GdiObject(GdiKind::Region), region(std::move(r)) {}
  QRegion region;
};

class IconObject final : public GdiObject {
 public:
  IconObject() : GdiObject(GdiKind::Icon) {}
  std::shared_ptr<Surface> mask;   // 1 bpp
  std::shared_ptr<Surface> color;  // may be null
  BOOL isIcon = TRUE;
  DWORD hotX = 0, hotY = 0;
};

std::shared_ptr<PenObject> GetPen(HPEN h);
std::shared_ptr<BrushObject> GetBrush(HBRUSH h);
std::shared_ptr<RegionObject> GetRegion(HRGN h);
HRGN NewRegion(QRegion region);
// The kind of a region as CombineRgn reports it.
int RegionKind(const QRegion& region);
// *out = a `mode` b for RGN_AND, RGN_OR, RGN_XOR and RGN_DIFF; false (and the error set) for
// any other mode.
bool CombineRegions(const QRegion& a, const QRegion& b, int mode, QRegion* out);

// System colour indices run from 0 to kSysColorCount − 1.
constexpr int kSysColorCount = COLOR_MENUBAR + 1;

// Stock objects (created on first use, never deleted): GetStockObject's pens and brushes, the
// system colour brushes and the 1×1 monochrome bitmap of a new memory DC.
HGDIOBJ StockObject(int index);
HBRUSH StockSysColorBrush(int index);
HBITMAP StockBitmap();

// A deep copy of a surface (never shared with the original).
std::shared_ptr<Surface> CloneSurface(Surface& s);

}  // namespace pl::impl
