// The skinned tree view's own item drawing, read back from the window.
#include <gtest/gtest.h>

#include "platform/controls/Forms.h"
#include "platform/gfx/ImageList.h"
#include "platform/testkit/ControlsTestkit.h"
#include "platform/testkit/GrabKit.h"
#include "platform/win/NonClient.h"
#include "skin/controls/bsSkinTreeView.h"
#include "skin/controls/tests/EditTestSkin.h"
#include "skin/controls/tests/TestListSkin.h"
#include "skin/core/bsSkinImage.h"

using namespace pl;
using namespace skin;

namespace {

class SkinTreeViewDraw : public testkit::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    Application->CreateForm(&form);
    form->SetBorderStyle(bsNone);
    form->SetBounds(10, 10, 300, 300);
    form->Show();
    sd = testskin::MakeSkin(form);
    testskin::AddEditElements(sd);  // "listbox"
    auto e = std::make_unique<TbsDataSkinTreeView>("treeview");
    e->FontColor = testskin::kListText;
    e->BGColor = testskin::kListBG;
    e->FontHeight = 12;
    sd->CtrlList.push_back(std::move(e));
    tree = TComponent::Create<TbsSkinTreeView>(form);
    tree->SetBounds(0, 0, 240, 200);
    tree->SetParent(form);
    video = tree->Items()->Add(nullptr, "视频");
    for (int i = 0; i < 3; ++i) tree->Items()->AddChild(video, String("配置 ") + String(std::to_string(i)));
    audio = tree->Items()->Add(nullptr, "音频");
    tree->Items()->AddChild(audio, "MP3");
    tree->SetSkinData(sd);
    tree->SetDrawSkin(true);
  }
  void Paint() {
    tree->Repaint();
    ProcessMessages();
  }
  std::int64_t At(int x, int y) { return testkit::GrabPixel(tree->Handle(), x, y); }
  // The centre of a node's button column and row.
  void Centre(TTreeNode* n, int& x, int& m) {
    const TRect r = n->DisplayRect(false);
    x = n->Level() * tree->Indent() + tree->Indent() / 2;
    m = r.Top + r.Height() / 2;
  }
  TForm* form = nullptr;
  TbsSkinData* sd = nullptr;
  TbsSkinTreeView* tree = nullptr;
  TTreeNode *video = nullptr, *audio = nullptr;
};

// The selected node's label takes the focused row skin while the tree has the focus.
TEST_F(SkinTreeViewDraw, SelectedNodeFromTheListBoxSkin) {
  video->Expand(false);
  tree->SetSelected(video->Item(1));
  tree->SetFocus();
  Paint();
  ASSERT_TRUE(tree->Focused());
  const TRect t = video->Item(1)->DisplayRect(true);
  const auto* row = dynamic_cast<const TbsDataSkinListBox*>(sd->CtrlList[sd->GetControlIndex("listbox")].get());
  TBitmap want;
  want.SetSize(t.Width(), t.Height());
  DrawSkinImageSizeTo(&want, sd->ActivePicture(row->PictureIndex), testskin::kRowFocus, row->ItemTextRect, true);
  EXPECT_EQ(At(t.Right - 1, t.Top + t.Height() / 2), testkit::PixelRgb(want.Canvas()->Pixels(t.Width() - 1, t.Height() / 2)));
  // An unselected label stays on the background.
  const TRect u = video->Item(2)->DisplayRect(true);
  EXPECT_EQ(At(u.Right - 1, u.Top + u.Height() / 2), testkit::PixelRgb(testskin::kListBG));
}

// A collapsed node's button shows a plus, an expanded one a minus; the frame is in the button
// colour and the lines join the siblings.
TEST_F(SkinTreeViewDraw, ButtonsAndLines) {
  Paint();
  int x = 0, m = 0;
  Centre(video, x, m);
  const int s = tree->ButtonSize(), c = x - 1;
  ASSERT_EQ(s, 5);
  EXPECT_EQ(At(x - s, m - 1), testkit::PixelRgb(tree->ButtonColor()));
  EXPECT_EQ(At(c, m - s + 2), testkit::PixelRgb(testskin::kListText));  // the plus's upright
  EXPECT_EQ(At(x - s + 2, m - 1), testkit::PixelRgb(testskin::kListText));
  video->Expand(false);
  Paint();
  EXPECT_EQ(At(c, m - s + 2), testkit::PixelRgb(testskin::kListBG));  // only the minus
  // The first root has no line above; the line below runs on to its next sibling.
  EXPECT_EQ(At(c, video->DisplayRect(false).Top + 1), testkit::PixelRgb(testskin::kListBG));
  EXPECT_EQ(At(c, video->DisplayRect(false).Bottom - 1), testkit::PixelRgb(tree->LineColor()));
  // A child with a next sibling: its own line through the row, the parent's line beside it.
  TTreeNode* child = video->Item(0);
  int cx = 0, cm = 0;
  Centre(child, cx, cm);
  const TRect cr = child->DisplayRect(false);
  EXPECT_EQ(At(cx - 1, cr.Top + 1), testkit::PixelRgb(tree->LineColor()));
  EXPECT_EQ(At(cx - 1, cr.Bottom - 1), testkit::PixelRgb(tree->LineColor()));
  EXPECT_EQ(At(cx - tree->Indent() - 1, cr.Top + 1), testkit::PixelRgb(tree->LineColor()));
  // The horizontal line is opaque where it starts and fades out towards the label.
  EXPECT_EQ(At(cx, cm - 1), testkit::PixelRgb(tree->LineColor()));
  EXPECT_NE(At(cr.Left + child->Level() * tree->Indent() + tree->Indent() - 1, cm - 1), testkit::PixelRgb(tree->LineColor()));
}

// With a button image list the button is its image (collapsed, expanded) in a square of the
// list's size; an index outside the list draws no image.
TEST_F(SkinTreeViewDraw, ButtonImageList) {
  auto* buttons = TComponent::Create<TImageList>(form);
  buttons->SetWidth(10);
  buttons->SetHeight(10);
  for (TColor c : {clRed, clLime}) {
    TBitmap b;
    b.SetSize(10, 10);
    b.Canvas()->Brush()->SetColor(c);
    b.Canvas()->FillRect({0, 0, 10, 10});
    buttons->Add(&b, nullptr);
  }
  tree->SetButtonImageList(buttons);
  Paint();
  int x = 0, m = 0;
  Centre(audio, x, m);
  EXPECT_EQ(tree->ButtonSize(), 5);
  EXPECT_EQ(At(x - 3, m - 3), testkit::PixelRgb(clRed));
  audio->Expand(false);
  Paint();
  EXPECT_EQ(At(x - 3, m - 3), testkit::PixelRgb(clLime));
  tree->ButtonExpandImageIndex = 7;
  Paint();
  EXPECT_EQ(At(x - 3, m - 3), testkit::PixelRgb(testskin::kListBG));
}

// Lines shorter than two pixels (no indent) have no half to fade over: drawn whole, no fault.
TEST_F(SkinTreeViewDraw, NoIndentPaintsWithoutFault) {
  for (int indent : {0, 1, 2}) {
    tree->SetIndent(indent);
    video->Expand(false);
    Paint();
  }
  EXPECT_TRUE(tree->HandleAllocated());
}

// Without the item element the native drawing stays: the platform's highlight.
TEST_F(SkinTreeViewDraw, NativeDrawingWithoutTheItemElement) {
  tree->ItemSkinDataName = "none";
  tree->SetSelected(video);
  tree->SetFocus();
  Paint();
  const TRect t = video->DisplayRect(true);
  EXPECT_EQ(At(t.Right - 2, t.Top + t.Height() / 2), testkit::PixelRgb(clHighlight));
}

}  // namespace
