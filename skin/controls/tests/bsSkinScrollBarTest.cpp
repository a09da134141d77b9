#include <gtest/gtest.h>

#include "platform/controls/Forms.h"
#include "platform/testkit/ControlsTestkit.h"
#include "skin/controls/bsSkinScrollBar.h"
#include "skin/controls/tests/TestSkinRange.h"

using namespace pl;
using namespace skin;

namespace {

class SkinScrollBar : public testkit::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    Application->CreateForm(&form);
    form->SetBorderStyle(bsNone);
    form->SetBounds(100, 100, 400, 300);
    form->Show();
    ProcessMessages();
  }
  TbsSkinScrollBar* Make(int* changes = nullptr) {
    auto* b = TComponent::Create<TbsSkinScrollBar>(form);
    b->SetBounds(10, 10, 200, 19);
    b->SetParent(form);
    if (changes) b->OnChange = [changes](TObject*) { ++*changes; };
    return b;
  }
  static POINT At(TControl* c, int x, int y) {
    const TPoint p = c->ClientToScreen({x, y});
    return {p.X, p.Y};
  }
  TForm* form = nullptr;
};

TEST_F(SkinScrollBar, PositionClampsToTheRangeAndChangesOnlyOnRealChange) {
  int changes = 0;
  TbsSkinScrollBar* b = Make(&changes);
  b->SetRange(0, 100, 50, 10);
  EXPECT_EQ(b->Position(), 50);
  EXPECT_EQ(b->PageSize(), 10);
  EXPECT_EQ(changes, 0);
  b->SetRange(0, 100, 0, 12);
  struct Case {
    int value, expected, changes;
  } cases[] = {{95, 89, 1}, {89, 89, 0}, {-5, 0, 1}, {-5, 0, 0}, {40, 40, 1}};
  for (const Case& k : cases) {
    changes = 0;
    b->SetPosition(k.value);
    EXPECT_EQ(b->Position(), k.expected) << k.value;
    EXPECT_EQ(changes, k.changes) << k.value;
  }
  changes = 0;
  b->SimplySetPosition(1000);
  EXPECT_EQ(b->Position(), 89);
  EXPECT_EQ(changes, 0);
  // A page larger than the range leaves the position at Min, never below it.
  b->SetRange(10, 20, 15, 50);
  EXPECT_EQ(b->Position(), 10);
  b->SetPosition(30);
  EXPECT_EQ(b->Position(), 10);
  EXPECT_EQ(changes, 0);
}

TEST_F(SkinScrollBar, MaxAndPageSizeRulesHoldWithANonZeroMin) {
  TbsSkinScrollBar* b = Make();
  b->SetRange(50, 150, 120, 10);
  b->SetMax(125);  // the page now ends at 125: position 116
  EXPECT_EQ(b->Position(), 116);
  b->SetMax(130);  // room again: unchanged
  EXPECT_EQ(b->Position(), 116);
  b->SetPageSize(15);  // 116 + 15 - 1 = 130 fits
  EXPECT_EQ(b->PageSize(), 15);
  b->SetPageSize(16);  // would end beyond Max: refused
  EXPECT_EQ(b->PageSize(), 15);
  b->SetMin(120);
  EXPECT_EQ(b->Position(), 120);
  b->SetRange(0, 100, 70, 0);
  b->SetMax(60);
  EXPECT_EQ(b->Position(), 60);
}

TEST_F(SkinScrollBar, DefaultLookThumbGeometry) {
  TbsSkinScrollBar* b = Make();
  b->SetPosition(50);
  b->CalcRects();
  EXPECT_EQ(b->NewTrackArea.Left, 17);
  EXPECT_EQ(b->NewTrackArea.Right, 183);
  EXPECT_EQ(b->Offset1, 25);
  EXPECT_EQ(b->Offset2, 175);
  EXPECT_EQ(b->BOffset, 75);
  EXPECT_EQ(b->Button(TbsSkinScrollBar::THUMB).R.Left, 92);
  EXPECT_EQ(b->Button(TbsSkinScrollBar::THUMB).R.Right, 108);
  EXPECT_EQ(b->Button(TbsSkinScrollBar::UPBUTTON).R.Left, 183);
  EXPECT_EQ(b->Button(TbsSkinScrollBar::DOWNBUTTON).R.Right, 17);

  // A page of a quarter of the range gives a quarter of the track.
  b->SetRange(0, 99, 0, 25);
  b->CalcRects();
  EXPECT_EQ(b->Button(TbsSkinScrollBar::THUMB).R.Width(), 42);  // Round(166 / 4) = 42 (41.5, even)
  EXPECT_EQ(b->Button(TbsSkinScrollBar::THUMB).R.Left, 17);

  // A page beyond the range fills the track: a horizontal bar stands at its end, a vertical one
  // at its start.
  b->SetRange(0, 9, 0, 50);
  b->CalcRects();
  TRect t = b->Button(TbsSkinScrollBar::THUMB).R;
  EXPECT_GE(t.Left, 17);
  EXPECT_LE(t.Right, 183);
  EXPECT_GE(t.Width(), 165);
  b->SetKind(sbVertical);
  b->SetBounds(10, 10, 19, 200);
  b->CalcRects();
  t = b->Button(TbsSkinScrollBar::THUMB).R;
  EXPECT_GE(t.Top, 17);
  EXPECT_LE(t.Bottom, 183);
}

TEST_F(SkinScrollBar, DegenerateRangesAndSizesStayInsideTheTrack) {
  TbsSkinScrollBar* b = Make();
  struct Case {
    int w, min, max, pos, page;
  } cases[] = {{200, 0, 0, 0, 0}, {200, 5, 5, 5, 1}, {200, 0, -1, 0, 0}, {30, 0, 100, 100, 0},
               {20, 0, 100, 50, 10}, {3, 0, 100, 50, 0}, {200, 0, 100, 0, 1000}};
  for (const Case& k : cases) {
    b->SetBounds(10, 10, k.w, 19);
    b->SetRange(k.min, k.max, k.pos, k.page);
    b->CalcRects();
    b->Repaint();
    const TRect t = b->Button(TbsSkinScrollBar::THUMB).R;
    const TRect tr = b->NewTrackArea;
    if (tr.Width() > 0) {
      EXPECT_GE(t.Left, tr.Left) << k.w << " " << k.page;
      EXPECT_LE(t.Right, tr.Right) << k.w << " " << k.page;
    }
  }
}

TEST_F(SkinScrollBar, HeldArrowRepeatsAfterHalfASecondThenEveryFiftyAndPausesOffTheArrow) {
  int changes = 0;
  TbsSkinScrollBar* b = Make(&changes);
  const POINT arrow = At(b, 190, 9), away = At(b, 100, 60);
  testkit::MouseMove(arrow);
  testkit::MouseDown(arrow);
  ProcessMessages();
  EXPECT_EQ(b->Position(), 1);
  Advance(500);  // the first tick only switches to the short interval
  EXPECT_EQ(b->Position(), 1);
  Advance(50);
  EXPECT_EQ(b->Position(), 2);
  Advance(50);
  Advance(50);
  EXPECT_EQ(b->Position(), 4);
  testkit::MouseMove(away);
  ProcessMessages();
  Advance(200);
  EXPECT_EQ(b->Position(), 4);
  testkit::MouseMove(arrow);
  ProcessMessages();
  Advance(50);
  EXPECT_EQ(b->Position(), 5);
  testkit::MouseUp(arrow);
  ProcessMessages();
  Advance(500);
  EXPECT_EQ(b->Position(), 5);
  EXPECT_EQ(changes, 5);

  // With OnUpButtonClick the arrow raises the event instead of stepping.
  int ups = 0;
  b->OnUpButtonClick = [&ups](TObject*) { ++ups; };
  testkit::MouseDown(arrow);
  ProcessMessages();
  Advance(500);
  Advance(50);
  testkit::MouseUp(arrow);
  ProcessMessages();
  EXPECT_EQ(ups, 2);
  EXPECT_EQ(b->Position(), 5);
}

TEST_F(SkinScrollBar, TrackPressPagesUntilTheThumbPassesTheMouse) {
  TbsSkinScrollBar* b = Make();
  b->SetLargeChange(10);
  int pages = 0;
  b->OnPageDown = [&pages](TObject*) { ++pages; };
  // x 120 is past the thumb at 0: pages to 10 at once, then every 50 ms while x > thumb right.
  const POINT p = At(b, 120, 9);
  testkit::MouseMove(p);
  testkit::MouseDown(p);
  ProcessMessages();
  EXPECT_EQ(b->Position(), 10);
  for (int i = 0; i < 40; ++i) Advance(50);
  // The thumb centre at 25 + Round(150 * pos / 100) stops short of the mouse.
  EXPECT_EQ(b->Position(), 60);
  EXPECT_EQ(b->TimerMode, TbsSkinScrollBar::tmNone);
  EXPECT_EQ(pages, 6);
  testkit::MouseUp(p);
  ProcessMessages();
  EXPECT_EQ(b->Position(), 60);
}

TEST_F(SkinScrollBar, ThumbDragFollowsTheMouseAndEndsWithLastChange) {
  TbsSkinScrollBar* b = Make();
  b->SetPosition(50);
  int last = 0;
  b->OnLastChange = [&last](TObject*) { ++last; };
  testkit::MouseMove(At(b, 100, 9));
  testkit::MouseDown(At(b, 100, 9));
  ProcessMessages();
  testkit::MouseMove(At(b, 130, 9));  // 30 of 150 pixels: +20
  ProcessMessages();
  EXPECT_EQ(b->Position(), 70);
  testkit::MouseMove(At(b, 400, 9));
  ProcessMessages();
  EXPECT_EQ(b->Position(), 100);
  testkit::MouseMove(At(b, -300, 9));
  ProcessMessages();
  EXPECT_EQ(b->Position(), 0);
  EXPECT_EQ(last, 0);
  testkit::MouseUp(At(b, -300, 9));
  ProcessMessages();
  EXPECT_EQ(last, 1);
  EXPECT_FALSE(b->Button(TbsSkinScrollBar::THUMB).Down);
}

TEST_F(SkinScrollBar, KeysAndWheelActOnlyWhenFocusable) {
  int changes = 0;
  TbsSkinScrollBar* b = Make(&changes);
  b->SetPosition(50);
  changes = 0;
  testkit::Wheel(At(b, 100, 9), -120);
  ProcessMessages();
  EXPECT_EQ(b->Position(), 50);

  b->SetCanFocused(true);
  EXPECT_TRUE(b->TabStop());
  b->SetFocus();
  ProcessMessages();
  ASSERT_TRUE(b->Focused());
  testkit::Wheel(At(b, 100, 9), -120);
  ProcessMessages();
  EXPECT_EQ(b->Position(), 51);
  testkit::Wheel(At(b, 100, 9), 120);
  testkit::Wheel(At(b, 100, 9), 120);
  ProcessMessages();
  EXPECT_EQ(b->Position(), 49);
  struct Case {
    WORD key;
    int delta;
  } keys[] = {{VK_RIGHT, 1}, {VK_DOWN, 1}, {VK_LEFT, -1}, {VK_UP, -1}};
  for (const Case& k : keys) {
    const int before = b->Position();
    testkit::KeyPress(k.key);
    ProcessMessages();
    EXPECT_EQ(b->Position(), before + k.delta) << k.key;
  }
  EXPECT_EQ(changes, 7);
}

TEST_F(SkinScrollBar, SkinnedTrackAndArrowsFollowTheWidth) {
  TbsSkinData* sd = testskin::MakeSkin(form);
  testskin::AddScrollBarElements(sd);
  TbsSkinScrollBar* b = Make();
  b->SetSkinData(sd);
  b->SetBounds(10, 10, 300, 40);
  EXPECT_EQ(b->Height(), 17);  // resize mode 2 keeps the element's height
  b->CalcRects();
  EXPECT_EQ(b->NewTrackArea.Left, 17);
  EXPECT_EQ(b->NewTrackArea.Right, 283);
  EXPECT_EQ(b->Button(TbsSkinScrollBar::UPBUTTON).R.Left, 283);
  EXPECT_EQ(b->Button(TbsSkinScrollBar::DOWNBUTTON).R.Left, 0);
  // PageSize 0: the thumb is ThumbMinSize long, centred across the track.
  const TRect t = b->Button(TbsSkinScrollBar::THUMB).R;
  EXPECT_EQ(t.Width(), 18);
  EXPECT_EQ(t.Top, 2);
  EXPECT_EQ(t.Height(), 13);

  auto* v = Make();
  v->SetSkinDataName("vscrollbar");
  v->SetKind(sbVertical);
  v->SetSkinData(sd);
  v->SetBounds(10, 40, 30, 150);
  EXPECT_EQ(v->Width(), 17);
  v->SetRange(0, 100, 100, 50);
  v->CalcRects();
  EXPECT_EQ(v->Button(TbsSkinScrollBar::UPBUTTON).R.Top, 133);
  EXPECT_EQ(v->Button(TbsSkinScrollBar::THUMB).R.Bottom, 133);

  // Both swaps the element for the corner one and back.
  b->SetBoth(true);
  EXPECT_EQ(b->SkinDataName(), "bothhscrollbar");
  b->SetBoth(false);
  EXPECT_EQ(b->SkinDataName(), "hscrollbar");
}

}  // namespace
