#pragma once
// The snapshot choices in the section "SnapShot" of the settings file: the folder ("Dir") and the
// image type ("Picture"). Every call opens the file afresh, so the file, not memory, holds the
// current choice; a read default of "Error" means the key is missing.
// Threads: UI thread (an ini object belongs to one thread at a time).

#include "app/snapshot/SnapshotFiles.h"
#include "platform/core/String.h"

namespace app {

inline constexpr const char* kSnapShotSection = "SnapShot";
inline constexpr const char* kSnapShotDirKey = "Dir";
inline constexpr const char* kSnapShotPictureKey = "Picture";
inline constexpr const char* kIniMissing = "Error";

// "$HOME/Tolvane视频输出/快照".
String DefaultSnapshotFolder();

class TSnapshotSettings {
 public:
  TSnapshotSettings(String AIniFileName, String ADefaultFolder)
      : FIniFileName(std::move(AIniFileName)), FDefaultFolder(std::move(ADefaultFolder)) {}

  const String& IniFileName() const { return FIniFileName; }
  const String& DefaultFolder() const { return FDefaultFolder; }

  // "Dir" when it is neither empty nor missing, created with its parents when it does not exist;
  // otherwise the default folder, created likewise and written back as "Dir". A folder that
  // cannot be created is not reported here: writing into it fails. Raises EIniFileException
  // "Unable to write to %s" when the settings file cannot be written.
  String ResolveFolder();
  // "Picture" when it is "BMP", "JPG", "GIF" or "PNG" (exact case); anything else (missing,
  // empty, other letter case) is corrected to "BMP" in the file and gives BMP.
  TSnapshotType ResolveType();
  void SetType(TSnapshotType AType);
  void SetFolder(const String& AFolder);

 private:
  String FIniFileName;
  String FDefaultFolder;
};

}  // namespace app
