// The task component at the edges of a task's end: a stop, the destructor and the return of an
// inline run while an end is still on its way to the component.

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>
#include <utility>

#include "media/FFmpegQueue/tests/QueueTestSupport.h"

namespace media::testing {
namespace {

// The engine's end callback, which the component binds to its end handling.
struct TEngineAccess : TFFmpeg {
  static pl::TNotifyEvent& OnTerminateOf(TFFmpeg& ATask) {
    return ATask.*(&TEngineAccess::FOnTerminate);
  }
  // The task has been asked to stop.
  static bool Told(const TFFmpeg& ATask) { return (ATask.*(&TEngineAccess::FBroken)).load(); }
};

// Holds a task's end after its engine has counted it as ended and before it reaches the
// component, until the main thread serves its queue: the test decides what the main thread does
// meanwhile. Outlives the component.
class TEndGate {
 public:
  void Hold(TFFmpeg& ATask) {
    pl::TNotifyEvent& end = TEngineAccess::OnTerminateOf(ATask);
    end = [this, next = end](pl::TObject* ASender) {
      Held.SetEvent();
      pl::Synchronize([] {});
      next(ASender);
    };
  }
  pl::TEvent Held{true, false};  // the held end has arrived
};

class QueueEndRace : public QueueTestBase {
 protected:
  TEndGate gate;
};

// Stop(true) while a task's end is on its way: Stop returns when the run has ended.
TEST_F(QueueEndRace, StopWaitsForAnEndUnderWay) {
  queue->SetTriggerEventInMainThread(false);  // the main thread waits below without serving
  AddConversion(ShortClip(), "ending.avi");
  gate.Hold(*queue->Task(0));
  queue->Start(1);
  ASSERT_EQ(gate.Held.WaitFor(testmedia::kWaitLimitMs), pl::wrSignaled) << "the task's end did not come";
  ASSERT_TRUE(queue->Task(0)->Terminated());

  queue->Stop(true);
  EXPECT_TRUE(queue->Terminated()) << "Stop(true) returned before the task's end was handled";

  ASSERT_TRUE(WaitRunEnd());
  ExpectWellFormedRun(1, TEndThreads::Workers);
  EXPECT_TRUE(events.EndOf(0).Finished) << events.EndOf(0).ExceptionMsg;
}

// The destructor while a task's end is on its way: that end reaches the component with the task
// still in the list, and every event is delivered before the destructor returns (no notification
// thread outlives the component).
TEST_F(QueueEndRace, DestroyingTheComponentWaitsForAnEndUnderWay) {
  queue->SetTriggerEventInMainThread(false);
  AddConversion(ShortClip(), "ending.avi");
  gate.Hold(*queue->Task(0));
  queue->Start(1);
  ASSERT_EQ(gate.Held.WaitFor(testmedia::kWaitLimitMs), pl::wrSignaled) << "the task's end did not come";

  // Destroyed in place: should a notification thread outlive the destructor, the memory it may
  // still use is not freed under it.
  TTestQueue* component = queue.release();
  component->~TTestQueue();
  EXPECT_EQ(events.RunEnded.WaitFor(0), pl::wrSignaled) << "an event came after the destructor";
  ASSERT_EQ(events.RunEnded.WaitFor(testmedia::kWaitLimitMs), pl::wrSignaled)
      << "the run's last event did not come";
  const auto ends = events.Ends();
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_EQ(ends[0].Info.TaskIndex, 0) << "the task's end was handled after the list was emptied";
  EXPECT_TRUE(ends[0].Info.Finished) << ends[0].Info.ExceptionMsg;
  EXPECT_EQ(ends[1].Info.TaskIndex, -1);
  if (!HasFailure()) ::operator delete(static_cast<void*>(component));
}

// A run without threads, stopped from a progress handler: the stop does not wait there, but
// Start(0) still returns only after the run's last event, also when an aborted task's end comes
// after the running task's.
TEST_F(QueueEndRace, AnInlineRunStoppedInAHandlerHasEndedWhenStartReturns) {
  AddConversion(ShortClip(), "running.avi");
  AddConversion(ShortClip(), "aborted.avi");
  gate.Hold(*queue->Task(1));
  bool stopped = false;
  events.OnProgress = [&](PProgressInfo) {
    if (!std::exchange(stopped, true)) queue->Stop(true);
  };
  queue->Start(0);
  ASSERT_TRUE(stopped);
  EXPECT_EQ(events.RunEnded.WaitFor(0), pl::wrSignaled)
      << "Start(0) returned before the run's last event";
  EXPECT_TRUE(queue->Terminated());

  ASSERT_TRUE(WaitRunEnd());
  ExpectWellFormedRun(2, TEndThreads::Any);
  const TTerminateInfo aborted = events.EndOf(1);
  EXPECT_FALSE(aborted.Finished);
  EXPECT_FALSE(aborted.Exception);
}

// ClearTasks after the run has ended (Terminated polled, as an application may) waits for the
// notifications still on their way, so none of them reaches the next run.
TEST_F(QueueEndRace, ClearTasksWaitsForTheRunsNotifications) {
  queue->SetTriggerEventInMainThread(false);  // the main thread waits below without serving
  AddConversion(ShortClip(), "a.avi");
  // The handlers need the main thread, which only ClearTasks serves below.
  events.OnTerminate = [](const TTerminateInfo&) { pl::Synchronize([] {}); };
  queue->Start(1);
  const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(testmedia::kWaitLimitMs);
  while (!queue->Terminated()) {
    ASSERT_LT(std::chrono::steady_clock::now(), limit) << "the run did not end";
    std::this_thread::yield();
  }
  queue->ClearTasks();
  const auto ends = events.Ends();
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_EQ(ends[0].Info.TaskIndex, 0);
  EXPECT_EQ(ends[1].Info.TaskIndex, -1);
}

// Stop(true) with several tasks running tells every one of them before it waits for any: when
// the first end comes, the others have been told already (a stop that waited for each task before
// telling the next left the rest converting meanwhile; here they are paused, and would stay so).
// The ends still come one at a time, in order, and the run's last event last.
TEST_F(QueueEndRace, StopTellsEveryRunningTaskBeforeWaiting) {
  constexpr int kTasks = 3;
  for (int i = 0; i < kTasks; ++i) AddConversion(LongClip(), pl::Format("t%d.avi", {i}));
  std::mutex mutex;
  std::vector<bool> toldAtFirstEnd;  // every task, as the first end found them
  std::vector<bool> held(kTasks, false);  // a task paused at its first report (main thread)
  TRunEndGuard runEnd(queue);  // before the locals above go
  for (int i = 0; i < kTasks; ++i) {
    pl::TNotifyEvent& end = TEngineAccess::OnTerminateOf(*queue->Task(i));
    end = [&, next = end, component = queue.get()](pl::TObject* ASender) {
      {
        std::lock_guard lock(mutex);
        if (toldAtFirstEnd.empty())
          for (int t = 0; t < kTasks; ++t) toldAtFirstEnd.push_back(TEngineAccess::Told(*component->Task(t)));
      }
      next(ASender);
    };
  }
  // Each task is held at its next safe point from its own first report on, so that none ends by
  // itself however fast the others are; with a report after every packet, that report comes
  // long before the task's last.
  queue->ReportEveryPacket();
  events.OnProgress = [&](PProgressInfo AInfo) {
    if (AInfo->FileIndex < 0 || held[AInfo->TaskIndex]) return;
    held[AInfo->TaskIndex] = true;
    queue->Task(AInfo->TaskIndex)->Pause();
  };
  queue->Start(kTasks);
  ASSERT_TRUE(testmedia::AwaitedUntil(
      [&] {
        int ready = 0;
        for (int i = 0; i < kTasks; ++i) {
          if (queue->Task(i)->Terminated()) return true;  // failed below
          if (held[i] && queue->Task(i)->Converting()) ++ready;
        }
        return ready == kTasks;
      },
      "every task held while converting"));
  for (int i = 0; i < kTasks; ++i)
    ASSERT_FALSE(queue->Task(i)->Terminated()) << "task " << i << " ended before it was held";
  queue->Stop(true);
  EXPECT_TRUE(queue->Terminated());

  ASSERT_TRUE(WaitRunEnd());
  ExpectWellFormedRun(kTasks, TEndThreads::Workers);
  EXPECT_EQ(toldAtFirstEnd, std::vector<bool>(kTasks, true));
  for (int i = 0; i < kTasks; ++i) EXPECT_FALSE(events.EndOf(i).Finished) << i;
}

}  // namespace
}  // namespace media::testing
