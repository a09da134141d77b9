// Window core: creation and destruction order, the geometry sequence, procedures and the guard,
// registry queries and stale handles.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <thread>

#include "platform/core/Exceptions.h"
#include "platform/core/Threads.h"
#include "platform/testkit/TestThreads.h"
#include "platform/testkit/Testkit.h"
#include "platform/win/Window.h"

using namespace pl;

namespace {

// A window class whose procedure is `proc` (default: DefWindowProc) behind the recorder.
class WindowCore : public testkit::WindowTest {
 protected:
  void TearDown() override {
    testkit::DestroyAllWindows();
    for (const auto& name : classes_) UnregisterClass(name);
    for (WNDPROC p : procs_) FreeWndProc(p);
    testkit::WindowTest::TearDown();
  }

  String Class(TWndProcFunc proc = {}, UINT style = 0) {
    String name = "WindowCoreTest" + std::to_string(classes_.size()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
    WNDPROC inner = DefWindowProcProc();
    if (proc) procs_.push_back(inner = MakeWndProc(std::move(proc)));
    WNDCLASS wc;
    wc.style = style;
    wc.lpfnWndProc = recorder.Wrap(inner);
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = name;
    EXPECT_NE(RegisterClass(wc), 0);
    classes_.push_back(name);
    return name;
  }

  HWND Create(const String& cls, DWORD style, RECT r, HWND parent = {}, DWORD exStyle = 0,
              LONG_PTR id = 0) {
    return CreateWindowEx(exStyle, cls, "", style, r.Left, r.Top, r.Width(), r.Height(), parent,
                          id, nullptr);
  }

  // The recorded ids of one window, limited to `keep`.
  std::vector<UINT> Only(HWND h, std::initializer_list<UINT> keep) {
    std::vector<UINT> out;
    for (UINT id : recorder.Ids(h))
      if (std::find(keep.begin(), keep.end(), id) != keep.end()) out.push_back(id);
    return out;
  }

  testkit::MessageRecorder recorder;

 private:
  std::vector<String> classes_;
  std::vector<WNDPROC> procs_;
};

TEST_F(WindowCore, CreationSendsTheDocumentedSequence) {
  String cls = Class();
  HWND top = Create(cls, WS_OVERLAPPEDWINDOW, Bounds(10, 20, 300, 200));
  ASSERT_TRUE(top);
  EXPECT_EQ(Only(top, {WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE}),
            (std::vector<UINT>{WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE,
                               WM_MOVE}));
  recorder.Clear();
  HWND child = Create(cls, WS_CHILD, Bounds(5, 6, 50, 40), top, 0, 77);
  ASSERT_TRUE(child);
  EXPECT_EQ(Only(child, {WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE}),
            (std::vector<UINT>{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE}));
  // The parent hears of the child last, with the child's id and handle.
  const auto& last = recorder.Messages().back();
  EXPECT_EQ(last, (testkit::RecordedMessage{top, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, 77),
                                            static_cast<LPARAM>(child.Value())}));
  EXPECT_EQ(GetParent(child), top);
  EXPECT_TRUE(IsChild(top, child));
  EXPECT_EQ(GetWindow(top, GW_CHILD), child);
  EXPECT_EQ(GetWindowLong(child, GWL_ID), 77);
}

TEST_F(WindowCore, CreationFailsCleanly) {
  String cls = Class([](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_CREATE) return -1;
    return DefWindowProc(h, m, w, l);
  });
  EXPECT_FALSE(Create(cls, WS_POPUP, Bounds(0, 0, 10, 10)));
  EXPECT_EQ(recorder.Ids().back(), UINT(WM_NCDESTROY));
  EXPECT_FALSE(Create("NoSuchClass", WS_POPUP, Bounds(0, 0, 10, 10)));
  EXPECT_EQ(GetLastError(), ERROR_CANNOT_FIND_WND_CLASS);
  EXPECT_FALSE(Create(Class(), WS_CHILD, Bounds(0, 0, 10, 10)));
  EXPECT_EQ(GetLastError(), ERROR_TLW_WITH_WSCHILD);
}

TEST_F(WindowCore, CustomNcCalcSizeMovesTheClient) {
  // Client inset by 5 left, 7 top, 3 right, 2 bottom of whatever window rect is proposed.
  String cls = Class([](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m != WM_NCCALCSIZE) return DefWindowProc(h, m, w, l);
    RECT* r = w ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(l)->rgrc[0] : reinterpret_cast<RECT*>(l);
    r->Left += 5, r->Top += 7, r->Right -= 3, r->Bottom -= 2;
    return 0;
  });
  HWND h = Create(cls, WS_POPUP, Bounds(100, 50, 200, 100));
  RECT client;
  ASSERT_TRUE(GetClientRect(h, &client));
  EXPECT_EQ(client, Rect(0, 0, 192, 91));
  POINT p{0, 0};
  ClientToScreen(h, &p);
  EXPECT_EQ(p, Point(105, 57));

  recorder.Clear();
  ASSERT_TRUE(SetWindowPos(h, {}, 0, 0, 150, 80, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE));
  EXPECT_EQ(Only(h, {WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}),
            (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_SIZE}));
  EXPECT_EQ(recorder.Messages().back().lParam, MAKELPARAM(142, 71));

  // The client DC draws at the client origin of the backing image.
  ShowWindow(h, SW_SHOWNA);
  HDC dc = GetDC(h);
  RECT one{0, 0, 1, 1};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(dc, &one, red);
  EXPECT_EQ(ReleaseDC(h, dc), 1);
  DeleteObject(red);
  EXPECT_EQ(testkit::GrabPixel(h, 5, 7), 0xFF0000);
  EXPECT_NE(testkit::GrabPixel(h, 4, 7), 0xFF0000);
}

TEST_F(WindowCore, WindowPosChangingEditsAndSwallowedChanged) {
  bool swallow = false;
  String cls = Class([&swallow](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_WINDOWPOSCHANGING) reinterpret_cast<WINDOWPOS*>(l)->cx = 77;
    if (m == WM_WINDOWPOSCHANGED && swallow) return 0;
    return DefWindowProc(h, m, w, l);
  });
  HWND h = Create(cls, WS_POPUP, Bounds(0, 0, 10, 10));
  MoveWindow(h, 30, 40, 200, 50, TRUE);
  RECT r;
  GetWindowRect(h, &r);
  EXPECT_EQ(r, Bounds(30, 40, 77, 50));
  EXPECT_EQ(Only(h, {WM_MOVE, WM_SIZE}).size(), 2u + 2u);  // creation's pair, then this pair

  recorder.Clear();
  swallow = true;
  MoveWindow(h, 1, 2, 60, 60, TRUE);
  EXPECT_TRUE(Only(h, {WM_MOVE, WM_SIZE}).empty());
  GetWindowRect(h, &r);
  EXPECT_EQ(r, Bounds(1, 2, 77, 60));
}

TEST_F(WindowCore, MinMaxInfoClampsSizingFrames) {
  String cls = Class([](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_GETMINMAXINFO) {
      auto* mmi = reinterpret_cast<MINMAXINFO*>(l);
      mmi->ptMinTrackSize = {120, 90};
      mmi->ptMaxTrackSize = {400, 300};
      return 0;
    }
    return DefWindowProc(h, m, w, l);
  });
  struct Case {
    DWORD style;
    int cx, cy;
    RECT expected;
  };
  const Case cases[] = {
      {WS_OVERLAPPEDWINDOW, 50, 50, Bounds(0, 0, 120, 90)},
      {WS_OVERLAPPEDWINDOW, 900, 900, Bounds(0, 0, 400, 300)},
      {WS_POPUP | WS_THICKFRAME, 200, 900, Bounds(0, 0, 200, 300)},
      {WS_POPUP, 50, 900, Bounds(0, 0, 50, 900)},  // no sizing frame: no clamp
  };
  for (const Case& c : cases) {
    HWND h = Create(cls, c.style, Bounds(0, 0, 200, 150));
    SetWindowPos(h, {}, 0, 0, c.cx, c.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    RECT r;
    GetWindowRect(h, &r);
    EXPECT_EQ(r, c.expected) << std::hex << c.style << " " << c.cx << "x" << c.cy;
  }
}

TEST_F(WindowCore, ShowAndHideSendShowWindowFirst) {
  String cls = Class();
  HWND h = Create(cls, WS_POPUP, Bounds(0, 0, 40, 30));
  EXPECT_FALSE(ShowWindow(h, SW_SHOWNA));
  EXPECT_TRUE(IsWindowVisible(h));
  EXPECT_EQ(Only(h, {WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}),
            (std::vector<UINT>{WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}));
  recorder.Clear();
  EXPECT_TRUE(ShowWindow(h, SW_HIDE));
  EXPECT_FALSE(IsWindowVisible(h));
  EXPECT_EQ(recorder.Messages().front(), (testkit::RecordedMessage{h, WM_SHOWWINDOW, FALSE, 0}));
  // A child of a hidden parent is not visible though its own style says so.
  HWND child = Create(cls, WS_CHILD | WS_VISIBLE, Bounds(0, 0, 5, 5), h);
  EXPECT_TRUE(GetWindowLong(child, GWL_STYLE) & WS_VISIBLE);
  EXPECT_FALSE(IsWindowVisible(child));
}

TEST_F(WindowCore, DestroyOrder) {
  String cls = Class();
  HWND top = Create(cls, WS_POPUP, Bounds(0, 0, 100, 100));
  HWND child = Create(cls, WS_CHILD, Bounds(0, 0, 50, 50), top, 0, 5);
  HWND grandchild = Create(cls, WS_CHILD, Bounds(0, 0, 10, 10), child);
  HWND owned = Create(cls, WS_POPUP, Bounds(0, 0, 10, 10), top);
  EXPECT_EQ(GetWindow(owned, GW_OWNER), top);
  recorder.Clear();
  recorder.SetFilter([](const testkit::RecordedMessage& m) {
    return m.msg == WM_DESTROY || m.msg == WM_NCDESTROY;
  });
  ASSERT_TRUE(DestroyWindow(top));
  std::vector<testkit::RecordedMessage> expected = {
      {owned, WM_DESTROY, 0, 0},    {owned, WM_NCDESTROY, 0, 0},
      {top, WM_DESTROY, 0, 0},      {child, WM_DESTROY, 0, 0},
      {grandchild, WM_DESTROY, 0, 0}, {grandchild, WM_NCDESTROY, 0, 0},
      {child, WM_NCDESTROY, 0, 0},  {top, WM_NCDESTROY, 0, 0}};
  EXPECT_EQ(recorder.Messages(), expected);
  for (HWND h : {top, child, grandchild, owned}) EXPECT_FALSE(IsWindow(h));
}

TEST_F(WindowCore, DestroyingAChildNotifiesItsParents) {
  String cls = Class();
  HWND top = Create(cls, WS_POPUP, Bounds(0, 0, 100, 100));
  HWND child = Create(cls, WS_CHILD, Bounds(0, 0, 50, 50), top, 0, 3);
  HWND inner = Create(cls, WS_CHILD, Bounds(0, 0, 10, 10), child, 0, 4);
  recorder.Clear();
  recorder.SetFilter([](const testkit::RecordedMessage& m) { return m.msg == WM_PARENTNOTIFY; });
  DestroyWindow(inner);
  std::vector<testkit::RecordedMessage> expected = {
      {child, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, 4), static_cast<LPARAM>(inner.Value())},
      {top, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, 4), static_cast<LPARAM>(inner.Value())}};
  EXPECT_EQ(recorder.Messages(), expected);
  EXPECT_FALSE(GetWindow(child, GW_CHILD));
}

// A handler that destroys its own window, its parent or a sibling in the middle of one of the
// layer's sequences: the sequence stops touching the dead windows, each window hears its
// WM_DESTROY and WM_NCDESTROY once, and the survivors stay usable.
TEST_F(WindowCore, WindowsDestroyedInsideASequence) {
  enum Victim { Self, Parent, Sibling };
  struct Case {
    const char* name;
    UINT msg;  // the message whose handler destroys
    Victim victim;
    std::function<void(HWND)> run;  // the call on the child that sends it
  };
  const auto hide = [](HWND h) { ShowWindow(h, SW_HIDE); };
  const auto resize = [](HWND h) { SetWindowPos(h, {}, 3, 4, 60, 50, SWP_NOZORDER); };
  const auto paint = [](HWND h) {
    RedrawWindow(h, nullptr, {}, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
  };
  const Case cases[] = {
      {"kill focus while hiding", WM_KILLFOCUS, Self, hide},
      {"kill focus while hiding, parent", WM_KILLFOCUS, Parent, hide},
      {"show window", WM_SHOWWINDOW, Self, hide},
      {"pos changing", WM_WINDOWPOSCHANGING, Self, resize},
      {"nc calc size", WM_NCCALCSIZE, Parent, resize},
      {"move", WM_MOVE, Self, resize},
      {"size, sibling", WM_SIZE, Sibling, resize},
      {"size, parent", WM_SIZE, Parent, resize},
      {"nc paint", WM_NCPAINT, Self, paint},
      {"erase", WM_ERASEBKGND, Parent, paint},
      {"paint", WM_PAINT, Self, paint},
      {"style changing", WM_STYLECHANGING,
       Self, [](HWND h) { SetWindowLong(h, GWL_STYLE, WS_CHILD | WS_BORDER); }},
      {"enable", WM_ENABLE, Parent, [](HWND h) { EnableWindow(h, FALSE); }},
      {"parent notify", WM_PARENTNOTIFY, Parent, [](HWND h) { DestroyWindow(h); }},
      {"destroy, sibling", WM_DESTROY, Sibling, [](HWND h) { DestroyWindow(h); }},
      {"nc destroy, parent", WM_NCDESTROY, Parent, [](HWND h) { DestroyWindow(h); }},
  };
  UINT destroyOn = 0;
  HWND victim;
  String cls = Class([&](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == destroyOn && destroyOn) {
      destroyOn = 0;
      DestroyWindow(victim);
    }
    return DefWindowProc(h, m, w, l);
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND top = Create(cls, WS_POPUP | WS_BORDER | WS_VISIBLE, Bounds(0, 0, 200, 200));
    HWND child = Create(cls, WS_CHILD | WS_BORDER | WS_VISIBLE, Bounds(10, 10, 50, 50), top);
    HWND sibling = Create(cls, WS_CHILD | WS_VISIBLE, Bounds(70, 10, 50, 50), top);
    ASSERT_TRUE(child && sibling);
    SetFocus(child);
    ASSERT_EQ(GetFocus(), child);
    recorder.Clear();
    victim = c.victim == Self ? child : c.victim == Parent ? top : sibling;
    destroyOn = c.msg;
    c.run(child);
    EXPECT_EQ(destroyOn, 0u) << "the handler did not run";
    EXPECT_FALSE(IsWindow(victim));
    for (HWND h : {top, child, sibling}) {
      if (!IsWindow(h)) continue;
      EXPECT_TRUE(SetWindowPos(h, {}, 1, 1, 20, 20, SWP_NOZORDER | SWP_NOACTIVATE));
      EXPECT_TRUE(UpdateWindow(h));
    }
    testkit::DestroyAllWindows();
    for (HWND h : {top, child, sibling}) {  // each hears of its end once
      const std::vector<UINT> ends = Only(h, {WM_DESTROY, WM_NCDESTROY});
      EXPECT_EQ(ends, (std::vector<UINT>{WM_DESTROY, WM_NCDESTROY})) << h.Value() - top.Value();
    }
    recorder.Clear();
  }
}

TEST_F(WindowCore, CloseDestroysByDefault) {
  HWND h = Create(Class(), WS_POPUP, Bounds(0, 0, 10, 10));
  SendMessage(h, WM_CLOSE);
  EXPECT_FALSE(IsWindow(h));
}

TEST_F(WindowCore, SubclassChainsCallOnAndUnwind) {
  std::vector<String> log;
  String cls = Class([&log](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_USER) log.push_back("base");
    return DefWindowProc(h, m, w, l);
  });
  HWND h = Create(cls, WS_POPUP, Bounds(0, 0, 10, 10));
  WNDPROC prevA, prevB;
  WNDPROC a = MakeWndProc([&](HWND hw, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_USER) log.push_back("A");
    return CallWindowProc(prevA, hw, m, w, l);
  });
  WNDPROC b = MakeWndProc([&](HWND hw, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_USER) log.push_back("B");
    return CallWindowProc(prevB, hw, m, w, l);
  });
  prevA = WNDPROC(SetWindowLongPtr(h, GWLP_WNDPROC, a.Value()));
  prevB = WNDPROC(SetWindowLongPtr(h, GWLP_WNDPROC, b.Value()));
  EXPECT_EQ(WNDPROC(GetWindowLongPtr(h, GWLP_WNDPROC)), b);
  SendMessage(h, WM_USER);
  EXPECT_EQ(log, (std::vector<String>{"B", "A", "base"}));
  log.clear();
  SetWindowLongPtr(h, GWLP_WNDPROC, prevB.Value());
  SendMessage(h, WM_USER);
  EXPECT_EQ(log, (std::vector<String>{"A", "base"}));
  SetWindowLongPtr(h, GWLP_WNDPROC, prevA.Value());
  FreeWndProc(a);
  FreeWndProc(b);
  EXPECT_EQ(CallWindowProc(a, h, WM_USER, 0, 0), 0);  // a freed procedure does nothing
}

TEST_F(WindowCore, ExceptionInAProcedureReachesTheHandler) {
  String cls = Class([](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_USER) throw std::runtime_error("boom");
    if (m == WM_USER + 1) return 42;
    return DefWindowProc(h, m, w, l);
  });
  HWND h = Create(cls, WS_POPUP, Bounds(0, 0, 10, 10));
  std::vector<String> caught;
  auto previous = SetDispatchExceptionHandler([&caught](std::exception_ptr e) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& x) {
      caught.push_back(x.what());
    }
  });
  EXPECT_EQ(SendMessage(h, WM_USER), 0);
  EXPECT_EQ(caught, std::vector<String>{"boom"});
  EXPECT_THROW(PerformMessage(h, WM_USER), std::runtime_error);  // unguarded

  // From a worker: marshalled to the UI thread, the handler runs there, the worker gets 0.
  TEvent done;
  LRESULT fromWorker = -1, answer = -1;
  std::thread worker([&] {
    fromWorker = SendMessage(h, WM_USER);
    answer = SendMessage(h, WM_USER + 1);
    done.SetEvent();
  });
  WaitPumping(done);
  worker.join();
  EXPECT_EQ(fromWorker, 0);
  EXPECT_EQ(answer, 42);
  EXPECT_EQ(caught.size(), 2u);
  SetDispatchExceptionHandler(previous);
}

TEST_F(WindowCore, StaleHandlesFailAndTouchNothing) {
  HWND h = Create(Class(), WS_POPUP, Bounds(0, 0, 10, 10));
  DestroyWindow(h);
  RECT r{1, 2, 3, 4};
  POINT p{5, 6};
  struct Call {
    const char* name;
    std::function<bool()> fails;
  };
  const Call calls[] = {
      {"SetWindowPos", [&] { return !SetWindowPos(h, {}, 0, 0, 1, 1, 0); }},
      {"ShowWindow", [&] { return !ShowWindow(h, SW_SHOW); }},
      {"GetWindowRect", [&] { return !GetWindowRect(h, &r); }},
      {"ClientToScreen", [&] { return !ClientToScreen(h, &p); }},
      {"SendMessage", [&] { return SendMessage(h, WM_USER) == 0; }},
      {"GetDC", [&] { return !GetDC(h); }},
      {"InvalidateRect", [&] { return !InvalidateRect(h, nullptr, TRUE); }},
      {"SetWindowLongPtr", [&] { return SetWindowLongPtr(h, GWL_STYLE, 0) == 0; }},
      {"SetProp", [&] { return !SetProp(h, "x", 1); }},
      {"DestroyWindow", [&] { return !DestroyWindow(h); }},
  };
  for (const Call& c : calls) {
    SetLastError(0);
    EXPECT_TRUE(c.fails()) << c.name;
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE) << c.name;
  }
  EXPECT_EQ(r, Rect(1, 2, 3, 4));
  EXPECT_EQ(p, Point(5, 6));
  EXPECT_FALSE(IsWindow(h));
}

TEST_F(WindowCore, TextPropsAndStyles) {
  HWND h = Create(Class(), WS_POPUP, Bounds(0, 0, 10, 10));
  ASSERT_TRUE(SetWindowText(h, "转换器 A"));
  EXPECT_EQ(GetWindowText(h), "转换器 A");
  EXPECT_EQ(GetWindowTextLength(h), 11);
  char small[5];
  EXPECT_EQ(GetWindowText(h, small, sizeof small), 3);  // whole code points only
  EXPECT_STREQ(small, "转");
  SetProp(h, "Key", 7);
  EXPECT_EQ(GetProp(h, "KEY"), 7);
  EXPECT_EQ(RemoveProp(h, "key"), 7);
  EXPECT_EQ(GetProp(h, "Key"), 0);

  recorder.Clear();
  SetWindowLong(h, GWL_STYLE, static_cast<LONG>(WS_POPUP | WS_BORDER | WS_VISIBLE));
  EXPECT_EQ(Only(h, {WM_STYLECHANGING, WM_STYLECHANGED}),
            (std::vector<UINT>{WM_STYLECHANGING, WM_STYLECHANGED}));
  // WS_VISIBLE is state: only ShowWindow sets it.
  EXPECT_EQ(static_cast<DWORD>(GetWindowLong(h, GWL_STYLE)), WS_POPUP | WS_BORDER);
}

TEST_F(WindowCore, ZOrderKeepsTheTopmostBandFirst) {
  String cls = Class();
  HWND a = Create(cls, WS_POPUP, Bounds(0, 0, 10, 10));
  HWND b = Create(cls, WS_POPUP, Bounds(0, 0, 10, 10));
  HWND t = Create(cls, WS_POPUP, Bounds(0, 0, 10, 10), {}, WS_EX_TOPMOST);
  auto order = [&] {
    std::vector<HWND> v;
    EnumWindows([&](HWND h) {
      if (h == a || h == b || h == t) v.push_back(h);
      return TRUE;
    });
    return v;
  };
  EXPECT_EQ(order(), (std::vector<HWND>{t, b, a}));
  SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(order(), (std::vector<HWND>{t, a, b}));
  SetWindowPos(b, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(order(), (std::vector<HWND>{b, t, a}));
  EXPECT_TRUE(GetWindowLong(b, GWL_EXSTYLE) & WS_EX_TOPMOST);
  SetWindowPos(t, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(order(), (std::vector<HWND>{b, t, a}));
  SetWindowPos(t, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(order(), (std::vector<HWND>{b, a, t}));
}

TEST_F(WindowCore, RegisteredMessagesIgnoreAsciiCase) {
  UINT a = RegisterWindowMessage("TolvaneWindowCoreTest");
  EXPECT_GE(a, kFirstRegisteredMessage);
  EXPECT_EQ(RegisterWindowMessage("tolvanewindowcoretest"), a);
  EXPECT_NE(RegisterWindowMessage("TolvaneWindowCoreTest2"), a);
  EXPECT_EQ(RegisterWindowMessage(""), 0u);
}

TEST_F(WindowCore, ClassAtomsStayDistinctAfterUnregistering) {
  WNDCLASS wc;
  wc.lpfnWndProc = DefWindowProcProc();
  wc.lpszClassName = "AtomTestA";
  const ATOM a = RegisterClass(wc);
  wc.lpszClassName = "AtomTestB";
  const ATOM b = RegisterClass(wc);
  ASSERT_TRUE(a && b);
  EXPECT_TRUE(UnregisterClass("AtomTestA"));
  wc.lpszClassName = "AtomTestC";
  const ATOM c = RegisterClass(wc);
  EXPECT_NE(c, 0);
  EXPECT_NE(c, b);
  EXPECT_TRUE(UnregisterClass("AtomTestB"));
  EXPECT_TRUE(UnregisterClass("AtomTestC"));
}

TEST_F(WindowCore, UiThreadOnly) {
  auto thrown = testkit::RunOnWorker([] { ShowWindow(HWND(0x100u), SW_SHOW); });
  ASSERT_TRUE(thrown);
  EXPECT_THROW(std::rethrow_exception(thrown), EThread);
}

}  // namespace
