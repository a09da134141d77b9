// Stretched and shrunk copies between 24- and 32-bit bitmaps take the nearest source
// pixel, as the general raster operation does.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/gfx/Graphics.h"

using namespace pl;

namespace {

TColor Source(int X, int Y) { return static_cast<TColor>(RGB(40 * X + 7, 60 * Y + 11, 13 * X + 17 * Y)); }

TEST(StretchCopy, NearestPixelsBetweenDepths) {
  struct Case {
    TPixelFormat From, To;
    int W, H;
  };
  const Case cases[] = {{pf24bit, pf32bit, 7, 5}, {pf32bit, pf24bit, 7, 5},
                        {pf24bit, pf24bit, 2, 1}, {pf32bit, pf32bit, 6, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.From << " -> " << c.To << " " << c.W << "x" << c.H);
    TBitmap src;
    src.SetPixelFormat(c.From);
    src.SetSize(3, 2);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) src.Canvas()->SetPixels(x, y, Source(x, y));
    TBitmap dst;
    dst.SetPixelFormat(c.To);
    dst.SetSize(c.W + 2, c.H + 2);
    dst.Canvas()->Brush()->SetColor(clBlack);
    dst.Canvas()->FillRect({0, 0, c.W + 2, c.H + 2});
    dst.Canvas()->CopyRect({1, 1, 1 + c.W, 1 + c.H}, src.Canvas(), {0, 0, 3, 2});
    for (int y = 0; y < c.H; ++y)
      for (int x = 0; x < c.W; ++x) {
        const int sx = (2 * x + 1) * 3 / (2 * c.W);
        const int sy = (2 * y + 1) * 2 / (2 * c.H);
        ASSERT_EQ(ColorToRGB(dst.Canvas()->Pixels(1 + x, 1 + y)), ColorToRGB(Source(sx, sy))) << x << "," << y;
      }
    EXPECT_EQ(ColorToRGB(dst.Canvas()->Pixels(0, 0)), 0u);
    EXPECT_EQ(ColorToRGB(dst.Canvas()->Pixels(c.W + 1, c.H + 1)), 0u);
  }
}

// 1:1 copies between depths (unflipped, or flipped upside down) take the pixel under each
// destination pixel; destination pixels beyond the source bitmap keep their colour.
TEST(StretchCopy, OneToOneBetweenDepthsStopsAtTheSourceEdges) {
  const std::pair<TPixelFormat, TPixelFormat> depths[] = {
      {pf24bit, pf32bit}, {pf32bit, pf24bit}, {pf24bit, pf24bit}, {pf32bit, pf32bit}};
  for (const auto& [from, to] : depths)
    for (const bool flip : {false, true}) {
      SCOPED_TRACE(::testing::Message() << from << " -> " << to << (flip ? " flipped" : ""));
      TBitmap src;
      src.SetPixelFormat(from);
      src.SetSize(3, 2);
      for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) src.Canvas()->SetPixels(x, y, Source(x, y));
      TBitmap dst;
      dst.SetPixelFormat(to);
      dst.SetSize(6, 2);
      dst.Canvas()->Brush()->SetColor(clWhite);
      dst.Canvas()->FillRect({0, 0, 6, 2});
      // Source columns -1 .. 3: the first and the last fall outside the bitmap.
      StretchBlt(dst.Canvas()->Handle(), 1, flip ? 1 : 0, 5, flip ? -2 : 2, src.Canvas()->Handle(), -1, 0, 5, 2,
                 SRCCOPY);
      for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 6; ++x) {
          const int sx = x - 2, sy = flip ? 1 - y : y;
          const TColor want = sx >= 0 && sx < 3 ? Source(sx, sy) : clWhite;
          ASSERT_EQ(ColorToRGB(dst.Canvas()->Pixels(x, y)), ColorToRGB(want)) << x << "," << y;
        }
    }
}

// A 24-bit bitmap read as 32-bit DIB rows gives 0 in each pixel's fourth byte.
TEST(StretchCopy, GetDIBitsOfA24BitBitmapZeroesTheFourthByte) {
  TBitmap src;
  src.SetPixelFormat(pf24bit);
  src.SetSize(3, 1);
  for (int x = 0; x < 3; ++x) src.Canvas()->SetPixels(x, 0, Source(x, 0));
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 3, -1, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  std::vector<std::uint8_t> bits(12, 0xEE);
  ASSERT_EQ(GetDIBits(src.Canvas()->Handle(), src.Handle(), 0, 1, bits.data(), &info, DIB_RGB_COLORS), 1);
  for (int x = 0; x < 3; ++x) {
    const TColor c = Source(x, 0);
    EXPECT_EQ(bits[4 * x], GetBValue(c));
    EXPECT_EQ(bits[4 * x + 1], GetGValue(c));
    EXPECT_EQ(bits[4 * x + 2], GetRValue(c));
    EXPECT_EQ(bits[4 * x + 3], 0);
  }
}

}  // namespace
