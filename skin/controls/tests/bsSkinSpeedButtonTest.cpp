#include <gtest/gtest.h>

#include "platform/controls/Forms.h"
#include "platform/testkit/ControlsTestkit.h"
#include "skin/controls/bsSkinButton.h"
#include "skin/controls/bsSkinSpeedButton.h"
#include "skin/controls/bsSkinToolBar.h"
#include "skin/controls/tests/TestSkin.h"

using namespace pl;
using namespace skin;

namespace {

class TPressable : public TbsSkinSpeedButton {
 public:
  PL_CLASS(TPressable, TbsSkinSpeedButton)
  using TbsSkinSpeedButton::TbsSkinSpeedButton;
  void Press() { MouseDown(mbLeft, {}, 5, 5); }
  void Release() { MouseUp(mbLeft, {}, 5, 5); }
};

class SkinSpeedButton : public testkit::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    Application->CreateForm(&form);
    form->SetBorderStyle(bsNone);
    form->SetBounds(100, 100, 400, 200);
    form->Show();
    ProcessMessages();
    bar = TComponent::Create<TbsSkinToolBar>(form);
    bar->SetBounds(0, 0, 400, 40);
    bar->SetParent(form);
  }
  TPressable* Make(int x, int group, int* clicks) {
    auto* b = TComponent::Create<TPressable>(form);
    b->SetBounds(x, 0, 40, 26);
    b->SetParent(bar);
    b->SetGroupIndex(group);
    b->OnClick = [clicks](TObject*) { ++*clicks; };
    return b;
  }
  // Window timers post one tick per due period: step the clock in small moves.
  void Run(int ms) {
    for (int t = 0; t < ms; t += 10) Advance(10);
  }
  TForm* form = nullptr;
  TbsSkinToolBar* bar = nullptr;
};

TEST_F(SkinSpeedButton, PushAndSpeedButtonsOfOneGroupIndexAreTwoGroups) {
  int clicks = 0;
  TPressable* a = Make(0, 1, &clicks);
  TPressable* b = Make(50, 1, &clicks);
  auto* push = TComponent::Create<TbsSkinButton>(form);
  push->SetBounds(100, 0, 60, 26);
  push->SetParent(bar);
  push->SetGroupIndex(1);
  a->SetDown(true);
  push->SetDown(true);
  EXPECT_TRUE(a->Down()) << "a push button going down raises no speed button";
  b->SetDown(true);
  EXPECT_FALSE(a->Down());
  EXPECT_TRUE(push->Down()) << "nor the other way round";
}

TEST_F(SkinSpeedButton, GroupKeepsOneDownAndAllowAllUpDecidesTheLastRelease) {
  for (bool allowAllUp : {false, true}) {
    int c1 = 0, c2 = 0;
    TPressable* a = Make(0, 1, &c1);
    TPressable* b = Make(50, 1, &c2);
    a->SetAllowAllUp(allowAllUp);
    a->Press();
    a->Release();
    EXPECT_TRUE(a->Down());
    EXPECT_EQ(c1, 1);  // grouped buttons click on the press
    b->Press();
    b->Release();
    EXPECT_TRUE(b->Down());
    EXPECT_FALSE(a->Down()) << "pressing the second raises the first";
    a->Press();
    a->Release();
    // A second press on a down button: only AllowAllUp raises it (and clicks again).
    a->Press();
    a->Release();
    EXPECT_EQ(a->Down(), !allowAllUp) << allowAllUp;
    EXPECT_EQ(c1, allowAllUp ? 3 : 2);
    delete a;
    delete b;
  }
}

TEST_F(SkinSpeedButton, CheckedModeChecksOnPressAndUnchecksOnTheNextRelease) {
  int clicks = 0;
  TPressable* b = Make(0, 0, &clicks);
  b->SetCheckedMode(true);
  EXPECT_EQ(b->GroupIndex(), -1);
  b->Press();
  EXPECT_TRUE(b->Down());
  EXPECT_EQ(clicks, 1);
  b->Release();  // the checking press's release does nothing
  EXPECT_TRUE(b->Down());
  EXPECT_EQ(clicks, 1);
  b->Press();
  EXPECT_EQ(clicks, 1);
  b->Release();
  EXPECT_FALSE(b->Down());
  EXPECT_EQ(clicks, 2);
  b->SetCheckedMode(false);
  EXPECT_EQ(b->GroupIndex(), 0);
}

TEST_F(SkinSpeedButton, RepeatClicksWhileHeldAndStopsOutside) {
  int clicks = 0;
  TPressable* b = Make(0, 0, &clicks);
  b->SetRepeatMode(true);
  b->SetRepeatInterval(100);
  b->Press();
  Run(490);
  EXPECT_EQ(clicks, 0);
  Run(10);
  EXPECT_EQ(clicks, 1);
  Run(300);
  EXPECT_EQ(clicks, 4);
  b->Perform(CM_MOUSELEAVE, 0, 0);  // left while held: the repeat stops
  EXPECT_FALSE(b->RepeatTimerRunning());
  Run(500);
  EXPECT_EQ(clicks, 4);
  b->Perform(CM_MOUSEENTER, 0, 0);  // back in: it starts again
  EXPECT_TRUE(b->RepeatTimerRunning());
  b->Perform(CM_MOUSELEAVE, 0, 0);
  b->Release();  // an ungrouped button released outside itself does not click
  EXPECT_EQ(clicks, 4);
  EXPECT_FALSE(b->Down());
}

TEST_F(SkinSpeedButton, FlatButtonIsTransparentOnlyAtRest) {
  int clicks = 0;
  TPressable* b = Make(0, 0, &clicks);
  bar->SetFlat(true);
  EXPECT_TRUE(b->Flat());
  EXPECT_TRUE(b->Transparent());
  b->Perform(CM_MOUSEENTER, 0, 0);
  EXPECT_FALSE(b->Transparent());
  b->Perform(CM_MOUSELEAVE, 0, 0);
  EXPECT_TRUE(b->Transparent());
  b->Repaint();
  ProcessMessages();
}

TEST_F(SkinSpeedButton, GlyphCellFollowsStateAndCellCount) {
  int clicks = 0;
  TPressable* b = Make(0, 0, &clicks);
  struct Case {
    int cells;
    bool enabled, down, hot;
    int expected;
  };
  const Case cases[] = {{2, false, false, false, 2}, {1, false, false, false, 1}, {4, true, false, true, 4},
                        {4, true, true, true, 3},    {3, true, false, true, 1},    {4, true, false, false, 1}};
  for (const Case& c : cases) {
    b->SetNumGlyphs(c.cells);
    b->SetEnabled(c.enabled);
    EXPECT_EQ(b->GetGlyphNum(c.down, c.hot), c.expected) << c.cells << c.enabled << c.down << c.hot;
  }
}

TEST_F(SkinSpeedButton, SkinnedButtonFadesAndGreysDisabledCaptions) {
  TbsSkinData* sd = testskin::MakeSkin(form);
  int clicks = 0;
  TPressable* b = Make(0, 0, &clicks);
  b->SetSkinDataName("button");
  b->SetSkinData(sd);
  ASSERT_TRUE(b->CanMorphing());
  b->Perform(CM_MOUSEENTER, 0, 0);
  Advance(20);
  Advance(20);
  EXPECT_DOUBLE_EQ(b->MorphKf(), 0.4);
  Run(200);
  EXPECT_DOUBLE_EQ(b->MorphKf(), 1.0);
  EXPECT_FALSE(b->MorphTimerRunning());
  // A DisabledFontColor equal to FontColor becomes grey.
  auto* e = dynamic_cast<TbsDataSkinButtonControl*>(sd->CtrlList[sd->GetControlIndex("button")].get());
  e->DisabledFontColor = e->FontColor;
  b->GetSkinData();
  EXPECT_EQ(b->DisabledFontColor, static_cast<TColor>(0x808080));
}

}  // namespace
