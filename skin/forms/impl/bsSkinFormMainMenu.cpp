// TbsSkinForm and its menu bar: the link, the keyboard menu mode, the keys while a menu holds
// the keyboard and the main menu's shortcuts.

#include "platform/controls/Menus.h"
#include "skin/forms/bsSkinForms.h"
#include "skin/forms/bsSkinMainMenuBar.h"

namespace skin {

using namespace pl;

TbsSkinMainMenuBar* TbsSkinForm::MainMenuBar() const {
  return static_cast<TbsSkinMainMenuBar*>(FMainMenuBar.get());
}

void TbsSkinForm::SetMainMenuBar(TbsSkinMainMenuBar* Value) {
  FMainMenuBar = Value;
  if (Value && !Value->SkinForm()) Value->SetSkinForm(this);
}

void TbsSkinForm::MainMenuExit() {
  InMainMenu = false;
  TComponentRef<TbsSkinForm> self(this);
  if (FSkinMenu->Visible() || FSkinMenu->DeepestWindow()) FSkinMenu->Hide();
  if (!self) return;
  if (TbsSkinMainMenuBar* bar = MainMenuBar()) bar->ExitMenuMode();
  HookMenuKeys(false);
  if (OnMainMenuExit) OnMainMenuExit(this);
}

void TbsSkinForm::ReturnToMainMenu() {
  InMenu = false;
  if (TbsSkinMainMenuBar* bar = MainMenuBar()) bar->ReleaseDownItem();
  if (OnSkinMenuClose) OnSkinMenuClose(this);
}

void TbsSkinForm::ToggleMainMenuMode() {
  TbsSkinMainMenuBar* bar = MainMenuBar();
  if (InMainMenu) {
    MainMenuExit();
  } else if (bar && bar->Visible() && bar->ObjectCount() > bar->ButtonsCount) {
    bar->EnterMenuMode();
  }
}

void TbsSkinForm::MenuKeyDown(int Key) {
  // A child's keys belong to the main form's component while it has a menu open or is in menu
  // mode, unless the child's own menu is open (its system menu opens through the child).
  if (TbsSkinForm* main = MDIMainSkinForm(); main && !InMenu && (main->InMenu || main->InMainMenu)) {
    main->MenuKeyDown(Key);
    return;
  }
  TComponentRef<TbsSkinForm> self(this);
  TbsSkinMainMenuBar* bar = MainMenuBar();
  TbsSkinPopupWindow* deepest = FSkinMenu->DeepestWindow();
  const auto popups = FSkinMenu->FPopupList.size();
  if (InMainMenu && bar) {
    // Letters name the bar's items while no submenu is open; inside a submenu they are its own.
    if (popups == 0 && bar->CheckAccelKey(static_cast<WORD>(Key))) return;
    if ((Key == VK_ESCAPE || Key == VK_F10) && !InMenu) {
      MainMenuExit();
      return;
    }
    if (Key == VK_LEFT && popups <= 1) {
      bar->FindPriorItem();
      return;
    }
    if (Key == VK_RIGHT) {
      bool leaf = popups == 0;
      if (deepest && (deepest->ActiveItem < 0 || deepest->ActiveItem >= deepest->ItemCount() ||
                      deepest->Item(deepest->ActiveItem)->MenuItem->Count() == 0))
        leaf = true;
      if (leaf) {
        bar->FindNextItem();
        return;
      }
    }
    if ((Key == VK_RETURN || Key == VK_DOWN) && bar->PressActiveItem()) return;
  }
  if (!self) return;
  if (deepest && FSkinMenu->Visible()) deepest->PopupKeyDown(Key);
  if (!self || !InMenu || FSkinMenu->DeepestWindow()) return;
  if (Key == VK_ESCAPE && InMainMenu)
    ReturnToMainMenu();
  else
    SkinMenuClose();
}

void TbsSkinForm::MainMenuShortCut(TWMKey& Msg, const TMessage& M, bool& Handled) {
  TbsSkinMainMenuBar* bar = MainMenuBar();
  TMainMenu* main = bar && bar->MainMenu() ? bar->MainMenu() : FForm->Menu();
  const TShiftState shift = KeyDataToShiftState(Msg.KeyData);
  if (bar && main && shift.Contains(ssAlt) && Msg.CharCode != VK_F4 && bar->CheckAccelKey(Msg.CharCode)) {
    Handled = true;
    return;
  }
  if (main) {
    FInShortCut = main->IsShortCut(M);
    Handled = FInShortCut;
  }
  if (!Handled && bar && bar->ChildMenuIn)
    if (TMainMenu* child = bar->GetChildMainMenu()) {
      FInShortCut = child->IsShortCut(M);
      Handled = FInShortCut;
    }
  if (!Handled && bar && Msg.CharCode == VK_F10 && shift.Empty()) {
    ToggleMainMenuMode();
    Handled = true;
  }
}

}  // namespace skin
