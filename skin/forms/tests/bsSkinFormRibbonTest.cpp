// The ribbon as the form-skinning component drives it: the maximized MDI child's buttons, the
// ribbon's shortcuts and Alt accelerators, the Alt key with the application menu open, and the
// application menu shown again after it closed with the focus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls/Forms.h"
#include "platform/controls/Menus.h"
#include "platform/stdctrls/Edit.h"
#include "platform/testkit/ControlsTestkit.h"
#include "platform/win/Input.h"
#include "skin/forms/bsAppMenu.h"
#include "skin/forms/bsRibbon.h"
#include "skin/forms/bsSkinForms.h"

using namespace pl;
using namespace skin;

namespace {

class SkinFormRibbon : public testkit::ControlTest {
 protected:
  // The application's main form (style AStyle) with its form-skinning component and a ribbon.
  void MakeForm(TFormStyle AStyle) {
    Application->CreateForm(&form);
    form->SetFormStyle(AStyle);
    form->SetBounds(100, 100, 700, 500);
    sf = TComponent::Create<TbsSkinForm>(form);
    ribbon = TComponent::Create<TbsRibbon>(form);
    ribbon->SetParent(form);
    form->Show();
    ProcessMessages();
  }
  TbsRibbonPage* AddTab(const String& Caption) {
    TbsRibbonPage* p = ribbon->Tabs()->Add()->Page();
    p->SetCaption(Caption);
    return p;
  }
  // An application menu with one command item that logs its caption.
  TbsAppMenu* AddAppMenu(const String& Command) {
    auto* menu = TComponent::Create<TbsAppMenu>(form);
    menu->SetParent(form);
    TbsAppMenuItem* item = menu->Items()->Add();
    item->SetCaption(Command);
    item->OnClick = [this, Command](TObject*) { log.push_back(Command); };
    ribbon->SetAppMenu(menu);
    return menu;
  }
  // Down and up on one of the ribbon's MDI child buttons (0 close, 1 restore, 2 minimize).
  void ClickMDIButton(int Index) {
    ribbon->Repaint();
    const TRect r = ribbon->MDIButtons()->Items(Index)->ItemRect;
    testkit::Click(ribbon->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}));
    ProcessMessages();
  }
  static void AltKey(WORD Key) {
    testkit::KeyDown(VK_MENU);
    testkit::KeyPress(Key);
    testkit::KeyUp(VK_MENU);
    ProcessMessages();
  }
  TForm* form = nullptr;
  TbsSkinForm* sf = nullptr;
  TbsRibbon* ribbon = nullptr;
  std::vector<std::string> log;
};

// A child maximized through its component puts close, restore and minimize buttons on the main
// form's ribbon; they act on the child, and go once no child is maximized any more.
TEST_F(SkinFormRibbon, AMaximizedMDIChildsButtonsComeAndGoWithIt) {
  MakeForm(fsMDIForm);
  AddTab("开始");
  auto* child = TCustomForm::Create<TForm>(Application);
  child->SetFormStyle(fsMDIChild);
  child->SetBounds(10, 10, 300, 200);
  child->OnClose = [](TObject*, TCloseAction& Action) { Action = caFree; };
  auto* childSF = TComponent::Create<TbsSkinForm>(child);
  child->Show();
  ProcessMessages();
  EXPECT_EQ(ribbon->MDIButtons()->Count(), 0);

  childSF->SetWindowState(wsMaximized);
  ASSERT_EQ(ribbon->MDIButtons()->Count(), 3);
  EXPECT_EQ(ribbon->MDIButtons()->Items(0)->Code, 1);
  ClickMDIButton(1);
  EXPECT_EQ(childSF->WindowState(), wsNormal);
  EXPECT_EQ(ribbon->MDIButtons()->Count(), 0) << "no stale buttons after the restore";

  childSF->SetWindowState(wsMaximized);
  ASSERT_EQ(ribbon->MDIButtons()->Count(), 3);
  TComponentRef<TForm> alive(child);
  ClickMDIButton(0);
  EXPECT_FALSE(alive) << "the close button closed the child";
  EXPECT_EQ(ribbon->MDIButtons()->Count(), 0);
}

// Alt and a tab's accelerator select the tab; the application button's popup menu answers its
// shortcuts; a letter without Alt selects nothing.
TEST_F(SkinFormRibbon, AltAcceleratorsSelectTabsAndTheAppButtonMenuTakesItsShortcuts) {
  MakeForm(fsNormal);
  TbsRibbonPage* home = AddTab("开始(&H)");
  AddTab("视图(&V)");
  auto* edit = TComponent::Create<TEdit>(form);
  edit->SetParent(home);
  edit->SetBounds(10, 10, 120, 22);
  auto* popup = TComponent::Create<TPopupMenu>(form);
  auto* open = TComponent::Create<TMenuItem>(form);
  open->SetCaption("打开");
  open->SetShortCut(TextToShortCut("Ctrl+O"));
  open->OnClick = [this](TObject*) { log.push_back("打开"); };
  popup->Items()->Add(open);
  ribbon->SetAppButtonPopupMenu(popup);
  ribbon->SetTabIndex(0);
  edit->SetFocus();
  ProcessMessages();
  ASSERT_EQ(GetFocus(), edit->Handle());

  AltKey('V');
  EXPECT_EQ(ribbon->TabIndex(), 1);
  testkit::KeyPress('H');
  ProcessMessages();
  EXPECT_EQ(ribbon->TabIndex(), 1) << "no Alt, no tab";
  AltKey('H');
  EXPECT_EQ(ribbon->TabIndex(), 0);

  testkit::KeyDown(VK_CONTROL);
  testkit::KeyPress('O');
  testkit::KeyUp(VK_CONTROL);
  ProcessMessages();
  EXPECT_EQ(log, (std::vector<std::string>{"打开"}));
  testkit::ResetInjection();
}

// Alt while the application menu is open: the menu goes, the ribbon has the focus and Escape is
// no longer held by the ribbon's hook.
TEST_F(SkinFormRibbon, AltClosesTheAppMenuAndTheRibbonTakesTheFocus) {
  MakeForm(fsNormal);
  AddTab("开始");
  TbsAppMenu* menu = AddAppMenu("新建");
  bool escapeReachedForm = false;
  form->SetKeyPreview(true);
  form->OnKeyDown = [&](TObject*, WORD& Key, TShiftState) { escapeReachedForm |= Key == VK_ESCAPE; };
  ribbon->ShowAppMenu();
  ProcessMessages();
  ASSERT_TRUE(menu->Visible());
  ASSERT_EQ(GetFocus(), menu->Handle());
  ASSERT_TRUE(ribbon->InAppHook());

  testkit::KeyPress(VK_MENU);
  ProcessMessages();
  EXPECT_FALSE(menu->Visible());
  EXPECT_FALSE(ribbon->InAppHook());
  EXPECT_EQ(GetFocus(), ribbon->Handle());
  testkit::KeyPress(VK_ESCAPE);
  ProcessMessages();
  EXPECT_TRUE(escapeReachedForm);
  EXPECT_TRUE(log.empty());
}

// The menu closed while it held the focus; shown again from code it takes the keys again.
TEST_F(SkinFormRibbon, TheAppMenuShownAgainTakesTheKeys) {
  MakeForm(fsNormal);
  AddTab("开始");
  TbsAppMenu* menu = AddAppMenu("新建");
  ribbon->ShowAppMenu();
  ProcessMessages();
  ASSERT_EQ(GetFocus(), menu->Handle());
  testkit::KeyPress(VK_ESCAPE);
  ProcessMessages();
  ASSERT_FALSE(menu->Visible());

  ribbon->ShowAppMenu();
  ProcessMessages();
  EXPECT_EQ(GetFocus(), menu->Handle());
  testkit::KeyPress(VK_RETURN);
  ProcessMessages();
  EXPECT_FALSE(menu->Visible());
  EXPECT_EQ(log, (std::vector<std::string>{"新建"}));
}

}  // namespace
