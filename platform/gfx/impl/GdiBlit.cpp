// Blits: BitBlt, StretchBlt, PatBlt, the DIB transfers, AlphaBlend and TransparentBlt. All work
// on raw pixels in device coordinates, clipped by the destination's clip and both surfaces.

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/gfx/impl/CodecCommon.h"
#include "platform/gfx/impl/GdiRaster.h"

namespace pl {

using namespace impl;

namespace {

// A source rectangle on a surface, with how its pixels turn into destination values.
struct Source {
  Surface* surface = nullptr;
  QPoint offset;          // source device → surface
  COLORREF bkColor = 0;   // the source DC's background colour (colour → mono)
};

// A blit's geometry: destination and source rectangles (device coordinates, normalised) and
// whether the source runs backwards in x or y.
struct Geometry {
  QRect dst, src;
  bool flipX = false, flipY = false;
};

// Normalises a (position, extent) pair; a negative extent makes the position the inclusive far
// edge. Returns true when it flipped.
bool Normalise(int* pos, int* extent) {
  if (*extent >= 0) return false;
  *pos = FitInt(std::int64_t(*pos) + *extent + 1);
  *extent = FitInt(-std::int64_t(*extent));
  return true;
}

// The logical rectangle at (x, y) of w × h (w, h >= 0), its far edges kept within the int range.
RECT Span(int x, int y, int w, int h) {
  return {x, y, FitInt(std::int64_t(x) + w), FitInt(std::int64_t(y) + h)};
}

bool MakeGeometry(const Dc& dst, int x, int y, int w, int h, const Dc* srcDc, int sx, int sy,
                  int sw, int sh, Geometry* g) {
  bool fx = Normalise(&x, &w), fy = Normalise(&y, &h);
  const QRect d = dst.ToDevice(Span(x, y, w, h));
  g->dst = d;
  if (srcDc) {
    fx ^= Normalise(&sx, &sw);
    fy ^= Normalise(&sy, &sh);
    g->src = srcDc->ToDevice(Span(sx, sy, sw, sh));
  }
  g->flipX = fx;
  g->flipY = fy;
  return !d.isEmpty();
}

// The source pixel for destination column i of n over a source span of m.
inline int Nearest(int i, int n, int m, bool flip) {
  const int j = int((2 * std::int64_t(i) + 1) * m / (2 * std::int64_t(n)));
  return flip ? m - 1 - j : j;
}

bool NeedsSource(std::uint8_t code) { return ((code >> 2) ^ code) & 0x33; }
bool NeedsPattern(std::uint8_t code) { return ((code >> 4) ^ code) & 0x0F; }

// Walks the visible destination pixels of g, giving each its source pixel (in the source
// surface's coordinates; only pixels inside the source surface are visited).
template <class Visit>
void Walk(Dc& dst, const Geometry& g, const Source* src, Visit visit) {
  const QRegion visible = dst.DeviceClip() & g.dst;
  const QRect bounds = src ? src->surface->Bounds() : QRect();
  for (const QRect& r : visible)
    for (int y = r.top(); y <= r.bottom(); ++y) {
      int syy = 0;
      if (src) {
        syy = g.src.top() + Nearest(y - g.dst.top(), g.dst.height(), g.src.height(), g.flipY) +
              src->offset.y();
        if (syy < bounds.top() || syy > bounds.bottom()) continue;
      }
      for (int x = r.left(); x <= r.right(); ++x) {
        int sxx = 0;
        if (src) {
          sxx = g.src.left() + Nearest(x - g.dst.left(), g.dst.width(), g.src.width(), g.flipX) +
                src->offset.x();
          if (sxx < bounds.left() || sxx > bounds.right()) continue;
        }
        visit(x, y, sxx, syy);
      }
    }
}

// A source pixel as the destination computes with it (GDI colour ↔ mono rules).
std::uint32_t SourceValue(const Source& s, const Dc& dst, const PixelWriter& writer, int x, int y) {
  Surface& surface = *s.surface;
  const bool srcMono = surface.Bpp() == 1;
  if (writer.Mono()) {
    if (srcMono) return surface.Index(x, y) ? 0xFFFFFFFFu : 0u;
    return (surface.Get(x, y) & 0xFFFFFF) == RgbOf(s.bkColor) ? 0xFFFFFFFFu : 0u;
  }
  if (srcMono && !surface.IsDib())
    return RgbOf(surface.Index(x, y) ? dst.state.bkColor : dst.state.textColor);
  return surface.Get(x, y);
}

// The source as seen from the destination: a copy when both share one surface, so that
// overlapping copies read the pixels as they were.
struct SourceHold {
  Source source;
  std::shared_ptr<Surface> copy;
};

void MakeSource(const Dc& dst, const Dc& src, SourceHold* hold) {
  hold->source.surface = src.surface.get();
  hold->source.offset = src.offset;
  hold->source.bkColor = src.state.bkColor;
  src.surface->Image();
  if (src.surface == dst.surface) {
    hold->copy = CloneSurface(*src.surface);
    hold->source.surface = hold->copy.get();
  }
}

// SRCCOPY 1:1 between 32 bpp surfaces: whole rows, the same pixels the general walk writes.
bool CopyRows(Dc& dst, const Geometry& g, const Source& src) {
  Surface& out = *dst.surface;
  Surface& in = *src.surface;
  if (out.Bpp() != 32 || in.Bpp() != 32 || g.flipX || g.flipY || g.src.size() != g.dst.size())
    return false;
  in.Image();
  const QRect bounds = in.Bounds();
  const QRegion visible = dst.DeviceClip() & g.dst;
  for (const QRect& r : visible)
    for (int y = r.top(); y <= r.bottom(); ++y) {
      const int sy = g.src.top() + (y - g.dst.top()) + src.offset.y();
      if (sy < bounds.top() || sy > bounds.bottom()) continue;
      int x0 = r.left(), x1 = r.right();
      const int dx = g.src.left() - g.dst.left() + src.offset.x();  // source x = x + dx
      x0 = std::max(x0, bounds.left() - dx);
      x1 = std::min(x1, bounds.right() - dx);
      if (x0 > x1) continue;
      std::memcpy(out.ScanLine(y + dst.offset.y()) + 4 * std::ptrdiff_t(x0 + dst.offset.x()),
                  in.ScanLine(sy) + 4 * std::ptrdiff_t(x0 + dx), 4 * std::size_t(x1 - x0 + 1));
    }
  return true;
}

// Bytes per pixel of a 24- or 32-bit surface read and written as raw values, else 0.
int RawPixelBytes(Surface& S) {
  const QImage& i = S.Image();
  if (i.format() == QImage::Format_BGR888) return 3;
  return i.depth() == 32 && S.Bpp() == 32 ? 4 : 0;
}

// One pixel of a 24- or 32-bit row as a raw value (a 24-bit pixel as 0x00RRGGBB), and back.
template <int Bytes>
inline std::uint32_t LoadRaw(const uchar* line, std::ptrdiff_t x) {
  std::uint32_t v;
  if constexpr (Bytes == 3) {
    const uchar* p = line + 3 * x;
    v = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16;
  } else {
    std::memcpy(&v, line + 4 * x, 4);
  }
  return v;
}

template <int Bytes>
inline void StoreRaw(uchar* line, std::ptrdiff_t x, std::uint32_t v) {
  if constexpr (Bytes == 3) {
    uchar* p = line + 3 * x;
    p[0] = uchar(v);
    p[1] = uchar(v >> 8);
    p[2] = uchar(v >> 16);
  } else {
    std::memcpy(line + 4 * x, &v, 4);
  }
}

// The rows of one visible rectangle: source columns from `columns` (indexed by x - r.left()), or
// straight from x + dx when null (1:1, not flipped).
template <int In, int Out>
void CopyRowsOf(Dc& dst, const Geometry& g, const Source& src, const QRect& r, const int* columns, int dx) {
  Surface& out = *dst.surface;
  Surface& in = *src.surface;
  const QRect bounds = in.Bounds();
  // 1:1, the columns inside the source are one run.
  int x0 = r.left(), x1 = r.right();
  if (!columns) {
    x0 = std::max(x0, bounds.left() - dx);
    x1 = std::min(x1, bounds.right() - dx);
    if (x0 > x1) return;
  }
  const std::ptrdiff_t ox = dst.offset.x();
  for (int y = r.top(); y <= r.bottom(); ++y) {
    const int sy = g.src.top() + Nearest(y - g.dst.top(), g.dst.height(), g.src.height(), g.flipY) + src.offset.y();
    if (sy < bounds.top() || sy > bounds.bottom()) continue;
    const uchar* in_line = in.ScanLine(sy);
    uchar* out_line = out.ScanLine(y + dst.offset.y());
    if (!columns) {
      for (int x = x0; x <= x1; ++x) StoreRaw<Out>(out_line, x + ox, LoadRaw<In>(in_line, x + dx));
      continue;
    }
    for (int x = x0; x <= x1; ++x) {
      const int sx = columns[x - r.left()];
      if (sx < bounds.left() || sx > bounds.right()) continue;
      StoreRaw<Out>(out_line, x + ox, LoadRaw<In>(in_line, sx));
    }
  }
}

template <int In, int Out>
void CopyScaledAs(Dc& dst, const Geometry& g, const Source& src) {
  const QRegion visible = dst.DeviceClip() & g.dst;
  const bool straight = !g.flipX && g.src.width() == g.dst.width();
  const int dx = g.src.left() - g.dst.left() + src.offset.x();  // straight: source x = x + dx
  std::vector<int> columns;
  for (const QRect& r : visible) {
    if (!straight) {
      columns.resize(std::size_t(r.width()));
      for (int x = r.left(); x <= r.right(); ++x)
        columns[std::size_t(x - r.left())] =
            g.src.left() + Nearest(x - g.dst.left(), g.dst.width(), g.src.width(), g.flipX) + src.offset.x();
    }
    CopyRowsOf<In, Out>(dst, g, src, r, straight ? nullptr : columns.data(), dx);
  }
}

// SRCCOPY between 24- and 32-bit surfaces, stretched or flipped: row by row with the source
// columns worked out once, the same pixels the general walk writes (a 24-bit pixel read as
// 0x00RRGGBB, a 32-bit one as it is).
bool CopyScaled(Dc& dst, const Geometry& g, const Source& src) {
  const int ob = RawPixelBytes(*dst.surface), ib = RawPixelBytes(*src.surface);
  if (!ob || !ib) return false;
  if (ib == 3 && ob == 4) CopyScaledAs<3, 4>(dst, g, src);
  else if (ib == 4 && ob == 4) CopyScaledAs<4, 4>(dst, g, src);
  else if (ib == 3 && ob == 3) CopyScaledAs<3, 3>(dst, g, src);
  else CopyScaledAs<4, 3>(dst, g, src);
  return true;
}

BOOL RopBlit(Dc& dst, const Geometry& g, const Source* src, DWORD rop) {
  const std::uint8_t code = std::uint8_t(rop >> 16);
  Surface& surface = *dst.surface;
  surface.Image();
  if (code == 0xCC && src && CopyRows(dst, g, *src)) return TRUE;
  if (code == 0xCC && src && CopyScaled(dst, g, *src)) return TRUE;
  PixelWriter writer(surface);
  const BrushObject* brush = NeedsPattern(code) ? dst.state.brushObject.get() : nullptr;
  Walk(dst, g, src, [&](int x, int y, int sx, int sy) {
    std::uint32_t p = 0;
    if (brush) {
      std::uint32_t rgb;
      if (!dst.BrushColor(*brush, x, y, &rgb)) rgb = 0;
      p = writer.Prepare(rgb);
    }
    const std::uint32_t s = src ? SourceValue(*src, dst, writer, sx, sy) : 0;
    const int tx = x + dst.offset.x(), ty = y + dst.offset.y();
    const std::uint32_t d = (code == 0xCC || code == 0xF0) ? 0 : writer.Read(tx, ty);
    writer.Write(tx, ty, Rop3(code, p, s, d));
  });
  return TRUE;
}

// The source smoothed to the destination size (HALFTONE), as a surface read 1:1.
std::shared_ptr<Surface> Smoothed(const Source& src, const Geometry& g) {
  QImage part = src.surface->Image().copy(g.src.translated(src.offset));
  if (part.format() == QImage::Format_RGB32) part.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
  else part = part.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QImage scaled = part.scaled(g.dst.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                      .mirrored(g.flipX, g.flipY);
  return std::make_shared<Surface>(std::move(scaled));
}

// Smoothing makes whole copies of both rectangles: beyond the bitmap size limit (an extent far
// past what shows) the nearest pixel is taken instead.
bool CanSmooth(const Geometry& g) {
  auto fits = [](const QRect& r) {
    return ImageSizeAllowed(std::uint64_t(r.width()), std::uint64_t(r.height()), 4);
  };
  return g.src.size() != g.dst.size() && fits(g.src) && fits(g.dst);
}

// A source blit with the destination's stretch mode.
BOOL StretchFrom(Dc& dst, const Geometry& g, const Source& src, DWORD rop) {
  if (dst.state.stretchMode == HALFTONE && CanSmooth(g)) {
    auto smooth = Smoothed(src, g);
    const Source s{smooth.get(), {-g.dst.left(), -g.dst.top()}, src.bkColor};
    return RopBlit(dst, Geometry{g.dst, g.dst, false, false}, &s, rop);
  }
  return RopBlit(dst, g, &src, rop);
}

// srcDc is given when the ROP reads the source, else null.
BOOL StretchCore(Dc& dst, int x, int y, int w, int h, Dc* srcDc, int sx, int sy, int sw, int sh,
                 DWORD rop) {
  Geometry g;
  if (!MakeGeometry(dst, x, y, w, h, srcDc, sx, sy, sw, sh, &g)) return TRUE;
  if (!srcDc) return RopBlit(dst, g, nullptr, rop);
  if (g.src.isEmpty()) return TRUE;
  SourceHold hold;
  MakeSource(dst, *srcDc, &hold);
  return StretchFrom(dst, g, hold.source, rop);
}

}  // namespace

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, DWORD rop) {
  return StretchBlt(dst, x, y, width, height, src, sx, sy, width, height, rop);
}

BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, int sw,
                int sh, DWORD rop) {
  auto d = GetDc(dst);
  if (!d) return FALSE;
  const bool needsSource = NeedsSource(std::uint8_t(rop >> 16));
  auto s = needsSource ? GetDc(src) : nullptr;
  if (needsSource && !s) return FALSE;
  return StretchCore(*d, x, y, width, height, s.get(), sx, sy, sw, sh, rop);
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
  auto d = GetDc(dc);
  if (!d) return FALSE;
  if (NeedsSource(std::uint8_t(rop >> 16))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return StretchCore(*d, x, y, width, height, nullptr, 0, 0, 0, 0, rop);
}

// ---- DIB transfers -------------------------------------------------------------------------

namespace {

// The DIB's scan lines [firstScan, firstScan + lines) (counted in the DIB's own order) as a
// top-down surface; `band` receives their rows in the DIB's top-down coordinates and `firstRow`
// the row that the surface's row 0 stands for. A 24- or 32-bit DIB stored top-down is read where
// it lies: the surface is a view of the band's rows in the caller's bits (no copy; it must not
// outlive the call). Any other DIB is copied into a surface of the full height (firstRow 0), its
// other rows zero.
std::shared_ptr<Surface> DibSurface(const DibLayout& l, const void* bits, int firstScan, int lines,
                                    QRect* band, int* firstRow) {
  const int first = std::max(firstScan, 0);
  const int end = int(std::min<std::int64_t>(std::int64_t(firstScan) + lines, l.height));
  if (!l.bottomUp && (l.bpp == 24 || l.bpp == 32) && first < end) {
    // Only read: the view of the caller's bits never detaches from them.
    auto* start = static_cast<uchar*>(const_cast<void*>(bits)) + qsizetype(first - firstScan) * l.stride;
    QImage view(start, l.width, end - first, l.stride, FormatOfBpp(l.bpp));
    if (!view.isNull()) {
      *band = QRect(0, first, l.width, end - first);
      *firstRow = first;
      return std::make_shared<Surface>(std::move(view), true);
    }
  }
  *firstRow = 0;
  auto s = Surface::Create(l.width, l.height, l.bpp, l.palette, true);
  if (!s) return nullptr;
  const auto* in = static_cast<const uchar*>(bits);
  const qsizetype copy = std::min<qsizetype>(l.stride, s->Stride());
  int top = l.height, bottom = -1;
  for (int k = 0; k < lines; ++k) {
    const int scan = firstScan + k;
    if (scan < 0 || scan >= l.height) continue;
    const int row = l.bottomUp ? l.height - 1 - scan : scan;
    std::memcpy(s->ScanLine(row), in + qsizetype(k) * l.stride, size_t(copy));
    top = std::min(top, row);
    bottom = std::max(bottom, row);
  }
  *band = bottom < top ? QRect() : QRect(0, top, l.width, bottom - top + 1);
  return s;
}

// A DIB source rectangle (origin at the DIB's first row: bottom-left for bottom-up) in the
// top-down surface's coordinates.
QRect DibRect(const DibLayout& l, int sx, int sy, int sw, int sh) {
  const std::int64_t top = l.bottomUp ? std::int64_t(l.height) - sy - sh : std::int64_t(sy);
  const int left = ClampCoord(sx), right = ClampCoord(std::int64_t(sx) + sw);
  const int t = ClampCoord(top), b = ClampCoord(top + sh);
  return QRect(left, t, right - left, b - t);
}

// Draws surface rectangle `from` (top-down coordinates, may carry a flip through negative sizes
// given by the caller) into the DC's logical rectangle.
BOOL DrawSurface(Dc& dst, int x, int y, int w, int h, Surface& s, const QRect& from, bool fx,
                 bool fy, DWORD rop) {
  Geometry g;
  if (!MakeGeometry(dst, x, y, w, h, nullptr, 0, 0, 0, 0, &g)) return TRUE;
  g.src = from;
  g.flipX ^= fx;
  g.flipY ^= fy;
  if (g.src.isEmpty()) return TRUE;
  return StretchFrom(dst, g, Source{&s, {0, 0}, 0}, rop);
}

}  // namespace

int StretchDIBits(HDC dc, int x, int y, int width, int height, int sx, int sy, int sw, int sh,
                  const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
  auto d = GetDc(dc);
  if (!d) return 0;
  DibLayout l;
  if (!bits || !ReadDibLayout(info, usage, &l)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  QRect band;
  int firstRow = 0;
  auto s = DibSurface(l, bits, 0, l.height, &band, &firstRow);
  if (!s) return 0;
  const bool fx = Normalise(&sx, &sw), fy = Normalise(&sy, &sh);
  const QRect from = DibRect(l, sx, sy, sw, sh);
  DrawSurface(*d, x, y, width, height, *s, from.translated(0, -firstRow), fx, fy, rop);
  return FitInt(height < 0 ? -std::int64_t(height) : height);
}

int SetDIBitsToDevice(HDC dc, int x, int y, DWORD width, DWORD height, int sx, int sy,
                      UINT startScan, UINT scanLines, const void* bits, const BITMAPINFO* info,
                      UINT usage) {
  auto d = GetDc(dc);
  if (!d) return 0;
  DibLayout l;
  if (!bits || !ReadDibLayout(info, usage, &l) || width > 0x7FFFFFFF || height > 0x7FFFFFFF ||
      startScan > 0x7FFFFFFF || scanLines > 0x7FFFFFFF) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  QRect band;
  int firstRow = 0;
  auto s = DibSurface(l, bits, int(startScan), int(scanLines), &band, &firstRow);
  if (!s) return 0;
  const QRect request = DibRect(l, sx, sy, int(width), int(height));
  const QRect from = request & band;
  if (from.isEmpty()) return int(scanLines);
  // The part of the destination that the scan lines at hand cover.
  DrawSurface(*d, FitInt(std::int64_t(x) + from.left() - request.left()),
              FitInt(std::int64_t(y) + from.top() - request.top()), from.width(), from.height(), *s,
              from.translated(0, -firstRow), false, false, SRCCOPY);
  return int(scanLines);
}

int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT count, void* bits, BITMAPINFO* info,
              UINT usage) {
  if (!GetDc(dc)) return 0;
  auto s = BitmapSurface(bitmap);
  if (!s) return 0;
  if (!info || usage != DIB_RGB_COLORS || info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  BITMAPINFOHEADER& h = info->bmiHeader;
  if (!bits && h.biBitCount == 0) {
    h.biWidth = s->Width();
    h.biHeight = s->Height();
    h.biPlanes = 1;
    h.biBitCount = WORD(s->Bpp());
    h.biCompression = BI_RGB;
    h.biSizeImage = DWORD(DibStride(std::uint64_t(s->Width()), std::uint64_t(s->Bpp())) * std::uint64_t(s->Height()));
    return 1;
  }
  const int bpp = h.biBitCount;
  const std::int64_t dibHeight = h.biHeight > 0 ? h.biHeight : -std::int64_t(h.biHeight);
  if ((bpp != 24 && bpp != 32) || h.biWidth <= 0 || h.biWidth > kMaxImageSide || dibHeight == 0 ||
      dibHeight > kMaxImageSide || (h.biCompression != BI_RGB && h.biCompression != BI_BITFIELDS)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const qsizetype stride = qsizetype(DibStride(std::uint64_t(h.biWidth), std::uint64_t(bpp)));
  h.biSizeImage = DWORD(stride * dibHeight);
  if (!bits) return 1;
  const int height = s->Height();
  if (start >= UINT(height)) return 0;
  // No more rows than the bitmap has from start, nor than the buffer the header describes.
  const int lines = int(std::min({count, UINT(height) - start, UINT(dibHeight)}));
  const int raw = RawPixelBytes(*s);  // 24 and 32 bpp rows are copied as raw values
  auto* out = static_cast<uchar*>(bits);
  const int copyWidth = std::min(h.biWidth, s->Width());
  for (int k = 0; k < lines; ++k) {
    const int scan = int(start) + k;
    const int row = h.biHeight > 0 ? height - 1 - scan : scan;
    uchar* line = out + qsizetype(k) * stride;
    std::memset(line, 0, size_t(stride));
    const uchar* in = s->ScanLine(row);
    if (raw == bpp / 8) {
      std::memcpy(line, in, std::size_t(copyWidth) * std::size_t(raw));
      continue;
    }
    if (raw == 4) {  // 32 → 24
      for (int x = 0; x < copyWidth; ++x) StoreRaw<3>(line, x, LoadRaw<4>(in, x));
      continue;
    }
    if (raw == 3) {  // 24 → 32, the fourth byte 0
      for (int x = 0; x < copyWidth; ++x) StoreRaw<4>(line, x, LoadRaw<3>(in, x));
      continue;
    }
    for (int x = 0; x < copyWidth; ++x) {
      const std::uint32_t v = s->Get(x, row);
      uchar* p = line + x * (bpp / 8);
      p[0] = uchar(v);
      p[1] = uchar(v >> 8);
      p[2] = uchar(v >> 16);
      if (bpp == 32) p[3] = s->Bpp() == 32 ? uchar(v >> 24) : 0;
    }
  }
  return lines;
}

// ---- Blends --------------------------------------------------------------------------------

namespace {

inline std::uint32_t Channel(std::uint32_t v, int shift) { return (v >> shift) & 0xFF; }

// round(n / d) for non-negative n, clamped to a byte.
inline std::uint32_t DivRound(std::uint64_t n, std::uint64_t d) {
  const std::uint64_t q = (n + d / 2) / d;
  return std::uint32_t(q > 255 ? 255 : q);
}

}  // namespace

BOOL AlphaBlend(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, int sw,
                int sh, BLENDFUNCTION blend) {
  auto d = GetDc(dst);
  auto s = d ? GetDc(src) : nullptr;
  if (!s) return FALSE;
  if (blend.BlendOp != AC_SRC_OVER || width < 0 || height < 0 || sw < 0 || sh < 0 ||
      (blend.AlphaFormat & ~AC_SRC_ALPHA)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Geometry g;
  if (!MakeGeometry(*d, x, y, width, height, s.get(), sx, sy, sw, sh, &g) || g.src.isEmpty())
    return TRUE;
  SourceHold hold;
  MakeSource(*d, *s, &hold);
  Surface& out = *d->surface;
  out.Image();
  const bool srcAlpha = blend.AlphaFormat & AC_SRC_ALPHA;
  const bool srcHasAlpha = hold.source.surface->Bpp() == 32;
  const std::uint64_t k = blend.SourceConstantAlpha;
  Walk(*d, g, &hold.source, [&](int dx, int dy, int px, int py) {
    const std::uint32_t sv = hold.source.surface->Get(px, py);
    const int tx = dx + d->offset.x(), ty = dy + d->offset.y();
    const std::uint32_t dv = out.Get(tx, ty);
    const std::uint64_t a = srcHasAlpha ? Channel(sv, 24) : 255;
    std::uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      const std::uint64_t sc = shift == 24 ? a : Channel(sv, shift);
      const std::uint64_t dc = Channel(dv, shift);
      const std::uint32_t c = srcAlpha ? DivRound(sc * k * 255 + dc * (255 * 255 - a * k), 255 * 255)
                                       : DivRound(sc * k + dc * (255 - k), 255);
      result |= c << shift;
    }
    out.Put(tx, ty, result);
  });
  return TRUE;
}

BOOL TransparentBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy,
                    int sw, int sh, UINT transparentColor) {
  auto d = GetDc(dst);
  auto s = d ? GetDc(src) : nullptr;
  if (!s) return FALSE;
  if (width < 0 || height < 0 || sw < 0 || sh < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Geometry g;
  if (!MakeGeometry(*d, x, y, width, height, s.get(), sx, sy, sw, sh, &g) || g.src.isEmpty())
    return TRUE;
  SourceHold hold;
  MakeSource(*d, *s, &hold);
  Surface& out = *d->surface;
  out.Image();
  PixelWriter writer(out);
  const std::uint32_t key = RgbOf(transparentColor);
  Walk(*d, g, &hold.source, [&](int dx, int dy, int px, int py) {
    if ((hold.source.surface->Get(px, py) & 0xFFFFFF) == key) return;
    writer.Write(dx + d->offset.x(), dy + d->offset.y(), SourceValue(hold.source, *d, writer, px, py));
  });
  return TRUE;
}

}  // namespace pl
