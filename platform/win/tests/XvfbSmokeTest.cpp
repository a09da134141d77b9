// On a real X server (a private Xvfb, when installed): a frameless window, a per-pixel layered
// window and a no-activate topmost popup are shown, reach the screen and are grabbed back. The
// parent test starts Xvfb and runs the hidden child test in a new process of this program.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QWidget>
#include <vector>

#include "platform/gfx/Gdi.h"
#include "platform/testkit/Xvfb.h"
#include "platform/win/Input.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/impl/Wnd.h"
#include "platform/win/tests/InputTestWindows.h"

using namespace pl;
using namespace inputtest;

namespace {

TEST(XvfbSmokeTest, WindowsShowAndGrabOnARealXServer) {
  const testkit::XvfbRun run =
      testkit::RunTestUnderXvfb("pl_win_tests", "XvfbSmokeChild.DISABLED_ShowAndGrab");
  if (run.skipped) GTEST_SKIP() << run.message;
  EXPECT_TRUE(run.passed) << run.message;
}

// ---- The child (runs only under the parent above) ------------------------------------------

QWidget* Frame(HWND h) { return impl::FrameWidgetOf(h); }

// Fills the DC's rect (0, 0, width, height) with one colour.
void FillWith(HDC dc, int width, int height, COLORREF color) {
  const HBRUSH brush = CreateSolidBrush(color);
  const RECT r = Rect(0, 0, width, height);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

TEST(XvfbSmokeChild, DISABLED_ShowAndGrab) {
  ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));

  // A frameless top-level painted outside WM_PAINT.
  const HWND plain = MakeTop(Bounds(40, 40, 200, 150));
  ASSERT_TRUE(plain);
  const HDC dc = GetDC(plain);
  FillWith(dc, 200, 150, RGB(255, 0, 0));
  ReleaseDC(plain, dc);
  ASSERT_TRUE(Frame(plain));
  EXPECT_TRUE(Frame(plain)->windowFlags() & Qt::FramelessWindowHint);
  ASSERT_TRUE(testkit::RunEventsUntil([&] { return testkit::WindowExposed(plain); }));
  EXPECT_TRUE(testkit::RunEventsUntil([&] { return testkit::ScreenPixel(140, 110) == 0xFF0000; }))
      << std::hex << testkit::ScreenPixel(140, 110);
  EXPECT_EQ(GetActiveWindow(), plain);

  // A per-pixel layered window: half-transparent blue over nothing (no compositor: black).
  const HWND layered = MakeTop(Bounds(300, 40, 100, 100), WS_POPUP, WS_EX_LAYERED);
  std::vector<std::uint32_t> pixels(100 * 100, 0x80000080u);  // premultiplied B = A = 128
  const HBITMAP bmp = CreateBitmap(100, 100, 1, 32, pixels.data());
  const HDC src = CreateCompatibleDC(nullptr);
  const HGDIOBJ old = SelectObject(src, bmp);
  const POINT dst{300, 40}, origin{0, 0};
  const SIZE size{100, 100};
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  ASSERT_TRUE(UpdateLayeredWindow(layered, nullptr, &dst, &size, src, &origin, 0, &blend,
                                  ULW_ALPHA));
  SelectObject(src, old);
  DeleteDC(src);
  DeleteObject(bmp);
  ShowWindow(layered, SW_SHOWNOACTIVATE);
  ASSERT_TRUE(Frame(layered));
  EXPECT_TRUE(Frame(layered)->testAttribute(Qt::WA_TranslucentBackground));
  ASSERT_TRUE(testkit::RunEventsUntil([&] { return testkit::WindowExposed(layered); }));
  const std::unique_ptr<TBitmap> grab = testkit::Grab(layered);
  ASSERT_TRUE(grab);
  EXPECT_EQ(*static_cast<const std::uint32_t*>(grab->ScanLine(50)) >> 24, 0x80u);
  EXPECT_TRUE(testkit::RunEventsUntil([&] { return (testkit::ScreenPixel(350, 90) & 0xFFFF00) == 0; }));

  // A topmost popup that never takes the activation.
  const HWND popup = MakeTop(Bounds(100, 300, 120, 80), WS_POPUP,
                             WS_EX_NOACTIVATE | WS_EX_TOPMOST | WS_EX_TOOLWINDOW);
  SetWindowPos(popup, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ShowWindow(popup, SW_SHOWNOACTIVATE);
  const HDC pdc = GetWindowDC(popup);
  FillWith(pdc, 120, 80, RGB(0, 255, 0));
  ReleaseDC(popup, pdc);
  ASSERT_TRUE(Frame(popup));
  EXPECT_TRUE(Frame(popup)->windowFlags() & Qt::WindowDoesNotAcceptFocus);
  EXPECT_TRUE(Frame(popup)->windowFlags() & Qt::WindowStaysOnTopHint);
  ASSERT_TRUE(testkit::RunEventsUntil([&] { return testkit::WindowExposed(popup); }));
  EXPECT_TRUE(testkit::RunEventsUntil([&] { return testkit::ScreenPixel(160, 340) == 0x00FF00; }));
  EXPECT_EQ(GetActiveWindow(), plain);
  EXPECT_EQ(testkit::GrabPixel(popup, 60, 40), 0x00FF00);

  for (HWND h : {popup, layered, plain}) DestroyWindow(h);
  ProcessMessages();
}

}  // namespace
