// The skinned edit base (read-only filter, dialog keys, context menu) and the numeric edit.
#include <gtest/gtest.h>

#include <functional>

#include "platform/controls/Forms.h"
#include "platform/testkit/ControlsTestkit.h"
#include "platform/win/Clipboard.h"
#include "platform/win/Input.h"
#include "skin/controls/bsSkinEdit.h"

using namespace pl;
using namespace skin;

namespace {

class TCountingNumEdit : public TbsSkinNumEdit {
 public:
  PL_CLASS(TCountingNumEdit, TbsSkinNumEdit)
  using TbsSkinNumEdit::TbsSkinNumEdit;
  int Beeps = 0;

 protected:
  void MessageBeep() override { ++Beeps; }
};

class SkinEdit : public testkit::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    Application->CreateForm(&form);
    form->SetBorderStyle(bsNone);
    form->SetBounds(10, 10, 300, 200);
    form->Show();
    formProc = form->WindowProc;
    form->WindowProc = [this](TMessage& m) {
      if (m.Msg == CM_DIALOGKEY) dialogKeys.push_back(m.WParam);
      formProc(m);
    };
  }
  void TearDown() override {
    if (form) form->WindowProc = formProc;
    ControlTest::TearDown();
  }
  template <class T>
  T* Make(const String& text) {
    auto* e = TComponent::Create<T>(form);
    e->SetBounds(10, 10, 200, 22);
    e->SetParent(form);
    e->SetText(text);
    e->SetFocus();
    ProcessMessages();
    return e;
  }
  static void Chord(WORD modifier, WORD vk) {
    testkit::KeyDown(modifier);
    testkit::KeyPress(vk);
    testkit::KeyUp(modifier);
  }
  TForm* form = nullptr;
  TWndMethod formProc;
  std::vector<WPARAM> dialogKeys;
};

TEST_F(SkinEdit, ReadOnlyRefusesEveryModifyingPathButKeepsCopyAndDialogKeys) {
  auto* edit = Make<TbsCustomEdit>("D:/输出/视频");
  edit->SetReadOnly(true);
  Clipboard()->SetAsText("粘贴");
  int changes = 0;
  edit->OnChange = [&](TObject*) { ++changes; };
  std::vector<char32_t> pressed;
  edit->OnKeyPress = [&](TObject*, char32_t& k) { pressed.push_back(k); };
  SendMessage(edit->Handle(), EM_SETSEL, 3, 5);
  const HWND h = edit->Handle();
  const std::vector<std::pair<const char*, std::function<void()>>> paths = {
      {"typing", [] { testkit::KeyPress('A'); }},
      {"input method", [] { testkit::TypeText("输入"); }},
      {"Backspace", [] { testkit::KeyPress(VK_BACK); }},
      {"Delete", [] { testkit::KeyPress(VK_DELETE); }},
      {"Ctrl+V", [] { Chord(VK_CONTROL, 'V'); }},
      {"Ctrl+X", [] { Chord(VK_CONTROL, 'X'); }},
      {"Ctrl+Z", [] { Chord(VK_CONTROL, 'Z'); }},
      {"Shift+Ins", [] { Chord(VK_SHIFT, VK_INSERT); }},
      {"Shift+Del", [] { Chord(VK_SHIFT, VK_DELETE); }},
      {"WM_PASTE", [h] { SendMessage(h, WM_PASTE); }},
      {"WM_CUT", [h] { SendMessage(h, WM_CUT); }},
      {"WM_CLEAR", [h] { SendMessage(h, WM_CLEAR); }},
      {"WM_UNDO", [h] { SendMessage(h, WM_UNDO); }},
      {"Cut()", [edit] { edit->Cut(); }},
      {"Paste()", [edit] { edit->Paste(); }},
  };
  for (const auto& [name, run] : paths) {
    run();
    ProcessMessages();
    EXPECT_EQ(edit->Text(), "D:/输出/视频") << name;
    EXPECT_EQ(Clipboard()->AsText(), "粘贴") << name;
  }
  EXPECT_EQ(changes, 0);
  // The platform edit itself stays writable: the filter is the control's own.
  EXPECT_FALSE(edit->TCustomEdit::ReadOnly());
  // Ctrl+C and Ctrl+Ins copy; the caret still moves.
  Chord(VK_CONTROL, 'C');
  EXPECT_EQ(Clipboard()->AsText(), "输出");
  Clipboard()->SetAsText("");
  Chord(VK_CONTROL, VK_INSERT);
  EXPECT_EQ(Clipboard()->AsText(), "输出");
  testkit::KeyPress(VK_HOME);
  EXPECT_EQ(edit->SelStart(), 0);
  // Enter and Esc reach OnKeyPress and the form, never the text.
  pressed.clear();
  testkit::KeyPress(VK_RETURN);
  testkit::KeyPress(VK_ESCAPE);
  EXPECT_EQ(pressed, (std::vector<char32_t>{13, 27}));
  EXPECT_EQ(dialogKeys, (std::vector<WPARAM>{13, 27}));
  EXPECT_EQ(edit->Text(), "D:/输出/视频");
  // Writable again, the same paths edit.
  edit->SetReadOnly(false);
  Clipboard()->SetAsText("新");
  testkit::KeyPress(VK_END);
  Chord(VK_SHIFT, VK_INSERT);
  testkit::TypeText("库");
  EXPECT_EQ(edit->Text(), "D:/输出/视频新库");
}

TEST_F(SkinEdit, EnterNeverBreaksTheLineOfTheMultiLineWindow) {
  auto* edit = Make<TbsCustomEdit>("ab");
  EXPECT_NE(GetWindowLong(edit->Handle(), GWL_STYLE) & ES_MULTILINE, 0);
  testkit::KeyPress(VK_END);
  testkit::KeyPress(VK_RETURN);
  testkit::TypeText("c");
  EXPECT_EQ(edit->Text(), "abc");
  EXPECT_EQ(dialogKeys, (std::vector<WPARAM>{13}));
}

TEST_F(SkinEdit, ContextMenuHasTheEightItemsEnabledByTheEditState) {
  auto* edit = Make<TbsCustomEdit>("视频");
  Clipboard()->SetAsText("");
  using Texts = std::vector<String>;
  const Texts expected = {"Undo", "-", "Cut", "Copy", "Paste", "Delete", "-", "Select All"};
  struct Case {
    const char* name;
    std::function<void()> prepare;
    bool readOnly;
    std::vector<bool> enabled;  // Undo, Cut, Copy, Paste, Delete, Select All
  };
  const std::vector<Case> cases = {
      {"caret at 0", [edit] { edit->SetSelStart(0); edit->SetSelLength(0); }, false,
       {false, false, false, false, false, true}},
      {"all selected", [edit] { edit->SelectAll(); }, false, {false, true, true, false, true, false}},
      {"clipboard text", [edit] { Clipboard()->SetAsText("x"); edit->SetSelStart(1); edit->SetSelLength(1); },
       false, {false, true, true, true, true, true}},
      {"read-only", [edit] { edit->SetSelStart(1); edit->SetSelLength(1); }, true,
       {false, false, true, false, false, true}},
      {"empty text", [edit] { edit->SetText(""); }, false, {false, false, false, true, false, false}},
  };
  for (const Case& c : cases) {
    c.prepare();
    edit->SetReadOnly(c.readOnly);
    Tracker().requests.clear();
    SendMessage(edit->Handle(), WM_CONTEXTMENU, edit->Handle().Value(), MAKELONG(-1, -1));
    ASSERT_EQ(Tracker().requests.size(), 1u) << c.name;
    const auto& items = Tracker().requests[0].items;
    EXPECT_EQ(testkit::FakeMenuTracker::Texts(items), expected) << c.name;
    const int plain[6] = {0, 2, 3, 4, 5, 7};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(items[plain[i]].enabled, c.enabled[i]) << c.name << " " << i;
    // The keyboard's request opens at the centre.
    const TPoint o = edit->ClientToScreen(TPoint{0, 0});
    EXPECT_EQ(Tracker().requests[0].point.X, o.X + 100) << c.name;
    EXPECT_EQ(Tracker().requests[0].point.Y, o.Y + 11) << c.name;
  }
  // A right click left of the primary monitor opens where it was made.
  Tracker().requests.clear();
  SendMessage(edit->Handle(), WM_CONTEXTMENU, edit->Handle().Value(), MAKELONG(-300, 40));
  ASSERT_EQ(Tracker().requests.size(), 1u);
  EXPECT_EQ(Tracker().requests[0].point.X, -300);
  EXPECT_EQ(Tracker().requests[0].point.Y, 40);
}

TEST_F(SkinEdit, ContextMenuCommandsRunAndAnAssignedPopupMenuWins) {
  auto* edit = Make<TbsCustomEdit>("转换");
  edit->SelectAll();
  Tracker().onTrack = [](const MenuTrackRequest& r) { return testkit::FakeMenuTracker::IdOf(r.items, "Cut"); };
  SendMessage(edit->Handle(), WM_CONTEXTMENU, edit->Handle().Value(), MAKELONG(-1, -1));
  EXPECT_EQ(edit->Text(), "");
  EXPECT_EQ(Clipboard()->AsText(), "转换");
  // The menu that ran the command is freed only after it has returned.
  ASSERT_NE(edit->SysPopupMenu(), nullptr);
  SendMessage(edit->Handle(), WM_BSMENUCOMMANDDONE, 0, 0);
  EXPECT_NE(edit->SysPopupMenu(), nullptr);
  ProcessMessages();
  EXPECT_EQ(edit->SysPopupMenu(), nullptr);

  auto* own = TComponent::Create<TPopupMenu>(form);
  auto* item = TComponent::Create<TMenuItem>(own);
  item->SetCaption("自定义");
  own->Items()->Add(item);
  edit->SetPopupMenu(own);
  Tracker().onTrack = nullptr;
  Tracker().requests.clear();
  SendMessage(edit->Handle(), WM_CONTEXTMENU, edit->Handle().Value(), MAKELONG(50, 60));
  ASSERT_EQ(Tracker().requests.size(), 1u);
  EXPECT_EQ(testkit::FakeMenuTracker::Texts(Tracker().requests[0].items), std::vector<String>{"自定义"});
  EXPECT_EQ(edit->SysPopupMenu(), nullptr);
}

TEST_F(SkinEdit, NumEditFiltersTypedAndCommittedCharacters) {
  auto* edit = Make<TCountingNumEdit>("");
  testkit::KeyPress('1');
  testkit::KeyPress('2');
  testkit::KeyPress('A');
  EXPECT_EQ(edit->Text(), "12");
  EXPECT_EQ(edit->Beeps, 1);
  // Input-method commits go through the same filter: ideographs and full-width digits are refused.
  testkit::TypeText("三４5");
  EXPECT_EQ(edit->Text(), "125");
  EXPECT_EQ(edit->Beeps, 3);

  struct Case {
    const char* name;
    const char* text;
    int selStart, selLength;
    bool isFloat, editorEnabled;
    char32_t key;
    bool valid;
  };
  const Case cases[] = {
      {"minus at 0", "5", 0, 0, false, true, U'-', true},
      {"second minus at 0", "-5", 0, 0, false, true, U'-', false},
      {"minus after 0", "5", 1, 0, false, true, U'-', false},
      {"minus over a selection at 0", "-5", 0, 2, false, true, U'-', true},
      {"separator in integer mode", "1", 1, 0, false, true, U'.', false},
      {"first separator", "1", 1, 0, true, true, U'.', true},
      {"second separator", "1.5", 3, 0, true, true, U'.', false},
      {"Enter", "1", 1, 0, false, true, 13, false},
      {"Backspace", "1", 1, 0, false, true, 8, true},
      {"ideograph, decimal", "1", 1, 0, true, true, U'五', false},
      {"digit, editor disabled", "1", 1, 0, false, false, U'2', false},
      {"Backspace, editor disabled", "1", 1, 0, false, false, 8, false},
      {"Ctrl+C, editor disabled", "1", 1, 0, false, false, 3, true},
      {"minus over selection, editor disabled", "1", 0, 1, false, false, U'-', true},
  };
  for (const Case& c : cases) {
    edit->SetText(c.text);
    edit->SetSelStart(c.selStart);
    edit->SetSelLength(c.selLength);
    edit->Float = c.isFloat;
    edit->SetEditorEnabled(c.editorEnabled);
    EXPECT_EQ(edit->IsValidChar(c.key), c.valid) << c.name;
  }
  edit->Float = true;
  edit->SetEditorEnabled(true);
  edit->SetText("");
  testkit::TypeText("1.5.");
  EXPECT_EQ(edit->Text(), "1.5");
}

TEST_F(SkinEdit, NumEditTurnsArrowsAndWheelIntoUpAndDown) {
  auto* edit = Make<TCountingNumEdit>("7");
  std::vector<String> events;
  edit->OnUpClick = [&](TObject*) { events.push_back("up"); };
  edit->OnDownClick = [&](TObject*) { events.push_back("down"); };
  testkit::KeyPress(VK_UP);
  testkit::KeyPress(VK_DOWN);
  const TPoint p = edit->ClientToScreen(TPoint{20, 10});
  testkit::Wheel(p, 120);
  testkit::Wheel(p, -120);
  EXPECT_EQ(events, (std::vector<String>{"up", "down", "down", "up"}));
  EXPECT_EQ(edit->Text(), "7");
}

}  // namespace
