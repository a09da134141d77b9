// TbsSkinPopupWindow: items, size, placement, painting and showing of one menu level.

#include <algorithm>

#include "platform/gfx/Gdi.h"
#include "platform/gfx/GdiText.h"
#include "platform/sys/Clock.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Window.h"
#include "skin/core/bsGlyphs.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinImage.h"
#include "skin/core/bsSkinObjects.h"
#include "skin/core/bsSkinSections.h"
#include "skin/core/bsSkinStrings.h"
#include "skin/core/bsTextDraw.h"
#include "skin/core/bsWindowManager.h"
#include "skin/forms/bsSkinMenus.h"

namespace skin {

using namespace pl;

namespace {

// The first menu-item object of a loaded skin, else null.
TbsDataSkinMenuItem* FirstMenuItemObject(TbsSkinData* SD) {
  if (!SD || SD->Empty) return nullptr;
  for (auto& o : SD->ObjectList)
    if (auto* mi = dynamic_cast<TbsDataSkinMenuItem*>(o.get())) return mi;
  return nullptr;
}

}  // namespace

TbsSkinPopupWindow::TbsSkinPopupWindow(TComponent* AOwner, TbsSkinMenu* AParentMenu, TbsDataSkinPopupWindow* AData)
    : TCustomControl(AOwner), ParentMenu(AParentMenu) {
  TControlStyle style = ControlStyle();
  style.Include(csAcceptsControls);
  style.Include(csNoDesignVisible);
  style.Include(csReplicatable);
  SetControlStyle(style);
  SetVisible(false);
  MouseTimer = TComponent::Create<TTimer>(this);
  MouseTimer->SetEnabled(false);
  MouseTimer->SetInterval(50);
  MouseTimer->OnTimer = [this](TObject* s) { MouseTimerProc(s); };
  MorphTimer = TComponent::Create<TTimer>(this);
  MorphTimer->SetEnabled(false);
  MorphTimer->SetInterval(20);
  MorphTimer->OnTimer = [this](TObject* s) { MorphTimerProc(s); };
  // A skin whose window picture is missing, or that has no menu-item object to size the items
  // by, cannot be laid out: such a window takes the default look.
  TbsSkinData* sd = ParentMenu ? ParentMenu->SkinData : nullptr;
  if (AData && AData->WindowPictureIndex != -1 && sd && !sd->Empty) {
    TBitmap* pic = sd->ActivePicture(AData->WindowPictureIndex);
    if (pic && !pic->Empty() && FirstMenuItemObject(sd)) {
      PW = AData;
      SD = sd;
      WindowPicture = pic;
      if (AData->MaskPictureIndex != -1) MaskPicture = sd->ActivePicture(AData->MaskPictureIndex);
    }
  }
}

TbsSkinPopupWindow::~TbsSkinPopupWindow() {
  if (HandleAllocated() && FScrollTimer) KillTimer(Handle(), 1);
  ItemList.clear();
  FPaintBuffer.reset();
}

void TbsSkinPopupWindow::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  Params.Style = WS_POPUP;
  // The window never takes the activation: the layer needs the no-activate bit for that.
  Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
  Params.WndParent = HWND();
  Params.WindowClassStyle |= CS_SAVEBITS;
  if (IsWindowsXPOrLater()) Params.WindowClassStyle |= CS_DROPSHADOW;
}

void TbsSkinPopupWindow::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_MOUSEACTIVATE:
      Message.Result = MA_NOACTIVATE;
      return;
    case WM_ERASEBKGND:
      // The paint step composes the whole window at once.
      Message.Result = 1;
      return;
    case WM_TIMER:
      TCustomControl::WndProc(Message);
      if (Message.WParam != 1) return;
      if (ScrollCode == 1) {
        if (CanScroll(1))
          ScrollUp(false);
        else
          StopScroll();
      } else if (ScrollCode == 2) {
        if (CanScroll(2))
          ScrollDown(false);
        else
          StopScroll();
      }
      return;
    default:
      TCustomControl::WndProc(Message);
  }
}

void TbsSkinPopupWindow::PaintWindow(HDC DC) { PaintMenu(DC); }

// ---- Items and size --------------------------------------------------------------------------

int TbsSkinPopupWindow::GetItemHeight() {
  if (ParentMenu->UseSkinSize() && DSMI) return MenuRectHeight(DSMI->SkinRect);
  return ParentMenu->DefaultMenuItemHeight();
}

int TbsSkinPopupWindow::ItemHeight(TbsSkinMenuItem* Item) {
  const bool separator = IsMenuSeparator(Item->MenuItem);
  if (Skinned()) return separator ? MenuRectHeight(DSMI->DividerRect) : GetItemHeight();
  return separator ? 4 : ParentMenu->DefaultMenuItemHeight();
}

void TbsSkinPopupWindow::CreateItems2(TMenuItem* AItem, TMenuItem* AItem2, int StartIndex) {
  DSMI = Skinned() ? FirstMenuItemObject(SD) : nullptr;
  HandleNeeded();
  TFont* f = Canvas()->Font();
  if (Skinned() && ParentMenu->UseSkinFont()) {
    f->SetHeight(DSMI->FontHeight);
    f->SetStyle(DSMI->FontStyle);
    f->SetName(DSMI->FontName);
  } else {
    f->Assign(ParentMenu->DefaultMenuItemFont());
  }
  TbsSkinData* msd = ParentMenu->SkinData;
  f->SetCharset(msd && msd->ResourceStrData() ? msd->ResourceStrData()->CharSet
                                              : ParentMenu->DefaultMenuItemFont()->Charset());
  TMenu* M = AItem->GetParentMenu();
  if (M && M->AutoLineReduction() == maAutomatic) AItem->RethinkLines();
  ImgL = M ? M->Images() : nullptr;
  const auto add = [this](TMenuItem* parent, int from) {
    for (int i = std::max(0, from); i < parent->Count(); ++i) {
      TMenuItem* sub = parent->Items(i);
      if (!sub->Visible()) continue;
      sub->InitiateAction();
      ItemList.push_back(std::make_unique<TbsSkinMenuItem>(this, sub, DSMI));
    }
  };
  add(AItem, StartIndex);
  if (AItem2) add(AItem2, StartIndex - AItem->Count());
  SizeWindow();
  const int W = Width(), H = Height();
  if (Skinned()) {
    const int PicW = WindowPicture->Width(), PicH = WindowPicture->Height();
    NewLTPoint = PW->LTPoint;
    NewRTPoint = {W - (PicW - PW->RTPoint.X), PW->RTPoint.Y};
    NewLBPoint = {PW->LBPoint.X, H - (PicH - PW->LBPoint.Y)};
    NewRBPoint = {W - (PicW - PW->RBPoint.X), H - (PicH - PW->RBPoint.Y)};
    NewItemsRect = {PW->ItemsRect.Left, PW->ItemsRect.Top, W - (PicW - PW->ItemsRect.Right),
                    H - (PicH - PW->ItemsRect.Bottom)};
  } else {
    NewItemsRect = {2, 2, W - 2, H - 2};
  }
  ArrangeItems();
  if (Skinned() && MaskPicture && !MaskPicture->Empty()) {
    HRGN rgn;
    CreateSkinRegion(rgn, PW->LTPoint, PW->RTPoint, PW->LBPoint, PW->RBPoint, PW->ItemsRect, NewLTPoint, NewRTPoint,
                     NewLBPoint, NewRBPoint, NewItemsRect, MaskPicture, W, H);
    // The window takes the region (and frees the one it had).
    SetWindowRgn(Handle(), rgn, TRUE);
    FRgn = rgn;
  }
}

void TbsSkinPopupWindow::SizeWindow() {
  VisibleStartIndex = 0;
  VisibleCount = ItemCount();
  Scroll = Scroll2 = false;
  TCanvas* c = Canvas();
  int T = 0;
  for (auto& item : ItemList) {
    String text = item->MenuItem->Caption();
    if (item->MenuItem->ShortCut() != 0) text += "  " + ShortCutToText(item->MenuItem->ShortCut());
    TRect r{0, 0, 0, 0};
    DrawWideText(c, text, r, DT_CALCRECT);
    T = std::max(T, r.Right + 2);
  }
  GlyphWidth = ImgL ? ImgL->Width() + 5 : 19;
  int w = T + GlyphWidth + 19;
  const int PicW = Skinned() ? WindowPicture->Width() : 0, PicH = Skinned() ? WindowPicture->Height() : 0;
  if (Skinned())
    w += PicW - MenuRectWidth(PW->ItemsRect) + DSMI->TextRct.Left +
         (MenuRectWidth(DSMI->SkinRect) - DSMI->TextRct.Right);
  else
    w += 10;
  const int frame = Skinned() ? PicH - MenuRectHeight(PW->ItemsRect) : (FJoined ? 6 : 4);
  int h;
  const int limit = ParentMenu->MaxMenuItemsInWindow;
  if (limit > 0 && limit < ItemCount()) {
    h = limit * (Skinned() ? GetItemHeight() : ParentMenu->DefaultMenuItemHeight()) + frame + 20;
    Scroll = Scroll2 = true;
  } else {
    h = frame;
    for (auto& item : ItemList) h += ItemHeight(item.get());
  }
  const TRect& WA = ParentMenu->WorkArea;
  if (h > MenuRectHeight(WA)) {
    h = MenuRectHeight(WA);
    Scroll = true;
  }
  SetBounds(Left(), Top(), w, h);
}

void TbsSkinPopupWindow::ArrangeItems() {
  int top = NewItemsRect.Top + (Scroll ? 10 : 0);
  const int limit = NewItemsRect.Bottom - (Scroll ? 10 : 0);
  VisibleCount = 0;
  for (int i = VisibleStartIndex; i < ItemCount(); ++i) {
    TbsSkinMenuItem* item = ItemList[i].get();
    const int h = ItemHeight(item);
    item->ObjectRect = {NewItemsRect.Left, top, NewItemsRect.Right, top + h};
    top += h;
    if (top > limit) break;
    item->FVisible = true;
    ++VisibleCount;
  }
  if (Scroll)
    for (int i = 0; i < ItemCount(); ++i)
      if (i < VisibleStartIndex || i >= VisibleStartIndex + VisibleCount) ItemList[i]->FVisible = false;
}

// ---- Placement and showing -------------------------------------------------------------------

void TbsSkinPopupWindow::Place(const TRect& R, bool PopupByItem, bool PopupUp) {
  const TRect& WA = ParentMenu->WorkArea;
  const int W = Width(), H = Height(), IT = NewItemsRect.Top;
  const bool upperHalf = R.Top < WA.Top + MenuRectHeight(WA) / 2;
  bool beside = false;
  const bool cut = Scroll && !Scroll2;
  int Y;
  if (cut) {
    Y = WA.Top;
  } else if (PopupByItem) {
    if (R.Top - IT + H <= WA.Bottom)
      Y = R.Top - IT;
    else if (upperHalf)
      Y = WA.Bottom - H;
    else
      Y = std::max(WA.Top, R.Bottom - H + IT);
  } else if (PopupUp) {
    if (R.Top - H >= WA.Top) {
      Y = R.Top - H;
    } else if (upperHalf) {
      if (R.Bottom + H <= WA.Bottom) {
        Y = R.Bottom;
      } else {
        Y = WA.Bottom - H;
        beside = true;
      }
    } else {
      Y = WA.Top;
      beside = true;
    }
  } else if (R.Bottom + H <= WA.Bottom) {
    Y = R.Bottom;
  } else if (upperHalf) {
    Y = WA.Bottom - H;
    beside = true;
  } else if (R.Top - H >= WA.Top) {
    Y = R.Top - H;
  } else {
    Y = WA.Top;
    beside = true;
  }
  int X;
  if (PopupByItem || cut || beside) {
    X = R.Right + W + 1 <= WA.Right ? R.Right + 1 : R.Left - W - 1;
  } else {
    X = R.Left;
    if (R.Left + W > WA.Right)
      X = WA.Right - W;
    else if (R.Left < WA.Left)
      X = WA.Left;
  }
  ShowX = X;
  ShowY = Y;
}

void TbsSkinPopupWindow::Show(TRect R, TMenuItem* AItem, int StartIndex, bool PopupByItem, bool PopupUp) {
  FJoined = false;
  DoShow(R, AItem, nullptr, StartIndex, PopupByItem, PopupUp);
}

void TbsSkinPopupWindow::Show2(TRect R, TMenuItem* AItem, TMenuItem* AItem2, int StartIndex, bool PopupByItem,
                               bool PopupUp) {
  FJoined = true;
  DoShow(R, AItem, AItem2, StartIndex, PopupByItem, PopupUp);
}

void TbsSkinPopupWindow::DoShow(const TRect& R, TMenuItem* AItem, TMenuItem* AItem2, int StartIndex,
                                bool PopupByItem, bool PopupUp) {
  const bool layered = IsWindows2000OrLater() && ParentMenu->AlphaBlend;
  const bool fade = layered && ParentMenu->AlphaBlendAnimation && ParentMenu->First();
  if (fade) Application->ProcessMessages();
  CreateItems2(AItem, AItem2, StartIndex);
  Place(R, PopupByItem, PopupUp);
  const int target = ParentMenu->AlphaBlendValue;
  if (layered) {
    SetWindowLong(Handle(), GWL_EXSTYLE, GetWindowLong(Handle(), GWL_EXSTYLE) | WS_EX_LAYERED);
    SetWindowAlpha(Handle(), fade ? 0 : target);
  }
  SetBounds(ShowX, ShowY, Width(), Height());
  SetWindowPos(Handle(), HWND_TOPMOST, ShowX, ShowY, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  SetVisible(true);
  if (fade) {
    // Blocks the thread for the fade, as the form's own fade does.
    const int step = std::max(1, target / 15);
    int alpha = 0;
    std::uint32_t last = GetTickCount() - 6;
    while (alpha < target) {
      const std::uint32_t now = GetTickCount();
      if (now - last > 5) {
        alpha = std::min(target, alpha + step);
        SetWindowAlpha(Handle(), alpha);
        last = now;
      }
    }
  }
  MouseTimer->SetEnabled(true);
  ActiveItem = -1;
  for (int i = 0; i < ItemCount(); ++i) {
    if (!Selectable(i)) continue;
    ItemList[i]->WaitCommand = true;
    ActiveItem = i;
    ItemList[i]->MouseEnter(true);
    break;
  }
}

void TbsSkinPopupWindow::Hide() {
  if (HandleAllocated())
    SetWindowPos(Handle(), HWND(), 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
  MouseTimer->SetEnabled(false);
  MorphTimer->SetEnabled(false);
  if (FScrollTimer && HandleAllocated()) KillTimer(Handle(), 1);
  FScrollTimer = false;
  SetVisible(false);
}

void TbsSkinPopupWindow::HideSubMenus() {
  const int index = ParentMenu->GetPopupIndex(this);
  if (index + 1 < static_cast<int>(ParentMenu->FPopupList.size())) ParentMenu->CloseMenu(index + 1);
  for (auto& item : ItemList) {
    if (!item->Down) continue;
    item->Down = false;
    if (item->EnableAnimation() && !item->MI->InActiveAnimation) {
      item->CurrentFrame = 0;
      item->Draw(Canvas());
    } else {
      item->ReDraw();
    }
  }
}

bool TbsSkinPopupWindow::Selectable(int Index) {
  TMenuItem* m = ItemList[Index]->MenuItem;
  return m->Enabled() && !IsMenuSeparator(m);
}

// ---- Painting --------------------------------------------------------------------------------

void TbsSkinPopupWindow::CreateWindowImage(TBitmap* B, bool AFillItemsArea) {
  const int W = Width(), H = Height();
  if (Skinned()) {
    const int PicW = WindowPicture->Width(), PicH = WindowPicture->Height();
    CreateSkinImage2(PW->LTPoint, PW->RTPoint, PW->LBPoint, PW->RBPoint, PW->ItemsRect, NewLTPoint, NewRTPoint,
                     NewLBPoint, NewRBPoint, NewItemsRect, B, WindowPicture, {0, 0, PicW, PicH}, W, H,
                     AFillItemsArea, PW->LeftStretch, PW->TopStretch, PW->RightStretch, PW->BottomStretch,
                     PW->StretchEffect, PW->StretchType);
    return;
  }
  B->SetSize(W, H);
  TCanvas* c = B->Canvas();
  const int G = ImgL ? GlyphWidth + 2 : 21;
  c->Brush()->SetColor(clBtnFace);
  c->FillRect({0, 0, G, H});
  c->Brush()->SetColor(clWindow);
  c->FillRect({G, 0, W, H});
  c->Brush()->SetColor(clBtnShadow);
  c->FrameRect({0, 0, W, H});
  c->Brush()->SetColor(clWindow);
  c->FrameRect({1, 1, W - 1, H - 1});
}

void TbsSkinPopupWindow::DrawItemsBackground(TCanvas* Canvas, const TRect& R) {
  if (!SD || MenuRectWidth(R) <= 0 || MenuRectHeight(R) <= 0) return;
  int index = SD->GetIndex("menuitem");
  if (index == -1) index = SD->GetIndex("MENUITEM");
  if (index == -1) return;
  auto* obj = dynamic_cast<TbsDataSkinMenuItem*>(SD->ObjectList[index].get());
  if (!obj) return;
  TBitmap b;
  if (DSMI && DSMI->InActiveTransparent && FPaintBuffer) {
    b.SetSize(MenuRectWidth(R), MenuRectHeight(R));
    b.Canvas()->CopyRect({0, 0, b.Width(), b.Height()}, FPaintBuffer->Canvas(), R);
  } else {
    TBitmap* pic = SD->ActivePicture(obj->ActivePictureIndex);
    if (!pic || IsNullRect(obj->SkinRect)) return;
    CreateHSkinImage(obj->ItemLO, obj->ItemRO, &b, pic, obj->SkinRect, MenuRectWidth(R), 0,
                     obj->InActiveStretchEffect);
    b.SetHeight(MenuRectHeight(R));
  }
  Canvas->Draw(R.Left, R.Top, &b);
}

void TbsSkinPopupWindow::DrawUpMarker(TCanvas* Canvas) {
  TRect r;
  TColor color;
  if (Skinned()) {
    r = {NewItemsRect.Left, NewItemsRect.Top, NewItemsRect.Right, NewItemsRect.Top + 10};
    DrawItemsBackground(Canvas, r);
    color = static_cast<TColor>(ScrollCode == 1 ? PW->ScrollMarkerActiveColor : PW->ScrollMarkerColor);
  } else {
    r = {3, 3, Width() - 3, 13};
    color = ScrollCode == 1 ? clBtnText : clBtnShadow;
  }
  DrawSmallArrow(Canvas, r, color, bsArrowUp);
}

void TbsSkinPopupWindow::DrawDownMarker(TCanvas* Canvas) {
  TRect r;
  TColor color;
  if (Skinned()) {
    r = {NewItemsRect.Left, NewItemsRect.Bottom - 10, NewItemsRect.Right, NewItemsRect.Bottom};
    DrawItemsBackground(Canvas, r);
    color = static_cast<TColor>(ScrollCode == 2 ? PW->ScrollMarkerActiveColor : PW->ScrollMarkerColor);
  } else {
    r = {3, Height() - 10, Width() - 3, Height() - 3};
    color = ScrollCode == 2 ? clBtnText : clBtnShadow;
  }
  DrawSmallArrow(Canvas, r, color, bsArrowDown);
}

void TbsSkinPopupWindow::PaintMenu(HDC DC) {
  if (Width() <= 0 || Height() <= 0) return;
  TCanvas canvas;
  canvas.SetHandle(DC);
  TBitmap B;
  CreateWindowImage(&B, Scroll);
  if (Skinned() && DSMI && DSMI->InActiveTransparent) {
    FPaintBuffer = std::make_unique<TBitmap>();
    CreateWindowImage(FPaintBuffer.get(), true);
  }
  int lastBottom = -1;
  for (int i = VisibleStartIndex; i < VisibleStartIndex + VisibleCount && i < ItemCount(); ++i) {
    ItemList[i]->Draw(B.Canvas());
    lastBottom = ItemList[i]->ObjectRect.Bottom;
  }
  if (Scroll) {
    DrawUpMarker(B.Canvas());
    DrawDownMarker(B.Canvas());
    if (lastBottom != -1 && lastBottom < NewItemsRect.Bottom - 10)
      DrawItemsBackground(B.Canvas(), {NewItemsRect.Left, lastBottom, NewItemsRect.Right, NewItemsRect.Bottom - 10});
  }
  canvas.Draw(0, 0, &B);
  canvas.SetHandle(HDC());
}

void TbsSkinPopupWindow::RepaintMenu() {
  if (HandleAllocated() && Visible()) PaintMenu(Canvas()->Handle());
}

}  // namespace skin
