#include "app/snapshot/SnapshotSettings.h"

#include "platform/core/Files.h"

namespace app {

String TSnapshotSettings::ResolveFolder() {
  if (std::optional<String> dir = FStore.Read(ssDir)) {
    if (!pl::DirectoryExists(*dir)) pl::ForceDirectories(*dir);
    return *dir;
  }
  if (!pl::DirectoryExists(FDefaultFolder)) pl::ForceDirectories(FDefaultFolder);
  FStore.Write(ssDir, FDefaultFolder);
  return FDefaultFolder;
}

TSnapshotType TSnapshotSettings::ResolveType() {
  if (std::optional<String> name = FStore.Read(ssPicture))
    if (std::optional<TSnapshotType> type = SnapshotTypeByName(*name)) return *type;
  FStore.Write(ssPicture, SnapshotTypeInfo(stBMP).Name);
  return stBMP;
}

void TSnapshotSettings::SetType(TSnapshotType AType) { FStore.Write(ssPicture, SnapshotTypeInfo(AType).Name); }

void TSnapshotSettings::SetFolder(const String& AFolder) { FStore.Write(ssDir, AFolder); }

}  // namespace app
