// The form's side of the ribbon's application menu: its caption picture on the frame.
#include "skin/forms/bsAppMenu.h"
#include "skin/forms/bsSkinForms.h"

namespace skin {

using namespace pl;

namespace {

TbsAppMenu* FindAppMenuIn(TWinControl* AParent) {
  for (int i = 0; i < AParent->ControlCount(); ++i) {
    TControl* c = AParent->Controls(i);
    if (auto* r = dynamic_cast<TbsRibbon*>(c))
      if (auto* m = dynamic_cast<TbsAppMenu*>(r->AppMenu())) return m;
    if (auto* w = dynamic_cast<TWinControl*>(c))
      if (TbsAppMenu* m = FindAppMenuIn(w)) return m;
  }
  return nullptr;
}

}  // namespace

TbsAppMenu* FindFormAppMenu(TCustomForm* AForm, bool AVisibleOnly) {
  if (!AForm) return nullptr;
  TbsAppMenu* m = FindAppMenuIn(AForm);
  return m && (!AVisibleOnly || m->Visible()) ? m : nullptr;
}

bool TbsSkinForm::CanDrawAppMenuCaption() const {
  TbsAppMenu* m = FindFormAppMenu(FForm);
  return m && m->CanDrawAppMenuCaption() && !IsLayerFullBorder();
}

int TbsSkinForm::GetAppMenuCaptionOffset() const {
  TbsAppMenu* m = FindFormAppMenu(FForm, false);
  return m ? m->GetAppMenuCaptionOffset() : 0;
}

}  // namespace skin
