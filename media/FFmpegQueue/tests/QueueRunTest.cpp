// The task component end to end: real conversions of synthetic clips on conversion threads,
// checked by their events and by probing the files they write.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

#include "media/FFmpegLoader/FFUtils.h"
#include "media/FFmpegQueue/tests/QueueTestSupport.h"
#include "media/tests/SoundOnset.h"
#include "platform/core/Files.h"

namespace media::testing {
namespace {

using QueueRun = QueueTestBase;

constexpr double kDurationTolerance = 0.15;  // seconds: one audio frame and a video frame or two

// Three clips of different lengths, two conversions at a time. Exchange puts the longest first,
// so each task's reports can be told apart by the duration they reach.
TEST_F(QueueRun, ThreeTasksConvertTwoAtATime) {
  const double seconds[] = {1.0, 1.5, 2.0};
  for (int i = 0; i < 3; ++i) AddConversion(Clip(seconds[i]), pl::Format("out_%d.avi", {i}));
  queue->Exchange(0, 2);
  const double expected[] = {2.0, 1.5, 1.0};
  const String outputs[] = {Out("out_2.avi"), Out("out_1.avi"), Out("out_0.avi")};

  queue->Start(2);
  ASSERT_TRUE(WaitRunEnd());
  ExpectWellFormedRun(3, TEndThreads::Workers);
  EXPECT_LE(queue->MaxConverting(), 2);
  EXPECT_GE(queue->MaxConverting(), 1);

  const auto progress = events.Progress();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const TTerminateInfo end = events.EndOf(i);
    EXPECT_TRUE(end.Finished);
    EXPECT_FALSE(end.Exception) << end.ExceptionMsg;
    ASSERT_EQ(progress.count(i), 1u);
    const auto& p = progress.at(i);
    ASSERT_TRUE(p.HasFinal);
    EXPECT_EQ(p.Final.TaskIndex, i);
    EXPECT_NEAR(p.Final.CurrentDuration / 1e6, expected[i], kDurationTolerance);
    EXPECT_EQ(p.Final.CurrentSize, SizeOf(outputs[i]));
    for (pl::TThreadID t : p.Threads) EXPECT_EQ(t, pl::MainThreadID());
    EXPECT_NEAR(DurationOf(outputs[i]), expected[i], kDurationTolerance);
  }
}

// A task whose output cannot be created fails during its run; the others convert.
TEST_F(QueueRun, AFailingTaskEndsWithTheEnginesTextAndTheOthersFinish) {
  const String unreachable = Out("missing_folder/out.avi");
  AddConversion(ShortClip(), "first.avi");
  AddConversion(ShortClip(), "missing_folder/out.avi");
  AddConversion(ShortClip(), "third.avi");
  queue->Start(2);
  ASSERT_TRUE(WaitRunEnd());
  ExpectWellFormedRun(3, TEndThreads::Workers);

  const TTerminateInfo failed = events.EndOf(1);
  EXPECT_FALSE(failed.Finished);
  EXPECT_TRUE(failed.Exception);
  EXPECT_EQ(failed.ExceptionMsg, FormatAVError(unreachable, AVERROR(ENOENT)));
  for (int i : {0, 2}) {
    EXPECT_TRUE(events.EndOf(i).Finished) << i << ": " << events.EndOf(i).ExceptionMsg;
    EXPECT_FALSE(events.EndOf(i).Exception) << i;
  }
  EXPECT_NEAR(DurationOf(Out("first.avi")), 1.0, kDurationTolerance);
  EXPECT_NEAR(DurationOf(Out("third.avi")), 1.0, kDurationTolerance);
}

// An output that is its task's input, by the input's own name, another path or a link, is refused
// when it is set; one that becomes a link to the input afterwards fails the task before its file
// is opened. The source is never touched.
TEST_F(QueueRun, AnOutputThatIsTheInputIsRefusedAndTheSourceKept) {
  const String source = Out("src.avi");
  ASSERT_TRUE(pl::CopyFile(ShortClip(), source, true));
  const std::string before = dir.Read("src.avi");
  ASSERT_TRUE(pl::CreateDir(Out("sub")));
  std::filesystem::create_symlink(source, Out("link.avi"));
  std::filesystem::create_hard_link(source, Out("hard.avi"));
  for (const char* name : {"src.avi", "sub/../src.avi", "link.avi", "hard.avi"}) {
    SCOPED_TRACE(name);
    TInputOptions in;
    InitInputOptions(in);
    const int index = queue->AddTask(source, &in);
    ASSERT_GE(index, 0) << queue->LastErrMsg();
    TOutputOptions out = AviOutput();
    EXPECT_FALSE(queue->SetOutputFile(index, Out(name), &out));
    EXPECT_EQ(queue->LastErrMsg(), Out(name) + ": Output file is the same file as input #0");
    queue->RemoveTask(index);
  }

  AddConversion(source, "later.avi");
  std::filesystem::create_symlink(source, Out("later.avi"));
  queue->Start(1);
  ASSERT_TRUE(WaitRunEnd());
  const TTerminateInfo end = events.EndOf(0);
  EXPECT_FALSE(end.Finished);
  EXPECT_TRUE(end.Exception);
  EXPECT_EQ(end.ExceptionMsg, Out("later.avi") + ": Output file is the same file as input #0");
  EXPECT_EQ(dir.Read("src.avi"), before);
}

// Stop(true) inside a progress handler on the main thread: the task waits for that handler, so
// the stop must not wait for it; the run then ends with every task's event.
TEST_F(QueueRun, StopInsideAProgressHandlerReturnsAndTheRunEnds) {
  AddConversion(LongClip(), "stopped.avi");
  AddConversion(ShortClip(), "never.avi");
  queue->ReportEveryPacket();
  bool returned = false;
  int fileIndex = 0;
  TRunEndGuard runEnd(queue);  // before the locals above go
  events.OnProgress = [&](PProgressInfo info) {
    if (returned) return;
    fileIndex = info->FileIndex;
    queue->Stop(true);
    returned = true;
  };
  queue->Start(1);
  ASSERT_TRUE(WaitRunEnd());
  ASSERT_TRUE(returned);
  ASSERT_GE(fileIndex, 0) << "the clip gave no report before its last one";
  ExpectWellFormedRun(2, TEndThreads::Workers);
  EXPECT_FALSE(events.EndOf(0).Finished);
  const TTerminateInfo never = events.EndOf(1);
  EXPECT_FALSE(never.Finished);
  EXPECT_FALSE(never.Exception);
  EXPECT_EQ(never.ExceptionMsg, "");
}

// Pause from inside a report holds the task at its next safe point: no report and no byte
// written while paused; a task that starts while the run is paused starts paused.
TEST_F(QueueRun, PauseHoldsTheTasksUntilResume) {
  constexpr int kWindowMs = 400;
  AddConversion(LongClip(), "held.avi");
  AddConversion(ShortClip(), "next.avi");
  queue->ReportEveryPacket();
  pl::TEvent pausedMidway;
  pl::TEvent pausedAtEnd;
  pl::TEvent firstEnded;
  bool midway = false;
  bool noMidway = false;
  TRunEndGuard runEnd(queue);  // before the locals above go
  events.OnProgress = [&](PProgressInfo info) {
    if (info->TaskIndex != 0) return;
    if (info->FileIndex == -1 && !midway) {
      noMidway = true;
      pausedMidway.SetEvent();
    } else if (info->FileIndex >= 0 && !std::exchange(midway, true)) {
      queue->Pause();
      pausedMidway.SetEvent();
    } else if (info->FileIndex == -1) {
      queue->Pause();
      pausedAtEnd.SetEvent();
    }
  };
  events.OnTerminate = [&](const TTerminateInfo& info) {
    if (info.TaskIndex == 0) firstEnded.SetEvent();
  };
  queue->Start(1);

  ASSERT_TRUE(testmedia::Awaited(pausedMidway, "the pause midway"));
  ASSERT_FALSE(noMidway) << "the clip gave no report before its last one";
  const int reports = events.ProgressCount();
  const std::int64_t size = SizeOf(Out("held.avi"));
  Observe(kWindowMs);
  EXPECT_EQ(events.ProgressCount(), reports);
  EXPECT_EQ(SizeOf(Out("held.avi")), size);
  EXPECT_FALSE(queue->Task(0)->Terminated());
  queue->Resume();

  // Paused in the first task's last report: it still ends (no safe point is left), and the next
  // task starts held.
  ASSERT_TRUE(testmedia::Awaited(pausedAtEnd, "the pause in the last report"));
  ASSERT_TRUE(testmedia::Awaited(firstEnded, "the first task's end"));
  Observe(kWindowMs);
  EXPECT_EQ(events.Progress().count(1), 0u);
  EXPECT_FALSE(queue->Task(1)->Terminated());
  EXPECT_TRUE(queue->Task(1)->Converting());
  queue->Resume();

  ASSERT_TRUE(WaitRunEnd());
  ExpectWellFormedRun(2, TEndThreads::Workers);
  EXPECT_TRUE(events.EndOf(0).Finished) << events.EndOf(0).ExceptionMsg;
  EXPECT_TRUE(events.EndOf(1).Finished) << events.EndOf(1).ExceptionMsg;
  EXPECT_NEAR(DurationOf(Out("held.avi")), kLongSeconds, kDurationTolerance);
  EXPECT_NEAR(DurationOf(Out("next.avi")), 1.0, kDurationTolerance);
}

// H.264 from libx264 holds its first pictures back (look-ahead, B-frames; about 50 pictures, more
// with more cores) while the sound is written: the reported time still only grows, over a pause
// and a resume too, and it moves with the conversion rather than waiting for the held pictures,
// so it passes the middle and nears the end before the last report.
TEST_F(QueueRun, ReportedTimeNeverGoesBack) {
  testmedia::TTestMediaParams params;
  params.Seconds = 4.0;
  params.Width = 320;
  params.Height = 240;
  const String source = testmedia::WriteTestMedia(dir.Path(), testmedia::TTestMedia::Mp4H264Aac, params, "src.mp4");
  TInputOptions in;
  InitInputOptions(in);
  ASSERT_EQ(queue->AddTask(source, &in), 0) << queue->LastErrMsg();
  TOutputOptions out;
  InitOutputOptions(out);
  out.VideoCodec = "libx264";
  out.AudioCodec = "aac";
  ASSERT_TRUE(queue->SetOutputFile(0, Out("out.mp4"), &out)) << queue->LastErrMsg();
  queue->ReportEveryPacket();
  std::vector<std::int64_t> times;  // every report's time, in order
  std::int64_t lastRunning = 0;     // the time of the last report before the final one
  std::int64_t total = 0;
  bool paused = false;
  bool noMidway = false;
  pl::TEvent pausedMidway;
  TRunEndGuard runEnd(queue);  // before the locals above go
  events.OnProgress = [&](PProgressInfo info) {
    times.push_back(info->CurrentDuration);
    total = info->TotalDuration;
    if (info->FileIndex >= 0) lastRunning = info->CurrentDuration;
    if (paused) return;
    if (info->FileIndex == -1) {
      noMidway = true;
      pausedMidway.SetEvent();
    } else if (info->TotalDuration > 0 && info->CurrentDuration * 2 >= info->TotalDuration) {
      paused = true;
      queue->Pause();
      pausedMidway.SetEvent();
    }
  };
  const auto seen = [&] {
    std::string text = "times in ms:";
    for (std::int64_t t : times) text += " " + std::to_string(t / 1000);
    return text;
  };
  queue->Start(1);
  ASSERT_TRUE(testmedia::Awaited(pausedMidway, "the pause midway"));
  ASSERT_FALSE(noMidway) << "the time passed the middle only in the last report; " << seen();
  Observe(200);
  queue->Resume();
  ASSERT_TRUE(WaitRunEnd());
  EXPECT_TRUE(events.EndOf(0).Finished) << events.EndOf(0).ExceptionMsg;
  for (std::size_t i = 1; i < times.size(); ++i)
    ASSERT_GE(times[i], times[i - 1]) << "report " << i << " went back; " << seen();
  ASSERT_GT(total, 0);
  EXPECT_GE(lastRunning * 4, total * 3) << seen();
}

// The input text's TimeStart (with a "<CRLF>" break and a format line) starts the input later:
// the output is shorter by that much.
TEST_F(QueueRun, TheInputTextsTimeStartShortensTheOutput) {
  ASSERT_EQ(queue->AddTask(Clip(2.0), String("TimeStart=1000000<CRLF>f=avi")), 0)
      << queue->LastErrMsg();
  ASSERT_TRUE(queue->SetOutputFile(0, Out("later.avi"), String("vcodec=mpeg4\nacodec=mp2")))
      << queue->LastErrMsg();
  queue->Start(1);
  ASSERT_TRUE(WaitRunEnd());
  EXPECT_TRUE(events.EndOf(0).Finished) << events.EndOf(0).ExceptionMsg;
  EXPECT_NEAR(DurationOf(Out("later.avi")), 1.0, kDurationTolerance);
}

// FLAC decoded by several frame threads hands out each frame packets after its own; the sound
// keeps its time against the picture all the same: a beep at 2 s in the source is at 2 s in the
// output.
TEST_F(QueueRun, FrameThreadedFlacStaysWithThePicture) {
  testmedia::TTestMediaParams params;
  params.Seconds = 3.0;
  params.BeepAt = 2.0;
  const String source =
      testmedia::WriteTestMedia(dir.Path(), testmedia::TTestMedia::MkvFlac, params);
  ASSERT_NEAR(testmedia::SoundOnsetAfterPicture(source), params.BeepAt, 0.001);
  AddConversion(source, "synced.mkv");
  queue->Task(0)->SetCodecThreads(4);
  queue->Start(1);
  ASSERT_TRUE(WaitRunEnd());
  EXPECT_TRUE(events.EndOf(0).Finished) << events.EndOf(0).ExceptionMsg;
  const double offset = testmedia::SoundOnsetAfterPicture(Out("synced.mkv")) - params.BeepAt;
  std::printf("[ FIGURE   ] sound against picture: %+.1f ms\n", offset * 1000);
  EXPECT_NEAR(offset, 0.0, 0.03);  // one FLAC frame is 104 ms
}

}  // namespace
}  // namespace media::testing
