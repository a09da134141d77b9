// TbsSkinForm: the system menu (built-in or merged into the application's), the tray menu, the
// ways the system menu opens and the form's shortcut handler.
#include <algorithm>

#include "platform/win/Monitors.h"
#include "skin/forms/bsSkinForms.h"

using namespace pl;

namespace skin {

namespace {

// The standard items, one table walked by the builder, the merge and the click handler.
enum SysItemKind { siMin, siMax, siRestore, siRollUp, siMinToTray, siClose, siTrayRestore, siTrayClose };

struct SysItemInfo {
  const char* Name;
  const char* ResKey;
  const char* Caption;
};

constexpr SysItemInfo kSysItems[] = {
    {"BSF_MINITEM", "MI_MINCAPTION", "Mi&nimize"},
    {"BSF_MAXITEM", "MI_MAXCAPTION", "Ma&ximize"},
    {"BSF_RESTORE", "MI_RESTORECAPTION", "&Restore"},
    {"BSF_ROLLUP", "MI_ROLLUPCAPTION", "Ro&llUp"},
    {"BSF_MINTOTRAY", "MI_MINTOTRAYCAPTION", "Minimize to &Tray"},
    {"BSF_CLOSE", "MI_CLOSECAPTION", "&Close"},
    {"TRAY_BSF_RESTORE", "MI_RESTORECAPTION", "&Restore"},
    {"TRAY_BSF_CLOSE", "MI_CLOSECAPTION", "&Close"},
};

}  // namespace

TMenuItem* TbsSkinForm::NewSysItem(TComponent* AOwner, int AKind) {
  const SysItemInfo& info = kSysItems[AKind];
  auto* item = TComponent::Create<TMenuItem>(AOwner);
  item->SetName(info.Name);
  TbsResourceStrData* rs = FSD ? FSD->ResourceStrData() : nullptr;
  item->SetCaption(rs ? rs->GetResStr(info.ResKey) : String(info.Caption));
  if (AKind == siClose || AKind == siTrayClose)
    item->SetShortCut(TextToShortCut(FForm->FormStyle() == fsMDIChild ? "Ctrl+F4" : "Alt+F4"));
  item->OnClick = [this, AKind](TObject*) { SysMenuClick(AKind); };
  return item;
}

void TbsSkinForm::SysMenuClick(int AKind) {
  switch (AKind) {
    case siMin:
      if (AlwaysMinimizeToTray)
        MinimizeToTray();
      else
        SetWindowState(wsMinimized);
      break;
    case siMax: SetWindowState(wsMaximized); break;
    case siRestore:
      if (MaxRollUpState || (FRollUpState && FWindowState == wsNormal))
        SetRollUpState(false);
      else
        SetWindowState(wsNormal);
      break;
    case siRollUp: SetRollUpState(true); break;
    case siMinToTray: MinimizeToTray(); break;
    case siTrayRestore: RestoreFromTray(); break;
    case siClose:
    case siTrayClose: FForm->Close(); break;
  }
}

void TbsSkinForm::CreateSysMenu() {
  if (!FSysMenu) FSysMenu = std::make_unique<TPopupMenu>(nullptr);
  TMenuItem* items = FSysMenu->Items();
  while (items->Count() > 0) delete items->Items(items->Count() - 1);
  const bool minimized = FWindowState == wsMinimized, maximized = FWindowState == wsMaximized;
  const bool shown[] = {
      !minimized && FBorderIcons.Contains(biMinimize),
      !maximized && FBorderIcons.Contains(biMaximize),
      FWindowState != wsNormal || FRollUpState,
      (FForm->FormStyle() != fsMDIChild || !maximized) && !FRollUpState && !minimized &&
          FBorderIcons.Contains(biRollUp),
      FBorderIcons.Contains(biMinimizeToTray),
  };
  for (int k = siMin; k <= siMinToTray; ++k)
    if (shown[k]) items->Add(NewSysItem(FSysMenu.get(), k));
  if (items->Count() > 0) {
    auto* line = TComponent::Create<TMenuItem>(FSysMenu.get());
    line->SetCaption("-");
    items->Add(line);
  }
  items->Add(NewSysItem(FSysMenu.get(), siClose));
}

void TbsSkinForm::UpdateUserSysMenu() {
  if (!UseDefaultSysMenu || !SystemMenu) return;
  TMenuItem* items = SystemMenu->Items();
  const auto standard = [](const TMenuItem* i) {
    for (int k = siMin; k <= siClose; ++k)
      if (i->Name() == kSysItems[k].Name) return true;
    return false;
  };
  for (bool found = true; found;) {
    found = false;
    for (int i = 0; i < items->Count(); ++i)
      if (standard(items->Items(i))) {
        delete items->Items(i);
        found = true;
        break;
      }
  }
  const bool minimized = FWindowState == wsMinimized, maximized = FWindowState == wsMaximized;
  const struct {
    int Kind;
    bool Shown;
  } front[] = {
      {siMinToTray, FBorderIcons.Contains(biMinimizeToTray)},
      {siRollUp, (FForm->FormStyle() != fsMDIChild || !maximized) && !FRollUpState && !minimized &&
                     FBorderIcons.Contains(biRollUp)},
      {siMax, !maximized && FBorderIcons.Contains(biMaximize)},
      {siRestore, FWindowState != wsNormal || FRollUpState},
      {siMin, !minimized && FBorderIcons.Contains(biMinimize)},
  };
  for (const auto& f : front)
    if (f.Shown) items->Insert(0, NewSysItem(SystemMenu.get(), f.Kind));
  items->Add(NewSysItem(SystemMenu.get(), siClose));
}

bool TbsSkinForm::IsSysMenuItems(const TMenuItem* AItem) const {
  return AItem && ((FSysMenu && AItem == FSysMenu->Items()) || (SystemMenu && AItem == SystemMenu->Items()));
}

TMenuItem* TbsSkinForm::GetSysMenuItems() {
  if (SystemMenu) {
    UpdateUserSysMenu();
    return SystemMenu->Items();
  }
  CreateSysMenu();
  return FSysMenu->Items();
}

void TbsSkinForm::CreateSysTrayMenu() {
  FSysTrayMenu = TComponent::Create<TbsSkinPopupMenu>(this);
  FSysTrayMenu->SetComponentForm(FForm);
  TMenuItem* items = FSysTrayMenu->Items();
  items->Add(NewSysItem(FSysTrayMenu, siTrayRestore));
  auto* line = TComponent::Create<TMenuItem>(FSysTrayMenu);
  line->SetCaption("-");
  items->Add(line);
  items->Add(NewSysItem(FSysTrayMenu, siTrayClose));
}

// ---- Opening the system menu ----------------------------------------------------------------------

void TbsSkinForm::PopupSysMenuInRect(const TRect& R) {
  TMenuItem* items = GetSysMenuItems();
  PopupSkinMenu(R, items, false);
}

void TbsSkinForm::PopupSysMenu(int X, int Y) { PopupSysMenuInRect({X, Y, X, Y}); }

void TbsSkinForm::PopupSysMenuFromButton() {
  for (auto& o : ObjectList) {
    if (!o->Enabled) continue;
    bool sysMenu = false;
    if (auto* a = dynamic_cast<TbsSkinAnimateObject*>(o.get()))
      sysMenu = a->Command == cmSysMenu;
    else if (auto* b = dynamic_cast<TbsSkinStdButtonObject*>(o.get()))
      sysMenu = b->Command == cmSysMenu;
    if (!sysMenu) continue;
    PopupSysMenuInRect(o->ScreenObjectRect());
    return;
  }
}

bool TbsSkinForm::GetFullDrag() {
  BOOL full = TRUE;
  SystemParametersInfo(SPI_GETDRAGFULLWINDOWS, 0, &full, 0);
  return full != FALSE;
}

// ---- Shortcuts ----------------------------------------------------------------------------------

void TbsSkinForm::ShortCutHandler(TWMKey& Msg, bool& Handled) {
  if (OnShortCut) {
    OnShortCut(Msg, Handled);
    if (Handled) return;
  }
  const TShiftState shift = KeyDataToShiftState(Msg.KeyData);
  if (shift == TShiftState{ssAlt} && Msg.CharCode == VK_SPACE) {
    if (!DisableSystemMenu) PopupSysMenuFromButton();
    FInShortCut = false;
    Handled = true;
    return;
  }
  if (FInShortCut) {
    FInShortCut = false;
    Handled = false;
  }
  TMessage m{Msg.Msg, Msg.CharCode, Msg.KeyData, 0};
  TComponentRef<TbsSkinForm> self(this);
  MainMenuShortCut(Msg, m, Handled);
  if (!self) return;
  RibbonShortCut(Msg, m, Handled);
  if (!self) return;
  if (!Handled && SystemMenu && SystemMenu->IsShortCut(m)) Handled = true;
  // An MDI child's keys that it leaves go on to the main form's component: its menu bar (Alt+letter,
  // F10) and its menus' shortcuts work while a child holds the focus.
  if (!Handled)
    if (TbsSkinForm* main = MDIMainSkinForm()) main->ShortCutHandler(Msg, Handled);
}

}  // namespace skin
