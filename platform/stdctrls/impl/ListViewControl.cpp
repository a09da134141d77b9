// TCustomListView and its items and columns over the "SysListView32" stand-in.
#include <algorithm>

#include "platform/core/Exceptions.h"
#include "platform/stdctrls/ComCtrls.h"
#include "platform/stdctrls/ListView.h"
#include "platform/win/Window.h"

namespace pl {

namespace {

LPARAM ParamOf(const TListItem* Item) { return reinterpret_cast<LPARAM>(Item); }

int FormatOf(TAlignment A) {
  return A == taRightJustify ? LVCFMT_RIGHT : A == taCenter ? LVCFMT_CENTER : LVCFMT_LEFT;
}

TOwnerDrawState DrawStateOf(UINT Bits) {
  TOwnerDrawState state;
  if (Bits & ODS_SELECTED) state.Include(odSelected);
  if (Bits & ODS_GRAYED) state.Include(odGrayed);
  if (Bits & ODS_DISABLED) state.Include(odDisabled);
  if (Bits & ODS_CHECKED) state.Include(odChecked);
  if (Bits & ODS_FOCUS) state.Include(odFocused);
  return state;
}

TCustomDrawState CustomDrawStateOf(UINT Bits) {
  TCustomDrawState state;
  if (Bits & CDIS_SELECTED) state.Include(cdsSelected);
  if (Bits & CDIS_GRAYED) state.Include(cdsGrayed);
  if (Bits & CDIS_DISABLED) state.Include(cdsDisabled);
  if (Bits & CDIS_CHECKED) state.Include(cdsChecked);
  if (Bits & CDIS_FOCUS) state.Include(cdsFocused);
  return state;
}

// The window's sort calls a plain function; the comparer rides in lParamSort.
struct TSortCall {
  const TLVCompare* Compare;
  LPARAM Data;
};

int SortTrampoline(LPARAM A, LPARAM B, LPARAM Call) {
  auto* call = reinterpret_cast<TSortCall*>(Call);
  try {
    return (*call->Compare)(reinterpret_cast<TListItem*>(A), reinterpret_cast<TListItem*>(B), call->Data);
  } catch (...) {
    return 0;  // a failing comparer leaves the pair as it is
  }
}

}  // namespace

// ---- TListColumn ---------------------------------------------------------------------------------

int TListColumn::Index() const {
  const auto& v = owner_->columns_;
  for (size_t i = 0; i < v.size(); ++i)
    if (v[i].get() == this) return static_cast<int>(i);
  return -1;
}

void TListColumn::SetCaption(const String& Value) {
  caption_ = Value;
  Push();
}

int TListColumn::Width() const {
  TCustomListView* lv = owner_->owner_;
  int i = Index();
  if (lv && lv->HandleAllocated() && i >= 0)
    return static_cast<int>(SendMessage(lv->Handle(), LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(i)));
  return width_;
}

void TListColumn::SetWidth(int Value) {
  width_ = std::max(0, Value);
  TCustomListView* lv = owner_->owner_;
  int i = Index();
  if (lv && lv->HandleAllocated() && i >= 0)
    SendMessage(lv->Handle(), LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(i), MAKELPARAM(width_, 0));
}

void TListColumn::SetAlignment(TAlignment Value) {
  alignment_ = Value;
  Push();
}

void TListColumn::Assign(TPersistent* Source) {
  if (auto* c = dynamic_cast<TListColumn*>(Source)) {
    caption_ = c->caption_;
    width_ = c->Width();
    alignment_ = c->alignment_;
    imageIndex_ = c->imageIndex_;
    Push();
    SetWidth(width_);
    return;
  }
  TPersistent::Assign(Source);
}

void TListColumn::Push() {
  TCustomListView* lv = owner_->owner_;
  int i = Index();
  if (!lv || !lv->HandleAllocated() || i < 0) return;
  LVCOLUMN col;
  col.mask = LVCF_TEXT | LVCF_FMT;
  col.pszText = caption_;
  col.fmt = FormatOf(alignment_);
  SendMessage(lv->Handle(), LVM_SETCOLUMN, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&col));
}

// ---- TListColumns --------------------------------------------------------------------------------

TListColumns::~TListColumns() = default;

TListColumn* TListColumns::Items(int Index) const {
  if (Index < 0 || Index >= Count()) throw EListError(texts::ListIndexError(Index));
  return columns_[static_cast<size_t>(Index)].get();
}

TListColumn* TListColumns::Add() {
  columns_.push_back(std::make_unique<TListColumn>(this));
  TListColumn* c = columns_.back().get();
  if (owner_ && owner_->HandleAllocated()) {
    LVCOLUMN col;
    col.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH;
    col.cx = c->width_;
    col.fmt = FormatOf(c->alignment_);
    SendMessage(owner_->Handle(), LVM_INSERTCOLUMN, static_cast<WPARAM>(Count() - 1),
                reinterpret_cast<LPARAM>(&col));
  }
  return c;
}

void TListColumns::Delete(int Index) {
  Items(Index);
  if (owner_ && owner_->HandleAllocated())
    SendMessage(owner_->Handle(), LVM_DELETECOLUMN, static_cast<WPARAM>(Index));
  columns_.erase(columns_.begin() + Index);
}

void TListColumns::Clear() {
  while (Count() > 0) Delete(Count() - 1);
}

// ---- TListItem -----------------------------------------------------------------------------------

TListItem::TListItem(TListItems* AOwner) : owner_(AOwner), subItems_(std::make_unique<TStringList>()) {
  subItems_->OnChange = [this](TObject*) { PushSubItems(); };
}

TListItem::~TListItem() = default;

TCustomListView* TListItem::ListView() const { return owner_ ? owner_->owner_ : nullptr; }

int TListItem::Index() const { return owner_ ? owner_->IndexOf(this) : -1; }

void TListItem::SetCaption(const String& Value) {
  caption_ = Value;
  TCustomListView* lv = ListView();
  int i = lv && lv->HandleAllocated() ? Index() : -1;
  if (i < 0) return;
  LVITEM it;
  it.iSubItem = 0;
  it.pszText = Value;
  SendMessage(lv->Handle(), LVM_SETITEMTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&it));
  lv->Change(this, ctText);
}

void TListItem::SetImageIndex(int Value) {
  imageIndex_ = Value;
  TCustomListView* lv = ListView();
  int i = lv && lv->HandleAllocated() ? Index() : -1;
  if (i < 0) return;
  LVITEM it;
  it.mask = LVIF_IMAGE;
  it.iItem = i;
  it.iImage = Value;
  SendMessage(lv->Handle(), LVM_SETITEM, 0, reinterpret_cast<LPARAM>(&it));
}

void TListItem::SetIndent(int Value) {
  indent_ = Value;
  TCustomListView* lv = ListView();
  int i = lv && lv->HandleAllocated() ? Index() : -1;
  if (i < 0) return;
  LVITEM it;
  it.mask = LVIF_INDENT;
  it.iItem = i;
  it.iIndent = Value;
  SendMessage(lv->Handle(), LVM_SETITEM, 0, reinterpret_cast<LPARAM>(&it));
}

int TListItem::SubItemImages(int Index) const {
  if (Index < 0 || Index >= subItems_->Count()) throw EListError(texts::ListIndexError(Index));
  return Index < static_cast<int>(subImages_.size()) ? subImages_[static_cast<size_t>(Index)] : -1;
}

void TListItem::SetSubItemImages(int Index, int Value) {
  if (Index < 0 || Index >= subItems_->Count()) throw EListError(texts::ListIndexError(Index));
  if (static_cast<int>(subImages_.size()) <= Index) subImages_.resize(static_cast<size_t>(Index) + 1, -1);
  subImages_[static_cast<size_t>(Index)] = Value;
  TCustomListView* lv = ListView();
  int i = lv && lv->HandleAllocated() ? this->Index() : -1;
  if (i < 0) return;
  LVITEM it;
  it.mask = LVIF_IMAGE;
  it.iItem = i;
  it.iSubItem = Index + 1;
  it.iImage = Value;
  SendMessage(lv->Handle(), LVM_SETITEM, 0, reinterpret_cast<LPARAM>(&it));
}

void TListItem::PushSubItems() {
  TCustomListView* lv = ListView();
  int i = lv && lv->HandleAllocated() ? Index() : -1;
  if (i < 0) return;
  const int n = subItems_->Count();
  for (int k = 0; k < n; ++k) {
    LVITEM it;
    it.iSubItem = k + 1;
    it.pszText = subItems_->Strings(k);
    SendMessage(lv->Handle(), LVM_SETITEMTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&it));
  }
  // The window keeps sub-items it was once given: blank those past the new count.
  for (int k = n; k < lv->Columns()->Count(); ++k) {
    LVITEM it;
    it.mask = LVIF_TEXT;
    it.iItem = i;
    it.iSubItem = k + 1;
    LVITEM probe;
    probe.mask = LVIF_TEXT;
    probe.iItem = i;
    probe.iSubItem = k + 1;
    SendMessage(lv->Handle(), LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&probe));
    if (!probe.pszText.empty())
      SendMessage(lv->Handle(), LVM_SETITEMTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&it));
  }
  lv->Change(this, ctText);
}

UINT TListItem::State(UINT Mask) const {
  TCustomListView* lv = ListView();
  int i = lv && lv->HandleAllocated() ? Index() : -1;
  if (i < 0) return state_ & Mask;
  return static_cast<UINT>(SendMessage(lv->Handle(), LVM_GETITEMSTATE, static_cast<WPARAM>(i), Mask));
}

void TListItem::SetState(UINT Value, UINT Mask) {
  TCustomListView* lv = ListView();
  int i = lv && lv->HandleAllocated() ? Index() : -1;
  if (i < 0) {
    state_ = (state_ & ~Mask) | (Value & Mask);
    return;
  }
  LVITEM it;
  it.state = Value;
  it.stateMask = Mask;
  SendMessage(lv->Handle(), LVM_SETITEMSTATE, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&it));
}

bool TListItem::Checked() const { return State(LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2); }
void TListItem::SetChecked(bool Value) {
  SetState(INDEXTOSTATEIMAGEMASK(Value ? 2 : 1), LVIS_STATEIMAGEMASK);
}
bool TListItem::Selected() const { return State(LVIS_SELECTED) != 0; }
void TListItem::SetSelected(bool Value) { SetState(Value ? LVIS_SELECTED : 0, LVIS_SELECTED); }
bool TListItem::Focused() const { return State(LVIS_FOCUSED) != 0; }
void TListItem::SetFocused(bool Value) { SetState(Value ? LVIS_FOCUSED : 0, LVIS_FOCUSED); }

TRect TListItem::DisplayRect(TDisplayCode Code) const {
  TCustomListView* lv = ListView();
  int i = lv && lv->HandleAllocated() ? Index() : -1;
  if (i < 0) return TRect{};
  RECT r{};
  r.Left = Code == drBounds ? LVIR_BOUNDS : Code == drIcon ? LVIR_ICON : Code == drLabel ? LVIR_LABEL
                                                                                         : LVIR_SELECTBOUNDS;
  SendMessage(lv->Handle(), LVM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
  return r;
}

void TListItem::MakeVisible(bool) {
  TCustomListView* lv = ListView();
  int i = lv && lv->HandleAllocated() ? Index() : -1;
  if (i >= 0) SendMessage(lv->Handle(), LVM_ENSUREVISIBLE, static_cast<WPARAM>(i), FALSE);
}

void TListItem::Update() {
  TCustomListView* lv = ListView();
  int i = lv && lv->HandleAllocated() ? Index() : -1;
  if (i >= 0) SendMessage(lv->Handle(), LVM_REDRAWITEMS, static_cast<WPARAM>(i), i);
}

void TListItem::Delete() {
  if (owner_) owner_->Delete(Index());
}

void TListItem::Assign(TPersistent* Source) {
  auto* src = dynamic_cast<TListItem*>(Source);
  if (!src) return TPersistent::Assign(Source);
  if (src == this) return;
  SetCaption(src->caption_);
  data_ = src->data_;
  SetImageIndex(src->imageIndex_);
  SetIndent(src->indent_);
  subItems_->Assign(src->subItems_.get());
  subImages_ = src->subImages_;
  for (int k = 0; k < static_cast<int>(subImages_.size()) && k < subItems_->Count(); ++k)
    SetSubItemImages(k, subImages_[static_cast<size_t>(k)]);
  SetChecked(src->Checked());
}

// ---- TListItems ----------------------------------------------------------------------------------

TListItems::~TListItems() = default;

TListItem* TListItems::Item(int Index) const {
  if (Index < 0 || Index >= Count()) throw EListError(texts::ListIndexError(Index));
  return items_[static_cast<size_t>(Index)].get();
}

int TListItems::IndexOf(const TListItem* Value) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i].get() == Value) return static_cast<int>(i);
  return -1;
}

TListItem* TListItems::Add() { return Insert(Count()); }

TListItem* TListItems::Insert(int Index) {
  Index = std::clamp(Index, 0, Count());
  items_.insert(items_.begin() + Index, std::make_unique<TListItem>(this));
  if (owner_ && owner_->HandleAllocated()) owner_->PushItem(Index);
  return items_[static_cast<size_t>(Index)].get();
}

void TListItems::Delete(int Index) {
  Item(Index);
  if (owner_ && owner_->HandleAllocated())
    SendMessage(owner_->Handle(), LVM_DELETEITEM, static_cast<WPARAM>(Index));
  std::unique_ptr<TListItem> gone = std::move(items_[static_cast<size_t>(Index)]);
  items_.erase(items_.begin() + Index);
  gone->owner_ = nullptr;
}

void TListItems::Clear() {
  if (owner_ && owner_->HandleAllocated()) SendMessage(owner_->Handle(), LVM_DELETEALLITEMS);
  for (auto& it : items_) it->owner_ = nullptr;
  items_.clear();
}

void TListItems::BeginUpdate() {
  if (updateCount_++ == 0 && owner_ && owner_->HandleAllocated())
    SendMessage(owner_->Handle(), WM_SETREDRAW, FALSE);
}

void TListItems::EndUpdate() {
  if (updateCount_ == 0) return;
  if (--updateCount_ == 0 && owner_ && owner_->HandleAllocated()) {
    SendMessage(owner_->Handle(), WM_SETREDRAW, TRUE);
    owner_->Invalidate();
  }
}

// ---- TCustomListView -----------------------------------------------------------------------------

TCustomListView::TCustomListView(TComponent* AOwner)
    : TWinControl(AOwner),
      items_(std::make_unique<TListItems>(this)),
      columns_(std::make_unique<TListColumns>(this)) {
  SetControlStyle(TControlStyle{csSetCaption});
  SetBounds(Left(), Top(), 250, 150);
  SetTabStop(true);
  SetColor(clWindow);
  canvas_.SetControl(this);
}

TCustomListView::~TCustomListView() {
  // The rows die with the list; the window (if any) goes in the base destructor.
  for (auto& it : items_->items_) it->owner_ = nullptr;
}

void TCustomListView::CreateParams(TCreateParams& Params) {
  InitCommonControls();
  TWinControl::CreateParams(Params);
  Params.WinClassName = WC_LISTVIEW;
  Params.ExStyle |= WS_EX_CLIENTEDGE;
  static constexpr DWORD kViews[] = {LVS_ICON, LVS_SMALLICON, LVS_LIST, LVS_REPORT};
  Params.Style |= kViews[viewStyle_];
  if (ownerDraw_ && viewStyle_ == vsReport) Params.Style |= LVS_OWNERDRAWFIXED;
  if (!hideSelection_) Params.Style |= LVS_SHOWSELALWAYS;
  if (!multiSelect_) Params.Style |= LVS_SINGLESEL;
  if (!showColumnHeaders_) Params.Style |= LVS_NOCOLUMNHEADER;
  if (ownerData_) Params.Style |= LVS_OWNERDATA;
}

void TCustomListView::CreateWnd() {
  creating_ = true;
  TWinControl::CreateWnd();
  const HWND h = Handle();
  // An id unique among the siblings, so the parent can send WM_MEASUREITEM back here.
  if (GetWindowLong(h, GWL_ID) == 0) {
    LONG id = 0x4C56;
    for (HWND s = GetWindow(h, GW_HWNDFIRST); s; s = GetWindow(s, GW_HWNDNEXT))
      if (s != h && GetWindowLong(s, GWL_ID) >= id) id = GetWindowLong(s, GWL_ID) + 1;
    SetWindowLong(h, GWL_ID, id);
  }
  SendMessage(h, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, exStyle_);
  SendMessage(h, LVM_SETBKCOLOR, 0, static_cast<LPARAM>(ColorToRGB(Color())));
  SendMessage(h, LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(ColorToRGB(Color())));
  SendMessage(h, LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(ColorToRGB(Font()->Color())));
  for (int c = 0; c < columns_->Count(); ++c) {
    TListColumn* col = columns_->Items(c);
    LVCOLUMN lc;
    lc.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH;
    lc.pszText = col->caption_;
    lc.cx = col->width_;
    lc.fmt = FormatOf(col->alignment_);
    SendMessage(h, LVM_INSERTCOLUMN, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&lc));
  }
  if (static_cast<int>(savedOrder_.size()) == columns_->Count() && !savedOrder_.empty())
    SetColumnOrder(savedOrder_);
  savedOrder_.clear();
  SendMessage(h, WM_SETFONT, static_cast<WPARAM>(Font()->Handle().Value()), 0);
  if (ownerData_) SendMessage(h, LVM_SETITEMCOUNT, static_cast<WPARAM>(ownerDataCount_));
  else
    for (int i = 0; i < items_->Count(); ++i) PushItem(i);
  creating_ = false;
}

void TCustomListView::DestroyWnd() {
  if (HandleAllocated()) {
    for (auto& c : columns_->columns_) c->width_ = c->Width();
    savedOrder_ = ColumnOrder();
    for (auto& it : items_->items_) {
      int i = items_->IndexOf(it.get());
      it->state_ = static_cast<UINT>(SendMessage(Handle(), LVM_GETITEMSTATE, static_cast<WPARAM>(i),
                                                 LVIS_SELECTED | LVIS_FOCUSED | LVIS_STATEIMAGEMASK));
    }
  }
  TWinControl::DestroyWnd();
}

void TCustomListView::PushItem(int Index) {
  TListItem* item = items_->Item(Index);
  const HWND h = Handle();
  LVITEM it;
  it.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_INDENT | LVIF_STATE;
  it.iItem = Index;
  it.pszText = item->caption_;
  it.iImage = item->imageIndex_;
  it.lParam = ParamOf(item);
  it.iIndent = item->indent_;
  it.state = item->state_;
  it.stateMask = LVIS_SELECTED | LVIS_FOCUSED | (item->state_ & LVIS_STATEIMAGEMASK ? LVIS_STATEIMAGEMASK : 0);
  SendMessage(h, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&it));
  for (int k = 0; k < item->subItems_->Count(); ++k) {
    LVITEM sub;
    sub.mask = LVIF_TEXT | LVIF_IMAGE;
    sub.iItem = Index;
    sub.iSubItem = k + 1;
    sub.pszText = item->subItems_->Strings(k);
    sub.iImage = k < static_cast<int>(item->subImages_.size()) ? item->subImages_[static_cast<size_t>(k)] : -1;
    SendMessage(h, LVM_SETITEM, 0, reinterpret_cast<LPARAM>(&sub));
  }
}

void TCustomListView::SetViewStyle(TViewStyle Value) {
  if (viewStyle_ == Value) return;
  viewStyle_ = Value;
  RecreateWnd();
}

void TCustomListView::SetOwnerDraw(bool Value) {
  if (ownerDraw_ == Value) return;
  ownerDraw_ = Value;
  RecreateWnd();
  RemeasureRows();
}

void TCustomListView::SetOwnerData(bool Value) {
  if (ownerData_ == Value) return;
  ownerData_ = Value;
  ownerDataCount_ = 0;
  items_->Clear();
  RecreateWnd();
}

int TCustomListView::ItemCount() const { return ownerData_ ? ownerDataCount_ : items_->Count(); }

void TCustomListView::SetItemCount(int Value) {
  if (!ownerData_) return;
  ownerDataCount_ = std::max(0, Value);
  if (HandleAllocated()) SendMessage(Handle(), LVM_SETITEMCOUNT, static_cast<WPARAM>(ownerDataCount_));
}

bool TCustomListView::OwnerDataFetch(TListItem*, int, TItemRequest) { return false; }

int TCustomListView::OwnerDataFind(TItemFind, const String&, int, bool) { return -1; }

void TCustomListView::SetHideSelection(bool Value) {
  if (hideSelection_ == Value) return;
  hideSelection_ = Value;
  RecreateWnd();
}

void TCustomListView::SetMultiSelect(bool Value) {
  if (multiSelect_ == Value) return;
  multiSelect_ = Value;
  RecreateWnd();
}

void TCustomListView::SetShowColumnHeaders(bool Value) {
  if (showColumnHeaders_ == Value) return;
  showColumnHeaders_ = Value;
  RecreateWnd();
}

void TCustomListView::SetSmallImages(TCustomImageList* Value) {
  smallImages_ = Value;
  Invalidate();
}

void TCustomListView::SetExStyle(DWORD Bits, bool On) {
  exStyle_ = On ? (exStyle_ | Bits) : (exStyle_ & ~Bits);
  if (HandleAllocated()) SendMessage(Handle(), LVM_SETEXTENDEDLISTVIEWSTYLE, Bits, On ? Bits : 0);
}

void TCustomListView::RemeasureRows() {
  // The window measures its rows again when it gets a font.
  if (HandleAllocated()) SendMessage(Handle(), WM_SETFONT, static_cast<WPARAM>(Font()->Handle().Value()), 1);
}

void TCustomListView::FontChanged() {
  TWinControl::FontChanged();
  if (HandleAllocated()) {
    SendMessage(Handle(), LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(ColorToRGB(Font()->Color())));
    RemeasureRows();
  }
}

void TCustomListView::ColorChanged() {
  TWinControl::ColorChanged();
  if (HandleAllocated()) {
    SendMessage(Handle(), LVM_SETBKCOLOR, 0, static_cast<LPARAM>(ColorToRGB(Color())));
    SendMessage(Handle(), LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(ColorToRGB(Color())));
  }
}

TListItem* TCustomListView::ItemOfParam(LPARAM Param) const {
  auto* item = reinterpret_cast<TListItem*>(Param);
  return items_->IndexOf(item) >= 0 ? item : nullptr;
}

TListItem* TCustomListView::Selected() {
  for (auto& it : items_->items_)
    if (it->Selected()) return it.get();
  return nullptr;
}

void TCustomListView::SetSelected(TListItem* Value) {
  for (auto& it : items_->items_)
    if (it.get() != Value && it->Selected()) it->SetSelected(false);
  if (Value) Value->SetSelected(true);
}

int TCustomListView::SelCount() {
  if (HandleAllocated()) return static_cast<int>(SendMessage(Handle(), LVM_GETSELECTEDCOUNT));
  int n = 0;
  for (auto& it : items_->items_) n += it->Selected() ? 1 : 0;
  return n;
}

TListItem* TCustomListView::ItemFocused() {
  for (auto& it : items_->items_)
    if (it->Focused()) return it.get();
  return nullptr;
}

void TCustomListView::SetItemFocused(TListItem* Value) {
  if (Value) Value->SetFocused(true);
  else if (TListItem* f = ItemFocused()) f->SetFocused(false);
}

int TCustomListView::ItemIndex() {
  if (ownerData_)
    return HandleAllocated() ? static_cast<int>(SendMessage(Handle(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED))
                             : -1;
  TListItem* s = Selected();
  return s ? s->Index() : -1;
}

void TCustomListView::SetItemIndex(int Value) {
  if (ownerData_) {
    if (!HandleAllocated()) return;
    LVITEM clear;
    clear.stateMask = LVIS_SELECTED;
    SendMessage(Handle(), LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&clear));
    if (Value >= 0 && Value < ownerDataCount_) {
      LVITEM it;
      it.state = it.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
      SendMessage(Handle(), LVM_SETITEMSTATE, static_cast<WPARAM>(Value), reinterpret_cast<LPARAM>(&it));
      SendMessage(Handle(), LVM_SETSELECTIONMARK, 0, Value);
    }
    return;
  }
  SetSelected(Value >= 0 && Value < items_->Count() ? items_->Item(Value) : nullptr);
}

TListItem* TCustomListView::TopItem() {
  if (!HandleAllocated()) return nullptr;
  int i = static_cast<int>(SendMessage(Handle(), LVM_GETTOPINDEX));
  return i >= 0 && i < items_->Count() ? items_->Item(i) : nullptr;
}

int TCustomListView::VisibleRowCount() {
  return HandleAllocated() ? static_cast<int>(SendMessage(Handle(), LVM_GETCOUNTPERPAGE)) : 0;
}

TListItem* TCustomListView::GetItemAt(int X, int Y) {
  if (!HandleAllocated()) return nullptr;
  LVHITTESTINFO hi;
  hi.pt = {X, Y};
  SendMessage(Handle(), LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hi));
  if (!(hi.flags & LVHT_ONITEM) || hi.iItem < 0 || hi.iItem >= items_->Count()) return nullptr;
  return items_->Item(hi.iItem);
}

THitTests TCustomListView::GetHitTestInfoAt(int X, int Y) {
  THitTests result;
  if (!HandleAllocated()) return result;
  LVHITTESTINFO hi;
  hi.pt = {X, Y};
  SendMessage(Handle(), LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hi));
  if (hi.flags & LVHT_ABOVE) result.Include(htAbove);
  if (hi.flags & LVHT_BELOW) result.Include(htBelow);
  if (hi.flags & LVHT_NOWHERE) result.Include(htNowhere);
  if (hi.flags & LVHT_ONITEMICON) result.Include(htOnIcon);
  if (hi.flags & LVHT_ONITEMLABEL) result.Include(htOnLabel);
  if (hi.flags & LVHT_ONITEMSTATEICON) result.Include(htOnStateIcon);
  if (hi.flags & LVHT_TOLEFT) result.Include(htToLeft);
  if (hi.flags & LVHT_TORIGHT) result.Include(htToRight);
  if (hi.flags & LVHT_ONITEM) result.Include(htOnItem);
  return result;
}

std::vector<int> TCustomListView::ColumnOrder() {
  std::vector<int> order(static_cast<size_t>(columns_->Count()));
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  if (order.empty()) return order;
  if (!HandleAllocated()) {
    if (savedOrder_.size() == order.size()) return savedOrder_;
    return order;
  }
  if (!SendMessage(Handle(), LVM_GETCOLUMNORDERARRAY, order.size(), reinterpret_cast<LPARAM>(order.data())))
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  return order;
}

void TCustomListView::SetColumnOrder(const std::vector<int>& Order) {
  if (static_cast<int>(Order.size()) != columns_->Count()) return;
  if (!HandleAllocated()) {
    savedOrder_ = Order;
    return;
  }
  SendMessage(Handle(), LVM_SETCOLUMNORDERARRAY, Order.size(), reinterpret_cast<LPARAM>(Order.data()));
}

HWND TCustomListView::HeaderHandle() {
  if (!HandleAllocated()) return HWND();
  return HWND(static_cast<std::uint64_t>(SendMessage(Handle(), LVM_GETHEADER)));
}

void TCustomListView::SyncOrderFromWindow() {
  const int n = static_cast<int>(SendMessage(Handle(), LVM_GETITEMCOUNT));
  if (n != items_->Count()) return;
  std::vector<std::unique_ptr<TListItem>> ordered;
  ordered.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    LVITEM it;
    it.mask = LVIF_PARAM;
    it.iItem = i;
    SendMessage(Handle(), LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&it));
    auto found = std::find_if(items_->items_.begin(), items_->items_.end(),
                              [&](const auto& p) { return p && ParamOf(p.get()) == it.lParam; });
    if (found == items_->items_.end()) return;  // the window disagrees: keep ours
    ordered.push_back(std::move(*found));
  }
  items_->items_ = std::move(ordered);
}

bool TCustomListView::CustomSort(const TLVCompare& Compare, LPARAM Data) {
  TLVCompare compare = Compare;
  if (!compare) {
    compare = [this](TListItem* A, TListItem* B, LPARAM D) {
      int result = 0;
      if (OnCompare) OnCompare(this, A, B, static_cast<int>(D), result);
      else result = CompareText(A->Caption(), B->Caption());
      return result;
    };
  }
  if (!HandleAllocated()) {
    // Same safe merge order as the window's: stable, and any comparer is harmless.
    auto& v = items_->items_;
    std::vector<std::unique_ptr<TListItem>> buffer(v.size());
    for (size_t width = 1; width < v.size(); width *= 2) {
      for (size_t lo = 0; lo < v.size(); lo += 2 * width) {
        size_t mid = std::min(lo + width, v.size()), hi = std::min(lo + 2 * width, v.size());
        size_t a = lo, b = mid, k = lo;
        while (a < mid && b < hi)
          buffer[k++] = std::move(compare(v[b].get(), v[a].get(), Data) < 0 ? v[b++] : v[a++]);
        while (a < mid) buffer[k++] = std::move(v[a++]);
        while (b < hi) buffer[k++] = std::move(v[b++]);
      }
      v.swap(buffer);
    }
    return true;
  }
  TSortCall call{&compare, Data};
  bool ok = SendMessage(Handle(), LVM_SORTITEMS, static_cast<WPARAM>(reinterpret_cast<LPARAM>(&call)),
                        CompareFuncToLParam(SortTrampoline)) != 0;
  if (ok) SyncOrderFromWindow();
  return ok;
}

bool TCustomListView::AlphaSort() { return CustomSort(nullptr, 0); }

void TCustomListView::Scroll(int DX, int DY) {
  if (HandleAllocated()) SendMessage(Handle(), LVM_SCROLL, static_cast<WPARAM>(DX), DY);
}

void TCustomListView::DrawItem(TListItem* Item, TRect Rect, TOwnerDrawState State) {
  if (OnDrawItem) OnDrawItem(this, Item, Rect, State);
}

void TCustomListView::ColClick(TListColumn* Column) {
  if (OnColumnClick) OnColumnClick(this, Column);
}

void TCustomListView::Change(TListItem* Item, TItemChange AChange) {
  if (OnChange && !creating_) OnChange(this, Item, AChange);
}

bool TCustomListView::CanChange(TListItem* Item, TItemChange AChange) {
  bool allow = true;
  if (OnChanging && !creating_) OnChanging(this, Item, AChange, allow);
  return allow;
}

void TCustomListView::DoSelectItem(TListItem* Item, bool Selected) {
  if (OnSelectItem && !creating_) OnSelectItem(this, Item, Selected);
}

void TCustomListView::HandleNotify(TMessage& Message) {
  auto* hdr = reinterpret_cast<NMHDR*>(Message.LParam);
  if (!hdr) return;
  switch (hdr->code) {
    case LVN_GETDISPINFO: {
      auto* di = reinterpret_cast<NMLVDISPINFO*>(Message.LParam);
      const int row = di->item.iItem;
      if (!ownerData_ || row < 0 || row >= ownerDataCount_) return;
      TItemRequest request;
      if (di->item.mask & LVIF_TEXT) request.Include(irText);
      if (di->item.mask & LVIF_IMAGE) request.Include(irImage);
      if (di->item.mask & LVIF_PARAM) request.Include(irParam);
      if (di->item.mask & LVIF_INDENT) request.Include(irIndent);
      TListItem scratch(nullptr);
      if (!OwnerDataFetch(&scratch, row, request)) return;
      const int sub = di->item.iSubItem;
      if (di->item.mask & LVIF_TEXT)
        di->item.pszText = sub == 0 ? scratch.caption_
                           : sub - 1 < scratch.subItems_->Count() ? scratch.subItems_->Strings(sub - 1)
                                                                  : String();
      if ((di->item.mask & LVIF_IMAGE) && sub == 0) di->item.iImage = scratch.imageIndex_;
      if (di->item.mask & LVIF_INDENT) di->item.iIndent = scratch.indent_;
      if (di->item.mask & LVIF_PARAM) di->item.lParam = reinterpret_cast<LPARAM>(scratch.data_);
      return;
    }
    case LVN_ODFINDITEM: {
      auto* nm = reinterpret_cast<NMLVFINDITEM*>(Message.LParam);
      if (!ownerData_) return;
      TItemFind find = nm->lvfi.flags & LVFI_PARAM     ? ifData
                       : nm->lvfi.flags & LVFI_PARTIAL ? ifPartialString
                                                       : ifExactString;
      Message.Result = OwnerDataFind(find, nm->lvfi.psz, nm->iStart, (nm->lvfi.flags & LVFI_WRAP) != 0);
      return;
    }
    case LVN_ITEMCHANGING: {
      auto* nm = reinterpret_cast<NMLISTVIEW*>(Message.LParam);
      TListItem* item = ItemOfParam(nm->lParam);
      if (item && (nm->uChanged & LVIF_STATE)) Message.Result = CanChange(item, ctState) ? 0 : 1;
      return;
    }
    case LVN_ITEMCHANGED: {
      auto* nm = reinterpret_cast<NMLISTVIEW*>(Message.LParam);
      TListItem* item = ItemOfParam(nm->lParam);
      if (!item || !(nm->uChanged & LVIF_STATE)) return;
      Change(item, ctState);
      if ((nm->uOldState ^ nm->uNewState) & LVIS_SELECTED)
        DoSelectItem(item, (nm->uNewState & LVIS_SELECTED) != 0);
      return;
    }
    case LVN_COLUMNCLICK: {
      auto* nm = reinterpret_cast<NMLISTVIEW*>(Message.LParam);
      if (nm->iSubItem >= 0 && nm->iSubItem < columns_->Count()) ColClick(columns_->Items(nm->iSubItem));
      return;
    }
    case NM_CLICK:
    case NM_RCLICK:
      if (hdr->code == NM_CLICK) Click();
      return;
    case NM_DBLCLK:
      DblClick();
      return;
    case NM_CUSTOMDRAW: {
      auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(Message.LParam);
      Message.Result = CDRF_DODEFAULT;
      bool defaultDraw = true;
      if (cd->nmcd.dwDrawStage == CDDS_PREPAINT) {
        if (OnCustomDraw) {
          canvas_.SetHandle(cd->nmcd.hdc);
          OnCustomDraw(this, cd->nmcd.rc, defaultDraw);
          canvas_.SetHandle(HDC());
        }
        if (!defaultDraw) Message.Result = CDRF_SKIPDEFAULT;
        else if (OnCustomDrawItem || OnCustomDrawSubItem) Message.Result = CDRF_NOTIFYITEMDRAW;
        return;
      }
      const bool item = cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT;
      const bool sub = cd->nmcd.dwDrawStage == (CDDS_ITEMPREPAINT | CDDS_SUBITEM);
      if (!item && !sub) return;
      const int row = static_cast<int>(cd->nmcd.dwItemSpec);
      TListItem* li = row >= 0 && row < items_->Count() ? items_->Item(row) : nullptr;
      if (!li) return;
      canvas_.SetHandle(cd->nmcd.hdc);
      canvas_.Font()->Assign(Font());
      canvas_.Brush()->SetColor(Color());
      TCustomDrawState state = CustomDrawStateOf(cd->nmcd.uItemState);
      if (item && OnCustomDrawItem) OnCustomDrawItem(this, li, state, defaultDraw);
      if (sub && OnCustomDrawSubItem) OnCustomDrawSubItem(this, li, cd->iSubItem, state, defaultDraw);
      cd->clrText = static_cast<COLORREF>(ColorToRGB(canvas_.Font()->Color()));
      cd->clrTextBk = static_cast<COLORREF>(ColorToRGB(canvas_.Brush()->Color()));
      canvas_.SetHandle(HDC());
      if (!defaultDraw) Message.Result = CDRF_SKIPDEFAULT;
      else if (item && OnCustomDrawSubItem) Message.Result = CDRF_NOTIFYSUBITEMDRAW | CDRF_NEWFONT;
      else Message.Result = CDRF_NEWFONT;
      return;
    }
    default:
      return;
  }
}

void TCustomListView::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case CN_NOTIFY:
      HandleNotify(Message);
      return;
    case WM_PAINT:
      // The window paints itself with its own BeginPaint; it has no graphic children.
      if (!Message.WParam) {
        DefaultHandler(Message);
        return;
      }
      TWinControl::WndProc(Message);
      return;
    case CN_DRAWITEM: {
      auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(Message.LParam);
      if (!dis) return;
      TOwnerDrawState state = DrawStateOf(dis->itemState);
      canvas_.SetHandle(dis->hDC);
      canvas_.Font()->Assign(Font());
      canvas_.Brush()->Assign(Brush());
      const int i = static_cast<int>(dis->itemID);
      if (i >= 0 && i < items_->Count()) {
        if (state.Contains(odSelected)) {
          canvas_.Brush()->SetColor(clHighlight);
          canvas_.Font()->SetColor(clHighlightText);
        }
        try {
          DrawItem(items_->Item(i), dis->rcItem, state);
        } catch (...) {
          canvas_.SetHandle(HDC());
          throw;
        }
      } else {
        canvas_.FillRect(dis->rcItem);
      }
      canvas_.SetHandle(HDC());
      Message.Result = TRUE;
      return;
    }
    case CN_MEASUREITEM: {
      auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(Message.LParam);
      if (!mis) return;
      int height = static_cast<int>(mis->itemHeight);
      MeasureItem(height);
      if (height > 0) mis->itemHeight = static_cast<UINT>(height);
      Message.Result = TRUE;
      return;
    }
    default:
      TWinControl::WndProc(Message);
  }
}

}  // namespace pl
