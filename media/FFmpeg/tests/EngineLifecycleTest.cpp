#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "media/FFmpeg/tests/EngineTestSupport.h"
#include "media/FFmpeg/tests/LogCapture.h"
#include "media/tests/TestWaits.h"
#include "media/FFmpegLoader/FFmpegLoader.h"
#include "platform/core/Exceptions.h"

namespace media {
namespace {

using testing::TLogCapture;
using testing::TTestEngine;
using TMode = TTestEngine::TMode;

// Records every end announcement of an engine. Declared before its engine, so that it outlives
// the engine's threads (the engine joins them when it goes).
struct EndRecorder {
  std::atomic<int> count{0};
  std::atomic<pl::TThreadID> thread{0};
  std::atomic<bool> fatalAtEnd{false};
  std::atomic<bool> finishedAtEnd{false};
  pl::TEvent ended{true, false};

  void Bind(TCustomFFmpeg& engine) {
    engine.SetOnTerminate([this](pl::TObject* sender) {
      auto* e = static_cast<TCustomFFmpeg*>(sender);
      fatalAtEnd = e->FatalException();
      finishedAtEnd = e->Finished();
      thread = pl::GetCurrentThreadId();
      ++count;
      ended.SetEvent();
    });
  }
};

class EngineLifecycleTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(FFLoader().Load(kQueueLibraries)); }
};

TEST_F(EngineLifecycleTest, FileLimitMustLieIn1To512) {
  for (int bad : {0, -1, 513}) EXPECT_THROW(TCustomFFmpeg{bad}, pl::EAssertionFailed) << bad;
  for (int good : {1, 512}) EXPECT_NO_THROW(TCustomFFmpeg{good}) << good;
}

TEST_F(EngineLifecycleTest, CreateGivesTheDocumentedDefaults) {
  TTestEngine engine;
  EXPECT_EQ(engine.Fvideo_sync_method, -1);
  EXPECT_EQ(engine.Faudio_qscale, -99999.0f);
  EXPECT_EQ(engine.Fbit_buffer_size, 262144);
  EXPECT_EQ(engine.Frecording_time, INT64_MAX);
  EXPECT_EQ(engine.Fmax_frames[3], INT32_MAX);
  EXPECT_EQ(engine.Fthread_count, 0);  // the library's automatic thread count
  EXPECT_EQ(engine.FTotalOutputDuration, -1);
  EXPECT_EQ(engine.ReportInterval, 500000);
  EXPECT_EQ(engine.PreviewInterval, 100000);
  EXPECT_FALSE(engine.Converting());
  EXPECT_FALSE(engine.Terminated());
}

TEST_F(EngineLifecycleTest, ResetGivesBackTheDefaults) {
  TTestEngine engine;
  engine.Fframe_width = 640;
  engine.Fvideo_codec_name = "mpeg4";
  engine.Fmax_frames[0] = 5;
  engine.Reset();
  EXPECT_EQ(engine.Fframe_width, 0);
  EXPECT_TRUE(engine.Fvideo_codec_name.empty());
  EXPECT_EQ(engine.Fmax_frames[0], INT32_MAX);
}

TEST_F(EngineLifecycleTest, StartWithoutFilesFailsAndHasEndedOnReturn) {
  struct Case {
    int inputs, outputs;
    const char* message;
  };
  const Case cases[] = {
      {1, 0, "At least one output file must be specified"},
      {0, 0, "At least one output file must be specified"},
      {0, 1, "At least one input file must be specified"},
  };
  for (const auto& c : cases) {
    EndRecorder end;
    TTestEngine engine;
    TLogCapture log(&engine);
    end.Bind(engine);
    engine.GiveFiles(c.inputs, c.outputs);
    for (bool threaded : {true, false}) EXPECT_EQ(engine.StartConvert(threaded), nullptr);
    EXPECT_EQ(end.count, 1) << c.message;  // the second start did nothing
    EXPECT_TRUE(end.fatalAtEnd);
    EXPECT_FALSE(end.finishedAtEnd);
    EXPECT_EQ(end.thread, pl::GetCurrentThreadId());
    EXPECT_EQ(engine.FatalMessage(), c.message);
    EXPECT_TRUE(engine.Terminated());
    EXPECT_EQ(engine.nb_output_files(), 0);  // released
    EXPECT_EQ(engine.nb_input_files(), 0);
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Level, llQuiet);
    EXPECT_EQ(lines[0].Text, c.message);
    EXPECT_EQ(engine.Steps, 0);
  }
}

TEST_F(EngineLifecycleTest, InlineConversionRunsOnTheCallerAndEndsOnce) {
  EndRecorder end;
  TTestEngine engine(4, TMode::Free);
  end.Bind(engine);
  engine.GiveFiles(1, 1);
  EXPECT_EQ(engine.StartConvert(false), nullptr);
  EXPECT_EQ(end.count, 1);
  EXPECT_EQ(end.thread, pl::GetCurrentThreadId());
  EXPECT_EQ(engine.TranscodeThread, pl::GetCurrentThreadId());
  EXPECT_EQ(engine.Steps, 3);
  EXPECT_TRUE(engine.Finished());
  EXPECT_FALSE(engine.FatalException());
  EXPECT_FALSE(engine.Converting());
  engine.Pause();  // no thread: nothing to hold
  engine.Resume();
  EXPECT_EQ(engine.StartConvert(false), nullptr);
  EXPECT_EQ(end.count, 1);
}

TEST_F(EngineLifecycleTest, FailingStepsAreKeptAsTheFatalMessage) {
  struct Case {
    TMode mode;
    const char* message;
  };
  for (const auto& c : {Case{TMode::Fail, "Fake failure"}}) {
    EndRecorder end;
    TTestEngine engine(2, c.mode);
    TLogCapture log(&engine);
    end.Bind(engine);
    engine.GiveFiles(1, 1);
    TConvertThread* thread = engine.StartConvert(true);
    ASSERT_NE(thread, nullptr);
    thread->Resume();
    ASSERT_EQ(end.ended.WaitFor(media::testmedia::kWaitLimitMs), pl::wrSignaled);
    engine.Stop(true);
    EXPECT_EQ(end.count, 1);
    EXPECT_TRUE(end.fatalAtEnd);
    EXPECT_FALSE(end.finishedAtEnd);
    EXPECT_EQ(engine.FatalMessage(), c.message);
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Level, llQuiet);
    EXPECT_EQ(lines[0].Text, c.message);
  }
}

TEST_F(EngineLifecycleTest, ThreadedRunPausesResumesAndStops) {
  EndRecorder end;
  TTestEngine engine;
  end.Bind(engine);
  engine.GiveFiles(1, 1);
  TConvertThread* thread = engine.StartConvert(true);
  ASSERT_NE(thread, nullptr);
  EXPECT_TRUE(engine.Converting());
  EXPECT_EQ(engine.Steps, 0);  // created suspended
  thread->Resume();
  ASSERT_EQ(engine.SteppedEvent.WaitFor(media::testmedia::kWaitLimitMs), pl::wrSignaled);
  EXPECT_EQ(engine.Steps, 1);

  // Paused twice; the next tick brings the fake to the gate, where it must stay.
  engine.Pause();
  engine.Pause();
  engine.Tick();
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(engine.Steps, 1);
  engine.Resume();  // once is enough
  ASSERT_EQ(engine.SteppedEvent.WaitFor(media::testmedia::kWaitLimitMs), pl::wrSignaled);
  EXPECT_EQ(engine.Steps, 2);
  engine.Tick();
  ASSERT_EQ(engine.SteppedEvent.WaitFor(media::testmedia::kWaitLimitMs), pl::wrSignaled);
  EXPECT_EQ(engine.Steps, 3);

  engine.Stop(true);
  EXPECT_EQ(end.count, 1);
  EXPECT_NE(end.thread, pl::GetCurrentThreadId());
  EXPECT_FALSE(end.finishedAtEnd);
  EXPECT_FALSE(engine.Finished());
  EXPECT_FALSE(engine.FatalException());
  EXPECT_TRUE(engine.Terminated());
  EXPECT_FALSE(engine.Converting());
  engine.Abort(true);  // terminated: left alone
  EXPECT_EQ(end.count, 1);
}

TEST_F(EngineLifecycleTest, StopWithoutWaitReturnsAndTheRunStillEndsOnce) {
  EndRecorder end;
  TTestEngine engine;
  end.Bind(engine);
  engine.GiveFiles(1, 1);
  engine.StartConvert(true)->Resume();
  ASSERT_EQ(engine.SteppedEvent.WaitFor(media::testmedia::kWaitLimitMs), pl::wrSignaled);
  engine.Stop(false);
  ASSERT_EQ(end.ended.WaitFor(media::testmedia::kWaitLimitMs), pl::wrSignaled);
  EXPECT_TRUE(engine.EndedBroken);
  EXPECT_FALSE(engine.Finished());
  engine.Stop(true);
  EXPECT_EQ(end.count, 1);
}

TEST_F(EngineLifecycleTest, StopOfAPausedOrNeverResumedRunEndsIt) {
  for (bool resumed : {true, false}) {
    EndRecorder end;
    TTestEngine engine;
    end.Bind(engine);
    engine.GiveFiles(1, 1);
    TConvertThread* thread = engine.StartConvert(true);
    if (resumed) {
      thread->Resume();
      ASSERT_EQ(engine.SteppedEvent.WaitFor(media::testmedia::kWaitLimitMs), pl::wrSignaled);
      engine.Pause();
      engine.Tick();
    }
    engine.Stop(true);
    EXPECT_EQ(end.count, 1) << resumed;
    EXPECT_FALSE(engine.Finished());
    EXPECT_EQ(engine.Steps, resumed ? 1 : 0);
  }
}

// Stop(true) on the main thread keeps serving main-thread calls of the conversion thread.
TEST_F(EngineLifecycleTest, StopServesMainThreadCallsWhileItWaits) {
  ASSERT_TRUE(pl::IsMainThread());
  EndRecorder end;
  std::atomic<int> served{0};  // outlives the engine, whose run reaches it
  TTestEngine engine;
  end.Bind(engine);
  engine.AtEnd = [&served] { pl::Synchronize([&served] { ++served; }); };
  engine.GiveFiles(1, 1);
  engine.StartConvert(true)->Resume();
  ASSERT_EQ(engine.SteppedEvent.WaitFor(media::testmedia::kWaitLimitMs), pl::wrSignaled);
  engine.Stop(true);
  EXPECT_EQ(served, 1);
  EXPECT_EQ(end.count, 1);
}

TEST_F(EngineLifecycleTest, AbortOfANeverStartedEngineEndsOnAnotherThreadOnce) {
  EndRecorder end;
  TTestEngine engine;
  end.Bind(engine);
  engine.Abort(true);
  EXPECT_EQ(end.count, 1);
  EXPECT_NE(end.thread, pl::GetCurrentThreadId());
  EXPECT_TRUE(engine.Terminated());
  engine.Abort(true);
  EXPECT_EQ(engine.StartConvert(true), nullptr);
  EXPECT_EQ(end.count, 1);

  EndRecorder end2;
  TTestEngine unwaited;
  end2.Bind(unwaited);
  unwaited.Abort(false);
  ASSERT_EQ(end2.ended.WaitFor(media::testmedia::kWaitLimitMs), pl::wrSignaled);
  EXPECT_EQ(end2.count, 1);
}

// EndUnstarted announces a waiting engine's end on the caller's thread, once; an engine that has
// started (or ended) is left to its own end.
TEST_F(EngineLifecycleTest, EndUnstartedEndsAWaitingEngineHereOnce) {
  EndRecorder end;
  TTestEngine engine;
  end.Bind(engine);
  EXPECT_TRUE(engine.EndUnstarted());
  EXPECT_EQ(end.count, 1);
  EXPECT_EQ(end.thread, pl::GetCurrentThreadId());
  EXPECT_TRUE(engine.Terminated());
  EXPECT_TRUE(engine.EndedUnstarted());
  EXPECT_FALSE(engine.Finished());
  EXPECT_FALSE(engine.EndUnstarted());
  engine.Abort(true);
  EXPECT_EQ(engine.StartConvert(true), nullptr);
  EXPECT_EQ(end.count, 1);

  EndRecorder end2;
  TTestEngine started(1, TMode::Free);
  end2.Bind(started);
  started.GiveFiles(1, 1);
  started.StartConvert(false);  // ran to its end here
  ASSERT_EQ(end2.count, 1);
  EXPECT_FALSE(started.EndUnstarted());
  EXPECT_FALSE(started.EndedUnstarted());
  EXPECT_EQ(end2.count, 1);
}

// A stop arriving around the end of a free-running conversion: the end is announced once, and
// a run that saw the stop does not count as finished.
TEST_F(EngineLifecycleTest, StopRacingTheEndAnnouncesItOnce) {
  for (int i = 0; i < 200; ++i) {
    EndRecorder end;
    TTestEngine engine(1, TMode::Free);
    end.Bind(engine);
    engine.GiveFiles(1, 1);
    engine.StartConvert(true)->Resume();
    engine.Stop(i % 2 == 0);
    ASSERT_EQ(end.ended.WaitFor(media::testmedia::kWaitLimitMs), pl::wrSignaled);
    engine.Stop(true);
    ASSERT_EQ(end.count, 1) << i;
    ASSERT_EQ(engine.Finished(), !engine.EndedBroken) << i;
    ASSERT_FALSE(engine.FatalException()) << i;
  }
}

// Abort on one thread racing StartConvert (inline) on another: one announcement either way.
TEST_F(EngineLifecycleTest, AbortRacingStartAnnouncesTheEndOnce) {
  for (int i = 0; i < 200; ++i) {
    EndRecorder end;
    TTestEngine engine(1, TMode::Free);
    end.Bind(engine);
    engine.GiveFiles(1, 1);
    std::thread starter([&engine] { engine.StartConvert(false); });
    engine.Abort(i % 2 == 0);
    starter.join();
    ASSERT_EQ(end.ended.WaitFor(media::testmedia::kWaitLimitMs), pl::wrSignaled);
    engine.Abort(true);
    ASSERT_EQ(end.count, 1) << i;
    ASSERT_TRUE(engine.Terminated()) << i;
  }
}

TEST_F(EngineLifecycleTest, ResetMakesAnEndedEngineStartable) {
  EndRecorder end;
  TTestEngine engine(2, TMode::Free);
  end.Bind(engine);
  engine.GiveFiles(1, 1);
  engine.StartConvert(false);
  engine.Reset();
  end.ended.ResetEvent();
  EXPECT_FALSE(engine.Terminated());
  EXPECT_FALSE(engine.Finished());
  engine.GiveFiles(1, 1);
  engine.StartConvert(true)->Resume();
  ASSERT_EQ(end.ended.WaitFor(media::testmedia::kWaitLimitMs), pl::wrSignaled);
  engine.Stop(true);
  EXPECT_EQ(end.count, 2);
  EXPECT_TRUE(engine.Finished());
}

}  // namespace
}  // namespace media
