// Fonts on a memory DC: family substitution, the Height sign, metrics that add up, CJK glyphs.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/core/String.h"
#include "platform/testkit/TestThreads.h"
#include "platform/gfx/tests/TextTestDc.h"

namespace pl::testing_text {
namespace {

constexpr const char* kCjk = "WenQuanYi Micro Hei";

using FontTest = TextDc;

TEST_F(FontTest, FamiliesResolveThroughTheSubstitutions) {
  struct Case {
    const char* asked;
    const char* drawn;
  } cases[] = {
      {"Tahoma", "Tahoma"},
      {"Arial", "Liberation Sans"},
      {"arial", "Liberation Sans"},
      {"Times New Roman", "Liberation Serif"},
      {"Courier New", "Liberation Mono"},
      {"宋体", kCjk},
      {"SimSun", kCjk},
      {"黑体", kCjk},
      {"微软雅黑", kCjk},
      {"Microsoft YaHei", kCjk},
      {"No Such Face", "Tahoma"},
      {"", "Tahoma"},
  };
  for (const Case& c : cases) {
    UseFont(c.asked, -12);
    EXPECT_EQ(GetTextFace(dc), c.drawn) << c.asked;
    Fill(kWhite);
    EXPECT_TRUE(TextOut(dc, 10, 10, "Ag", -1));
    EXPECT_NE(InkBox().Right, 0) << c.asked;
  }
}

TEST_F(FontTest, HeightSignSelectsEmOrCell) {
  for (const char* face : {"Tahoma", "Arial", "宋体"}) {
    for (int h : {8, 11, 12, 13, 16, 24, 40}) {
      UseFont(face, -h);
      TEXTMETRIC tm = Metrics();
      EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, h) << face << " -" << h;
      EXPECT_GE(tm.tmInternalLeading, 0) << face << " -" << h;
      UseFont(face, h);
      tm = Metrics();
      EXPECT_EQ(tm.tmHeight, h) << face << " " << h;
      EXPECT_EQ(tm.tmAscent + tm.tmDescent, h) << face << " " << h;
    }
  }
  // A bigger |Height| is never a smaller font.
  UseFont("Tahoma", -11);
  const int small = Width("Hello");
  UseFont("Tahoma", -22);
  EXPECT_GT(Width("Hello"), small);
}

TEST_F(FontTest, MetricsAddUp) {
  for (const char* face : {"Tahoma", "Arial", "宋体"}) {
    UseFont(face, -13);
    const TEXTMETRIC tm = Metrics();
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent) << face;
    EXPECT_GT(tm.tmAveCharWidth, 0) << face;
    EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth) << face;
    EXPECT_EQ(tm.tmWeight, FW_NORMAL) << face;
    for (const char* text : {"ab", "Hello, World", "office fl", "中文abc", "AVATAR To"}) {
      int sum = 0;
      const std::string s = text;
      for (std::size_t i = 0; i < s.size(); i += DecodeUtf8(s, i).size)
        sum += Width(s.substr(i, DecodeUtf8(s, i).size));
      EXPECT_EQ(Width(text), sum) << face << ": " << text;
    }
    SIZE size;
    ASSERT_TRUE(GetTextExtentPoint32(dc, "gh", -1, &size));
    EXPECT_EQ(size.cy, tm.tmHeight);
    ASSERT_TRUE(GetTextExtentPoint32(dc, "abcdef", 2, &size));
    EXPECT_EQ(size.cx, Width("ab"));
    int widths[3];
    ASSERT_TRUE(GetCharWidth32(dc, 'a', 'c', widths));
    EXPECT_EQ(widths[0] + widths[1] + widths[2], Width("abc")) << face;
  }
  UseFont("Tahoma", -13, FW_BOLD);
  EXPECT_EQ(Metrics().tmWeight, FW_BOLD);
}

TEST_F(FontTest, ChineseTextHasInkInEveryFamily) {
  // The pixels of "中" drawn in a face, cut to their ink box.
  auto glyph = [&](const char* face) {
    UseFont(face, -12);
    Fill(kWhite);
    TextOut(dc, 20, 30, "中", -1);
    const RECT box = InkBox();
    std::vector<COLORREF> pixels{static_cast<COLORREF>(box.Right - box.Left)};
    for (int y = box.Top; y < box.Bottom; ++y)
      for (int x = box.Left; x < box.Right; ++x) pixels.push_back(GetPixel(dc, x, y));
    return pixels;
  };
  const std::vector<COLORREF> cjkGlyph = glyph(kCjk);
  UseFont(kCjk, -12);
  const int cjkWidth = Width("中文");
  for (const char* face : {"Tahoma", "Arial", "Times New Roman", "宋体"}) {
    // The CJK face draws the glyphs the family lacks, at the family's em (not a missing-glyph box).
    EXPECT_EQ(glyph(face), cjkGlyph) << face;
    UseFont(face, -12);
    Fill(kWhite);
    const TEXTMETRIC tm = Metrics();
    const int w = Width("中文");
    EXPECT_EQ(w, cjkWidth) << face;
    ASSERT_TRUE(TextOut(dc, 20, 30, "中文", -1));
    const RECT ink = InkBox();
    EXPECT_NE(ink.Right, 0) << face;
    EXPECT_TRUE(Inside(ink, RECT{20 - 1, 30, 20 + w + 1, 30 + tm.tmHeight})) << face;
  }
}

TEST_F(FontTest, GetObjectGivesTheLogFont) {
  LOGFONT lf;
  lf.lfHeight = -15;
  lf.lfWidth = 7;
  lf.lfEscapement = 450;
  lf.lfOrientation = 450;
  lf.lfWeight = FW_SEMIBOLD;
  lf.lfItalic = 1;
  lf.lfUnderline = 1;
  lf.lfStrikeOut = 1;
  lf.lfCharSet = GB2312_CHARSET;
  lf.lfQuality = ANTIALIASED_QUALITY;
  lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
  lf.lfFaceName = "宋体";
  HFONT f = CreateFontIndirect(&lf);
  ASSERT_TRUE(f);
  EXPECT_EQ(GetObject(f, 0, nullptr), static_cast<int>(sizeof(LOGFONT)));
  LOGFONT back;
  EXPECT_EQ(GetObject(f, sizeof(back), &back), static_cast<int>(sizeof(LOGFONT)));
  EXPECT_EQ(back, lf);
  EXPECT_TRUE(DeleteObject(f));
  EXPECT_EQ(GetObject(f, sizeof(back), &back), 0);

  // The face name keeps LF_FACESIZE - 1 code points.
  lf.lfFaceName = std::string(40, 'x');
  f = CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, lf.lfFaceName);
  ASSERT_EQ(GetObject(f, sizeof(back), &back), static_cast<int>(sizeof(LOGFONT)));
  EXPECT_EQ(back.lfFaceName, std::string(LF_FACESIZE - 1, 'x'));
  DeleteObject(f);
}

TEST_F(FontTest, StockFonts) {
  const HFONT gui(GetStockObject(DEFAULT_GUI_FONT));
  LOGFONT lf;
  ASSERT_EQ(GetObject(gui, sizeof(lf), &lf), static_cast<int>(sizeof(LOGFONT)));
  EXPECT_EQ(lf.lfHeight, -11);
  EXPECT_EQ(lf.lfFaceName, "Tahoma");
  EXPECT_FALSE(DeleteObject(gui));
  for (int index : {OEM_FIXED_FONT, ANSI_FIXED_FONT, ANSI_VAR_FONT, SYSTEM_FONT,
                    DEVICE_DEFAULT_FONT, SYSTEM_FIXED_FONT}) {
    const HFONT f(GetStockObject(index));
    ASSERT_TRUE(f) << index;
    UseFont(HFONT{});
    SelectObject(dc, f);
    EXPECT_GT(Metrics().tmHeight, 0) << index;
  }
  UseFont(HFONT{});
  SelectObject(dc, gui);
  EXPECT_EQ(Metrics().tmHeight - Metrics().tmInternalLeading, 11);
}

TEST_F(FontTest, BadInputFailsCleanly) {
  EXPECT_FALSE(CreateFontIndirect(nullptr));
  const HDC stale(0x7FFFFFFFull);
  TEXTMETRIC tm;
  SIZE size;
  EXPECT_FALSE(GetTextMetrics(stale, &tm));
  EXPECT_FALSE(GetTextExtentPoint32(stale, "a", -1, &size));
  EXPECT_EQ(GetTextFace(stale), "");
  EXPECT_FALSE(GetTextMetrics(dc, nullptr));
  int w;
  EXPECT_FALSE(GetCharWidth32(dc, 'b', 'a', &w));
  // Absurd heights are limited, not trusted.
  for (int h : {INT_MIN, INT_MAX, -100000, 100000}) {
    UseFont("Tahoma", h);
    tm = Metrics();
    EXPECT_GT(tm.tmHeight, 0) << h;
    EXPECT_LE(tm.tmHeight, 4096) << h;
  }
  // Invalid UTF-8 bytes measure as code points of their own.
  UseFont("Tahoma", -12);
  EXPECT_GT(Width("a\xFF" "b"), Width("ab"));
}

TEST_F(FontTest, WorkerThreadsMeasureAndDrawTheSame) {
  UseFont("Tahoma", -12);
  const std::string text = "Worker 线程";
  const int width = Width(text);
  for (int round = 0; round < 2; ++round) {
    int workerWidth = 0;
    bool ink = false;
    const std::exception_ptr thrown = testkit::RunOnWorker([&] {
      const HDC wdc = CreateCompatibleDC(HDC{});
      const HBITMAP wbmp = CreateBitmap(100, 30, 1, 32, nullptr);
      const HGDIOBJ oldBmp = SelectObject(wdc, wbmp);
      const HGDIOBJ old = SelectObject(wdc, font);  // the main thread's font object
      SetBkMode(wdc, TRANSPARENT);
      SetTextColor(wdc, RGB(255, 255, 255));  // on the zero-filled (black) bitmap
      SIZE size{};
      GetTextExtentPoint32(wdc, text, -1, &size);
      workerWidth = size.cx;
      TextOut(wdc, 2, 2, text, -1);
      for (int y = 0; y < 30 && !ink; ++y)
        for (int x = 0; x < 100 && !ink; ++x) ink = GetPixel(wdc, x, y) != RGB(0, 0, 0);
      SelectObject(wdc, old);
      SelectObject(wdc, oldBmp);
      DeleteObject(wbmp);
      DeleteDC(wdc);
    });
    EXPECT_FALSE(thrown);
    EXPECT_EQ(workerWidth, width);
    EXPECT_TRUE(ink);
  }
}

}  // namespace
}  // namespace pl::testing_text
