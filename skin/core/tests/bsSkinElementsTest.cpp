#include "skin/core/bsSkinElements.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/IniFiles.h"
#include "platform/core/Lists.h"
#include "platform/testkit/TestFiles.h"

using namespace pl;
using namespace skin;

namespace {

using Lines = std::vector<std::pair<std::string, std::string>>;

Lines SectionLines(TCustomIniFile& ini, const std::string& section) {
  TStringList list;
  ini.ReadSectionValues(section, list);
  Lines lines;
  for (int i = 0; i < list.Count(); ++i) lines.emplace_back(list.Names(i), list.ValueFromIndex(i));
  return lines;
}

void WriteLines(TCustomIniFile& ini, const std::string& section, const Lines& lines) {
  for (const auto& [key, value] : lines) ini.WriteString(section, key, value);
}

std::vector<std::string> Keys(const Lines& lines) {
  std::vector<std::string> keys;
  for (const auto& line : lines) keys.push_back(line.first);
  return keys;
}

std::string Value(const Lines& lines, const std::string& key) {
  for (const auto& [k, v] : lines)
    if (k == key) return v;
  return "<missing>";
}

// Kind, class and number of keys (base keys included) of every element kind.
const struct KindCase {
  const char* kind;
  const char* className;
  int keys;
} kKindCases[] = {
    {"panel", "TbsDataSkinPanelControl", 14 + 22},
    {"expanel", "TbsDataSkinExPanelControl", 14 + 30},
    {"menubutton", "TbsDataSkinMenuButtonControl", 14 + 31 + 1},
    {"button", "TbsDataSkinButtonControl", 14 + 31},
    {"checkradio", "TbsDataSkinCheckRadioControl", 14 + 20},
    {"gauge", "TbsDataSkinGaugeControl", 14 + 20},
    {"splitter", "TbsDataSkinSplitterControl", 14 + 3},
    {"trackbar", "TbsDataSkinTrackBarControl", 14 + 7},
    {"label", "TbsDataSkinLabelControl", 14 + 4},
    {"stdlabel", "TbsDataSkinStdLabelControl", 3 + 5},
    {"updown", "TbsDataSkinUpDownControl", 14 + 6},
    {"grid", "TbsDataSkinGridControl", 3 + 25},
    {"tab", "TbsDataSkinTabControl", 3 + 52},
    {"mainmenubar", "TbsDataSkinMainMenuBar", 3 + 10},
    {"controlbar", "TbsDataSkinControlBar", 14 + 13},
    {"appmenu", "TbsDataSkinAppMenu", 14 + 31},
    {"memo", "TbsDataSkinMemoControl", 14 + 11 + 2},
    {"edit", "TbsDataSkinEditControl", 14 + 11},
    {"checklistbox", "TbsDataSkinCheckListBox", 14 + 32 + 3},
    {"listbox", "TbsDataSkinListBox", 14 + 32},
    {"combobox", "TbsDataSkinComboBox", 14 + 21},
    {"scrollbar", "TbsDataSkinScrollBarControl", 14 + 22},
    {"spinedit", "TbsDataSkinSpinEditControl", 14 + 13},
    {"scrollbox", "TbsDataSkinScrollBoxControl", 14 + 1},
    {"treeview", "TbsDataSkinTreeView", 3 + 7},
    {"bevel", "TbsDataSkinBevel", 3 + 2},
    {"slider", "TbsDataSkinSlider", 3 + 7},
    {"listview", "TbsDataSkinListView", 3 + 5},
    {"richedit", "TbsDataSkinRichEdit", 3 + 5},
};

std::unique_ptr<TbsDataSkinControl> Make(const std::string& kind, const std::string& id = "elem") {
  auto element = CreateSkinControl(kind, id);
  if (!element) ADD_FAILURE() << "no element for " << kind;
  return element;
}

// The section an element of `kind` writes after loading `lines`.
Lines LoadThenSave(const std::string& kind, const Lines& lines) {
  TMemIniFile in("");
  WriteLines(in, "elem", lines);
  auto element = Make(kind);
  element->LoadFromFile(in);
  TMemIniFile out("");
  element->SaveToFile(out);
  return SectionLines(out, "elem");
}

bool IsInteger(const std::string& text) {
  int ignored;
  return TryStrToInt(text, ignored);
}

// A value unlike the missing-key value for every key, distinct per key; flags alternate 1 and 0.
Lines Mutate(const std::string& kind, const Lines& defaults) {
  Lines mutated;
  for (std::size_t i = 0; i < defaults.size(); ++i) {
    const auto& [key, value] = defaults[i];
    const int n = static_cast<int>(i) + 1;
    std::string v;
    if (value == "0,0,0,0")
      v = Format("%d,%d,%d,%d", {n, n + 100, n + 200, n + 300});
    else if (value == "0,0")
      v = Format("%d,%d", {n, n + 100});
    else if (IsInteger(value))
      v = IntToStr(n % 2 ? -(1000 + n) : 1000 + n);
    else if (key.ends_with("fontstyle"))
      v = n % 2 ? "fsbold,fsunderline" : "fsitalic,fsstrikeout";
    else if (value == "tacenter")
      v = "taleftjustify";
    else if (value == "stfull")
      v = "stvert";
    else if (value == "mkdefault")
      v = "mkpush";
    else
      v = "text" + IntToStr(n);
    mutated.emplace_back(key, v);
  }
  // Integer keys that came back 0 are flags.
  const Lines loaded = LoadThenSave(kind, mutated);
  int flags = 0;
  for (std::size_t i = 0; i < mutated.size(); ++i)
    if (IsInteger(mutated[i].second) && loaded[i].second == "0") mutated[i].second = flags++ % 2 ? "0" : "1";
  return mutated;
}

TEST(bsSkinElementsTest, KindTableCreatesAndNamesEveryClass) {
  for (const KindCase& c : kKindCases) {
    auto element = Make(c.kind, "a");
    ASSERT_TRUE(element);
    EXPECT_STREQ(element->ClassName(), c.className);
    EXPECT_EQ(element->IDName, "a");
    EXPECT_EQ(GetSkinControlKind(*element), c.kind);
  }
  for (const char* unknown : {"Button", "", "c", "button "}) EXPECT_FALSE(CreateSkinControl(unknown, "b")) << unknown;
  EXPECT_EQ(GetSkinControlKind(TbsDataSkinCustomControl("x")), "");
  EXPECT_EQ(GetSkinControlKind(TbsDataSkinControl("x")), "");
}

// Every class: an empty section reads as a new element; every key round-trips with a value of
// its own through load, save and load again; nothing else is written.
TEST(bsSkinElementsTest, EveryClassRoundTripsItsSection) {
  for (const KindCase& c : kKindCases) {
    SCOPED_TRACE(c.kind);
    TMemIniFile fresh("");
    Make(c.kind)->SaveToFile(fresh);
    const Lines defaults = SectionLines(fresh, "elem");
    EXPECT_EQ(static_cast<int>(defaults.size()), c.keys);
    EXPECT_EQ(LoadThenSave(c.kind, {}), defaults);

    const Lines mutated = Mutate(c.kind, defaults);
    Lines expected = mutated;
    if (std::string(c.kind) == "updown") {  // no frame of its own
      for (auto& [key, value] : expected) {
        if (key.ends_with("point")) value = "0,0";
        if (key == "clientrect") value = "0,0,0,0";
      }
    }
    const Lines saved = LoadThenSave(c.kind, mutated);
    EXPECT_EQ(saved, expected);
    EXPECT_EQ(LoadThenSave(c.kind, saved), saved);
  }
}

TEST(bsSkinElementsTest, RoundTripThroughAFileKeepsForeignSections) {
  testkit::TempDir dir("skinelem");
  ASSERT_TRUE(dir.Ok());
  const std::string path =
      dir.Write("skin.ini", "[other]\nx=1\r\n[elem]\r\nforeign=7\r\nfontname=Arial\r\n[after]\r\ny=2\r\n");
  TMemIniFile fresh("");
  Make("tab")->SaveToFile(fresh);
  const Lines mutated = Mutate("tab", SectionLines(fresh, "elem"));
  {
    TMemIniFile in("");
    WriteLines(in, "elem", mutated);
    auto tab = Make("tab");
    tab->LoadFromFile(in);
    TIniFile file(path);
    tab->SaveToFile(file);
  }
  TIniFile file(path);
  EXPECT_EQ(SectionLines(file, "elem"), mutated);  // "foreign" is gone
  EXPECT_EQ(file.ReadString("other", "x", ""), "1");
  EXPECT_EQ(file.ReadString("after", "y", ""), "2");
  auto tab = Make("tab");
  tab->LoadFromFile(file);
  TMemIniFile out("");
  tab->SaveToFile(out);
  EXPECT_EQ(SectionLines(out, "elem"), mutated);
}

TEST(bsSkinElementsTest, MissingKeyValues) {
  const struct {
    const char* kind;
    const char* key;
    const char* value;
  } cases[] = {
      {"button", "pictureindex", "-1"},          {"button", "maskpictureindex", "-1"},
      {"button", "skinrect", "0,0,0,0"},         {"button", "stretchtype", "stfull"},
      {"button", "activeskinrect", "0,0,0,0"},   {"button", "animateinterval", "25"},
      {"button", "glowlayeralphablendvalue", "255"}, {"button", "glowlayerpictureindex", "-1"},
      {"button", "glowlayermaskpictureindex", "-1"}, {"button", "morphkind", "mkdefault"},
      {"button", "fontname", "Tahoma"},          {"button", "fontheight", "13"},
      {"button", "fontstyle", ""},               {"stdlabel", "activefontcolor", "16711680"},
      {"panel", "alignment", "tacenter"},        {"panel", "bgpictureindex", "-1"},
      {"panel", "buttontransparentcolor", "0"},  {"controlbar", "itemoffset1", "3"},
      {"controlbar", "itemoffset2", "3"},        {"controlbar", "bgpictureindex", "-1"},
      {"listbox", "vscrollbarname", "vscrollbar"}, {"listbox", "hscrollbarname", "hscrollbar"},
      {"listbox", "bothhscrollbarname", "bothhscrollbar"}, {"listbox", "captionfontname", "Tahoma"},
      {"combobox", "listboxname", ""},           {"scrollbar", "thumbminsize", "0"},
      {"scrollbar", "thumbminpagesize", "0"},    {"slider", "bgcolor", "0"},
      {"slider", "edgesize", "0"},               {"appmenu", "itemoffset1", "3"},
      {"appmenu", "itemoffset2", "3"},           {"appmenu", "pageitemoffset1", "10"},
      {"appmenu", "pageitemoffset2", "10"},      {"appmenu", "fontpageheight", "16"},
      {"appmenu", "bgpictureindex", "-1"},       {"appmenu", "bgpagepictureindex", "-1"},
      {"tab", "bgpictureindex", "-1"},           {"tab", "mdibuttonstransparent", "0"},
      {"tab", "tableftbottomfocusrect", "0,0,0,0"}, {"tab", "updown", ""},
      {"treeview", "expandimagerect", "0,0,0,0"}, {"grid", "fixedfontname", "Tahoma"},
      {"grid", "fixedfontheight", "13"},         {"mainmenubar", "menubaritem", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Value(LoadThenSave(c.kind, {}), c.key), c.value) << c.kind << " " << c.key;
}

TEST(bsSkinElementsTest, KeyOrderFollowsTheClassChain) {
  const auto keysOf = [](const char* kind) { return Keys(LoadThenSave(kind, {})); };
  std::vector<std::string> menuButton = keysOf("button");
  menuButton.push_back("trackbuttonrect");
  EXPECT_EQ(keysOf("menubutton"), menuButton);

  std::vector<std::string> memo = keysOf("edit");
  memo.insert(memo.end(), {"bgcolor", "activebgcolor"});
  EXPECT_EQ(keysOf("memo"), memo);

  const std::vector<std::string> nineSlice = {
      "pictureindex", "maskpictureindex", "skinrect", "lefttoppoint", "righttoppoint", "leftbottompoint",
      "rightbottompoint", "clientrect", "leftstretch", "topstretch", "rightstretch", "bottomstretch",
      "stretcheffect", "stretchtype"};
  const std::vector<std::string> edit = keysOf("edit");
  EXPECT_EQ(std::vector<std::string>(edit.begin(), edit.begin() + 14), nineSlice);

  // The tab reads its own corner points right after "bgpictureindex".
  const std::vector<std::string> tab = keysOf("tab");
  EXPECT_EQ(std::vector<std::string>(tab.begin(), tab.begin() + 10),
            (std::vector<std::string>{"pictureindex", "maskpictureindex", "skinrect", "tabrect", "activetabrect",
                                      "focustabrect", "mouseintabrect", "clientrect", "bgpictureindex",
                                      "lefttoppoint"}));
  EXPECT_FALSE(dynamic_cast<TbsDataSkinCustomControl*>(Make("tab").get()));
}

TEST(bsSkinElementsTest, SectionWithOnlyAPictureIndex) {
  TMemIniFile ini("");
  ini.WriteString("elem", "pictureindex", "2");
  ini.WriteString("elem", "stale", "1");
  TbsDataSkinCustomControl element("elem");
  element.MaskPictureIndex = 5;
  element.LTPoint = {1, 1};
  element.ClRect = {1, 1, 2, 2};
  element.TopStretch = true;
  element.StretchType = bsstVert;
  element.LoadFromFile(ini);
  EXPECT_EQ(element.PictureIndex, 2);
  EXPECT_EQ(element.MaskPictureIndex, -1);
  EXPECT_TRUE(IsNullRect(element.SkinRect));
  EXPECT_EQ(element.LTPoint, TPoint());
  EXPECT_EQ(element.ClRect, TRect());
  EXPECT_FALSE(element.TopStretch);
  EXPECT_EQ(element.StretchType, bsstFull);

  element.SaveToFile(ini);
  EXPECT_FALSE(ini.ValueExists("elem", "stale"));
}

TEST(bsSkinElementsTest, UpDownHasNoFrame) {
  TMemIniFile ini("");
  WriteLines(ini, "elem", {{"skinrect", "1,2,30,40"}, {"lefttoppoint", "3,3"}, {"rightbottompoint", "5,5"},
                           {"clientrect", "2,2,10,10"}, {"leftstretch", "1"}, {"stretchtype", "stvert"},
                           {"upbuttonrect", "0,0,8,8"}});
  TbsDataSkinUpDownControl upDown("elem");
  upDown.LoadFromFile(ini);
  EXPECT_EQ(upDown.LTPoint, TPoint());
  EXPECT_EQ(upDown.RBPoint, TPoint());
  EXPECT_EQ(upDown.ClRect, TRect());
  EXPECT_EQ(upDown.SkinRect, TRect(1, 2, 30, 40));
  EXPECT_TRUE(upDown.LeftStretch);
  EXPECT_EQ(upDown.StretchType, bsstVert);
  EXPECT_EQ(upDown.UpButtonRect, TRect(0, 0, 8, 8));

  upDown.RTPoint = {4, 4};
  upDown.ClRect = {1, 1, 9, 9};
  TMemIniFile out("");
  upDown.SaveToFile(out);
  EXPECT_EQ(out.ReadString("elem", "righttoppoint", ""), "0,0");
  EXPECT_EQ(out.ReadString("elem", "clientrect", ""), "0,0,0,0");
  EXPECT_EQ(upDown.RTPoint, TPoint());
}

TEST(bsSkinElementsTest, SliderHasNoNineSliceKeys) {
  const Lines saved = LoadThenSave("slider", {{"lefttoppoint", "3,3"}, {"edgesize", "4"}});
  EXPECT_EQ(Value(saved, "lefttoppoint"), "<missing>");
  EXPECT_EQ(Value(saved, "edgesize"), "4");
}

TEST(bsSkinElementsTest, BadRectangleStopsTheLoad) {
  TMemIniFile ini("");
  WriteLines(ini, "elem", {{"pictureindex", "4"}, {"lefttoppoint", ""}, {"clientrect", "1,1,5,5"}});
  TbsDataSkinCustomControl element("elem");
  EXPECT_EQ(testkit::MessageOf<EConvertError>([&] { element.LoadFromFile(ini); }),
            "'' is not a valid integer value");
  EXPECT_EQ(element.PictureIndex, 4);
  EXPECT_EQ(element.ClRect, TRect());
}

TEST(bsSkinElementsTest, ResizeRuleFollowsTheCornerPoints) {
  const struct {
    TPoint rt, lb, rb;
    TbsElementResize resize;
  } cases[] = {
      {{0, 0}, {0, 0}, {5, 5}, erNineSlice},   {{40, 0}, {0, 0}, {0, 5}, erHorzStrip},
      {{0, 0}, {0, 7}, {0, 0}, erVertStrip},    {{0, 0}, {0, 0}, {0, 0}, erFixedSize},
      {{40, 3}, {0, 7}, {30, 0}, erHorzStrip},
  };
  for (const auto& c : cases) EXPECT_EQ(GetElementResize(c.rt, c.lb, c.rb), c.resize);
}

TEST(bsSkinElementsTest, AnimationFramesNeverDivideByZero) {
  const TRect wide{0, 0, 100, 20}, tall{10, 0, 30, 80}, image{0, 0, 25, 20};
  const struct {
    TRect strip;
    int count, frame;
    TRect expected;
  } cases[] = {
      {wide, 4, 2, {25, 0, 50, 20}}, {wide, 3, 3, {66, 0, 99, 20}}, {tall, 4, 4, {10, 60, 30, 80}},
      {wide, 0, 1, {}},              {wide, -2, 1, {}},             {wide, 4, 0, {}},
      {wide, 4, 5, {}},              {{}, 4, 1, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(GetAnimationFrame(c.strip, image, c.count, c.frame), c.expected);
}

}  // namespace
