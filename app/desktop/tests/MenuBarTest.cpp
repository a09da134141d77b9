// A skinned main menu bar under a window manager with several of the program's forms open: a
// click on a bar item of an inactive form opens its submenu, and the activation events that the
// display delivers late (for the form that had the focus before) do not close it.
#include <string>

#include "app/desktop/tests/DesktopTestKit.h"
#include "platform/controls/Menus.h"
#include "platform/sys/Clock.h"
#include "skin/forms/bsSkinForms.h"
#include "skin/forms/bsSkinMainMenuBar.h"
#include "skin/forms/bsSkinMenus.h"

namespace {

namespace desk = pl::testkit::desk;

// Runs events for a while (the display's late reports come in).
void Settle() {
  const std::uint32_t until = pl::GetTickCount() + 800;
  pl::testkit::RunEventsUntil([&] { return pl::GetTickCount() > until; });
}

DESKTOP_TEST(AMenuBarSubmenuStaysOpenWithSeveralFormsOpen) {
  const app::TProgramForms f = Start();
  // A second skinned form with a main menu bar, beside the main window.
  pl::TForm* form = nullptr;
  pl::Application->CreateForm(&form);
  // Side by side (where each manager would place them they may overlap).
  f.Form1->SetBounds(10, 60, f.Form1->Width(), f.Form1->Height());
  form->SetBounds(f.Form1->Left() + f.Form1->Width() + 10, 60, 360, 260);
  form->SetCaption("菜单栏");
  auto* sf = pl::TComponent::Create<skin::TbsSkinForm>(form);
  sf->SetSkinData(f.Form1->bsSkinData1);
  sf->SetMenusSkinData(f.Form1->bsSkinData1);
  auto* menu = pl::TComponent::Create<pl::TMainMenu>(form);
  std::vector<pl::TMenuItem*> tops;
  for (const char* caption : {"文件(&F)", "编辑(&E)"}) {
    auto* top = pl::TComponent::Create<pl::TMenuItem>(form);
    top->SetCaption(caption);
    for (const char* sub : {"打开", "保存"}) {
      auto* s = pl::TComponent::Create<pl::TMenuItem>(form);
      s->SetCaption(sub);
      top->Add(s);
    }
    menu->Items()->Add(top);
    tops.push_back(top);
  }
  auto* bar = pl::TComponent::Create<skin::TbsSkinMainMenuBar>(form);
  bar->SetParent(form);
  bar->SetMainMenu(menu);
  bar->SetSkinData(f.Form1->bsSkinData1);
  sf->SetMainMenuBar(bar);
  form->Show();
  const desk::XWindow fx = desk::WindowOf(form->Handle()), mx = desk::WindowOf(f.Form1->Handle());
  // Both forms asked for the activation as they showed: the window manager answers in turn.
  const auto formActive = [&] {
    return desk::Viewable(fx) && desk::ActiveWindow() == fx && pl::GetActiveWindow() == form->Handle();
  };
  // Which form is active for the display and for the layer, for the failure messages.
  const auto where = [&] {
    const desk::XWindow x = desk::ActiveWindow();
    const pl::HWND h = pl::GetActiveWindow();
    return std::string("(display: ") + (x == mx ? "main" : x == fx ? "form" : "other") +
           ", layer: " + (h == f.Form1->Handle() ? "main" : h == form->Handle() ? "form" : "other") + ")";
  };
  ASSERT_TRUE(Until(formActive)) << "the second form is not active";
  Settle();
  ASSERT_TRUE(formActive()) << "the activation went on moving between the forms " << where();

  const auto openMenu = [&] { return OpenMenu(sf); };
  // From the main window to the bar and back, a few times: each click on a bar item opens its
  // submenu, and it is still open once the display's focus has settled.
  for (int round = 1; round <= 3; ++round) {
    desk::Click(At(f.Form1->suiComboBox1, 4, 4));  // activates the main window (and opens the list)
    ASSERT_TRUE(Until([&] { return desk::ActiveWindow() == mx && pl::GetActiveWindow() == f.Form1->Handle(); }))
        << "round " << round << ": the main window is not active " << where();
    desk::Tap("Escape");
    ASSERT_TRUE(Until([&] { return !f.Form1->suiComboBox1->IsPopupVisible(); }));
    bar->CalcObjectsRects();
    const pl::TRect r = bar->FindItem(tops[0])->ObjectRect;
    desk::Click(At(bar, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    ASSERT_TRUE(Until([&] { return openMenu() == tops[0]; })) << "round " << round << ": the submenu did not open";
    ASSERT_TRUE(Until([&] { return desk::ActiveWindow() == fx && desk::HasDisplayFocus(form->Handle()); }))
        << "round " << round << ": the form with the bar did not take the display's focus";
    Settle();  // late events for either form have arrived by now
    EXPECT_EQ(openMenu(), tops[0]) << "round " << round << ": the submenu closed after it opened";
    EXPECT_EQ(pl::GetActiveWindow(), form->Handle()) << "round " << round;
    sf->SkinMenu()->Hide();
    pl::ProcessMessages();
  }
}

}  // namespace
