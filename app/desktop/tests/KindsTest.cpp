// Names and kinds under a window manager: each top-level's title is its form's caption, a
// modal form is a dialog, and the program's popups (drop-down list, hint) are mapped
// override-redirect with a popup type, so the manager neither decorates, places nor focuses them.
#include <algorithm>

#include "app/desktop/tests/DesktopTestKit.h"
#include "app/options/OptionsForm.h"
#include "platform/core/Threads.h"

namespace {

namespace desk = pl::testkit::desk;

bool Has(const std::vector<std::string>& Types, const std::string& Type) {
  return std::find(Types.begin(), Types.end(), Type) != Types.end();
}

DESKTOP_TEST(WindowsCarryTheirCaptionAndAFittingKind) {
  const app::TProgramForms f = Start();
  app::TForm1* m = f.Form1;
  const desk::XWindow mx = desk::WindowOf(m->Handle());
  EXPECT_EQ(desk::Title(mx), m->Caption()) << "the main window's title";
  EXPECT_FALSE(desk::Title(mx).empty());
  m->SetCaption("Tolvane 标题");
  EXPECT_TRUE(Until([&] { return desk::Title(mx) == "Tolvane 标题"; })) << "a new caption is not the title";

  // The drop-down list: override-redirect, typed as a drop-down, never focused.
  app::TAppComboBox* combo = m->suiComboBox1;
  desk::Click(At(combo));
  ASSERT_TRUE(Until([&] { return combo->IsPopupVisible(); }));
  const desk::XWindow list = desk::WindowOf(combo->ListBox()->Handle());
  ASSERT_TRUE(Until([&] { return desk::Viewable(list); }));
  EXPECT_TRUE(desk::OverrideRedirect(list));
  std::string types;
  for (const std::string& t : desk::WindowTypes(list)) types += t + " ";
  EXPECT_TRUE(Has(desk::WindowTypes(list), "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU")) << types;
  EXPECT_EQ(desk::ActiveWindow(), mx) << "the list took the activation";
  desk::Tap("Escape");
  ASSERT_TRUE(Until([&] { return !combo->IsPopupVisible(); }));

  // A modal form: a dialog with its caption as title.
  pl::Queue([&] {
    const desk::XWindow ox = desk::WindowOf(f.Form8->Handle());
    EXPECT_TRUE(Until([&] { return desk::Viewable(ox); }));
    EXPECT_TRUE(Has(desk::WindowTypes(ox), "_NET_WM_WINDOW_TYPE_DIALOG"));
    EXPECT_EQ(desk::Title(ox), f.Form8->Caption());
    EXPECT_FALSE(desk::OverrideRedirect(ox));
    f.Form8->SetModalResult(pl::mrCancel);
  });
  f.Form8->ShowModal();
}

}  // namespace
