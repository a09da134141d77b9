#pragma once
// Construction helpers the program's forms share: placing an owned control, and the set-up of a
// fixed-size skinned dialog (the about box, the options dialog, the format chooser).
// Ownership: what they create belongs to the given owner (the form). Threads: UI thread.

#include "platform/controls/Forms.h"
#include "skin/forms/bsSkinForms.h"

namespace app {

// A control of type T owned by Owner, placed on Parent at (L, Top, W, H).
template <class T>
T* MakeControl(pl::TComponent* Owner, pl::TWinControl* Parent, int L, int Top, int W, int H) {
  T* c = pl::TComponent::Create<T>(Owner);
  c->SetParent(Parent);
  c->SetBounds(L, Top, W, H);
  return c;
}

// Makes Form a fixed dialog (single border, no caption buttons, at APosition, captioned ACaption)
// and returns the skin form it gets, without caption buttons and painted with ASkin; Form owns it.
inline skin::TbsSkinForm* SetUpSkinnedDialog(pl::TForm& Form, pl::TPosition APosition, const char* ACaption,
                                             skin::TbsSkinData* ASkin) {
  Form.SetBorderStyle(pl::bsSingle);
  Form.SetBorderIcons(pl::TBorderIcons{});
  Form.SetPosition(APosition);
  Form.SetCaption(ACaption);
  auto* skinForm = pl::TComponent::Create<skin::TbsSkinForm>(&Form);
  skinForm->SetBorderIcons(skin::TbsBorderIcons{});
  skinForm->SetSkinData(ASkin);
  return skinForm;
}

}  // namespace app
