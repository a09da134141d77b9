// The framework's uses of the menu classes: free notification, shortcuts, the context popup.

#include "platform/controls/Menus.h"
#include "platform/controls/impl/ControlsInternal.h"

namespace pl::impl {

TComponent* MenuAsComponent(TPopupMenu* menu) { return menu; }
TComponent* MenuAsComponent(TMainMenu* menu) { return menu; }

namespace {
TMessage KeyMessage(const TWMKey& key) {
  return TMessage{key.Msg, key.CharCode, key.KeyData, 0};
}
}  // namespace

bool PopupMenuIsShortCut(TPopupMenu* menu, TWMKey& key) {
  return menu && menu->IsShortCut(KeyMessage(key));
}

bool MainMenuIsShortCut(TMainMenu* menu, TWMKey& key) {
  return menu && menu->IsShortCut(KeyMessage(key));
}

bool PopupControlMenu(TPopupMenu* menu, TControl* control, TPoint screen) {
  if (!menu || !menu->AutoPopup()) return false;
  menu->SetPopupComponent(control);
  menu->Popup(screen.X, screen.Y);
  return true;
}

}  // namespace pl::impl
