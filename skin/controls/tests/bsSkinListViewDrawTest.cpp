// The skinned list view's own item drawing, read back from the window.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "platform/controls/Forms.h"
#include "platform/gfx/ImageList.h"
#include "platform/stdctrls/CommCtrl.h"
#include "platform/testkit/ControlsTestkit.h"
#include "platform/testkit/GrabKit.h"
#include "platform/win/Window.h"
#include "skin/controls/bsSkinListView.h"
#include "skin/controls/tests/EditTestSkin.h"
#include "skin/controls/tests/TestListSkin.h"
#include "skin/controls/tests/TestSkinRange.h"
#include "skin/core/bsSkinImage.h"

using namespace pl;
using namespace skin;

namespace {

class SkinListViewDraw : public testkit::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    Application->CreateForm(&form);
    form->SetBorderStyle(bsNone);
    form->SetBounds(10, 10, 520, 440);
    form->Show();
    sd = testskin::MakeSkin(form);
    testskin::AddListViewElement(sd);
    testskin::AddEditElements(sd);  // "listbox": rows, active and focused rows
    testskin::AddCheckRadioElements(sd);
  }
  TbsSkinListView* Make(TViewStyle AStyle, int AItems) {
    auto* lv = TComponent::Create<TbsSkinListView>(form);
    lv->SetBounds(10, 10, 400, 300);
    lv->SetParent(form);
    lv->SetViewStyle(AStyle);
    lv->SetHideSelection(false);
    if (AStyle == vsReport) {
      lv->Columns()->Add()->SetCaption("名称");
      lv->Columns()->Items(0)->SetWidth(150);
      lv->Columns()->Add()->SetCaption("大小");
      lv->Columns()->Items(1)->SetWidth(100);
    }
    for (int i = 0; i < AItems; ++i) {
      TListItem* it = lv->Items()->Add();
      it->SetCaption(String("配置 ") + String(std::to_string(i)));
      it->SubItems()->Add("1 KB");
    }
    lv->SetSkinData(sd);
    lv->SetDrawSkin(true);
    return lv;
  }
  void Paint(TbsSkinListView* lv) {
    lv->Repaint();
    ProcessMessages();
  }
  // The selection rectangle the control draws the item skin into.
  static TRect SelRect(TListItem* it) {
    TRect r = it->DisplayRect(drSelectBounds);
    r.Left = it->DisplayRect(drLabel).Left;
    --r.Bottom;
    return r;
  }
  const TbsDataSkinListBox* Row() {
    return dynamic_cast<const TbsDataSkinListBox*>(sd->CtrlList[sd->GetControlIndex("listbox")].get());
  }
  // Pixel (x, y) of the item skin Src built at Size.
  std::int64_t Expected(const TRect& Src, const TRect& Size, int x, int y) {
    TBitmap b;
    b.SetSize(Size.Width(), Size.Height());
    DrawSkinImageSizeTo(&b, sd->ActivePicture(Row()->PictureIndex), Src, Row()->ItemTextRect, true);
    return testkit::PixelRgb(b.Canvas()->Pixels(x, y));
  }
  TForm* form = nullptr;
  TbsSkinData* sd = nullptr;
};

// A selected row takes the focused row skin while the list has the focus and the active one
// otherwise, filling the selection rectangle; rows around it stay in the list's background.
TEST_F(SkinListViewDraw, SelectedItemFromTheListBoxSkin) {
  TbsSkinListView* lv = Make(vsReport, 4);
  lv->Items()->Item(1)->SetSelected(true);
  lv->SetFocus();
  Paint(lv);
  ASSERT_TRUE(lv->Focused());
  const TRect sel = SelRect(lv->Items()->Item(1));
  const int x = sel.Width() - 8, y = sel.Height() / 2;
  EXPECT_EQ(testkit::GrabPixel(lv->Handle(), sel.Left + x, sel.Top + y), Expected(testskin::kRowFocus, sel, x, y));
  EXPECT_EQ(testkit::GrabPixel(lv->Handle(), sel.Left + x, SelRect(lv->Items()->Item(2)).Top + y),
            testkit::PixelRgb(testskin::kListBG));
  // The row's last pixel line is left to the grid lines.
  EXPECT_EQ(testkit::GrabPixel(lv->Handle(), sel.Left + x, sel.Bottom), testkit::PixelRgb(testskin::kListBG));
  TbsSkinListView* other = Make(vsList, 1);
  other->SetBounds(420, 10, 80, 80);
  other->SetFocus();
  lv->Items()->Item(1)->Update();
  Paint(lv);
  ASSERT_FALSE(lv->Focused());
  EXPECT_EQ(testkit::GrabPixel(lv->Handle(), sel.Left + x, sel.Top + y), Expected(testskin::kRowActive, sel, x, y));
}

// Large icons: the selection is the label under the icon.
TEST_F(SkinListViewDraw, SelectedLargeIcon) {
  auto* large = TComponent::Create<TImageList>(form);
  large->SetWidth(48);
  large->SetHeight(48);
  TBitmap pic;
  pic.SetSize(48, 48);
  pic.Canvas()->Brush()->SetColor(clNavy);
  pic.Canvas()->FillRect({0, 0, 48, 48});
  large->Add(&pic, nullptr);
  TbsSkinListView* lv = Make(vsIcon, 6);
  lv->SetLargeImages(large);
  for (int i = 0; i < 6; ++i) lv->Items()->Item(i)->SetImageIndex(0);
  lv->Items()->Item(2)->SetSelected(true);
  lv->SetFocus();
  Paint(lv);
  TListItem* it = lv->Items()->Item(2);
  TRect sel = it->DisplayRect(drLabel);
  --sel.Bottom;
  EXPECT_EQ(testkit::GrabPixel(lv->Handle(), sel.Left + 1, sel.Top + sel.Height() / 2),
            Expected(testskin::kRowFocus, sel, 1, sel.Height() / 2));
  // The image is centred over the icon rectangle, 2 pixels from its top.
  const TRect icon = it->DisplayRect(drIcon);
  EXPECT_EQ(testkit::GrabPixel(lv->Handle(), (icon.Left + icon.Right) / 2, icon.Top + 3), testkit::PixelRgb(clNavy));
  EXPECT_EQ(testkit::GrabPixel(lv->Handle(), (icon.Left + icon.Right) / 2, icon.Top + 1), testkit::PixelRgb(testskin::kListBG));
}

// Without the item element, or without skin data, the native drawing stays: the platform's
// highlight.
TEST_F(SkinListViewDraw, NativeDrawingWithoutTheItemElement) {
  const struct {
    const char* item;
    bool skin;
  } cases[] = {{"none", true}, {"listbox", false}};
  for (const auto& c : cases) {
    TbsSkinListView* lv = Make(vsReport, 3);
    lv->ItemSkinDataName = c.item;
    if (!c.skin) lv->SetSkinData(nullptr);
    lv->Items()->Item(0)->SetSelected(true);
    lv->SetFocus();
    Paint(lv);
    const TRect label = lv->Items()->Item(0)->DisplayRect(drLabel);
    EXPECT_EQ(testkit::GrabPixel(lv->Handle(), label.Right - 4, label.Top + label.Height() / 2), testkit::PixelRgb(clHighlight))
        << c.item << " " << c.skin;
    delete lv;
  }
}

// Grid lines in the skin's line colour: each column's right edge and every row's last line.
TEST_F(SkinListViewDraw, SkinGridLines) {
  TbsSkinListView* lv = Make(vsReport, 3);
  lv->SetDrawSkinLines(true);
  Paint(lv);
  const TRect b = lv->Items()->Item(1)->DisplayRect(drBounds);
  const std::int64_t line = testkit::PixelRgb(lv->LineColor());
  EXPECT_EQ(testkit::GrabPixel(lv->Handle(), b.Left + 150, b.Top + 3), line);
  EXPECT_EQ(testkit::GrabPixel(lv->Handle(), b.Left + 250, b.Top + 3), line);
  EXPECT_EQ(testkit::GrabPixel(lv->Handle(), b.Left + 200, b.Top + 3), testkit::PixelRgb(testskin::kListBG));
  EXPECT_EQ(testkit::GrabPixel(lv->Handle(), 380, b.Bottom - 1), line);
  lv->SetDrawSkinLines(false);
  Paint(lv);
  EXPECT_EQ(testkit::GrabPixel(lv->Handle(), b.Left + 150, b.Top + 3), testkit::PixelRgb(testskin::kListBG));
}

// Check boxes are the check-box element's checked and unchecked pictures, left of the icon.
TEST_F(SkinListViewDraw, CheckBoxesFromTheSkin) {
  TbsSkinListView* lv = Make(vsReport, 3);
  lv->SetCheckboxes(true);
  lv->Items()->Item(0)->SetChecked(true);
  Paint(lv);
  TBitmap* pic = sd->ActivePicture(
      dynamic_cast<const TbsDataSkinCheckRadioControl*>(sd->CtrlList[sd->GetControlIndex("checkbox")].get())
          ->PictureIndex);
  for (int i = 0; i < 2; ++i) {
    TListItem* it = lv->Items()->Item(i);
    const TRect icon = it->DisplayRect(drIcon), bounds = it->DisplayRect(drBounds);
    const TRect src = testskin::GlyphCell(i == 0 ? 1 : 0, 0, false);
    const int x0 = std::max<int>(icon.Left - src.Width() - 1, bounds.Left);
    const int y0 = std::max<int>(bounds.Top + icon.Height() / 2 - src.Height() / 2 - 1, bounds.Top);
    // Drawn transparently: the glyph's bottom-left colour (and the key around it) is see-through.
    const TColor see = pic->Canvas()->Pixels(src.Left, src.Bottom - 1);
    int compared = 0;
    for (int y = 0; y < src.Height(); ++y)
      for (int x = 0; x < src.Width(); ++x) {
        const TColor want = pic->Canvas()->Pixels(src.Left + x, src.Top + y);
        if (want == testskin::kKey || want == see) continue;
        ++compared;
        ASSERT_EQ(testkit::GrabPixel(lv->Handle(), x0 + x, y0 + y), testkit::PixelRgb(want)) << i << " " << x << "," << y;
      }
    EXPECT_GT(compared, 100);
  }
}

// Sub items: the cell text in the column's alignment, or OnDrawSkinSubItem with the cell less 3
// pixels on each side.
TEST_F(SkinListViewDraw, SubItemCells) {
  TbsSkinListView* lv = Make(vsReport, 2);
  std::vector<std::pair<int, TRect>> calls;
  lv->OnDrawSkinSubItem = [&](TCustomListView* Sender, TListItem* Item, int Sub, TCustomDrawState, TCanvas* C,
                              const TRect& R) {
    EXPECT_EQ(Sender, lv);
    if (Item->Index() == 1) calls.emplace_back(Sub, R);
    C->Brush()->SetColor(clLime);
    C->FillRect(R);
  };
  Paint(lv);
  const TRect b = lv->Items()->Item(1)->DisplayRect(drBounds);
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back().first, 0);
  EXPECT_EQ(calls.back().second, (TRect{b.Left + 153, b.Top, b.Left + 247, b.Bottom}));
  EXPECT_EQ(testkit::GrabPixel(lv->Handle(), b.Left + 200, b.Top + 3), testkit::PixelRgb(clLime));
  EXPECT_EQ(testkit::GrabPixel(lv->Handle(), b.Left + 151, b.Top + 3), testkit::PixelRgb(testskin::kListBG));
}

// The column header is kept 25 pixels wider than the list asks.
TEST_F(SkinListViewDraw, HeaderIsWiderThanAsked) {
  TbsSkinListView* lv = Make(vsReport, 3);
  Paint(lv);
  ASSERT_TRUE(static_cast<bool>(lv->HeaderWindow()));
  RECT r{};
  GetWindowRect(lv->HeaderWindow(), &r);
  EXPECT_EQ(r.Width(), lv->ClientWidth() + 25);
}

}  // namespace
