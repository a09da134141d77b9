#include "listview/MiniHtml.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "listview/tests/ImageFixtures.h"
#include "platform/core/Files.h"
#include "platform/gfx/GdiText.h"

namespace pl::listview {
namespace {

struct Result {
  bool hit = false;
  String anchorHref, plain, focusHref;
  int width = 0, height = 0, anchors = 0, anchorUnderPoint = -1;
  TRect anchorRect{};
};

struct Options {
  bool wordWrap = false;
  bool measureOnly = false;
  bool hitTestOnly = false;
  bool selected = false;
  int hitX = 0, hitY = 0;
  int lineSpacing = 0;
  TCustomImageList* images = nullptr;
  THTMLPictureCache* cache = nullptr;
  TPictureContainer* container = nullptr;
};

class MiniHtml : public ::testing::Test {
 protected:
  void SetUp() override {
    bmp_.SetSize(400, 200);
    Clear();
  }
  void Clear() {
    C()->Brush()->SetColor(clWhite);
    C()->FillRect(Rect(0, 0, 400, 200));
  }
  TCanvas* C() { return bmp_.Canvas(); }

  Result Render(const String& markup, TRect r, const Options& o = {}) {
    Result res;
    res.hit = DrawMarkupText(C(), markup, r, o.images, o.hitX, o.hitY, -1, -1, 1, o.hitTestOnly,
                             o.measureOnly, false, o.selected, true, false, o.wordWrap, 0, clBlue, clNone,
                             clNone, clGray, res.anchorHref, res.plain, res.focusHref, res.width,
                             res.height, res.anchors, res.anchorUnderPoint, res.anchorRect, o.cache,
                             o.container, o.lineSpacing, 0);
    return res;
  }
  Result Measure(const String& markup, int width = 400, Options o = {}) {
    o.measureOnly = true;
    return Render(markup, Rect(0, 0, width, 200), o);
  }
  // The width DrawText gives (with '&' prefixes unless noPrefix) in the canvas font, changed.
  int Width(const String& text, TFontStyles style = {}, int size = 0, bool noPrefix = false) {
    TFont keep;
    keep.Assign(C()->Font());
    C()->Font()->SetStyle(style);
    if (size) C()->Font()->SetSize(size);
    RECT r{0, 0, 1000, 100};
    DrawTextEx(C()->Handle(), text, -1, &r, DT_CALCRECT | DT_SINGLELINE | (noPrefix ? DT_NOPREFIX : 0), nullptr);
    C()->Font()->Assign(&keep);
    return r.Right - r.Left;
  }
  int Height(int size) {
    TFont keep;
    keep.Assign(C()->Font());
    C()->Font()->SetSize(size);
    const int h = C()->TextHeight("gh");
    C()->Font()->Assign(&keep);
    return h;
  }
  int Gh() { return C()->TextHeight("gh"); }
  // Bounding box of the pixels of one colour (each channel within tolerance), empty when none.
  TRect Box(TColor colour, int tolerance = 0) {
    TRect b{10000, 10000, -1, -1};
    auto near = [&](TColor p) {
      for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(((p >> shift) & 0xFF) - ((colour >> shift) & 0xFF)) > tolerance) return false;
      return true;
    };
    for (int y = 0; y < 200; ++y) {
      const auto* row = static_cast<const std::uint8_t*>(bmp_.ScanLine(y));  // B, G, R, X
      for (int x = 0; x < 400; ++x) {
        const TColor p = row[4 * x + 2] | (row[4 * x + 1] << 8) | (row[4 * x] << 16);
        if (near(p)) {
          b.Left = std::min(b.Left, x);
          b.Top = std::min(b.Top, y);
          b.Right = std::max(b.Right, x + 1);
          b.Bottom = std::max(b.Bottom, y + 1);
        }
      }
    }
    return b;
  }

  TBitmap bmp_;
};

TEST_F(MiniHtml, MeasuresAgainstTheCanvasMetrics) {
  const int gh = Gh();
  struct Case {
    const char* markup;
    int width;   // expected MeasuredWidth
    int height;  // expected MeasuredHeight
  } cases[] = {
      {"abc", Width("abc") + 2, gh},
      {"<b>abc</b>", Width("abc", {fsBold}) + 2, gh},
      {"<b><b>x</b>y", Width("x", {fsBold}) + Width("y") + 2, gh},  // one /B ends both
      {"<b>x</b>y</b>", Width("x", {fsBold}) + Width("y") + 2, gh},
      {"<font size=\"3\">ab</font>", Width("ab", {}, 12) + 2, Height(12)},
      {"<font size=3>ab</font>", Width("ab", {}, 12) + 2, Height(12)},
      {"<font size=\"7\">ab</font>", Width("ab", {}, 7) + 2, gh},
      {"a<z>hidden</z>c", Width("a") + Width("c") + 2, gh},
      {"</i>a&amp;b", Width("a&&b") + 2, gh},                 // "&&" shows one ampersand
      {"a & b&amp;c", Width("a & b&&c", {}, 0, true) + 2, gh},  // " & " turns prefixes off
      {"a&lt;b</i>", Width("a<b") + 2, gh},
      {"<i>x</img>y", Width("x", {fsItalic}) + Width("y") + 2, gh},  // any /I… ends italic
      {"<font size=\"5000\">x</font>", Width("x", {}, 400) + 2, Height(400)},  // capped at 400 pt
  };
  for (const Case& c : cases) {
    const Result r = Measure(c.markup);
    EXPECT_EQ(r.width, c.width) << c.markup;
    EXPECT_EQ(r.height, c.height) << c.markup;
  }
  EXPECT_EQ(Measure("abc", 400, Options{.lineSpacing = 3}).height, gh + 3);
  const Result empty = Measure("");
  EXPECT_EQ(empty.width, 0);
  EXPECT_EQ(empty.height, gh);
}

TEST_F(MiniHtml, PlainTextAndLines) {
  const int gh = Gh();
  struct Case {
    const char* markup;
    const char* plain;
    int lines;
  } cases[] = {
      {"a<BR>b", "a\rb", 2},
      {"one\r\ntwo", "one\rtwo", 2},
      {"a<z>b</z>c", "abc", 1},
      {"x&nbsp;y &lt;z&gt;", "x y <z>", 1},
      {"<#tag>", "#tag", 1},
      {"ab<c", "ab", 1},          // "<" without ">" drops the rest
      {"ab<c>d", "abd", 1},       // …unless a ">" follows: then it is a tag
      {"ab<", "ab", 1},
      {"ab<x", "ab", 1},
      {"<ul><li>a<li>b</ul>", "ab", 3},
      {"a<hr>b", "ab", 2},
      {"a<p>b</p>c", "abc", 2},
  };
  for (const Case& c : cases) {
    const Result r = Measure(c.markup);
    EXPECT_EQ(r.plain, c.plain) << c.markup;
    EXPECT_EQ(r.height, c.lines * gh) << c.markup;
  }
}

TEST_F(MiniHtml, TextBeforeAnUnclosedHiddenPartIsDrawn) {
  // The measuring pass leaves the hidden state on at the line's end; the drawing pass starts from
  // the state the line began with.
  Clear();
  C()->Font()->SetSize(20);
  Render("WW<z>hidden", Rect(0, 0, 400, 100));
  C()->Font()->SetSize(8);
  const TRect drawn = Box(0x000000, 60);
  EXPECT_EQ(drawn.Left >= 0 && drawn.Right > drawn.Left, true);
  EXPECT_LT(drawn.Right, Width("WWh", {}, 20));
}

TEST_F(MiniHtml, ListItemsIndentByLevel) {
  const Result one = Measure("<ul><li>a</ul>");
  const Result two = Measure("<ul><ul><li>a</ul></ul>");
  EXPECT_EQ(one.width, 12 + Width("a") + 2);
  EXPECT_EQ(two.width, 24 + Width("a") + 2);
  // The level goes down again after /UL.
  EXPECT_EQ(Measure("<ul><ul></ul><li>a").width, 12 + Width("a") + 2);
}

TEST_F(MiniHtml, WordWrapBreaksBetweenWords) {
  const int gh = Gh();
  const int w = Width("aaa bbb") + 4;
  Options wrap{.wordWrap = true};
  const Result r = Measure("aaa bbb ccc ddd", w, wrap);
  EXPECT_EQ(r.height, 2 * gh);
  EXPECT_EQ(r.plain, "aaa bbb ccc ddd");
  // The trailing space of a wrapped line does not count.
  EXPECT_EQ(r.width, Width("aaa bbb") + 2);
  // A word wider than the line still goes on the current line.
  const Result wide = Measure("a wwwwwwwwwwwwwwww b", Width("a b") + 2, wrap);
  EXPECT_EQ(wide.height, 2 * gh);
  // Without wrapping everything stays on one line.
  EXPECT_EQ(Measure("aaa bbb ccc ddd", w).height, gh);
}

TEST_F(MiniHtml, AnchorHitTest) {
  const String markup = "<a href=\"u1\">one</a> <a href=\"u2\" title=\"t\">two</a>";
  const int gh = Gh();
  const int one = Width("one"), space = Width(" "), two = Width("two");
  const TRect r = Rect(10, 5, 390, 100);
  Options o{.hitTestOnly = true, .hitX = 10 + one + space + two / 2, .hitY = 5 + gh / 2};
  Result res = Render(markup, r, o);
  EXPECT_TRUE(res.hit);
  EXPECT_EQ(res.anchorHref, "u2");
  EXPECT_EQ(res.anchorUnderPoint, 2);
  EXPECT_EQ(res.anchors, 2);
  EXPECT_EQ(res.anchorRect, Rect(10 + one + space, 5, 10 + one + space + two, 5 + gh));

  o.hitX = 10 + one / 2;
  res = Render(markup, r, o);
  EXPECT_TRUE(res.hit);
  EXPECT_EQ(res.anchorHref, "u1");
  EXPECT_EQ(res.anchorUnderPoint, 1);

  o.hitX = 10 + one + 1;  // on the space between the anchors
  EXPECT_FALSE(Render(markup, r, o).hit);
  o.hitX = 10 + one / 2;
  o.hitY = 5 + gh + 3;  // below the line
  EXPECT_FALSE(Render(markup, r, o).hit);
}

TEST_F(MiniHtml, ColoursAndSelection) {
  struct Case {
    const char* markup;
    TColor colour;  // the text's pixels include this colour
  } cases[] = {
      {"<font color=\"#ff0000\">WWW</font>", 0x0000FF},
      {"<font color=\"clred\">WWW</font>", 0x0000FF},
      {"<font color=\"clBlue\">WWW</font>", 0xFF0000},  // names are looked up in lower case
      {"<font color=\"red\">WWW</font>", 0x000000},     // unknown names are black
      {"<a href=\"x\">WWW</a>", clBlue},                // the anchor colour
      {"<b>WWW<font color=\"clred\">x</font></b>", 0x008000},  // text before keeps the font's
  };
  TFont keep;
  keep.Assign(C()->Font());
  C()->Font()->SetSize(20);
  C()->Font()->SetStyle({fsBold});
  for (const Case& c : cases) {
    Clear();
    C()->Font()->SetColor(clGreen);
    Render(c.markup, Rect(0, 0, 400, 100));
    EXPECT_GT(Box(c.colour, 40).Right, 0) << c.markup;
    EXPECT_EQ(C()->Font()->Color(), clGreen) << c.markup;  // the caller's font is back
  }
  // Drawn as selected, the caller's colours stay: no red text, no anchor colour.
  for (const char* markup : {"<font color=\"clred\">WWW</font>", "<a href=\"x\">WWW</a>"}) {
    Clear();
    C()->Font()->SetColor(clGreen);
    Render(markup, Rect(0, 0, 400, 100), Options{.selected = true});
    EXPECT_GT(Box(0x008000, 40).Right, 0) << markup;
    EXPECT_LT(Box(0x0000FF, 40).Right, 0) << markup;
    EXPECT_LT(Box(clBlue, 40).Right, 0) << markup;
  }
  C()->Font()->Assign(&keep);
}

TEST_F(MiniHtml, AlignmentAndAnchorsAcrossLines) {
  const int gh = Gh();
  const TRect r = Rect(10, 0, 300, 100);
  const int w = Width("abc");
  // A right-aligned line ends at the rectangle's right edge.
  Result res = Render("<p align=\"right\"><a href=\"x\">abc</a>", r,
                      Options{.hitTestOnly = true, .hitX = 300 - w / 2, .hitY = gh / 2});
  EXPECT_TRUE(res.hit);
  EXPECT_EQ(res.anchorRect, Rect(300 - w, 0, 300, gh));
  // Centred: the line starts half the free space in.
  res = Render("<p align=\"center\"><a href=\"x\">abc</a>", r,
               Options{.hitTestOnly = true, .hitX = 10 + (290 - w) / 2 + 1, .hitY = gh / 2});
  EXPECT_TRUE(res.hit);
  EXPECT_EQ(res.anchorRect.Left, 10 + (290 - w) / 2);
  // An anchor that goes on after a line break: its rectangle starts at the last line's left.
  res = Render("<a href=\"y\">one<br>two</a>", r,
               Options{.hitTestOnly = true, .hitX = 10 + Width("two") / 2, .hitY = gh + gh / 2});
  EXPECT_TRUE(res.hit);
  EXPECT_EQ(res.anchorHref, "y");
  EXPECT_EQ(res.anchorRect, Rect(10, gh, 10 + Width("two"), 2 * gh));
}

TEST_F(MiniHtml, BackgroundsListsAndRules) {
  Clear();
  Render("<p bgcolor=\"#00ff00\">line</p>", Rect(0, 0, 100, 50));
  const TRect band = Box(0x00FF00);
  EXPECT_EQ(band.Left, 0);
  EXPECT_EQ(band.Right, 100);
  Clear();
  Render("<body bgcolor=\"#0000ff\" bgcolorto=\"#ff0000\">x", Rect(0, 0, 64, 40));
  EXPECT_NE(C()->Pixels(0, 20), clWhite);
  EXPECT_NE(C()->Pixels(63, 20), clWhite);
  EXPECT_EQ(C()->Pixels(64, 20), clWhite);
  Clear();
  Render("<ul><li type=\"square\" color=\"clred\">item</ul>", Rect(0, 0, 200, 100));
  const TRect bullet = Box(0x0000FF);
  EXPECT_EQ(bullet.Right - bullet.Left, 8);
  EXPECT_EQ(bullet.Bottom - bullet.Top, 8);
  Clear();
  Render("a<hr color=\"#ff0000\">b", Rect(0, 0, 150, 100));
  const TRect rule = Box(0x0000FF);
  EXPECT_EQ(rule.Bottom - rule.Top, 1);
  EXPECT_EQ(rule.Right - rule.Left, 150);
}

TEST(MiniHtmlFlags, ReadingOrderFollowsARightToLeftLocale) {
  const char* saved = std::getenv("LC_ALL");
  const String keep = saved ? saved : "";
  struct Case {
    const char* locale;
    UINT flags;
    std::uint8_t rtl;
    UINT result;
  } cases[] = {
      {"C", DT_LEFT, 1, DT_LEFT},
      {"zh_CN.UTF-8", DT_RIGHT, 1, DT_RIGHT},
      {"ar_EG.UTF-8", DT_LEFT, 1, DT_RIGHT | DT_RTLREADING},
      {"ar_EG.UTF-8", DT_RIGHT, 1, DT_RTLREADING},
      {"he_IL.UTF-8", DT_CENTER, 1, DT_CENTER | DT_RTLREADING},
      {"he_IL.UTF-8", DT_LEFT, 2, DT_RTLREADING},
      {"he_IL.UTF-8", DT_LEFT, 0, DT_LEFT},
  };
  for (const Case& c : cases) {
    setenv("LC_ALL", c.locale, 1);
    EXPECT_EQ(BiDiDrawTextFlags(c.flags, c.rtl), c.result) << c.locale << " " << c.flags;
  }
  // Under right-to-left reading the runs are placed from the right edge.
  setenv("LC_ALL", "ar_EG.UTF-8", 1);
  TBitmap bmp;
  bmp.SetSize(200, 20);
  bmp.Canvas()->Brush()->SetColor(clWhite);
  bmp.Canvas()->FillRect(Rect(0, 0, 200, 20));
  String href, plain, focus;
  int w, h, n, under;
  TRect ar;
  DrawMarkupText(bmp.Canvas(), "ab<b>cd</b>", Rect(0, 0, 200, 20), nullptr, 0, 0, -1, -1, 1, false,
                 false, false, false, true, false, false, 0, clBlue, clNone, clNone, clGray, href,
                 plain, focus, w, h, n, under, ar, nullptr, nullptr, 0, 1);
  int leftmost = 200;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 200; ++x)
      if (bmp.Canvas()->Pixels(x, y) != clWhite) leftmost = std::min(leftmost, x);
  EXPECT_GT(leftmost, 150);
  EXPECT_LT(leftmost, 200);
  if (saved) setenv("LC_ALL", keep.c_str(), 1);
  else unsetenv("LC_ALL");
}

TEST_F(MiniHtml, GradientBandsStayInside) {
  Clear();
  DrawGradient(C(), clBlack, clWhite, clNone, 64, Rect(5, 0, 15, 10), true);
  for (int x = 5; x < 15; ++x) EXPECT_NE(C()->Pixels(x, 5), clWhite) << x;  // white only at the end
  EXPECT_EQ(C()->Pixels(15, 5), clWhite);
  EXPECT_EQ(C()->Pixels(4, 5), clWhite);
  Clear();
  DrawGradient(C(), clRed, clRed, clNone, 0, Rect(0, 0, 10, 3), false);  // 0 steps count as 1
  EXPECT_EQ(Box(clRed), Rect(0, 0, 10, 3));
}

TEST_F(MiniHtml, PicturesFromContainerCacheAndImageList) {
  TPictureContainer container(nullptr);
  TMemoryStream ms;
  testing::Fill(ms, testing::PictureBytes(testing::Format::Png, 64, 48));
  TPictureItem* item = container.Items()->Add();
  item->SetName("pic");
  item->Picture()->LoadFromStream(ms);

  Options o{.container = &container};
  EXPECT_EQ(Measure("<img src=\"pic\">", 400, o).width, 64 + 2);
  EXPECT_EQ(Measure("<img src=\"pic\">", 400, o).height, 48);
  EXPECT_EQ(Measure("<img src=\"PIC\" width=\"32\">", 400, o).height, 24);
  EXPECT_EQ(Measure("<img src=\"missing\">", 400, o).width, 0);
  Clear();
  Render("<img src=\"pic\" width=\"32\">", Rect(0, 0, 400, 200), o);
  const TRect red = Box(clRed), blue = Box(clBlue);
  EXPECT_EQ(red.Left, 0);
  EXPECT_EQ(blue.Right, 32);
  EXPECT_EQ(red.Bottom - red.Top, 24);

  // A local file URL loads through the cache; a web URL shows nothing and is never fetched.
  const String file = "/tmp/tolvane_listview_img_" + std::to_string(::getpid()) + ".png";
  ms.SaveToFile(file);
  THTMLPictureCache cache;
  Options c{.cache = &cache};
  EXPECT_EQ(Measure("<img src=\"file://" + file + "\">", 400, c).width, 64 + 2);
  EXPECT_EQ(Measure("<img src=\"http://example.com/a.png\">", 400, c).width, 0);
  EXPECT_EQ(cache.Count(), 2);
  EXPECT_EQ(Measure("<img src=\"file://" + file + "\">", 400, c).width, 64 + 2);
  EXPECT_EQ(cache.Count(), 2);  // found again by its URL
  DeleteFile(file);

  TImageList list(nullptr, 16, 16);
  TBitmap glyph;
  testing::PaintHalves(glyph, 16, 16);
  list.Add(&glyph, nullptr);
  Options l{.images = &list};
  EXPECT_EQ(Measure("<img src=\"idx:0\">", 400, l).width, 16 + 2);
  EXPECT_EQ(Measure("<img src=\"idx:1\">", 400, l).width, 0);  // beyond the count
  EXPECT_EQ(Measure("<img src=\"idx:0\">", 400).width, 0);     // no list
  EXPECT_EQ(Measure("<img src=\"ssys:/\">", 400).width, 0);    // no shell icon source
}

TEST_F(MiniHtml, MalformedMarkupIsBounded) {
  String deep;
  for (int i = 0; i < 5000; ++i) deep += "<b><font color=\"#ff0000\" size=\"2\"><ul><li><sub>";
  deep += "x";
  const char* cases[] = {
      "<", "<<", "<<<", "a<", "<b", "<a href=", "<a href=\"", "<font size=",
      "<font size=\">", "<img src=", "<img src=\"\">", "<img>", "</", "</>", "<>", "<li><li><li>",
      "<r a=\"90\">turned", "<r a=\"90\"><r a=\"45\">x", "</r>x", "&amp;amp;amp;", "&&&", "<#",
      "<p align=\"right\" indent=\"-5000\">x", "<of x=\"-100000\">x", "<ind x=\"100000\">x",
      "<font size=\"99999999999\">x", "<body background=\"idx:-1\">x", "<z>never closed",
  };
  Options wrap{.wordWrap = true};
  for (const char* markup : cases) {
    Clear();
    Render(markup, Rect(0, 0, 200, 100));
    Render(markup, Rect(0, 0, 200, 100), wrap);
    Render(markup, Rect(5, 5, 5, 5), wrap);  // an empty rectangle
    const Result r = Measure(markup, 0, wrap);
    EXPECT_GT(r.height, 0) << markup;
  }
  const Result d = Render(deep, Rect(0, 0, 200, 100));
  EXPECT_EQ(d.plain, "");  // the first line's list item overflows; lines below the rectangle go
  EXPECT_GT(Measure(deep).height, 0);
  EXPECT_EQ(C()->Font()->Size(), 8);
}

}  // namespace
}  // namespace pl::listview
