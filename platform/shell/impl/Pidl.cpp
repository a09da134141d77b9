// The shell allocator and the model's item bytes.
#include "platform/shell/impl/Pidl.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>

namespace pl {
namespace {
std::atomic<std::int64_t> gLiveBlocks{0};
}

void* ShellAlloc(std::size_t Size) {
  void* block = std::calloc(Size == 0 ? 1 : Size, 1);
  if (block) ++gLiveBlocks;
  return block;
}

void ShellFree(void* Block) {
  if (!Block) return;
  --gLiveBlocks;
  std::free(Block);
}

std::int64_t ShellAllocatedBlocks() { return gLiveBlocks.load(); }

namespace impl {

bool DecodeItem(LPCITEMIDLIST Item, ItemView& View) {
  const std::uint16_t count = ItemCount(Item);
  if (count < 4) return false;
  const auto* bytes = reinterpret_cast<const char*>(Item);
  View.kind = bytes[2];
  View.flags = static_cast<std::uint8_t>(bytes[3]);
  View.data = std::string_view(bytes + 4, count - 4u);
  return View.kind == kItemVirtual || View.kind == kItemJunction || View.kind == kItemFile;
}

std::string EncodeItem(char Kind, std::uint8_t Flags, std::string_view Data) {
  const std::size_t count = std::min<std::size_t>(Data.size() + 4, 0xFFFF);
  std::string item(count, '\0');
  item[0] = static_cast<char>(count & 0xFF);
  item[1] = static_cast<char>(count >> 8);
  item[2] = Kind;
  item[3] = static_cast<char>(Flags);
  std::memcpy(item.data() + 4, Data.data(), count - 4);
  return item;
}

std::vector<std::string> SplitList(LPCITEMIDLIST List) {
  std::vector<std::string> items;
  if (!List) return items;
  const auto* p = reinterpret_cast<const char*>(List);
  // A count of 1 cannot be an item: it ends the walk as the terminator does.
  for (std::uint16_t n; (n = ItemCount(reinterpret_cast<LPCITEMIDLIST>(p))) >= 2; p += n)
    items.emplace_back(p, n);
  return items;
}

LPITEMIDLIST BuildList(const std::vector<std::string>& Items) {
  std::size_t size = 2;
  for (const std::string& item : Items) size += item.size();
  auto* block = static_cast<char*>(ShellAlloc(size));
  if (!block) return nullptr;
  char* p = block;
  for (const std::string& item : Items) {
    std::memcpy(p, item.data(), item.size());
    p += item.size();
  }
  return reinterpret_cast<LPITEMIDLIST>(block);
}

std::size_t ListBytes(LPCITEMIDLIST List) {
  if (!List) return 0;
  std::size_t size = 0;
  const auto* p = reinterpret_cast<const char*>(List);
  for (std::uint16_t n; (n = ItemCount(reinterpret_cast<LPCITEMIDLIST>(p))) >= 2; p += n) size += n;
  return size + 2;
}

}  // namespace impl
}  // namespace pl
