// Mouse translation: targets, hit codes and cursors, activation by click, parent notices,
// double clicks, capture, the wheel, context menus and mouse tracking.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gfx/Gdi.h"
#include "platform/win/Input.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/tests/InputTestWindows.h"

using namespace pl;
using namespace inputtest;
using testkit::RecordedMessage;

namespace {

bool IsMouseRelated(const RecordedMessage& m) {
  switch (m.msg) {
    case WM_NCHITTEST: case WM_SETCURSOR: case WM_MOUSEACTIVATE: case WM_PARENTNOTIFY:
    case WM_MOUSEMOVE: case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_NCMOUSEMOVE: case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK: case WM_NCLBUTTONUP: case WM_ACTIVATE: case WM_NCACTIVATE:
    case WM_SETFOCUS: case WM_KILLFOCUS: case WM_CAPTURECHANGED: case WM_MOUSEWHEEL:
    case WM_CONTEXTMENU: case WM_MOUSELEAVE: case WM_MOUSEHOVER:
      return true;
    default:
      return false;
  }
}

class InputMouseTest : public Fixture {
 protected:
  testkit::MessageRecorder rec{&IsMouseRelated};
};

TEST_F(InputMouseTest, PressOnAnInactiveChildActivatesNotifiesAndDeliversInOrder) {
  const HWND a = MakeTop(Bounds(300, 300, 100, 100));
  const HWND top = MakeTop(Bounds(10, 10, 200, 200));
  const HWND child = MakeChild(top, Bounds(20, 30, 50, 50));
  SetActiveWindow(a);
  ProcessMessages();
  for (HWND h : {a, top, child}) rec.Watch(h);

  testkit::MouseDown({10 + 25, 10 + 35});
  const LPARAM hitPoint = PointToLParam({35, 45});
  const std::vector<RecordedMessage> expected = {
      {child, WM_NCHITTEST, 0, hitPoint},
      {child, WM_MOUSEACTIVATE, WPARAM(top.Value()), MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)},
      {top, WM_MOUSEACTIVATE, WPARAM(top.Value()), MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)},
      {a, WM_NCACTIVATE, FALSE, 0},
      {a, WM_ACTIVATE, WA_INACTIVE, LPARAM(top.Value())},
      {top, WM_NCACTIVATE, TRUE, 0},
      {top, WM_ACTIVATE, WA_CLICKACTIVE, LPARAM(a.Value())},
      {a, WM_KILLFOCUS, WPARAM(top.Value()), 0},
      {top, WM_SETFOCUS, WPARAM(a.Value()), 0},
      {child, WM_SETCURSOR, WPARAM(child.Value()), MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)},
      {top, WM_SETCURSOR, WPARAM(child.Value()), MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)},
      {top, WM_PARENTNOTIFY, WM_LBUTTONDOWN, PointToLParam({25, 35})},
      {child, WM_LBUTTONDOWN, MK_LBUTTON, PointToLParam({5, 5})},
  };
  EXPECT_EQ(rec.Messages(), expected);
  EXPECT_EQ(GetActiveWindow(), top);
  EXPECT_EQ(GetKeyState(VK_LBUTTON) & 0x8000, 0x8000);
  testkit::MouseUp({10 + 25, 10 + 35});
  EXPECT_EQ(GetKeyState(VK_LBUTTON) & 0x8000, 0);
}

TEST_F(InputMouseTest, MouseActivateAnswersDecideActivationAndWhetherThePressIsEaten) {
  struct Case {
    LRESULT answer;
    bool activates, delivered;
  };
  const Case cases[] = {{MA_ACTIVATE, true, true},
                        {MA_ACTIVATEANDEAT, true, false},
                        {MA_NOACTIVATE, false, true},
                        {MA_NOACTIVATEANDEAT, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    const HWND other = MakeTop(Bounds(300, 300, 50, 50));
    const HWND w = MakeTop(Bounds(10, 10, 100, 100));
    SetActiveWindow(other);
    SetHook(w, Answer(WM_MOUSEACTIVATE, c.answer));
    testkit::MessageRecorder r([](const RecordedMessage& m) { return m.msg == WM_LBUTTONDOWN; });
    r.Watch(w);
    testkit::Click({50, 50});
    EXPECT_EQ(GetActiveWindow() == w, c.activates);
    EXPECT_EQ(r.Messages().size(), c.delivered ? 1u : 0u);
    DestroyWindow(w);
    DestroyWindow(other);
  }
}

TEST_F(InputMouseTest, HitCodesChooseTheCursorAndTheNonClientMessages) {
  struct Case {
    LRESULT hit;
    int cursor;
  };
  const Case cases[] = {{HTLEFT, IDC_SIZEWE},        {HTRIGHT, IDC_SIZEWE},
                        {HTTOP, IDC_SIZENS},         {HTBOTTOM, IDC_SIZENS},
                        {HTTOPLEFT, IDC_SIZENWSE},   {HTBOTTOMRIGHT, IDC_SIZENWSE},
                        {HTTOPRIGHT, IDC_SIZENESW},  {HTBOTTOMLEFT, IDC_SIZENESW},
                        {HTCAPTION, IDC_ARROW},      {HTCLIENT, IDC_ARROW}};
  const HWND w = MakeTop(Bounds(10, 10, 100, 100));
  rec.Watch(w);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hit);
    SetHook(w, Answer(WM_NCHITTEST, c.hit));
    SetCursor(LoadCursor(nullptr, IDC_WAIT));
    rec.Clear();
    testkit::MouseMove({40, 50});
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, c.cursor));
    ASSERT_EQ(rec.Messages().size(), 3u);
    EXPECT_EQ(rec.Messages()[1],
              (RecordedMessage{w, WM_SETCURSOR, WPARAM(w.Value()),
                               MAKELPARAM(static_cast<WORD>(c.hit), WM_MOUSEMOVE)}));
    if (c.hit == HTCLIENT)
      EXPECT_EQ(rec.Messages()[2], (RecordedMessage{w, WM_MOUSEMOVE, 0, PointToLParam({30, 40})}));
    else
      EXPECT_EQ(rec.Messages()[2],
                (RecordedMessage{w, WM_NCMOUSEMOVE, WPARAM(c.hit), PointToLParam({40, 50})}));
  }
}

TEST_F(InputMouseTest, AParentAnsweringSetCursorKeepsTheChildsCursor) {
  const HWND top = MakeTop(Bounds(10, 10, 200, 200), WS_POPUP | WS_VISIBLE, 0, "InputTestPlain");
  const HWND child = MakeChild(top, Bounds(0, 0, 50, 50));
  SetHook(top, [](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (msg != WM_SETCURSOR) return std::nullopt;
    SetCursor(LoadCursor(nullptr, IDC_HAND));
    return TRUE;
  });
  testkit::MouseMove({20, 20});
  EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_HAND));
  // Over the parent itself: a class without a cursor shows the arrow.
  SetHook(top, {});
  SetCursor(LoadCursor(nullptr, IDC_CROSS));
  testkit::MouseMove({150, 150});
  EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_ARROW));
  (void)child;
}

TEST_F(InputMouseTest, DoubleClicksNeedTheClassStyleTimeAndPlace) {
  struct Case {
    const char* cls;
    std::uint64_t gapMs;
    int dx;
    bool dbl;    // the second press is a double click
    bool third;  // the third press is one
  };
  const Case cases[] = {{"InputTestWnd", 0, 0, true, false},
                        {"InputTestWnd", 500, 2, true, false},
                        {"InputTestWnd", 501, 0, false, true},
                        {"InputTestWnd", 0, 3, false, true},
                        {"InputTestPlain", 0, 0, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cls << " " << c.gapMs << " " << c.dx);
    const HWND w = MakeTop(Bounds(10, 10, 100, 100), WS_POPUP | WS_VISIBLE, 0, c.cls);
    testkit::MessageRecorder r([](const RecordedMessage& m) {
      return m.msg == WM_LBUTTONDOWN || m.msg == WM_LBUTTONDBLCLK;
    });
    r.Watch(w);
    testkit::Click({50, 50});
    Clock().Advance(c.gapMs);
    testkit::Click({50 + c.dx, 50});
    testkit::Click({50 + c.dx, 50});  // a third press starts over
    const UINT second = c.dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
    const UINT third = c.third ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
    EXPECT_EQ(r.Ids(), (std::vector<UINT>{WM_LBUTTONDOWN, second, third}));
    DestroyWindow(w);
  }
}

TEST_F(InputMouseTest, NonClientDoubleClicksComeWithoutTheClassStyle) {
  const HWND w = MakeTop(Bounds(10, 10, 100, 100), WS_POPUP | WS_VISIBLE, 0, "InputTestPlain");
  SetHook(w, [](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (msg == WM_NCHITTEST) return HTBORDER;
    if (msg == WM_NCLBUTTONDOWN || msg == WM_NCLBUTTONDBLCLK) return 0;
    return std::nullopt;
  });
  testkit::MessageRecorder r([](const RecordedMessage& m) {
    return m.msg == WM_NCLBUTTONDOWN || m.msg == WM_NCLBUTTONDBLCLK;
  });
  r.Watch(w);
  testkit::DoubleClick({50, 50});
  EXPECT_EQ(r.Messages(), (std::vector<RecordedMessage>{
                              {w, WM_NCLBUTTONDOWN, HTBORDER, PointToLParam({50, 50})},
                              {w, WM_NCLBUTTONDBLCLK, HTBORDER, PointToLParam({50, 50})}}));
}

TEST_F(InputMouseTest, CaptureRoutesAcrossWindowsAndReportsItsLoss) {
  const HWND a = MakeTop(Bounds(10, 10, 100, 100));
  const HWND b = MakeTop(Bounds(300, 10, 100, 100));
  rec.Watch(a);
  rec.Watch(b);
  EXPECT_EQ(SetCapture(a), HWND{});
  testkit::MouseMove({350, 50});  // over b, but a holds the capture
  EXPECT_EQ(rec.Messages(),
            (std::vector<RecordedMessage>{{a, WM_MOUSEMOVE, 0, PointToLParam({340, 40})}}));
  rec.Clear();
  EXPECT_EQ(SetCapture(b), a);
  EXPECT_EQ(rec.Messages(),
            (std::vector<RecordedMessage>{{a, WM_CAPTURECHANGED, 0, LPARAM(b.Value())}}));
  rec.Clear();
  EXPECT_TRUE(ReleaseCapture());
  EXPECT_EQ(GetCapture(), HWND{});
  EXPECT_EQ(rec.Messages(), (std::vector<RecordedMessage>{{b, WM_CAPTURECHANGED, 0, 0}}));
  // Destroying the capture window ends the capture.
  SetCapture(a);
  DestroyWindow(a);
  EXPECT_EQ(GetCapture(), HWND{});
}

TEST_F(InputMouseTest, WindowFromPointSkipsHiddenTransparentOutsideRegionAndTransparentHits) {
  const HWND top = MakeTop(Bounds(0, 0, 300, 300));
  const HWND under = MakeChild(top, Bounds(10, 10, 100, 100));
  const HWND hidden = MakeChild(top, Bounds(10, 10, 100, 100), WS_CHILD);
  const HWND clickThrough = MakeChild(top, Bounds(10, 10, 100, 100), WS_CHILD | WS_VISIBLE,
                                      WS_EX_TRANSPARENT);
  const HWND shaped = MakeChild(top, Bounds(10, 10, 100, 100));
  SetWindowRgn(shaped, CreateRectRgn(50, 50, 100, 100), FALSE);
  const HWND see = MakeChild(top, Bounds(150, 10, 100, 100));
  const HWND glass = MakeChild(top, Bounds(150, 10, 100, 100));
  SetHook(glass, Answer(WM_NCHITTEST, HTTRANSPARENT));
  const HWND disabledParent = MakeChild(top, Bounds(10, 150, 100, 100));
  const HWND disabled = MakeChild(disabledParent, Bounds(0, 0, 50, 50));
  EnableWindow(disabled, FALSE);
  (void)hidden;
  (void)clickThrough;

  const struct {
    POINT pt;
    HWND expected;
  } cases[] = {{{20, 20}, under},  {{80, 80}, shaped}, {{160, 20}, see},
               {{20, 160}, disabledParent}, {{280, 280}, top}, {{400, 400}, HWND{}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pt.X << "," << c.pt.Y);
    EXPECT_EQ(WindowFromPoint(c.pt), c.expected);
  }
  EXPECT_EQ(ChildWindowFromPoint(top, {20, 20}), shaped);  // no region or hit test there
  EXPECT_EQ(ChildWindowFromPointEx(top, {20, 20}, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT),
            shaped);
  EXPECT_EQ(ChildWindowFromPoint(top, {280, 280}), top);
  EXPECT_EQ(ChildWindowFromPoint(top, {-1, 5}), HWND{});
}

TEST_F(InputMouseTest, ADisabledTopLevelGetsNoMouseInput) {
  const HWND w = MakeTop(Bounds(10, 10, 100, 100));
  EnableWindow(w, FALSE);
  rec.Watch(w);
  testkit::Click({50, 50});
  EXPECT_EQ(rec.Ids(w), (std::vector<UINT>{}));
}

TEST_F(InputMouseTest, TheWheelGoesToTheFocusAndUpToParentsThatWantIt) {
  const HWND top = MakeTop(Bounds(10, 10, 200, 200));
  const HWND child = MakeChild(top, Bounds(0, 0, 50, 50));
  const HWND elsewhere = MakeTop(Bounds(300, 10, 100, 100), WS_POPUP | WS_VISIBLE,
                                 WS_EX_NOACTIVATE);
  SetFocus(child);
  rec.Watch(top);
  rec.Watch(child);
  rec.Watch(elsewhere);
  testkit::Wheel({350, 50}, -120);  // over another window: still the focus
  const WPARAM wp = MAKEWPARAM(0, static_cast<WORD>(-120));
  EXPECT_EQ(rec.Messages(), (std::vector<RecordedMessage>{
                                {child, WM_MOUSEWHEEL, wp, PointToLParam({350, 50})},
                                {top, WM_MOUSEWHEEL, wp, PointToLParam({350, 50})}}));
}

TEST_F(InputMouseTest, ContextMenusFromTheRightButtonShiftF10AndTheMenuKey) {
  const HWND top = MakeTop(Bounds(10, 10, 200, 200));
  const HWND child = MakeChild(top, Bounds(20, 20, 50, 50));
  SetFocus(child);
  testkit::MessageRecorder r([](const RecordedMessage& m) { return m.msg == WM_CONTEXTMENU; });
  r.Watch(top);
  r.Watch(child);
  testkit::Click({40, 40}, testkit::Button::Right);
  const LPARAM none = MAKELPARAM(0xFFFF, 0xFFFF);
  testkit::KeyDown(VK_SHIFT);
  testkit::KeyPress(VK_F10);
  testkit::KeyUp(VK_SHIFT);
  testkit::KeyPress(VK_APPS);
  const WPARAM c = child.Value();
  EXPECT_EQ(r.Messages(), (std::vector<RecordedMessage>{
                              {child, WM_CONTEXTMENU, c, PointToLParam({40, 40})},
                              {top, WM_CONTEXTMENU, c, PointToLParam({40, 40})},
                              {child, WM_CONTEXTMENU, c, none},
                              {top, WM_CONTEXTMENU, c, none},
                              {child, WM_CONTEXTMENU, c, none},
                              {top, WM_CONTEXTMENU, c, none}}));
}

TEST_F(InputMouseTest, TrackMouseEventGivesHoverAfterRestAndLeaveOnce) {
  const HWND w = MakeTop(Bounds(10, 10, 100, 100));
  const HWND other = MakeTop(Bounds(300, 10, 100, 100));
  (void)other;
  testkit::MouseMove({50, 50});
  TRACKMOUSEEVENT t;
  t.dwFlags = TME_LEAVE | TME_HOVER;
  t.hwndTrack = w;
  t.dwHoverTime = 100;
  ASSERT_TRUE(TrackMouseEvent(&t));
  TRACKMOUSEEVENT q;
  q.dwFlags = TME_QUERY;
  ASSERT_TRUE(TrackMouseEvent(&q));
  EXPECT_EQ(q.hwndTrack, w);
  EXPECT_EQ(q.dwFlags, TME_LEAVE | TME_HOVER);
  rec.Watch(w);
  Advance(60);
  testkit::MouseMove({60, 50});  // moved beyond the hover box: the wait starts again
  Advance(60);
  EXPECT_EQ(rec.Ids(w), (std::vector<UINT>{WM_NCHITTEST, WM_SETCURSOR, WM_MOUSEMOVE}));
  rec.Clear();
  Advance(40);
  EXPECT_EQ(rec.Messages(),
            (std::vector<RecordedMessage>{{w, WM_MOUSEHOVER, 0, PointToLParam({50, 40})}}));
  rec.Clear();
  testkit::MouseMove({350, 50});
  ProcessMessages();
  testkit::MouseMove({50, 50});
  testkit::MouseMove({350, 50});
  ProcessMessages();
  EXPECT_EQ(rec.Ids(w), (std::vector<UINT>{WM_MOUSELEAVE, WM_NCHITTEST, WM_SETCURSOR,
                                           WM_MOUSEMOVE}));
}

}  // namespace
