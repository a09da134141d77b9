#pragma once
// A run's hold on one file (a row's output, or a source): the file stays the held one whatever
// its name becomes (renamed, moved, linked elsewhere) until it has no name left. The hold keeps a
// path-only descriptor of the file, so that its device and inode are given to no other file while
// the hold lives, also where a file system hands a freed inode number to the next file made
// (ext4 does at once). Where no descriptor may be had (the process is near its limit of open
// files), the hold falls back to the name: it lasts while that file is still at it.
//
// Ownership: the hold owns its descriptor (closed by Release and by the destructor); move-only.
// Threads: one thread at a time (its owner's lock).

#include "media/FFmpeg/FFmpeg.h"
#include "platform/core/String.h"

namespace app {

using pl::String;

class TFileHold {
 public:
  TFileHold() = default;
  // Holds the file AFile, found at AName. The descriptor is taken only when the file at AName is
  // still AFile; otherwise the name is what the hold goes by.
  TFileHold(const String& AName, const media::TFileIdentity& AFile);
  ~TFileHold() { Release(); }
  TFileHold(TFileHold&& AOther) noexcept;
  TFileHold& operator=(TFileHold&& AOther) noexcept;
  TFileHold(const TFileHold&) = delete;
  TFileHold& operator=(const TFileHold&) = delete;

  // Whether the file is still there under some name (by a descriptor: its link count; by the
  // name: the file at it).
  bool Live() const;
  // Whether AFile is the held file, still there.
  bool Holds(const media::TFileIdentity& AFile) const { return FHeld && FFile == AFile && Live(); }
  // Lets the file go: it is no longer held.
  void Release();

  // The file at AName, its links followed; none when nothing is there. One stat.
  static bool FileAt(const String& AName, media::TFileIdentity& AFile);

 private:
  bool FHeld = false;
  media::TFileIdentity FFile;
  String FName;
  int FFd = -1;
};

}  // namespace app
