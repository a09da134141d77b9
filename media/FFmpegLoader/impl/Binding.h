#pragma once
// The library table of the loader: one row per library, in load order, each with the list of
// entry points that its binding fills. Constant data; any thread may read it.

#include <span>

#include "media/FFmpegLoader/FFmpegLoader.h"

namespace media::impl {

// One entry point: its exported name and access to its ff:: variable.
struct TEntry {
  const char* Name;
  void (*Set)(void* address);
  void* (*Get)();
};

struct TLibraryItem {
  TLibrary Lib;
  const char* Name;  // file name "lib<Name>.so.<Version>"
  int Version;
  std::span<const TEntry> Entries;
};

inline constexpr int kLibraryCount = lbSDL + 1;
extern const TLibraryItem kLibraryTable[kLibraryCount];

}  // namespace media::impl
