// The images menu: grid geometry, header and button rows, keys, choosing and closing events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls/Forms.h"
#include "platform/testkit/ControlsTestkit.h"
#include "skin/controls/bsSkinImagesMenu.h"
#include "skin/core/bsWindowManager.h"

using namespace pl;
using namespace skin;

namespace {

class SkinImagesMenu : public testkit::ControlTest {
 protected:
  void SetUp() override {
    testkit::ControlTest::SetUp();
    Application->CreateForm(&form);
    form->SetBounds(100, 100, 300, 200);
    form->Show();
    images = TComponent::Create<TImageList>(form);  // 16 × 16
    TBitmap b;
    b.SetSize(16, 16);
    for (int i = 0; i < 4; ++i) images->Add(&b, nullptr);
    menu = TComponent::Create<TbsSkinImagesMenu>(form);
    menu->SetImages(images);
    menu->OnMenuClose = [this](TObject*) { events.push_back("close"); };
    menu->OnItemClick = [this](TObject*) { events.push_back("item"); };
    menu->OnChange = [this](TObject*) { events.push_back("change"); };
  }
  void TearDown() override {
    delete form;
    testkit::ControlTest::TearDown();
  }
  void AddCells(int n) {
    for (int i = 0; i < n; ++i) menu->ImagesItems()->Add()->SetImageIndex(i % 4);
  }
  TbsImagesMenuItem* Item(int i) { return menu->ImagesItems()->Items(i); }
  // A key as the application's message filter sees it.
  void Key(WORD key) {
    TMsg msg;
    msg.message = WM_KEYDOWN;
    msg.wParam = key;
    bool handled = false;
    ASSERT_TRUE(Application->OnMessage);
    Application->OnMessage(msg, handled);
    EXPECT_TRUE(handled);
  }

  TForm* form = nullptr;
  TImageList* images = nullptr;
  TbsSkinImagesMenu* menu = nullptr;
  std::vector<std::string> events;
};

TEST_F(SkinImagesMenu, TwelveCellsInFourColumnsMakeThreeRowsOneApart) {
  menu->SetColumnsCount(4);
  AddCells(12);
  menu->Popup(10, 10);
  TbsSkinImagesMenuPopupWindow* w = menu->PopupWindow();
  ASSERT_TRUE(w);
  EXPECT_FALSE(w->SkinSupport());
  EXPECT_EQ(114, w->Width());
  EXPECT_EQ(90, w->Height());
  const int tops[] = {5, 32, 59};
  for (int i = 0; i < 12; ++i) {
    const TRect r = Item(i)->ItemRect;
    EXPECT_EQ(5 + (i % 4) * 26, r.Left) << i;
    EXPECT_EQ(tops[i / 4], r.Top) << i;
    EXPECT_EQ(26, r.Width());
    EXPECT_EQ(26, r.Height());
  }
  EXPECT_EQ(10, w->Left());
  EXPECT_EQ(10, w->Top());
  menu->Hide();
  EXPECT_FALSE(menu->PopupWindow());
  EXPECT_EQ((std::vector<std::string>{"close"}), events);
}

TEST_F(SkinImagesMenu, HeadersStartANewRowAndButtonsTakeAWholeRow) {
  menu->SetColumnsCount(3);
  AddCells(2);
  TbsImagesMenuItem* header = menu->ImagesItems()->Add();
  header->Header = true;
  header->SetCaption("Pens");
  AddCells(1);
  TbsImagesMenuItem* button = menu->ImagesItems()->Add();
  button->Button = true;
  button->SetCaption("More colours");
  AddCells(1);
  menu->Popup(0, 0);
  EXPECT_EQ((TRect{5, 5, 31, 31}), Item(1 - 1)->ItemRect);
  EXPECT_EQ((TRect{5, 32, 83, 58}), Item(2)->ItemRect);  // header: the row width, the cell height
  EXPECT_EQ((TRect{5, 59, 31, 85}), Item(3)->ItemRect);
  EXPECT_EQ((TRect{5, 86, 83, 112}), Item(4)->ItemRect);  // the partial row ends first
  EXPECT_EQ((TRect{5, 113, 31, 139}), Item(5)->ItemRect);
  EXPECT_EQ(88, menu->PopupWindow()->Width());
  EXPECT_EQ(144, menu->PopupWindow()->Height());
  EXPECT_EQ(-1, menu->PopupWindow()->ItemAtPos(10, 40));  // headers are never hit
  EXPECT_EQ(4, menu->PopupWindow()->ItemAtPos(70, 90));
  menu->Hide();
}

TEST_F(SkinImagesMenu, KeysMoveTheHotItemAndWrap) {
  menu->SetColumnsCount(3);
  TbsImagesMenuItem* header = menu->ImagesItems()->Add();
  header->Header = true;
  AddCells(5);  // items 1..5: rows {1, 2, 3} and {4, 5}
  TbsImagesMenuItem* button = menu->ImagesItems()->Add();
  button->Button = true;  // item 6
  menu->Popup(0, 0);
  TbsSkinImagesMenuPopupWindow* w = menu->PopupWindow();
  Key(VK_RIGHT);
  EXPECT_EQ(1, w->MouseInItem());  // the first is a header
  Key(VK_LEFT);
  EXPECT_EQ(6, w->MouseInItem());  // wraps to the last
  Key(VK_RIGHT);
  EXPECT_EQ(1, w->MouseInItem());
  Key(VK_RIGHT);
  Key(VK_DOWN);
  EXPECT_EQ(5, w->MouseInItem());  // same column, next row
  Key(VK_DOWN);
  EXPECT_EQ(6, w->MouseInItem());  // a button row
  Key(VK_UP);
  EXPECT_EQ(4, w->MouseInItem());  // from a button: the cell at its left edge
  Key(VK_UP);
  EXPECT_EQ(1, w->MouseInItem());
  Key(VK_UP);
  EXPECT_EQ(1, w->MouseInItem());  // only the header lies above
  Key(VK_RETURN);
  EXPECT_FALSE(menu->PopupWindow());
  EXPECT_EQ(1, menu->ItemIndex);
  EXPECT_EQ((std::vector<std::string>{"close", "item", "change"}), events);
}

TEST_F(SkinImagesMenu, ChoosingTheSelectedItemAgainChangesNothingAndEscOnlyCloses) {
  AddCells(4);
  menu->ItemIndex = 2;
  int clicks = 0;
  Item(2)->OnClick = [&](TObject* sender) {
    EXPECT_EQ(menu, sender);
    ++clicks;
  };
  menu->Popup(0, 0);
  Key(VK_SPACE);  // no hot item: the selected one counts as chosen
  EXPECT_EQ((std::vector<std::string>{"close", "item"}), events);
  EXPECT_EQ(1, clicks);
  events.clear();
  menu->Popup(0, 0);
  Key(VK_DOWN);
  Key(VK_ESCAPE);
  EXPECT_EQ((std::vector<std::string>{"close"}), events);
  EXPECT_EQ(2, menu->ItemIndex);
  EXPECT_FALSE(Application->OnMessage);  // the filter is gone
  ProcessMessages();                     // the closed windows are released
}

TEST_F(SkinImagesMenu, ClosingMessagesAndEmptyMenus) {
  AddCells(2);
  menu->Popup(0, 0);
  TMsg msg;
  msg.message = WM_ACTIVATE;
  msg.hwnd = form->Handle();
  bool handled = false;
  Application->OnMessage(msg, handled);
  EXPECT_FALSE(menu->PopupWindow());
  EXPECT_EQ((std::vector<std::string>{"close"}), events);
  // Without images, or without items, the menu does not open (OnMenuPopup still comes).
  int popups = 0;
  menu->OnMenuPopup = [&](TObject*) { ++popups; };
  menu->SetImages(nullptr);
  menu->Popup(0, 0);
  EXPECT_FALSE(menu->PopupWindow());
  menu->SetImages(images);
  menu->ImagesItems()->Clear();
  menu->Popup(0, 0);
  EXPECT_FALSE(menu->PopupWindow());
  EXPECT_EQ(2, popups);
  menu->SetColumnsCount(5);
  menu->SetColumnsCount(0);
  menu->SetColumnsCount(51);
  EXPECT_EQ(5, menu->ColumnsCount());
}

TEST_F(SkinImagesMenu, OpensAboveTheRectangleNearTheBottomAndShiftsLeftNearTheRightEdge) {
  menu->SetColumnsCount(4);
  AddCells(12);
  TRect wa;
  GetMonitorWorkArea(form->Handle(), true, wa);
  menu->PopupFromRect({wa.Right - 20, wa.Bottom - 30, wa.Right - 5, wa.Bottom - 10});
  TbsSkinImagesMenuPopupWindow* w = menu->PopupWindow();
  ASSERT_TRUE(w);
  EXPECT_EQ(wa.Bottom - 30 - 90, w->Top());
  EXPECT_EQ(wa.Right - 114, w->Left());
  menu->Hide();
}

}  // namespace
