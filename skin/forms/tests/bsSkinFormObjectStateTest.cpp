// Caption-button state and hints: the buttons a form's border icons allow, the skin's dialog close
// button, the default hints and the skinned hint of a hovered caption button under the fake clock.
#include <gtest/gtest.h>

#include <memory>

#include "platform/testkit/ControlsTestkit.h"
#include "platform/win/Input.h"
#include "skin/core/bsSkinHint.h"
#include "skin/forms/bsSkinForms.h"
#include "skin/forms/tests/FormTestSkin.h"

using namespace pl;
using namespace skin;

namespace {

class SkinFormObjectState : public testkit::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    sd = TComponent::Create<TbsSkinData>(nullptr);
    formtest::BuildTestSkin(*sd);
  }
  void TearDown() override {
    delete form;
    ControlTest::TearDown();
    delete sd;
  }
  void AddDialogClose() {
    auto d = std::make_unique<TbsDataSkinStdButton>("dialogclosebutton");
    d->Command = cmClose;
    d->ActivePictureIndex = 0;
    d->SkinRectInAPicture = true;
    d->SkinRect = {0, 0, 22, 18};
    sd->ObjectList.push_back(std::move(d));
  }
  TbsSkinForm* Make(TbsBorderIcons AIcons) {
    form = TComponent::Create<TForm>(nullptr);
    form->SetBounds(200, 150, 380, 220);
    form->SetCaption("Hints");
    sf = TComponent::Create<TbsSkinForm>(form);
    sf->SetBorderIcons(AIcons);
    sf->SetSkinData(sd);
    form->Show();
    ProcessMessages();
    return sf;
  }
  TbsActiveSkinObject* Object(const char* AName) {
    const int i = sf->GetIndex(AName);
    return i < 0 ? nullptr : sf->ObjectList[static_cast<std::size_t>(i)].get();
  }
  TbsSkinData* sd = nullptr;
  TForm* form = nullptr;
  TbsSkinForm* sf = nullptr;
};

TEST_F(SkinFormObjectState, DialogCloseButtonStandsInForTheCloseButtonOfDialogs) {
  struct Case {
    TbsBorderIcons icons;
    bool dialogShown;
  } cases[] = {{{}, true}, {{skin::biSystemMenu}, true}, {{skin::biSystemMenu, skin::biMinimize}, false}};
  AddDialogClose();
  for (const Case& c : cases) {
    Make(c.icons);
    EXPECT_EQ(Object("dialogclosebutton")->Visible, c.dialogShown);
    EXPECT_EQ(Object("dialogclosebutton")->Enabled, c.dialogShown);
    EXPECT_EQ(Object("closebutton")->Visible, !c.dialogShown);
    delete form;
    form = nullptr;
  }
}

TEST_F(SkinFormObjectState, ButtonsFollowTheBorderIconsAndHintsTheirCommands) {
  Make({skin::biSystemMenu, skin::biMinimize});
  EXPECT_TRUE(Object("closebutton")->Visible);
  EXPECT_TRUE(Object("minbutton")->Enabled);
  // In the picture and not allowed: hidden.
  EXPECT_FALSE(Object("maxbutton")->Enabled);
  EXPECT_FALSE(Object("maxbutton")->Visible);
  EXPECT_EQ(Object("closebutton")->Hint, "Close");
  EXPECT_EQ(static_cast<TbsSkinStdButtonObject*>(Object("maxbutton"))->RestoreHint, "Restore");
  EXPECT_EQ(sf->GetIndex("nosuchobject"), -1);
  // Without default hints the skin's own stay.
  Object("closebutton")->Hint = "关闭窗口";
  sf->UseDefaultObjectHint = false;
  sf->SetBorderIcons({skin::biSystemMenu, skin::biMinimize, skin::biMaximize});
  EXPECT_EQ(Object("closebutton")->Hint, "关闭窗口");
  EXPECT_TRUE(Object("maxbutton")->Visible);
}

TEST_F(SkinFormObjectState, HoveredCaptionButtonShowsItsHintAfterThePause) {
  // The skinned hint serves the application from its main form.
  TForm* mainForm = nullptr;
  Application->CreateForm(&mainForm);
  auto* hint = TComponent::Create<TbsSkinHint>(mainForm);
  Make({skin::biSystemMenu, skin::biMinimize, skin::biMaximize});
  sf->SetSkinHint(hint);
  sf->ShowObjectHint = true;
  TbsActiveSkinObject* close = Object("closebutton");
  const TRect r = close->ObjectRect;
  testkit::MouseMove({form->Left() + (r.Left + r.Right) / 2, form->Top() + (r.Top + r.Bottom) / 2});
  ProcessMessages();
  EXPECT_TRUE(close->Active);
  EXPECT_FALSE(hint->IsVisible());
  Advance(static_cast<std::uint64_t>(Application->HintPause) + 25);
  ASSERT_TRUE(hint->IsVisible());
  EXPECT_EQ(hint->Window()->Caption(), "Close");
  // Leaving the button hides it.
  testkit::MouseMove({form->Left() + 100, form->Top() + 120});
  Advance(50);
  EXPECT_FALSE(hint->IsVisible());
}

}  // namespace
