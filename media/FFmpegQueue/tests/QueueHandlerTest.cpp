// The task component's handlers set or cleared during a run: once the setter returns, the old
// handler is never called again, not even by a notification already handed over, and no call of
// it is still under way, also one that waits for the main thread.

#include <gtest/gtest.h>

#include <atomic>

#include "media/FFmpegQueue/tests/QueueTestSupport.h"

namespace media::testing {
namespace {

using testmedia::Awaited;
using testmedia::AwaitedUntil;

// A handler whose first call holds its thread until the test lets it go on, then waits for the
// main thread (pl::Synchronize) before it returns. Counts the calls that start after Cleared.
// Outlives the component.
struct THeldHandler {
  void Call() {
    if (Cleared) ++Late;
    if (Calls++ != 0) return;
    Inside.SetEvent();
    Proceed.WaitFor(testmedia::kWaitLimitMs);
    pl::Synchronize([] {});
    Returned = true;
  }

  pl::TEvent Inside{true, false};
  pl::TEvent Proceed{true, false};
  std::atomic<int> Calls{0};
  std::atomic<int> Late{0};
  std::atomic<bool> Cleared{false};
  std::atomic<bool> Returned{false};
};

class QueueHandlers : public QueueTestBase {};

// Two tasks at once; the first end's handler holds its notification thread, so the second end
// and the run's end are handed over and wait behind it. Clearing the handler then waits for the
// held call (serving the main thread, which that call waits for) and reaches the ends already
// handed over: none of them calls it.
TEST_F(QueueHandlers, ClearingTheEndHandlerReachesTheEndsAlreadyHandedOver) {
  THeldHandler handler;
  TRunEndGuard guard(queue, [&] { handler.Proceed.SetEvent(); });
  queue->SetOnTerminate([&](pl::TObject*, const TTerminateInfo&) { handler.Call(); });
  AddConversion(ShortClip(), "a.avi");
  AddConversion(ShortClip(), "b.avi");
  queue->Start(2);
  ASSERT_TRUE(Awaited(handler.Inside, "the first end"));
  ASSERT_TRUE(AwaitedUntil([&] { return queue->Terminated(); }, "the run's end"));

  handler.Proceed.SetEvent();
  queue->SetOnTerminate(nullptr);
  handler.Cleared = true;
  EXPECT_TRUE(handler.Returned) << "the setter returned while the old handler ran";

  queue->Shutdown();  // every notification delivered
  EXPECT_EQ(handler.Late, 0) << "the cleared handler was called afterwards";
  EXPECT_EQ(handler.Calls, 1);
}

// A progress handler on the conversion thread (TriggerEventInMainThread off): clearing it waits
// for the call under way, and the task goes on to its end without it.
TEST_F(QueueHandlers, ClearingTheProgressHandlerWaitsForTheCallUnderWay) {
  THeldHandler handler;
  TRunEndGuard guard(queue, [&] { handler.Proceed.SetEvent(); });
  queue->SetTriggerEventInMainThread(false);
  queue->ReportEveryPacket();
  queue->SetOnProgress([&](pl::TObject*, PProgressInfo) { handler.Call(); });
  AddConversion(LongClip(), "long.avi");
  queue->Start(1);
  ASSERT_TRUE(Awaited(handler.Inside, "the first report"));

  handler.Proceed.SetEvent();
  queue->SetOnProgress(nullptr);
  handler.Cleared = true;
  EXPECT_TRUE(handler.Returned) << "the setter returned while the old handler ran";

  ASSERT_TRUE(WaitRunEnd());
  EXPECT_EQ(handler.Late, 0) << "the cleared handler was called afterwards";
  EXPECT_TRUE(events.EndOf(0).Finished) << events.EndOf(0).ExceptionMsg;
}

// Reports bound for the main thread wait there (the test does not serve its queue for a while)
// when the handler is cleared: they are dropped, and the task ends well.
TEST_F(QueueHandlers, ReportsWaitingForTheMainThreadFindTheHandlerCleared) {
  std::atomic<int> calls{0};
  std::atomic<bool> cleared{false};
  std::atomic<int> late{0};
  TRunEndGuard guard(queue);
  queue->ReportEveryPacket();
  queue->SetOnProgress([&](pl::TObject*, PProgressInfo) {
    if (cleared) ++late;
    ++calls;
  });
  AddConversion(LongClip(), "long.avi");
  queue->Start(1);
  ASSERT_TRUE(AwaitedUntil([&] { return calls > 0; }, "the first report"));
  pl::Sleep(200);  // the next report waits for the main thread meanwhile

  queue->SetOnProgress(nullptr);
  cleared = true;
  ASSERT_TRUE(WaitRunEnd());
  EXPECT_EQ(late, 0) << "the cleared handler was called afterwards";
  EXPECT_TRUE(events.EndOf(0).Finished) << events.EndOf(0).ExceptionMsg;
}

// A handler that clears itself, on the conversion thread and on the main thread: the setter does
// not wait for the call it is made in, and nothing calls the handler afterwards.
TEST_F(QueueHandlers, AHandlerMayClearItself) {
  for (const bool mainThread : {false, true}) {
    SCOPED_TRACE(mainThread ? "main thread" : "conversion thread");
    NewQueue();
    std::atomic<int> calls{0};
    TRunEndGuard guard(queue);
    queue->SetTriggerEventInMainThread(mainThread);
    queue->ReportEveryPacket();
    queue->SetOnProgress([&](pl::TObject*, PProgressInfo) {
      ++calls;
      queue->SetOnProgress(nullptr);
    });
    AddConversion(LongClip(), mainThread ? "main.avi" : "worker.avi");
    queue->Start(1);
    ASSERT_TRUE(WaitRunEnd());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(events.EndOf(0).Finished) << events.EndOf(0).ExceptionMsg;
  }
}

}  // namespace
}  // namespace media::testing
