#include <gtest/gtest.h>

#include <vector>

#include "platform/controls/Forms.h"
#include "platform/stdctrls/Edit.h"
#include "platform/testkit/ControlsTestkit.h"
#include "skin/controls/bsSkinBevel.h"
#include "skin/controls/bsSkinSpeedButton.h"
#include "skin/controls/bsSkinToolBar.h"
#include "skin/controls/tests/TestSkin.h"

using namespace pl;
using namespace skin;

namespace {

class SkinToolBar : public testkit::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    Application->CreateForm(&form);
    form->SetBorderStyle(bsNone);
    form->SetBounds(100, 100, 600, 200);
    form->Show();
    ProcessMessages();
  }
  // A 200-pixel bar with ten 40-pixel buttons side by side (400 pixels of content).
  TbsSkinToolBar* MakeScrolling(int offset = 30) {
    auto* bar = TComponent::Create<TbsSkinToolBar>(form);
    bar->SetBounds(0, 0, 200, 40);
    bar->SetParent(form);
    bar->SetScrollOffset(offset);
    bar->SetScrollTimerInterval(50);
    for (int i = 0; i < 10; ++i) {
      auto* b = TComponent::Create<TbsSkinSpeedButton>(form);
      b->SetBounds(i * 40, 0, 40, 26);
      b->SetParent(bar);
      buttons.push_back(b);
    }
    bar->SetCanScroll(true);
    return bar;
  }
  void Run(int ms) {
    for (int t = 0; t < ms; t += 10) Advance(10);
  }
  TForm* form = nullptr;
  std::vector<TbsSkinSpeedButton*> buttons;
};

TEST_F(SkinToolBar, ScrollButtonsAppearOnlyWhenTheChildrenDoNotFit) {
  auto* bar = TComponent::Create<TbsSkinToolBar>(form);
  bar->SetBounds(0, 0, 200, 40);
  bar->SetParent(form);
  bar->SetCanScroll(true);
  auto* b = TComponent::Create<TbsSkinSpeedButton>(form);
  b->SetBounds(150, 0, 40, 26);
  b->SetParent(bar);
  bar->CheckScroll();
  EXPECT_FALSE(bar->ScrollButtonsVisible());
  EXPECT_EQ(bar->ClientWidth(), 200);
  b->SetLeft(190);  // now it ends at 230
  bar->CheckScroll();
  EXPECT_TRUE(bar->ScrollButtonsVisible());
  EXPECT_EQ(bar->ClientWidth(), 176) << "two 12-pixel strips in the non-client area";
  EXPECT_EQ(bar->ScrollMax(), 229);
  EXPECT_EQ(bar->ScrollPage(), 176);
  EXPECT_EQ(bar->Perform(WM_NCHITTEST, 0, PointToLParam({bar->ClientOrigin().X - 5, bar->ClientOrigin().Y + 5})),
            HTBSSCROLLBACK);
  b->SetLeft(10);
  bar->CheckScroll();
  EXPECT_FALSE(bar->ScrollButtonsVisible());
  EXPECT_EQ(bar->ClientWidth(), 200);
}

TEST_F(SkinToolBar, HeldForwardButtonScrollsPerTickClampsAndStopsAtTheEnd) {
  TbsSkinToolBar* bar = MakeScrolling();
  ASSERT_TRUE(bar->ScrollButtonsVisible());
  const int page = bar->ScrollPage(), last = bar->ScrollMax() - page + 1;
  EXPECT_EQ(bar->ScrollMax(), 399);
  bar->Perform(WM_NCLBUTTONDOWN, HTBSSCROLLFORWARD, 0);
  EXPECT_EQ(bar->ScrollTimerMode(), 2);
  std::vector<int> seen;
  for (int i = 0; i < 3; ++i) {
    Run(50);
    seen.push_back(bar->ScrollPosition());
  }
  EXPECT_EQ(seen, (std::vector<int>{30, 60, 90}));
  EXPECT_EQ(buttons[0]->Left(), -90);
  Run(500);
  EXPECT_EQ(bar->ScrollPosition(), last) << "never beyond SMax - SPage + 1";
  EXPECT_EQ(bar->ScrollTimerMode(), 0) << "the timer stops at the end";
  bar->Perform(WM_NCLBUTTONUP, HTBSSCROLLFORWARD, 0);
  EXPECT_EQ(bar->ScrollPosition(), last);
  // Back: a press and release is one step on release too, and 0 is the floor.
  bar->Perform(WM_NCLBUTTONDOWN, HTBSSCROLLBACK, 0);
  Run(50);
  EXPECT_EQ(bar->ScrollPosition(), last - 30);
  bar->Perform(WM_NCLBUTTONUP, HTBSSCROLLBACK, 0);
  EXPECT_EQ(bar->ScrollPosition(), last - 60);
  for (int i = 0; i < 10; ++i) bar->ScrollStep(0);
  EXPECT_EQ(bar->ScrollPosition(), 0);
  EXPECT_EQ(buttons[0]->Left(), 0);
}

TEST_F(SkinToolBar, OffsetZeroStepsAWholeClientWidth) {
  TbsSkinToolBar* bar = MakeScrolling(0);
  bar->ScrollStep(1);
  EXPECT_EQ(bar->ScrollPosition(), bar->ClientWidth());
}

TEST_F(SkinToolBar, HotScrollScrollsOnHoverAndStopsInTheClientArea) {
  TbsSkinToolBar* bar = MakeScrolling();
  bar->SetHotScroll(true);
  bar->Perform(WM_NCMOUSEMOVE, HTBSSCROLLFORWARD, 0);
  Run(100);
  EXPECT_EQ(bar->ScrollPosition(), 60);
  bar->Perform(WM_MOUSEMOVE, 0, PointToLParam({50, 5}));
  EXPECT_EQ(bar->ScrollTimerMode(), 0);
  Run(100);
  EXPECT_EQ(bar->ScrollPosition(), 60);
}

TEST_F(SkinToolBar, WideningAScrolledBarShiftsTheChildrenBackWithoutAGap) {
  TbsSkinToolBar* bar = MakeScrolling();
  for (int i = 0; i < 3; ++i) bar->ScrollStep(1);
  ASSERT_EQ(bar->ScrollPosition(), 90);
  bar->SetWidth(300);  // content still runs past the right edge: nothing moves
  EXPECT_EQ(bar->ScrollPosition(), 90);
  EXPECT_EQ(buttons[0]->Left(), -90);
  for (int i = 0; i < 10; ++i) bar->ScrollStep(1);
  const int end = bar->ScrollPosition();
  ASSERT_EQ(end, 400 - bar->ClientWidth());
  bar->SetWidth(350);  // grows by 50 at the end: the children follow the right edge
  EXPECT_EQ(bar->ScrollPosition(), end - 50);
  EXPECT_EQ(buttons[9]->Left() + 40, bar->ClientWidth());
  EXPECT_TRUE(bar->ScrollButtonsVisible());
  bar->SetWidth(500);  // everything fits
  EXPECT_FALSE(bar->ScrollButtonsVisible());
  EXPECT_EQ(bar->ScrollMax(), 0);
  EXPECT_EQ(buttons[0]->Left(), 0);
}

TEST_F(SkinToolBar, ChildrenAreCentredAndFollowTheBarsSettings) {
  auto* bar = TComponent::Create<TbsSkinToolBar>(form);
  bar->SetBounds(0, 0, 400, 60);
  bar->SetParent(form);
  auto* b = TComponent::Create<TbsSkinSpeedButton>(form);
  b->SetParent(bar);
  b->SetBounds(0, 0, 40, 20);
  EXPECT_EQ(b->Top(), 20);
  auto* bevel = TComponent::Create<TbsSkinBevel>(form);
  bevel->SetParent(bar);
  bevel->SetBounds(50, 0, 2, 30);
  EXPECT_EQ(bevel->Top(), 15);
  auto* edit = TComponent::Create<TEdit>(form);
  edit->SetParent(bar);
  edit->SetBounds(60, 0, 80, 22);
  bar->CenterControls();
  EXPECT_EQ(edit->Top(), 19);
  // Captions together, and the bar's width with them.
  bar->SetAutoShowHideCaptions(true);
  bar->SetWidthWithCaptions(400);
  bar->SetWidthWithoutCaptions(250);
  bar->SetShowCaptions(false);
  bar->SetShowCaptions(true);
  bar->SetShowCaptions(false);
  EXPECT_FALSE(b->ShowCaption());
  EXPECT_EQ(bar->Width(), 250);
  // Skin data goes to the speed buttons and bevels.
  TbsSkinData* sd = testskin::MakeSkin(form);
  bar->SetSkinData(sd);
  EXPECT_EQ(b->SkinData(), sd);
  EXPECT_EQ(bevel->SkinData(), sd);
  // Out-of-range settings are ignored.
  bar->SetScrollOffset(-1);
  bar->SetScrollTimerInterval(0);
  EXPECT_EQ(bar->ScrollOffset(), 0);
  EXPECT_EQ(bar->ScrollTimerInterval(), 50);
}

}  // namespace
