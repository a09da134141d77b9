#include "profiles/ProfileTable.h"

#include <algorithm>
#include <iterator>

namespace profiles {
namespace {

constexpr const char* kCategoryNames[] = {
    "电脑视频", "经典音频", "高清视频", "iPod视频", "iPhone视频", "PSP视频", "3GP视频", "Apple视频",
    "Xbox视频", "PMP视频", "MP4视频", "Flash视频", "iPad视频", "MPG视频", "SWF视频", "AVI视频",
    "MKV视频", "WMV视频", "ASF视频", "Android", "VOB视频", "MTS视频", "MOD视频", "RMVB视频",
    "VCD视频", "MOV视频", "H.264视频", "智能手机", "平板电脑", "智能电视", "网络机顶盒"};
static_assert(std::size(kCategoryNames) == kCategoryCount);

// The captions are the categories' names but for the Flash category's "FlV视频".
constexpr ChooserBarItem kChooserBar[] = {
    {"Apple视频", 7}, {"MP4视频", 10}, {"iPhone视频", 4}, {"iPad视频", 12}, {"iPod视频", 3},
    {"H.264视频", 26}, {"FlV视频", 11}, {"AVI视频", 15}, {"MOV视频", 25}, {"高清视频", 2},
    {"电脑视频", 0}, {"SWF视频", 14}, {"MKV视频", 16}, {"经典音频", 1},
};

bool ValidCategory(int category) { return category >= 0 && category < kCategoryCount; }

const ProfileRow* LowerBound(int code) {
  const auto rows = ProfileRows();
  const auto it = std::lower_bound(rows.begin(), rows.end(), code,
                                   [](const ProfileRow& row, int c) { return row.code < c; });
  return rows.data() + (it - rows.begin());
}

}  // namespace

bool ProfileRow::HasNoVideo() const noexcept {
  using enum OptionListId;
  return lists[kFrameSizeBox].list == RES3 && lists[kVideoBitrateBox].list == VBR6 &&
         lists[kFrameRateBox].list == FPS3 && lists[kAspectBox].list == ASP3;
}

const ProfileRow* FindProfile(int code) noexcept {
  const ProfileRow* row = LowerBound(code);
  return row != ProfileRows().data() + ProfileRows().size() && row->code == code ? row : nullptr;
}

const char* CategoryName(int category) noexcept {
  return ValidCategory(category) ? kCategoryNames[category] : "";
}

std::span<const ProfileRow> CategoryRows(int category) noexcept {
  if (!ValidCategory(category)) return {};
  const ProfileRow* first = LowerBound(ProfileCode(category, 0));
  const ProfileRow* last = LowerBound(ProfileCode(category + 1, 0));
  return {first, last};
}

pl::String CategoryHeading(int category) {
  return pl::String(CategoryName(category)) + kCategoryHeadingSuffix;
}

std::span<const ChooserBarItem> ChooserBar() noexcept { return kChooserBar; }

}  // namespace profiles
