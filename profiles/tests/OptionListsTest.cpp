#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "profiles/OptionLists.h"
#include "profiles/ProfileTable.h"

namespace profiles {
namespace {

struct ListFacts {
  const char* name;
  int items;
  int profiles;  // how many of the 304 profiles name the list
  const char* first;
  const char* last;
};

constexpr ListFacts kCatalogue[] = {
    {"CH1", 2, 295, "立体声", "单声道"},
    {"CH2", 1, 9, "单声道", "单声道"},
    {"RES1", 27, 146, "保持原分辨率", "2560*1600"},
    {"RES2", 11, 9, "112*96", "320*240"},
    {"RES3", 1, 20, "该格式无视频", "该格式无视频"},
    {"RES4", 10, 17, "保持原分辨率", "2560*1600"},
    {"RES5", 7, 11, "128*96", "640*480"},
    {"RES6", 12, 7, "128*96", "640*480"},
    {"RES7", 25, 18, "保持原分辨率", "1920*1080"},
    {"RES8", 13, 4, "128*96", "720*406"},
    {"RES9", 12, 2, "128*96", "1920*1080"},
    {"RES10", 5, 5, "320*240", "720*480"},
    {"RES11", 13, 9, "112*96", "480*360"},
    {"RES12", 8, 1, "128*96", "1280*720"},
    {"RES13", 9, 3, "128*96", "704*576"},
    {"RES14", 3, 2, "1280*720", "1920*1080"},
    {"RES15", 15, 2, "640*480", "2560*1600"},
    {"RES16", 4, 1, "704*576", "1920*1080"},
    {"RES17", 11, 2, "128*96", "1920*1080"},
    {"RES18", 5, 4, "160*120", "720*480"},
    {"RES19", 2, 4, "320*240", "640*480"},
    {"RES20", 19, 1, "保持原分辨率", "1024*768"},
    {"RES21", 14, 7, "保持原分辨率", "2560*1600"},
    {"RES22", 17, 6, "保持原分辨率", "2560*1600"},
    {"RES23", 27, 11, "保持原分辨率", "2560*1600"},
    {"RES24", 27, 2, "保持原分辨率", "2560*1600"},
    {"RES25", 18, 4, "保持原分辨率", "3840*2160"},
    {"RES26", 28, 2, "保持原分辨率", "3840*2160"},
    {"RES27", 16, 1, "保持原分辨率", "2560*1600"},
    {"RES28", 16, 2, "保持原分辨率", "2560*1600"},
    {"RES29", 20, 1, "保持原分辨率", "2560*1600"},
    {"VBR1", 8, 75, "128 kbps", "2000 kbps"},
    {"VBR2", 9, 13, "128 kbps", "2000 kbps"},
    {"VBR3", 9, 20, "128 kbps", "2000 kbps"},
    {"VBR4", 15, 12, "8 kbps", "384 kbps"},
    {"VBR5", 9, 12, "128 kbps", "2000 kbps"},
    {"VBR6", 1, 20, "无视频", "无视频"},
    {"VBR7", 8, 35, "816 kbps", "4000 kbps"},
    {"VBR8", 9, 47, "192 kbps", "2000 kbps"},
    {"VBR9", 11, 16, "192 kbps", "3000 kbps"},
    {"VBR10", 12, 1, "128 kbps", "3000 kbps"},
    {"VBR11", 12, 2, "128 kbps", "4000 kbps"},
    {"VBR12", 12, 2, "128 kbps", "3500 kbps"},
    {"VBR13", 12, 2, "192 kbps", "4000 kbps"},
    {"VBR14", 7, 5, "216 kbps", "1500 kbps"},
    {"VBR15", 17, 6, "8 kbps", "600 kbps"},
    {"VBR16", 12, 8, "192 kbps", "3500 kbps"},
    {"VBR17", 12, 1, "128 kbps", "3500 kbps"},
    {"VBR18", 13, 1, "128 kbps", "3500 kbps"},
    {"VBR19", 11, 6, "128 kbps", "3000 kbps"},
    {"VBR20", 9, 4, "816 kbps", "4000 kbps"},
    {"VBR21", 10, 2, "528 kbps", "4000 kbps"},
    {"VBR22", 15, 1, "128 kbps", "3500 kbps"},
    {"VBR23", 9, 1, "128 kbps", "2500 kbps"},
    {"VBR24", 10, 2, "128 kbps", "2500 kbps"},
    {"VBR25", 11, 1, "384 kbps", "3500 kbps"},
    {"VBR26", 11, 1, "192 kbps", "4000 kbps"},
    {"VBR27", 10, 1, "128 kbps", "3000 kbps"},
    {"VBR28", 11, 1, "128 kbps", "3000 kbps"},
    {"VBR29", 10, 1, "600 kbps", "3500 kbps"},
    {"VBR30", 11, 1, "600 kbps", "4000 kbps"},
    {"VBR31", 12, 1, "128 kbps", "3000 kbps"},
    {"VBR32", 11, 1, "528 kbps", "4000 kbps"},
    {"VBR33", 9, 1, "528 kbps", "4000 kbps"},
    {"VBR34", 9, 1, "528 kbps", "4000 kbps"},
    {"FPS1", 12, 141, "保持原帧速率", "30.00"},
    {"FPS2", 7, 12, "1", "15"},
    {"FPS3", 1, 20, "无视频", "无视频"},
    {"FPS4", 4, 43, "保持原帧速率", "30.00"},
    {"FPS5", 10, 70, "保持原帧速率", "30.00"},
    {"FPS6", 3, 5, "15.00", "29.97"},
    {"FPS7", 8, 6, "1", "25"},
    {"FPS8", 6, 7, "保持原帧速率", "30.00"},
    {"ABR1", 17, 202, "16 kbps", "320 kbps"},
    {"ABR2", 6, 4, "5 kbps", "12 kbps"},
    {"ABR3", 8, 5, "4.75 kbps", "12.2 kbps"},
    {"ABR4", 5, 82, "64 kbps", "192 kbps"},
    {"ABR5", 8, 6, "48 kbps", "128 kbps"},
    {"ABR6", 9, 5, "32 kbps", "128 kbps"},
    {"SR1", 6, 182, "11025", "48000"},
    {"SR2", 1, 9, "8000", "8000"},
    {"SR3", 4, 75, "22050", "48000"},
    {"SR4", 7, 11, "8000", "48000"},
    {"SR5", 3, 20, "11025", "44100"},
    {"SR6", 5, 7, "22050", "48000"},
    {"ASP1", 5, 280, "保持原视频模式", "宽屏视频47:20模式"},
    {"ASP2", 2, 4, "保持原视频模式", "普通视频4:3模式"},
    {"ASP3", 1, 20, "无视频", "无视频"},
    {"CMP1", 1, 6, "PAL_DVD视频压缩器", "PAL_DVD视频压缩器"},
    {"CMP2", 1, 6, "PAL_SVCD视频压缩器", "PAL_SVCD视频压缩器"},
    {"CMP3", 1, 6, "PAL_VCD视频压缩器", "PAL_VCD视频压缩器"},
    {"CMP4", 1, 1, "NTSC_VCD视频压缩器", "NTSC_VCD视频压缩器"},
    {"CMP5", 1, 1, "NTSC_SVCD视频压缩器", "NTSC_SVCD视频压缩器"},
    {"CMP6", 1, 1, "NTSC_DVD视频压缩器", "NTSC_DVD视频压缩器"},
};

std::vector<std::string> Items(OptionListId id) {
  const auto items = GetOptionList(id).items;
  return {items.begin(), items.end()};
}

std::map<std::string, int> ProfilesPerList() {
  std::map<std::string, int> uses;
  for (const ProfileRow& row : ProfileRows()) {
    for (const ListChoice& choice : row.lists) ++uses[GetOptionList(choice.list).name];
    if (row.IsTargetRow()) ++uses[GetOptionList(row.target.list.list).name];
  }
  return uses;
}

TEST(OptionListsTest, EveryListHasItsItemsAndIsNamedByItsProfiles) {
  const auto lists = OptionLists();
  ASSERT_EQ(lists.size(), std::size(kCatalogue));
  ASSERT_EQ(static_cast<int>(lists.size()), kOptionListCount);
  const auto uses = ProfilesPerList();
  for (std::size_t i = 0; i < lists.size(); ++i) {
    const OptionList& list = lists[i];
    const ListFacts& facts = kCatalogue[i];
    SCOPED_TRACE(facts.name);
    EXPECT_EQ(static_cast<std::size_t>(list.id), i);
    EXPECT_STREQ(list.name, facts.name);
    ASSERT_EQ(static_cast<int>(list.items.size()), facts.items);
    EXPECT_STREQ(list.items.front(), facts.first);
    EXPECT_STREQ(list.items.back(), facts.last);
    EXPECT_EQ(uses.count(facts.name) ? uses.at(facts.name) : 0, facts.profiles);
  }
}

TEST(OptionListsTest, ItemsAreUniqueAndNeverEmpty) {
  for (const OptionList& list : OptionLists()) {
    SCOPED_TRACE(list.name);
    std::set<std::string> seen;
    for (const char* item : list.items) {
      EXPECT_STRNE(item, "");
      EXPECT_TRUE(seen.insert(item).second) << item;
    }
  }
}

TEST(OptionListsTest, KeepsTheCataloguesQuirks) {
  using enum OptionListId;
  EXPECT_EQ(Items(RES23), Items(RES1));
  const auto fps1 = Items(FPS1);
  EXPECT_EQ(std::count(fps1.begin(), fps1.end(), "23.97"), 1);
  EXPECT_EQ(std::count(fps1.begin(), fps1.end(), "23.98"), 0);
  for (OptionListId id : {FPS5, FPS6, FPS8}) {
    const auto items = Items(id);
    EXPECT_EQ(std::count(items.begin(), items.end(), "23.98"), 1) << GetOptionList(id).name;
  }
  // Several size lists put 176*144 before 160*120.
  const auto res5 = Items(RES5);
  EXPECT_LT(std::find(res5.begin(), res5.end(), "176*144"), std::find(res5.begin(), res5.end(), "160*120"));
  const std::vector<std::string> abr3 = {"4.75 kbps", "5.15 kbps", "5.9 kbps", "6.7 kbps",
                                         "7.4 kbps",  "7.95 kbps", "10.2 kbps", "12.2 kbps"};
  EXPECT_EQ(Items(ABR3), abr3);
  const std::vector<std::string> abr5 = {"48 kbps", "56 kbps", "64 kbps", "80 kbps",
                                         "96 kbps", "112 kbps", "116 kbps", "128 kbps"};
  EXPECT_EQ(Items(ABR5), abr5);
  const std::vector<std::string> asp1 = {"保持原视频模式", "普通视频4:3模式", "宽屏视频16:9模式",
                                         "宽屏视频37:20模式", "宽屏视频47:20模式"};
  EXPECT_EQ(Items(ASP1), asp1);
}

}  // namespace
}  // namespace profiles
