#include <gtest/gtest.h>

#include "platform/core/String.h"

using namespace pl;

namespace {

// "视频" + an invalid byte + "ab" + "中": six code points.
const String kMixed = "视频\xFF" "ab中";

TEST(StringCodePoints, ChineseTextAndInvalidByte) {
  EXPECT_EQ(Length(kMixed), 6);
  EXPECT_EQ(Length(""), 0);
  EXPECT_EQ(Copy(kMixed, 2, 2), "频\xFF");
  EXPECT_EQ(Copy(kMixed, 0, 1), "视");       // index below 1 counts from 1
  EXPECT_EQ(Copy(kMixed, 5, 100), "b中");    // cut at the end
  EXPECT_EQ(Copy(kMixed, 7, 1), "");
  EXPECT_EQ(Copy(kMixed, 1, -1), "");
  EXPECT_EQ(Pos("中", kMixed), 6);
  EXPECT_EQ(Pos("\xFF", kMixed), 3);
  EXPECT_EQ(Pos("", kMixed), 0);
  EXPECT_EQ(Pos("x", kMixed), 0);
  // A byte of a multi-byte character is not a code point of the text.
  EXPECT_EQ(Pos("\xB8", "中"), 0);
  EXPECT_EQ(Pos("\xE4", "中"), 0);
  EXPECT_EQ(PosEx("a", "abab", 2), 3);
  EXPECT_EQ(PosEx("视", kMixed, 2), 0);
  EXPECT_EQ(PosEx("a", "abab", 0), 0);
  EXPECT_EQ(PosEx("a", "abab", 5), 0);

  String s = kMixed;
  Delete(s, 2, 2);
  EXPECT_EQ(s, "视ab中");
  Delete(s, 0, 1);   // outside 1..Length: unchanged
  Delete(s, 5, 1);
  Delete(s, 1, 0);
  EXPECT_EQ(s, "视ab中");
  Delete(s, 3, 99);
  EXPECT_EQ(s, "视a");
  Insert("频", s, 2);
  EXPECT_EQ(s, "视频a");
  Insert("<", s, -3);
  Insert(">", s, 99);
  EXPECT_EQ(s, "<视频a>");
}

TEST(StringCodePoints, InvalidSequencesAreSingleBytes) {
  struct Case {
    const char* text;
    std::size_t count;
  };
  const Case cases[] = {
      {"\xC0\x80", 2},          // overlong
      {"\xED\xA0\x80", 3},      // surrogate
      {"\xF4\x90\x80\x80", 4},  // above U+10FFFF
      {"\xE4\xB8", 2},          // truncated
      {"\x80" "a", 2},          // stray continuation
      {"\xF0\x9F\x98\x80", 1},  // a valid 4-byte character
  };
  for (const Case& c : cases) EXPECT_EQ(CodePointCount(c.text), c.count) << c.text;

  const Utf8CodePoint bad = DecodeUtf8("\xC0\x80", 0);
  EXPECT_FALSE(bad.valid);
  EXPECT_EQ(bad.size, 1u);
  EXPECT_EQ(bad.value, kReplacementChar);
  const Utf8CodePoint good = DecodeUtf8("a中", 1);
  EXPECT_TRUE(good.valid);
  EXPECT_EQ(good.size, 3u);
  EXPECT_EQ(good.value, U'中');
  EXPECT_EQ(DecodeUtf8("a", 1).size, 0u);
  EXPECT_EQ(CodePointOffset(kMixed, 3), 7u);
  EXPECT_EQ(CodePointOffset(kMixed, 99), kMixed.size());
}

TEST(StringCase, AsciiFoldingAndComparison) {
  EXPECT_EQ(UpperCase("abz_é中"), "ABZ_é中");
  EXPECT_EQ(LowerCase("ABZ_É"), "abz_É");
  EXPECT_TRUE(SameText("Hello", "hELLO"));
  EXPECT_FALSE(SameText("É", "é"));
  EXPECT_FALSE(SameText("abc", "abcd"));

  struct Case {
    const char* a;
    const char* b;
    int text;  // sign of CompareText
    int str;   // sign of CompareStr
  };
  const Case cases[] = {
      {"abc", "ABC", 0, 1},  {"abc", "abd", -1, -1}, {"ab", "abc", -1, -1},
      {"b", "A", 1, 1},      {"", "", 0, 0},         {"\xC3", "a", 1, 1},  // bytes >= 0x80 sort last
  };
  const auto sign = [](int v) { return (v > 0) - (v < 0); };
  for (const Case& c : cases) {
    EXPECT_EQ(sign(CompareText(c.a, c.b)), c.text) << c.a << " / " << c.b;
    EXPECT_EQ(sign(CompareStr(c.a, c.b)), c.str) << c.a << " / " << c.b;
  }
}

TEST(StringEdit, TrimRemovesBlanksAndControls) {
  EXPECT_EQ(Trim(" \t\r\n\x01x y\x1F "), "x y");
  EXPECT_EQ(TrimLeft("  x  "), "x  ");
  EXPECT_EQ(TrimRight("  x  "), "  x");
  EXPECT_EQ(Trim("\xC2\xA0x\xC2\xA0"), "\xC2\xA0x\xC2\xA0");  // no-break space is not a blank
  EXPECT_EQ(Trim("   "), "");
}

TEST(StringEdit, StringReplace) {
  struct Case {
    const char* s;
    const char* from;
    const char* to;
    TReplaceFlags flags;
    const char* expected;
  };
  const Case cases[] = {
      {"a-b-c", "-", "+", 0, "a+b-c"},
      {"a-b-c", "-", "+", rfReplaceAll, "a+b+c"},
      {"Ab ab AB", "ab", "x", rfReplaceAll, "Ab x AB"},
      {"Ab ab AB", "ab", "x", rfReplaceAll | rfIgnoreCase, "x x x"},
      {"aa", "a", "aa", rfReplaceAll, "aaaa"},  // replacements are not searched again
      {"abc", "", "x", rfReplaceAll, "abc"},
      {"视频视频", "频", "", rfReplaceAll, "视视"},
      {"中", "\xB8", "x", rfReplaceAll, "中"},  // never splits a character
  };
  for (const Case& c : cases) EXPECT_EQ(StringReplace(c.s, c.from, c.to, c.flags), c.expected) << c.s;
}

TEST(StringEdit, Quoting) {
  EXPECT_EQ(QuotedStr("it's"), "'it''s'");
  EXPECT_EQ(AnsiQuotedStr("say \"hi\"", '"'), "\"say \"\"hi\"\"\"");
  struct Case {
    const char* s;
    const char* expected;
  };
  const Case cases[] = {
      {"'it''s'", "it's"},
      {"'a' tail", "a"},          // text after the closing quote is dropped
      {"''", ""},
      {"plain", "plain"},         // no leading quote: unchanged
      {"'open", "'open"},         // no closing quote: unchanged
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(AnsiDequotedStr(c.s, '\''), c.expected) << c.s;
}

TEST(StringUtf16, ConversionAtEdges) {
  EXPECT_EQ(Utf8ToUtf16("A中\xF0\x9F\x98\x80"), u"A中\xD83D\xDE00");
  EXPECT_EQ(Utf16ToUtf8(u"A中\xD83D\xDE00"), "A中\xF0\x9F\x98\x80");
  EXPECT_EQ(Utf8ToUtf16("a\xFF" "b"), u"a\xFFFD" "b");
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800)) + u"x"), "\xEF\xBF\xBDx");
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xDC00))), "\xEF\xBF\xBD");
}

}  // namespace
