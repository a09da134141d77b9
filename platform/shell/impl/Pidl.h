#pragma once
// Private: the model's item format and the walks over item ID lists.
// An item's data is one kind byte, one flag byte, then:
//   'V' a virtual folder's ASCII id; 'J' a junction's absolute path (volume or home);
//   'F' a file or folder name, raw bytes (flags: kFlagDir, kFlagHidden, kFlagLink).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/shell/ItemIdList.h"

namespace pl::impl {

inline constexpr char kItemVirtual = 'V', kItemJunction = 'J', kItemFile = 'F';
inline constexpr std::uint8_t kFlagDir = 1, kFlagHidden = 2, kFlagLink = 4;

struct ItemView {
  char kind = 0;
  std::uint8_t flags = 0;
  std::string_view data;
};

// The item at Item (not the terminator); false for a count below 4 or an unknown kind.
bool DecodeItem(LPCITEMIDLIST Item, ItemView& View);
// One item's bytes, its count first (no terminator).
std::string EncodeItem(char Kind, std::uint8_t Flags, std::string_view Data);
// The items of a list, each as its bytes with the count (null: none).
std::vector<std::string> SplitList(LPCITEMIDLIST List);
// A new list of the items (ShellAlloc); null when memory runs out.
LPITEMIDLIST BuildList(const std::vector<std::string>& Items);
// Bytes including the terminator (0 for null).
std::size_t ListBytes(LPCITEMIDLIST List);

}  // namespace pl::impl
