#pragma once
// TbsSkinOpenDialog: the skinned open-file dialog. Execute builds a TbsOpenDlgForm in code: a
// "Look in" folder combo box and a tool bar (Back through the visited folders, Up, New folder, a
// view-style menu) over the folder's contents list, then the file-name edit, the file-type combo
// box and the Open and Cancel buttons. It shows the form modally and, on OK, hands back the
// chosen file (FileName) and every selected file (Files). The filter, the size and the view
// style are kept between calls, also after Cancel. The frame takes SkinData, every control and
// the menus CtrlSkinData, whose resource strings give the texts (built-in English ones without).
//
// Ownership: the component owns Files and DefaultFont; the form exists only during Execute,
// owned by the application object, and is freed before Execute returns; the form owns its copies
// of the visited folders' ID lists. SkinData, CtrlSkinData and ToolBarImageList are not owned
// (their destruction clears the reference). Threads: UI thread only; OnShow and OnClose run
// before the form exists and after it is gone, OnFolderChange inside the modal loop.

#include <memory>
#include <vector>

#include "platform/controls/Forms.h"
#include "platform/core/Component.h"
#include "platform/core/Lists.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/ImageList.h"
#include "platform/shell/ItemIdList.h"
#include "platform/stdctrls/ComCtrls.h"
#include "skin/dialogs/bsSkinFileDialog.h"

namespace pl {
class TMenuItem;
}

namespace skin {

class TbsSkinData;
class TbsSkinForm;
class TbsPngImageList;
class TbsSkinPanel;
class TbsSkinScrollBar;
class TbsSkinFileListView;
class TbsSkinEdit;
class TbsSkinFilterComboBox;
class TbsSkinShellComboBox;
class TbsSkinButton;
class TbsSkinStdLabel;
class TbsSkinToolBar;
class TbsSkinSpeedButton;
class TbsSkinMenuSpeedButton;
class TbsSkinPopupMenu;

// The form of the open dialog, built in code.
class TbsOpenDlgForm : public pl::TForm {
 public:
  PL_CLASS(TbsOpenDlgForm, pl::TForm)
  TbsOpenDlgForm(pl::TComponent* AOwner, bool ASaveMode, TbsSkinData* ACtrlSkinData,
                 bool AToolButtonsTransparent, pl::TCustomImageList* AToolBarImageList);
  ~TbsOpenDlgForm() override;

  // Appends the shown folder to the history unless it is the last entry.
  void InitHistory();
  // The OK rules: a selected file wins over the typed name; a typed folder (a full path, or one
  // in the shown folder) is shown and the name cleared; a typed file is taken as a full path or
  // in the shown folder (with the default extension when it has none); with CheckFileExists the
  // file must exist, else the form stays open and a skinned message says it was not found.
  void OpenButtonClick(pl::TObject* Sender);
  // Enter: a mask ("*") filters the list, an existing folder is shown (the name cleared),
  // anything else runs the OK rules.
  void EditKeyPress(pl::TObject* Sender, char32_t& Key);
  void FLVChange(pl::TObject* Sender, pl::TListItem* Item, pl::TItemChange Change);
  void FLVPathChange(pl::TObject* Sender);
  void FLVDBLClick(pl::TObject* Sender);
  void FLVKeyPress(pl::TObject* Sender, char32_t& Key);
  void FCBChange(pl::TObject* Sender);
  // Shows the folder visited before the last one and drops it from the history.
  void BackToolButtonClick(pl::TObject* Sender);
  void UpToolButtonClick(pl::TObject* Sender);
  // Makes "New Folder", then "New Folder(2)" … in a file-system folder and starts its rename.
  void NewFolderToolButtonClick(pl::TObject* Sender);
  void IconItemClick(pl::TObject* Sender);
  void SmallIconItemClick(pl::TObject* Sender);
  void ListItemClick(pl::TObject* Sender);
  void ReportItemClick(pl::TObject* Sender);
  // The default extension with its dot ("" for none): DefaultExt, else the filter mask's first.
  pl::String DefaultExtension();
  // The visited folders, oldest first (owned).
  const std::vector<pl::PItemIDList>& History() const { return FolderHistory; }

  TbsPngImageList* PngImgList = nullptr;
  pl::String DefaultExt;
  bool OverwritePromt = false;
  pl::String FileName;
  TbsSkinForm* BSF = nullptr;
  TbsSkinPanel* FileListViewPanel = nullptr;
  TbsSkinPanel* BottomPanel = nullptr;
  TbsSkinScrollBar* FLVHScrollBar = nullptr;
  TbsSkinScrollBar* FLVVScrollBar = nullptr;
  TbsSkinFileListView* FileListView = nullptr;
  TbsSkinEdit* FileNameEdit = nullptr;
  TbsSkinFilterComboBox* FilterComboBox = nullptr;
  TbsSkinShellComboBox* ShellBox = nullptr;
  TbsSkinButton* OpenButton = nullptr;
  TbsSkinButton* CancelButton = nullptr;
  TbsSkinStdLabel* Drivelabel = nullptr;
  TbsSkinStdLabel* OpenFileLabel = nullptr;
  TbsSkinStdLabel* FileTypeLabel = nullptr;
  TbsSkinToolBar* ToolPanel = nullptr;
  TbsSkinSpeedButton* NewFolderToolButton = nullptr;
  TbsSkinSpeedButton* UpToolButton = nullptr;
  TbsSkinSpeedButton* BackToolButton = nullptr;
  TbsSkinMenuSpeedButton* StyleToolButton = nullptr;
  TbsSkinPopupMenu* StylePopupMenu = nullptr;
  pl::TMenuItem* IconMenuItem = nullptr;
  pl::TMenuItem* SmallIconMenuItem = nullptr;
  pl::TMenuItem* ReportMenuItem = nullptr;
  pl::TMenuItem* ListMenuItem = nullptr;
  pl::TNotifyEvent OnFolderChange;
  bool CheckFileExists = true;

 protected:
  // Focuses the control Execute chose, once the form shows.
  void DoShow() override;

 private:
  friend class TbsSkinOpenDialog;
  void SetStyle(pl::TViewStyle Style);
  void FocusFirstRow();
  // The typed text as a path: a full path as it stands, else in the shown folder.
  pl::String TypedPath(const pl::String& Typed);
  // Shows the typed folder and clears the name; false when Typed names no folder.
  bool ShowTypedFolder(const pl::String& Typed);
  void ShowNotFound(const pl::String& Typed);

  bool SaveMode;
  std::vector<pl::PItemIDList> FolderHistory;
  bool StopAddToHistory = false;
  TbsSkinData* CtrlSD;
  int NewFolderCount = 0;
  pl::TWinControl* FFirstActive = nullptr;
};

class TbsSkinOpenDialog : public TbsSkinFileDialog {
 public:
  PL_CLASS(TbsSkinOpenDialog, TbsSkinFileDialog)
  explicit TbsSkinOpenDialog(pl::TComponent* AOwner);

  // True when the form closed with OK; FileName and Files then hold the choice (both unchanged
  // otherwise). An exception after the form was made still raises OnClose and frees the form
  // before it passes on.
  bool Execute();
  // The list's selected file while the form exists, else "".
  pl::String GetSelectedFile();

  pl::String Title = "Open file";
  pl::String Filter = "All files|*.*";
  int FilterIndex = 1;
  const pl::String& FileName() const { return FFileName; }
  // While the form is shown, also the name edit's text.
  void SetFileName(const pl::String& Value);
  pl::String InitialDir;
  pl::String DefaultExt;
  bool CheckFileExists = true;
  bool MultiSelection = false;
  bool ShowHiddenFiles = false;
  bool OverwritePromt = false;
  int DialogWidth = 0, DialogHeight = 0;
  int DialogMinWidth = 0, DialogMinHeight = 0;
  bool AlphaBlend = false, AlphaBlendAnimation = false;
  std::uint8_t AlphaBlendValue = 225;
  bool CtrlAlphaBlend = false, CtrlAlphaBlendAnimation = false;
  std::uint8_t CtrlAlphaBlendValue = 225;
  bool ToolButtonsTransparent = false;
  pl::String LVHeaderSkinDataName = "header";
  pl::TViewStyle ListViewStyle = pl::vsList;
  // The full paths of the selected files after OK, in list order.
  pl::TStrings* Files() const { return FFiles.get(); }
  // The form while Execute runs, else null.
  TbsOpenDlgForm* DialogForm() const { return FDlgFrm; }

  pl::TNotifyEvent OnShow, OnClose, OnFolderChange;

 private:
  pl::String FFileName;
  std::unique_ptr<pl::TStringList> FFiles;
  TbsOpenDlgForm* FDlgFrm = nullptr;
};

}  // namespace skin
