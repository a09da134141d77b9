// The control tree: Controls order, Broadcast, handles made on demand, RecreateWnd as a frame
// change, children dying with their parent, text and CM notifications.
#include <gtest/gtest.h>

#include "platform/controls/tests/TestControls.h"
#include "platform/testkit/TestThreads.h"
#include "platform/win/Input.h"

using namespace pl;
using namespace controlstest;

namespace {

class ControlTreeTest : public testkit::ControlTest {};

TEST_F(ControlTreeTest, ControlsListsGraphicChildrenFirstThenWindowedEachInZOrder) {
  TForm* form = ShownForm();
  auto* w1 = Child<TPanelBox>(form, form, Bounds(0, 0, 10, 10));
  auto* g1 = Child<TBox>(form, form, Bounds(0, 0, 10, 10));
  auto* w2 = Child<TPanelBox>(form, form, Bounds(0, 0, 10, 10));
  auto* g2 = Child<TBox>(form, form, Bounds(0, 0, 10, 10));
  auto list = [&] {
    std::vector<TControl*> v;
    for (int i = 0; i < form->ControlCount(); ++i) v.push_back(form->Controls(i));
    return v;
  };
  EXPECT_EQ(list(), (std::vector<TControl*>{g1, g2, w1, w2}));
  g1->BringToFront();
  w1->BringToFront();
  EXPECT_EQ(list(), (std::vector<TControl*>{g2, g1, w2, w1}));
  // The windows follow: the last in the list is the topmost child window.
  EXPECT_EQ(GetWindow(form->Handle(), GW_CHILD), w1->Handle());
  g1->SendToBack();
  EXPECT_EQ(form->Controls(0), g1);
  try {
    form->Controls(4);
    FAIL();
  } catch (const EListError& e) {
    EXPECT_STREQ(e.what(), "List index out of bounds (4)");
  }
  EXPECT_THROW(form->Controls(-1), EListError);
}

TEST_F(ControlTreeTest, BroadcastStopsAtTheFirstNonZeroAnswer) {
  TForm* form = ShownForm();
  auto* a = Child<TBox>(form, form, Bounds(0, 0, 5, 5));
  auto* b = Child<TBox>(form, form, Bounds(0, 0, 5, 5));
  auto* c = Child<TPanelBox>(form, form, Bounds(0, 0, 5, 5));
  constexpr UINT kAsk = WM_USER + 7;
  std::vector<TControl*> asked;
  for (TControl* x : {static_cast<TControl*>(a), static_cast<TControl*>(b), static_cast<TControl*>(c)}) {
    auto inner = x->WindowProc;
    x->WindowProc = [&, x, inner](TMessage& m) {
      if (m.Msg == kAsk) {
        asked.push_back(x);
        m.Result = x == b ? 5 : 0;
        return;
      }
      inner(m);
    };
  }
  TMessage m{kAsk, 0, 0, 0};
  form->Broadcast(m);
  EXPECT_EQ(m.Result, 5);
  EXPECT_EQ(asked, (std::vector<TControl*>{a, b}));
}

TEST_F(ControlTreeTest, HandlesComeOnAccessWithTheParentsAndTheParentFirst) {
  TForm* form = TCustomForm::Create<TForm>(nullptr);
  auto* panel = Child<TPanelBox>(form, form, Bounds(10, 10, 100, 80));
  auto* inner = Child<TPanelBox>(form, panel, Bounds(5, 5, 20, 20));
  EXPECT_FALSE(form->HandleAllocated());
  EXPECT_FALSE(panel->HandleAllocated());
  // Asking the innermost makes the chain above it, and the parent makes all its children.
  HWND h = inner->Handle();
  EXPECT_TRUE(form->HandleAllocated());
  EXPECT_TRUE(panel->HandleAllocated());
  EXPECT_EQ(GetParent(h), panel->Handle());
  EXPECT_EQ(FindControl(h), inner);
  EXPECT_EQ(GetClassName(h), "TPanelBox");
  // A child control with no parent has no window to be made in.
  auto* orphan = TComponent::Create<TPanelBox>(form);
  orphan->SetName("Orphan");
  try {
    orphan->Handle();
    FAIL();
  } catch (const EInvalidOperation& e) {
    EXPECT_STREQ(e.what(), "Control 'Orphan' has no parent window");
  }
}

TEST_F(ControlTreeTest, RecreateWndKeepsTheWindowItsTextAndSubclassAndAppliesTheNewStyle) {
  class TStyled : public TPanelBox {
   public:
    PL_CLASS(TStyled, TPanelBox)
    using TPanelBox::TPanelBox;
    DWORD extra = 0;

   protected:
    void CreateParams(TCreateParams& Params) override {
      TPanelBox::CreateParams(Params);
      Params.ExStyle |= extra;
    }
  };
  TForm* form = ShownForm();
  auto* c = Child<TStyled>(form, form, Bounds(10, 10, 60, 40));
  c->SetText("标题");
  HWND h = c->Handle();
  testkit::MessageRecorder rec([](const testkit::RecordedMessage& m) { return m.msg == WM_NCCALCSIZE; });
  rec.Watch(h);
  c->extra = WS_EX_CLIENTEDGE;
  c->RecreateWnd();
  EXPECT_EQ(c->Handle(), h);
  EXPECT_TRUE(GetWindowLong(h, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
  EXPECT_EQ(c->ClientWidth(), 56);  // the new edge takes 2 pixels a side
  EXPECT_EQ(c->Text(), "标题");
  EXPECT_FALSE(rec.Ids().empty());  // the recorder's subclass still sees the window's messages
}

TEST_F(ControlTreeTest, AWindowedControlDestroysTheChildrenItStillHolds) {
  TForm* form = ShownForm();
  auto* panel = Child<TPanelBox>(form, form, Bounds(0, 0, 50, 50));
  // Owned by nobody: only the parent can free them.
  auto* loose = TComponent::Create<TBox>(nullptr);
  loose->SetParent(panel);
  auto* looseWin = TComponent::Create<TPanelBox>(nullptr);
  looseWin->SetParent(panel);
  TComponentRef<TControl> r1(loose), r2(looseWin);
  HWND h = looseWin->Handle();
  delete panel;
  EXPECT_FALSE(r1);
  EXPECT_FALSE(r2);
  EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(form->ControlCount(), 0);
}

TEST_F(ControlTreeTest, PropertyChangesSendTheirNotificationsAndParentValuesFlowDown) {
  TForm* form = ShownForm();
  auto* panel = Child<TPanelBox>(form, form, Bounds(0, 0, 50, 50));
  auto* box = Child<TBox>(form, panel, Bounds(0, 0, 5, 5));
  box->SetParentColor(true);
  Spy spy(box, {CM_ENABLEDCHANGED, CM_VISIBLECHANGED, CM_TEXTCHANGED, CM_FONTCHANGED,
                CM_COLORCHANGED, CM_PARENTFONTCHANGED, CM_PARENTCOLORCHANGED});
  box->SetEnabled(false);
  box->SetVisible(false);
  box->SetText("x");
  box->SetText("x");  // unchanged: nothing
  panel->Font()->SetHeight(-20);
  panel->SetColor(clYellow);
  EXPECT_EQ(spy.ids(), (std::vector<UINT>{CM_ENABLEDCHANGED, CM_VISIBLECHANGED, CM_TEXTCHANGED,
                                        CM_PARENTFONTCHANGED, CM_FONTCHANGED,
                                        CM_PARENTCOLORCHANGED}));
  EXPECT_EQ(box->Font()->Height(), -20);
  EXPECT_TRUE(box->ParentFont());
  EXPECT_EQ(box->Color(), clYellow);
  box->Font()->SetHeight(-9);  // its own font now
  EXPECT_FALSE(box->ParentFont());
  panel->Font()->SetHeight(-30);
  EXPECT_EQ(box->Font()->Height(), -9);
  // Windowed text goes through the window.
  panel->SetText("面板");
  EXPECT_EQ(GetWindowText(panel->Handle()), "面板");
}

TEST_F(ControlTreeTest, ControlsRefuseOtherThreadsAndScreenKnowsTheStandardCursors) {
  TForm* form = ShownForm();
  bool raised = false;
  testkit::RunOnWorker([&] {
    try {
      form->Perform(WM_NULL, 0, 0);
    } catch (const EThread& e) {
      raised = std::string(e.what()) == "TControl::Perform must be called from the main thread";
    }
  });
  EXPECT_TRUE(raised);
  EXPECT_EQ(Screen->Cursors(crHandPoint), LoadCursor(nullptr, IDC_HAND));
  EXPECT_EQ(Screen->Cursors(8019), LoadCursor(nullptr, IDC_HAND));  // the program's hand
  EXPECT_EQ(Screen->Cursors(crIBeam), LoadCursor(nullptr, IDC_IBEAM));
  EXPECT_EQ(Screen->PixelsPerInch(), 96);
}

}  // namespace
