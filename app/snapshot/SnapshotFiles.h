#pragma once
// The snapshot image types and files: one table of the four types (the "Picture" value of the
// settings file, the extension, the menu item), the first free file name "<source>_<n><ext>" and
// the writers (BMP unchanged, JPEG baseline at quality 90, GIF through the GIF encoder, PNG
// lossless).
// Threads: any thread; each call owns what it creates.

#include <optional>

#include "platform/core/String.h"

namespace pl {
class TBitmap;
}

namespace app {

using pl::String;

enum TSnapshotType { stBMP, stJPG, stGIF, stPNG };

struct TSnapshotTypeInfo {
  TSnapshotType Type;
  const char* Name;         // the "Picture" value (exact case)
  const char* Extension;    // with its dot
  const char* MenuCaption;  // the radio item of "快照保存类型"
};

inline constexpr TSnapshotTypeInfo SnapshotTypes[] = {
    {stBMP, "BMP", ".bmp", "BMP文件"},
    {stJPG, "JPG", ".jpg", "JPG文件"},
    {stGIF, "GIF", ".gif", "GIF文件"},
    {stPNG, "PNG", ".png", "PNG文件"},
};

const TSnapshotTypeInfo& SnapshotTypeInfo(TSnapshotType AType);
// The type stored under exactly that name; nullopt for anything else ("Png", "", "Error").
std::optional<TSnapshotType> SnapshotTypeByName(const String& AName);

// AFolder + "/" + N + "_" + n + extension, N the source's file name without folder and
// extension, n the first number from 1 whose file does not exist (gaps are filled first).
String NextSnapshotFileName(const String& AFolder, const String& ASourceFile, TSnapshotType AType);

// Writes APicture (not empty) to AFileName in AType. Raises pl::Exception (the stream's or the
// encoder's text) when the file cannot be written; a partly written file is removed.
void WriteSnapshot(pl::TBitmap& APicture, TSnapshotType AType, const String& AFileName);

}  // namespace app
