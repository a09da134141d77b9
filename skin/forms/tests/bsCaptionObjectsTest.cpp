// The frame objects on their own: morph coefficient, the animate object's frames and timing,
// its commands, the caption's animation strip, text fitting and the caption-paint event, and the
// system-menu button opening the form's skinned menu.
#include <gtest/gtest.h>

#include "platform/testkit/ControlsTestkit.h"
#include "platform/testkit/ShellFakes.h"
#include "skin/forms/bsSkinForms.h"
#include "skin/forms/tests/FormTestSkin.h"

using namespace pl;
using namespace skin;

namespace {

class CaptionObjects : public testkit::ControlTest {
 protected:
  void SetUp() override {
    testkit::ControlTest::SetUp();
    sd = TComponent::Create<TbsSkinData>(nullptr);
    formtest::BuildTestSkin(*sd);
  }
  void TearDown() override {
    testkit::ControlTest::TearDown();
    delete sd;
  }
  TForm* MakeForm() {
    form = TComponent::Create<TForm>(nullptr);
    form->SetBounds(100, 100, 380, 220);
    form->SetCaption("Caption");
    sf = TComponent::Create<TbsSkinForm>(form);
    sf->SetSkinData(sd);
    form->Show();
    ProcessMessages();
    return form;
  }

  TbsSkinData* sd = nullptr;
  TForm* form = nullptr;
  TbsSkinForm* sf = nullptr;
};

TEST_F(CaptionObjects, MorphCoefficientIsClamped) {
  MakeForm();
  TbsActiveSkinObject o(sf, nullptr);
  o.SetMorphKf(1.3);
  EXPECT_EQ(o.MorphKf(), 1.0);
  o.SetMorphKf(-0.1);
  EXPECT_EQ(o.MorphKf(), 0.0);
  // Morphing without an active look never applies.
  TbsDataSkinObject d("x");
  d.Morphing = true;
  TbsActiveSkinObject m(sf, &d);
  EXPECT_FALSE(m.Morphing);
  EXPECT_FALSE(m.EnableMorphing());
}

TEST_F(CaptionObjects, AnimateObjectFramesAndTiming) {
  MakeForm();
  TbsDataSkinAnimate d("anim");
  d.CountFrames = 3;
  d.ActivePictureIndex = 0;
  d.SkinRect = {0, 0, 10, 10};
  d.ActiveSkinRect = {0, 0, 30, 10};
  const struct {
    int interval;
    int ticksPerFrame;
  } timing[] = {{10, 1}, {25, 1}, {100, 4}};
  for (const auto& t : timing) {
    d.TimerInterval = t.interval;
    TbsSkinAnimateObject a(sf, &d);
    a.Start();
    int ticks = 0;
    while (a.Frame() == 1 && ticks < 10) {
      a.ChangeFrame();
      ++ticks;
    }
    EXPECT_EQ(ticks, t.ticksPerFrame) << t.interval;
  }
  d.TimerInterval = 25;
  TbsSkinAnimateObject a(sf, &d);
  a.SetFrame(a.CountFrames + 1);  // forward past the end wraps to 1
  EXPECT_EQ(a.Frame(), 1);
  a.Increment = false;
  a.SetFrame(0);  // backward below 1 wraps to the last
  EXPECT_EQ(a.Frame(), 3);
  // A non-cycling forward run stops on its last frame; a cycling one wraps.
  a.Increment = true;
  a.Start();
  for (int i = 0; i < 10; ++i)
    if (a.Active) a.ChangeFrame();  // the timer steps active objects only
  EXPECT_EQ(a.Frame(), 3);
  EXPECT_FALSE(a.Active);
  a.Cycle = true;
  a.Start();
  for (int i = 0; i < 3; ++i) a.ChangeFrame();
  EXPECT_EQ(a.Frame(), 1);
  EXPECT_TRUE(a.Active);
}

TEST_F(CaptionObjects, SystemMenuObjectsActOnPressAndCloseOnDoubleClick) {
  MakeForm();
  TPopupMenu own(nullptr);
  auto* child = TComponent::Create<TMenuItem>(&own);
  own.Items()->Add(child);
  child->SetCaption("关闭");
  sf->SystemMenu = &own;
  TbsDataSkinAnimate d("sysanim");
  d.Command = cmSysMenu;
  d.ButtonStyle = true;
  d.CountFrames = 2;
  d.ActivePictureIndex = 0;
  d.SkinRect = {0, 0, 10, 10};
  d.ActiveSkinRect = {0, 0, 20, 10};
  sf->ObjectList.push_back(std::make_unique<TbsSkinAnimateObject>(sf, &d));
  auto& a = static_cast<TbsSkinAnimateObject&>(*sf->ObjectList.back());
  a.ObjectRect = {10, 5, 30, 21};
  a.FMouseIn = true;
  a.MouseDown(15, 10, mbLeft);
  TbsSkinPopupWindow* w = sf->SkinMenu()->DeepestWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(a.FMenuTracking);
  EXPECT_TRUE(sf->InMenu);
  EXPECT_EQ(w->Left(), 110);  // below the object at (110, 105, 130, 121) on the screen
  EXPECT_EQ(w->Top(), 121);
  a.MouseUp(15, 10, mbLeft);  // nothing more on release
  EXPECT_EQ(sf->SkinMenu()->DeepestWindow(), w);
  sf->SkinMenu()->Hide();
  ProcessMessages();
  EXPECT_FALSE(a.FMenuTracking);
  EXPECT_FALSE(sf->InMenu);
  a.DblClick();
  ProcessMessages();
  EXPECT_FALSE(form->Visible());
}

TEST_F(CaptionObjects, MinimizeButtonGoesToTheTrayWhenAsked) {
  MakeForm();
  auto* minimize = dynamic_cast<TbsSkinStdButtonObject*>(sf->ObjectList[static_cast<std::size_t>(sf->GetIndex("minbutton"))].get());
  ASSERT_TRUE(minimize);
  int tray = 0;
  sf->OnMinimizeToTray = [&](TObject*) { ++tray; };
  sf->AlwaysMinimizeToTray = true;
  // Without a linked tray icon the button does nothing.
  minimize->DoCommand();
  EXPECT_EQ(tray, 0);
  EXPECT_EQ(sf->WindowState(), wsNormal);
  testkit::ScopedTrayHost host;
  auto* icon = TComponent::Create<TbsTrayIcon>(form);
  sf->SetTrayIcon(icon);
  minimize->DoCommand();
  EXPECT_EQ(tray, 1);
  EXPECT_TRUE(icon->MinimizeToTray);
  sf->RestoreFromTray();
  delete icon;
  // The main form's minimize button never shows its restore look; another form's does.
  sf->SetWindowState(wsMinimized);
  EXPECT_TRUE(minimize->RestoreState());
}

TEST_F(CaptionObjects, CaptionAnimationStripAndText) {
  MakeForm();
  TbsDataSkinCaption d("cap");
  d.SkinRect = {0, 0, 100, 20};
  d.FrameCount = 3;
  d.AnimateSkinRect = {0, 0, 300, 20};
  TbsSkinCaptionObject side(sf, &d);
  EXPECT_EQ(side.AnimationFrameRect(2), Rect(100, 0, 200, 20));
  d.AnimateSkinRect = {0, 0, 100, 60};
  TbsSkinCaptionObject stacked(sf, &d);
  EXPECT_EQ(stacked.AnimationFrameRect(3), Rect(0, 40, 100, 60));
  d.FrameCount = 0;  // no frames: no division, no frame
  TbsSkinCaptionObject none(sf, &d);
  EXPECT_EQ(none.AnimationFrameRect(1), TRect());
  EXPECT_FALSE(none.EnableAnimation());
}

// Draws the skin's caption object into a white bitmap and returns the leftmost and rightmost
// columns holding text pixels (dark on white), or {-1, -1}.
std::pair<int, int> TextColumns(TbsSkinCaptionObject* c, int height) {
  TBitmap b;
  b.SetSize(c->ObjectRect.Right + 10, 40);
  b.Canvas()->Brush()->SetColor(clWhite);
  b.Canvas()->FillRect({0, 0, b.Width(), b.Height()});
  c->FontHeight = height;
  c->ActiveFontColor = clBlack;
  c->Shadow = false;
  c->Draw(b.Canvas(), true);
  int first = -1, last = -1;
  for (int x = 0; x < b.Width(); ++x)
    for (int y = 0; y < b.Height(); ++y)
      if ((ColorToRGB(b.Canvas()->Pixels(x, y)) & 0xFF) < 0x80) {
        if (first < 0) first = x;
        last = x;
        break;
      }
  return {first, last};
}

TEST_F(CaptionObjects, CaptionTextFitsAndTheCaptionPaintEventReplacesIt) {
  TForm* f = MakeForm();
  auto* c = dynamic_cast<TbsSkinCaptionObject*>(sf->ObjectList[static_cast<std::size_t>(sf->GetIndex("caption"))].get());
  ASSERT_TRUE(c);
  c->Active = true;
  f->SetCaption(String(200, 'W'));
  const auto [l, r] = TextColumns(c, -12);
  ASSERT_GE(l, 0);
  // Left-aligned in the text area, shortened to fit it.
  EXPECT_LE(l, c->ObjectRect.Left + 6 + 1);
  EXPECT_LE(r, c->ObjectRect.Right - (126 - 118 - 6));

  bool called = false;
  sf->OnCaptionPaint = [&](TCanvas*, TRect R, bool AActive) {
    called = true;
    EXPECT_EQ(R, c->ObjectRect);
    EXPECT_TRUE(AActive);
  };
  const auto [l2, r2] = TextColumns(c, -12);
  EXPECT_TRUE(called);
  EXPECT_EQ(l2, -1);
}

}  // namespace
