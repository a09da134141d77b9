#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls/Forms.h"
#include "platform/controls/Menus.h"
#include "platform/testkit/ControlsTestkit.h"
#include "skin/controls/bsSkinImagesMenu.h"
#include "skin/controls/bsSkinMenuButton.h"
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
    if (OnPopup) OnPopup(this);
    ctrl = ACtrl;
    rect = R;
    up = APopupUp;
    ++shown;
  }
  void Close() { SendMessage(static_cast<TWinControl*>(ctrl)->Handle(), WM_BSSKINMENUCLOSED, 0, 0); }
  TControl* ctrl = nullptr;
  TRect rect;
  bool up = true;
  int shown = 0;
};

class SkinMenuButton : public testkit::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    Application->CreateForm(&form);
    form->SetBorderStyle(bsNone);
    form->SetBounds(100, 100, 400, 300);
    form->Show();
    ProcessMessages();
    sd = testskin::MakeSkin(form);
    menu = TComponent::Create<TPopupMenu>(form);
    auto* item = TComponent::Create<TMenuItem>(form);
    item->SetCaption("添加文件");
    item->OnClick = [this](TObject*) { log.push_back("item"); };
    menu->Items()->Add(item);
    menu->OnPopup = [this](TObject*) { log.push_back("popup"); };
  }
  TbsSkinMenuButton* Make(const String& element) {
    auto* b = TComponent::Create<TbsSkinMenuButton>(form);
    b->SetBounds(20, 20, 120, 26);
    b->SetCaption("添加");
    b->SetSkinDataName(element);
    b->SetParent(form);
    b->SetSkinData(sd);
    b->OnClick = [this](TObject*) { log.push_back("click"); };
    b->OnShowTrackMenu = [this](TObject*) { log.push_back("show"); };
    b->OnHideTrackMenu = [this](TObject*) { log.push_back("hide"); };
    return b;
  }
  static POINT At(TControl* c, int x, int y) {
    const TPoint p = c->ClientToScreen({x, y});
    return {p.X, p.Y};
  }
  TForm* form = nullptr;
  TbsSkinData* sd = nullptr;
  TPopupMenu* menu = nullptr;
  std::vector<std::string> log;
};

TEST_F(SkinMenuButton, PressDropsTheMenuBelowTheButtonAndTheReleaseClicksNothing) {
  TbsSkinMenuButton* b = Make("resizebutton");
  b->SetSkinPopupMenu(menu);
  bool downWhileOpen = false;
  Tracker().onTrack = [&](const MenuTrackRequest& r) {
    downWhileOpen = b->Down() && b->MenuTracked();
    return testkit::FakeMenuTracker::IdOf(r.items, "添加文件");
  };
  testkit::MouseMove(At(b, 30, 10));
  testkit::MouseDown(At(b, 30, 10));
  ProcessMessages();
  ASSERT_EQ(Tracker().requests.size(), 1u);
  const TPoint origin = b->ClientOrigin();
  EXPECT_EQ(Tracker().requests[0].point.X, origin.X);
  EXPECT_EQ(Tracker().requests[0].point.Y, origin.Y + b->Height());
  EXPECT_TRUE(downWhileOpen);
  EXPECT_EQ(menu->PopupComponent(), b);
  testkit::MouseUp(At(b, 30, 10));
  ProcessMessages();
  EXPECT_EQ(log, (std::vector<std::string>{"show", "popup", "item", "hide"}));
  EXPECT_FALSE(b->Down());
  EXPECT_FALSE(b->MenuTracked());
  // Space opens it from the keyboard; its key-up clicks only while no menu is open.
  log.clear();
  b->SetFocus();
  ProcessMessages();
  testkit::KeyPress(VK_SPACE);
  EXPECT_EQ(log, (std::vector<std::string>{"show", "popup", "item", "hide", "click"}));
}

TEST_F(SkinMenuButton, ImagesMenuDropsBelowTheButtonAndItsChoiceShowsOnTheFace) {
  TbsSkinMenuButton* b = Make("resizebutton");
  auto* images = TComponent::Create<TImageList>(form);
  TBitmap cell;
  cell.SetSize(16, 16);
  for (const TColor c : {clRed, clLime, clBlue}) {
    cell.Canvas()->Brush()->SetColor(c);
    cell.Canvas()->FillRect({0, 0, 16, 16});
    images->Add(&cell, nullptr);
  }
  auto* palette = TComponent::Create<TbsSkinImagesMenu>(form);
  palette->SetImages(images);
  palette->SetColumnsCount(3);
  for (int i = 0; i < 3; ++i) palette->ImagesItems()->Add()->SetImageIndex(i);
  b->SetSkinImagesMenu(palette);
  b->UseImagesMenuImage = true;
  testkit::MouseMove(At(b, 30, 10));
  testkit::MouseDown(At(b, 30, 10));
  ProcessMessages();
  TbsSkinImagesMenuPopupWindow* w = palette->PopupWindow();
  ASSERT_TRUE(w);
  EXPECT_TRUE(b->Down());
  const TPoint origin = b->ClientOrigin();
  EXPECT_EQ(origin.X, w->Left());
  EXPECT_EQ(origin.Y + b->Height(), w->Top());
  w->ProcessKey(VK_RIGHT);
  w->ProcessKey(VK_RIGHT);
  w->ProcessKey(VK_RETURN);
  ProcessMessages();
  EXPECT_EQ(1, palette->ItemIndex);
  EXPECT_EQ(log, (std::vector<std::string>{"show", "hide"}));
  EXPECT_FALSE(b->Down());
  EXPECT_FALSE(b->MenuTracked());
  // The face shows the chosen green cell.
  auto face = testkit::Grab(b->Handle());
  ASSERT_TRUE(face);
  bool green = false;
  for (int y = 0; y < face->Height() && !green; ++y)
    for (int x = 0; x < face->Width() && !green; ++x) green = face->Canvas()->Pixels(x, y) == clLime;
  EXPECT_TRUE(green);
}

TEST_F(SkinMenuButton, SkinnedMenuStaysOpenUntilItsCloseMessage) {
  auto* rectMenu = TComponent::Create<TRectMenu>(form);
  rectMenu->OnPopup = [this](TObject*) { log.push_back("popup"); };
  TbsSkinMenuButton* b = Make("resizebutton");
  b->SetSkinPopupMenu(rectMenu);
  b->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  EXPECT_EQ(rectMenu->shown, 1);
  EXPECT_EQ(rectMenu->ctrl, b);
  EXPECT_FALSE(rectMenu->up);
  const TPoint origin = b->ClientOrigin();
  EXPECT_EQ(rectMenu->rect, TRect(origin.X, origin.Y, origin.X + b->Width(), origin.Y + b->Height()));
  // Open: down, and enter, leave and release change nothing.
  b->Perform(WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
  b->Perform(CM_MOUSELEAVE, 0, 0);
  EXPECT_TRUE(b->Down());
  EXPECT_TRUE(b->MenuTracked());
  rectMenu->Close();
  EXPECT_FALSE(b->Down());
  EXPECT_FALSE(b->MenuTracked());
  EXPECT_EQ(log, (std::vector<std::string>{"show", "popup", "hide"}));
}

TEST_F(SkinMenuButton, TrackModeSplitsTheButton) {
  TbsSkinMenuButton* b = Make("resizebutton");
  b->SetSkinPopupMenu(menu);
  b->SetTrackButtonMode(true);
  EXPECT_TRUE(b->CanMenuTrack(b->Width() - 15, 5));
  EXPECT_TRUE(b->CanMenuTrack(b->Width(), b->Height()));
  EXPECT_FALSE(b->CanMenuTrack(b->Width() - 16, 5));
  // Left of the drop-down part: a click on release, no menu.
  testkit::MouseMove(At(b, 20, 10));
  testkit::Click(At(b, 20, 10));
  ProcessMessages();
  EXPECT_TRUE(Tracker().requests.empty());
  EXPECT_EQ(log, (std::vector<std::string>{"click"}));
  testkit::MouseMove(At(b, b->Width() - 5, 10));
  testkit::Click(At(b, b->Width() - 5, 10));
  ProcessMessages();
  EXPECT_EQ(Tracker().requests.size(), 1u);
  EXPECT_EQ(log, (std::vector<std::string>{"click", "show", "popup", "hide"}));

  // An element of its own name: the drop-down part is its TrackButtonRect, moved as the
  // button widens (resize mode 2).
  auto e = std::make_unique<TbsDataSkinMenuButtonControl>("toolmenubutton");
  testskin::SetButtonElement(*e);
  e->LBPoint = {};
  e->RBPoint = {};
  e->TrackButtonRect = {44, 0, 60, 24};
  sd->CtrlList.push_back(std::move(e));
  TbsSkinMenuButton* own = Make("toolmenubutton");
  own->SetSkinPopupMenu(menu);
  own->SetTrackButtonMode(true);
  own->SetWidth(160);
  EXPECT_EQ(own->ResizeMode, bsrmHorz);
  EXPECT_EQ(own->GetTrackButtonRect(), TRect(144, 0, 160, 24));
  EXPECT_TRUE(own->CanMenuTrack(150, 5));
  EXPECT_FALSE(own->CanMenuTrack(140, 5));
}

TEST_F(SkinMenuButton, WithoutAMenuItClicksLikeAButtonButNotOnKeyDown) {
  TbsSkinMenuButton* b = Make("resizebutton");
  testkit::MouseMove(At(b, 30, 10));
  testkit::Click(At(b, 30, 10));
  ProcessMessages();
  EXPECT_EQ(log, (std::vector<std::string>{"click"}));
  b->SetFocus();
  ProcessMessages();
  testkit::KeyDown(VK_SPACE);
  EXPECT_FALSE(b->Down());
  EXPECT_EQ(log.size(), 1u);
  testkit::KeyUp(VK_SPACE);
  EXPECT_EQ(log, (std::vector<std::string>{"click", "click"}));
}

}  // namespace
