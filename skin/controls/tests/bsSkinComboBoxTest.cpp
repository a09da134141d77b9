// The skinned combo box: the choice and its events, keys, type-ahead, the drop-down's place,
// choosing with the mouse, auto-scroll and closing by cancel mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls/Forms.h"
#include "platform/stdctrls/Edit.h"
#include "platform/testkit/ControlsTestkit.h"
#include "skin/controls/bsSkinComboBox.h"
#include "skin/controls/bsSkinScrollBar.h"

using namespace pl;
using namespace skin;

namespace {

// Records every event of the combo box, Change included.
class TLoggedCombo : public TbsSkinComboBox {
 public:
  explicit TLoggedCombo(TComponent* AOwner) : TbsSkinComboBox(AOwner) {
    OnChange = [this](TObject*) { log.push_back("OnChange"); };
    OnClick = [this](TObject*) { log.push_back("OnClick"); };
    OnCloseUp = [this](TObject*) { log.push_back("OnCloseUp"); };
    OnDropDown = [this](TObject*) { log.push_back("OnDropDown"); };
  }
  std::vector<std::string> log;

 protected:
  void Change() override { log.push_back("Change"); }
};

using Log = std::vector<std::string>;

class SkinComboBox : public testkit::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    Application->CreateForm(&form);
    form->SetBorderStyle(bsNone);
    form->SetBounds(100, 100, 400, 300);
    form->Show();
    cb = TComponent::Create<TLoggedCombo>(form);
    cb->SetBounds(20, 20, 160, 20);
    cb->SetParent(form);
    ProcessMessages();
  }
  void Fill(int n) {
    for (int i = 0; i < n; ++i) cb->Items()->Add("视频 " + std::to_string(i));
  }
  // Screen point of a client point of the combo box.
  POINT At(int x, int y) { return cb->ClientToScreen(TPoint{x, y}); }
  POINT ButtonCentre() {
    const TRect r = cb->DropButton().R;
    return At((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  // Screen point in the middle of row `row` of the open list.
  POINT Row(int row) {
    TbsListBox* lb = cb->ListBox()->ListBox;
    const TRect r = lb->ItemRect(row);
    return lb->ClientToScreen(TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  }
  TForm* form = nullptr;
  TLoggedCombo* cb = nullptr;
};

TEST_F(SkinComboBox, ItemIndexCopiesTheItemAndAlwaysFiresClickAndChange) {
  Fill(3);
  cb->SetItemIndex(1);
  EXPECT_EQ(cb->Text(), "视频 1");
  EXPECT_EQ(cb->log, (Log{"OnChange", "OnClick", "Change"}));
  // The same index again: the text does not change, the other two still fire.
  cb->log.clear();
  cb->SetItemIndex(1);
  EXPECT_EQ(cb->log, (Log{"OnClick", "Change"}));
  // -1 clears the choice and keeps the text.
  cb->log.clear();
  cb->SetItemIndex(-1);
  EXPECT_EQ(cb->ItemIndex(), -1);
  EXPECT_EQ(cb->Text(), "视频 1");
  EXPECT_EQ(cb->log, (Log{"OnClick", "Change"}));
  // An index the list refuses leaves the choice and the text; the events still fire.
  cb->SetItemIndex(2);
  cb->log.clear();
  cb->SetItemIndex(7);
  EXPECT_EQ(cb->ItemIndex(), 2);
  EXPECT_EQ(cb->Text(), "视频 2");
  EXPECT_EQ(cb->log, (Log{"OnClick", "Change"}));
  // Text written by the program: OnChange only.
  cb->log.clear();
  cb->SetText("自定义");
  EXPECT_EQ(cb->log, (Log{"OnChange"}));
}

TEST_F(SkinComboBox, PageKeysMoveByDropDownCount) {
  struct Case {
    int items, index;
    WORD key;
    int expected;
  } cases[] = {
      {20, 10, VK_PRIOR, 1},   // DropDownCount + 1 rows up
      {20, 10, VK_NEXT, 17},   // DropDownCount - 1 rows down
      {20, 5, VK_PRIOR, 0},    // at least the first row
      {20, 15, VK_NEXT, 19},   // at most the last row
      {0, -1, VK_PRIOR, -1},   // empty: asks for row 0, nothing is chosen
      {0, -1, VK_NEXT, -1},
  };
  cb->SetFocus();
  for (const Case& c : cases) {
    cb->Items()->Clear();
    Fill(c.items);
    if (c.index >= 0) cb->SetItemIndex(c.index);
    cb->log.clear();
    testkit::KeyPress(c.key);
    EXPECT_EQ(cb->ItemIndex(), c.expected) << c.items << " items, from " << c.index << ", key " << c.key;
    EXPECT_NE(std::find(cb->log.begin(), cb->log.end(), "Change"), cb->log.end());
  }
  cb->SetDropDownCount(0);  // ignored
  EXPECT_EQ(cb->DropDownCount(), 8);
}

TEST_F(SkinComboBox, ArrowsAltAndTheListKeys) {
  Fill(5);
  cb->SetItemIndex(0);
  cb->SetFocus();
  cb->log.clear();
  testkit::KeyPress(VK_UP);  // nothing above the first row
  EXPECT_TRUE(cb->log.empty());
  testkit::KeyPress(VK_DOWN);
  EXPECT_EQ(cb->ItemIndex(), 1);
  EXPECT_EQ(cb->log, (Log{"OnChange", "OnClick", "Change"}));
  // Alt+Down opens, again does nothing, Alt+Up closes without a choice.
  cb->log.clear();
  testkit::KeyDown(VK_MENU);
  testkit::KeyPress(VK_DOWN);
  EXPECT_TRUE(cb->IsPopupVisible());
  testkit::KeyPress(VK_DOWN);
  EXPECT_TRUE(cb->IsPopupVisible());
  EXPECT_EQ(cb->log, (Log{"OnDropDown"}));
  testkit::KeyPress(VK_UP);
  testkit::KeyUp(VK_MENU);
  EXPECT_FALSE(cb->IsPopupVisible());
  EXPECT_EQ(cb->log, (Log{"OnDropDown", "OnCloseUp"}));
  // With the list open the keys choose at once; Esc then keeps the keyed choice.
  cb->DropDown();
  cb->log.clear();
  testkit::KeyPress(VK_DOWN);
  EXPECT_EQ(cb->Text(), "视频 2");
  testkit::KeyPress(VK_ESCAPE);
  EXPECT_FALSE(cb->IsPopupVisible());
  EXPECT_EQ(cb->ItemIndex(), 2);
  EXPECT_EQ(cb->log, (Log{"OnChange", "OnClick", "Change", "OnCloseUp"}));
  // The wheel: with events while closed, silently while open.
  cb->log.clear();
  testkit::Wheel(At(10, 10), -120);
  EXPECT_EQ(cb->ItemIndex(), 3);
  EXPECT_EQ(cb->log, (Log{"OnChange", "OnClick", "Change"}));
  cb->DropDown();
  cb->log.clear();
  testkit::Wheel(At(10, 10), 120);
  EXPECT_EQ(cb->ItemIndex(), 2);
  EXPECT_EQ(cb->Text(), "视频 3");
  EXPECT_TRUE(cb->log.empty());
  // Enter accepts the row the list shows.
  testkit::KeyPress(VK_RETURN);
  EXPECT_EQ(cb->Text(), "视频 2");
  EXPECT_EQ(cb->log, (Log{"OnChange", "OnClick", "Change", "OnCloseUp"}));
}

TEST_F(SkinComboBox, TypeAheadJoinsKeysWithinTheDelay) {
  for (const char* s : {"apple", "apricot", "banana", "avocado"}) cb->Items()->Add(s);
  cb->SetFocus();
  testkit::KeyPress('A');
  EXPECT_EQ(cb->ItemIndex(), 0);
  Advance(499);
  testkit::KeyPress('V');  // "av" from the first row
  EXPECT_EQ(cb->ItemIndex(), 3);
  Advance(500);
  testkit::KeyPress('A');  // a new search: the next "a" after the current row, wrapping
  EXPECT_EQ(cb->ItemIndex(), 0);
  Advance(600);
  testkit::KeyPress('A');
  EXPECT_EQ(cb->ItemIndex(), 1);
  // Without AutoComplete every key searches alone.
  cb->SetAutoComplete(false);
  testkit::KeyPress('B');
  testkit::KeyPress('A');
  EXPECT_EQ(cb->ItemIndex(), 3);
}

TEST_F(SkinComboBox, DropDownOpensBelowOrAboveOnTheWorkArea) {
  Fill(20);
  cb->SetItemIndex(0);
  cb->log.clear();
  cb->DropDown();
  TbsPopupListBox* pl = cb->ListBox();
  ASSERT_TRUE(cb->IsPopupVisible());
  EXPECT_EQ(cb->log, (Log{"OnDropDown"}));  // opening with row 0 moves through row 1 silently
  RECT r;
  GetWindowRect(pl->Handle(), &r);
  const POINT below = At(0, cb->Height());
  EXPECT_EQ(r.Left, below.X);
  EXPECT_EQ(r.Top, below.Y);
  EXPECT_EQ(r.Width(), cb->Width());
  EXPECT_EQ(pl->ListBox->Height() / pl->ListBox->ItemHeight(), 8);
  EXPECT_NE(pl->ScrollBar(), nullptr);
  EXPECT_EQ(GetWindowLong(pl->Handle(), GWL_STYLE) & (WS_POPUP | WS_CHILD), static_cast<LONG>(WS_POPUP));
  EXPECT_NE(GetWindowLong(pl->Handle(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
  cb->CloseUp(false);
  // Near the bottom of the work area (1040) the list opens above the control.
  form->SetTop(1040 - 60);
  cb->SetListBoxWidth(220);
  cb->DropDown();
  GetWindowRect(pl->Handle(), &r);
  const POINT top = At(0, 0);
  EXPECT_EQ(r.Bottom, top.Y);
  EXPECT_EQ(r.Width(), 220);
  cb->CloseUp(false);
  // A short list that fits still opens below.
  cb->Items()->Clear();
  Fill(1);
  form->SetTop(1040 - 80);
  cb->DropDown();
  GetWindowRect(pl->Handle(), &r);
  EXPECT_EQ(r.Top, At(0, cb->Height()).Y);
}

TEST_F(SkinComboBox, DragFromTheButtonOntoARowChoosesIt) {
  Fill(5);
  cb->SetItemIndex(0);
  cb->SetFocus();
  cb->log.clear();
  testkit::MouseMove(ButtonCentre());
  testkit::MouseDown(ButtonCentre());
  ASSERT_TRUE(cb->IsPopupVisible());
  testkit::MouseMove(Row(3));
  EXPECT_EQ(cb->ItemIndex(), 3);  // hover moves the list's row only
  EXPECT_EQ(cb->Text(), "视频 0");
  testkit::MouseUp(Row(3));
  EXPECT_FALSE(cb->IsPopupVisible());
  EXPECT_EQ(cb->Text(), "视频 3");
  EXPECT_EQ(cb->log, (Log{"OnDropDown", "OnChange", "OnClick", "Change", "OnCloseUp"}));
  // A click that never enters the list leaves it open; a second press closes it without a choice.
  cb->log.clear();
  testkit::Click(ButtonCentre());
  EXPECT_TRUE(cb->IsPopupVisible());
  testkit::MouseMove(Row(1));  // hover
  EXPECT_EQ(cb->ItemIndex(), 1);
  testkit::MouseDown(ButtonCentre());
  EXPECT_FALSE(cb->IsPopupVisible());
  testkit::MouseUp(ButtonCentre());
  EXPECT_EQ(cb->ItemIndex(), 3);
  EXPECT_EQ(cb->log, (Log{"OnDropDown", "OnCloseUp"}));
  // A click on a row of the open list chooses it; the focus stays on the combo box.
  cb->log.clear();
  testkit::Click(ButtonCentre());
  testkit::MouseMove(Row(4));
  testkit::Click(Row(4));
  EXPECT_FALSE(cb->IsPopupVisible());
  EXPECT_EQ(cb->Text(), "视频 4");
  EXPECT_TRUE(cb->Focused());
  EXPECT_EQ(GetCapture(), HWND());
  EXPECT_EQ(cb->log, (Log{"OnDropDown", "OnChange", "OnClick", "Change", "OnCloseUp"}));
}

TEST_F(SkinComboBox, HoldingBelowTheListScrollsEvery25ms) {
  Fill(20);
  cb->SetItemIndex(0);
  testkit::MouseMove(ButtonCentre());
  testkit::MouseDown(ButtonCentre());
  testkit::MouseMove(Row(2));
  ASSERT_EQ(cb->ItemIndex(), 2);
  TbsListBox* lb = cb->ListBox()->ListBox;
  const POINT below = lb->ClientToScreen(TPoint{10, lb->Height() + 15});
  testkit::MouseMove(below);
  Advance(25);
  EXPECT_EQ(cb->ItemIndex(), 3);
  // One row per tick (ticks do not pile up).
  for (int i = 0; i < 4; ++i) Advance(25);
  EXPECT_EQ(cb->ItemIndex(), 7);
  for (int i = 0; i < 30; ++i) Advance(25);
  EXPECT_EQ(cb->ItemIndex(), 19);  // stops at the last row
  EXPECT_EQ(cb->Text(), "视频 0");
  // Back over the rows the timer stops; releasing outside the list chooses nothing.
  testkit::MouseMove(Row(cb->ListBox()->TopIndex()));
  const int row = cb->ItemIndex();
  for (int i = 0; i < 4; ++i) Advance(25);
  EXPECT_EQ(cb->ItemIndex(), row);
  testkit::MouseUp(At(-50, -50));
  EXPECT_FALSE(cb->IsPopupVisible());
  EXPECT_EQ(cb->ItemIndex(), 0);
}

TEST_F(SkinComboBox, CancelModeClosesTheListUnlessItNamesItsOwnParts) {
  Fill(5);
  auto* other = TComponent::Create<TEdit>(form);
  other->SetBounds(20, 200, 100, 20);
  other->SetParent(form);
  cb->SetItemIndex(2);
  cb->SetFocus();
  cb->DropDown();
  cb->log.clear();
  cb->Perform(CM_CANCELMODE, 0, reinterpret_cast<LPARAM>(static_cast<TControl*>(cb->ListBox()->ListBox)));
  cb->Perform(CM_CANCELMODE, 0, reinterpret_cast<LPARAM>(static_cast<TControl*>(cb->ListBox())));
  EXPECT_TRUE(cb->IsPopupVisible());
  // Another control taking the focus closes it without a choice.
  cb->ListBox()->SetItemIndex(4);
  other->SetFocus();
  EXPECT_FALSE(cb->IsPopupVisible());
  EXPECT_EQ(cb->ItemIndex(), 2);
  EXPECT_EQ(cb->Text(), "视频 2");
  EXPECT_EQ(cb->log, (Log{"OnCloseUp"}));
  // Closed already: no event.
  cb->CloseUp(false);
  EXPECT_EQ(cb->log, (Log{"OnCloseUp"}));
  // An empty list never opens.
  cb->Items()->Clear();
  cb->DropDown();
  EXPECT_FALSE(cb->IsPopupVisible());
}

}  // namespace
