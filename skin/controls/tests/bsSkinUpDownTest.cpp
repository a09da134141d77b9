// The up-down: clicks, auto-repeat under the fake clock, capture, limits and button halves.
#include <gtest/gtest.h>

#include "platform/controls/Forms.h"
#include "platform/testkit/ControlsTestkit.h"
#include "skin/controls/bsSkinUpDown.h"

using namespace pl;
using namespace skin;

namespace {

class SkinUpDown : public testkit::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    Application->CreateForm(&form);
    form->SetBorderStyle(bsNone);
    form->SetBounds(10, 10, 300, 200);
    form->Show();
    ud = TComponent::Create<TbsSkinUpDown>(form);
    ud->SetBounds(20, 20, 50, 25);
    ud->SetParent(form);
    ud->OnChange = [this](TObject*) { ++changes; };
    ud->OnUpButtonClick = [this](TObject*) { ++upClicks; };
    ud->OnDownButtonClick = [this](TObject*) { ++downClicks; };
    ProcessMessages();
  }
  // Runs the clock forward in 10 ms ticks (a timer fires at most once per tick).
  void Hold(int ms) {
    for (int t = 0; t < ms; t += 10) Advance(10);
  }
  POINT At(int x, int y) { return ud->ClientToScreen(TPoint{x, y}); }
  POINT Up() { return At(40, 12); }
  POINT Down() { return At(10, 12); }
  TForm* form = nullptr;
  TbsSkinUpDown* ud = nullptr;
  int changes = 0, upClicks = 0, downClicks = 0;
};

TEST_F(SkinUpDown, ClickStepsOnceThenFiresTheClick) {
  std::vector<String> order;
  ud->OnChange = [&](TObject*) { order.push_back("change"); };
  ud->OnUpButtonClick = [&](TObject*) { order.push_back("up"); };
  testkit::MouseMove(Up());
  testkit::Click(Up());
  EXPECT_EQ(ud->Position(), 1);
  EXPECT_EQ(order, (std::vector<String>{"change", "up"}));
  // A right press acts as a left one.
  testkit::Click(Down(), testkit::Button::Right);
  EXPECT_EQ(ud->Position(), 0);
  EXPECT_EQ(downClicks, 1);
}

TEST_F(SkinUpDown, HoldingUpRepeatsAfterTheFirstDelay) {
  testkit::MouseMove(Up());
  testkit::MouseDown(Up());
  EXPECT_EQ(ud->Position(), 0);  // no step at the press
  Hold(500);
  EXPECT_EQ(ud->Position(), 0);  // none at 500 ms
  Hold(90);
  EXPECT_EQ(ud->Position(), 0);
  Hold(10);
  EXPECT_EQ(ud->Position(), 1);  // 600 ms
  Hold(400);
  EXPECT_EQ(ud->Position(), 5);  // 700, 800, 900, 1000 ms
  Hold(50);
  testkit::MouseUp(Up());
  EXPECT_EQ(ud->Position(), 6);  // and one more at the release over the button
  EXPECT_EQ(changes, 6);
  EXPECT_EQ(upClicks, 1);
  Hold(1000);
  EXPECT_EQ(ud->Position(), 6);  // the timer is gone
}

TEST_F(SkinUpDown, LeavingTheHeldButtonPausesAndReleasingElsewhereDoesNothing) {
  testkit::MouseMove(Up());
  testkit::MouseDown(Up());
  Hold(650);
  EXPECT_EQ(ud->Position(), 1);
  testkit::MouseMove(Down());  // the captured up button is left; down does not light up
  EXPECT_FALSE(ud->Button(0).MouseIn);
  EXPECT_FALSE(ud->Button(1).MouseIn);
  Hold(500);
  EXPECT_EQ(ud->Position(), 1);
  testkit::MouseMove(Up());  // back: every 50 ms
  Hold(50);
  EXPECT_EQ(ud->Position(), 2);
  Hold(100);
  EXPECT_EQ(ud->Position(), 4);
  testkit::MouseMove(Down());
  testkit::MouseUp(Down());
  EXPECT_EQ(ud->Position(), 4);
  EXPECT_EQ(upClicks, 0);
  EXPECT_EQ(downClicks, 0);
}

TEST_F(SkinUpDown, LimitsIncrementZeroAndButtonHalves) {
  // Horizontal default look, width 50: down is 0..24, up 25..50 (the common edge is up's).
  EXPECT_EQ(ud->Button(1).R, (TRect{0, 0, 25, 25}));
  EXPECT_EQ(ud->Button(0).R, (TRect{25, 0, 50, 25}));
  testkit::MouseMove(At(25, 5));
  testkit::Click(At(25, 5));
  EXPECT_EQ(upClicks, 1);
  ud->SetOrientation(udVertical);
  EXPECT_EQ(ud->Button(0).R, (TRect{0, 0, 50, 12}));
  EXPECT_EQ(ud->Button(1).R, (TRect{0, 12, 50, 25}));
  ud->SetOrientation(udHorizontal);

  changes = 0;
  ud->SetMax(100);
  ud->SetPosition(99);
  ud->SetIncrement(5);
  testkit::MouseMove(Up());
  testkit::Click(Up());
  EXPECT_EQ(ud->Position(), 99);
  EXPECT_EQ(changes, 1);  // only the SetPosition above
  ud->SetPosition(101);
  EXPECT_EQ(ud->Position(), 99);
  ud->SetMax(50);
  EXPECT_EQ(ud->Position(), 50);
  ud->SetMin(70);
  EXPECT_EQ(ud->Position(), 70);
  EXPECT_EQ(changes, 1);  // the limits move it silently

  ud->SetIncrement(0);
  upClicks = 0;
  testkit::MouseDown(Up());
  Hold(2000);
  testkit::MouseUp(Up());
  EXPECT_EQ(ud->Position(), 70);
  EXPECT_EQ(upClicks, 1);
}

}  // namespace
