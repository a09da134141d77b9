// The form's side of its ribbon: the link, the application menu's caption picture on the frame,
// the maximized MDI child's buttons, the ribbon's shortcuts and the Alt key.
#include "skin/forms/bsAppMenu.h"
#include "skin/forms/bsSkinForms.h"

namespace skin {

using namespace pl;

TbsRibbon* TbsSkinForm::SkinRibbon() const { return static_cast<TbsRibbon*>(FSkinRibbon.get()); }

void TbsSkinForm::SetSkinRibbon(TbsRibbon* Value) {
  TbsRibbon* old = SkinRibbon();
  if (old && old != Value && old->BSF.get() == this) old->BSF = nullptr;
  FSkinRibbon = Value;
  if (Value) Value->BSF = this;
}

TbsRibbon* TbsSkinForm::FormRibbon() const {
  TbsRibbon* r = SkinRibbon();
  return r && FForm && FForm->ContainsControl(r) ? r : nullptr;
}

TbsAppMenu* TbsSkinForm::RibbonAppMenu(bool AVisibleOnly) const {
  TbsRibbon* r = FormRibbon();
  auto* m = r ? dynamic_cast<TbsAppMenu*>(r->AppMenu()) : nullptr;
  return m && (!AVisibleOnly || m->Visible()) ? m : nullptr;
}

bool TbsSkinForm::CanDrawAppMenuCaption() const {
  TbsAppMenu* m = RibbonAppMenu(true);
  return m && m->CanDrawAppMenuCaption() && !IsLayerFullBorder();
}

int TbsSkinForm::GetAppMenuCaptionOffset() const {
  TbsAppMenu* m = RibbonAppMenu(false);
  return m ? m->GetAppMenuCaptionOffset() : 0;
}

void TbsSkinForm::RibbonShortCut(const TWMKey& Msg, const TMessage& M, bool& Handled) {
  TComponentRef<TbsRibbon> ribbon(FormRibbon());
  if (!ribbon || Handled) return;
  if (TPopupMenu* menu = ribbon->AppButtonPopupMenu(); menu && Msg.CharCode != 0) {
    TComponentRef<TbsSkinForm> self(this);
    Handled = menu->IsShortCut(M);
    if (!self) return;
    FInShortCut = Handled;
  }
  if (Handled || !ribbon || !KeyDataToShiftState(Msg.KeyData).Contains(ssAlt)) return;
  // Alt and a tab's accelerator select that tab; the key goes on (Handled stays false).
  for (int i = 0; i < ribbon->Tabs()->Count(); ++i) {
    TbsRibbonTab* tab = ribbon->Tabs()->Items(i);
    if (tab->Visible() && tab->Page() && IsAccel(Msg.CharCode, tab->Page()->Caption())) {
      ribbon->SetActivePage(tab->Page());
      return;
    }
  }
}

void TbsSkinForm::RibbonKeyMenu() {
  TComponentRef<TbsRibbon> ribbon(FormRibbon());
  if (!ribbon) return;
  TComponentRef<TbsSkinForm> self(this);
  if (ribbon->AppMenuVisible()) ribbon->HideAppMenu();
  if (!self) return;
  if (FSkinMenu->Visible())
    FSkinMenu->Hide();
  else if (InMenu)
    SkinMenuClose();
  if (self && ribbon && ribbon->CanFocus()) ribbon->SetFocus();
}

}  // namespace skin
