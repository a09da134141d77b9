#include "app/snapshot/Snapshots.h"

#include <memory>

#include "app/common/ShellOpen.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"
#include "platform/gfx/Graphics.h"
#include "platform/shell/ShellOps.h"
#include "platform/sys/Sound.h"
#include "platform/win/Input.h"
#include "skin/forms/bsSkinMenus.h"

namespace app {

bool SystemRefusesFolder(const String& ASystemName, const String& AFolder) {
  return (ASystemName == "Windows vista" || ASystemName == "Windows 7") &&
         AFolder.find("Documents and Settings") != String::npos;
}

String SnapshotWriteFailedText(const String& AFile, const String& AReason) {
  return "无法保存快照文件“" + AFile + "”：快照目录不存在或无法写入，请通过“设置快照目录”另选一个目录！\n" + AReason;
}

TSnapshots::TSnapshots(const TSnapshotMenu& AMenu, TSnapshotSettings ASettings, String ASoundFile)
    : FMenu(AMenu), FSettings(std::move(ASettings)), FSoundFile(std::move(ASoundFile)) {
  FMenu.MenuItem1->OnClick = [this](pl::TObject*) { OpenFolder(); };
  FMenu.MenuItem2->OnClick = [this](pl::TObject*) { ChooseFolder(); };
  for (const auto& t : SnapshotTypes) {
    const TSnapshotType type = t.Type;
    FMenu.TypeItems[static_cast<std::size_t>(type)]->OnClick = [this, type](pl::TObject*) { ChooseType(type); };
  }
}

bool TSnapshots::Guarded(const std::function<void()>& AStep) {
  try {
    AStep();
    return true;
  } catch (const pl::Exception& e) {
    if (!ShowError) throw;
    ShowError(e.Message());
    return false;
  }
}

void TSnapshots::CheckType(TSnapshotType AType) { FMenu.TypeItems[static_cast<std::size_t>(AType)]->SetChecked(true); }

String TSnapshots::Snapshot() {
  // Copy first: the player's bitmap changes with the next picture.
  auto picture = std::make_unique<pl::TBitmap>();
  if (CurrentFrame)
    if (pl::TBitmap* frame = CurrentFrame()) picture->Assign(frame);
  String written;
  Guarded([&] {
    const String folder = FSettings.ResolveFolder();
    const TSnapshotType type = FSettings.ResolveType();
    CheckType(type);
    if (picture->Width() <= 0 || picture->Height() <= 0) return;
    const String file = NextSnapshotFileName(folder, SourceFile ? SourceFile() : String(), type);
    try {
      WriteSnapshot(*picture, type, file);
    } catch (const pl::Exception& e) {
      throw pl::Exception(SnapshotWriteFailedText(file, e.Message()));
    }
    written = file;
    if (pl::FileExists(FSoundFile)) pl::PlaySound(FSoundFile, pl::SND_ASYNC | pl::SND_FILENAME);
  });
  return written;
}

void TSnapshots::AttachSettingsButton(pl::TControl* AButton) {
  AButton->SetPopupMenu(FMenu.bsSkinPopupMenu2);
  AButton->OnMouseDown = [this](pl::TObject*, pl::TMouseButton Button, pl::TShiftState, int, int) {
    if (Button != pl::mbLeft) return;
    pl::POINT p{};
    pl::GetCursorPos(&p);
    PopupAt(p.X, p.Y);
  };
}

void TSnapshots::PopupAt(int X, int Y) { FMenu.bsSkinPopupMenu2->Popup(X, Y); }

void TSnapshots::OpenFolder() {
  Guarded([&] {
    // The seam as it is now: a late failure then needs nothing of this object.
    OpenWithShell({}, otFolder, FSettings.ResolveFolder(), ShowMessage);
  });
}

void TSnapshots::ChooseFolder() {
  String folder;
  if (!SelectFolder || !SelectFolder(folder)) return;
  if (folder.empty() || !pl::DirectoryExists(folder)) return;
  if (SystemRefusesFolder(SystemName ? SystemName() : String(), folder)) {
    if (ShowMessage) ShowMessage(kSnapshotFolderRefused);
    return;
  }
  Guarded([&] { FSettings.SetFolder(folder); });
}

void TSnapshots::ChooseType(TSnapshotType AType) {
  Guarded([&] {
    FSettings.SetType(AType);
    CheckType(AType);
  });
}

}  // namespace app
