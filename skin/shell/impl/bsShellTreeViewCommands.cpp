// The shell tree's commands: subtree refresh, renaming by label edit, the shell context menu with
// its verb hooks, and the change watcher.
#include "platform/controls/Forms.h"
#include "platform/controls/Menus.h"
#include "platform/core/Files.h"
#include "skin/shell/bsShellTreeView.h"
#include "skin/shell/impl/bsShellNotifier.h"

namespace skin {

using namespace pl;

void TbsCustomShellTreeView::Refresh(TTreeNode* Node) {
  TbsShellFolder* item = NodeFolder(Node);
  if (!item || !item->ShellFolder()) return;
  const TCursor savedCursor = Screen->Cursor();
  TItemIDListPtr topList, selectedList;
  if (TbsShellFolder* top = NodeFolder(TopItem())) topList.reset(DuplicatePIDL(top->AbsoluteID()));
  if (TbsShellFolder* selected = SelectedFolder()) selectedList.reset(DuplicatePIDL(selected->AbsoluteID()));
  Items()->BeginUpdate();
  Screen->SetCursor(crHourGlass);
  try {
    // A new node in place of the old one, filled afresh.
    auto* fresh = new TbsShellFolder(NodeFolder(Node->Parent()), item->RelativeID(), item->ShellFolder());
    TTreeNode* newNode = nullptr;
    try {
      newNode = Items()->InsertObject(Node, "", fresh);
    } catch (...) {
      delete fresh;
      throw;
    }
    FillNode(newNode);
    if (ShellImagesShown()) SetImagesOfNode(newNode, fresh->AbsoluteID());
    newNode->SetHasChildren(fresh->SubFolders() || newNode->Count() > 0);
    newNode->SetText(Node->Level() == 0 ? Node->Text() : fresh->DisplayName());
    // The folders open in the old subtree open in the new one.
    const int level = Node->Level();
    for (TTreeNode* old = Node; old;) {
      if (TbsShellFolder* oldItem = NodeFolder(old); oldItem && old->Expanded())
        if (TTreeNode* found = FindFolderNode(oldItem->AbsoluteID(), newNode)) found->Expand(false);
      old = old->GetNext();
      if (old && old->Level() <= level) break;
    }
    delete item;
    Node->SetData(nullptr);
    Node->Delete();
    if (selectedList) SetSelected(FindFolderNode(selectedList.get(), Items()->GetFirstNode()));
    if (topList)
      if (TTreeNode* top = FindFolderNode(topList.get(), Items()->GetFirstNode())) SetTopItem(top);
  } catch (...) {
    Items()->EndUpdate();
    Screen->SetCursor(savedCursor);
    throw;
  }
  Items()->EndUpdate();
  Screen->SetCursor(savedCursor);
}

void TbsCustomShellTreeView::Edit(const TVITEM& Item) {
  if (!(Item.mask & TVIF_TEXT)) {
    TbsSkinCustomTreeView::Edit(Item);
    return;
  }
  TTreeNode* node = Items()->GetNode(Item.hItem);
  TbsShellFolder* item = NodeFolder(node);
  if (!item) return;
  // A refusal is reported once the label editor has closed; the node keeps its text.
  try {
    String text = Item.pszText;
    if (OnEdited) {
      auto handler = OnEdited;
      handler(this, node, text);
    }
    if (item->Rename(text)) node->SetText(text);
    if (TTreeNode* parent = node->Parent()) Refresh(parent);
  } catch (const std::exception&) {
    Application->HandleException(this);
  }
}

void TbsCustomShellTreeView::DoContextPopup(TPoint MousePos, bool& Handled) {
  if (!FAutoContext || (PopupMenu() && PopupMenu()->AutoPopup())) {
    TbsSkinCustomTreeView::DoContextPopup(MousePos, Handled);
    return;
  }
  Handled = true;
  TbsShellFolder* item = SelectedFolder();
  if (!item) return;
  if (MousePos.X == -1 && MousePos.Y == -1) {
    const TRect r = Selected()->DisplayRect(true);
    MousePos = {r.Left, r.Bottom};
  }
  ShowShellContextMenu(this, item, MousePos.X, MousePos.Y);
}

void TbsCustomShellTreeView::ExecuteCommand(const String& Verb, bool& Handled) {
  if (SameText(Verb, "rename")) {
    if (TTreeNode* node = Selected()) {
      node->EditText();
      Handled = true;
    }
  } else if (SameText(Verb, "open")) {
    FSavePath = GetCurrentDir();
    if (TbsShellFolder* item = SelectedFolder()) SetCurrentDir(ExtractFilePath(item->PathName()));
  }
}

void TbsCustomShellTreeView::CommandCompleted(const String& Verb, bool Succeeded) {
  // The current folder comes back after every open, also a failed one.
  if (SameText(Verb, "open") && !FSavePath.empty()) {
    SetCurrentDir(FSavePath);
    FSavePath.clear();
  }
  TTreeNode* node = Selected();
  if (!Succeeded || !node) return;
  if (SameText(Verb, "delete")) {
    TbsShellFolder* item = NodeFolder(node);
    const String path = item ? item->PathName() : String();
    if (item && !FileExists(path) && !DirectoryExists(path)) {
      node->SetData(nullptr);
      node->Delete();
      delete item;
    }
  } else if (SameText(Verb, "paste")) {
    Refresh(node);
  }
}

void TbsCustomShellTreeView::SetAutoRefresh(bool Value) {
  FAutoRefresh = Value;
  if (ComponentState() & csLoading) return;
  std::optional<String> root;
  if (Value) {
    TbsShellFolder* watched = FNodeToMonitor ? NodeFolder(FNodeToMonitor) : FRootFolder;
    if (watched) root = watched->PathName();
  }
  RenewFolderNotifier(FNotifier, this, Value, root, [this] { RefreshSelectedNode(); });
}

void TbsCustomShellTreeView::RefreshSelectedNode() {
  if (TTreeNode* node = Selected()) Refresh(node);
}

}  // namespace skin
