// TbsBitmap drawing: the stretch index maps (widening, narrowing, one-pixel targets, DIB
// rounding), out-of-range rectangles, the three modes into bitmaps and onto canvases, the
// registry path with DC origins, tiling, MergeDraw and DrawGraphic.

#include <gtest/gtest.h>

#include <vector>

#include "skin/core/bsEffects.h"

using namespace pl;
using namespace skin;

namespace {

constexpr TbsColor kBack = 0xFF000000;

std::vector<TbsColor> Row(TbsBitmap& b, int y) {
  std::vector<TbsColor> out;
  for (int x = 0; x < b.Width(); ++x) out.push_back(b.GetPixel(x, y));
  return out;
}

std::vector<TbsColor> Column(TbsBitmap& b, int x) {
  std::vector<TbsColor> out;
  for (int y = 0; y < b.Height(); ++y) out.push_back(b.GetPixel(x, y));
  return out;
}

// A w × h source whose pixel (x, y) is 0xFF000000 + y × 256 + x.
void Ramp(TbsBitmap& b, int w, int h) {
  b.SetSize(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.SetPixel(x, y, 0xFF000000u + static_cast<TbsColor>(y * 256 + x));
}

std::vector<TbsColor> Cols(std::initializer_list<int> columns, int row = 0) {
  std::vector<TbsColor> out;
  for (int c : columns) out.push_back(c < 0 ? kBack : 0xFF000000u + static_cast<TbsColor>(row * 256 + c));
  return out;
}

TEST(bsBitmapDraw, StretchColumnChoiceWideningAndNarrowing) {
  struct Case {
    int SrcWidth, DstWidth;
    std::vector<TbsColor> Expected;
  };
  const Case cases[] = {
      {2, 4, Cols({0, 0, 0, 1})},          // kx = 1/3, truncated
      {10, 1, Cols({4})},                   // one column: (0 + 10 − 1) div 2
      {4, 2, Cols({0, 3})},                 // kx = 3
      {10, 4, Cols({0, 3, 6, 9})},          // kx = 3
      {3, 5, Cols({0, 0, 1, 1, 2})},        // kx = 0.5
      {5, 3, Cols({0, 2, 4})},
  };
  for (const Case& c : cases) {
    TbsBitmap src, dst;
    Ramp(src, c.SrcWidth, 1);
    dst.SetSize(c.DstWidth, 1);
    dst.Clear(kBack);
    src.Draw(&dst, Rect(0, 0, c.DstWidth, 1));
    EXPECT_EQ(Row(dst, 0), c.Expected) << c.SrcWidth << " → " << c.DstWidth;
  }
}

TEST(bsBitmapDraw, StretchRowsRepeatAndDIBTargetsRoundBottomUp) {
  TbsBitmap src, dst;
  Ramp(src, 1, 2);
  dst.SetSize(1, 4);
  src.Draw(&dst, Rect(0, 0, 1, 4));
  EXPECT_EQ(Column(dst, 0), (std::vector<TbsColor>{0xFF000000, 0xFF000000, 0xFF000000, 0xFF000100}));

  // Into bottom-up DIB pixels: rounding map, row y stored at (h − 1 − y).
  Ramp(src, 2, 1);
  std::vector<TbsColor> dib(4 * 2, kBack);
  StretchToDIB(TbsDrawMode::Copy, dib.data(), 4, 2, Rect(0, 0, 4, 1), Rect(0, 0, 4, 2), src, Rect(0, 0, 2, 1));
  EXPECT_EQ(std::vector<TbsColor>(dib.begin() + 4, dib.end()), Cols({0, 0, 1, 1}));
  EXPECT_EQ(std::vector<TbsColor>(dib.begin(), dib.begin() + 4), std::vector<TbsColor>(4, kBack));
}

TEST(bsBitmapDraw, OutOfRangeAndEmptyRectanglesDrawNothing) {
  TbsBitmap src, dst;
  Ramp(src, 4, 4);
  dst.SetSize(4, 4);
  dst.Clear(kBack);
  const std::vector<TbsColor> before = Row(dst, 0);
  src.Draw(&dst, Rect(0, 0, 4, 4), Rect(0, 0, 5, 4));     // one past the right edge
  src.Draw(&dst, Rect(0, 0, 4, 4), Rect(-1, 0, 3, 4));    // one before the left edge
  src.Draw(&dst, Rect(0, 0, 4, 4), Rect(2, 0, 2, 4));     // empty source
  src.Draw(&dst, Rect(3, 3, 1, 1), Rect(0, 0, 4, 4));     // negative destination size
  src.Draw(&dst, Rect(0, 0, 0, 4), Rect(0, 0, 4, 4));     // zero destination width
  src.Draw(&dst, Rect(9, 9, 12, 12), Rect(0, 0, 3, 3));   // outside the target
  for (int y = 0; y < 4; ++y) EXPECT_EQ(Row(dst, y), before);

  // Partly outside the target: clipped, the rest in place.
  src.Draw(&dst, -2, 1);
  EXPECT_EQ(Row(dst, 1), Cols({2, 3, -1, -1}));
  EXPECT_EQ(Row(dst, 3), Cols({2, 3, -1, -1}, 2));
}

TEST(bsBitmapDraw, ModesIntoBitmapsKeepAlpha) {
  TbsBitmap src, dst;
  src.SetSize(3, 1);
  src.SetPixel(0, 0, 0x80FFFFFF);
  src.SetPixel(1, 0, 0x00123456);
  src.SetPixel(2, 0, 0xFF0000FF);
  dst.SetSize(3, 1);

  dst.Clear(0xFF000000);
  src.SetAlphaBlend(true);
  src.Draw(&dst, 0, 0);
  EXPECT_EQ(Row(dst, 0), (std::vector<TbsColor>{BlendPixel(0x80FFFFFF, 0xFF000000), 0xFF000000, 0xFF0000FF}));

  dst.Clear(0x00000000);
  src.SetAlphaBlend(false);
  src.Draw(&dst, 0, 0);
  EXPECT_EQ(Row(dst, 0), (std::vector<TbsColor>{0x80FFFFFF, 0x00123456, 0xFF0000FF})) << "plain copy keeps alpha";

  src.SetPixel(1, 0, 0xFF7F007F);
  src.SetTransparent(true);
  dst.Clear(0x11111111);
  src.Draw(&dst, Rect(-3, 0, 3, 1));  // 3 → 6 columns, the right half visible: 1, 1, 2
  EXPECT_EQ(Row(dst, 0), (std::vector<TbsColor>{0x11111111, 0x11111111, 0xFF0000FF}));
}

TEST(bsBitmapDraw, CanvasOfAnotherSkinBitmapIsComposedDirectlyWithItsOrigin) {
  TbsBitmap src, dst;
  src.SetSize(2, 1);
  src.Clear(0x80FFFFFF);
  src.SetAlphaBlend(true);
  dst.SetSize(4, 2);
  dst.Clear(0xFF000000);
  SetWindowOrgEx(dst.DC(), 10, 5, nullptr);
  src.Draw(dst.Canvas(), 10, 5);
  const TbsColor mixed = BlendPixel(0x80FFFFFF, 0xFF000000);
  EXPECT_EQ(Row(dst, 0), (std::vector<TbsColor>{mixed, mixed, 0xFF000000, 0xFF000000}));
  EXPECT_EQ(Row(dst, 1), std::vector<TbsColor>(4, 0xFF000000));

  // The viewport origin counts too (device = logical − window origin + viewport origin).
  SetViewportOrgEx(dst.DC(), 2, 1, nullptr);
  dst.Clear(0xFF000000);
  src.Draw(dst.DC(), 10, 5);
  EXPECT_EQ(Row(dst, 1), (std::vector<TbsColor>{0xFF000000, 0xFF000000, mixed, mixed}));
}

TEST(bsBitmapDraw, BlendAndKeyOntoAFrameworkCanvasMatchTheBitmapPath) {
  TbsBitmap src;
  src.SetSize(3, 1);
  src.SetPixel(0, 0, 0x80FF8000);
  src.SetPixel(1, 0, 0x00FFFFFF);
  src.SetPixel(2, 0, 0xFF0000FF);
  src.SetAlphaBlend(true);

  TBitmap target;
  target.SetPixelFormat(pf32bit);
  target.SetSize(5, 1);
  target.Canvas()->Brush()->SetColor(RGB(0, 0, 200));
  target.Canvas()->FillRect(Rect(0, 0, 5, 1));
  src.Draw(target.Canvas(), Rect(1, 0, 4, 1));
  const TbsColor mixed = BlendPixel(0x80FF8000, 0xFF0000C8);
  EXPECT_EQ(target.Canvas()->Pixels(0, 0), static_cast<TColor>(RGB(0, 0, 200)));
  EXPECT_EQ(target.Canvas()->Pixels(1, 0),
            static_cast<TColor>(RGB((mixed >> 16) & 0xFF, (mixed >> 8) & 0xFF, mixed & 0xFF)));
  EXPECT_EQ(target.Canvas()->Pixels(2, 0), static_cast<TColor>(RGB(0, 0, 200)));
  EXPECT_EQ(target.Canvas()->Pixels(3, 0), static_cast<TColor>(RGB(0, 0, 255)));

  src.SetAlphaBlend(false);
  src.SetPixel(1, 0, bsTransparentKey);
  src.SetTransparent(true);
  target.Canvas()->FillRect(Rect(0, 0, 5, 1));
  src.Draw(target.Canvas(), 2, 0);
  EXPECT_EQ(target.Canvas()->Pixels(2, 0), static_cast<TColor>(RGB(0xFF, 0x80, 0)));
  EXPECT_EQ(target.Canvas()->Pixels(3, 0), static_cast<TColor>(RGB(0, 0, 200))) << "the key is see-through";
  EXPECT_EQ(target.Canvas()->Pixels(4, 0), static_cast<TColor>(RGB(0, 0, 255)));
}

TEST(bsBitmapDraw, TileRepeatsAndCutsTheLastCells) {
  TbsBitmap src;
  Ramp(src, 10, 10);
  TbsBitmap dst;
  dst.SetSize(27, 12);
  dst.Clear(kBack);
  src.Tile(&dst, Rect(1, 1, 26, 11), Rect(0, 0, 10, 10));
  EXPECT_EQ(Row(dst, 1), Cols({-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2, 3, 4, -1}));
  EXPECT_EQ(Row(dst, 0), std::vector<TbsColor>(27, kBack));
  EXPECT_EQ(Row(dst, 11), std::vector<TbsColor>(27, kBack));

  // The same onto a framework canvas (through the DC routines).
  TBitmap target;
  target.SetPixelFormat(pf32bit);
  target.SetSize(25, 10);
  src.Tile(target.Canvas(), Rect(0, 0, 25, 10), Rect(0, 0, 10, 10));
  EXPECT_EQ(target.Canvas()->Pixels(24, 9), static_cast<TColor>(RGB(0, 9, 4)));
  EXPECT_EQ(target.Canvas()->Pixels(13, 2), static_cast<TColor>(RGB(0, 2, 3)));

  // Small source rectangle inside the source; rows cut as well.
  dst.Clear(kBack);
  src.Tile(&dst, Rect(0, 0, 5, 3), Rect(2, 3, 4, 5));
  const std::vector<TbsColor> cells = {0xFF000302, 0xFF000303, 0xFF000302, 0xFF000303, 0xFF000302, kBack};
  for (int y : {0, 2}) {
    const std::vector<TbsColor> row = Row(dst, y);
    EXPECT_EQ(std::vector<TbsColor>(row.begin(), row.begin() + 6), cells);
  }
  EXPECT_EQ(dst.GetPixel(0, 1), 0xFF000402u);
  EXPECT_EQ(dst.GetPixel(0, 3), kBack);
  src.Tile(&dst, Rect(0, 0, 5, 3), Rect(2, 3, 2, 5));  // empty source: nothing, no division
}

TEST(bsBitmapDraw, TileClipDrawsOnlyTheCellsThatMeetTheClipWhole) {
  TbsBitmap src;
  Ramp(src, 10, 10);
  TbsBitmap dst;
  dst.SetSize(30, 10);
  dst.Clear(kBack);
  src.TileClip(&dst, Rect(0, 0, 30, 10), Rect(12, 2, 14, 4), Rect(0, 0, 10, 10));
  EXPECT_EQ(dst.GetPixel(9, 5), kBack);
  EXPECT_EQ(dst.GetPixel(10, 0), 0xFF000000u);
  EXPECT_EQ(dst.GetPixel(19, 9), 0xFF000909u);
  EXPECT_EQ(dst.GetPixel(20, 5), kBack);

  // An empty clip draws every cell.
  dst.Clear(kBack);
  src.TileClip(dst.Canvas(), Rect(0, 0, 30, 10), Rect(0, 0, 0, 0), Rect(0, 0, 10, 10));
  EXPECT_EQ(dst.GetPixel(29, 9), 0xFF000909u);
}

TEST(bsBitmapDraw, MergeDrawPutsTheSourceUnderneath) {
  TbsBitmap top, under;
  top.SetSize(4, 1);
  top.SetPixel(0, 0, 0xFF0000FF);
  top.SetPixel(1, 0, 0x00000000);
  top.SetPixel(2, 0, 0x80FF0000);
  top.SetPixel(3, 0, 0x00000000);
  under.SetSize(3, 1);
  under.Clear(0xFF00FF00);
  top.MergeDraw(under, 0, 0, Rect(-5, -5, 10, 10));
  EXPECT_EQ(Row(top, 0), (std::vector<TbsColor>{0xFF0000FF, 0xFF00FF00, BlendPixel(0x80FF0000, 0xFF00FF00), 0}));

  // Offsets: source pixel (1, 0) lands on (3, 0); what falls outside is skipped.
  top.SetPixel(3, 0, 0);
  under.SetPixel(1, 0, 0xFF123456);
  top.MergeDraw(under, 2, 0, Rect(0, 0, 3, 1));
  EXPECT_EQ(top.GetPixel(3, 0), 0xFF123456u);
}

TEST(bsBitmapDraw, DrawGraphicLeavesPixelsUnderMagenta) {
  TBitmap graphic;
  graphic.SetPixelFormat(pf24bit);
  graphic.SetSize(2, 1);
  graphic.Canvas()->SetPixels(0, 0, RGB(255, 0, 255));
  graphic.Canvas()->SetPixels(1, 0, RGB(1, 2, 3));
  TbsBitmap b;
  b.SetSize(3, 1);
  b.Clear(0x44556677);
  b.DrawGraphic(&graphic, Rect(1, 0, 3, 1));
  EXPECT_EQ(b.GetPixel(0, 0), 0x44556677u) << "outside the graphic: the temporary's magenta";
  EXPECT_EQ(b.GetPixel(1, 0), 0x44556677u) << "under the graphic's magenta";
  EXPECT_EQ(b.GetPixel(2, 0) & 0xFFFFFF, 0x010203u);
}

}  // namespace
