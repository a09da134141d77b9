// The MDI tabs bar: layout, painting in the three looks, hover, press, drag reorder, close and add
// buttons, the list buttons with their menus and the child's system menu on a right click.

#include <algorithm>

#include "skin/controls/bsSkinMenuSpeedButton.h"
#include "platform/win/Input.h"
#include "skin/core/bsGlyphs.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinElements.h"
#include "skin/core/bsSkinImage.h"
#include "skin/core/bsTextDraw.h"
#include "skin/forms/bsSkinForms.h"
#include "skin/forms/bsSkinMDITabsBar.h"
#include "skin/forms/impl/bsDefaultFace.h"

namespace skin {

using namespace pl;

namespace {

constexpr int kListButtonWidth = 15;
constexpr int kAddButtonRoom = 19;
constexpr const char* kBarItemSuffix = "_BSFCHILDITEMBAR";
constexpr const char* kBarHideItemSuffix = "_BSFCHILDITEMBARHIDE";

const TbsDataSkinButtonControl* ButtonControl(TbsSkinData* SD, const char* Name) {
  if (!SD || SD->Empty) return nullptr;
  const int i = SD->GetControlIndex(Name);
  if (i < 0) return nullptr;
  return dynamic_cast<const TbsDataSkinButtonControl*>(SD->CtrlList[static_cast<std::size_t>(i)].get());
}

// Element E nine-sliced from rectangle R of its picture into B at W × H.
bool BuildButton(TbsSkinData* SD, const TbsDataSkinButtonControl& E, const TRect& R, int W, int H, TBitmap* B) {
  TBitmap* pic = SD->ActivePicture(E.PictureIndex);
  if (!pic || IsNullRect(R) || W <= 0 || H <= 0) return false;
  const int dw = W - GetRectWidth(E.SkinRect), dh = H - GetRectHeight(E.SkinRect);
  CreateSkinImage(E.LTPoint, E.RTPoint, E.LBPoint, E.RBPoint, E.ClRect, E.LTPoint, {E.RTPoint.X + dw, E.RTPoint.Y},
                  {E.LBPoint.X, E.LBPoint.Y + dh}, {E.RBPoint.X + dw, E.RBPoint.Y + dh},
                  {E.ClRect.Left, E.ClRect.Top, E.ClRect.Right + dw, E.ClRect.Bottom + dh}, B, pic, R, W, H, true,
                  E.LeftStretch, E.TopStretch, E.RightStretch, E.BottomStretch, E.StretchEffect, E.StretchType);
  return true;
}

// The normal, hot or pressed rectangle of a button element, with its fall-backs.
TRect StateRect(const TbsDataSkinButtonControl& E, bool Hot, bool Down, TColor& AColor) {
  const TRect active = IsNullRect(E.ActiveSkinRect) ? E.SkinRect : E.ActiveSkinRect;
  const TRect down = IsNullRect(E.DownSkinRect) ? active : E.DownSkinRect;
  AColor = Down ? E.DownFontColor : Hot ? E.ActiveFontColor : E.FontColor;
  return Down ? down : Hot ? active : E.SkinRect;
}

bool EndsWith(const String& S, const String& Suffix) {
  return S.size() >= Suffix.size() && S.compare(S.size() - Suffix.size(), Suffix.size(), Suffix) == 0;
}

}  // namespace

// ---- Tabs -----------------------------------------------------------------------------------------

TbsMDITab::TbsMDITab(TbsSkinMDITabsBar* AParentBar, TCustomForm* AChild) : TabsBar(AParentBar), Child(AChild) {}

void TbsMDITab::DrawChildIcon(TRect& R, TCanvas* Cnvs) {
  TIcon* icon = nullptr;
  if (Child && !Child->Icon()->Empty())
    icon = Child->Icon();
  else if (!Application->Icon()->Empty())
    icon = Application->Icon();
  if (!icon) return;
  const int s = 16;
  if (R.Width() < s) R.Right = R.Left + s;
  const int x = R.Left + (R.Width() - s) / 2, y = R.Top + (R.Height() - s) / 2;
  Cnvs->StretchDraw(Bounds(x, y, s, s), icon);
}

void TbsMDITab::DrawText(TCanvas* Cnvs, TRect TR, bool AEvent) {
  if (TabsBar->ShowChildIcon()) {
    TRect ir{TR.Left, TR.Top, TR.Left + 20, TR.Bottom};
    DrawChildIcon(ir, Cnvs);
    TR.Left = ir.Right;
  }
  String s = Child ? Child->Caption() : String();
  Cnvs->Brush()->SetStyle(bsClear);
  FitWideTextToWidth(Cnvs, s, TR.Width());
  if (AEvent && TabsBar->OnTabGetDrawParamsEvent) TabsBar->OnTabGetDrawParamsEvent(this, Cnvs);
  DrawWideText(Cnvs, s, TR, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void TbsMDITab::Draw(TCanvas* Cnvs) {
  const int w = ObjectRect.Width(), h = ObjectRect.Height();
  if (w <= 0 || h <= 0) return;
  TbsSkinMDITabsBar* bar = TabsBar;
  const bool skinned = bar->SkinIndex() != -1 && bar->Picture;
  if (bar->TabKind() == bstkButton && bar->SkinData() && ButtonControl(bar->SkinData(), "resizebutton")) {
    ButtonDraw(Cnvs);
    return;
  }
  if (skinned && bar->TabKind() == bstkTab && !bar->UseSkinSize) {
    ResizeDraw(Cnvs);
    return;
  }
  TBitmap b;
  b.SetSize(w, h);
  TCanvas* c = b.Canvas();
  const bool hot = MouseIn && !Active;
  if (!skinned) {
    DrawDefaultFace(c, {0, 0, w, h},
                    Active ? TbsDefaultFace::Down : hot ? TbsDefaultFace::Hot : TbsDefaultFace::Plain);
    c->SetFont(bar->DefaultFont());
    if (bar->SkinData() && bar->SkinData()->ResourceStrData())
      c->Font()->SetCharset(bar->SkinData()->ResourceStrData()->CharSet);
  } else {
    const TRect src = hot ? bar->MouseInTabRect : Active ? bar->ActiveTabRect : bar->TabRect;
    CreateHSkinImage(bar->TabLeftOffset, bar->TabRightOffset, &b, bar->Picture, src, w, h, bar->TabStretchEffect);
    if (b.Height() != h) b.SetHeight(h);
    if (bar->UseSkinFont) {
      c->Font()->SetName(bar->FontName);
      c->Font()->SetHeight(bar->FontHeight);
      c->Font()->SetStyle(bar->FontStyle);
    } else {
      c->SetFont(bar->DefaultFont());
    }
    c->Font()->SetColor(hot ? bar->MouseInFontColor : Active ? bar->ActiveFontColor : bar->FontColor);
    if (bar->SkinData()->ResourceStrData()) c->Font()->SetCharset(bar->SkinData()->ResourceStrData()->CharSet);
  }
  const int top = skinned ? 1 : 0;
  TRect tr;
  if (bar->ShowCloseButtons) {
    tr = {2, top, w - bar->FCloseSize - 5, h};
    DrawCloseButton(c, {tr.Right, 0, w, h});
  } else {
    tr = skinned ? TRect{bar->TabLeftOffset, 1, w - bar->TabRightOffset, h} : TRect{2, top, w - 2, h};
  }
  DrawText(c, tr, !skinned);
  Cnvs->Draw(ObjectRect.Left, ObjectRect.Top, &b);
}

void TbsMDITab::ResizeDraw(TCanvas* Cnvs) {
  TbsSkinMDITabsBar* bar = TabsBar;
  const int w = ObjectRect.Width(), h = ObjectRect.Height() + (Active ? bar->FActiveTabOffset : 0);
  TBitmap b;
  b.SetSize(w, h);
  const bool hot = MouseIn && !Active;
  const TRect src = hot && !IsNullRect(bar->MouseInTabRect) ? bar->MouseInTabRect
                    : Active                                  ? bar->ActiveTabRect
                                                              : bar->TabRect;
  const int q = bar->TabRect.Height() / 4;
  DrawSkinImageSizeTo(&b, bar->Picture, src,
                      {bar->TabLeftOffset, q, src.Width() - bar->TabRightOffset, src.Height() - q}, true);
  TCanvas* c = b.Canvas();
  if (bar->UseSkinFont) {
    c->Font()->SetName(bar->FontName);
    c->Font()->SetHeight(bar->FontHeight);
    c->Font()->SetStyle(bar->FontStyle);
  } else {
    c->SetFont(bar->DefaultFont());
  }
  c->Font()->SetColor(hot ? bar->MouseInFontColor : Active ? bar->ActiveFontColor : bar->FontColor);
  TRect tr{2, 1, w - 2, ObjectRect.Height()};
  if (bar->ShowCloseButtons) {
    tr.Right = w - bar->FCloseSize - 5;
    DrawCloseButton(c, {tr.Right, 0, w, ObjectRect.Height()});
  }
  DrawText(c, tr, true);
  Cnvs->Draw(ObjectRect.Left, ObjectRect.Top, &b);
}

void TbsMDITab::ButtonDraw(TCanvas* Cnvs) {
  TbsSkinMDITabsBar* bar = TabsBar;
  const TbsDataSkinButtonControl* e = ButtonControl(bar->SkinData(), "resizebutton");
  const int w = ObjectRect.Width(), h = ObjectRect.Height();
  if (!e) return;
  TColor color = 0;
  const TRect src = StateRect(*e, MouseIn, Active, color);
  TBitmap b;
  b.SetSize(w, h);
  if (!BuildButton(bar->SkinData(), *e, src, w, h, &b)) return;
  TCanvas* c = b.Canvas();
  c->Font()->SetName(e->FontName);
  c->Font()->SetHeight(e->FontHeight);
  c->Font()->SetStyle(e->FontStyle);
  if (!bar->UseSkinFont) c->SetFont(bar->DefaultFont());
  c->Font()->SetColor(color);
  const int dw = w - e->SkinRect.Width(), dh = h - e->SkinRect.Height();
  TRect tr{e->ClRect.Left, e->ClRect.Top, e->ClRect.Right + dw, e->ClRect.Bottom + dh};
  if (bar->ShowCloseButtons) {
    tr.Right -= bar->FCloseSize + 3;
    DrawCloseButton(c, {tr.Right, 0, w, h});
  }
  const int th = c->TextHeight("Wg");
  if (th > tr.Height()) {
    tr.Top = (h - th) / 2;
    tr.Bottom = tr.Top + th;
  }
  DrawText(c, tr, true);
  Cnvs->Draw(ObjectRect.Left, ObjectRect.Top, &b);
}

void TbsMDITab::DrawCloseButton(TCanvas* Cnvs, TRect R) {
  TbsSkinMDITabsBar* bar = TabsBar;
  const int size = bar->FCloseSize;
  const bool pressed = ButtonMouseDown && ButtonMouseIn;
  const int x = R.Left, y = R.Top + (R.Height() - size) / 2;
  ButtonRect = Bounds(x, y, size, size);
  const bool skinned = bar->SkinIndex() != -1 && bar->Picture;
  if (!skinned) {
    DrawCloseGlyph(Cnvs, x + 2, y + 2, ButtonMouseIn ? TColor(0x00FFFFFF) : TColor(0));
    return;
  }
  if (!IsNullRect(bar->CloseButtonRect)) {
    const TRect src = pressed ? bar->CloseButtonDownRect : ButtonMouseIn ? bar->ClosebuttonActiveRect : bar->CloseButtonRect;
    ButtonRect = Bounds(x, y, src.Width(), src.Height());
    TBitmap b;
    b.SetSize(src.Width(), src.Height());
    b.Canvas()->CopyRect({0, 0, src.Width(), src.Height()}, bar->Picture->Canvas(), src);
    if (bar->ButtonTransparent) {
      b.SetTransparent(true);
      b.SetTransparentColor(bar->ButtonTransparentColor);
    }
    Cnvs->Draw(x, y, &b);
    return;
  }
  const TbsDataSkinButtonControl* e = ButtonControl(bar->SkinData(), "resizetoolbutton");
  if (!e) {
    DrawCloseGlyph(Cnvs, x + 2, y + 2, ButtonMouseIn ? TColor(0x00FFFFFF) : TColor(0));
    return;
  }
  TColor color = 0;
  const TRect src = StateRect(*e, ButtonMouseIn, pressed, color);
  TBitmap b;
  b.SetSize(size, size);
  if (BuildButton(bar->SkinData(), *e, src, size, size, &b)) {
    b.SetTransparent(true);
    b.SetTransparentColor(b.Canvas()->Pixels(0, 0));
    Cnvs->Draw(x, y, &b);
  }
  DrawCloseGlyph(Cnvs, x + (size - 9) / 2, y + (size - 9) / 2, color);
}

// ---- The bar ---------------------------------------------------------------------------------------

TbsSkinMDITabsBar::TbsSkinMDITabsBar(TComponent* AOwner) : TbsSkinControl(AOwner) {
  FSkinDataName = "tab";
  FDefaultFont = std::make_unique<TFont>();
  FDefaultFont->SetName("Tahoma");
  FDefaultFont->SetHeight(13);
  SetBounds(0, 0, 150, 21);
}

TbsSkinMDITabsBar::~TbsSkinMDITabsBar() {
  ObjectList.clear();
  RemoveListButton();
  RemoveHideListButton();
  delete std::exchange(FListMenu, nullptr);
  delete std::exchange(FHideListMenu, nullptr);
}

TbsSkinForm* TbsSkinMDITabsBar::SkinForm() const { return static_cast<TbsSkinForm*>(BSF.get()); }
void TbsSkinMDITabsBar::SetSkinForm(TbsSkinForm* Value) { BSF = Value; }

void TbsSkinMDITabsBar::Notification(TComponent* AComponent, TOperation Operation) {
  TbsSkinControl::Notification(AComponent, Operation);
  if (Operation == opRemove) {
    if (AComponent == FListButton) FListButton = nullptr;
    if (AComponent == FHideListButton) FHideListButton = nullptr;
    if (AComponent == FListMenu) FListMenu = nullptr;
    if (AComponent == FHideListMenu) FHideListMenu = nullptr;
  }
}

void TbsSkinMDITabsBar::SetShowChildIcon(bool Value) {
  if (Value == FShowChildIcon) return;
  FShowChildIcon = Value;
  Invalidate();
}

void TbsSkinMDITabsBar::SetShowAddButton(bool Value) {
  if (Value == FShowAddButton) return;
  FShowAddButton = Value;
  Invalidate();
}

void TbsSkinMDITabsBar::SetTabKind(TbsSkinMDITabKind Value) {
  FTabKind = Value;
  if (FIndex != -1) ChangeSkinData();
}

void TbsSkinMDITabsBar::SetDefaultHeight(int Value) {
  FDefaultHeight = Value;
  if (FIndex == -1 && Value > 0) SetHeight(Value);
}

void TbsSkinMDITabsBar::SetDefaultFont(TFont* Value) { FDefaultFont->Assign(Value); }

void TbsSkinMDITabsBar::GetSkinData() {
  TbsSkinControl::GetSkinData();
  Picture = nullptr;
  const TbsDataSkinTabControl* t =
      FIndex != -1 ? dynamic_cast<const TbsDataSkinTabControl*>(FSD->CtrlList[static_cast<std::size_t>(FIndex)].get())
                   : nullptr;
  if (!t) {
    FIndex = -1;
    FBottomOffset = 0;
    return;
  }
  Picture = FSD->ActivePicture(t->PictureIndex);
  TabRect = t->TabRect;
  ActiveTabRect = IsNullRect(t->ActiveTabRect) ? t->TabRect : t->ActiveTabRect;
  MouseInTabRect = IsNullRect(t->MouseInTabRect) ? t->TabRect : t->MouseInTabRect;
  TabsBGRect = t->TabsBGRect;
  TabLeftOffset = t->TabLeftOffset;
  TabRightOffset = t->TabRightOffset;
  FontName = t->FontName;
  FontStyle = t->FontStyle;
  FontHeight = t->FontHeight;
  FontColor = t->FontColor;
  ActiveFontColor = t->FocusFontColor;
  MouseInFontColor = t->MouseInFontColor;
  TabStretchEffect = t->TabStretchEffect;
  CloseButtonRect = t->CloseButtonRect;
  ClosebuttonActiveRect = IsNullRect(t->CloseButtonActiveRect) ? t->CloseButtonRect : t->CloseButtonActiveRect;
  CloseButtonDownRect = IsNullRect(t->CloseButtonDownRect) ? ClosebuttonActiveRect : t->CloseButtonDownRect;
  ButtonTransparent = t->ButtonTransparent;
  ButtonTransparentColor = t->ButtonTransparentColor;
  LTPoint = t->LTPoint;
  RTPoint = t->RTPoint;
  LBPoint = t->LBPoint;
  RBPoint = t->RBPoint;
  SkinRect = t->SkinRect;
  ClRect = t->ClRect;
  TopStretch = t->TopStretch;
  FActiveTabOffset = ActiveTabRect.Height() - TabRect.Height();
  FBottomOffset = ClRect.Top;
  if (!Picture) FIndex = -1;
}

int TbsSkinMDITabsBar::GetCloseSize() {
  if (FIndex == -1 || IsNullRect(CloseButtonRect)) return 14;
  return CloseButtonRect.Width();
}

void TbsSkinMDITabsBar::ChangeSkinData() {
  TbsSkinControl::ChangeSkinData();
  GetSkinData();
  FCloseSize = GetCloseSize();
  if (FIndex != -1 && UseSkinSize)
    SetHeight(FTabKind == bstkButton ? TabRect.Height() : TabRect.Height() + FBottomOffset);
  else if (FDefaultHeight > 0)
    SetHeight(FDefaultHeight);
  for (TbsSkinMenuSpeedButton* b : {FListButton, FHideListButton})
    if (b) b->SetSkinData(FSD);
  Realign();
  Invalidate();
}

void TbsSkinMDITabsBar::AdjustClientRect(TRect& Rect) {
  TbsSkinControl::AdjustClientRect(Rect);
  if (FTabKind == bstkTab && FIndex != -1) Rect.Bottom -= FBottomOffset;
}

// ---- Tabs ---------------------------------------------------------------------------------------

void TbsSkinMDITabsBar::AddTab(TCustomForm* Child) {
  if (!Child) return;
  ObjectList.push_back(std::make_unique<TbsMDITab>(this, Child));
  if (!FListButton) CreateListButton();
  UpdateActiveTab();
  Invalidate();
}

void TbsSkinMDITabsBar::DeleteTab(TCustomForm* Child) {
  if (ActiveTabIndex >= 0 && ActiveTabIndex < TabCount() && Tabs(ActiveTabIndex)->Child.get() == Child) {
    if (OnTabMouseLeave) OnTabMouseLeave(Tabs(ActiveTabIndex));
    ActiveTabIndex = OldTabIndex = -1;
  }
  for (auto it = ObjectList.begin(); it != ObjectList.end(); ++it)
    if ((*it)->Child.get() == Child || !(*it)->Child) {
      ObjectList.erase(it);
      break;
    }
  if (DragIndex >= TabCount()) {
    DragIndex = -1;
    IsDrag = FDown = false;
  }
  if (ObjectList.empty()) {
    RemoveListButton();
    // Nothing is hidden any more either.
    FInVisibleCount = 0;
    RemoveHideListButton();
  }
  Invalidate();
}

void TbsSkinMDITabsBar::UpdateActiveTab() {
  TCustomForm* main = Application->MainForm();
  TCustomForm* active = main ? main->ActiveMDIChild() : nullptr;
  if (!active) return;
  for (auto& t : ObjectList) t->Active = t->Child.get() == active;
  Invalidate();
}

void TbsSkinMDITabsBar::RefreshTab(TCustomForm* Child) {
  bool any = false;
  for (auto& t : ObjectList) any = any || t->Child.get() == Child;
  if (any) Invalidate();
}

int TbsSkinMDITabsBar::GetTabIndex(int X, int Y) {
  for (int i = 0; i < TabCount(); ++i) {
    const TbsMDITab* t = Tabs(i);
    const TRect& r = t->ObjectRect;
    if (t->Visible && X >= r.Left && X <= r.Right && Y >= r.Top && Y <= r.Bottom) return i;
  }
  return -1;
}

TbsMDITab* TbsSkinMDITabsBar::GetTab(int X, int Y) {
  const int i = GetTabIndex(X, Y);
  return i == -1 ? nullptr : Tabs(i);
}

int TbsSkinMDITabsBar::TabWidthAvailable() const { return Width() - (FShowAddButton ? kAddButtonRoom : 0); }

void TbsSkinMDITabsBar::CalcTabRects() {
  const int n = TabCount();
  if (n == 0) {
    FAddButtonRect = {2, Height() / 2 - 8, 16, Height() / 2 + 6};
    return;
  }
  FInVisibleCount = 0;
  const int w = TabWidthAvailable();
  const int th = FTabKind == bstkButton || FIndex == -1 ? Height() : Height() - FBottomOffset;
  const int b = std::min((w - kListButtonWidth) / n, DefaultTabWidth);
  int x = kListButtonWidth;
  const bool minMode = MinTabWidth > 0 && b < MinTabWidth;
  if (minMode) {
    const int fit = std::max(0, (w - 2 * kListButtonWidth) / MinTabWidth);
    for (int i = 0; i < n; ++i) {
      TbsMDITab* t = Tabs(i);
      if (i < fit) {
        t->ObjectRect = {x, 0, x + MinTabWidth, th};
        t->Visible = true;
        x += MinTabWidth;
      } else {
        t->ObjectRect = TRect();
        t->Visible = false;
        ++FInVisibleCount;
      }
    }
  } else {
    for (int i = 0; i < n; ++i) {
      TbsMDITab* t = Tabs(i);
      t->ObjectRect = {x, 0, x + b, th};
      t->Visible = true;
      x += b;
    }
    if (b < DefaultTabWidth) Tabs(n - 1)->ObjectRect.Right = w;
  }
  int lastRight = -1;
  for (int i = 0; i < n; ++i)
    if (Tabs(i)->Visible) lastRight = Tabs(i)->ObjectRect.Right;
  const int left = lastRight == -1 ? 2 : lastRight + 2;
  FAddButtonRect = {left, Height() / 2 - 8, left + 14, Height() / 2 + 6};
  if (IsDrag && DragIndex >= 0 && DragIndex < n) {
    TRect& r = Tabs(DragIndex)->ObjectRect;
    const int limit = minMode ? w - kListButtonWidth : w;
    int dx = TabDX;
    if (r.Left + dx < 0) dx = -r.Left;
    if (r.Right + dx > limit) dx = limit - r.Right;
    OffsetRect(&r, dx, 0);
  }
}

// The tab the dragged one would land on: right of it, the last whose centre lies left of the
// dragged tab's right edge; left of it, the leftmost whose centre lies right of its left edge.
int TbsSkinMDITabsBar::GetMoveIndex() {
  if (DragIndex < 0 || DragIndex >= TabCount() || TabDX == 0) return -1;
  const TRect& d = Tabs(DragIndex)->ObjectRect;
  int found = -1;
  if (TabDX > 0) {
    for (int i = DragIndex + 1; i < TabCount(); ++i) {
      const TbsMDITab* t = Tabs(i);
      if (t->Visible && (t->ObjectRect.Left + t->ObjectRect.Right) / 2 < d.Right) found = i;
    }
  } else {
    for (int i = DragIndex - 1; i >= 0; --i) {
      const TbsMDITab* t = Tabs(i);
      if (t->Visible && (t->ObjectRect.Left + t->ObjectRect.Right) / 2 > d.Left) found = i;
    }
  }
  return found;
}

// ---- Painting -------------------------------------------------------------------------------------

void TbsSkinMDITabsBar::DrawAddButton(TCanvas* Cnvs) {
  if (!FShowAddButton || IsNullRect(FAddButtonRect)) return;
  const TRect& r = FAddButtonRect;
  const TbsDataSkinButtonControl* e = FIndex != -1 ? ButtonControl(FSD, "resizetoolbutton") : nullptr;
  TColor color = clBtnText;
  if (e) {
    const bool down = FAddButtonDown && FAddButtonActive;
    const TRect src = StateRect(*e, FAddButtonActive, down, color);
    TBitmap b;
    b.SetSize(r.Width(), r.Height());
    if (BuildButton(FSD, *e, src, r.Width(), r.Height(), &b)) Cnvs->Draw(r.Left, r.Top, &b);
  } else {
    DrawDefaultFace(Cnvs, r, FAddButtonActive ? TbsDefaultFace::Hot : TbsDefaultFace::Plain);
  }
  DrawSmallArrow(Cnvs, r, color, 5);
}

void TbsSkinMDITabsBar::DrawDropMarker(TCanvas* Cnvs) {
  if (!IsDrag) return;
  const int to = GetMoveIndex();
  if (to == -1) return;
  const TRect& r = Tabs(to)->ObjectRect;
  const int x = TabDX < 0 ? r.Left : r.Right - 1;
  Cnvs->Pen()->SetMode(pmNot);
  for (int dx = -1; dx <= 1; ++dx) {
    Cnvs->MoveTo(x + dx, 0);
    Cnvs->LineTo(x + dx, Height());
  }
  const int y = Height() / 2;
  for (int s : {-1, 1}) {
    for (int k = 2; k <= 5; ++k) {
      Cnvs->MoveTo(x + s * k, y - (k - 1));
      Cnvs->LineTo(x + s * k, y + k);
    }
  }
  Cnvs->Pen()->SetMode(pmCopy);
}

void TbsSkinMDITabsBar::DrawTabs(TBitmap* B) {
  CalcTabRects();
  TCanvas* c = B->Canvas();
  DrawAddButton(c);
  for (int i = 0; i < TabCount(); ++i)
    if (Tabs(i)->Visible && !(IsDrag && i == DragIndex)) Tabs(i)->Draw(c);
  if (IsDrag && DragIndex >= 0 && DragIndex < TabCount()) Tabs(DragIndex)->Draw(c);
  DrawDropMarker(c);
}

void TbsSkinMDITabsBar::DrawDefaultImage(TBitmap* B) {
  TCanvas* c = B->Canvas();
  c->Brush()->SetColor(clBtnFace);
  c->FillRect({0, 0, B->Width(), B->Height()});
  c->Pen()->SetColor(clBtnShadow);
  c->MoveTo(0, B->Height() - 1);
  c->LineTo(B->Width(), B->Height() - 1);
  DrawTabs(B);
}

void TbsSkinMDITabsBar::DrawSkinImage(TBitmap* B) {
  TCanvas* c = B->Canvas();
  const int W = B->Width(), H = B->Height();
  const int tabH = FTabKind == bstkTab ? H - FBottomOffset : H;
  if (FSD->MDITabsTransparent) {
    DrawParentImage(this, c);
  } else if (!IsNullRect(TabsBGRect)) {
    TBitmap col;
    col.SetSize(TabsBGRect.Width(), TabRect.Height());
    col.Canvas()->StretchDraw({0, 0, col.Width(), col.Height()}, Picture);
    col.Canvas()->CopyRect({0, 0, col.Width(), col.Height()}, Picture->Canvas(), TabsBGRect);
    for (int x = 0; x < W; x += std::max(1, TabsBGRect.Width()))
      c->StretchDraw({x, 0, x + TabsBGRect.Width(), tabH}, &col);
  } else {
    c->Brush()->SetColor(FSD->SkinColors()->cBtnFace());
    c->FillRect({0, 0, W, H});
  }
  if (FTabKind == bstkTab && !IsNullRect(SkinRect) && FBottomOffset > 0) {
    // The page frame's top strip along the bottom.
    TRect strip{SkinRect.Left, SkinRect.Top, SkinRect.Right, SkinRect.Top + ClRect.Top};
    TBitmap s;
    CreateHSkinImage(LTPoint.X, SkinRect.Width() - RTPoint.X, &s, Picture, strip, W, FBottomOffset, TopStretch);
    c->Draw(0, H - FBottomOffset, &s);
  }
  DrawTabs(B);
}

void TbsSkinMDITabsBar::Paint() {
  TbsSkinControl::Paint();
  if (FInVisibleCount > 0 && !FHideListButton)
    CreateHideListButton();
  else if (FInVisibleCount == 0 && FHideListButton)
    RemoveHideListButton();
}

void TbsSkinMDITabsBar::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case CM_MOUSELEAVE:
      if (!IsDrag) TestActive(-1, -1);
      break;
    case WM_BSCHECKPARENTBG:
      if (FIndex != -1 && FSD && FSD->MDITabsTransparent) Invalidate();
      break;
    case WM_MOVE:
      TbsSkinControl::WndProc(Message);
      if (Align() == alNone && FIndex != -1 && FSD && FSD->MDITabsTransparent) Invalidate();
      return;
    default:
      break;
  }
  TbsSkinControl::WndProc(Message);
}

// ---- Mouse ----------------------------------------------------------------------------------------

void TbsSkinMDITabsBar::TestActive(int X, int Y) {
  const int i = GetTabIndex(X, Y);
  bool repaint = false;
  if (i != ActiveTabIndex) {
    OldTabIndex = ActiveTabIndex;
    ActiveTabIndex = i;
    if (OldTabIndex >= 0 && OldTabIndex < TabCount() && Tabs(OldTabIndex)->Visible) {
      TbsMDITab* t = Tabs(OldTabIndex);
      t->MouseIn = false;
      repaint = true;
      if (OnTabMouseLeave) OnTabMouseLeave(t);
    }
    if (i != -1) {
      Tabs(i)->MouseIn = true;
      repaint = true;
      if (OnTabMouseEnter) OnTabMouseEnter(Tabs(i));
    }
    if (ShowCloseButtons)
      for (int k = 0; k < TabCount(); ++k)
        if (k != i && Tabs(k)->ButtonMouseIn) {
          Tabs(k)->ButtonMouseIn = false;
          repaint = true;
        }
  }
  if (ShowCloseButtons && i != -1) {
    TbsMDITab* t = Tabs(i);
    const TRect b = Bounds(t->ButtonRect.Left + t->ObjectRect.Left, t->ButtonRect.Top + t->ObjectRect.Top,
                           t->ButtonRect.Width(), t->ButtonRect.Height());
    const bool in = X >= b.Left && X < b.Right && Y >= b.Top && Y < b.Bottom;
    if (in != t->ButtonMouseIn) {
      t->ButtonMouseIn = in;
      repaint = true;
    }
  }
  if (FShowAddButton) {
    const bool in = X >= FAddButtonRect.Left && X < FAddButtonRect.Right && Y >= FAddButtonRect.Top &&
                    Y < FAddButtonRect.Bottom;
    if (in != FAddButtonActive) {
      FAddButtonActive = in;
      repaint = true;
    }
  }
  if (repaint) Invalidate();
}

void TbsSkinMDITabsBar::ShowChild(TCustomForm* Child) {
  if (!Child) return;
  TComponentRef<TCustomForm> c(Child);
  if (TbsSkinForm* sf = FindSkinForm(Child); sf && sf->WindowState() == wsMinimized) sf->SetWindowState(wsNormal);
  if (c) c->Show();
}

void TbsSkinMDITabsBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TComponentRef<TControl> self(this);
  TbsSkinControl::MouseDown(Button, Shift, X, Y);
  if (!self) return;
  TestActive(X, Y);
  const int i = GetTabIndex(X, Y);
  TbsMDITab* tab = i == -1 ? nullptr : Tabs(i);
  if (Button == mbLeft) {
    if (tab) {
      TComponentRef<TCustomForm> child(tab->Child.get());
      ShowChild(child);
      if (!self) return;
      FDown = true;
      if (MoveTabs) DragIndex = i;
      DX = X;
      TabDX = 0;
      if (Shift.Contains(ssDouble) && DblClickChildMove && child) {
        if (TbsSkinForm* sf = FindSkinForm(child); sf && sf->WindowState() == wsNormal)
          child->SetBounds(0, 0, child->Width(), child->Height());
      }
      if (!self) return;
      if (OnTabMouseDown && i < TabCount()) OnTabMouseDown(Button, Shift, Tabs(i));
      if (!self || i >= TabCount()) return;
      tab = Tabs(i);
      if (ShowCloseButtons && tab->ButtonMouseIn) {
        FDown = false;
        DragIndex = -1;
        tab->ButtonMouseDown = true;
        Invalidate();
      }
    }
    if (FShowAddButton && FAddButtonActive) {
      FAddButtonDown = true;
      Invalidate();
    }
  } else if (Button == mbRight && tab) {
    TbsSkinForm* childSF = FindSkinForm(tab->Child.get());
    TbsSkinForm* barSF = SkinForm();
    if (SupportChildMenus && childSF && barSF) {
      POINT p;
      GetCursorPos(&p);
      TMenuItem* items = childSF->GetSysMenuItems();
      barSF->SkinMenuOpen();
      TbsSkinData* sd = barSF->MenusSkinData() ? barSF->MenusSkinData() : barSF->SkinData();
      barSF->SkinMenu()->Popup(Parent(), sd, 0, {p.X, p.Y, p.X, p.Y}, items, false);
      if (!barSF->SkinMenu()->Visible()) barSF->SkinMenuClose();
    }
    if (self && OnTabMouseDown && i < TabCount()) OnTabMouseDown(Button, Shift, Tabs(i));
  }
}

void TbsSkinMDITabsBar::MouseMove(TShiftState Shift, int X, int Y) {
  TComponentRef<TControl> self(this);
  TbsSkinControl::MouseMove(Shift, X, Y);
  if (!self) return;
  if (FDown && MoveTabs && DragIndex != -1) {
    if (!IsDrag && X != DX) IsDrag = true;
    if (IsDrag) {
      TabDX = X - DX;
      Invalidate();
      return;
    }
  }
  if (!IsDrag) TestActive(X, Y);
}

void TbsSkinMDITabsBar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TComponentRef<TControl> self(this);
  TbsSkinControl::MouseUp(Button, Shift, X, Y);
  if (!self) return;
  FDown = false;
  if (IsDrag) {
    CalcTabRects();
    const int to = GetMoveIndex();
    if (to != -1 && to != DragIndex) {
      auto moved = std::move(ObjectList[static_cast<std::size_t>(DragIndex)]);
      ObjectList.erase(ObjectList.begin() + DragIndex);
      ObjectList.insert(ObjectList.begin() + to, std::move(moved));
    }
    IsDrag = false;
    DragIndex = -1;
    TabDX = 0;
    Invalidate();
  } else {
    DragIndex = -1;
    if (TbsMDITab* t = GetTab(X, Y); t && OnTabMouseUp) OnTabMouseUp(Button, Shift, t);
    if (!self) return;
  }
  if (FShowAddButton && FAddButtonDown && FAddButtonActive) {
    FAddButtonDown = false;
    Invalidate();
    if (OnAddButtonClick) OnAddButtonClick(this);
    if (!self) return;
  }
  FAddButtonDown = false;
  if (ShowCloseButtons && Button == mbLeft) {
    // Only a press that began on this close button closes: the end of a drag never does.
    TestActive(X, Y);
    TComponentRef<TCustomForm> close;
    for (auto& t : ObjectList) {
      if (t->ButtonMouseDown && t->ButtonMouseIn && t->Visible) close = t->Child.get();
      t->ButtonMouseDown = false;
    }
    Invalidate();
    if (close) close->Close();
  }
}

// ---- List buttons and menus -----------------------------------------------------------------------

TbsSkinMenuSpeedButton* TbsSkinMDITabsBar::MakeListButton(TbsSkinPopupMenu*& AMenu, TAlign AAlign, int AArrowType,
                                                          bool AHidden) {
  AMenu = AMenu ? AMenu : TComponent::Create<TbsSkinPopupMenu>(this);
  auto* b = TComponent::Create<TbsSkinMenuSpeedButton>(this);
  b->SetWidth(kListButtonWidth);
  b->SetAlign(AAlign);
  b->SetSkinDataName("resizetoolbutton");
  b->SetSkinData(FSD);
  b->FDrawStandardArrow = true;
  b->FArrowType = AArrowType;
  b->SetSkinPopupMenu(AMenu);
  b->OnShowTrackMenu = [this, AHidden](TObject*) { FillListMenu(AHidden); };
  b->SetParent(this);
  return b;
}

void TbsSkinMDITabsBar::CreateListButton() {
  if (!FListButton) FListButton = MakeListButton(FListMenu, alLeft, 4, false);
}

void TbsSkinMDITabsBar::RemoveListButton() { delete std::exchange(FListButton, nullptr); }

void TbsSkinMDITabsBar::CreateHideListButton() {
  if (!FHideListButton) FHideListButton = MakeListButton(FHideListMenu, alRight, 2, true);
}

void TbsSkinMDITabsBar::RemoveHideListButton() { delete std::exchange(FHideListButton, nullptr); }

void TbsSkinMDITabsBar::FillListMenu(bool AHidden) {
  TbsSkinPopupMenu* menu = AHidden ? FHideListMenu : FListMenu;
  if (!menu) return;
  menu->SetSkinData(FSD);
  if (TbsSkinForm* sf = SkinForm()) menu->SetSkinComponent(sf);
  menu->Items()->Clear();
  for (auto& t : ObjectList) {
    if (!t->Child || (AHidden && t->Visible)) continue;
    auto* item = TComponent::Create<TMenuItem>(this);
    try {
      item->SetName(t->Child->Name() + (AHidden ? kBarHideItemSuffix : kBarItemSuffix));
    } catch (...) {
      // An unnamed or repeated child keeps an unnamed item: a click still finds no one else.
    }
    item->SetCaption(t->Child->Caption());
    item->SetRadioItem(true);
    item->SetGroupIndex(0);
    item->SetChecked(t->Active);
    item->OnClick = [this, AHidden](TObject* Sender) { ListItemClick(Sender, AHidden); };
    menu->Items()->Add(item);
  }
}

void TbsSkinMDITabsBar::ListItemClick(TObject* Sender, bool AHidden) {
  auto* item = dynamic_cast<TMenuItem*>(Sender);
  TbsSkinForm* sf = SkinForm();
  if (!item || !sf) return;
  const String suffix = AHidden ? kBarHideItemSuffix : kBarItemSuffix;
  String name = item->Name();
  if (!EndsWith(name, suffix)) return;
  name.resize(name.size() - suffix.size());
  TCustomForm* form = sf->Form();
  std::vector<TComponentRef<TCustomForm>> hits;
  for (int i = 0; i < form->MDIChildCount(); ++i)
    if (form->MDIChildren(i)->Name() == name) hits.emplace_back(form->MDIChildren(i));
  for (auto& c : hits) ShowChild(c);
}

}  // namespace skin
