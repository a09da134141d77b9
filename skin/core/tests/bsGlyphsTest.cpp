#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skin/core/bsGlyphs.h"

using namespace pl;
using namespace skin;

namespace {

// A white bitmap of w × h; Marks lists its pixels as rows of '#' (not white) and '.' (white).
struct Paper {
  Paper(int w, int h) {
    bmp.SetSize(w, h);
    bmp.Canvas()->Brush()->SetColor(clWhite);
    bmp.Canvas()->FillRect({0, 0, w, h});
  }
  TCanvas* C() { return bmp.Canvas(); }
  TColor At(int x, int y) { return bmp.Canvas()->Pixels(x, y); }
  std::vector<std::string> Marks() {
    std::vector<std::string> rows;
    for (int y = 0; y < bmp.Height(); ++y) {
      std::string row;
      for (int x = 0; x < bmp.Width(); ++x) row += At(x, y) == clWhite ? '.' : '#';
      rows.push_back(row);
    }
    return rows;
  }
  TBitmap bmp;
};

TEST(bsGlyphsTest, ArrowsAreCentredTrianglesWithBothEndsDrawn) {
  Paper p(20, 20);
  DrawArrow(p.C(), {0, 0, 20, 20}, clRed, bsArrowDown);
  const auto m = p.Marks();
  EXPECT_EQ(m[7], ".....###########....");   // the base: y = 7, x = 5..15
  EXPECT_EQ(m[12], "..........#.........");  // the tip
  EXPECT_EQ(m[6], std::string(20, '.'));
  EXPECT_EQ(m[13], std::string(20, '.'));
  EXPECT_EQ(p.At(10, 12), clRed);

  Paper small(10, 10);
  DrawSmallArrow(small.C(), {0, 0, 10, 10}, clBlack, bsArrowRight);
  EXPECT_EQ(small.Marks(), (std::vector<std::string>{
                               "..........", "..........", "....#.....", "....##....", "....###...",
                               "....####..", "....###...", "....##....", "....#.....", ".........."}));

  Paper none(10, 10);
  DrawSmallArrow(none.C(), {0, 0, 10, 10}, clBlack, 6);
  DrawArrow(none.C(), {0, 0, 10, 10}, clBlack, 0);
  EXPECT_EQ(none.Marks(), std::vector<std::string>(10, ".........."));

  Paper plus(10, 10);
  DrawSmallArrow(plus.C(), {0, 0, 10, 10}, clBlack, bsArrowPlus);
  EXPECT_EQ(plus.Marks(), (std::vector<std::string>{
                              "..........", "....##....", "....##....", "....##....", ".########.",
                              ".########.", "....##....", "....##....", "....##....", ".........."}));

  Paper drop(10, 10);
  DrawDropArrow(drop.C(), {0, 0, 10, 10}, clBlack);
  const auto d = drop.Marks();
  EXPECT_EQ(d[5], "...#####..");
  EXPECT_EQ(d[6], "....###...");
  EXPECT_EQ(d[7], ".....#....");
}

TEST(bsGlyphsTest, FrameAndFocusRectangle) {
  Paper p(10, 10);
  DrawFrame3D(p.C(), {0, 0, 10, 10}, clRed, clBlue);
  for (int i = 0; i <= 8; ++i) {
    EXPECT_EQ(p.At(0, i), clRed) << i;   // column 0, rows 0..8
    EXPECT_EQ(p.At(i, 0), clRed) << i;   // row 0, columns 0..8
    EXPECT_EQ(p.At(9, i), clBlue) << i;  // column 9, rows 0..8
  }
  for (int x = 0; x <= 9; ++x) EXPECT_EQ(p.At(x, 9), clBlue) << x;  // the last line wins (0, 9)
  EXPECT_EQ(p.At(5, 5), clWhite);

  Paper f(5, 5);
  f.C()->Font()->SetColor(clBlack);
  DrawDottedFocusRect(f.C(), {0, 0, 5, 5});
  EXPECT_EQ(f.Marks(), (std::vector<std::string>{".#.#.", "#...#", ".....", "#...#", ".#.#."}));

  Paper odd(6, 5);
  odd.C()->Font()->SetColor(clBlack);
  DrawDottedFocusRect(odd.C(), {0, 0, 6, 5});  // reduced 5 × 4: the top-left corner is set
  EXPECT_EQ(odd.At(0, 0), clBlack);
  EXPECT_EQ(odd.At(1, 0), clWhite);
}

TEST(bsGlyphsTest, MarksAndCaptionGlyphsSetExactlyTheirPixels) {
  Paper close(12, 11);
  DrawCloseGlyph(close.C(), 0, 0, clBlack);
  EXPECT_EQ(close.Marks(), (std::vector<std::string>{
                               "............", ".##.....##..", "..##...##...", "...##.##....",
                               "....###.....", "....###.....", "...##.##....", "..##...##...",
                               ".##.....##..", "............", "............"}));

  Paper check(10, 10);
  DrawCheckMark(check.C(), 1, 1, clBlack);
  EXPECT_EQ(check.Marks(), (std::vector<std::string>{
                               "..........", "..........", ".......#..", "......##..", ".#...###..",
                               ".##.###...", ".#####....", "..###.....", "...#......", ".........."}));

  Paper dot(8, 8);
  DrawRadioDot(dot.C(), 1, 1, clBlack);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(dot.At(x, y) != clWhite, x >= 1 && x <= 6 && y >= 1 && y <= 6);

  Paper max(12, 11);
  DrawMaximizeGlyph(max.C(), 0, 0, clBlack);
  const auto m = max.Marks();
  EXPECT_EQ(m[0], "###########.");
  EXPECT_EQ(m[1], "###########.");
  EXPECT_EQ(m[2], "#.........#.");
  EXPECT_EQ(m[9], "###########.");

  Paper minimize(12, 11), tray(12, 11), up(12, 11), down(12, 11);
  DrawMinimizeGlyph(minimize.C(), 0, 0, clBlack);
  EXPECT_EQ(minimize.Marks()[8], ".########...");
  EXPECT_EQ(minimize.Marks()[9], ".########...");
  DrawTrayGlyph(tray.C(), 0, 0, clBlack);
  EXPECT_EQ(tray.Marks()[2], "..#####.....");
  EXPECT_EQ(tray.Marks()[6], "..#####.....");
  DrawRollUpGlyph(up.C(), 0, 0, clBlack);
  EXPECT_EQ(up.Marks()[2], ".....#......");
  EXPECT_EQ(up.Marks()[5], "..#######...");
  DrawRollDownGlyph(down.C(), 0, 0, clBlack);
  EXPECT_EQ(down.Marks()[3], "..#######...");
  EXPECT_EQ(down.Marks()[6], ".....#......");
}

}  // namespace
