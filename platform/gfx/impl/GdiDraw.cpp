// Shapes with GDI extents, pixels and region painting.

#include <algorithm>
#include <memory>

#include "platform/core/Format.h"

#include "platform/gfx/impl/GdiRaster.h"

namespace pl {

using namespace impl;

namespace {

// The box shapes are rasterised in: the visible area grown by the pen width, so that outlines
// are not cut where the clip is.
QRect RasterLimit(const Dc& dc, int penWidth) {
  const int m = penWidth + 2;
  return dc.DeviceClip().boundingRect().adjusted(-m, -m, m, m);
}

int PenWidth(const PenObject& pen) {
  return pen.style == PS_NULL ? 0 : std::clamp(pen.width, 1, kMaxPenWidth);
}

Paint PenPaint(const PenObject& pen) { return Paint{nullptr, pen.color, 0}; }

// The selected pen with its width in device pixels: MM_LOMETRIC widths are tenths of a millimetre.
std::shared_ptr<const PenObject> DevicePen(const Dc& d) {
  const std::shared_ptr<PenObject>& pen = d.state.penObject;
  if (d.state.mapMode != MM_LOMETRIC || pen->width <= 1) return pen;
  const int w = std::max(1, MulDiv(pen->width, d.surface->Dpi(), 254));
  return std::make_shared<PenObject>(pen->style, w, pen->color);
}

// Fills a filled-shape coverage with the brush inside and the pen on its outline; with a null
// pen, `withoutPen` (the shape one pixel smaller) is filled instead.
template <class MakeShape>
BOOL DrawClosedShape(HDC dc, const RECT& r, MakeShape make) {
  auto d = GetDc(dc);
  if (!d) return FALSE;
  const auto devicePen = DevicePen(*d);
  const PenObject& pen = *devicePen;
  const BrushObject& brush = *d->state.brushObject;
  const QRect shape = d->ToDevice(r);
  const int w = PenWidth(pen);
  const QRect limit = RasterLimit(*d, w);
  if (w == 0) {
    Fill(*d, make(shape.adjusted(0, 0, -1, -1), limit), Paint{&brush});
    return TRUE;
  }
  const Coverage filled = make(shape, limit);
  const Coverage outline = filled.Outline(w, w);
  Fill(*d, filled.Minus(outline), Paint{&brush});
  Fill(*d, outline, PenPaint(pen));
  return TRUE;
}

void FrameDevice(Dc& d, const QRect& r, const Paint& paint) {
  if (r.isEmpty()) return;
  QRegion frame(r);
  frame -= QRegion(r.adjusted(1, 1, -1, -1));
  FillDeviceRegion(d, frame, paint);
}

// The pixels of a region that have every pixel within w to their left and right, and every
// pixel within h above and below, in the region too. Eroding by a, then by s <= 2a + 1, erodes
// by a + s, so doubling steps take O(log w) region operations.
QRegion Eroded(const QRegion& r, int w, int h) {
  const QRect box = r.boundingRect();
  if (w >= box.width() / 2 + 1 || h >= box.height() / 2 + 1) return {};
  auto along = [&r](int extent, bool horizontal) {
    QRegion out = r;
    for (int done = 0, step = 1; done < extent; done += step, step *= 2) {
      step = std::min(step, extent - done);
      out &= out.translated(horizontal ? step : 0, horizontal ? 0 : step) &
             out.translated(horizontal ? -step : 0, horizontal ? 0 : -step);
    }
    return out;
  };
  return along(w, true) & along(h, false);
}

// FillRect and FrameRect: `draw` paints the device rectangle with the brush, whatever the ROP2.
int BrushRect(HDC dc, const RECT* rect, HBRUSH brush, void (*draw)(Dc&, const QRect&, const Paint&)) {
  auto d = GetDc(dc);
  if (!d) return 0;
  auto b = ResolveBrush(brush);
  if (!b || !rect) {
    if (b) SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  draw(*d, d->ToDevice(*rect), Paint{b.get(), 0, R2_COPYPEN});
  return 1;
}

}  // namespace

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) { return BrushRect(dc, rect, brush, FillDeviceRect); }
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) { return BrushRect(dc, rect, brush, FrameDevice); }

BOOL InvertRect(HDC dc, const RECT* rect) {
  auto d = GetDc(dc);
  if (!d || !rect) return FALSE;
  FillDeviceRect(*d, d->ToDevice(*rect), Paint{nullptr, 0, R2_NOT});
  return TRUE;
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
  auto d = GetDc(dc);
  if (!d) return FALSE;
  const auto devicePen = DevicePen(*d);
  const PenObject& pen = *devicePen;
  const BrushObject& brush = *d->state.brushObject;
  const QRect r = d->ToDevice(RECT{left, top, right, bottom});
  const int w = PenWidth(pen);
  if (w == 0) {
    FillDeviceRect(*d, r.adjusted(0, 0, -1, -1), Paint{&brush});
    return TRUE;
  }
  FillDeviceRect(*d, r.adjusted(w, w, -w, -w), Paint{&brush});
  if (r.isEmpty()) return TRUE;
  Coverage outline(r & RasterLimit(*d, w));
  if (w == 1) {
    const QPoint tl = r.topLeft(), tr = r.topRight(), br = r.bottomRight(), bl = r.bottomLeft();
    int phase = 0;
    AddLine(outline, tl, tr, pen, &phase);
    AddLine(outline, tr, br, pen, &phase);
    AddLine(outline, br, bl, pen, &phase);
    AddLine(outline, bl, tl, pen, &phase);
    if (r.width() == 1 || r.height() == 1) outline.Set(br.x(), br.y(), 1);
  } else {
    const QRect inside = r.adjusted(w, w, -w, -w);
    for (int y = outline.Box().top(); y <= outline.Box().bottom(); ++y)
      for (int x = outline.Box().left(); x <= outline.Box().right(); ++x)
        if (!inside.contains(x, y)) outline.Set(x, y, 1);
  }
  Fill(*d, outline, PenPaint(pen));
  return TRUE;
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
  return DrawClosedShape(dc, RECT{left, top, right, bottom}, [](const QRect& s, const QRect& limit) {
    return EllipseCoverage(s, limit);
  });
}

BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height) {
  return DrawClosedShape(dc, RECT{left, top, right, bottom}, [&](const QRect& s, const QRect& limit) {
    return RoundRectCoverage(s, Magnitude(width), Magnitude(height), limit);
  });
}

namespace {

std::vector<QPoint> DevicePoints(const Dc& d, const POINT* points, int count) {
  std::vector<QPoint> out;
  out.reserve(size_t(count));
  for (int i = 0; i < count; ++i) out.push_back(d.ToDevice(points[i].X, points[i].Y));
  return out;
}

void StrokeLines(Dc& d, const std::vector<QPoint>& pts, bool closed) {
  const auto devicePen = DevicePen(d);
  const PenObject& pen = *devicePen;
  const int w = PenWidth(pen);
  if (w == 0 || pts.size() < 2) return;
  QRect box;
  for (const QPoint& p : pts) box |= QRect(p, QSize(1, 1));
  Coverage lines(box.adjusted(-w, -w, w, w) & RasterLimit(d, w));
  int phase = 0;
  for (size_t i = 0; i + 1 < pts.size(); ++i) AddLine(lines, pts[i], pts[i + 1], pen, &phase);
  if (closed) AddLine(lines, pts.back(), pts.front(), pen, &phase);
  Fill(d, lines, PenPaint(pen));
}

}  // namespace

BOOL Polygon(HDC dc, const POINT* points, int count) {
  auto d = GetDc(dc);
  if (!d) return FALSE;
  if (!points || count < 2) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const auto pts = DevicePoints(*d, points, count);
  Fill(*d, PolygonCoverage(pts, false, RasterLimit(*d, 0)), Paint{d->state.brushObject.get()});
  StrokeLines(*d, pts, true);
  return TRUE;
}

BOOL Polyline(HDC dc, const POINT* points, int count) {
  auto d = GetDc(dc);
  if (!d) return FALSE;
  if (!points || count < 2) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  StrokeLines(*d, DevicePoints(*d, points, count), false);
  return TRUE;
}

BOOL LineTo(HDC dc, int x, int y) {
  auto d = GetDc(dc);
  if (!d) return FALSE;
  const POINT from = d->state.penPos;
  StrokeLines(*d, {d->ToDevice(from.X, from.Y), d->ToDevice(x, y)}, false);
  d->state.penPos = {x, y};
  return TRUE;
}

namespace {

// The DC whose pixel (x, y) drawing may touch, with that pixel's place on its surface (raw
// access begun); null otherwise.
std::shared_ptr<Dc> PixelAt(HDC dc, int x, int y, QPoint* at) {
  auto d = GetDc(dc);
  if (!d) return nullptr;
  const QPoint p = d->ToDevice(x, y);
  if (!d->DeviceClip().contains(p)) return nullptr;
  d->surface->Image();
  *at = p + d->offset;
  return d;
}

}  // namespace

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
  QPoint at;
  auto d = PixelAt(dc, x, y, &at);
  if (!d) return CLR_INVALID;
  PixelWriter writer(*d->surface);
  writer.Write(at.x(), at.y(), writer.Prepare(RgbOf(color)));
  return ColorRefOf(d->surface->Get(at.x(), at.y()) & 0xFFFFFF);
}

COLORREF GetPixel(HDC dc, int x, int y) {
  QPoint at;
  auto d = PixelAt(dc, x, y, &at);
  return d ? ColorRefOf(d->surface->Get(at.x(), at.y()) & 0xFFFFFF) : CLR_INVALID;
}

BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush) {
  auto d = GetDc(dc);
  auto r = d ? GetRegion(region) : nullptr;
  auto b = r ? ResolveBrush(brush) : nullptr;
  if (!b) return FALSE;
  FillDeviceRegion(*d, ToDeviceRegion(*d, r->region), Paint{b.get(), 0, R2_COPYPEN});
  return TRUE;
}

BOOL FrameRgn(HDC dc, HRGN region, HBRUSH brush, int width, int height) {
  auto d = GetDc(dc);
  auto r = d ? GetRegion(region) : nullptr;
  auto b = r ? ResolveBrush(brush) : nullptr;
  if (!b) return FALSE;
  if (width <= 0 || height <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const QRegion frame = r->region - Eroded(r->region, width, height);
  FillDeviceRegion(*d, ToDeviceRegion(*d, frame), Paint{b.get(), 0, R2_COPYPEN});
  return TRUE;
}

BOOL PaintRgn(HDC dc, HRGN region) {
  auto d = GetDc(dc);
  auto r = d ? GetRegion(region) : nullptr;
  if (!r) return FALSE;
  FillDeviceRegion(*d, ToDeviceRegion(*d, r->region), Paint{d->state.brushObject.get()});
  return TRUE;
}

BOOL InvertRgn(HDC dc, HRGN region) {
  auto d = GetDc(dc);
  auto r = d ? GetRegion(region) : nullptr;
  if (!r) return FALSE;
  FillDeviceRegion(*d, ToDeviceRegion(*d, r->region), Paint{nullptr, 0, R2_NOT});
  return TRUE;
}

}  // namespace pl
