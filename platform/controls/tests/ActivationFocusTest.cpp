// The focus a form gives when it becomes active: its active control, else the first tab stop in
// tab order, else the form; kept across deactivation, taken over by a pressed control; the same
// for MDI children activated by showing, Next or a press.
#include <gtest/gtest.h>

#include <string>

#include "platform/controls/tests/TestControls.h"
#include "platform/win/Input.h"

using namespace pl;
using namespace controlstest;

namespace {

class ActivationFocusTest : public testkit::ControlTest {};

// A tab stop that takes the focus when pressed (as a button or an edit does) and logs its keys.
class TFocusBox : public TPanelBox {
 public:
  PL_CLASS(TFocusBox, TPanelBox)
  explicit TFocusBox(TComponent* AOwner) : TPanelBox(AOwner) { SetTabStop(true); }
  std::string keys;
  int enters = 0;
  void WndProc(TMessage& m) override {
    if (m.Msg == WM_LBUTTONDOWN && CanFocus()) SetFocus();
    if (m.Msg == WM_CHAR) keys += static_cast<char>(m.WParam);
    if (m.Msg == CM_ENTER) ++enters;
    TPanelBox::WndProc(m);
  }
};

TFocusBox* Box(TForm* form, TWinControl* parent, int x) {
  return Child<TFocusBox>(form, parent, Bounds(x, 10, 40, 40));
}

TForm* HiddenForm(int x) {
  TForm* f = TCustomForm::Create<TForm>(nullptr);
  f->SetBorderStyle(bsNone);
  f->SetBounds(x, 100, 300, 200);
  return f;
}

POINT ScreenPoint(TControl* c, int x, int y) { return c->ClientToScreen(Point(x, y)); }

TEST_F(ActivationFocusTest, AModalDialogFocusesItsFirstTabStopSoKeysWorkAtOnce) {
  TForm* main = ShownForm();
  Box(main, main, 10);
  TForm* dlg = HiddenForm(500);
  // Before the chosen one in tab order: a graphic control, a windowed control that is no tab
  // stop, a hidden and a disabled tab stop, and one inside a disabled panel.
  Child<TBox>(dlg, dlg, Bounds(0, 0, 10, 10));
  auto* plain = Box(dlg, dlg, 10);
  plain->SetTabStop(false);
  Box(dlg, dlg, 20)->SetVisible(false);
  Box(dlg, dlg, 30)->SetEnabled(false);
  auto* panel = Child<TPanelBox>(dlg, dlg, Bounds(40, 60, 100, 60));
  Box(dlg, panel, 5);
  panel->SetEnabled(false);
  auto* later = Box(dlg, dlg, 200);
  auto* first = Box(dlg, dlg, 150);
  first->SetTabOrder(later->TabOrder());  // tab order, not creation order, decides
  std::string seen;
  dlg->OnShow = [&](TObject*) { PostMessage(dlg->Handle(), WM_USER, 0, 0); };
  dlg->WindowProc = [&, base = dlg->WindowProc](TMessage& m) {
    if (m.Msg == WM_USER) {
      seen = GetFocus() == first->Handle() ? "first focused" : "focus elsewhere";
      EXPECT_EQ(dlg->ActiveControl(), first);
      EXPECT_EQ(Screen->ActiveControl(), first);
      EXPECT_EQ(first->enters, 1);
      testkit::KeyPress(VK_SPACE);
      testkit::KeyPress('X');
      PostMessage(dlg->Handle(), WM_USER + 1, 0, 0);
      return;
    }
    if (m.Msg == WM_USER + 1) {
      dlg->SetModalResult(mrOk);
      return;
    }
    base(m);
  };
  EXPECT_EQ(dlg->ShowModal(), mrOk);
  EXPECT_EQ(seen, "first focused");
  EXPECT_EQ(first->keys, " x");
  EXPECT_EQ(later->keys, "");
  testkit::ResetInjection();
}

TEST_F(ActivationFocusTest, TheFirstControlIsChosenOnlyWhenNoneIsSetAndNeverAnUnfocusableOne) {
  struct Case {
    const char* name;
    int preset;  // index of the control set as ActiveControl before showing, -1: none
    int tabStops;
    int expected;  // index of the focused control, -1: the form itself
  };
  const Case cases[] = {
      {"first tab stop", -1, 3, 0},
      {"preset by the form's code", 2, 3, 2},
      {"no tab stop", -1, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TForm* f = HiddenForm(100);
    std::vector<TFocusBox*> boxes;
    for (int i = 0; i < 3; ++i) {
      boxes.push_back(Box(f, f, 10 + 50 * i));
      boxes.back()->SetTabStop(i < c.tabStops);
    }
    if (c.preset >= 0)
      f->OnShow = [&](TObject*) { f->SetActiveControl(boxes[static_cast<std::size_t>(c.preset)]); };
    f->Show();
    ProcessMessages();
    ASSERT_EQ(GetActiveWindow(), f->Handle());
    const HWND want = c.expected < 0 ? f->Handle() : boxes[static_cast<std::size_t>(c.expected)]->Handle();
    EXPECT_EQ(GetFocus(), want);
    EXPECT_EQ(f->ActiveControl(), c.expected < 0 ? nullptr : boxes[static_cast<std::size_t>(c.expected)]);
    delete f;
  }
}

TEST_F(ActivationFocusTest, ReactivationReturnsToTheLastControlAndAPressedControlKeepsTheFocus) {
  TForm* a = HiddenForm(0);
  TFocusBox* a1 = Box(a, a, 10);
  TFocusBox* a2 = Box(a, a, 60);
  TFocusBox* a3 = Box(a, a, 110);
  a->Show();
  ProcessMessages();
  ASSERT_EQ(GetFocus(), a1->Handle());
  a2->SetFocus();
  TForm* b = HiddenForm(400);
  TFocusBox* b1 = Box(b, b, 10);
  b->Show();
  ProcessMessages();
  EXPECT_FALSE(a->Active());
  EXPECT_EQ(GetFocus(), b1->Handle());
  EXPECT_EQ(a->ActiveControl(), a2);  // kept while inactive

  // A press on the form's background: the focus goes back to the last control.
  testkit::Click(ScreenPoint(a, 250, 150));
  EXPECT_TRUE(a->Active());
  EXPECT_EQ(GetFocus(), a2->Handle());
  EXPECT_EQ(a2->enters, 1);  // it never lost its place in the form: no second OnEnter

  // A press on another control of an inactive form: that control has the focus in the end.
  b->Show();
  ProcessMessages();
  ASSERT_EQ(GetFocus(), b1->Handle());
  testkit::Click(ScreenPoint(a3, 5, 5));
  EXPECT_EQ(GetFocus(), a3->Handle());
  EXPECT_EQ(a->ActiveControl(), a3);

  // The last control became unfocusable meanwhile: the next tab stop takes over.
  b->Show();
  ProcessMessages();
  a3->SetEnabled(false);
  SetActiveWindow(a->Handle());
  EXPECT_EQ(GetFocus(), a1->Handle());
  EXPECT_EQ(a->ActiveControl(), a1);
  // The code's choice while inactive wins over the last focus.
  b->Show();
  ProcessMessages();
  a->SetActiveControl(a2);
  EXPECT_EQ(GetFocus(), b1->Handle());  // remembered only
  SetActiveWindow(a->Handle());
  EXPECT_EQ(GetFocus(), a2->Handle());
  testkit::ResetInjection();
}

// A control hidden while it holds the focus (or holds a control that does) is the form's active
// control no longer: focused again from code once it shows, it takes the focus and the keys.
TEST_F(ActivationFocusTest, AControlHiddenWithTheFocusTakesItAgainWhenFocusedFromCode) {
  TForm* f = HiddenForm(0);
  TFocusBox* other = Box(f, f, 10);
  TFocusBox* box = Box(f, f, 60);
  auto* panel = Child<TPanelBox>(f, f, Bounds(110, 10, 100, 60));
  TFocusBox* inner = Box(f, panel, 5);
  f->Show();
  ProcessMessages();
  struct Case {
    const char* name;
    TWinControl* hidden;
    TFocusBox* focused;
  };
  for (const Case& c : {Case{"the focused control", box, box}, Case{"its container", panel, inner}}) {
    SCOPED_TRACE(c.name);
    c.focused->SetFocus();
    ASSERT_EQ(GetFocus(), c.focused->Handle());
    c.hidden->SetVisible(false);
    EXPECT_EQ(f->ActiveControl(), nullptr);
    EXPECT_EQ(GetFocus(), f->Handle());
    c.hidden->SetVisible(true);
    c.focused->SetFocus();
    EXPECT_EQ(GetFocus(), c.focused->Handle());
    EXPECT_EQ(f->ActiveControl(), c.focused);
    c.focused->keys.clear();
    testkit::KeyPress('X');
    EXPECT_EQ(c.focused->keys, "x");
  }
  // Hiding a control without the focus leaves the active one alone.
  box->SetFocus();
  other->SetVisible(false);
  EXPECT_EQ(f->ActiveControl(), box);
  EXPECT_EQ(GetFocus(), box->Handle());
  testkit::ResetInjection();
}

class MDIFocusTest : public testkit::ControlTest {
 protected:
  TForm* main = nullptr;
  void SetUp() override {
    testkit::ControlTest::SetUp();
    Application->CreateForm(&main);
    main->SetFormStyle(fsMDIForm);
    main->SetBounds(100, 100, 640, 480);
    main->Show();
  }
  TForm* MakeChild(int X, int Y, int TabStops) {
    TForm* c = TCustomForm::Create<TForm>(Application);
    c->SetFormStyle(fsMDIChild);
    c->SetBounds(X, Y, 250, 150);
    for (int i = 0; i < 2; ++i) Box(c, c, 10 + 50 * i)->SetTabStop(i < TabStops);
    c->Show();
    return c;
  }
  static TWinControl* Ctl(TForm* F, int I) { return dynamic_cast<TWinControl*>(F->Controls(I)); }
};

TEST_F(MDIFocusTest, AnActivatedChildFocusesItsFirstControlThenTheOneItHadBefore) {
  TForm* x = MakeChild(0, 0, 2);
  EXPECT_EQ(GetFocus(), Ctl(x, 0)->Handle());
  Ctl(x, 1)->SetFocus();
  TForm* y = MakeChild(300, 0, 2);
  EXPECT_TRUE(y->Active());
  EXPECT_FALSE(x->Active());
  EXPECT_EQ(GetFocus(), Ctl(y, 0)->Handle());
  EXPECT_EQ(x->ActiveControl(), Ctl(x, 1));
  main->Next();
  EXPECT_EQ(main->ActiveMDIChild(), x);
  EXPECT_EQ(GetFocus(), Ctl(x, 1)->Handle());
  // A press on a control of the inactive child focuses that control.
  testkit::Click(ScreenPoint(Ctl(y, 1), 5, 5));
  EXPECT_EQ(main->ActiveMDIChild(), y);
  EXPECT_EQ(GetFocus(), Ctl(y, 1)->Handle());
  // A child without tab stops holds the focus itself.
  TForm* z = MakeChild(0, 200, 0);
  EXPECT_EQ(GetFocus(), z->Handle());
  EXPECT_EQ(z->ActiveControl(), nullptr);
  // The MDI form activated again: the focus goes back into its active child.
  TForm* other = HiddenForm(900);
  other->Show();
  ProcessMessages();
  main->ActivateMDIChild(x);  // while the MDI form is inactive: no focus moves
  EXPECT_EQ(GetActiveWindow(), other->Handle());
  EXPECT_EQ(GetFocus(), other->Handle());
  SetActiveWindow(main->Handle());
  EXPECT_EQ(main->ActiveMDIChild(), x);
  EXPECT_EQ(GetFocus(), Ctl(x, 1)->Handle());
  testkit::ResetInjection();
}

}  // namespace
