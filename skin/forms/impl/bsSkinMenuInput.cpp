// TbsSkinPopupWindow: scrolling, the mouse (polled), the keys its form passes, item morphing.

#include "platform/win/Input.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Window.h"
#include "skin/core/bsSkinObjects.h"
#include "skin/forms/bsSkinMenus.h"

namespace skin {

using namespace pl;

// ---- Scrolling -------------------------------------------------------------------------------

bool TbsSkinPopupWindow::CanScroll(int ACode) {
  if (ACode == 1) return VisibleStartIndex > 0;
  if (ACode == 2) return VisibleStartIndex + VisibleCount - 1 < ItemCount() - 1;
  return false;
}

bool TbsSkinPopupWindow::IsPointInItem(int X, int Y) {
  for (auto& item : ItemList)
    if (item->FVisible && PtInRect(&item->ObjectRect, {X, Y})) return true;
  return false;
}

void TbsSkinPopupWindow::StartScroll() {
  ParentMenu->CloseMenu(ParentMenu->GetPopupIndex(this) + 1);
  KillTimer(Handle(), 1);
  SetTimer(Handle(), 1, 100);
  FScrollTimer = true;
}

void TbsSkinPopupWindow::StopScroll() {
  ScrollCode = 0;
  DrawUpMarker(Canvas());
  DrawDownMarker(Canvas());
  if (FScrollTimer) KillTimer(Handle(), 1);
  FScrollTimer = false;
}

void TbsSkinPopupWindow::ScrollUp(bool ACycle) {
  if (VisibleStartIndex > 0)
    --VisibleStartIndex;
  else if (ACycle)
    VisibleStartIndex = GetLastStartIndex();
  else
    return;
  ArrangeItems();
  RepaintMenu();
}

void TbsSkinPopupWindow::ScrollDown(bool ACycle) {
  if (VisibleStartIndex + VisibleCount - 1 < ItemCount() - 1)
    ++VisibleStartIndex;
  else if (ACycle)
    VisibleStartIndex = 0;
  else
    return;
  ArrangeItems();
  RepaintMenu();
}

int TbsSkinPopupWindow::GetLastStartIndex() {
  // The room of the last page runs from below the up marker to above the down marker, as
  // ArrangeItems lays it out.
  int room = NewItemsRect.Bottom - 10;
  const int floor = NewItemsRect.Top + 10;
  int n = 0;
  for (int i = ItemCount() - 1; i >= 0; --i) {
    room -= ItemHeight(ItemList[i].get());
    if (room < floor) break;
    ++n;
  }
  return ItemCount() - n;
}

// ---- Mouse -----------------------------------------------------------------------------------

void TbsSkinPopupWindow::MouseTimerProc(TObject*) {
  POINT p{};
  GetCursorPos(&p);
  const POINT screen = p;
  pl::ScreenToClient(Handle(), &p);
  if (p.X == OMX && p.Y == OMY) return;
  OMX = p.X;
  OMY = p.Y;
  if (WindowFromPoint(screen) == Handle()) {
    TrackMouse(p.X, p.Y);
  } else if (Scroll) {
    ScrollCode = 0;
    DrawUpMarker(Canvas());
    DrawDownMarker(Canvas());
  }
}

void TbsSkinPopupWindow::TrackMouse(int X, int Y) {
  const TPoint P{X, Y};
  if (Scroll) {
    const TRect up{NewItemsRect.Left, NewItemsRect.Top, NewItemsRect.Right, NewItemsRect.Top + 10};
    const TRect down{NewItemsRect.Left, NewItemsRect.Bottom - 10, NewItemsRect.Right, NewItemsRect.Bottom};
    if (PtInRect(&up, P) && ScrollCode == 0 && CanScroll(1)) {
      ScrollCode = 1;
      DrawUpMarker(Canvas());
      StartScroll();
    } else if (PtInRect(&down, P) && ScrollCode == 0 && CanScroll(2)) {
      ScrollCode = 2;
      DrawDownMarker(Canvas());
      StartScroll();
    } else if (ScrollCode != 0 && !PtInRect(&up, P) && !PtInRect(&down, P)) {
      StopScroll();
    }
  }
  if (ItemList.empty()) return;
  OldActiveItem = ActiveItem;
  for (int i = 0; i < ItemCount(); ++i)
    if (ItemList[i]->FVisible && PtInRect(&ItemList[i]->ObjectRect, P)) {
      ActiveItem = i;
      break;
    }
  if (ActiveItem >= ItemCount()) ActiveItem = -1;
  if (OldActiveItem >= ItemCount()) OldActiveItem = -1;
  if (ActiveItem == OldActiveItem) {
    if (ActiveItem == -1) return;
    TbsSkinMenuItem* item = ItemList[ActiveItem].get();
    if (item->WaitCommand) {
      item->WaitCommand = false;
      if (item->MenuItem->Count() > 0) item->MouseEnter(false);
    }
    return;
  }
  if (OldActiveItem != -1 && Selectable(OldActiveItem)) ItemList[OldActiveItem]->MouseLeave();
  if (ActiveItem != -1 && Selectable(ActiveItem)) ItemList[ActiveItem]->MouseEnter(false);
}

void TbsSkinPopupWindow::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseUp(Button, Shift, X, Y);
  TComponentRef<TControl> self(this);
  TrackMouse(X, Y);
  if (!self || Button != mbLeft || ActiveItem == -1 || !IsPointInItem(X, Y)) return;
  TbsSkinMenuItem* item = ItemList[ActiveItem].get();
  if (!IsMenuSeparator(item->MenuItem)) item->MouseDown(X, Y);
}

// ---- Keys ------------------------------------------------------------------------------------

void TbsSkinPopupWindow::SetActive(int Index, bool Kb) {
  const int old = ActiveItem;
  ActiveItem = Index;
  if (Kb) {
    ItemList[Index]->MouseEnter(true);
    if (old != -1) ItemList[old]->MouseLeave();
  }
}

void TbsSkinPopupWindow::PopupKeyDown(int CharCode) {
  if (!Visible()) return;
  for (int i = 0; i < ItemCount(); ++i) {
    if (!IsAccel(static_cast<WORD>(CharCode), ItemList[i]->MenuItem->Caption())) continue;
    TbsSkinMenuItem* item = ItemList[i].get();
    const int old = ActiveItem;
    item->MouseEnter(false);
    ActiveItem = i;
    if (old != -1 && old != i) ItemList[old]->MouseLeave();
    item->MouseDown(0, 0);
    return;
  }
  TbsSkinMenu* menu = ParentMenu;
  const int count = static_cast<int>(menu->FPopupList.size());
  switch (CharCode) {
    case VK_RETURN:
      if (ActiveItem != -1) ItemList[ActiveItem]->MouseDown(0, 0);
      break;
    case VK_LEFT:
      if (count < 2) break;
      [[fallthrough]];
    case VK_ESCAPE: {
      if (count >= 2) {
        TbsSkinPopupWindow* before = menu->FPopupList[count - 2];
        if (before->ActiveItem != -1) before->ItemList[before->ActiveItem]->Down = false;
      }
      menu->CloseMenu(count - 1);
      break;
    }
    case VK_RIGHT:
      if (ActiveItem != -1 && ItemList[ActiveItem]->MenuItem->Count() > 0) ItemList[ActiveItem]->MouseDown(0, 0);
      break;
    case VK_DOWN: {
      if (ItemList.empty()) break;
      const auto lastShown = [this](int i) { return i == VisibleStartIndex + VisibleCount - 1; };
      const auto canWrap = [this] { return Scroll && ScrollCode == 0; };
      if (canWrap() && ActiveItem != -1 && lastShown(ActiveItem)) ScrollDown(true);
      int start = ActiveItem == -1 || ActiveItem == ItemCount() - 1 ? 0 : ActiveItem + 1;
      for (int i = start; i < ItemCount(); ++i) {
        if (Selectable(i)) {
          if (i != ActiveItem) SetActive(i, true);
          break;
        }
        if (canWrap() && lastShown(i)) ScrollDown(true);
      }
      break;
    }
    case VK_UP: {
      if (ItemList.empty()) break;
      const auto firstShown = [this](int i) { return i == VisibleStartIndex; };
      const auto canWrap = [this] { return Scroll && ScrollCode == 0; };
      if (canWrap() && ActiveItem != -1 && firstShown(ActiveItem)) ScrollUp(true);
      int start = ActiveItem == -1 || ActiveItem == 0 ? ItemCount() - 1 : ActiveItem - 1;
      for (int i = start; i >= 0; --i) {
        if (Selectable(i)) {
          if (i != ActiveItem) SetActive(i, true);
          break;
        }
        if (canWrap() && firstShown(i)) ScrollUp(true);
      }
      break;
    }
    default:
      break;
  }
}

// ---- Morphing --------------------------------------------------------------------------------

void TbsSkinPopupWindow::MorphTimerProc(TObject*) {
  if (!Skinned()) {
    MorphTimer->SetEnabled(false);
    return;
  }
  bool changed = false;
  for (auto& item : ItemList) {
    if (item->EnableMorphing() && item->CanMorphing()) {
      item->DoMorphing();
      changed = true;
    } else if (item->EnableAnimation()) {
      if (item->Active && item->CurrentFrame <= item->MI->FrameCount) {
        ++item->CurrentFrame;
        item->Draw(Canvas());
        changed = true;
      } else if (!item->Active && item->CurrentFrame > 0) {
        --item->CurrentFrame;
        item->Draw(Canvas());
        changed = true;
      }
    }
  }
  if (!changed) MorphTimer->SetEnabled(false);
}

}  // namespace skin
