// Popups under a window manager: a skinned popup menu and a drop-down list close when the
// program loses the activation to another program's window (Alt+Tab, a task bar), as a menu
// loop ends and a list closes when their application is deactivated.
#include <functional>

#include "app/desktop/tests/DesktopTestKit.h"
#include "skin/forms/bsSkinForms.h"
#include "skin/forms/bsSkinMenus.h"

namespace {

namespace desk = pl::testkit::desk;

struct TPopupCase {
  const char* What;
  std::function<void(app::TForm1*)> Open;
  std::function<pl::HWND(app::TForm1*)> Shown;  // the popup's window while it is open, else null
};

pl::HWND OpenMenuWindow(app::TForm1* M) {
  skin::TbsSkinMenu* menu = M->bsSkinForm1->SkinMenu();
  skin::TbsSkinPopupWindow* w = menu ? menu->DeepestWindow() : nullptr;
  return w ? w->Handle() : pl::HWND{};
}

DESKTOP_TEST(PopupsCloseWhenAnotherProgramIsActivated) {
  const app::TProgramForms f = Start();
  app::TForm1* m = f.Form1;
  const desk::XWindow mx = desk::WindowOf(m->Handle());
  const desk::XWindow other = desk::OpenOtherWindow(pl::Rect(900, 700, 1100, 860), "other");
  ASSERT_TRUE(Until([&] { return desk::Viewable(other); })) << "the other window was not mapped";

  const TPopupCase cases[] = {
      {"the snapshot menu", [](app::TForm1* M) { desk::Click(At(M->bsSkinButton23)); }, OpenMenuWindow},
      {"the after-run list", [](app::TForm1* M) { desk::Click(At(M->suiComboBox1)); },
       [](app::TForm1* M) { return M->suiComboBox1->IsPopupVisible() ? M->suiComboBox1->ListBox()->Handle() : pl::HWND{}; }},
  };
  for (const TPopupCase& c : cases) {
    // Once by Alt+Tab from the keyboard, once by a task bar's request.
    for (const bool byKeys : {true, false}) {
      const char* how = byKeys ? "Alt+Tab" : "a task bar's activation";
      c.Open(m);
      ASSERT_TRUE(Until([&] {
        const pl::HWND w = c.Shown(m);
        return w && desk::Viewable(desk::WindowOf(w));
      })) << c.What << " did not open";
      const auto otherActive = [&] { return desk::ActiveWindow() == other; };
      if (byKeys) {
        ASSERT_TRUE(AltTabUntil(otherActive)) << how << " did not activate the other window";
      } else {
        desk::RequestActivate(other);
        ASSERT_TRUE(Until(otherActive)) << how << " did not activate the other window";
      }
      EXPECT_TRUE(Until([&] { return !c.Shown(m); })) << c.What << " stays open after " << how;
      EXPECT_TRUE(Until([&] { return pl::GetActiveWindow() == pl::HWND{}; }))
          << "the program still counts itself active after " << how;
      // Back to the program for the next round.
      desk::RequestActivate(mx);
      ASSERT_TRUE(Until([&] { return pl::GetActiveWindow() == m->Handle() && desk::ActiveWindow() == mx; }));
    }
  }
  desk::CloseOtherWindow(other);
}

}  // namespace
