#include "listview/RlvUtil.h"

#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"

namespace pl::listview {
namespace {

TEST(RlvUtil, LineBreakEncodingRoundTrip) {
  EXPECT_EQ(EncodeLineBreaks("a\r\nb"), "a\t\bb");
  EXPECT_EQ(DecodeLineBreaks("a\t\bb", true), "a\r\nb");
  EXPECT_EQ(DecodeLineBreaks("a\t\bb", false), "a");
  EXPECT_EQ(DecodeLineBreaks("中文\t\b第二", false), "中文");
  // TAB and backspace have no escape: they come back as line breaks.
  EXPECT_EQ(DecodeLineBreaks(EncodeLineBreaks("a\tb"), true), "a\rb");
}

TEST(RlvUtil, ExtractFirstLine) {
  struct Case {
    const char* s;
    bool keepRest;
    const char* line;
    const char* rest;
  } cases[] = {
      {"x\r\ny\r\nz", true, "x", "y\r\nz"},
      {"x\r\ny\r\nz", false, "x", ""},
      {"x\ry", true, "x", "y"},
      {"x\r\n", true, "x", ""},
      {"no break", true, "no break", ""},
      {"", true, "", ""},
  };
  for (const Case& c : cases) {
    String s = c.s, line;
    ExtractFirstLine(s, c.keepRest, line);
    EXPECT_EQ(line, c.line) << c.s;
    EXPECT_EQ(s, c.rest) << c.s;
  }
}

TEST(RlvUtil, SingleCharacterSearch) {
  struct Case {
    const char* s;
    int pos;
    int count;
  } cases[] = {
      {"\"\"x\"", 4, 1},        // the doubled pair is skipped
      {"ab\"\"", 4, 1},         // the last character always counts
      {"a\"\"b\"c\"", 5, 2},    // one pair, two singles
      {"\"abc", 1, 1},
      {"\"\"", 2, 1},
      {"abc", 0, 0},
      {"", 0, 0},
      {"中\"文", 2, 1},         // positions count code points
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PosSingleChar('"', c.s), c.pos) << c.s;
    EXPECT_EQ(CountSingleChars('"', c.s), c.count) << c.s;
  }
  EXPECT_EQ(PosSingleChar(U'文', "中文文x文"), 5);
}

TEST(RlvUtil, FileStringListReadsAndWritesLines) {
  TFileStringList list;
  list.Write("a");
  list.Write("");
  list.WriteLn("b");
  list.WriteLn("c");
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Strings(0), "ab");
  EXPECT_TRUE(list.cache.empty());

  list.Reset();
  String s;
  EXPECT_FALSE(list.Eof());
  list.ReadLn(s);
  EXPECT_EQ(s, "ab");
  list.ReadLn(s);
  EXPECT_EQ(s, "c");
  EXPECT_TRUE(list.Eof());
  try {
    list.ReadLn(s);
    FAIL() << "ReadLn at Eof must raise";
  } catch (const EStringListError& e) {
    EXPECT_STREQ(e.what(), "List index out of bounds (2)");
  }
}

}  // namespace
}  // namespace pl::listview
