#include <gtest/gtest.h>

#include "platform/controls/Forms.h"
#include "platform/testkit/ControlsTestkit.h"
#include "skin/controls/bsSkinLabels.h"
#include "skin/controls/bsSkinStatusBar.h"
#include "skin/controls/tests/TestSkin.h"

using namespace pl;
using namespace skin;

namespace {

class SkinStatusBar : public testkit::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    Application->CreateForm(&form);
    form->SetBorderStyle(bsNone);
    form->SetBounds(100, 100, 400, 200);
    form->Show();
    ProcessMessages();
    bar = TComponent::Create<TbsSkinStatusBar>(form);
    bar->SetParent(form);
    ProcessMessages();
  }
  LRESULT HitAt(int x, int y) {
    const TPoint p = bar->ClientToScreen({x, y});
    return bar->Perform(WM_NCHITTEST, 0, PointToLParam({p.X, p.Y}));
  }
  TForm* form = nullptr;
  TbsSkinStatusBar* bar = nullptr;
};

TEST_F(SkinStatusBar, GripNeedsSizeGripAndShowGrip) {
  EXPECT_EQ(bar->Align(), alBottom);
  EXPECT_EQ(bar->Height(), 21);
  const LRESULT plain = HitAt(395, 18);
  TRect r;
  struct Case {
    bool size, show, shown;
  };
  for (const Case& c : {Case{false, true, false}, Case{true, false, false}, Case{true, true, true}}) {
    bar->SetSizeGrip(c.size);
    bar->SetShowGrip(c.show);
    EXPECT_EQ(bar->GripShown(), c.shown);
    bar->GetSkinClientRect(r);
    EXPECT_EQ(r.Right, c.shown ? 400 - 21 : 400) << c.size << c.show;
    EXPECT_EQ(HitAt(395, 18), c.shown ? HTBOTTOMRIGHT : plain);
  }
  EXPECT_EQ(bar->GetGripRect(), (TRect{381, 0, 400, 19}));
  EXPECT_EQ(HitAt(100, 10), HTCLIENT);
}

TEST_F(SkinStatusBar, SkinDataReachesItsPanels) {
  auto* panel = TComponent::Create<TbsSkinStatusPanel>(form);
  panel->SetParent(bar);
  TbsSkinData* sd = testskin::MakeSkin(form);
  bar->SetSkinData(sd);
  EXPECT_EQ(panel->SkinData(), sd);
  EXPECT_EQ(bar->SkinIndex(), -1) << "the test skin has no status bar element";
  bar->SetSizeGrip(true);
  bar->Repaint();
  ProcessMessages();
}

}  // namespace
