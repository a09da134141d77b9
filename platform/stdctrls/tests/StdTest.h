#pragma once
// The stand-ins' test fixture: the control test kit plus a shown form and children on it.

#include "platform/controls/Forms.h"
#include "platform/testkit/ControlsTestkit.h"

namespace stdtest {

using namespace pl;

class StdControlTest : public testkit::ControlTest {};

// A form at (100, 100) sized 300×200 (window), shown and active.
inline TForm* ShownForm() {
  TForm* f = TCustomForm::Create<TForm>(nullptr);
  f->SetBorderStyle(bsNone);
  f->SetBounds(100, 100, 300, 200);
  f->Show();
  ProcessMessages();
  return f;
}

template <class T>
T* Child(TForm* form, TWinControl* parent, TRect bounds) {
  T* c = TComponent::Create<T>(form);
  c->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
  c->SetParent(parent);
  return c;
}

}  // namespace stdtest
