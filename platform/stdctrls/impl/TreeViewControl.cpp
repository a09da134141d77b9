// TCustomTreeView: the framework class over "SysTreeView32"; its notifications come back from the
// parent as CN_NOTIFY and run the hooks and events.
#include <algorithm>

#include "platform/stdctrls/TreeView.h"

namespace pl {

namespace {
HTREEITEM ToItem(LRESULT r) { return HTREEITEM(static_cast<std::uint64_t>(r)); }
LPARAM FromItem(HTREEITEM item) { return static_cast<LPARAM>(item.Value()); }

TCustomDrawState DrawState(UINT itemState) {
  TCustomDrawState state;
  if (itemState & CDIS_SELECTED) state.Include(cdsSelected);
  if (itemState & CDIS_GRAYED) state.Include(cdsGrayed);
  if (itemState & CDIS_DISABLED) state.Include(cdsDisabled);
  if (itemState & CDIS_CHECKED) state.Include(cdsChecked);
  if (itemState & CDIS_FOCUS) state.Include(cdsFocused);
  return state;
}
}  // namespace

TCustomTreeView::TCustomTreeView(TComponent* AOwner)
    : TWinControl(AOwner), items_(std::make_unique<TTreeNodes>(this)) {
  SetControlStyle(TControlStyle{csCaptureMouse, csClickEvents, csDoubleClicks});
  SetBounds(Left(), Top(), 121, 97);
  SetTabStop(true);
  SetColor(clWindow);
  canvas_.SetControl(this);
}

TCustomTreeView::~TCustomTreeView() {
  // The nodes go without OnDeletion: the tree is no longer a whole object for the handlers.
  destroying_ = true;
  if (HandleAllocated()) SendMessage(Handle(), TVM_DELETEITEM, 0, FromItem(TVI_ROOT));
  items_->nodes_.clear();
  SetImages(nullptr);
  SetStateImages(nullptr);
}

void TCustomTreeView::CreateParams(TCreateParams& Params) {
  InitCommonControls();
  TWinControl::CreateParams(Params);
  Params.WinClassName = WC_TREEVIEW;
  Params.ExStyle |= WS_EX_CLIENTEDGE;
  Params.Style |= WS_VSCROLL | WS_HSCROLL;
  if (showLines_) Params.Style |= TVS_HASLINES;
  if (showRoot_) Params.Style |= TVS_LINESATROOT;
  if (showButtons_) Params.Style |= TVS_HASBUTTONS;
  if (!readOnly_) Params.Style |= TVS_EDITLABELS;
  if (!hideSelection_) Params.Style |= TVS_SHOWSELALWAYS;
  if (rowSelect_) Params.Style |= TVS_FULLROWSELECT;
  if (hotTrack_) Params.Style |= TVS_TRACKSELECT;
}

void TCustomTreeView::CreateWnd() {
  TWinControl::CreateWnd();
  const HWND h = Handle();
  SendMessage(h, WM_SETFONT, static_cast<WPARAM>(Font()->Handle().Value()), 0);
  SendMessage(h, TVM_SETINDENT, static_cast<WPARAM>(indent_), 0);
  SendMessage(h, TVM_SETBKCOLOR, 0, static_cast<LPARAM>(ColorToRGB(Color())));
  SendMessage(h, TVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(ColorToRGB(Font()->Color())));
  SendMessage(h, TVM_SETIMAGELIST, TVSIL_NORMAL, static_cast<LPARAM>(images_ ? images_->Handle().Value() : 0));
  SendMessage(h, TVM_SETIMAGELIST, TVSIL_STATE, static_cast<LPARAM>(stateImages_ ? stateImages_->Handle().Value() : 0));
}

void TCustomTreeView::DestroyWnd() {
  // The nodes live in the window: they go with it.
  items_->Clear();
  TWinControl::DestroyWnd();
}

TTreeNode* TCustomTreeView::Selected() const {
  if (!HandleAllocated()) return nullptr;
  return items_->GetNode(ToItem(SendMessage(const_cast<TCustomTreeView*>(this)->Handle(), TVM_GETNEXTITEM, TVGN_CARET, 0)));
}

void TCustomTreeView::SetSelected(TTreeNode* Value) {
  if (Value) Value->SetSelected(true);
  else if (HandleAllocated()) SendMessage(Handle(), TVM_SELECTITEM, TVGN_CARET, 0);
}

TTreeNode* TCustomTreeView::TopItem() const {
  if (!HandleAllocated()) return nullptr;
  return items_->GetNode(ToItem(SendMessage(const_cast<TCustomTreeView*>(this)->Handle(), TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE, 0)));
}

void TCustomTreeView::SetTopItem(TTreeNode* Value) {
  if (Value) SendMessage(Handle(), TVM_SELECTITEM, TVGN_FIRSTVISIBLE, FromItem(Value->ItemId()));
}

TTreeNode* TCustomTreeView::DropTarget() const {
  if (!HandleAllocated()) return nullptr;
  return items_->GetNode(ToItem(SendMessage(const_cast<TCustomTreeView*>(this)->Handle(), TVM_GETNEXTITEM, TVGN_DROPHILITE, 0)));
}

void TCustomTreeView::SetDropTarget(TTreeNode* Value) {
  if (Value) Value->SetDropTarget(true);
  else if (HandleAllocated()) SendMessage(Handle(), TVM_SELECTITEM, TVGN_DROPHILITE, 0);
}

void TCustomTreeView::SetImages(TCustomImageList* Value) {
  if (images_ == Value) return;
  if (images_) images_->RemoveFreeNotification(this);
  images_ = Value;
  if (images_) images_->FreeNotification(this);
  if (HandleAllocated())
    SendMessage(Handle(), TVM_SETIMAGELIST, TVSIL_NORMAL, static_cast<LPARAM>(images_ ? images_->Handle().Value() : 0));
}

void TCustomTreeView::SetStateImages(TCustomImageList* Value) {
  if (stateImages_ == Value) return;
  if (stateImages_) stateImages_->RemoveFreeNotification(this);
  stateImages_ = Value;
  if (stateImages_) stateImages_->FreeNotification(this);
  if (HandleAllocated())
    SendMessage(Handle(), TVM_SETIMAGELIST, TVSIL_STATE, static_cast<LPARAM>(stateImages_ ? stateImages_->Handle().Value() : 0));
}

void TCustomTreeView::Notification(TComponent* AComponent, TOperation Operation) {
  TWinControl::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == images_) SetImages(nullptr);
  if (AComponent == stateImages_) SetStateImages(nullptr);
}

int TCustomTreeView::Indent() const {
  return HandleAllocated() ? static_cast<int>(SendMessage(const_cast<TCustomTreeView*>(this)->Handle(), TVM_GETINDENT)) : indent_;
}

void TCustomTreeView::SetIndent(int Value) {
  indent_ = std::max(0, Value);
  if (HandleAllocated()) SendMessage(Handle(), TVM_SETINDENT, static_cast<WPARAM>(indent_), 0);
}

void TCustomTreeView::SetShowLines(bool Value) {
  if (showLines_ == Value) return;
  showLines_ = Value;
  RecreateWnd();
}

void TCustomTreeView::SetShowRoot(bool Value) {
  if (showRoot_ == Value) return;
  showRoot_ = Value;
  RecreateWnd();
}

void TCustomTreeView::SetShowButtons(bool Value) {
  if (showButtons_ == Value) return;
  showButtons_ = Value;
  RecreateWnd();
}

void TCustomTreeView::SetReadOnly(bool Value) {
  if (readOnly_ == Value) return;
  readOnly_ = Value;
  RecreateWnd();
}

void TCustomTreeView::SetHideSelection(bool Value) {
  if (hideSelection_ == Value) return;
  hideSelection_ = Value;
  RecreateWnd();
}

void TCustomTreeView::SetRowSelect(bool Value) {
  if (rowSelect_ == Value) return;
  rowSelect_ = Value;
  RecreateWnd();
}

void TCustomTreeView::SetHotTrack(bool Value) {
  if (hotTrack_ == Value) return;
  hotTrack_ = Value;
  RecreateWnd();
}

void TCustomTreeView::SetSortType(TSortType Value) {
  if (sortType_ == Value) return;
  sortType_ = Value;
  if (Value != stNone && HandleAllocated()) AlphaSort(true);
}

int TCustomTreeView::CompareNodes(TTreeNode* A, TTreeNode* B, LPARAM Data) {
  int result = 0;
  if (OnCompare) {
    OnCompare(this, A, B, Data, result);
    return result;
  }
  if (sortType_ == stData) {
    auto a = reinterpret_cast<std::uintptr_t>(A->Data()), b = reinterpret_cast<std::uintptr_t>(B->Data());
    return a < b ? -1 : a > b ? 1 : 0;
  }
  return CompareText(A->Text(), B->Text());
}

bool TCustomTreeView::AlphaSort(bool Recurse) { return CustomSort(nullptr, 0, Recurse); }

bool TCustomTreeView::CustomSort(TTVCompare SortProc, LPARAM Data, bool Recurse) {
  if (!HandleAllocated()) return false;
  struct TContext {
    TCustomTreeView* Tree;
    LPARAM Data;
  } context{this, Data};
  TVSORTCB cb;
  cb.hParent = TVI_ROOT;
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

void TCustomTreeView::FullExpand() {
  for (TTreeNode* n = items_->GetFirstNode(); n; n = n->getNextSibling()) n->Expand(true);
}

void TCustomTreeView::FullCollapse() {
  for (TTreeNode* n = items_->GetFirstNode(); n; n = n->getNextSibling()) n->Collapse(true);
}

TTreeNode* TCustomTreeView::GetNodeAt(int X, int Y) {
  if (!HandleAllocated()) return nullptr;
  TVHITTESTINFO hi;
  hi.pt = POINT{X, Y};
  SendMessage(Handle(), TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hi));
  return (hi.flags & TVHT_ONITEM) ? items_->GetNode(hi.hItem) : nullptr;
}

THitTests TCustomTreeView::GetHitTestInfoAt(int X, int Y) {
  THitTests result;
  if (!HandleAllocated()) return result;
  TVHITTESTINFO hi;
  hi.pt = POINT{X, Y};
  SendMessage(Handle(), TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hi));
  static constexpr struct {
    UINT Flag;
    THitTest Test;
  } kFlags[] = {{TVHT_ABOVE, htAbove},           {TVHT_BELOW, htBelow},         {TVHT_NOWHERE, htNowhere},
                {TVHT_ONITEMBUTTON, htOnButton}, {TVHT_ONITEMICON, htOnIcon},   {TVHT_ONITEMINDENT, htOnIndent},
                {TVHT_ONITEMLABEL, htOnLabel},   {TVHT_ONITEMRIGHT, htOnRight}, {TVHT_ONITEMSTATEICON, htOnStateIcon},
                {TVHT_TOLEFT, htToLeft},         {TVHT_TORIGHT, htToRight}};
  for (const auto& f : kFlags)
    if (hi.flags & f.Flag) result.Include(f.Test);
  if (hi.flags & TVHT_ONITEM) result.Include(htOnItem);
  return result;
}

bool TCustomTreeView::IsEditing() {
  return HandleAllocated() && static_cast<bool>(HWND(SendMessage(Handle(), TVM_GETEDITCONTROL)));
}

void TCustomTreeView::FontChanged() {
  TWinControl::FontChanged();
  if (HandleAllocated()) {
    SendMessage(Handle(), WM_SETFONT, static_cast<WPARAM>(Font()->Handle().Value()), 1);
    SendMessage(Handle(), TVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(ColorToRGB(Font()->Color())));
  }
}

void TCustomTreeView::ColorChanged() {
  TWinControl::ColorChanged();
  if (HandleAllocated()) SendMessage(Handle(), TVM_SETBKCOLOR, 0, static_cast<LPARAM>(ColorToRGB(Color())));
}

// ---- Hooks -------------------------------------------------------------------------------------

bool TCustomTreeView::CanChange(TTreeNode* Node) {
  bool allow = true;
  if (OnChanging) OnChanging(this, Node, allow);
  return allow;
}

void TCustomTreeView::Change(TTreeNode* Node) {
  if (OnChange) OnChange(this, Node);
}

bool TCustomTreeView::CanExpand(TTreeNode* Node) {
  bool allow = true;
  if (OnExpanding) OnExpanding(this, Node, allow);
  return allow;
}

void TCustomTreeView::Expand(TTreeNode* Node) {
  if (OnExpanded) OnExpanded(this, Node);
}

bool TCustomTreeView::CanCollapse(TTreeNode* Node) {
  bool allow = true;
  if (OnCollapsing) OnCollapsing(this, Node, allow);
  return allow;
}

void TCustomTreeView::Collapse(TTreeNode* Node) {
  if (OnCollapsed) OnCollapsed(this, Node);
}

bool TCustomTreeView::CanEdit(TTreeNode* Node) {
  bool allow = !readOnly_;
  if (allow && OnEditing) OnEditing(this, Node, allow);
  return allow;
}

void TCustomTreeView::Edit(const TVITEM& Item) {
  TTreeNode* node = items_->GetNode(Item.hItem);
  if (!(Item.mask & TVIF_TEXT)) {
    if (OnCancelEdit) OnCancelEdit(this);
    return;
  }
  String s = Item.pszText;
  if (OnEdited) OnEdited(this, node, s);
  if (node && items_->GetNode(Item.hItem) == node) node->SetText(s);
}

void TCustomTreeView::Delete(TTreeNode* Node) {
  if (OnDeletion) OnDeletion(this, Node);
}

void TCustomTreeView::Added(TTreeNode* Node) {
  if (OnAddition) OnAddition(this, Node);
}

void TCustomTreeView::GetImageIndex(TTreeNode* Node) {
  if (OnGetImageIndex) OnGetImageIndex(this, Node);
}

void TCustomTreeView::GetSelectedIndex(TTreeNode* Node) {
  if (OnGetSelectedIndex) OnGetSelectedIndex(this, Node);
}

bool TCustomTreeView::IsCustomDrawn(TCustomDrawTarget Target, TCustomDrawStage Stage) {
  if (Stage == cdPrePaint) {
    if (Target == dtItem) return OnCustomDrawItem || OnAdvancedCustomDrawItem;
    return OnCustomDraw || OnAdvancedCustomDraw || OnCustomDrawItem || OnAdvancedCustomDrawItem;
  }
  if (Target == dtItem) return static_cast<bool>(OnAdvancedCustomDrawItem);
  return OnAdvancedCustomDraw || OnAdvancedCustomDrawItem;
}

bool TCustomTreeView::CustomDraw(const TRect& ARect, TCustomDrawStage Stage) {
  bool defaultDraw = true;
  if (Stage == cdPrePaint && OnCustomDraw) OnCustomDraw(this, ARect, defaultDraw);
  if (OnAdvancedCustomDraw) OnAdvancedCustomDraw(this, ARect, Stage, defaultDraw);
  return defaultDraw;
}

bool TCustomTreeView::CustomDrawItem(TTreeNode* Node, TCustomDrawState State, TCustomDrawStage Stage,
                                     bool& PaintImages) {
  bool defaultDraw = true;
  PaintImages = true;
  if (Stage == cdPrePaint && OnCustomDrawItem) OnCustomDrawItem(this, Node, State, defaultDraw);
  if (OnAdvancedCustomDrawItem) OnAdvancedCustomDrawItem(this, Node, State, Stage, PaintImages, defaultDraw);
  return defaultDraw;
}

// ---- Notifications -----------------------------------------------------------------------------

LRESULT TCustomTreeView::DoCustomDraw(NMTVCUSTOMDRAW& Draw) {
  NMCUSTOMDRAW& cd = Draw.nmcd;
  LRESULT result = CDRF_DODEFAULT;
  struct TCanvasScope {
    TControlCanvas& Canvas;
    ~TCanvasScope() { Canvas.SetHandle(HDC()); }
  } scope{canvas_};
  canvas_.SetHandle(cd.hdc);
  canvas_.Font()->Assign(Font());
  canvas_.Brush()->Assign(Brush());
  switch (cd.dwDrawStage) {
    case CDDS_PREPAINT:
      if (IsCustomDrawn(dtControl, cdPrePaint) && !CustomDraw(cd.rc, cdPrePaint)) return CDRF_SKIPDEFAULT;
      if (IsCustomDrawn(dtItem, cdPrePaint)) result |= CDRF_NOTIFYITEMDRAW;
      if (IsCustomDrawn(dtControl, cdPostPaint)) result |= CDRF_NOTIFYPOSTPAINT;
      return result;
    case CDDS_POSTPAINT:
      CustomDraw(cd.rc, cdPostPaint);
      return CDRF_DODEFAULT;
    case CDDS_ITEMPREPAINT:
    case CDDS_ITEMPOSTPAINT: {
      TTreeNode* node = items_->GetNode(HTREEITEM(static_cast<std::uint64_t>(cd.dwItemSpec)));
      if (!node) return CDRF_DODEFAULT;
      const TCustomDrawStage stage = cd.dwDrawStage == CDDS_ITEMPREPAINT ? cdPrePaint : cdPostPaint;
      if (cd.uItemState & CDIS_SELECTED) {
        canvas_.Brush()->SetColor(static_cast<TColor>(Draw.clrTextBk));
        canvas_.Font()->SetColor(static_cast<TColor>(Draw.clrText));
      }
      const TColor text = canvas_.Font()->Color(), back = canvas_.Brush()->Color();
      bool paintImages = true;
      const bool defaultDraw = CustomDrawItem(node, DrawState(cd.uItemState), stage, paintImages);
      if (stage == cdPostPaint) return CDRF_DODEFAULT;
      if (!defaultDraw) result |= CDRF_SKIPDEFAULT;
      else if (canvas_.Font()->Color() != text || canvas_.Brush()->Color() != back) {
        Draw.clrText = static_cast<COLORREF>(ColorToRGB(canvas_.Font()->Color()));
        Draw.clrTextBk = static_cast<COLORREF>(ColorToRGB(canvas_.Brush()->Color()));
        result |= CDRF_NEWFONT;
      }
      if (IsCustomDrawn(dtItem, cdPostPaint)) result |= CDRF_NOTIFYPOSTPAINT;
      return result;
    }
    default:
      return CDRF_DODEFAULT;
  }
}

void TCustomTreeView::CNNotify(TMessage& Message) {
  auto* hdr = reinterpret_cast<const NMHDR*>(Message.LParam);
  if (!hdr) return;
  switch (hdr->code) {
    case TVN_SELCHANGING: {
      auto* nm = reinterpret_cast<const NMTREEVIEW*>(Message.LParam);
      Message.Result = CanChange(items_->GetNode(nm->itemNew.hItem)) ? 0 : 1;
      return;
    }
    case TVN_SELCHANGED: {
      auto* nm = reinterpret_cast<const NMTREEVIEW*>(Message.LParam);
      Change(items_->GetNode(nm->itemNew.hItem));
      return;
    }
    case TVN_ITEMEXPANDING: {
      auto* nm = reinterpret_cast<const NMTREEVIEW*>(Message.LParam);
      TTreeNode* node = items_->GetNode(nm->itemNew.hItem);
      if (!node) return;
      bool allow = nm->action == TVE_COLLAPSE ? CanCollapse(node) : CanExpand(node);
      Message.Result = allow ? 0 : 1;
      return;
    }
    case TVN_ITEMEXPANDED: {
      auto* nm = reinterpret_cast<const NMTREEVIEW*>(Message.LParam);
      TTreeNode* node = items_->GetNode(nm->itemNew.hItem);
      if (!node) return;
      if (nm->action == TVE_COLLAPSE) Collapse(node);
      else Expand(node);
      return;
    }
    case TVN_BEGINLABELEDIT: {
      auto* di = reinterpret_cast<const NMTVDISPINFO*>(Message.LParam);
      TTreeNode* node = items_->GetNode(di->item.hItem);
      Message.Result = node && CanEdit(node) ? 0 : 1;
      return;
    }
    case TVN_ENDLABELEDIT: {
      Edit(reinterpret_cast<const NMTVDISPINFO*>(Message.LParam)->item);
      Message.Result = 0;  // the node set its text itself
      return;
    }
    case TVN_DELETEITEM:
      items_->ItemDeleted(reinterpret_cast<const NMTREEVIEW*>(Message.LParam)->itemOld.hItem);
      return;
    case TVN_GETDISPINFO: {
      auto* di = reinterpret_cast<NMTVDISPINFO*>(Message.LParam);
      TTreeNode* node = items_->GetNode(di->item.hItem);
      if (!node) return;
      if (di->item.mask & TVIF_IMAGE) {
        GetImageIndex(node);
        di->item.iImage = node->imageIndex_;
      }
      if (di->item.mask & TVIF_SELECTEDIMAGE) {
        GetSelectedIndex(node);
        di->item.iSelectedImage = node->selectedIndex_;
      }
      return;
    }
    case NM_RCLICK:
      if (rightClickSelect_ && rightClickNode_) {
        TTreeNode* node = rightClickNode_;
        rightClickNode_ = nullptr;
        node->SetSelected(true);
      }
      Message.Result = 0;  // the context menu follows
      return;
    case NM_CUSTOMDRAW:
      Message.Result = DoCustomDraw(*reinterpret_cast<NMTVCUSTOMDRAW*>(Message.LParam));
      return;
    default:
      return;
  }
}

void TCustomTreeView::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case CN_NOTIFY:
      CNNotify(Message);
      return;
    case WM_RBUTTONDOWN:
      rightClickNode_ = GetNodeAt(GET_X_LPARAM(static_cast<std::uint64_t>(Message.LParam)),
                                  GET_Y_LPARAM(static_cast<std::uint64_t>(Message.LParam)));
      break;
    default:
      break;
  }
  TWinControl::WndProc(Message);
}

}  // namespace pl
