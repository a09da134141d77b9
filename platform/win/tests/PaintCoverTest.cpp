// Child windows that a sibling above hides entirely wait with their paint until they show.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/testkit/Testkit.h"
#include "platform/win/Window.h"

using namespace pl;

namespace {

class PaintCover : public testkit::WindowTest {
 protected:
  void SetUp() override {
    testkit::WindowTest::SetUp();
    proc_ = MakeWndProc([this](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
      if (m == WM_PAINT) painted.push_back(h);
      return DefWindowProc(h, m, w, l);
    });
    WNDCLASS wc;
    wc.lpfnWndProc = proc_;
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = "PaintCoverTest";
    RegisterClass(wc);
  }
  void TearDown() override {
    testkit::DestroyAllWindows();
    UnregisterClass("PaintCoverTest");
    FreeWndProc(proc_);
    testkit::WindowTest::TearDown();
  }
  HWND Child(HWND Parent, int X, int Y, int W, int H) {
    HWND c = CreateWindowEx(0, "PaintCoverTest", "", WS_CHILD | WS_VISIBLE, X, Y, W, H, Parent, 0, nullptr);
    SetWindowPos(c, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return c;
  }
  std::vector<HWND> painted;

 private:
  WNDPROC proc_;
};

TEST_F(PaintCover, ACoveredChildAndItsChildrenWaitUntilUncovered) {
  HWND top = CreateWindowEx(0, "PaintCoverTest", "", WS_POPUP, 10, 10, 200, 150, {}, 0, nullptr);
  HWND under = Child(top, 0, 0, 200, 150);
  HWND inner = Child(under, 5, 5, 20, 20);
  HWND over = Child(top, 0, 0, 200, 150);
  HWND partly = Child(top, 50, 50, 200, 150);  // sticks out: painted
  SetWindowPos(partly, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ShowWindow(top, SW_SHOWNA);
  PaintPendingWindows();
  EXPECT_EQ(std::count(painted.begin(), painted.end(), under), 0);
  EXPECT_EQ(std::count(painted.begin(), painted.end(), inner), 0);
  EXPECT_EQ(std::count(painted.begin(), painted.end(), over), 1);
  EXPECT_EQ(std::count(painted.begin(), painted.end(), partly), 1);
  // Covered windows need no paint, so the idle cycle does not spin on them.
  EXPECT_FALSE(NeedsPaint(under));
  EXPECT_FALSE(NeedsPaint(inner));
  ShowWindow(over, SW_HIDE);
  EXPECT_TRUE(NeedsPaint(under));
  PaintPendingWindows();
  EXPECT_EQ(std::count(painted.begin(), painted.end(), under), 1);
  EXPECT_EQ(std::count(painted.begin(), painted.end(), inner), 1);
}

}  // namespace
