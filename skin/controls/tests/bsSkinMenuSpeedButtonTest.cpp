#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls/Forms.h"
#include "platform/controls/Menus.h"
#include "platform/testkit/ControlsTestkit.h"
#include "skin/controls/bsSkinMenuSpeedButton.h"
#include "skin/controls/bsSkinToolBar.h"
#include "skin/controls/tests/TestSkin.h"

using namespace pl;
using namespace skin;

namespace {

// A menu shown without waiting, as the skinned popup menu is.
class TRectMenu : public TPopupMenu, public TbsRectPopupMenu {
 public:
  PL_CLASS(TRectMenu, TPopupMenu)
  using TPopupMenu::TPopupMenu;
  void PopupFromRect2(TControl* ACtrl, const TRect& R, bool APopupUp) override {
    ctrl = ACtrl;
    rect = R;
    (void)APopupUp;
    ++shown;
  }
  void Close() { ctrl->Perform(WM_BSSKINMENUCLOSED, 0, 0); }
  TControl* ctrl = nullptr;
  TRect rect;
  int shown = 0;
};

class TPressableMenu : public TbsSkinMenuSpeedButton {
 public:
  PL_CLASS(TPressableMenu, TbsSkinMenuSpeedButton)
  using TbsSkinMenuSpeedButton::TbsSkinMenuSpeedButton;
  void Press(int x) { MouseDown(mbLeft, {}, x, 5); }
  void Release(int x) { MouseUp(mbLeft, {}, x, 5); }
};

class SkinMenuSpeedButton : public testkit::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    Application->CreateForm(&form);
    form->SetBorderStyle(bsNone);
    form->SetBounds(100, 100, 400, 200);
    form->Show();
    ProcessMessages();
    bar = TComponent::Create<TbsSkinToolBar>(form);
    bar->SetBounds(0, 0, 400, 40);
    bar->SetParent(form);
    menu = TComponent::Create<TRectMenu>(form);
    button = TComponent::Create<TPressableMenu>(form);
    button->SetBounds(10, 0, 80, 30);
    button->SetCaption("添加");
    button->SetParent(bar);
    button->SetSkinPopupMenu(menu);
    button->OnClick = [this](TObject*) { log.push_back("click"); };
    button->OnShowTrackMenu = [this](TObject*) { log.push_back("show"); };
    button->OnHideTrackMenu = [this](TObject*) { log.push_back("hide"); };
  }
  TForm* form = nullptr;
  TbsSkinToolBar* bar = nullptr;
  TRectMenu* menu = nullptr;
  TPressableMenu* button = nullptr;
  std::vector<std::string> log;
};

TEST_F(SkinMenuSpeedButton, AnyPressOpensTheMenuBelowAndTheCloseReleasesIt) {
  button->Press(10);
  EXPECT_EQ(menu->shown, 1);
  EXPECT_TRUE(button->Down());
  EXPECT_TRUE(button->MenuTracked());
  const TPoint o = button->ClientOrigin();
  EXPECT_EQ(menu->rect, (TRect{o.X, o.Y, o.X + 80, o.Y + 30}));
  button->Release(10);  // ignored while open
  EXPECT_TRUE(button->Down());
  menu->Close();
  EXPECT_FALSE(button->Down());
  EXPECT_FALSE(button->MenuTracked());
  EXPECT_EQ(log, (std::vector<std::string>{"show", "hide"})) << "never a click";
}

TEST_F(SkinMenuSpeedButton, TrackButtonModeOpensOnlyFromTheStrip) {
  button->SetTrackButtonMode(true);
  button->Press(20);  // the main part: an ordinary press that clicks on release
  EXPECT_EQ(menu->shown, 0);
  button->Release(20);
  EXPECT_EQ(log, (std::vector<std::string>{"click"}));
  button->Press(75);  // the right 15 pixels
  EXPECT_EQ(menu->shown, 1);
  menu->Close();
  EXPECT_FALSE(button->Down());
  // Without a menu it is a plain speed button.
  button->SetSkinPopupMenu(nullptr);
  EXPECT_FALSE(button->CanMenuTrack(75, 5));
}

TEST_F(SkinMenuSpeedButton, NewStyleSwitchesTheElementOnlyOn) {
  EXPECT_EQ(button->SkinDataName(), "toolmenubutton");
  button->SetNewStyle(true);
  EXPECT_EQ(button->SkinDataName(), "resizetoolbutton");
  button->SetNewStyle(false);
  EXPECT_EQ(button->SkinDataName(), "resizetoolbutton");
  button->SetTrackButtonMode(true);
  button->SetNewStyle(true);
  button->SetTrackPosition(bstpBottom);
  EXPECT_TRUE(button->CanMenuTrack(40, 20));
  EXPECT_FALSE(button->CanMenuTrack(75, 5));
}

TEST_F(SkinMenuSpeedButton, RemovedMenuIsCleared) {
  delete menu;
  EXPECT_EQ(button->SkinPopupMenu(), nullptr);
  button->Press(10);
  button->Release(10);
  EXPECT_EQ(log, (std::vector<std::string>{"click"}));
}

}  // namespace
