// Hints under the fake clock (pause, short pause, hide pause, CM_HINTSHOW and OnShowHint vetoes,
// the hint window class) and TTimer.
#include <gtest/gtest.h>

#include "platform/controls/ExtCtrls.h"
#include "platform/controls/tests/TestControls.h"
#include "platform/win/Input.h"

using namespace pl;
using namespace controlstest;

namespace {

class HintTest : public testkit::ControlTest {
 protected:
  // Moves the cursor over a screen point, lets the idle check see it.
  void Hover(TPoint p) {
    testkit::MouseMove(p);
    Idle();
  }
  bool HintShowing() {
    THintWindow* w = Application->HintWindow();
    return w && w->HandleAllocated() && IsWindowVisible(w->Handle());
  }
};

TEST_F(HintTest, AHintShowsAfterThePauseAndHidesAfterTheHidePause) {
  TForm* form = ShownForm();
  auto* a = Child<TBox>(form, form, Bounds(10, 10, 50, 50));
  auto* b = Child<TBox>(form, form, Bounds(100, 10, 50, 50));
  auto* none = Child<TBox>(form, form, Bounds(200, 10, 50, 50));
  a->SetHint("复制|Copies the selection");
  a->SetShowHint(true);
  b->SetHint("Paste");
  b->SetShowHint(true);
  none->SetShowHint(true);  // no text: no hint
  Hover({120, 120});
  Advance(499);
  EXPECT_FALSE(HintShowing());
  Advance(1);
  ASSERT_TRUE(HintShowing());
  EXPECT_EQ(Application->HintWindow()->Caption(), "复制");  // the part before '|'
  RECT r;
  GetWindowRect(Application->HintWindow()->Handle(), &r);
  EXPECT_EQ(r.Left, 120);  // below the cursor
  EXPECT_GT(r.Top, 120);
  EXPECT_TRUE(GetWindowLong(Application->HintWindow()->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_NE(GetActiveWindow(), Application->HintWindow()->Handle());
  // Moving on to another hinted control while a hint shows: the short pause.
  Hover({210, 120});
  EXPECT_FALSE(HintShowing());
  Advance(50);
  ASSERT_TRUE(HintShowing());
  EXPECT_EQ(Application->HintWindow()->Caption(), "Paste");
  Advance(2499);
  EXPECT_TRUE(HintShowing());
  Advance(1);
  EXPECT_FALSE(HintShowing());
  // A press cancels the waiting hint; so does a control without hint text.
  Hover({310, 120});
  Advance(1000);
  EXPECT_FALSE(HintShowing());
  Hover({120, 120});
  testkit::Click({121, 121});
  Advance(1000);
  EXPECT_FALSE(HintShowing());
}

TEST_F(HintTest, AHintStaysOnTheWorkArea) {
  TForm* form = ShownForm();
  form->SetBounds(1800, 960, 120, 80);  // the primary work area ends at (1920, 1040)
  auto* a = Child<TBox>(form, form, Bounds(0, 0, 120, 80));
  a->SetHint("一个相当长的提示文字");
  a->SetShowHint(true);
  Hover({1900, 1030});
  Advance(500);
  ASSERT_TRUE(HintShowing());
  RECT r;
  GetWindowRect(Application->HintWindow()->Handle(), &r);
  EXPECT_EQ(r.Right, 1920);
  EXPECT_EQ(r.Bottom, 1030);  // above the cursor
}

TEST_F(HintTest, CmHintShowAndOnShowHintCanChangeOrCancelTheHintAndTheClassIsReplaceable) {
  TForm* form = ShownForm();
  auto* a = Child<TBox>(form, form, Bounds(10, 10, 50, 50));
  a->SetHint("原文");
  a->SetShowHint(true);
  bool veto = true;
  a->WindowProc = [&, base = a->WindowProc](TMessage& m) {
    if (m.Msg == CM_HINTSHOW) {
      auto* info = reinterpret_cast<THintInfo*>(m.LParam);
      EXPECT_EQ(info->HintControl, a);
      EXPECT_EQ(info->CursorPos, (TPoint{20, 20}));
      EXPECT_EQ(info->HintStr, "原文");
      m.Result = veto ? 1 : 0;
      info->HintStr = "changed";
      return;
    }
    base(m);
  };
  Hover({130, 130});
  Advance(500);
  EXPECT_FALSE(HintShowing());
  veto = false;
  int made = 0;
  class TMyHint : public THintWindow {
   public:
    PL_CLASS(TMyHint, THintWindow)
    using THintWindow::THintWindow;
  };
  Application->HintWindowClass = [&](TComponent* o) -> THintWindow* {
    ++made;
    return TComponent::Create<TMyHint>(o);
  };
  Application->SetShowHint(false);  // toggling drops the old window so the new class is used
  Application->SetShowHint(true);
  Application->OnShowHint = [](String& text, bool& canShow, THintInfo&) {
    EXPECT_EQ(text, "changed");
    text += "!";
    canShow = true;
  };
  Hover({131, 131});
  Hover({131, 131});
  testkit::MouseMove({300, 300});  // leave and come back to restart the pause
  Idle();
  Hover({130, 130});
  Advance(500);
  ASSERT_TRUE(HintShowing());
  EXPECT_EQ(made, 1);
  EXPECT_STREQ(Application->HintWindow()->ClassName(), "TMyHint");
  EXPECT_EQ(Application->HintWindow()->Caption(), "changed!");
  Application->HintWindowClass = [](TComponent* o) -> THintWindow* {
    return TComponent::Create<THintWindow>(o);
  };
  Application->SetShowHint(false);
  Application->SetShowHint(true);
}

class TimerTest : public testkit::ControlTest {};

TEST_F(TimerTest, TicksFollowTheClockWhileEnabledAndRestartOnANewInterval) {
  TTimer* timer = TComponent::Create<TTimer>(nullptr);
  int ticks = 0;
  timer->OnTimer = [&](TObject* s) {
    EXPECT_EQ(s, timer);
    ++ticks;
  };
  timer->SetInterval(100);
  Advance(99);
  EXPECT_EQ(ticks, 0);
  Advance(1);
  EXPECT_EQ(ticks, 1);
  Advance(100);
  EXPECT_EQ(ticks, 2);
  Advance(50);
  timer->SetInterval(200);  // counts again from now
  Advance(150);
  EXPECT_EQ(ticks, 2);
  Advance(50);
  EXPECT_EQ(ticks, 3);
  timer->SetEnabled(false);
  Advance(1000);
  EXPECT_EQ(ticks, 3);
  timer->SetEnabled(true);
  timer->SetInterval(0);  // no interval: no ticks
  Advance(1000);
  EXPECT_EQ(ticks, 3);
  // A timer freed by its own handler ends cleanly.
  timer->SetInterval(10);
  timer->OnTimer = [&](TObject*) {
    ++ticks;
    DeferDelete(timer);
  };
  Advance(10);
  EXPECT_EQ(ticks, 4);
  Advance(100);
  EXPECT_EQ(ticks, 4);
}

}  // namespace
