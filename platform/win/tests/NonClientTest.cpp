// The default non-client model: frame geometry by style, a custom WM_NCCALCSIZE, hit testing,
// the hit code → cursor → non-client message path, frame painting and the scroll bar functions.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/win/NonClient.h"
#include "platform/win/tests/InputTestWindows.h"

using namespace pl;
using inputtest::MakeTop;
using inputtest::SetHook;

namespace {

class NonClient : public inputtest::Fixture {};

// The client rect in window coordinates.
RECT ClientInWindow(HWND h) {
  RECT window, client;
  GetWindowRect(h, &window);
  GetClientRect(h, &client);
  POINT origin{0, 0};
  ClientToScreen(h, &origin);
  OffsetRect(&client, origin.X - window.Left, origin.Y - window.Top);
  return client;
}

POINT Screen(HWND h, POINT windowPoint) {
  RECT r;
  GetWindowRect(h, &r);
  return {r.Left + windowPoint.X, r.Top + windowPoint.Y};
}

LRESULT HitAt(HWND h, POINT windowPoint) {
  return SendMessage(h, WM_NCHITTEST, 0, PointToLParam(Screen(h, windowPoint)));
}

TEST_F(NonClient, FrameSizesByStyleMatchAdjustWindowRect) {
  struct Case {
    const char* name;
    DWORD style, exStyle;
    RECT client;  // window coordinates of a 200×150 window
    bool adjustable;
  };
  const Case cases[] = {
      {"plain popup", WS_POPUP, 0, {0, 0, 200, 150}, true},
      {"border", WS_POPUP | WS_BORDER, 0, {1, 1, 199, 149}, true},
      {"dialog frame and caption", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, {3, 22, 197, 147}, true},
      {"tool window caption", WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_TOOLWINDOW,
       {3, 18, 197, 147}, true},
      {"sizable window", WS_OVERLAPPEDWINDOW, 0, {4, 23, 196, 146}, true},
      {"modal frame", WS_POPUP, WS_EX_DLGMODALFRAME, {3, 3, 197, 147}, true},
      {"border and client edge", WS_POPUP | WS_BORDER, WS_EX_CLIENTEDGE, {3, 3, 197, 147}, true},
      {"static edge", WS_POPUP, WS_EX_STATICEDGE, {1, 1, 199, 149}, true},
      {"both scroll bars", WS_POPUP | WS_VSCROLL | WS_HSCROLL, 0, {0, 0, 183, 133}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND h = MakeTop({50, 60, 250, 210}, c.style, c.exStyle);
    ASSERT_TRUE(h);
    EXPECT_EQ(ClientInWindow(h), c.client);
    if (!c.adjustable) continue;
    RECT r = c.client;
    OffsetRect(&r, 50, 60);
    ASSERT_TRUE(AdjustWindowRectEx(&r, c.style, FALSE, c.exStyle));
    EXPECT_EQ(r, Rect(50, 60, 250, 210));
  }
  RECT r{0, 0, 100, 100};
  AdjustWindowRect(&r, WS_POPUP | WS_BORDER, TRUE);  // a menu bar adds 19
  EXPECT_EQ(r, Rect(-1, -20, 101, 101));
  EXPECT_FALSE(AdjustWindowRectEx(nullptr, 0, FALSE, 0));
}

TEST_F(NonClient, CustomNcCalcSizeMovesTheClientAndTheHitTest) {
  HWND h = MakeTop({50, 60, 250, 210}, WS_POPUP);
  SetHook(h, [](HWND, UINT msg, WPARAM wp, LPARAM lp) -> std::optional<LRESULT> {
    if (msg != WM_NCCALCSIZE || !wp) return std::nullopt;
    RECT& r = reinterpret_cast<NCCALCSIZE_PARAMS*>(lp)->rgrc[0];
    r = {r.Left + 10, r.Top + 20, r.Right - 5, r.Bottom - 5};
    return 0;
  });
  SetWindowPos(h, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED | SWP_NOACTIVATE);
  EXPECT_EQ(ClientInWindow(h), Rect(10, 20, 195, 145));
  EXPECT_EQ(HitAt(h, {5, 5}), HTBORDER);
  EXPECT_EQ(HitAt(h, {10, 20}), HTCLIENT);
  SetWindowPos(h, nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(ClientInWindow(h), Rect(10, 20, 295, 195));
}

TEST_F(NonClient, HitTestCodes) {
  // 300×200: frame 4, caption 4..22, buttons close 278..294, max 260..276, min 244..260, icon
  // 6..22; client 4,23..279,179; vertical bar right of it, horizontal bar below, size box.
  HWND h = MakeTop({100, 100, 400, 300}, WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL);
  const struct {
    POINT p;
    LRESULT hit;
  } cases[] = {
      {{150, 100}, HTCLIENT},     {{150, 12}, HTCAPTION},     {{10, 12}, HTSYSMENU},
      {{250, 12}, HTMINBUTTON},   {{268, 12}, HTMAXBUTTON},   {{285, 12}, HTCLOSE},
      {{2, 100}, HTLEFT},         {{297, 100}, HTRIGHT},      {{150, 1}, HTTOP},
      {{150, 198}, HTBOTTOM},     {{1, 1}, HTTOPLEFT},        {{298, 1}, HTTOPRIGHT},
      {{1, 198}, HTBOTTOMLEFT},   {{298, 198}, HTBOTTOMRIGHT}, {{18, 2}, HTTOPLEFT},
      {{30, 2}, HTTOP},           {{287, 100}, HTVSCROLL},    {{100, 187}, HTHSCROLL},
      {{287, 187}, HTSIZE},       {{-1, 50}, HTNOWHERE},      {{300, 50}, HTNOWHERE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.p.X << "," << c.p.Y);
    EXPECT_EQ(HitAt(h, c.p), c.hit);
  }
  HWND dialog = MakeTop({100, 100, 400, 300}, WS_POPUP | WS_CAPTION);
  EXPECT_EQ(HitAt(dialog, {1, 50}), HTBORDER);   // a fixed frame does not size
  EXPECT_EQ(HitAt(dialog, {150, 10}), HTCAPTION);
  EXPECT_EQ(HitAt(dialog, {285, 10}), HTCAPTION);  // no system menu: no buttons
}

TEST_F(NonClient, HitCodeSetsTheCursorAndChoosesNonClientMessages) {
  HWND h = MakeTop({100, 100, 400, 300}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  testkit::MessageRecorder recorder([](const testkit::RecordedMessage& m) {
    return m.msg == WM_NCHITTEST || m.msg == WM_SETCURSOR || m.msg == WM_NCMOUSEMOVE ||
           m.msg == WM_MOUSEMOVE;
  });
  recorder.Watch(h);
  testkit::MouseMove({250, 110});  // caption
  ASSERT_EQ(recorder.Ids(h), (std::vector<UINT>{WM_NCHITTEST, WM_SETCURSOR, WM_NCMOUSEMOVE}));
  EXPECT_EQ(LOWORD(static_cast<std::uint64_t>(recorder.Messages()[1].lParam)), HTCAPTION);
  EXPECT_EQ(recorder.Messages()[2].wParam, static_cast<WPARAM>(HTCAPTION));
  const struct {
    POINT p;
    int cursor;
  } cursors[] = {{{398, 200}, IDC_SIZEWE},   {{250, 101}, IDC_SIZENS},
                 {{399, 299}, IDC_SIZENWSE}, {{101, 299}, IDC_SIZENESW},
                 {{250, 200}, IDC_ARROW}};
  for (const auto& c : cursors) {
    testkit::MouseMove(c.p);
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, c.cursor)) << c.p.X << "," << c.p.Y;
  }
}

TEST_F(NonClient, PaintsTheClassicFrameAndLeavesTheClientAlone) {
  HWND h = MakeTop({100, 100, 400, 300}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HDC dc = GetDC(h);
  RECT client;
  GetClientRect(h, &client);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(dc, &client, red);
  DeleteObject(red);
  ReleaseDC(h, dc);

  // The caption's text area, and how many of its pixels differ from `base` / equal `color`.
  auto textArea = [&] {
    std::vector<std::int64_t> pixels;
    for (int y = 5; y < 21; ++y)
      for (int x = 24; x < 240; ++x) pixels.push_back(testkit::GrabPixel(h, x, y));
    return pixels;
  };
  auto count = [](const std::vector<std::int64_t>& pixels, auto pred) {
    return std::count_if(pixels.begin(), pixels.end(), pred);
  };
  const struct {
    BOOL active;
    std::int64_t left, right, text;
  } states[] = {{TRUE, 0x0A246A, 0xA6CAF0, 0xFFFFFF}, {FALSE, 0x808080, 0xC0C0C0, 0xD4D0C8}};
  for (const auto& s : states) {
    SCOPED_TRACE(s.active);
    SetWindowText(h, "");
    EXPECT_EQ(SendMessage(h, WM_NCACTIVATE, s.active, 0), TRUE);
    const std::vector<std::int64_t> empty = textArea();
    EXPECT_EQ(testkit::GrabPixel(h, 4, 12), s.left);  // gradient ends
    EXPECT_EQ(testkit::GrabPixel(h, 295, 12), s.right);
    EXPECT_EQ(count(empty, [&](std::int64_t p) { return p == s.text; }), 0);
    EXPECT_EQ(testkit::GrabPixel(h, 4, 22), 0xD4D0C8);     // the line under the caption
    EXPECT_EQ(testkit::GrabPixel(h, 150, 100), 0xFF0000);  // the client is not painted over

    SetWindowText(h, "Frame 标题");
    SendMessage(h, WM_NCPAINT, 1, 0);
    const std::vector<std::int64_t> text = textArea();
    std::size_t changed = 0;
    for (std::size_t i = 0; i < text.size(); ++i) changed += text[i] != empty[i];
    EXPECT_GT(changed, 40u);
    EXPECT_GT(count(text, [&](std::int64_t p) { return p == s.text; }), 0);
    EXPECT_EQ(testkit::GrabPixel(h, 150, 100), 0xFF0000);
  }
}

TEST_F(NonClient, ScrollThumbFollowsThePosition) {
  // 300×200 with a vertical bar at x 283..300: arrows of 17, track 166, thumb 16 for a page of 10
  // in 100; positions 0..90 put its top at 17..167.
  HWND h = MakeTop({100, 100, 400, 300}, WS_POPUP | WS_VISIBLE | WS_VSCROLL);
  SCROLLINFO si;
  si.fMask = SIF_ALL;
  si.nMax = 99;
  si.nPage = 10;
  SetScrollInfo(h, SB_VERT, &si, TRUE);
  // The thumb's face is one colour on consecutive rows; the track is a checker.
  auto thumbAt = [&](int y) {
    return testkit::GrabPixel(h, 291, y) == 0xD4D0C8 && testkit::GrabPixel(h, 291, y + 1) == 0xD4D0C8;
  };
  EXPECT_TRUE(thumbAt(24));
  EXPECT_FALSE(thumbAt(174));
  SetScrollPos(h, SB_VERT, 90, TRUE);
  EXPECT_FALSE(thumbAt(24));
  EXPECT_TRUE(thumbAt(174));
  SCROLLBARINFO info;
  ASSERT_TRUE(GetScrollBarInfo(h, OBJID_VSCROLL, &info));
  EXPECT_EQ(info.rcScrollBar, Rect(383, 100, 400, 300));
  EXPECT_EQ(info.dxyLineButton, 17);
  EXPECT_EQ(info.xyThumbTop, 167);
  EXPECT_EQ(info.xyThumbBottom, 183);
  EXPECT_EQ(info.rgstate[0], 0u);
  ASSERT_TRUE(GetScrollBarInfo(h, OBJID_HSCROLL, &info));
  EXPECT_EQ(info.rgstate[0], STATE_SYSTEM_INVISIBLE);
}

TEST_F(NonClient, ScrollInfoClampsAndShowsTheBarWhenNeeded) {
  HWND h = MakeTop({0, 0, 200, 150}, WS_POPUP | WS_VISIBLE);
  auto vbar = [&] { return (GetWindowLong(h, GWL_STYLE) & WS_VSCROLL) != 0; };
  auto clientWidth = [&] {
    RECT r;
    GetClientRect(h, &r);
    return r.Width();
  };
  auto get = [&] {
    SCROLLINFO si;
    si.fMask = SIF_ALL;
    EXPECT_TRUE(GetScrollInfo(h, SB_VERT, &si));
    return si;
  };
  SCROLLINFO si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  si.nMax = 99;
  si.nPage = 10;
  si.nPos = 95;
  EXPECT_EQ(SetScrollInfo(h, SB_VERT, &si, TRUE), 90);  // max − (page − 1)
  EXPECT_TRUE(vbar());
  EXPECT_EQ(clientWidth(), 183);

  si.fMask = SIF_PAGE;
  si.nPage = 500;  // cut to the range's 100; nothing left to scroll: hidden
  EXPECT_EQ(SetScrollInfo(h, SB_VERT, &si, TRUE), 0);
  EXPECT_EQ(get().nPage, 100u);
  EXPECT_FALSE(vbar());
  EXPECT_EQ(clientWidth(), 200);

  si.fMask = SIF_PAGE | SIF_DISABLENOSCROLL;  // shown, but disabled
  SetScrollInfo(h, SB_VERT, &si, TRUE);
  EXPECT_TRUE(vbar());
  SCROLLBARINFO info;
  ASSERT_TRUE(GetScrollBarInfo(h, OBJID_VSCROLL, &info));
  EXPECT_EQ(info.rgstate[0], STATE_SYSTEM_UNAVAILABLE);

  EXPECT_TRUE(SetScrollRange(h, SB_VERT, 10, 10, TRUE));  // an empty range hides it
  EXPECT_FALSE(vbar());
  EXPECT_TRUE(SetScrollRange(h, SB_VERT, -50, 50, TRUE));
  EXPECT_TRUE(vbar());
  ASSERT_TRUE(GetScrollBarInfo(h, OBJID_VSCROLL, &info));
  EXPECT_EQ(info.rgstate[0], 0u);  // needed again: enabled
  EXPECT_EQ(SetScrollPos(h, SB_VERT, 80, TRUE), 10);  // the previous, clamped by the old range
  EXPECT_EQ(SetScrollPos(h, SB_VERT, 999, FALSE), 50);
  EXPECT_EQ(GetScrollPos(h, SB_VERT), 50);
  int lo = 0, hi = 0;
  EXPECT_TRUE(GetScrollRange(h, SB_VERT, &lo, &hi));
  EXPECT_EQ(lo, -50);
  EXPECT_EQ(hi, 50);

  EXPECT_TRUE(ShowScrollBar(h, SB_BOTH, TRUE));
  RECT r;
  GetClientRect(h, &r);
  EXPECT_EQ(r, Rect(0, 0, 183, 133));
  EXPECT_TRUE(EnableScrollBar(h, SB_HORZ, ESB_DISABLE_LTUP));
  EXPECT_FALSE(EnableScrollBar(h, SB_HORZ, ESB_DISABLE_LTUP));  // no change
  EXPECT_TRUE(ShowScrollBar(h, SB_BOTH, FALSE));
  GetClientRect(h, &r);
  EXPECT_EQ(r, Rect(0, 0, 200, 150));
}

TEST_F(NonClient, ScrollFunctionsRefuseBadArguments) {
  HWND h = MakeTop({0, 0, 200, 150}, WS_POPUP);
  HWND stale = MakeTop({0, 0, 10, 10}, WS_POPUP);
  DestroyWindow(stale);
  SCROLLINFO si;
  si.fMask = SIF_ALL;
  SetLastError(0);
  EXPECT_EQ(GetScrollPos(stale, SB_VERT), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
  EXPECT_FALSE(GetScrollInfo(stale, SB_VERT, &si));
  EXPECT_FALSE(ShowScrollBar(stale, SB_VERT, TRUE));
  SetLastError(0);
  EXPECT_FALSE(GetScrollInfo(h, SB_CTL, &si));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  si.cbSize = 4;
  EXPECT_FALSE(GetScrollInfo(h, SB_VERT, &si));
  EXPECT_EQ(SetScrollInfo(h, SB_VERT, &si, TRUE), 0);
  EXPECT_EQ(SetScrollInfo(h, SB_VERT, nullptr, TRUE), 0);
  EXPECT_FALSE(SetScrollRange(h, SB_VERT, -2000000000, 2000000000, TRUE));
  EXPECT_FALSE(EnableScrollBar(h, SB_VERT, 7));
  SCROLLBARINFO info;
  EXPECT_FALSE(GetScrollBarInfo(h, OBJID_CLIENT, &info));
  EXPECT_EQ(GetWindowLong(h, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL), 0);
}

}  // namespace
