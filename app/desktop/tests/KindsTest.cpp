// Names and kinds under a window manager: each top-level's title is its form's caption, a
// modal form is a dialog, and the program's popups (drop-down list, hint) are mapped
// override-redirect with a popup type, so the manager neither decorates, places nor focuses them.
#include <algorithm>

#include "app/common/AssetPictures.h"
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

namespace {

namespace desk = pl::testkit::desk;

// The icon's size, and whether its centre is opaque and its corner see-through (the mark).
std::string Describe(const std::vector<desk::WindowIcon>& Icons) {
  if (Icons.empty()) return "no icon";
  // The largest size.
  const desk::WindowIcon& i = *std::max_element(Icons.begin(), Icons.end(), [](const auto& A, const auto& B) { return A.width < B.width; });
  const auto alpha = [&](int X, int Y) { return i.pixels[static_cast<std::size_t>(Y * i.width + X)] >> 24; };
  return std::to_string(i.width) + "x" + std::to_string(i.height) + (alpha(i.width / 2, i.height / 2) == 255 ? " opaque" : " clear") +
         (alpha(0, 0) == 0 ? "/clear" : "/opaque");
}

// The widths of every size the window carries.
std::string Sizes(const std::vector<desk::WindowIcon>& Icons) {
  std::string s;
  for (const auto& i : Icons) s += " " + std::to_string(i.width);
  return s;
}

DESKTOP_TEST(WindowsCarryTheProgramsIconOrTheirFormsOwn) {
  const app::TProgramForms f = Start();
  pl::TIcon* program = pl::Application->Icon();
  ASSERT_FALSE(program->Empty()) << "the program has no icon";
  const std::string mark = std::to_string(program->Width()) + "x" + std::to_string(program->Height()) + " opaque/clear";
  const desk::XWindow mx = desk::WindowOf(f.Form1->Handle());
  EXPECT_TRUE(Until([&] { return Describe(desk::Icons(mx)) == mark; }))
      << "the main window's icon: " << Describe(desk::Icons(mx)) << ", not the program's " << mark;

  // A dialog shows the program's icon too; given an icon of its own, that one.
  pl::Queue([&] {
    const auto ox = [&] { return desk::WindowOf(f.Form8->Handle()); };
    EXPECT_TRUE(Until([&] { return desk::Viewable(ox()); }));
    EXPECT_TRUE(Until([&] { return Describe(desk::Icons(ox())) == mark; }))
        << "the options dialog's icon: " << Describe(desk::Icons(ox()));
    app::LoadIconAsset("pictures/toolbar/add.png", *f.Form8->Icon());
    EXPECT_TRUE(Until([&] { return Describe(desk::Icons(ox())) == "48x48 opaque/clear"; }))
        << "the options dialog's own icon: " << Describe(desk::Icons(ox())) << " (sizes" << Sizes(desk::Icons(ox())) << ")";
    f.Form8->Icon()->Assign(nullptr);
    EXPECT_TRUE(Until([&] { return Describe(desk::Icons(ox())) == mark; }))
        << "without its own icon again: " << Describe(desk::Icons(ox()));
    f.Form8->SetModalResult(pl::mrCancel);
  });
  f.Form8->ShowModal();
}

}  // namespace
