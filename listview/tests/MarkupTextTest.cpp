#include "listview/MarkupText.h"

#include <gtest/gtest.h>

#include <climits>

namespace pl::listview {
namespace {

TEST(MarkupText, Strip) {
  struct Case {
    const char* s;
    const char* markup;
    const char* simple;
  } cases[] = {
      {"a<BR>b<z>x</z>c<d", "a\r\nbc<d", "abxc<d"},
      {"<b>bold</b> &amp; plain", "bold &amp; plain", "bold &amp; plain"},
      {"a<hr>b<br>c", "a\r\nb\r\nc", "abc"},
      {"x<z>hidden</Z>y", "xhiddeny", "xhiddeny"},  // mixed case: not a hidden part
      {"<Z>h</Z>v", "v", "hv"},
      {"<z>open only", "open only", "open only"},
      {"tail<", "tail<", "tail<"},
      {"<", "<", "<"},
      {"a>b", "a>b", "a>b"},
      {"<><>", "", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StripMarkup(c.s), c.markup) << c.s;
    EXPECT_EQ(StripTagsSimple(c.s), c.simple) << c.s;
  }
}

TEST(MarkupText, PlainToMarkupPos) {
  struct Case {
    const char* s;
    int n;
    int pos;
  } cases[] = {
      {"<b>hi</b>", 1, 1},   // the first character after a tag maps to the tag's "<"
      {"<b>hi</b>", 2, 5},
      {"<b>hi</b>", 3, 6},   // before a closing tag: that tag's "<"
      {"<b>hi", 3, 6},       // one beyond the plain length: Length + 1
      {"<b>hi", 4, 0},
      {"ab", 2, 2},
      {"中<b>文", 2, 2},
      {"", 1, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(PlainToMarkupPos(c.s, c.n), c.pos) << c.s << " " << c.n;
}

TEST(MarkupText, FindTextFrom) {
  int found = -1;
  EXPECT_EQ(FindTextFrom("b", "abcabc", 0, found, true), 2);
  EXPECT_EQ(found, 2);
  EXPECT_EQ(FindTextFrom("b", "abcabc", 2, found, true), 5);
  EXPECT_EQ(FindTextFrom("B", "abcabc", 0, found, true), 0);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(FindTextFrom("B", "abcabc", 0, found, false), 2);
  EXPECT_EQ(FindTextFrom("", "abc", 0, found, false), 0);  // an empty search text matches nothing
  EXPECT_EQ(FindTextFrom("文", "中文中文", 2, found, true), 4);
}

TEST(MarkupText, InsertAndRemoveMarkTags) {
  struct Case {
    const char* s;
    const char* sub;
    const char* tag;
    bool matchCase;
    const char* result;
  } cases[] = {
      {"<b>hello</b>", "ll", "hi", false, "<b>he<hi>ll</hi>o</b>"},
      {"aa", "a", "e", false, "<e>a</e><e>a</e>"},
      {"aAa", "a", "e", true, "<e>a</e>A<e>a</e>"},
      {"aAa", "A", "e", false, "<e>a</e><e>A</e><e>a</e>"},
      {"a<b>b</b>c", "abc", "hi", false, "<hi>a<b>b</b>c</hi>"},
      {"abc", "", "hi", false, "abc"},
      {"abc", "x", "hi", false, "abc"},
      {"中文中", "中", "e", false, "<e>中</e>文<e>中</e>"},
      {"x<y", "y", "e", false, "x<<e>y</e>"},  // an unclosed "<" is text
  };
  for (const Case& c : cases) {
    String result;
    InsertMarkTags(c.s, c.sub, c.tag, result, c.matchCase);
    EXPECT_EQ(result, c.result) << c.s << " / " << c.sub;
    String back;
    RemoveMarkTags(result, c.tag, back);
    EXPECT_EQ(back, c.s) << c.s;
  }
  String r;
  RemoveMarkTags("<HI>a</hi>b<Hi>c</HI>", "hi", r);
  EXPECT_EQ(r, "abc");
}

TEST(MarkupText, PreprocessingSteps) {
  String r;
  LineBreaksToBR("a\r\nb\rc\nd", true, r);
  EXPECT_EQ(r, "a<BR>b<BR>cd");
  LineBreaksToBR("a\r\nb", false, r);
  EXPECT_EQ(r, "ab");
  UnwrapHashTags("<#x>y", r);
  EXPECT_EQ(r, "#xy");
  UnwrapHashTags("<#a>b<#c", r);
  EXPECT_EQ(r, "#ab#c");
  UnwrapHashTags("<#<#>>", r);
  EXPECT_EQ(r, "##");
}

TEST(MarkupText, SearchReplaceAndNumbers) {
  EXPECT_EQ(PosNoCase("bC", "abcd"), 2);
  EXPECT_EQ(PosNoCase("", "abcd"), 0);
  EXPECT_EQ(PosNoCase("文B", "中文b"), 2);
  int p = -1;
  EXPECT_EQ(FindPos("c", "abc", p), 3);
  EXPECT_EQ(p, 3);
  String s = "One two ONE";
  EXPECT_TRUE(ReplaceNoCase("one", "1", s));
  EXPECT_EQ(s, "1 two ONE");
  EXPECT_FALSE(ReplaceNoCase("three", "3", s));

  struct Case {
    const char* s;
    int value;
  } cases[] = {
      {"12ab", 12}, {"-12ab", 12}, {"-12", -12}, {"$1F", 31}, {"0x1f", 31}, {"x10", 16},
      {"", 0},      {"  +7", 7},   {"abc", 0},   {"99999999999", INT_MAX},
  };
  for (const Case& c : cases) EXPECT_EQ(ValToInt(c.s), c.value) << c.s;
}

}  // namespace
}  // namespace pl::listview
