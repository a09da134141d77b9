#include <gtest/gtest.h>

#include <vector>

#include "platform/testkit/Testkit.h"
#include "skin/core/bsWindowManager.h"

using namespace pl;
using namespace skin;

namespace {

// What the fake composition functions were given.
struct DwmCalls {
  std::vector<BOOL> transitions;
  std::vector<DWM_BLURBEHIND> blurs;
  int monitorCalls = 0;
};
DwmCalls calls;

HWND MakeWindow(DWORD exStyle, int x, int y) {
  WNDCLASS wc;
  if (!GetClassInfo("bsWindowManagerTest", &wc)) {
    wc.lpfnWndProc = DefWindowProcProc();
    wc.lpszClassName = "bsWindowManagerTest";
    RegisterClass(wc);
  }
  return CreateWindowEx(exStyle, "bsWindowManagerTest", "", WS_POPUP | WS_VISIBLE, x, y, 50, 50, HWND{}, HMENU{},
                        nullptr);
}

class bsWindowManagerTest : public testkit::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    saved = WindowManagerBinding();
    calls = {};
  }
  void TearDown() override {
    WindowManagerBinding() = saved;
    WindowTest::TearDown();
  }
  TbsWindowManagerBinding saved;
};

TEST_F(bsWindowManagerTest, MissingFunctionsGiveTheirFallbacks) {
  const HWND h = MakeWindow(WS_EX_LAYERED, 0, 0);
  ASSERT_TRUE(h);
  SetWindowAlpha(h, 128);
  BYTE alpha = 0;
  DWORD flags = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(h, nullptr, &alpha, &flags));
  EXPECT_EQ(alpha, 128);
  EXPECT_EQ(flags, LWA_ALPHA);
  EXPECT_FALSE(IsDwmCompositionEnabled());  // the layer answers composition off

  FinalizeWindowManager();
  SetWindowAlpha(h, 40);
  GetLayeredWindowAttributes(h, nullptr, &alpha, &flags);
  EXPECT_EQ(alpha, 128);
  SCROLLBARINFO info;
  info.rgstate[0] = 0;
  EXPECT_FALSE(SafeGetScrollBarInfo(h, OBJID_VSCROLL, info));
  EXPECT_EQ(info.rgstate[0], STATE_SYSTEM_INVISIBLE);
  EXPECT_FALSE(IsDwmCompositionEnabled());
  SetDwmWindowTransitions(h, false);
  EnableDwmBlurBehind(h, true, HRGN{});
  EXPECT_FALSE(HasMultipleMonitors());
  DestroyWindow(h);
}

TEST_F(bsWindowManagerTest, CompositionSettersPassTheirValues) {
  auto& b = WindowManagerBinding();
  b.DwmIsCompositionEnabled = [](BOOL* on) -> HRESULT {
    *on = 7;
    return S_OK;
  };
  b.DwmSetWindowAttribute = [](HWND, DWORD attr, const void* value, DWORD size) -> HRESULT {
    EXPECT_EQ(attr, DWMWA_TRANSITIONS_FORCEDISABLED);
    EXPECT_EQ(size, 4u);
    calls.transitions.push_back(*static_cast<const BOOL*>(value));
    return S_OK;
  };
  b.DwmEnableBlurBehindWindow = [](HWND, const DWM_BLURBEHIND* blur) -> HRESULT {
    calls.blurs.push_back(*blur);
    return S_OK;
  };
  EXPECT_TRUE(IsDwmCompositionEnabled());
  SetDwmWindowTransitions(HWND{}, false);
  SetDwmWindowTransitions(HWND{}, true);
  EXPECT_EQ(calls.transitions, (std::vector<BOOL>{-1, 0}));
  HRGN rgn = CreateRectRgn(0, 0, 5, 5);
  EnableDwmBlurBehind(HWND{}, true, HRGN{});
  EnableDwmBlurBehind(HWND{}, false, rgn);
  ASSERT_EQ(calls.blurs.size(), 2u);
  EXPECT_EQ(calls.blurs[0].dwFlags, 1u);
  EXPECT_EQ(calls.blurs[0].fEnable, -1);
  EXPECT_EQ(calls.blurs[1].dwFlags, 3u);
  EXPECT_EQ(calls.blurs[1].fEnable, 0);
  EXPECT_EQ(calls.blurs[1].hRgnBlur, rgn);
  EXPECT_EQ(calls.blurs[1].fTransitionOnMaximized, 0);
  DeleteObject(rgn);
}

TEST_F(bsWindowManagerTest, WorkAreasOfScreenAndMonitors) {
  // Two monitors: the one nearest the window.
  Monitors().monitors[1].work = {1920, 0, 3200, 1000};
  const HWND h = MakeWindow(0, 2000, 100);
  TRect r{};
  EXPECT_TRUE(HasMultipleMonitors());
  GetMonitorWorkArea(h, true, r);
  EXPECT_EQ(r, (TRect{1920, 0, 3200, 1000}));
  GetMonitorWorkArea(h, false, r);
  EXPECT_EQ(r, (TRect{1920, 0, 3200, 1024}));

  // One monitor: the screen's areas, without asking the monitor functions.
  Monitors().monitors.resize(1);
  WindowManagerBinding().MonitorFromWindow = [](HWND, DWORD) -> HMONITOR {
    ++calls.monitorCalls;
    return HMONITOR{};
  };
  EXPECT_FALSE(HasMultipleMonitors());
  GetMonitorWorkArea(h, true, r);
  EXPECT_EQ(r, (TRect{0, 0, 1920, 1040}));
  GetMonitorWorkArea(h, false, r);
  EXPECT_EQ(r, (TRect{0, 0, 1920, 1080}));
  GetScreenWorkArea(true, r);
  EXPECT_EQ(r, (TRect{0, 0, 1920, 1040}));
  EXPECT_EQ(calls.monitorCalls, 0);

  // A failing monitor query leaves R alone.
  Monitors().monitors = testkit::FakeMonitorSource().monitors;
  WindowManagerBinding().GetMonitorInfoA = [](HMONITOR, MONITORINFO*) -> BOOL { return FALSE; };
  r = {1, 2, 3, 4};
  GetMonitorWorkArea(h, true, r);
  EXPECT_EQ(r, (TRect{1, 2, 3, 4}));
  EXPECT_EQ(calls.monitorCalls, 1);
  DestroyWindow(h);
}

}  // namespace
