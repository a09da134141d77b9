#include "skin/core/bsUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/IniFiles.h"
#include "platform/core/Lists.h"
#include "platform/testkit/TestFiles.h"
#include "skin/core/bsSkinKeywords.h"

using namespace pl;
using namespace skin;

namespace {

constexpr const char* kSection = "elem";

// An in-memory ini holding `text`.
struct Ini {
  explicit Ini(const std::string& text = "") : file("") {
    TStringList lines;
    lines.SetText(text);
    file.SetStrings(lines);
  }
  TMemIniFile file;
};

Ini WithValue(const std::string& key, const std::string& value) {
  return Ini(std::string("[") + kSection + "]\n" + key + "=" + value + "\n");
}

TEST(bsUtilsTest, RectAndPointTextsKeepOnlyDigits) {
  const struct {
    const char* text;
    TRect rect;
  } rects[] = {
      {"3, 2, 73, 19", {3, 2, 73, 19}}, {"1a2,3,4,5", {12, 3, 4, 5}},  {"-5,0,10,10", {5, 0, 10, 10}},
      {"+7,\t8,9 ,0x1", {7, 8, 9, 1}},  {"1,2,3,4,5", {1, 2, 3, 4}},   {"1,2,3,4,,x,", {1, 2, 3, 4}},
      {"524,4,600,25", {524, 4, 600, 25}}, {"2147483647,0,0,0", {2147483647, 0, 0, 0}},
  };
  for (const auto& c : rects) EXPECT_EQ(TextToRect(c.text), c.rect) << c.text;

  const struct {
    const char* text;
    TPoint point;
  } points[] = {{"-3,4", {3, 4}}, {"7,12", {7, 12}}, {"1,2,3", {1, 2}}, {" 0 , 0 ", {0, 0}}};
  for (const auto& c : points) EXPECT_EQ(TextToPoint(c.text), c.point) << c.text;
}

TEST(bsUtilsTest, EmptyOrOversizedFieldRaisesConversionError) {
  const struct {
    const char* text;
    bool rect;
    const char* message;
  } cases[] = {
      {"1,2,,4", true, "'' is not a valid integer value"},
      {"", true, "'' is not a valid integer value"},
      {"1,2,3", true, "'' is not a valid integer value"},
      {"99999999999,0,0,0", true, "'99999999999' is not a valid integer value"},
      {"5", false, "'' is not a valid integer value"},
      {"x,1", false, "'' is not a valid integer value"},
  };
  for (const auto& c : cases) {
    const std::string message = testkit::MessageOf<EConvertError>([&] {
      if (c.rect)
        TextToRect(c.text);
      else
        TextToPoint(c.text);
    });
    EXPECT_EQ(message, c.message) << c.text;
  }
}

TEST(bsUtilsTest, IniRectAndPointReadersAndWriters) {
  Ini empty;
  EXPECT_EQ(IniReadRect(empty.file, kSection, "skinrect"), TRect());
  EXPECT_EQ(IniReadPoint(empty.file, kSection, "lefttoppoint"), TPoint());

  Ini blank = WithValue("skinrect", "");
  EXPECT_EQ(testkit::MessageOf<EConvertError>([&] { IniReadRect(blank.file, kSection, "skinrect"); }),
            "'' is not a valid integer value");

  // A negative field is written with its sign and read back without it.
  Ini out;
  IniWriteRect(out.file, kSection, "r", {-5, 0, 10, 10});
  IniWritePoint(out.file, kSection, "p", {7, 12});
  EXPECT_EQ(out.file.ReadString(kSection, "r", "?"), "-5,0,10,10");
  EXPECT_EQ(out.file.ReadString(kSection, "p", "?"), "7,12");
  EXPECT_EQ(IniReadRect(out.file, kSection, "r"), TRect(5, 0, 10, 10));
  EXPECT_EQ(IniReadPoint(out.file, kSection, "P"), TPoint(7, 12));  // keys ignore case
}

TEST(bsUtilsTest, FlagIsTrueOnlyForTheIntegerOne) {
  const struct {
    const char* value;
    bool expected;
  } cases[] = {{"1", true}, {"0x1", true}, {"2", false}, {"-1", false},
               {"true", false}, {"", false}, {"0", false}};
  for (const auto& c : cases) {
    Ini ini = WithValue("flag", c.value);
    EXPECT_EQ(IniReadBool(ini.file, kSection, "flag"), c.expected) << c.value;
  }
  Ini ini;
  EXPECT_FALSE(IniReadBool(ini.file, kSection, "flag"));
  IniWriteBool(ini.file, kSection, "a", true);
  IniWriteBool(ini.file, kSection, "b", false);
  EXPECT_EQ(ini.file.ReadString(kSection, "a", "?"), "1");
  EXPECT_EQ(ini.file.ReadString(kSection, "b", "?"), "0");
}

TEST(bsUtilsTest, FontStylesAreSubstringsInExactCase) {
  const struct {
    const char* value;
    TFontStyles styles;
  } cases[] = {
      {"fsitalic fsbold", {fsBold, fsItalic}},
      {"xfsboldx", {fsBold}},
      {"fsBold", {}},
      {"", {}},
      {"fsstrikeout,fsunderline", {fsUnderline, fsStrikeOut}},
  };
  for (const auto& c : cases) {
    Ini ini = WithValue("fontstyle", c.value);
    EXPECT_EQ(IniReadFontStyles(ini.file, kSection, "fontstyle"), c.styles) << c.value;
  }
  Ini ini;
  EXPECT_EQ(IniReadFontStyles(ini.file, kSection, "fontstyle"), TFontStyles());

  const struct {
    TFontStyles styles;
    const char* text;
  } written[] = {{{fsUnderline, fsBold}, "fsbold,fsunderline"},
                 {{}, ""},
                 {{fsStrikeOut, fsUnderline, fsItalic, fsBold}, "fsbold,fsitalic,fsunderline,fsstrikeout"}};
  for (const auto& w : written) {
    IniWriteFontStyles(ini.file, kSection, "s", w.styles);
    EXPECT_EQ(ini.file.ReadString(kSection, "s", "?"), w.text);
    EXPECT_EQ(IniReadFontStyles(ini.file, kSection, "s"), w.styles);
  }
}

TEST(bsUtilsTest, AlignmentKeywords) {
  const struct {
    const char* value;
    TAlignment alignment;
  } cases[] = {{"tacenter", taCenter},           {"taleftjustify", taLeftJustify},
               {"tarightjustify", taRightJustify}, {"", taRightJustify},
               {"Center", taRightJustify},        {"TACENTER", taRightJustify}};
  for (const auto& c : cases) {
    Ini ini = WithValue("alignment", c.value);
    EXPECT_EQ(IniReadAlignment(ini.file, kSection, "alignment"), c.alignment) << c.value;
  }
  Ini ini;
  EXPECT_EQ(IniReadAlignment(ini.file, kSection, "alignment"), taCenter);
  const struct {
    TAlignment alignment;
    const char* text;
  } written[] = {{taCenter, "tacenter"}, {taLeftJustify, "taleftjustify"}, {taRightJustify, "tarightjustify"}};
  for (const auto& w : written) {
    IniWriteAlignment(ini.file, kSection, "a", w.alignment);
    EXPECT_EQ(ini.file.ReadString(kSection, "a", "?"), w.text);
  }
}

std::vector<std::string> Items(const TStrings& list) {
  std::vector<std::string> items;
  for (int i = 0; i < list.Count(); ++i) items.push_back(list.Strings(i));
  return items;
}

TEST(bsUtilsTest, StringListAppendsAndKeepsOlderKeys) {
  using V = std::vector<std::string>;
  const struct {
    const char* text;
    V items;
  } cases[] = {
      {"[elem]\nactivepicturescount=2\n0=a.bmp\n", {"old", "a.bmp", ""}},
      {"[elem]\nactivepicturescount=-1\n0=a.bmp\n", {"old"}},
      {"[elem]\n0=a.bmp\n", {"old"}},
      // A corrupt count adds no more items than the section has keys.
      {"[elem]\nactivepicturescount=2000000000\n0=a.bmp\n", {"old", "a.bmp", ""}},
  };
  for (const auto& c : cases) {
    Ini ini(c.text);
    TStringList list;
    list.Add("old");
    IniReadStrings(ini.file, kSection, "activepictures", list);
    EXPECT_EQ(Items(list), c.items) << c.text;
  }

  Ini ini;
  TStringList three;
  three.SetText("x\ny\nz\n");
  IniWriteStrings(ini.file, kSection, "activepictures", three);
  TStringList one;
  one.Add("w");
  IniWriteStrings(ini.file, kSection, "activepictures", one);
  TStringList lines;
  ini.file.ReadSectionValues(kSection, lines);
  EXPECT_EQ(Items(lines), (V{"activepicturescount=1", "0=w", "1=y", "2=z"}));
}

TEST(bsUtilsTest, RectangleSizesAndNullTests) {
  EXPECT_EQ(GetRectWidth({10, 0, 0, 10}), -10);
  EXPECT_EQ(GetRectHeight({0, 7, 1, 2}), -5);
  const struct {
    TRect rect;
    bool null;
  } rects[] = {{{5, 5, 5, 20}, true}, {{0, 0, 1, 1}, false}, {{10, 0, 0, 10}, true}, {{0, 0, 4, 0}, true}};
  for (const auto& r : rects) EXPECT_EQ(IsNullRect(r.rect), r.null);
  EXPECT_TRUE(IsNullPoint({0, 7}));
  EXPECT_TRUE(IsNullPoint({7, 0}));
  EXPECT_FALSE(IsNullPoint({1, 1}));
}

// Keyword enumerations: every value round-trips; missing and unknown words read as listed.
TEST(bsUtilsTest, KeywordEnumerations) {
  Ini ini;
  for (auto v : {bsstFull, bsstHorz, bsstVert}) {
    IniWriteStretchType(ini.file, kSection, "k", v);
    EXPECT_EQ(IniReadStretchType(ini.file, kSection, "k"), v);
  }
  for (auto v : {mkDefault, mkGradient, mkLeftGradient, mkRightGradient, mkLeftSlide, mkRightSlide, mkPush}) {
    IniWriteMorphKind(ini.file, kSection, "k", v);
    EXPECT_EQ(IniReadMorphKind(ini.file, kSection, "k"), v);
  }
  for (auto v : {ieBrightness, ieDarkness, ieGrayScale, ieNoise, ieSplitBlur, ieInvert}) {
    IniWriteInActiveEffect(ini.file, kSection, "k", v);
    EXPECT_EQ(IniReadInActiveEffect(ini.file, kSection, "k"), v);
  }
  IniWriteStretchType(ini.file, kSection, "k", bsstVert);
  EXPECT_EQ(ini.file.ReadString(kSection, "k", "?"), "stvert");
  IniWriteMorphKind(ini.file, kSection, "k", mkLeftSlide);
  EXPECT_EQ(ini.file.ReadString(kSection, "k", "?"), "mkleftslide");
  IniWriteInActiveEffect(ini.file, kSection, "k", ieSplitBlur);
  EXPECT_EQ(ini.file.ReadString(kSection, "k", "?"), "iesplitblur");

  Ini missing;
  EXPECT_EQ(IniReadStretchType(missing.file, kSection, "k"), bsstFull);
  EXPECT_EQ(IniReadMorphKind(missing.file, kSection, "k"), mkDefault);
  EXPECT_EQ(IniReadInActiveEffect(missing.file, kSection, "k"), ieBrightness);
  for (const char* word : {"STFULL", "sthorz", "", "x"}) {
    Ini ini2 = WithValue("k", word);
    EXPECT_EQ(IniReadStretchType(ini2.file, kSection, "k"), bsstHorz) << word;
    EXPECT_EQ(IniReadMorphKind(ini2.file, kSection, "k"), mkDefault) << word;
    EXPECT_EQ(IniReadInActiveEffect(ini2.file, kSection, "k"), ieGrayScale) << word;
  }
}

}  // namespace
