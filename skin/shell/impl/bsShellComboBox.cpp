// The shell folder combo box: the item list from the root, the path down to the shown folder,
// the links with the tree and the contents list, and the drawing of the indented items.
#include "skin/shell/bsShellComboBox.h"

#include <algorithm>
#include <vector>

#include "platform/core/Format.h"
#include "platform/gfx/ImageList.h"
#include "skin/core/bsFlagGuard.h"
#include "skin/shell/bsShellListView.h"

namespace skin {

using namespace pl;

namespace {

// Nests an update of the items; the change hook ignores choices made meanwhile.
class TItemsUpdate {
 public:
  TItemsUpdate(TbsItemsEx* Items, int& Count) : items_(Items), count_(Count) {
    ++count_;
    items_->BeginUpdate();
  }
  ~TItemsUpdate() {
    items_->EndUpdate();
    --count_;
  }

 private:
  TbsItemsEx* items_;
  int& count_;
};

}  // namespace

TbsItemEx* TbsItemsEx::AddItem(const String& ACaption, int AImageIndex, int ASelectedIndex, int AIndent,
                               TbsShellFolder* AFolder) {
  TbsItemEx* item = Add();
  item->Caption = ACaption;
  item->ImageIndex = AImageIndex;
  item->SelectedImageIndex = ASelectedIndex;
  item->Indent = AIndent;
  item->Data = AFolder;
  return item;
}

TbsCustomShellComboBox::TbsCustomShellComboBox(TComponent* AOwner)
    : TbsSkinCustomComboBox(AOwner), FItemsEx(std::make_unique<TbsItemsEx>()), FImages(SystemImageList(false)) {
  if (FImages) ImageList_GetIconSize(FImages, &FImageWidth, &FImageHeight);
  OnComboBoxDrawItem = [this](TCanvas* C, int Index, int, int, TRect R, TOwnerDrawState) {
    DrawComboBoxItem(C, Index, R);
  };
  ListBox()->OnDrawItem = [this](TCanvas* C, int Index, int, int, TRect R, TOwnerDrawState) {
    DrawListBoxItem(C, Index, R);
  };
}

TbsCustomShellComboBox::~TbsCustomShellComboBox() {
  if (FListView) {
    FListView->SetShellComboBox(nullptr);
  }
  if (FTreeView) {
    FTreeView->SetComboBoxLink(nullptr);
    if (auto* c = dynamic_cast<TComponent*>(FTreeView)) c->RemoveFreeNotification(this);
  }
  for (int i = 0; i < FItemsEx->Count(); ++i) delete FItemsEx->Items(i)->Data;
  FItemsEx->Clear();
  FRootFolder.reset();
}

// ---- Items -------------------------------------------------------------------------------------------

void TbsCustomShellComboBox::UpdateItems() {
  Items()->BeginUpdate();
  Items()->Clear();
  for (int i = 0; i < FItemsEx->Count(); ++i) Items()->Add(FItemsEx->Items(i)->Caption);
  Items()->EndUpdate();
}

void TbsCustomShellComboBox::ClearItems() {
  {
    TItemsUpdate update(FItemsEx.get(), FItemsUpdating);
    for (int i = 0; i < FItemsEx->Count(); ++i) {
      delete FItemsEx->Items(i)->Data;
      FItemsEx->Items(i)->Data = nullptr;
    }
    FItemsEx->Clear();
  }
  UpdateItems();
}

TbsShellFolder* TbsCustomShellComboBox::GetFolder(int Index) {
  const int n = FItemsEx->Count();
  if (n == 0 || Index < 0) return nullptr;
  return FItemsEx->Items(std::min(Index, n - 1))->Data;
}

int TbsCustomShellComboBox::IndexOfPIDL(PItemIDList AbsoluteList) {
  IShellFolderPtr desktop = GetDesktopFolderIntf();
  for (int i = FItemsEx->Count() - 1; i >= 0; --i) {
    TbsShellFolder* f = FItemsEx->Items(i)->Data;
    if (!f) continue;
    const HRESULT hr = desktop->CompareIDs(0, AbsoluteList, f->AbsoluteID());
    if (SUCCEEDED(hr) && static_cast<std::int16_t>(hr & 0xFFFF) == 0) return i;
  }
  return -1;
}

int TbsCustomShellComboBox::GetFolderImageIndex(TbsShellFolder* Folder) {
  return GetPIDLImageIndex(Folder->AbsoluteID(), false, false);
}

TbsShellFolder* TbsCustomShellComboBox::CreateChildFolder(TbsShellFolder* Parent, PItemIDList ID) {
  return new TbsShellFolder(Parent, ID, BindShellFolder(Parent->ShellFolder(), ID, HWND()));
}

TbsItemEx* TbsCustomShellComboBox::InsertFolder(int Index, TbsShellFolder* Folder) {
  TbsItemEx* item = FItemsEx->Insert(Index);
  item->Caption = Folder->DisplayName();
  item->Data = Folder;
  item->Indent = Folder->Level();
  item->ImageIndex = item->SelectedImageIndex = GetFolderImageIndex(Folder);
  return item;
}

void TbsCustomShellComboBox::AddChildItems(int Index, TbsShellFolder* Folder) {
  std::shared_ptr<IEnumIDList> list;
  const HRESULT hr = Folder->ShellFolder()->EnumObjects(HWND(), ObjectTypesToSHCONTF(FObjectTypes), list);
  if (FAILED(hr)) throw EOleSysError(Format("OLE error %.8X", {static_cast<unsigned>(hr)}), hr);
  if (!list) return;
  TItemsUpdate update(FItemsEx.get(), FItemsUpdating);
  std::vector<TItemIDListPtr> ids;
  LPITEMIDLIST id = nullptr;
  while (list->Next(1, &id, nullptr) == S_OK) ids.emplace_back(id);
  IShellFolderPtr sf = Folder->ShellFolder();
  std::sort(ids.begin(), ids.end(), [&](const TItemIDListPtr& A, const TItemIDListPtr& B) {
    return static_cast<std::int16_t>(sf->CompareIDs(0, A.get(), B.get()) & 0xFFFF) < 0;
  });
  for (std::size_t j = 0; j < ids.size(); ++j)
    InsertFolder(Index + 1 + static_cast<int>(j), CreateChildFolder(Folder, ids[j].get()));
}

void TbsCustomShellComboBox::InitItems() {
  TItemsUpdate update(FItemsEx.get(), FItemsUpdating);
  AddChildItems(0, FRootFolder.get());
  if (FRoot != "rfDesktop") return;  // the computer's section only for this exact text
  LPITEMIDLIST drives = nullptr;
  if (FAILED(SHGetSpecialFolderLocation(HWND(), CSIDL_DRIVES, &drives))) return;
  TItemIDListPtr owned(drives);
  const int i = IndexOfPIDL(drives);
  if (i != -1) AddChildItems(i, FItemsEx->Items(i)->Data);
}

void TbsCustomShellComboBox::CreateRoot() {
  if (ComponentState() & csLoading) return;
  TItemsUpdate update(FItemsEx.get(), FItemsUpdating);
  ClearItems();
  TbsShellFolder* fresh = ReplaceRootFolder(FRootFolder.get(), FOldRoot, FRoot);
  if (fresh != FRootFolder.get()) {
    (void)FRootFolder.release();
    FRootFolder.reset(fresh);
  }
  auto* rootItem = new TbsShellFolder(nullptr, FRootFolder->AbsoluteID(), FRootFolder->ShellFolder());
  const int image = GetFolderImageIndex(rootItem);
  FItemsEx->AddItem(rootItem->DisplayName(), image, image, 0, rootItem);
  InitItems();
  UpdateItems();
  SetItemIndex(0);
}

void TbsCustomShellComboBox::RootChanged() {
  TbsFlagGuard guard(FUpdating);
  ClearItems();
  CreateRoot();
  if (FTreeView) FTreeView->SetRoot(FRoot);
  if (FListView) FListView->SetRoot(FRoot);
}

void TbsCustomShellComboBox::ExpandToPIDL(PItemIDList ID) {
  TItemsUpdate update(FItemsEx.get(), FItemsUpdating);
  CreateRoot();
  std::unique_ptr<TPIDLList, void (*)(TPIDLList*)> ancestors(BuildParentPIDLList(ID), FreePIDLList);
  int k = static_cast<int>(ancestors->size()) - 1, i = -1;
  for (; k >= 0 && i == -1; --k) i = IndexOfPIDL((*ancestors)[static_cast<size_t>(k)]);
  if (i == -1) return;  // no known ancestor: the root stays selected
  for (std::size_t j = static_cast<std::size_t>(k + 2); j < ancestors->size(); ++j) {
    TItemIDListPtr last(CopyLastPIDLItem((*ancestors)[j]));
    InsertFolder(i + 1, CreateChildFolder(FItemsEx->Items(i)->Data, last.get()));
    ++i;
  }
  int select = IndexOfPIDL(ID);
  if (select == -1) {
    TItemIDListPtr last(CopyLastPIDLItem(ID));
    InsertFolder(i + 1, CreateChildFolder(FItemsEx->Items(i)->Data, last.get()));
    select = i + 1;
  }
  UpdateItems();
  SetItemIndex(select);
}

// ---- Properties and links ------------------------------------------------------------------------------

void TbsCustomShellComboBox::SetRoot(const TRoot& Value) {
  if (SameRootText(Value, FRoot)) return;
  FOldRoot = FRoot;
  FRoot = Value;
  RootChanged();
}

void TbsCustomShellComboBox::SetObjectTypes(TShellObjectTypes Value) {
  FObjectTypes = Value;
  RootChanged();
}

String TbsCustomShellComboBox::Path() {
  const int i = ItemIndex();
  if (i < 0) return String();
  TbsShellFolder* f = GetFolder(i);
  return f ? f->PathName() : String();
}

void TbsCustomShellComboBox::SetPath(const String& Value) {
  LPITEMIDLIST list = nullptr;
  ULONG eaten = 0;
  const HRESULT hr = GetDesktopFolderIntf()->ParseDisplayName(HWND(), nullptr, Value, &eaten, &list, nullptr);
  TItemIDListPtr owned(list);
  if (FAILED(hr) || !list) throw EInvalidPath(Format("Error setting path: \"%s\"", {Value}));
  ExpandToPIDL(list);
}

void TbsCustomShellComboBox::SelectPIDL(PItemIDList AbsoluteList) {
  if (FUpdating) return;
  if (TbsShellFolder* f = ItemIndex() >= 0 ? GetFolder(ItemIndex()) : nullptr; f && PIDLsEqual(f->AbsoluteID(), AbsoluteList))
    return;
  TbsFlagGuard guard(FUpdating);
  ExpandToPIDL(AbsoluteList);
}

void TbsCustomShellComboBox::SetListViewLink(TbsCustomShellListView* Value) {
  if (FListView && FListView != Value) FListView->RemoveFreeNotification(this);
  FListView = Value;
  if (FListView) FListView->FreeNotification(this);
}

void TbsCustomShellComboBox::SetTreeViewLink(IbsShellTreeView* Value) {
  if (FTreeView && FTreeView != Value)
    if (auto* c = dynamic_cast<TComponent*>(FTreeView)) c->RemoveFreeNotification(this);
  FTreeView = Value;
  if (auto* c = dynamic_cast<TComponent*>(FTreeView)) c->FreeNotification(this);
}

void TbsCustomShellComboBox::SetShellListView(TbsCustomShellListView* Value) {
  if (Value == FListView) return;
  if (FListView) FListView->SetShellComboBox(nullptr);
  FListView = nullptr;
  if (!Value) return;
  Value->SetRoot(FRoot);
  Value->SetShellComboBox(this);  // links back through SetListViewLink
}

void TbsCustomShellComboBox::SetShellTreeView(IbsShellTreeView* Value) {
  if (Value == FTreeView) return;
  if (FTreeView) FTreeView->SetComboBoxLink(nullptr);
  SetTreeViewLink(Value);
  if (!Value) return;
  Value->SetRoot(FRoot);
  Value->SetComboBoxLink(this);
}

void TbsCustomShellComboBox::Notification(TComponent* AComponent, TOperation Operation) {
  TbsSkinCustomComboBox::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FListView) FListView = nullptr;
  if (FTreeView && dynamic_cast<TComponent*>(FTreeView) == AComponent) FTreeView = nullptr;
}

// ---- Window life and the change hook ------------------------------------------------------------------

void TbsCustomShellComboBox::Loaded() {
  TbsSkinCustomComboBox::Loaded();
  CreateRoot();
}

void TbsCustomShellComboBox::CreateWnd() {
  TbsSkinCustomComboBox::CreateWnd();
  if (FImages) ImageList_GetIconSize(FImages, &FImageWidth, &FImageHeight);
  if (FItemsEx->Count() == 0) CreateRoot();
  UpdateItems();
}

void TbsCustomShellComboBox::DestroyWnd() {
  if (!(ComponentState() & csDestroying)) ClearItems();
  TbsSkinCustomComboBox::DestroyWnd();
}

void TbsCustomShellComboBox::Change() {
  if (FItemsUpdating) return;
  TbsSkinCustomComboBox::Change();
  const int i = ItemIndex();
  if (i < 0 || FUpdating || IsPopupVisible()) return;
  TbsShellFolder* f = GetFolder(i);
  if (!f) return;
  TbsFlagGuard guard(FUpdating);
  TItemIDListPtr target(DuplicatePIDL(f->AbsoluteID()));
  if (FTreeView) FTreeView->SelectPIDL(target.get());
  if (FListView) FListView->NavigateToPIDL(target.get());
}

// ---- Drawing ---------------------------------------------------------------------------------------------

void TbsCustomShellComboBox::DrawItem(TCanvas* C, int Index, const TRect& R, int Offset) {
  if (Index < 0 || Index >= Items()->Count()) return;
  int x = R.Left;
  if (FImages) {
    const int icon = Index < FItemsEx->Count() ? FItemsEx->Items(Index)->ImageIndex : -1;
    x += Offset;
    if (icon >= 0)
      ImageList_DrawEx(FImages, icon, C->Handle(), x, R.Top + (R.Height() - FImageHeight) / 2, 0, 0, CLR_NONE,
                       CLR_NONE, ILD_NORMAL);
    x += FImageWidth + 4;
  }
  C->Brush()->SetStyle(bsClear);
  int y = R.Top + R.Height() / 2 - C->TextHeight("Wg") / 2;
  if (C->Font()->Height() % 2 != 0) --y;
  C->TextOut(x, y, Items()->Strings(Index));
}

void TbsCustomShellComboBox::DrawComboBoxItem(TCanvas* C, int Index, const TRect& R) { DrawItem(C, Index, R, 0); }

void TbsCustomShellComboBox::DrawListBoxItem(TCanvas* C, int Index, const TRect& R) {
  const int indent = Index >= 0 && Index < FItemsEx->Count() ? FItemsEx->Items(Index)->Indent : 0;
  DrawItem(C, Index, R, indent * FImageWidth / 2);
}

}  // namespace skin
