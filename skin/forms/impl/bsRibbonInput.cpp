// The ribbon's keyboard, wheel and mouse: tab selection, hover tracking, buttons and MDI child
// buttons.
#include "skin/controls/bsSkinMenuButton.h"
#include "skin/core/bsSkinHint.h"
#include "skin/forms/bsRibbon.h"

namespace skin {

using namespace pl;

void TbsRibbon::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_GETDLGCODE:
      Message.Result = DLGC_WANTARROWS;
      return;
    case WM_ERASEBKGND:
      // Paint covers the whole ribbon in one step.
      Message.Result = 1;
      return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_SIZE:
      TbsSkinControl::WndProc(Message);
      Invalidate();
      return;
    case WM_MOUSEWHEEL: {
      TbsSkinControl::WndProc(Message);
      if (!Focused()) return;
      if (GET_WHEEL_DELTA_WPARAM(Message.WParam) < 0)
        SelectNextTab();
      else
        SelectPriorTab(false);
      return;
    }
    case CM_MOUSELEAVE:
      TbsSkinControl::WndProc(Message);
      TestActive(-1, -1);
      return;
    case WM_BSSKINMENUCLOSED:
      if (FPopupButton >= 0 && FPopupButton < FButtons->Count()) {
        FButtons->Items(FPopupButton)->Down = false;
        FPopupButton = -1;
        Repaint();
      }
      return;
    default:
      break;
  }
  TbsSkinControl::WndProc(Message);
}

void TbsRibbon::KeyDown(WORD& Key, TShiftState Shift) {
  TbsSkinControl::KeyDown(Key, Shift);
  switch (Key) {
    case VK_NEXT:
      SelectLastTab();
      break;
    case VK_PRIOR:
      SelectFirstTab();
      break;
    case VK_LEFT:
    case VK_UP:
      SelectPriorTab(true);
      break;
    case VK_RIGHT:
    case VK_DOWN:
      SelectNextTab();
      break;
    default:
      break;
  }
}

int TbsRibbon::TabAtPoint(int X, int Y) const {
  for (int i = 0; i < FTabs->Count(); ++i) {
    TbsRibbonTab* t = FTabs->Items(i);
    if (t->Visible() && PtInRect(&t->ItemRect, POINT{X, Y})) return i;
  }
  return -1;
}

void TbsRibbon::TestActive(int X, int Y) {
  if (FTabs->Count() > 0) {
    FOldTabActive = FTabActive;
    FTabActive = TabAtPoint(X, Y);
    if (FTabActive != FOldTabActive) {
      if (FOldTabActive >= 0 && FOldTabActive < FTabs->Count()) FTabs->Items(FOldTabActive)->Active = false;
      if (FTabActive >= 0) FTabs->Items(FTabActive)->Active = true;
      Invalidate();
    }
  }
  if (FMDIButtons->Count() > 0) {
    FMDIOldActiveButton = FMDIActiveButton;
    FMDIActiveButton = -1;
    for (int i = 0; i < FMDIButtons->Count() && FMDIActiveButton == -1; ++i)
      if (PtInRect(&FMDIButtons->Items(i)->ItemRect, POINT{X, Y})) FMDIActiveButton = i;
    bool changed = FMDIActiveButton != FMDIOldActiveButton;
    for (int i = 0; i < FMDIButtons->Count(); ++i) {
      TbsRibbonButtonItem* b = FMDIButtons->Items(i);
      changed = changed || b->Active != (i == FMDIActiveButton);
      b->Active = i == FMDIActiveButton;
    }
    if (changed) Invalidate();
  }
  if (FButtons->Count() > 0) {
    FOldActiveButton = FActiveButton;
    FActiveButton = -1;
    for (int i = 0; i < FButtons->Count() && FActiveButton == -1; ++i) {
      TbsRibbonButtonItem* b = FButtons->Items(i);
      if (b->Enabled() && b->Visible() && PtInRect(&b->ItemRect, POINT{X, Y})) FActiveButton = i;
    }
    bool changed = FActiveButton != FOldActiveButton;
    for (int i = 0; i < FButtons->Count(); ++i) {
      TbsRibbonButtonItem* b = FButtons->Items(i);
      changed = changed || b->Active != (i == FActiveButton);
      b->Active = i == FActiveButton;
    }
    if (changed) {
      Invalidate();
      TbsSkinHint* hint = SkinHint.get();
      if (FActiveButton != -1 && FActiveButton != FOldActiveButton) {
        const String& h = FButtons->Items(FActiveButton)->Hint;
        if (hint && ButtonsShowHint && !h.empty()) hint->ActivateHint2(h);
      } else if (FActiveButton == -1 && ButtonsShowHint && hint) {
        hint->HideHint();
      }
    }
  }
}

void TbsRibbon::PopupButtonMenu(int Index) {
  TbsRibbonButtonItem* b = FButtons->Items(Index);
  TPopupMenu* menu = b->PopupMenu.get();
  if (!menu) return;
  const TPoint o = ClientOrigin();
  const TRect r{o.X + b->ItemRect.Left, o.Y + b->ItemRect.Top, o.X + b->ItemRect.Right, o.Y + b->ItemRect.Bottom + 1};
  if (auto* rectMenu = dynamic_cast<TbsRectPopupMenu*>(menu)) {
    rectMenu->PopupFromRect2(this, r, false);
    return;
  }
  // A platform menu returns when it has closed.
  TComponentRef<TControl> self(this);
  menu->Popup(r.Left, r.Bottom);
  if (self && HandleAllocated()) SendMessage(Handle(), WM_BSSKINMENUCLOSED, 0, 0);
}

void TbsRibbon::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TbsSkinControl::MouseDown(Button, Shift, X, Y);
  FMouseCaptureButton = FMouseCaptureMDIButton = -1;
  if (Button != mbLeft) return;
  TestActive(X, Y);
  TComponentRef<TControl> self(this);
  const int tab = TabAtPoint(X, Y);
  if (tab != -1) {
    if (AppMenuVisible()) HideAppMenu();
    if (!self) return;
    if (tab != FTabIndex) SetTabIndex(tab);
    if (!Focused() && CanFocus()) SetFocus();
    return;
  }
  if (FMDIActiveButton != -1) {
    FMouseCaptureMDIButton = FMDIActiveButton;
    for (int i = 0; i < FMDIButtons->Count(); ++i) {
      TbsRibbonButtonItem* b = FMDIButtons->Items(i);
      b->Down = i == FMDIActiveButton;
      if (i != FMDIActiveButton) b->Active = false;
    }
    Invalidate();
  } else if (FActiveButton != -1) {
    FMouseCaptureButton = FActiveButton;
    for (int i = 0; i < FButtons->Count(); ++i) {
      TbsRibbonButtonItem* b = FButtons->Items(i);
      b->Down = i == FActiveButton;
      if (i != FActiveButton) b->Active = false;
    }
    Invalidate();
    if (FButtons->Items(FActiveButton)->PopupMenu) {
      FPopupButton = FActiveButton;
      Repaint();
      PopupButtonMenu(FPopupButton);
      if (!self) return;
    }
  }
  if (ButtonsShowHint && SkinHint) SkinHint->HideHint();
}

void TbsRibbon::MouseMove(TShiftState Shift, int X, int Y) {
  TbsSkinControl::MouseMove(Shift, X, Y);
  TestActive(X, Y);
}

void TbsRibbon::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TbsSkinControl::MouseUp(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  TestActive(X, Y);
  TComponentRef<TControl> self(this);
  if (FMDIButtons->Count() > 0) {
    if (FMDIActiveButton != -1) {
      TbsRibbonButtonItem* b = FMDIButtons->Items(FMDIActiveButton);
      const bool was = b->Down;
      for (int i = 0; i < FMDIButtons->Count(); ++i) FMDIButtons->Items(i)->Down = false;
      Invalidate();
      if (was && b->OnClick) {
        TNotifyEvent click = b->OnClick;
        click(this);
        if (!self) return;
      }
    } else if (FMouseCaptureMDIButton >= 0 && FMouseCaptureMDIButton < FMDIButtons->Count()) {
      TbsRibbonButtonItem* b = FMDIButtons->Items(FMouseCaptureMDIButton);
      b->Down = b->Active = false;
      Invalidate();
    }
  }
  if (FButtons->Count() > 0) {
    if (FActiveButton == -1) {
      if (FMouseCaptureButton >= 0 && FMouseCaptureButton < FButtons->Count() && FMouseCaptureButton != FPopupButton) {
        TbsRibbonButtonItem* b = FButtons->Items(FMouseCaptureButton);
        b->Down = b->Active = false;
        Invalidate();
      }
    } else {
      TbsRibbonButtonItem* b = FButtons->Items(FActiveButton);
      const bool was = b->Down;
      for (int i = 0; i < FButtons->Count(); ++i)
        if (i != FPopupButton) FButtons->Items(i)->Down = false;
      Invalidate();
      if (was && b->OnClick) {
        TNotifyEvent click = b->OnClick;
        click(this);
        if (!self) return;
      }
    }
  }
  FMouseCaptureButton = FMouseCaptureMDIButton = -1;
}

}  // namespace skin
