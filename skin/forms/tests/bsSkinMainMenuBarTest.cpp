// The skinned main menu bar on a skinned form: objects built from the menu (merging by
// GroupIndex), presses and hover passing the submenu on, the overflow marker, the maximized
// child's buttons, the keyboard menu mode and the bar's shortcuts.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/controls/Menus.h"
#include "platform/testkit/ControlsTestkit.h"
#include "skin/controls/bsSkinEdit.h"
#include "skin/forms/bsSkinForms.h"
#include "skin/forms/bsSkinMainMenuBar.h"
#include "skin/forms/tests/FormTestSkin.h"
#include "skin/forms/tests/bsMenuBarTestSkin.h"

using namespace pl;
using namespace skin;

namespace {

// Alt held down while ALetter is typed, as a person presses Alt+letter.
void AltLetter(char ALetter) {
  testkit::KeyDown(VK_MENU);
  testkit::KeyPress(ALetter);
  testkit::KeyUp(VK_MENU);
}

class MainMenuBar : public testkit::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    Application->CreateForm(&form);
    form->SetBounds(100, 100, 480, 300);
    form->SetCaption("菜单栏");
    sf = TComponent::Create<TbsSkinForm>(form);
    frameSkin = TComponent::Create<TbsSkinData>(form);
    formtest::BuildTestSkin(*frameSkin);
    sf->SetSkinData(frameSkin);
    barSkin = menutest::BuildMenuSkin(form);
    menutest::AddMenuBarSkin(barSkin);
    sf->SetMenusSkinData(barSkin);
    menu = TComponent::Create<TMainMenu>(form);
    // Top-level items have no names on purpose: the bar tells them apart by object.
    file = AddTop("文件(&F)", {"打开", "保存"});
    edit = AddTop("编辑(&E)", {"剪切", "复制"});
    help = AddTop("设置(&S)", {});
    bar = TComponent::Create<TbsSkinMainMenuBar>(form);
    bar->SetParent(form);
    bar->SetMainMenu(menu);
    sf->SetMainMenuBar(bar);
    form->Show();
    ProcessMessages();
  }
  TMenuItem* AddTop(const char* Caption, std::vector<const char*> Subs, TMainMenu* M = nullptr) {
    auto* m = TComponent::Create<TMenuItem>(form);
    m->SetCaption(Caption);
    m->OnClick = [this, Caption](TObject*) { log.push_back(std::string("click ") + Caption); };
    for (const char* s : Subs) {
      auto* sub = TComponent::Create<TMenuItem>(form);
      sub->SetCaption(s);
      sub->OnClick = [this, s](TObject*) { log.push_back(s); };
      m->Add(sub);
    }
    (M ? M : menu)->Items()->Add(m);
    return m;
  }
  TbsSkinMainMenuBarItem* Item(TMenuItem* M) { return bar->FindItem(M); }
  TPoint Center(TbsMenuBarObject* O) {
    return {(O->ObjectRect.Left + O->ObjectRect.Right) / 2, (O->ObjectRect.Top + O->ObjectRect.Bottom) / 2};
  }
  void Press(TbsMenuBarObject* O) {
    bar->CalcObjectsRects();
    const TPoint p = Center(O);
    bar->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.X, p.Y));
  }
  void Release(TbsMenuBarObject* O) {
    const TPoint p = Center(O);
    bar->Perform(WM_LBUTTONUP, 0, MAKELPARAM(p.X, p.Y));
  }
  TMenuItem* OpenMenu() {
    TbsSkinPopupWindow* w = sf->SkinMenu()->DeepestWindow();
    return w && w->ItemCount() > 0 ? w->Item(0)->MenuItem->Parent() : nullptr;
  }
  TForm* form = nullptr;
  TbsSkinForm* sf = nullptr;
  TbsSkinData* frameSkin = nullptr;
  TbsSkinData* barSkin = nullptr;
  TMainMenu* menu = nullptr;
  TMenuItem *file = nullptr, *edit = nullptr, *help = nullptr;
  TbsSkinMainMenuBar* bar = nullptr;
  std::vector<std::string> log;
};

TEST_F(MainMenuBar, WithoutSkinTheBarIsFlatAnd22High_InvisibleItemsGetNoObject) {
  EXPECT_FALSE(bar->SkinSupport());
  EXPECT_EQ(bar->Height(), 22);
  EXPECT_EQ(bar->Align(), alTop);
  EXPECT_EQ(bar->ObjectCount(), 3);
  help->SetVisible(false);
  bar->UpDateItems();
  EXPECT_EQ(bar->ObjectCount(), 2);
  EXPECT_EQ(Item(help), nullptr);
  // Enabled changes follow without a rebuild.
  TbsMenuBarObject* before = Item(edit);
  edit->SetEnabled(false);
  bar->UpDateEnabledItems();
  EXPECT_EQ(Item(edit), before);
  EXPECT_FALSE(before->Enabled);
  // Flat: the whole bar is the button face colour.
  TBitmap b;
  b.SetSize(bar->Width(), bar->Height());
  bar->PaintBar(b.Canvas());
  EXPECT_EQ(ColorToRGB(b.Canvas()->Pixels(bar->Width() - 3, 1)), ColorToRGB(clBtnFace));
}

TEST_F(MainMenuBar, WithSkinTheHeightIsTheElementsWhateverIsAsked) {
  bar->SetSkinData(barSkin);
  EXPECT_TRUE(bar->SkinSupport());
  EXPECT_EQ(bar->Height(), menutest::BarGeometry::BarH);
  bar->SetBounds(0, 0, 400, 60);
  EXPECT_EQ(bar->Height(), menutest::BarGeometry::BarH);
  bar->CalcObjectsRects();
  EXPECT_EQ(Item(file)->ObjectRect.Height(), menutest::BarGeometry::ItemH);
}

TEST_F(MainMenuBar, DestroyedSkinDataOrMenuItemLeavesNothingDangling) {
  bar->SetSkinData(barSkin);
  Press(Item(edit));
  sf->SkinMenu()->Hide();
  ProcessMessages();
  sf->SetMenusSkinData(nullptr);
  delete barSkin;
  EXPECT_FALSE(bar->SkinSupport());
  TBitmap b;
  b.SetSize(bar->Width(), bar->Height());
  bar->PaintBar(b.Canvas());
  EXPECT_EQ(ColorToRGB(b.Canvas()->Pixels(bar->Width() - 3, 1)), ColorToRGB(clBtnFace));
  TbsSkinMainMenuBarItem* item = Item(help);
  delete help;
  EXPECT_EQ(item->MenuItem.get(), nullptr);
  bar->PaintBar(b.Canvas());
  bar->CheckAccelKey('S');
}

TEST_F(MainMenuBar, MergedMenuIsOrderedByGroupIndexAndTurnsTheMarkerOff) {
  file->SetGroupIndex(0);
  edit->SetGroupIndex(2);
  help->SetGroupIndex(9);
  auto* child = TComponent::Create<TMainMenu>(form);
  TMenuItem* view = AddTop("视图", {"缩放"}, child);
  view->SetGroupIndex(1);
  TMenuItem* childEdit = AddTop("子编辑", {"撤销"}, child);
  childEdit->SetGroupIndex(2);
  ASSERT_TRUE(bar->ScrollMenu);
  bar->Merge(child);
  std::vector<TMenuItem*> shown;
  for (int i = 0; i < bar->ObjectCount(); ++i)
    shown.push_back(static_cast<TbsSkinMainMenuBarItem*>(bar->Object(i))->MenuItem);
  EXPECT_EQ(shown, (std::vector<TMenuItem*>{file, view, childEdit, help}));
  EXPECT_TRUE(bar->ChildMenuIn);
  EXPECT_FALSE(bar->ScrollMenu);
  bar->UnMerge();
  EXPECT_EQ(bar->ObjectCount(), 3);
  EXPECT_FALSE(bar->ScrollMenu) << "the marker stays off once a child menu was shown";
}

TEST_F(MainMenuBar, PressOpensTheSubmenuAfterOnClick_ItemWithoutSubitemsRunsOnPress) {
  bar->SetSkinData(barSkin);
  Press(Item(file));
  EXPECT_EQ(log, (std::vector<std::string>{"click 文件(&F)"}));
  EXPECT_EQ(OpenMenu(), file);
  EXPECT_TRUE(Item(file)->Down());
  EXPECT_TRUE(sf->InMenu);
  EXPECT_TRUE(sf->InMainMenu);
  EXPECT_TRUE(bar->MenuActive);
  Release(Item(file));
  EXPECT_EQ(OpenMenu(), file) << "the release leaves the submenu open";
  sf->SkinMenu()->Hide();
  ProcessMessages();
  EXPECT_FALSE(sf->InMainMenu);
  EXPECT_FALSE(Item(file)->Down());
  EXPECT_FALSE(bar->MenuActive);

  log.clear();
  Press(Item(help));
  EXPECT_EQ(log, (std::vector<std::string>{"click 设置(&S)"})) << "the command runs on the press";
  Release(Item(help));
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(sf->SkinMenu()->DeepestWindow(), nullptr);
}

TEST_F(MainMenuBar, HoverWithASubmenuOpenPassesItOnWithinOneTrackingRound) {
  Press(Item(file));
  Release(Item(file));
  ASSERT_EQ(OpenMenu(), file);
  const TPoint p = Center(Item(edit));
  bar->TestActive(p.X, p.Y);  // one round of the 50 ms tracking timer
  EXPECT_EQ(OpenMenu(), edit);
  EXPECT_FALSE(Item(file)->Down());
  EXPECT_TRUE(Item(edit)->Down());
  EXPECT_TRUE(sf->InMainMenu);
  // Off the bar the open item stays; back on the first item the menu follows.
  bar->TestActive(-1, -1);
  EXPECT_EQ(OpenMenu(), edit);
  const TPoint q = Center(Item(file));
  bar->TestActive(q.X, q.Y);
  EXPECT_EQ(OpenMenu(), file);
  EXPECT_EQ(log, (std::vector<std::string>{"click 文件(&F)", "click 编辑(&E)", "click 文件(&F)"}));
}

TEST_F(MainMenuBar, PushedOutItemsAreDisabledAndComeBackWithTheirFormerEnabled) {
  edit->SetEnabled(false);
  bar->UpDateEnabledItems();
  bar->SetAlign(alNone);
  bar->SetBounds(0, 0, 60, 22);
  bar->CalcObjectsRects();
  EXPECT_TRUE(bar->Scroll);
  EXPECT_TRUE(Item(file)->Visible);
  for (TMenuItem* m : {edit, help}) {
    EXPECT_FALSE(Item(m)->Visible);
    EXPECT_FALSE(Item(m)->Enabled);
  }
  bar->SetBounds(0, 0, 400, 22);
  bar->CalcObjectsRects();
  EXPECT_FALSE(bar->Scroll);
  EXPECT_TRUE(Item(edit)->Visible);
  EXPECT_FALSE(Item(edit)->Enabled);
  EXPECT_TRUE(Item(help)->Enabled);
}

TEST_F(MainMenuBar, MarkerListsTheItemsThatDidNotFit) {
  bar->SetAlign(alNone);
  bar->SetBounds(0, 0, 90, 22);
  bar->CalcObjectsRects();
  ASSERT_TRUE(bar->Scroll);
  int shownCount = 0;
  for (int i = 0; i < bar->ObjectCount(); ++i) shownCount += bar->Object(i)->Visible;
  const TRect m = bar->MarkerRect();
  bar->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(m.Left + 2, m.Top + 3));
  TbsSkinPopupWindow* w = sf->SkinMenu()->DeepestWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->ItemCount(), 3 - shownCount);
  EXPECT_EQ(w->Item(0)->MenuItem, menu->Items()->Items(shownCount));
}

class MaximizedChild : public MainMenuBar {
 protected:
  void Maximize(TbsBorderIcons Icons, bool AWithMinButton = true) {
    if (!AWithMinButton) {
      barSkin = menutest::BuildMenuSkin(form);
      menutest::AddMenuBarSkin(barSkin, false);
    }
    bar->SetSkinData(barSkin);
    Application->CreateForm(&child);
    child->SetBounds(150, 150, 200, 120);
    childSf = TComponent::Create<TbsSkinForm>(child);
    childSf->SetBorderIcons(Icons);
    bar->FindMaximizedChild = [this] { return childAlive ? childSf.get() : nullptr; };
    bar->MDIChildMaximize();
    bar->SetBounds(0, 0, 480, 26);
    bar->CalcObjectsRects();
  }
  TbsSkinMainMenuBarButton* Button(int I) { return static_cast<TbsSkinMainMenuBarButton*>(bar->Object(I)); }
  TForm* child = nullptr;
  TComponentRef<TbsSkinForm> childSf;
  bool childAlive = true;
};

TEST_F(MaximizedChild, SystemMenuAtTheLeft_MinimizeRestoreCloseAtTheRight) {
  Maximize({skin::biSystemMenu, skin::biMinimize, skin::biMaximize});
  ASSERT_EQ(bar->ButtonsCount, 4);
  const TbsStdCommand order[] = {cmSysMenu, cmClose, cmMaximize, cmMinimize};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Button(i)->Command, order[i]) << i;
  EXPECT_LT(Button(0)->ObjectRect.Right, Item(file)->ObjectRect.Left);
  // Right end: minimize, restore, close from left to right.
  EXPECT_LT(Button(3)->ObjectRect.Right, Button(2)->ObjectRect.Left);
  EXPECT_LT(Button(2)->ObjectRect.Right, Button(1)->ObjectRect.Left);
  EXPECT_LE(Button(1)->ObjectRect.Right, bar->Width());
  EXPECT_GT(Button(3)->ObjectRect.Left, Item(help)->ObjectRect.Right);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(Button(i)->Enabled);
  childAlive = false;
  bar->MDIChildRestore();
  EXPECT_EQ(bar->ButtonsCount, 0);
  EXPECT_EQ(bar->ObjectCount(), 3);
}

TEST_F(MaximizedChild, MissingSkinObjectKeepsItsSlotsCommand_NoMinimizeIconDisablesIt) {
  Maximize({skin::biSystemMenu}, false);
  ASSERT_EQ(bar->ButtonsCount, 4);
  EXPECT_EQ(Button(3)->Command, cmMinimize) << "a missing minimize object never becomes a close button";
  EXPECT_FALSE(Button(3)->FSkinSupport);
  EXPECT_FALSE(Button(3)->Enabled);
  EXPECT_TRUE(Button(2)->Enabled);
  EXPECT_TRUE(Button(1)->Enabled);
}

TEST_F(MaximizedChild, CloseActsOnlyOnReleaseOverTheButton) {
  Maximize({skin::biSystemMenu, skin::biMinimize, skin::biMaximize});
  int closes = 0;
  child->OnClose = [&](TObject*, TCloseAction& A) {
    ++closes;
    A = caNone;
  };
  Press(Button(1));
  EXPECT_EQ(closes, 0);
  bar->Perform(WM_LBUTTONUP, 0, MAKELPARAM(2, 2));  // released elsewhere
  EXPECT_EQ(closes, 0);
  Press(Button(1));
  Release(Button(1));
  EXPECT_EQ(closes, 1);
  // The minimize button minimizes the child through its component.
  Press(Button(3));
  Release(Button(3));
  EXPECT_EQ(childSf->WindowState(), wsMinimized);
}

TEST_F(MainMenuBar, EscClosesOneLevelThenReturnsToMenuModeThenLeavesIt) {
  int enters = 0, exits = 0;
  sf->OnMainMenuEnter = [&](TObject*) { ++enters; };
  sf->OnMainMenuExit = [&](TObject*) { ++exits; };
  SendMessage(form->Handle(), WM_SYSCOMMAND, SC_KEYMENU, 0);  // a lone Alt
  EXPECT_TRUE(sf->InMainMenu);
  EXPECT_TRUE(bar->MenuActive);
  EXPECT_TRUE(Item(file)->Active);
  EXPECT_EQ(enters, 1);
  testkit::KeyPress(VK_RIGHT);
  ProcessMessages();
  EXPECT_TRUE(Item(edit)->Active);
  EXPECT_FALSE(Item(file)->Active);
  testkit::KeyPress(VK_DOWN);
  ProcessMessages();
  EXPECT_EQ(OpenMenu(), edit);
  EXPECT_TRUE(sf->InMenu);
  testkit::KeyPress(VK_ESCAPE);
  ProcessMessages();
  EXPECT_EQ(sf->SkinMenu()->DeepestWindow(), nullptr);
  EXPECT_FALSE(sf->InMenu);
  EXPECT_TRUE(sf->InMainMenu) << "the first Esc returns to menu mode";
  EXPECT_TRUE(Item(edit)->Active);
  EXPECT_FALSE(Item(edit)->Down());
  testkit::KeyPress(VK_ESCAPE);
  ProcessMessages();
  EXPECT_FALSE(sf->InMainMenu);
  EXPECT_FALSE(bar->MenuActive);
  EXPECT_FALSE(sf->InAppHook());
  EXPECT_EQ(exits, 1);
  // Left wraps to the last item; Enter runs an item without subitems and leaves the mode.
  SendMessage(form->Handle(), WM_SYSCOMMAND, SC_KEYMENU, 0);
  testkit::KeyPress(VK_LEFT);
  ProcessMessages();
  EXPECT_TRUE(Item(help)->Active);
  log.clear();
  testkit::KeyPress(VK_RETURN);
  ProcessMessages();
  EXPECT_EQ(log, (std::vector<std::string>{"click 设置(&S)"}));
  EXPECT_FALSE(sf->InMainMenu);
}

TEST_F(MainMenuBar, RealAltKeysEnterAndLeaveTheMenuModeAndOpenByLetter) {
  testkit::KeyPress(VK_MENU);
  ProcessMessages();
  EXPECT_TRUE(sf->InMainMenu);
  EXPECT_TRUE(Item(file)->Active);
  testkit::KeyPress(VK_MENU);
  ProcessMessages();
  EXPECT_FALSE(sf->InMainMenu);
  EXPECT_FALSE(bar->MenuActive);
  AltLetter('E');
  ProcessMessages();
  EXPECT_EQ(OpenMenu(), edit);
  EXPECT_TRUE(sf->InMainMenu) << "the Alt release after a letter does not toggle the mode";
  // In menu mode a plain letter names a bar item while no submenu is open.
  testkit::KeyPress(VK_ESCAPE);
  ProcessMessages();
  ASSERT_EQ(OpenMenu(), nullptr);
  testkit::KeyPress('F');
  ProcessMessages();
  EXPECT_EQ(OpenMenu(), file);
  sf->SkinMenu()->Hide();
  ProcessMessages();
  EXPECT_FALSE(sf->InMainMenu);
}

TEST_F(MainMenuBar, AltLetterOpensItsItem_AltF4IsNeverAnAccelerator) {
  // VK_F4 has the code of 's', the accelerator of "设置(&S)".
  const LPARAM alt = LPARAM(1) << 29;
  TWMKey f4{WM_SYSKEYDOWN, VK_F4, alt, 0};
  EXPECT_FALSE(form->IsShortCut(f4));
  EXPECT_TRUE(log.empty());
  TWMKey altE{WM_SYSKEYDOWN, 'E', alt, 0};
  EXPECT_TRUE(form->IsShortCut(altE));
  EXPECT_EQ(OpenMenu(), edit);
  EXPECT_TRUE(sf->InMainMenu);
  sf->SkinMenu()->Hide();
  ProcessMessages();
  // F10 enters the menu mode too.
  TWMKey f10{WM_KEYDOWN, VK_F10, 0, 0};
  EXPECT_TRUE(form->IsShortCut(f10));
  EXPECT_TRUE(sf->InMainMenu);
  sf->MainMenuExit();
}

}  // namespace

namespace {

// On a real MDI main form: the bar follows the child's maximize and restore and merges the
// active child's own menu.
class MainMenuBarMDI : public testkit::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    sd = TComponent::Create<TbsSkinData>(nullptr);
    formtest::BuildTestSkin(*sd);
    Application->CreateForm(&main);
    main->SetFormStyle(fsMDIForm);
    main->SetBounds(50, 50, 700, 500);
    mainSF = TComponent::Create<TbsSkinForm>(main);
    mainSF->SetSkinData(sd);
    menu = TComponent::Create<TMainMenu>(main);
    const std::pair<const char*, BYTE> tops[] = {{"文件", 0}, {"窗口", 9}};
    for (const auto& [caption, group] : tops) {
      auto* m = TComponent::Create<TMenuItem>(main);
      m->SetCaption(caption);
      m->SetGroupIndex(group);
      menu->Items()->Add(m);
    }
    bar = TComponent::Create<TbsSkinMainMenuBar>(main);
    bar->SetParent(main);
    bar->SetMainMenu(menu);
    mainSF->SetMainMenuBar(bar);
    main->Show();
    ProcessMessages();
  }
  void TearDown() override {
    ControlTest::TearDown();
    delete sd;
  }
  TbsSkinData* sd = nullptr;
  TForm* main = nullptr;
  TbsSkinForm* mainSF = nullptr;
  TMainMenu* menu = nullptr;
  TbsSkinMainMenuBar* bar = nullptr;
};

TEST_F(MainMenuBarMDI, MaximizedChildPutsItsButtonsOnTheBarAndItsMenuIsMerged) {
  TForm* c = TCustomForm::Create<TForm>(Application);
  c->SetFormStyle(fsMDIChild);
  c->SetBounds(10, 10, 300, 200);
  auto* childMenu = TComponent::Create<TMainMenu>(c);
  auto* view = TComponent::Create<TMenuItem>(c);
  view->SetCaption("视图");
  view->SetGroupIndex(5);
  childMenu->Items()->Add(view);
  auto* csf = TComponent::Create<TbsSkinForm>(c);
  csf->SetSkinData(sd);
  c->Show();
  ProcessMessages();
  bar->UpDateItems();
  ASSERT_EQ(bar->ObjectCount(), 3);
  EXPECT_EQ(static_cast<TbsSkinMainMenuBarItem*>(bar->Object(1))->MenuItem.get(), view);
  EXPECT_FALSE(bar->ScrollMenu);
  csf->SetWindowState(wsMaximized);
  ProcessMessages();
  ASSERT_EQ(bar->ButtonsCount, 4);
  EXPECT_EQ(static_cast<TbsSkinMainMenuBarButton*>(bar->Object(0))->Command, cmSysMenu);
  // The restore button restores the child; the buttons leave the bar.
  auto* restore = static_cast<TbsSkinMainMenuBarButton*>(bar->Object(2));
  ASSERT_EQ(restore->Command, cmMaximize);
  bar->CalcObjectsRects();
  const TPoint p{(restore->ObjectRect.Left + restore->ObjectRect.Right) / 2,
                 (restore->ObjectRect.Top + restore->ObjectRect.Bottom) / 2};
  bar->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.X, p.Y));
  bar->Perform(WM_LBUTTONUP, 0, MAKELPARAM(p.X, p.Y));
  ProcessMessages();
  EXPECT_EQ(csf->WindowState(), wsNormal);
  EXPECT_EQ(bar->ButtonsCount, 0);
}

}  // namespace

namespace {

// The active child changes (click, Next and Previous, closing it) and the bar follows it; keys
// pressed while a child or a control on it holds the focus reach the main form's bar.
class MainMenuBarMDIChildren : public MainMenuBarMDI {
 protected:
  struct TChild {
    TForm* Form = nullptr;
    TbsSkinForm* SF = nullptr;
    TbsSkinEdit* Edit = nullptr;
  };
  TChild AddChild(const char* Name, int X, const char* MenuCaption, TbsBorderIcons Icons = {skin::biSystemMenu, skin::biMinimize, skin::biMaximize}) {
    TChild c;
    c.Form = TCustomForm::Create<TForm>(Application);
    c.Form->SetName(Name);
    c.Form->SetFormStyle(fsMDIChild);
    c.Form->SetBounds(X, 10, 260, 180);
    if (MenuCaption) {
      auto* m = TComponent::Create<TMainMenu>(c.Form);
      auto* view = TComponent::Create<TMenuItem>(c.Form);
      view->SetCaption(MenuCaption);
      view->SetGroupIndex(5);
      auto* sub = TComponent::Create<TMenuItem>(c.Form);
      sub->SetCaption("缩放");
      view->Add(sub);
      m->Items()->Add(view);
    }
    c.SF = TComponent::Create<TbsSkinForm>(c.Form);
    c.SF->SetSkinData(sd);
    c.SF->SetBorderIcons(Icons);
    c.Edit = TComponent::Create<TbsSkinEdit>(c.Form);
    c.Edit->SetParent(c.Form);
    c.Edit->SetBounds(10, 10, 120, 22);
    c.Form->Show();
    ProcessMessages();
    return c;
  }
  std::vector<std::string> Captions() {
    std::vector<std::string> list;
    for (int i = bar->ButtonsCount; i < bar->ObjectCount(); ++i)
      if (auto* it = dynamic_cast<TbsSkinMainMenuBarItem*>(bar->Object(i)); it && it->MenuItem)
        list.push_back(it->MenuItem->Caption());
    return list;
  }
  TbsSkinMainMenuBarButton* Button(TbsStdCommand C) {
    for (int i = 0; i < bar->ButtonsCount; ++i)
      if (auto* b = static_cast<TbsSkinMainMenuBarButton*>(bar->Object(i)); b->Command == C) return b;
    return nullptr;
  }
  TPoint ScreenCenter(TControl* C) {
    const TRect r = C->BoundsRect();
    return C->Parent() ? C->Parent()->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2})
                       : TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  TMenuItem* OpenMenu() {
    TbsSkinPopupWindow* w = mainSF->SkinMenu()->DeepestWindow();
    return w && w->ItemCount() > 0 ? w->Item(0)->MenuItem->Parent() : nullptr;
  }
};

TEST_F(MainMenuBarMDIChildren, ActiveChildChangeRemergesItsMenu) {
  const std::vector<std::string> plain{"文件", "窗口"}, merged{"文件", "视图", "窗口"};
  TChild a = AddChild("ChildA", 10, "视图");
  EXPECT_EQ(Captions(), merged);
  TChild b = AddChild("ChildB", 300, nullptr);
  EXPECT_EQ(main->ActiveMDIChild(), b.Form);
  EXPECT_EQ(Captions(), plain) << "the child without a menu shows the main menu alone";
  EXPECT_FALSE(bar->ChildMenuIn);
  // A press in the other child activates it.
  testkit::Click(ScreenCenter(a.Edit));
  ProcessMessages();
  ASSERT_EQ(main->ActiveMDIChild(), a.Form);
  EXPECT_EQ(Captions(), merged);
  main->Next();
  ProcessMessages();
  EXPECT_EQ(Captions(), plain);
  main->Previous();
  ProcessMessages();
  EXPECT_EQ(Captions(), merged);
  // Closing the active child leaves the other one's menu.
  delete a.Form;
  ProcessMessages();
  EXPECT_EQ(main->ActiveMDIChild(), b.Form);
  EXPECT_EQ(Captions(), plain);
  // Hiding the last one leaves the main menu alone too.
  TChild c = AddChild("ChildC", 40, "视图");
  EXPECT_EQ(Captions(), merged);
  c.Form->Hide();
  b.Form->Hide();
  ProcessMessages();
  EXPECT_EQ(Captions(), plain);
}

TEST_F(MainMenuBarMDIChildren, ActiveMaximizedChildsBorderIconsDriveTheButtons) {
  TChild a = AddChild("ChildA", 10, "视图");
  TChild b = AddChild("ChildB", 300, nullptr, {skin::biSystemMenu, skin::biMaximize});
  b.SF->SetWindowState(wsMaximized);
  ProcessMessages();
  ASSERT_EQ(bar->ButtonsCount, 4);
  EXPECT_EQ(a.SF->WindowState(), wsMaximized) << "maximizing one maximizes all";
  EXPECT_EQ(Captions(), (std::vector<std::string>{"文件", "窗口"}));
  EXPECT_FALSE(Button(cmMinimize)->Enabled) << "the active child has no minimize box";
  main->Next();
  ProcessMessages();
  ASSERT_EQ(main->ActiveMDIChild(), a.Form);
  ASSERT_EQ(bar->ButtonsCount, 4);
  EXPECT_TRUE(Button(cmMinimize)->Enabled);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"文件", "视图", "窗口"}));
  // The buttons act on the active child.
  bar->CalcObjectsRects();
  TbsSkinMainMenuBarButton* min = Button(cmMinimize);
  const TPoint p{(min->ObjectRect.Left + min->ObjectRect.Right) / 2, (min->ObjectRect.Top + min->ObjectRect.Bottom) / 2};
  bar->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.X, p.Y));
  bar->Perform(WM_LBUTTONUP, 0, MAKELPARAM(p.X, p.Y));
  ProcessMessages();
  EXPECT_EQ(a.SF->WindowState(), wsMinimized);
  // Closing the last maximized child takes the buttons off the bar.
  delete b.Form;
  ProcessMessages();
  EXPECT_EQ(bar->ButtonsCount, 0);
}

TEST_F(MainMenuBarMDIChildren, KeysFromAChildReachTheMainFormsBar) {
  TChild a = AddChild("ChildA", 10, "视图(&V)");
  a.Edit->SetFocus();
  ProcessMessages();
  ASSERT_EQ(GetFocus(), a.Edit->Handle());
  // A lone Alt enters the bar's menu mode; the arrows move across the bar.
  testkit::KeyPress(VK_MENU);
  ProcessMessages();
  EXPECT_TRUE(mainSF->InMainMenu);
  EXPECT_TRUE(bar->MenuActive);
  testkit::KeyPress(VK_RIGHT);
  ProcessMessages();
  auto* second = static_cast<TbsSkinMainMenuBarItem*>(bar->Object(1));
  EXPECT_TRUE(second->Active);
  testkit::KeyPress(VK_ESCAPE);
  ProcessMessages();
  EXPECT_FALSE(mainSF->InMainMenu);
  EXPECT_FALSE(mainSF->InAppHook());
  // F10 too.
  testkit::KeyPress(VK_F10);
  ProcessMessages();
  EXPECT_TRUE(mainSF->InMainMenu);
  testkit::KeyPress(VK_F10);
  ProcessMessages();
  EXPECT_FALSE(mainSF->InMainMenu);
  // Alt+V opens the merged child item's submenu from the main form's bar.
  AltLetter('V');
  ProcessMessages();
  ASSERT_NE(OpenMenu(), nullptr);
  EXPECT_EQ(OpenMenu()->Caption(), "视图(&V)");
  EXPECT_TRUE(mainSF->InMainMenu);
  testkit::KeyPress(VK_ESCAPE);
  testkit::KeyPress(VK_ESCAPE);
  ProcessMessages();
  EXPECT_FALSE(mainSF->InMainMenu);
  EXPECT_EQ(a.Edit->Text(), "") << "no key reached the edit";
}

TEST_F(MainMenuBarMDIChildren, AChildsMenuKeysGoToTheMainFormInMenuModeUnlessItsOwnMenuIsOpen) {
  TChild a = AddChild("ChildA", 10, "视图");
  SendMessage(main->Handle(), WM_SYSCOMMAND, SC_KEYMENU, 0);
  ASSERT_TRUE(mainSF->InMainMenu);
  auto* first = static_cast<TbsSkinMainMenuBarItem*>(bar->Object(0));
  auto* second = static_cast<TbsSkinMainMenuBarItem*>(bar->Object(1));
  ASSERT_TRUE(first->Active);
  a.SF->MenuKeyDown(VK_RIGHT);
  EXPECT_TRUE(second->Active) << "the child handed the key to the main form's bar";
  // With a menu of the child's own open its keys stay with it.
  auto* own = TComponent::Create<TPopupMenu>(a.Form);
  auto* zoom = TComponent::Create<TMenuItem>(a.Form);
  zoom->SetCaption("缩放");
  own->Items()->Add(zoom);
  a.SF->PopupSkinMenu({100, 100, 100, 100}, own->Items(), false);
  ASSERT_TRUE(a.SF->InMenu);
  a.SF->MenuKeyDown(VK_RIGHT);
  EXPECT_TRUE(second->Active);
  a.SF->MenuKeyDown(VK_ESCAPE);
  ProcessMessages();
  EXPECT_FALSE(a.SF->InMenu);
  mainSF->MainMenuExit();
}

TEST_F(MainMenuBarMDIChildren, AltF4FromAChildIsNoAccelerator) {
  // VK_F4 has the code of 's': a bar item "设置(&S)" must not take Alt+F4.
  auto* set = TComponent::Create<TMenuItem>(main);
  set->SetCaption("设置(&S)");
  auto* sub = TComponent::Create<TMenuItem>(main);
  sub->SetCaption("选项");
  set->Add(sub);
  menu->Items()->Add(set);
  bar->UpDateItems();
  TChild a = AddChild("ChildA", 10, nullptr);
  a.Edit->SetFocus();
  ProcessMessages();
  // Alt+F4 in the child is left to the platform (it closes the main form there).
  const LPARAM alt = LPARAM(1) << 29;
  TWMKey f4{WM_SYSKEYDOWN, VK_F4, alt, 0};
  EXPECT_FALSE(a.Form->IsShortCut(f4));
  EXPECT_FALSE(mainSF->InMainMenu);
  EXPECT_EQ(OpenMenu(), nullptr);
  AltLetter('S');
  ProcessMessages();
  ASSERT_NE(OpenMenu(), nullptr);
  EXPECT_EQ(OpenMenu(), set);
  mainSF->SkinMenu()->Hide();
  ProcessMessages();
}

}  // namespace
