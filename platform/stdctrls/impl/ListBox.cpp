#include "platform/stdctrls/ListBox.h"

#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/gfx/Gdi.h"
#include "platform/win/Window.h"

namespace pl {

// The lines of a list box: the window's items once it exists, a plain list before.
class TCustomListBox::TListBoxStrings : public TStrings {
 public:
  explicit TListBoxStrings(TCustomListBox* box) : box_(box) {}
  int Count() const override {
    if (!box_->HandleAllocated()) return box_->saved_->Count();
    return static_cast<int>(SendMessage(box_->Handle(), LB_GETCOUNT));
  }
  String Strings(int Index) const override {
    if (!box_->HandleAllocated()) return box_->saved_->Strings(Index);
    const HWND h = box_->Handle();
    const LRESULT len = SendMessage(h, LB_GETTEXTLEN, static_cast<WPARAM>(Index));
    if (len < 0) throw EStringListError(texts::ListIndexError(Index));
    std::vector<char> buffer(static_cast<std::size_t>(len) + 1);
    SendMessage(h, LB_GETTEXT, static_cast<WPARAM>(Index), reinterpret_cast<LPARAM>(buffer.data()));
    return String(buffer.data(), static_cast<std::size_t>(len));
  }
  TObject* Objects(int Index) const override {
    if (!box_->HandleAllocated()) return box_->saved_->Objects(Index);
    const LRESULT v = SendMessage(box_->Handle(), LB_GETITEMDATA, static_cast<WPARAM>(Index));
    return v == LB_ERR ? nullptr : reinterpret_cast<TObject*>(v);
  }
  void SetObjects(int Index, TObject* AObject) override {
    if (!box_->HandleAllocated()) return box_->saved_->SetObjects(Index, AObject);
    SendMessage(box_->Handle(), LB_SETITEMDATA, static_cast<WPARAM>(Index),
                reinterpret_cast<LPARAM>(AObject));
  }
  int AddObject(const String& S, TObject* AObject) override {
    if (!box_->HandleAllocated()) {
      if (box_->sorted_) {
        int i = 0;
        while (i < box_->saved_->Count() && CompareStrings(box_->saved_->Strings(i), S) <= 0) ++i;
        box_->saved_->InsertObject(i, S, AObject);
        return i;
      }
      return box_->saved_->AddObject(S, AObject);
    }
    const LRESULT i = SendMessage(box_->Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(S.c_str()));
    if (i < 0) throw EOutOfResources("Failed to add a list box item");
    if (AObject) SetObjects(static_cast<int>(i), AObject);
    return static_cast<int>(i);
  }
  int Add(const String& S) override { return AddObject(S, nullptr); }
  void InsertObject(int Index, const String& S, TObject* AObject) override {
    if (!box_->HandleAllocated()) return box_->saved_->InsertObject(Index, S, AObject);
    if (SendMessage(box_->Handle(), LB_INSERTSTRING, static_cast<WPARAM>(Index),
                    reinterpret_cast<LPARAM>(S.c_str())) < 0)
      throw EStringListError(texts::ListIndexError(Index));
    if (AObject) SetObjects(Index, AObject);
  }
  void Insert(int Index, const String& S) override { InsertObject(Index, S, nullptr); }
  void Delete(int Index) override {
    if (!box_->HandleAllocated()) return box_->saved_->Delete(Index);
    SendMessage(box_->Handle(), LB_DELETESTRING, static_cast<WPARAM>(Index));
  }
  void Clear() override {
    if (!box_->HandleAllocated()) return box_->saved_->Clear();
    SendMessage(box_->Handle(), LB_RESETCONTENT);
  }

 private:
  TCustomListBox* box_;
};

TCustomListBox::TCustomListBox(TComponent* AOwner)
    : TWinControl(AOwner),
      items_(std::make_unique<TListBoxStrings>(this)),
      saved_(std::make_unique<TStringList>()) {
  // No csDoubleClicks: OnDblClick comes from LBN_DBLCLK, on an item only.
  SetControlStyle(TControlStyle{csSetCaption});
  SetBounds(Left(), Top(), 121, 97);
  SetTabStop(true);
  SetColor(clWindow);
  canvas_.SetControl(this);
}

TCustomListBox::~TCustomListBox() = default;

void TCustomListBox::CreateParams(TCreateParams& Params) {
  RegisterListBoxClass();
  TWinControl::CreateParams(Params);
  Params.WinClassName = "ListBox";
  Params.ExStyle |= WS_EX_CLIENTEDGE;
  Params.Style |= WS_VSCROLL | LBS_NOTIFY | LBS_HASSTRINGS;
  if (sorted_) Params.Style |= LBS_SORT;
  if (!integralHeight_) Params.Style |= LBS_NOINTEGRALHEIGHT;
  if (style_ == lbOwnerDrawFixed) Params.Style |= LBS_OWNERDRAWFIXED;
  if (style_ == lbOwnerDrawVariable) Params.Style |= LBS_OWNERDRAWVARIABLE;
  if (multiSelect_) Params.Style |= extendedSelect_ ? LBS_EXTENDEDSEL : LBS_MULTIPLESEL;
  if (columns_ > 0) Params.Style = (Params.Style & ~WS_VSCROLL) | LBS_MULTICOLUMN | WS_HSCROLL;
  if (tabWidth_ != 0) Params.Style |= LBS_USETABSTOPS;
}

void TCustomListBox::CreateWnd() {
  TWinControl::CreateWnd();
  const HWND h = Handle();
  // An id unique among the siblings, so the parent can send WM_MEASUREITEM back here.
  if (GetWindowLong(h, GWL_ID) == 0) {
    LONG id = 0x4C42;
    for (HWND s = GetWindow(h, GW_HWNDFIRST); s; s = GetWindow(s, GW_HWNDNEXT))
      if (s != h && GetWindowLong(s, GWL_ID) >= id) id = GetWindowLong(s, GWL_ID) + 1;
    SetWindowLong(h, GWL_ID, id);
  }
  SendMessage(h, WM_SETFONT, static_cast<WPARAM>(Font()->Handle().Value()), 0);
  if (style_ != lbStandard) SendMessage(h, LB_SETITEMHEIGHT, 0, itemHeight_);
  if (columns_ > 0) SendMessage(h, LB_SETCOLUMNWIDTH, static_cast<WPARAM>(std::max(1, Width() / columns_)), 0);
  if (tabWidth_ != 0) SendMessage(h, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&tabWidth_));
  for (int i = 0; i < saved_->Count(); ++i) {
    SendMessage(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(saved_->Strings(i).c_str()));
    if (TObject* o = saved_->Objects(i))
      SendMessage(h, LB_SETITEMDATA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(o));
  }
  saved_->Clear();
  if (itemIndex_ >= 0) SetItemIndex(itemIndex_);
}

void TCustomListBox::DestroyWnd() {
  // The lines outlive the window.
  if (HandleAllocated()) {
    saved_->Clear();
    std::vector<std::pair<String, TObject*>> lines;
    for (int i = 0; i < items_->Count(); ++i) lines.emplace_back(items_->Strings(i), items_->Objects(i));
    itemIndex_ = ItemIndex();
    for (auto& [s, o] : lines) saved_->AddObject(s, o);
  }
  TWinControl::DestroyWnd();
}

int TCustomListBox::ItemIndex() {
  if (!HandleAllocated()) return itemIndex_;
  if (multiSelect_) return static_cast<int>(SendMessage(Handle(), LB_GETCARETINDEX));
  return static_cast<int>(SendMessage(Handle(), LB_GETCURSEL));
}

void TCustomListBox::SetItemIndex(int Value) {
  if (!HandleAllocated()) {
    if (Value >= -1 && Value < saved_->Count()) itemIndex_ = Value;
    return;
  }
  if (Value < -1 || Value >= Count()) return;
  if (multiSelect_) {
    if (Value >= 0) SendMessage(Handle(), LB_SETCARETINDEX, static_cast<WPARAM>(Value));
  } else {
    SendMessage(Handle(), LB_SETCURSEL, static_cast<WPARAM>(Value));
  }
}

int TCustomListBox::TopIndex() { return static_cast<int>(SendMessage(Handle(), LB_GETTOPINDEX)); }
void TCustomListBox::SetTopIndex(int Value) {
  SendMessage(Handle(), LB_SETTOPINDEX, static_cast<WPARAM>(Value));
}

int TCustomListBox::ItemHeight() {
  if (HandleAllocated()) return static_cast<int>(SendMessage(Handle(), LB_GETITEMHEIGHT));
  return itemHeight_;
}

void TCustomListBox::SetItemHeight(int Value) {
  if (Value <= 0) return;
  itemHeight_ = Value;
  if (HandleAllocated() && style_ != lbStandard) SendMessage(Handle(), LB_SETITEMHEIGHT, 0, Value);
}

TRect TCustomListBox::ItemRect(int Index) {
  RECT r{};
  if (SendMessage(Handle(), LB_GETITEMRECT, static_cast<WPARAM>(Index), reinterpret_cast<LPARAM>(&r)) == LB_ERR)
    return TRect{};
  return r;
}

int TCustomListBox::ItemAtPos(TPoint Pos, bool Existing) {
  const LRESULT r = SendMessage(Handle(), LB_ITEMFROMPOINT, 0, MAKELPARAM(Pos.X, Pos.Y));
  const int index = LOWORD(static_cast<std::uint64_t>(r));
  const bool outside = HIWORD(static_cast<std::uint64_t>(r)) != 0;
  if (!outside) return index;
  if (Existing) return -1;
  return Count() == 0 ? 0 : (Pos.Y < 0 ? index : index + 1);
}

void TCustomListBox::SetStyle(TListBoxStyle Value) {
  if (style_ == Value) return;
  style_ = Value;
  RecreateWnd();
}

void TCustomListBox::SetColumns(int Value) {
  if (Value < 0) Value = 0;
  if (columns_ == Value) return;
  columns_ = Value;
  RecreateWnd();
  if (HandleAllocated() && columns_ > 0)
    SendMessage(Handle(), LB_SETCOLUMNWIDTH, static_cast<WPARAM>(std::max(1, Width() / columns_)), 0);
}

void TCustomListBox::SetMultiSelect(bool Value) {
  if (multiSelect_ == Value) return;
  multiSelect_ = Value;
  RecreateWnd();
}

void TCustomListBox::SetExtendedSelect(bool Value) {
  if (extendedSelect_ == Value) return;
  extendedSelect_ = Value;
  RecreateWnd();
}

void TCustomListBox::SetSorted(bool Value) {
  if (sorted_ == Value) return;
  sorted_ = Value;
  if (!Value) {
    RecreateWnd();
    return;
  }
  // Sorting the lines already there: take them out and put them back in order.
  std::vector<std::pair<String, TObject*>> lines;
  for (int i = 0; i < items_->Count(); ++i) lines.emplace_back(items_->Strings(i), items_->Objects(i));
  items_->Clear();
  RecreateWnd();
  for (auto& [s, o] : lines) items_->AddObject(s, o);
}

void TCustomListBox::SetIntegralHeight(bool Value) {
  if (integralHeight_ == Value) return;
  integralHeight_ = Value;
  RecreateWnd();
}

void TCustomListBox::SetTabWidth(int Value) {
  tabWidth_ = Value < 0 ? 0 : Value;
  RecreateWnd();
  if (HandleAllocated() && tabWidth_ != 0)
    SendMessage(Handle(), LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&tabWidth_));
}

bool TCustomListBox::Selected(int Index) {
  const LRESULT r = SendMessage(Handle(), LB_GETSEL, static_cast<WPARAM>(Index));
  if (r == LB_ERR) throw EListError(texts::ListIndexError(Index));
  return r > 0;
}

void TCustomListBox::SetSelected(int Index, bool Value) {
  if (Index < 0 || Index >= Count()) throw EListError(texts::ListIndexError(Index));
  if (multiSelect_) {
    SendMessage(Handle(), LB_SETSEL, Value ? 1 : 0, Index);
  } else if (Value) {
    SendMessage(Handle(), LB_SETCURSEL, static_cast<WPARAM>(Index));
  } else if (ItemIndex() == Index) {
    SendMessage(Handle(), LB_SETCURSEL, static_cast<WPARAM>(-1));
  }
}

int TCustomListBox::SelCount() {
  if (!multiSelect_) return ItemIndex() >= 0 ? 1 : 0;
  return static_cast<int>(SendMessage(Handle(), LB_GETSELCOUNT));
}

void TCustomListBox::SelectAll() {
  if (multiSelect_) SendMessage(Handle(), LB_SETSEL, 1, -1);
}

void TCustomListBox::FontChanged() {
  TWinControl::FontChanged();
  if (HandleAllocated())
    SendMessage(Handle(), WM_SETFONT, static_cast<WPARAM>(Font()->Handle().Value()), 1);
}

void TCustomListBox::DrawItem(int Index, TRect Rect, TOwnerDrawState State) {
  if (OnDrawItem) {
    OnDrawItem(this, Index, Rect, State);
    return;
  }
  canvas_.FillRect(Rect);
  if (Index >= 0 && Index < Count()) canvas_.TextOut(Rect.Left + 2, Rect.Top, items_->Strings(Index));
}

void TCustomListBox::MeasureItem(int Index, int& Height) {
  if (OnMeasureItem) OnMeasureItem(this, Index, Height);
}

void TCustomListBox::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case CN_COMMAND:
      switch (HIWORD(Message.WParam)) {
        case LBN_SELCHANGE: Click(); break;
        case LBN_DBLCLK: DblClick(); break;
        default: break;
      }
      return;
    case CN_DRAWITEM: {
      auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(Message.LParam);
      if (!dis) return;
      TOwnerDrawState state;
      if (dis->itemState & ODS_SELECTED) state.Include(odSelected);
      if (dis->itemState & ODS_GRAYED) state.Include(odGrayed);
      if (dis->itemState & ODS_DISABLED) state.Include(odDisabled);
      if (dis->itemState & ODS_CHECKED) state.Include(odChecked);
      if (dis->itemState & ODS_FOCUS) state.Include(odFocused);
      canvas_.SetHandle(dis->hDC);
      canvas_.Font()->Assign(Font());
      canvas_.Brush()->Assign(Brush());
      if (state.Contains(odSelected)) {
        canvas_.Brush()->SetColor(clHighlight);
        canvas_.Font()->SetColor(clHighlightText);
      }
      DrawItem(static_cast<int>(dis->itemID), dis->rcItem, state);
      if (state.Contains(odFocused)) DrawFocusRect(dis->hDC, &dis->rcItem);
      canvas_.SetHandle(HDC());
      Message.Result = TRUE;
      return;
    }
    case CN_MEASUREITEM: {
      auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(Message.LParam);
      if (!mis) return;
      int height = itemHeight_;
      if (style_ == lbOwnerDrawVariable) MeasureItem(static_cast<int>(mis->itemID), height);
      mis->itemHeight = static_cast<UINT>(height > 0 ? height : itemHeight_);
      Message.Result = TRUE;
      return;
    }
    case WM_CHAR:
      if (!autoComplete_) return;  // no type-ahead (the key events ran in the pre-dispatch)
      TWinControl::WndProc(Message);
      return;
    default:
      TWinControl::WndProc(Message);
  }
}

}  // namespace pl
