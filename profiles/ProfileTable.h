#pragma once
// The output profile table: the 304 output profiles in 31 categories, keyed by the profile code
// (category + 1) * 100 + row, with the category names and the format chooser's category bar (its
// items' captions and categories, in bar order). All of it is constant data that lives for the
// whole program; any thread may read it.

#include <array>
#include <span>

#include "platform/core/String.h"
#include "profiles/OptionLists.h"

namespace profiles {

// One option box's list and the index of its first choice, counted from 0.
struct ListChoice {
  OptionListId list;
  int defaultIndex;
};

// The seven visible option boxes, in the order the lookup fills them.
enum OptionBoxSlot { kChannelsBox, kFrameSizeBox, kVideoBitrateBox, kFrameRateBox, kAudioBitrateBox,
                     kSampleRateBox, kAspectBox, kVisibleBoxCount };

// The VCD, SVCD or DVD target of a disc profile; type is nullptr for every other profile.
struct ProfileTarget {
  const char* type = nullptr;  // "dvd", "svcd", "vcd"
  const char* norm = nullptr;  // "PAL", "NTSC"
  ListChoice list{};           // a CMP list for the hidden target box
};

// One profile. Each text setting is either nullptr (the field is not set) or the text the field
// gets, the empty text included.
struct ProfileRow {
  int code;
  const char* caption;   // the format chooser's text for the profile
  const char* nameExt;   // the extension, with its dot, of the output file name
  const char* fileExt;   // Video_FileExt
  const char* videoCodec;
  const char* videoTag;
  const char* audioCodec;
  const char* fileFormat;
  std::array<ListChoice, kVisibleBoxCount> lists;
  ProfileTarget target;

  bool IsTargetRow() const noexcept { return target.type != nullptr; }
  // True when the profile offers no picture: its frame size, video bit rate, frame rate and
  // aspect boxes get the one-item no-video lists.
  bool HasNoVideo() const noexcept;
};

inline constexpr int kProfileCount = 304;
inline constexpr int kCategoryCount = 31;
inline constexpr const char* kCategoryHeadingSuffix = "--类别中共计：";

constexpr int ProfileCode(int category, int row) noexcept { return (category + 1) * 100 + row; }

// Every row in code order.
std::span<const ProfileRow> ProfileRows() noexcept;
// The row of `code`; nullptr for any code without one (0, negative, 99, 115, 3113, ...).
const ProfileRow* FindProfile(int code) noexcept;

// The category's name ("电脑视频") and its rows in chooser order; an empty name and no rows
// for an index outside 0..30.
const char* CategoryName(int category) noexcept;
std::span<const ProfileRow> CategoryRows(int category) noexcept;
// The text that heads the category's list in the format chooser: its name and the suffix.
pl::String CategoryHeading(int category);

// One item of the format chooser's category bar: its caption and the category whose rows it shows.
struct ChooserBarItem {
  const char* caption;
  int category;
};

// The format chooser's category bar, in bar order.
std::span<const ChooserBarItem> ChooserBar() noexcept;

}  // namespace profiles
