// The framework's uses of the menu classes: free notification, shortcuts, the context popup.

#include "platform/controls/impl/ControlsInternal.h"

namespace pl::impl {

TComponent* MenuAsComponent(TPopupMenu* menu) { (void)menu; return nullptr; }
TComponent* MenuAsComponent(TMainMenu* menu) { (void)menu; return nullptr; }
bool PopupMenuIsShortCut(TPopupMenu* menu, TWMKey& key) { (void)menu; (void)key; return false; }
bool MainMenuIsShortCut(TMainMenu* menu, TWMKey& key) { (void)menu; (void)key; return false; }
bool PopupControlMenu(TPopupMenu* menu, TControl* control, TPoint screen) {
  (void)menu; (void)control; (void)screen;
  return false;
}

}  // namespace pl::impl
