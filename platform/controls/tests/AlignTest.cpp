// Alignment inside AdjustClientRect, anchors, constraints, DisableAlign.
#include <gtest/gtest.h>

#include "platform/controls/tests/TestControls.h"

using namespace pl;
using namespace controlstest;

namespace {

class AlignTest : public testkit::ControlTest {};

class TInsetPanel : public TPanelBox {
 public:
  PL_CLASS(TInsetPanel, TPanelBox)
  using TPanelBox::TPanelBox;
  void AdjustClientRect(TRect& Rect) override { InflateRect(&Rect, -2, -2); }
};

TEST_F(AlignTest, ChildrenFillTheGroupsInOrderWithConstraintsKept) {
  TForm* form = ShownForm();
  auto* panel = Child<TInsetPanel>(form, form, Bounds(0, 0, 204, 124));
  struct Case {
    TAlign align;
    TRect start;
    int minW, maxW, minH, maxH;
    TRect expected;
  };
  // Inside (2, 2)-(202, 122). Creation order within a group is the stacking order.
  const std::vector<Case> cases = {
      {alTop, Bounds(0, 0, 10, 20), 0, 0, 0, 0, Rect(2, 2, 202, 22)},
      {alTop, Bounds(0, 0, 10, 10), 0, 0, 0, 0, Rect(2, 22, 202, 32)},
      {alBottom, Bounds(0, 0, 10, 15), 0, 0, 0, 0, Rect(2, 107, 202, 122)},
      {alLeft, Bounds(0, 0, 40, 10), 0, 25, 0, 0, Rect(2, 32, 27, 107)},       // max width
      {alRight, Bounds(0, 0, 30, 10), 0, 0, 0, 50, Rect(172, 32, 202, 82)},    // max height
      {alClient, Bounds(0, 0, 1, 1), 0, 0, 0, 0, Rect(27, 32, 172, 107)},
      {alNone, Bounds(5, 6, 7, 8), 10, 0, 0, 0, Rect(5, 6, 15, 14)},           // min width
  };
  std::vector<TControl*> made;
  panel->DisableAlign();
  for (const Case& c : cases) {
    auto* b = Child<TBox>(form, panel, c.start);
    b->Constraints()->SetMinWidth(c.minW);
    b->Constraints()->SetMaxWidth(c.maxW);
    b->Constraints()->SetMinHeight(c.minH);
    b->Constraints()->SetMaxHeight(c.maxH);
    b->SetAlign(c.align);
    made.push_back(b);
  }
  // Nothing moves while alignment is disabled.
  EXPECT_EQ(made[0]->BoundsRect(), Bounds(0, 0, 10, 20));
  panel->EnableAlign();
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(made[i]->BoundsRect(), cases[i].expected) << "case " << i;
  // A resize re-runs the layout; hiding a control gives its room back.
  panel->SetBounds(0, 0, 304, 124);
  EXPECT_EQ(made[5]->BoundsRect(), Rect(27, 32, 272, 107));
  made[3]->Hide();
  EXPECT_EQ(made[5]->BoundsRect(), Rect(2, 32, 272, 107));
}

TEST_F(AlignTest, AnchorsKeepTheRightAndBottomDistances) {
  TForm* form = ShownForm();
  auto* panel = Child<TPanelBox>(form, form, Bounds(0, 0, 200, 100));
  auto* mover = Child<TBox>(form, panel, Bounds(150, 70, 40, 20));
  mover->SetAnchors({akRight, akBottom});
  auto* stretcher = Child<TPanelBox>(form, panel, Bounds(10, 10, 180, 30));
  stretcher->SetAnchors({akLeft, akTop, akRight});
  auto* plain = Child<TBox>(form, panel, Bounds(10, 50, 20, 20));
  panel->SetBounds(0, 0, 300, 150);
  EXPECT_EQ(mover->BoundsRect(), Bounds(250, 120, 40, 20));
  EXPECT_EQ(stretcher->BoundsRect(), Bounds(10, 10, 280, 30));
  EXPECT_EQ(plain->BoundsRect(), Bounds(10, 50, 20, 20));
  // The windowed child's window followed.
  RECT r;
  GetWindowRect(stretcher->Handle(), &r);
  EXPECT_EQ(r.Width(), 280);
  // Back again: nothing drifts.
  panel->SetBounds(0, 0, 200, 100);
  EXPECT_EQ(mover->BoundsRect(), Bounds(150, 70, 40, 20));
  EXPECT_EQ(stretcher->BoundsRect(), Bounds(10, 10, 180, 30));
}

TEST_F(AlignTest, ConstraintsClampSetBoundsAndTheFormsTrackingSize) {
  TForm* form = ShownForm();
  form->Constraints()->SetMinWidth(200);
  form->Constraints()->SetMaxHeight(300);
  EXPECT_EQ(form->Width(), 300);  // already inside
  form->SetBounds(100, 100, 50, 500);
  EXPECT_EQ(form->BoundsRect(), Bounds(100, 100, 200, 300));
  RECT r;
  GetWindowRect(form->Handle(), &r);
  EXPECT_EQ(r, Bounds(100, 100, 200, 300));
  MINMAXINFO mmi;
  SendMessage(form->Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  EXPECT_EQ(mmi.ptMinTrackSize.X, 200);
  EXPECT_EQ(mmi.ptMaxTrackSize.Y, 300);
  // A minimum above the maximum raises the maximum with it.
  auto* box = Child<TBox>(form, form, Bounds(0, 0, 10, 10));
  box->Constraints()->SetMaxWidth(20);
  box->Constraints()->SetMinWidth(30);
  EXPECT_EQ(box->Constraints()->MaxWidth(), 30);
  EXPECT_EQ(box->Width(), 30);
}

TEST_F(AlignTest, ScrollByMovesEveryChildWithoutRealigning) {
  TForm* form = ShownForm();
  auto* panel = Child<TPanelBox>(form, form, Bounds(0, 0, 200, 100));
  auto* g = Child<TBox>(form, panel, Bounds(10, 10, 20, 20));
  auto* w = Child<TPanelBox>(form, panel, Bounds(50, 10, 20, 20));
  auto* top = Child<TBox>(form, panel, Bounds(0, 0, 20, 20));
  top->SetAlign(alTop);
  panel->ScrollBy(-15, 5);
  EXPECT_EQ(g->BoundsRect(), Bounds(-5, 15, 20, 20));
  EXPECT_EQ(w->BoundsRect(), Bounds(35, 15, 20, 20));
  EXPECT_EQ(top->BoundsRect(), Bounds(-15, 5, 200, 20));
  RECT r;
  GetWindowRect(w->Handle(), &r);
  EXPECT_EQ(r.Left, 135);  // the borderless form's client starts at (100, 100) on the screen
}

}  // namespace
