// The skinned list box: the skinned bar appears and goes with the content, scrolls the list and
// follows keys, the wheel and selection; heights by row count.
#include <gtest/gtest.h>

#include "platform/controls/Forms.h"
#include "platform/testkit/ControlsTestkit.h"
#include "skin/controls/bsSkinListBox.h"
#include "skin/controls/bsSkinScrollBar.h"
#include "skin/controls/tests/TestSkin.h"
#include "skin/core/bsSkinEditElements.h"

using namespace pl;
using namespace skin;

namespace {

class SkinListBox : public testkit::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    Application->CreateForm(&form);
    form->SetBorderStyle(bsNone);
    form->SetBounds(10, 10, 300, 300);
    form->Show();
    lb = TComponent::Create<TbsSkinListBox>(form);
    lb->SetBounds(10, 10, 150, 104);  // 5 rows of 20 + 4
    lb->SetParent(form);
    ProcessMessages();
  }
  void Fill(int n) {
    for (int i = 0; i < n; ++i) lb->Items()->Add(String("视频文件 ") + std::to_string(i + 1));
    lb->UpDateScrollBar();
  }
  TForm* form = nullptr;
  TbsSkinListBox* lb = nullptr;
};

TEST_F(SkinListBox, BarComesWhenRowsDoNotFitAndGoesWhenTheyDo) {
  EXPECT_EQ(lb->CalcHeight(5), 104);
  Fill(5);
  EXPECT_EQ(lb->ScrollBar(), nullptr);
  lb->Items()->Add("第六个");
  ASSERT_NE(lb->ScrollBar(), nullptr);
  EXPECT_EQ(lb->ScrollBar()->Kind(), sbVertical);
  // Unskinned: 19 px along the right edge, the list beside it.
  EXPECT_EQ(lb->ScrollBar()->BoundsRect(), (TRect{130, 1, 149, 103}));
  EXPECT_EQ(lb->ListBox->BoundsRect(), (TRect{2, 2, 130, 102}));
  EXPECT_EQ(lb->ScrollBar()->Max(), 5);
  EXPECT_EQ(lb->ScrollBar()->PageSize(), 5);
  lb->Items()->Delete(0);
  EXPECT_EQ(lb->ScrollBar(), nullptr);
  EXPECT_EQ(lb->ListBox->Width(), 146);
  // RowCount equal to the item count never shows a bar.
  lb->Items()->Add("再来一个");
  ASSERT_NE(lb->ScrollBar(), nullptr);
  lb->SetRowCount(6);
  EXPECT_EQ(lb->Height(), 124);
  EXPECT_EQ(lb->ScrollBar(), nullptr);
}

TEST_F(SkinListBox, BarScrollsTheListAndFollowsKeysWheelAndSelection) {
  Fill(20);
  ASSERT_NE(lb->ScrollBar(), nullptr);
  TbsSkinScrollBar* bar = lb->ScrollBar();
  bar->SetPosition(7);
  EXPECT_EQ(lb->TopIndex(), 7);
  lb->ListBox->SetFocus();
  lb->SetItemIndex(7);
  testkit::KeyPress(VK_END);
  EXPECT_EQ(lb->ItemIndex(), 19);
  EXPECT_EQ(lb->TopIndex(), 15);
  EXPECT_EQ(bar->Position(), 15);
  testkit::KeyPress(VK_HOME);
  EXPECT_EQ(bar->Position(), 0);
  // The wheel scrolls the platform's rows plus one more line, and the bar follows.
  const POINT p = lb->ListBox->ClientToScreen(TPoint{20, 20});
  testkit::Wheel(p, -120);
  EXPECT_EQ(lb->TopIndex(), kListBoxWheelRows + 1);
  EXPECT_EQ(bar->Position(), lb->TopIndex());
  testkit::Wheel(p, 120);
  EXPECT_EQ(lb->TopIndex(), 0);
  EXPECT_EQ(bar->Position(), 0);
  // Dragging past the end stops at the last page.
  bar->SetPosition(100);
  EXPECT_EQ(lb->TopIndex(), 15);
}

TEST_F(SkinListBox, SkinnedFrameAndAnEmptyClientPieceNeverCrash) {
  TbsSkinData* sd = testskin::MakeSkin(form);
  auto e = std::make_unique<TbsDataSkinListBox>("listbox");
  e->PictureIndex = 0;
  e->SkinRect = testskin::kLabel;
  e->LTPoint = {3, 3};
  e->RTPoint = {57, 3};
  e->LBPoint = {3, 17};
  e->RBPoint = {57, 17};
  e->ClRect = {3, 3, 57, 17};
  e->SItemRect = {0, 0, 0, 0};  // rows in the default look
  auto* raw = e.get();
  sd->CtrlList.push_back(std::move(e));
  Fill(12);
  lb->SetSkinData(sd);
  EXPECT_NE(lb->SkinIndex(), -1);
  EXPECT_EQ(lb->ListBox->BoundsRect().Left, 3);
  EXPECT_EQ(lb->ListBox->ItemHeight(), 20);  // an empty skin row keeps the default height
  ASSERT_NE(lb->ScrollBar(), nullptr);
  EXPECT_EQ(lb->CalcHeight(4), 20 - 14 + 80);
  raw->ClRect = {3, 3, 3, 3};
  lb->ChangeSkinData();
  lb->Repaint();
  lb->ListBox->Repaint();
  ProcessMessages();
  // The list's background is the window colour when there is no client piece to tile.
  lb->Clear();
  lb->ListBox->Repaint();
  ProcessMessages();
  EXPECT_EQ(lb->ScrollBar(), nullptr);
}

}  // namespace
