// TCustomTabControl, TTabSheet and TPageControl over "SysTabControl32".
#include <algorithm>

#include "platform/stdctrls/TabControl.h"
#include "platform/core/Exceptions.h"
#include "platform/win/Input.h"
#include "platform/win/OwnerDraw.h"

namespace pl {

// ---- TCustomTabControl -------------------------------------------------------------------------

TCustomTabControl::TCustomTabControl(TComponent* AOwner) : TWinControl(AOwner) {
  SetControlStyle(TControlStyle{csAcceptsControls, csDoubleClicks});
  SetBounds(Left(), Top(), 289, 193);
  SetTabStop(true);
  canvas_.SetControl(this);
}

TCustomTabControl::~TCustomTabControl() = default;

void TCustomTabControl::CreateParams(TCreateParams& Params) {
  InitCommonControls();
  TWinControl::CreateParams(Params);
  Params.WinClassName = WC_TABCONTROL;
  Params.Style |= WS_CLIPCHILDREN;
  switch (tabPosition_) {
    case tpTop: break;
    case tpBottom: Params.Style |= TCS_BOTTOM; break;
    case tpLeft: Params.Style |= TCS_VERTICAL; break;
    case tpRight: Params.Style |= TCS_VERTICAL | TCS_RIGHT; break;
  }
  if (style_ != tsTabs) Params.Style |= TCS_BUTTONS;
  if (style_ == tsFlatButtons) Params.Style |= TCS_FLATBUTTONS;
  if (multiLine_) Params.Style |= TCS_MULTILINE;
  if (hotTrack_) Params.Style |= TCS_HOTTRACK;
  if (raggedRight_) Params.Style |= TCS_RAGGEDRIGHT;
  if (scrollOpposite_) Params.Style |= TCS_SCROLLOPPOSITE;
  if (ownerDraw_) Params.Style |= TCS_OWNERDRAWFIXED;
  if (tabWidth_ > 0) Params.Style |= TCS_FIXEDWIDTH;
}

void TCustomTabControl::CreateWnd() {
  TWinControl::CreateWnd();
  const HWND h = Handle();
  SendMessage(h, WM_SETFONT, static_cast<WPARAM>(Font()->Handle().Value()), 0);
  SendMessage(h, TCM_SETIMAGELIST, 0, static_cast<LPARAM>(images_ ? images_->Handle().Value() : 0));
  ApplyItemSize();
  TabsChanged(tabIndex_);
}

void TCustomTabControl::ApplyItemSize() {
  if (HandleAllocated())
    SendMessage(Handle(), TCM_SETITEMSIZE, 0,
                MAKELPARAM(static_cast<std::uint16_t>(tabWidth_), static_cast<std::uint16_t>(tabHeight_)));
}

void TCustomTabControl::TabsChanged(int SelectIndex) {
  if (!HandleAllocated()) {
    tabIndex_ = SelectIndex;
    return;
  }
  const HWND h = Handle();
  SendMessage(h, TCM_DELETEALLITEMS);
  std::vector<TTabInfo> tabs = GetTabs();
  for (int i = 0; i < static_cast<int>(tabs.size()); ++i) {
    TCITEM it;
    it.mask = TCIF_TEXT | TCIF_IMAGE | TCIF_PARAM;
    it.pszText = tabs[i].Caption;
    it.iImage = tabs[i].ImageIndex;
    it.lParam = reinterpret_cast<LPARAM>(tabs[i].Data);
    SendMessage(h, TCM_INSERTITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&it));
  }
  for (int i = 0; i < static_cast<int>(tabs.size()); ++i) UpdateTab(i);  // images by GetImageIndex
  if (SelectIndex >= 0 && SelectIndex < static_cast<int>(tabs.size()))
    SendMessage(h, TCM_SETCURSEL, static_cast<WPARAM>(SelectIndex));
  else
    SendMessage(h, TCM_SETCURSEL, static_cast<WPARAM>(-1));
  Realign();
  Invalidate();
}

void TCustomTabControl::UpdateTab(int Index) {
  if (!HandleAllocated() || Index < 0 || Index >= TabCount()) return;
  std::vector<TTabInfo> tabs = GetTabs();
  if (Index >= static_cast<int>(tabs.size())) return;
  TCITEM it;
  it.mask = TCIF_TEXT | TCIF_IMAGE;
  it.pszText = tabs[Index].Caption;
  it.iImage = GetImageIndex(Index);
  SendMessage(Handle(), TCM_SETITEM, static_cast<WPARAM>(Index), reinterpret_cast<LPARAM>(&it));
}

void* TCustomTabControl::TabData(int Index) {
  if (!HandleAllocated()) return nullptr;
  TCITEM it;
  it.mask = TCIF_PARAM;
  if (!SendMessage(Handle(), TCM_GETITEM, static_cast<WPARAM>(Index), reinterpret_cast<LPARAM>(&it))) return nullptr;
  return reinterpret_cast<void*>(it.lParam);
}

int TCustomTabControl::TabIndex() {
  if (!HandleAllocated()) return tabIndex_;
  return static_cast<int>(SendMessage(Handle(), TCM_GETCURSEL));
}

void TCustomTabControl::SetTabIndex(int Value) {
  if (!HandleAllocated()) {
    tabIndex_ = Value;
    return;
  }
  SendMessage(Handle(), TCM_SETCURSEL, static_cast<WPARAM>(Value));
}

int TCustomTabControl::TabCount() {
  if (!HandleAllocated()) return static_cast<int>(GetTabs().size());
  return static_cast<int>(SendMessage(Handle(), TCM_GETITEMCOUNT));
}

void TCustomTabControl::SetTabPosition(TTabPosition Value) {
  if (tabPosition_ == Value) return;
  tabPosition_ = Value;
  RecreateWnd();
  Realign();
}

void TCustomTabControl::SetStyle(TTabStyle Value) {
  if (style_ == Value) return;
  style_ = Value;
  RecreateWnd();
  Realign();
}

void TCustomTabControl::SetMultiLine(bool Value) {
  if (multiLine_ == Value) return;
  multiLine_ = Value;
  RecreateWnd();
  Realign();
}

void TCustomTabControl::SetHotTrack(bool Value) {
  if (hotTrack_ == Value) return;
  hotTrack_ = Value;
  RecreateWnd();
}

void TCustomTabControl::SetRaggedRight(bool Value) {
  if (raggedRight_ == Value) return;
  raggedRight_ = Value;
  RecreateWnd();
}

void TCustomTabControl::SetScrollOpposite(bool Value) {
  if (scrollOpposite_ == Value) return;
  scrollOpposite_ = Value;
  RecreateWnd();
}

void TCustomTabControl::SetOwnerDraw(bool Value) {
  if (ownerDraw_ == Value) return;
  ownerDraw_ = Value;
  RecreateWnd();
}

void TCustomTabControl::SetTabHeight(int Value) {
  Value = std::max(0, Value);
  if (tabHeight_ == Value) return;
  tabHeight_ = Value;
  ApplyItemSize();
  Realign();
  Invalidate();
}

void TCustomTabControl::SetTabWidth(int Value) {
  Value = std::max(0, Value);
  if (tabWidth_ == Value) return;
  const bool styleChanges = (tabWidth_ == 0) != (Value == 0);
  tabWidth_ = Value;
  if (styleChanges) RecreateWnd();
  ApplyItemSize();
  Realign();
  Invalidate();
}

void TCustomTabControl::SetImages(TCustomImageList* Value) {
  if (images_ == Value) return;
  if (images_) images_->RemoveFreeNotification(this);
  images_ = Value;
  if (images_) images_->FreeNotification(this);
  if (HandleAllocated()) {
    SendMessage(Handle(), TCM_SETIMAGELIST, 0, static_cast<LPARAM>(images_ ? images_->Handle().Value() : 0));
    for (int i = 0; i < TabCount(); ++i) UpdateTab(i);
    Realign();
  }
}

void TCustomTabControl::Notification(TComponent* AComponent, TOperation Operation) {
  TWinControl::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == images_) SetImages(nullptr);
}

void TCustomTabControl::FontChanged() {
  TWinControl::FontChanged();
  if (HandleAllocated()) {
    SendMessage(Handle(), WM_SETFONT, static_cast<WPARAM>(Font()->Handle().Value()), 1);
    Realign();
  }
}

TRect TCustomTabControl::DisplayRect() {
  TRect r = ClientRect();
  if (HandleAllocated()) {
    RECT rc = r;
    SendMessage(Handle(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&rc));
    r = rc;
  }
  return r;
}

void TCustomTabControl::AdjustClientRect(TRect& Rect) {
  Rect = DisplayRect();
  TWinControl::AdjustClientRect(Rect);
}

TRect TCustomTabControl::TabRect(int Index) {
  RECT r{};
  if (HandleAllocated())
    SendMessage(Handle(), TCM_GETITEMRECT, static_cast<WPARAM>(Index), reinterpret_cast<LPARAM>(&r));
  return r;
}

int TCustomTabControl::IndexOfTabAt(int X, int Y) {
  if (!HandleAllocated()) return -1;
  TCHITTESTINFO hi;
  hi.pt = POINT{X, Y};
  return static_cast<int>(SendMessage(Handle(), TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hi)));
}

int TCustomTabControl::RowCount() {
  return HandleAllocated() ? static_cast<int>(SendMessage(Handle(), TCM_GETROWCOUNT)) : 0;
}

bool TCustomTabControl::CanChange() {
  bool allow = true;
  if (OnChanging) OnChanging(this, allow);
  return allow;
}

void TCustomTabControl::Change() {
  if (OnChange) OnChange(this);
}

int TCustomTabControl::GetImageIndex(int TabIndex) {
  int index = TabIndex;
  if (OnGetImageIndex) OnGetImageIndex(this, TabIndex, index);
  return index;
}

void TCustomTabControl::DrawTab(int TabIndex, const TRect& Rect, bool Active) {
  if (OnDrawTab) {
    OnDrawTab(this, TabIndex, Rect, Active);
    return;
  }
  canvas_.FillRect(Rect);
  std::vector<TTabInfo> tabs = GetTabs();
  if (TabIndex >= 0 && TabIndex < static_cast<int>(tabs.size()))
    canvas_.TextOut(Rect.Left + 4, Rect.Top + 2, tabs[TabIndex].Caption);
}

void TCustomTabControl::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case CN_NOTIFY: {
      auto* hdr = reinterpret_cast<const NMHDR*>(Message.LParam);
      if (hdr && hdr->code == TCN_SELCHANGING) {
        Message.Result = CanChange() ? 0 : 1;
        return;
      }
      if (hdr && hdr->code == TCN_SELCHANGE) {
        Change();
        return;
      }
      break;
    }
    case CN_DRAWITEM: {
      auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(Message.LParam);
      if (!dis) return;
      canvas_.SetHandle(dis->hDC);
      canvas_.Font()->Assign(Font());
      canvas_.Brush()->Assign(Brush());
      DrawTab(static_cast<int>(dis->itemID), dis->rcItem, (dis->itemState & ODS_SELECTED) != 0);
      canvas_.SetHandle(HDC());
      Message.Result = TRUE;
      return;
    }
    case WM_SIZE:
      TWinControl::WndProc(Message);
      Realign();
      return;
    default:
      break;
  }
  TWinControl::WndProc(Message);
}

// ---- TTabSheet ---------------------------------------------------------------------------------

TTabSheet::TTabSheet(TComponent* AOwner) : TWinControl(AOwner) {
  SetControlStyle(TControlStyle{csAcceptsControls, csNoDesignVisible});
  SetAlign(alClient);
  SetVisible(false);
}

TTabSheet::~TTabSheet() {
  if (pageControl_) pageControl_->RemovePage(this);
}

void TTabSheet::SetPageControl(TPageControl* Value) {
  if (pageControl_ == Value) return;
  if (pageControl_) pageControl_->RemovePage(this);
  SetParent(Value);
  if (Value) Value->InsertPage(this);
}

int TTabSheet::PageIndex() const {
  if (!pageControl_) return -1;
  const auto& p = pageControl_->pages_;
  return static_cast<int>(std::find(p.begin(), p.end(), this) - p.begin());
}

void TTabSheet::SetPageIndex(int Value) {
  if (!pageControl_) return;
  auto& p = pageControl_->pages_;
  Value = std::clamp(Value, 0, static_cast<int>(p.size()) - 1);
  const int old = PageIndex();
  if (old == Value) return;
  p.erase(p.begin() + old);
  p.insert(p.begin() + Value, this);
  pageControl_->PagesChanged(-1);
}

int TTabSheet::TabIndex() const {
  if (!pageControl_ || !tabVisible_) return -1;
  int index = 0;
  for (TTabSheet* p : pageControl_->pages_) {
    if (p == this) return index;
    if (p->tabVisible_) ++index;
  }
  return -1;
}

void TTabSheet::SetTabVisible(bool Value) {
  if (tabVisible_ == Value) return;
  const int oldTab = TabIndex();
  tabVisible_ = Value;
  if (pageControl_) pageControl_->PagesChanged(oldTab);
}

void TTabSheet::SetImageIndex(int Value) {
  if (imageIndex_ == Value) return;
  imageIndex_ = Value;
  if (pageControl_ && TabIndex() >= 0) pageControl_->UpdateTab(TabIndex());
}

void TTabSheet::DoShow() {
  if (OnShow) OnShow(this);
}

void TTabSheet::DoHide() {
  if (OnHide) OnHide(this);
}

void TTabSheet::WndProc(TMessage& Message) {
  TWinControl::WndProc(Message);
  if (Message.Msg == CM_TEXTCHANGED && pageControl_ && TabIndex() >= 0) pageControl_->UpdateTab(TabIndex());
}

// ---- TPageControl ------------------------------------------------------------------------------

TPageControl::TPageControl(TComponent* AOwner) : TCustomTabControl(AOwner) {}

TPageControl::~TPageControl() {
  // The pages outlive this part of the control only as children about to be destroyed.
  for (TTabSheet* p : pages_) p->pageControl_ = nullptr;
  pages_.clear();
  activePage_ = nullptr;
}

TTabSheet* TPageControl::Pages(int Index) const {
  if (Index < 0 || Index >= PageCount()) throw EListError(texts::ListIndexError(Index));
  return pages_[static_cast<size_t>(Index)];
}

std::vector<TCustomTabControl::TTabInfo> TPageControl::GetTabs() {
  std::vector<TTabInfo> tabs;
  for (TTabSheet* p : pages_)
    if (p->tabVisible_) tabs.push_back(TTabInfo{p->Caption(), p->imageIndex_, p});
  return tabs;
}

int TPageControl::GetImageIndex(int TabIndex) {
  int index = -1;
  if (auto* p = static_cast<TTabSheet*>(TabData(TabIndex))) index = p->imageIndex_;
  else {
    std::vector<TTabInfo> tabs = GetTabs();
    if (TabIndex >= 0 && TabIndex < static_cast<int>(tabs.size())) index = tabs[TabIndex].ImageIndex;
  }
  if (OnGetImageIndex) OnGetImageIndex(this, TabIndex, index);
  return index;
}

void TPageControl::InsertPage(TTabSheet* Page) {
  pages_.push_back(Page);
  Page->pageControl_ = this;
  PagesChanged(-1);
}

void TPageControl::RemovePage(TTabSheet* Page) {
  const int oldTab = Page->TabIndex();
  pages_.erase(std::remove(pages_.begin(), pages_.end(), Page), pages_.end());
  Page->pageControl_ = nullptr;
  if (activePage_ == Page) {
    activePage_ = nullptr;
    Page->SetVisible(false);
  }
  PagesChanged(oldTab);
}

void TPageControl::PagesChanged(int OldTabIndex) {
  // The active page stays active while its tab shows; a page whose tab went away hands over to
  // the tab now at its place (or the last one).
  int select = -1;
  std::vector<TTabInfo> tabs = GetTabs();
  const int count = static_cast<int>(tabs.size());
  if (activePage_ && activePage_->TabIndex() >= 0) {
    select = activePage_->TabIndex();
  } else if (count > 0) {
    if (activePage_ || OldTabIndex >= 0) select = std::clamp(OldTabIndex, 0, count - 1);
    else select = 0;  // the first page of an empty control
  }
  TabsChanged(select);
  ChangeActivePage(select >= 0 ? static_cast<TTabSheet*>(tabs[select].Data) : nullptr);
}

void TPageControl::CreateWnd() {
  TCustomTabControl::CreateWnd();
  const int tab = activePage_ ? activePage_->TabIndex() : -1;
  if (tab >= 0) SetTabIndex(tab);
}

void TPageControl::ChangeActivePage(TTabSheet* Page) {
  if (activePage_ == Page) {
    if (Page && !Page->Visible()) Page->SetVisible(true);
    return;
  }
  TTabSheet* old = activePage_;
  activePage_ = Page;
  if (Page) {
    Page->BringToFront();
    Page->SetVisible(true);
    Page->DoShow();
  }
  if (old && old->pageControl_ == this) {
    old->SetVisible(false);
    old->DoHide();
  }
  if (Page && Page->TabIndex() >= 0 && TabIndex() != Page->TabIndex()) SetTabIndex(Page->TabIndex());
  Realign();
}

void TPageControl::SetActivePage(TTabSheet* Page) {
  if (Page && Page->pageControl_ != this) return;
  ChangeActivePage(Page);
  if (!Page) SetTabIndex(-1);
}

int TPageControl::ActivePageIndex() const { return activePage_ ? activePage_->PageIndex() : -1; }

void TPageControl::SetActivePageIndex(int Value) {
  SetActivePage(Value >= 0 && Value < PageCount() ? pages_[static_cast<size_t>(Value)] : nullptr);
}

void TPageControl::Change() {
  const int tab = TabIndex();
  if (tab >= 0) ChangeActivePage(static_cast<TTabSheet*>(TabData(tab)));
  TCustomTabControl::Change();
}

TTabSheet* TPageControl::FindNextPage(TTabSheet* CurPage, bool GoForward, bool CheckTabVisible) {
  const int count = PageCount();
  if (count == 0) return nullptr;
  auto at = std::find(pages_.begin(), pages_.end(), CurPage);
  int start = at == pages_.end() ? (GoForward ? count - 1 : 0) : static_cast<int>(at - pages_.begin());
  int i = start;
  for (int n = 0; n < count; ++n) {
    i = GoForward ? (i + 1) % count : (i + count - 1) % count;
    TTabSheet* p = pages_[static_cast<size_t>(i)];
    if (!CheckTabVisible || p->tabVisible_) return p;
  }
  return nullptr;
}

void TPageControl::SelectNextPage(bool GoForward, bool CheckTabVisible) {
  TTabSheet* page = FindNextPage(activePage_, GoForward, CheckTabVisible);
  if (!page || page == activePage_ || !CanChange()) return;
  ChangeActivePage(page);
  TCustomTabControl::Change();
}

void TPageControl::WndProc(TMessage& Message) {
  if (Message.Msg == CM_DIALOGKEY && Message.WParam == VK_TAB && (GetKeyState(VK_CONTROL) < 0)) {
    // Ctrl+Tab and Ctrl+Shift+Tab step through the pages.
    SelectNextPage(GetKeyState(VK_SHIFT) >= 0);
    Message.Result = 1;
    return;
  }
  TCustomTabControl::WndProc(Message);
}

}  // namespace pl
