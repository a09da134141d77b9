#pragma once
// Drives a skinned dialog's modal show in tests: Execute runs with an action that runs inside the
// modal loop on the dialog's form; a form the action leaves open is ended with mrAbort, so that
// a test never hangs; an exception of the action ends it so and
// is raised again once Execute has returned. Clicks and keys go through the input injection like a user's.

#include <exception>
#include <functional>
#include <memory>

#include "platform/controls/Controls.h"
#include "platform/controls/Forms.h"
#include "platform/testkit/Testkit.h"
#include "platform/win/MessageLoop.h"
#include "skin/core/bsSkinData.h"
#include "assets/Assets.h"

namespace dialogtest {

template <class TDialog, class TAction>
bool RunModal(TDialog* Dialog, const TAction& Action) {
  const pl::TNotifyEvent previous = Dialog->OnShow;
  // Execute may end before the action runs: the action then stays undone.
  auto running = std::make_shared<bool>(true);
  auto failure = std::make_shared<std::exception_ptr>();
  Dialog->OnShow = [&, previous, running, failure](pl::TObject* Sender) {
    if (previous) previous(Sender);
    pl::DeferFree([&, running, failure] {
      if (!*running) return;
      auto* form = Dialog->DialogForm();
      if (!form) return;
      pl::TComponentRef<pl::TCustomForm> alive(form);
      try {
        Action(form);
        pl::ProcessMessages();
      } catch (...) {
        *failure = std::current_exception();
      }
      if (alive && alive->ModalResult() == pl::mrNone) alive->SetModalResult(pl::mrAbort);
    });
  };
  struct Restore {
    TDialog* d;
    pl::TNotifyEvent e;
    std::shared_ptr<bool> r;
    ~Restore() {
      d->OnShow = e;
      *r = false;
    }
  } restore{Dialog, previous, running};
  const bool result = Dialog->Execute();
  if (*failure) std::rethrow_exception(*failure);
  return result;
}

// A left click in the middle of a control.
inline void Click(pl::TControl* Control) {
  const pl::TPoint p = Control->ClientToScreen({Control->Width() / 2, Control->Height() / 2});
  pl::testkit::Click({p.X, p.Y});
  pl::ProcessMessages();
}

inline void Key(pl::WORD Vk) {
  pl::testkit::KeyPress(Vk);
  pl::ProcessMessages();
}

// Skin data over the program's skins (the user skin list), both owned by Owner.
inline skin::TbsSkinData* UserSkinData(pl::TComponent* Owner) {
  auto* skins = pl::TComponent::Create<skin::TbsCompressedSkinList>(Owner);
  assets::LoadUserSkinList(*skins);
  auto* sd = pl::TComponent::Create<skin::TbsSkinData>(Owner);
  sd->SetSkinList(skins);
  return sd;
}

}  // namespace dialogtest
