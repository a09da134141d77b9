// The skinned page control's state: skin read, properties, the display and item rectangle
// corrections, hot tracking and the close buttons. Its painting is bsSkinPageControlPaint.cpp.
#include "skin/controls/bsSkinPageControl.h"

#include <algorithm>

#include "platform/stdctrls/CommCtrl.h"
#include "skin/controls/bsSkinUpDown.h"
#include "platform/win/Input.h"
#include "platform/win/Window.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinStrings.h"
#include "skin/core/bsSkinViewElements.h"
#include "skin/core/bsUtils.h"

namespace skin {

using namespace pl;

TbsSkinPageControl::TbsSkinPageControl(TComponent* AOwner)
    : TbsSkinPageControlLink(AOwner), FDefaultFont(NewDefaultSkinFont()) {
  FSkinDataName = "tab";
  FDefaultFont->SetColor(clBtnText);
  Font()->SetName("Tahoma");
  Font()->SetHeight(13);
  Font()->SetColor(clBtnText);
  FTempImages = TComponent::Create<TImageList>(this);
  FTempImages->SetWidth(1);
  FTempImages->SetHeight(1);
  TPageControl::SetImages(FTempImages);
}

TbsSkinPageControl::~TbsSkinPageControl() {
  FreeUpDown();
  if (FImages) FImages->RemoveFreeNotification(this);
}

// ---- Skin -----------------------------------------------------------------------------------------

void TbsSkinPageControl::GetSkinData() {
  BGPictureIndex = -1;
  TbsSkinPageControlLink::GetSkinData();
  if (FIndex == -1) return;
  const auto* e = dynamic_cast<const TbsDataSkinTabControl*>(FSD->CtrlList[FIndex].get());
  if (!e) {
    // Another kind of element under this name counts as none.
    FIndex = -1;
    return;
  }
  Picture = FSD->ActivePicture(e->PictureIndex);
  SkinRect = e->SkinRect;
  ClRect = e->ClRect;
  TabRect = e->TabRect;
  ActiveTabRect = IsNullRect(e->ActiveTabRect) ? e->TabRect : e->ActiveTabRect;
  FocusTabRect = IsNullRect(e->FocusTabRect) ? e->ActiveTabRect : e->FocusTabRect;
  if (IsNullRect(FocusTabRect)) FocusTabRect = ActiveTabRect;
  MouseInTabRect = e->MouseInTabRect;
  TabsBGRect = e->TabsBGRect;
  LTPoint = e->LTPoint;
  RTPoint = e->RTPoint;
  LBPoint = e->LBPoint;
  RBPoint = e->RBPoint;
  TabLeftOffset = e->TabLeftOffset;
  TabRightOffset = e->TabRightOffset;
  FontName = e->FontName;
  FontStyle = e->FontStyle;
  FontHeight = e->FontHeight;
  FontColor = e->FontColor;
  ActiveFontColor = e->ActiveFontColor;
  FocusFontColor = e->FocusFontColor;
  MouseInFontColor = e->MouseInFontColor;
  UpDown = e->UpDown;
  BGPictureIndex = e->BGPictureIndex;
  TabStretchEffect = e->TabStretchEffect;
  ShowFocus = e->ShowFocus;
  FocusOffsetX = e->FocusOffsetX;
  FocusOffsetY = e->FocusOffsetY;
  LeftStretch = e->LeftStretch;
  TopStretch = e->TopStretch;
  RightStretch = e->RightStretch;
  BottomStretch = e->BottomStretch;
  StretchEffect = e->StretchEffect;
  StretchType = e->StretchType;
  CloseButtonRect = e->CloseButtonRect;
  ClosebuttonActiveRect = IsNullRect(e->CloseButtonActiveRect) ? e->CloseButtonRect : e->CloseButtonActiveRect;
  CloseButtonDownRect = IsNullRect(e->CloseButtonDownRect) ? ClosebuttonActiveRect : e->CloseButtonDownRect;
  ButtonTransparent = e->ButtonTransparent;
  ButtonTransparentColor = e->ButtonTransparentColor;
  TabLeftBottomActiveRect = e->TabLeftBottomActiveRect;
  TabLeftBottomFocusRect =
      IsNullRect(e->TabLeftBottomFocusRect) ? e->TabLeftBottomActiveRect : e->TabLeftBottomFocusRect;
}

int TbsSkinPageControl::TabHeightNow() const {
  if (TabHeight() > 0) return TabHeight();
  return FIndex == -1 ? FDefaultItemHeight : GetRectHeight(TabRect);
}

void TbsSkinPageControl::SetItemSize(int AHeight) {
  if (HandleAllocated())
    SendMessage(Handle(), TCM_SETITEMSIZE, 0,
                MAKELPARAM(static_cast<std::uint16_t>(TabWidth()), static_cast<std::uint16_t>(AHeight)));
}

void TbsSkinPageControl::AddCloseRoom(int ASign, int ASize) {
  if (TabPosition() <= tpBottom)
    FTempImages->SetWidth(std::max(1, FTempImages->Width() + ASign * ASize));
  else
    FTempImages->SetHeight(std::max(1, FTempImages->Height() + ASign * ASize));
}

void TbsSkinPageControl::ChangeSkinData() {
  GetSkinData();
  if (FShowCloseButtons) {
    AddCloseRoom(-1, FCloseSize);
    FCloseSize = FIndex == -1 || IsNullRect(CloseButtonRect) ? 14 : GetRectWidth(CloseButtonRect);
    AddCloseRoom(1, FCloseSize);
  } else {
    FCloseSize = FIndex == -1 || IsNullRect(CloseButtonRect) ? 14 : GetRectWidth(CloseButtonRect);
  }
  const TbsResourceStrData* rs = FSD ? FSD->ResourceStrData() : nullptr;
  if (FIndex == -1) {
    Font()->Assign(FDefaultFont.get());
    if (rs) Font()->SetCharset(rs->CharSet);
  } else {
    if (UseSkinFont) {
      Font()->SetName(FontName);
      Font()->SetHeight(FontHeight);
      Font()->SetStyle(FontStyle);
    } else {
      Font()->Assign(FDefaultFont.get());
    }
    Font()->SetCharset(rs ? rs->CharSet : FDefaultFont->Charset());
    Font()->SetColor(FontColor);
  }
  SetItemSize(TabHeightNow());
  // The pages move to the new display rectangle.
  Realign();
  Invalidate();
  // A new skin makes the scroller again.
  FreeUpDown();
  if (!MultiLine()) ScrollerCheck();
  if (ActivePage()) ActivePage()->Invalidate();
}

void TbsSkinPageControl::Notification(TComponent* AComponent, TOperation Operation) {
  TbsSkinPageControlLink::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FImages) FImages = nullptr;
  if (AComponent == FSkinUpDown) FSkinUpDown = nullptr;
}

void TbsSkinPageControl::Loaded() {
  TPageControl::Loaded();
  if (FIndex == -1) {
    SetItemSize(TabHeight() > 0 ? TabHeight() : FDefaultItemHeight);
    Realign();
  }
}

void TbsSkinPageControl::CreateWnd() {
  TPageControl::CreateWnd();
  // A new window (tab position or style changed) takes the skin's tab height again.
  GetSkinData();
  SetItemSize(TabHeightNow());
}

void TbsSkinPageControl::Change() {
  if (FSkinUpDown) {
    int hidden = 0, scrolled = 0;
    CountHiddenTabs(hidden, scrolled);
    FSkinUpDown->SetPosition(scrolled);
  }
  TPageControl::Change();
  Invalidate();
  if (ActivePage()) ActivePage()->Invalidate();
}

// ---- Properties -------------------------------------------------------------------------------

void TbsSkinPageControl::SetTabExtededDraw(bool Value) {
  FTabExtededDraw = Value;
  Invalidate();
}

void TbsSkinPageControl::SetTextInHorizontal(bool Value) {
  FTextInHorizontal = Value;
  Invalidate();
}

void TbsSkinPageControl::SetTabMargin(int Value) {
  if (Value < -1 || Value == FTabMargin) return;
  FTabMargin = Value;
  Repaint();
}

void TbsSkinPageControl::SetTabSpacing(int Value) {
  if (Value == FTabSpacing) return;
  FTabSpacing = Value;
  Repaint();
}

void TbsSkinPageControl::SetTabLayout(TbsButtonLayout Value) {
  if (Value == FTabLayout) return;
  FTabLayout = Value;
  Repaint();
}

void TbsSkinPageControl::SetTabsBGTransparent(bool Value) {
  if (Value == FTabsBGTransparent) return;
  FTabsBGTransparent = Value;
  Invalidate();
}

void TbsSkinPageControl::SetTabsInCenter(bool Value) {
  if (TabWidth() == 0) {
    FTabsInCenter = false;
    return;
  }
  FTabsInCenter = Value;
  if (Value) {
    SetTabPosition(tpTop);
    SetMultiLine(false);
    FTabsBGTransparent = true;
  }
  Invalidate();
}

void TbsSkinPageControl::SetTabsOffset(int Value) {
  FTabsOffset = Value;
  if (Value > 0) {
    SetTabPosition(tpTop);
    SetMultiLine(false);
    FTabsBGTransparent = true;
  }
  Invalidate();
}

void TbsSkinPageControl::SetShowCloseButtons(bool Value) {
  if (Value != FShowCloseButtons) {
    FShowCloseButtons = Value;
    AddCloseRoom(Value ? 1 : -1, FCloseSize);
    Realign();
  }
  Invalidate();
}

void TbsSkinPageControl::SetImages(TCustomImageList* Value) {
  if (Value == FImages) return;
  const bool side = TabPosition() > tpBottom;
  if (FImages) {
    FImages->RemoveFreeNotification(this);
    AddCloseRoom(-1, side ? FImages->Height() : FImages->Width());
  }
  FImages = Value;
  if (FImages) {
    FImages->FreeNotification(this);
    AddCloseRoom(1, side ? FImages->Height() : FImages->Width());
  }
  Realign();
  Invalidate();
}

void TbsSkinPageControl::SetDefaultItemHeight(int Value) {
  FDefaultItemHeight = Value;
  if (FIndex == -1) {
    SetItemSize(TabHeight() > 0 ? TabHeight() : Value);
    Realign();
  }
}

// ---- Hiding the tabs ----------------------------------------------------------------------------

bool TbsSkinPageControl::AnyTabVisible() const {
  for (int i = 0; i < PageCount(); ++i)
    if (Pages(i)->TabVisible()) return true;
  return false;
}

void TbsSkinPageControl::HideTabs() {
  if (FOldTabHeight != -1 || !AnyTabVisible()) return;
  FHideTabs = true;
  FOldTabPosition = TabPosition();
  FOldMultiLine = MultiLine();
  if (TabPosition() > tpBottom) SetTabPosition(tpTop);
  SetMultiLine(false);
  FOldTabHeight = TabHeight();
  SetTabHeight(1);
  FreeUpDown();
}

void TbsSkinPageControl::ShowTabs() {
  if (FOldTabHeight == -1) return;
  SetTabPosition(FOldTabPosition);
  SetMultiLine(FOldMultiLine);
  SetTabHeight(FOldTabHeight);
  FHideTabs = false;
  FOldTabHeight = -1;
  GetSkinData();
  SetItemSize(TabHeightNow());
  Realign();
  if (!MultiLine()) ScrollerCheck();
}

void TbsSkinPageControl::HideBorderAndTabs() {
  SetTabPosition(tpTop);
  FHideTabs = true;
  FHideBorder = true;
  if (FOldTabHeight == -1) {
    FOldTabPosition = tpTop;
    FOldMultiLine = MultiLine();
    FOldTabHeight = TabHeight();
  }
  SetTabHeight(1);
  FreeUpDown();
  Realign();
}

void TbsSkinPageControl::ShowBorderAndTabs() {
  FHideBorder = false;
  FHideTabs = false;
  ShowTabs();
  Realign();
}

void TbsSkinPageControl::UpDateTabs() {
  GetSkinData();
  SetItemSize(TabHeightNow());
  if (MultiLine()) FreeUpDown();
  Realign();
}

// ---- Strip offset and scrolling --------------------------------------------------------------------

int TbsSkinPageControl::GetTabsOffset() {
  if (!StripMoved()) return 0;
  if (FTabsOffset > 0) return FTabsOffset;
  if (TabWidth() == 0) return 0;
  int visible = 0;
  for (int i = 0; i < PageCount(); ++i)
    if (Pages(i)->TabVisible()) ++visible;
  return std::max(0, Width() / 2 - TabWidth() * visible / 2);
}

void TbsSkinPageControl::CountHiddenTabs(int& AHidden, int& AScrolled) {
  AHidden = AScrolled = 0;
  const int n = TabCount();
  for (int i = 0; i < n; ++i) {
    const TRect r = TPageControl::TabRect(i);
    if (r.Right > Width() - 3 || r.Right <= 0) ++AHidden;
    if (r.Right <= 0) ++AScrolled;
  }
}

void TbsSkinPageControl::ScrollTabs(int AFirst) {
  if (!HandleAllocated() || MultiLine()) return;
  SendMessage(Handle(), WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, static_cast<std::uint16_t>(std::max(0, AFirst))), 0);
  Repaint();
}

void TbsSkinPageControl::FreeUpDown() {
  if (!FSkinUpDown) return;
  TbsSkinUpDown* u = FSkinUpDown;
  FSkinUpDown = nullptr;
  u->OnChange = nullptr;
  delete u;
}

void TbsSkinPageControl::ScrollerCheck() {
  if (!HandleAllocated() || (ComponentState() & csDestroying)) return;
  int hidden = 0, scrolled = 0;
  CountHiddenTabs(hidden, scrolled);
  if (hidden == 0 || MultiLine() || FHideTabs) {
    FreeUpDown();
    return;
  }
  if (!FSkinUpDown) {
    FSkinUpDown = TComponent::Create<TbsSkinUpDown>(this);
    FSkinUpDown->SetVisible(false);
    FSkinUpDown->SetBounds(0, 0, FDefaultItemHeight * 2, FDefaultItemHeight);
    FSkinUpDown->SetMin(0);
    FSkinUpDown->SetMax(hidden);
    FSkinUpDown->SetIncrement(1);
    FSkinUpDown->SetPosition(scrolled);
    FSkinUpDown->SetSkinDataName(UpDown);
    FSkinUpDown->SetParent(this);
    FSkinUpDown->SetSkinData(FSD);
    FSkinUpDown->OnChange = [this](TObject*) { UpDownChange(); };
  }
  FSkinUpDown->SetMax(hidden);
  const int w = FSkinUpDown->Width(), h = FSkinUpDown->Height();
  int top;
  const TRect d = DisplayRect();
  if (TabPosition() == tpTop)
    top = FIndex == -1 ? 0 : std::max(0, d.Top - h - ClRect.Top);
  else
    top = FIndex == -1 ? Height() - h
                       : std::min(Height() - h, GetRectHeight(SkinRect) + d.Bottom - ClRect.Bottom);
  FSkinUpDown->SetBounds(Width() - w, top, w, h);
  FSkinUpDown->SetVisible(true);
}

void TbsSkinPageControl::UpDownChange() {
  if (!FSkinUpDown) return;
  int hidden = 0, scrolled = 0;
  CountHiddenTabs(hidden, scrolled);
  FSkinUpDown->SetMax(std::max(hidden, FSkinUpDown->Position()));
  ScrollTabs(FSkinUpDown->Position());
}

// ---- Hot tracking and close buttons ---------------------------------------------------------------

void TbsSkinPageControl::RedrawTabs() {
  if (!HandleAllocated()) return;
  DrawTabs(Canvas());
  Canvas()->Refresh();
}

void TbsSkinPageControl::TestActive(int X, int Y) {
  if (FHideTabs) return;
  FOldActiveTab = FActiveTab;
  FOldActiveTabIndex = FActiveTabIndex;
  FActiveTabIndex = -1;
  FActiveTab = PageCount();
  int visible = 0;
  for (int i = 0; i < PageCount(); ++i) {
    if (!Pages(i)->TabVisible()) continue;
    const TRect r = TPageControl::TabRect(visible);
    if (X >= r.Left && X < r.Right && Y >= r.Top && Y < r.Bottom) {
      FActiveTabIndex = visible;
      FActiveTab = i;
      break;
    }
    ++visible;
  }
  if (FActiveTabIndex != FOldActiveTabIndex) {
    if (FOldActiveTabIndex != -1 && FOldActiveTabIndex != TabIndex() && FOldActiveTab >= 0 &&
        FOldActiveTab < PageCount()) {
      if (auto* p = dynamic_cast<TbsSkinCustomTabSheet*>(Pages(FOldActiveTab))) {
        p->ButtonMouseIn = false;
        p->ButtonMouseDown = false;
      }
      RedrawTabs();
    }
    if (FActiveTabIndex != -1 && FActiveTabIndex != TabIndex()) RedrawTabs();
    // A hot look leaving the selected tab also needs a redraw.
    if (FOldActiveTabIndex == TabIndex() || FActiveTabIndex == TabIndex()) RedrawTabs();
  }
  if (FShowCloseButtons && FActiveTabIndex != -1) {
    auto* p = dynamic_cast<TbsSkinCustomTabSheet*>(Pages(FActiveTab));
    if (!p) return;
    const TRect item = TPageControl::TabRect(FActiveTabIndex);
    TRect b = p->ButtonRect;
    OffsetRect(&b, item.Left, item.Top);
    const bool in = X >= b.Left && X < b.Right && Y >= b.Top && Y < b.Bottom;
    if (in && !p->ButtonMouseIn) {
      p->ButtonMouseIn = true;
      RedrawTabs();
    } else if (!in && p->ButtonMouseIn) {
      p->ButtonMouseIn = false;
      p->ButtonMouseDown = false;
      RedrawTabs();
    }
  }
}

void TbsSkinPageControl::MouseDownAt(int X, int Y) {
  if (!StripMoved()) TestActive(X, Y);
  if (!FShowCloseButtons || FActiveTabIndex == -1 || FActiveTab >= PageCount()) return;
  auto* p = dynamic_cast<TbsSkinCustomTabSheet*>(Pages(FActiveTab));
  if (!p) return;
  const TRect item = TPageControl::TabRect(FActiveTabIndex);
  TRect b = p->ButtonRect;
  OffsetRect(&b, item.Left, item.Top);
  if (X >= b.Left && X < b.Right && Y >= b.Top && Y < b.Bottom) {
    p->ButtonMouseIn = true;
    p->ButtonMouseDown = true;
    RedrawTabs();
  } else {
    p->ButtonMouseIn = false;
    p->ButtonMouseDown = false;
  }
}

void TbsSkinPageControl::MouseUpAt(int X, int Y) {
  if (!StripMoved()) TestActive(X, Y);
  // A release ends every press: a press that began elsewhere never closes a page.
  TbsSkinCustomTabSheet* pressed = nullptr;
  for (int i = 0; i < PageCount(); ++i)
    if (auto* p = dynamic_cast<TbsSkinCustomTabSheet*>(Pages(i)); p && p->ButtonMouseDown) {
      pressed = p;
      p->ButtonMouseDown = false;
    }
  if (!FShowCloseButtons || FActiveTabIndex == -1 || FActiveTab >= PageCount()) return;
  auto* p = dynamic_cast<TbsSkinCustomTabSheet*>(Pages(FActiveTab));
  if (!p) return;
  const TRect item = TPageControl::TabRect(FActiveTabIndex);
  TRect b = p->ButtonRect;
  OffsetRect(&b, item.Left, item.Top);
  const bool in = X >= b.Left && X < b.Right && Y >= b.Top && Y < b.Bottom;
  if (!in || pressed != p) {
    if (!in) p->ButtonMouseIn = false;
    return;
  }
  p->ButtonMouseIn = true;
  RedrawTabs();
  CloseActivePage();
}

void TbsSkinPageControl::CloseActivePage() {
  TTabSheet* page = ActivePage();
  if (!page) return;
  bool canClose = true;
  if (OnClose) OnClose(page, canClose);
  if (canClose) {
    TComponentRef<TControl> self(this);
    page->SetTabVisible(false);
    if (FreeOnClose) delete page;
    if (self && OnAfterClose) OnAfterClose(this);
    FActiveTabIndex = FOldActiveTabIndex = -1;
    return;
  }
  POINT pt{};
  GetCursorPos(&pt);
  if (!HandleAllocated() || WindowFromPoint(pt) != Handle()) {
    if (auto* p = dynamic_cast<TbsSkinCustomTabSheet*>(page)) {
      p->ButtonMouseIn = false;
      p->ButtonMouseDown = false;
    }
    RedrawTabs();
  }
}

// ---- Messages ---------------------------------------------------------------------------------

void TbsSkinPageControl::WndProc(TMessage& Message) {
  const auto lx = [&] { return static_cast<int>(static_cast<short>(LOWORD(static_cast<std::uint64_t>(Message.LParam)))); };
  const auto ly = [&] { return static_cast<int>(static_cast<short>(HIWORD(static_cast<std::uint64_t>(Message.LParam)))); };
  switch (Message.Msg) {
    case WM_BSPAINTTODC:
      Message.Result = BS_PAINTED;
      return;
    case WM_BSCHECKPARENTBG:
      if (FTabsBGTransparent) Repaint();
      return;
    case WM_ERASEBKGND:
      if (PageCount() > 0 && AnyTabVisible()) {
        Message.Result = 1;
        return;
      }
      GetSkinData();
      if (FIndex != -1) {
        PaintClientBackground(HDC(static_cast<std::uint64_t>(Message.WParam)));
        Message.Result = 1;
        return;
      }
      break;
    case CM_MOUSELEAVE:
      TPageControl::WndProc(Message);
      if (!FHideTabs) TestActive(-1, -1);
      return;
    case WM_MOUSEMOVE:
      TPageControl::WndProc(Message);
      TestActive(lx(), ly());
      return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK: {
      const int x = lx(), y = ly();
      if (Message.Msg == WM_LBUTTONUP)
        MouseUpAt(x, y);
      else
        MouseDownAt(x, y);
      if (StripMoved())
        Message.LParam = static_cast<LPARAM>(MAKELPARAM(static_cast<std::uint16_t>(x - GetTabsOffset()),
                                                        static_cast<std::uint16_t>(y)));
      break;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      TPageControl::WndProc(Message);
      Invalidate();
      return;
    case WM_MOUSEWHEEL:
      TPageControl::WndProc(Message);
      if (MouseWheelSupport && Focused() && ActivePage()) {
        const int delta = static_cast<short>(HIWORD(static_cast<std::uint64_t>(Message.WParam)));
        const int cur = ActivePage()->PageIndex();
        if (delta < 0) {
          for (int i = cur + 1; i < PageCount(); ++i)
            if (Pages(i)->TabVisible()) {
              SetActivePage(Pages(i));
              break;
            }
        } else {
          for (int i = cur - 1; i >= 0; --i)
            if (Pages(i)->TabVisible()) {
              SetActivePage(Pages(i));
              break;
            }
        }
      }
      return;
    case WM_HSCROLL:
      TPageControl::WndProc(Message);
      Repaint();
      return;
    case TCM_SETCURSEL:
      TPageControl::WndProc(Message);
      if (!(ComponentState() & csLoading)) Invalidate();
      return;
    case WM_SIZE:
      GetSkinData();
      break;
    default:
      break;
  }
  TPageControl::WndProc(Message);

  if (Message.Msg == WM_SIZE && !MultiLine()) ScrollerCheck();
  if (Message.Msg == TCM_ADJUSTRECT && Message.LParam && Message.WParam == 0) {
    auto* r = reinterpret_cast<RECT*>(Message.LParam);
    const TRect c = ClientRect();
    const int CW = c.Width(), CH = c.Height();
    if (FHideBorder) {
      *r = RECT{0, 0, CW, CH};
      return;
    }
    // The strip's thickness from the native display rectangle (its border and margin are 4).
    int strip = 0;
    switch (TabPosition()) {
      case tpTop: strip = r->Top - 4; break;
      case tpBottom: strip = CH - r->Bottom - 4; break;
      case tpLeft: strip = r->Left - 4; break;
      case tpRight: strip = CW - r->Right - 4; break;
    }
    if (FHideTabs || strip < 0) strip = 0;
    // The frame abuts the strip; the pages fill the frame less its border.
    TRect f{0, 0, CW, CH};
    switch (TabPosition()) {
      case tpTop: f.Top = strip; break;
      case tpBottom: f.Bottom = CH - strip; break;
      case tpLeft: f.Left = strip; break;
      case tpRight: f.Right = CW - strip; break;
    }
    if (FIndex == -1) {
      *r = RECT{f.Left + 1, f.Top + 1, f.Right - 1, f.Bottom - 1};
    } else {
      const int l = ClRect.Left, t = ClRect.Top, rb = GetRectWidth(SkinRect) - ClRect.Right,
                bb = GetRectHeight(SkinRect) - ClRect.Bottom;
      *r = RECT{f.Left + l, f.Top + t, f.Right - rb, f.Bottom - bb};
    }
    if (r->Right < r->Left) r->Right = r->Left;
    if (r->Bottom < r->Top) r->Bottom = r->Top;
  } else if (Message.Msg == TCM_GETITEMRECT && Message.LParam && Message.Result && Style() == tsTabs) {
    auto* r = reinterpret_cast<RECT*>(Message.LParam);
    if (r->Right - r->Left <= 0) return;  // scrolled out
    int dx = 0, dy = 0;
    switch (TabPosition()) {
      case tpTop:
        if (!MultiLine()) dx = -2;
        dy = -2;
        dx += GetTabsOffset();
        break;
      case tpBottom:
        if (!MultiLine()) dx = -2;
        dy = 2;
        break;
      case tpLeft: dx = -2; break;
      case tpRight: dx = 2; break;
    }
    OffsetRect(r, dx, dy);
  }
}

}  // namespace skin
