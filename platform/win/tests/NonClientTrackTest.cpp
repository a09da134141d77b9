// Non-client presses tracked in nested loops (caption buttons, scroll bars), the system
// commands and the system keys. The input that arrives during a loop is injected from the
// main-thread queue, which the nested loop serves.
#include <gtest/gtest.h>

#include <utility>

#include "platform/core/Threads.h"
#include "platform/win/NonClient.h"
#include "platform/win/tests/InputTestWindows.h"

using namespace pl;
using inputtest::MakeTop;
using inputtest::SetHook;

namespace {

class NonClientTrack : public inputtest::Fixture {
 protected:
  // Runs `steps` inside the loop that the next press starts; ending with ReleaseCapture makes
  // sure no loop outlives the script.
  static void DuringLoop(std::function<void()> steps) {
    Queue([steps = std::move(steps)] {
      steps();
      ReleaseCapture();
    });
  }
};

POINT Screen(HWND h, POINT windowPoint) {
  RECT r;
  GetWindowRect(h, &r);
  return {r.Left + windowPoint.X, r.Top + windowPoint.Y};
}

TEST_F(NonClientTrack, CaptionButtonsCommandOnlyWhenReleasedOnThem) {
  // 300×200 at (100,100): close 278..294, max 260..276, min 244..260, rows 6..20.
  const struct {
    const char* name;
    POINT down, up;
    WPARAM command;  // 0: none
  } cases[] = {
      {"close", {285, 12}, {286, 13}, SC_CLOSE},
      {"close, released beside it", {285, 12}, {150, 12}, 0},
      {"maximize", {268, 12}, {268, 12}, SC_MAXIMIZE},
      {"minimize", {250, 12}, {250, 12}, SC_MINIMIZE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HWND h = MakeTop({100, 100, 400, 300}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    std::vector<WPARAM> commands;
    SetHook(h, [&](HWND, UINT msg, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
      if (msg == WM_NCLBUTTONDOWN)
        DuringLoop([&] {
          EXPECT_EQ(GetCapture(), h);
          testkit::MouseMove(Screen(h, c.up));
          testkit::MouseUp(Screen(h, c.up));
        });
      if (msg != WM_SYSCOMMAND) return std::nullopt;
      commands.push_back(wp & 0xFFF0);
      return 0;
    });
    testkit::MouseDown(Screen(h, c.down));
    EXPECT_EQ(GetCapture(), HWND());
    EXPECT_EQ(commands, c.command ? std::vector<WPARAM>{c.command} : std::vector<WPARAM>{});
    DestroyWindow(h);
  }
}

TEST_F(NonClientTrack, SystemCommandsDefaults) {
  HWND h = MakeTop({100, 100, 400, 300}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  RECT r;
  SendMessage(h, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  EXPECT_TRUE(IsZoomed(h));
  SendMessage(h, WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_FALSE(IsZoomed(h));
  GetWindowRect(h, &r);
  EXPECT_EQ(r, Rect(100, 100, 400, 300));
  // A caption double click maximizes and restores.
  const LPARAM caption = PointToLParam({250, 110});
  SendMessage(h, WM_NCLBUTTONDBLCLK, HTCAPTION, caption);
  EXPECT_TRUE(IsZoomed(h));
  SendMessage(h, WM_NCLBUTTONDBLCLK, HTCAPTION, caption);
  EXPECT_FALSE(IsZoomed(h));
  SendMessage(h, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_TRUE(IsIconic(h));
  SendMessage(h, WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_FALSE(IsIconic(h));
  SendMessage(h, WM_SYSCOMMAND, SC_KEYMENU, ' ');  // the fake tracker dismisses the system menu
  EXPECT_TRUE(IsWindow(h));
  bool closeAsked = false;
  SetHook(h, [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    closeAsked |= msg == WM_CLOSE;
    return std::nullopt;
  });
  SendMessage(h, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_TRUE(closeAsked);
  EXPECT_FALSE(IsWindow(h));

  // Without a maximize box the caption double click does nothing.
  HWND dialog = MakeTop({100, 100, 400, 300}, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE);
  SendMessage(dialog, WM_NCLBUTTONDBLCLK, HTCAPTION, caption);
  EXPECT_FALSE(IsZoomed(dialog));
}

// A 300×200 window at (100,100) with a vertical bar at x 283..300: range 0..99, page 10, so
// the thumb is 16 px and positions 0..90 put its top at 17..167.
class ScrollTrack : public NonClientTrack {
 protected:
  void SetUp() override {
    NonClientTrack::SetUp();
    h = MakeTop({100, 100, 400, 300}, WS_POPUP | WS_VISIBLE | WS_VSCROLL);
    SCROLLINFO si;
    si.fMask = SIF_ALL;
    si.nMax = 99;
    si.nPage = 10;
    SetScrollInfo(h, SB_VERT, &si, TRUE);
  }
  // Records WM_VSCROLL (code, position) pairs; page and line codes move the position as a
  // scrolling window would; `onPress` runs at the press, before the tracking starts.
  void Record(std::function<void()> onPress) {
    SetHook(h, [this, onPress](HWND, UINT msg, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
      if (msg == WM_NCLBUTTONDOWN) DuringLoop(onPress);
      if (msg != WM_VSCROLL) return std::nullopt;
      const int code = LOWORD(wp);
      scrolls.emplace_back(code, HIWORD(wp));
      const int step = code == SB_PAGEDOWN ? 10 : code == SB_LINEDOWN ? 1 : 0;
      if (step) SetScrollPos(h, SB_VERT, GetScrollPos(h, SB_VERT) + step, TRUE);
      return 0;
    });
  }
  std::size_t Count(int code) const {
    return std::count_if(scrolls.begin(), scrolls.end(), [&](auto s) { return s.first == code; });
  }
  HWND h;
  std::vector<std::pair<int, int>> scrolls;
};

TEST_F(ScrollTrack, ArrowRepeatsAfterTheDelayOnTheLayerClock) {
  const POINT arrow = Screen(h, {291, 190});
  Record([&] {
    EXPECT_EQ(Count(SB_LINEDOWN), 1u);  // at the press
    Advance(399);
    EXPECT_EQ(Count(SB_LINEDOWN), 1u);
    Advance(1);
    EXPECT_EQ(Count(SB_LINEDOWN), 2u);
    Advance(50);
    EXPECT_EQ(Count(SB_LINEDOWN), 3u);
    testkit::MouseMove(Screen(h, {150, 100}));  // off the arrow: no repeats
    Advance(100);
    EXPECT_EQ(Count(SB_LINEDOWN), 3u);
    testkit::MouseUp(Screen(h, {150, 100}));
  });
  testkit::MouseDown(arrow);
  EXPECT_EQ(scrolls.back(), std::make_pair(int(SB_ENDSCROLL), 0));
  EXPECT_EQ(scrolls.size(), 4u);
  EXPECT_EQ(GetScrollPos(h, SB_VERT), 3);
  Advance(500);  // the repeat timer is gone
  EXPECT_EQ(scrolls.size(), 4u);
}

TEST_F(ScrollTrack, PageRepeatStopsWhenTheThumbReachesTheCursor) {
  // The thumb covers y = 100 from position 45 on: pages 10, 20 … 50, then no more.
  Record([&] {
    Advance(400);
    for (int i = 0; i < 6; ++i) Advance(50);
    testkit::MouseUp(Screen(h, {291, 100}));
  });
  testkit::MouseDown(Screen(h, {291, 100}));
  EXPECT_EQ(Count(SB_PAGEDOWN), 5u);
  EXPECT_EQ(GetScrollPos(h, SB_VERT), 50);
  EXPECT_EQ(scrolls.back().first, SB_ENDSCROLL);
}

TEST_F(ScrollTrack, ThumbDragReportsTrackPositionsAndLeavesThePosition) {
  int trackPosSeen = -1;
  Record([&] {
    testkit::MouseMove(Screen(h, {291, 95}));  // 75 px down: 75 × 90 / 150 = 45
    SCROLLINFO si;
    si.fMask = SIF_TRACKPOS | SIF_POS;
    GetScrollInfo(h, SB_VERT, &si);
    trackPosSeen = si.nTrackPos;
    EXPECT_EQ(si.nPos, 0);
    testkit::MouseMove(Screen(h, {291, 900}));  // far below: the end
    testkit::MouseUp(Screen(h, {291, 900}));
  });
  testkit::MouseDown(Screen(h, {291, 20}));
  EXPECT_EQ(trackPosSeen, 45);
  const std::vector<std::pair<int, int>> expected{
      {SB_THUMBTRACK, 45}, {SB_THUMBTRACK, 90}, {SB_THUMBPOSITION, 90}, {SB_ENDSCROLL, 0}};
  EXPECT_EQ(scrolls, expected);
  EXPECT_EQ(GetScrollPos(h, SB_VERT), 0);  // the window sets it, not the bar
}

TEST_F(ScrollTrack, DisabledArrowDoesNotScroll) {
  EnableScrollBar(h, SB_VERT, ESB_DISABLE_DOWN);
  Record([] {});
  testkit::MouseDown(Screen(h, {291, 190}));
  testkit::MouseUp(Screen(h, {291, 190}));
  EXPECT_TRUE(scrolls.empty());
  EXPECT_EQ(GetScrollPos(h, SB_VERT), 0);
}

TEST_F(NonClientTrack, SystemKeys) {
  const struct {
    const char* name;
    std::vector<std::pair<bool, WORD>> keys;  // (down, key)
    std::vector<std::pair<WPARAM, LPARAM>> commands;
  } cases[] = {
      {"lone Alt", {{true, VK_MENU}, {false, VK_MENU}}, {{SC_KEYMENU, 0}}},
      {"Alt+F4", {{true, VK_MENU}, {true, VK_F4}, {false, VK_F4}, {false, VK_MENU}},
       {{SC_CLOSE, 0}}},
      {"Alt+X", {{true, VK_MENU}, {true, 'X'}, {false, 'X'}, {false, VK_MENU}},
       {{SC_KEYMENU, 'x'}}},
      {"Alt+Space", {{true, VK_MENU}, {true, VK_SPACE}, {false, VK_SPACE}, {false, VK_MENU}},
       {{SC_KEYMENU, ' '}}},
      {"F4 alone", {{true, VK_F4}, {false, VK_F4}}, {}},
  };
  HWND top = MakeTop({100, 100, 400, 300}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND child = inputtest::MakeChild(top, {10, 10, 100, 100});
  std::vector<std::pair<WPARAM, LPARAM>> commands;
  SetHook(top, [&](HWND, UINT msg, WPARAM wp, LPARAM lp) -> std::optional<LRESULT> {
    if (msg != WM_SYSCOMMAND) return std::nullopt;
    commands.emplace_back(wp & 0xFFF0, lp);
    return 0;
  });
  SetActiveWindow(top);
  SetFocus(child);  // keys reach the child; the commands go to its top-level
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    commands.clear();
    for (const auto& [down, vk] : c.keys) down ? testkit::KeyDown(vk) : testkit::KeyUp(vk);
    EXPECT_EQ(commands, c.commands);
    EXPECT_EQ(GetFocus(), child);
  }
  DestroyWindow(top);  // its hook refers to this test's locals
}

}  // namespace
