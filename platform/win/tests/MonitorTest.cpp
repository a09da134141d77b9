// Monitors from the fixture's two fake monitors, and the system parameters.
#include <gtest/gtest.h>

#include <vector>

#include "platform/win/Monitors.h"
#include "platform/win/tests/InputTestWindows.h"

using namespace pl;
using namespace inputtest;

namespace {

class MonitorTest : public Fixture {
 protected:
  RECT MonitorRect(HMONITOR m) {
    MONITORINFO info;
    EXPECT_TRUE(GetMonitorInfo(m, &info));
    return info.rcMonitor;
  }
};

const RECT kPrimary = Rect(0, 0, 1920, 1080), kSecond = Rect(1920, 0, 3200, 1024);

TEST_F(MonitorTest, PointsAndRectsFindTheirMonitorOrTheFallbackTheFlagsAsk) {
  struct Case {
    RECT area;
    DWORD flags;
    const RECT* expected;  // null: no monitor
  };
  const Case cases[] = {
      {Rect(10, 10, 11, 11), MONITOR_DEFAULTTONULL, &kPrimary},
      {Rect(2000, 10, 2001, 11), MONITOR_DEFAULTTONULL, &kSecond},
      {Rect(1800, 0, 2100, 100), MONITOR_DEFAULTTONULL, &kSecond},  // the larger share
      {Rect(1880, 0, 1940, 100), MONITOR_DEFAULTTONULL, &kPrimary},
      {Rect(5000, 10, 5001, 11), MONITOR_DEFAULTTONULL, nullptr},
      {Rect(5000, 10, 5001, 11), MONITOR_DEFAULTTOPRIMARY, &kPrimary},
      {Rect(5000, 10, 5001, 11), MONITOR_DEFAULTTONEAREST, &kSecond},
      {Rect(100, 2000, 101, 2001), MONITOR_DEFAULTTONEAREST, &kPrimary},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.area.Left << "," << c.area.Top << " " << c.flags);
    const HMONITOR byRect = MonitorFromRect(&c.area, c.flags);
    const HMONITOR byPoint = MonitorFromPoint(c.area.TopLeft(), c.flags);
    if (!c.expected) {
      EXPECT_FALSE(byRect);
      continue;
    }
    ASSERT_TRUE(byRect);
    EXPECT_EQ(MonitorRect(byRect), *c.expected);
    if (c.area.Width() == 1) {
      EXPECT_EQ(byPoint, byRect);
    }
  }
}

TEST_F(MonitorTest, WindowsInfoAndWorkArea) {
  const HWND w = MakeTop(Bounds(2500, 100, 200, 100));
  MONITORINFO info;
  ASSERT_TRUE(GetMonitorInfo(MonitorFromWindow(w, MONITOR_DEFAULTTONULL), &info));
  EXPECT_EQ(info.rcMonitor, kSecond);
  EXPECT_EQ(info.rcWork, kSecond);
  EXPECT_EQ(info.dwFlags, 0u);
  ASSERT_TRUE(GetMonitorInfo(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTONULL), &info));
  EXPECT_EQ(info.rcWork, Rect(0, 0, 1920, 1040));
  EXPECT_EQ(info.dwFlags, MONITORINFOF_PRIMARY);
  RECT work;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
  EXPECT_EQ(work, Rect(0, 0, 1920, 1040));
  EXPECT_EQ(MonitorCount(), 2);

  // Bad arguments fail cleanly.
  EXPECT_FALSE(GetMonitorInfo(HMONITOR(std::uint64_t{3}), &info));
  EXPECT_FALSE(GetMonitorInfo(HMONITOR{}, &info));
  EXPECT_FALSE(GetMonitorInfo(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTONULL), nullptr));
  info.cbSize = 4;
  EXPECT_FALSE(GetMonitorInfo(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTONULL), &info));
  EXPECT_FALSE(MonitorFromRect(nullptr, MONITOR_DEFAULTTONULL));
  DestroyWindow(w);
  EXPECT_FALSE(MonitorFromWindow(w, MONITOR_DEFAULTTONULL));
  EXPECT_EQ(MonitorRect(MonitorFromWindow(w, MONITOR_DEFAULTTONEAREST)), kPrimary);
}

TEST_F(MonitorTest, EnumerationClipsAndStops) {
  std::vector<RECT> parts;
  const RECT clip = Rect(1800, 100, 2000, 200);
  EXPECT_TRUE(EnumDisplayMonitors(nullptr, &clip, [&](HMONITOR, HDC, RECT* r, LPARAM data) {
    EXPECT_EQ(data, 9);
    parts.push_back(*r);
    return TRUE;
  }, 9));
  EXPECT_EQ(parts, (std::vector<RECT>{Rect(1800, 100, 1920, 200), Rect(1920, 100, 2000, 200)}));
  int calls = 0;
  EnumDisplayMonitors(nullptr, nullptr, [&](HMONITOR, HDC, RECT*, LPARAM) {
    ++calls;
    return FALSE;
  }, 0);
  EXPECT_EQ(calls, 1);
  Monitors().monitors.pop_back();
  EXPECT_EQ(MonitorCount(), 1);
}

TEST_F(MonitorTest, SystemParameters) {
  struct Case {
    UINT action;
    UINT value;
  };
  const Case cases[] = {{SPI_GETDRAGFULLWINDOWS, TRUE}, {SPI_GETWHEELSCROLLLINES, 3},
                        {SPI_GETGRADIENTCAPTIONS, TRUE}, {SPI_GETMENUANIMATION, FALSE},
                        {SPI_GETTOOLTIPFADE, FALSE},     {SPI_GETUIEFFECTS, FALSE},
                        {SPI_GETMOUSEHOVERTIME, 400},    {SPI_GETKEYBOARDCUES, FALSE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    UINT value = 77;
    ASSERT_TRUE(SystemParametersInfo(c.action, 0, &value, 0));
    EXPECT_EQ(value, c.value);
  }
  NONCLIENTMETRICS m;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof m, &m, 0));
  EXPECT_EQ(m.lfCaptionFont.lfFaceName, "Tahoma");
  EXPECT_EQ(m.lfCaptionFont.lfHeight, -11);
  EXPECT_EQ(m.lfCaptionFont.lfWeight, FW_BOLD);
  EXPECT_EQ(m.lfMessageFont.lfWeight, FW_NORMAL);
  EXPECT_EQ(m.iScrollWidth, 17);
  LOGFONT lf;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETICONTITLELOGFONT, sizeof lf, &lf, 0));
  EXPECT_EQ(lf.lfFaceName, "Tahoma");

  UINT value = 0;
  EXPECT_FALSE(SystemParametersInfo(0x7777, 0, &value, 0));
  EXPECT_FALSE(SystemParametersInfo(SPI_GETWORKAREA, 0, nullptr, 0));
}

}  // namespace
