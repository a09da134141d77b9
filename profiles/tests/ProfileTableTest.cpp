#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "profiles/OptionLists.h"
#include "profiles/ProfileTable.h"

namespace profiles {
namespace {

using enum OptionListId;

struct CategoryFacts {
  const char* name;
  int rows;
};

constexpr CategoryFacts kCategories[kCategoryCount] = {
    {"电脑视频", 15}, {"经典音频", 13},   {"高清视频", 10}, {"iPod视频", 14},   {"iPhone视频", 15},
    {"PSP视频", 5},   {"3GP视频", 14},    {"Apple视频", 5}, {"Xbox视频", 10},   {"PMP视频", 8},
    {"MP4视频", 5},   {"Flash视频", 4},   {"iPad视频", 11}, {"MPG视频", 11},    {"SWF视频", 7},
    {"AVI视频", 7},   {"MKV视频", 7},     {"WMV视频", 7},   {"ASF视频", 7},     {"Android", 12},
    {"VOB视频", 6},   {"MTS视频", 13},    {"MOD视频", 13},  {"RMVB视频", 15},   {"VCD视频", 8},
    {"MOV视频", 4},   {"H.264视频", 4},   {"智能手机", 16}, {"平板电脑", 13},   {"智能电视", 12},
    {"网络机顶盒", 13}};

bool Set(const char* field) { return field != nullptr; }

const char* Prefix(const OptionList& list) {
  static const char* const prefixes[] = {"CMP", "CH", "RES", "VBR", "FPS", "ABR", "SR", "ASP"};
  for (const char* prefix : prefixes)
    if (std::strncmp(list.name, prefix, std::strlen(prefix)) == 0) return prefix;
  return "";
}

TEST(ProfileTableTest, CategoriesHoldTheirRowsFromRowZeroOn) {
  EXPECT_EQ(static_cast<int>(ProfileRows().size()), kProfileCount);
  int total = 0;
  for (int c = 0; c < kCategoryCount; ++c) {
    SCOPED_TRACE(c);
    EXPECT_STREQ(CategoryName(c), kCategories[c].name);
    EXPECT_EQ(CategoryHeading(c), std::string(kCategories[c].name) + "--类别中共计：");
    const auto rows = CategoryRows(c);
    ASSERT_EQ(static_cast<int>(rows.size()), kCategories[c].rows);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
      EXPECT_EQ(rows[r].code, ProfileCode(c, r));
      EXPECT_EQ(FindProfile(ProfileCode(c, r)), &rows[r]);
    }
    EXPECT_EQ(FindProfile(ProfileCode(c, kCategories[c].rows)), nullptr);
    total += kCategories[c].rows;
  }
  EXPECT_EQ(total, kProfileCount);
  EXPECT_STREQ(CategoryName(-1), "");
  EXPECT_TRUE(CategoryRows(31).empty());
  for (int code : {0, -1, -100, 99, 115, 199, 1511, 3113, 3200, 100000})
    EXPECT_EQ(FindProfile(code), nullptr) << code;
}

TEST(ProfileTableTest, EveryChoiceNamesAListOfItsBoxWithTheDefaultInside) {
  const char* const boxPrefixes[kVisibleBoxCount] = {"CH", "RES", "VBR", "FPS", "ABR", "SR", "ASP"};
  for (const ProfileRow& row : ProfileRows()) {
    SCOPED_TRACE(row.code);
    for (int slot = 0; slot < kVisibleBoxCount; ++slot) {
      const OptionList& list = GetOptionList(row.lists[slot].list);
      EXPECT_STREQ(Prefix(list), boxPrefixes[slot]);
      EXPECT_GE(row.lists[slot].defaultIndex, 0);
      EXPECT_LT(row.lists[slot].defaultIndex, static_cast<int>(list.items.size()));
    }
    ASSERT_TRUE(Set(row.caption) && Set(row.nameExt));
    EXPECT_EQ(row.nameExt[0], '.');
    if (row.IsTargetRow()) {
      EXPECT_STREQ(Prefix(GetOptionList(row.target.list.list)), "CMP");
      EXPECT_EQ(row.target.list.defaultIndex, 0);
    }
  }
}

TEST(ProfileTableTest, RowKindsAreAsCounted) {
  int ordinary = 0, audio = 0, target = 0, fewer = 0, asf = 0;
  std::set<int> noVideo, fewerCodes;
  for (const ProfileRow& row : ProfileRows()) {
    SCOPED_TRACE(row.code);
    // The four no-video lists always come together.
    const int noVideoLists = (row.lists[kFrameSizeBox].list == RES3) + (row.lists[kVideoBitrateBox].list == VBR6) +
                             (row.lists[kFrameRateBox].list == FPS3) + (row.lists[kAspectBox].list == ASP3);
    EXPECT_TRUE(noVideoLists == 0 || noVideoLists == 4);
    EXPECT_EQ(row.HasNoVideo(), noVideoLists == 4);
    if (row.HasNoVideo()) noVideo.insert(row.code);
    if (Set(row.fileFormat)) {
      EXPECT_STREQ(row.fileFormat, "asf");
      ++asf;
    }

    if (row.IsTargetRow()) {
      ++target;
      EXPECT_FALSE(Set(row.fileExt));
      EXPECT_STREQ(row.nameExt, ".mpg");
      for (const char* codec : {row.videoCodec, row.videoTag, row.audioCodec}) EXPECT_STREQ(codec, "");
    } else if (row.HasNoVideo() && Set(row.fileExt)) {
      ++audio;
      EXPECT_FALSE(Set(row.videoCodec) || Set(row.videoTag));
      EXPECT_TRUE(Set(row.audioCodec));
      EXPECT_STREQ(row.fileExt, row.code == 206 ? ".rm" : row.nameExt);
    } else if (Set(row.fileExt) && Set(row.videoCodec) && Set(row.audioCodec)) {
      ++ordinary;
      EXPECT_EQ(Set(row.videoTag), row.code != 305);
      EXPECT_STREQ(row.fileExt, row.code == 306 ? ".asf" : row.nameExt);
    } else {
      ++fewer;
      fewerCodes.insert(row.code);
    }
  }
  EXPECT_EQ(ordinary, 262);
  EXPECT_EQ(audio, 16);
  EXPECT_EQ(target, 21);
  EXPECT_EQ(asf, 10);
  EXPECT_EQ(fewer, 5);
  EXPECT_EQ(fewerCodes, (std::set<int>{114, 1202, 1203, 1505, 1506}));
  EXPECT_EQ(noVideo.size(), 20u);
  EXPECT_STREQ(FindProfile(114)->videoCodec, "rv20");
  for (int code : {1202, 1203, 1505, 1506}) EXPECT_STREQ(FindProfile(code)->audioCodec, "libmp3lame");
}

TEST(ProfileTableTest, DiscTargetsMatchTheirCompressorList) {
  struct Expected {
    OptionListId list;
    const char* type;
    const char* norm;
  };
  const Expected kTargets[] = {{CMP1, "dvd", "PAL"},  {CMP2, "svcd", "PAL"}, {CMP3, "vcd", "PAL"},
                               {CMP4, "vcd", "NTSC"}, {CMP5, "svcd", "NTSC"}, {CMP6, "dvd", "NTSC"}};
  std::set<int> ntsc;
  for (const ProfileRow& row : ProfileRows()) {
    if (!row.IsTargetRow()) continue;
    SCOPED_TRACE(row.code);
    bool found = false;
    for (const Expected& e : kTargets) {
      if (e.list != row.target.list.list) continue;
      found = true;
      EXPECT_STREQ(row.target.type, e.type);
      EXPECT_STREQ(row.target.norm, e.norm);
    }
    EXPECT_TRUE(found);
    if (std::string(row.target.norm) == "NTSC") ntsc.insert(row.code);
  }
  EXPECT_EQ(ntsc, (std::set<int>{2501, 2503, 2505}));
}

TEST(ProfileTableTest, OutputExtensionsAreTheTwentySixKnownOnes) {
  std::set<std::string> extensions;
  for (const ProfileRow& row : ProfileRows()) extensions.insert(row.nameExt);
  const std::set<std::string> expected = {".3g2", ".3gp", ".aac", ".ac3", ".aiff", ".amr", ".asf", ".avi", ".flac",
                                          ".flv", ".m4a", ".mkv", ".mov",  ".mp2", ".mp3", ".mp4", ".mpeg", ".mpg",
                                          ".ogg", ".ra",  ".rm",  ".swf",  ".vob", ".wav", ".wma", ".wmv"};
  EXPECT_EQ(extensions, expected);
}

// Rows that the text gives as equal apart from their captions.
bool SameSettings(const ProfileRow& a, const ProfileRow& b) {
  auto same = [](const char* x, const char* y) { return x == y || (x && y && std::strcmp(x, y) == 0); };
  for (int slot = 0; slot < kVisibleBoxCount; ++slot)
    if (a.lists[slot].list != b.lists[slot].list || a.lists[slot].defaultIndex != b.lists[slot].defaultIndex)
      return false;
  return same(a.nameExt, b.nameExt) && same(a.fileExt, b.fileExt) && same(a.videoCodec, b.videoCodec) &&
         same(a.videoTag, b.videoTag) && same(a.audioCodec, b.audioCodec) && same(a.fileFormat, b.fileFormat) &&
         same(a.target.type, b.target.type) && same(a.target.norm, b.target.norm) &&
         a.target.list.list == b.target.list.list;
}

TEST(ProfileTableTest, RelatedCategoriesAgreeRowForRow) {
  const auto mts = CategoryRows(21), mod = CategoryRows(22), rmvb = CategoryRows(23);
  for (std::size_t r = 0; r < mts.size(); ++r) {
    EXPECT_TRUE(SameSettings(mts[r], mod[r])) << r;
    EXPECT_TRUE(SameSettings(mts[r], rmvb[r < 10 ? r : r + 2])) << r;
  }
  // AVI, MKV, WMV and ASF: the same lists and defaults row for row.
  for (int c = 16; c <= 18; ++c)
    for (int r = 0; r < 7; ++r)
      for (int slot = 0; slot < kVisibleBoxCount; ++slot) {
        EXPECT_EQ(CategoryRows(c)[r].lists[slot].list, CategoryRows(15)[r].lists[slot].list);
        EXPECT_EQ(CategoryRows(c)[r].lists[slot].defaultIndex, CategoryRows(15)[r].lists[slot].defaultIndex);
      }
}

TEST(ProfileTableTest, ChooserBarOffersFourteenCategoriesWith121Profiles) {
  std::vector<int> categories;
  for (const ChooserBarItem& item : ChooserBar()) {
    categories.push_back(item.category);
    // Each caption names its own category: the category's name, the Flash category's "FlV视频".
    if (item.category == 11)
      EXPECT_STREQ(item.caption, "FlV视频");
    else
      EXPECT_STREQ(item.caption, CategoryName(item.category)) << item.category;
  }
  EXPECT_EQ(categories, (std::vector<int>{7, 10, 4, 12, 3, 26, 11, 15, 25, 2, 0, 14, 16, 1}));
  std::set<std::string> captions;
  int reachable = 0;
  for (int c : categories)
    for (const ProfileRow& row : CategoryRows(c)) {
      ++reachable;
      captions.insert(row.caption);
    }
  EXPECT_EQ(reachable, 121);
  EXPECT_TRUE(captions.count("AVI - 音频视频交错格式(*.avi)"));
  EXPECT_TRUE(captions.count("FLV在线网络音频格式(*.flv"));        // 1506 lacks its ")"
  EXPECT_TRUE(captions.count("高清MPEG-4  H.264编码视频格式(*.mp4)"));  // two blanks
  EXPECT_STREQ(FindProfile(2506)->caption, "VOB  - DVD视频格式(*.vob)");
  EXPECT_STREQ(FindProfile(3112)->caption, "高清晰MPG格式视频(*.mpg)");
}

}  // namespace
}  // namespace profiles
