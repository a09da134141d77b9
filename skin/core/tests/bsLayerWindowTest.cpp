#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/testkit/Testkit.h"
#include "skin/core/bsLayerWindow.h"

using namespace pl;
using namespace skin;

namespace {

class bsLayerWindowTest : public testkit::WindowTest {
 protected:
  // A 4 × 3 picture of one colour and a mask of one grey.
  static void Fill(TBitmap& b, TColor c, int w = 4, int h = 3) {
    b.SetSize(w, h);
    b.Canvas()->Brush()->SetColor(c);
    b.Canvas()->FillRect({0, 0, w, h});
  }
  // The constant alpha the window shows: the grabbed alpha of an opaque pixel.
  static int ShownAlpha(HWND h) {
    auto grab = testkit::Grab(h);
    if (!grab) return -1;
    return int(static_cast<const std::uint32_t*>(grab->ScanLine(0))[0] >> 24);
  }
  void SetUp() override {
    WindowTest::SetUp();
    Fill(image, clRed);
    Fill(mask, clWhite);
  }
  TBitmap image, mask;
};

TEST_F(bsLayerWindowTest, FadesInByTenthsOnTheTimerAndStops) {
  const struct {
    int target;
    std::vector<int> steps;
  } cases[] = {
      {255, {25, 50, 75, 100, 125, 150, 175, 200, 225, 250, 255}},
      {200, {20, 40, 60, 80, 100, 120, 140, 160, 180, 200}},
      {4, {1, 2, 3, 4}},  // a target below 10 still fades in, one by one
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    TbsLayerManager manager(nullptr);
    manager.Show(100, 50, &image, &mask, c.target);
    ASSERT_TRUE(manager.IsVisible);
    const HWND h = manager.LayerWindow->Handle();
    EXPECT_TRUE(IsWindowVisible(h));
    EXPECT_EQ(ShownAlpha(h), 0);
    std::vector<int> seen;
    while (manager.TimerEnabled() && seen.size() < 20) {
      Advance(25);
      seen.push_back(ShownAlpha(h));
      EXPECT_EQ(manager.BeginAlphaBlendValue, seen.back());
    }
    EXPECT_EQ(seen, c.steps);
    Advance(100);
    EXPECT_EQ(ShownAlpha(h), c.target);
  }
}

TEST_F(bsLayerWindowTest, LayerWindowNeverActivatesAndLetsTheMouseThrough) {
  TbsLayerManager manager(nullptr);
  manager.Show(100, 50, &image, &mask, 255);
  const HWND h = manager.LayerWindow->Handle();
  RECT r{};
  GetWindowRect(h, &r);
  EXPECT_EQ(r, (RECT{100, 50, 104, 53}));
  EXPECT_EQ(DWORD(GetWindowLong(h, GWL_STYLE)) & ~WS_VISIBLE, WS_POPUP);
  const DWORD ex = DWORD(GetWindowLong(h, GWL_EXSTYLE));
  EXPECT_EQ(ex & (WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT | WS_EX_LAYERED),
            WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT | WS_EX_LAYERED);
  EXPECT_TRUE(ex & WS_EX_TOPMOST);
  EXPECT_TRUE(GetClassLongPtr(h, GCL_STYLE) & CS_SAVEBITS);
  EXPECT_EQ(SendMessage(h, WM_MOUSEACTIVATE, 0, 0), MA_NOACTIVATE);
  EXPECT_NE(GetActiveWindow(), h);
  testkit::Click({101, 51});
  EXPECT_NE(GetActiveWindow(), h);
  EXPECT_NE(GetFocus(), h);

  manager.TopMostMode = false;
  manager.Update();
  EXPECT_FALSE(GetWindowLong(h, GWL_EXSTYLE) & LONG(WS_EX_TOPMOST));
}

TEST_F(bsLayerWindowTest, ShowReplacesHideRemovesAndIdleCallsDoNothing) {
  TbsLayerManager idle(nullptr);
  idle.Update();
  idle.Hide();
  EXPECT_FALSE(idle.IsVisible);
  idle.Show(0, 0, nullptr, &mask, 255);  // no image: no layer
  TBitmap empty;
  idle.Show(0, 0, &empty, &mask, 255);
  EXPECT_FALSE(idle.LayerWindow);
  EXPECT_FALSE(idle.IsVisible);

  TbsLayerManager manager(nullptr);
  manager.Show(10, 10, &image, &mask, 255);
  const HWND first = manager.LayerWindow->Handle();
  Advance(25);
  manager.Show(20, 20, &image, &mask, 200);
  EXPECT_FALSE(IsWindow(first));
  const HWND second = manager.LayerWindow->Handle();
  EXPECT_EQ(manager.BeginAlphaBlendValue, 0);
  manager.Hide();
  EXPECT_FALSE(IsWindow(second));
  EXPECT_FALSE(manager.IsVisible);
  EXPECT_FALSE(manager.Bmp);
  EXPECT_FALSE(manager.TimerEnabled());

  // Destroyed while fading: the timer goes with it.
  {
    TbsLayerManager fading(nullptr);
    fading.Show(10, 10, &image, &mask, 255);
    Advance(25);
  }
  Advance(100);
}

TEST_F(bsLayerWindowTest, AlphaPictureComesFromTheMaskGreyLevel) {
  TBitmap mask4;
  mask4.SetSize(2, 1);  // narrower than the image: the rest is see-through
  mask4.Canvas()->SetPixels(0, 0, clWhite);
  mask4.Canvas()->SetPixels(1, 0, TColor(RGB(90, 90, 90)));
  Fill(image, TColor(RGB(200, 60, 30)));
  TbsBitmap dest;
  MakeAlphaBitmap(&image, &mask4, dest);
  ASSERT_EQ(dest.Width(), 4);
  EXPECT_EQ(dest.GetPixel(0, 0), 0xFFC83C1Eu);
  EXPECT_EQ(dest.GetPixel(1, 0), 0x5A5A3C1Eu);  // colours lowered to the alpha
  EXPECT_EQ(dest.GetPixel(2, 0), 0u);
  EXPECT_EQ(dest.GetPixel(3, 2), 0u);

  MakeAlphaBitmap(&image, nullptr, dest);
  EXPECT_EQ(dest.GetPixel(0, 0), 0u);

  // Without a window or a picture nothing is pushed.
  UpdateLayeredControl(&dest, 255, nullptr);
  UpdateLayeredControl(nullptr, 255, nullptr);
}

}  // namespace
