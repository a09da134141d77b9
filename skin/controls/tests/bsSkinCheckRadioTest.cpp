#include <gtest/gtest.h>

#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/testkit/ControlsTestkit.h"
#include "skin/controls/bsSkinCheckRadio.h"
#include "skin/controls/tests/TestSkinRange.h"

using namespace pl;
using namespace skin;

namespace {

class SkinCheckRadio : public testkit::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    Application->CreateForm(&form);
    form->SetBorderStyle(bsNone);
    form->SetBounds(100, 100, 400, 300);
    form->Show();
    ProcessMessages();
  }
  TbsSkinCheckRadioBox* Make(TWinControl* parent, int y, int* clicks = nullptr) {
    auto* b = TComponent::Create<TbsSkinCheckRadioBox>(form);
    b->SetBounds(10, y, 150, 25);
    b->SetCaption("允许截取视频");
    b->SetParent(parent);
    if (clicks) b->OnClick = [clicks](TObject*) { ++*clicks; };
    return b;
  }
  static POINT Centre(TControl* c) {
    const TPoint p = c->ClientToScreen({c->Width() / 2, c->Height() / 2});
    return {p.X, p.Y};
  }
  void ClickOn(TControl* c) {
    testkit::MouseMove(Centre(c));
    testkit::Click(Centre(c));
    ProcessMessages();
  }
  TForm* form = nullptr;
};

TEST_F(SkinCheckRadio, CheckedAndStateRules) {
  int clicks = 0;
  TbsSkinCheckRadioBox* b = Make(form, 10, &clicks);
  b->SetChecked(false);  // unchanged still raises OnClick
  EXPECT_EQ(clicks, 1);
  b->SetState(cbGrayed);
  EXPECT_FALSE(b->Checked());
  EXPECT_EQ(clicks, 2);
  b->SetChecked(false);  // a grayed box stays grayed
  EXPECT_EQ(b->State(), cbGrayed);
  EXPECT_EQ(clicks, 3);
  b->SetChecked(true);
  EXPECT_EQ(b->State(), cbChecked);
  b->SetChecked(false);
  EXPECT_EQ(b->State(), cbUnchecked);
}

TEST_F(SkinCheckRadio, GroupUnchecksOnlyCheckedSiblingsOfTheSameIndex) {
  auto* panel = TComponent::Create<TCustomControl>(form);
  panel->SetBounds(200, 0, 200, 200);
  panel->SetParent(form);
  int c1 = 0, c2 = 0, c3 = 0, c4 = 0, r = 0;
  TbsSkinCheckRadioBox* a = Make(form, 10, &c1);
  TbsSkinCheckRadioBox* b = Make(form, 40, &c2);
  TbsSkinCheckRadioBox* other = Make(form, 70, &c3);
  TbsSkinCheckRadioBox* far = Make(panel, 10, &c4);
  TbsSkinCheckRadioBox* radio = Make(form, 100, &r);
  radio->SetRadio(true);
  for (auto* x : {a, b, far, radio}) x->SetGroupIndex(2);
  other->SetGroupIndex(3);
  for (auto* x : {b, other, far}) x->SetChecked(true);
  c1 = c2 = c3 = c4 = r = 0;
  a->SetChecked(true);
  EXPECT_FALSE(b->Checked());
  EXPECT_TRUE(other->Checked());
  EXPECT_TRUE(far->Checked());  // another parent
  EXPECT_EQ(c1, 1);
  EXPECT_EQ(c2, 1);
  radio->SetChecked(true);
  EXPECT_FALSE(a->Checked());
  EXPECT_EQ(r, 1);
  a->SetChecked(true);
  EXPECT_FALSE(radio->Checked());
  EXPECT_EQ(r, 1);  // an unchecked radio button raises nothing
  EXPECT_EQ(c3 + c4, 0);
}

TEST_F(SkinCheckRadio, ClicksCycleGrayedAndSpaceToggles) {
  int clicks = 0;
  TbsSkinCheckRadioBox* b = Make(form, 10, &clicks);
  b->SetCanFocused(true);
  b->SetAllowGrayed(true);
  const TCheckBoxState cycle[] = {cbGrayed, cbChecked, cbUnchecked, cbGrayed};
  for (TCheckBoxState expected : cycle) {
    ClickOn(b);
    EXPECT_EQ(b->State(), expected);
  }
  EXPECT_EQ(clicks, 4);
  b->SetState(cbUnchecked);
  ASSERT_TRUE(b->Focused());  // the press took the focus
  testkit::KeyPress(VK_SPACE);
  ProcessMessages();
  EXPECT_EQ(b->State(), cbChecked);

  // A release away from the box changes nothing.
  const TCheckBoxState before = b->State();
  testkit::MouseDown(Centre(b));
  testkit::MouseMove({Centre(b).X + 300, Centre(b).Y});
  testkit::MouseUp({Centre(b).X + 300, Centre(b).Y});
  ProcessMessages();
  EXPECT_EQ(b->State(), before);

  int rc = 0;
  TbsSkinCheckRadioBox* radio = Make(form, 60, &rc);
  radio->SetRadio(true);
  ClickOn(radio);
  EXPECT_TRUE(radio->Checked());
  EXPECT_EQ(rc, 1);
  ClickOn(radio);  // a checked radio button stays as it is
  EXPECT_TRUE(radio->Checked());
  EXPECT_EQ(rc, 1);
}

TEST_F(SkinCheckRadio, FocusFrameFollowsCaptionOrImage) {
  auto* images = TComponent::Create<TImageList>(form);
  images->SetWidth(16);
  images->SetHeight(16);
  TBitmap pic;
  pic.SetSize(16, 16);
  pic.Canvas()->Brush()->SetColor(clRed);
  pic.Canvas()->FillRect({0, 0, 16, 16});
  images->Add(&pic, nullptr);
  TbsSkinCheckRadioBox* b = Make(form, 10);
  b->SetFocus();
  ProcessMessages();
  b->Repaint();
  const TRect plain = b->FocusRect();
  EXPECT_EQ(plain.Left, 20);  // text start 22, grown by 2
  // ImageIndex equal to the count: no image and no gap.
  b->SetImages(images);
  b->SetImageIndex(1);
  b->Repaint();
  EXPECT_EQ(b->FocusRect(), plain);
  b->SetImageIndex(0);
  b->Repaint();
  EXPECT_EQ(b->FocusRect().Left, plain.Left + 16 + 5);
  b->SetCaption("");
  b->Repaint();
  EXPECT_EQ(b->FocusRect(), (TRect{21, 25 / 2 - 8 - 1, 22 + 16 + 1, 25 / 2 + 8 + 1}));
  b->SetImages(nullptr);
  b->Repaint();
  EXPECT_LE(b->FocusRect().Width(), 0);
}

TEST_F(SkinCheckRadio, DefaultBoxShowsTheMarkOfTheRequestedState) {
  TbsSkinCheckRadioBox* b = Make(form, 10);
  for (bool checked : {false, true}) {
    TBitmap shot;
    shot.SetSize(150, 25);
    shot.Canvas()->Brush()->SetColor(clWhite);
    shot.Canvas()->FillRect({0, 0, 150, 25});
    b->PaintSkinTo(shot.Canvas(), 0, 0, checked);
    EXPECT_EQ(ColorToRGB(shot.Canvas()->Pixels(3, 5)), ColorToRGB(clBtnShadow));  // the frame
    int dark = 0;
    for (int y = 6; y < 19; ++y)
      for (int x = 4; x < 16; ++x) dark += ColorToRGB(shot.Canvas()->Pixels(x, y)) == 0 ? 1 : 0;
    EXPECT_EQ(dark > 10, checked);
  }
}

TEST_F(SkinCheckRadio, NonFlatBoxFadesToTheHotLook) {
  TbsSkinData* sd = testskin::MakeSkin(form);
  testskin::AddCheckRadioElements(sd);
  TbsSkinCheckRadioBox* b = Make(form, 10);
  b->SetFlat(false);
  b->SetSkinData(sd);
  b->Perform(CM_MOUSEENTER, 0, 0);
  EXPECT_TRUE(b->MorphTimerRunning());
  for (int i = 0; i < 4; ++i) Advance(20);
  EXPECT_DOUBLE_EQ(b->MorphKf(), 0.8);
  Advance(20);
  Advance(20);
  EXPECT_DOUBLE_EQ(b->MorphKf(), 1.0);
  EXPECT_FALSE(b->MorphTimerRunning());
  b->Perform(CM_MOUSELEAVE, 0, 0);
  b->Perform(CM_MOUSEENTER, 0, 0);  // reversed midway: never leaves 0..1
  for (int i = 0; i < 10; ++i) {
    Advance(20);
    EXPECT_GE(b->MorphKf(), 0.0);
    EXPECT_LE(b->MorphKf(), 1.0);
  }
  EXPECT_DOUBLE_EQ(b->MorphKf(), 1.0);
  // The flat look never fades.
  b->SetFlat(true);
  b->Perform(CM_MOUSELEAVE, 0, 0);
  EXPECT_FALSE(b->MorphTimerRunning());
}

}  // namespace
