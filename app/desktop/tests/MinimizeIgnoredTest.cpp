// The skin's minimize under each window manager, i3 among them, which never iconifies a window:
// where the manager iconifies the main window, a task bar's request brings it back; where it
// ignores the request, the window stays on the screen. Either way the first click and the first
// key that reach the window work.
#include <string>

#include "app/desktop/tests/DesktopTestKit.h"
#include "skin/forms/bsCaptionObjects.h"
#include "skin/forms/bsSkinForms.h"

namespace {

namespace desk = pl::testkit::desk;

// The skin's minimize button of the main window on the screen.
pl::POINT MinimizeButton(app::TForm1* M) {
  skin::TbsSkinForm* sf = M->bsSkinForm1;
  const int index = sf->GetIndex("minbutton");
  if (index < 0) return {-1, -1};
  const pl::TRect r = sf->ObjectList[static_cast<std::size_t>(index)]->ObjectRect;  // window coordinates
  pl::RECT w{};
  pl::GetWindowRect(M->Handle(), &w);
  return {w.Left + (r.Left + r.Right) / 2, w.Top + (r.Top + r.Bottom) / 2};
}

// Clicks the minimize button; once the layer has minimized the window, brings it back where the
// manager iconified it, or checks that it stayed on the screen where the manager ignores it.
void MinimizeByTheCaption(app::TForm1* M, const std::string& Round) {
  const pl::HWND main = M->Handle();
  const desk::XWindow mx = desk::WindowOf(main);
  // The layer knows where the manager put the window (i3 moves it once it is mapped).
  ASSERT_TRUE(DesktopChild::Until([&] {
    pl::RECT r{};
    pl::GetWindowRect(main, &r);
    const pl::POINT o = desk::Origin(mx);
    return r.Left == o.X && r.Top == o.Y;
  })) << Round << ": the layer does not follow the window's place on the screen";
  const pl::POINT button = MinimizeButton(M);
  ASSERT_GE(button.X, 0) << "the skin has no minimize button";
  desk::Click(button);
  ASSERT_TRUE(DesktopChild::Until([&] { return pl::IsIconic(main) != 0; }))
      << Round << ": the caption button did not minimize the main window";
  if (pl::testkit::WindowManagerName() == "i3") {
    EXPECT_TRUE(desk::Viewable(mx)) << Round << ": i3 iconified the main window";
    return;
  }
  ASSERT_TRUE(DesktopChild::Until([&] { return !desk::Viewable(mx); }))
      << Round << ": the window manager did not iconify the main window";
  desk::RequestActivate(mx);
  ASSERT_TRUE(DesktopChild::Until([&] { return desk::Viewable(mx) && desk::ActiveWindow() == mx; }))
      << Round << ": the window manager did not restore the main window";
}

DESKTOP_TEST_UNDER_EACH_MANAGER_AND_I3(TheCaptionMinimizeLeavesTheMainWindowUsable) {
  const app::TProgramForms f = Start();
  app::TForm1* m = f.Form1;
  const pl::TMenuItem* addItems = m->N11111->Parent();
  const auto addMenuOpen = [&] { return OpenMenu(m->bsSkinForm1) == addItems; };

  // A key first: Tab moves the focus on.
  const pl::HWND focus = pl::GetFocus();
  ASSERT_TRUE(focus) << "no control of the main window has the focus";
  MinimizeByTheCaption(m, "before a key");
  desk::Tap("Tab");
  EXPECT_TRUE(Until([&] { return pl::GetFocus() && pl::GetFocus() != focus; }))
      << "after the minimize Tab did not move the focus (focus " << pl::GetFocus().Value() << ")";
  EXPECT_EQ(pl::GetActiveWindow(), m->Handle()) << "the main window is not active";

  // A click first, as a person had it: the menu of "添加" dropped, then the caption's minimize.
  desk::Click(At(m->ToolButton1));
  ASSERT_TRUE(Until(addMenuOpen)) << "\"添加\" dropped no menu";
  MinimizeByTheCaption(m, "with the menu of \"添加\" open");
  desk::Click(At(m->ToolButton1));
  EXPECT_TRUE(Until(addMenuOpen)) << "after the minimize a click on \"添加\" dropped no menu";
  EXPECT_FALSE(pl::IsIconic(m->Handle())) << "the layer still holds the main window minimized";
  desk::Tap("Escape");
  EXPECT_TRUE(Until([&] { return !OpenMenu(m->bsSkinForm1); })) << "the menu of \"添加\" stays open";
}

}  // namespace
