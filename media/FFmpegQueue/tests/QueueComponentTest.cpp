// The task component's rules: settings, limits, the busy guard, the shape of a run (who ends
// when, on which thread), stopping, events and what adding a task leaves on disk.

#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <cerrno>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "media/FFmpegLoader/FFUtils.h"
#include "media/FFmpegQueue/tests/QueueTestSupport.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Streams.h"
#include "platform/gfx/Graphics.h"

namespace media::testing {
namespace {

using QueueComponent = QueueTestBase;

TEST_F(QueueComponent, SettingsStartAtTheirDefaults) {
  TFFmpegQueue fresh(nullptr);
  EXPECT_EQ(fresh.CustomMaxFiles(), 20);
  EXPECT_EQ(fresh.Verbose(), 1);
  EXPECT_EQ(fresh.ProgressInterval(), 500);
  EXPECT_EQ(fresh.ThreadPriority(), pl::tpNormal);
  EXPECT_TRUE(fresh.TriggerEventInMainThread());
  EXPECT_FALSE(fresh.Preview());
  EXPECT_FALSE(fresh.PreviewBitmap());
  EXPECT_FALSE(fresh.Working());
  EXPECT_FALSE(fresh.Terminated());
  EXPECT_EQ(fresh.TasksCount(), 0);
  EXPECT_NE(fresh.AVProbe(), nullptr);
  EXPECT_EQ(TFFmpegQueue::Version(), "3.3");
}

TEST_F(QueueComponent, ProgressIntervalHasAFloorOf100) {
  const struct {
    int set, read;
  } cases[] = {{50, 100}, {100, 100}, {-5, 100}, {101, 101}, {2000, 2000}};
  for (const auto& c : cases) {
    queue->SetProgressInterval(c.set);
    EXPECT_EQ(queue->ProgressInterval(), c.read) << c.set;
  }
}

TEST_F(QueueComponent, TheIntervalReachesTheTaskWhenItStarts) {
  queue->SetProgressInterval(101);
  AddConversion(ShortClip(), "interval.avi");
  queue->Start(0);
  EXPECT_EQ(queue->Task(0)->ReportInterval, 101000);
}

// Tasks that run at once share the processors of the process's affinity, every one of them (the
// part rounded up); a task that runs alone keeps automatic codec threads.
TEST_F(QueueComponent, TasksRunningAtOnceShareTheCores) {
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  struct TRestore {
    const cpu_set_t& Set;
    ~TRestore() { sched_setaffinity(0, sizeof Set, &Set); }
  } restore{all};
  const auto narrow = [&](int ACores) {
    cpu_set_t some;
    CPU_ZERO(&some);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < ACores; ++cpu)
      if (CPU_ISSET(cpu, &all)) CPU_SET(cpu, &some), ++taken;
    return sched_setaffinity(0, sizeof some, &some) == 0;
  };
  // Four tasks; threads > 4 run all four at once.
  const struct {
    int cores, threads, expected;
  } cases[] = {{1, 0, 0}, {2, 1, 0}, {2, 4, 1}, {3, 2, 2}, {6, 4, 2}, {6, 2, 3}, {8, 3, 3}, {8, 8, 2}};
  for (const auto& c : cases) {
    if (c.cores > CPU_COUNT(&all)) continue;
    SCOPED_TRACE(::testing::Message() << c.cores << " cores, " << c.threads << " threads");
    ASSERT_TRUE(narrow(c.cores));
    NewQueue();
    for (const char* name : {"a.avi", "b.avi", "c.avi", "d.avi"}) AddConversion(ShortClip(), name);
    queue->Start(c.threads);
    ASSERT_TRUE(WaitRunEnd());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(queue->Task(i)->CodecThreads(), c.expected) << i;
  }
}

TEST_F(QueueComponent, InputsAndOutputsStopAtTheFileLimit) {
  queue->SetCustomMaxFiles(2);
  TInputOptions in;
  InitInputOptions(in);
  ASSERT_EQ(queue->AddTask(ShortClip(), &in), 0) << queue->LastErrMsg();
  EXPECT_TRUE(queue->AddInputFile(0, ShortClip(), String{})) << queue->LastErrMsg();
  EXPECT_FALSE(queue->AddInputFile(0, ShortClip(), String{}));
  EXPECT_EQ(queue->LastErrMsg(), "max input files 2 reached");

  for (const char* name : {"a.avi", "b.avi"}) {
    TOutputOptions out = AviOutput();
    EXPECT_TRUE(queue->SetOutputFile(0, Out(name), &out)) << queue->LastErrMsg();
  }
  TOutputOptions third = AviOutput();
  EXPECT_FALSE(queue->SetOutputFile(0, Out("c.avi"), &third));
  EXPECT_EQ(queue->LastErrMsg(), "max output files 2 reached");
  EXPECT_EQ(queue->TasksCount(), 1);
}

TEST_F(QueueComponent, AnInvalidFileLimitRaisesInAddTask) {
  for (int bad : {0, 513}) {
    queue->SetCustomMaxFiles(bad);
    EXPECT_THROW(queue->AddTask(ShortClip(), PInputOptions{nullptr}), pl::EAssertionFailed) << bad;
  }
  EXPECT_EQ(queue->TasksCount(), 0);
}

TEST_F(QueueComponent, AnInvalidTaskIndexRaisesTheListError) {
  ASSERT_EQ(AddWithoutOutput(ShortClip()), 0);
  TOutputOptions out = AviOutput();
  const std::function<void()> calls[] = {
      [&] { queue->AddInputFile(1, ShortClip(), PInputOptions{nullptr}); },
      [&] { queue->AddInputFile(-1, ShortClip(), String{}); },
      [&] { queue->SetOutputFile(1, Out("x.avi"), &out); },
      [&] { queue->SetOutputFile(-1, Out("x.avi"), String{}); },
      [&] { queue->Exchange(0, 1); },
      [&] { queue->RemoveTask(1); },
      [&] { queue->GetInputFormatContext(1, 0); },
  };
  for (std::size_t i = 0; i < std::size(calls); ++i)
    EXPECT_THROW(calls[i](), pl::EListError) << "call " << i;
  EXPECT_EQ(queue->TasksCount(), 1);
}

TEST_F(QueueComponent, AnInputThatDoesNotOpenGivesMinusOneAndTheReason) {
  const struct {
    String source;
    int error;
  } cases[] = {
      {testmedia::WriteNonMediaFile(dir.Path()), AVERROR_INVALIDDATA},
      {testmedia::WriteEmptyFile(dir.Path()), AVERROR_INVALIDDATA},
      {testmedia::WriteTruncatedMedia(dir.Path(), testmedia::TTestMedia::AviMpeg4Mp3, 0.01),
       AVERROR_INVALIDDATA},
      {dir.Path("missing.avi"), AVERROR(ENOENT)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(queue->AddTask(c.source, PInputOptions{nullptr}), -1) << c.source;
    EXPECT_EQ(queue->LastErrMsg(), FormatAVError(c.source, c.error));
  }
  EXPECT_EQ(queue->TasksCount(), 0);
  // A later success leaves the text alone.
  const String before = queue->LastErrMsg();
  EXPECT_EQ(AddWithoutOutput(ShortClip()), 0);
  EXPECT_EQ(queue->LastErrMsg(), before);
}

TEST_F(QueueComponent, TheFormatLineOfTheTextFormReachesTheEngine) {
  ASSERT_EQ(queue->AddTask(ShortClip(), String("f=avi")), 0) << queue->LastErrMsg();
  AVFormatContext* ic = queue->GetInputFormatContext(0, 0);
  ASSERT_NE(ic, nullptr);
  EXPECT_STREQ(ic->iformat->name, "avi");
  // A forced demuxer that does not fit the file refuses it.
  EXPECT_EQ(queue->AddTask(ShortClip(), String("f=wav")), -1);
  EXPECT_NE(queue->LastErrMsg().find(ShortClip()), String::npos) << queue->LastErrMsg();
  EXPECT_EQ(queue->TasksCount(), 1);
}

// Tasks with and without an output ("+" and "-"), started with a thread count: every task ends
// once, the run's last event comes last, and the handlers run where the header says.
TEST_F(QueueComponent, EveryTaskEndsOnceThenTheRunEnds) {
  const struct {
    const char* tasks;
    int threads;
  } cases[] = {{"++", 1}, {"-++", 2}, {"----", 2}, {"+-+", 0}, {"---", 0}, {"-", 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.tasks << " Start(" << c.threads << ")");
    NewQueue();

    const String tasks = c.tasks;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
      if (tasks[i] == '+')
        AddConversion(ShortClip(), pl::Format("run_%d.avi", {static_cast<int>(i)}));
      else
        AddWithoutOutput(ShortClip());
    }
    queue->Start(c.threads);
    if (c.threads <= 0) {
      // An inline run has ended, with every event raised, when Start returns.
      EXPECT_EQ(events.Ends().size(), tasks.size() + 1);
    }
    ASSERT_TRUE(WaitRunEnd());
    ExpectWellFormedRun(static_cast<int>(tasks.size()),
                        c.threads > 0 ? TEndThreads::Workers : TEndThreads::Caller);
    EXPECT_TRUE(queue->Terminated());
    EXPECT_TRUE(queue->Working());
    if (c.threads <= 1) {  // one task at a time: they end in list order
      const auto ends = events.Ends();
      for (std::size_t i = 0; i + 1 < ends.size(); ++i)
        EXPECT_EQ(ends[i].Info.TaskIndex, static_cast<int>(i));
    }
    for (std::size_t i = 0; i < tasks.size(); ++i) {
      const TTerminateInfo end = events.EndOf(static_cast<int>(i));
      if (tasks[i] == '+') {
        EXPECT_TRUE(end.Finished) << i << ": " << end.ExceptionMsg;
        EXPECT_FALSE(end.Exception) << i;
        EXPECT_EQ(end.ExceptionMsg, "") << i;
      } else {
        EXPECT_FALSE(end.Finished) << i;
        EXPECT_TRUE(end.Exception) << i;
        EXPECT_EQ(end.ExceptionMsg, "At least one output file must be specified") << i;
      }
    }
    EXPECT_LE(queue->MaxConverting(), std::max(c.threads, 1));
    queue.reset();  // waits for every notification: nothing may follow the last event
    EXPECT_EQ(events.Ends().size(), tasks.size() + 1);
  }
}

TEST_F(QueueComponent, AnEmptyListEndsTheRunAtOnce) {
  for (int threads : {0, 1}) {
    SCOPED_TRACE(threads);
    queue->Start(threads);
    ASSERT_TRUE(WaitRunEnd());
    const auto ends = events.Ends();
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].Info.TaskIndex, -1);
    EXPECT_TRUE(ends[0].Info.Finished);
    EXPECT_FALSE(ends[0].Info.Exception);
    EXPECT_TRUE(queue->Terminated());
    EXPECT_NO_THROW(queue->ClearTasks());
    EXPECT_FALSE(queue->Working());
    EXPECT_FALSE(queue->Terminated());
    NewQueue();
  }
}

// The guarded operations and the names their error shows.
struct TGuardCase {
  const char* name;
  std::function<void(TCustomFFmpegQueue&, const String& source, const String& out)> call;
};

std::vector<TGuardCase> GuardCases(pl::TStream& stream) {
  return {
      {"AddTask", [](auto& q, auto& s, auto&) { q.AddTask(s, PInputOptions{nullptr}); }},
      {"AddTask", [](auto& q, auto& s, auto&) { q.AddTask(s, String("f=avi")); }},
      {"AddTask", [&](auto& q, auto&, auto&) { q.AddTask(&stream, "x", nullptr); }},
      {"AddInputFile",
       [](auto& q, auto& s, auto&) { q.AddInputFile(0, s, PInputOptions{nullptr}); }},
      {"AddInputFile", [](auto& q, auto& s, auto&) { q.AddInputFile(0, s, String{}); }},
      {"SetOutputFile",
       [](auto& q, auto&, auto& o) { q.SetOutputFile(0, o, POutputOptions{nullptr}); }},
      {"SetOutputFile", [](auto& q, auto&, auto& o) { q.SetOutputFile(0, o, String("Hook=1")); }},
      {"SetOutputFile",
       [&](auto& q, auto&, auto&) { q.SetOutputStream(0, &stream, "x", nullptr); }},
      {"Exchange", [](auto& q, auto&, auto&) { q.Exchange(0, 0); }},
      {"RemoveTask", [](auto& q, auto&, auto&) { q.RemoveTask(0); }},
      {"StartTask", [](auto& q, auto&, auto&) { q.Start(1); }},
  };
}

TEST_F(QueueComponent, ARunRefusesChangesUntilTheListIsCleared) {
  ASSERT_EQ(AddConversion(ShortClip(), "guard.avi"), 0);
  const String source = ShortClip();
  const String out = Out("other.avi");
  pl::TMemoryStream stream;
  auto expectRefused = [&](const char* when) {
    for (const TGuardCase& c : GuardCases(stream))
      EXPECT_EQ(testkit::MessageOf<pl::Exception>([&] { c.call(*queue, source, out); }),
                pl::Format("Cannot %s while working.", {c.name}))
          << when;
    EXPECT_EQ(queue->TasksCount(), 1) << when;
  };

  // During the run: checked inside a progress handler, while the task waits for it.
  bool checked = false;
  String clearDuringRun;
  TRunEndGuard runEnd(queue);  // before the locals above go
  events.OnProgress = [&](PProgressInfo) {
    if (checked) return;
    checked = true;
    expectRefused("during the run");
    clearDuringRun = testkit::MessageOf<pl::Exception>([&] { queue->ClearTasks(); });
  };
  queue->Start(1);
  ASSERT_TRUE(WaitRunEnd());
  ASSERT_TRUE(checked);
  EXPECT_EQ(clearDuringRun, "Cannot ClearTasks while working.");

  expectRefused("after the run");
  EXPECT_FALSE(std::filesystem::exists(out));
  queue->ClearTasks();
  EXPECT_FALSE(queue->Working());
  EXPECT_EQ(queue->TasksCount(), 0);
  EXPECT_EQ(AddWithoutOutput(ShortClip()), 0);
}

// Also in an inline run, where the handler runs inside the last task's own end.
TEST_F(QueueComponent, TheRunsLastHandlerMayClearTheList) {
  for (int threads : {1, 0}) {
    SCOPED_TRACE(threads);
    NewQueue();
    AddConversion(ShortClip(), "a.avi");
    AddWithoutOutput(ShortClip());
    String cleared = "<not called>";
    TRunEndGuard runEnd(queue);  // before the locals above go
    events.OnTerminate = [&](const TTerminateInfo& info) {
      if (info.TaskIndex == -1)
        cleared = testkit::MessageOf<pl::Exception>([&] { queue->ClearTasks(); });
    };
    queue->Start(threads);
    ASSERT_TRUE(WaitRunEnd());
    EXPECT_EQ(cleared, "<no exception>");
    EXPECT_FALSE(queue->Working());
    EXPECT_FALSE(queue->Terminated());
    EXPECT_EQ(queue->TasksCount(), 0);
    EXPECT_EQ(AddConversion(ShortClip(), "again.avi"), 0);  // the list is usable again
  }
}

// Stop(true) in the end handler of an inline run: the handler runs under the end lock that the
// aborted tasks' ends need, so the stop must not wait for them.
TEST_F(QueueComponent, StopInsideTheEndHandlerOfAnInlineRun) {
  AddConversion(ShortClip(), "first.avi");
  AddConversion(ShortClip(), "second.avi");
  AddConversion(ShortClip(), "third.avi");
  bool returned = false;
  events.OnTerminate = [&](const TTerminateInfo& info) {
    if (info.TaskIndex != 0) return;
    queue->Stop(true);
    returned = true;
  };
  queue->Start(0);
  EXPECT_TRUE(returned);
  ASSERT_TRUE(WaitRunEnd());
  ExpectWellFormedRun(3, TEndThreads::Any);
  EXPECT_TRUE(events.EndOf(0).Finished);
  for (int i : {1, 2}) {
    const TTerminateInfo end = events.EndOf(i);
    EXPECT_FALSE(end.Finished) << i;
    EXPECT_FALSE(end.Exception) << i;
    EXPECT_EQ(end.ExceptionMsg, "") << i;
  }
  EXPECT_FALSE(std::filesystem::exists(Out("second.avi")));
}

TEST_F(QueueComponent, StopWithoutAnActiveRunDoesNothing) {
  AddConversion(ShortClip(), "idle.avi");
  queue->Stop(true);
  queue->Stop(false);
  EXPECT_TRUE(events.Ends().empty());
  EXPECT_FALSE(queue->Working());

  queue->Start(0);
  ExpectWellFormedRun(1, TEndThreads::Caller);
  EXPECT_TRUE(events.EndOf(0).Finished);
  // After the run's end there is nothing left to stop.
  queue->Stop(true);
  EXPECT_EQ(events.Ends().size(), 2u);
}

TEST_F(QueueComponent, StopEndsTheRunningAndThePendingTasks) {
  AddConversion(LongClip(), "running.avi");
  AddConversion(ShortClip(), "pending1.avi");
  AddConversion(ShortClip(), "pending2.avi");
  queue->ReportEveryPacket();
  // The running task reports after every packet and waits for the main thread each time, so it
  // cannot get far before the stop; Stop(true) must serve those calls while it waits.
  pl::TEvent reported;
  TRunEndGuard runEnd(queue);  // before the locals above go
  events.OnProgress = [&](PProgressInfo) { reported.SetEvent(); };
  queue->Start(1);
  ASSERT_TRUE(testmedia::Awaited(reported, "a progress report"));
  queue->Stop(true);
  // Every task has ended, and so has the run, when Stop(true) returns.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(queue->Task(i)->Terminated()) << i;
  EXPECT_TRUE(queue->Terminated());

  ASSERT_TRUE(WaitRunEnd());
  ExpectWellFormedRun(3, TEndThreads::Workers);
  EXPECT_FALSE(events.EndOf(0).Finished);
  for (int i = 1; i < 3; ++i) {
    const TTerminateInfo end = events.EndOf(i);
    EXPECT_FALSE(end.Finished) << i;
    EXPECT_FALSE(end.Exception) << i;
    EXPECT_EQ(end.ExceptionMsg, "") << i;
  }
  const auto progress = events.Progress();
  EXPECT_EQ(progress.count(1) + progress.count(2), 0u);  // never started
  EXPECT_FALSE(std::filesystem::exists(Out("pending1.avi")));
}

// A stop on a long queue ends the tasks that never started together: their ends reach the
// handler from one notification thread, not from a thread (or two) of each task.
TEST_F(QueueComponent, AStopEndsTheTasksThatNeverStartedOnOneThread) {
  constexpr int kTasks = 24;
  AddConversion(LongClip(), "running.avi");
  for (int i = 1; i < kTasks; ++i) AddConversion(ShortClip(), "pending" + std::to_string(i) + ".avi");
  queue->ReportEveryPacket();  // the running task waits for the main thread at every report
  pl::TEvent reported;
  TRunEndGuard runEnd(queue);  // before the locals above go
  events.OnProgress = [&](PProgressInfo) { reported.SetEvent(); };
  queue->Start(1);
  ASSERT_TRUE(testmedia::Awaited(reported, "a progress report"));
  queue->Stop(true);
  ASSERT_TRUE(WaitRunEnd());
  ExpectWellFormedRun(kTasks, TEndThreads::Workers);
  std::set<pl::TThreadID> threads;
  for (const auto& end : events.Ends()) {
    if (end.Info.TaskIndex < 1) continue;  // the running task's and the run's
    EXPECT_FALSE(end.Info.Finished) << end.Info.TaskIndex;
    EXPECT_FALSE(end.Info.Exception) << end.Info.TaskIndex;
    threads.insert(end.Thread);
  }
  EXPECT_EQ(threads.size(), 1u) << "the never-started tasks' ends came from that many threads";
  EXPECT_EQ(events.Progress().size(), 1u);  // only the first task ran
}

// ClearTasks hands the tasks to a thread of its own to be freed: the caller (the window's
// thread) does not wait while hundreds of inputs and codecs go.
TEST_F(QueueComponent, ClearTasksFreesTheTasksOffTheCallersThread) {
  struct TFreedTask : TFFmpeg {
    TFreedTask(std::vector<pl::TThreadID>& AFreedOn, std::mutex& AMutex)
        : TFFmpeg(20), FreedOn(AFreedOn), Mutex(AMutex) {}
    ~TFreedTask() override {
      std::lock_guard lock(Mutex);
      FreedOn.push_back(pl::GetCurrentThreadId());
    }
    std::vector<pl::TThreadID>& FreedOn;
    std::mutex& Mutex;
  };
  std::mutex mutex;
  std::vector<pl::TThreadID> freedOn;
  for (int i = 0; i < 3; ++i) {
    auto task = std::make_unique<TFreedTask>(freedOn, mutex);
    task->Reset();
    ASSERT_TRUE(task->OptInputFile(ShortClip())) << task->LastErrMsg();
    ASSERT_EQ(queue->AddTask(std::move(task)), i);
  }
  queue->ClearTasks();
  EXPECT_EQ(queue->TasksCount(), 0);
  queue->JoinReleaser();
  std::lock_guard lock(mutex);
  ASSERT_EQ(freedOn.size(), 3u);
  for (const pl::TThreadID thread : freedOn) EXPECT_NE(thread, pl::MainThreadID());
}

// A task waiting in the list holds its source open and nothing more: a queue of hundreds of
// rows stays far from the process's descriptor limit until its tasks run.
TEST_F(QueueComponent, ATaskWaitingInTheListHoldsOnlyItsSource) {
  const String source = ShortClip();
  const auto descriptors = [] {
    int n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
    return n;
  };
  const int before = descriptors();
  constexpr int kTasks = 12;
  for (int i = 0; i < kTasks; ++i) AddConversion(source, "waiting" + std::to_string(i) + ".avi");
  EXPECT_LE(descriptors() - before, kTasks);
  queue->ClearTasks();
  queue->JoinReleaser();  // the tasks are freed on a thread of their own
  EXPECT_LE(descriptors(), before);
}

// The handlers' threads with and without TriggerEventInMainThread; preview pictures come with
// their task's index and a picture.
TEST_F(QueueComponent, ProgressAndPreviewRunWhereTheSettingSays) {
  for (bool mainThread : {true, false}) {
    SCOPED_TRACE(mainThread);
    NewQueue();
    queue->SetTriggerEventInMainThread(mainThread);
    std::mutex mutex;
    std::vector<pl::TThreadID> previewThreads;
    std::set<int> previewTasks;
    int emptyPictures = 0;
    TRunEndGuard runEnd(queue);  // before the locals above go
    queue->SetOnPreviewBitmap([&](pl::TObject*, const TPreviewInfo& info) {
      std::lock_guard lock(mutex);
      previewThreads.push_back(pl::GetCurrentThreadId());
      previewTasks.insert(info.TaskIndex);
      if (!info.Bitmap || info.Bitmap->Empty()) ++emptyPictures;
    });
    AddConversion(ShortClip(), "a.avi");
    queue->SetPreviewBitmap(true);  // reaches the task already in the list and the next one
    AddConversion(ShortClip(), "b.avi");
    queue->Start(1);
    ASSERT_TRUE(WaitRunEnd());
    queue.reset();

    EXPECT_FALSE(previewThreads.empty());
    EXPECT_EQ(previewTasks, (std::set<int>{0, 1}));
    EXPECT_EQ(emptyPictures, 0);
    std::vector<pl::TThreadID> threads = previewThreads;
    for (const auto& [task, p] : events.Progress())
      threads.insert(threads.end(), p.Threads.begin(), p.Threads.end());
    for (pl::TThreadID t : threads) EXPECT_EQ(t == pl::MainThreadID(), mainThread);
  }
}

// "Hook=0" in the output text still binds the custom hook; the handler runs on the conversion
// thread with the picture, and its StopHook answer reaches the engine.
TEST_F(QueueComponent, TheTextFormsHookLineBindsTheCustomHook) {
  std::atomic<int> calls{0};
  std::atomic<bool> offMainThread{true};
  std::atomic<bool> withPicture{true};
  TRunEndGuard runEnd(queue);  // before the locals above go
  queue->SetOnCustomHook([&](pl::TObject*, PHookInfo info) {
    ++calls;
    if (pl::IsMainThread()) offMainThread = false;
    if (!info->Bitmap || info->Bitmap->Empty() || info->TaskIndex != 0) withPicture = false;
    info->StopHook = true;
  });
  ASSERT_EQ(queue->AddTask(ShortClip(), String{}), 0) << queue->LastErrMsg();
  ASSERT_TRUE(queue->SetOutputFile(0, Out("hook.avi"), String("Hook=0\nvcodec=mpeg4\nacodec=mp2")))
      << queue->LastErrMsg();
  queue->Start(1);
  ASSERT_TRUE(WaitRunEnd());
  EXPECT_TRUE(events.EndOf(0).Finished) << events.EndOf(0).ExceptionMsg;
  EXPECT_EQ(calls, 1);  // StopHook ends the hook after its first picture
  EXPECT_TRUE(offMainThread);
  EXPECT_TRUE(withPicture);
}

TEST_F(QueueComponent, DestroyingTheComponentDuringARunStopsIt) {
  for (bool paused : {false, true}) {
    SCOPED_TRACE(paused);
    NewQueue();
    AddConversion(LongClip(), "a.avi");
    AddConversion(LongClip(), "b.avi");
    AddConversion(ShortClip(), "c.avi");
    queue->ReportEveryPacket();
    pl::TEvent reported;
    TTestQueue* component = queue.get();
    bool first = true;  // later reports may come while the destructor serves the main thread
    TRunEndGuard runEnd(queue);  // before the locals above go
    events.OnProgress = [&, component](PProgressInfo) {
      if (!std::exchange(first, false)) return;
      if (paused) component->Pause();
      reported.SetEvent();
    };
    queue->Start(2);
    ASSERT_TRUE(testmedia::Awaited(reported, "a progress report"));
    queue.reset();
    // Whatever arrived before the destructor returned is well-formed: no task twice and the
    // run's last event, if it came, last.
    const auto ends = events.Ends();
    std::set<int> tasks;
    for (std::size_t i = 0; i < ends.size(); ++i) {
      EXPECT_TRUE(tasks.insert(ends[i].Info.TaskIndex).second) << ends[i].Info.TaskIndex;
      if (ends[i].Info.TaskIndex == -1) {
        EXPECT_EQ(i + 1, ends.size());
      }
    }
  }
}

TEST_F(QueueComponent, AddingAnOutputLeavesAnExistingFileAlone) {
  const String existing = dir.Write("existing.avi", "keep these bytes");
  for (bool remove : {true, false}) {
    ASSERT_EQ(AddConversion(ShortClip(), "existing.avi"), 0);
    ASSERT_TRUE(queue->SetOutputFile(0, existing, String("vcodec=mpeg4\nacodec=mp2")));
    EXPECT_EQ(dir.Read("existing.avi"), "keep these bytes");
    if (remove)
      queue->RemoveTask(0);
    else
      queue->ClearTasks();
    EXPECT_EQ(dir.Read("existing.avi"), "keep these bytes") << remove;
  }
  AddConversion(ShortClip(), "existing.avi");
  queue.reset();
  EXPECT_EQ(dir.Read("existing.avi"), "keep these bytes");
}

}  // namespace
}  // namespace media::testing
