// Minimize and restore under a window manager: by the skin's caption button, then the way a
// task bar restores (_NET_ACTIVE_WINDOW), and by the window manager itself; the main window
// takes clicks afterwards.
#include <chrono>
#include <string>
#include <thread>

#include "app/desktop/tests/DesktopTestKit.h"
#include "skin/forms/bsCaptionObjects.h"
#include "skin/forms/bsSkinForms.h"

namespace {

namespace desk = pl::testkit::desk;

// A click on the after-run list opens it (and Esc closes it again).
void ExpectClicksWork(app::TForm1* M, const char* After) {
  desk::Click(DesktopChild::At(M->suiComboBox1));
  EXPECT_TRUE(DesktopChild::Until([&] { return M->suiComboBox1->IsPopupVisible(); }))
      << "after " << After << " the main window ignores clicks";
  desk::Tap("Escape");
  EXPECT_TRUE(DesktopChild::Until([&] { return !M->suiComboBox1->IsPopupVisible(); }));
}

// Waits for what the server holds without running the program's events (so they queue up
// unread, as under load); false after pl::testkit::kWaitMs.
bool ServerUntil(const std::function<bool()>& Test) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(pl::testkit::kWaitMs);
  while (!Test()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// Clicks the skin's minimize button of the main window; the layer has handled the click.
void ClickMinimize(app::TForm1* M) {
  skin::TbsSkinForm* sf = M->bsSkinForm1;
  const int index = sf->GetIndex("minbutton");
  ASSERT_GE(index, 0) << "the skin has no minimize button";
  const pl::TRect r = sf->ObjectList[static_cast<std::size_t>(index)]->ObjectRect;  // window coordinates
  pl::RECT w{};
  pl::GetWindowRect(M->Handle(), &w);
  desk::Click({w.Left + (r.Left + r.Right) / 2, w.Top + (r.Top + r.Bottom) / 2});
  ASSERT_TRUE(DesktopChild::Until([&] { return pl::IsIconic(M->Handle()) != 0; }))
      << "the caption button did not minimize the main window";
}

// The layer holds a window the window manager restored as restored and active again.
void ExpectLayerRestored(pl::HWND Main, const std::string& After) {
  EXPECT_TRUE(DesktopChild::Until([&] { return !pl::IsIconic(Main) && pl::GetActiveWindow() == Main; }))
      << "after " << After << " the layer still holds the main window minimized: iconic " << pl::IsIconic(Main)
      << ", active " << pl::GetActiveWindow().Value() << " main " << Main.Value();
}

DESKTOP_TEST(MinimizedByTheCaptionButtonAndRestoredByTheTaskBarTakesClicks) {
  const app::TProgramForms f = Start();
  app::TForm1* m = f.Form1;
  const pl::HWND main = m->Handle();
  const desk::XWindow mx = desk::WindowOf(main);
  ClickMinimize(m);
  ASSERT_TRUE(Until([&] { return !desk::Viewable(mx); }))
      << "the window manager did not minimize the main window";

  desk::RequestActivate(mx);
  ASSERT_TRUE(Until([&] { return desk::Viewable(mx) && desk::ActiveWindow() == mx; }))
      << "the window manager did not restore the main window";
  ExpectLayerRestored(main, "a restore by the task bar");
  ExpectClicksWork(m, "a restore by the task bar");

  // Minimized by the window manager, restored the same way.
  desk::RequestIconify(mx);
  ASSERT_TRUE(Until([&] { return !desk::Viewable(mx); })) << "the window manager did not minimize";
  EXPECT_TRUE(Until([&] { return pl::IsIconic(main) != 0; })) << "the layer did not see the minimize";
  desk::RequestActivate(mx);
  ASSERT_TRUE(Until([&] { return desk::Viewable(mx) && desk::ActiveWindow() == mx; }));
  ExpectClicksWork(m, "a minimize and restore by the window manager");
}

// The program reads the window manager's reports of the minimize only after the restore (a busy
// program): by then the window's state reads normal again, and only the unmap and map tell.
DESKTOP_TEST(RestoredBeforeTheProgramReadsItsMinimizeTakesClicks) {
  const app::TProgramForms f = Start();
  app::TForm1* m = f.Form1;
  const pl::HWND main = m->Handle();
  const desk::XWindow mx = desk::WindowOf(main);
  for (int round = 0; round < 2; ++round) {
    ClickMinimize(m);
    ASSERT_TRUE(ServerUntil([&] { return !desk::Viewable(mx); }))
        << "the window manager did not minimize the main window";
    desk::RequestActivate(mx);
    ASSERT_TRUE(ServerUntil([&] { return desk::Viewable(mx) && desk::ActiveWindow() == mx; }))
        << "the window manager did not restore the main window";
    ExpectLayerRestored(main, "a restore the program read late, round " + std::to_string(round));
    ExpectClicksWork(m, "a restore the program read late");
  }
}

}  // namespace
