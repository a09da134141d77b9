// TbsSkinForm: handing the application to the linked tray icon and back.
#include "skin/forms/bsSkinForms.h"
#include "skin/forms/bsSkinTrayIcon.h"

using namespace pl;

namespace skin {

void TbsSkinForm::MinimizeToTray() {
  TbsTrayIcon* icon = FTrayIcon.get();
  if (!icon) return;
  icon->MinimizeToTray = true;
  Application->Minimize();
  if (OnMinimizeToTray) OnMinimizeToTray(this);
}

void TbsSkinForm::RestoreFromTray() {
  TbsTrayIcon* icon = FTrayIcon.get();
  if (!icon) return;
  icon->MinimizeToTray = false;
  icon->ShowMainForm();
  Application->Restore();
  if (!AlwaysShowInTray) icon->SetIconVisible(false);
  if (OnRestoreFromTray) OnRestoreFromTray(this);
}

void TbsSkinForm::SetTrayIcon(TbsTrayIcon* Value) {
  TbsTrayIcon* old = FTrayIcon.get();
  if (old && old != Value && old->PopupMenu() == FSysTrayMenu) {
    old->SetPopupMenu(nullptr);
    old->OnDblClick = nullptr;
  }
  FTrayIcon = Value;
  const bool designing = (ComponentState() & csDesigning) && !(ComponentState() & csLoading);
  if (!Value) {
    if (designing) FBorderIcons.Exclude(biMinimizeToTray);
    return;
  }
  if (!AlwaysShowInTray) Value->SetIconVisible(false);
  Value->MinimizeToTray = false;
  if (designing) {
    FBorderIcons.Include(biMinimizeToTray);
  } else if (!Value->PopupMenu()) {
    FSysTrayMenu->SetSkinData(FSD);
    Value->SetPopupMenu(FSysTrayMenu);
    if (!Value->OnDblClick) Value->OnDblClick = [this](TObject*) { RestoreFromTray(); };
  }
}

}  // namespace skin
