// Drop-down lists under a window manager: a click opens the list and a second click on a row
// chooses it (the list takes the click, nothing falls through to the control below), and the
// keyboard chooses while the list is open. The list never takes the activation from its form.
#include "app/desktop/tests/DesktopTestKit.h"

namespace {

namespace desk = pl::testkit::desk;

DESKTOP_TEST(AClickOnARowOfAnOpenListChoosesIt) {
  const app::TProgramForms f = Start();
  app::TForm1* m = f.Form1;
  // Two lists of the main window, one above the other: the click on the row must not open the
  // second.
  for (app::TAppComboBox* combo : {m->suiComboBox1, m->suiComboBox4}) {
    ASSERT_GE(combo->Items()->Count(), 2) << combo->Name();
    const int before = combo->ItemIndex();
    const int wanted = before == 1 ? 0 : 1;
    desk::Click(At(combo));
    ASSERT_TRUE(Until([&] { return combo->IsPopupVisible(); })) << "the list did not open";
    const desk::XWindow popup = desk::WindowOf(combo->ListBox()->Handle());
    ASSERT_TRUE(Until([&] { return desk::Viewable(popup); })) << "the list was not mapped";
    desk::Click(ListRow(combo, wanted));
    EXPECT_TRUE(Until([&] { return !combo->IsPopupVisible(); })) << "the list stayed open";
    EXPECT_EQ(combo->ItemIndex(), wanted) << combo->Name() << ": the click did not choose the row";
    for (app::TAppComboBox* other : {m->suiComboBox1, m->suiComboBox4})
      EXPECT_FALSE(other->IsPopupVisible()) << other->Name() << " opened: the click fell through";
    EXPECT_EQ(pl::GetActiveWindow(), m->Handle());
  }
}

DESKTOP_TEST(DownThenEnterInAnOpenListChooses) {
  const app::TProgramForms f = Start();
  app::TAppComboBox* combo = f.Form1->suiComboBox1;
  combo->SetItemIndex(0);
  desk::Click(At(combo));
  ASSERT_TRUE(Until([&] { return combo->IsPopupVisible(); })) << "the list did not open";
  ASSERT_TRUE(Until([&] { return desk::Viewable(desk::WindowOf(combo->ListBox()->Handle())); }));
  desk::Tap("Down");
  desk::Tap("Return");
  EXPECT_TRUE(Until([&] { return !combo->IsPopupVisible() && combo->ItemIndex() == 1; }))
      << "open " << combo->IsPopupVisible() << ", index " << combo->ItemIndex();
  EXPECT_EQ(pl::GetActiveWindow(), f.Form1->Handle());
}

}  // namespace
