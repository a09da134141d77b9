// DrawText's layout over a fake font whose advances are known, so positions can be exact.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/String.h"
#include "platform/gfx/GdiText.h"
#include "platform/gfx/impl/TextLayout.h"

namespace pl {
namespace {

using impl::DrawTextInput;
using impl::LayoutDrawText;
using impl::TextLayout;

// 'i' 4, '.' 3, ' ' 5, CJK 20, everything else 10; lines 16 high with 2 of external leading.
class FakeFont final : public impl::TextMeasurer {
 public:
  int Advance(char32_t c) const override {
    if (c == U'i') return 4;
    if (c == U'.') return 3;
    if (c == U' ') return 5;
    if (c < 0x20) return 0;
    return impl::IsCjkBreakChar(c) ? 20 : 10;
  }
  int Height() const override { return 16; }
  int ExternalLeading() const override { return 2; }
  int AveCharWidth() const override { return 8; }
};

TextLayout Layout(const std::string& text, TRect rect, unsigned format, int tabLength = 0,
                  int leftMargin = 0, int rightMargin = 0) {
  static const FakeFont font;
  DrawTextInput in;
  in.text = text;
  in.rect = rect;
  in.format = format;
  in.tabLength = tabLength;
  in.leftMargin = leftMargin;
  in.rightMargin = rightMargin;
  return LayoutDrawText(in, font);
}

// The visible text of each line, in UTF-8 (the tests use BMP characters only).
std::vector<std::string> Lines(const TextLayout& layout) {
  std::vector<std::string> out;
  for (const impl::LaidLine& line : layout.lines) {
    std::u16string s;
    for (const impl::PlacedGlyph& g : line.glyphs) s += static_cast<char16_t>(g.c);
    out.push_back(Utf16ToUtf8(s));
  }
  return out;
}

using Strings = std::vector<std::string>;

TEST(TextLayout, LineBreaksPairCrLfAndLfCr) {
  struct Case {
    const char* text;
    Strings lines;
  } cases[] = {
      {"one\n\rtwo", {"one", "two"}},
      {"one\r\ntwo", {"one", "two"}},
      {"one\rtwo\nthree", {"one", "two", "three"}},
      {"a\n\nb", {"a", "", "b"}},
      {"a\r\rb", {"a", "", "b"}},
      {"a\n", {"a"}},
      {"\n", {""}},
      {"", {}},
  };
  for (const Case& c : cases) {
    const TextLayout layout = Layout(c.text, Rect(0, 0, 200, 100), DT_LEFT);
    EXPECT_EQ(Lines(layout), c.lines) << c.text;
    EXPECT_EQ(layout.result, static_cast<int>(c.lines.size()) * 16) << c.text;
  }
}

TEST(TextLayout, CalcRectIsWidestLineAndLineCount) {
  TextLayout layout = Layout("ab\nabcd\nabc", Rect(5, 7, 6, 8), DT_CALCRECT);
  EXPECT_EQ(layout.calcRect, Rect(5, 7, 5 + 40, 7 + 3 * 16));
  EXPECT_EQ(layout.result, 48);

  layout = Layout("ab\nabcd", Rect(0, 0, 10, 10), DT_CALCRECT | DT_EXTERNALLEADING);
  EXPECT_EQ(layout.calcRect.Bottom, 2 * 18);

  layout = Layout("", Rect(3, 4, 50, 50), DT_CALCRECT);
  EXPECT_EQ(layout.calcRect, Rect(3, 4, 3, 4));
  EXPECT_EQ(layout.result, 0);

  // Word breaking wraps at the given width; the rectangle shrinks to the widest line.
  layout = Layout("aaa bbb ccc", Rect(0, 0, 70, 0), DT_CALCRECT | DT_WORDBREAK);
  EXPECT_EQ(Lines(layout), (Strings{"aaa bbb", "ccc"}));
  EXPECT_EQ(layout.calcRect, Rect(0, 0, 65, 32));
}

TEST(TextLayout, SingleLineDropsBreaksAndAlignsVertically) {
  TextLayout layout = Layout("a\r\nb\nc", Rect(0, 0, 100, 40), DT_SINGLELINE);
  EXPECT_EQ(Lines(layout), (Strings{"abc"}));

  layout = Layout("ab", Rect(0, 10, 100, 50), DT_SINGLELINE | DT_VCENTER);
  EXPECT_EQ(layout.lines[0].top, 10 + (40 - 16) / 2);
  EXPECT_EQ(layout.result, 12 + 16);
  layout = Layout("ab", Rect(0, 10, 100, 50), DT_SINGLELINE | DT_BOTTOM);
  EXPECT_EQ(layout.lines[0].top, 50 - 16);
  EXPECT_EQ(layout.result, 40);
  // Without DT_SINGLELINE the vertical flags do nothing.
  layout = Layout("ab", Rect(0, 10, 100, 50), DT_VCENTER);
  EXPECT_EQ(layout.lines[0].top, 10);
  EXPECT_EQ(layout.result, 16);
}

TEST(TextLayout, HorizontalAlignmentAndMargins) {
  TextLayout layout = Layout("abc", Rect(10, 0, 110, 20), DT_CENTER);
  EXPECT_EQ(layout.lines[0].left, 10 + (100 - 30) / 2);
  layout = Layout("abc", Rect(10, 0, 110, 20), DT_RIGHT);
  EXPECT_EQ(layout.lines[0].left, 110 - 30);
  layout = Layout("abc", Rect(10, 0, 110, 20), DT_RIGHT, 0, 5, 7);
  EXPECT_EQ(layout.lines[0].left, 110 - 7 - 30);
  layout = Layout("abc", Rect(10, 0, 110, 20), DT_LEFT | DT_CALCRECT, 0, 5, 7);
  EXPECT_EQ(layout.lines[0].left, 15);
  EXPECT_EQ(layout.calcRect.Right, 10 + 5 + 30 + 7);
}

TEST(TextLayout, WordBreaking) {
  struct Case {
    const char* text;
    int width;
    Strings lines;
  } cases[] = {
      {"aaa bbb ccc", 40, {"aaa", "bbb", "ccc"}},
      {"aaa   bbb", 40, {"aaa", "bbb"}},        // the blanks at a break are dropped
      {"  aaa bbb", 50, {"  aaa", "bbb"}},      // leading blanks of a paragraph stay
      {"abcdefgh", 35, {"abc", "def", "gh"}},   // a long word breaks at its last fitting char
      {"abc", 5, {"a", "b", "c"}},              // one character per line at least
      {"ab abcdefgh", 35, {"ab", "abc", "def", "gh"}},
      {"aa\nbbb ccc", 40, {"aa", "bbb", "ccc"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Lines(Layout(c.text, Rect(0, 0, c.width, 100), DT_WORDBREAK)), c.lines)
        << c.text << " in " << c.width;
}

TEST(TextLayout, CjkBreaksBeforeAndAfterEveryCharacter) {
  struct Case {
    const char* text;
    int width;
    Strings lines;
  } cases[] = {
      {"中文字符测试", 50, {"中文", "字符", "测试"}},
      {"ab中文cd", 45, {"ab中", "文cd"}},
      {"abcd中", 45, {"abcd", "中"}},
      {"中文，标点", 60, {"中文，", "标点"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Lines(Layout(c.text, Rect(0, 0, c.width, 100), DT_WORDBREAK)), c.lines)
        << c.text << " in " << c.width;
}

TEST(TextLayout, Prefixes) {
  struct Case {
    const char* text;
    unsigned format;
    const char* shown;
    int underlined;  // index of the underlined glyph, -1 for none
  } cases[] = {
      {"&File", 0, "File", 0},
      {"Sa&ve", 0, "Save", 2},
      {"a&&b", 0, "a&b", -1},
      {"end&", 0, "end", -1},
      {"&File", DT_NOPREFIX, "&File", -1},
      {"&File", DT_HIDEPREFIX, "File", -1},
      {"&&&x", 0, "&x", 1},
  };
  for (const Case& c : cases) {
    const TextLayout layout = Layout(c.text, Rect(0, 0, 200, 20), c.format | DT_SINGLELINE);
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_EQ(Lines(layout)[0], c.shown) << c.text;
    int underlined = -1;
    for (std::size_t i = 0; i < layout.lines[0].glyphs.size(); ++i)
      if (layout.lines[0].glyphs[i].underline) underlined = static_cast<int>(i);
    EXPECT_EQ(underlined, c.underlined) << c.text;
  }
  // The prefix has no width.
  EXPECT_EQ(Layout("&File", Rect(0, 0, 1, 1), DT_CALCRECT).calcRect.Right, 10 + 4 + 10 + 10);
}

TEST(TextLayout, Tabs) {
  struct Case {
    unsigned format;
    int tabLength;
    int bAt;  // x of the 'b' after the tab
  } cases[] = {
      {DT_EXPANDTABS, 0, 8 * 8},
      {DT_EXPANDTABS | DT_TABSTOP | (4u << 8), 0, 4 * 8},
      {DT_EXPANDTABS, 2, 2 * 8},
      {0, 0, 10},  // without expansion a tab has no width
  };
  for (const Case& c : cases) {
    const TextLayout layout = Layout("a\tb", Rect(0, 0, 200, 20), c.format, c.tabLength);
    ASSERT_EQ(layout.lines[0].glyphs.size(), 3u);
    EXPECT_EQ(layout.lines[0].glyphs[2].x, c.bAt) << c.format;
  }
  // Stops count from the line's start; a tab at a stop goes to the next one.
  const TextLayout layout = Layout("aaaaaaaaaaaaa\tb", Rect(0, 0, 400, 20), DT_EXPANDTABS);
  EXPECT_EQ(layout.lines[0].glyphs.back().x, 192);
  // DT_TABSTOP's tab size bits are not flags: 8 << 8 would otherwise be DT_NOPREFIX.
  EXPECT_EQ(Lines(Layout("&a", Rect(0, 0, 100, 20), DT_TABSTOP | (8u << 8)))[0], "a");
}

TEST(TextLayout, EllipsesAndModifiedText) {
  struct Case {
    const char* text;
    unsigned format;
    int width;
    const char* shown;
    const char* modified;
  } cases[] = {
      {"abcdefghij", DT_END_ELLIPSIS, 50, "abcd...", "abcd..."},
      {"abcd", DT_END_ELLIPSIS, 50, "abcd", nullptr},
      {"aaa bbbbbb", DT_WORD_ELLIPSIS, 80, "aaa...", "aaa..."},
      {"/usr/share/file.txt", DT_PATH_ELLIPSIS, 130, "/usr.../file.txt", "/usr.../file.txt"},
      {"abc/def", DT_PATH_ELLIPSIS, 40, "abc...", "abc..."},  // the tail alone does not fit
      {"&Open file", DT_END_ELLIPSIS, 50, "Open...", "&Open..."},
      {"ab&cdef", DT_END_ELLIPSIS, 30, "ab...", "ab..."},  // a cut prefix goes with the cut
  };
  for (const Case& c : cases) {
    const TextLayout layout =
        Layout(c.text, Rect(0, 0, c.width, 20), c.format | DT_SINGLELINE | DT_MODIFYSTRING);
    EXPECT_EQ(Lines(layout)[0], c.shown) << c.text;
    EXPECT_LE(layout.lines[0].width, c.width) << c.text;
    if (c.modified) {
      EXPECT_EQ(layout.modifiedText, c.modified) << c.text;
    }
  }
  // DT_CALCRECT still cuts to the width: the idiom that fits a text without drawing it.
  const TextLayout calc =
      Layout("abcdefghij", Rect(0, 0, 50, 20), DT_CALCRECT | DT_END_ELLIPSIS | DT_SINGLELINE);
  EXPECT_EQ(calc.calcRect.Right, 49);
}

TEST(TextLayout, LastVisibleLine) {
  const char* text = "aaa bbb ccc ddd";
  // 4 lines of 16 in 40 pixels: the third is partial.
  TextLayout layout = Layout(text, Rect(0, 0, 40, 40), DT_WORDBREAK | DT_EDITCONTROL);
  EXPECT_EQ(Lines(layout), (Strings{"aaa", "bbb"}));
  layout = Layout(text, Rect(0, 0, 40, 40), DT_WORDBREAK | DT_EDITCONTROL | DT_END_ELLIPSIS);
  EXPECT_EQ(Lines(layout), (Strings{"aaa", "bbb..."}));
  EXPECT_EQ(layout.modifiedText, "aaa bbb...");
  // Without DT_EDITCONTROL a partial line is still drawn.
  layout = Layout(text, Rect(0, 0, 40, 40), DT_WORDBREAK | DT_END_ELLIPSIS);
  EXPECT_EQ(Lines(layout), (Strings{"aaa", "bbb", "ccc..."}));
  layout = Layout(text, Rect(0, 0, 40, 40), DT_WORDBREAK);
  EXPECT_EQ(layout.lines.size(), 4u);
  // DT_CALCRECT measures everything.
  layout = Layout(text, Rect(0, 0, 40, 40), DT_WORDBREAK | DT_EDITCONTROL | DT_CALCRECT);
  EXPECT_EQ(layout.calcRect.Bottom, 64);
}

// Rectangles and margins that span the int range lay out without overflow: positions are
// computed wide and saturate.
TEST(TextLayout, HugeRectanglesAndMarginsSaturate) {
  const TRect huge{-2000000000, -2000000000, 2000000000, 2000000000};
  EXPECT_EQ(huge.Width(), INT32_MAX);
  EXPECT_EQ(TRect({INT32_MAX, 0, INT32_MIN, 0}).Width(), INT32_MIN);
  EXPECT_EQ(TRect({-5, -7, 5, 3}).Height(), 10);

  const TextLayout centred = Layout("ab cd", huge, DT_CENTER | DT_WORDBREAK);
  ASSERT_EQ(centred.lines.size(), 1u);
  EXPECT_EQ(centred.lines[0].left, -23);  // the box's middle less half the 45-pixel line
  const TextLayout right = Layout("ab", huge, DT_RIGHT);
  EXPECT_EQ(right.lines[0].left, 2000000000 - 20);
  const TextLayout middle = Layout("ab", huge, DT_SINGLELINE | DT_VCENTER);
  EXPECT_EQ(middle.lines[0].top, -8);
  EXPECT_EQ(middle.result, 2000000000 - 8 + 16);  // from the top to the text's bottom
  const TextLayout bottom = Layout("ab", {0, INT32_MIN, 10, INT32_MIN + 3}, DT_SINGLELINE | DT_BOTTOM);
  EXPECT_EQ(bottom.lines[0].top, INT32_MIN);

  const TextLayout margins = Layout("ab\ncd", {INT32_MAX - 5, INT32_MAX - 5, INT32_MAX, INT32_MAX},
                                    DT_CALCRECT | DT_CENTER, 0, INT32_MAX, INT32_MIN);
  EXPECT_EQ(margins.calcRect.Right, INT32_MAX);
  EXPECT_EQ(margins.calcRect.Bottom, INT32_MAX);
  const TextLayout tabs = Layout("a\tb", {0, 0, 100, 100}, DT_EXPANDTABS, INT32_MAX);
  EXPECT_EQ(tabs.lines[0].glyphs[2].x, INT32_MAX);  // the tab stop lies at the end of the range
}

TEST(TextLayout, TabStopsNext) {
  impl::TabStops every;
  every.interval = 32;
  every.origin = -10;
  EXPECT_EQ(every.Next(0), 22);
  EXPECT_EQ(every.Next(22), 54);
  impl::TabStops listed;
  listed.positions = {50, 80};
  EXPECT_EQ(listed.Next(10), 50);
  EXPECT_EQ(listed.Next(50), 80);
  EXPECT_EQ(listed.Next(90), 90);  // past the last stop a tab has no width
}

}  // namespace
}  // namespace pl
