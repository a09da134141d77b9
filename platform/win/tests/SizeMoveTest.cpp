// The modal move/size loop: message order, editable WM_MOVING/WM_SIZING rects, the tracking
// limits, Esc, and the loop serving timers and posted messages. Input during the loop comes
// from the main-thread queue, which the nested loop serves.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "platform/core/Threads.h"
#include "platform/win/tests/InputTestWindows.h"

using namespace pl;
using inputtest::MakeTop;
using inputtest::SetHook;

namespace {

constexpr UINT kPosted = WM_USER + 7;

// A sizable 300×200 window at (100,100) whose procedure records the loop's messages and runs
// `duringLoop` (from the queue) once the loop has started.
class SizeMove : public inputtest::Fixture {
 protected:
  void SetUp() override {
    inputtest::Fixture::SetUp();
    h = MakeTop({100, 100, 400, 300}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    SetHook(h, [this](HWND, UINT msg, WPARAM wp, LPARAM lp) -> std::optional<LRESULT> {
      switch (msg) {
        case WM_ENTERSIZEMOVE:
          Queue([this] {
            if (duringLoop) duringLoop();
            ReleaseCapture();  // no loop outlives the script
          });
          break;
        case WM_MOVING:
        case WM_SIZING:
          edges.push_back(wp);
          if (edit) edit(*reinterpret_cast<RECT*>(lp));
          break;
        case WM_EXITSIZEMOVE:
        case WM_TIMER:
        case WM_CANCELMODE:
          break;
        case kPosted:
          if (afterPosted) Queue(afterPosted);
          break;
        default:
          return std::nullopt;
      }
      messages.push_back(msg);
      return std::nullopt;
    });
  }
  RECT WindowRect() const {
    RECT r;
    GetWindowRect(h, &r);
    return r;
  }
  static POINT At(POINT p, int dx, int dy) { return {p.X + dx, p.Y + dy}; }

  HWND h;
  std::function<void()> duringLoop, afterPosted;
  std::function<void(RECT&)> edit;
  std::vector<UINT> messages;
  std::vector<WPARAM> edges;
};

TEST_F(SizeMove, CaptionDragMovesServesTheLoopAndCancelsTheOldCapture) {
  HWND other = MakeTop({600, 600, 700, 700}, WS_POPUP | WS_VISIBLE);
  bool otherCancelled = false;
  SetHook(other, [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (msg == WM_CANCELMODE) otherCancelled = true;
    return std::nullopt;
  });
  const POINT grip{250, 110};
  SetTimer(h, 5, 100);
  duringLoop = [&] {
    EXPECT_EQ(GetCapture(), h);
    testkit::MouseMove(At(grip, 30, 20));
    PostMessage(h, kPosted, 0, 0);
    Advance(100);  // the timer and the posted message run inside the loop
  };
  afterPosted = [&] { testkit::MouseUp(At(grip, 30, 20)); };
  // Another window holds the capture when the press arrives at the caption.
  SetHook(h, [prev = inputtest::Hooks()[h], other](HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCLBUTTONDOWN) SetCapture(other);
    return prev(w, msg, wp, lp);
  });
  testkit::MouseDown(grip);
  KillTimer(h, 5);
  EXPECT_TRUE(otherCancelled);
  EXPECT_EQ(WindowRect(), Rect(130, 120, 430, 320));
  const std::vector<UINT> expected{WM_ENTERSIZEMOVE, WM_MOVING, kPosted, WM_TIMER,
                                   WM_EXITSIZEMOVE};
  EXPECT_EQ(messages, expected);
  EXPECT_EQ(GetCapture(), HWND());
  DestroyWindow(other);  // its hook refers to this test's locals
}

TEST_F(SizeMove, MovingRectIsEditable) {
  const POINT grip{250, 110};
  edit = [](RECT& r) {
    if (r.Top < 90) OffsetRect(&r, 0, 90 - r.Top);  // never above y = 90
  };
  duringLoop = [&] {
    testkit::MouseMove(At(grip, 10, -40));
    testkit::MouseUp(At(grip, 10, -40));
  };
  testkit::MouseDown(grip);
  EXPECT_EQ(WindowRect(), Rect(110, 90, 410, 290));
}

TEST_F(SizeMove, SizingEdgesLimitsAndEdits) {
  const struct {
    const char* name;
    POINT press;  // window coordinates
    int dx, dy;
    WPARAM edge;
    RECT result;
    bool capHeight;  // WM_SIZING keeps the height at most 250
  } cases[] = {
      {"right", {298, 100}, 50, 30, WMSZ_RIGHT, {100, 100, 450, 300}, false},
      {"bottom left", {1, 198}, -20, 40, WMSZ_BOTTOMLEFT, {80, 100, 400, 340}, false},
      {"top left", {1, 1}, 10, 10, WMSZ_TOPLEFT, {110, 110, 400, 300}, false},
      {"left, minimum width", {1, 100}, 250, 0, WMSZ_LEFT, {288, 100, 400, 300}, false},
      {"top, minimum height", {150, 1}, 0, 190, WMSZ_TOP, {100, 273, 400, 300}, false},
      {"bottom, edited", {150, 198}, 0, 100, WMSZ_BOTTOM, {100, 100, 400, 350}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetWindowPos(h, nullptr, 100, 100, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    messages.clear();
    edges.clear();
    const POINT press{100 + c.press.X, 100 + c.press.Y};
    edit = [&](RECT& r) {
      if (c.capHeight) r.Bottom = std::min(r.Bottom, r.Top + 250);
    };
    duringLoop = [&] {
      testkit::MouseMove(At(press, c.dx, c.dy));
      testkit::MouseUp(At(press, c.dx, c.dy));
    };
    testkit::MouseDown(press);
    EXPECT_EQ(WindowRect(), c.result);
    EXPECT_EQ(edges, std::vector<WPARAM>{c.edge});
    EXPECT_EQ(messages, (std::vector<UINT>{WM_ENTERSIZEMOVE, WM_SIZING, WM_EXITSIZEMOVE}));
  }
}

TEST_F(SizeMove, EscapeRestoresTheStartRect) {
  const POINT grip{250, 110};
  duringLoop = [&] {
    testkit::MouseMove(At(grip, 40, 40));
    EXPECT_EQ(WindowRect(), Rect(140, 140, 440, 340));
    testkit::KeyDown(VK_ESCAPE);
  };
  testkit::MouseDown(grip);
  testkit::KeyUp(VK_ESCAPE);
  testkit::MouseUp(At(grip, 40, 40));
  EXPECT_EQ(WindowRect(), Rect(100, 100, 400, 300));
  EXPECT_EQ(messages.back(), WM_EXITSIZEMOVE);
  EXPECT_EQ(GetCapture(), HWND());
}

TEST_F(SizeMove, CancelModeOrDestructionEndsTheLoop) {
  const POINT grip{250, 110};
  duringLoop = [&] {
    testkit::MouseMove(At(grip, 40, 40));
    SendMessage(h, WM_CANCELMODE, 0, 0);
  };
  testkit::MouseDown(grip);
  testkit::MouseUp(At(grip, 40, 40));
  EXPECT_EQ(WindowRect(), Rect(140, 140, 440, 340));  // kept where it was dragged
  EXPECT_EQ(messages.back(), WM_EXITSIZEMOVE);
  EXPECT_EQ(GetCapture(), HWND());

  messages.clear();
  duringLoop = [&] {
    testkit::MouseMove(At(grip, 80, 80));
    DestroyWindow(h);
  };
  testkit::MouseDown(At(grip, 40, 40));
  testkit::MouseUp(At(grip, 80, 80));
  EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(GetCapture(), HWND());
}

// The loop takes its input beside the program's message filter: the filter keeps seeing the
// other messages, never the drag's input, and one installed during the drag stays afterwards.
TEST_F(SizeMove, ProgramFilterIsUntouchedByTheLoop) {
  int firstSaw = 0, secondSaw = 0, secondInput = 0;
  SetMessageFilter([&](TMsg& m) {
    firstSaw += m.message == kPosted;
    return false;
  });
  const POINT grip{250, 110};
  duringLoop = [&] {
    PostMessage(h, kPosted, 0, 0);
    ProcessMessages();
    SetMessageFilter([&](TMsg& m) {
      secondSaw += m.message == kPosted;
      secondInput += m.message == WM_MOUSEMOVE || m.message == WM_LBUTTONUP;
      return false;
    });
    testkit::MouseMove(At(grip, 5, 5));
    testkit::MouseUp(At(grip, 5, 5));
  };
  testkit::MouseDown(grip);
  EXPECT_EQ(WindowRect(), Rect(105, 105, 405, 305));
  PostMessage(h, kPosted, 0, 0);
  ProcessMessages();
  EXPECT_EQ(firstSaw, 1);
  EXPECT_EQ(secondSaw, 1);
  EXPECT_EQ(secondInput, 0);
  SetMessageFilter({});
}

TEST_F(SizeMove, NoLoopForMaximizedWindowsOrWithoutAHeldButton) {
  SendMessage(h, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, 0);  // no button held: returns at once
  SendMessage(h, WM_SYSCOMMAND, SC_SIZE, 0);               // no edge
  ShowWindow(h, SW_MAXIMIZE);
  const RECT maximized = WindowRect();
  testkit::MouseDown({250, 10});
  testkit::MouseMove({290, 50});
  testkit::MouseUp({290, 50});
  EXPECT_EQ(WindowRect(), maximized);
  EXPECT_TRUE(messages.empty());
}

}  // namespace
