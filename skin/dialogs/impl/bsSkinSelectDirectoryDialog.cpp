#include "skin/dialogs/bsSkinSelectDirectoryDialog.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"
#include "platform/core/Format.h"
#include "skin/controls/bsSkinBevel.h"
#include "skin/controls/bsSkinButton.h"
#include "skin/controls/bsSkinEdit.h"
#include "skin/controls/bsSkinPanel.h"
#include "skin/controls/bsSkinScrollBar.h"
#include "skin/controls/bsSkinSpeedButton.h"
#include "skin/controls/bsSkinToolBar.h"
#include "skin/core/bsPngImageList.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsUtils.h"
#include "skin/dialogs/impl/bsDialogParts.h"
#include "skin/forms/bsSkinForms.h"
#include "skin/shell/bsShellTreeView.h"

namespace skin {

using namespace pl;

TbsSelDirDlgForm::TbsSelDirDlgForm(TComponent* AOwner, TbsSkinData* ACtrlSkinData, bool AShowToolBar,
                                   bool AToolButtonsTransparent, TCustomImageList* AToolBarImageList,
                                   int AToolButtonImageIndex, bool ATreeShowLines,
                                   TCustomImageList* ATreeButtonImageList, int ATreeButtonExpandImageIndex,
                                   int ATreeButtonNoExpandImageIndex)
    : TForm(AOwner), CtrlSD(ACtrlSkinData), ShowToolBar(AShowToolBar) {
  SetKeyPreview(true);
  SetPosition(poScreenCenter);
  PngImgList = TComponent::Create<TbsPngImageList>(this);
  AddDialogToolImage(PngImgList, tiNewFolder);
  BSF = TComponent::Create<TbsSkinForm>(this);

  if (AShowToolBar) {
    ToolPanel = TComponent::Create<TbsSkinToolBar>(this);
    ToolPanel->SetParent(this);
    ToolPanel->SetAlign(alTop);
    ToolPanel->SetBorderStyle(bvNone);
    ToolPanel->SetDefaultHeight(25);
    ToolPanel->SetSkinDataName("toolpanel");
    ToolPanel->SetImages(AToolBarImageList ? AToolBarImageList : PngImgList);

    NewFolderToolButton = TComponent::Create<TbsSkinSpeedButton>(this);
    NewFolderToolButton->SetParent(ToolPanel);
    NewFolderToolButton->SetAlign(alRight);
    NewFolderToolButton->SetDefaultWidth(27);
    NewFolderToolButton->SetDefaultHeight(25);
    NewFolderToolButton->SetSkinDataName("toolbutton");
    NewFolderToolButton->SetNumGlyphs(1);
    NewFolderToolButton->SetImageIndex(AToolBarImageList ? AToolButtonImageIndex : 0);
    NewFolderToolButton->SetHint(DialogText(CtrlSD, "MSG_BTN_NEWFOLDER_HINT", "Create New Folder"));
    NewFolderToolButton->SetShowHint(true);
    NewFolderToolButton->SetFlat(AToolButtonsTransparent);
    NewFolderToolButton->OnClick = [this](TObject* Sender) { NewFolderToolButtonClick(Sender); };

    auto* spacer = TComponent::Create<TbsSkinBevel>(this);
    spacer->SetParent(ToolPanel);
    spacer->SetAlign(alRight);
    spacer->SetShape(bsSpacer);
    spacer->SetWidth(5);

    DirEdit = TComponent::Create<TbsSkinEdit>(this);
    DirEdit->SetParent(ToolPanel);
    DirEdit->SetAlign(alClient);
    DirEdit->SetSkinDataName("edit");
  }

  BottomPanel = TComponent::Create<TbsSkinPanel>(this);
  BottomPanel->SetParent(this);
  BottomPanel->SetAlign(alBottom);
  BottomPanel->SetBorderStyle(bvNone);
  BottomPanel->SetHeight(50);

  DirTreeViewPanel = TComponent::Create<TbsSkinPanel>(this);
  DirTreeViewPanel->SetParent(this);
  DirTreeViewPanel->SetAlign(alClient);
  DirTreeViewPanel->SetBorderStyle(bvFrame);

  VScrollBar = TComponent::Create<TbsSkinScrollBar>(this);
  VScrollBar->SetParent(DirTreeViewPanel);
  VScrollBar->SetKind(sbVertical);
  VScrollBar->SetAlign(alRight);
  VScrollBar->SetDefaultWidth(19);
  VScrollBar->SetEnabled(false);
  VScrollBar->SetSkinDataName("vscrollbar");

  HScrollBar = TComponent::Create<TbsSkinScrollBar>(this);
  HScrollBar->SetParent(DirTreeViewPanel);
  HScrollBar->SetKind(sbHorizontal);
  HScrollBar->SetAlign(alBottom);
  HScrollBar->SetDefaultHeight(19);
  HScrollBar->SetBothMarkerWidth(19);
  HScrollBar->SetEnabled(false);
  HScrollBar->SetSkinDataName("hscrollbar");

  DirTreeView = TComponent::Create<TbsSkinDirTreeView>(this);
  DirTreeView->SetParent(DirTreeViewPanel);
  DirTreeView->SetAlign(alClient);
  DirTreeView->SetHScrollBar(HScrollBar);
  DirTreeView->SetVScrollBar(VScrollBar);
  TShellObjectTypes types = DirTreeView->ObjectTypes();
  types.Include(otHidden);
  DirTreeView->SetObjectTypes(types);
  DirTreeView->SetHideSelection(false);
  DirTreeView->SetShowLines(ATreeShowLines);
  DirTreeView->SetButtonImageList(ATreeButtonImageList);
  DirTreeView->ButtonExpandImageIndex = ATreeButtonExpandImageIndex;
  DirTreeView->ButtonNoExpandImageIndex = ATreeButtonNoExpandImageIndex;
  DirTreeView->OnChange = [this](TObject* Sender, TTreeNode* Node) { DirTreeViewChange(Sender, Node); };

  OkButton = TComponent::Create<TbsSkinButton>(this);
  OkButton->SetParent(BottomPanel);
  OkButton->SetDefaultHeight(25);
  OkButton->SetBounds(20, 15, 70, 25);
  OkButton->SetDefault(true);
  OkButton->SetCanFocused(true);
  OkButton->SetModalResult(mrOk);
  OkButton->SetCaption(DialogText(CtrlSD, "MSG_BTN_OK", "OK"));

  CancelButton = TComponent::Create<TbsSkinButton>(this);
  CancelButton->SetParent(BottomPanel);
  CancelButton->SetDefaultHeight(25);
  CancelButton->SetBounds(100, 15, 70, 25);
  CancelButton->SetCanFocused(true);
  CancelButton->SetModalResult(mrCancel);
  CancelButton->SetCancel(true);
  CancelButton->SetCaption(DialogText(CtrlSD, "MSG_BTN_CANCEL", "Cancel"));
}

TbsSelDirDlgForm::~TbsSelDirDlgForm() {
  // The tree goes first, while the edit its handler fills still stands.
  DirTreeView->OnChange = nullptr;
  delete DirTreeView;
  DirTreeView = nullptr;
}

void TbsSelDirDlgForm::DoShow() {
  if (FFirstActive && FFirstActive->CanFocus()) SetActiveControl(FFirstActive);
  TForm::DoShow();
}

void TbsSelDirDlgForm::DirTreeViewChange(TObject*, TTreeNode*) {
  if (ShowToolBar && DirEdit) DirEdit->SetText(DirTreeView->Path());
}

void TbsSelDirDlgForm::NewFolderToolButtonClick(TObject*) {
  TTreeNode* node = DirTreeView->Selected();
  const String folder = DirTreeView->Path();
  const String full = IncludeTrailingPathDelimiter(folder) + DialogText(CtrlSD, "MSG_NEWFOLDER", "New Folder");
  // Only below a file-system folder, and never over an existing one.
  if (!node || folder.empty() || folder[0] != '/' || DirectoryExists(full)) return;
  if (!CreateDir(full)) throw EInOutError(Format("Cannot create folder \"%s\": %s", {full, String(std::strerror(errno))}));
  DirTreeView->Refresh(node);
}

// ---- The component -----------------------------------------------------------------------------

TbsSkinSelectDirectoryDialog::TbsSkinSelectDirectoryDialog(TComponent* AOwner)
    : TComponent(AOwner), FDefaultFont(NewDefaultSkinFont()) {}

TbsSkinSelectDirectoryDialog::~TbsSkinSelectDirectoryDialog() {
  for (TComponent* c : std::initializer_list<TComponent*>{FSkinData, FCtrlSkinData, FToolBarImageList, FTreeButtonImageList})
    if (c) c->RemoveFreeNotification(this);
}

namespace {
template <class T>
void Reference(TComponent* Self, T*& Field, T* Value) {
  if (Field == Value) return;
  if (Field) Field->RemoveFreeNotification(Self);
  Field = Value;
  if (Field) Field->FreeNotification(Self);
}
}  // namespace

void TbsSkinSelectDirectoryDialog::SetSkinData(TbsSkinData* Value) { Reference(this, FSkinData, Value); }
void TbsSkinSelectDirectoryDialog::SetCtrlSkinData(TbsSkinData* Value) { Reference(this, FCtrlSkinData, Value); }
void TbsSkinSelectDirectoryDialog::SetToolBarImageList(TCustomImageList* Value) {
  Reference(this, FToolBarImageList, Value);
}
void TbsSkinSelectDirectoryDialog::SetTreeButtonImageList(TCustomImageList* Value) {
  Reference(this, FTreeButtonImageList, Value);
}
void TbsSkinSelectDirectoryDialog::SetDefaultFont(TFont* Value) { FDefaultFont->Assign(Value); }

void TbsSkinSelectDirectoryDialog::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FSkinData) FSkinData = nullptr;
  if (AComponent == FCtrlSkinData) FCtrlSkinData = nullptr;
  if (AComponent == FToolBarImageList) FToolBarImageList = nullptr;
  if (AComponent == FTreeButtonImageList) FTreeButtonImageList = nullptr;
}

bool TbsSkinSelectDirectoryDialog::Execute() {
  if (OnShow) OnShow(this);
  FDlgFrm = TCustomForm::Create<TbsSelDirDlgForm>(
      Application, FCtrlSkinData, ShowToolBar, ToolButtonsTransparent, FToolBarImageList, ToolButtonImageIndex,
      TreeShowLines, FTreeButtonImageList, TreeButtonExpandImageIndex, TreeButtonNoExpandImageIndex);
  const auto finish = [this] {
    delete FDlgFrm;
    FDlgFrm = nullptr;
    if (OnClose) OnClose(this);
  };
  bool ok = false;
  try {
    TbsSelDirDlgForm* f = FDlgFrm;
    f->SetCaption(Title);
    f->BSF->SetBorderIcons({});
    f->BSF->SetSkinData(FSkinData);
    f->BSF->SetMenusSkinData(FCtrlSkinData);
    f->BSF->MinWidth = DialogMinWidth;
    f->BSF->MinHeight = DialogMinHeight;
    f->BSF->SetAlphaBlend(AlphaBlend);
    f->BSF->AlphaBlendAnimation = AlphaBlendAnimation;
    f->BSF->SetAlphaBlendValue(AlphaBlendValue);

    f->DirTreeViewPanel->SetSkinData(FCtrlSkinData);
    f->DirTreeView->SetSkinData(FCtrlSkinData);
    f->DirTreeView->SetDefaultFont(FDefaultFont.get());

    if (!Directory.empty() && DirectoryExists(Directory)) f->DirTreeView->SetPath(Directory);
    else f->DirTreeView->ExpandMyComputer();

    f->VScrollBar->SetSkinData(FCtrlSkinData);
    f->HScrollBar->SetSkinData(FCtrlSkinData);
    f->OkButton->SetSkinData(FCtrlSkinData);
    f->CancelButton->SetSkinData(FCtrlSkinData);
    f->BottomPanel->SetSkinData(FCtrlSkinData);
    f->OkButton->SetDefaultFont(FDefaultFont.get());
    f->CancelButton->SetDefaultFont(FDefaultFont.get());
    if (ShowToolBar) {
      f->ToolPanel->SetSkinData(FCtrlSkinData);
      f->NewFolderToolButton->SetSkinData(FCtrlSkinData);
      f->DirEdit->SetSkinData(FCtrlSkinData);
    }

    int w = DialogWidth < 1 ? 280 : DialogWidth;
    int h = DialogHeight < 1 ? 280 : DialogHeight;
    if (FSkinData && !FSkinData->Empty) {
      w = std::max(w, f->BSF->GetMinWidth());
      h = std::max(h, f->BSF->GetMinHeight());
    }
    f->SetClientWidth(w);
    f->SetClientHeight(h);

    f->FFirstActive = f->DirTreeView;
    const int result = f->ShowModal();
    DialogWidth = f->ClientWidth();
    DialogHeight = f->ClientHeight();
    ok = result == mrOk;
    if (ok) Directory = f->DirTreeView->Path();
  } catch (...) {
    finish();
    throw;
  }
  finish();
  return ok;
}

}  // namespace skin
