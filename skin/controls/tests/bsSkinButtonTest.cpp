#include <gtest/gtest.h>

#include <vector>

#include "platform/controls/Forms.h"
#include "platform/stdctrls/Edit.h"
#include "platform/testkit/ControlsTestkit.h"
#include "skin/controls/bsSkinButton.h"
#include "skin/controls/tests/TestSkin.h"
#include "skin/core/bsLayerWindow.h"

using namespace pl;
using namespace skin;

namespace {

class TGlyphButton : public TbsSkinButton {
 public:
  PL_CLASS(TGlyphButton, TbsSkinButton)
  using TbsSkinButton::TbsSkinButton;
  using TbsSkinButton::GetGlyphNum;
};

class SkinButton : public testkit::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    Application->CreateForm(&form);
    form->SetBorderStyle(bsNone);
    form->SetBounds(100, 100, 400, 300);
    form->SetColor(testskin::kBackground);
    form->Show();
    ProcessMessages();
    sd = testskin::MakeSkin(form);
  }
  TbsSkinButton* Make(int x, int y, const String& caption, int* clicks = nullptr) {
    auto* b = TComponent::Create<TbsSkinButton>(form);
    b->SetBounds(x, y, 90, 26);
    b->SetCaption(caption);
    b->SetParent(form);
    if (clicks) b->OnClick = [clicks](TObject*) { ++*clicks; };
    return b;
  }
  static POINT Centre(TControl* c) {
    const TPoint p = c->ClientToScreen({c->Width() / 2, c->Height() / 2});
    return {p.X, p.Y};
  }
  static POINT Outside(TControl* c) {
    const TPoint p = c->ClientToScreen({c->Width() + 30, c->Height() / 2});
    return {p.X, p.Y};
  }
  TForm* form = nullptr;
  TbsSkinData* sd = nullptr;
};

TEST_F(SkinButton, HotFadeStepsByAFifthEveryTwentyMillisecondsAndReverses) {
  TbsSkinButton* b = Make(10, 10, "确定");
  b->SetSkinData(sd);
  ASSERT_TRUE(b->CanMorphing());
  b->Perform(CM_MOUSEENTER, 0, 0);
  EXPECT_TRUE(b->MorphTimerRunning());
  std::vector<double> seen;
  for (int i = 0; i < 3; ++i) {
    Advance(20);
    seen.push_back(b->MorphKf());
  }
  EXPECT_EQ(seen, (std::vector<double>{0.2, 0.4, 0.6}));
  // Leaving half-way fades back from where it is, and rests at exactly 0.
  b->Perform(CM_MOUSELEAVE, 0, 0);
  seen.clear();
  for (int i = 0; i < 5; ++i) {
    Advance(20);
    seen.push_back(b->MorphKf());
  }
  EXPECT_EQ(seen, (std::vector<double>{0.4, 0.2, 0.0, 0.0, 0.0}));
  EXPECT_FALSE(b->MorphTimerRunning());
  // In again all the way: exactly 1, and the timer is gone once the fade has ended.
  b->Perform(CM_MOUSEENTER, 0, 0);
  for (int i = 0; i < 8; ++i) {
    Advance(20);
    EXPECT_GE(b->MorphKf(), 0.0);
    EXPECT_LE(b->MorphKf(), 1.0);
  }
  EXPECT_EQ(b->MorphKf(), 1.0);
  EXPECT_FALSE(b->MorphTimerRunning());

  // Effects off: a hot change repaints at once, no timer.
  b->Perform(CM_MOUSELEAVE, 0, 0);
  for (int i = 0; i < 7; ++i) Advance(20);
  EXPECT_FALSE(b->MorphTimerRunning());
  sd->FEnableSkinEffects = false;
  b->Perform(CM_MOUSEENTER, 0, 0);
  EXPECT_FALSE(b->MorphTimerRunning());
  EXPECT_TRUE(b->MouseIn());
}

TEST_F(SkinButton, DefaultAndCancelAnswerEnterAndEscapeThroughTheDialogKeys) {
  int ok = 0, cancel = 0;
  auto* edit = TComponent::Create<TEdit>(form);
  edit->SetBounds(10, 80, 120, 22);
  edit->SetParent(form);
  TbsSkinButton* okButton = Make(10, 10, "确定", &ok);
  okButton->SetDefault(true);
  okButton->SetModalResult(mrOk);
  TbsSkinButton* cancelButton = Make(110, 10, "取消", &cancel);
  cancelButton->SetCancel(true);
  okButton->SetSkinData(sd);
  cancelButton->SetSkinData(sd);
  edit->SetFocus();
  ProcessMessages();
  ASSERT_TRUE(edit->Focused());
  // The focus is on a control that is not a skinned button: the default button is active and
  // highlighted.
  EXPECT_TRUE(okButton->IsActive());
  EXPECT_FALSE(cancelButton->IsActive());
  EXPECT_TRUE(okButton->MouseIn());
  testkit::KeyPress(VK_RETURN);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(form->ModalResult(), mrOk);
  testkit::KeyPress(VK_ESCAPE);
  EXPECT_EQ(cancel, 1);
  // Escape with a modifier held does nothing.
  testkit::KeyDown(VK_SHIFT);
  testkit::KeyPress(VK_ESCAPE);
  testkit::KeyUp(VK_SHIFT);
  EXPECT_EQ(cancel, 1);
  // With the focus on the cancel button, Enter is its own and the default button is not hot.
  cancelButton->SetFocus();
  ProcessMessages();
  EXPECT_FALSE(okButton->IsActive());
  EXPECT_TRUE(cancelButton->IsActive());
  EXPECT_FALSE(okButton->MouseIn());
  testkit::KeyPress(VK_RETURN);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(cancel, 2);
  // Space presses the focused button on the way down and clicks on the way up.
  testkit::KeyDown(VK_SPACE);
  EXPECT_TRUE(cancelButton->Down());
  testkit::KeyUp(VK_SPACE);
  EXPECT_FALSE(cancelButton->Down());
  EXPECT_EQ(cancel, 3);
}

TEST_F(SkinButton, HeldButtonRepeatsAfterHalfASecondThenEveryInterval) {
  int clicks = 0;
  TbsSkinButton* b = Make(10, 10, "+", &clicks);
  b->SetRepeatMode(true);
  b->SetRepeatInterval(100);
  testkit::MouseMove(Centre(b));
  testkit::MouseDown(Centre(b));
  ProcessMessages();
  EXPECT_TRUE(b->Down());
  EXPECT_TRUE(b->RepeatTimerRunning());
  Advance(499);
  EXPECT_EQ(clicks, 0);
  Advance(1);
  EXPECT_EQ(clicks, 1);
  Advance(99);
  EXPECT_EQ(clicks, 1);
  Advance(1);
  EXPECT_EQ(clicks, 2);
  Advance(100);
  Advance(100);
  EXPECT_EQ(clicks, 4);
  testkit::MouseUp(Centre(b));
  ProcessMessages();
  EXPECT_EQ(clicks, 5);  // the release over the button clicks once more
  EXPECT_FALSE(b->RepeatTimerRunning());
  Advance(1000);
  EXPECT_EQ(clicks, 5);
}

TEST_F(SkinButton, PressReleaseGroupsAndDraggingOff) {
  int clicks = 0;
  TbsSkinButton* b = Make(10, 10, "转换", &clicks);
  b->SetSkinData(sd);
  // Drag off: up while away, down again on return, no click on a release away.
  testkit::MouseMove(Centre(b));
  testkit::MouseDown(Centre(b));
  ProcessMessages();
  EXPECT_TRUE(b->Down());
  testkit::MouseMove(Outside(b));
  ProcessMessages();
  EXPECT_FALSE(b->MouseIn());
  testkit::MouseMove(Centre(b));
  ProcessMessages();
  EXPECT_TRUE(b->MouseIn());
  testkit::MouseMove(Outside(b));
  testkit::MouseUp(Outside(b));
  ProcessMessages();
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(b->Down());
  // An ordinary click clicks on release.
  testkit::Click(Centre(b));
  ProcessMessages();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(form->ModalResult(), mrNone);

  // A group: a press clicks and raises the other button of the group.
  int g1 = 0, g2 = 0;
  TbsSkinButton* a = Make(10, 60, "A", &g1);
  TbsSkinButton* c = Make(110, 60, "B", &g2);
  a->SetGroupIndex(2);
  c->SetGroupIndex(2);
  EXPECT_FALSE(a->CanFocused());
  a->SetDown(true);
  testkit::MouseDown(Centre(c));
  ProcessMessages();
  EXPECT_EQ(g2, 1);
  EXPECT_TRUE(c->Down());
  EXPECT_FALSE(a->Down());
  testkit::MouseUp(Centre(c));
  ProcessMessages();
  EXPECT_EQ(g2, 1);
  EXPECT_TRUE(c->Down());
  // AllowAllUp: the other stays down; a second press and release on a down button raises it.
  a->SetAllowAllUp(true);
  c->SetAllowAllUp(true);
  testkit::Click(Centre(a));
  ProcessMessages();
  EXPECT_TRUE(a->Down());
  EXPECT_TRUE(c->Down());
  testkit::Click(Centre(c));
  ProcessMessages();
  EXPECT_FALSE(c->Down());
  EXPECT_EQ(g2, 2);

  // Checked mode: down and click on the first press, up and click on the next release.
  int k = 0;
  TbsSkinButton* t = Make(10, 110, "T", &k);
  t->SetCheckedMode(true);
  EXPECT_EQ(t->GroupIndex(), -1);
  testkit::Click(Centre(t));
  ProcessMessages();
  EXPECT_TRUE(t->Down());
  EXPECT_EQ(k, 1);
  testkit::MouseDown(Centre(t));
  ProcessMessages();
  EXPECT_EQ(k, 1);
  testkit::MouseUp(Centre(t));
  ProcessMessages();
  EXPECT_FALSE(t->Down());
  EXPECT_EQ(k, 2);
}

TEST_F(SkinButton, ElementFallbacksAndGlyphCells) {
  auto* e = dynamic_cast<TbsDataSkinButtonControl*>(sd->CtrlList[sd->GetControlIndex("button")].get());
  e->ActiveSkinRect = {};
  e->DownSkinRect = {};
  e->DisabledFontColor = e->FontColor;
  TbsSkinButton* b = Make(10, 10, "确定");
  b->SetSkinData(sd);
  EXPECT_EQ(b->ActiveSkinRect, b->SkinRect);
  EXPECT_EQ(b->DownSkinRect, b->SkinRect);
  EXPECT_EQ(b->DisabledFontColor, clGray);
  // Hot and normal look alike without a hot picture.
  b->Repaint();
  const std::int64_t normal = testkit::GrabPixel(b->Handle(), 45, 3);
  sd->FEnableSkinEffects = false;
  b->Perform(CM_MOUSEENTER, 0, 0);
  EXPECT_EQ(testkit::GrabPixel(b->Handle(), 45, 3), normal);

  auto* g = TComponent::Create<TGlyphButton>(form);
  g->SetParent(form);
  struct Case {
    int num;
    bool down, in, enabled;
    int cell;
  } cases[] = {
      {1, true, true, true, 1},  {2, false, false, false, 2}, {2, true, true, true, 1},
      {3, true, true, true, 3},  {3, false, true, true, 1},   {4, false, true, true, 4},
      {4, true, true, true, 3},  {4, false, false, false, 2}, {4, false, false, true, 1},
  };
  for (const Case& c : cases) {
    g->SetNumGlyphs(c.num);
    g->SetEnabled(c.enabled);
    EXPECT_EQ(g->GetGlyphNum(c.down, c.in), c.cell) << c.num << c.down << c.in << c.enabled;
  }
}

TEST_F(SkinButton, SizeRegionAndModalResult) {
  TbsSkinButton* b = Make(10, 10, "确定");
  b->SetModalResult(mrCancel);
  b->SetSkinData(sd);
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  EXPECT_NE(GetWindowRgn(b->Handle(), rgn), ERROR);  // the mask cuts the corners
  b->SetUseSkinSize(false);
  b->ChangeSkinData();
  EXPECT_EQ(GetWindowRgn(b->Handle(), rgn), ERROR);
  DeleteObject(rgn);
  b->ButtonClick();
  EXPECT_EQ(form->ModalResult(), mrCancel);
  form->SetModalResult(mrNone);
  b->SetCanFocused(false);
  EXPECT_FALSE(b->TabStop());
  b->ButtonClick();
  EXPECT_EQ(form->ModalResult(), mrNone);
}

TEST_F(SkinButton, AcceleratorAndTransparentNormalLook) {
  int clicks = 0;
  TbsSkinButton* b = Make(10, 10, "&Open", &clicks);
  b->SetSkinData(sd);
  EXPECT_EQ(form->Perform(CM_DIALOGCHAR, 'P', 0), 0);
  EXPECT_EQ(form->Perform(CM_DIALOGCHAR, 'o', 0), 1);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(b->Focused());
  // A transparent button shows its parent under its normal look, its picture when hot.
  form->SetColor(clRed);
  form->SetActiveControl(nullptr);
  TbsSkinButton* t = Make(10, 60, "");
  t->SetSkinData(sd);
  t->SetTransparent(true);
  t->Repaint();
  EXPECT_EQ(testkit::GrabPixel(t->Handle(), 45, 12), 0xFF0000);
  sd->FEnableSkinEffects = false;
  t->Perform(CM_MOUSEENTER, 0, 0);
  EXPECT_NE(testkit::GrabPixel(t->Handle(), 45, 12), 0xFF0000);
}

TEST_F(SkinButton, FrameAnimationPlaysForwardOnEnterAndBackwardOnLeave) {
  auto* e = dynamic_cast<TbsDataSkinButtonControl*>(sd->CtrlList[sd->GetControlIndex("button")].get());
  e->AnimateSkinRect = testskin::kStrip;
  e->FrameCount = 6;
  e->AnimateInterval = 30;
  TbsSkinButton* b = Make(10, 10, "确定");
  b->SetSkinData(sd);
  b->Perform(CM_MOUSEENTER, 0, 0);
  EXPECT_TRUE(b->AnimateTimerRunning());
  EXPECT_EQ(b->CurrentFrame, 1);
  Advance(30);
  EXPECT_EQ(b->CurrentFrame, 2);
  b->GetSkinData();
  EXPECT_EQ(b->ActiveSkinRect, TRect(testskin::kStrip.Left + 60, 48, testskin::kStrip.Left + 120, 72));
  for (int i = 0; i < 6; ++i) Advance(30);
  EXPECT_FALSE(b->AnimateTimerRunning());
  EXPECT_EQ(b->CurrentFrame, 0);
  b->Perform(CM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(b->CurrentFrame, 6);
  Advance(30);
  b->GetSkinData();
  EXPECT_EQ(b->SkinRect, TRect(testskin::kStrip.Left + 240, 48, testskin::kStrip.Left + 300, 72));
  // A left press stops it.
  b->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_FALSE(b->AnimateTimerRunning());
  b->Perform(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  // A strip without a frame count never animates.
  e->FrameCount = 0;
  b->ChangeSkinData();
  b->Perform(CM_MOUSEENTER, 0, 0);
  EXPECT_FALSE(b->AnimateTimerRunning());
}

TEST_F(SkinButton, GlowFrameFollowsTheSkinSwitchesAndTheResizeMode) {
  auto glow = std::make_unique<TBitmap>();
  glow->SetSize(80, 44);
  glow->Canvas()->Brush()->SetColor(testskin::Rgb(0x2F, 0x7B, 0xE0));
  glow->Canvas()->FillRect({0, 0, 80, 44});
  sd->FActivePictures.push_back(std::move(glow));
  auto* e = dynamic_cast<TbsDataSkinButtonControl*>(sd->CtrlList[sd->GetControlIndex("button")].get());
  e->GlowLayerPictureIndex = static_cast<int>(sd->FActivePictures.size()) - 1;
  e->GlowLayerOffsetLeft = e->GlowLayerOffsetRight = e->GlowLayerOffsetTop = e->GlowLayerOffsetBottom = 12;
  e->GlowLayerShowOffsetX = e->GlowLayerShowOffsetY = 10;
  e->GlowLayerAlphaBlendValue = 200;
  TbsSkinButton* b = Make(10, 10, "确定");
  b->SetSkinData(sd);
  b->ShowLayer();
  EXPECT_TRUE(b->LayerManager()->IsVisible);
  b->HideLayer();
  EXPECT_FALSE(b->LayerManager()->IsVisible);
  // The skin data's switch off: only AlwaysShowLayeredFrame shows it, on mouse enter.
  sd->FShowButtonGlowFrames = false;
  b->Perform(CM_MOUSEENTER, 0, 0);
  ProcessMessages();
  EXPECT_FALSE(b->LayerManager()->IsVisible);
  b->SetAlwaysShowLayeredFrame(true);
  b->Perform(CM_MOUSEENTER, 0, 0);
  ProcessMessages();
  EXPECT_TRUE(b->LayerManager()->IsVisible);
  b->Perform(CM_MOUSELEAVE, 0, 0);
  ProcessMessages();
  EXPECT_FALSE(b->LayerManager()->IsVisible);
  // A vertical-strip element shows no glow.
  e->RTPoint = {};
  e->RBPoint = {};
  b->ChangeSkinData();
  ASSERT_EQ(b->ResizeMode, bsrmVert);
  b->ShowLayer();
  EXPECT_FALSE(b->LayerManager()->IsVisible);
}

}  // namespace
