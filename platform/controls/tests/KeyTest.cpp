// The keyboard pre-dispatch: OnMessage, the form's preview, shortcuts (control's popup menu, the
// form's OnShortCut, its main menu), dialog keys unless the control claims them, then the control.
#include <gtest/gtest.h>

#include "platform/controls/Menus.h"
#include "platform/controls/tests/TestControls.h"

using namespace pl;
using namespace controlstest;

namespace {

class KeyTest : public testkit::ControlTest {};

// A focusable control that logs its keys and may claim the dialog keys.
class TKeyBox : public TPanelBox {
 public:
  PL_CLASS(TKeyBox, TPanelBox)
  explicit TKeyBox(TComponent* AOwner) : TPanelBox(AOwner) { SetTabStop(true); }
  LRESULT dlgCode = 0;
  bool wantSpecial = false;
  std::vector<std::string>* log = nullptr;
  std::string name;
  void WndProc(TMessage& m) override {
    if (m.Msg == WM_GETDLGCODE) {
      m.Result = dlgCode;
      return;
    }
    if (m.Msg == CM_WANTSPECIALKEY) {
      m.Result = wantSpecial ? 1 : 0;
      return;
    }
    if (log && m.Msg == WM_KEYDOWN) log->push_back(name + " keydown " + std::to_string(m.WParam));
    if (log && m.Msg == WM_CHAR) log->push_back(name + " char " + std::to_string(m.WParam));
    if (log && m.Msg == CM_DIALOGKEY) log->push_back(name + " dialogkey " + std::to_string(m.WParam));
    TPanelBox::WndProc(m);
  }
};

struct KeyScene {
  TForm* form;
  TKeyBox* a;
  TKeyBox* b;
  TMainMenu* menu;
  TMenuItem* item;
  std::vector<std::string> log;
};

void Build(KeyScene& s) {
  s.form = ShownForm();
  s.a = Child<TKeyBox>(s.form, s.form, Bounds(10, 10, 50, 50));
  s.b = Child<TKeyBox>(s.form, s.form, Bounds(100, 10, 50, 50));
  s.a->name = "a";
  s.b->name = "b";
  s.a->log = s.b->log = &s.log;
  s.menu = TComponent::Create<TMainMenu>(s.form);
  s.item = TComponent::Create<TMenuItem>(s.form);
  s.item->SetCaption("Open");
  s.item->SetShortCut(TextToShortCut("Ctrl+O"));
  s.item->OnClick = [&s](TObject*) { s.log.push_back("menu Ctrl+O"); };
  s.menu->Items()->Add(s.item);
  s.form->SetMenu(s.menu);
  s.form->OnShortCut = [&s](TWMKey& k, bool& handled) {
    if (k.CharCode == VK_F2) {
      s.log.push_back("form shortcut F2");
      handled = true;
    }
  };
  s.a->SetFocus();
}

TEST_F(KeyTest, EachStageSeesTheKeyInOrderAndCanEatIt) {
  KeyScene s;
  Build(s);
  ASSERT_EQ(GetFocus(), s.a->Handle());
  s.form->SetKeyPreview(true);
  s.form->OnKeyDown = [&](TObject*, WORD& key, TShiftState) {
    s.log.push_back("preview " + std::to_string(key));
    if (key == 'X') key = 0;     // eaten by the form
    if (key == 'Y') key = 'Z';   // changed for the control
  };
  Application->OnMessage = [&](TMsg& m, bool& handled) {
    if (m.message == WM_KEYDOWN && m.wParam == 'Q') handled = true;
  };
  testkit::KeyPress('Q');  // dropped by OnMessage: nobody sees it
  testkit::KeyPress('X');
  testkit::KeyPress('Y');
  EXPECT_EQ(s.log, (std::vector<std::string>{"preview 88", "preview 89", "a keydown 90",
                                             "a char 121"}));
  s.log.clear();
  testkit::KeyPress(VK_F2);  // the form's OnShortCut
  testkit::KeyDown(VK_CONTROL);
  testkit::KeyPress('O');  // the main menu's shortcut
  testkit::KeyUp(VK_CONTROL);
  EXPECT_EQ(s.log, (std::vector<std::string>{"preview 113", "form shortcut F2", "preview 17",
                                             "a keydown 17", "preview 79", "menu Ctrl+O"}));
}

TEST_F(KeyTest, DialogKeysGoToTheFormUnlessTheControlClaimsThem) {
  KeyScene s;
  Build(s);
  bool defaultPressed = false;
  // A "default button": answers Enter when the form broadcasts it.
  auto* def = Child<TBox>(s.form, s.form, Bounds(0, 0, 1, 1));
  TWndMethod inner = def->WindowProc;
  def->WindowProc = [&, inner](TMessage& m) {
    if (m.Msg == CM_DIALOGKEY && m.WParam == VK_RETURN) {
      defaultPressed = true;
      m.Result = 1;
      return;
    }
    inner(m);
  };
  testkit::KeyPress(VK_TAB);  // moves the focus a → b
  EXPECT_EQ(s.form->ActiveControl(), s.b);
  testkit::KeyDown(VK_SHIFT);
  testkit::KeyPress(VK_TAB);  // and back
  testkit::KeyUp(VK_SHIFT);
  EXPECT_EQ(s.form->ActiveControl(), s.a);
  testkit::KeyPress(VK_RETURN);
  EXPECT_TRUE(defaultPressed);
  // Tab, Shift+Tab and Enter never reached a control; Shift alone did.
  EXPECT_EQ(s.log, (std::vector<std::string>{"b keydown 16"}));
  s.log.clear();
  // Claimed through WM_GETDLGCODE, then through CM_WANTSPECIALKEY: the control gets the keys.
  s.a->dlgCode = DLGC_WANTTAB;
  testkit::KeyPress(VK_TAB);
  s.a->dlgCode = 0;
  s.a->wantSpecial = true;
  defaultPressed = false;
  testkit::KeyPress(VK_RETURN);
  EXPECT_FALSE(defaultPressed);
  EXPECT_EQ(s.form->ActiveControl(), s.a);
  EXPECT_EQ(s.log, (std::vector<std::string>{"a keydown 9", "a char 9", "a keydown 13",
                                             "a char 13"}));
  // Arrows move among the parent's controls, tab stop or not.
  s.a->wantSpecial = false;
  s.b->SetTabStop(false);
  testkit::KeyPress(VK_RIGHT);
  EXPECT_EQ(s.form->ActiveControl(), s.b);
}

TEST_F(KeyTest, AltAcceleratorsReachTheFormAsDialogCharsUnlessTheControlWantsThem) {
  KeyScene s;
  Build(s);
  // A "button" with the caption "&Save" answers its accelerator.
  auto* button = Child<TBox>(s.form, s.form, Bounds(0, 0, 10, 10));
  button->SetCaption("&Save");
  int pressed = 0;
  TWndMethod inner = button->WindowProc;
  button->WindowProc = [&, inner](TMessage& m) {
    if (m.Msg == CM_DIALOGCHAR && IsAccel(static_cast<WORD>(m.WParam), button->Caption())) {
      ++pressed;
      m.Result = 1;
      return;
    }
    inner(m);
  };
  testkit::KeyDown(VK_MENU);
  testkit::KeyPress('S');
  testkit::KeyPress('X');  // no accelerator: the control gets its WM_SYSCHAR
  s.a->wantSpecial = true;
  testkit::KeyPress('S');
  testkit::KeyUp(VK_MENU);
  EXPECT_EQ(pressed, 1);
}

}  // namespace
