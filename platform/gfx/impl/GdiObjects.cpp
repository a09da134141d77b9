// Pens, brushes, stock objects, bitmaps and the object calls (DeleteObject, GetObject …).

#include <cstring>
#include <mutex>

#include "platform/gfx/impl/Dc.h"

namespace pl::impl {

int PenObject::Describe(int size, void* buffer) const {
  if (!buffer) return int(sizeof(LOGPEN));
  if (size < int(sizeof(LOGPEN))) return 0;
  const LOGPEN lp{style, {width, 0}, color};
  std::memcpy(buffer, &lp, sizeof lp);
  return int(sizeof lp);
}

int BrushObject::Describe(int size, void* buffer) const {
  if (!buffer) return int(sizeof(LOGBRUSH));
  if (size < int(sizeof(LOGBRUSH))) return 0;
  const LOGBRUSH lb{style, color,
                    style == BS_PATTERN ? std::uintptr_t(patternHandle) : std::uintptr_t(hatch)};
  std::memcpy(buffer, &lb, sizeof lb);
  return int(sizeof lb);
}

std::shared_ptr<PenObject> GetPen(HPEN h) { return Get<PenObject>(h, GdiKind::Pen); }
std::shared_ptr<BrushObject> GetBrush(HBRUSH h) { return Get<BrushObject>(h, GdiKind::Brush); }

std::shared_ptr<Surface> CloneSurface(Surface& s) {
  return std::make_shared<Surface>(s.Image().copy(), s.IsDib());
}

namespace {

struct StockEntry {
  int index;
  GdiKind kind;
  UINT style;
  COLORREF color;
};

// GetStockObject's pens and brushes.
constexpr StockEntry kStock[] = {
    {WHITE_BRUSH, GdiKind::Brush, BS_SOLID, 0xFFFFFF}, {LTGRAY_BRUSH, GdiKind::Brush, BS_SOLID, 0xC0C0C0},
    {GRAY_BRUSH, GdiKind::Brush, BS_SOLID, 0x808080},  {DKGRAY_BRUSH, GdiKind::Brush, BS_SOLID, 0x404040},
    {BLACK_BRUSH, GdiKind::Brush, BS_SOLID, 0x000000}, {NULL_BRUSH, GdiKind::Brush, BS_NULL, 0},
    {WHITE_PEN, GdiKind::Pen, PS_SOLID, 0xFFFFFF},     {BLACK_PEN, GdiKind::Pen, PS_SOLID, 0x000000},
    {NULL_PEN, GdiKind::Pen, PS_NULL, 0},
};

struct StockObjects {
  HGDIOBJ byIndex[NULL_PEN + 1];
  HBRUSH sysBrushes[kSysColorCount];
  HBITMAP bitmap;
};

std::uint64_t RegisterStock(std::shared_ptr<GdiObject> o) {
  o->stock = true;
  return Register(std::move(o));
}

const StockObjects& Stock() {
  static const StockObjects stock = [] {
    StockObjects s{};
    for (const StockEntry& e : kStock) {
      if (e.kind == GdiKind::Pen)
        s.byIndex[e.index] = HGDIOBJ(RegisterStock(std::make_shared<PenObject>(e.style, 1, e.color)));
      else
        s.byIndex[e.index] = HGDIOBJ(RegisterStock(std::make_shared<BrushObject>(e.style, e.color)));
    }
    for (int i = 0; i < kSysColorCount; ++i)
      s.sysBrushes[i] = HBRUSH(RegisterStock(std::make_shared<BrushObject>(BS_SOLID, GetSysColor(i))));
    s.bitmap = HBITMAP(RegisterStock(std::make_shared<BitmapObject>(Surface::Create(1, 1, 1))));
    return s;
  }();
  return stock;
}

}  // namespace

HGDIOBJ StockObject(int index) {
  if (index >= 0 && index <= NULL_PEN && Stock().byIndex[index]) return Stock().byIndex[index];
  return {};
}

HBRUSH StockSysColorBrush(int index) {
  return index >= 0 && index < kSysColorCount ? Stock().sysBrushes[index] : HBRUSH();
}

HBITMAP StockBitmap() { return Stock().bitmap; }

}  // namespace pl::impl

namespace pl {

using namespace impl;

// ---- Pens and brushes ------------------------------------------------------------------------

HPEN CreatePen(UINT style, int width, COLORREF color) {
  if (style > PS_INSIDEFRAME) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return {};
  }
  return MakeHandle<HPEN, PenObject>(style, std::max(width, 0), color & 0xFFFFFF);
}

HPEN CreatePenIndirect(const LOGPEN* lp) {
  if (!lp) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return {};
  }
  return CreatePen(lp->lopnStyle, lp->lopnWidth.X, lp->lopnColor);
}

HBRUSH CreateSolidBrush(COLORREF color) {
  return MakeHandle<HBRUSH, BrushObject>(BS_SOLID, color & 0xFFFFFF);
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
  if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return {};
  }
  return MakeHandle<HBRUSH, BrushObject>(BS_HATCHED, color & 0xFFFFFF, hatch);
}

HBRUSH CreatePatternBrush(HBITMAP pattern) {
  auto surface = BitmapSurface(pattern);
  if (!surface) return {};
  if (surface->Width() <= 0 || surface->Height() <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return {};
  }
  return MakeHandle<HBRUSH, BrushObject>(BS_PATTERN, COLORREF(0), 0, CloneSurface(*surface),
                                         pattern.Value());
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* lb) {
  if (!lb) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return {};
  }
  switch (lb->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(lb->lbColor);
    case BS_NULL: return HBRUSH(StockObject(NULL_BRUSH));
    case BS_HATCHED: return CreateHatchBrush(int(lb->lbHatch), lb->lbColor);
    case BS_PATTERN: return CreatePatternBrush(HBITMAP(std::uint64_t(lb->lbHatch)));
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return {};
  }
}

HGDIOBJ GetStockObject(int index) {
  if (index >= OEM_FIXED_FONT && index <= DEFAULT_GUI_FONT && index != 15) return StockFont(index);
  HGDIOBJ o = StockObject(index);
  if (!o) SetLastError(ERROR_INVALID_PARAMETER);
  return o;
}

HBRUSH GetSysColorBrush(int index) {
  HBRUSH b = StockSysColorBrush(index);
  if (!b) SetLastError(ERROR_INVALID_PARAMETER);
  return b;
}

// ---- Object calls ----------------------------------------------------------------------------

BOOL DeleteObject(HGDIOBJ object) {
  auto o = LookupAny(object.Value());
  if (!o) return FALSE;
  switch (o->Kind()) {
    case GdiKind::Pen:
    case GdiKind::Brush:
    case GdiKind::Font:
    case GdiKind::Bitmap:
    case GdiKind::Region:
      break;
    default:
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
  }
  if (o->stock || o->selected > 0) {
    SetLastError(ERROR_BUSY);
    return FALSE;
  }
  Unregister(object.Value());
  return TRUE;
}

int GetObject(HGDIOBJ object, int size, void* buffer) {
  auto o = LookupAny(object.Value());
  if (!o) return 0;
  if (buffer && size <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const int n = o->Describe(size, buffer);
  if (n == 0) SetLastError(ERROR_INVALID_PARAMETER);
  return n;
}

DWORD GetObjectType(HGDIOBJ object) {
  auto o = LookupAny(object.Value());
  if (!o) return 0;
  switch (o->Kind()) {
    case GdiKind::Pen: return OBJ_PEN;
    case GdiKind::Brush: return OBJ_BRUSH;
    case GdiKind::Font: return OBJ_FONT;
    case GdiKind::Bitmap: return OBJ_BITMAP;
    case GdiKind::Region: return OBJ_REGION;
    case GdiKind::Dc: return static_cast<Dc&>(*o).type == Dc::Type::Memory ? OBJ_MEMDC : OBJ_DC;
    default: return 0;
  }
}

// ---- Bitmaps ---------------------------------------------------------------------------------

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
  auto d = GetDc(dc);
  if (!d) return {};
  if (width < 0 || height < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return {};
  }
  if (width == 0 || height == 0) return NewBitmap(Surface::Create(1, 1, 1));
  return NewBitmap(Surface::Create(width, height, d->surface->Bpp() == 1 ? 1 : 32));
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  if (planes != 1 || width < 0 || height < 0 ||
      (bitsPerPixel != 1 && bitsPerPixel != 8 && bitsPerPixel != 24 && bitsPerPixel != 32)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return {};
  }
  if (width == 0 || height == 0) return NewBitmap(Surface::Create(1, 1, 1));
  auto surface = Surface::Create(width, height, int(bitsPerPixel));
  if (!surface) return {};
  if (bits) {
    const size_t rowBytes = size_t(DdbStride(std::uint64_t(width), bitsPerPixel));
    const size_t copy = size_t((width * int(bitsPerPixel) + 7) / 8);
    for (int y = 0; y < height; ++y)
      std::memcpy(surface->ScanLine(y), static_cast<const uchar*>(bits) + size_t(y) * rowBytes, copy);
  }
  return NewBitmap(surface);
}

HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, void* section,
                         DWORD offset) {
  if (bits) *bits = nullptr;
  if (dc && !GetDc(dc)) return {};
  DibLayout l;
  if (section || offset || !ReadDibLayout(info, usage, &l)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return {};
  }
  auto surface = Surface::Create(l.width, l.height, l.bpp, l.palette, true);
  if (!surface) return {};
  if (bits) *bits = surface->Bits();
  return NewBitmap(surface);
}

namespace {
std::shared_ptr<Surface> SelectedPaletteSurface(HDC dc) {
  auto d = GetDc(dc);
  if (!d) return nullptr;
  if (d->surface->Bpp() > 8) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return d->surface;
}
}  // namespace

UINT GetDIBColorTable(HDC dc, UINT start, UINT count, RGBQUAD* colors) {
  auto s = SelectedPaletteSurface(dc);
  if (!s || !colors) return 0;
  const QVector<QRgb> table = s->ColorTable();
  UINT n = 0;
  for (UINT i = start; i < UINT(table.size()) && n < count; ++i, ++n)
    colors[n] = {BYTE(qBlue(table[int(i)])), BYTE(qGreen(table[int(i)])), BYTE(qRed(table[int(i)])), 0};
  return n;
}

UINT SetDIBColorTable(HDC dc, UINT start, UINT count, const RGBQUAD* colors) {
  auto s = SelectedPaletteSurface(dc);
  if (!s || !colors) return 0;
  QVector<QRgb> table = s->ColorTable();
  UINT n = 0;
  for (UINT i = start; i < UINT(table.size()) && n < count; ++i, ++n)
    table[int(i)] = qRgb(colors[n].rgbRed, colors[n].rgbGreen, colors[n].rgbBlue);
  s->SetColorTable(table);
  return n;
}

BOOL GdiFlush() {
  EndThreadPainters();
  return TRUE;
}

}  // namespace pl
