#include <gtest/gtest.h>

#include "platform/controls/Forms.h"
#include "platform/stdctrls/Edit.h"
#include "platform/testkit/ControlsTestkit.h"
#include "skin/controls/bsSkinButton.h"
#include "skin/controls/bsSkinPanel.h"
#include "skin/controls/tests/TestSkin.h"

using namespace pl;
using namespace skin;

namespace {

class TOpenPanel : public TbsSkinPanel {
 public:
  PL_CLASS(TOpenPanel, TbsSkinPanel)
  using TbsSkinPanel::TbsSkinPanel;
  using TbsSkinPanel::MouseUp;
};

class SkinPanel : public testkit::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    Application->CreateForm(&form);
    form->SetBorderStyle(bsNone);
    form->SetBounds(100, 100, 400, 300);
    form->Show();
    ProcessMessages();
    sd = testskin::MakeSkin(form);
  }
  template <class T>
  T* Make(int w, int h) {
    auto* p = TComponent::Create<T>(form);
    p->SetBounds(10, 10, w, h);
    p->SetParent(form);
    return p;
  }
  TForm* form = nullptr;
  TbsSkinData* sd = nullptr;
};

TEST_F(SkinPanel, CheckedModeEnablesPresentChildrenAndAlwaysRaisesOnChecked) {
  auto* p = Make<TOpenPanel>(200, 120);
  p->SetCaptionMode(true);
  p->SetCheckedMode(true);
  auto* a = TComponent::Create<TbsSkinButton>(form);
  a->SetParent(p);
  auto* b = TComponent::Create<TEdit>(form);
  b->SetParent(p);
  int raised = 0;
  p->OnChecked = [&](TObject*) { ++raised; };
  p->SetChecked(false);  // unchanged, still raised, children follow
  EXPECT_EQ(raised, 1);
  EXPECT_FALSE(a->Enabled());
  EXPECT_FALSE(b->Enabled());
  auto* later = TComponent::Create<TEdit>(form);
  later->SetParent(p);
  // A click on the caption band toggles Checked.
  p->MouseUp(mbLeft, {}, 40, 8);
  EXPECT_TRUE(p->Checked());
  EXPECT_EQ(raised, 2);
  EXPECT_TRUE(a->Enabled());
  EXPECT_TRUE(b->Enabled());
  // Outside the caption nothing happens.
  p->MouseUp(mbLeft, {}, 40, 80);
  EXPECT_TRUE(p->Checked());
  // Without AutoEnabledControls the children stay as they are.
  p->SetAutoEnabledControls(false);
  p->SetChecked(false);
  EXPECT_TRUE(a->Enabled());
}

TEST_F(SkinPanel, RollUpKeepsTheHeightAndIgnoresRepeats) {
  auto* p = Make<TOpenPanel>(200, 120);
  p->SetCaptionMode(true);
  p->SetRollUpMode(true);
  auto* child = TComponent::Create<TEdit>(form);
  child->SetParent(p);
  int changes = 0;
  p->OnChangeRollUpState = [&](TObject*) { ++changes; };
  p->DoRollUp(false);  // not rolled up: nothing
  EXPECT_EQ(p->Height(), 120);
  p->SetRollUpState(true);
  EXPECT_EQ(p->Height(), p->DefaultCaptionHeight() + 1);
  EXPECT_EQ(p->RealHeight(), 120);
  EXPECT_FALSE(child->Visible());
  p->DoRollUp(true);  // twice: RealHeight already set
  EXPECT_EQ(p->RealHeight(), 120);
  EXPECT_EQ(changes, 1);
  // The caption click rolls it down again.
  p->MouseUp(mbLeft, {}, 50, 5);
  EXPECT_FALSE(p->RollUpState());
  EXPECT_EQ(p->Height(), 120);
  EXPECT_EQ(p->RealHeight(), -1);
  EXPECT_TRUE(child->Visible());
  EXPECT_EQ(changes, 2);
  // An empty panel rolls up and down harmlessly.
  auto* empty = Make<TOpenPanel>(100, 60);
  empty->SetCaptionMode(true);
  empty->SetRollUpMode(true);
  empty->SetRollUpState(true);
  empty->SetRollUpState(false);
  EXPECT_EQ(empty->Height(), 60);
}

TEST_F(SkinPanel, RolledUpPanelTakesTheNewSkinsRolledHeightAndStillRollsDown) {
  auto* p = Make<TOpenPanel>(200, 120);
  p->SetCaptionMode(true);
  p->SetRollUpMode(true);
  p->SetSkinDataName("label");  // a skin frame whose client area is 14 of 20 pixels
  p->SetRollUpState(true);
  EXPECT_EQ(p->Height(), 21);
  p->SetSkinData(sd);
  EXPECT_EQ(p->RealHeight(), 120);
  EXPECT_EQ(p->Height(), 6);  // the skin's frame without its client area
  p->SetRollUpState(false);
  EXPECT_EQ(p->Height(), 120);
}

TEST_F(SkinPanel, ClientRectangleOfTheLooks) {
  struct Case {
    TbsSkinBorderStyle border;
    bool caption, ribbon, empty;
    TRect expected;
  };
  const Case cases[] = {
      {bvFrame, false, false, false, {1, 1, 199, 99}},
      {bvNone, false, false, false, {0, 0, 200, 100}},
      {bvFrame, true, false, false, {1, 21, 199, 99}},
      {bvRaised, true, true, false, {1, 1, 199, 79}},
      {bvFrame, true, false, true, {0, 0, 200, 100}},
  };
  for (const Case& c : cases) {
    auto* p = Make<TOpenPanel>(200, 100);
    p->SetBorderStyle(c.border);
    p->SetCaptionMode(c.caption);
    p->SetRibbonStyle(c.ribbon);
    p->SetEmptyDrawing(c.empty);
    TRect r;
    p->GetSkinClientRect(r);
    EXPECT_EQ(r, c.expected) << c.border << c.caption << c.ribbon << c.empty;
    delete p;
  }
  // Skinned: the element's client rectangle at the panel's size.
  auto* s = Make<TOpenPanel>(200, 100);
  s->SetSkinDataName("label");
  s->SetSkinData(sd);
  TRect r;
  s->GetSkinClientRect(r);
  EXPECT_EQ(r, (TRect{3, 3, 197, 97}));
}

TEST_F(SkinPanel, ZeroSizeAndEmptyDrawingPaintNothing) {
  for (int variant = 0; variant < 2; ++variant) {
    auto* p = Make<TOpenPanel>(variant == 0 ? 0 : 80, 40);
    p->SetEmptyDrawing(variant == 1);
    p->SetCaption("空");
    p->Repaint();
    ProcessMessages();
  }
  SUCCEED();
}

TEST_F(SkinPanel, GroupBoxStartsCaptionedOnItsElement) {
  auto* g = Make<TbsSkinGroupBox>(200, 100);
  EXPECT_EQ(g->SkinDataName(), "groupbox");
  EXPECT_TRUE(g->CaptionMode());
  g->SetSkinData(sd);  // no "groupbox" element in the test skin: default look
  EXPECT_EQ(g->SkinIndex(), -1);
  g->SetCaption("媒体信息");
  g->Repaint();
  ProcessMessages();
}

}  // namespace
