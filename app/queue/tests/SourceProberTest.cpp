// The prober on its own: how many workers a batch gets, what a cancel does with the tasks made, and
// how a batch ends whatever the order of its last steps.
#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <numeric>
#include <thread>

#include "QueueFixture.h"
#include "app/queue/OutputRecord.h"
#include "platform/core/LetGo.h"

namespace app::queuetest {
namespace {

class SourceProberTest : public QueueTest {};

// A batch's workers: two for each processor the process may run on (as taskset or a container's CPU
// set narrows them, not the machine's count), at most 8, so that the processors stay busy while
// workers wait.
TEST_F(SourceProberTest, WorkersAreTwoForEachProcessorOfTheAffinity) {
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  std::vector<int> cpus;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    if (CPU_ISSET(cpu, &all)) cpus.push_back(cpu);
  const auto workersOn = [&](std::size_t n) {
    int workers = 0;
    std::thread([&] {
      cpu_set_t some;
      CPU_ZERO(&some);
      for (std::size_t i = 0; i < n; ++i) CPU_SET(cpus[i], &some);
      if (sched_setaffinity(0, sizeof some, &some) == 0) workers = TSourceProber::WorkerCount();
    }).join();
    return workers;
  };
  const struct {
    std::size_t cores;
    int workers;
  } table[] = {{1, 2}, {2, 4}, {3, 6}, {4, 8}, {8, 8}};
  for (const auto& row : table) {
    if (row.cores > cpus.size()) continue;
    SCOPED_TRACE(row.cores);
    EXPECT_EQ(workersOn(row.cores), row.workers);
  }
  EXPECT_EQ(TSourceProber::WorkerCount(), std::min(2 * static_cast<int>(cpus.size()), 8));
}

// A cancel hands the tasks made and not yet delivered to its caller; a job that ends after it frees
// its own: nothing keeps a source open until the next batch.
TEST_F(SourceProberTest, ACancelHandsOverTheTasksMadeAndALateJobFreesItsOwn) {
  const String a = Source("a.avi");
  const String b = dir.Path("in/b.avi");
  std::filesystem::copy_file(a, b);
  ASSERT_TRUE(controller->LoadLibraries());
  const media::TCustomFFmpegQueue::TTaskSettings settings = ffqueue->TaskSettings();
  pl::TEvent waiting, release;
  TSourceProber prober;
  prober.Start(
      {a, b}, 1,
      [&](int i, const String& source, const std::atomic<bool>&) {
        TProbeResult made;
        media::TInputOptions input = MakeInputOptions(source, Fields(source));
        made.Task = media::TCustomFFmpegQueue::OpenTask(settings, source, &input, made.ErrorText);
        made.Loaded = made.Task != nullptr;
        if (i == 1) {
          waiting.SetEvent();
          release.WaitFor(pl::testkit::kWaitMs);
        }
        return made;
      },
      [](int, TProbeResult&) { ADD_FAILURE() << "no result is delivered"; }, [] {});
  // The window's thread takes no result: the first task is made, the second job waits.
  ASSERT_EQ(waiting.WaitFor(pl::testkit::kWaitMs), pl::wrSignaled);
  ASSERT_EQ(OpenSources(), 2);

  std::vector<std::unique_ptr<media::TFFmpeg>> made = prober.Cancel();
  ASSERT_EQ(made.size(), 1u);
  release.SetEvent();
  EXPECT_TRUE(WaitUntil([&] { return OpenSources() == 1; })) << "the late job kept its task";
  made.clear();
  EXPECT_EQ(OpenSources(), 0);
}

// A batch's job and events (and what they hold: a run's plan, its namers) go once the batch has
// ended or been cancelled, not with the next batch.
TEST_F(SourceProberTest, ABatchLetsGoOfItsJobOnceItHasEndedOrBeenCancelled) {
  ASSERT_TRUE(controller->LoadLibraries());
  const String a = Source("a.avi");
  for (const bool cancel : {false, true}) {
    SCOPED_TRACE(cancel ? "cancelled" : "ended");
    auto held = std::make_shared<int>(0);  // what the job and the events hold
    const std::weak_ptr<int> seen = held;
    pl::TEvent release;
    bool done = false;
    TSourceProber prober;
    prober.Start(
        {a, a}, 1,
        [held, &release, cancel](int, const String&, const std::atomic<bool>&) {
          if (cancel) release.WaitFor(pl::testkit::kWaitMs);
          return TProbeResult{};
        },
        [held](int, TProbeResult&) {}, [held, &done] { done = true; });
    held.reset();
    if (cancel) {
      prober.Cancel();
      release.SetEvent();
    } else {
      ASSERT_TRUE(WaitUntil([&] { return done; }));
    }
    EXPECT_TRUE(WaitUntil([&] { return seen.expired(); })) << "the batch's job is still held";
  }
}

// The last worker leaves while the user-interface thread ends a slice that found nothing more
// ready (the seam holds the worker's last step until the slice has ended, and the slice until the
// worker has left, its last slice queued): the batch ends once, after its result; a cancel there
// ends it without its OnDone, and a batch started there runs on its own. Nothing is delivered from
// a batch that has been let go.
TEST_F(SourceProberTest, AWorkerLeavingAsASliceEndsEndsTheBatchOnce) {
  ASSERT_TRUE(controller->LoadLibraries());
  enum TAtSliceEnd { seNothing, seCancel, seStartAnother };
  for (const TAtSliceEnd then : {seNothing, seCancel, seStartAnother}) {
    SCOPED_TRACE(then);
    pl::TEvent leave, left;
    auto held = std::make_shared<int>(0);
    const std::weak_ptr<int> seen = held;
    std::vector<int> delivered, anotherDelivered;
    int done = 0, anotherDone = 0;
    TSourceProber prober;
    prober.SetStepHook([&](TSourceProber::TProbeStep AStep) {
      switch (AStep) {
        case TSourceProber::psWorkerLeaving:
          EXPECT_EQ(leave.WaitFor(pl::testkit::kWaitMs), pl::wrSignaled);
          break;
        case TSourceProber::psWorkerLeft:
          left.SetEvent();
          break;
        case TSourceProber::psSliceEnded:
          if (leave.WaitFor(0) == pl::wrSignaled) break;  // the worker has been let out
          leave.SetEvent();
          EXPECT_EQ(left.WaitFor(pl::testkit::kWaitMs), pl::wrSignaled);
          if (then == seCancel) {
            EXPECT_TRUE(prober.Cancel().empty());
          } else if (then == seStartAnother) {
            prober.Start(
                {"b"}, 1, [](int, const String&, const std::atomic<bool>&) { return TProbeResult{}; },
                [&](int AIndex, TProbeResult&) { anotherDelivered.push_back(AIndex); }, [&] { ++anotherDone; });
          }
          break;
      }
    });
    prober.Start(
        {"a"}, 1, [held](int, const String&, const std::atomic<bool>&) { return TProbeResult{}; },
        [held, &delivered](int AIndex, TProbeResult&) { delivered.push_back(AIndex); },
        [held, &done] { ++done; });
    held.reset();
    ASSERT_TRUE(WaitUntil([&] { return !prober.Busy(); }));
    ASSERT_TRUE(WaitUntil([&] { return seen.expired(); })) << "the batch's job is still held";
    while (pl::CheckSynchronize()) {
    }
    EXPECT_EQ(delivered, std::vector<int>{0});
    EXPECT_EQ(done, then == seNothing ? 1 : 0);
    EXPECT_EQ(anotherDelivered, then == seStartAnother ? std::vector<int>{0} : std::vector<int>{});
    EXPECT_EQ(anotherDone, then == seStartAnother ? 1 : 0);
  }
}

// A result's handler that cancels its batch and starts another: the first batch delivers nothing
// more, the second delivers each of its results once, in order, to its own handler, then ends.
TEST_F(SourceProberTest, AHandlerThatStartsAnotherBatchHandsItsResultsToItsOwnHandler) {
  ASSERT_TRUE(controller->LoadLibraries());
  pl::TEvent release;  // the first batch's second job waits until its batch has been cancelled
  std::vector<int> first, second;
  int firstDone = 0, secondDone = 0;
  TSourceProber prober;
  const auto startSecond = [&] {
    prober.Start(
        {"c", "d"}, 1, [](int, const String&, const std::atomic<bool>&) { return TProbeResult{}; },
        [&](int AIndex, TProbeResult&) { second.push_back(AIndex); }, [&] { ++secondDone; });
  };
  prober.Start(
      {"a", "b"}, 1,
      [&](int AIndex, const String&, const std::atomic<bool>&) {
        if (AIndex == 1) release.WaitFor(pl::testkit::kWaitMs);
        return TProbeResult{};
      },
      [&](int AIndex, TProbeResult&) {
        first.push_back(AIndex);
        if (first.size() > 1) return;
        prober.Cancel();
        release.SetEvent();
        startSecond();
      },
      [&] { ++firstDone; });
  ASSERT_TRUE(WaitUntil([&] { return secondDone > 0; }));
  while (pl::CheckSynchronize()) {
  }
  EXPECT_EQ(first, std::vector<int>{0});
  EXPECT_EQ(firstDone, 0);
  EXPECT_EQ(second, (std::vector<int>{0, 1}));
  EXPECT_EQ(secondDone, 1);
}

// Many small batches back to back, each started from the end of the one before, with every worker
// a batch gets: each delivers each of its results once, in order, then ends once, and none of them
// is held afterwards.
TEST_F(SourceProberTest, ManySmallBatchesEachEndOnceAndGo) {
  ASSERT_TRUE(controller->LoadLibraries());
  constexpr int kBatches = 400;
  TSourceProber prober;
  std::vector<std::vector<int>> delivered(kBatches);
  std::vector<int> done(kBatches, 0);
  std::vector<std::weak_ptr<int>> seen(kBatches);
  std::function<void(int)> start = [&](int ABatch) {
    auto held = std::make_shared<int>(ABatch);
    seen[ABatch] = held;
    std::vector<String> sources(1 + ABatch % 4, "a");
    prober.Start(
        std::move(sources), TSourceProber::WorkerCount(),
        [held](int, const String&, const std::atomic<bool>&) { return TProbeResult{}; },
        [held, &delivered, ABatch](int AIndex, TProbeResult&) { delivered[ABatch].push_back(AIndex); },
        [held, &done, &start, ABatch] {
          ++done[ABatch];
          if (ABatch + 1 < kBatches) start(ABatch + 1);
        });
  };
  start(0);
  ASSERT_TRUE(WaitUntil([&] { return done.back() > 0; }));
  while (pl::CheckSynchronize()) {
  }
  for (int b = 0; b < kBatches; ++b) {
    SCOPED_TRACE(b);
    std::vector<int> expected(1 + b % 4);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(delivered[b], expected);
    EXPECT_EQ(done[b], 1);
    EXPECT_TRUE(seen[b].expired());
  }
}

// A prober destroyed while a job is under way (the window closed during an add) never waits for it,
// but hands its worker to the process's record: the program's end waits for it, and reports a
// worker still stuck once its bound has passed.
TEST_F(SourceProberTest, AWorkerLeftRunningIsJoinedByTheProgramsEnd) {
  ASSERT_EQ(pl::JoinLetGo(std::chrono::milliseconds(pl::testkit::kWaitMs)), 0);
  ASSERT_TRUE(controller->LoadLibraries());
  pl::TEvent waiting, release;
  std::atomic<bool> sawCancel{false};
  // Whatever fails, the job is let out before what it uses here goes.
  const std::unique_ptr<pl::TEvent, void (*)(pl::TEvent*)> letOut(&release, [](pl::TEvent* AEvent) {
    AEvent->SetEvent();
    pl::JoinLetGo(std::chrono::milliseconds(pl::testkit::kWaitMs));
  });
  {
    TSourceProber prober;
    prober.Start(
        {Source("a.avi")}, 1,
        [&](int, const String&, const std::atomic<bool>& cancelled) {
          waiting.SetEvent();
          release.WaitFor(pl::testkit::kWaitMs);  // a step that looks at no flag
          sawCancel = cancelled.load();
          return TProbeResult{};
        },
        [](int, TProbeResult&) { ADD_FAILURE() << "no result is delivered"; }, [] {});
    ASSERT_EQ(waiting.WaitFor(pl::testkit::kWaitMs), pl::wrSignaled);
  }
  EXPECT_GE(pl::LetGoCount(), 1);
  EXPECT_GE(pl::JoinLetGo(std::chrono::milliseconds(10)), 1) << "a stuck worker is reported";
  release.SetEvent();
  EXPECT_EQ(pl::JoinLetGo(std::chrono::milliseconds(pl::testkit::kWaitMs)), 0);
  EXPECT_TRUE(sawCancel);
}

}  // namespace
}  // namespace app::queuetest
