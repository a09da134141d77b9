// The skinned list box's caption buttons, columns, horizontal extent, row content and hooks.
#include <gtest/gtest.h>

#include <memory>

#include "platform/controls/Forms.h"
#include "platform/gfx/ImageList.h"
#include "platform/testkit/ControlsTestkit.h"
#include "platform/testkit/GrabKit.h"
#include "platform/win/Window.h"
#include "skin/controls/bsSkinListBox.h"
#include "skin/controls/tests/TestSkin.h"
#include "skin/core/bsSkinEditElements.h"

using namespace pl;
using namespace skin;

namespace {

class SkinListBoxParts : public testkit::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    Application->CreateForm(&form);
    form->SetBorderStyle(bsNone);
    form->SetBounds(10, 10, 400, 300);
    form->Show();
    lb = TComponent::Create<TbsSkinListBox>(form);
    lb->SetBounds(10, 10, 200, 150);
    lb->SetParent(form);
    for (int i = 0; i < 10; ++i) lb->Items()->Add(String("配置 ") + String(std::to_string(i)));
    lb->UpDateScrollBar();
    ProcessMessages();
  }
  POINT Screen(const TRect& r) {
    POINT p{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    ClientToScreen(lb->Handle(), &p);
    return p;
  }
  void ShowCaption() {
    lb->SetCaption("输出格式");
    lb->SetCaptionMode(true);
    lb->Repaint();
    ProcessMessages();
  }
  TForm* form = nullptr;
  TbsSkinListBox* lb = nullptr;
};

// The caption bar takes the top of the default look; its three buttons sit at its right end.
TEST_F(SkinListBoxParts, CaptionBarLayout) {
  ShowCaption();
  EXPECT_EQ(lb->ListBox->Top(), 21);
  const int a = 17;
  EXPECT_EQ(lb->CaptionButton(0).R, (TRect{200 - a - 2, 2, 198, a + 1}));
  EXPECT_EQ(lb->CaptionButton(1).R, (TRect{200 - 2 * a - 2, 2, 200 - a - 2, a + 1}));
  EXPECT_EQ(lb->CaptionButton(2).R, (TRect{200 - 3 * a - 2, 2, 200 - 2 * a - 2, a + 1}));
  EXPECT_EQ(lb->CalcHeight(5), 5 * lb->ListBox->ItemHeight() + 4 + 20);
  EXPECT_EQ(testkit::GrabPixel(lb->Handle(), 5, 1), testkit::PixelRgb(clBtnShadow));
  lb->SetShowCaptionButtons(false);
  lb->Repaint();
  EXPECT_TRUE(IsNullRect(lb->CaptionButton(0).R));
}

// Up and down select the previous and next item, also when released off the button; an
// assigned event replaces the action and fires only when released on the button.
TEST_F(SkinListBoxParts, CaptionButtonClicks) {
  ShowCaption();
  lb->SetItemIndex(3);
  const TRect up = lb->CaptionButton(0).R, down = lb->CaptionButton(1).R, check = lb->CaptionButton(2).R;
  testkit::MouseMove(Screen(down));
  testkit::Click(Screen(down));
  EXPECT_EQ(lb->ItemIndex(), 4);
  testkit::MouseMove(Screen(up));
  testkit::Click(Screen(up));
  EXPECT_EQ(lb->ItemIndex(), 3);
  // Pressed on down, released over the caption text: the next item all the same.
  testkit::MouseMove(Screen(down));
  testkit::MouseDown(Screen(down));
  testkit::MouseMove(Screen(TRect{10, 5, 12, 7}));
  testkit::MouseUp(Screen(TRect{10, 5, 12, 7}));
  EXPECT_EQ(lb->ItemIndex(), 4);
  int checks = 0, clicks = 0;
  lb->OnCheckButtonClick = [&](TObject* s) {
    EXPECT_EQ(s, lb);
    ++checks;
  };
  lb->OnListBoxClick = [&](TObject*) { ++clicks; };
  testkit::MouseMove(Screen(check));
  testkit::Click(Screen(check));
  EXPECT_EQ(checks, 1);
  EXPECT_EQ(clicks, 0);
  lb->OnCheckButtonClick = nullptr;
  testkit::Click(Screen(check));
  EXPECT_EQ(clicks, 1);
  // Up at the first row does nothing.
  lb->SetItemIndex(0);
  testkit::MouseMove(Screen(up));
  testkit::Click(Screen(up));
  EXPECT_EQ(lb->ItemIndex(), 0);
}

// Holding a button waits, then repeats; sliding off pauses it.
TEST_F(SkinListBoxParts, HeldButtonRepeats) {
  ShowCaption();
  lb->SetItemIndex(3);
  const TRect up = lb->CaptionButton(0).R;
  testkit::MouseMove(Screen(up));
  testkit::MouseDown(Screen(up));
  EXPECT_EQ(lb->ItemIndex(), 3);
  SendMessage(lb->Handle(), WM_TIMER, 1, 0);  // the 500 ms wait ends
  EXPECT_EQ(lb->ItemIndex(), 3);
  for (int i = 0; i < 5; ++i) SendMessage(lb->Handle(), WM_TIMER, 1, 0);
  EXPECT_EQ(lb->ItemIndex(), 0);  // stops at the first row
  lb->SetItemIndex(3);
  testkit::MouseUp(Screen(up));
  EXPECT_EQ(lb->ItemIndex(), 2);  // the release steps once more
  SendMessage(lb->Handle(), WM_TIMER, 1, 0);
  EXPECT_EQ(lb->ItemIndex(), 2);  // stopped
}

// A multi-column list scrolls by columns with a bar along the bottom.
TEST_F(SkinListBoxParts, MultiColumnLayout) {
  for (int i = 10; i < 60; ++i) lb->Items()->Add(String(std::to_string(i)));
  lb->SetColumns(2);
  ProcessMessages();
  ASSERT_NE(lb->ScrollBar(), nullptr);
  EXPECT_EQ(lb->ScrollBar()->Kind(), sbHorizontal);
  EXPECT_EQ(lb->ScrollBar()->BoundsRect(), (TRect{1, 130, 199, 149}));
  EXPECT_EQ(lb->ListBox->BoundsRect(), (TRect{2, 2, 198, 130}));
  EXPECT_EQ(lb->ScrollBar()->PageSize(), 2);
  const int top = lb->ListBox->TopIndex();
  lb->ScrollBar()->SetPosition(lb->ScrollBar()->Position() + 1);
  EXPECT_GT(lb->ListBox->TopIndex(), top);
  lb->SetColumns(0);
  ProcessMessages();
  lb->UpDateScrollBar();
  ASSERT_NE(lb->ScrollBar(), nullptr);
  EXPECT_EQ(lb->ScrollBar()->Kind(), sbVertical);
}

// The horizontal bar comes with an item wider than the list and shifts the rows.
TEST_F(SkinListBoxParts, HorizontalBarFollowsTheExtent) {
  lb->SetHorizontalExtent(true);
  EXPECT_EQ(lb->HScrollBar(), nullptr);
  lb->Items()->Add("C:\\Tolvane视频输出\\一个很长很长的文件夹名字\\另一个很长的文件夹\\视频.mp4");
  lb->UpDateScrollBar();
  ASSERT_NE(lb->HScrollBar(), nullptr);
  TCanvas* c = lb->ListBox->Canvas();
  c->Font()->Assign(lb->ListBox->Font());
  EXPECT_EQ(lb->HScrollBar()->SmallChange(), c->TextWidth("0"));
  EXPECT_EQ(lb->HScrollBar()->LargeChange(), c->TextWidth("0"));
  EXPECT_EQ(lb->HScrollBar()->Top() + lb->HScrollBar()->Height(), lb->Height() - 1);
  lb->HScrollBar()->SetPosition(25);
  EXPECT_EQ(lb->ListBox->HorizontalExtentValue(), 25);
  lb->ListBox->SetBounds(lb->ListBox->Left(), lb->ListBox->Top(), lb->ListBox->Width() + 10, lb->ListBox->Height());
  EXPECT_EQ(lb->ListBox->HorizontalExtentValue(), 15);
  lb->ListBox->SetBounds(lb->ListBox->Left(), lb->ListBox->Top(), lb->ListBox->Width() + 40, lb->ListBox->Height());
  EXPECT_EQ(lb->ListBox->HorizontalExtentValue(), 0);
  lb->Items()->Delete(lb->Items()->Count() - 1);
  lb->UpDateScrollBar();
  EXPECT_EQ(lb->HScrollBar(), nullptr);
}

// A skin with a caption area: the caption text and the buttons come from the element; a button
// in the element's fixed right end moves with the width, one in the stretched part stays.
TEST_F(SkinListBoxParts, SkinnedCaptionButtons) {
  TbsSkinData* sd = testskin::MakeSkin(form);
  auto pic = std::make_unique<TBitmap>();
  pic->SetSize(140, 60);
  pic->Canvas()->Brush()->SetColor(clSilver);
  pic->Canvas()->FillRect({0, 0, 140, 60});
  pic->Canvas()->Brush()->SetColor(clWhite);
  pic->Canvas()->FillRect({3, 24, 97, 57});
  pic->Canvas()->Brush()->SetColor(clNavy);
  pic->Canvas()->FillRect({82, 3, 98, 21});  // the up button
  pic->Canvas()->Brush()->SetColor(clRed);
  pic->Canvas()->FillRect({100, 0, 116, 18});  // the hot up button
  const int index = static_cast<int>(sd->FActivePictures.size());
  sd->FActivePictures.push_back(std::move(pic));
  auto e = std::make_unique<TbsDataSkinListBox>("listbox");
  e->PictureIndex = index;
  e->SkinRect = {0, 0, 100, 60};
  e->LTPoint = {4, 24};
  e->RTPoint = {80, 24};
  e->LBPoint = {4, 56};
  e->RBPoint = {80, 56};
  e->ClRect = {3, 24, 97, 57};
  e->StretchEffect = true;
  e->CaptionRect = {4, 3, 60, 21};
  e->UpButtonRect = {82, 3, 98, 21};
  e->ActiveUpButtonRect = {100, 0, 116, 18};
  e->DownButtonRect = {64, 3, 80, 21};
  sd->CtrlList.push_back(std::move(e));
  lb->SetSkinData(sd);
  ShowCaption();
  ASSERT_NE(lb->SkinIndex(), -1);
  EXPECT_EQ(lb->CaptionButton(0).R, (TRect{182, 3, 198, 21}));
  EXPECT_EQ(lb->CaptionButton(1).R, (TRect{64, 3, 80, 21}));
  EXPECT_TRUE(IsNullRect(lb->CaptionButton(2).R));
  EXPECT_EQ(testkit::GrabPixel(lb->Handle(), 190, 12), testkit::PixelRgb(clNavy));
  lb->SetItemIndex(5);
  const TRect up = lb->CaptionButton(0).R;
  testkit::MouseMove(Screen(up));
  ProcessMessages();
  EXPECT_EQ(testkit::GrabPixel(lb->Handle(), 190, 12), testkit::PixelRgb(clRed));
  testkit::Click(Screen(up));
  EXPECT_EQ(lb->ItemIndex(), 4);
}

TEST_F(SkinListBoxParts, TabStops) {
  TStringList tabs;
  for (const char* t : {"40", "x", ""}) tabs.Add(t);
  EXPECT_EQ(TbsListBox::TabStops(&tabs), (std::vector<int>{40, 0, 0}));
  for (int i = 0; i < 8; ++i) tabs.Add("10");
  EXPECT_EQ(TbsListBox::TabStops(&tabs).size(), 10u);
}

// Item images at the text's left, moved with the horizontal offset; OnDrawItem replaces them.
TEST_F(SkinListBoxParts, ItemImagesAndOnDrawItem) {
  auto* images = TComponent::Create<TImageList>(form);
  TBitmap red;
  red.SetSize(16, 16);
  red.Canvas()->Brush()->SetColor(clRed);
  red.Canvas()->FillRect({0, 0, 16, 16});
  images->Add(&red, nullptr);
  lb->SetImages(images);
  lb->SetImageIndex(0);
  lb->ListBox->Repaint();
  const TRect r = lb->ListBox->ItemRect(1);
  const int mid = (r.Top + r.Bottom) / 2;
  EXPECT_EQ(testkit::GrabPixel(lb->ListBox->Handle(), 4, mid), testkit::PixelRgb(clRed));
  lb->ListBox->SetHorizontalExtentValue(10);
  lb->ListBox->Repaint();
  EXPECT_EQ(testkit::GrabPixel(lb->ListBox->Handle(), 10, mid), testkit::PixelRgb(clWindow));
  EXPECT_EQ(testkit::GrabPixel(lb->ListBox->Handle(), 4, mid), testkit::PixelRgb(clRed));
  int drawn = 0;
  lb->OnDrawItem = [&](TCanvas* C, int, int W, int H, TRect, TOwnerDrawState) {
    ++drawn;
    C->Brush()->SetColor(clLime);
    C->FillRect({0, 0, W, H});
  };
  lb->ListBox->Repaint();
  EXPECT_GT(drawn, 0);
  EXPECT_EQ(testkit::GrabPixel(lb->ListBox->Handle(), 4, mid), testkit::PixelRgb(clLime));
}

// Only an empty list paints its background for WM_BSPAINTLISTBGTODC with the key.
TEST_F(SkinListBoxParts, PaintListBackgroundToDc) {
  TBitmap b;
  b.SetSize(lb->ListBox->Width(), lb->ListBox->Height());
  const HDC dc = b.Canvas()->Handle();
  EXPECT_EQ(SendMessage(lb->ListBox->Handle(), WM_BSPAINTLISTBGTODC, dc.Value(), BS_FRAMEPAINTKEY), 0);
  lb->Clear();
  EXPECT_EQ(SendMessage(lb->ListBox->Handle(), WM_BSPAINTLISTBGTODC, dc.Value(), 1), 0);
  b.Canvas()->Brush()->SetColor(clFuchsia);
  b.Canvas()->FillRect({0, 0, b.Width(), b.Height()});
  EXPECT_EQ(SendMessage(lb->ListBox->Handle(), WM_BSPAINTLISTBGTODC, dc.Value(), BS_FRAMEPAINTKEY), BS_FRAMEPAINTKEY);
  b.Canvas()->Refresh();
  EXPECT_EQ(b.Canvas()->Pixels(5, 5), ColorToRGB(clWindow));
}

// The inner list's events reach the skinned list box's events, with it as the sender.
TEST_F(SkinListBoxParts, InnerEventsAreForwarded) {
  std::vector<String> seen;
  lb->OnListBoxMouseDown = [&](TObject* s, TMouseButton, TShiftState, int, int) {
    if (s == lb) seen.push_back("down");
  };
  lb->OnListBoxClick = [&](TObject* s) {
    if (s == lb) seen.push_back("click");
  };
  lb->OnListBoxDblClick = [&](TObject* s) {
    if (s == lb) seen.push_back("dblclick");
  };
  lb->OnListBoxKeyDown = [&](TObject* s, WORD& Key, TShiftState) {
    if (s == lb && Key == VK_DOWN) seen.push_back("key");
  };
  POINT p{20, 30};
  ClientToScreen(lb->ListBox->Handle(), &p);
  testkit::MouseMove(p);
  testkit::Click(p);
  testkit::KeyPress(VK_DOWN);
  SendMessage(lb->ListBox->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(20, 30));
  // The key moves the selection (a click); the double click is a press as well.
  EXPECT_EQ(seen, (std::vector<String>{"down", "click", "key", "click", "down", "click", "dblclick"}));
}

}  // namespace
