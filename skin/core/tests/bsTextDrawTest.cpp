#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "skin/core/bsTextDraw.h"

using namespace pl;
using namespace skin;

namespace {

// A white 120 × 40 bitmap with a black Tahoma font of the given height (even: no one-pixel lift).
struct Sheet {
  explicit Sheet(int fontHeight = -12, int w = 120, int h = 40) {
    bmp.SetSize(w, h);
    C()->Brush()->SetColor(clWhite);
    C()->FillRect({0, 0, w, h});
    C()->Font()->SetName("Tahoma");
    C()->Font()->SetHeight(fontHeight);
    C()->Font()->SetColor(clBlack);
    C()->Brush()->SetStyle(bsClear);
  }
  TCanvas* C() { return bmp.Canvas(); }
  std::vector<TColor> Pixels() {
    std::vector<TColor> p;
    for (int y = 0; y < bmp.Height(); ++y)
      for (int x = 0; x < bmp.Width(); ++x) p.push_back(C()->Pixels(x, y));
    return p;
  }
  int Inked() {
    int n = 0;
    for (TColor c : Pixels()) n += c != clWhite;
    return n;
  }
  TBitmap bmp;
};

using Painter = std::function<void(TCanvas*)>;

// Whether two painters leave the same pixels (and draw something).
void ExpectSamePicture(const Painter& actual, const Painter& expected, int fontHeight = -12) {
  Sheet a(fontHeight), e(fontHeight);
  actual(a.C());
  expected(e.C());
  EXPECT_GT(e.Inked(), 0);
  EXPECT_TRUE(a.Pixels() == e.Pixels());
}

TEST(bsTextDrawTest, GlyphAndTextPositionsForEveryLayout) {
  const TRect R{0, 0, 100, 20};
  const struct {
    TbsButtonLayout layout;
    int margin, spacing, glyphW;
    int tx, ty, gx, gy;
  } cases[] = {
      // 16 × 16 glyph, text 50 × 13; centred block: hw = 35, hh = 16.
      {blGlyphLeft, -1, 4, 16, 35, 4, 15, 2},
      {blGlyphRight, -1, 4, 16, 15, 4, 69, 2},
      {blGlyphTop, -1, 4, 16, 25, 13, 42, -6},
      {blGlyphBottom, -1, 4, 16, 25, -6, 42, 10},
      {blGlyphLeft, 5, 4, 16, 25, 4, 5, 2},
      {blGlyphRight, 5, 4, 16, 25, 4, 79, 2},
      {blGlyphTop, 5, 4, 16, 25, 25, 42, 5},
      {blGlyphBottom, 5, 4, 16, 25, -18, 42, -1},
      // No glyph: the spacing is ignored and the caption is centred exactly.
      {blGlyphLeft, -1, 9, 0, 25, 4, 25, 10},
      {blGlyphTop, -1, 9, 0, 25, 3, 50, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "layout " << c.layout << " margin " << c.margin << " glyph " << c.glyphW);
    int tx = -99, ty = -99, gx = -99, gy = -99;
    CalcGlyphAndTextPos(c.layout, R, c.glyphW, c.glyphW, 50, 13, c.spacing, c.margin, tx, ty, gx, gy);
    EXPECT_EQ(tx, c.tx);
    EXPECT_EQ(ty, c.ty);
    EXPECT_EQ(gx, c.gx);
    EXPECT_EQ(gy, c.gy);
  }
  int tx = -99, ty = -99, gx = -99, gy = -99;
  CalcGlyphAndTextPos(static_cast<TbsButtonLayout>(7), R, 16, 16, 50, 13, 4, -1, tx, ty, gx, gy);
  EXPECT_EQ(tx, -99);
  EXPECT_EQ(gy, -99);
}

TEST(bsTextDrawTest, FittingCutsWholeCharactersAndAddsAnEllipsis) {
  Sheet s;
  TCanvas* c = s.C();
  const struct {
    const char* text;
    const char* fits;  // what a width of exactly this text's width leaves
  } cases[] = {{"abcdef", "abc..."}, {"转换视频文件", "转换视..."}, {"Tolvane视频转换", "Tolvane视..."}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.text);
    for (const bool wide : {false, true}) {
      const auto fit = [&](String text, int width) {
        (wide ? FitWideTextToWidth : FitTextToWidth)(c, text, width);
        return text;
      };
      const int w = wide ? GetWideTextWidth(c, k.fits) : c->TextWidth(k.fits);
      EXPECT_EQ(fit(k.text, w), k.fits);
      EXPECT_EQ(fit(k.text, w + 0), k.fits);
      EXPECT_EQ(fit(k.text, 0), "...");
      const int full = wide ? GetWideTextWidth(c, k.text) : c->TextWidth(k.text);
      EXPECT_EQ(fit(k.text, full), k.text);
    }
  }
  EXPECT_EQ(GetWideTextWidth(c, "abc"), c->TextWidth("abc"));
  EXPECT_EQ(GetWideTextHeight(c, "abc"), c->TextHeight("abc"));
}

TEST(bsTextDrawTest, OneLinePaintersAdjustTheirRectangles) {
  const TRect R{10, 5, 110, 35};
  const auto text = [](const TRect& r, UINT flags, const char* s) {
    return [r, flags, s](TCanvas* c) {
      TRect q = r;
      DrawText(c->Handle(), s, -1, &q, flags);
    };
  };
  constexpr UINT line = DT_SINGLELINE | DT_VCENTER;
  const TRect wider{10, 5, 112, 35}, up{10, 4, 110, 35}, widerUp{10, 4, 112, 35};
  ExpectSamePicture([&](TCanvas* c) { DrawCenteredLine(c, "Wxy", R); }, text(wider, line | DT_CENTER, "Wxy"));
  ExpectSamePicture([&](TCanvas* c) { DrawCenteredLine(c, "Wxy", R); }, text(widerUp, line | DT_CENTER, "Wxy"), -13);
  ExpectSamePicture([&](TCanvas* c) { DrawCenteredLine(c, "xyW", R); }, text(R, line | DT_CENTER, "xyW"));
  ExpectSamePicture([&](TCanvas* c) { DrawLeftLineAdjusted(c, "Wa", R); }, text(wider, line, "Wa"));
  ExpectSamePicture([&](TCanvas* c) { DrawLeftLine(c, "Wa", R); }, text(R, line, "Wa"));
  ExpectSamePicture([&](TCanvas* c) { DrawLeftLine(c, "Wa", R); }, text(up, line, "Wa"), -13);
  ExpectSamePicture([&](TCanvas* c) { DrawAlignedLine(c, "视频", R, 1); }, text(R, line | DT_RIGHT, "视频"));
  ExpectSamePicture([&](TCanvas* c) { DrawAlignedLine(c, "视频", R, 2); }, text(R, line | DT_CENTER, "视频"));

  Sheet none;
  DrawAlignedLine(none.C(), "abc", R, 3);
  DrawCenteredLine(none.C(), "", R);
  DrawWrappedText(none.C(), "", R, true);
  DrawVCenteredText(none.C(), "", R);
  EXPECT_EQ(none.Inked(), 0);

  // Vertically centred text at Left + 2 (+ offset), clipped to R.
  ExpectSamePicture([&](TCanvas* c) { DrawVCenteredTextOffset(c, "abc", R, 5); },
                    [&](TCanvas* c) { c->TextRect(R, R.Left + 7, R.Top + 15 - c->TextHeight("abc") / 2, "abc"); });
}

TEST(bsTextDrawTest, WrappedTextBreaksOrShortensLongWords) {
  Sheet s;
  const int w = s.C()->TextWidth("abcdefg");  // the line holds exactly seven letters
  const TRect R{0, 0, w, 40};
  const auto text = [R](const char* str) {
    return [R, str](TCanvas* c) {
      TRect q = R;
      DrawText(c->Handle(), str, -1, &q, DT_WORDBREAK | DT_CENTER);
    };
  };
  ExpectSamePicture([&](TCanvas* c) { DrawWrappedText(c, "abcdefghijk xy", R, false); }, text("abcd...  xy"));
  ExpectSamePicture([&](TCanvas* c) { DrawWrappedText(c, "abcdefghijk xy", R, true); }, text("abcdefg hijk xy"));
  ExpectSamePicture([&](TCanvas* c) { DrawWrappedText(c, "ab cd", R, false); }, text("ab cd"));
}

TEST(bsTextDrawTest, GlyphStripCellsAndThePressedOffset) {
  // A strip of three 4 × 4 cells: red, green, blue, each with a white bottom-left pixel that the
  // automatic transparent colour leaves out.
  TBitmap strip;
  strip.SetSize(12, 4);
  const TColor cells[] = {clRed, clLime, clBlue};
  for (int i = 0; i < 3; ++i) {
    strip.Canvas()->Brush()->SetColor(cells[i]);
    strip.Canvas()->FillRect({i * 4, 0, i * 4 + 4, 4});
    strip.Canvas()->SetPixels(i * 4, 3, clWhite);
  }
  Sheet s;
  s.C()->Brush()->SetColor(clYellow);
  s.C()->FillRect({0, 0, 20, 20});
  DrawGlyphFromStrip(s.C(), 2, 3, &strip, 3, 2);
  EXPECT_EQ(s.C()->Pixels(2, 3), clLime);
  EXPECT_EQ(s.C()->Pixels(5, 6), clLime);
  EXPECT_EQ(s.C()->Pixels(2, 6), clYellow);  // see-through
  EXPECT_EQ(s.C()->Pixels(6, 3), clYellow);

  Sheet none;
  DrawGlyphFromStrip(none.C(), 0, 0, &strip, 3, 4);
  DrawGlyphFromStrip(none.C(), 0, 0, &strip, 3, 0);
  TBitmap empty;
  DrawGlyphFromStrip(none.C(), 0, 0, &empty, 3, 1);
  DrawGlyphFromStrip(none.C(), 0, 0, &strip, 0, 1);  // no cells
  DrawGlyphFromStrip(none.C(), 0, 0, &strip, -2, 1);
  EXPECT_EQ(none.Inked(), 0);

  // Pressed: glyph and caption one pixel right and down; a strip of no cells lays out the caption
  // alone, centred as without a glyph.
  const TRect R{0, 0, 120, 40};
  for (const int numGlyphs : {3, 0}) {
    Sheet up, down;
    DrawGlyphAndText(up.C(), R, -1, 4, blGlyphLeft, "Go 开始", &strip, numGlyphs, 1, false, false, clNone);
    DrawGlyphAndText(down.C(), R, -1, 4, blGlyphLeft, "Go 开始", &strip, numGlyphs, 1, true, false, clNone);
    const auto a = up.Pixels(), b = down.Pixels();
    int moved = 0, inked = 0;
    for (int y = 0; y < 39; ++y)
      for (int x = 0; x < 119; ++x) {
        inked += a[y * 120 + x] != clWhite;
        moved += a[y * 120 + x] == b[(y + 1) * 120 + x + 1];
      }
    EXPECT_GT(inked, 20);
    EXPECT_EQ(moved, 39 * 119);
  }
  ExpectSamePicture(
      [&](TCanvas* c) { DrawGlyphAndText(c, R, -1, 4, blGlyphLeft, "Go 开始", &strip, 0, 1, false, false, clNone); },
      [&](TCanvas* c) { DrawGlyphAndText(c, R, -1, 4, blGlyphLeft, "Go 开始", nullptr, 1, 1, false, false, clNone); });
}

TEST(bsTextDrawTest, ColourBarsUnderGlyphCaptionOrAlone) {
  const TRect R{0, 0, 60, 24};
  Sheet alone;
  DrawGlyphAndText(alone.C(), R, -1, 4, blGlyphLeft, "", nullptr, 1, 1, false, true, clRed);
  EXPECT_EQ(alone.C()->Pixels(4, 4), clRed);
  EXPECT_EQ(alone.C()->Pixels(57, 19), clRed);
  EXPECT_EQ(alone.C()->Pixels(3, 4), clWhite);
  EXPECT_EQ(alone.C()->Pixels(58, 19), clWhite);
  EXPECT_EQ(alone.C()->Pixels(4, 20), clWhite);

  Sheet pressed;
  DrawGlyphAndText(pressed.C(), R, -1, 4, blGlyphLeft, "", nullptr, 1, 1, true, true, clRed);
  EXPECT_EQ(pressed.C()->Pixels(4, 4), clWhite);
  EXPECT_EQ(pressed.C()->Pixels(4, 5), clRed);
  EXPECT_EQ(pressed.C()->Pixels(4, 20), clRed);

  TImageList list(nullptr);
  list.SetWidth(8);
  list.SetHeight(8);
  TBitmap img;
  img.SetSize(8, 8);
  list.Add(&img, nullptr);
  Sheet glyph;
  DrawImageAndText(glyph.C(), R, 2, 0, blGlyphLeft, "", 0, &list, false, true, true, clBlue);
  // The glyph sits at (2, 8); three rows of bar end at its bottom row.
  for (int y = 14; y <= 16; ++y) EXPECT_EQ(glyph.C()->Pixels(5, y), clBlue) << y;
  EXPECT_EQ(glyph.C()->Pixels(10, 16), clWhite);
}

}  // namespace
