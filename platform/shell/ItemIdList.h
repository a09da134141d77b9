#pragma once
// Item ID lists: the shell's paths to namespace items, as bytes. Each item is a 16-bit
// little-endian byte count (counting itself) followed by that many minus two bytes of data; an
// item whose count is 0 ends the list. The desktop's own list is just the terminator.
//
// Every list comes from the shell allocator (ShellAlloc, zero-filled) and goes back to it
// (ShellFree). The allocator counts its live blocks so tests can prove that nothing leaks.
// Items may sit at any byte offset, so counts are read and written byte-wise (ItemCount,
// SetItemCount), never through a 16-bit pointer.
// Threads: any; the allocator's counter is atomic.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace pl {

struct ITEMIDLIST {
  std::uint8_t abID[2];  // the first item's count; the rest follows in the same block
};
using PItemIDList = ITEMIDLIST*;
using LPITEMIDLIST = ITEMIDLIST*;
using LPCITEMIDLIST = const ITEMIDLIST*;

// A zero-filled block of Size bytes (at least 1), or null when memory runs out.
void* ShellAlloc(std::size_t Size);
// Frees a block of ShellAlloc; null is ignored.
void ShellFree(void* Block);
// The number of blocks allocated and not yet freed.
std::int64_t ShellAllocatedBlocks();

struct ShellFreeDeleter {
  void operator()(ITEMIDLIST* List) const { ShellFree(List); }
};
// An owned list.
using TItemIDListPtr = std::unique_ptr<ITEMIDLIST, ShellFreeDeleter>;

// The count of the item at List (0: the terminator).
inline std::uint16_t ItemCount(LPCITEMIDLIST List) {
  return static_cast<std::uint16_t>(List->abID[0] | (List->abID[1] << 8));
}
inline void SetItemCount(LPITEMIDLIST List, std::uint16_t Count) {
  List->abID[0] = static_cast<std::uint8_t>(Count & 0xFF);
  List->abID[1] = static_cast<std::uint8_t>(Count >> 8);
}

}  // namespace pl
