// The harness itself: the program's main window under openbox is managed (mapped, activated by
// the window manager), and a click through XTest reaches the control under it.
#include "app/desktop/tests/DesktopTestKit.h"

namespace {

namespace desk = pl::testkit::desk;

DESKTOP_TEST(TheMainWindowIsManagedAndTakesAClick) {
  const app::TProgramForms f = Start();
  app::TForm1* m = f.Form1;
  const desk::XWindow w = desk::WindowOf(m->Handle());
  ASSERT_NE(w, 0u);
  EXPECT_FALSE(desk::OverrideRedirect(w));
  // The after-run list opens on a click, as a person does it.
  desk::Click(At(m->suiComboBox1));
  EXPECT_TRUE(Until([&] { return m->suiComboBox1->IsPopupVisible(); }))
      << "a click on the after-run list did not open it";
}

}  // namespace
