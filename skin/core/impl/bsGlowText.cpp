#include "skin/core/bsGlowText.h"

#include <algorithm>

#include "platform/gfx/Gdi.h"
#include "platform/gfx/GdiText.h"
#include "skin/core/bsPngImageList.h"
#include "skin/core/bsTextDraw.h"
#include "skin/core/bsUtils.h"
#include "skin/core/impl/bsTextLayout.h"

using namespace pl;

namespace skin {

namespace {

TbsColor RgbOf(TColor Color) { return ColorRefToBsColor(ColorToRGB(Color)) & 0x00FFFFFFu; }

// A zeroed W × H bitmap whose canvas draws in the canvas font, red, with a clear brush; false when
// the size is not above 0.
bool PrepareRedBitmap(TbsBitmap& B, TCanvas* Canvas, int W, int H) {
  if (W <= 0 || H <= 0) return false;
  B.SetSize(W, H);
  if (B.Empty()) return false;
  TCanvas* c = B.Canvas();
  c->Font()->Assign(Canvas->Font());
  c->Font()->SetColor(clRed);
  c->Brush()->SetStyle(bsClear);
  return true;
}

void DrawFinalText(TCanvas* Canvas, const TRect& R, const String& S, UINT Flags) {
  Canvas->Brush()->SetStyle(bsClear);
  TRect r = R;
  DrawWideText(Canvas, S, r, Flags);
}

TRect Moved(const TRect& R, int dx, int dy) { return {R.Left + dx, R.Top + dy, R.Right + dx, R.Bottom + dy}; }

void GlowText(TCanvas* Canvas, const TRect& R, const String& S, UINT Flags, int Offset, TColor GlowColor,
              int GlowSize, bool Outline) {
  GlowSize = std::max(GlowSize, 0);
  TbsBitmap B;
  if (PrepareRedBitmap(B, Canvas, GetRectWidth(R) + 2 * GlowSize, GetRectHeight(R) + 2 * GlowSize) &&
      GetRectWidth(R) > 0 && GetRectHeight(R) > 0) {
    const TRect t{GlowSize, GlowSize, B.Width() - GlowSize, B.Height() - GlowSize};
    static constexpr TPoint kOutline[] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const TPoint& d : kOutline) {
      TRect r = Moved(t, d.X, d.Y);
      DrawWideText(B.Canvas(), S, r, Flags);
      if (!Outline) break;
    }
    BlurBitmap(B, GlowSize);
    SetAlphaFromRed(B, GlowColor);
    B.Draw(Canvas, R.Left + Offset - GlowSize, R.Top + Offset - GlowSize);
  }
  DrawFinalText(Canvas, R, S, Flags);
}

void ReflectionText(TCanvas* Canvas, const TRect& R, const String& S, UINT Flags, int Offset,
                    TColor ReflectionColor) {
  const int W = GetRectWidth(R), H = GetRectHeight(R);
  TbsBitmap B;
  if (PrepareRedBitmap(B, Canvas, W, H)) {
    TRect r{0, 0, W, H};
    DrawWideText(B.Canvas(), S, r, Flags);
    TRect m{0, 0, W, H};
    DrawWideText(B.Canvas(), S, m, Flags | DT_CALCRECT);
    TRect rm = R;
    DrawWideText(B.Canvas(), S, rm, Flags | DT_CALCRECT);
    const int t0 = m.Top, t1 = m.Bottom;
    if (t1 - t0 > 0) {
      const TbsColor rgb = RgbOf(ReflectionColor);
      TbsColor* bits = B.Bits();
      for (int y = 0; y < H; ++y) {
        TbsColor* row = bits + static_cast<std::ptrdiff_t>(y) * W;
        if (y < t0 || y > t1) {
          std::fill(row, row + W, 0u);
          continue;
        }
        double k = 0.7 - static_cast<double>(t1 + t0 - y) / (t1 - t0);
        if (k < 0.05f) k = 0.05f;
        for (int x = 0; x < W; ++x) {
          const auto red = static_cast<TbsColor>((row[x] >> 16) & 0xFFu);
          row[x] = (static_cast<TbsColor>(red * k) << 24) | rgb;
        }
      }
      B.FlipVert();
      B.SetAlphaBlend(true);
      B.Draw(Canvas, R.Left, rm.Bottom - (H - t1) + Offset);
    }
  }
  DrawFinalText(Canvas, R, S, Flags);
}

void VistaGlow(TCanvas* Canvas, const TRect& R, const String& S, UINT Flags, TColor GlowColor, int M,
               bool Large) {
  TbsBitmap B;
  if (GetRectWidth(R) > 0 && GetRectHeight(R) > 0 &&
      PrepareRedBitmap(B, Canvas, GetRectWidth(R) + 2 * M, GetRectHeight(R) + 2 * M)) {
    const TRect t{M, M, B.Width() - M, B.Height() - M};
    const TRect patch = Large ? TRect{t.Left - 3, t.Top + 2, t.Right + 3, t.Bottom - 2}
                              : TRect{t.Left + 3, t.Top + 3, t.Right - 3, t.Bottom - 3};
    B.FillRect(patch, 0xFFFF0000u);
    static constexpr TPoint kShifts[] = {{-1, -1}, {-2, -2}, {-1, 0}, {-2, 0}, {1, 0},
                                         {2, 0},   {1, 1},   {2, 2},  {0, 0}};
    for (const TPoint& d : kShifts) {
      TRect r = Moved(t, d.X, d.Y);
      DrawWideText(B.Canvas(), S, r, Flags);
    }
    BlurBitmap(B, M / 2);
    BlurBitmap(B, M / 2);
    SetAlphaFromRed(B, GlowColor);
    B.Draw(Canvas, R.Left - M, R.Top - M);
  }
  DrawFinalText(Canvas, R, S, Flags);
}

}  // namespace

void SetAlphaFromRed(TbsBitmap& Bitmap, TColor Color) {
  TbsColor* bits = Bitmap.Bits();
  if (!bits) return;
  const TbsColor rgb = RgbOf(Color);
  const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(Bitmap.Width()) * Bitmap.Height();
  for (std::ptrdiff_t i = 0; i < n; ++i) bits[i] = (((bits[i] >> 16) & 0xFFu) << 24) | rgb;
  Bitmap.SetAlphaBlend(true);
}

void DrawGlowText(TCanvas* Canvas, const TRect& R, const String& S, UINT Flags, int Offset, TColor GlowColor,
                  int GlowSize) {
  GlowText(Canvas, R, S, Flags, Offset, GlowColor, GlowSize, false);
}

void DrawOutlineGlowText(TCanvas* Canvas, const TRect& R, const String& S, UINT Flags, int Offset,
                         TColor GlowColor, int GlowSize) {
  GlowText(Canvas, R, S, Flags, Offset, GlowColor, GlowSize, true);
}

void DrawWideGlowText(TCanvas* Canvas, const TRect& R, const String& S, UINT Flags, int Offset, TColor GlowColor,
                      int GlowSize) {
  GlowText(Canvas, R, S, Flags, Offset, GlowColor, GlowSize, false);
}

void DrawReflectionText(TCanvas* Canvas, const TRect& R, const String& S, UINT Flags, int Offset,
                        TColor ReflectionColor) {
  ReflectionText(Canvas, R, S, Flags, Offset, ReflectionColor);
}

void DrawWideReflectionText(TCanvas* Canvas, const TRect& R, const String& S, UINT Flags, int Offset,
                            TColor ReflectionColor) {
  ReflectionText(Canvas, R, S, Flags, Offset, ReflectionColor);
}

void DrawVistaGlowText(TCanvas* Canvas, const TRect& R, const String& S, UINT Flags, TColor GlowColor) {
  VistaGlow(Canvas, R, S, Flags, GlowColor, 10, false);
}

void DrawVistaGlowTextLarge(TCanvas* Canvas, const TRect& R, const String& S, UINT Flags, TColor GlowColor) {
  VistaGlow(Canvas, R, S, Flags, GlowColor, 12, true);
}

void DrawImageAndTextGlow(TCanvas* Canvas, const TRect& R, int Margin, int Spacing, TbsButtonLayout Layout,
                          const String& Caption, int ImageIndex, TCustomImageList* ImageList, bool Pressed,
                          bool Enabled, bool DrawColorBar, TColor ColorBarColor, TColor GlowColor, int GlowSize) {
  GlowSize = std::max(GlowSize, 0);
  const bool glyph = ImageList && ImageIndex >= 0 && ImageIndex < ImageList->Count();
  const int gw = glyph ? ImageList->Width() : 0, gh = glyph ? ImageList->Height() : 0;
  const impl::TPlaced at =
      impl::PlaceImageAndText(Canvas, R, Margin, Spacing, Layout, Caption, gw, gh, Pressed);
  if (glyph && gw > 0 && gh > 0) {
    TbsBitmap B;
    B.SetSize(gw + 2 * GlowSize, gh + 2 * GlowSize);
    DrawGlyphGlowMask(B, ImageList, ImageIndex, GlowSize);
    BlurBitmap(B, GlowSize);
    SetAlphaFromRed(B, GlowColor);
    B.Draw(Canvas, at.GlyphX - GlowSize, at.GlyphY - GlowSize);
  }
  if (!Caption.empty())
    DrawOutlineGlowText(Canvas, at.Text, Caption, DT_EXPANDTABS | DT_WORDBREAK | DT_VCENTER | DT_CENTER, 0,
                        GlowColor, GlowSize);
  impl::DrawPlacedImage(Canvas, R, at, Caption, ImageIndex, ImageList, Enabled, DrawColorBar, ColorBarColor);
}

void CopyPngGlowMask(TbsBitmap& Dest, TPngImage& Png, int Offset) {
  const TbsColor red = ColorToBsColorAlpha(clRed, 255);
  for (int y = 0; y < Png.Height(); ++y) {
    const std::uint8_t* alpha = Png.AlphaScanline(y);
    const int dy = Offset + y;
    if (dy < 0 || dy >= Dest.Height()) continue;
    for (int x = 0; x < Png.Width(); ++x) {
      const int dx = Offset + x;
      if (dx < 0 || dx >= Dest.Width() || (alpha && alpha[x] == 0)) continue;
      Dest.SetPixel(dx, dy, red);
    }
  }
  Dest.CheckingAlphaBlend();
}

void CopyPngToBitmap(TbsBitmap& Dest, TPngImage& Png) {
  Dest.SetSize(Png.Width(), Png.Height());
  for (int y = 0; y < Png.Height(); ++y) {
    const std::uint8_t* alpha = Png.AlphaScanline(y);
    for (int x = 0; x < Png.Width(); ++x) {
      const TbsColor c = ColorToBsColorAlpha(Png.Pixels(x, y), 255);
      const TbsColor a = alpha ? alpha[x] : 255u;
      Dest.SetPixel(x, y, (c & 0x00FFFFFFu) | (a << 24));
    }
  }
  Dest.CheckingAlphaBlend();
}

void DrawGlyphGlowMask(TbsBitmap& Dest, TCustomImageList* ImageList, int Index, int Offset) {
  if (!ImageList || Index < 0 || Index >= ImageList->Count()) return;
  if (auto* list = dynamic_cast<TbsPngImageList*>(ImageList)) {
    if (Index < list->PngImages()->Count())
      if (TbsPngImage* png = list->PngImages()->Items(Index)->PngImage(); png && !png->Empty())
        CopyPngGlowMask(Dest, *png, Offset);
    return;
  }
  TBitmap glyph;
  if (!ImageList->GetBitmap(Index, &glyph) || glyph.Empty()) return;
  TbsBitmap t;
  t.Assign(&glyph);
  const TbsColor key = t.GetPixel(0, 0);
  const TbsColor red = ColorToBsColorAlpha(clRed, 255);
  for (int y = 0; y < t.Height(); ++y)
    for (int x = 0; x < t.Width(); ++x)
      if (t.GetPixel(x, y) != key) t.SetPixel(x, y, red);
  t.CheckingTransparent(key);
  t.Draw(Dest.Canvas(), Offset, Offset);
  t.Draw(Dest.Canvas(), Offset - 1, Offset - 1);
  t.Draw(Dest.Canvas(), Offset + 1, Offset + 1);
}

}  // namespace skin
