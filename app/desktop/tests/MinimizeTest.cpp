// Minimize and restore under a window manager: by the skin's caption button, then the way a
// task bar restores (_NET_ACTIVE_WINDOW), and by the window manager itself; the main window
// takes clicks afterwards.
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

DESKTOP_TEST(MinimizedByTheCaptionButtonAndRestoredByTheTaskBarTakesClicks) {
  const app::TProgramForms f = Start();
  app::TForm1* m = f.Form1;
  const pl::HWND main = m->Handle();
  const desk::XWindow mx = desk::WindowOf(main);
  skin::TbsSkinForm* sf = m->bsSkinForm1;
  const int index = sf->GetIndex("minbutton");
  ASSERT_GE(index, 0) << "the skin has no minimize button";
  const pl::TRect r = sf->ObjectList[static_cast<std::size_t>(index)]->ObjectRect;  // window coordinates
  pl::RECT w{};
  pl::GetWindowRect(main, &w);
  desk::Click({w.Left + (r.Left + r.Right) / 2, w.Top + (r.Top + r.Bottom) / 2});
  ASSERT_TRUE(Until([&] { return pl::IsIconic(main) && !desk::Viewable(mx); }))
      << "the caption button did not minimize the main window";

  desk::RequestActivate(mx);
  ASSERT_TRUE(Until([&] { return desk::Viewable(mx) && desk::ActiveWindow() == mx; }))
      << "the window manager did not restore the main window";
  EXPECT_TRUE(Until([&] { return !pl::IsIconic(main) && pl::GetActiveWindow() == main; }))
      << "the layer still holds the main window minimized: iconic " << pl::IsIconic(main) << ", active " << pl::GetActiveWindow().Value() << " main " << main.Value() << " focus " << pl::GetFocus().Value();
  ExpectClicksWork(m, "a restore by the task bar");

  // Minimized by the window manager, restored the same way.
  desk::RequestIconify(mx);
  ASSERT_TRUE(Until([&] { return !desk::Viewable(mx); })) << "the window manager did not minimize";
  EXPECT_TRUE(Until([&] { return pl::IsIconic(main) != 0; })) << "the layer did not see the minimize";
  desk::RequestActivate(mx);
  ASSERT_TRUE(Until([&] { return desk::Viewable(mx) && desk::ActiveWindow() == mx; }));
  ExpectClicksWork(m, "a minimize and restore by the window manager");
}

}  // namespace
