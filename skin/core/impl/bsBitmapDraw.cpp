// TbsBitmap drawing: the stretch algorithm into skin bitmaps and DIB pixels, the device-context
// routines, Draw, Tile, TileClip, MergeDraw and DrawGraphic.

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/core/Format.h"
#include "skin/core/bsEffects.h"
#include "skin/core/impl/bsEffectsCommon.h"

using namespace pl;

namespace skin {

namespace {

TRect Intersect(const TRect& a, const TRect& b) {
  return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
          std::min(a.Bottom, b.Bottom)};
}
bool IsEmpty(const TRect& r) { return r.Right <= r.Left || r.Bottom <= r.Top; }

TbsCopyLineProc LineKernel(TbsDrawMode Mode) {
  switch (Mode) {
    case TbsDrawMode::Blend: return BlendLine;
    case TbsDrawMode::Keyed: return CopyLineKeyed;
    case TbsDrawMode::Copy: break;
  }
  return CopyPixels;
}

// Source index of a destination offset: truncating (skin bitmaps) or rounding (DIB sections),
// kept inside [First, First + Count).
struct IndexMap {
  bool Rounding;
  int Source;  // SrcRect left or top
  int SourceSize;
  int DestSize;
  float K;
  int Middle;
  IndexMap(bool rounding, int srcLo, int srcHi, int dstSize)
      : Rounding(rounding), Source(srcLo), SourceSize(srcHi - srcLo), DestSize(dstSize),
        K(dstSize >= 2 ? static_cast<float>(static_cast<double>(srcHi - srcLo - 1) / (dstSize - 1)) : 0.0f),
        Middle((srcLo + srcHi - 1) / 2) {}
  int operator()(int Offset) const {
    if (DestSize < 2) return Middle;
    const double v = static_cast<double>(Offset) * static_cast<double>(K) + Source;
    const long long i = Rounding ? static_cast<long long>(pl::Round(v)) : static_cast<long long>(v);
    return impl::Limit(i, Source, Source + SourceSize - 1);
  }
};

void Stretch(TbsDrawMode Mode, TbsColor* Dst, int w, int h, const TRect& DstRect, const TRect& Clip,
             TbsBitmap& Source, const TRect& SrcRect, bool BottomUp) {
  if (!Dst || IsEmpty(SrcRect)) return;
  const TRect c = Intersect(Intersect(Clip, Rect(0, 0, w, h)), DstRect);
  if (IsEmpty(c)) return;
  if (SrcRect.Left < 0 || SrcRect.Top < 0 || SrcRect.Right > Source.Width() ||
      SrcRect.Bottom > Source.Height())
    return;
  const TbsColor* src = Source.Bits();
  if (!src) return;
  const int sw = SrcRect.Width(), sh = SrcRect.Height();
  const int dw = DstRect.Width(), dh = DstRect.Height();
  const int cw = c.Width();
  const int stride = Source.Width();
  auto dstRow = [&](int y) {
    return Dst + static_cast<std::ptrdiff_t>(BottomUp ? h - 1 - y : y) * w + c.Left;
  };
  auto srcRow = [&](int y) { return src + static_cast<std::ptrdiff_t>(y) * stride; };
  const TbsCopyLineProc kernel = LineKernel(Mode);

  if (sw == dw && sh == dh) {
    const int sx = SrcRect.Left + c.Left - DstRect.Left;
    for (int y = c.Top; y < c.Bottom; ++y)
      kernel(srcRow(SrcRect.Top + y - DstRect.Top) + sx, dstRow(y), cw);
    EndMMX();
    return;
  }

  const IndexMap mapX(BottomUp, SrcRect.Left, SrcRect.Right, dw);
  const IndexMap mapY(BottomUp, SrcRect.Top, SrcRect.Bottom, dh);
  std::vector<int> columns(static_cast<std::size_t>(cw));
  for (int i = 0; i < cw; ++i) columns[i] = mapX(c.Left + i - DstRect.Left);
  std::vector<TbsColor> buffer(Mode == TbsDrawMode::Copy ? 0 : static_cast<std::size_t>(cw));
  int previous = -1;
  for (int y = c.Top; y < c.Bottom; ++y) {
    EndMMX();
    const int sy = mapY(y - DstRect.Top);
    TbsColor* d = dstRow(y);
    if (Mode == TbsDrawMode::Copy) {
      if (sy == previous) {
        std::memcpy(d, dstRow(y - 1), static_cast<std::size_t>(cw) * sizeof(TbsColor));
      } else {
        const TbsColor* s = srcRow(sy);
        for (int i = 0; i < cw; ++i) d[i] = s[columns[i]];
      }
    } else {
      if (sy != previous) {
        const TbsColor* s = srcRow(sy);
        for (int i = 0; i < cw; ++i) buffer[i] = s[columns[i]];
      }
      kernel(buffer.data(), d, cw);
    }
    previous = sy;
  }
  EndMMX();
}

// Logical to device offset of a DC: − window origin + viewport origin.
TPoint DeviceOffset(HDC DC) {
  POINT p{0, 0};
  LPtoDP(DC, &p, 1);
  return p;
}

TRect Moved(const TRect& r, TPoint d) { return {r.Left + d.X, r.Top + d.Y, r.Right + d.X, r.Bottom + d.Y}; }

bool SourceFits(TbsBitmap& Source, const TRect& SrcRect) {
  return !IsEmpty(SrcRect) && SrcRect.Left >= 0 && SrcRect.Top >= 0 && SrcRect.Right <= Source.Width() &&
         SrcRect.Bottom <= Source.Height();
}

void BitmapCore(TbsBitmap& Source, TbsBitmap& Dest, const TRect& DstRect, const TRect& SrcRect) {
  StretchToBitmap(DrawModeOf(Source), Dest.Bits(), Dest.Width(), Dest.Height(), DstRect, DstRect, Source,
                  SrcRect);
}

void DrawToDCCopy(TbsBitmap& Source, HDC DC, const TRect& D, const TRect& S) {
  const int old = SetStretchBltMode(DC, COLORONCOLOR);
  StretchBlt(DC, D.Left, D.Top, D.Width(), D.Height(), Source.DC(), S.Left, S.Top, S.Width(), S.Height(),
             SRCCOPY);
  if (old) SetStretchBltMode(DC, old);
}

// Reads the DC under D into a temporary skin bitmap, composes there and writes it back.
void DrawToDCThroughBitmap(TbsBitmap& Source, HDC DC, const TRect& D, const TRect& S) {
  TbsBitmap temp;
  temp.SetSize(D.Width(), D.Height());
  BitBlt(temp.DC(), 0, 0, D.Width(), D.Height(), DC, D.Left, D.Top, SRCCOPY);
  BitmapCore(Source, temp, Rect(0, 0, D.Width(), D.Height()), S);
  BitBlt(DC, D.Left, D.Top, D.Width(), D.Height(), temp.DC(), 0, 0, SRCCOPY);
}

void DrawToDCTransparentBlt(TbsBitmap& Source, HDC DC, const TRect& D, const TRect& S) {
  TransparentBlt(DC, D.Left, D.Top, D.Width(), D.Height(), Source.DC(), S.Left, S.Top, S.Width(), S.Height(),
                 bsTransparentKey);
}

using TDrawToDCProc = void (*)(TbsBitmap&, HDC, const TRect&, const TRect&);

// The keyed routine chosen at start-up.
TDrawToDCProc ChooseKeyedRoutine() {
  return IsMsImg32Loaded() && GetScreenColorDepth() > 23 ? DrawToDCTransparentBlt : DrawToDCThroughBitmap;
}

void DrawToDC(TbsBitmap& Source, HDC DC, const TRect& D, const TRect& S) {
  static const TDrawToDCProc DrawToDCKeyed = ChooseKeyedRoutine();
  if (D.Width() <= 0 || D.Height() <= 0 || !SourceFits(Source, S)) return;
  switch (DrawModeOf(Source)) {
    case TbsDrawMode::Blend: DrawToDCThroughBitmap(Source, DC, D, S); break;
    case TbsDrawMode::Keyed: DrawToDCKeyed(Source, DC, D, S); break;
    case TbsDrawMode::Copy: DrawToDCCopy(Source, DC, D, S); break;
  }
}

// The device-context core.
void DCCore(TbsBitmap& Source, HDC DC, const TRect& DstRect, const TRect& SrcRect) {
  if (!DC) return;
  if (TbsBitmap* target = FindBitmapByDC(DC)) {
    BitmapCore(Source, *target, Moved(DstRect, DeviceOffset(DC)), SrcRect);
    return;
  }
  DrawToDC(Source, DC, DstRect, SrcRect);
}

struct DibInfo {
  TbsColor* Bits = nullptr;
  int Width = 0, Height = 0, BitsPerPixel = 0;
};

// The DIB section selected into DC, if any.
DibInfo GetDCDibInfo(HDC DC) {
  DibInfo info;
  HGDIOBJ bitmap = GetCurrentObject(DC, OBJ_BITMAP);
  DIBSECTION ds{};
  if (!bitmap || GetObject(bitmap, sizeof ds, &ds) != static_cast<int>(sizeof ds)) return info;
  info.Bits = static_cast<TbsColor*>(ds.dsBm.bmBits);
  info.Width = ds.dsBm.bmWidth;
  info.Height = ds.dsBm.bmHeight;
  info.BitsPerPixel = ds.dsBm.bmBitsPixel;
  return info;
}

// Walks the tile grid: Cell(cell, source) for each cell of SrcRect's size over DstRect, column
// by column; cut cells take the top-left part of SrcRect.
template <class F>
void ForEachCell(const TRect& DstRect, const TRect& SrcRect, F Cell) {
  const int tw = SrcRect.Width(), th = SrcRect.Height();
  if (tw <= 0 || th <= 0) return;
  const int dw = DstRect.Width(), dh = DstRect.Height();
  if (dw <= 0 || dh <= 0) return;
  const int columns = dw / tw + (dw % tw ? 1 : 0);
  const int rows = dh / th + (dh % th ? 1 : 0);
  for (int i = 0; i < columns; ++i) {
    for (int j = 0; j < rows; ++j) {
      const TRect full = Bounds(DstRect.Left + i * tw, DstRect.Top + j * th, tw, th);
      const TRect cell = Intersect(full, DstRect);
      if (IsEmpty(cell)) break;
      TRect src = SrcRect;
      if (cell.Width() != tw || cell.Height() != th)
        src = Bounds(SrcRect.Left, SrcRect.Top, cell.Width(), cell.Height());
      Cell(cell, src);
    }
  }
}

}  // namespace

TbsDrawMode DrawModeOf(const TbsBitmap& Source) {
  if (Source.AlphaBlend()) return TbsDrawMode::Blend;
  if (Source.Transparent()) return TbsDrawMode::Keyed;
  return TbsDrawMode::Copy;
}

void StretchToBitmap(TbsDrawMode Mode, TbsColor* Dst, int w, int h, const TRect& DstRect, const TRect& Clip,
                     TbsBitmap& Source, const TRect& SrcRect) {
  Stretch(Mode, Dst, w, h, DstRect, Clip, Source, SrcRect, false);
}

void StretchToDIB(TbsDrawMode Mode, TbsColor* Dst, int w, int h, const TRect& DstRect, const TRect& Clip,
                  TbsBitmap& Source, const TRect& SrcRect) {
  Stretch(Mode, Dst, w, h, DstRect, Clip, Source, SrcRect, true);
}

// ---- Draw ------------------------------------------------------------------------------------

void TbsBitmap::Draw(HDC DC, int X, int Y) { Draw(DC, Bounds(X, Y, FWidth, FHeight), Rect(0, 0, FWidth, FHeight)); }
void TbsBitmap::Draw(HDC DC, int X, int Y, const TRect& SrcRect) {
  Draw(DC, Bounds(X, Y, SrcRect.Width(), SrcRect.Height()), SrcRect);
}
void TbsBitmap::Draw(HDC DC, const TRect& DstRect) { Draw(DC, DstRect, Rect(0, 0, FWidth, FHeight)); }
void TbsBitmap::Draw(HDC DC, const TRect& DstRect, const TRect& SrcRect) { DCCore(*this, DC, DstRect, SrcRect); }

void TbsBitmap::Draw(TCanvas* Canvas, int X, int Y) {
  Draw(Canvas, Bounds(X, Y, FWidth, FHeight), Rect(0, 0, FWidth, FHeight));
}
void TbsBitmap::Draw(TCanvas* Canvas, int X, int Y, const TRect& SrcRect) {
  Draw(Canvas, Bounds(X, Y, SrcRect.Width(), SrcRect.Height()), SrcRect);
}
void TbsBitmap::Draw(TCanvas* Canvas, const TRect& DstRect) { Draw(Canvas, DstRect, Rect(0, 0, FWidth, FHeight)); }
void TbsBitmap::Draw(TCanvas* Canvas, const TRect& DstRect, const TRect& SrcRect) {
  if (Canvas) DCCore(*this, Canvas->Handle(), DstRect, SrcRect);
}

void TbsBitmap::Draw(TbsBitmap* Bitmap, int X, int Y) {
  Draw(Bitmap, Bounds(X, Y, FWidth, FHeight), Rect(0, 0, FWidth, FHeight));
}
void TbsBitmap::Draw(TbsBitmap* Bitmap, int X, int Y, const TRect& SrcRect) {
  Draw(Bitmap, Bounds(X, Y, SrcRect.Width(), SrcRect.Height()), SrcRect);
}
void TbsBitmap::Draw(TbsBitmap* Bitmap, const TRect& DstRect) { Draw(Bitmap, DstRect, Rect(0, 0, FWidth, FHeight)); }
void TbsBitmap::Draw(TbsBitmap* Bitmap, const TRect& DstRect, const TRect& SrcRect) {
  if (Bitmap) BitmapCore(*this, *Bitmap, DstRect, SrcRect);
}

// ---- Tile ------------------------------------------------------------------------------------

void TbsBitmap::Tile(HDC DC, const TRect& DstRect, const TRect& SrcRect) {
  if (!DC) return;
  TbsBitmap* target = FindBitmapByDC(DC);
  DibInfo dib;
  if (!target) dib = GetDCDibInfo(DC);
  const bool direct = !target && dib.Bits && dib.BitsPerPixel == 32 && dib.Height > 0;
  const TPoint offset = DeviceOffset(DC);
  ForEachCell(DstRect, SrcRect, [&](const TRect& cell, const TRect& src) {
    if (target) {
      BitmapCore(*this, *target, Moved(cell, offset), src);
    } else if (direct) {
      const TRect moved = Moved(cell, offset);
      StretchToDIB(DrawModeOf(*this), dib.Bits, dib.Width, dib.Height, moved, moved, *this, src);
    } else {
      DrawToDC(*this, DC, cell, src);
    }
  });
}

void TbsBitmap::Tile(TCanvas* Canvas, const TRect& DstRect, const TRect& SrcRect) {
  if (Canvas) Tile(Canvas->Handle(), DstRect, SrcRect);
}

void TbsBitmap::Tile(TbsBitmap* Bitmap, const TRect& DstRect, const TRect& SrcRect) {
  if (!Bitmap) return;
  ForEachCell(DstRect, SrcRect, [&](const TRect& cell, const TRect& src) { BitmapCore(*this, *Bitmap, cell, src); });
}

void TbsBitmap::TileClip(HDC DC, const TRect& DstRect, const TRect& DstClip, const TRect& SrcRect) {
  if (!DC) return;
  ForEachCell(DstRect, SrcRect, [&](const TRect& cell, const TRect& src) {
    if (IsEmpty(DstClip) || !IsEmpty(Intersect(cell, DstClip))) DCCore(*this, DC, cell, src);
  });
}

void TbsBitmap::TileClip(TCanvas* Canvas, const TRect& DstRect, const TRect& DstClip, const TRect& SrcRect) {
  if (Canvas) TileClip(Canvas->Handle(), DstRect, DstClip, SrcRect);
}

void TbsBitmap::TileClip(TbsBitmap* Bitmap, const TRect& DstRect, const TRect& DstClip, const TRect& SrcRect) {
  if (!Bitmap) return;
  ForEachCell(DstRect, SrcRect, [&](const TRect& cell, const TRect& src) {
    if (IsEmpty(DstClip) || !IsEmpty(Intersect(cell, DstClip))) BitmapCore(*this, *Bitmap, cell, src);
  });
}

// ---- MergeDraw and DrawGraphic ---------------------------------------------------------------

void TbsBitmap::MergeDraw(TbsBitmap& Bitmap, int X, int Y, const TRect& SrcRect) {
  const TRect s = Intersect(SrcRect, Rect(0, 0, Bitmap.Width(), Bitmap.Height()));
  TbsColor* dst = Bits();
  const TbsColor* src = Bitmap.Bits();
  if (!dst || !src || IsEmpty(s)) return;
  // The source columns and rows that land inside this bitmap.
  const int x0 = std::max(s.Left, s.Left - X), x1 = std::min(s.Right, s.Left + FWidth - X);
  const int y0 = std::max(s.Top, s.Top - Y), y1 = std::min(s.Bottom, s.Top + FHeight - Y);
  for (int sy = y0; sy < y1; ++sy) {
    const TbsColor* sr = src + static_cast<std::ptrdiff_t>(sy) * Bitmap.Width();
    TbsColor* dr = GetScanLine(Y + sy - s.Top);
    for (int sx = x0; sx < x1; ++sx) {
      TbsColor& d = dr[X + sx - s.Left];
      const int a = impl::AlphaOf(d);
      if (a == 0)
        d = sr[sx];
      else if (a < 255)
        d = BlendPixel(d, sr[sx]);
    }
  }
  EndMMX();
}

void TbsBitmap::DrawGraphic(TGraphic* Graphic, const TRect& DstRect) {
  if (!Graphic || Empty()) return;
  TBitmap temp;
  temp.SetPixelFormat(pf32bit);
  temp.SetSize(FWidth, FHeight);
  TCanvas* canvas = temp.Canvas();
  canvas->Brush()->SetColor(clFuchsia);
  canvas->FillRect(Rect(-1, -1, FWidth + 1, FHeight + 1));
  canvas->StretchDraw(DstRect, Graphic);
  SyncPixels();
  for (int y = 0; y < FHeight; ++y) {
    const auto* s = static_cast<const TbsColor*>(temp.ScanLine(y));
    TbsColor* d = GetScanLine(y);
    for (int x = 0; x < FWidth; ++x)
      if ((s[x] & 0x00FFFFFFu) != 0x00FF00FFu) d[x] = s[x];
  }
}

}  // namespace skin
