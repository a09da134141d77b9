#include "skin/dialogs/bsSkinOpenDialog.h"

#include <algorithm>

#include "platform/core/Files.h"
#include "platform/shell/ShellItems.h"
#include "platform/sys/Environment.h"
#include "skin/controls/bsSkinButton.h"
#include "skin/controls/bsSkinEdit.h"
#include "skin/controls/bsSkinLabels.h"
#include "skin/controls/bsSkinMenuSpeedButton.h"
#include "skin/controls/bsSkinPanel.h"
#include "skin/controls/bsSkinScrollBar.h"
#include "skin/controls/bsSkinSpeedButton.h"
#include "skin/controls/bsSkinToolBar.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsUtils.h"
#include "skin/forms/bsSkinForms.h"
#include "skin/shell/bsShellComboBox.h"
#include "skin/shell/bsShellListView.h"
#include "skin/shell/bsSkinFileCtrls.h"

namespace skin {

using namespace pl;

namespace {
template <class T>
void Reference(TComponent* Self, T*& Field, T* Value) {
  if (Field == Value) return;
  if (Field) Field->RemoveFreeNotification(Self);
  Field = Value;
  if (Field) Field->FreeNotification(Self);
}
}  // namespace

TbsSkinOpenDialog::TbsSkinOpenDialog(TComponent* AOwner)
    : TComponent(AOwner), FFiles(std::make_unique<TStringList>()), FDefaultFont(NewDefaultSkinFont()) {}

TbsSkinOpenDialog::~TbsSkinOpenDialog() {
  for (TComponent* c : std::initializer_list<TComponent*>{FSkinData, FCtrlSkinData, FToolBarImageList})
    if (c) c->RemoveFreeNotification(this);
}

void TbsSkinOpenDialog::SetSkinData(TbsSkinData* Value) { Reference(this, FSkinData, Value); }
void TbsSkinOpenDialog::SetCtrlSkinData(TbsSkinData* Value) { Reference(this, FCtrlSkinData, Value); }
void TbsSkinOpenDialog::SetToolBarImageList(TCustomImageList* Value) { Reference(this, FToolBarImageList, Value); }
void TbsSkinOpenDialog::SetDefaultFont(TFont* Value) { FDefaultFont->Assign(Value); }

void TbsSkinOpenDialog::SetFileName(const String& Value) {
  FFileName = Value;
  if (FDlgFrm) FDlgFrm->FileNameEdit->SetText(Value);
}

String TbsSkinOpenDialog::GetSelectedFile() {
  return FDlgFrm ? FDlgFrm->FileListView->GetSelectedFile() : String();
}

void TbsSkinOpenDialog::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FSkinData) FSkinData = nullptr;
  if (AComponent == FCtrlSkinData) FCtrlSkinData = nullptr;
  if (AComponent == FToolBarImageList) FToolBarImageList = nullptr;
}

bool TbsSkinOpenDialog::Execute() {
  if (OnShow) OnShow(this);
  if (!GlobalDesktopFolder) CreateDesktopShellFolder();  // the shell views' module start
  FDlgFrm = TCustomForm::Create<TbsOpenDlgForm>(Application, false, FCtrlSkinData, ToolButtonsTransparent,
                                                FToolBarImageList);
  FDlgFrm->OverwritePromt = OverwritePromt;
  FDlgFrm->OnFolderChange = OnFolderChange;
  FDlgFrm->CheckFileExists = CheckFileExists;
  FDlgFrm->DefaultExt = DefaultExt;
  const auto finish = [this] {
    delete FDlgFrm;
    FDlgFrm = nullptr;
    if (OnClose) OnClose(this);
  };
  bool ok = false;
  try {
    TbsOpenDlgForm* f = FDlgFrm;
    TbsSkinFileListView* list = f->FileListView;
    f->SetCaption(Title);
    f->BSF->SetBorderIcons({});
    f->BSF->SetSkinData(FSkinData);
    f->BSF->SetMenusSkinData(FCtrlSkinData);
    f->BSF->MinWidth = DialogMinWidth;
    f->BSF->MinHeight = DialogMinHeight;
    f->BSF->SetAlphaBlend(AlphaBlend);
    f->BSF->AlphaBlendAnimation = AlphaBlendAnimation;
    f->BSF->SetAlphaBlendValue(AlphaBlendValue);
    f->BSF->MenusAlphaBlend = CtrlAlphaBlend;
    f->BSF->MenusAlphaBlendValue = CtrlAlphaBlendValue;
    f->BSF->MenusAlphaBlendAnimation = CtrlAlphaBlendAnimation;
    for (TbsSkinCustomComboBox* box : {static_cast<TbsSkinCustomComboBox*>(f->ShellBox),
                                       static_cast<TbsSkinCustomComboBox*>(f->FilterComboBox)}) {
      box->SetAlphaBlend(CtrlAlphaBlend);
      box->SetAlphaBlendValue(CtrlAlphaBlendValue);
      box->SetAlphaBlendAnimation(CtrlAlphaBlendAnimation);
    }
    f->OpenButton->SetDefaultFont(FDefaultFont.get());
    f->CancelButton->SetDefaultFont(FDefaultFont.get());
    f->ShellBox->SetDefaultFont(FDefaultFont.get());
    list->SetDefaultFont(FDefaultFont.get());

    f->SetStyle(ListViewStyle);

    // The folder of the last file, else InitialDir, else the program's folder.
    String start = ExtractFilePath(FFileName);
    if (start.empty() || !IsExistingDirectory(start)) {
      start = !InitialDir.empty() && IsExistingDirectory(InitialDir) ? InitialDir : ExtractFilePath(ParamStr(0));
    }
    list->SetRoot(start);
    list->SetMask(f->FilterComboBox->Text());

    list->HeaderSkinDataName = LVHeaderSkinDataName;
    list->SetSkinData(FCtrlSkinData);
    list->SetMultiSelect(MultiSelection);
    if (ShowHiddenFiles) {
      TShellObjectTypes types = list->ObjectTypes();
      types.Include(otHidden);
      list->SetObjectTypes(types);
    }

    f->FilterComboBox->SetFilter(Filter);
    f->FilterComboBox->SetItemIndex(std::clamp(FilterIndex - 1, 0, std::max(0, f->FilterComboBox->Items()->Count() - 1)));
    f->FCBChange(f->FilterComboBox);

    f->FileListViewPanel->SetSkinData(FCtrlSkinData);
    f->BottomPanel->SetSkinData(FCtrlSkinData);
    f->ToolPanel->SetSkinData(FCtrlSkinData);
    TbsSkinSpeedButton* tools[] = {f->BackToolButton, f->UpToolButton, f->NewFolderToolButton, f->StyleToolButton};
    if (FCtrlSkinData && !FCtrlSkinData->Empty && FCtrlSkinData->GetControlIndex("resizetoolbutton") != -1)
      for (TbsSkinSpeedButton* b : tools) b->SetSkinDataName("resizetoolbutton");
    f->Drivelabel->SetSkinData(FCtrlSkinData);
    for (TbsSkinSpeedButton* b : tools) b->SetSkinData(FCtrlSkinData);
    f->FLVHScrollBar->SetSkinData(FCtrlSkinData);
    f->FLVVScrollBar->SetSkinData(FCtrlSkinData);
    f->FileNameEdit->SetSkinData(FCtrlSkinData);
    f->FilterComboBox->SetSkinData(FCtrlSkinData);
    f->OpenButton->SetSkinData(FCtrlSkinData);
    f->CancelButton->SetSkinData(FCtrlSkinData);
    f->OpenFileLabel->SetSkinData(FCtrlSkinData);
    f->FileTypeLabel->SetSkinData(FCtrlSkinData);
    f->ShellBox->SetSkinDataName("combobox");
    f->ShellBox->SetSkinData(FCtrlSkinData);

    int w = DialogWidth < 1 ? 450 : DialogWidth;
    int h = DialogHeight < 1 ? 290 : DialogHeight;
    if (FSkinData && !FSkinData->Empty) {
      w = std::max(w, f->BSF->GetMinWidth());
      h = std::max(h, f->BSF->GetMinHeight());
    }
    f->SetClientWidth(w);
    f->SetClientHeight(h);

    f->FocusFirstRow();
    f->FileNameEdit->SetText(ExtractFileName(FFileName));
    f->InitHistory();
    const int result = f->ShowModal();

    FilterIndex = f->FilterComboBox->ItemIndex() + 1;
    DialogWidth = f->ClientWidth();
    DialogHeight = f->ClientHeight();
    ListViewStyle = list->ViewStyle();
    ok = result == mrOk;
    if (ok) {
      FFileName = f->FileName;
      list->GetSelectedFiles(FFiles.get());
    }
  } catch (...) {
    finish();
    throw;
  }
  finish();
  return ok;
}

}  // namespace skin
