// DrawText, TextOut and friends on a real font, checked against the same DC's metrics.

#include <gtest/gtest.h>

#include <string>

#include "platform/gfx/tests/TextTestDc.h"

namespace pl::testing_text {
namespace {

class TextDrawTest : public TextDc {
 protected:
  void SetUp() override {
    TextDc::SetUp();
    UseFont("Tahoma", -12);
    tm = Metrics();
  }

  // DT_CALCRECT from (10, 20) with the given width.
  RECT Calc(std::string_view text, int width, UINT format) {
    RECT r{10, 20, 10 + width, 20};
    EXPECT_GT(DrawText(dc, text, -1, &r, format | DT_CALCRECT), 0) << text;
    return r;
  }

  TEXTMETRIC tm;
};

TEST_F(TextDrawTest, CalcRectMeasuresWithTheDcMetrics) {
  RECT r = Calc("Hello 世界", 1, DT_SINGLELINE);
  EXPECT_EQ(r, (RECT{10, 20, 10 + Width("Hello 世界"), 20 + tm.tmHeight}));

  // LF CR is one break, as are CR LF, CR and LF alone.
  r = Calc("one\n\rtwo words", 1, 0);
  EXPECT_EQ(r, (RECT{10, 20, 10 + Width("two words"), 20 + 2 * tm.tmHeight}));
  r = Calc("a\r\nb\rc\nd", 1, 0);
  EXPECT_EQ(r.Bottom - r.Top, 4 * tm.tmHeight);

  // The result is the text height; DT_CALCRECT draws nothing.
  RECT q{0, 0, 100, 100};
  EXPECT_EQ(DrawText(dc, "x\ny\nz", -1, &q, DT_CALCRECT), 3 * tm.tmHeight);
  EXPECT_EQ(InkBox().Right, 0);

  DRAWTEXTPARAMS params;
  params.iLeftMargin = 4;
  params.iRightMargin = 6;
  q = RECT{0, 0, 1, 1};
  EXPECT_EQ(DrawTextEx(dc, "ab中", -1, &q, DT_CALCRECT | DT_SINGLELINE, &params), tm.tmHeight);
  EXPECT_EQ(q.Right, 4 + Width("ab中") + 6);
  EXPECT_EQ(params.uiLengthDrawn, 3u);
}

TEST_F(TextDrawTest, WordBreakingWrapsAtTheGivenWidth) {
  // Chinese breaks between any two characters.
  const std::string chinese = "中文字符测试文本";
  const int three = Width("中文字");
  RECT r = Calc(chinese, three, DT_WORDBREAK);
  EXPECT_EQ(r.Bottom - r.Top, 3 * tm.tmHeight);
  EXPECT_EQ(r.Right - r.Left, three);

  r = Calc("alpha beta gamma", Width("alpha beta"), DT_WORDBREAK);
  EXPECT_EQ(r.Bottom - r.Top, 2 * tm.tmHeight);
  EXPECT_EQ(r.Right - r.Left, Width("alpha beta"));

  // A word wider than the line breaks inside.
  r = Calc("abcdefghijkl", Width("abcdef"), DT_WORDBREAK);
  EXPECT_EQ(r.Bottom - r.Top, 2 * tm.tmHeight);
}

TEST_F(TextDrawTest, EndEllipsisModifiesTheString) {
  const std::string original = "The quick brown fox jumps";
  const int width = Width("The quick");
  String text = original;
  RECT r{0, 0, width, 20};
  DrawText(dc, text, -1, &r, DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING | DT_CALCRECT);
  ASSERT_GT(text.size(), 3u);
  ASSERT_EQ(text.substr(text.size() - 3), "...");
  const std::string kept = text.substr(0, text.size() - 3);
  EXPECT_EQ(original.substr(0, kept.size()), kept);
  EXPECT_LE(Width(text), width);
  EXPECT_GT(Width(original.substr(0, kept.size() + 1) + "..."), width);  // the longest that fits
  EXPECT_EQ(r.Right, Width(text));

  // Without DT_MODIFYSTRING, or through a const string, the text stays.
  String untouched = original;
  r = RECT{0, 0, width, 20};
  DrawText(dc, untouched, -1, &r, DT_SINGLELINE | DT_END_ELLIPSIS | DT_CALCRECT);
  EXPECT_EQ(untouched, original);
  const String constant = original;
  DrawText(dc, constant, -1, &r, DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING);
  EXPECT_EQ(constant, original);
}

TEST_F(TextDrawTest, PrefixesAndTabs) {
  EXPECT_EQ(Calc("&&", 1, DT_SINGLELINE).Right - 10, Width("&"));
  EXPECT_EQ(Calc("&File", 1, DT_SINGLELINE).Right - 10, Width("File"));
  EXPECT_EQ(Calc("&File", 1, DT_SINGLELINE | DT_NOPREFIX).Right - 10, Width("&File"));

  ASSERT_LT(Width("a"), 8 * tm.tmAveCharWidth);
  EXPECT_EQ(Calc("a\tb", 1, DT_SINGLELINE | DT_EXPANDTABS).Right - 10,
            8 * tm.tmAveCharWidth + Width("b"));
  EXPECT_EQ(Calc("a\tb", 1, DT_SINGLELINE).Right - 10, Width("ab"));

  // The underline of "&x" is drawn below the text; DT_HIDEPREFIX leaves it out.
  RECT r{10, 10, 200, 60};
  DrawText(dc, "&x", -1, &r, DT_SINGLELINE);
  const RECT underlined = InkBox();
  Fill(kWhite);
  DrawText(dc, "&x", -1, &r, DT_SINGLELINE | DT_HIDEPREFIX);
  const RECT hidden = InkBox();
  EXPECT_GT(underlined.Bottom, hidden.Bottom);
  Fill(kWhite);
  DrawText(dc, "&x", -1, &r, DT_SINGLELINE | DT_PREFIXONLY);
  const RECT only = InkBox();
  EXPECT_EQ(only.Bottom, underlined.Bottom);
  EXPECT_GT(only.Top, hidden.Bottom - 2);
}

TEST_F(TextDrawTest, SingleLineCentredVertically) {
  RECT r{10, 20, 200, 70};
  const int top = 20 + (50 - tm.tmHeight) / 2;
  EXPECT_EQ(DrawText(dc, "Middle", -1, &r, DT_SINGLELINE | DT_VCENTER), top + tm.tmHeight - 20);
  EXPECT_TRUE(Inside(InkBox(), RECT{10, top, 10 + Width("Middle") + 1, top + tm.tmHeight}));
  Fill(kWhite);
  EXPECT_EQ(DrawText(dc, "Bottom", -1, &r, DT_SINGLELINE | DT_BOTTOM | DT_RIGHT), 50);
  EXPECT_TRUE(Inside(InkBox(), RECT{200 - Width("Bottom") - 1, 70 - tm.tmHeight, 200, 70}));
}

TEST_F(TextDrawTest, ClipsToTheRectangleUnlessNoClip) {
  const std::string wide = "A rather long line of text";
  RECT r{20, 20, 20 + Width(wide) / 2, 60};
  DrawText(dc, wide, -1, &r, DT_SINGLELINE);
  EXPECT_TRUE(Inside(InkBox(), r));
  Fill(kWhite);
  DrawText(dc, wide, -1, &r, DT_SINGLELINE | DT_NOCLIP);
  EXPECT_GT(InkBox().Right, r.Right);
}

TEST_F(TextDrawTest, DrawTextFollowsOriginsAndTheClip) {
  RECT r{0, 0, 200, 50};
  DrawText(dc, "Origin", -1, &r, DT_SINGLELINE);
  const RECT plain = InkBox();
  ASSERT_NE(plain.Right, 0);
  auto resetOrigins = [&] {
    SetWindowOrgEx(dc, 0, 0, nullptr);
    SetViewportOrgEx(dc, 0, 0, nullptr);
  };

  // device = logical - window origin + viewport origin (InkBox reads at the plain origins)
  Fill(kWhite);
  SetWindowOrgEx(dc, -30, 5, nullptr);
  SetViewportOrgEx(dc, 10, 40, nullptr);
  DrawText(dc, "Origin", -1, &r, DT_SINGLELINE);
  resetOrigins();
  EXPECT_EQ(InkBox(), (RECT{plain.Left + 40, plain.Top + 35, plain.Right + 40, plain.Bottom + 35}));

  // The DC's clip (given in logical coordinates) limits the text too, DT_NOCLIP or not.
  Fill(kWhite);
  const int half = (plain.Left + plain.Right) / 2;
  SetWindowOrgEx(dc, -30, 5, nullptr);
  SetViewportOrgEx(dc, 10, 40, nullptr);
  IntersectClipRect(dc, 0, 0, half, 50);
  DrawText(dc, "Origin", -1, &r, DT_SINGLELINE | DT_NOCLIP);
  resetOrigins();
  SelectClipRgn(dc, HRGN{});
  const RECT clipped = InkBox();
  EXPECT_EQ(clipped.Left, plain.Left + 40);
  EXPECT_GT(clipped.Right, clipped.Left);
  EXPECT_LE(clipped.Right, half + 40);
}

TEST_F(TextDrawTest, TextOutFollowsTheTextAlignment) {
  const int w = Width("Align");
  struct Case {
    UINT align;
    RECT cell;  // where the text's cell lies for a reference point at (150, 100)
  } cases[] = {
      {TA_LEFT | TA_TOP, {150, 100, 150 + w, 100 + tm.tmHeight}},
      {TA_RIGHT | TA_BOTTOM, {150 - w, 100 - tm.tmHeight, 150, 100}},
      {TA_CENTER | TA_BASELINE, {150 - w / 2, 100 - tm.tmAscent, 150 - w / 2 + w, 100 + tm.tmDescent}},
  };
  for (const Case& c : cases) {
    Fill(kWhite);
    SetTextAlign(dc, c.align);
    EXPECT_EQ(GetTextAlign(dc), c.align);
    ASSERT_TRUE(TextOut(dc, 150, 100, "Align", -1));
    const RECT ink = InkBox();
    // Smoothed descenders may touch one row below the cell.
    EXPECT_TRUE(Inside(ink, RECT{c.cell.Left - 1, c.cell.Top, c.cell.Right + 1, c.cell.Bottom + 1}))
        << c.align;
    EXPECT_GT(ink.Bottom, c.cell.Bottom - tm.tmDescent - 1) << c.align;
  }
  // TA_UPDATECP draws at the current position and moves it past the text.
  SetTextAlign(dc, TA_UPDATECP);
  MoveToEx(dc, 10, 10, nullptr);
  TextOut(dc, 0, 0, "ab", -1);
  TextOut(dc, 0, 0, "cd", -1);
  POINT at;
  GetCurrentPositionEx(dc, &at);
  EXPECT_EQ(at, (POINT{10 + Width("ab") + Width("cd"), 10}));
}

TEST_F(TextDrawTest, BackgroundAndColours) {
  // OPAQUE fills the text's cell with the background colour.
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, RGB(0, 255, 0));
  TextOut(dc, 30, 40, "ab", -1);
  const RECT cell{30, 40, 30 + Width("ab"), 40 + tm.tmHeight};
  EXPECT_EQ(InkBox(), cell);
  EXPECT_EQ(GetPixel(dc, cell.Left, cell.Top), RGB(0, 255, 0));
  EXPECT_EQ(GetPixel(dc, cell.Right - 1, cell.Bottom - 1), RGB(0, 255, 0));

  // ETO_OPAQUE fills its rectangle in TRANSPARENT mode too; ETO_CLIPPED keeps the text in it.
  Fill(kWhite);
  SetBkMode(dc, TRANSPARENT);
  const RECT box{50, 50, 60, 60};
  ExtTextOut(dc, 50, 50, ETO_OPAQUE | ETO_CLIPPED, &box, "WWWW", -1, nullptr);
  EXPECT_EQ(InkBox(), box);

  // Red text on black: red is the coverage, green and blue stay 0.
  Fill(RGB(0, 0, 0));
  SetTextColor(dc, RGB(255, 0, 0));
  TextOut(dc, 10, 10, "Coverage 中", -1);
  int red = 0;
  for (int y = 10; y < 10 + tm.tmHeight; ++y)
    for (int x = 10; x < 10 + Width("Coverage 中"); ++x) {
      const COLORREF c = GetPixel(dc, x, y);
      EXPECT_EQ(c & 0xFFFF00u, 0u);
      if (GetRValue(c) != 0) ++red;
    }
  EXPECT_GT(red, 0);
}

TEST_F(TextDrawTest, EscapementTurnsTextOut) {
  UseFont("Tahoma", -12, FW_NORMAL, 900);
  const int w = Width("Upwards text");
  TextOut(dc, 100, 150, "Upwards text", -1);
  const RECT ink = InkBox();
  EXPECT_GT(ink.Bottom - ink.Top, ink.Right - ink.Left);
  EXPECT_LE(ink.Bottom, 151);
  EXPECT_GE(ink.Top, 150 - w - 1);
  EXPECT_GE(ink.Left, 100 - 1);  // the glyphs' tops face left
}

TEST_F(TextDrawTest, TabbedTextOut) {
  const int stops[] = {40, 100};
  const LONG extent = TabbedTextOut(dc, 10, 10, "a\tb\tc", -1, 2, stops, 10);
  EXPECT_EQ(extent & 0xFFFF, 100 + Width("c"));
  EXPECT_EQ(extent >> 16, tm.tmHeight);
  EXPECT_EQ(GetTabbedTextExtent(dc, "a\tb\tc", -1, 2, stops), static_cast<DWORD>(extent));
  const RECT ink = InkBox();
  EXPECT_GE(ink.Right, 10 + 100);
  // No stops: every 8 average character widths.
  EXPECT_EQ(GetTabbedTextExtent(dc, "a\tb", -1, 0, nullptr) & 0xFFFF,
            static_cast<DWORD>(8 * tm.tmAveCharWidth + Width("b")));
}

TEST_F(TextDrawTest, StaleDcFails) {
  const HDC stale(0x7FFFFFFFull);
  RECT r{0, 0, 10, 10};
  EXPECT_EQ(DrawText(stale, "a", -1, &r, 0), 0);
  EXPECT_FALSE(TextOut(stale, 0, 0, "a", -1));
  EXPECT_EQ(SetTextAlign(stale, TA_RIGHT), GDI_ERROR);
  EXPECT_EQ(DrawText(dc, "a", -1, nullptr, 0), 0);
  EXPECT_EQ(TabbedTextOut(stale, 0, 0, "a", -1, 0, nullptr, 0), 0);
}

}  // namespace
}  // namespace pl::testing_text
