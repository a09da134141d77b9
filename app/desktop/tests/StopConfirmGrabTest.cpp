// For looking at by hand: the stop confirmation over the main window during a run, as the window
// manager frames it, grabbed from the screen to $TOLVANE_GRAB_PNG with "-<manager>" before ".png"
// (TOLVANE_TEST_WM picks the manager), and the screen once more right after it was answered
// ("-<manager>-after").
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/desktop/tests/DesktopTestKit.h"
#include "app/queue/AfterRun.h"
#include "media/tests/TestMedia.h"
#include "platform/core/Threads.h"

namespace {

namespace desk = pl::testkit::desk;
using media::testmedia::TTestMedia;

// Writes the screen around the main window next to $TOLVANE_GRAB_PNG with Suffix.
void GrabScreen(pl::HWND Main, const std::string& Suffix) {
  const char* png = std::getenv("TOLVANE_GRAB_PNG");
  ASSERT_TRUE(png && *png) << "TOLVANE_GRAB_PNG names no file";
  std::string path = png;
  const std::size_t dot = path.rfind(".png");
  path.insert(dot == std::string::npos ? path.size() : dot, Suffix);
  pl::RECT r{};
  pl::GetWindowRect(Main, &r);
  const int margin = 40;
  EXPECT_TRUE(pl::testkit::SaveScreenPng(std::max(0, r.Left - margin), std::max(0, r.Top - margin),
                                         r.Width() + 2 * margin, r.Height() + 2 * margin, path))
      << "could not write " << path;
}

TEST(DesktopGrab, DISABLED_StopConfirmation) {
  const pl::testkit::XvfbRun run = pl::testkit::RunTestUnderWindowManager(
      "tolvane_desktop_tests", "DesktopChild.DISABLED_GrabStopConfirmation");
  if (run.skipped) GTEST_SKIP() << run.message;
  EXPECT_TRUE(run.passed) << run.message;
}

TEST_F(DesktopChild, DISABLED_GrabStopConfirmation) {
  const app::TProgramForms f = Start();
  app::TForm1* w = f.Form1;
  w->suiComboBox1->SetItemIndex(app::arNothing);
  const pl::testkit::TempDir media("tolvane-grab-");
  std::vector<pl::String> sources;
  for (int i = 0; i < 3; ++i)
    sources.push_back(media::testmedia::WriteTestMedia(media.Path(), TTestMedia::Mp4H264Aac, {.Seconds = 20},
                                                       std::to_string(i) + ".mp4"));
  ASSERT_TRUE(AddSources(f, sources)) << "the add did not end";
  w->ToolButton3->OnClick(w->ToolButton3);  // "开始"
  ASSERT_TRUE(Until([&] { return w->Queue->Running(); })) << "the run did not start";

  const std::string wm = "-" + pl::testkit::WindowManagerName();
  pl::Queue([&] {
    desk::XWindow box = 0;
    const bool up = Until([&] {
      box = desk::ActiveWindow();
      return box && desk::Title(box) == "提示信息" && desk::Viewable(box);
    });
    EXPECT_TRUE(up) << "the stop confirmation did not come up active";
    // What the manager draws around it comes after the map.
    WindowManagerCaughtUp();
    pl::testkit::RunEventsUntil([] { return false; }, 500);
    GrabScreen(w->Handle(), wm);
    desk::Tap("Return");
  });
  w->ToolButton4->OnClick(w->ToolButton4);  // "停止"
  GrabScreen(w->Handle(), wm + "-after");
  EXPECT_TRUE(Until([&] { return !w->Queue->Running(); })) << "the run did not stop";
}

}  // namespace
