// Child windows that a sibling above hides entirely wait with their paint until they show.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/testkit/Testkit.h"
#include "platform/win/tests/PaintingFixture.h"

using namespace pl;

namespace {

class PaintCover : public painttest::Painting {};

using painttest::kFace;

TEST_F(PaintCover, ACoveredChildAndItsChildrenWaitUntilUncovered) {
  HWND top = CreateWindowEx(0, "PaintingTest", "", WS_POPUP, 10, 10, 200, 150, {}, 0, nullptr);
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

// A child that a sibling above hides in part paints where it shows (a sibling's window region
// hides only what it holds); the rest of its update region waits until it shows, in its
// children too.
TEST_F(PaintCover, APartlyCoveredChildPaintsWhereItShowsAndTheRestWhenUncovered) {
  HWND top = CreateWindowEx(0, "PaintingTest", "", WS_POPUP, 10, 10, 200, 150, {}, 0, nullptr);
  HWND under = Child(top, 0, 0, 100, 100);
  HWND inner = Child(under, 40, 40, 20, 20);
  HWND over = Child(top, 50, 50, 100, 100);
  SetWindowRgn(over, CreateRectRgn(0, 0, 30, 100), FALSE);  // its left 30 pixels
  ShowWindow(top, SW_SHOWNA);
  PaintPendingWindows();
  EXPECT_EQ(testkit::GrabPixel(under, 10, 10), kFace);
  EXPECT_EQ(testkit::GrabPixel(under, 60, 60), 0);  // under the region: not painted
  EXPECT_EQ(testkit::GrabPixel(under, 90, 60), kFace);  // beside the region
  EXPECT_EQ(testkit::GrabPixel(under, 79, 99), 0);
  EXPECT_EQ(testkit::GrabPixel(inner, 5, 5), kFace);
  EXPECT_EQ(testkit::GrabPixel(inner, 15, 15), 0);
  RECT box;
  ASSERT_TRUE(GetUpdateRect(under, &box, FALSE));
  EXPECT_EQ(box, (RECT{50, 50, 80, 100}));
  EXPECT_FALSE(NeedsPaint(under));
  EXPECT_FALSE(NeedsPaint(inner));
  PaintPendingWindows();
  EXPECT_EQ(std::count(painted.begin(), painted.end(), under), 1);

  SetWindowPos(over, {}, 120, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_TRUE(NeedsPaint(under));
  EXPECT_TRUE(NeedsPaint(inner));
  PaintPendingWindows();
  EXPECT_EQ(testkit::GrabPixel(under, 60, 60), kFace);
  EXPECT_EQ(testkit::GrabPixel(under, 79, 99), kFace);
  EXPECT_EQ(testkit::GrabPixel(inner, 15, 15), kFace);
  EXPECT_FALSE(GetUpdateRect(under, &box, FALSE));
  EXPECT_FALSE(GetUpdateRect(inner, &box, FALSE));
}

}  // namespace
