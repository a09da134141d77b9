// Window states run by the component, placement in the monitor and magnetic snapping, on the
// fake monitors of the test kit: primary (0,0)-(1920,1080), work area (0,0)-(1920,1040).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/testkit/ControlsTestkit.h"
#include "platform/win/Input.h"
#include "skin/controls/bsSkinStatusBar.h"
#include "skin/forms/bsSkinForms.h"
#include "skin/forms/tests/FormTestSkin.h"

using namespace pl;
using namespace skin;

namespace {

// A status bar stand-in with a size grip.
class TGripBar : public TCustomControl, public IbsSizeGrip {
 public:
  PL_CLASS(TGripBar, TCustomControl)
  using TCustomControl::TCustomControl;
  bool ShowGrip() const override { return grip; }
  void SetShowGrip(bool Value) override { grip = Value; }
  bool grip = true;
};

class SkinFormStates : public testkit::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    sd = TComponent::Create<TbsSkinData>(nullptr);
    formtest::BuildTestSkin(*sd);
  }
  void TearDown() override {
    for (auto* f : forms) delete f;
    ControlTest::TearDown();
    delete sd;
  }
  TbsSkinForm* Make(const TRect& R, bool AShow = true) {
    auto* f = TComponent::Create<TForm>(nullptr);
    forms.push_back(f);
    f->SetBounds(R.Left, R.Top, R.Width(), R.Height());
    f->SetCaption("States");
    auto* sf = TComponent::Create<TbsSkinForm>(f);
    sf->SetSkinData(sd);
    if (AShow) f->Show();
    ProcessMessages();
    return sf;
  }
  TbsSkinData* sd = nullptr;
  std::vector<TForm*> forms;
};

TEST_F(SkinFormStates, MaximizeAndRestoreKeepTheNormalPlacement) {
  TbsSkinForm* sf = Make({120, 80, 520, 380});
  TForm* f = static_cast<TForm*>(sf->Form());
  auto* bar = TComponent::Create<TGripBar>(f);
  bar->SetParent(f);
  sf->StatusBar = bar;
  std::vector<std::string> events;
  sf->OnMaximize = [&](TObject*) { events.push_back("max"); };
  sf->OnMinimize = [&](TObject*) { events.push_back("min"); };
  sf->OnRestore = [&](TObject*) { events.push_back("restore"); };

  sf->SetWindowState(wsMaximized);
  EXPECT_EQ(f->BoundsRect(), TRect(0, 0, 1920, 1040));
  EXPECT_EQ(sf->WindowState(), wsMaximized);
  EXPECT_FALSE(bar->grip);
  // Minimized from maximized: the normal bounds stay those of the first change.
  sf->SetWindowState(wsMinimized);
  EXPECT_EQ(f->Height(), sf->GetMinHeight());
  sf->SetWindowState(wsNormal);
  EXPECT_EQ(f->BoundsRect(), TRect(120, 80, 520, 380));
  EXPECT_TRUE(bar->grip);
  EXPECT_TRUE(IsNullRect(sf->OldBoundsRect));
  EXPECT_EQ(events, (std::vector<std::string>{"max", "min", "restore"}));
  sf->SetWindowState(wsNormal);  // no change: nothing fires
  EXPECT_EQ(events.size(), 3u);
}

TEST_F(SkinFormStates, TheSkinnedStatusBarHidesItsGripWhileMaximized) {
  TbsSkinForm* sf = Make({120, 80, 520, 380});
  TForm* f = static_cast<TForm*>(sf->Form());
  auto* bar = TComponent::Create<TbsSkinStatusBar>(f);
  bar->SetParent(f);
  bar->SetSizeGrip(true);
  sf->StatusBar = bar;
  ASSERT_TRUE(bar->GripShown());
  sf->SetWindowState(wsMaximized);
  EXPECT_FALSE(bar->GripShown());
  sf->SetWindowState(wsNormal);
  EXPECT_TRUE(bar->GripShown());
}

TEST_F(SkinFormStates, MinimizedFormsLineUpAlongTheBottomAndWrapUpwards) {
  // A work area of two cells per row.
  Monitors().monitors = {{{0, 0, 500, 400}, {0, 0, 500, 380}, true}};
  std::vector<TbsSkinForm*> sfs;
  for (int i = 0; i < 4; ++i) sfs.push_back(Make({40 + 10 * i, 40, 340 + 10 * i, 240}));
  const int cw = sfs[0]->GetMinWidth();
  for (auto* sf : sfs) sf->SetWindowState(wsMinimized);
  const int ch = sfs[0]->GetMinHeight();
  ASSERT_EQ(cw, formtest::TestSkinGeometry::W);
  const std::vector<TPoint> expected{{0, 380 - ch}, {cw, 380 - ch}, {0, 380 - 2 * ch}, {cw, 380 - 2 * ch}};
  for (std::size_t i = 0; i < sfs.size(); ++i) {
    TCustomForm* f = sfs[i]->Form();
    EXPECT_EQ(TPoint(f->Left(), f->Top()), expected[i]) << i;
    EXPECT_EQ(f->Width(), cw) << i;
    EXPECT_EQ(f->Height(), ch) << i;
  }
  // A restored form frees its cell for the next one.
  sfs[1]->SetWindowState(wsNormal);
  EXPECT_EQ(sfs[1]->Form()->BoundsRect(), TRect(50, 40, 350, 240));
  sfs[1]->SetWindowState(wsMinimized);
  EXPECT_EQ(TPoint(sfs[1]->Form()->Left(), sfs[1]->Form()->Top()), expected[1]);
}

TEST_F(SkinFormStates, FullCellsFallBackToTheBottomLeftCell) {
  Monitors().monitors = {{{0, 0, 250, 200}, {0, 0, 250, 200}, true}};
  TbsSkinForm* a = Make({10, 10, 260, 160});
  TbsSkinForm* b = Make({20, 10, 270, 160});
  a->SetWindowState(wsMinimized);
  // One cell per row: b takes the row above.
  b->SetWindowState(wsMinimized);
  const int ch = a->GetMinHeight();
  EXPECT_EQ(b->Form()->Top(), 200 - 2 * ch);
  // A work area of exactly one cell: the bottom-left cell is used even though it is taken.
  Monitors().monitors = {{{0, 0, 250, ch}, {0, 0, 250, ch}, true}};
  b->SetWindowState(wsNormal);
  a->SetWindowState(wsNormal);
  a->SetWindowState(wsMinimized);
  b->SetWindowState(wsMinimized);
  EXPECT_EQ(TPoint(b->Form()->Left(), b->Form()->Top()), TPoint(0, 0));
}

TEST_F(SkinFormStates, MaximizeTargets) {
  // A single monitor whose work area is the whole monitor (hidden task bar): 1 px in on every side.
  Monitors().monitors = {{{0, 0, 1280, 1024}, {0, 0, 1280, 1024}, true}};
  TbsSkinForm* sf = Make({100, 100, 500, 400});
  sf->SetWindowState(wsMaximized);
  EXPECT_EQ(sf->Form()->BoundsRect(), TRect(1, 1, 1279, 1023));
  sf->SetWindowState(wsNormal);
  sf->MaximizeOnFullScreen = true;
  sf->SetWindowState(wsMaximized);
  EXPECT_EQ(sf->Form()->BoundsRect(), TRect(0, 0, 1280, 1024));
}

TEST_F(SkinFormStates, MinimizeDefaultGoesToThePlatformAndKeepsTheSize) {
  TbsSkinForm* sf = Make({100, 100, 500, 400});
  sf->MinimizeDefault = true;
  int minimized = 0;
  sf->OnMinimize = [&](TObject*) { ++minimized; };
  sf->SetWindowState(wsMinimized);
  EXPECT_EQ(minimized, 1);
  EXPECT_EQ(sf->WindowState(), wsNormal);
  EXPECT_EQ(sf->Form()->Width(), 400);
  EXPECT_TRUE(IsNullRect(sf->OldBoundsRect));
}

TEST_F(SkinFormStates, ShowingCentresTheFormInItsMonitorOnce) {
  TbsSkinForm* sf = Make({10, 10, 410, 310}, false);
  sf->PositionInMonitor = bspDesktopCenter;
  sf->Form()->Show();
  ProcessMessages();
  EXPECT_EQ(sf->Form()->BoundsRect(), TRect(760, 370, 1160, 670));
  EXPECT_EQ(sf->GetPositionInMonitor(5, 5, 400, 300), TPoint(760, 370));
  sf->PositionInMonitor = bspScreenCenter;
  EXPECT_EQ(sf->GetPositionInMonitor(5, 5, 400, 300), TPoint(760, 390));
  sf->PositionInMonitor = bspDefault;
  EXPECT_EQ(sf->GetPositionInMonitor(5, 7, 400, 300), TPoint(5, 7));
}

TEST_F(SkinFormStates, MagneticSnappingNearTheWorkAreaEdges) {
  TbsSkinForm* sf = Make({100, 100, 500, 400});
  sf->Magnetic = true;
  sf->MagneticSize = 5;
  auto moving = [&](int L, int T, POINT Cursor) {
    SetCursorPos(Cursor.X, Cursor.Y);
    RECT r = TRect(L, T, L + 400, T + 300);
    SendMessage(sf->Form()->Handle(), WM_MOVING, 0, reinterpret_cast<LPARAM>(&r));
    return TPoint(r.Left, r.Top);
  };
  EXPECT_EQ(moving(3, 200, {203, 210}), TPoint(0, 200)) << "3 px from the left edge snaps";
  EXPECT_EQ(moving(1, 200, {201, 210}), TPoint(0, 200)) << "within the size: stays snapped";
  EXPECT_EQ(moving(11, 200, {211, 210}), TPoint(8, 200)) << "8 px further: follows the cursor";
  EXPECT_EQ(moving(40, 200, {240, 210}), TPoint(40, 200));
  EXPECT_EQ(moving(40, 200, {240, 210}), TPoint(40, 200)) << "5 px away is not near";
  // Right and bottom edges: the outer size counts.
  EXPECT_EQ(moving(1517, 738, {1600, 800}), TPoint(1520, 740));
  // A size step clears the snap flags.
  SendMessage(sf->Form()->Handle(), WM_SIZE, 0, 0);
  EXPECT_FALSE(sf->HMagnetized2 || sf->VMagnetized2);
  sf->Magnetic = false;
  EXPECT_EQ(moving(3, 3, {10, 10}), TPoint(3, 3));
}

TEST_F(SkinFormStates, UnskinnableFormLeavesTheStateToThePlatform) {
  TbsSkinForm* sf = Make({100, 100, 500, 400});
  sf->SetSkinnableForm(false);
  sf->SetWindowState(wsMaximized);
  EXPECT_EQ(sf->Form()->WindowState(), wsMaximized);
  EXPECT_EQ(sf->WindowState(), wsNormal);
  sf->SetWindowState(wsNormal);
  EXPECT_EQ(sf->Form()->WindowState(), wsNormal);
}

}  // namespace
