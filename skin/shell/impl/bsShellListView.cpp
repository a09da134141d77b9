// The shell folder list view: root, filling, columns, rows, navigation, sorting, renaming, the
// context menu and auto refresh.
#include "skin/shell/bsShellListView.h"

#include <algorithm>

#include "platform/controls/Forms.h"
#include "platform/core/Files.h"
#include "platform/core/Format.h"
#include "platform/core/Lists.h"
#include "platform/stdctrls/CommCtrl.h"
#include "platform/win/Window.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinStrings.h"
#include "skin/shell/impl/bsShellNotifier.h"

namespace skin {

using namespace pl;

bool SameRootText(const TRoot& A, const TRoot& B) {
  if (StrToRootFolder(A) >= 0 || StrToRootFolder(B) >= 0) return CompareText(A, B) == 0;
  return A == B;
}

namespace {

// The hourglass while a folder is read, and the rows' update bracket; both end however the fill
// ends.
class TFillGuard {
 public:
  explicit TFillGuard(TCustomListView* LV) : lv_(LV), cursor_(Screen->Cursor()) {
    lv_->Items()->BeginUpdate();
    Screen->SetCursor(crHourGlass);
  }
  ~TFillGuard() {
    Screen->SetCursor(cursor_);
    lv_->Items()->EndUpdate();
  }

 private:
  TCustomListView* lv_;
  TCursor cursor_;
};

// The characters of a UTF-8 text.
std::size_t CharCount(const String& S) {
  return static_cast<std::size_t>(std::count_if(S.begin(), S.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

TbsCustomShellListView::TbsCustomShellListView(TComponent* AOwner)
    : TbsSkinCustomListView(AOwner),
      FLargeImages(SystemImageList(true)),
      FSmallImages(SystemImageList(false)) {
  SetOwnerData(true);
  SetHideSelection(false);
}

TbsCustomShellListView::~TbsCustomShellListView() {
  delete FNotifier;  // detaches and joins its thread before the rows go
  FNotifier = nullptr;
  if (FTreeView) {
    FTreeView->SetListViewLink(nullptr);
    if (auto* c = dynamic_cast<TComponent*>(FTreeView)) c->RemoveFreeNotification(this);
  }
  if (FComboBox) {
    FComboBox->SetListViewLink(nullptr);
    if (auto* c = dynamic_cast<TComponent*>(FComboBox)) c->RemoveFreeNotification(this);
  }
  FFolders.clear();
  FRootFolder.reset();
}

// ---- Root, path and settings ------------------------------------------------------------------

void TbsCustomShellListView::LoadRoot() {
  FRootLoaded = true;
  TbsShellFolder* fresh = ReplaceRootFolder(FRootFolder.get(), FOldRoot, FRoot);
  if (fresh != FRootFolder.get()) {
    ClearItems();  // the rows hang below the folder that just went
    (void)FRootFolder.release();
    FRootFolder.reset(fresh);
  }
}

void TbsCustomShellListView::SetRoot(const TRoot& Value) {
  if (SameRootText(Value, FRoot)) return;
  FOldRoot = FRoot;
  FRoot = Value;
  LoadRoot();
  FSettingRoot = true;
  ReloadFolder();
}

String TbsCustomShellListView::Path() const { return FRootFolder ? FRootFolder->PathName() : String(); }

void TbsCustomShellListView::SetPath(const String& Value) {
  LPITEMIDLIST list = nullptr;
  ULONG eaten = 0;
  const HRESULT hr = GetDesktopFolderIntf()->ParseDisplayName(HWND(), nullptr, Value, &eaten, &list, nullptr);
  TItemIDListPtr owned(list);
  if (FAILED(hr) || !list) throw EInvalidPath(Format("Error setting path: \"%s\"", {Value}));
  SetPathFromPIDL(list);
}

void TbsCustomShellListView::SetMask(const String& Value) {
  if (Value == FMask) return;
  const String old = FMask;
  FMask = Value;
  try {
    ReloadFolder();
  } catch (const EMaskException&) {
    // The view keeps working with the mask it had.
    FMask = old;
    ReloadFolder();
    throw;
  }
}

void TbsCustomShellListView::SetObjectTypes(TShellObjectTypes Value) {
  FObjectTypes = Value;
  if (!(ComponentState() & csLoading)) ReloadFolder();
}

void TbsCustomShellListView::SetSorted(bool Value) {
  if (FSorted == Value) return;
  FSorted = Value;
  Populate();
}

void TbsCustomShellListView::SetViewStyle(TViewStyle Value) {
  TCustomListView::SetViewStyle(Value);
  if (Value == vsReport) BuildColumns();
}

void TbsCustomShellListView::SetAutoRefresh(bool Value) {
  FAutoRefresh = Value;
  if (ComponentState() & csLoading) return;
  // A change that arrives while the view reloads is covered by that reload.
  RenewFolderNotifier(FNotifier, this, Value, FRootFolder ? FRootFolder->PathName() : String("/"), [this] {
    if (!FUpdating) Refresh();
  });
}

// ---- Links ----------------------------------------------------------------------------------------

void TbsCustomShellListView::SetShellTreeView(IbsShellTreeView* Value) {
  if (Value == FTreeView) return;
  if (FTreeView) {
    FTreeView->SetListViewLink(nullptr);
    if (auto* c = dynamic_cast<TComponent*>(FTreeView)) c->RemoveFreeNotification(this);
  }
  FTreeView = Value;
  if (!Value) return;
  Value->SetRoot(FRoot);
  Value->SetListViewLink(this);
  if (auto* c = dynamic_cast<TComponent*>(Value)) c->FreeNotification(this);
}

void TbsCustomShellListView::SetShellComboBox(IbsShellComboBox* Value) {
  if (Value == FComboBox) return;
  if (FComboBox) {
    FComboBox->SetListViewLink(nullptr);
    if (auto* c = dynamic_cast<TComponent*>(FComboBox)) c->RemoveFreeNotification(this);
  }
  FComboBox = Value;
  if (!Value) return;
  Value->SetRoot(FRoot);
  Value->SetListViewLink(this);
  if (auto* c = dynamic_cast<TComponent*>(Value)) c->FreeNotification(this);
}

void TbsCustomShellListView::Notification(TComponent* AComponent, TOperation Operation) {
  TbsSkinCustomListView::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (FTreeView && dynamic_cast<TComponent*>(FTreeView) == AComponent) FTreeView = nullptr;
  if (FComboBox && dynamic_cast<TComponent*>(FComboBox) == AComponent) FComboBox = nullptr;
  if (AComponent == FNotifier) FNotifier = nullptr;
}

void TbsCustomShellListView::SyncLinkedViews() {
  if (FSettingRoot) {
    if (FTreeView) FTreeView->SetRoot(FRoot);
  } else if (FRootFolder) {
    if (FTreeView) FTreeView->SelectPIDL(FRootFolder->AbsoluteID());
    if (FComboBox) FComboBox->SelectPIDL(FRootFolder->AbsoluteID());
  }
  FSettingRoot = false;
}

// ---- Window life ----------------------------------------------------------------------------------

void TbsCustomShellListView::CreateParams(TCreateParams& Params) {
  TbsSkinCustomListView::CreateParams(Params);
  if (!ReadOnly()) Params.Style |= LVS_EDITLABELS;
}

void TbsCustomShellListView::CreateWnd() {
  TbsSkinCustomListView::CreateWnd();
  if (!HandleAllocated()) return;
  if (FSmallImages) SendMessage(Handle(), LVM_SETIMAGELIST, LVSIL_SMALL, static_cast<LPARAM>(FSmallImages.Value()));
  if (FLargeImages) SendMessage(Handle(), LVM_SETIMAGELIST, LVSIL_NORMAL, static_cast<LPARAM>(FLargeImages.Value()));
  if (!FRootLoaded) LoadRoot();
  ReloadFolder();
}

void TbsCustomShellListView::DestroyWnd() {
  ClearItems();
  TbsSkinCustomListView::DestroyWnd();
}

void TbsCustomShellListView::Loaded() {
  TbsSkinCustomListView::Loaded();
  Populate();
  SetAutoRefresh(FAutoRefresh);
}

void TbsCustomShellListView::ClearItems() {
  if (!(ComponentState() & csDestroying)) SetItemCount(0);
  FFolders.clear();
}

// ---- Filling --------------------------------------------------------------------------------------

void TbsCustomShellListView::ReloadFolder() {
  if (FUpdating) return;
  FUpdating = true;
  try {
    SyncLinkedViews();
    Populate();
    if (ViewStyle() == vsReport) BuildColumns();
    // The watcher follows the shown folder (kept running: a reload may come from its own call).
    if (FNotifier && FRootFolder) FNotifier->SetRoot(FRootFolder->PathName());
  } catch (...) {
    FUpdating = false;
    throw;
  }
  FUpdating = false;
}

void TbsCustomShellListView::Populate() {
  if ((ComponentState() & csLoading) && !HandleAllocated()) return;
  TFillGuard guard(this);
  ClearItems();
  if (HandleAllocated()) {
    SendMessage(Handle(), WM_VSCROLL, SB_TOP, 0);
    SendMessage(Handle(), WM_HSCROLL, SB_TOP, 0);
  }
  if (!FRootFolder || !FRootFolder->ShellFolder()) return;
  TbsShellFolder* root = FRootFolder.get();
  std::shared_ptr<IEnumIDList> list;
  if (FAILED(root->ShellFolder()->EnumObjects(HWND(), ObjectTypesToSHCONTF(FObjectTypes), list)) || !list) return;
  const TbsShellFolder* longest = nullptr;
  std::size_t longestLength = 0;
  try {
    LPITEMIDLIST id = nullptr;
    while (list->Next(1, &id, nullptr) == S_OK) {
      TItemIDListPtr owned(id);
      auto folder = std::make_unique<TbsShellFolder>(root, id, BindShellFolder(root->ShellFolder(), id, HWND()));
      bool canAdd = true;
      if (!folder->IsFolder()) canAdd = ShellMaskMatches(FMask, ExtractFileName(folder->FullObjectName()));
      if (OnAddFolder) OnAddFolder(this, folder.get(), canAdd);
      if (!canAdd) continue;
      const std::size_t length = CharCount(folder->DisplayName());
      if (length > longestLength) {
        longestLength = length;
        longest = folder.get();
      }
      FFolders.push_back(std::move(folder));
    }
  } catch (...) {
    FFolders.clear();  // no half-read folder stays
    throw;
  }
  if (FSorted) {
    TShellSortState state;
    state.SortRootFolder = root;
    SortShellItems(FFolders, state);
  }
  SetItemCount(static_cast<int>(FFolders.size()));
  if (ViewStyle() == vsList && longest && HandleAllocated()) {
    Canvas()->Font()->Assign(Font());
    const int width = Canvas()->TextWidth(longest->DisplayName()) + 32;
    SendMessage(Handle(), LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(width, 0));
  }
}

// ---- Columns --------------------------------------------------------------------------------------

String TbsCustomShellListView::ColumnCaption(const char* Key, const char* BuiltIn) {
  if (SkinData() && SkinData()->ResourceStrData()) return SkinData()->ResourceStrData()->GetResStr(Key);
  return BuiltIn;
}

void TbsCustomShellListView::AddColumn(const SHELLDETAILS& Details, std::vector<String>& Seen) {
  const String caption = ConvertStrRet(nullptr, Details.str);
  if (caption.empty()) return;
  for (const String& s : Seen)
    if (CompareText(s, caption) == 0) return;
  Seen.push_back(caption);
  TListColumn* c = Columns()->Add();
  c->SetCaption(caption);
  c->SetAlignment(Details.fmt == LVCFMT_RIGHT ? taRightJustify : Details.fmt == 2 ? taCenter : taLeftJustify);
  Canvas()->Font()->Assign(Font());
  c->SetWidth(Details.cxChar * Canvas()->TextWidth("X"));
}

void TbsCustomShellListView::BuildColumns() {
  if (!FRootFolder || !FRootFolder->ShellFolder()) return;
  Columns()->Clear();
  FRootFolder->SetViewHandle(HandleAllocated() ? Handle() : HWND());
  std::vector<String> seen;
  if (auto sf2 = FRootFolder->ShellFolder2()) {
    bool onSeen = false;
    SHELLDETAILS d;
    for (UINT i = 0; sf2->GetDetailsOf(nullptr, i, &d) == S_OK; ++i) {
      DWORD state = 0;
      sf2->GetDefaultColumnState(i, &state);
      const bool on = (state & SHCOLSTATE_ONBYDEFAULT) != 0;
      if (on) onSeen = true;
      else if (onSeen) break;
      AddColumn(d, seen);
      d = SHELLDETAILS();
    }
  } else if (auto details = FRootFolder->ShellDetails()) {
    SHELLDETAILS d;
    for (UINT i = 0; details->GetDetailsOf(nullptr, i, &d) == S_OK; ++i) {
      const String caption = ConvertStrRet(nullptr, d.str);
      if (std::any_of(seen.begin(), seen.end(), [&](const String& s) { return s == caption; })) break;
      AddColumn(d, seen);
      d = SHELLDETAILS();
    }
  } else {
    struct TDefaultColumn {
      const char* Key;
      const char* Caption;
      int Format;
      int Width;
    };
    static const TDefaultColumn kColumns[] = {{"FLV_NAME", "Name", LVCFMT_LEFT, 25},
                                              {"FLV_SIZE", "Size", LVCFMT_RIGHT, 10},
                                              {"FLV_TYPE", "Type", LVCFMT_LEFT, 10},
                                              {"FLV_MODIFIED", "Modified", LVCFMT_LEFT, 14}};
    const int n = FRootFolder->Properties().Contains(fpFileSystem) ? 4 : 1;
    for (int i = 0; i < n; ++i) {
      SHELLDETAILS d;
      d.fmt = kColumns[i].Format;
      d.cxChar = kColumns[i].Width;
      d.str.pOleStr = ColumnCaption(kColumns[i].Key, kColumns[i].Caption);
      d.str.fLiteral = true;
      AddColumn(d, seen);
    }
  }
}

// ---- Rows -----------------------------------------------------------------------------------------

TbsShellFolder* TbsCustomShellListView::GetFolder(int Index) {
  if (Index < 0 || Index >= static_cast<int>(FFolders.size())) return nullptr;
  return FFolders[static_cast<size_t>(Index)].get();
}

bool TbsCustomShellListView::OwnerDataFetch(TListItem* Item, int Index, TItemRequest Request) {
  TbsShellFolder* f = GetFolder(Index);
  if (!f) return false;
  Item->SetCaption(f->DisplayName());
  Item->SetImageIndex(f->ImageIndex(ViewStyle() == vsIcon));
  if (ViewStyle() == vsReport && Request.Contains(irText)) {
    const int columns = Columns()->Count();
    f->LoadColumnDetails(FRootFolder.get(), HandleAllocated() ? Handle() : HWND(), columns);
    for (int c = 1; c < columns; ++c) Item->SubItems()->Add(f->GetDetails(c));
  }
  return true;
}

int TbsCustomShellListView::OwnerDataFind(TItemFind Find, const String& FindString, int StartIndex, bool Wrap) {
  if ((Find != ifPartialString && Find != ifExactString) || StartIndex == -1) return -1;
  const int count = static_cast<int>(FFolders.size());
  if (StartIndex < 0 || StartIndex >= count) return -1;
  const String wanted = UpperCase(FindString);
  int i = StartIndex;
  for (int seen = 0; seen < count; ++seen) {
    if (UpperCase(FFolders[static_cast<size_t>(i)]->DisplayName()).rfind(wanted, 0) == 0) return i;
    if (++i >= count) {
      if (!Wrap) return -1;
      i = 0;
    }
  }
  return -1;
}

TbsShellFolder* TbsCustomShellListView::SelectedFolder() { return GetFolder(ItemIndex()); }

String TbsCustomShellListView::GetSelectedFile() {
  TbsShellFolder* f = SelectedFolder();
  return f && !f->IsFolder() ? f->FullObjectName() : String();
}

void TbsCustomShellListView::GetSelectedFiles(TStrings* AFiles) {
  AFiles->Clear();
  if (!HandleAllocated()) return;
  int i = -1;
  while ((i = static_cast<int>(SendMessage(Handle(), LVM_GETNEXTITEM, static_cast<WPARAM>(i), LVNI_SELECTED))) >= 0) {
    TbsShellFolder* f = GetFolder(i);
    if (f && !f->IsFolder()) AFiles->Add(f->FullObjectName());
  }
}

// ---- Navigation -----------------------------------------------------------------------------------

void TbsCustomShellListView::SetPathFromPIDL(PItemIDList AbsoluteList) {
  if (FUpdating) return;
  if (FRootFolder) {
    if (PIDLsEqual(FRootFolder->AbsoluteID(), AbsoluteList)) return;
    ClearItems();
    FRootFolder.reset();
  }
  FSettingRoot = false;
  FRootFolder.reset(CreateShellFolderFromPIDL(AbsoluteList));
  ReloadFolder();
  if (OnPathChanged) OnPathChanged(this);
}

void TbsCustomShellListView::NavigateToPIDL(PItemIDList AbsoluteList) {
  if (FUpdating) return;
  if (FRootFolder && PIDLsEqual(FRootFolder->AbsoluteID(), AbsoluteList)) return;
  SetPathFromPIDL(AbsoluteList);
}

void TbsCustomShellListView::Back() {
  if (!FRootFolder) return;
  TItemIDListPtr up(DuplicatePIDL(FRootFolder->AbsoluteID()));
  RemoveLastPIDLItem(up.get());
  SetPathFromPIDL(up.get());
}

void TbsCustomShellListView::Refresh() {
  if (!FRootFolder || FUpdating) return;
  const int selected = ItemIndex();
  SetItemIndex(-1);
  TItemIDListPtr same(DuplicatePIDL(FRootFolder->AbsoluteID()));
  ClearItems();
  FRootFolder.reset();  // so that SetPathFromPIDL reads the same folder again
  SetPathFromPIDL(same.get());
  if (selected >= 0 && selected < FolderCount()) SetItemIndex(selected);
}

// ---- Input ----------------------------------------------------------------------------------------

void TbsCustomShellListView::ColClick(TListColumn* Column) {
  TbsSkinCustomListView::ColClick(Column);
  const int index = Column ? Column->Index() : -1;
  if (Columns()->Count() < 4 && index != 0) return;
  FOldSortColumn = FSortColumn;
  FSortColumn = index;
  FSortDirection = FSortColumn == FOldSortColumn && FSortColumn != -1 ? !FSortDirection : false;
  TShellSortState state;
  state.SortByColumn = true;
  state.SortRootFolder = FRootFolder.get();
  state.SortViewHandle = HandleAllocated() ? Handle() : HWND();
  state.SortColumnIndex = index;
  state.SortDescending = FSortDirection;
  Items()->BeginUpdate();
  try {
    SortShellItems(FFolders, state);
  } catch (...) {
    Items()->EndUpdate();
    throw;
  }
  Items()->EndUpdate();
}

void TbsCustomShellListView::DblClick() {
  if (AutoNavigate)
    if (TbsShellFolder* f = SelectedFolder(); f && f->IsFolder()) {
      TItemIDListPtr target(DuplicatePIDL(f->AbsoluteID()));  // the row goes with the old folder
      SetPathFromPIDL(target.get());
    }
  TbsSkinCustomListView::DblClick();
}

bool TbsCustomShellListView::Editing() {
  return HandleAllocated() && SendMessage(Handle(), LVM_GETEDITCONTROL) != 0;
}

void TbsCustomShellListView::KeyDown(WORD& Key, TShiftState Shift) {
  TbsSkinCustomListView::KeyDown(Key, Shift);
  if (!AutoNavigate) return;
  switch (Key) {
    case VK_BACK:
      if (!Editing()) Back();
      break;
    case VK_RETURN:
      if (Shift.Contains(ssAlt)) {
        if (TbsShellFolder* f = SelectedFolder()) f->ExecuteVerb("properties");
        Key = 0;
      } else if (TbsShellFolder* f = SelectedFolder(); f && f->IsFolder()) {
        TItemIDListPtr target(DuplicatePIDL(f->AbsoluteID()));
        SetPathFromPIDL(target.get());
      }
      break;
    case VK_F5:
      Refresh();
      break;
    default:
      break;
  }
}

void TbsCustomShellListView::DoContextPopup(TPoint MousePos, bool& Handled) {
  if (AutoContextMenus && SelectedFolder()) {
    FEditAfterMenu = false;
    ShowShellContextMenu(this, SelectedFolder(), MousePos.X, MousePos.Y);
    Handled = true;
    // A rename chosen from the menu is under way in the label editor: a refresh would end it.
    if (!FEditAfterMenu) Refresh();
    return;
  }
  TbsSkinCustomListView::DoContextPopup(MousePos, Handled);
}

void TbsCustomShellListView::ExecuteCommand(const String& Verb, bool& Handled) {
  if (CompareText(Verb, "rename") == 0) {
    FEditAfterMenu = true;
    EditSelected();
    Handled = true;
  } else if (CompareText(Verb, "open") == 0) {
    FSavePath = GetCurrentDir();
    if (TbsShellFolder* f = SelectedFolder()) SetCurrentDir(ExtractFileDir(f->PathName()));
  }
}

void TbsCustomShellListView::CommandCompleted(const String& Verb, bool Succeeded) {
  if (!Succeeded) return;
  if (CompareText(Verb, "delete") == 0 || CompareText(Verb, "paste") == 0) Refresh();
  else if (CompareText(Verb, "open") == 0) SetCurrentDir(FSavePath);
}

void TbsCustomShellListView::EditSelected() {
  const int i = ItemIndex();
  if (i >= 0 && HandleAllocated()) SendMessage(Handle(), LVM_EDITLABEL, static_cast<WPARAM>(i));
}

void TbsCustomShellListView::EndLabelEdit(TMessage& Message) {
  auto* di = reinterpret_cast<NMLVDISPINFO*>(Message.LParam);
  Message.Result = 0;  // the rows show the items' own names
  const int row = di->item.iItem;
  if (row < 0 || row >= FolderCount() || !(di->item.mask & LVIF_TEXT)) return;
  TbsShellFolder* f = GetFolder(row);
  f->Rename(di->item.pszText);  // raises "Rename to %s failed" when refused
  SendMessage(Handle(), LVM_REDRAWITEMS, static_cast<WPARAM>(row), row);
  if (FTreeView) FTreeView->RefreshSelected();
}

void TbsCustomShellListView::WndProc(TMessage& Message) {
  if (Message.Msg == CN_NOTIFY && Message.LParam) {
    const auto* hdr = reinterpret_cast<const NMHDR*>(Message.LParam);
    if (hdr->code == LVN_ENDLABELEDIT) {
      EndLabelEdit(Message);
      return;
    }
    if (hdr->code == LVN_BEGINLABELEDIT) {
      const auto* di = reinterpret_cast<const NMLVDISPINFO*>(Message.LParam);
      TbsShellFolder* f = GetFolder(di->item.iItem);
      Message.Result = f && f->Capabilities().Contains(fcCanRename) ? 0 : 1;
      return;
    }
  }
  TbsSkinCustomListView::WndProc(Message);
}

}  // namespace skin
