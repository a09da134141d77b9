#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

#include "platform/core/Format.h"
#include "platform/testkit/TestFiles.h"

using namespace pl;
using testkit::MessageOf;

namespace {

struct Case {
  const char* expected;
  String actual;
};

void ExpectAll(std::initializer_list<Case> cases) {
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(FormatText, Grammar) {
  ExpectAll({
      {"05", Format("%.2d", {5})},
      {"-005", Format("%.3d", {-5})},
      {"12", Format("%.1d", {12})},
      {"-9223372036854775808", Format("%d", {std::numeric_limits<std::int64_t>::min()})},
      {"18446744073709551615", Format("%d", {std::numeric_limits<std::uint64_t>::max()})},
      {"4294967295", Format("%u", {-1})},
      {"FF 00FF", Format("%x %.4x", {255, 255u})},
      {"FFFFFFFF", Format("%x", {-1})},
      {"FFFFFFFFFFFFFFFF", Format("%x", {std::int64_t{-1}})},
      {"ab   |   ab|", Format("%-5s|%5s|", {"ab", String("ab")})},
      {"   7|7   |", Format("%*d|%-*d|", {4, 7, 4, 7})},
      {"7|", Format("%*d|", {-4, 7})},  // a negative '*' width means none
      {"2.3", Format("%.*f", {1, 2.25})},
      {"b a", Format("%1:s %0:s", {"a", "b"})},
      {"b c", Format("%1:s %s", {"a", "b", "c"})},  // numbering continues after an index
      {"5 7", Format("%D %U", {5, 7})},
      {"2", Format("%d", {rfIgnoreCase})},  // enumerations pass as integers
      {"100% 1", Format("100%% %d", {1})},
      {"视频|  视频|", Format("%.2s|%4s|", {"视频文件", "视频"})},  // code points
      {"0000000000001234", Format("%p", {reinterpret_cast<const void*>(0x1234)})},
      {"0000000000000000", Format("%p", {nullptr})},
      {"no args", Format("no args")},
  });
}

TEST(FormatText, Floats) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  ExpectAll({
      {"0.13", Format("%.2f", {0.125})},
      {"2.67", Format("%.2f", {2.675})},  // the 18-digit expansion is 2.67499999...
      {"1.00", Format("%f", {1.0})},
      {"3 -3", Format("%.0f %.0f", {2.5, -2.5})},  // half away from zero
      {"0.00", Format("%.2f", {-0.001})},
      {"   3.142|", Format("%8.3f|", {3.14159})},
      {"1,234,567.89", Format("%n", {1234567.891})},
      {"1,000 -999", Format("%.0n %.0n", {999.5, -999.0})},
      {"1.50000000000000E+002", Format("%e", {150.0})},
      {"-1.23E-004", Format("%.3e", {-0.000123456})},
      {"0.00000000000000E+000", Format("%e", {0.0})},
      {"1E20", Format("%g", {1E20})},
      {"1.5E20", Format("%g", {1.5E20})},
      {"1E-7", Format("%g", {1E-7})},
      {"0.3", Format("%g", {0.1 + 0.2})},
      {"0.333333333333333", Format("%g", {1.0 / 3})},
      {"123456789012345 1E15", Format("%g %g", {123456789012345.0, 1E15})},
      {"0.00001 9.9E-6", Format("%g %g", {1E-5, 9.9E-6})},
      {"-2.5 0", Format("%g %g", {-2.5, -0.0})},
      {"1.23", Format("%.3g", {1.23456})},
      {"NAN INF -INF", Format("%f %g %e", {nan, inf, -inf})},
      {"0.3", FloatToStr(0.1 + 0.2)},
      {"1E-7", FloatToStr(1E-7)},
  });
}

TEST(FormatText, BadFormatsAndMismatchesRaise) {
  const std::function<String()> bad[] = {
      [] { return Format("%d", {1.5}); },
      [] { return Format("%f", {1}); },
      [] { return Format("%s", {5}); },
      [] { return Format("%x", {"7"}); },
      [] { return Format("%p", {5}); },
      [] { return Format("%d"); },
      [] { return Format("%d %d", {1}); },
      [] { return Format("%3:d", {1}); },
      [] { return Format("%*d", {"4", 7}); },
      [] { return Format("abc%"); },
      [] { return Format("%5", {1}); },
      [] { return Format("%q", {1}); },
      [] { return Format("%-", {1}); },
      [] { return Format("%100000d", {1}); },
  };
  for (const auto& f : bad) {
    const String message = MessageOf<EConvertError>([&] { f(); });
    EXPECT_EQ(message.substr(0, 8), "Format '");
    EXPECT_NE(message.find("' invalid or incompatible with argument"), String::npos);
  }
  EXPECT_EQ(MessageOf<EConvertError>([] { Format("x=%d", {"y"}); }),
            "Format 'x=%d' invalid or incompatible with argument");
}

TEST(FormatText, FormatFloatPatternsAndSections) {
  const char* kSections = "0.00;(0.00);'zero'";
  ExpectAll({
      {"0.13", FormatFloat("0.00", 0.125)},
      {"1,234,567.50", FormatFloat("#,##0.00", 1234567.5)},
      {"-1,234.50", FormatFloat("#,##0.00", -1234.5)},
      {"0.50", FormatFloat("#,##0.00", 0.5)},
      {"1.5 2", FormatFloat("0.##", 1.5) + " " + FormatFloat("0.##", 2)},
      {".5", FormatFloat("#.##", 0.5)},
      {"007 12345", FormatFloat("000", 7) + " " + FormatFloat("0", 12345)},
      {"1.0 0.9", FormatFloat("0.0", 0.96) + " " + FormatFloat("0.0", 0.95)},
      {"12.35 MB", FormatFloat("0.00 'MB'", 12.346)},
      {"Total: 5", FormatFloat("\"Total: \"0", 5)},
      {"a;b3", FormatFloat("'a;b'0", 3)},
      {"5.00", FormatFloat(kSections, 5)},
      {"(5.00)", FormatFloat(kSections, -5)},
      {"zero", FormatFloat(kSections, 0)},
      {"zero", FormatFloat(kSections, 0.001)},  // rounds to zero
      {"-2.0", FormatFloat("0.0;;Nil", -2)},    // empty negative section: the first, with a sign
      {"Nil", FormatFloat("0.0;;Nil", 0)},
      {"0", FormatFloat("0", -0.2)},            // no sign on a rounded zero
      {"1.5", FormatFloat("", 1.5)},
      {"NAN", FormatFloat("0.00", std::numeric_limits<double>::quiet_NaN())},
  });
}

TEST(Numbers, RoundTruncSingle) {
  struct Case {
    double x;
    std::int64_t round, trunc;
  };
  const Case cases[] = {
      {0.5, 0, 0},   {1.5, 2, 1},    {2.5, 2, 2},   {-0.5, 0, 0},  {-1.5, -2, -1},
      {-2.5, -2, -2}, {2.51, 3, 2},  {-1.7, -2, -1}, {1e30, INT64_MAX, INT64_MAX},
      {-1e30, INT64_MIN, INT64_MIN}, {std::numeric_limits<double>::quiet_NaN(), 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Round(c.x), c.round) << c.x;
    EXPECT_EQ(Trunc(c.x), c.trunc) << c.x;
  }
  EXPECT_EQ(Single(0.1), 0.1f);
  EXPECT_NE(static_cast<double>(Single(0.1)), 0.1);
}

TEST(Numbers, MulDiv) {
  struct Case {
    int a, b, c, expected;
  };
  const Case cases[] = {
      {5, 3, 2, 8},     {-5, 3, 2, -8},   {5, 3, -2, -8},  {-5, -3, -2, -8}, {-5, -3, 2, 8},
      {2, 1, 3, 1},     {1, 1, 3, 0},     {-1, 1, 3, 0},   {7, 0, 3, 0},
      {5, 3, 0, -1},                               // zero divisor
      {100000, 100000, 1000, 10000000},            // product beyond 32 bits
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
      {INT_MAX, 2, 1, -1},                         // result beyond 32 bits
      {127, 255, 255, 127},
  };
  for (const Case& c : cases) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

TEST(Numbers, IntegerTexts) {
  struct Case {
    const char* text;
    bool ok;
    int value;
  };
  const Case cases[] = {
      {"42", true, 42},          {"  42", true, 42},       {"\t-7", true, -7},
      {"+7", true, 7},           {"$FF", true, 255},       {"0x1f", true, 31},
      {"0X1F", true, 31},        {"-$10", true, -16},      {"$FFFFFFFF", true, -1},
      {"2147483647", true, INT_MAX}, {"-2147483648", true, INT_MIN}, {"007", true, 7},
      {"", false, 0},            {" ", false, 0},          {"42 ", false, 0},
      {"4 2", false, 0},         {"2147483648", false, 0}, {"-2147483649", false, 0},
      {"0x", false, 0},          {"$", false, 0},          {"+", false, 0},
      {"1.5", false, 0},         {"abc", false, 0},        {"0x1G", false, 0},
      {"$100000000", false, 0},  {"--1", false, 0},        {"1e3", false, 0},
  };
  for (const Case& c : cases) {
    int value = 0;
    EXPECT_EQ(TryStrToInt(c.text, value), c.ok) << c.text;
    EXPECT_EQ(StrToIntDef(c.text, -99), c.ok ? c.value : -99) << c.text;
    if (c.ok) {
      EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
    } else {
      EXPECT_EQ(MessageOf<EConvertError>([&] { StrToInt(c.text); }),
                "'" + String(c.text) + "' is not a valid integer value");
    }
  }
  EXPECT_EQ(StrToInt64("9223372036854775807"), INT64_MAX);
  EXPECT_EQ(StrToInt64("-9223372036854775808"), INT64_MIN);
  EXPECT_EQ(StrToInt64("$FFFFFFFFFFFFFFFF"), -1);
  EXPECT_EQ(StrToInt64("4294967296"), 4294967296);
  std::int64_t v = 0;
  EXPECT_FALSE(TryStrToInt64("9223372036854775808", v));
  EXPECT_THROW(StrToInt64("0x"), EConvertError);

  ExpectAll({
      {"-5", IntToStr(-5)},
      {"00FF", IntToHex(255, 4)},
      {"FFFFFFFF", IntToHex(-1, 1)},
      {"FFFFFFFFFFFFFFFF", IntToHex(std::int64_t{-1}, 1)},
      {"0", IntToHex(0, 0)},
  });
}

TEST(Numbers, FloatTexts) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  const Case cases[] = {
      {"1.5", true, 1.5},   {" -2.5e3", true, -2500}, {".5", true, 0.5},  {"5.", true, 5},
      {"+1E-2", true, 0.01}, {"1e+2", true, 100},     {"", false, 0},     {"1,5", false, 0},
      {"abc", false, 0},    {"1e", false, 0},         {"1.5 ", false, 0}, {"e5", false, 0},
      {".", false, 0},      {"inf", false, 0},        {"nan", false, 0},  {"0x10", false, 0},
      {"1e999", false, 0},
  };
  for (const Case& c : cases) {
    double value = 0;
    EXPECT_EQ(TryStrToFloat(c.text, value), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
    EXPECT_EQ(StrToFloatDef(c.text, -1), c.ok ? c.value : -1) << c.text;
  }
  EXPECT_EQ(StrToFloat("0.25"), 0.25);
  EXPECT_EQ(MessageOf<EConvertError>([] { StrToFloat("1,5"); }), "'1,5' is not a valid floating point value");
}

}  // namespace
