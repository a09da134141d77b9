// The posted-message queue, the message filter, the idle cycle and the loops.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Threads.h"
#include "platform/testkit/TestThreads.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/tests/InputTestWindows.h"

using namespace pl;
using namespace inputtest;

namespace {

constexpr UINT kFirst = WM_APP + 1, kSecond = WM_APP + 2, kThird = WM_APP + 3;

class LoopTest : public Fixture {};

TEST_F(LoopTest, PostedMessagesArriveInOrderThroughTheFilterWhichCanDropThem) {
  const HWND w = MakeTop(Bounds(10, 10, 50, 50));
  testkit::MessageRecorder rec([](const testkit::RecordedMessage& m) { return m.msg >= WM_APP; });
  rec.Watch(w);
  std::vector<UINT> filtered;
  SetMessageFilter([&](TMsg& m) {
    filtered.push_back(m.message);
    if (m.message == kSecond) return true;  // handled: not dispatched
    if (m.message == kThird) m.message = 0;  // zeroed: dropped
    return false;
  });
  for (UINT msg : {kFirst, kSecond, kThird, kFirst}) ASSERT_TRUE(PostMessage(w, msg, msg, 7));
  ProcessMessages();
  EXPECT_EQ(filtered, (std::vector<UINT>{kFirst, kSecond, kThird, kFirst}));
  ASSERT_EQ(rec.Ids(), (std::vector<UINT>{kFirst, kFirst}));
  EXPECT_EQ(rec.Messages()[0].wParam, kFirst);
  EXPECT_EQ(rec.Messages()[0].lParam, 7);
}

TEST_F(LoopTest, PostToAStaleWindowFailsAndAThreadMessageReachesOnlyTheFilter) {
  const HWND w = MakeTop(Bounds(10, 10, 50, 50));
  DestroyWindow(w);
  SetLastError(0);
  EXPECT_FALSE(PostMessage(w, kFirst, 0, 0));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);

  std::vector<TMsg> seen;
  SetMessageFilter([&](TMsg& m) {
    seen.push_back(m);
    return false;
  });
  ASSERT_TRUE(PostMessage(nullptr, kSecond, 3, 4));
  ProcessMessages();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].hwnd, HWND{});
  EXPECT_EQ(seen[0].message, kSecond);
  EXPECT_EQ(seen[0].time, GetTickCount());
}

TEST_F(LoopTest, WorkersPostAndTheUiThreadDispatches) {
  const HWND w = MakeTop(Bounds(10, 10, 50, 50));
  std::vector<TThreadID> threads;
  SetHook(w, [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (msg == kFirst) threads.push_back(GetCurrentThreadId());
    return std::nullopt;
  });
  const std::exception_ptr error = testkit::RunOnWorker([&] {
    for (int i = 0; i < 3; ++i) PostMessage(w, kFirst, 0, 0);
  });
  ASSERT_FALSE(error);
  ProcessMessages();
  EXPECT_EQ(threads, (std::vector<TThreadID>(3, GetCurrentThreadId())));
}

// Main-thread calls that keep coming (worker threads' log lines while they work) take turns
// with the posted messages and the window system's events: a message waits one round of calls
// at most.
TEST_F(LoopTest, CallsThatKeepComingNeverHoldAPostedMessageBack) {
  const HWND w = MakeTop(Bounds(10, 10, 50, 50));
  testkit::MessageRecorder rec([](const testkit::RecordedMessage& m) { return m.msg == kFirst; });
  rec.Watch(w);
  bool more = true;
  int rounds = 0;
  std::function<void()> again = [&] {
    ++rounds;
    if (more) Queue(again);
  };
  Queue(again);
  ASSERT_TRUE(PostMessage(w, kFirst, 0, 0));
  for (int step = 0; step < 4 && rec.Ids().empty(); ++step) ProcessOneMessage();
  more = false;
  EXPECT_EQ(rec.Ids(), (std::vector<UINT>{kFirst})) << "after " << rounds << " rounds of calls";
  ProcessMessages();
}

TEST_F(LoopTest, UiThreadOnlyFunctionsRaiseOnWorkers) {
  const std::vector<std::function<void()>> calls = {
      [] { ProcessMessages(); },
      [] { SetTimer(nullptr, 1, 100); },
      [] { SetMessageFilter({}); },
      [] { TMsg m; PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE); },
  };
  for (const auto& call : calls) {
    const std::exception_ptr error = testkit::RunOnWorker(call);
    ASSERT_TRUE(error);
    EXPECT_THROW(std::rethrow_exception(error), EThread);
  }
}

TEST_F(LoopTest, AnExceptionInAHandlerReachesTheHandlerAndTheLoopGoesOn) {
  const HWND w = MakeTop(Bounds(10, 10, 50, 50));
  int later = 0;
  SetHook(w, [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (msg == kFirst) throw EConvertError("bad value");
    if (msg == kSecond) ++later;
    return std::nullopt;
  });
  std::vector<std::string> reported;
  const auto previous = SetDispatchExceptionHandler([&](std::exception_ptr e) {
    try {
      std::rethrow_exception(e);
    } catch (const Exception& x) {
      reported.push_back(x.Message());
    }
  });
  PostMessage(w, kFirst, 0, 0);
  PostMessage(w, kSecond, 0, 0);
  ProcessMessages();
  SetDispatchExceptionHandler(previous);
  EXPECT_EQ(reported, (std::vector<std::string>{"bad value"}));
  EXPECT_EQ(later, 1);
}

TEST_F(LoopTest, PeekMessageFiltersByWindowAndRangeAndSeesTheQuitRequest) {
  const HWND a = MakeTop(Bounds(10, 10, 50, 50));
  const HWND b = MakeTop(Bounds(100, 10, 50, 50));
  PostMessage(a, kFirst, 1, 0);
  PostMessage(b, kSecond, 2, 0);
  PostMessage(a, kThird, 3, 0);
  TMsg m;
  ASSERT_TRUE(PeekMessage(&m, b, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(m.message, kSecond);
  ASSERT_TRUE(PeekMessage(&m, nullptr, kThird, kThird, PM_REMOVE));
  EXPECT_EQ(m.wParam, 3u);
  EXPECT_FALSE(PeekMessage(&m, nullptr, kThird, kThird, PM_REMOVE));
  EXPECT_FALSE(PeekMessage(&m, a, kSecond, kSecond, PM_NOREMOVE));
  PostQuitMessage(42);
  ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, kFirst);  // posted messages come before the quit request
  ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
  ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_QUIT);
  EXPECT_EQ(m.wParam, 42u);
  EXPECT_FALSE(QuitPosted());
}

TEST_F(LoopTest, RunMessageLoopRunsUntilQuitAndModalLoopsUnwind) {
  const HWND w = MakeTop(Bounds(10, 10, 50, 50));
  int depthInside = -1;
  SetHook(w, [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (msg == kFirst) {
      // A modal loop inside the main loop ends on the quit request, which stays pending.
      PostMessage(w, kSecond, 0, 0);
      EXPECT_FALSE(RunModalLoop([] { return false; }));
    }
    if (msg == kSecond) {
      depthInside = LoopDepth();
      PostQuitMessage(3);
    }
    return std::nullopt;
  });
  PostMessage(w, kFirst, 0, 0);
  EXPECT_EQ(RunMessageLoop(), 3);
  EXPECT_EQ(depthInside, 2);
  EXPECT_EQ(LoopDepth(), 0);
  EXPECT_TRUE(QuitPosted());
  ResetQuit();
}

TEST_F(LoopTest, ModalLoopServesWorkersWaitingInSynchronize) {
  std::atomic<bool> ran{false};
  std::thread worker([&] { Synchronize([&] { ran = true; }); });
  EXPECT_TRUE(RunModalLoop([&] { return ran.load(); }));
  worker.join();
}

TEST_F(LoopTest, GetMessageTakesPostedMessagesUndispatched) {
  const HWND w = MakeTop(Bounds(10, 10, 50, 50));
  testkit::MessageRecorder rec([](const testkit::RecordedMessage& m) { return m.msg >= WM_APP; });
  rec.Watch(w);
  PostMessage(w, kFirst, 0, 0);
  PostQuitMessage(0);
  TMsg m;
  ASSERT_TRUE(GetMessage(&m, nullptr, 0, 0));
  EXPECT_EQ(m.message, kFirst);
  EXPECT_TRUE(rec.Ids().empty());
  EXPECT_FALSE(GetMessage(&m, nullptr, 0, 0));
  EXPECT_EQ(m.message, WM_QUIT);
  EXPECT_EQ(DispatchMessage(nullptr), 0);
}

TEST_F(LoopTest, IdleHookRunsOncePerActivityAndDeferredFreesWaitForTheMessageToEnd) {
  const HWND w = MakeTop(Bounds(10, 10, 50, 50));
  int idles = 0;
  SetIdleHook([&] {
    ++idles;
    return true;
  });
  std::vector<std::string> order;
  SetHook(w, [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (msg == kFirst) {
      DeferFree([&] { order.push_back("freed"); });
      order.push_back("handler end");
    }
    return std::nullopt;
  });
  ProcessMessages();
  HandleMessage();  // nothing pending: the idle cycle with the hook
  EXPECT_EQ(idles, 1);
  ProcessMessages();  // never runs the hook
  EXPECT_EQ(idles, 1);
  PostMessage(w, kFirst, 0, 0);
  HandleMessage();  // the message
  EXPECT_EQ(order, (std::vector<std::string>{"handler end"}));
  HandleMessage();  // the idle cycle: hook, then the deferred free
  EXPECT_EQ(order, (std::vector<std::string>{"handler end", "freed"}));
  EXPECT_EQ(idles, 2);
}

TEST_F(LoopTest, IdlePaintsInvalidWindowsParentsFirst) {
  const HWND parent = MakeTop(Bounds(10, 10, 100, 100));
  const HWND child = MakeChild(parent, Bounds(10, 10, 30, 30));
  ProcessMessages();
  testkit::MessageRecorder rec([](const testkit::RecordedMessage& m) { return m.msg == WM_PAINT; });
  rec.Watch(child);
  rec.Watch(parent);
  InvalidateRect(child, nullptr, TRUE);
  InvalidateRect(parent, nullptr, TRUE);
  ProcessMessages();
  EXPECT_EQ(rec.Messages(),
            (std::vector<testkit::RecordedMessage>{{parent, WM_PAINT, 0, 0}, {child, WM_PAINT, 0, 0}}));
  EXPECT_FALSE(NeedsPaint(parent));
  EXPECT_FALSE(NeedsPaint(child));
}

TEST_F(LoopTest, GrabShowsWhatTheIdlePaintDrew) {
  const HWND w = MakeTop(Bounds(10, 10, 40, 30));
  SetHook(w, [](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (msg != WM_PAINT) return std::nullopt;
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(h, &ps);
    const HBRUSH brush = CreateSolidBrush(RGB(0x12, 0x34, 0x56));
    const RECT r = Rect(5, 5, 15, 10);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    EndPaint(h, &ps);
    return 0;
  });
  ProcessMessages();
  EXPECT_EQ(testkit::GrabPixel(w, 5, 5), 0x123456);
  EXPECT_EQ(testkit::GrabPixel(w, 40, 5), -1);
  const std::unique_ptr<TBitmap> grab = testkit::Grab(w);
  ASSERT_TRUE(grab);
  EXPECT_EQ(grab->Width(), 40);
  EXPECT_EQ(grab->Height(), 30);
  EXPECT_EQ(static_cast<const std::uint32_t*>(grab->ScanLine(9))[14] & 0xFFFFFF, 0x123456u);
  EXPECT_NE(static_cast<const std::uint32_t*>(grab->ScanLine(10))[14] & 0xFFFFFF, 0x123456u);
  DestroyWindow(w);
  EXPECT_FALSE(testkit::Grab(w));
}

}  // namespace
