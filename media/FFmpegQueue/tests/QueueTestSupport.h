#pragma once
// The task component's test fixture: the queue's libraries, synthetic clips written once per
// suite, a fresh component per test (with its tasks reachable), and a recorder of the events a
// run raises. Waits run on the test's main thread and serve its queued calls, so progress and
// preview events bound for the main thread are delivered while a test waits.
//
// Ownership: the fixture owns the recorder and the component; the component is destroyed first,
// so no handler outlives the recorder. Threads: the recorder's handlers may run on any thread;
// everything else runs on the test's main thread.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "media/AVProbe/FrameDecoder.h"
#include "media/FFmpegLoader/FFmpegLoader.h"
#include "media/FFmpegQueue/FFmpegQueue.h"
#include "media/tests/TestMedia.h"
#include "media/tests/TestWaits.h"
#include "platform/core/Format.h"
#include "platform/core/Threads.h"
#include "platform/testkit/TestFiles.h"

namespace media::testing {

namespace testkit = pl::testkit;

// The component with its tasks reachable. It records the order in which the tasks' ends reach
// it and samples, at every progress event, how many of its tasks convert at that moment.
class TTestQueue final : public TCustomFFmpegQueue {
 public:
  using TCustomFFmpegQueue::TCustomFFmpegQueue;
  ~TTestQueue() override { Shutdown(); }

  TFFmpeg* Task(int AIndex) const { return FFFmpegList.GetItem(AIndex); }
  using TCustomFFmpegQueue::Shutdown;
  using TCustomFFmpegQueue::JoinReleaser;
  int MaxConverting() const { return FMaxConverting; }
  // The order in which the tasks' ends reached the component, taken under the lock under which
  // it hands their notifications over.
  std::vector<int> EndOrder() const {
    std::lock_guard lock(FOrderMutex);
    return FEndOrder;
  }

  // From its first preview picture on, a task reports after every packet, so each task reports
  // long before its last report whatever the machine's speed. Turns PreviewBitmap on; call it
  // before Start.
  void ReportEveryPacket() {
    FReportEveryPacket = true;
    SetPreviewBitmap(true);
  }

 protected:
  void DoTerminate(TFFmpeg* ATask) override {
    pl::TCriticalSection::Guard guard(FTerminateLock);
    if (ATask && FWorking && !FTerminated) Record(FFFmpegList.IndexOf(ATask));
    TCustomFFmpegQueue::DoTerminate(ATask);
  }
  void DoPreviewBitmap(TFFmpeg* ATask, pl::TBitmap* ABitmap, std::int32_t AFrameNumber,
                       std::int64_t APTS) override {
    if (FReportEveryPacket) ATask->ReportInterval = 0;  // read by this (the conversion) thread
    TCustomFFmpegQueue::DoPreviewBitmap(ATask, ABitmap, AFrameNumber, APTS);
  }
  void DoProgress(TFFmpeg* ATask, std::int32_t AFileIndex, std::int32_t AFrameNumber,
                  std::int32_t AFPS, float AQuality, float ABitRate, std::int64_t ACurrentSize,
                  std::int64_t ACurrentDuration, std::int64_t ATotalDuration) override {
    int converting = 0;
    for (int i = 0; i < FFFmpegList.GetCount(); ++i)
      if (FFFmpegList.GetItem(i)->Converting()) ++converting;
    int seen = FMaxConverting;
    while (converting > seen && !FMaxConverting.compare_exchange_weak(seen, converting)) {
    }
    TCustomFFmpegQueue::DoProgress(ATask, AFileIndex, AFrameNumber, AFPS, AQuality, ABitRate,
                                   ACurrentSize, ACurrentDuration, ATotalDuration);
  }

 private:
  void Record(int AIndex) {
    std::lock_guard lock(FOrderMutex);
    FEndOrder.push_back(AIndex);
  }

  std::atomic<int> FMaxConverting{0};
  mutable std::mutex FOrderMutex;
  std::vector<int> FEndOrder;
  std::atomic<bool> FReportEveryPacket{false};
};

// What the handlers of a run saw. The test's own reactions go into the On* members (set before
// the run); they are called after the event has been recorded, outside the recorder's lock.
class TEventRecorder {
 public:
  struct TEnd {
    TTerminateInfo Info;
    pl::TThreadID Thread = 0;
  };
  struct TTaskProgress {
    int Count = 0;
    bool HasFinal = false;  // the engine's last report (FileIndex -1) came
    TProgressInfo Final;
    std::vector<pl::TThreadID> Threads;
  };

  void Bind(TCustomFFmpegQueue& AQueue) {
    AQueue.SetOnProgress([this](pl::TObject*, PProgressInfo AInfo) {
      {
        std::lock_guard lock(FMutex);
        TTaskProgress& p = FProgress[AInfo->TaskIndex];
        ++p.Count;
        if (AInfo->FileIndex == -1) {
          p.HasFinal = true;
          p.Final = *AInfo;
        }
        p.Threads.push_back(pl::GetCurrentThreadId());
        ++FProgressCount;
      }
      if (OnProgress) OnProgress(AInfo);
    });
    AQueue.SetOnTerminate([this](pl::TObject*, const TTerminateInfo& AInfo) {
      if (++FInsideTerminate > 1) Overlapped = true;
      {
        std::lock_guard lock(FMutex);
        FEnds.push_back({AInfo, pl::GetCurrentThreadId()});
      }
      if (OnTerminate) OnTerminate(AInfo);
      --FInsideTerminate;
      if (AInfo.TaskIndex == -1) RunEnded.SetEvent();
    });
  }

  std::vector<TEnd> Ends() const {
    std::lock_guard lock(FMutex);
    return FEnds;
  }
  // The end record of a task (the first one; TaskIndex -99 when none came).
  TTerminateInfo EndOf(int ATaskIndex) const {
    std::lock_guard lock(FMutex);
    for (const TEnd& e : FEnds)
      if (e.Info.TaskIndex == ATaskIndex) return e.Info;
    TTerminateInfo none;
    none.TaskIndex = -99;
    return none;
  }
  std::map<int, TTaskProgress> Progress() const {
    std::lock_guard lock(FMutex);
    return FProgress;
  }
  int ProgressCount() const {
    std::lock_guard lock(FMutex);
    return FProgressCount;
  }

  // Forgets everything recorded and the test's reactions (no run may be active).
  void Reset() {
    std::lock_guard lock(FMutex);
    FEnds.clear();
    FProgress.clear();
    FProgressCount = 0;
    Overlapped = false;
    OnProgress = nullptr;
    OnTerminate = nullptr;
    RunEnded.ResetEvent();
  }

  std::function<void(PProgressInfo)> OnProgress;
  std::function<void(const TTerminateInfo&)> OnTerminate;
  pl::TEvent RunEnded{true, false};     // set by the run's last event (TaskIndex -1)
  std::atomic<bool> Overlapped{false};  // two OnTerminate handlers ran at once

 private:
  mutable std::mutex FMutex;
  std::vector<TEnd> FEnds;
  std::map<int, TTaskProgress> FProgress;
  int FProgressCount = 0;
  std::atomic<int> FInsideTerminate{0};
};

// Ends the component's run when its scope ends, on every path (an assertion that fails returns
// from the test at once): AOnExit runs first (it may release a handler that waits for the
// test), then the component is stopped and waited for until no handler of it runs any more. So
// the test's locals that its handlers reach must be declared before the guard. Holds the
// fixture's pointer, so it ends whichever component the test has by then; on the main thread.
class TRunEndGuard {
 public:
  explicit TRunEndGuard(std::unique_ptr<TTestQueue>& AQueue, std::function<void()> AOnExit = {})
      : FQueue(AQueue), FOnExit(std::move(AOnExit)) {}
  ~TRunEndGuard() {
    if (FOnExit) FOnExit();
    if (FQueue) FQueue->Shutdown();
  }
  TRunEndGuard(const TRunEndGuard&) = delete;
  TRunEndGuard& operator=(const TRunEndGuard&) = delete;

 private:
  std::unique_ptr<TTestQueue>& FQueue;
  std::function<void()> FOnExit;
};

class QueueTestBase : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(FFLoader().Load(kQueueLibraries)) << FFLoader().LastErrMsg();
    FMedia = std::make_unique<testkit::TempDir>("queue_media_");
  }
  static void TearDownTestSuite() {
    FClips.clear();
    FMedia.reset();
  }

  void SetUp() override {
    ASSERT_TRUE(dir.Ok());
    NewQueue();
  }
  void TearDown() override { queue.reset(); }

  // Replaces the component by a fresh one (ProgressInterval 100) and empties the recorder.
  void NewQueue() {
    queue.reset();
    events.Reset();
    queue = std::make_unique<TTestQueue>(nullptr);
    ASSERT_TRUE(queue->LoadAVLib(FFLoader().LibraryPath())) << queue->LastErrMsg();
    queue->SetProgressInterval(100);
    events.Bind(*queue);
  }

  // An AVI clip (mpeg4 + mp3, 160x120, 25 fps) of that many seconds, written on first use.
  static String Clip(double ASeconds) {
    String& file = FClips[ASeconds];
    if (file.empty()) {
      testmedia::TTestMediaParams params;
      params.Seconds = ASeconds;
      const String name = pl::Format("clip_%d.avi", {static_cast<int>(ASeconds * 1000)});
      file = testmedia::WriteTestMedia(FMedia->Path(), testmedia::TTestMedia::AviMpeg4Mp3, params,
                                       name);
    }
    return file;
  }
  // A few seconds: with ReportEveryPacket, many reports before the last one.
  static constexpr double kLongSeconds = 3.0;
  static String LongClip() { return Clip(kLongSeconds); }
  static String ShortClip() { return Clip(1.0); }

  String Out(const String& AName) const { return dir.Path(AName); }

  // A cheap output: AVI with mpeg4 and mp2.
  static TOutputOptions AviOutput() {
    TOutputOptions o;
    InitOutputOptions(o);
    o.VideoCodec = "mpeg4";
    o.AudioCodec = "mp2";
    return o;
  }
  // A task converting ASource into the output AOutName of the test's folder; its index.
  int AddConversion(const String& ASource, const String& AOutName) {
    TInputOptions in;
    InitInputOptions(in);
    const int index = queue->AddTask(ASource, &in);
    EXPECT_GE(index, 0) << queue->LastErrMsg();
    if (index < 0) return index;
    TOutputOptions out = AviOutput();
    EXPECT_TRUE(queue->SetOutputFile(index, Out(AOutName), &out)) << queue->LastErrMsg();
    return index;
  }
  // A task with an input and no output (its start fails).
  int AddWithoutOutput(const String& ASource) {
    const int index = queue->AddTask(ASource, PInputOptions{nullptr});
    EXPECT_GE(index, 0) << queue->LastErrMsg();
    return index;
  }

  // Waits for the run's last event, serving the main thread's calls meanwhile, at most
  // testmedia::kWaitLimitMs; a failure tells how far the run got.
  [[nodiscard]] ::testing::AssertionResult WaitRunEnd() {
    if (testmedia::Awaited(events.RunEnded, "")) return ::testing::AssertionSuccess();
    const int tasks = queue ? queue->TasksCount() : 0;
    int converting = 0;
    for (int i = 0; i < tasks; ++i)
      if (queue->Task(i)->Converting()) ++converting;
    return ::testing::AssertionFailure()
           << "the run's last event did not come within " << testmedia::kWaitLimitMs / 1000
           << " s: " << events.Ends().size() << " of " << tasks << " task ends came, "
           << converting << " tasks still converting";
  }
  // Serves the main thread's calls for an observation window (nothing is expected to set it
  // short: the test checks what did not happen meanwhile).
  static void Observe(int AMilliseconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(AMilliseconds);
    while (std::chrono::steady_clock::now() < until) pl::CheckSynchronize(10);
  }

  // The duration of a media file in seconds (-1 when it does not open).
  static double DurationOf(const String& AFileName) {
    TAVProbe probe(nullptr);
    if (!probe.LoadFile(AFileName)) return -1;
    const std::int64_t us = probe.FileStreamInfo().Duration;
    return us < 0 ? -1 : static_cast<double>(us) / 1e6;
  }
  static std::int64_t SizeOf(const String& AFileName) {
    std::error_code error;
    const auto size = std::filesystem::file_size(AFileName, error);
    return error ? -1 : static_cast<std::int64_t>(size);
  }

  // Every task 0..ATasks-1 ended exactly once, then the run's last event came exactly once
  // {-1, Finished, no exception, ""} and nothing after it; the handlers ran one at a time, in the
  // order the ends reached the component, on the threads AThreads names.
  enum class TEndThreads { Workers, Caller, Any };
  void ExpectWellFormedRun(int ATasks, TEndThreads AThreads) const {
    const auto ends = events.Ends();
    ASSERT_EQ(static_cast<int>(ends.size()), ATasks + 1);
    std::vector<int> delivered;
    for (std::size_t i = 0; i + 1 < ends.size(); ++i) delivered.push_back(ends[i].Info.TaskIndex);
    EXPECT_EQ(delivered, queue->EndOrder());
    EXPECT_FALSE(events.Overlapped);
    std::vector<int> seen(ATasks, 0);
    for (std::size_t i = 0; i + 1 < ends.size(); ++i) {
      const int index = ends[i].Info.TaskIndex;
      ASSERT_TRUE(index >= 0 && index < ATasks) << "event " << i << " has TaskIndex " << index;
      ++seen[index];
    }
    for (int t = 0; t < ATasks; ++t) EXPECT_EQ(seen[t], 1) << "task " << t;
    const TTerminateInfo& last = ends.back().Info;
    EXPECT_EQ(last.TaskIndex, -1);
    EXPECT_TRUE(last.Finished);
    EXPECT_FALSE(last.Exception);
    EXPECT_EQ(last.ExceptionMsg, "");
    if (AThreads == TEndThreads::Any) return;
    for (const auto& e : ends)
      EXPECT_EQ(e.Thread == pl::MainThreadID(), AThreads == TEndThreads::Caller)
          << "task " << e.Info.TaskIndex;
  }

  testkit::TempDir dir{"queue_test_"};
  TEventRecorder events;  // outlives the component
  std::unique_ptr<TTestQueue> queue;

 private:
  static inline std::unique_ptr<testkit::TempDir> FMedia;
  static inline std::map<double, String> FClips;
};

}  // namespace media::testing
