// The window-position hook: called after the window's own handling of a move or resize, and
// gone (the previous procedure back) once destroyed.
#include <gtest/gtest.h>

#include <memory>

#include "app/preview/WindowPosHook.h"
#include "platform/controls/Forms.h"
#include "platform/testkit/ControlsTestkit.h"

namespace app {
namespace {

class WindowPosHookTest : public pl::testkit::ControlTest {};

TEST_F(WindowPosHookTest, FollowsMovesUntilDestroyed) {
  auto* form = pl::TComponent::Create<pl::TForm>(nullptr);
  form->SetBounds(10, 10, 200, 100);
  form->Show();
  int moves = 0, seenByPrevious = 0;
  const pl::TWndMethod original = form->WindowProc;
  form->WindowProc = [&](pl::TMessage& M) {
    if (M.Msg == pl::WM_WINDOWPOSCHANGED) ++seenByPrevious;
    original(M);
  };
  auto hook = std::make_unique<TWindowPosHook>(*form, [&] { ++moves; });
  form->SetBounds(40, 30, 200, 100);
  EXPECT_GE(moves, 2) << "changing and changed";
  EXPECT_GE(seenByPrevious, 1) << "the window's own handling runs first";
  hook.reset();
  const int before = moves;
  form->SetBounds(60, 30, 220, 120);
  EXPECT_EQ(moves, before);
  EXPECT_GE(seenByPrevious, 2);
  delete form;
}

}  // namespace
}  // namespace app
