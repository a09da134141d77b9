#pragma once
// The preview's snapshot commands: "快照" saves the picture on screen as
// "<source name>_<n><ext>" in the snapshot folder and plays the camera sound; "设置" opens the
// snapshot menu bsSkinPopupMenu2 ("打开快照目录", "设置快照目录", a line, "快照保存类型" with the
// four type items as one radio group). Folder and type are read from the settings file on every
// snapshot (TSnapshotSettings).
//
// Ownership: the menu and its items are the main window's (this object sets their clicks); the
// settings, sound file and seams are this object's. The object must not outlive the menu.
// Threads: UI thread only; every seam is called on it.

#include <array>
#include <functional>

#include "app/snapshot/SnapshotSettings.h"
#include "platform/controls/Controls.h"
#include "platform/controls/Menus.h"

namespace skin {
class TbsSkinPopupMenu;
}  // namespace skin

namespace pl {
class TBitmap;
}

namespace app {

// The refusal of a folder under "Documents and Settings" on the two named systems.
inline constexpr const char* kSnapshotFolderRefused =
    "提示信息，Win 7和Vista系统权限不允许设置该目录，请您更换一个其他目录存放快照文件！";

// What the user reads when a snapshot file cannot be written: what failed and what to do, then
// the system's reason.
String SnapshotWriteFailedText(const String& AFile, const String& AReason);

// Whether a chosen folder is refused on a system of that name ("Windows vista", "Windows 7"): the
// check of both the snapshot folder and the main window's output folder.
bool SystemRefusesFolder(const String& ASystemName, const String& AFolder);

// The snapshot menu's parts (the main window's).
struct TSnapshotMenu {
  skin::TbsSkinPopupMenu* bsSkinPopupMenu2 = nullptr;
  pl::TMenuItem* MenuItem1 = nullptr;  // "打开快照目录"
  pl::TMenuItem* MenuItem2 = nullptr;  // "设置快照目录"
  std::array<pl::TMenuItem*, 4> TypeItems{};  // by TSnapshotType: BMP1, JPEG1, GIF1, PNG1 (radio)
};

class TSnapshots {
 public:
  // Sets the menu items' clicks. ASoundFile is the camera sound (played when the file exists).
  TSnapshots(const TSnapshotMenu& AMenu, TSnapshotSettings ASettings, String ASoundFile);

  const TSnapshotMenu& Menu() const { return FMenu; }

  // Seams, set by the main window (tests set their own).
  std::function<pl::TBitmap*()> CurrentFrame;  // the player's picture, not owned (may be 0 x 0)
  std::function<String()> SourceFile;          // the file the preview shows
  // The select-folder dialog: true with the chosen folder on OK, false when cancelled.
  std::function<bool(String& AFolder)> SelectFolder;
  std::function<String()> SystemName;                  // the system's name (GetSystemStr)
  // The skinned message box "提示". "打开快照目录" hands a copy to the folder's opener, whose
  // failure may come after this object has gone: it guards what it uses.
  std::function<void(const String& AText)> ShowMessage;
  // A failed snapshot or settings write (the text of the error). Unset: the error propagates.
  std::function<void(const String& AText)> ShowError;

  TSnapshotSettings& Settings() { return FSettings; }
  const String& SoundFile() const { return FSoundFile; }

  // "快照" (bsSkinButton22Click): copies the picture, resolves folder and type (which may
  // correct the settings file, also without a picture), writes the next free file and plays the
  // sound. The written file, or empty when there was no picture or the write failed.
  String Snapshot();
  // The "设置" button (bsSkinButton23MouseDown): the left button pops the menu up at the
  // mouse; the menu is also the button's context menu, so the right button opens it too.
  void AttachSettingsButton(pl::TControl* AButton);
  void PopupAt(int X, int Y);
  // "打开快照目录" (MenuItem1Click): resolves the folder and opens it in the file manager.
  void OpenFolder();
  // "设置快照目录" (MenuItem2Click): a cancelled dialog or a missing folder changes nothing; a
  // refused folder shows kSnapshotFolderRefused; otherwise "Dir" := the folder.
  void ChooseFolder();
  // The type items (BMP1Click ... PNG1Click): writes "Picture" and checks the item.
  void ChooseType(TSnapshotType AType);
  // Checks the item of AType (clearing the other three).
  void CheckType(TSnapshotType AType);

 private:
  // Runs AStep; an error goes to ShowError when set, else propagates. False on an error.
  bool Guarded(const std::function<void()>& AStep);

  TSnapshotMenu FMenu;
  TSnapshotSettings FSettings;
  String FSoundFile;
};

}  // namespace app
