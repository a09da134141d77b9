#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/gfx/Gdi.h"
#include "platform/gfx/GdiText.h"
#include "skin/core/bsGlowText.h"
#include "skin/core/bsPngImageList.h"

using namespace pl;
using namespace skin;

namespace {

constexpr TbsColor kWhite = 0xFFFFFFFF;

void SetFont(TCanvas* C, TColor Color) {
  C->Font()->SetName("Tahoma");
  C->Font()->SetHeight(-16);
  C->Font()->SetStyle(TFontStyles{fsBold});
  C->Font()->SetColor(Color);
}

// An opaque white target whose font is white too, so only the effect leaves ink.
struct Target {
  Target(int w, int h) {
    bmp.SetSize(w, h);
    bmp.Clear(kWhite);
    SetFont(bmp.Canvas(), clWhite);
  }
  TbsColor At(int x, int y) { return bmp.GetPixel(x, y); }
  TbsBitmap bmp;
};

// S drawn in red on zeroed pixels with the same font and flags: the coverage the effects start from.
struct Coverage {
  Coverage(int w, int h, const TRect& R, const String& S, UINT Flags) {
    bmp.SetSize(w, h);
    SetFont(bmp.Canvas(), clRed);
    bmp.Canvas()->Brush()->SetStyle(bsClear);
    TRect r = R;
    DrawText(bmp.Canvas()->Handle(), S, -1, &r, Flags);
  }
  int Red(int x, int y) { return (bmp.GetPixel(x, y) >> 16) & 0xFF; }
  // The box of all inked pixels.
  TRect Ink() {
    TRect b{1 << 20, 1 << 20, -1, -1};
    for (int y = 0; y < bmp.Height(); ++y)
      for (int x = 0; x < bmp.Width(); ++x)
        if (Red(x, y)) b = {std::min(b.Left, x), std::min(b.Top, y), std::max(b.Right, x + 1), std::max(b.Bottom, y + 1)};
    return b;
  }
  TbsBitmap bmp;
};

// How far red fell from white: the strength of a blue or black effect.
int Strength(TbsColor c) { return 255 - static_cast<int>((c >> 16) & 0xFF); }

TEST(bsGlowTextTest, ZeroGlowSizeIsTheTextInTheResolvedGlowColourShiftedByOffset) {
  const TRect R{10, 8, 110, 40};
  const int offset = 3;
  const TColor glow = clHighlight;  // a system colour: drawn in its RGB value
  const TbsColor rgb = ColorRefToBsColor(ColorToRGB(glow)) & 0xFFFFFF;
  ASSERT_NE(rgb, 0xFFFFFFu);
  Target t(130, 50);
  DrawGlowText(t.bmp.Canvas(), R, "Glow", DT_SINGLELINE, offset, glow, 0);
  Coverage cov(130, 50, {R.Left + offset, R.Top + offset, R.Right + offset, R.Bottom + offset}, "Glow",
               DT_SINGLELINE);
  Coverage text(130, 50, R, "Glow", DT_SINGLELINE);  // the white text itself covers the halo there
  int inked = 0;
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 130; ++x) {
      if (text.Red(x, y)) continue;
      const TbsColor want = BlendPixel((static_cast<TbsColor>(cov.Red(x, y)) << 24) | rgb, kWhite);
      ASSERT_EQ(t.At(x, y), want) << x << "," << y;
      inked += want != kWhite;
    }
  EXPECT_GT(inked, 20);
}

TEST(bsGlowTextTest, HaloReachesGlowSizeBeyondTheTextAndFadesWithDistance) {
  const TRect R{20, 20, 120, 50};
  const int size = 6;
  for (bool outline : {false, true}) {
    SCOPED_TRACE(outline);
    Target t(150, 80);
    (outline ? DrawOutlineGlowText : DrawGlowText)(t.bmp.Canvas(), R, "Hi", DT_SINGLELINE, 0, clBlue, size);
    Coverage cov(150, 80, R, "Hi", DT_SINGLELINE);
    const TRect ink = cov.Ink();
    ASSERT_LT(ink.Left, ink.Right);
    // Nothing beyond the blur radius (one more for the outline's extra pixel).
    const int reach = size + (outline ? 1 : 0);
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 150; ++x) {
        if (x < ink.Left - reach || x >= ink.Right + reach || y < ink.Top - reach || y >= ink.Bottom + reach) {
          ASSERT_EQ(t.At(x, y), kWhite) << x << "," << y;
        }
      }
    // Left of the leftmost inked pixel of a row the halo weakens step by step.
    int row = ink.Top;
    while (!cov.Red(ink.Left, row)) ++row;
    std::vector<int> s;
    for (int d = 1; d <= size; ++d) s.push_back(Strength(t.At(ink.Left - d, row)));
    EXPECT_GT(s.front(), s.back());
    EXPECT_GT(s.front(), 0);
    for (std::size_t i = 1; i < s.size(); ++i) EXPECT_LE(s[i], s[i - 1]) << i;
  }
}

TEST(bsGlowTextTest, OutlineHaloIsStrongerThanThePlainOne) {
  const TRect R{20, 20, 120, 50};
  Target plain(150, 80), outline(150, 80);
  DrawGlowText(plain.bmp.Canvas(), R, "Hi", DT_SINGLELINE, 0, clBlue, 4);
  DrawOutlineGlowText(outline.bmp.Canvas(), R, "Hi", DT_SINGLELINE, 0, clBlue, 4);
  long a = 0, b = 0;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 150; ++x) a += Strength(plain.At(x, y)), b += Strength(outline.At(x, y));
  EXPECT_GT(b, a);
}

TEST(bsGlowTextTest, ReflectionIsTheFadedMirrorJustBelowTheText) {
  const TRect R{10, 5, 110, 45};
  const int W = 100, H = 40, offset = 2;
  Target t(130, 100);
  DrawReflectionText(t.bmp.Canvas(), R, "Mirror", 0, offset, clBlack);
  Coverage cov(W, H, {0, 0, W, H}, "Mirror", 0);
  TRect m{0, 0, W, H};
  DrawText(cov.bmp.Canvas()->Handle(), "Mirror", -1, &m, DT_CALCRECT);
  const int t1 = m.Bottom;
  ASSERT_GT(t1, 0);
  ASSERT_LT(t1, H);
  std::vector<TbsColor> want(130 * 100, kWhite);
  for (int y = 0; y <= t1; ++y) {
    double k = 0.7 - static_cast<double>(t1 - y) / t1;
    if (k < 0.05f) k = 0.05f;
    const int dy = R.Top + 2 * t1 - 1 - y + offset;  // row y lands mirrored about the text's bottom
    for (int x = 0; x < W; ++x) {
      const auto a = static_cast<TbsColor>(cov.Red(x, y) * k);
      want[dy * 130 + R.Left + x] = BlendPixel(a << 24, kWhite);
    }
  }
  int inked = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 130; ++x) {
      ASSERT_EQ(t.At(x, y), want[y * 130 + x]) << x << "," << y;
      inked += want[y * 130 + x] != kWhite;
    }
  EXPECT_GT(inked, 20);
  // The inked row next to the text is far darker than the last, faded one.
  auto rowMax = [&](int y) {
    int m = 0;
    for (int x = 0; x < 130; ++x) m = std::max(m, Strength(t.At(x, y)));
    return m;
  };
  int first = -1, last = -1;
  for (int y = R.Top + t1; y < 100; ++y)
    if (rowMax(y) > 0) (first < 0 ? first : last) = y;
  ASSERT_GT(last, first);
  EXPECT_GT(rowMax(first), 4 * rowMax(last));
}

TEST(bsGlowTextTest, GlassPatchesCoverTheTextRectangleAndDegenerateRectanglesDrawOnlyText) {
  for (bool large : {false, true}) {
    Target t(160, 80);
    const TRect R{30, 25, 130, 50};
    (large ? DrawVistaGlowTextLarge : DrawVistaGlowText)(t.bmp.Canvas(), R, "Glass", DT_SINGLELINE | DT_CENTER,
                                                          clBlue);
    // The patch's middle is solid glow; beyond the margin nothing is touched.
    EXPECT_GT(Strength(t.At(80, 37)), 200) << large;
    const int m = large ? 12 : 10;
    EXPECT_EQ(t.At(R.Left - m - 1, 37), kWhite);
    EXPECT_EQ(t.At(80, R.Bottom + m), kWhite);
  }
  Target t(60, 40);
  for (const TRect& r : {TRect{10, 10, 10, 30}, TRect{30, 30, 10, 10}}) {
    DrawGlowText(t.bmp.Canvas(), r, "x", 0, 0, clBlue, 3);
    DrawGlowText(t.bmp.Canvas(), r, "x", 0, 0, clBlue, -3);
    DrawReflectionText(t.bmp.Canvas(), r, "x", 0, 0, clBlue);
    DrawVistaGlowText(t.bmp.Canvas(), r, "x", 0, clBlue);
  }
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x) ASSERT_EQ(t.At(x, y), kWhite);
}

}  // namespace

namespace {

// A 4×3 RGBA PNG: pixel (x, y) has colour (x*60, y*80, 200) and alpha 0 in column 0, else x*80.
std::unique_ptr<TPngImage> SmallPng() {
  TBitmap b;
  b.SetSize(4, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) b.Canvas()->SetPixels(x, y, RGB(x * 60, y * 80, 200));
  auto png = std::make_unique<TPngImage>();
  png->Assign(&b);
  png->CreateAlpha();
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) png->AlphaScanline(y)[x] = static_cast<std::uint8_t>(x * 80);
  return png;
}

TEST(PngGlowMask, CopiesColoursWithAlphaAndSilhouettesVisiblePixels) {
  auto png = SmallPng();
  TbsBitmap b;
  CopyPngToBitmap(b, *png);
  ASSERT_EQ(b.Width(), 4);
  ASSERT_EQ(b.Height(), 3);
  EXPECT_EQ(b.GetPixel(2, 1), (160u << 24) | (120u << 16) | (80u << 8) | 200u);
  EXPECT_EQ(b.GetPixel(0, 2) >> 24, 0u);
  EXPECT_TRUE(b.AlphaBlend());

  // The silhouette lands at the offset; transparent pixels and pixels past the edge are skipped.
  TbsBitmap m;
  m.SetSize(6, 4);
  m.Clear(0);
  CopyPngGlowMask(m, *png, 2);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) {
      const bool inked = x >= 3 && y >= 2;  // column 0 of the PNG is transparent
      EXPECT_EQ(m.GetPixel(x, y), inked ? 0xFEFF0000u : 0u) << x << "," << y;
    }
  TbsBitmap edge;
  edge.SetSize(2, 2);
  edge.Clear(0);
  CopyPngGlowMask(edge, *png, -2);  // only PNG pixels (2..3, 2) fall inside
  EXPECT_EQ(edge.GetPixel(0, 0), 0xFEFF0000u);
  EXPECT_EQ(edge.GetPixel(1, 0), 0xFEFF0000u);
  EXPECT_EQ(edge.GetPixel(1, 1), 0u);
}

TEST(PngGlowMask, GlyphSilhouetteFromEitherKindOfList) {
  // A PNG list gives the PNG's silhouette; a bad index gives nothing.
  auto png = SmallPng();
  TbsPngImageList pngList(nullptr);
  pngList.SetWidth(4);
  pngList.SetHeight(3);
  pngList.PngImages()->Add()->SetPngImage(png.get());
  TbsBitmap viaList, direct;
  for (TbsBitmap* b : {&viaList, &direct}) {
    b->SetSize(8, 7);
    b->Clear(0);
  }
  DrawGlyphGlowMask(viaList, &pngList, 0, 2);
  CopyPngGlowMask(direct, *png, 2);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 8; ++x) ASSERT_EQ(viaList.GetPixel(x, y), direct.GetPixel(x, y)) << x << "," << y;
  for (int bad : {-1, 1}) {
    TbsBitmap none;
    none.SetSize(8, 7);
    none.Clear(0);
    DrawGlyphGlowMask(none, &pngList, bad, 2);
    DrawGlyphGlowMask(none, nullptr, 0, 2);
    EXPECT_EQ(none.GetPixel(4, 4), 0u);
  }

  // A plain list: the pixels unlike the top-left one, thickened by the diagonal copies.
  TCustomImageList list(nullptr, 6, 6);
  TBitmap g;
  g.SetSize(6, 6);
  g.Canvas()->Brush()->SetColor(clWhite);
  g.Canvas()->FillRect({0, 0, 6, 6});
  g.Canvas()->SetPixels(3, 3, clBlack);
  list.Add(&g, nullptr);
  TbsBitmap m;
  m.SetSize(12, 12);
  m.Clear(0);
  DrawGlyphGlowMask(m, &list, 0, 3);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      const bool inked = (x == 6 && y == 6) || (x == 5 && y == 5) || (x == 7 && y == 7);
      EXPECT_EQ(m.GetPixel(x, y) & 0x00FFFFFFu, inked ? 0xFF0000u : 0u) << x << "," << y;
    }
}

TEST(bsGlowTextTest, ImageAndTextGlowHalosTheGlyphAndOutlinesTheCaption) {
  // A 10 x 10 glyph: a black 4 x 4 block on its white key colour.
  TCustomImageList list(nullptr, 10, 10);
  TBitmap g;
  g.SetSize(10, 10);
  g.Canvas()->Brush()->SetColor(clWhite);
  g.Canvas()->FillRect({0, 0, 10, 10});
  g.Canvas()->Brush()->SetColor(clBlack);
  g.Canvas()->FillRect({3, 3, 7, 7});
  list.AddMasked(&g, clWhite);
  const TRect R{0, 0, 140, 40};
  auto draw = [&](int Index, TCustomImageList* List, bool Pressed) {
    auto t = std::make_unique<Target>(150, 50);
    DrawImageAndTextGlow(t->bmp.Canvas(), R, 10, 4, blGlyphLeft, "Tolvane", Index, List, Pressed, true, false,
                         clNone, clBlue, 4);
    return t;
  };
  auto tinted = [](TbsColor c) { return c != kWhite && (c & 0xFF) == 0xFF && ((c >> 16) & 0xFF) < 255; };
  auto inkedIn = [&](Target& t, int x0, int x1) {
    int n = 0;
    for (int y = 0; y < 50; ++y)
      for (int x = x0; x < x1; ++x) n += tinted(t.At(x, y));
    return n;
  };
  auto glow = draw(0, &list, false);
  // The glyph sits at (10, 15) with its block at (13..16, 18..21), drawn over its halo.
  EXPECT_EQ(glow->At(14, 19) & 0xFFFFFF, 0u);
  EXPECT_TRUE(tinted(glow->At(11, 19)));
  EXPECT_TRUE(tinted(glow->At(14, 16)));
  EXPECT_EQ(glow->At(3, 19), kWhite);
  EXPECT_GT(inkedIn(*glow, 24, 140), 50);  // the caption's halo

  // No image at the index: neither glyph nor halo, laid out as without a list; the caption glows.
  auto bad = draw(5, &list, false);
  auto none = draw(0, nullptr, false);
  auto black = [](Target& t) {
    int n = 0;
    for (int y = 0; y < 50; ++y)
      for (int x = 0; x < 150; ++x) n += (t.At(x, y) & 0xFFFFFF) == 0;
    return n;
  };
  EXPECT_EQ(black(*glow), 16);
  EXPECT_EQ(black(*bad), 0);
  EXPECT_GT(inkedIn(*bad, 0, 140), 50);
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 150; ++x) ASSERT_EQ(bad->At(x, y), none->At(x, y)) << x << "," << y;

  // Pressed moves glyph, halo and caption one pixel right and down.
  auto pressed = draw(0, &list, true);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 138; ++x) ASSERT_EQ(pressed->At(x + 1, y + 1), glow->At(x, y)) << x << "," << y;
}

}  // namespace
