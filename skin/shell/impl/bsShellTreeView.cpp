// The shell tree's nodes: the root, lazy filling in the shell's order, expansion, selection by
// ID list and by path, and the image lists.
#include "skin/shell/bsShellTreeView.h"

#include "platform/controls/Forms.h"
#include "platform/core/Files.h"
#include "platform/core/Format.h"
#include "platform/stdctrls/CommCtrl.h"
#include "skin/core/bsFlagGuard.h"

namespace skin {

using namespace pl;

namespace {

// Restores the screen cursor when the scope ends.
class THourGlass {
 public:
  THourGlass() : saved_(Screen->Cursor()) { Screen->SetCursor(crHourGlass); }
  ~THourGlass() { Screen->SetCursor(saved_); }
  THourGlass(const THourGlass&) = delete;
  THourGlass& operator=(const THourGlass&) = delete;

 private:
  TCursor saved_;
};

class TNodesUpdate {
 public:
  explicit TNodesUpdate(TTreeNodes* Nodes) : nodes_(Nodes) { nodes_->BeginUpdate(); }
  ~TNodesUpdate() { nodes_->EndUpdate(); }
  TNodesUpdate(const TNodesUpdate&) = delete;
  TNodesUpdate& operator=(const TNodesUpdate&) = delete;

 private:
  TTreeNodes* nodes_;
};

// The shell's own order of two sibling nodes: their folder's CompareIDs.
int CompareTreeNodes(LPARAM A, LPARAM B, LPARAM) {
  TbsShellFolder* a = TbsCustomShellTreeView::NodeFolder(reinterpret_cast<TTreeNode*>(A));
  TbsShellFolder* b = TbsCustomShellTreeView::NodeFolder(reinterpret_cast<TTreeNode*>(B));
  if (!a || !b) return 0;
  const IShellFolderPtr parent = a->ParentShellFolder();
  if (!parent) return 0;
  return static_cast<std::int16_t>(parent->CompareIDs(0, a->RelativeID(), b->RelativeID()) & 0xFFFF);
}

bool SameIDs(PItemIDList A, PItemIDList B) {
  return static_cast<std::int16_t>(GetDesktopFolderIntf()->CompareIDs(0, A, B) & 0xFFFF) == 0;
}

}  // namespace

TbsCustomShellTreeView::TbsCustomShellTreeView(TComponent* AOwner) : TbsSkinCustomTreeView(AOwner) {
  SetShowRoot(false);
  SetRightClickSelect(true);
  SHFILEINFO info;
  FImages = HIMAGELIST(static_cast<std::uint64_t>(
      SHGetFileInfo(String("/"), 0, &info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON)));
  FNotifier = TComponent::Create<TbsShellChangeNotifier>(this);
}

TbsCustomShellTreeView::~TbsCustomShellTreeView() {
  // The base's window teardown cannot reach the overrides: free the nodes' items here.
  if (HandleAllocated()) ClearItems();
  delete FNotifier;
  FNotifier = nullptr;
  SetShellListView(nullptr);
  SetShellComboBox(nullptr);
  delete FRootFolder;
}

TbsShellFolder* TbsCustomShellTreeView::NodeFolder(TTreeNode* Node) {
  return Node ? static_cast<TbsShellFolder*>(Node->Data()) : nullptr;
}

TbsShellFolder* TbsCustomShellTreeView::SelectedFolder() const { return NodeFolder(Selected()); }

bool TbsCustomShellTreeView::ShellImagesShown() const { return FUseShellImages && !Images(); }

void TbsCustomShellTreeView::SetImagesOfNode(TTreeNode* Node, PItemIDList AbsoluteList) {
  Node->SetImageIndex(GetPIDLImageIndex(AbsoluteList, false, false));
  Node->SetSelectedIndex(GetPIDLImageIndex(AbsoluteList, false, true));
}

// ---- The root ----------------------------------------------------------------------------------

void TbsCustomShellTreeView::SetRoot(const TRoot& Value) {
  if (SameRootText(Value, FRoot)) return;
  FOldRoot = FRoot;
  FRoot = Value;
  RebuildForRoot();
}

void TbsCustomShellTreeView::SetObjectTypes(TShellObjectTypes Value) {
  FObjectTypes = Value;
  RebuildForRoot();
}

void TbsCustomShellTreeView::RebuildForRoot() {
  if (FUpdating) return;
  {
    TbsFlagGuard updating(FUpdating);
    BuildRoot();
  }
  LinkRootChanged();
}

void TbsCustomShellTreeView::BuildRoot() {
  if (ComponentState() & csLoading) return;
  if (!GlobalDesktopFolder) CreateDesktopShellFolder();
  String error;
  try {
    FRootFolder = ReplaceRootFolder(FRootFolder, FOldRoot, FRoot);
  } catch (const Exception& e) {
    error = e.what();
  }
  // Nodes need the window, and the window a parent: without one the root is built with it.
  if (FRootFolder && (HandleAllocated() || Parent())) {
    TbsFlagGuard loading(FLoadingRoot);
    if (Items()->Count() > 0) ClearItems();
    auto* item = new TbsShellFolder(nullptr, FRootFolder->AbsoluteID(), FRootFolder->ShellFolder());
    TTreeNode* node = nullptr;
    try {
      node = Items()->AddObject(nullptr, "", item);
    } catch (...) {
      delete item;
      throw;
    }
    node->SetText(GetPIDLDisplayName(GetDesktopFolderIntf(), item->AbsoluteID(), SHGDN_NORMAL));
    if (ShellImagesShown()) SetImagesOfNode(node, item->AbsoluteID());
    node->SetHasChildren(item->SubFolders());
    node->Expand(false);
    node->SetSelected(true);
  }
  if (!error.empty()) throw Exception(error);
}

// ---- Filling -----------------------------------------------------------------------------------

void TbsCustomShellTreeView::InitNode(TTreeNode* Node, PItemIDList ItemList, TTreeNode* ParentNode) {
  TbsShellFolder* parent = NodeFolder(ParentNode);
  const IShellFolderPtr folder = BindShellFolder(parent->ShellFolder(), ItemList, HWND());
  auto* item = new TbsShellFolder(parent, ItemList, folder);
  Node->SetData(item);
  Node->SetText(item->DisplayName());
  if (ShellImagesShown()) {
    SetImagesOfNode(Node, item->AbsoluteID());
    if (Node->SelectedIndex() == 0) Node->SetSelectedIndex(Node->ImageIndex());
  }
  bool children = item->SubFolders();
  if (FObjectTypes.Contains(otNonFolders) && item->ShellFolder())
    children = FolderHasItems(item->ShellFolder(), ObjectTypesToSHCONTF(FObjectTypes));
  Node->SetHasChildren(children);
  bool canAdd = true;
  if (OnAddFolder) {
    auto handler = OnAddFolder;
    handler(this, item, canAdd);
  }
  if (!canAdd) Node->Delete();
}

void TbsCustomShellTreeView::FillNode(TTreeNode* Node) {
  THourGlass hourGlass;
  TNodesUpdate update(Items());
  TbsShellFolder* item = NodeFolder(Node);
  if (!item || !item->ShellFolder()) return;
  std::shared_ptr<IEnumIDList> items;
  if (FAILED(item->ShellFolder()->EnumObjects(HWND(), ObjectTypesToSHCONTF(FObjectTypes), items)) ||
      !items)
    return;
  PItemIDList id = nullptr;
  ULONG fetched = 0;
  while (items->Next(1, &id, &fetched) == S_OK) {
    TItemIDListPtr owned(id);
    InitNode(Items()->AddChild(Node, ""), id, Node);
  }
  Node->CustomSort(CompareTreeNodes, 0, false);
}

bool TbsCustomShellTreeView::CanExpand(TTreeNode* Node) {
  bool allow = true;
  if (OnExpanding) {
    auto handler = OnExpanding;
    handler(this, Node, allow);
  }
  if (!allow) return false;
  if (TbsShellFolder* item = NodeFolder(Node)) {
    if (item->IsFolder()) {
      if (Node->HasChildren() && Node->Count() == 0) FillNode(Node);
    } else {
      const String path = item->PathName();
      ShellExecute(Handle(), "", path, "", ExtractFilePath(path), SW_SHOWNORMAL);
    }
  }
  Node->SetHasChildren(Node->Count() > 0);
  return true;
}

// ---- Selection ---------------------------------------------------------------------------------

bool TbsCustomShellTreeView::CanChange(TTreeNode* Node) {
  const bool allow = TbsSkinCustomTreeView::CanChange(Node);
  if (!allow || FUpdating || !Node) return allow;
  const bool autoRefresh = FAutoRefresh;
  SetAutoRefresh(false);
  TbsShellFolder* folder = NodeFolder(Node);
  if (folder && !folder->IsFolder()) folder = folder->Parent();
  if (folder) {
    TbsFlagGuard updating(FUpdating);
    MoveLinkedViews(folder, false);
  }
  FNodeToMonitor = Node;
  SetAutoRefresh(autoRefresh);
  FNodeToMonitor = nullptr;
  return allow;
}

TTreeNode* TbsCustomShellTreeView::FindFolderNode(PItemIDList AbsoluteList, TTreeNode* StartNode) {
  if (!StartNode || !AbsoluteList) return nullptr;
  const int level = StartNode->Level();
  for (TTreeNode* node = StartNode; node; node = node->GetNext()) {
    if (node != StartNode && node->Level() <= level) break;
    if (TbsShellFolder* item = NodeFolder(node); item && SameIDs(item->AbsoluteID(), AbsoluteList))
      return node;
  }
  return nullptr;
}

void TbsCustomShellTreeView::SelectPIDL(PItemIDList AbsoluteList) {
  if ((ComponentState() & csLoading) || !AbsoluteList) return;
  if (TbsShellFolder* selected = SelectedFolder(); selected && PIDLsEqual(selected->AbsoluteID(), AbsoluteList))
    return;
  TbsFlagGuard updating(FUpdating);
  TNodesUpdate update(Items());
  std::unique_ptr<TPIDLList, void (*)(TPIDLList*)> ancestors(BuildParentPIDLList(AbsoluteList),
                                                             FreePIDLList);
  TTreeNode* node = Items()->GetFirstNode();
  if (ancestors)
    for (PItemIDList ancestor : *ancestors)
      if (TTreeNode* found = FindFolderNode(ancestor, node)) {
        found->Expand(false);
        node = found;
      }
  TTreeNode* target = FindFolderNode(AbsoluteList, node);
  SetSelected(target);
  if (target)
    if (TbsShellFolder* item = NodeFolder(target)) MoveLinkedViews(item, true);
}

String TbsCustomShellTreeView::Path() {
  TbsShellFolder* item = SelectedFolder();
  return item ? item->PathName() : String();
}

void TbsCustomShellTreeView::SetPath(const String& Value) {
  FPath = Value;
  LPITEMIDLIST list = nullptr;
  ULONG eaten = 0;
  if (!GlobalDesktopFolder) CreateDesktopShellFolder();
  const HRESULT hr = GetDesktopFolderIntf()->ParseDisplayName(HWND(), nullptr, Value, &eaten, &list, nullptr);
  TItemIDListPtr owned(list);
  if (FAILED(hr) || !list) throw EInvalidPath(Format("Error setting path: \"%s\"", {Value}));
  SelectPIDL(list);
  if (TTreeNode* node = Selected()) {
    node->Expand(false);
    CanChange(node);
  }
  FPath = Value;
}

void TbsCustomShellTreeView::ExpandMyComputer() {
  if (!GlobalDesktopFolder) CreateDesktopShellFolder();
  LPITEMIDLIST list = nullptr;
  if (FAILED(SHGetSpecialFolderLocation(HWND(), RootFolders[rfMyComputer].CSIDL, &list))) return;
  TItemIDListPtr owned(list);
  SelectPIDL(list);
  if (TTreeNode* node = Selected()) node->Expand(false);
}

// ---- Images ------------------------------------------------------------------------------------

void TbsCustomShellTreeView::SetUseShellImages(bool Value) {
  FUseShellImages = Value;
  ApplyImageList();
}

void TbsCustomShellTreeView::ApplyImageList() {
  // The window procedure puts in the list that applies.
  if (HandleAllocated()) SendMessage(Handle(), TVM_SETIMAGELIST, TVSIL_NORMAL, 0);
}

void TbsCustomShellTreeView::GetImageIndex(TTreeNode* Node) {
  if (Images()) TbsSkinCustomTreeView::GetImageIndex(Node);
}

void TbsCustomShellTreeView::GetSelectedIndex(TTreeNode* Node) {
  if (Images()) TbsSkinCustomTreeView::GetSelectedIndex(Node);
}

// ---- Window life -------------------------------------------------------------------------------

void TbsCustomShellTreeView::CreateWnd() {
  TbsSkinCustomTreeView::CreateWnd();
  if (Items()->Count() > 0) ClearItems();
  if (!Images()) ApplyImageList();
  if (FLoadingRoot) return;
  BuildRoot();
  if (!FPath.empty()) SetPath(FPath);
}

void TbsCustomShellTreeView::DestroyWnd() {
  ClearItems();
  TbsSkinCustomTreeView::DestroyWnd();
}

void TbsCustomShellTreeView::Loaded() {
  TbsSkinCustomTreeView::Loaded();
  BuildRoot();
}

void TbsCustomShellTreeView::ClearItems() {
  if (!HandleAllocated()) return;
  TNodesUpdate update(Items());
  for (TTreeNode* node = Items()->GetFirstNode(); node; node = node->GetNext()) {
    delete NodeFolder(node);
    node->SetData(nullptr);
  }
  Items()->Clear();
}

void TbsCustomShellTreeView::Delete(TTreeNode* Node) {
  delete NodeFolder(Node);
  Node->SetData(nullptr);
  TbsSkinCustomTreeView::Delete(Node);
}

void TbsCustomShellTreeView::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_INITMENUPOPUP:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_MENUCHAR:
      if (ActiveContextMenu2) ActiveContextMenu2->HandleMenuMsg(Message.Msg, Message.WParam, Message.LParam);
      Message.Result = 0;
      return;
    case TVM_SETIMAGELIST:
      // The state images pass as they come; the normal list is the one that applies.
      if (FImageListChanging || Message.WParam != TVSIL_NORMAL) break;
      {
        TbsFlagGuard changing(FImageListChanging);
        HIMAGELIST list;
        if (Images()) list = Images()->Handle();
        else if (FUseShellImages) list = FImages;
        Message.Result = SendMessage(Handle(), TVM_SETIMAGELIST, TVSIL_NORMAL, static_cast<LPARAM>(list.Value()));
      }
      return;
    default:
      break;
  }
  TbsSkinCustomTreeView::WndProc(Message);
}

}  // namespace skin
