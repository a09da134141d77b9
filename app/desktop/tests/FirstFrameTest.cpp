// The first frame under a window manager: when the main window is mapped its picture is already
// painted (no black client area until the first idle paint).
#include "app/desktop/tests/DesktopTestKit.h"
#include "platform/testkit/Testkit.h"

namespace {

DESKTOP_TEST(TheFirstFrameIsThePaintedWindow) {
  const app::TProgramForms f = Create();
  app::TForm1* m = f.Form1;
  m->Show();  // no event has run since: what the display maps is what the backing holds now
  const pl::HWND main = m->Handle();
  int black = 0, points = 0;
  for (int x = 20; x < m->Width() - 20; x += 40)
    for (int y : {40, 60, m->Height() - 12}) {
      ++points;
      black += pl::testkit::GrabPixel(main, x, y) == 0;
    }
  EXPECT_EQ(black, 0) << black << " of " << points << " points of the toolbar and status bar are black";
}

}  // namespace
