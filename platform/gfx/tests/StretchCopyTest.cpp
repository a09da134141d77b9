// Stretched and shrunk copies between 24- and 32-bit bitmaps take the nearest source
// pixel, as the general raster operation does.

#include <gtest/gtest.h>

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

}  // namespace
