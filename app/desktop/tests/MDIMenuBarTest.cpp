// An MDI main form with a skinned menu bar and two children under a window manager, driven by
// the mouse and keyboard through XTest: a click in a child makes it the active one and the bar
// merges its menu; Alt, the arrows, F10 and Alt+letter pressed while a child's edit holds the
// focus work the main form's bar; with the children maximized the bar's buttons follow the
// active one.
#include <utility>

#include "app/desktop/tests/DesktopTestKit.h"
#include "assets/Assets.h"
#include "platform/controls/Menus.h"
#include "skin/controls/bsSkinEdit.h"
#include "skin/core/bsSkinData.h"
#include "skin/forms/bsSkinForms.h"
#include "skin/forms/bsSkinMainMenuBar.h"
#include "skin/forms/bsSkinMenus.h"

namespace {

namespace desk = pl::testkit::desk;

struct TMDIChild {
  pl::TForm* Form = nullptr;
  skin::TbsSkinForm* SF = nullptr;
  skin::TbsSkinEdit* Edit = nullptr;
};

pl::TMenuItem* AddItem(pl::TComponent* Owner, pl::TMenuItem* Parent, const char* Caption, pl::BYTE Group = 0) {
  auto* m = pl::TComponent::Create<pl::TMenuItem>(Owner);
  m->SetCaption(Caption);
  m->SetGroupIndex(Group);
  Parent->Add(m);
  return m;
}

DESKTOP_TEST(AnMDIChildsKeysAndActivationReachTheMainFormsMenuBar) {
  using namespace pl;
  using namespace skin;
  using skin::biMaximize, skin::biMinimize, skin::biSystemMenu;
  std::unique_ptr<TbsCompressedSkinList> list(TComponent::Create<TbsCompressedSkinList>(nullptr));
  assets::LoadUserSkinList(*list);
  std::unique_ptr<TbsSkinData> sd(TComponent::Create<TbsSkinData>(nullptr));
  sd->SetSkinList(list.get());
  sd->SetSkinIndex(1);
  ASSERT_FALSE(sd->Empty);

  TForm* main = nullptr;
  Application->CreateForm(&main);
  main->SetFormStyle(fsMDIForm);
  main->SetBounds(40, 40, 760, 520);
  main->SetCaption("MDI 主窗口");
  auto* mainSF = TComponent::Create<TbsSkinForm>(main);
  mainSF->SetSkinData(sd.get());
  auto* menu = TComponent::Create<TMainMenu>(main);
  AddItem(main, AddItem(main, menu->Items(), "文件(&F)", 0), "退出");
  AddItem(main, AddItem(main, menu->Items(), "编辑(&E)", 1), "全选");
  TMenuItem* window = AddItem(main, menu->Items(), "窗口(&W)", 8);
  TMenuItem* next = AddItem(main, window, "下一个窗口");
  next->OnClick = [main](TObject*) { main->Next(); };
  AddItem(main, window, "-");
  main->SetWindowMenu(window);
  auto* bar = TComponent::Create<TbsSkinMainMenuBar>(main);
  bar->SetParent(main);
  bar->SetSkinData(sd.get());
  bar->SetMainMenu(menu);
  mainSF->SetMainMenuBar(bar);
  main->Show();
  ASSERT_TRUE(Until([&] { return desk::ActiveWindow() == desk::WindowOf(main->Handle()); }))
      << "the window manager did not activate the MDI form";
  ASSERT_TRUE(Until([&] { return GetActiveWindow() == main->Handle(); })) << "the layer did not activate the MDI form";

  TMenuItem* view = nullptr;
  const auto child = [&](const char* Name, int X, bool AMenu, TbsBorderIcons Icons) {
    TMDIChild c;
    c.Form = TCustomForm::Create<TForm>(Application);
    c.Form->SetName(Name);
    c.Form->SetCaption(Name);
    c.Form->SetFormStyle(fsMDIChild);
    c.Form->SetBounds(X, 10, 340, 260);
    if (AMenu) {
      auto* m = TComponent::Create<TMainMenu>(c.Form);
      view = AddItem(c.Form, m->Items(), "视图(&V)", 5);
      AddItem(c.Form, view, "放大");
      AddItem(c.Form, view, "缩小");
    }
    c.SF = TComponent::Create<TbsSkinForm>(c.Form);
    c.SF->SetSkinData(sd.get());
    c.SF->SetBorderIcons(Icons);
    c.Edit = TComponent::Create<TbsSkinEdit>(c.Form);
    c.Edit->SetParent(c.Form);
    c.Edit->SetSkinData(sd.get());
    c.Edit->SetBounds(16, 16, 200, 24);
    c.Form->Show();
    return c;
  };
  const TMDIChild one = child("Task1", 10, true, {biSystemMenu, biMinimize, biMaximize});
  const TMDIChild two = child("Task2", 370, false, {biSystemMenu, biMaximize});
  ASSERT_TRUE(Until([&] { return main->ActiveMDIChild() == two.Form && !bar->FindItem(view); }))
      << "the last child shown is not the active one, or the bar shows the other's menu";

  // A click in the first child's edit: that child is active and its menu joins the bar.
  desk::Click(At(one.Edit));
  ASSERT_TRUE(Until([&] { return main->ActiveMDIChild() == one.Form && GetFocus() == one.Edit->Handle(); }))
      << "the click did not activate the first child and focus its edit";
  EXPECT_TRUE(Until([&] { return bar->FindItem(view) != nullptr; })) << "the bar did not merge the child's menu";

  // Alt alone: the main form's bar enters its menu mode; Right moves on; Esc leaves.
  desk::Tap("Alt_L");
  ASSERT_TRUE(Until([&] { return mainSF->InMainMenu && bar->MenuActive; })) << "Alt in the child did not reach the bar";
  auto* first = static_cast<TbsSkinMainMenuBarItem*>(bar->Object(bar->ButtonsCount));
  auto* second = static_cast<TbsSkinMainMenuBarItem*>(bar->Object(bar->ButtonsCount + 1));
  EXPECT_TRUE(first->Active);
  desk::Tap("Right");
  EXPECT_TRUE(Until([&] { return second->Active && !first->Active; })) << "Right did not move across the bar";
  desk::Tap("Escape");
  EXPECT_TRUE(Until([&] { return !mainSF->InMainMenu && !bar->MenuActive; })) << "Esc did not leave the menu mode";

  // F10 in and out.
  desk::Tap("F10");
  EXPECT_TRUE(Until([&] { return mainSF->InMainMenu; })) << "F10 in the child did not reach the bar";
  desk::Tap("F10");
  EXPECT_TRUE(Until([&] { return !mainSF->InMainMenu; })) << "a second F10 did not leave the menu mode";

  // Alt+V opens the child's merged item on the main form's bar.
  const auto openMenu = [&] { return OpenMenu(mainSF); };
  AltKey("v");
  EXPECT_TRUE(Until([&] { return openMenu() == view; })) << "Alt+V in the child did not open its item on the bar";
  desk::Tap("Escape");
  desk::Tap("Escape");
  EXPECT_TRUE(Until([&] { return !mainSF->InMainMenu && !mainSF->InMenu && !openMenu(); })) << "two Esc left a menu open";
  EXPECT_EQ(one.Edit->Text(), "") << "a menu key reached the edit";

  // Maximized children: the buttons follow the active one's border icons; the window menu's
  // "下一个窗口" switches, and the bar merges the new active child's menu.
  desk::Click(At(two.Edit));
  ASSERT_TRUE(Until([&] { return main->ActiveMDIChild() == two.Form && !bar->FindItem(view); }))
      << "a click in the second child did not make it active with the main menu alone on the bar";
  two.SF->SetWindowState(wsMaximized);
  ASSERT_TRUE(Until([&] { return bar->ButtonsCount == 4 && main->ActiveMDIChild() == two.Form; }))
      << "maximizing put no buttons on the bar";
  const auto minimizeEnabled = [&] {
    for (int i = 0; i < bar->ButtonsCount; ++i)
      if (auto* b = static_cast<TbsSkinMainMenuBarButton*>(bar->Object(i)); b->Command == cmMinimize) return b->Enabled;
    return false;
  };
  EXPECT_TRUE(Until([&] { return !minimizeEnabled() && !bar->FindItem(view); }));
  AltKey("w");
  ASSERT_TRUE(Until([&] { return openMenu() == window; })) << "Alt+W did not open the window menu";
  desk::Tap("Down");
  desk::Tap("Return");
  EXPECT_TRUE(Until([&] {
    return main->ActiveMDIChild() == one.Form && bar->ButtonsCount == 4 && minimizeEnabled() && bar->FindItem(view);
  })) << "after switching to the first child the bar does not follow it";
  EXPECT_EQ(one.SF->WindowState(), wsMaximized);
}

}  // namespace
