// The form component as host of the skinned menus: a menu button whose menu is a skinned popup
// menu, the system-menu button, the key hook and the messages that close the menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls/Menus.h"
#include "platform/testkit/ControlsTestkit.h"
#include "skin/controls/bsSkinMenuButton.h"
#include "skin/controls/tests/TestSkin.h"
#include "skin/forms/bsSkinForms.h"
#include "skin/forms/bsSkinMenus.h"
#include "skin/forms/tests/FormTestSkin.h"
#include "skin/forms/tests/bsSkinMenuTestKit.h"

using namespace pl;
using namespace skin;

namespace {

class SkinFormMenus : public testkit::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    Application->CreateForm(&form);
    form->SetBounds(100, 100, 420, 300);
    form->SetCaption("Menus");
    sf = TComponent::Create<TbsSkinForm>(form);
    frameSkin = TComponent::Create<TbsSkinData>(form);
    formtest::BuildTestSkin(*frameSkin);
    sf->SetSkinData(frameSkin);
    sf->SetMenusSkinData(menutest::BuildMenuSkin(form));
    popup = TComponent::Create<TbsSkinPopupMenu>(form);
    for (const char* c : {"添加文件", "添加文件夹"}) {
      auto* m = TComponent::Create<TMenuItem>(form);
      m->SetCaption(c);
      m->OnClick = [this, c](TObject*) { log.push_back(c); };
      popup->Items()->Add(m);
    }
    form->Show();
    ProcessMessages();
  }
  TForm* form = nullptr;
  TbsSkinForm* sf = nullptr;
  TbsSkinData* frameSkin = nullptr;
  TbsSkinPopupMenu* popup = nullptr;
  std::vector<std::string> log;
};

TEST_F(SkinFormMenus, PopupMenuFindsTheFormComponent) {
  EXPECT_EQ(dynamic_cast<IbsSkinMenuHost*>(sf), static_cast<IbsSkinMenuHost*>(sf));
  popup->Popup(300, 300);
  ASSERT_NE(sf->SkinMenu()->DeepestWindow(), nullptr);
  EXPECT_TRUE(sf->InMenu);
  // The menu skin of the component is the one used.
  EXPECT_EQ(popup->SkinData(), sf->MenusSkinData());
  EXPECT_TRUE(sf->SkinMenu()->DeepestWindow()->Skinned());
}

TEST_F(SkinFormMenus, MenuButtonOpensTheSkinnedCascadeBelowItselfAndIsReleasedOnClose) {
  TbsSkinData* buttonSkin = testskin::MakeSkin(form);
  auto* b = TComponent::Create<TbsSkinMenuButton>(form);
  b->SetBounds(20, 20, 120, 26);
  b->SetCaption("添加");
  b->SetSkinDataName("resizebutton");
  b->SetParent(form);
  b->SetSkinData(buttonSkin);
  b->SetSkinPopupMenu(popup);
  b->OnHideTrackMenu = [this](TObject*) { log.push_back("hide"); };
  ProcessMessages();

  b->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  TbsSkinPopupWindow* w = sf->SkinMenu()->DeepestWindow();
  ASSERT_NE(w, nullptr) << "the press returns with the menu open (no modal loop)";
  EXPECT_EQ(popup->PopupComponent(), b);
  const TPoint origin = b->ClientOrigin();
  EXPECT_EQ(w->Left(), origin.X);
  EXPECT_EQ(w->Top(), origin.Y + b->Height());
  EXPECT_EQ(w->ItemCount(), 2);
  EXPECT_TRUE(b->Down());

  // Esc closes the last window: the button is released and the form leaves its menu state.
  testkit::KeyPress(VK_ESCAPE);
  ProcessMessages();
  EXPECT_EQ(sf->SkinMenu()->DeepestWindow(), nullptr);
  EXPECT_FALSE(b->Down());
  EXPECT_FALSE(b->MenuTracked());
  EXPECT_FALSE(sf->InMenu);
  EXPECT_EQ(log, (std::vector<std::string>{"hide"}));
}

TEST_F(SkinFormMenus, KeysGoToTheMenuAndTheOldMessageHandlerComesBack) {
  int seen = 0;
  Application->OnMessage = [&](TMsg& Msg, bool&) { seen += Msg.message == WM_KEYDOWN; };
  popup->Popup(300, 300);
  ASSERT_NE(sf->SkinMenu()->DeepestWindow(), nullptr);
  testkit::KeyPress(VK_DOWN);
  testkit::KeyPress(VK_RETURN);
  ProcessMessages();
  EXPECT_EQ(seen, 0) << "key-downs are swallowed while the menu is open";
  EXPECT_EQ(log, (std::vector<std::string>{"添加文件夹"}));
  EXPECT_FALSE(sf->InMenu);
  testkit::KeyPress(VK_DOWN);
  ProcessMessages();
  EXPECT_EQ(seen, 1);
  Application->OnMessage = nullptr;
}

TEST_F(SkinFormMenus, ClosingMessagesOfTheFormHideTheMenu) {
  for (UINT msg : {UINT(WM_LBUTTONDOWN), UINT(WM_NCLBUTTONDOWN), UINT(WM_SIZE), UINT(WM_KILLFOCUS)}) {
    popup->Popup(300, 300);
    ASSERT_NE(sf->SkinMenu()->DeepestWindow(), nullptr) << msg;
    SendMessage(form->Handle(), msg, 0, 0);
    ProcessMessages();
    EXPECT_EQ(sf->SkinMenu()->DeepestWindow(), nullptr) << msg;
    EXPECT_FALSE(sf->InMenu) << msg;
  }
}

TEST_F(SkinFormMenus, SettingsReachTheMenu) {
  sf->MenuUseSkinFont = false;
  sf->DefaultMenuItemHeight = 0;  // not above 0: kept
  sf->MaxMenuItemsInWindow = -3;
  sf->MenusAlphaBlend = true;
  sf->MenusAlphaBlendValue = 180;
  popup->Popup(300, 300);
  TbsSkinMenu* m = sf->SkinMenu();
  EXPECT_FALSE(m->UseSkinFont());
  EXPECT_EQ(m->DefaultMenuItemHeight(), 20);
  EXPECT_EQ(m->MaxMenuItemsInWindow, 0);
  EXPECT_TRUE(m->AlphaBlend);
  EXPECT_EQ(m->AlphaBlendValue, 180);
  m->Hide();
}

TEST_F(SkinFormMenus, FormGoingAwayWithAnOpenMenu) {
  popup->Popup(300, 300);
  ASSERT_NE(sf->SkinMenu()->DeepestWindow(), nullptr);
  delete sf;
  ProcessMessages();
  EXPECT_FALSE(static_cast<bool>(Application->OnMessage));
}

}  // namespace
