// The combo box's edit style: one inner edit, its text kept with Text, list keys typed into it and
// completion of the typed text after a pause.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls/Forms.h"
#include "platform/testkit/ControlsTestkit.h"
#include "skin/controls/bsSkinButton.h"
#include "skin/controls/bsSkinComboBox.h"
#include "skin/controls/bsSkinEdit.h"

using namespace pl;
using namespace skin;

namespace {

using Log = std::vector<std::string>;

class TLoggedEditCombo : public TbsSkinComboBox {
 public:
  explicit TLoggedEditCombo(TComponent* AOwner) : TbsSkinComboBox(AOwner) {
    OnChange = [this](TObject*) { log.push_back("OnChange"); };
    OnClick = [this](TObject*) { log.push_back("OnClick"); };
  }
  Log log;

 protected:
  void Change() override { log.push_back("Change"); }
};

class SkinComboBoxEdit : public testkit::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    Application->CreateForm(&form);
    form->SetBorderStyle(bsNone);
    form->SetBounds(100, 100, 400, 300);
    form->Show();
    cb = TComponent::Create<TLoggedEditCombo>(form);
    cb->SetBounds(20, 20, 160, 20);
    cb->SetParent(form);
    for (const char* s : {"apple", "apricot", "banana"}) cb->Items()->Add(s);
    ProcessMessages();
  }
  TForm* form = nullptr;
  TLoggedEditCombo* cb = nullptr;
};

TEST_F(SkinComboBoxEdit, OneEditFollowsTheStyleAndTheText) {
  EXPECT_EQ(cb->Edit(), nullptr);
  EXPECT_EQ(cb->SelStart(), 0);
  EXPECT_EQ(cb->SelLength(), 0);
  cb->SetSelStart(3);  // no edit: nothing happens
  cb->SetItemIndex(2);
  cb->SetStyle(bscbEditStyle);
  TbsCustomEdit* e = cb->Edit();
  ASSERT_NE(e, nullptr);
  cb->SetStyle(bscbEditStyle);  // again: the same edit, the tab stop stays on it
  EXPECT_EQ(cb->Edit(), e);
  int edits = 0;
  for (int i = 0; i < cb->ControlCount(); ++i) edits += dynamic_cast<TbsCustomEdit*>(cb->Controls(i)) ? 1 : 0;
  EXPECT_EQ(edits, 1);
  EXPECT_EQ(e->Text(), "banana");
  EXPECT_TRUE(e->TabStop());
  EXPECT_FALSE(cb->TabStop());
  // The edit covers the item area, centred in it.
  EXPECT_EQ(e->Left(), cb->ItemArea().R.Left);
  EXPECT_EQ(e->Width(), cb->ItemArea().R.Width());
  // Text written by the program reaches the edit; the list's choice reaches both.
  cb->SetText("自定义文件名");
  EXPECT_EQ(e->Text(), "自定义文件名");
  cb->SetItemIndex(0);
  EXPECT_EQ(e->Text(), "apple");
  // Back to the fixed style: the edit goes, the tab stop comes back.
  cb->SetStyle(bscbFixedStyle);
  EXPECT_EQ(cb->Edit(), nullptr);
  EXPECT_TRUE(cb->TabStop());
}

TEST_F(SkinComboBoxEdit, TypingCompletesAfterAPause) {
  cb->SetStyle(bscbEditStyle);
  TbsCustomEdit* e = cb->Edit();
  e->SetFocus();
  cb->log.clear();
  // The first release completes a one-letter text with the next match after the current row.
  testkit::KeyPress('A');
  EXPECT_EQ(cb->log.front(), "OnChange");
  EXPECT_EQ(cb->log[1], "Change");  // a text typed into the edit: OnChange, then Change
  EXPECT_EQ(cb->Text(), "apricot");
  EXPECT_EQ(e->SelStart(), 1);
  EXPECT_EQ(e->SelLength(), 6);
  // "p" replaces the completed tail; its release comes within 200 ms: no completion.
  testkit::KeyPress('P');
  EXPECT_EQ(cb->Text(), "ap");
  EXPECT_EQ(cb->ItemIndex(), 0);  // each change selects the first row beginning with the text
  EXPECT_EQ(e->SelLength(), 0);
  // A release more than 200 ms after the last completion completes from the first row.
  Advance(201);
  testkit::KeyUp('P');
  EXPECT_EQ(cb->Text(), "apple");
  EXPECT_EQ(cb->ItemIndex(), 0);
  EXPECT_EQ(e->SelStart(), 2);
  EXPECT_EQ(e->SelLength(), 3);
  // Without AutoComplete typing only scrolls the list.
  cb->SetAutoComplete(false);
  cb->SetItemIndex(2);
  e->SelectAll();
  Advance(300);
  testkit::KeyPress('A');
  EXPECT_EQ(cb->Text(), "a");
  EXPECT_EQ(cb->ItemIndex(), 2);
}

TEST_F(SkinComboBoxEdit, InputMethodCharsetDropsTheCompletedTailOnRelease) {
  cb->DefaultFont()->SetCharset(134);
  cb->SetStyle(bscbEditStyle);
  TbsCustomEdit* e = cb->Edit();
  e->SetFocus();
  testkit::KeyPress('A');
  ASSERT_EQ(cb->Text(), "apricot");
  ASSERT_EQ(e->SelLength(), 6);
  // Backspace and Delete releases keep the selection; any other release deletes it first.
  testkit::KeyUp(VK_BACK);
  EXPECT_EQ(cb->Text(), "apricot");
  testkit::KeyUp(VK_DELETE);
  EXPECT_EQ(cb->Text(), "apricot");
  testkit::KeyUp(VK_SHIFT);
  EXPECT_EQ(cb->Text(), "a");
}

TEST_F(SkinComboBoxEdit, ArrowsInTheEditStepThroughTheItems) {
  cb->SetStyle(bscbEditStyle);
  cb->SetItemIndex(0);
  cb->Edit()->SetFocus();
  cb->log.clear();
  testkit::KeyPress(VK_UP);  // nothing above the first row
  EXPECT_TRUE(cb->log.empty());
  testkit::KeyPress(VK_DOWN);
  EXPECT_EQ(cb->Text(), "apricot");
  EXPECT_EQ(cb->Edit()->SelLength(), 7);
  EXPECT_EQ(cb->log, (Log{"OnChange", "OnClick"}));
  testkit::KeyPress(VK_DOWN);
  cb->log.clear();
  testkit::KeyPress(VK_DOWN);  // nothing below the last row
  EXPECT_TRUE(cb->log.empty());
  EXPECT_EQ(cb->ItemIndex(), 2);
  // With the list open too the arrows take the row at once; Page keys move the list's row only.
  cb->DropDown();
  ASSERT_TRUE(cb->IsPopupVisible());
  testkit::KeyPress(VK_UP);
  testkit::KeyPress(VK_UP);
  EXPECT_EQ(cb->ItemIndex(), 0);
  EXPECT_EQ(cb->Text(), "apple");
  testkit::KeyPress(VK_RETURN);
  EXPECT_FALSE(cb->IsPopupVisible());
  EXPECT_EQ(cb->Text(), "apple");
  // A dialog's Cancel button does not see the Esc that closes the list.
  auto* cancel = TComponent::Create<TbsSkinButton>(form);
  cancel->SetParent(form);
  cancel->SetBounds(20, 200, 80, 24);
  cancel->SetCancel(true);
  int cancelled = 0;
  cancel->OnClick = [&](TObject*) { ++cancelled; };
  cb->DropDown();
  testkit::KeyPress(VK_NEXT);
  EXPECT_EQ(cb->ItemIndex(), 2);
  testkit::KeyPress(VK_ESCAPE);
  EXPECT_EQ(cancelled, 0);
  EXPECT_FALSE(cb->IsPopupVisible());
  EXPECT_EQ(cb->ItemIndex(), 0);
  EXPECT_EQ(cb->Text(), "apple");
}

}  // namespace
