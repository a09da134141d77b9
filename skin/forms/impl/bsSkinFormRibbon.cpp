// The form's side of its ribbon: the link and the application menu's caption picture on the
// frame.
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

}  // namespace skin
