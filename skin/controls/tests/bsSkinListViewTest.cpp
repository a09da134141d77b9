#include <gtest/gtest.h>

#include <memory>

#include "platform/controls/Forms.h"
#include "platform/gfx/ImageList.h"
#include "platform/stdctrls/CommCtrl.h"
#include "platform/testkit/ControlsTestkit.h"
#include "platform/testkit/GrabKit.h"
#include "platform/win/NonClient.h"
#include "skin/controls/bsSkinListView.h"
#include "skin/controls/bsSkinScrollBar.h"
#include "skin/controls/tests/TestListSkin.h"

using namespace pl;
using namespace skin;

namespace {

class SkinListView : public testkit::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    Application->CreateForm(&form);
    form->SetBorderStyle(bsNone);
    form->SetBounds(10, 10, 520, 440);
    form->Show();
    sd = testskin::MakeSkin(form);
    testskin::AddListViewElement(sd);
    large = TComponent::Create<TImageList>(form);
    large->SetWidth(48);
    large->SetHeight(48);
    TBitmap pic;
    pic.SetSize(48, 48);
    pic.Canvas()->Brush()->SetColor(clNavy);
    pic.Canvas()->FillRect({0, 0, 48, 48});
    large->Add(&pic, nullptr);
  }
  TbsSkinListView* Make(TViewStyle AStyle, int AItems, int AW = 400, int AH = 400) {
    auto* lv = TComponent::Create<TbsSkinListView>(form);
    lv->SetBounds(10, 10, AW, AH);
    lv->SetParent(form);
    lv->SetViewStyle(AStyle);
    lv->SetLargeImages(large);
    if (AStyle == vsReport) {
      lv->Columns()->Add()->SetCaption("名称");
      lv->Columns()->Add()->SetCaption("大小");
    }
    bar = TComponent::Create<TbsSkinScrollBar>(form);
    bar->SetKind(sbVertical);
    bar->SetBounds(AW + 10, 10, 16, AH);
    bar->SetParent(form);
    lv->SetVScrollBar(bar);
    hbar = TComponent::Create<TbsSkinScrollBar>(form);
    hbar->SetBounds(10, AH + 10, AW, 16);
    hbar->SetParent(form);
    lv->SetHScrollBar(hbar);
    lv->Items()->BeginUpdate();
    for (int i = 0; i < AItems; ++i) {
      TListItem* it = lv->Items()->Add();
      it->SetCaption(String("配置 ") + String(std::to_string(i)));
      it->SetImageIndex(0);
      it->SubItems()->Add("1 KB");
    }
    lv->Items()->EndUpdate();
    lv->SetSkinData(sd);
    lv->Repaint();
    ProcessMessages();
    return lv;
  }
  TForm* form = nullptr;
  TbsSkinData* sd = nullptr;
  TImageList* large = nullptr;
  TbsSkinScrollBar* bar = nullptr;
  TbsSkinScrollBar* hbar = nullptr;
};

TEST_F(SkinListView, SkinColoursAndNoNativeFrame) {
  TbsSkinListView* lv = Make(vsIcon, 3);
  EXPECT_EQ(lv->Color(), testskin::kListBG);
  EXPECT_EQ(lv->Font()->Color(), testskin::kListText);
  EXPECT_EQ(lv->Font()->Height(), 12);
  // An eighth of the way from the background to the text.
  EXPECT_EQ(lv->LineColor(), MiddleColor(MiddleColor(MiddleColor(testskin::kListText, testskin::kListBG),
                                                     testskin::kListBG),
                                         testskin::kListBG));
  EXPECT_EQ(lv->ClientRect().Width(), lv->Width());
  EXPECT_EQ(lv->ClientRect().Height(), lv->Height());
  lv->SetSkinData(nullptr);
  lv->ChangeSkinData();
  EXPECT_EQ(lv->Color(), clWindow);
}

// Large icons fill rows as wide as the control; 200 of them need the vertical bar, whose steps
// are half an item and which scrolls the view by pixels.
TEST_F(SkinListView, IconViewLayoutAndVerticalBar) {
  TbsSkinListView* lv = Make(vsIcon, 200);
  const TRect r0 = lv->Items()->Item(0)->DisplayRect(drBounds);
  int perRow = 1;
  while (lv->Items()->Item(perRow)->DisplayRect(drBounds).Top == r0.Top) ++perRow;
  const int cell = lv->Items()->Item(1)->DisplayRect(drBounds).Left - r0.Left;
  ASSERT_GT(cell, 48);
  EXPECT_LE(r0.Left + perRow * cell, lv->Width() + cell - r0.Width());
  EXPECT_GT(r0.Left + (perRow + 1) * cell, lv->Width());
  EXPECT_TRUE(bar->Visible());
  EXPECT_FALSE(hbar->Visible());
  EXPECT_EQ(bar->SmallChange(), r0.Height() / 2);
  EXPECT_EQ(bar->LargeChange(), r0.Height() / 2);
  bar->SetPosition(10);
  EXPECT_EQ(lv->Items()->Item(0)->DisplayRect(drBounds).Top, r0.Top - 10);
  EXPECT_EQ(GetScrollPos(lv->Handle(), SB_VERT), 10);
  // A narrower control puts fewer icons in a row.
  lv->SetWidth(200);
  ProcessMessages();
  int narrow = 1;
  while (lv->Items()->Item(narrow)->DisplayRect(drBounds).Top == lv->Items()->Item(0)->DisplayRect(drBounds).Top)
    ++narrow;
  EXPECT_LT(narrow, perRow);
}

TEST_F(SkinListView, ReportViewBarPagesByRows) {
  TbsSkinListView* lv = Make(vsReport, 100, 400, 200);
  EXPECT_TRUE(bar->Visible());
  const int page = static_cast<int>(SendMessage(lv->Handle(), LVM_GETCOUNTPERPAGE));
  EXPECT_EQ(bar->LargeChange(), page);
  EXPECT_EQ(bar->SmallChange(), 1);
  bar->SetPosition(2);
  EXPECT_EQ(lv->TopItem(), lv->Items()->Item(2));
  // The wheel scrolls the view; the bar follows.
  lv->Scroll(0, 3 * lv->Items()->Item(0)->DisplayRect(drBounds).Height());
  lv->Perform(WM_LBUTTONUP, 0, 0);
  EXPECT_EQ(bar->Position(), 5);
}

TEST_F(SkinListView, ListViewNeverShowsTheVerticalBar) {
  TbsSkinListView* lv = Make(vsList, 200, 400, 200);
  EXPECT_FALSE(bar->Visible());
  ASSERT_TRUE(hbar->Visible());
  EXPECT_EQ(hbar->SmallChange(), 1);
  const int before = GetScrollPos(lv->Handle(), SB_HORZ);
  hbar->SetPosition(hbar->Position() + 1);
  EXPECT_EQ(GetScrollPos(lv->Handle(), SB_HORZ), before + 1);
}

TEST_F(SkinListView, EmptyListWaitsForThePaint) {
  TbsSkinListView* lv = Make(vsIcon, 0);
  EXPECT_FALSE(bar->Visible());
  lv->Items()->BeginUpdate();
  for (int i = 0; i < 200; ++i) lv->Items()->Add()->SetCaption("x");
  lv->Items()->EndUpdate();
  lv->Repaint();
  ProcessMessages();
  EXPECT_TRUE(bar->Visible());
}

// The header is subclassed and drawn by the control: without a header element a pressed section
// is framed 0xB76B3B and filled 0xE4BCA2.
TEST_F(SkinListView, HeaderDefaultLookPressedSection) {
  TbsSkinListView* lv = Make(vsReport, 5);
  lv->HeaderSkinDataName = "none";
  const HWND h = lv->HeaderWindow();
  ASSERT_TRUE(static_cast<bool>(h));
  RECT r{};
  SendMessage(h, HDM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
  // The test skin has a "resizetoolbutton"? No: the default look.
  SendMessage(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(static_cast<std::uint16_t>(r.Left + 10), static_cast<std::uint16_t>(r.Top + 5)));
  UpdateWindow(h);
  ProcessMessages();
  EXPECT_EQ(testkit::GrabPixel(h, r.Left, r.Top), testkit::PixelRgb(static_cast<TColor>(0x00B76B3B)));
  EXPECT_EQ(testkit::GrabPixel(h, r.Left + 3, r.Top + 3), testkit::PixelRgb(static_cast<TColor>(0x00E4BCA2)));
  SendMessage(h, WM_LBUTTONUP, 0, MAKELPARAM(static_cast<std::uint16_t>(r.Left + 10), static_cast<std::uint16_t>(r.Top + 5)));
  UpdateWindow(h);
  ProcessMessages();
  EXPECT_EQ(testkit::GrabPixel(h, r.Left + 3, r.Top + 3), testkit::PixelRgb(clBtnFace));
}

}  // namespace
