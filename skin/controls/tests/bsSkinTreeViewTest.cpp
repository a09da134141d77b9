#include <gtest/gtest.h>

#include "platform/controls/Forms.h"
#include "platform/stdctrls/CommCtrl.h"
#include "platform/testkit/ControlsTestkit.h"
#include "platform/win/NonClient.h"
#include "skin/controls/bsSkinScrollBar.h"
#include "skin/controls/bsSkinTreeView.h"
#include "skin/controls/tests/TestListSkin.h"

using namespace pl;
using namespace skin;

namespace {

class SkinTreeView : public testkit::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    Application->CreateForm(&form);
    form->SetBorderStyle(bsNone);
    form->SetBounds(10, 10, 300, 300);
    form->Show();
    sd = testskin::MakeSkin(form);
    auto e = std::make_unique<TbsDataSkinTreeView>("treeview");
    e->PictureIndex = 0;
    e->FontColor = testskin::kListText;
    e->BGColor = testskin::kListBG;
    e->FontHeight = 12;
    e->ExpandImageRect = {0, 0, 9, 11};
    e->NoExpandImageRect = {10, 0, 19, 11};
    sd->CtrlList.push_back(std::move(e));
    tree = TComponent::Create<TbsSkinTreeView>(form);
    tree->SetBounds(0, 0, 200, 160);
    tree->SetParent(form);
    bar = TComponent::Create<TbsSkinScrollBar>(form);
    bar->SetKind(sbVertical);
    bar->SetSkinDataName("vscrollbar");
    bar->SetBounds(200, 0, 16, 160);
    bar->SetParent(form);
    tree->SetVScrollBar(bar);
    root = tree->Items()->Add(nullptr, "视频");
    for (int i = 0; i < 30; ++i) tree->Items()->AddChild(root, String("配置 ") + String(std::to_string(i)));
    tree->Items()->Add(nullptr, "音频");
    ProcessMessages();
  }
  TForm* form = nullptr;
  TbsSkinData* sd = nullptr;
  TbsSkinTreeView* tree = nullptr;
  TbsSkinScrollBar* bar = nullptr;
  TTreeNode* root = nullptr;
};

TEST_F(SkinTreeView, ColoursAndButtonPictures) {
  tree->ChangeSkinData();
  EXPECT_EQ(tree->LineColor(), static_cast<TColor>(0x00808080));
  EXPECT_EQ(tree->ButtonColor(), clBlack);
  EXPECT_EQ(tree->Color(), clWindow);
  tree->SetSkinData(sd);
  EXPECT_EQ(tree->Color(), testskin::kListBG);
  EXPECT_EQ(tree->Font()->Color(), testskin::kListText);
  EXPECT_EQ(tree->ButtonColor(), MiddleColor(testskin::kListText, testskin::kListBG));
  EXPECT_EQ(tree->LineColor(), MiddleColor(tree->ButtonColor(), testskin::kListBG));
  // A 9 × 11 rectangle gives a 9 × 9 picture.
  EXPECT_EQ(tree->ExpandImage()->Width(), 9);
  EXPECT_EQ(tree->ExpandImage()->Height(), 9);
  EXPECT_EQ(tree->ClientRect().Width(), tree->Width());
}

// The bar shows while the expanded rows do not fit, follows the view and scrolls it.
TEST_F(SkinTreeView, ExpandAndCollapseWithTheBarFollowing) {
  tree->SetSkinData(sd);
  EXPECT_FALSE(bar->Visible());
  root->Expand(false);
  ProcessMessages();
  ASSERT_TRUE(bar->Visible());
  const int visible = static_cast<int>(SendMessage(tree->Handle(), TVM_GETVISIBLECOUNT));
  EXPECT_EQ(bar->PageSize(), visible);
  EXPECT_EQ(bar->Max(), 31);
  bar->SetPosition(3);
  EXPECT_EQ(GetScrollPos(tree->Handle(), SB_VERT), 3);
  EXPECT_EQ(tree->TopItem(), tree->Items()->Item(3));
  // Keys scroll the view; the bar follows.
  tree->Perform(WM_KEYDOWN, VK_END, 0);
  EXPECT_EQ(bar->Position(), GetScrollPos(tree->Handle(), SB_VERT));
  root->Collapse(false);
  ProcessMessages();
  EXPECT_FALSE(bar->Visible());
  root->Expand(false);
  tree->SetVisible(false);
  EXPECT_FALSE(bar->Visible());
}

// An aligned tree gives room to its bar when the bar appears.
TEST_F(SkinTreeView, AlignedTreeMakesRoomForTheBar) {
  bar->SetAlign(alRight);
  tree->SetAlign(alClient);
  ProcessMessages();
  EXPECT_EQ(tree->Width(), form->ClientWidth());
  root->Expand(false);
  ProcessMessages();
  EXPECT_TRUE(bar->Visible());
  EXPECT_EQ(tree->Width(), form->ClientWidth() - bar->Width());
}

}  // namespace
