// The application menu: items, pages, layout, scroll bar, keyboard, wheel and mouse.
#include <algorithm>

#include "platform/win/Input.h"
#include "skin/controls/bsSkinScrollBar.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinViewElements.h"
#include "skin/forms/bsAppMenu.h"
#include "skin/forms/bsSkinForms.h"

namespace skin {

using namespace pl;

// ---- Construction ---------------------------------------------------------------------------

TbsAppMenu::TbsAppMenu(TComponent* AOwner) : TbsSkinControl(AOwner) {
  TControlStyle s = ControlStyle();
  s.Include(csAcceptsControls);
  SetControlStyle(s);
  FItems = std::make_unique<TbsAppMenuItems>(this);
  SetWidth(250);
  SetHeight(200);
  SetAlign(alNone);
  FSkinDataName = "appmenu";
}

TbsAppMenu::~TbsAppMenu() {
  PrepareDestroy();
  FItems.reset();
  delete FScrollBar.get();
}

void TbsAppMenu::CreateParams(TCreateParams& Params) {
  TbsSkinControl::CreateParams(Params);
  Params.WindowClassStyle &= ~static_cast<UINT>(CS_HREDRAW | CS_VREDRAW);
}

void TbsAppMenu::GetSkinData() {
  TbsSkinControl::GetSkinData();
  FData = nullptr;
  FDataPicture = FDataBGPicture = FDataPageBGPicture = nullptr;
  if (FIndex == -1) return;
  FData = dynamic_cast<const TbsDataSkinAppMenu*>(FSD->CtrlList[FIndex].get());
  if (!FData) {
    FIndex = -1;
    return;
  }
  FDataPicture = FSD->ActivePicture(FData->PictureIndex);
  if (FData->BGPictureIndex != -1) FDataBGPicture = FSD->ActivePicture(FData->BGPictureIndex);
  if (FData->BGPagePictureIndex != -1) FDataPageBGPicture = FSD->ActivePicture(FData->BGPagePictureIndex);
}

void TbsAppMenu::Loaded() {
  TbsSkinControl::Loaded();
  for (int i = 0; i < FItems->Count(); ++i)
    if (TbsAppMenuPage* p = FItems->Items(i)->Page()) {
      p->SetAppMenu(this);
      p->SetVisible(p == FActivePage.get());
    }
}

// ---- Properties -----------------------------------------------------------------------------

void TbsAppMenu::SetItems(TbsAppMenuItems* Value) {
  FItems->Assign(Value);
  Invalidate();
}

void TbsAppMenu::SetItemWidth(int Value) {
  FItemWidth = std::max(Value, 100);
  if (TbsAppMenuPage* p = FActivePage.get()) p->UpDateSize();
  Invalidate();
}

void TbsAppMenu::SetItemImageList(TCustomImageList* Value) {
  FItemImageList = Value;
  Invalidate();
}

void TbsAppMenu::SetItemPageImageList(TCustomImageList* Value) {
  FItemPageImageList = Value;
  Invalidate();
}

void TbsAppMenu::SetItemIndex(int Value) {
  FItemIndex = Value;
  if (Value >= 0 && Value < FItems->Count()) {
    TbsAppMenuPage* p = FItems->Items(Value)->Page();
    if (p && p != FActivePage.get()) SetActivePage(p);
  }
  if (FScrollBar) ScrollToItem(Value);
  Invalidate();
}

void TbsAppMenu::SetActivePage(TbsAppMenuPage* Value) {
  TbsAppMenuPage* old = FActivePage.get();
  if (old && old != Value) {
    old->SetVisible(false);
    old->SetStopScroll(true);
  }
  FActivePage = Value;
  if (Value && !(ComponentState() & csLoading)) {
    Value->SetVisible(false);
    Value->SetAppMenu(this);
    Value->SetParent(this);
    Value->UpDateSize();
    Value->SetVisible(true);
    Value->BringToFront();
    Value->SetStopScroll(!Visible());
    if (Value->CanScroll()) Value->GetScrollInfo();
  }
  if (old != Value && OnChangePage) OnChangePage(this);
  Invalidate();
}

int TbsAppMenu::IndexOfPage(const TbsAppMenuPage* APage) const {
  for (int i = 0; i < FItems->Count(); ++i)
    if (FItems->Items(i)->Page() == APage) return i;
  return -1;
}

TRect TbsAppMenu::GetPageBounds() {
  GetSkinData();
  const int P = FData ? FData->PageOffset : 0;
  const int L = P + FItemWidth, T = 25;
  return {L, T, L + (Width() - FItemWidth - P - 25), T + (Height() - 50)};
}

TbsAppMenuPage* TbsAppMenu::CreatePage() {
  TComponent* form = GetParentForm(this);
  if (!form) form = Owner();
  auto* page = TComponent::Create<TbsAppMenuPage>(form);
  page->SetAppMenu(this);
  page->SetParent(this);
  const TRect b = GetPageBounds();
  page->SetBounds(b.Left, b.Top, b.Width(), b.Height());
  page->SetName(GetUniqueComponentName(form, "bsAppMenuPage"));
  SetActivePage(page);
  Invalidate();
  return page;
}

// ---- The ribbon's side ----------------------------------------------------------------------

bool TbsAppMenu::CoversRibbon() {
  GetSkinData();
  return FData && !IsNullRect(FData->BackButtonRect);
}

void TbsAppMenu::MenuShowing(TbsRibbon* ARibbon) {
  if (OnShowingMenu) OnShowingMenu(ARibbon);
}

void TbsAppMenu::SelectStartItem() {
  const int i = FActivePage ? IndexOfPage(FActivePage.get()) : -1;
  SetItemIndex(i >= 0 ? i : 0);
}

void TbsAppMenu::MenuShown(TbsRibbon* ARibbon) {
  TComponentRef<TControl> self(this);
  if (FItemIndex >= 0 && FItemIndex < FItems->Count() && !QualifiedItem(FItemIndex)) FindNextItem();
  if (TbsAppMenuPage* p = FActivePage.get()) {
    p->SetStopScroll(false);
    p->UpDateSize();
    if (p->CanScroll()) p->GetScrollInfo();
  }
  UpdateScrollInfo();
  if (self && OnShowMenu) OnShowMenu(ARibbon);
}

void TbsAppMenu::MenuHiding(TbsRibbon* ARibbon) {
  // A page that is not on screen does not scroll.
  if (TbsAppMenuPage* p = FActivePage.get()) p->SetStopScroll(true);
  if (OnHidingMenu) OnHidingMenu(ARibbon);
}

void TbsAppMenu::MenuHidden(TbsRibbon* ARibbon) {
  if (OnHideMenu) OnHideMenu(ARibbon);
}

// ---- Navigation -----------------------------------------------------------------------------

bool TbsAppMenu::QualifiedItem(int Index) const {
  const TbsAppMenuItem* i = FItems->Items(Index);
  return i->Visible() && i->Enabled();
}

void TbsAppMenu::SelectQualified(int AFrom, int AStep) {
  for (int i = AFrom; i >= 0 && i < FItems->Count(); i += AStep)
    if (QualifiedItem(i)) {
      SetItemIndex(i);
      return;
    }
}

void TbsAppMenu::FindNextItem() {
  if (FItemIndex != -1) SelectQualified(FItemIndex + 1, 1);
}

void TbsAppMenu::FindPriorItem() {
  if (FItemIndex > 0) SelectQualified(std::min(FItemIndex, FItems->Count()) - 1, -1);
}

void TbsAppMenu::FindFirstItem() { SelectQualified(0, 1); }

void TbsAppMenu::FindLastItem() { SelectQualified(FItems->Count() - 1, -1); }

int TbsAppMenu::ItemAtPoint(int X, int Y) const {
  for (int i = 0; i < FItems->Count(); ++i) {
    const TbsAppMenuItem* it = FItems->Items(i);
    if (it->Visible() && PtInRect(&it->ItemRect, POINT{X, Y})) return i;
  }
  return -1;
}

// ---- Layout ---------------------------------------------------------------------------------

TbsAppMenu::TItemMetrics TbsAppMenu::ItemMetrics() const {
  TItemMetrics m;
  if (!FData) return m;
  m.PageH = FData->PageItemRect.Height();
  m.CmdH = FData->ItemRect.Height();
  m.Same = FData->PageItemRect == FData->ItemRect;
  if (!IsNullRect(FData->BackButtonRect)) m.A = FData->BackButtonRect.Height() + 5;
  return m;
}

void TbsAppMenu::CalcItemRects() {
  const TItemMetrics m = ItemMetrics();
  FBackButtonRect = {};
  if (FData && !IsNullRect(FData->BackButtonRect)) {
    const int t = CanDrawAppMenuCaption() ? 0 : 3;
    FBackButtonRect = {23, t, 23 + FData->BackButtonRect.Width(), t + FData->BackButtonRect.Height()};
  }
  int y = m.A - FScrollOffset + 7;
  bool first = true, afterCommand = false;
  for (int i = 0; i < FItems->Count(); ++i) {
    TbsAppMenuItem* it = FItems->Items(i);
    if (!it->Visible()) continue;
    const bool page = it->Page() != nullptr;
    if (page && !m.Same) {
      if (first)
        y = 30 - FScrollOffset;
      else if (afterCommand)
        y += 8;
    }
    if (page) {
      it->ItemRect = {0, y, FItemWidth, y + m.PageH};
      y += m.PageH + (m.Same ? 0 : 8);
    } else {
      it->ItemRect = m.Same ? TRect{0, y, FItemWidth, y + m.CmdH} : TRect{8, y, FItemWidth - 8, y + m.CmdH};
      y += m.CmdH;
    }
    first = false;
    afterCommand = !page;
  }
}

int TbsAppMenu::GetScrollMetrics() {
  GetSkinData();
  const TItemMetrics m = ItemMetrics();
  int a = m.A + 7;
  bool first = true, afterCommand = false;
  for (int i = 0; i < FItems->Count(); ++i) {
    const TbsAppMenuItem* it = FItems->Items(i);
    if (!it->Visible()) continue;
    const bool page = it->Page() != nullptr;
    if (page && !m.Same) {
      if (first)
        a = 30;
      else if (afterCommand)
        a += 8;
    }
    a += page ? m.PageH + (m.Same ? 0 : 8) : m.CmdH;
    first = false;
    afterCommand = !page;
  }
  if (FItems->Count() > 0 && FItems->Items(FItems->Count() - 1)->Page()) a += 25;
  return a + 1;
}

// ---- Scroll bar -----------------------------------------------------------------------------

void TbsAppMenu::ApplyScrollRange(int C) {
  if (!FScrollBar) return;
  // Position before page size: the bar's own order.
  FScrollBar->SetRange(0, C, FScrollOffset, Height());
  FScrollBar->SetLargeChange(Height());
}

void TbsAppMenu::UpdateScrollInfo() {
  const int C = GetScrollMetrics();
  if (Height() < C) {
    if (!FScrollBar) CreateScrollBar();
  } else {
    if (FScrollBar) FreeScrollBar();
    if (FScrollOffset != 0) {
      FScrollOffset = 0;
      Invalidate();
    }
  }
  ApplyScrollRange(C);
}

void TbsAppMenu::CreateScrollBar() {
  auto* b = TComponent::Create<TbsSkinScrollBar>(this);
  b->SetVisible(false);
  b->SetParent(this);
  b->SetDefaultHeight(0);
  b->SetDefaultWidth(19);
  b->SetSmallChange(28);
  b->SetLargeChange(28);
  b->SetSkinDataName("vscrollbar");
  b->SetKind(sbVertical);
  b->SetSkinData(FSD);
  b->OnChange = [this](TObject*) {
    if (!FScrollBar) return;
    FScrollOffset = FScrollBar->Position();
    Repaint();
  };
  FScrollBar = b;
  AdjustScrollBar();
  b->SetVisible(true);
  Repaint();
}

void TbsAppMenu::FreeScrollBar() {
  TbsSkinScrollBar* b = FScrollBar.get();
  FScrollBar = nullptr;
  b->SetVisible(false);
  delete b;
  Repaint();
}

void TbsAppMenu::AdjustScrollBar() {
  if (!FScrollBar) return;
  const int w = FScrollBar->Width();
  FScrollBar->SetBounds(Width() - w, 0, w, CanShowSizeGrip() ? Height() - 20 : Height());
}

void TbsAppMenu::ScrollToItem(int Index) {
  if (!FScrollBar || Index < 0 || Index >= FItems->Count()) return;
  CalcItemRects();
  const TbsAppMenuItem* it = FItems->Items(Index);
  const bool last = Index == FItems->Count() - 1;
  TbsSkinScrollBar* b = FScrollBar.get();
  const auto move = [&](int ToPosition) {
    if (FScrollBar && ToPosition != FScrollBar->Position()) FScrollBar->SetPosition(ToPosition);
  };
  if (last) {
    move(b->Max());
  } else if (Index == 0) {
    move(b->Min());
  } else if (it->ItemRect.Top < 0 || it->ItemRect.Bottom > Height()) {
    // Any other item: the least move that brings it wholly into view.
    if (it->ItemRect.Top < 0)
      move(FScrollOffset + it->ItemRect.Top);
    else
      move(FScrollOffset + it->ItemRect.Bottom - Height());
  }
  if (!FScrollBar || !it->Page()) return;
  CalcItemRects();
  if (it->ItemRect.Top < 30)
    move(FScrollBar->Position() + it->ItemRect.Top - 30);
  else if (it->ItemRect.Bottom > Height() - 30)
    move(FScrollBar->Position() + it->ItemRect.Bottom - Height() + 30);
}

bool TbsAppMenu::CanShowSizeGrip() {
  TbsRibbon* r = Ribbon();
  TbsSkinForm* f = r ? r->SkinForm() : nullptr;
  if (!f || !f->Form()) return false;
  return f->WindowState() != wsMaximized && f->Form()->BorderStyle() != bsSingle && !f->RollUpState();
}

// ---- Hover ----------------------------------------------------------------------------------

void TbsAppMenu::TestActive(int X, int Y) {
  if (FItems->Count() == 0) return;
  FOldItemActive = FItemActive;
  FItemActive = -1;
  const bool back = !IsNullRect(FBackButtonRect) && PtInRect(&FBackButtonRect, POINT{X, Y});
  if (back != FBackButtonActive) {
    FBackButtonActive = back;
    Invalidate();
  }
  for (int i = 0; i < FItems->Count(); ++i)
    if (QualifiedItem(i) && PtInRect(&FItems->Items(i)->ItemRect, POINT{X, Y})) {
      FItemActive = i;
      break;
    }
  if (FItemActive == FOldItemActive) return;
  if (FOldItemActive >= 0 && FOldItemActive < FItems->Count()) FItems->Items(FOldItemActive)->Active = false;
  if (FItemActive >= 0) FItems->Items(FItemActive)->Active = true;
  Invalidate();
}

// ---- Keyboard, wheel and mouse --------------------------------------------------------------

void TbsAppMenu::ChooseItem(int Index) {
  TbsRibbon* r = Ribbon();
  TbsAppMenuItem* it = FItems->Items(Index);
  if (!r) return;
  // The item may go with the menu's owner while its command runs: run a copy of the handler.
  TNotifyEvent click = it->OnClick;
  r->HideAppMenu(click);
}

void TbsAppMenu::KeyDown(WORD& Key, TShiftState Shift) {
  TComponentRef<TControl> self(this);
  TbsSkinControl::KeyDown(Key, Shift);
  if (!self) return;
  switch (Key) {
    case VK_NEXT:
      FindLastItem();
      return;
    case VK_PRIOR:
      FindFirstItem();
      return;
    case VK_LEFT:
    case VK_UP:
      FindPriorItem();
      return;
    case VK_RIGHT:
    case VK_DOWN:
      FindNextItem();
      return;
    case VK_RETURN:
    case VK_SPACE:
    case VK_TAB:
      break;
    default:
      return;
  }
  if (FItemIndex < 0 || FItemIndex >= FItems->Count()) return;
  TbsAppMenuItem* it = FItems->Items(FItemIndex);
  if (TbsAppMenuPage* p = it->Page()) {
    TWinControl* c = p->FirstActiveControl();
    if (c && c->Parent() == p && c->Visible() && c->Enabled() && c->CanFocus()) {
      c->SetFocus();
      return;
    }
    if (Key == VK_TAB) FindNextItem();
    return;
  }
  if (!Ribbon()) return;
  if (Key == VK_TAB)
    FindNextItem();
  else
    ChooseItem(FItemIndex);
}

void TbsAppMenu::MouseMove(TShiftState Shift, int X, int Y) {
  TbsSkinControl::MouseMove(Shift, X, Y);
  TestActive(X, Y);
}

void TbsAppMenu::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TComponentRef<TControl> self(this);
  TbsSkinControl::MouseDown(Button, Shift, X, Y);
  if (!self || Button != mbLeft) return;
  TestActive(X, Y);
  if (FItemActive != FItemIndex) SetItemIndex(FItemActive);
  if (!Focused() && CanFocus()) SetFocus();
}

void TbsAppMenu::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TComponentRef<TControl> self(this);
  TbsSkinControl::MouseUp(Button, Shift, X, Y);
  if (!self || Button != mbLeft) return;
  TestActive(X, Y);
  if (FBackButtonActive) {
    FBackButtonActive = false;
    if (TbsRibbon* r = Ribbon()) r->HideAppMenu(nullptr);
    return;
  }
  if (FItemIndex < 0 || FItemIndex >= FItems->Count() || !Ribbon()) return;
  if (FItems->Items(FItemIndex)->Page() || FItemActive != FItemIndex) return;
  ChooseItem(FItemIndex);
}

void TbsAppMenu::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_GETDLGCODE:
      Message.Result = DLGC_WANTARROWS | DLGC_WANTTAB;
      return;
    case WM_ERASEBKGND:
      Message.Result = 1;
      return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      TbsSkinControl::WndProc(Message);
      Invalidate();
      return;
    case CM_MOUSELEAVE:
      TbsSkinControl::WndProc(Message);
      TestActive(-1, -1);
      return;
    case CM_VISIBLECHANGED:
      TbsSkinControl::WndProc(Message);
      // Shown, the menu puts its caption on its ribbon's form.
      if (Message.WParam && FRibbon) FRibbon->LinkSkinForm();
      return;
    case WM_MOUSEWHEEL: {
      TbsSkinControl::WndProc(Message);
      if (!Focused() || !HandleAllocated()) return;
      const POINT p = LParamToPoint(static_cast<std::uint64_t>(Message.LParam));
      if (WindowFromPoint(p) != Handle()) return;
      if (GET_WHEEL_DELTA_WPARAM(Message.WParam) < 0)
        FindNextItem();
      else
        FindPriorItem();
      return;
    }
    case WM_NCHITTEST: {
      if (CanShowSizeGrip() && HandleAllocated()) {
        const TPoint p = ScreenToClient(TPoint(LParamToPoint(static_cast<std::uint64_t>(Message.LParam))));
        if (p.X >= Width() - 10 && p.X <= Width() && p.Y >= Height() - 10 && p.Y <= Height()) {
          Message.Result = HTBOTTOMRIGHT;
          return;
        }
      }
      break;
    }
    case WM_SIZE: {
      TbsSkinControl::WndProc(Message);
      if (TbsAppMenuPage* p = FActivePage.get()) p->UpDateSize();
      if (FOldHeight != -1 && FOldHeight != Height()) {
        const int C = GetScrollMetrics();
        if (FScrollOffset > 0) FScrollOffset = std::max(0, FScrollOffset + FOldHeight - Height());
        if (Height() < C) {
          if (!FScrollBar) CreateScrollBar();
        } else {
          if (FScrollBar) FreeScrollBar();
          FScrollOffset = 0;
        }
        ApplyScrollRange(C);
        if (FScrollBar) FScrollOffset = FScrollBar->Position();
      }
      AdjustScrollBar();
      Invalidate();
      FOldHeight = Height();
      return;
    }
    default:
      break;
  }
  TbsSkinControl::WndProc(Message);
}

// ---- Caption on the form's frame ------------------------------------------------------------

bool TbsAppMenu::CanDrawAppMenuCaption() {
  GetSkinData();
  return FData && FDataPicture && !IsNullRect(FData->CaptionRect);
}

int TbsAppMenu::GetAppMenuCaptionOffset() {
  GetSkinData();
  return FData ? FItemWidth + FData->CaptionLeftOffset : FItemWidth;
}

void TbsAppMenu::DrawAppMenuCaption(TCanvas* Cnvs, const TRect& R) {
  GetSkinData();
  if (!FData || !FDataPicture || IsNullRect(FData->CaptionRect)) return;
  TRect d = R;
  d.Left += FData->CaptionLeftOffset;
  d.Right += FData->CaptionLeftOffset;
  d.Top = FData->CaptionTopOffset;
  TBitmap b;
  b.SetSize(FData->CaptionRect.Width(), FData->CaptionRect.Height());
  b.Canvas()->CopyRect({0, 0, b.Width(), b.Height()}, FDataPicture->Canvas(), FData->CaptionRect);
  Cnvs->StretchDraw(d, &b);
}

}  // namespace skin
