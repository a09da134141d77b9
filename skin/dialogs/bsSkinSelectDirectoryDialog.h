#pragma once
// TbsSkinSelectDirectoryDialog: the skinned folder chooser. Execute builds a TbsSelDirDlgForm in
// code around a shell folder tree (with an optional tool bar holding a path edit and a
// New-folder button), shows it modally and, on OK, hands back the selected folder's parsing path
// in Directory. The dialog remembers its size between calls. Its frame takes SkinData, every
// control CtrlSkinData, whose resource strings give the texts (built-in English ones without).
//
// Ownership: the component owns DefaultFont; the form exists only during Execute, owned by the
// application object, and is freed before Execute returns. SkinData, CtrlSkinData and the image
// lists are not owned (their destruction clears the reference). Threads: UI thread only;
// OnShow and OnClose run on it, before the form exists and after it is gone.

#include <memory>

#include "platform/controls/Forms.h"
#include "platform/core/Component.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/ImageList.h"
#include "skin/dialogs/bsSkinFileDialog.h"

namespace pl {
class TTreeNode;
}

namespace skin {

class TbsSkinData;
class TbsSkinForm;
class TbsPngImageList;
class TbsSkinPanel;
class TbsSkinDirTreeView;
class TbsSkinScrollBar;
class TbsSkinButton;
class TbsSkinToolBar;
class TbsSkinSpeedButton;
class TbsSkinEdit;

// The form of the folder chooser, built in code.
class TbsSelDirDlgForm : public pl::TForm {
 public:
  PL_CLASS(TbsSelDirDlgForm, pl::TForm)
  TbsSelDirDlgForm(pl::TComponent* AOwner, TbsSkinData* ACtrlSkinData, bool AShowToolBar,
                   bool AToolButtonsTransparent, pl::TCustomImageList* AToolBarImageList,
                   int AToolButtonImageIndex, bool ATreeShowLines,
                   pl::TCustomImageList* ATreeButtonImageList, int ATreeButtonExpandImageIndex,
                   int ATreeButtonNoExpandImageIndex);
  ~TbsSelDirDlgForm() override;

  // The tree's OnChange: the path edit shows the selected folder.
  void DirTreeViewChange(pl::TObject* Sender, pl::TTreeNode* Node);
  // Creates "New Folder" below the selected file-system folder when it is not there yet and
  // shows it; a failure raises EInOutError (the form stays open).
  void NewFolderToolButtonClick(pl::TObject* Sender);

  TbsPngImageList* PngImgList = nullptr;
  TbsSkinForm* BSF = nullptr;
  TbsSkinPanel* DirTreeViewPanel = nullptr;
  TbsSkinPanel* BottomPanel = nullptr;
  TbsSkinDirTreeView* DirTreeView = nullptr;
  TbsSkinScrollBar* VScrollBar = nullptr;
  TbsSkinScrollBar* HScrollBar = nullptr;
  TbsSkinButton* OkButton = nullptr;
  TbsSkinButton* CancelButton = nullptr;
  TbsSkinToolBar* ToolPanel = nullptr;  // only with the tool bar
  TbsSkinSpeedButton* NewFolderToolButton = nullptr;
  TbsSkinEdit* DirEdit = nullptr;

 protected:
  // Focuses the control Execute chose, once the form shows.
  void DoShow() override;

  TbsSkinData* CtrlSD;
  bool ShowToolBar;

 private:
  friend class TbsSkinSelectDirectoryDialog;
  pl::TWinControl* FFirstActive = nullptr;
};

class TbsSkinSelectDirectoryDialog : public TbsSkinFileDialog {
 public:
  PL_CLASS(TbsSkinSelectDirectoryDialog, TbsSkinFileDialog)
  explicit TbsSkinSelectDirectoryDialog(pl::TComponent* AOwner);
  ~TbsSkinSelectDirectoryDialog() override;

  // True when the form closed with OK; Directory then holds the chosen folder's parsing path
  // (a "::{…}" text for a virtual folder). An exception after the form was made still raises
  // OnClose and frees the form before it passes on.
  bool Execute();

  pl::String Title = "Select folder";
  // In: the folder selected at opening (else the computer); out, on OK only: the selection.
  pl::String Directory;
  bool ShowToolBar = false;
  int ToolButtonImageIndex = 0;
  bool ToolButtonsTransparent = false;
  bool TreeShowLines = true;
  int TreeButtonExpandImageIndex = 0, TreeButtonNoExpandImageIndex = 1;
  // The client size at opening (below 1: 280); the form's client size when it closed.
  int DialogWidth = 0, DialogHeight = 0;
  int DialogMinWidth = 0, DialogMinHeight = 0;
  bool AlphaBlend = false, AlphaBlendAnimation = false;
  std::uint8_t AlphaBlendValue = 200;

  pl::TCustomImageList* TreeButtonImageList() const { return FTreeButtonImageList; }
  void SetTreeButtonImageList(pl::TCustomImageList* Value);
  // The form while Execute runs, else null.
  TbsSelDirDlgForm* DialogForm() const { return FDlgFrm; }

  pl::TNotifyEvent OnShow, OnClose;

 protected:
  void Notification(pl::TComponent* AComponent, pl::TOperation Operation) override;

 private:
  pl::TCustomImageList* FTreeButtonImageList = nullptr;
  TbsSelDirDlgForm* FDlgFrm = nullptr;
};

}  // namespace skin
