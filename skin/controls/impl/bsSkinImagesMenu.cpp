// The images menu: items, opening and closing, the popup window's layout, placement, input and
// painting.
#include "skin/controls/bsSkinImagesMenu.h"

#include <algorithm>

#include "platform/core/Threads.h"
#include "platform/gfx/GdiText.h"
#include "platform/sys/Clock.h"
#include "platform/win/Input.h"
#include "platform/win/Window.h"
#include "skin/core/bsSkinButtonElements.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinHint.h"
#include "skin/core/bsSkinImage.h"
#include "skin/core/bsSkinObjects.h"
#include "skin/core/bsSkinSections.h"
#include "skin/core/bsSkinStrings.h"
#include "skin/core/bsUtils.h"
#include "skin/core/bsWindowManager.h"

namespace skin {

using namespace pl;

namespace {

// The built-in cell frame: border, pressed fill, hover fill.
constexpr TColor kFrameColor = 12020539, kDownColor = 14990498, kHotColor = 15979713;

bool UsableSkin(const TbsSkinData* SD) { return SD && !SD->Empty; }

// The "menuitembutton" element, else "resizebutton"; null when neither is a button element.
const TbsDataSkinButtonControl* CellElement(const TbsSkinData* SD) {
  return UsableSkin(SD) ? FindButtonElement(*SD, {"menuitembutton", "resizebutton"}) : nullptr;
}

const TbsDataSkinLabelControl* LabelElement(const TbsSkinData* SD) {
  if (!UsableSkin(SD)) return nullptr;
  const int i = SD->GetControlIndex("label");
  return i == -1 ? nullptr : dynamic_cast<const TbsDataSkinLabelControl*>(SD->CtrlList[i].get());
}

const TbsDataSkinMenuItem* MenuItemObject(const TbsSkinData* SD) {
  if (!UsableSkin(SD)) return nullptr;
  int i = SD->GetIndex("menuitem");
  if (i == -1) i = SD->GetIndex("MENUITEM");
  return i == -1 ? nullptr : dynamic_cast<const TbsDataSkinMenuItem*>(SD->ObjectList[i].get());
}

}  // namespace

// ---- Items ----------------------------------------------------------------------------------------

void TbsImagesMenuItem::Assign(TPersistent* Source) {
  if (auto* src = dynamic_cast<TbsImagesMenuItem*>(Source)) {
    SetImageIndex(src->FImageIndex);
    SetCaption(src->FCaption);
    Button = src->Button;
    Hint = src->Hint;
    return;
  }
  TCollectionItem::Assign(Source);
}

TbsImagesMenuItems::TbsImagesMenuItems(TbsSkinImagesMenu* AImagesMenu)
    : TCollection(TCollection::ItemClass<TbsImagesMenuItem>(), AImagesMenu), ImagesMenu(AImagesMenu) {}

TbsImagesMenuItem* TbsImagesMenuItems::Items(int Index) const {
  return static_cast<TbsImagesMenuItem*>(TCollection::Items(Index));
}

TbsImagesMenuItem* TbsImagesMenuItems::Add() { return static_cast<TbsImagesMenuItem*>(TCollection::Add()); }

// ---- The menu ---------------------------------------------------------------------------------------

TbsSkinImagesMenu::TbsSkinImagesMenu(TComponent* AOwner)
    : TComponent(AOwner), FImagesItems(std::make_unique<TbsImagesMenuItems>(this)), FDefaultFont(NewDefaultSkinFont()) {}

TbsSkinImagesMenu::~TbsSkinImagesMenu() {
  RemoveQueued(this);
  delete FClosedWindow;
  delete FPopupWindow;
  if (FImages) FImages->RemoveFreeNotification(this);
  if (FSkinData) FSkinData->RemoveFreeNotification(this);
  if (FSkinHint) FSkinHint->RemoveFreeNotification(this);
}

void TbsSkinImagesMenu::SetImages(TCustomImageList* Value) {
  if (FImages) FImages->RemoveFreeNotification(this);
  FImages = Value;
  if (FImages) FImages->FreeNotification(this);
}

void TbsSkinImagesMenu::SetImagesItems(TbsImagesMenuItems* Value) { FImagesItems->Assign(Value); }

void TbsSkinImagesMenu::SetColumnsCount(int Value) {
  if (Value >= 1 && Value <= 50) FColumnsCount = Value;
}

void TbsSkinImagesMenu::SetSkinData(TbsSkinData* Value) {
  if (FSkinData) FSkinData->RemoveFreeNotification(this);
  FSkinData = Value;
  if (FSkinData) FSkinData->FreeNotification(this);
}

void TbsSkinImagesMenu::SetSkinHint(TbsSkinHint* Value) {
  if (FSkinHint) FSkinHint->RemoveFreeNotification(this);
  FSkinHint = Value;
  if (FSkinHint) FSkinHint->FreeNotification(this);
}

void TbsSkinImagesMenu::SetDefaultFont(TFont* Value) { FDefaultFont->Assign(Value); }

TbsImagesMenuItem* TbsSkinImagesMenu::SelectedItem() const {
  return ItemIndex >= 0 && ItemIndex < FImagesItems->Count() ? FImagesItems->Items(ItemIndex) : nullptr;
}

void TbsSkinImagesMenu::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FImages) FImages = nullptr;
  if (AComponent == FSkinData) FSkinData = nullptr;
  if (AComponent == FSkinHint) FSkinHint = nullptr;
}

void TbsSkinImagesMenu::Popup(int X, int Y) { PopupFromRect({X, Y, X, Y}); }

void TbsSkinImagesMenu::PopupFromRect(const TRect& R) {
  if (FPopupWindow) FPopupWindow->Hide(false);
  if (OnMenuPopup) OnMenuPopup(this);
  // Nothing to lay out without images or without items.
  if (!FImages || FImages->Count() == 0 || FImagesItems->Count() == 0) return;
  FOldItemIndex = ItemIndex;
  FPopupWindow = new TbsSkinImagesMenuPopupWindow(this);
  FPopupWindow->Show(R);
}

void TbsSkinImagesMenu::Hide() {
  if (FPopupWindow) FPopupWindow->Hide(false);
}

void TbsSkinImagesMenu::CloseUp(bool AProcessEvents) {
  // The window is inside one of its own handlers: it goes once that message is done.
  if (TbsSkinImagesMenuPopupWindow* w = FPopupWindow) {
    FPopupWindow = nullptr;
    delete FClosedWindow;
    FClosedWindow = w;
    Queue(
        [this, w] {
          if (FClosedWindow != w) return;
          FClosedWindow = nullptr;
          delete w;
        },
        this);
  }
  if (OnInternalMenuClose) OnInternalMenuClose(this);
  if (OnMenuClose) OnMenuClose(this);
  if (!AProcessEvents || ItemIndex == -1) return;
  if (TbsImagesMenuItem* item = SelectedItem(); item && item->OnClick) item->OnClick(this);
  if (OnItemClick) OnItemClick(this);
  if (ItemIndex != FOldItemIndex) {
    if (OnInternalChange) OnInternalChange(this);
    if (OnChange) OnChange(this);
  }
}

// ---- The popup window: layout -----------------------------------------------------------------------

TbsSkinImagesMenuPopupWindow::TbsSkinImagesMenuPopupWindow(TbsSkinImagesMenu* AOwner)
    : TCustomControl(nullptr), ImagesMenu(AOwner) {
  SetVisible(false);
}

TbsSkinImagesMenuPopupWindow::~TbsSkinImagesMenuPopupWindow() {
  if (FFiltering) {
    Application->OnMessage = OldAppMessage;
    FFiltering = false;
  }
  if (HandleAllocated() && GetCapture() == Handle()) ReleaseCapture();
}

void TbsSkinImagesMenuPopupWindow::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  Params.Style = WS_POPUP;
  Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
  Params.WndParent = HWND();
  Params.WindowClassStyle |= CS_SAVEBITS;
  if (IsWindowsXPOrLater()) Params.WindowClassStyle |= CS_DROPSHADOW;
}

bool TbsSkinImagesMenuPopupWindow::CheckSkinSupport() {
  const TbsSkinData* sd = ImagesMenu->SkinData();
  FSkinSupport = UsableSkin(sd) && sd->PopupWindow && sd->PopupWindow->WindowPictureIndex != -1 &&
                 sd->ActivePicture(sd->PopupWindow->WindowPictureIndex) &&
                 !sd->ActivePicture(sd->PopupWindow->WindowPictureIndex)->Empty();
  return FSkinSupport;
}

void TbsSkinImagesMenuPopupWindow::CalcItemRects() {
  TCustomImageList* il = ImagesMenu->Images();
  const int cw = il->Width() + 10, ch = il->Height() + 10;
  const int rowWidth = ImagesMenu->ColumnsCount() * cw;
  int left = 5, top = 5;
  if (FSkinSupport) {
    left = ImagesMenu->SkinData()->PopupWindow->ItemsRect.Left;
    top = ImagesMenu->SkinData()->PopupWindow->ItemsRect.Top;
  }
  const TbsDataSkinLabelControl* label = LabelElement(ImagesMenu->SkinData());
  int x = left;
  TbsImagesMenuItems* items = ImagesMenu->ImagesItems();
  for (int i = 0; i < items->Count(); ++i) {
    TbsImagesMenuItem* it = items->Items(i);
    if (it->Header) {
      if (x != left) top += ch + 1;
      const int h = label ? label->SkinRect.Height() : ch;
      it->ItemRect = {left, top, left + rowWidth, top + h};
      top += h + 1;
      x = left;
    } else if (it->Button) {
      if (x != left) top += ch + 1;
      it->ItemRect = {left, top, left + rowWidth, top + ch};
      x = left;
      top += ch + 1;
    } else {
      it->ItemRect = {x, top, x + cw, top + ch};
      x += cw;
      if (x + cw > left + rowWidth) {
        x = left;
        top += ch + 1;
      }
    }
  }
}

void TbsSkinImagesMenuPopupWindow::CalcSize() {
  CheckSkinSupport();
  CalcItemRects();
  TbsImagesMenuItems* items = ImagesMenu->ImagesItems();
  const int rowWidth = ImagesMenu->ColumnsCount() * (ImagesMenu->Images()->Width() + 10);
  const TRect first = items->Items(0)->ItemRect, last = items->Items(items->Count() - 1)->ItemRect;
  const int h = last.Bottom - first.Top;
  int W, H;
  if (FSkinSupport) {
    TbsSkinData* sd = ImagesMenu->SkinData();
    const TbsDataSkinPopupWindow* pw = sd->PopupWindow.get();
    WindowPicture = sd->ActivePicture(pw->WindowPictureIndex);
    MaskPicture = pw->MaskPictureIndex != -1 ? sd->ActivePicture(pw->MaskPictureIndex) : nullptr;
    const int pwW = WindowPicture->Width(), pwH = WindowPicture->Height();
    W = pwW + rowWidth - pw->ItemsRect.Width();
    H = pwH + h - pw->ItemsRect.Height();
    NewLTPoint = pw->LTPoint;
    NewRTPoint = {W + pw->RTPoint.X - pwW, pw->RTPoint.Y};
    NewLBPoint = {pw->LBPoint.X, H + pw->LBPoint.Y - pwH};
    NewRBPoint = {W + pw->RBPoint.X - pwW, H + pw->RBPoint.Y - pwH};
    NewItemsRect = {pw->ItemsRect.Left, pw->ItemsRect.Top, W + pw->ItemsRect.Right - pwW,
                    H + pw->ItemsRect.Bottom - pwH};
    SetBounds(Left(), Top(), W, H);
    if (MaskPicture && !MaskPicture->Empty()) {
      HRGN rgn;
      CreateSkinRegion(rgn, pw->LTPoint, pw->RTPoint, pw->LBPoint, pw->RBPoint, pw->ItemsRect, NewLTPoint,
                       NewRTPoint, NewLBPoint, NewRBPoint, NewItemsRect, MaskPicture, W, H);
      SetWindowRgn(Handle(), rgn, TRUE);  // the window frees the region it had
    }
  } else {
    SetBounds(Left(), Top(), rowWidth + 10, h + 10);
  }
}

// ---- Showing and hiding ---------------------------------------------------------------------------

void TbsSkinImagesMenuPopupWindow::Show(const TRect& PopupRect) {
  HandleNeeded();
  CalcSize();
  // The work area of the active form's monitor (else the main form's, else the menu's form).
  TCustomForm* form = Screen->ActiveForm();
  if (!form && Application->MainForm() && Application->MainForm()->Visible()) form = Application->MainForm();
  if (!form) form = dynamic_cast<TCustomForm*>(ImagesMenu->Owner());
  TRect wa;
  GetScreenWorkArea(true, wa);
  if (form && form->HandleAllocated()) GetMonitorWorkArea(form->Handle(), true, wa);
  int x = PopupRect.Left, y = PopupRect.Bottom;
  if (y + Height() > wa.Bottom) y -= Height() + PopupRect.Height();
  if (x + Width() > wa.Right) x -= x + Width() - wa.Right;
  x = std::max(x, wa.Left);
  y = std::max(y, wa.Top);
  const bool layered = IsWindows2000OrLater() && ImagesMenu->AlphaBlend;
  const bool fade = layered && ImagesMenu->AlphaBlendAnimation;
  const int target = ImagesMenu->AlphaBlendValue;
  if (layered) {
    SetWindowLong(Handle(), GWL_EXSTYLE, GetWindowLong(Handle(), GWL_EXSTYLE) | WS_EX_LAYERED);
    SetWindowAlpha(Handle(), fade ? 0 : target);
  }
  SetBounds(x, y, Width(), Height());
  SetWindowPos(Handle(), HWND_TOPMOST, x, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  SetVisible(true);
  if (fade) {
    Application->ProcessMessages();
    int alpha = 0;
    std::uint32_t last = GetTickCount();
    while (alpha < target) {
      const std::uint32_t now = GetTickCount();
      if (now - last > 5) {
        alpha = std::min(target, alpha + 10);
        SetWindowAlpha(Handle(), alpha);
        last = now;
      }
    }
  }
  OldAppMessage = Application->OnMessage;
  Application->OnMessage = [this](TMsg& Msg, bool& Handled) { AppMessage(Msg, Handled); };
  FFiltering = true;
  SetCapture(Handle());
}

void TbsSkinImagesMenuPopupWindow::HideHint() {
  if (ImagesMenu->ShowHints && ImagesMenu->SkinHint()) ImagesMenu->SkinHint()->HideHint();
}

void TbsSkinImagesMenuPopupWindow::Hide(bool AProcessEvents) {
  HideHint();
  if (HandleAllocated())
    SetWindowPos(Handle(), HWND(), 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (FFiltering) {
    Application->OnMessage = OldAppMessage;
    OldAppMessage = nullptr;
    FFiltering = false;
  }
  if (HandleAllocated() && GetCapture() == Handle()) ReleaseCapture();
  ImagesMenu->CloseUp(AProcessEvents);  // this window is released after the current message
}

void TbsSkinImagesMenuPopupWindow::AppMessage(TMsg& Msg, bool& Handled) {
  switch (Msg.message) {
    case WM_KEYDOWN:
      ProcessKey(static_cast<int>(Msg.wParam));
      Msg.message = WM_NULL;
      Handled = true;
      return;
    case WM_MOUSEWHEEL:
      Msg.message = WM_NULL;
      Handled = true;
      return;
    case WM_MOVE:
    case WM_SIZE:
    case WM_ACTIVATE:
    case WM_KILLFOCUS:
    case WM_CANCELMODE:
    case WM_MOUSEACTIVATE:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
    case WM_SYSKEYDOWN:
    case WM_SYSCHAR:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_PARENTNOTIFY:
      if (Msg.hwnd != Handle()) Hide(false);
      return;
    default:
      return;
  }
}

// ---- Input ------------------------------------------------------------------------------------------

int TbsSkinImagesMenuPopupWindow::ItemAtPos(int X, int Y) const {
  TbsImagesMenuItems* items = ImagesMenu->ImagesItems();
  for (int i = 0; i < items->Count(); ++i) {
    TbsImagesMenuItem* it = items->Items(i);
    if (!it->Header && PtInRect(&it->ItemRect, POINT{X, Y})) return i;
  }
  return -1;
}

void TbsSkinImagesMenuPopupWindow::SetHot(int Index) {
  if (Index == FMouseInItem) return;
  OldMouseInItem = FMouseInItem;
  FMouseInItem = Index;
  Invalidate();
}

void TbsSkinImagesMenuPopupWindow::TrackMouse(int X, int Y) {
  const int i = ItemAtPos(X, Y);
  if (i == -1 && ImagesMenu->SkinHint()) ImagesMenu->SkinHint()->HideHint();
  if (i == FMouseInItem) return;
  SetHot(i);
  if (ImagesMenu->ShowHints && i != -1 && ImagesMenu->SkinHint()) {
    ImagesMenu->SkinHint()->HideHint();
    const String& hint = ImagesMenu->ImagesItems()->Items(i)->Hint;
    if (!hint.empty()) ImagesMenu->SkinHint()->ActivateHint2(hint);
  }
}

void TbsSkinImagesMenuPopupWindow::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  HideHint();
  FDown = true;
  FItemDown = ItemAtPos(X, Y) != -1;
  Invalidate();
}

void TbsSkinImagesMenuPopupWindow::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseUp(Button, Shift, X, Y);
  const int i = ItemAtPos(X, Y);
  if (FDown && i != -1) {
    ImagesMenu->ItemIndex = i;
    Hide(true);
    return;
  }
  // Stay open: take the capture back for the next click.
  if (HandleAllocated()) {
    ReleaseCapture();
    SetCapture(Handle());
  }
}

void TbsSkinImagesMenuPopupWindow::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  TrackMouse(X, Y);
}

void TbsSkinImagesMenuPopupWindow::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_MOUSEACTIVATE:
      Message.Result = MA_NOACTIVATE;
      return;
    case WM_ERASEBKGND:
      Message.Result = 1;
      return;
    case CM_MOUSELEAVE:
      HideHint();
      SetHot(-1);
      break;
    default:
      break;
  }
  TCustomControl::WndProc(Message);
  if ((Message.Msg == WM_LBUTTONDOWN || Message.Msg == WM_LBUTTONDBLCLK) && ImagesMenu->PopupWindow() == this &&
      HandleAllocated()) {
    // The capture brings clicks from anywhere: one outside the grid closes it.
    POINT p;
    GetCursorPos(&p);
    if (WindowFromPoint(p) != Handle()) Hide(false);
  }
}

void TbsSkinImagesMenuPopupWindow::ProcessKey(int KeyCode) {
  TbsImagesMenuItems* items = ImagesMenu->ImagesItems();
  const int n = items->Count();
  const auto header = [&](int i) { return items->Items(i)->Header; };
  const int first = n > 1 && header(0) ? 1 : 0;
  const int hot = FMouseInItem;
  switch (KeyCode) {
    case VK_RETURN:
    case VK_SPACE:
      if (hot != -1) ImagesMenu->ItemIndex = hot;
      Hide(true);
      return;
    case VK_ESCAPE:
      Hide(false);
      return;
    case VK_LEFT:
      if (hot == -1 || ((hot == 0 || (hot == 1 && header(0))) && n > 1)) {
        SetHot(n - 1);
      } else {
        for (int i = hot - 1; i >= 0; --i)
          if (!header(i)) {
            SetHot(i);
            break;
          }
      }
      return;
    case VK_RIGHT:
      if (hot == -1 || hot == n - 1) {
        SetHot(first);
      } else {
        for (int i = hot + 1; i < n; ++i)
          if (!header(i)) {
            SetHot(i);
            break;
          }
      }
      return;
    case VK_UP:
    case VK_DOWN: {
      const bool up = KeyCode == VK_UP;
      if (hot == -1) {
        SetHot(up ? n - 1 : first);
        return;
      }
      const TRect& h = items->Items(hot)->ItemRect;
      for (int i = up ? hot - 1 : hot + 1; up ? i >= 0 : i < n; up ? --i : ++i) {
        TbsImagesMenuItem* it = items->Items(i);
        if (it->Header) continue;
        const bool beyond = up ? it->ItemRect.Top < h.Top : it->ItemRect.Top > h.Top;
        if (beyond && (it->Button || it->ItemRect.Left == h.Left)) {
          SetHot(i);
          break;
        }
      }
      return;
    }
    default:
      return;
  }
}

// ---- Painting ---------------------------------------------------------------------------------------

void TbsSkinImagesMenuPopupWindow::DrawCellFrame(TCanvas* C, const TRect& R, bool Pressed) {
  if (FSkinSupport)
    if (const TbsDataSkinButtonControl* e = CellElement(ImagesMenu->SkinData())) {
      TBitmap* pic = ImagesMenu->SkinData()->ActivePicture(e->PictureIndex);
      TRect part = Pressed ? e->DownSkinRect : e->ActiveSkinRect;
      if (IsNullRect(part)) part = e->SkinRect;
      if (pic && !pic->Empty() && !IsNullRect(part)) {
        TBitmap b;
        const int w = R.Width(), h = R.Height(), sw = part.Width(), sh = part.Height();
        CreateSkinImage(e->LTPoint, e->RTPoint, e->LBPoint, e->RBPoint, e->ClRect, e->LTPoint,
                        {w - (sw - e->RTPoint.X), e->RTPoint.Y}, {e->LBPoint.X, h - (sh - e->LBPoint.Y)},
                        {w - (sw - e->RBPoint.X), h - (sh - e->RBPoint.Y)},
                        {e->ClRect.Left, e->ClRect.Top, w - (sw - e->ClRect.Right), h - (sh - e->ClRect.Bottom)}, &b,
                        pic, part, w, h, true, e->LeftStretch, e->TopStretch, e->RightStretch, e->BottomStretch,
                        e->StretchEffect, e->StretchType);
        C->Draw(R.Left, R.Top, &b);
        return;
      }
    }
  C->Pen()->SetColor(kFrameColor);
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Pressed ? kDownColor : kHotColor);
  C->Rectangle(R);
}

// State: 0 normal, 1 hot, 2 pressed.
void TbsSkinImagesMenuPopupWindow::DrawButtonCaption(TCanvas* C, const String& S, TRect R, int State) {
  const TbsSkinData* sd = ImagesMenu->SkinData();
  const TbsDataSkinButtonControl* e = FSkinSupport ? CellElement(sd) : nullptr;
  const TbsDataSkinMenuItem* mi = FSkinSupport ? MenuItemObject(sd) : nullptr;
  if (e && mi) {
    if (ImagesMenu->UseSkinFont) {
      C->Font()->SetName(e->FontName);
      C->Font()->SetHeight(e->FontHeight);
      C->Font()->SetStyle(e->FontStyle);
    } else {
      C->Font()->Assign(ImagesMenu->DefaultFont());
    }
    C->Font()->SetCharset(sd->ResourceStrData() ? sd->ResourceStrData()->CharSet : ImagesMenu->DefaultFont()->Charset());
    C->Font()->SetColor(State == 2 ? e->DownFontColor : State == 1 ? e->ActiveFontColor : mi->FontColor);
  } else {
    C->Font()->Assign(ImagesMenu->DefaultFont());
    C->Font()->SetColor(clWindowText);
  }
  C->Brush()->SetStyle(bsClear);
  UINT flags = DT_SINGLELINE | DT_VCENTER;
  if (C->TextWidth(S) <= R.Width()) flags |= DT_CENTER;
  String text = S;
  RECT r = R;
  DrawText(C->Handle(), text, -1, &r, flags);
}

void TbsSkinImagesMenuPopupWindow::DrawHeader(TCanvas* C, TbsImagesMenuItem* Item) {
  const TRect R = Item->ItemRect;
  const TbsDataSkinLabelControl* e = LabelElement(ImagesMenu->SkinData());
  TBitmap* pic = e ? ImagesMenu->SkinData()->ActivePicture(e->PictureIndex) : nullptr;
  C->Brush()->SetStyle(bsClear);
  if (e && pic && !pic->Empty() && !IsNullRect(e->SkinRect)) {
    TBitmap strip;
    CreateHSkinImage(e->LTPoint.X, e->SkinRect.Width() - e->RTPoint.X, &strip, pic, e->SkinRect, R.Width(),
                     e->SkinRect.Height(), e->StretchEffect);
    TCanvas* sc = strip.Canvas();
    sc->Font()->SetName(e->FontName);
    sc->Font()->SetHeight(e->FontHeight);
    sc->Font()->SetStyle(e->FontStyle);
    sc->Font()->SetColor(e->FontColor);
    sc->Font()->SetCharset(C->Font()->Charset());
    sc->Brush()->SetStyle(bsClear);
    RECT tr{e->ClRect.Left, e->ClRect.Top, strip.Width() + e->ClRect.Right - e->SkinRect.Width(), strip.Height()};
    String text = Item->Caption();
    DrawText(sc->Handle(), text, -1, &tr, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    C->Draw(R.Left, R.Top, &strip);
    return;
  }
  C->Font()->Assign(ImagesMenu->DefaultFont());
  C->Font()->SetStyle(TFontStyles{fsBold});
  C->Font()->SetColor(clWindowText);
  String text = Item->Caption();
  RECT r = R;
  DrawText(C->Handle(), text, -1, &r, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
}

void TbsSkinImagesMenuPopupWindow::DrawItems(TCanvas* C) {
  TbsImagesMenuItems* items = ImagesMenu->ImagesItems();
  TCustomImageList* il = ImagesMenu->Images();
  const int selected = ImagesMenu->ShowSelectedItem ? ImagesMenu->ItemIndex : -1;
  for (int i = 0; i < items->Count(); ++i) {
    TbsImagesMenuItem* it = items->Items(i);
    if (it->Header) {
      DrawHeader(C, it);
      continue;
    }
    int state = 0;
    if (i == selected && !FItemDown) state = 2;
    else if (i == FMouseInItem) state = FItemDown ? 2 : 1;
    if (state) DrawCellFrame(C, it->ItemRect, state == 2);
    bool image = false;
    if (il && it->ImageIndex() >= 0 && it->ImageIndex() < il->Count()) {
      il->Draw(C, it->ItemRect.Left + 5, it->ItemRect.Top + 5, it->ImageIndex(), true);
      image = true;
    }
    if (it->Button && !it->Caption().empty()) {
      TRect r = it->ItemRect;
      if (image) r.Left += il->Width() + 5;
      DrawButtonCaption(C, it->Caption(), r, state);
    }
  }
}

void TbsSkinImagesMenuPopupWindow::Paint() {
  CheckSkinSupport();
  const int W = Width(), H = Height();
  TBitmap buffer;
  buffer.SetSize(W, H);
  TCanvas* c = buffer.Canvas();
  if (FSkinSupport && WindowPicture) {
    const TbsDataSkinPopupWindow* pw = ImagesMenu->SkinData()->PopupWindow.get();
    CreateSkinImage2(pw->LTPoint, pw->RTPoint, pw->LBPoint, pw->RBPoint, pw->ItemsRect, NewLTPoint, NewRTPoint,
                     NewLBPoint, NewRBPoint, NewItemsRect, &buffer, WindowPicture,
                     {0, 0, WindowPicture->Width(), WindowPicture->Height()}, W, H, true, pw->LeftStretch,
                     pw->TopStretch, pw->RightStretch, pw->BottomStretch, pw->StretchEffect, pw->StretchType);
  } else {
    c->Pen()->SetColor(clBtnShadow);
    c->Brush()->SetColor(clWindow);
    c->Brush()->SetStyle(bsSolid);
    c->Rectangle({0, 0, W, H});
  }
  DrawItems(c);
  Canvas()->Draw(0, 0, &buffer);
}

}  // namespace skin
