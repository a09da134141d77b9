// The open dialog's form: its controls and their handlers (the OK rules, the keys, the history,
// Up, New folder and the view styles).
#include <cerrno>
#include <cstring>

#include "platform/controls/Menus.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"
#include "platform/core/Format.h"
#include "platform/shell/ShellItems.h"
#include "platform/stdctrls/CommCtrl.h"
#include "platform/win/MessageLoop.h"
#include "skin/controls/bsSkinBevel.h"
#include "skin/controls/bsSkinButton.h"
#include "skin/controls/bsSkinEdit.h"
#include "skin/controls/bsSkinLabels.h"
#include "skin/controls/bsSkinMenuSpeedButton.h"
#include "skin/controls/bsSkinPanel.h"
#include "skin/controls/bsSkinScrollBar.h"
#include "skin/controls/bsSkinSpeedButton.h"
#include "skin/controls/bsSkinToolBar.h"
#include "skin/core/bsPngImageList.h"
#include "skin/dialogs/bsSkinOpenDialog.h"
#include "skin/dialogs/impl/bsDialogParts.h"
#include "skin/forms/bsSkinForms.h"
#include "skin/forms/bsSkinMenus.h"
#include "skin/forms/bsSkinMessage.h"
#include "skin/shell/bsShellComboBox.h"
#include "skin/shell/bsShellListView.h"
#include "skin/shell/bsSkinFileCtrls.h"

namespace skin {

using namespace pl;

namespace {

constexpr int kWidth = 450, kHeight = 290, kBottom = 80;
constexpr const char* kFileNotFoundText = "File not found. Check the file name and try again.";

TbsSkinSpeedButton* ToolButton(TbsOpenDlgForm* F, TbsSkinToolBar* Bar, int Left, int Image, const String& Hint,
                               bool Flat) {
  auto* b = TComponent::Create<TbsSkinSpeedButton>(F);
  b->SetParent(Bar);
  b->SetBounds(Left, 0, 27, 25);
  b->SetAlign(alRight);
  b->SetDefaultWidth(27);
  b->SetDefaultHeight(25);
  b->SetSkinDataName("toolbutton");
  b->SetNumGlyphs(1);
  b->SetImageIndex(Image);
  b->SetHint(Hint);
  b->SetShowHint(true);
  b->SetFlat(Flat);
  return b;
}

TbsSkinBevel* Spacer(TbsOpenDlgForm* F, TWinControl* Parent, TAlign Align, int Left) {
  auto* b = TComponent::Create<TbsSkinBevel>(F);
  b->SetParent(Parent);
  b->SetBounds(Left, 0, 10, 25);
  b->SetAlign(Align);
  b->SetShape(bsSpacer);
  return b;
}

TMenuItem* StyleItem(TbsOpenDlgForm* F, TbsSkinPopupMenu* Menu, const String& Caption,
                     void (TbsOpenDlgForm::*Handler)(TObject*)) {
  auto* item = TComponent::Create<TMenuItem>(F);
  item->SetCaption(Caption);
  item->SetRadioItem(true);
  item->OnClick = [F, Handler](TObject* Sender) { (F->*Handler)(Sender); };
  Menu->Items()->Add(item);
  return item;
}

TbsSkinStdLabel* Label(TbsOpenDlgForm* F, TWinControl* Parent, const String& Text) {
  auto* l = TComponent::Create<TbsSkinStdLabel>(F);
  l->SetParent(Parent);
  l->SetAutoSize(true);
  l->SetCaption(Text);
  return l;
}

}  // namespace

TbsOpenDlgForm::TbsOpenDlgForm(TComponent* AOwner, bool ASaveMode, TbsSkinData* ACtrlSkinData,
                               bool AToolButtonsTransparent, TCustomImageList* AToolBarImageList)
    : TForm(AOwner), SaveMode(ASaveMode), CtrlSD(ACtrlSkinData) {
  SetKeyPreview(true);
  SetPosition(poScreenCenter);
  SetClientWidth(kWidth);
  SetClientHeight(kHeight);
  PngImgList = TComponent::Create<TbsPngImageList>(this);
  for (TbsDialogToolImage image : {tiBack, tiUp, tiNewFolder, tiViewStyle}) AddDialogToolImage(PngImgList, image);
  BSF = TComponent::Create<TbsSkinForm>(this);
  const bool flat = AToolButtonsTransparent;

  // The tool bar: "Look in", the folder combo box, then Back, Up, New folder and the view menu.
  ToolPanel = TComponent::Create<TbsSkinToolBar>(this);
  ToolPanel->SetParent(this);
  ToolPanel->SetBounds(0, 0, kWidth, 25);
  ToolPanel->SetAlign(alTop);
  ToolPanel->SetBorderStyle(bvNone);
  ToolPanel->SetDefaultHeight(25);
  ToolPanel->SetSkinDataName("toolpanel");
  ToolPanel->SetImages(AToolBarImageList ? AToolBarImageList : PngImgList);
  Drivelabel = Label(this, ToolPanel, DialogText(CtrlSD, "FLV_LOOKIN", "Look in: "));
  Drivelabel->SetAlign(alLeft);
  Drivelabel->SetLayout(tlCenter);
  Spacer(this, ToolPanel, alLeft, 60);
  // Right-aligned controls line up from the right edge in the order they are made.
  StylePopupMenu = TComponent::Create<TbsSkinPopupMenu>(this);
  IconMenuItem = StyleItem(this, StylePopupMenu, DialogText(CtrlSD, "MSG_LV_ICON", "Large icons"), &TbsOpenDlgForm::IconItemClick);
  SmallIconMenuItem =
      StyleItem(this, StylePopupMenu, DialogText(CtrlSD, "MSG_LV_SMALLICON", "Small icons"), &TbsOpenDlgForm::SmallIconItemClick);
  ListMenuItem = StyleItem(this, StylePopupMenu, DialogText(CtrlSD, "MSG_LV_LIST", "List"), &TbsOpenDlgForm::ListItemClick);
  ReportMenuItem = StyleItem(this, StylePopupMenu, DialogText(CtrlSD, "MSG_LV_DETAILS", "Details"), &TbsOpenDlgForm::ReportItemClick);
  StyleToolButton = TComponent::Create<TbsSkinMenuSpeedButton>(this);
  StyleToolButton->SetParent(ToolPanel);
  StyleToolButton->SetBounds(391, 0, 37, 25);
  StyleToolButton->SetAlign(alRight);
  StyleToolButton->SetDefaultWidth(37);
  StyleToolButton->SetDefaultHeight(25);
  StyleToolButton->SetSkinDataName("toolmenubutton");
  StyleToolButton->SetNumGlyphs(1);
  StyleToolButton->SetImageIndex(3);
  StyleToolButton->SetHint(DialogText(CtrlSD, "MSG_BTN_VIEWMENU_HINT", "View Menu"));
  StyleToolButton->SetShowHint(true);
  StyleToolButton->SetFlat(flat);
  StyleToolButton->SetSkinPopupMenu(StylePopupMenu);
  Spacer(this, ToolPanel, alRight, 381);
  NewFolderToolButton =
      ToolButton(this, ToolPanel, 354, 2, DialogText(CtrlSD, "MSG_BTN_NEWFOLDER_HINT", "Create New Folder"), flat);
  UpToolButton = ToolButton(this, ToolPanel, 327, 1, DialogText(CtrlSD, "MSG_BTN_UP_HINT", "Up One Level"), flat);
  BackToolButton = ToolButton(this, ToolPanel, 300, 0, DialogText(CtrlSD, "MSG_BTN_BACK_HINT", "Go To Last Folder Visited"), flat);
  ShellBox = TComponent::Create<TbsSkinShellComboBox>(this);
  ShellBox->SetParent(ToolPanel);
  ShellBox->SetBounds(70, 2, 190, 21);
  ShellBox->SetAlign(alClient);
  ShellBox->SetDropDownCount(10);

  // The bottom: the name and type rows with Open and Cancel at their right.
  BottomPanel = TComponent::Create<TbsSkinPanel>(this);
  BottomPanel->SetParent(this);
  BottomPanel->SetBounds(0, kHeight - kBottom, kWidth, kBottom);
  BottomPanel->SetAlign(alBottom);
  BottomPanel->SetBorderStyle(bvNone);
  OpenFileLabel = Label(this, BottomPanel, DialogText(CtrlSD, "MSG_FILENAME", "File name:"));
  OpenFileLabel->SetBounds(10, 10, OpenFileLabel->Width(), OpenFileLabel->Height());
  FileTypeLabel = Label(this, BottomPanel, DialogText(CtrlSD, "MSG_FILETYPE", "File type:"));
  FileTypeLabel->SetBounds(10, 45, FileTypeLabel->Width(), FileTypeLabel->Height());
  const TAnchors stretch{akLeft, akTop, akRight}, right{akTop, akRight};
  FileNameEdit = TComponent::Create<TbsSkinEdit>(this);
  FileNameEdit->SetParent(BottomPanel);
  FileNameEdit->SetBounds(70, 10, kWidth - 160, 21);
  FileNameEdit->SetAnchors(stretch);
  FilterComboBox = TComponent::Create<TbsSkinFilterComboBox>(this);
  FilterComboBox->SetParent(BottomPanel);
  FilterComboBox->SetDefaultHeight(21);
  FilterComboBox->SetBounds(70, 45, kWidth - 160, 21);
  FilterComboBox->SetAnchors(stretch);
  OpenButton = TComponent::Create<TbsSkinButton>(this);
  OpenButton->SetParent(BottomPanel);
  OpenButton->SetDefaultHeight(25);
  OpenButton->SetBounds(kWidth - 80, 10, 70, 25);
  OpenButton->SetAnchors(right);
  OpenButton->SetCanFocused(true);
  OpenButton->SetCaption(DialogText(CtrlSD, "MSG_BTN_OPEN", "&Open"));
  CancelButton = TComponent::Create<TbsSkinButton>(this);
  CancelButton->SetParent(BottomPanel);
  CancelButton->SetDefaultHeight(25);
  CancelButton->SetBounds(kWidth - 80, 45, 70, 25);
  CancelButton->SetAnchors(right);
  CancelButton->SetCanFocused(true);
  CancelButton->SetModalResult(mrCancel);
  CancelButton->SetCancel(true);
  CancelButton->SetCaption(DialogText(CtrlSD, "MSG_BTN_CANCEL", "Cancel"));

  // The folder's contents between them.
  FileListViewPanel = TComponent::Create<TbsSkinPanel>(this);
  FileListViewPanel->SetParent(this);
  FileListViewPanel->SetAlign(alClient);
  FileListViewPanel->SetBorderStyle(bvFrame);
  FLVHScrollBar = TComponent::Create<TbsSkinScrollBar>(this);
  FLVHScrollBar->SetParent(FileListViewPanel);
  FLVHScrollBar->SetKind(sbHorizontal);
  FLVHScrollBar->SetAlign(alBottom);
  FLVHScrollBar->SetDefaultHeight(19);
  FLVHScrollBar->SetBothMarkerWidth(19);
  FLVHScrollBar->SetEnabled(false);
  FLVHScrollBar->SetSkinDataName("hscrollbar");
  FLVVScrollBar = TComponent::Create<TbsSkinScrollBar>(this);
  FLVVScrollBar->SetParent(FileListViewPanel);
  FLVVScrollBar->SetKind(sbVertical);
  FLVVScrollBar->SetAlign(alRight);
  FLVVScrollBar->SetDefaultWidth(19);
  FLVVScrollBar->SetEnabled(false);
  FLVVScrollBar->SetSkinDataName("vscrollbar");
  FileListView = TComponent::Create<TbsSkinFileListView>(this);
  FileListView->SetParent(FileListViewPanel);
  FileListView->SetAlign(alClient);
  FileListView->SetViewStyle(vsList);
  FileListView->SetShowColumnHeaders(true);
  FileListView->SetHScrollBar(FLVHScrollBar);
  FileListView->SetVScrollBar(FLVVScrollBar);
  FileListView->SetHideSelection(false);
  FileListView->SetShellComboBox(ShellBox);
  ShellBox->SetShellListView(FileListView);

  OpenButton->OnClick = [this](TObject* Sender) { OpenButtonClick(Sender); };
  FileNameEdit->OnKeyPress = [this](TObject* Sender, char32_t& Key) { EditKeyPress(Sender, Key); };
  FileListView->OnChange = [this](TObject* Sender, TListItem* Item, TItemChange Change) { FLVChange(Sender, Item, Change); };
  // An owner-data list has no item objects for OnChange: its changes are taken from the window.
  FileListView->WindowProc = [this, base = FileListView->WindowProc](TMessage& Message) {
    base(Message);
    if (Message.Msg != CN_NOTIFY || !Message.LParam || !FileListView || !FileListView->OwnerData()) return;
    const auto* nm = reinterpret_cast<const NMLISTVIEW*>(Message.LParam);
    if (nm->hdr.code == LVN_ITEMCHANGED && (nm->uChanged & LVIF_STATE)) FLVChange(FileListView, nullptr, ctState);
  };
  FileListView->OnPathChanged = [this](TObject* Sender) { FLVPathChange(Sender); };
  FileListView->OnDblClick = [this](TObject* Sender) { FLVDBLClick(Sender); };
  FileListView->OnKeyPress = [this](TObject* Sender, char32_t& Key) { FLVKeyPress(Sender, Key); };
  FilterComboBox->OnChange = [this](TObject* Sender) { FCBChange(Sender); };
  BackToolButton->OnClick = [this](TObject* Sender) { BackToolButtonClick(Sender); };
  UpToolButton->OnClick = [this](TObject* Sender) { UpToolButtonClick(Sender); };
  NewFolderToolButton->OnClick = [this](TObject* Sender) { NewFolderToolButtonClick(Sender); };
  FFirstActive = FileNameEdit;
  OnFolderChange = nullptr;
  CheckFileExists = true;
}

TbsOpenDlgForm::~TbsOpenDlgForm() {
  // The list goes first, while everything its handlers touch still stands.
  FilterComboBox->OnChange = nullptr;
  delete FileListView;
  FileListView = nullptr;
  for (PItemIDList list : FolderHistory) FreeShellPIDL(list);
  FolderHistory.clear();
}

void TbsOpenDlgForm::DoShow() {
  if (FFirstActive && FFirstActive->CanFocus()) SetActiveControl(FFirstActive);
  TForm::DoShow();
}

void TbsOpenDlgForm::InitHistory() {
  TbsShellFolder* shown = FileListView->RootFolder();
  if (!shown) return;
  if (!FolderHistory.empty() && PIDLsEqual(FolderHistory.back(), shown->AbsoluteID())) return;
  FolderHistory.push_back(DuplicatePIDL(shown->AbsoluteID()));
}

void TbsOpenDlgForm::FocusFirstRow() {
  if (FileListView->ItemCount() == 0 || !FileListView->HandleAllocated()) return;
  LVITEM item;
  item.stateMask = LVIS_FOCUSED;
  item.state = LVIS_FOCUSED;
  SendMessage(FileListView->Handle(), LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&item));
}

String TbsOpenDlgForm::DefaultExtension() {
  if (!DefaultExt.empty()) return "." + DefaultExt;
  const String mask = FilterComboBox->Mask();
  if (mask.find(".*") != String::npos) return String();
  const String first = mask.substr(0, mask.find(';'));
  const String::size_type dot = first.rfind('.');
  return dot == String::npos ? String() : first.substr(dot);
}

// ---- OK ----------------------------------------------------------------------------------------

String TbsOpenDlgForm::TypedPath(const String& Typed) {
  if (!Typed.empty() && Typed[0] == '/') return Typed;
  return IncludeTrailingPathDelimiter(FileListView->Path()) + Typed;
}

bool TbsOpenDlgForm::ShowTypedFolder(const String& Typed) {
  const String path = TypedPath(Typed);
  if (Typed.empty() || !IsExistingDirectory(path)) return false;
  FileListView->SetPath(ExcludeTrailingPathDelimiter(path));
  FileNameEdit->SetText("");
  return true;
}

void TbsOpenDlgForm::ShowNotFound(const String& Typed) {
  TbsSkinMessage box(nullptr);
  box.SetSkinData(BSF->SkinData());
  box.SetCtrlSkinData(CtrlSD);
  box.MessageDlg2(Typed + "\n" + kFileNotFoundText, Caption(), mtWarning, TMsgDlgButtons{mbOK}, 0);
}

void TbsOpenDlgForm::OpenButtonClick(TObject*) {
  const String selected = FileListView->GetSelectedFile();
  const String typed = FileNameEdit->Text();
  // A typed folder (relative to the shown one, or a full path) is shown instead.
  if (selected.empty() && ShowTypedFolder(typed)) return;
  const String path = TypedPath(typed);
  const bool hasExt = !ExtractFileExt(typed).empty();
  const String candidate = hasExt ? path : path + DefaultExtension();
  if (selected.empty() && CheckFileExists && !typed.empty() && !FileExists(candidate)) {
    ShowNotFound(typed);
    return;
  }
  if (typed.empty()) return;
  if (CheckFileExists) {
    FileName = selected.empty() ? candidate : selected;
    if (FileExists(FileName)) SetModalResult(mrOk);
    else FileName.clear();
  } else {
    FileName = selected.empty() ? candidate : selected;
    SetModalResult(mrOk);
  }
}

void TbsOpenDlgForm::EditKeyPress(TObject*, char32_t& Key) {
  if (Key != 13) return;
  const String text = FileNameEdit->Text();
  if (text.find('*') != String::npos) {
    FileListView->SetMask(text);
  } else if (!ShowTypedFolder(text)) {
    OpenButtonClick(OpenButton);
  }
}

// ---- The list ----------------------------------------------------------------------------------

void TbsOpenDlgForm::FLVChange(TObject*, TListItem*, TItemChange) {
  const String selected = FileListView->GetSelectedFile();
  if (!selected.empty()) FileNameEdit->SetText(ExtractFileName(selected));
  if (OnFolderChange) OnFolderChange(this);
}

void TbsOpenDlgForm::FLVPathChange(TObject*) {
  if (!StopAddToHistory) InitHistory();
  FocusFirstRow();
  if (OnFolderChange) OnFolderChange(this);
}

void TbsOpenDlgForm::FLVDBLClick(TObject*) {
  const String selected = FileListView->GetSelectedFile();
  if (selected.empty()) return;
  FileName = selected;
  SetModalResult(mrOk);
}

void TbsOpenDlgForm::FLVKeyPress(TObject*, char32_t& Key) {
  if (Key == 13 && !FileListView->GetSelectedFile().empty()) OpenButtonClick(OpenButton);
}

void TbsOpenDlgForm::FCBChange(TObject*) { FileListView->SetMask(FilterComboBox->Mask()); }

// ---- Tool buttons ------------------------------------------------------------------------------

void TbsOpenDlgForm::BackToolButtonClick(TObject*) {
  if (FolderHistory.size() < 2) return;
  const auto previous = FolderHistory.end() - 2;
  StopAddToHistory = true;
  try {
    FileListView->NavigateToPIDL(*previous);
  } catch (...) {
    StopAddToHistory = false;
    throw;
  }
  FreeShellPIDL(*previous);
  FolderHistory.erase(previous);
  StopAddToHistory = false;
}

void TbsOpenDlgForm::UpToolButtonClick(TObject*) { FileListView->Back(); }

void TbsOpenDlgForm::NewFolderToolButtonClick(TObject*) {
  const String path = FileListView->Path();
  if (path.empty() || path[0] != '/') return;  // a virtual folder has no file-system path
  ++NewFolderCount;
  String name = DialogText(CtrlSD, "MSG_NEWFOLDER", "New Folder");
  if (NewFolderCount > 1) name += "(" + std::to_string(NewFolderCount) + ")";
  const String full = JoinPathAndName(path, name);
  if (IsExistingDirectory(full)) return;
  if (!CreateDir(full)) throw EInOutError(Format("Cannot create folder \"%s\": %s", {full, String(std::strerror(errno))}));
  FileListView->ReloadFolder();
  ProcessMessages();
  for (int i = 0; i < FileListView->FolderCount(); ++i)
    if (TbsShellFolder* item = FileListView->GetFolder(i); item && item->DisplayName() == name) {
      FileListView->SetItemIndex(i);
      FileListView->EditSelected();
      break;
    }
}

// ---- View styles -------------------------------------------------------------------------------

void TbsOpenDlgForm::SetStyle(TViewStyle Style) {
  FileListView->SetViewStyle(Style);
  IconMenuItem->SetChecked(Style == vsIcon);
  SmallIconMenuItem->SetChecked(Style == vsSmallIcon);
  ListMenuItem->SetChecked(Style == vsList);
  ReportMenuItem->SetChecked(Style == vsReport);
}

void TbsOpenDlgForm::IconItemClick(TObject*) { SetStyle(vsIcon); }
void TbsOpenDlgForm::SmallIconItemClick(TObject*) { SetStyle(vsSmallIcon); }
void TbsOpenDlgForm::ListItemClick(TObject*) { SetStyle(vsList); }
void TbsOpenDlgForm::ReportItemClick(TObject*) { SetStyle(vsReport); }

}  // namespace skin
