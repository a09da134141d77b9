// The ribbon as the form-skinning component drives it: the maximized MDI child's buttons.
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

}  // namespace
