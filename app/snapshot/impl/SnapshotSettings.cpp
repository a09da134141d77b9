#include "app/snapshot/SnapshotSettings.h"

#include "platform/core/Files.h"
#include "platform/core/IniFiles.h"
#include "platform/sys/Environment.h"

namespace app {

String DefaultSnapshotFolder() { return pl::HomeDir() + "/Tolvane视频输出/快照"; }

String TSnapshotSettings::ResolveFolder() {
  pl::TIniFile ini(FIniFileName);
  String dir = ini.ReadString(kSnapShotSection, kSnapShotDirKey, kIniMissing);
  if (!dir.empty() && dir != kIniMissing) {
    if (!pl::DirectoryExists(dir)) pl::ForceDirectories(dir);
    return dir;
  }
  if (!pl::DirectoryExists(FDefaultFolder)) pl::ForceDirectories(FDefaultFolder);
  ini.WriteString(kSnapShotSection, kSnapShotDirKey, FDefaultFolder);
  return FDefaultFolder;
}

TSnapshotType TSnapshotSettings::ResolveType() {
  pl::TIniFile ini(FIniFileName);
  if (auto type = SnapshotTypeByName(ini.ReadString(kSnapShotSection, kSnapShotPictureKey, kIniMissing)))
    return *type;
  ini.WriteString(kSnapShotSection, kSnapShotPictureKey, SnapshotTypeInfo(stBMP).Name);
  return stBMP;
}

void TSnapshotSettings::SetType(TSnapshotType AType) {
  pl::TIniFile(FIniFileName).WriteString(kSnapShotSection, kSnapShotPictureKey, SnapshotTypeInfo(AType).Name);
}

void TSnapshotSettings::SetFolder(const String& AFolder) {
  pl::TIniFile(FIniFileName).WriteString(kSnapShotSection, kSnapShotDirKey, AFolder);
}

}  // namespace app
