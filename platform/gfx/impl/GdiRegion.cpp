// Regions: integer rectangle sets over QRegion.

#include <QPolygon>
#include <algorithm>
#include <cstring>

#include "platform/gfx/impl/GdiRaster.h"

namespace pl::impl {

std::shared_ptr<RegionObject> GetRegion(HRGN h) { return Get<RegionObject>(h, GdiKind::Region); }

HRGN NewRegion(QRegion region) { return MakeHandle<HRGN, RegionObject>(std::move(region)); }

int RegionKind(const QRegion& region) {
  if (region.isEmpty()) return NULLREGION;
  return region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

bool CombineRegions(const QRegion& a, const QRegion& b, int mode, QRegion* out) {
  switch (mode) {
    case RGN_AND: *out = a & b; return true;
    case RGN_OR: *out = a | b; return true;
    case RGN_XOR: *out = a ^ b; return true;
    case RGN_DIFF: *out = a - b; return true;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return false;
  }
}

}  // namespace pl::impl

namespace pl {

using namespace impl;

namespace {

// Shapes wider or taller than this are refused: their regions would be built row by row.
constexpr int kMaxShape = 1 << 16;

// The rectangle with its corners in order, its coordinates within the region limits.
QRect Normalised(int left, int top, int right, int bottom) {
  int l = ClampCoord(left), t = ClampCoord(top), r = ClampCoord(right), b = ClampCoord(bottom);
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  return QRect(l, t, r - l, b - t);
}

// A region rectangle as a half-open RECT.
RECT RectOf(const QRect& q) { return {q.left(), q.top(), q.right() + 1, q.bottom() + 1}; }

bool ShapeOk(const QRect& r) {
  if (r.width() <= kMaxShape && r.height() <= kMaxShape) return true;
  SetLastError(ERROR_INVALID_PARAMETER);
  return false;
}

// Rectangles in the y-x sorted, banded order that QRegion::setRects takes directly.
bool Banded(const std::vector<QRect>& rects) {
  for (size_t i = 1; i < rects.size(); ++i) {
    const QRect& a = rects[i - 1];
    const QRect& b = rects[i];
    const bool sameBand = a.top() == b.top() && a.bottom() == b.bottom();
    if (sameBand ? b.left() <= a.right() : b.top() <= a.bottom()) return false;
  }
  return true;
}

}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  return NewRegion(QRegion(Normalised(left, top, right, bottom)));
}

HRGN CreateRectRgnIndirect(const RECT* r) {
  if (!r) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return {};
  }
  return CreateRectRgn(r->Left, r->Top, r->Right, r->Bottom);
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
  const QRect shape = Normalised(left, top, right, bottom);
  if (!ShapeOk(shape)) return {};
  return NewRegion(EllipseRegion(shape));
}

HRGN CreateEllipticRgnIndirect(const RECT* r) {
  if (!r) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return {};
  }
  return CreateEllipticRgn(r->Left, r->Top, r->Right, r->Bottom);
}

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int width, int height) {
  const QRect shape = Normalised(left, top, right, bottom);
  if (!ShapeOk(shape)) return {};
  return NewRegion(RoundRectRegion(shape, Magnitude(width), Magnitude(height)));
}

HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode) {
  if (!points || count < 2 || (fillMode != ALTERNATE && fillMode != WINDING)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return {};
  }
  QPolygon polygon;
  for (int i = 0; i < count; ++i) polygon << QPoint(ClampCoord(points[i].X), ClampCoord(points[i].Y));
  if (!ShapeOk(polygon.boundingRect())) return {};
  return NewRegion(QRegion(polygon, fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill));
}

HRGN ExtCreateRegion(const void* xform, DWORD count, const RGNDATA* data) {
  if (xform || !data || count < sizeof(RGNDATAHEADER)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return {};
  }
  RGNDATAHEADER h;
  std::memcpy(static_cast<void*>(&h), static_cast<const void*>(data), sizeof h);
  if (h.dwSize != sizeof(RGNDATAHEADER) || h.iType != RDH_RECTANGLES ||
      h.nCount > (count - sizeof(RGNDATAHEADER)) / sizeof(RECT)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return {};
  }
  std::vector<QRect> rects;
  rects.reserve(h.nCount);
  const char* p = reinterpret_cast<const char*>(data) + sizeof(RGNDATAHEADER);
  for (DWORD i = 0; i < h.nCount; ++i) {
    RECT r;
    std::memcpy(&r, p + i * sizeof(RECT), sizeof r);
    const QRect q = Normalised(r.Left, r.Top, r.Right, r.Bottom);
    if (r.Right > r.Left && r.Bottom > r.Top && !q.isEmpty()) rects.push_back(q);
  }
  QRegion region;
  if (Banded(rects)) {
    region = RegionFromBands(rects);
  } else {
    for (const QRect& r : rects) region += r;
  }
  return NewRegion(region);
}

DWORD GetRegionData(HRGN region, DWORD size, RGNDATA* data) {
  auto r = GetRegion(region);
  if (!r) return 0;
  const DWORD n = DWORD(r->region.rectCount());
  const DWORD needed = DWORD(sizeof(RGNDATAHEADER) + n * sizeof(RECT));
  if (!data) return needed;
  if (size < needed) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const QRect b = r->region.boundingRect();
  RGNDATAHEADER h{sizeof(RGNDATAHEADER), RDH_RECTANGLES, n, DWORD(n * sizeof(RECT)),
                  n ? RectOf(b) : RECT{}};
  std::memcpy(static_cast<void*>(data), static_cast<const void*>(&h), sizeof h);
  char* p = reinterpret_cast<char*>(data) + sizeof h;
  for (const QRect& q : r->region) {
    const RECT rect = RectOf(q);
    std::memcpy(p, &rect, sizeof rect);
    p += sizeof rect;
  }
  return size;
}

int CombineRgn(HRGN dst, HRGN a, HRGN b, int mode) {
  auto d = GetRegion(dst);
  auto ra = d ? GetRegion(a) : nullptr;
  if (!ra) return ERROR;
  if (mode == RGN_COPY) {
    d->region = ra->region;
    return RegionKind(d->region);
  }
  auto rb = GetRegion(b);
  if (!rb || !CombineRegions(ra->region, rb->region, mode, &d->region)) return ERROR;
  return RegionKind(d->region);
}

// The region stays within the coordinate limits: what an offset moves past them is cut off.
// Offsets beyond twice the limit move everything out, so they are clamped there first, which
// keeps every sum within the int range.
int OffsetRgn(HRGN region, int dx, int dy) {
  auto r = GetRegion(region);
  if (!r) return ERROR;
  auto fit = [](int d) { return int(std::clamp<std::int64_t>(d, -2 * kCoordLimit, 2 * kCoordLimit)); };
  r->region.translate(fit(dx), fit(dy));
  const QRect space = Normalised(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
  if (!space.contains(r->region.boundingRect())) r->region &= space;
  return RegionKind(r->region);
}

BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
  auto r = GetRegion(region);
  if (!r) return FALSE;
  r->region = QRegion(Normalised(left, top, right, bottom));
  return TRUE;
}

BOOL PtInRegion(HRGN region, int x, int y) {
  auto r = GetRegion(region);
  return r && r->region.contains(QPoint(x, y));
}

BOOL RectInRegion(HRGN region, const RECT* rect) {
  auto r = GetRegion(region);
  if (!r || !rect) return FALSE;
  return r->region.intersects(Normalised(rect->Left, rect->Top, rect->Right, rect->Bottom));
}

int GetRgnBox(HRGN region, RECT* box) {
  auto r = GetRegion(region);
  if (!r || !box) {
    if (r) SetLastError(ERROR_INVALID_PARAMETER);
    return ERROR;
  }
  const QRect b = r->region.boundingRect();
  *box = r->region.isEmpty() ? RECT{} : RectOf(b);
  return RegionKind(r->region);
}

BOOL EqualRgn(HRGN a, HRGN b) {
  auto ra = GetRegion(a);
  auto rb = ra ? GetRegion(b) : nullptr;
  return rb && (ra->region ^ rb->region).isEmpty();
}

}  // namespace pl
