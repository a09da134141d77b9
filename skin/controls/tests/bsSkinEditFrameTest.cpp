// The skinned edit's frame: height from the font, client and button rectangles, the button's
// click, the skin element and the skin's interface texts in the context menu, the field's colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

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

// A dark skin: the test skin's edit with a charcoal field (another one while active) and light
// text.
constexpr TColor kDarkField = testskin::Rgb(0x1E, 0x1F, 0x22), kDarkActiveField = testskin::Rgb(0x26, 0x28, 0x2E),
                 kLightText = testskin::Rgb(0xE6, 0xE6, 0xE6);

TbsSkinData* MakeDarkSkin(TComponent* Owner) {
  TbsSkinData* sd = testskin::MakeSkin(Owner);
  testskin::AddEditElements(sd);
  auto* e = dynamic_cast<TbsDataSkinEditControl*>(sd->CtrlList[sd->GetControlIndex("edit")].get());
  TCanvas* c = sd->FActivePictures[e->PictureIndex]->Canvas();
  for (auto [cell, colour] : {std::pair{testskin::kEdit, kDarkField}, std::pair{testskin::kEditActive, kDarkActiveField}}) {
    c->Brush()->SetColor(colour);
    c->FillRect(TRect{cell.Left + e->ClRect.Left, cell.Top + e->ClRect.Top, cell.Left + e->ClRect.Right,
                      cell.Top + e->ClRect.Bottom});
  }
  e->FontColor = e->ActiveFontColor = kLightText;
  return sd;
}

std::int64_t Rgb24(TColor C) {
  const COLORREF c = ColorToRGB(C);
  return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

// The whole text area in every state shows the skin's field (and the text in the skin's light
// colour), read-only included; without a skin, DefaultColor.
TEST_F(SkinEditFrame, FieldTakesTheSkinsColourInEveryState) {
  TbsSkinData* dark = MakeDarkSkin(form);
  const struct {
    const char* state;
    bool skinned;
    std::function<void(TbsSkinEdit*)> apply;
    TColor field;
    bool lightText;
  } cases[] = {
      {"normal", true, [](TbsSkinEdit*) {}, kDarkField, true},
      {"read-only", true, [](TbsSkinEdit* e) { e->SetReadOnly(true); }, kDarkField, true},
      {"read-only, focused", true, [](TbsSkinEdit* e) { e->SetReadOnly(true); e->SetFocus(); }, kDarkActiveField, true},
      {"focused", true, [](TbsSkinEdit* e) { e->SetFocus(); }, kDarkActiveField, true},
      {"hovered", true,
       [](TbsSkinEdit* e) {
         const TPoint p = e->ClientToScreen({e->ClientWidth() / 2, e->ClientHeight() / 2});
         testkit::MouseMove({p.X, p.Y});
         EXPECT_TRUE(e->MouseIn());
       },
       kDarkActiveField, true},
      {"hover left", true,
       [](TbsSkinEdit* e) {
         const TPoint p = e->ClientToScreen({e->ClientWidth() / 2, e->ClientHeight() / 2});
         testkit::MouseMove({p.X, p.Y});
         testkit::MouseMove({p.X, p.Y + 60});
         ProcessMessages();
         EXPECT_FALSE(e->MouseIn());
       },
       kDarkField, true},
      {"disabled", true, [](TbsSkinEdit* e) { e->SetEnabled(false); }, kDarkField, false},
      {"button mode", true, [](TbsSkinEdit* e) { e->SetButtonMode(true); }, kDarkField, true},
      {"text changed", true, [](TbsSkinEdit* e) { e->SetText("/home/用户/视频/输出"); }, kDarkField, true},
      {"skin re-applied", true, [](TbsSkinEdit* e) { e->ChangeSkinData(); }, kDarkField, true},
      {"default look", false, [](TbsSkinEdit* e) { e->SetDefaultColor(kDarkField); }, kDarkField, false},
      {"default look, read-only", false,
       [](TbsSkinEdit* e) { e->SetReadOnly(true); e->SetDefaultColor(clWindow); }, clWindow, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    auto* e = TComponent::Create<TbsSkinEdit>(form);
    e->SetBounds(20, 100, 200, 22);
    e->SetParent(form);
    e->SetText("D:/视频/输出");
    e->SetSkinData(c.skinned ? dark : nullptr);
    ProcessMessages();
    c.apply(e);
    ProcessMessages();
    const TRect r = e->EditRect();
    ASSERT_GT(r.Width(), 20);
    // The corners of the text area and a point right of the text.
    for (TPoint p : {TPoint{r.Left, r.Top}, TPoint{r.Left, r.Bottom - 1}, TPoint{r.Right - 1, r.Top},
                     TPoint{r.Right - 1, r.Bottom - 1}, TPoint{r.Right - 4, (r.Top + r.Bottom) / 2}})
      EXPECT_EQ(testkit::GrabPixel(e->Handle(), p.X, p.Y), Rgb24(c.field)) << "at " << p.X << ", " << p.Y;
    if (c.lightText) {
      int lightest = 0;
      for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Left + 60; ++x) {
          const std::int64_t px = testkit::GrabPixel(e->Handle(), x, y);
          lightest = std::max<int>(lightest, static_cast<int>((px >> 8) & 0xFF));
        }
      EXPECT_GE(lightest, 0xC0) << "light text on the dark field";
    }
    form->SetFocus();
    testkit::MouseMove({0, 0});
    delete e;
    ProcessMessages();
  }
}

}  // namespace
