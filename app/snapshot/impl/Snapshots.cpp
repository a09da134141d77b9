#include "app/snapshot/Snapshots.h"

#include <memory>

#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"
#include "platform/gfx/Graphics.h"
#include "platform/shell/ShellOps.h"
#include "platform/sys/Sound.h"
#include "platform/win/Input.h"
#include "skin/forms/bsSkinMenus.h"

namespace app {

bool SnapshotFolderRefused(const String& ASystemName, const String& AFolder) {
  return (ASystemName == "Windows vista" || ASystemName == "Windows 7") &&
         AFolder.find("Documents and Settings") != String::npos;
}

TSnapshots::TSnapshots(pl::TComponent* AOwner, skin::TbsSkinData* ASkinData, String AIniFileName,
                       String ADefaultFolder, String ASoundFile)
    : FSettings(std::move(AIniFileName), std::move(ADefaultFolder)), FSoundFile(std::move(ASoundFile)) {
  bsSkinPopupMenu2 = pl::TComponent::Create<skin::TbsSkinPopupMenu>(AOwner);
  bsSkinPopupMenu2->SetSkinData(ASkinData);
  const auto item = [&](pl::TMenuItem* parent, const String& caption) {
    auto* i = pl::TComponent::Create<pl::TMenuItem>(AOwner);
    i->SetCaption(caption);
    parent->Add(i);
    return i;
  };
  pl::TMenuItem* root = bsSkinPopupMenu2->Items();
  MenuItem1 = item(root, "打开快照目录");
  MenuItem1->OnClick = [this](pl::TObject*) { OpenFolder(); };
  MenuItem2 = item(root, "设置快照目录");
  MenuItem2->OnClick = [this](pl::TObject*) { ChooseFolder(); };
  item(root, "-");
  TypeMenu = item(root, "快照保存类型");
  for (const auto& t : SnapshotTypes) {
    pl::TMenuItem* i = item(TypeMenu, t.MenuCaption);
    i->SetRadioItem(true);
    i->SetGroupIndex(1);
    const TSnapshotType type = t.Type;
    i->OnClick = [this, type](pl::TObject*) { ChooseType(type); };
    TypeItems[static_cast<std::size_t>(t.Type)] = i;
  }
  TypeItems[stBMP]->SetChecked(true);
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

void TSnapshots::CheckType(TSnapshotType AType) { TypeItems[static_cast<std::size_t>(AType)]->SetChecked(true); }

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
    WriteSnapshot(*picture, type, file);
    written = file;
    if (pl::FileExists(FSoundFile)) pl::PlaySound(FSoundFile, pl::SND_ASYNC | pl::SND_FILENAME);
  });
  return written;
}

void TSnapshots::AttachSettingsButton(pl::TControl* AButton) {
  AButton->SetPopupMenu(bsSkinPopupMenu2);
  AButton->OnMouseDown = [this](pl::TObject*, pl::TMouseButton Button, pl::TShiftState, int, int) {
    if (Button != pl::mbLeft) return;
    pl::POINT p{};
    pl::GetCursorPos(&p);
    PopupAt(p.X, p.Y);
  };
}

void TSnapshots::PopupAt(int X, int Y) { bsSkinPopupMenu2->Popup(X, Y); }

void TSnapshots::OpenFolder() {
  Guarded([&] {
    const String folder = FSettings.ResolveFolder();
    pl::ShellExecute({}, "open", folder, "", "", pl::SW_SHOWNORMAL);
  });
}

void TSnapshots::ChooseFolder() {
  String folder;
  if (!SelectFolder || !SelectFolder(folder)) return;
  if (folder.empty() || !pl::DirectoryExists(folder)) return;
  if (SnapshotFolderRefused(SystemName ? SystemName() : String(), folder)) {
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
