// Coverage masks, raster operations and filling through a DC.

#include "platform/gfx/impl/GdiRaster.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cstring>
#include <cmath>

namespace pl::impl {

// ---- Coverage ------------------------------------------------------------------------------

void Coverage::SetSpan(int y, int x0, int x1, std::uint8_t v) {
  if (y < box_.top() || y > box_.bottom()) return;
  x0 = std::max(x0, box_.left());
  x1 = std::min(x1, box_.right() + 1);
  for (int x = x0; x < x1; ++x) cells_[Offset(x, y)] = v;
}

Coverage Coverage::Outline(int width, int height) const {
  Coverage out(box_);
  width = std::max(width, 1);
  height = std::max(height, 1);
  for (int y = box_.top(); y <= box_.bottom(); ++y)
    for (int x = box_.left(); x <= box_.right(); ++x) {
      if (!At(x, y)) continue;
      bool edge = false;
      for (int d = 1; d <= width && !edge; ++d) edge = !At(x - d, y) || !At(x + d, y);
      for (int d = 1; d <= height && !edge; ++d) edge = !At(x, y - d) || !At(x, y + d);
      if (edge) out.Set(x, y, 1);
    }
  return out;
}

Coverage Coverage::Minus(const Coverage& other) const {
  Coverage out(box_);
  for (int y = box_.top(); y <= box_.bottom(); ++y)
    for (int x = box_.left(); x <= box_.right(); ++x)
      if (At(x, y) && !other.At(x, y)) out.Set(x, y, At(x, y));
  return out;
}

QRegion RegionFromBands(const std::vector<QRect>& rects) {
  std::vector<QRect> out;
  out.reserve(rects.size());
  size_t lastBand = 0, lastCount = 0;  // the band of `out` a new one may extend
  for (size_t i = 0; i < rects.size();) {
    size_t end = i + 1;
    while (end < rects.size() && rects[end].top() == rects[i].top() &&
           rects[end].bottom() == rects[i].bottom())
      ++end;
    const size_t count = end - i;
    bool merge = lastCount == count && out[lastBand].bottom() + 1 == rects[i].top();
    for (size_t k = 0; merge && k < count; ++k)
      merge = out[lastBand + k].left() == rects[i + k].left() &&
              out[lastBand + k].right() == rects[i + k].right();
    if (merge) {
      for (size_t k = 0; k < count; ++k) out[lastBand + k].setBottom(rects[i + k].bottom());
    } else {
      lastBand = out.size();
      lastCount = count;
      out.insert(out.end(), rects.begin() + std::ptrdiff_t(i), rects.begin() + std::ptrdiff_t(end));
    }
    i = end;
  }
  QRegion region;
  if (!out.empty()) region.setRects(out.data(), int(out.size()));
  return region;
}

// ---- Shapes --------------------------------------------------------------------------------

namespace {

// The span [x0, x1) of row `row` (0-based) of an ellipse inscribed in a width × height box.
bool EllipseSpan(int width, int height, int row, int* x0, int* x1) {
  if (width <= 0 || height <= 0 || row < 0 || row >= height) return false;
  const double ry = height / 2.0, rx = width / 2.0;
  const double yc = row + 0.5 - ry;
  const double t = 1.0 - (yc * yc) / (ry * ry);
  if (t <= 0) return false;
  const double dx = rx * std::sqrt(t);
  *x0 = int(std::floor(rx - dx + 0.5));
  *x1 = int(std::floor(rx + dx + 0.5));
  return *x1 > *x0;
}

// The span [x0, x1) of row y of a round rectangle (ellipse when the corner is the whole shape).
bool RoundRectSpan(const QRect& shape, int ellipseW, int ellipseH, int y, int* x0, int* x1) {
  ellipseW = std::clamp(ellipseW, 0, shape.width());
  ellipseH = std::clamp(ellipseH, 0, shape.height());
  if (y < shape.top() || y > shape.bottom()) return false;
  const int half = ellipseH / 2;
  const int fromTop = y - shape.top(), fromBottom = shape.bottom() - y;
  int row = -1;
  if (fromTop < half) row = fromTop;
  else if (fromBottom < half) row = ellipseH - 1 - fromBottom;
  if (row < 0 || ellipseW == 0) {
    *x0 = shape.left();
    *x1 = shape.right() + 1;
    return shape.width() > 0;
  }
  int e0, e1;
  if (!EllipseSpan(ellipseW, ellipseH, row, &e0, &e1)) return false;
  *x0 = shape.left() + e0;
  *x1 = shape.right() + 1 - (ellipseW - e1);
  return *x1 > *x0;
}

}  // namespace

Coverage RoundRectCoverage(const QRect& shape, int ellipseW, int ellipseH, const QRect& limit) {
  Coverage c(shape & limit);
  for (int y = c.Box().top(); y <= c.Box().bottom(); ++y) {
    int x0, x1;
    if (RoundRectSpan(shape, ellipseW, ellipseH, y, &x0, &x1)) c.SetSpan(y, x0, x1, 1);
  }
  return c;
}

Coverage EllipseCoverage(const QRect& shape, const QRect& limit) {
  return RoundRectCoverage(shape, shape.width(), shape.height(), limit);
}

QRegion RoundRectRegion(const QRect& shape, int ellipseW, int ellipseH) {
  std::vector<QRect> rects;
  for (int y = shape.top(); y <= shape.bottom(); ++y) {
    int x0, x1;
    if (RoundRectSpan(shape, ellipseW, ellipseH, y, &x0, &x1)) rects.emplace_back(x0, y, x1 - x0, 1);
  }
  return RegionFromBands(rects);
}

QRegion EllipseRegion(const QRect& shape) {
  return RoundRectRegion(shape, shape.width(), shape.height());
}

Coverage PolygonCoverage(const std::vector<QPoint>& points, bool winding, const QRect& limit) {
  QPolygon polygon;
  for (const QPoint& p : points) polygon << p;
  const QRect box = polygon.boundingRect() & limit;
  Coverage c(box);
  if (box.isEmpty()) return c;
  QImage mask(box.size(), QImage::Format_Grayscale8);
  mask.fill(0);
  {
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.translate(-box.left(), -box.top());
    painter.drawPolygon(polygon, winding ? Qt::WindingFill : Qt::OddEvenFill);
  }
  for (int y = 0; y < box.height(); ++y) {
    const uchar* row = mask.constScanLine(y);
    for (int x = 0; x < box.width(); ++x)
      if (row[x]) c.Set(box.left() + x, box.top() + y, 1);
  }
  return c;
}

void AddLine(Coverage& c, QPoint a, QPoint b, const PenObject& pen, int* phase) {
  // Dash lengths in pixels, on and off alternately.
  static const std::vector<int> kDash{18, 6}, kDot{3, 3}, kDashDot{9, 6, 3, 6},
      kDashDotDot{9, 3, 3, 3, 3, 3};
  const int width = std::clamp(pen.width, 1, kMaxPenWidth);
  const std::vector<int>* pattern = nullptr;
  if (width == 1) {
    switch (pen.style) {
      case PS_DASH: pattern = &kDash; break;
      case PS_DOT: pattern = &kDot; break;
      case PS_DASHDOT: pattern = &kDashDot; break;
      case PS_DASHDOTDOT: pattern = &kDashDotDot; break;
      default: break;
    }
  }
  int period = 0;
  if (pattern)
    for (int n : *pattern) period += n;

  auto plot = [&](int x, int y, std::int64_t step) {
    std::uint8_t v = 1;
    if (pattern) {
      int pos = int((*phase + step) % period);
      for (size_t i = 0; i < pattern->size(); ++i) {
        if (pos < (*pattern)[i]) {
          v = (i % 2 == 0) ? 1 : 2;
          break;
        }
        pos -= (*pattern)[i];
      }
    }
    if (width == 1) {
      if (v == 1 || c.At(x, y) != 1) c.Set(x, y, v);
      return;
    }
    const int r = width / 2;
    const QRect& box = c.Box();
    for (int dy = std::max(-r, box.top() - y); dy <= std::min(r, box.bottom() - y); ++dy)
      for (int dx = std::max(-r, box.left() - x); dx <= std::min(r, box.right() - x); ++dx)
        if ((dx * dx + dy * dy) * 4 <= width * width) c.Set(x + dx, y + dy, 1);
  };

  // Steps k = 0 … n − 1 along the major axis (the end point left out; wide pens include it and
  // have round ends); the minor coordinate is rounded from the exact line. Only the steps whose
  // major coordinate can touch the coverage box are walked, so far-away ends cost nothing.
  const std::int64_t adx = std::abs(std::int64_t(b.x()) - a.x()), ady = std::abs(std::int64_t(b.y()) - a.y());
  const std::int64_t n = std::max(adx, ady);
  const int sx = b.x() >= a.x() ? 1 : -1, sy = b.y() >= a.y() ? 1 : -1;
  const bool xMajor = adx >= ady;
  const std::int64_t last = width > 1 ? n : n - 1;
  const int margin = width / 2 + 1;
  const std::int64_t start = xMajor ? a.x() : a.y();
  const int s = xMajor ? sx : sy;
  const std::int64_t lo = (xMajor ? c.Box().left() : c.Box().top()) - margin;
  const std::int64_t hi = (xMajor ? c.Box().right() : c.Box().bottom()) + margin;
  std::int64_t k0 = s > 0 ? lo - start : start - hi;
  std::int64_t k1 = s > 0 ? hi - start : start - lo;
  k0 = std::max<std::int64_t>(k0, 0);
  k1 = std::min(k1, last);
  const std::int64_t minorSpan = xMajor ? ady : adx;
  for (std::int64_t k = k0; k <= k1; ++k) {
    const std::int64_t minor = n ? (2 * k * minorSpan + n) / (2 * n) : 0;
    const std::int64_t x = a.x() + sx * (xMajor ? k : minor);
    const std::int64_t y = a.y() + sy * (xMajor ? minor : k);
    plot(int(x), int(y), k);
  }
  if (pattern) *phase = int((*phase + n) % period);
}

// ---- Raster operations ---------------------------------------------------------------------

std::uint32_t Rop3(std::uint8_t code, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
  switch (code) {
    case 0xCC: return s;
    case 0xF0: return p;
    case 0x00: return 0;
    case 0xFF: return 0xFFFFFFFFu;
    default: break;
  }
  std::uint32_t r = 0;
  for (int i = 0; i < 8; ++i)
    if ((code >> i) & 1) r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
  return r;
}

std::uint32_t Rop2(int code, std::uint32_t p, std::uint32_t d) {
  if (code == R2_COPYPEN) return p;
  const int table = (code - 1) & 0xF;
  std::uint32_t r = 0;
  for (int i = 0; i < 4; ++i)
    if ((table >> i) & 1) r |= ((i & 2) ? p : ~p) & ((i & 1) ? d : ~d);
  return r;
}

// ---- Filling through a DC ------------------------------------------------------------------

namespace {

template <class ColorAt>
void ForEachVisible(Dc& dc, const QRegion& area, int ropOverride, ColorAt colorAt) {
  Surface& s = *dc.surface;
  s.Image();  // raw access ends the painter
  PixelWriter writer(s);
  const int rop = ropOverride ? ropOverride : dc.state.rop2;
  const QRegion visible = dc.DeviceClip() & area;
  for (const QRect& r : visible) {
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) {
        std::uint32_t p;
        if (!colorAt(x, y, &p)) continue;
        const int sx = x + dc.offset.x(), sy = y + dc.offset.y();
        const std::uint32_t pv = writer.Prepare(p);
        writer.Write(sx, sy, rop == R2_COPYPEN ? pv : Rop2(rop, pv, writer.Read(sx, sy)));
      }
  }
}

bool PaintColor(const Dc& dc, const Paint& paint, int x, int y, std::uint32_t* rgb) {
  if (paint.brush) return dc.BrushColor(*paint.brush, x, y, rgb);
  *rgb = RgbOf(paint.color);
  return true;
}

}  // namespace

void Fill(Dc& dc, const Coverage& c, const Paint& paint) {
  const bool opaque = dc.state.bkMode == OPAQUE;
  const std::uint32_t bk = RgbOf(dc.state.bkColor);
  ForEachVisible(dc, QRegion(c.Box()), paint.rop2, [&](int x, int y, std::uint32_t* rgb) {
    switch (c.At(x, y)) {
      case 1: return PaintColor(dc, paint, x, y, rgb);
      case 2:
        *rgb = bk;
        return opaque;
      default: return false;
    }
  });
}

void FillDeviceRect(Dc& dc, const QRect& r, const Paint& paint) {
  FillDeviceRegion(dc, QRegion(r), paint);
}

void FillDeviceRegion(Dc& dc, const QRegion& region, const Paint& paint) {
  // A solid colour copied onto a 32 or 24 bpp surface: whole spans at once, as Put would write them.
  const int rop = paint.rop2 ? paint.rop2 : dc.state.rop2;
  if (rop == R2_COPYPEN && (!paint.brush || paint.brush->style == BS_SOLID)) {
    QImage& image = dc.surface->Image();
    if (image.depth() == 32) {
      const std::uint32_t value = RgbOf(paint.brush ? paint.brush->color : paint.color);
      for (const QRect& r : dc.DeviceClip() & region) {
        const int x0 = r.left() + dc.offset.x(), y0 = r.top() + dc.offset.y();
        for (int y = 0; y < r.height(); ++y) {
          auto* line = reinterpret_cast<std::uint32_t*>(const_cast<uchar*>(image.constScanLine(y0 + y)));
          std::fill(line + x0, line + x0 + r.width(), value);
        }
      }
      return;
    }
    if (image.format() == QImage::Format_BGR888) {
      const std::uint32_t value = RgbOf(paint.brush ? paint.brush->color : paint.color);
      const uchar pixel[3] = {uchar(value), uchar(value >> 8), uchar(value >> 16)};
      for (const QRect& r : dc.DeviceClip() & region) {
        const int x0 = r.left() + dc.offset.x(), y0 = r.top() + dc.offset.y();
        for (int y = 0; y < r.height(); ++y) {
          uchar* p = const_cast<uchar*>(image.constScanLine(y0 + y)) + 3 * std::ptrdiff_t(x0);
          for (int x = 0; x < r.width(); ++x, p += 3) std::memcpy(p, pixel, 3);
        }
      }
      return;
    }
  }
  ForEachVisible(dc, region, paint.rop2, [&](int x, int y, std::uint32_t* rgb) {
    return PaintColor(dc, paint, x, y, rgb);
  });
}

std::shared_ptr<BrushObject> ResolveBrush(HBRUSH brush) {
  if (brush.Value() >= 1 && brush.Value() <= std::uint64_t(kSysColorCount)) brush = StockSysColorBrush(int(brush.Value()) - 1);
  return GetBrush(brush);
}

QRegion ToDeviceRegion(const Dc& dc, const QRegion& logical) {
  if (dc.state.mapMode == MM_TEXT) {
    const QPoint d = dc.ToDevice(0, 0);
    return logical.translated(d);
  }
  QRegion out;
  for (const QRect& r : logical)
    out += dc.ToDevice(RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1});
  return out;
}

}  // namespace pl::impl
