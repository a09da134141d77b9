#include <gtest/gtest.h>
#include <sched.h>
#include <sys/resource.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Threads.h"
#include "platform/testkit/TestFiles.h"
#include "platform/testkit/TestThreads.h"
#include "platform/testkit/TestWait.h"

using namespace pl;

namespace {

using testkit::MessageOf;
using testkit::RunOnWorker;

// A thread running a callable; its result becomes ReturnValue.
class TLambdaThread : public TThread {
 public:
  PL_CLASS(TLambdaThread, TThread)
  using Body = std::function<int(TLambdaThread&)>;
  TLambdaThread(bool createSuspended, Body body, TEvent* destroyed = nullptr)
      : TThread(createSuspended), body_(std::move(body)), destroyed_(destroyed) {}
  ~TLambdaThread() override {
    TerminateAndWait();
    if (destroyed_) destroyed_->SetEvent();
  }

 protected:
  void Execute() override { SetReturnValue(body_(*this)); }

 private:
  Body body_;
  TEvent* destroyed_;
};

std::unique_ptr<TLambdaThread> StartLambda(TLambdaThread::Body body) {
  return std::unique_ptr<TLambdaThread>(TThread::Create<TLambdaThread>(false, std::move(body)));
}

// Restores the hooks whatever a test did with them.
struct HookReset {
  ~HookReset() {
    SetMainQueueWakeHook(nullptr);
    SetMessagePumpHook(nullptr);
  }
};

}  // namespace

TEST(ThreadsMain, IdentityOfTheMainThread) {
  EXPECT_TRUE(IsMainThread());
  EXPECT_EQ(MainThreadID(), GetCurrentThreadId());
  TThreadID workerId = 0;
  bool workerIsMain = true;
  EXPECT_FALSE(RunOnWorker([&] {
    workerId = GetCurrentThreadId();
    workerIsMain = IsMainThread();
  }));
  EXPECT_NE(workerId, 0u);
  EXPECT_NE(workerId, MainThreadID());
  EXPECT_FALSE(workerIsMain);
}

TEST(ThreadsSynchronize, FourWorkersWhileMainWaitsInWaitFor) {
  constexpr int kWorkers = 4, kCalls = 25;
  std::vector<std::pair<int, int>> ran;  // touched only on the main thread
  bool allOnMain = true;
  std::vector<std::unique_ptr<TLambdaThread>> threads;
  for (int w = 0; w < kWorkers; ++w)
    threads.push_back(StartLambda([&, w](TLambdaThread& self) {
      for (int i = 0; i < kCalls; ++i)
        self.Synchronize([&, w, i] {
          allOnMain = allOnMain && IsMainThread();
          ran.emplace_back(w, i);
        });
      return w + 100;
    }));
  for (int w = 0; w < kWorkers; ++w) EXPECT_EQ(threads[w]->WaitFor(), w + 100);

  EXPECT_TRUE(allOnMain);
  ASSERT_EQ(ran.size(), size_t{kWorkers * kCalls});
  std::vector<int> next(kWorkers, 0);
  for (auto [w, i] : ran) EXPECT_EQ(i, next[w]++) << "worker " << w;
}

TEST(ThreadsSynchronize, ExceptionReachesTheWorkerWithTypeAndText) {
  std::string caught;
  auto thread = StartLambda([&](TLambdaThread& self) {
    try {
      self.Synchronize([] { throw EConvertError("'x1' is not a valid integer value"); });
    } catch (const EConvertError& e) {
      caught = "EConvertError: " + e.Message();
    }
    try {
      TThread::Synchronize(&self, [] { throw std::out_of_range("range"); });
    } catch (const std::out_of_range& e) {
      caught += std::string(" / out_of_range: ") + e.what();
    }
    return 0;
  });
  thread->WaitFor();
  EXPECT_EQ(caught, "EConvertError: 'x1' is not a valid integer value / out_of_range: range");
  EXPECT_FALSE(thread->FatalException());

  // On the main thread the call is direct, and so is its exception; a null method does nothing.
  bool direct = false;
  Synchronize([&] { direct = true; });
  EXPECT_TRUE(direct);
  EXPECT_THROW(Synchronize([] { throw EListError("List index out of bounds (3)"); }), EListError);
  EXPECT_NO_THROW(Synchronize(nullptr));
}

TEST(ThreadsThread, ExceptionEscapingExecuteIsKept) {
  auto thread =
      StartLambda([](TLambdaThread&) -> int { throw EListError(texts::ListIndexError(7)); });
  thread->WaitFor();
  EXPECT_TRUE(thread->Finished());
  ASSERT_TRUE(thread->FatalException());
  EXPECT_EQ(MessageOf<EListError>(thread->FatalException()), "List index out of bounds (7)");
}

TEST(ThreadsThread, SuspendedUntilStartAndDirectConstruction) {
  TEvent ran;
  auto body = [&](TLambdaThread&) {
    ran.SetEvent();
    return 5;
  };
  for (bool viaCreate : {true, false}) {
    SCOPED_TRACE(viaCreate ? "created suspended" : "constructed directly");
    // Direct construction never starts the thread, whatever the flag says.
    std::unique_ptr<TLambdaThread> thread(viaCreate ? TThread::Create<TLambdaThread>(true, body)
                                                    : new TLambdaThread(false, body));
    EXPECT_EQ(thread->ThreadID(), 0u);
    EXPECT_EQ(ran.WaitFor(0), wrTimeout);
    EXPECT_FALSE(thread->Finished());
    thread->Resume();
    EXPECT_NE(thread->ThreadID(), 0u);
    thread->Start();  // already started: nothing happens
    EXPECT_EQ(thread->WaitFor(), 5);
    EXPECT_EQ(ran.WaitFor(0), wrSignaled);
    ran.ResetEvent();
  }
  // A thread that never started: WaitFor answers at once, destruction does not hang.
  std::unique_ptr<TLambdaThread> idle(TThread::Create<TLambdaThread>(true, body));
  EXPECT_EQ(idle->WaitFor(), 0);
}

TEST(ThreadsThread, WaitForItselfIsRefused) {
  std::string error;
  auto thread = StartLambda([&](TLambdaThread& self) {
    try {
      self.WaitFor();
    } catch (const EThread& e) {
      error = e.Message();
    }
    return 0;
  });
  thread->WaitFor();
  EXPECT_EQ(error, "A thread cannot wait for itself");
}

TEST(ThreadsThread, DestroyingARunningThreadTerminatesAndWaits) {
  TEvent running;
  bool sawTerminated = false;
  auto thread = StartLambda([&](TLambdaThread& self) {
    running.SetEvent();
    TEvent never;
    while (!self.Terminated()) never.WaitFor(1);
    sawTerminated = true;
    return 0;
  });
  ASSERT_EQ(running.WaitFor(testkit::kWaitMs), wrSignaled);
  thread.reset();
  EXPECT_TRUE(sawTerminated);
}

TEST(ThreadsThread, DestructionServesTheQueueAtEveryStage) {
  // The body always makes at least one Synchronize call, so a destructor that did not serve the
  // queue while waiting would hang.
  enum Stage { kNeverStarted, kJustStarted, kInSynchronize, kFinished };
  for (Stage stage : {kNeverStarted, kJustStarted, kInSynchronize, kFinished}) {
    SCOPED_TRACE(stage);
    int calls = 0;  // touched only on the main thread
    auto* thread = TThread::Create<TLambdaThread>(stage == kNeverStarted, [&](TLambdaThread& self) {
      do self.Synchronize([&] { ++calls; });
      while (!self.Terminated());
      return 0;
    });
    if (stage == kInSynchronize)
      while (calls == 0) CheckSynchronize(INFINITE);
    if (stage == kFinished) {
      thread->Terminate();
      thread->WaitFor();
    }
    delete thread;
    EXPECT_EQ(calls > 0, stage != kNeverStarted);
  }
}

// A thread class whose destructor does not wait: only Free() makes deleting it while it runs safe.
class TSpinningThread : public TThread {
 public:
  explicit TSpinningThread(bool createSuspended = false) : TThread(createSuspended) {}
  std::atomic<int> steps{0};

 protected:
  void Execute() override {
    while (!Terminated()) ++steps;
  }
};

TEST(ThreadsThread, FreeStopsWaitsAndDeletesAtAnyMoment) {
  // Freed at once, the thread may not have entered Execute yet; ASan sees any touch after delete.
  for (int i = 0; i < 50; ++i) TThread::Create<TSpinningThread>()->Free();
  TThread::Create<TSpinningThread>(true)->Free();  // never started
}

TEST(ThreadsThread, QueuedFailureDuringDestructionIsRaisedLater) {
  TEvent go;
  auto thread = StartLambda([&](TLambdaThread&) {
    go.WaitFor(INFINITE);
    return 0;
  });
  Queue([&] {
    go.SetEvent();
    throw EConvertError("'q' is not a valid integer value");
  });
  thread.reset();  // its wait runs the failing call, which cannot leave a destructor
  EXPECT_EQ(MessageOf<EConvertError>([] { CheckSynchronize(); }), "'q' is not a valid integer value");
  EXPECT_FALSE(CheckSynchronize());
}

TEST(ThreadsThread, OnTerminateRunsOnTheMainThreadAfterExecute) {
  std::vector<std::string> log;
  auto thread = std::unique_ptr<TLambdaThread>(
      TThread::Create<TLambdaThread>(true, [&](TLambdaThread&) { return 42; }));
  thread->OnTerminate = [&](TObject* sender) {
    auto* t = static_cast<TThread*>(sender);
    log.push_back(std::string(IsMainThread() ? "main" : "worker") +
                  (t->Finished() ? " finished " : " running ") + std::to_string(t->ReturnValue()));
  };
  thread->Start();
  EXPECT_EQ(thread->WaitFor(), 42);
  EXPECT_EQ(log, std::vector<std::string>{"main finished 42"});
}

TEST(ThreadsThread, FreeOnTerminateDeletesItselfAfterOnTerminate) {
  TEvent destroyed(false, false);
  std::vector<std::string> log;
  auto* thread = TThread::Create<TLambdaThread>(
      true, [&](TLambdaThread&) { return 0; }, &destroyed);
  thread->SetFreeOnTerminate(true);
  thread->OnTerminate = [&](TObject*) {
    log.push_back(IsMainThread() ? "terminate on main" : "terminate on worker");
  };
  thread->Start();
  // OnTerminate needs the main thread, so the wait must serve the queue.
  EXPECT_EQ(WaitPumping(destroyed, 5), wrSignaled);
  EXPECT_EQ(log, std::vector<std::string>{"terminate on main"});

  // Without OnTerminate the thread ends and frees itself with no help from the main thread.
  thread = TThread::Create<TLambdaThread>(
      true, [&](TLambdaThread&) { return 0; }, &destroyed);
  thread->SetFreeOnTerminate(true);
  thread->Start();
  EXPECT_EQ(destroyed.WaitFor(testkit::kWaitMs), wrSignaled);
}

TEST(ThreadsQueue, RemoveQueuedDropsExactlyThatTag) {
  int tagA = 0, tagB = 0;
  std::vector<std::string> ran;
  auto add = [&](const char* name, const void* tag) {
    Queue([&ran, name] { ran.push_back(name); }, tag);
  };
  add("a1", &tagA);
  add("b1", &tagB);
  add("n1", nullptr);
  add("a2", &tagA);
  add("b2", &tagB);
  Queue(nullptr);  // ignored
  RemoveQueued(&tagA);
  EXPECT_TRUE(ran.empty()) << "Queue runs nothing at once, also on the main thread";
  EXPECT_TRUE(CheckSynchronize());
  EXPECT_EQ(ran, (std::vector<std::string>{"b1", "n1", "b2"}));
  EXPECT_FALSE(CheckSynchronize());
  EXPECT_FALSE(CheckSynchronize(1));
}

TEST(ThreadsQueue, WakeHookAndTimedCheckSynchronize) {
  HookReset reset;
  std::atomic<int> wakes{0};
  std::atomic<bool> hookOnWorker{false};
  SetMainQueueWakeHook([&] {
    ++wakes;
    hookOnWorker = !IsMainThread();
  });
  bool ran = false;
  std::thread worker([&] { Queue([&] { ran = IsMainThread(); }); });
  // Waits for the worker's call, however late it comes.
  EXPECT_TRUE(CheckSynchronize(testkit::kWaitMs));
  worker.join();
  EXPECT_TRUE(ran);
  EXPECT_EQ(wakes, 1);
  EXPECT_TRUE(hookOnWorker);
}

TEST(ThreadsQueue, CheckSynchronizeRunsOnlyWhatWasQueuedAtEntryAndIsReentrant) {
  std::vector<std::string> ran;
  auto log = [&](const char* name) { return [&ran, name] { ran.push_back(name); }; };

  // Without re-entry: a call queued while running waits for the next pass.
  Queue([&] {
    ran.push_back("a");
    Queue(log("c"));
  });
  Queue(log("b"));
  EXPECT_TRUE(CheckSynchronize());
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(CheckSynchronize());
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c"}));

  // With re-entry: the nested pass runs the rest; nothing runs twice.
  ran.clear();
  Queue([&] {
    ran.push_back("a<");
    Queue(log("c"));
    EXPECT_TRUE(CheckSynchronize());
    ran.push_back(">a");
  });
  Queue(log("b"));
  EXPECT_TRUE(CheckSynchronize());
  EXPECT_EQ(ran, (std::vector<std::string>{"a<", "b", "c", ">a"}));
  EXPECT_FALSE(CheckSynchronize());
}

TEST(ThreadsQueue, FailingQueuedCallLeavesCheckSynchronizeAndKeepsTheRest) {
  bool second = false;
  Queue([] { throw EConvertError("bad"); });
  Queue([&] { second = true; });
  EXPECT_THROW(CheckSynchronize(), EConvertError);
  EXPECT_FALSE(second);
  EXPECT_TRUE(CheckSynchronize());
  EXPECT_TRUE(second);
}

TEST(ThreadsQueue, CheckSynchronizeOffTheMainThreadRaises) {
  EXPECT_EQ(MessageOf<EThread>(RunOnWorker([] { CheckSynchronize(); })),
            "CheckSynchronize must be called from the main thread");
}

TEST(ThreadsQueue, WaitPumpingServesTheQueueAndPumps) {
  HookReset reset;
  int pumps = 0;
  SetMessagePumpHook([&] { ++pumps; });
  TEvent finished(false, false);
  bool synced = false;
  std::thread worker([&] {
    Synchronize([&] { synced = true; });
    finished.SetEvent();
  });
  EXPECT_EQ(WaitPumping(finished, 1), wrSignaled);
  worker.join();
  EXPECT_TRUE(synced);
  EXPECT_GE(pumps, 1);
  EXPECT_EQ(finished.WaitFor(0), wrTimeout) << "the auto-reset event was consumed by the wait";

  pumps = 0;
  ProcessPendingMessages();
  EXPECT_EQ(pumps, 1);
}

TEST(ThreadsKernel, EventResetModesAndTimeouts) {
  struct Case {
    bool manual, initial;
    std::vector<TWaitResult> waits;  // successive WaitFor(0) results
  };
  const Case cases[] = {
      {true, true, {wrSignaled, wrSignaled, wrSignaled}},
      {false, true, {wrSignaled, wrTimeout, wrTimeout}},
      {true, false, {wrTimeout, wrTimeout}},
      {false, false, {wrTimeout}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "manual " << c.manual << " initial " << c.initial);
    TEvent event(c.manual, c.initial);
    ASSERT_GE(event.Handle(), 0);
    for (TWaitResult expected : c.waits) EXPECT_EQ(event.WaitFor(0), expected);
    EXPECT_EQ(event.WaitFor(2), c.manual && c.initial ? wrSignaled : wrTimeout);
    // Two sets are still one signal for an auto-reset event.
    event.SetEvent();
    event.SetEvent();
    EXPECT_EQ(event.WaitFor(0), wrSignaled);
    EXPECT_EQ(event.WaitFor(0), c.manual ? wrSignaled : wrTimeout);
    event.ResetEvent();
    EXPECT_EQ(event.WaitFor(0), wrTimeout);
  }
}

TEST(ThreadsKernel, EventSetByAnotherThreadWakesAnInfiniteWait) {
  TEvent event(false, false);
  std::thread setter([&] { event.SetEvent(); });
  EXPECT_EQ(event.WaitFor(INFINITE), wrSignaled);
  setter.join();
}

TEST(ThreadsKernel, WaitForAnyPicksAndConsumesOnlyTheSignalledOne) {
  TEvent a(false, false), b(false, false), c(true, false);
  std::vector<TEvent*> all{&a, &b, &c};
  EXPECT_EQ(WaitForAny(all, 0), kWaitAnyTimeout);
  EXPECT_EQ(WaitForAny(all, 3), kWaitAnyTimeout);

  b.SetEvent();
  EXPECT_EQ(WaitForAny(all, INFINITE), 1);
  EXPECT_EQ(b.WaitFor(0), wrTimeout);

  a.SetEvent();
  c.SetEvent();
  EXPECT_EQ(WaitForAny(all, 0), 0);  // the lowest index wins
  EXPECT_EQ(WaitForAny(all, 0), 2);  // c was left alone
  EXPECT_EQ(WaitForAny(all, 0), 2);  // manual reset: still set
  EXPECT_EQ(a.WaitFor(0), wrTimeout);

  EXPECT_EQ(WaitForAny({}, 0), kWaitAnyError);
  EXPECT_EQ(WaitForAny({&a, nullptr}, 0), kWaitAnyError);
}

TEST(ThreadsKernel, PauseGateHoldsAWorkerUntilResumeAndReleaseFreesIt) {
  TPauseGate gate;
  TEvent atCheckpoint(false, false), passed(false, false), goOn(false, false);
  std::vector<bool> results;
  gate.Pause();
  EXPECT_TRUE(gate.Paused());
  std::thread worker([&] {
    for (int round = 0; round < 2; ++round) {
      atCheckpoint.SetEvent();
      results.push_back(gate.Checkpoint());
      passed.SetEvent();
      goOn.WaitFor(INFINITE);
    }
    results.push_back(gate.Checkpoint());  // released: never blocks again
  });
  ASSERT_EQ(atCheckpoint.WaitFor(testkit::kWaitMs), wrSignaled);
  EXPECT_EQ(passed.WaitFor(0), wrTimeout);
  gate.Resume();
  EXPECT_EQ(passed.WaitFor(testkit::kWaitMs), wrSignaled);

  gate.Pause();
  goOn.SetEvent();
  ASSERT_EQ(atCheckpoint.WaitFor(testkit::kWaitMs), wrSignaled);
  EXPECT_EQ(passed.WaitFor(0), wrTimeout);
  gate.Release();
  EXPECT_EQ(passed.WaitFor(testkit::kWaitMs), wrSignaled);
  gate.Pause();  // ignored after Release
  EXPECT_FALSE(gate.Paused());
  goOn.SetEvent();
  worker.join();
  EXPECT_EQ(results, (std::vector<bool>{true, false, false}));
}

TEST(ThreadsKernel, CriticalSectionIsRecursiveAndOwned) {
  TCriticalSection section;
  auto tryFromOtherThread = [&] {
    bool got = false;
    EXPECT_FALSE(RunOnWorker([&] {
      got = section.TryEnter();
      if (got) section.Leave();
      section.Leave();  // not held by this thread: ignored
    }));
    return got;
  };
  section.Enter();
  EXPECT_TRUE(section.TryEnter());
  EXPECT_FALSE(tryFromOtherThread());
  section.Leave();
  EXPECT_FALSE(tryFromOtherThread());
  section.Leave();
  EXPECT_TRUE(tryFromOtherThread());
  {
    TCriticalSection::Guard guard(section);
    EXPECT_FALSE(tryFromOtherThread());
  }
  EXPECT_TRUE(tryFromOtherThread());
}

TEST(ThreadsKernel, MutexTimedAcquire) {
  TMutex mutex;
  auto waitFromOtherThread = [&](std::uint32_t ms) {
    TWaitResult result = wrError;
    EXPECT_FALSE(RunOnWorker([&] {
      result = mutex.WaitFor(ms);
      if (result == wrSignaled) mutex.Release();
    }));
    return result;
  };
  mutex.Acquire();
  EXPECT_EQ(mutex.WaitFor(0), wrSignaled);  // recursive for its owner
  EXPECT_EQ(waitFromOtherThread(0), wrTimeout);
  EXPECT_EQ(waitFromOtherThread(3), wrTimeout);
  mutex.Release();
  mutex.Release();
  EXPECT_EQ(waitFromOtherThread(INFINITE), wrSignaled);
}

TEST(ThreadsThread, PriorityIsTheNiceValueOfTheKernelThread) {
  // Before start: applied when the thread begins.
  int niceInside = 99;
  std::unique_ptr<TLambdaThread> early(TThread::Create<TLambdaThread>(true, [&](TLambdaThread&) {
    niceInside = getpriority(PRIO_PROCESS, 0);
    return 0;
  }));
  early->SetPriority(tpLowest);
  early->Start();
  early->WaitFor();
  EXPECT_EQ(niceInside, 10);

  // On a running thread: a raise (lower nice) may be refused and is then ignored; lowering always
  // works, so the table ends deterministic even without privileges.
  TEvent release;
  auto thread = StartLambda([&](TLambdaThread&) {
    release.WaitFor(INFINITE);
    return 0;
  });
  const id_t tid = thread->ThreadID();
  ASSERT_NE(tid, 0u);
  const struct {
    TThreadPriority priority;
    int nice;
  } table[] = {{tpTimeCritical, -15}, {tpHighest, -10}, {tpHigher, -5}, {tpNormal, 0},
               {tpLower, 5},          {tpLowest, 10},   {tpIdle, 19}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.nice);
    const int before = getpriority(PRIO_PROCESS, tid);
    thread->SetPriority(row.priority);
    EXPECT_EQ(thread->Priority(), row.priority);
    const int now = getpriority(PRIO_PROCESS, tid);
    if (row.nice >= before)
      EXPECT_EQ(now, row.nice);
    else
      EXPECT_TRUE(now == row.nice || now == before) << now;
  }
  thread->SetPriority(static_cast<TThreadPriority>(42));  // ignored
  EXPECT_EQ(thread->Priority(), tpIdle);
  release.SetEvent();
  thread->WaitFor();
}

// The processors a thread may run on follow its affinity, not the machine's count.
TEST(ThreadsKernel, UsableCoresFollowTheAffinity) {
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  EXPECT_EQ(UsableCores(), CPU_COUNT(&all));
  std::vector<int> cpus;
  for (int cpu = 0; cpu < CPU_SETSIZE && static_cast<int>(cpus.size()) < 2; ++cpu)
    if (CPU_ISSET(cpu, &all)) cpus.push_back(cpu);
  for (std::size_t n = 1; n <= cpus.size(); ++n) {
    int usable = 0;
    std::thread([&] {
      cpu_set_t some;
      CPU_ZERO(&some);
      for (std::size_t i = 0; i < n; ++i) CPU_SET(cpus[i], &some);
      if (sched_setaffinity(0, sizeof some, &some) == 0) usable = UsableCores();
    }).join();
    EXPECT_EQ(usable, static_cast<int>(n));
  }
  EXPECT_EQ(UsableCores(), CPU_COUNT(&all)) << "the caller's thread only";
}
