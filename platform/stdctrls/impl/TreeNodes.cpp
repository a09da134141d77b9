// TTreeNode and TTreeNodes over the "SysTreeView32" items: relations and state are the window's,
// text, data and image indexes are kept in the node as well.
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/stdctrls/TreeView.h"

namespace pl {

namespace {
HTREEITEM ToItem(LRESULT r) { return HTREEITEM(static_cast<std::uint64_t>(r)); }
LPARAM FromItem(HTREEITEM item) { return static_cast<LPARAM>(item.Value()); }
}  // namespace

// ---- TTreeNode ---------------------------------------------------------------------------------

TCustomTreeView* TTreeNode::TreeView() const { return owner_->Owner(); }
HWND TTreeNode::Handle() const { return owner_->Owner()->Handle(); }

void TTreeNode::SetText(const String& Value) {
  text_ = Value;
  TVITEM it;
  it.mask = TVIF_TEXT;
  it.hItem = itemId_;
  it.pszText = Value;
  SendMessage(Handle(), TVM_SETITEM, 0, reinterpret_cast<LPARAM>(&it));
}

void TTreeNode::SetImageIndex(int Value) {
  imageIndex_ = Value;
  InvalidateRect(Handle(), nullptr, TRUE);
}

void TTreeNode::SetSelectedIndex(int Value) {
  selectedIndex_ = Value;
  InvalidateRect(Handle(), nullptr, TRUE);
}

void TTreeNode::SetStateIndex(int Value) {
  stateIndex_ = Value;
  TVITEM it;
  it.mask = TVIF_STATE;
  it.hItem = itemId_;
  it.stateMask = TVIS_STATEIMAGEMASK;
  it.state = INDEXTOSTATEIMAGEMASK(static_cast<UINT>(std::max(0, std::min(Value, 15))));
  SendMessage(Handle(), TVM_SETITEM, 0, reinterpret_cast<LPARAM>(&it));
}

UINT TTreeNode::State() const {
  TVITEM it;
  it.mask = TVIF_STATE;
  it.hItem = itemId_;
  it.stateMask = 0xFFFF;
  SendMessage(Handle(), TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&it));
  return it.state;
}

void TTreeNode::SetState(UINT State, bool On) {
  TVITEM it;
  it.mask = TVIF_STATE;
  it.hItem = itemId_;
  it.stateMask = State;
  it.state = On ? State : 0;
  SendMessage(Handle(), TVM_SETITEM, 0, reinterpret_cast<LPARAM>(&it));
}

bool TTreeNode::HasChildren() const {
  TVITEM it;
  it.mask = TVIF_CHILDREN;
  it.hItem = itemId_;
  SendMessage(Handle(), TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&it));
  return it.cChildren > 0;
}

void TTreeNode::SetHasChildren(bool Value) {
  TVITEM it;
  it.mask = TVIF_CHILDREN;
  it.hItem = itemId_;
  it.cChildren = Value ? 1 : 0;
  SendMessage(Handle(), TVM_SETITEM, 0, reinterpret_cast<LPARAM>(&it));
}

bool TTreeNode::Expanded() const { return (State() & TVIS_EXPANDED) != 0; }

void TTreeNode::Expand(bool Recurse) {
  SendMessage(Handle(), TVM_EXPAND, TVE_EXPAND, FromItem(itemId_));
  if (!Recurse) return;
  for (TTreeNode* c = getFirstChild(); c; c = c->getNextSibling()) c->Expand(true);
}

void TTreeNode::Collapse(bool Recurse) {
  if (Recurse)
    for (TTreeNode* c = getFirstChild(); c; c = c->getNextSibling()) c->Collapse(true);
  SendMessage(Handle(), TVM_EXPAND, TVE_COLLAPSE, FromItem(itemId_));
}

bool TTreeNode::Selected() const { return (State() & TVIS_SELECTED) != 0; }

void TTreeNode::SetSelected(bool Value) {
  if (Value) SendMessage(Handle(), TVM_SELECTITEM, TVGN_CARET, FromItem(itemId_));
  else if (Selected()) SendMessage(Handle(), TVM_SELECTITEM, TVGN_CARET, 0);
}

bool TTreeNode::Cut() const { return (State() & TVIS_CUT) != 0; }
void TTreeNode::SetCut(bool Value) { SetState(TVIS_CUT, Value); }
bool TTreeNode::DropTarget() const { return (State() & TVIS_DROPHILITED) != 0; }

void TTreeNode::SetDropTarget(bool Value) {
  if (Value) SendMessage(Handle(), TVM_SELECTITEM, TVGN_DROPHILITE, FromItem(itemId_));
  else if (DropTarget()) SendMessage(Handle(), TVM_SELECTITEM, TVGN_DROPHILITE, 0);
}

TTreeNode* TTreeNode::Relative(UINT Code) const {
  return owner_->GetNode(ToItem(SendMessage(Handle(), TVM_GETNEXTITEM, Code, FromItem(itemId_))));
}

TTreeNode* TTreeNode::Parent() const { return Relative(TVGN_PARENT); }
TTreeNode* TTreeNode::getFirstChild() const { return Relative(TVGN_CHILD); }
TTreeNode* TTreeNode::getNextSibling() const { return Relative(TVGN_NEXT); }
TTreeNode* TTreeNode::getPrevSibling() const { return Relative(TVGN_PREVIOUS); }
TTreeNode* TTreeNode::GetNextVisible() const { return IsVisible() ? Relative(TVGN_NEXTVISIBLE) : nullptr; }
TTreeNode* TTreeNode::GetPrevVisible() const { return IsVisible() ? Relative(TVGN_PREVIOUSVISIBLE) : nullptr; }

TTreeNode* TTreeNode::GetLastChild() const {
  TTreeNode* c = getFirstChild();
  while (c)
    if (TTreeNode* n = c->getNextSibling()) c = n;
    else break;
  return c;
}

int TTreeNode::Level() const {
  int level = 0;
  for (TTreeNode* p = Parent(); p; p = p->Parent()) ++level;
  return level;
}

int TTreeNode::Index() const {
  int i = 0;
  for (TTreeNode* p = getPrevSibling(); p; p = p->getPrevSibling()) ++i;
  return i;
}

int TTreeNode::AbsoluteIndex() const {
  int i = 0;
  for (TTreeNode* n = owner_->GetFirstNode(); n && n != this; n = n->GetNext()) ++i;
  return i;
}

int TTreeNode::Count() const {
  int n = 0;
  for (TTreeNode* c = getFirstChild(); c; c = c->getNextSibling()) ++n;
  return n;
}

TTreeNode* TTreeNode::Item(int Index) const {
  TTreeNode* c = getFirstChild();
  for (int i = 0; c && i < Index; ++i) c = c->getNextSibling();
  if (!c || Index < 0) throw EListError(texts::ListIndexError(Index));
  return c;
}

int TTreeNode::IndexOf(TTreeNode* Value) const {
  int i = 0;
  for (TTreeNode* c = getFirstChild(); c; c = c->getNextSibling(), ++i)
    if (c == Value) return i;
  return -1;
}

bool TTreeNode::HasAsParent(TTreeNode* Value) const {
  if (!Value) return false;
  for (TTreeNode* p = Parent(); p; p = p->Parent())
    if (p == Value) return true;
  return false;
}

TTreeNode* TTreeNode::GetNext() const {
  if (TTreeNode* c = getFirstChild()) return c;
  for (const TTreeNode* n = this; n; n = n->Parent())
    if (TTreeNode* s = n->getNextSibling()) return s;
  return nullptr;
}

TTreeNode* TTreeNode::GetPrev() const {
  TTreeNode* p = getPrevSibling();
  if (!p) return Parent();
  while (TTreeNode* last = p->GetLastChild()) p = last;
  return p;
}

bool TTreeNode::IsVisible() const {
  for (TTreeNode* p = Parent(); p; p = p->Parent())
    if (!p->Expanded()) return false;
  return true;
}

TRect TTreeNode::DisplayRect(bool TextOnly) const {
  RECT r{};
  TreeItemToRect(itemId_, &r);
  if (!SendMessage(Handle(), TVM_GETITEMRECT, TextOnly ? TRUE : FALSE, reinterpret_cast<LPARAM>(&r))) return TRect{};
  return r;
}

void TTreeNode::MakeVisible() { SendMessage(Handle(), TVM_ENSUREVISIBLE, 0, FromItem(itemId_)); }

bool TTreeNode::EditText() {
  return static_cast<bool>(HWND(SendMessage(Handle(), TVM_EDITLABEL, 0, FromItem(itemId_))));
}

void TTreeNode::EndEdit(bool Cancel) { SendMessage(Handle(), TVM_ENDEDITLABELNOW, Cancel ? TRUE : FALSE, 0); }

void TTreeNode::Delete() { owner_->Delete(this); }

void TTreeNode::DeleteChildren() {
  while (TTreeNode* c = getFirstChild()) c->Delete();
}

bool TTreeNode::AlphaSort(bool Recurse) { return CustomSort(nullptr, 0, Recurse); }

bool TTreeNode::CustomSort(TTVCompare SortProc, LPARAM Data, bool Recurse) {
  TCustomTreeView* tree = TreeView();
  struct TContext {
    TCustomTreeView* Tree;
    LPARAM Data;
  } context{tree, Data};
  TVSORTCB cb;
  cb.hParent = itemId_;
  if (SortProc) {
    cb.lpfnCompare = SortProc;
    cb.lParam = Data;
  } else {
    cb.lpfnCompare = [](LPARAM a, LPARAM b, LPARAM c) {
      auto* ctx = reinterpret_cast<TContext*>(c);
      return ctx->Tree->CompareNodes(reinterpret_cast<TTreeNode*>(a), reinterpret_cast<TTreeNode*>(b), ctx->Data);
    };
    cb.lParam = reinterpret_cast<LPARAM>(&context);
  }
  return SendMessage(Handle(), TVM_SORTCHILDRENCB, Recurse ? TRUE : FALSE, reinterpret_cast<LPARAM>(&cb)) != 0;
}

// ---- TTreeNodes --------------------------------------------------------------------------------

TTreeNodes::~TTreeNodes() = default;

TTreeNode* TTreeNodes::GetNode(HTREEITEM ItemId) const {
  auto it = nodes_.find(ItemId.Value());
  return it == nodes_.end() ? nullptr : it->second.get();
}

TTreeNode* TTreeNodes::GetFirstNode() const {
  if (!owner_->HandleAllocated()) return nullptr;
  return GetNode(ToItem(SendMessage(owner_->Handle(), TVM_GETNEXTITEM, TVGN_ROOT, 0)));
}

TTreeNode* TTreeNodes::Item(int Index) const {
  TTreeNode* n = Index >= 0 ? GetFirstNode() : nullptr;
  for (int i = 0; n && i < Index; ++i) n = n->GetNext();
  if (!n) throw EListError(texts::ListIndexError(Index));
  return n;
}

TTreeNode* TTreeNodes::InternalAdd(TTreeNode* Parent, HTREEITEM After, const String& S, void* Ptr) {
  const HWND h = owner_->Handle();
  std::unique_ptr<TTreeNode> node(new TTreeNode(this));
  node->text_ = S;
  node->data_ = Ptr;
  TVINSERTSTRUCT ins;
  ins.hParent = Parent ? Parent->itemId_ : TVI_ROOT;
  ins.hInsertAfter = (After == TVI_LAST && owner_->sortType_ != stNone && owner_->sortType_ != stData) ? TVI_SORT : After;
  ins.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  ins.item.pszText = S;
  ins.item.lParam = reinterpret_cast<LPARAM>(node.get());
  ins.item.iImage = ins.item.iSelectedImage = I_IMAGECALLBACK;
  const HTREEITEM id = ToItem(SendMessage(h, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&ins)));
  if (!id) throw EOutOfResources("Failed to insert a tree node");
  node->itemId_ = id;
  TTreeNode* result = node.get();
  nodes_[id.Value()] = std::move(node);
  owner_->Added(result);
  return result;
}

TTreeNode* TTreeNodes::AddObject(TTreeNode* Sibling, const String& S, void* Ptr) {
  return InternalAdd(Sibling ? Sibling->Parent() : nullptr, TVI_LAST, S, Ptr);
}

TTreeNode* TTreeNodes::AddObjectFirst(TTreeNode* Sibling, const String& S, void* Ptr) {
  return InternalAdd(Sibling ? Sibling->Parent() : nullptr, TVI_FIRST, S, Ptr);
}

TTreeNode* TTreeNodes::AddChildObject(TTreeNode* Parent, const String& S, void* Ptr) {
  return InternalAdd(Parent, TVI_LAST, S, Ptr);
}

TTreeNode* TTreeNodes::AddChildObjectFirst(TTreeNode* Parent, const String& S, void* Ptr) {
  return InternalAdd(Parent, TVI_FIRST, S, Ptr);
}

TTreeNode* TTreeNodes::InsertObject(TTreeNode* Sibling, const String& S, void* Ptr) {
  if (!Sibling) return InternalAdd(nullptr, TVI_LAST, S, Ptr);
  TTreeNode* prev = Sibling->getPrevSibling();
  // Placed after the previous sibling, never sorted away from Sibling.
  TSortType saved = owner_->sortType_;
  owner_->sortType_ = stNone;
  try {
    TTreeNode* n = InternalAdd(Sibling->Parent(), prev ? prev->itemId_ : TVI_FIRST, S, Ptr);
    owner_->sortType_ = saved;
    return n;
  } catch (...) {
    owner_->sortType_ = saved;
    throw;
  }
}

void TTreeNodes::Delete(TTreeNode* Node) {
  if (!Node || Node->owner_ != this) return;
  SendMessage(owner_->Handle(), TVM_DELETEITEM, 0, FromItem(Node->itemId_));
}

void TTreeNodes::Clear() {
  if (owner_->HandleAllocated()) SendMessage(owner_->Handle(), TVM_DELETEITEM, 0, FromItem(TVI_ROOT));
  nodes_.clear();
}

void TTreeNodes::ItemDeleted(HTREEITEM ItemId) {
  auto it = nodes_.find(ItemId.Value());
  if (it == nodes_.end() || it->second->deleting_) return;
  TTreeNode* node = it->second.get();
  node->deleting_ = true;
  if (owner_->rightClickNode_ == node) owner_->rightClickNode_ = nullptr;
  if (!owner_->destroying_) owner_->Delete(node);  // the item still answers during OnDeletion
  nodes_.erase(ItemId.Value());
}

void TTreeNodes::BeginUpdate() { ++updateCount_; }

void TTreeNodes::EndUpdate() {
  if (updateCount_ > 0 && --updateCount_ == 0 && owner_->HandleAllocated()) owner_->Invalidate();
}

bool TTreeNodes::AlphaSort(bool Recurse) { return CustomSort(nullptr, 0, Recurse); }

bool TTreeNodes::CustomSort(TTVCompare SortProc, LPARAM Data, bool Recurse) {
  return owner_->CustomSort(SortProc, Data, Recurse);
}

}  // namespace pl
