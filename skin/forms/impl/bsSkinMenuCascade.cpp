// TbsSkinMenu (the cascade of open windows) and TbsSkinPopupMenu (a popup menu shown through it).

#include <algorithm>
#include <array>

#include "platform/win/MessageLoop.h"
#include "platform/win/Window.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinSections.h"
#include "skin/core/bsUtils.h"
#include "skin/core/bsWindowManager.h"
#include "skin/forms/bsSkinMenus.h"

namespace skin {

using namespace pl;

bool IsMenuClosingMessage(UINT Msg) {
  static constexpr std::array<UINT, 13> kClosing{
      WM_MOVE,          WM_SIZE,          WM_ACTIVATE,      WM_KILLFOCUS,   WM_CANCELMODE,
      WM_MOUSEACTIVATE, WM_NCLBUTTONDOWN, WM_NCRBUTTONDOWN, WM_NCMBUTTONDOWN, WM_LBUTTONDOWN,
      WM_RBUTTONDOWN,   WM_MBUTTONDOWN,   WM_PARENTNOTIFY};
  return std::find(kClosing.begin(), kClosing.end(), Msg) != kClosing.end();
}

// ---- TbsSkinMenu ------------------------------------------------------------------------------

TbsSkinMenu::TbsSkinMenu(TComponent* AOwner, TCustomForm* AForm)
    : TComponent(AOwner), FForm(AForm), FDefaultMenuItemFont(NewDefaultSkinFont()) {
  WaitTimer = TComponent::Create<TTimer>(this);
  WaitTimer->SetEnabled(false);
  WaitTimer->SetInterval(500);
  WaitTimer->OnTimer = [this](TObject* s) { WaitTimerProc(s); };
}

TbsSkinMenu::~TbsSkinMenu() {
  CloseMenu(0);
  WaitTimer->SetEnabled(false);
}

void TbsSkinMenu::Tell(TControl* Control, UINT Msg) {
  if (!Control) return;
  if (auto* w = dynamic_cast<TWinControl*>(Control))
    SendMessage(w->Handle(), Msg, 0, 0);
  else
    Control->Perform(Msg, 0, 0);
}

void TbsSkinMenu::StopWaiting() {
  WaitTimer->SetEnabled(false);
  WItem = nullptr;
}

TRect TbsSkinMenu::GetWorkArea() {
  TRect R = Screen->WorkAreaRect();
  if (FForm) GetMonitorWorkArea(FForm->Handle(), true, R);
  return R;
}

int TbsSkinMenu::GetPopupIndex(TbsSkinPopupWindow* AWindow) const {
  auto it = std::find(FPopupList.begin(), FPopupList.end(), AWindow);
  return static_cast<int>(it - FPopupList.begin());
}

void TbsSkinMenu::Popup(TControl* APopupCtrl, TbsSkinData* ASkinData, int StartIndex, TRect R, TMenuItem* AItem,
                        bool PopupUp) {
  Popup2(APopupCtrl, ASkinData, StartIndex, R, AItem, nullptr, PopupUp);
}

void TbsSkinMenu::Popup2(TControl* APopupCtrl, TbsSkinData* ASkinData, int StartIndex, TRect R, TMenuItem* AItem,
                         TMenuItem* AItem2, bool PopupUp) {
  FFirst = !FVisible;
  // The open menu is closed (telling its own control) before the new control is recorded, so
  // each control hears of the closing of its own menu.
  if (!FPopupList.empty() || FVisible) CloseMenu(0);
  PopupCtrl = APopupCtrl;
  WorkArea = GetWorkArea();
  SkinData = ASkinData;
  if (!AItem) return;
  const int count = AItem->Count() + (AItem2 ? AItem2->Count() : 0);
  if (AItem->Count() > 0 && StartIndex < count) {
    FVisible = true;
    if (AItem2)
      PopupSub2(R, AItem, AItem2, StartIndex, false, PopupUp);
    else
      PopupSub(R, AItem, StartIndex, false, PopupUp);
    FFirst = false;
  }
}

void TbsSkinMenu::PopupSub(TRect R, TMenuItem* AItem, int StartIndex, bool PopupByItem, bool PopupUp) {
  PopupSub2(R, AItem, nullptr, StartIndex, PopupByItem, PopupUp);
}

void TbsSkinMenu::PopupSub2(TRect R, TMenuItem* AItem, TMenuItem* AItem2, int StartIndex, bool PopupByItem,
                            bool PopupUp) {
  TbsDataSkinPopupWindow* data = SkinData && !SkinData->Empty ? SkinData->PopupWindow.get() : nullptr;
  auto* w = TComponent::Create<TbsSkinPopupWindow>(nullptr, this, data);
  FPopupList.push_back(w);
  if (AItem2)
    w->Show2(R, AItem, AItem2, StartIndex, PopupByItem, PopupUp);
  else
    w->Show(R, AItem, StartIndex, PopupByItem, PopupUp);
}

void TbsSkinMenu::CloseMenu(int AIndex) {
  while (static_cast<int>(FPopupList.size()) > std::max(AIndex, 0)) {
    TbsSkinPopupWindow* w = FPopupList.back();
    FPopupList.pop_back();
    if (WItem && WItem->Parent == w) StopWaiting();
    w->Hide();
    // The window may be running one of its own handlers: it goes after the current message.
    DeferDelete(w);
  }
  if (AIndex != 0) return;
  FVisible = false;
  WaitTimer->SetEnabled(false);
  DCtrl = PopupCtrl.get();
  if (TControl* c = PopupCtrl.get()) {
    PopupCtrl = nullptr;
    Tell(c, WM_BSSKINMENUCLOSED);
  }
  if (OnMenuClose) {
    const TNotifyEvent handler = OnMenuClose;
    OnMenuClose = nullptr;
    handler(this);
  }
}

void TbsSkinMenu::Hide() {
  CloseMenu(0);
  StopWaiting();
  if (FForm) SendMessage(FForm->Handle(), WM_BSSKINMENUCLOSED, 0, 0);
  if (TControl* c = PopupCtrl.get()) {
    PopupCtrl = nullptr;
    Tell(c, WM_BSSKINMENUCLOSED);
  }
}

void TbsSkinMenu::ProcessItem(TbsSkinPopupWindow* AWindow, TbsSkinMenuItem* AItem, bool ADown, bool AKb) {
  TMenuItem* item = AItem->MenuItem;
  const bool sub = item->Count() > 0;
  const int index = GetPopupIndex(AWindow);
  const bool deepest = index >= static_cast<int>(FPopupList.size()) - 1;
  if (!sub && !ADown) {
    StopWaiting();
    if (!deepest) CloseMenu(index + 1);
  } else if (!sub) {
    StopWaiting();
    TMenu* menu = item->GetParentMenu();
    const WORD command = item->Command();
    TComponentRef<TComponent> owner(menu);
    Hide();
    if (owner) menu->DispatchCommand(command);
    if (TControl* c = DCtrl.get()) {
      DCtrl = nullptr;
      Tell(c, WM_BSMENUCOMMANDDONE);
    }
  } else if (!ADown && !AKb) {
    StopWaiting();
    if (!deepest) CloseMenu(index + 1);
    WItem = AItem;
    WaitTimer->SetEnabled(true);
  } else if (ADown) {
    TMenu* menu = item->GetParentMenu();
    if (menu) menu->DispatchCommand(item->Command());
    StopWaiting();
    // The click handler may have closed the menu or changed the item.
    if (GetPopupIndex(AWindow) >= static_cast<int>(FPopupList.size()) || item->Count() == 0) return;
    if (index + 1 < static_cast<int>(FPopupList.size())) CloseMenu(index + 1);
    AItem->Down = true;
    const TPoint o = AWindow->ClientToScreen({0, 0});
    TRect anchor = AItem->ObjectRect;
    OffsetRect(&anchor, o.X, o.Y);
    PopupSub(anchor, item, 0, true, false);
  }
}

void TbsSkinMenu::WaitTimerProc(TObject*) {
  if (TbsSkinMenuItem* item = WItem) ProcessItem(item->Parent, item, true, false);
  WaitTimer->SetEnabled(false);
}

// ---- TbsSkinPopupMenu -------------------------------------------------------------------------

TbsSkinPopupMenu::TbsSkinPopupMenu(TComponent* AOwner) : TPopupMenu(AOwner) {}

void TbsSkinPopupMenu::SetSkinData(TbsSkinData* Value) {
  if (FSD == Value) return;
  if (FSD) FSD->RemoveFreeNotification(this);
  FSD = Value;
  if (FSD) FSD->FreeNotification(this);
}

void TbsSkinPopupMenu::Notification(TComponent* AComponent, TOperation Operation) {
  TPopupMenu::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FSD) FSD = nullptr;
}

namespace {

IbsSkinMenuHost* FirstHost(TComponent* Form) {
  if (!Form) return nullptr;
  for (int i = 0; i < Form->ComponentCount(); ++i)
    if (auto* h = dynamic_cast<IbsSkinMenuHost*>(Form->Components(i))) return h;
  return nullptr;
}

}  // namespace

IbsSkinMenuHost* TbsSkinPopupMenu::FindHost() {
  if (TComponent* c = FSkinComponent.get()) return dynamic_cast<IbsSkinMenuHost*>(c);
  if (TCustomForm* f = FComponentForm.get()) return FirstHost(f);
  TCustomForm* form = dynamic_cast<TCustomForm*>(Owner());
  if (!form && Owner()) form = dynamic_cast<TCustomForm*>(Owner()->Owner());
  if (!form) return nullptr;
  IbsSkinMenuHost* host = FirstHost(form);
  if (host && form->FormStyle() == fsMDIChild && Application->MainForm())
    host = FirstHost(Application->MainForm());
  return host;
}

void TbsSkinPopupMenu::Open(TControl* ACtrl, TRect R, bool APopupUp, bool AFromRect, bool ANeedSkinData) {
  if (ACtrl) SetPopupComponent(ACtrl);
  DoPopup(this);
  IbsSkinMenuHost* host = FindHost();
  if (host && !FSD) SetSkinData(host->MenusSkinData() ? host->MenusSkinData() : host->SkinData());
  if (!host || (ANeedSkinData && !FSD)) return;
  TbsSkinMenu* menu = host->SkinMenu();
  if (!menu) return;
  if (menu->Visible()) host->SkinMenuClose();
  if (AFromRect) {
    FPopupPoint = {R.Left, R.Top};
    host->SkinMenuOpen();
  } else {
    host->SkinMenuOpen();
    FPopupPoint = {R.Left, R.Top};
  }
  menu->Popup(ACtrl, FSD, 0, R, Items(), APopupUp);
  // Only an opening that showed something may be told of its closing: a handler left behind
  // would fire for the next, unrelated menu of the form.
  if (OnMenuClose && menu->Visible()) menu->OnMenuClose = OnMenuClose;
}

void TbsSkinPopupMenu::Popup(int X, int Y) { Open(nullptr, {X, Y, X, Y}, false, false, false); }

void TbsSkinPopupMenu::PopupFromRect(TRect R, bool APopupUp) { Open(nullptr, R, APopupUp, true, false); }

void TbsSkinPopupMenu::PopupFromRect2(TControl* ACtrl, const TRect& R, bool APopupUp) {
  Open(ACtrl, R, APopupUp, true, false);
}

void TbsSkinPopupMenu::Popup2(TControl* ACtrl, int X, int Y) { Open(ACtrl, {X, Y, X, Y}, false, false, true); }

}  // namespace skin
