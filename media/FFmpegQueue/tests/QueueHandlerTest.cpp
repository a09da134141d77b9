// The task component's handlers set or cleared during a run: once the setter returns, the old
// handler is never called again, not even by a notification already handed over, and no call of
// it is still under way, also one that waits for the main thread; setters called inside handlers
// that would wait for each other's calls all return.

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>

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

// Serves the main thread's calls until ADone holds. Threads that wait for each other for good
// can be neither woken nor freed, so past the tests' bound a watchdog ends the process with a
// message naming AWhat instead of letting the test hang.
void AwaitOrEndProcess(const std::function<bool()>& ADone, const char* AWhat) {
  pl::TEvent done{true, false};
  std::thread watchdog([&] {
    if (done.WaitFor(testmedia::kWaitLimitMs) == pl::wrSignaled) return;
    std::fprintf(stderr, "deadlock: %s did not happen within %u s\n", AWhat,
                 testmedia::kWaitLimitMs / 1000);
    std::fflush(stderr);
    std::abort();
  });
  while (!ADone()) pl::CheckSynchronize(2);
  done.SetEvent();
  watchdog.join();
}

// Slots of one component called on threads of the test's own, without a run.
using TPlainSlot = queue::THandlerSlot<std::function<void()>>;

// A setter inside a handler still waits for a call of the old handler on another thread that
// does not wait for it: once it returns, that call is over.
TEST(HandlerSlots, ASetterInsideAHandlerWaitsForACallThatDoesNotWaitForIt) {
  queue::THandlerCalls calls;
  TPlainSlot held{calls};
  TPlainSlot setting{calls};
  pl::TEvent heldInside{true, false};
  pl::TEvent release{true, false};
  pl::TEvent settingInside{true, false};
  std::atomic<bool> heldReturned{false};
  std::atomic<bool> setterReturned{false};
  std::atomic<bool> returnedAfterTheCall{false};
  held.Set([&] {
    heldInside.SetEvent();
    release.WaitFor(testmedia::kWaitLimitMs);
    heldReturned = true;
  });
  setting.Set([&] {
    settingInside.SetEvent();
    held.Set(nullptr);
    returnedAfterTheCall = heldReturned.load();
    setterReturned = true;
  });
  std::thread first([&] { held.Call(); });
  ASSERT_TRUE(Awaited(heldInside, "the held call"));
  std::thread second([&] { setting.Call(); });
  ASSERT_TRUE(Awaited(settingInside, "the setting call"));
  // A setter that does not wait returns meanwhile.
  const bool early = AwaitedUntil([&] { return setterReturned.load(); }, "", 300);
  release.SetEvent();
  first.join();
  second.join();
  EXPECT_FALSE(early) << "the setter returned while the old handler's call went on";
  EXPECT_TRUE(returnedAfterTheCall);
}

// Three handlers on three threads, each setting the next one's slot while all three run: the
// setters wait for each other around a circle, which the last one to come breaks.
TEST(HandlerSlots, SettersWaitingAroundACircleAllReturn) {
  queue::THandlerCalls calls;
  std::array<TPlainSlot, 3> slots{TPlainSlot{calls}, TPlainSlot{calls}, TPlainSlot{calls}};
  std::atomic<int> inside{0};
  std::atomic<int> returned{0};
  std::atomic<int> late{0};
  for (int i = 0; i < 3; ++i)
    slots[i].Set([&, i] {
      if (returned > 0) ++late;
      ++inside;
      AwaitedUntil([&] { return inside == 3; }, "", testmedia::kWaitLimitMs);
      slots[(i + 1) % 3].Set([] {});
      ++returned;
    });
  std::vector<std::thread> threads;
  for (int i = 0; i < 3; ++i) threads.emplace_back([&, i] { slots[i].Call(); });
  AwaitOrEndProcess([&] { return returned == 3; }, "the return of the three setters");
  for (std::thread& thread : threads) thread.join();
  for (TPlainSlot& slot : slots) slot.Call();
  EXPECT_EQ(late, 0) << "a replaced handler was called afterwards";
}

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

// The first task's end handler (on its notification thread) sets the progress handler while the
// second task's progress handler (on its conversion thread, or on the main thread while the
// conversion thread waits) sets the end handler: each setter finds a call of the other's slot
// under way on a thread that waits for it. Both return, and neither old handler is called
// afterwards.
TEST_F(QueueHandlers, HandlersSettingEachOthersSlotBothReturn) {
  for (const bool mainThread : {false, true}) {
    SCOPED_TRACE(mainThread ? "progress on the main thread" : "progress on the conversion thread");
    NewQueue();
    pl::TEvent endInside{true, false};
    pl::TEvent progressInside{true, false};
    std::atomic<bool> progressSetting{false};
    std::atomic<bool> endReplaced{false};       // the progress handler's setter returned
    std::atomic<bool> progressReplaced{false};  // the end handler's setter returned
    std::atomic<int> lateEnds{0};
    std::atomic<int> lateReports{0};
    pl::TEvent runEnded{true, false};
    TRunEndGuard guard(queue, [&] { progressInside.SetEvent(); });
    queue->SetTriggerEventInMainThread(mainThread);
    queue->ReportEveryPacket();
    AddWithoutOutput(ShortClip());  // ends at once, on a notification thread
    AddConversion(LongClip(), "second.avi");
    queue->SetOnTerminate([&](pl::TObject*, const TTerminateInfo& AInfo) {
      if (endReplaced) ++lateEnds;
      if (AInfo.TaskIndex != 0) return;
      endInside.SetEvent();
      progressInside.WaitFor(testmedia::kWaitLimitMs);
      queue->SetOnProgress([](pl::TObject*, PProgressInfo) {});
      progressReplaced = true;
    });
    queue->SetOnProgress([&](pl::TObject*, PProgressInfo AInfo) {
      if (progressReplaced) ++lateReports;
      if (AInfo->TaskIndex != 1 || endInside.WaitFor(0) != pl::wrSignaled) return;
      if (progressSetting.exchange(true)) return;
      progressInside.SetEvent();
      queue->SetOnTerminate([&](pl::TObject*, const TTerminateInfo& AEnd) {
        if (AEnd.TaskIndex == -1) runEnded.SetEvent();
      });
      endReplaced = true;
    });
    queue->Start(2);
    queue->Task(1)->Pause();  // until the first task's end is under way
    ASSERT_TRUE(Awaited(endInside, "the first task's end"));
    queue->Task(1)->Resume();
    AwaitOrEndProcess([&] { return endReplaced && progressReplaced; },
                      "the return of both setters");
    ASSERT_TRUE(Awaited(runEnded, "the run's end"));
    EXPECT_EQ(lateEnds, 0) << "the replaced end handler was called afterwards";
    EXPECT_EQ(lateReports, 0) << "the replaced progress handler was called afterwards";
  }
}

}  // namespace
}  // namespace media::testing
