// The skinned edit's frame: height from the font, client and button rectangles, the button's
// click, the skin element and the skin's interface texts in the context menu.
#include <gtest/gtest.h>

#include "platform/controls/Forms.h"
#include "platform/testkit/ControlsTestkit.h"
#include "skin/controls/bsSkinEdit.h"
#include "skin/controls/tests/EditTestSkin.h"
#include "skin/core/bsSkinStrings.h"

using namespace pl;
using namespace skin;

namespace {

class SkinEditFrame : public testkit::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    Application->CreateForm(&form);
    form->SetBorderStyle(bsNone);
    form->SetBounds(10, 10, 400, 200);
    form->Show();
    edit = TComponent::Create<TbsSkinEdit>(form);
    edit->SetBounds(20, 20, 200, 50);
    edit->SetParent(form);
    edit->SetText("D:/视频/输出");
    ProcessMessages();
  }
  int FontHeight() {
    TBitmap b;
    b.SetSize(1, 1);
    b.Canvas()->Font()->Assign(edit->Font());
    return b.Canvas()->TextHeight("Wq");
  }
  POINT Screen(TPoint window) {
    RECT wr;
    GetWindowRect(edit->Handle(), &wr);
    return TPoint{wr.Left + window.X, wr.Top + window.Y};
  }
  TForm* form = nullptr;
  TbsSkinEdit* edit = nullptr;
};

TEST_F(SkinEditFrame, DefaultLookHeightClientAndButton) {
  const int h = FontHeight() + 6;
  EXPECT_EQ(edit->Height(), h);  // the requested 50 is overridden
  EXPECT_EQ(edit->EditRect(), (TRect{2, 2, 198, h - 2}));
  EXPECT_EQ(edit->ClientWidth(), 196);
  edit->SetButtonMode(true);
  EXPECT_EQ(edit->ButtonRect(), (TRect{200 - h, 0, 200, h}));
  EXPECT_EQ(edit->EditRect().Right, 200 - h - 2);
  EXPECT_EQ(edit->ClientWidth(), 200 - h - 4);
  // Aligned to the client the height is the layout's.
  edit->SetAlign(alClient);
  EXPECT_EQ(edit->Height(), form->ClientHeight());
}

TEST_F(SkinEditFrame, ButtonClicksOnlyOnPressAndReleaseOnIt) {
  edit->SetButtonMode(true);
  int clicks = 0;
  edit->OnButtonClick = [&](TObject*) { ++clicks; };
  const TRect b = edit->ButtonRect();
  const TPoint onButton{(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2}, onText{20, 8};
  testkit::MouseMove(Screen(onButton));
  testkit::Click(Screen(onButton));
  EXPECT_EQ(clicks, 1);
  // Pressed on the button, released over the text: nothing.
  testkit::MouseDown(Screen(onButton));
  testkit::MouseMove(Screen(onText));
  testkit::MouseUp(Screen(onText));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(edit->Text(), "D:/视频/输出");
}

TEST_F(SkinEditFrame, SkinElementGivesTheFrameAndTheMenuTexts) {
  TbsSkinData* sd = testskin::MakeSkin(form);
  testskin::AddEditElements(sd);
  auto* strings = TComponent::Create<TbsResourceStrData>(form);
  TStringList lines;
  lines.Add("EDIT_COPY=复制");
  lines.Add("EDIT_SELECTALL=全选");
  strings->SetResStrings(&lines);
  sd->SetResourceStrData(strings);
  edit->SetSkinData(sd);
  EXPECT_NE(edit->SkinIndex(), -1);
  EXPECT_EQ(edit->EditRect(), (TRect{3, 3, 197, edit->Height() - 3}));
  // The frame's corner pixel comes from the picture (the background the corners blend into).
  const std::int64_t bg = 0xF4F6F9;
  EXPECT_EQ(testkit::GrabPixel(edit->Handle(), 0, 0), bg);

  SendMessage(edit->Handle(), WM_CONTEXTMENU, edit->Handle().Value(), MAKELONG(-1, -1));
  ASSERT_EQ(Tracker().requests.size(), 1u);
  EXPECT_EQ(testkit::FakeMenuTracker::Texts(Tracker().requests[0].items),
            (std::vector<String>{"Undo", "-", "Cut", "复制", "Paste", "Delete", "-", "全选"}));

  // An element of another kind counts as none: the default look.
  edit->SetSkinDataName("label");
  edit->ChangeSkinData();
  EXPECT_EQ(edit->SkinIndex(), -1);
}

}  // namespace
