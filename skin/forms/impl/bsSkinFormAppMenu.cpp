// The form's side of the ribbon's application menu: its caption picture on the frame.
#include "skin/forms/bsAppMenu.h"
#include "skin/forms/bsSkinForms.h"

namespace skin {

using namespace pl;

TbsRibbon* TbsSkinForm::SkinRibbon() const { return static_cast<TbsRibbon*>(FSkinRibbon.get()); }

void TbsSkinForm::SetSkinRibbon(TbsRibbon* Value) { FSkinRibbon = Value; }

TbsAppMenu* TbsSkinForm::RibbonAppMenu(bool AVisibleOnly) const {
  TbsRibbon* r = SkinRibbon();
  if (!r || !FForm || !FForm->ContainsControl(r)) return nullptr;
  auto* m = dynamic_cast<TbsAppMenu*>(r->AppMenu());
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
