#include <gtest/gtest.h>

#include "skin/core/bsUtils.h"

using namespace pl;
using namespace skin;

namespace {

TEST(bsUtilsGeometryTest, AbsentValuesAndContainmentFollowTheirEdgeRules) {
  EXPECT_TRUE(IsNullRect({5, 5, 5, 20}));
  EXPECT_TRUE(IsNullRect({10, 0, 0, 10}));
  EXPECT_FALSE(IsNullRect({0, 0, 1, 1}));
  EXPECT_EQ(GetRectWidth({10, 0, 0, 10}), -10);
  EXPECT_TRUE(IsNullPoint({0, 7}));
  EXPECT_TRUE(IsNullPoint({7, 0}));
  EXPECT_FALSE(IsNullPoint({1, 1}));

  EXPECT_TRUE(PtInRectInclusive({0, 0, 10, 10}, {10, 10}));
  EXPECT_FALSE(PtInRectInclusive({0, 0, 10, 10}, {11, 10}));
  EXPECT_FALSE(IsRectInside({0, 0, 10, 10}, {0, 0, 10, 10}));
  EXPECT_TRUE(IsRectInside({1, 1, 9, 9}, {0, 0, 10, 10}));
  EXPECT_TRUE(IsRectPartlyInside({0, 95, 200, 115}, {0, 0, 200, 100}));
  EXPECT_TRUE(IsRectPartlyInside({0, -10, 200, 5}, {0, 0, 200, 100}));
  EXPECT_FALSE(IsRectPartlyInside({0, 100, 200, 120}, {0, 0, 200, 100}));

  TRect r{1, 2, 3, 4};
  ClearRect(r);
  EXPECT_TRUE(RectsEqual(r, {0, 0, 0, 0}));
  EXPECT_EQ(IntMax(3, 7), 7);
  EXPECT_EQ(IntMin(3, 7), 3);
}

TEST(bsUtilsGeometryTest, ColoursResolveSystemColoursAndRoundLikeMulDiv) {
  const struct {
    TColor in;
    int percent;
    TColor out;
  } darken[] = {
      {TColor(RGB(200, 100, 50)), 10, TColor(RGB(180, 90, 45))},
      {TColor(RGB(45, 0, 0)), 10, TColor(RGB(40, 0, 0))},  // 4.5 rounds away from zero
      {TColor(RGB(12, 34, 56)), 0, TColor(RGB(12, 34, 56))},
      {TColor(RGB(12, 34, 56)), 100, TColor(RGB(0, 0, 0))},
      {clBtnFace, 0, TColor(RGB(0xD4, 0xD0, 0xC8))},
  };
  for (const auto& c : darken) EXPECT_EQ(DarkenColor(c.in, BYTE(c.percent)), c.out) << c.percent;

  EXPECT_EQ(MiddleColor(clWhite, clBlack), TColor(RGB(127, 127, 127)));
  EXPECT_EQ(MiddleColor(clBtnShadow, clWhite), TColor(RGB(0xBF, 0xBF, 0xBF)));
}

TEST(bsUtilsGeometryTest, VersionPredicatesOnTheirPairs) {
  const struct {
    TbsWindowsVersion v;
    bool w2000, xp, vista, w7, w8;
  } cases[] = {
      {{4, 0}, false, false, false, false, false}, {{5, 0}, true, false, false, false, false},
      {{5, 1}, true, true, false, false, false},   {{5, 2}, true, false, false, false, false},
      {{6, 0}, true, true, true, false, false},    {{6, 1}, true, true, true, true, false},
      {{6, 2}, true, true, true, false, true},     {{6, 3}, true, true, true, false, false},
      {{10, 0}, true, true, true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.v.Major << "." << c.v.Minor);
    EXPECT_EQ(IsWindows2000OrLater(c.v), c.w2000);
    EXPECT_EQ(IsWindowsXPOrLater(c.v), c.xp);
    EXPECT_EQ(IsWindowsVistaOrLater(c.v), c.vista);
    EXPECT_EQ(IsWindows7(c.v), c.w7);
    EXPECT_EQ(IsWindows8OrLater(c.v), c.w8);
  }
  // The layer answers 6.1.
  EXPECT_EQ(GetWindowsVersion().Major, 6);
  EXPECT_EQ(GetWindowsVersion().Minor, 1);
  EXPECT_TRUE(IsWindows7());
}

}  // namespace
