#pragma once
// The snapshot choices: the folder and the image type, kept in the settings file ("Dir" and
// "Picture" of its section "SnapShot") and read afresh by every call, so the file, not memory,
// holds the current choice. The store reaches the file; this class resolves what it finds.
// Threads: UI thread only.

#include <functional>
#include <optional>

#include "app/snapshot/SnapshotFiles.h"
#include "platform/core/String.h"

namespace app {

enum TSnapshotSetting { ssDir, ssPicture };

// Where the two values live. Read: the value, or nullopt when it is missing (no file, no key, the
// read default "Error" or an empty value). Write: stores at once; raises when the file cannot be
// written.
struct TSnapshotStore {
  std::function<std::optional<String>(TSnapshotSetting)> Read;
  std::function<void(TSnapshotSetting, const String&)> Write;
};

class TSnapshotSettings {
 public:
  TSnapshotSettings(TSnapshotStore AStore, String ADefaultFolder)
      : FStore(std::move(AStore)), FDefaultFolder(std::move(ADefaultFolder)) {}

  const String& DefaultFolder() const { return FDefaultFolder; }

  // "Dir" when set, created with its parents when it does not exist; otherwise the default
  // folder, created likewise and written back as "Dir". A folder that cannot be created is not
  // reported here: writing into it fails.
  String ResolveFolder();
  // "Picture" when it is "BMP", "JPG", "GIF" or "PNG" (exact case); anything else (missing,
  // empty, other letter case) is corrected to "BMP" in the file and gives BMP.
  TSnapshotType ResolveType();
  void SetType(TSnapshotType AType);
  void SetFolder(const String& AFolder);

 private:
  TSnapshotStore FStore;
  String FDefaultFolder;
};

}  // namespace app
