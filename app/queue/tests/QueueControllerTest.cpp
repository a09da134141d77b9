// The conversion queue with a real task component and real sources: adding, naming, editing,
// the run's enabled states, progress texts, stop, failures and the action after the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <thread>

#include "app/queue/AfterRun.h"
#include "app/queue/OutputNaming.h"
#include "app/queue/QueueTexts.h"
#include "QueueFixture.h"
#include "media/tests/SlowInput.h"
#include "platform/testkit/StandInOpener.h"

namespace app::queuetest {
namespace {

using Strings = std::vector<String>;

TEST_F(QueueTest, AddingOneFileShowsItsRowAndLeavesTheOutputFolderAlone) {
  const String source = Source("clip.avi");
  // A file of the output's name is there, and the naming choice is to overwrite it.
  std::ofstream(host.folder + "/clip.avi") << "keep me";
  host.naming = ncOverwrite;
  Add(adOneFile, {source});

  ASSERT_EQ(Rows(), 1);
  EXPECT_EQ((Strings{Cell(0, 0), Cell(0, 1), Cell(0, 2), Cell(0, 3), Cell(0, 4), Cell(0, 5), Cell(0, 6), Cell(0, 7)}),
            (Strings{"1", source, "AVI", "AVI", "00:00:00", "0.00MB", "{|0", "准备"}));
  EXPECT_EQ(list->ItemIndex(), 0);
  EXPECT_EQ(controller->Slots().State(0), kSlotUsed);
  EXPECT_EQ(controller->Slots().OO1[0].FileName, host.folder + "/clip.avi");
  EXPECT_TRUE(host.Logged("装入成功."));
  const TControlStates& s = host.states.back();
  EXPECT_TRUE(s.Add && s.Remove && s.Clear && s.Start && s.ListUp && !s.Pause && !s.Stop && !s.Logo);
  // Adding created, truncated and held open nothing in the output folder.
  EXPECT_EQ(OutputFiles(), Strings{"clip.avi"});
  std::ifstream kept(host.folder + "/clip.avi");
  EXPECT_EQ(String(std::istreambuf_iterator<char>(kept), {}), "keep me");
}

TEST_F(QueueTest, TheProgressBarIsBlueWithWhiteFiguresOverTheListsDefaultRest) {
  const pl::listview::TProgressSettings& bar = *list->ProgressSettings();
  EXPECT_EQ(bar.ColorFrom(), pl::clBlue);
  EXPECT_EQ(bar.FontColorFrom(), pl::clWhite);
  EXPECT_EQ(bar.ColorTo(), pl::clWhite);
  EXPECT_EQ(bar.FontColorTo(), pl::clGray);
  EXPECT_EQ(bar.ValueFormat(), "%d%%");
  EXPECT_TRUE(bar.ShowValue());
}

TEST_F(QueueTest, TwoRowsNeverTargetOneFile) {
  const String source = Source("a.avi");
  std::ofstream(host.folder + "/a.avi") << "old";
  Add(adOneFile, {source});
  Add(adOneFile, {source});
  host.naming = ncOverwrite;
  Add(adOneFile, {source});
  EXPECT_EQ(controller->Slots().OO1[0].FileName, host.folder + "/a(New_1).avi");  // a.avi on disk
  EXPECT_EQ(controller->Slots().OO1[1].FileName, host.folder + "/a(New_2).avi");  // (New_1) queued
  // Overwriting a.avi is allowed; a.avi is no queued name, so the third row takes it.
  EXPECT_EQ(controller->Slots().OO1[2].FileName, host.folder + "/a.avi");

  // The run settles the names again: three rows, three files, the old a.avi overwritten.
  RunToEnd();
  EXPECT_EQ(Column(7), (Strings{"完成", "完成", "完成"}));
  EXPECT_EQ(OutputFiles(), (Strings{"a(New_1).avi", "a(New_2).avi", "a.avi"}));
  EXPECT_GT(std::filesystem::file_size(host.folder + "/a.avi"), 1000u);
}

TEST_F(QueueTest, SeveralFilesComeLastFirstAndUnreadableOnesAreReported) {
  const String x = Source("x.avi");
  const String y = Source("y.avi");
  const String bad = media::testmedia::WriteNonMediaFile(dir.Path("in"), "bad.avi");
  Add(adSeveralFiles, {x, bad, y});
  EXPECT_EQ(Column(1), (Strings{y, x}));
  EXPECT_EQ(Column(0), (Strings{"1", "2"}));
  EXPECT_EQ(list->ItemIndex(), 1);  // the last row is selected
  ASSERT_EQ(Boxes().calls.size(), 1u);
  EXPECT_EQ(Boxes().calls[0].Text, "无法识别的音频或视频文件！" + bad);
  EXPECT_EQ(Boxes().calls[0].Caption, "提示");
  EXPECT_TRUE(host.Logged("***文件打开失败 "));

  // A folder without media adds nothing and says so, also with rows in the queue.
  const String folder = dir.Path("nomedia");
  std::filesystem::create_directories(folder);
  media::testmedia::WriteNonMediaFile(folder, "one.avi");
  media::testmedia::WriteEmptyFile(folder, "two.mkv");
  Add(adFolder, TQueueController::GetFilenames(folder, "*.*"));
  EXPECT_EQ(Rows(), 2);
  EXPECT_EQ(host.skinMessages, Strings{"在该目录没有发现可以用的视频或音频文件！"});
  EXPECT_EQ(Boxes().calls.size(), 1u);  // the folder road only logs
}

// Closing the window during an add whose source takes minutes to open (an input that trickles
// in) ends that open at once: the controller goes without waiting for it, and nothing is added.
TEST_F(QueueTest, ClosingDuringAnAddInterruptsTheOpenUnderWay) {
  std::filesystem::create_directories(dir.Path("in"));
  const media::testmedia::TSlowInput slow(dir.Path("in"), "slow.avi", Source("whole.avi"));
  ASSERT_TRUE(slow.Ok());
  controller->AddSources(adOneFile, {slow.Path()}, Fields(slow.Path()));
  EXPECT_FALSE(WaitUntil([&] { return !controller->Adding(); }, 300)) << "the add did not wait for its source";
  controller->Shutdown();  // what closing the window does first
  controller.reset();      // joins the probe's thread: after the feeder's limit at the latest
  EXPECT_TRUE(WaitUntil([&] { return slow.ReaderClosed() || slow.GaveUp(); }));
  EXPECT_TRUE(slow.ReaderClosed()) << "the open was not interrupted";
  EXPECT_FALSE(slow.GaveUp());
  EXPECT_EQ(Rows(), 0);
}

// Closing the window while four conversions run at once, after the first rows are done: the
// controller detaches from the task component and goes while the other tasks still report and
// end. Nothing of it is called afterwards (under ThreadSanitizer: no race on the handlers), and
// the component's run ends on its own.
TEST_F(QueueTest, ClosingDuringAThreadedRunDetachesTheControllerFromTheTasks) {
  std::vector<String> sources;
  for (int i = 0; i < 8; ++i) sources.push_back(Source("clip" + std::to_string(i) + ".avi", 0.3));
  Add(adSeveralFiles, sources);
  ASSERT_EQ(Rows(), 8);
  host.simultaneous = 3;  // four at once
  const auto done = [&] {
    const Strings status = Column(qcolStatus);
    return std::count(status.begin(), status.end(), String(kStatusDone));
  };
  controller->StartClick();
  ASSERT_TRUE(WaitUntil([&] { return done() >= 1 || !controller->Running(); }));
  controller->Shutdown();  // what closing the window does first
  controller.reset();
  const Strings closed = Column(qcolStatus);

  ASSERT_TRUE(WaitUntil([&] { return ffqueue->Terminated(); })) << "the run did not end";
  WaitUntil([] { return false; }, 100);  // the main thread's queue meanwhile
  EXPECT_EQ(Column(qcolStatus), closed) << "a row changed after the controller went";
}

// A task component whose tasks, once converted, wait at their end until the test lets them go:
// the window has served every report of the task by then, and the ends follow only afterwards.
class TGatedQueue final : public media::TCustomFFmpegQueue {
 public:
  using TCustomFFmpegQueue::TCustomFFmpegQueue;
  ~TGatedQueue() override {
    gate.SetEvent();
    Shutdown();
  }
  pl::TEvent ending, gate;  // a task reached its end; the tasks may end

 protected:
  void DoTerminate(media::TFFmpeg* ATask) override {
    if (ATask) {
      ending.SetEvent();
      gate.WaitFor();
    }
    TCustomFFmpegQueue::DoTerminate(ATask);
  }
};

// The window closing just as a run ends: the run's row reads "转换中..." and the component has
// handed the task's end and the run's end to the window's queue, not yet served. Nothing of the
// run reaches the window afterwards, while the loop serves its queue before the quit: no
// after-run action (powering off, the folder, the reminder), no box, no row change; also for an
// end handed over while the close unbinds the events.
TEST_F(QueueTest, ARunEndingAsTheWindowClosesDoesNothingAfterTheClose) {
  const String source = Source("a.avi", 0.2);
  std::filesystem::create_directories(host.programFolder + "/sounds");
  std::ofstream(host.programFolder + "/sounds/ring001.wav") << "RIFF";
  const auto windowCalls = [&] {
    return session->calls + opener.opened.size() + sound->played.size() + host.skinMessages.size() +
           Boxes().calls.size();
  };
  media::TTerminateInfo runEnd;
  runEnd.TaskIndex = -1;
  runEnd.Finished = true;
  controller.reset();  // its destructor unbinds the fixture's component
  for (const TAfterRunAction action : {arShutDown, arOpenFolder, arPlayReminder}) {
    SCOPED_TRACE("after the run: " + std::to_string(action));
    list->Items()->Clear();
    TGatedQueue queue(nullptr);
    controller = std::make_unique<TQueueController>(queue, *list, host);
    controller->StartUp();
    std::atomic<int> handedOver{0};  // the ends the component handed to the controller
    queue.SetOnTerminate([&](pl::TObject* ASender, const media::TTerminateInfo& AInfo) {
      controller->FFmpegQueue1Terminate(ASender, AInfo);
      ++handedOver;
    });
    Add(adOneFile, {source});
    host.afterRun = action;
    controller->StartClick();
    ASSERT_TRUE(WaitUntil([&] { return queue.ending.WaitFor(0) == pl::wrSignaled; }));
    ASSERT_EQ(Column(qcolStatus), Strings{kStatusConverting}) << "the run is not under way";
    queue.gate.SetEvent();
    ASSERT_TRUE(WaitWithoutLoop([&] { return handedOver == 2; })) << "the task's and the run's ends";
    const std::size_t before = windowCalls();

    // As TForm1::FormCloseQuery closes, with one more end handed over while the close goes on.
    controller->Shutdown();
    controller->FFmpegQueue1Terminate(nullptr, runEnd);
    queue.SetOnCustomHook(nullptr);
    queue.SetOnProgress(nullptr);
    queue.SetOnTerminate(nullptr);
    queue.Stop(true);
    WaitUntil([] { return false; }, 50);  // the loop's turns before the quit

    EXPECT_EQ(windowCalls(), before) << "the run reached the window after its close";
    EXPECT_EQ(Column(qcolStatus), Strings{kStatusConverting});
    controller.reset();
  }
}

TEST_F(QueueTest, RemovingAMiddleRowRenumbersAndKeepsSlotsInStep) {
  const String a = Source("a.avi");
  for (const char* name : {"b.avi", "c.avi", "d.avi"})
    std::filesystem::copy_file(a, dir.Path("in/") + name);
  Add(adSeveralFiles, {dir.Path("in/d.avi"), dir.Path("in/c.avi"), dir.Path("in/b.avi"), a});
  ASSERT_EQ(Column(1), (Strings{a, dir.Path("in/b.avi"), dir.Path("in/c.avi"), dir.Path("in/d.avi")}));

  list->SelectItem(1);
  controller->RemoveClick();
  EXPECT_EQ(Column(0), (Strings{"1", "2", "3"}));
  EXPECT_EQ(Column(1), (Strings{a, dir.Path("in/c.avi"), dir.Path("in/d.avi")}));
  TQueueSlots& slots = controller->Slots();
  EXPECT_EQ(slots.IO1[1].FileName, dir.Path("in/c.avi"));
  EXPECT_EQ(slots.State(3), kSlotFree);
  EXPECT_EQ(slots.State(500), kSlotDeleted);
  EXPECT_EQ(host.previewStops, 1);
  EXPECT_FALSE(host.states.back().Remove);
  EXPECT_FALSE(host.states.back().ListRemove);
  EXPECT_TRUE(host.states.back().ListUp);

  // With no row selected the removal only asks for one.
  list->Items()->Item(list->ItemIndex() >= 0 ? list->ItemIndex() : 0)->SetSelected(false);
  controller->RemoveClick();
  EXPECT_EQ(Rows(), 3);
  ASSERT_FALSE(Boxes().calls.empty());
  EXPECT_EQ(Boxes().calls.back().Text, "请先选择您需要删除的项目！");

  // The next add takes slot 3.
  Add(adOneFile, {dir.Path("in/b.avi")});
  EXPECT_EQ(slots.IO1[3].FileName, dir.Path("in/b.avi"));
  EXPECT_EQ(Column(0), (Strings{"1", "2", "3", "4"}));
}

TEST_F(QueueTest, MovingRows) {
  const String a = Source("a.avi");
  std::filesystem::copy_file(a, dir.Path("in/b.avi"));
  Add(adSeveralFiles, {dir.Path("in/b.avi"), a});
  const Strings before = Column(1);

  list->SelectItem(0);
  controller->MoveUpClick();  // the first row cannot go up
  EXPECT_EQ(Column(1), before);
  EXPECT_EQ(controller->Slots().IO1[0].FileName, a);
  EXPECT_FALSE(controller->T_Down_UP_Move());

  controller->MoveDownClick();
  EXPECT_EQ(Column(1), (Strings{before[1], before[0]}));
  EXPECT_EQ(Column(0), (Strings{"1", "2"}));
  EXPECT_EQ(list->ItemIndex(), 1);  // the moved entry stays selected
  EXPECT_EQ(controller->Slots().IO1[0].FileName, before[1]);
  EXPECT_EQ(controller->Slots().IO1[1].FileName, before[0]);
  controller->MoveDownClick();  // the last row cannot go down
  EXPECT_EQ(Column(1), (Strings{before[1], before[0]}));
}

TEST_F(QueueTest, ARunFromStartThroughPauseAndResumeToItsEnd) {
  const String source = Source("run.avi", 3.0);
  Add(adOneFile, {source});
  host.afterRun = arOpenFolder;

  controller->StartClick();
  EXPECT_EQ(host.logClears, 1);  // the log holds one run's lines
  const TControlStates started = host.states.back();
  EXPECT_TRUE(!started.Add && !started.Remove && !started.Clear && !started.Start && started.Pause &&
              started.Stop && !started.ListUp && !started.ListClear && !started.Options);

  controller->PauseClick();
  EXPECT_TRUE(host.states.back().Start);
  EXPECT_FALSE(host.states.back().Pause);
  EXPECT_EQ(controller->Form_pause(), "YES");
  controller->StartClick();  // "开始" resumes the same run
  EXPECT_EQ(controller->Form_pause(), "NO");
  EXPECT_FALSE(host.states.back().Start);
  EXPECT_TRUE(host.states.back().Pause);

  ASSERT_TRUE(WaitUntil([&] { return !controller->Running(); }));
  const TControlStates ended = host.states.back();
  EXPECT_TRUE(ended.Add && ended.Remove && ended.Clear && ended.Start && !ended.Pause && !ended.Stop &&
              ended.ListUp && ended.Options);
  EXPECT_EQ(Cell(0, 7), "完成");
  EXPECT_EQ(Cell(0, 6), "{|100");
  EXPECT_NE(Cell(0, 5), "0.00MB");
  EXPECT_EQ(ffqueue->TasksCount(), 0);
  // The output folder was opened once, after the run.
  EXPECT_EQ(opener.opened.size(), 1u);
  EXPECT_EQ(OutputFiles(), Strings{"run.avi"});

  // A second start converts the whole queue again, its rows reset first.
  host.afterRun = arNothing;
  controller->StartClick();
  ASSERT_TRUE(WaitUntil([&] { return Cell(0, 7) != "完成"; }));
  EXPECT_EQ(Cell(0, 7), "准备");
  EXPECT_EQ(Cell(0, 4), "00:00:00");
  ASSERT_TRUE(WaitUntil([&] { return !controller->Running(); }));
  EXPECT_EQ(Cell(0, 7), "完成");
  EXPECT_EQ(opener.opened.size(), 1u);
}

// A finished row shows the whole converted time and the output's size on disk, also when the
// task ended before (or long after) its last progress report.
TEST_F(QueueTest, AFinishedRowShowsTheWholeTimeAndTheOutputsSize) {
  std::filesystem::create_directories(dir.Path("in"));
  media::testmedia::TTestMediaParams params;
  params.Seconds = 2.0;
  params.Width = 640;
  params.Height = 480;
  const String source =
      media::testmedia::WriteTestMedia(dir.Path("in"), media::testmedia::TTestMedia::Mp4H264Aac, params, "a.mp4");
  profiles::ProfileFields f = Fields(source);
  f.Video_FileExt = ".mp4";
  f.Video_VideoCodec = "libx264";
  f.Video_AudioCodec = "aac";
  f.Video_OutPutFileName = host.folder + "/a.mp4";
  controller->AddSources(adOneFile, {source}, f);
  ASSERT_TRUE(WaitUntil([&] { return !controller->Adding(); }));
  RunToEnd();
  ASSERT_EQ(Cell(0, 7), "完成");
  const auto size = std::filesystem::file_size(host.folder + "/a.mp4");
  EXPECT_EQ(Cell(0, 5), SizeText(static_cast<std::int64_t>(size)));
  EXPECT_EQ(Cell(0, 4), "00:00:02");
}

// A pause right after the start, before the running task has reported: its row says "暂停" all
// the same, and the rows still waiting keep "准备".
TEST_F(QueueTest, APauseMarksTheRunningRowBeforeItsFirstReport) {
  const String a = Source("a.avi", 3.0);
  std::filesystem::copy_file(a, dir.Path("in/b.avi"));
  Add(adSeveralFiles, {dir.Path("in/b.avi"), a});
  controller->StartClick();
  ASSERT_TRUE(WaitUntil([&] { return ffqueue->Working(); }));
  controller->PauseClick();
  EXPECT_EQ(Column(7), (Strings{kStatusPaused, kStatusReady}));
  controller->StartClick();  // resumes
  ASSERT_TRUE(WaitUntil([&] { return !controller->Running(); }));
  EXPECT_EQ(Column(7), (Strings{"完成", "完成"}));
}

// A pause while the run's tasks are still being made: the run starts held, and its running row
// says so.
TEST_F(QueueTest, APauseWhileTheTasksAreMadeHoldsTheRunFromItsStart) {
  const String a = Source("a.avi", 3.0);
  std::filesystem::copy_file(a, dir.Path("in/b.avi"));
  Add(adSeveralFiles, {dir.Path("in/b.avi"), a});
  controller->StartClick();
  controller->PauseClick();
  ASSERT_TRUE(WaitUntil([&] { return ffqueue->Working(); }));
  EXPECT_EQ(Column(7), (Strings{kStatusPaused, kStatusReady}));
  controller->StartClick();  // resumes
  ASSERT_TRUE(WaitUntil([&] { return !controller->Running(); }));
  EXPECT_EQ(Column(7), (Strings{"完成", "完成"}));
}

// A task reports until it reaches its hold, so a report can come after the pause (it was on its
// way when "暂停" was clicked): the row keeps "暂停" while its figures move on, and the first
// report after the resume says "转换中..." again.
TEST_F(QueueTest, APausedRowKeepsItsLabelThroughALateReport) {
  Add(adOneFile, {Source("a.avi", 3.0)});
  controller->StartClick();
  ASSERT_TRUE(WaitUntil([&] { return ffqueue->Working(); }));
  controller->PauseClick();
  EXPECT_EQ(Cell(0, 7), kStatusPaused);

  media::TProgressInfo late{.TaskIndex = 0, .CurrentSize = 1048576, .CurrentDuration = 2000000, .TotalDuration = 3000000};
  controller->FFmpegQueue1Progress(ffqueue.get(), &late);
  EXPECT_EQ((Strings{Cell(0, 4), Cell(0, 5), Cell(0, 6), Cell(0, 7)}),
            (Strings{"00:00:02", "1MB", "{|66", kStatusPaused}));

  controller->StartClick();  // resumes
  controller->FFmpegQueue1Progress(ffqueue.get(), &late);
  EXPECT_EQ(Cell(0, 7), kStatusConverting);
  ASSERT_TRUE(WaitUntil([&] { return !controller->Running(); }));
  EXPECT_EQ(Cell(0, 7), "完成");
}

TEST_F(QueueTest, ProgressTextsUnknownDurationAndAConfirmedStop) {
  const String source = Source("long.avi", 4.0);
  Add(adOneFile, {source});
  host.afterRun = arShutDown;
  controller->StartClick();
  ASSERT_TRUE(WaitUntil([&] { return ffqueue->Working(); }));  // the task is made
  controller->PauseClick();  // the task holds; the reports below come from the test

  media::TProgressInfo info;
  info.TaskIndex = 0;
  info.CurrentDuration = 3725LL * 1000000;
  info.TotalDuration = 7450LL * 1000000;
  info.CurrentSize = 1572864;
  controller->FFmpegQueue1Progress(ffqueue.get(), &info);
  EXPECT_EQ((Strings{Cell(0, 4), Cell(0, 5), Cell(0, 6), Cell(0, 7)}),
            (Strings{"01:02:05", "1.5MB", "{|50", "暂停"}));
  info.TotalDuration = 0;  // a source whose duration is unknown
  info.CurrentDuration = 5LL * 1000000;
  controller->FFmpegQueue1Progress(ffqueue.get(), &info);
  EXPECT_EQ((Strings{Cell(0, 4), Cell(0, 6)}), (Strings{"00:00:05", "N/A"}));

  // "停止" asks first; Cancel leaves the run going.
  Boxes().answer = pl::IDCANCEL;
  controller->StopClick();
  ASSERT_EQ(Boxes().calls.size(), 1u);
  EXPECT_EQ(Boxes().calls[0].Text, "您确实要终止目前的转换工作吗？");
  EXPECT_EQ(Boxes().calls[0].Caption, "提示信息");
  EXPECT_TRUE(controller->Running());
  EXPECT_TRUE(host.states.back().Stop);

  Boxes().answer = pl::IDOK;
  controller->StopClick();
  ASSERT_TRUE(WaitUntil([&] { return !controller->Running(); }));
  EXPECT_EQ(Cell(0, 7), "停止");
  EXPECT_EQ(controller->Form_stop(), "YES");
  // A stopped run also takes its action, once, and only the fake session manager hears of it.
  EXPECT_EQ(session->calls, 1);
  EXPECT_TRUE(host.states.back().Add);
}

TEST_F(QueueTest, AStopRightAfterTheStartEndsTheRunOnce) {
  const String a = Source("a.avi");
  for (const char* name : {"b.avi", "c.avi", "d.avi", "e.avi", "f.avi"})
    std::filesystem::copy_file(a, dir.Path("in/") + name);
  std::vector<String> sources{a};
  for (const char* name : {"b.avi", "c.avi", "d.avi", "e.avi", "f.avi"}) sources.push_back(dir.Path("in/") + name);
  Add(adSeveralFiles, sources);
  host.afterRun = arShutDown;
  controller->StartClick();  // the tasks may still be in the making
  controller->StopClick();
  ASSERT_TRUE(WaitUntil([&] { return !controller->Running(); }));
  for (const String& status : Column(7)) EXPECT_TRUE(status == "准备" || status == "停止" || status == "完成") << status;
  EXPECT_EQ(session->calls, 1);
  EXPECT_TRUE(host.states.back().Add && host.states.back().Start && !host.states.back().Stop);
  EXPECT_EQ(ffqueue->TasksCount(), 0);
  // Nothing more arrives for the ended run.
  pl::Sleep(50);
  pl::CheckSynchronize(0);
  EXPECT_EQ(session->calls, 1);
  EXPECT_FALSE(controller->Running());
}

// "开始" on many rows: the command only switches the controls; the rows are reset (and their outputs
// named) a slice at a time, and the window's loop gets its turn between two slices.
TEST_F(QueueTest, TheStartResetsTheRowsInSlicesWithTheLoopInBetween) {
  constexpr int kRows = 70;
  Add(adSeveralFiles, SourceCopies("r00.avi", "r", kRows));
  ASSERT_EQ(Rows(), kRows);
  for (int r = 0; r < kRows; ++r) list->SetTextAtColRow(qcolStatus, r, kStatusDone);  // as after a run
  const auto reset = [&] { return RowsReading(kStatusReady); };

  controller->StartClick();
  EXPECT_TRUE(host.states.back().Stop);
  EXPECT_EQ(reset(), 0) << "the command reset the rows itself";
  bool between = false;  // the loop ran with some rows reset and others not
  ASSERT_TRUE(WaitUntil([&] {
    const int n = reset();
    between |= n > 0 && n < kRows;
    return n == kRows;
  }));
  EXPECT_TRUE(between);
  controller->StopClick();
  ASSERT_TRUE(WaitUntil([&] { return !controller->Running() && OpenSources() == 0; }));
  EXPECT_EQ(reset(), kRows);
}

// The workers make the tasks of the rows settled so far while the later rows wait for their
// slices: a start on many rows is not held up by its slices' pauses.
TEST_F(QueueTest, TheTasksAreMadeWhileTheLaterRowsAreReset) {
  constexpr int kRows = 70;
  Add(adSeveralFiles, SourceCopies("m00.avi", "m", kRows));
  ASSERT_EQ(OpenSources(), 0);
  for (int r = 0; r < kRows; ++r) list->SetTextAtColRow(qcolStatus, r, kStatusDone);  // as after a run
  controller->StartClick();
  const auto reset = [&] { return RowsReading(kStatusReady); };
  ASSERT_TRUE(WaitUntil([&] { return reset() > 0; }));  // the first slice, the next one not run yet
  const int settled = reset();
  ASSERT_LT(settled, kRows);
  // The window's thread runs no slice now: the settled rows' tasks are made, and only theirs.
  WaitWithoutLoop([&] { return OpenSources() >= settled; });
  EXPECT_EQ(OpenSources(), settled);
  EXPECT_EQ(reset(), settled);
  controller->StopClick();
  ASSERT_TRUE(WaitUntil([&] { return !controller->Running() && OpenSources() == 0; }));
  EXPECT_EQ(reset(), kRows);
}

// A stop while the run's tasks are made frees the tasks made by then, also those not yet in the list:
// their sources close once the stop has been handled, without another start.
TEST_F(QueueTest, AStopWhileTheTasksAreMadeFreesThemAtOnce) {
  constexpr int kRows = 8;
  Add(adSeveralFiles, SourceCopies("t0.avi", "t", kRows));
  ASSERT_EQ(OpenSources(), 0);
  for (int r = 0; r < kRows; ++r) list->SetTextAtColRow(qcolStatus, r, kStatusDone);  // as after a run
  controller->StartClick();
  // Every row settled by the start's slices; the last one's task cannot be in the list yet.
  ASSERT_TRUE(WaitUntil([&] { return Column(qcolStatus) == Strings(kRows, kStatusReady); }));
  // The window's thread takes no result now: the workers make every task, most of them not in the
  // list yet.
  WaitWithoutLoop([&] { return OpenSources() >= kRows; });
  ASSERT_EQ(OpenSources(), kRows);
  ASSERT_LT(ffqueue->TasksCount(), kRows);
  controller->StopClick();
  EXPECT_FALSE(controller->Running());
  EXPECT_TRUE(WaitUntil([&] { return OpenSources() == 0; })) << OpenSources() << " sources still open";
  EXPECT_EQ(ffqueue->TasksCount(), 0);
  EXPECT_EQ(Column(7), Strings(kRows, kStatusReady));
}

// Nothing of a run stays open once it has ended: when its rows are done (one of them failed, its
// output deleted), after "停止" during the first row, and after the window's close during it (as
// TForm1::FormCloseQuery closes: its tasks go too, also those that never started), the process has
// no descriptor, path-only ones included, on any source or output of the run.
TEST_F(QueueTest, NothingOfARunStaysOpenOnceItHasEnded) {
  using media::testmedia::TTestMedia;
  const String in = dir.Path("in");
  std::filesystem::create_directories(in);
  media::testmedia::TTestMediaParams params;
  params.Seconds = 4;
  const String longer = media::testmedia::WriteTestMedia(in, TTestMedia::Wav, params, "long.wav");
  params.Seconds = 0.5;
  const String a = media::testmedia::WriteTestMedia(in, TTestMedia::Wav, params, "a.wav");
  std::filesystem::copy_file(a, in + "/b.wav");
  params.EmptySound = true;
  const String failing = media::testmedia::WriteTestMedia(in, TTestMedia::MkvMpeg4Mp3, params, "empty_audio.mkv");
  const profiles::ProfileFields fields = Mp3Fields(a);
  const auto runFiles = [&] { return OpenFiles({in, host.folder}); };
  enum TEnd { enDone, enStop, enClose };
  for (const TEnd end : {enDone, enStop, enClose}) {
    SCOPED_TRACE(end == enDone ? "the rows done" : end == enStop ? "停止" : "the window's close");
    controller->ClearClick();
    for (const auto& e : std::filesystem::directory_iterator(host.folder)) std::filesystem::remove_all(e.path());
    const std::vector<String> sources =
        end == enDone ? std::vector<String>{in + "/b.wav", failing, a} : std::vector<String>{in + "/b.wav", a, longer};
    controller->AddSources(adSeveralFiles, sources, fields);  // last first
    ASSERT_TRUE(WaitUntil([&] { return !controller->Adding(); }));
    ASSERT_EQ(runFiles(), Strings{});
    controller->StartClick();
    if (end == enDone) {
      ASSERT_TRUE(WaitUntil([&] { return !controller->Running(); }));
      EXPECT_EQ(Column(qcolStatus), (Strings{kStatusDone, kStatusFailed, kStatusDone}));
    } else {
      controller->PauseClick();  // the first row's task opens its output and holds there
      ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(host.folder + "/long.mp3"); }))
          << "the run is not under way";
      if (end == enStop) {
        controller->StopClick();
        ASSERT_TRUE(WaitUntil([&] { return !controller->Running(); }));
        EXPECT_EQ(Column(qcolStatus), (Strings{kStatusStopped, kStatusReady, kStatusReady}));
      } else {
        controller->Shutdown();
        ffqueue->SetOnCustomHook(nullptr);
        ffqueue->SetOnProgress(nullptr);
        ffqueue->SetOnTerminate(nullptr);
        ffqueue->Stop(true);
        ffqueue->ClearTasks();
      }
    }
    EXPECT_TRUE(WaitUntil([&] { return runFiles().empty(); }))
        << "still open: " << ::testing::PrintToString(runFiles());
  }
}

// A stop once a run of many rows has got going ends it once: no row reads anything but "准备",
// "停止" or "完成", most keep "准备", and a Start after it converts again. The window may go right
// after the second stop, while the stopped tasks are still being freed.
TEST_F(QueueTest, AStopOnALongQueueEndsTheRunOnceAndAStartWorksAfterIt) {
  constexpr int kRows = 40;
  Add(adSeveralFiles, SourceCopies("s00.avi", "s", kRows, 4.0));
  ASSERT_EQ(Rows(), kRows);
  host.afterRun = arShutDown;
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    controller->StartClick();
    ASSERT_TRUE(WaitUntil([&] { return ffqueue->Working() || !controller->Running(); }));
    controller->StopClick();
    ASSERT_TRUE(WaitUntil([&] { return !controller->Running(); }));
    int ready = 0;
    for (const String& status : Column(7)) {
      EXPECT_TRUE(status == kStatusReady || status == kStatusStopped || status == kStatusDone) << status;
      ready += status == kStatusReady;
    }
    EXPECT_GE(ready, kRows / 2);
    EXPECT_EQ(session->calls, run);  // the run ended once
    EXPECT_EQ(ffqueue->TasksCount(), 0);
    EXPECT_TRUE(host.states.back().Start && !host.states.back().Stop);
  }
}

TEST_F(QueueTest, AFailingTaskIsShownAsFailedAndLogged) {
  const String good = Source("good.avi");
  Add(adOneFile, {good});
  BlockOutput("good.avi");  // the task fails when it opens its output
  host.afterRun = arShutDown;
  RunToEnd();
  EXPECT_EQ(Cell(0, 7), kStatusFailed);
  EXPECT_NE(Cell(0, 6), "{|100");
  EXPECT_TRUE(host.Logged("***转换失败: " + good));
  ASSERT_EQ(Boxes().calls.size(), 1u);
  EXPECT_EQ(Boxes().calls[0].Caption, "Tolvane苹果Apple格式转换器");
  EXPECT_EQ(session->calls, 1);
}

// A message box that behaves like the real one: modal, serving the main thread's queue while it
// is open (the user reads it for a while). Records how deep boxes were nested and what the
// shell had opened when each box came up.
class ModalBoxes : public pl::MessageBoxHandler {
 public:
  explicit ModalBoxes(const ScopedOpener& AOpener) : opener_(AOpener) {}
  int Show(const String& Text, const String&, pl::UINT) override {
    texts.push_back(Text);
    openedAtShow.push_back(opener_.opened.size());
    maxDepth = std::max(maxDepth, ++depth);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
    while (std::chrono::steady_clock::now() < end) pl::CheckSynchronize(5);
    --depth;
    return pl::IDOK;
  }
  Strings texts;
  std::vector<std::size_t> openedAtShow;
  int depth = 0, maxDepth = 0;

 private:
  const ScopedOpener& opener_;
};

// Several tasks failing one after the other: their messages come one at a time, never a box over
// a box, and the output folder opens once the last of them is closed.
TEST_F(QueueTest, FailuresAreShownOneAtATimeBeforeTheFolderOpens) {
  const String a = Source("a.avi");
  for (const char* name : {"b.avi", "c.avi"}) std::filesystem::copy_file(a, dir.Path("in/") + name);
  Add(adSeveralFiles, {dir.Path("in/c.avi"), dir.Path("in/b.avi"), a});
  // Every task fails when it opens its output.
  for (const char* name : {"a.avi", "b.avi", "c.avi"}) BlockOutput(name);
  host.afterRun = arOpenFolder;
  auto boxes = std::make_shared<ModalBoxes>(opener);
  pl::MessageBoxService().Set(boxes);
  RunToEnd();
  ASSERT_TRUE(WaitUntil([&] { return !opener.opened.empty(); }));
  pl::MessageBoxService().Set(nullptr);

  EXPECT_EQ(Column(7), (Strings{kStatusFailed, kStatusFailed, kStatusFailed}));
  EXPECT_EQ(boxes->texts.size(), 3u);
  EXPECT_EQ(boxes->maxDepth, 1) << "a failure box was opened over another";
  EXPECT_EQ(boxes->openedAtShow, (std::vector<std::size_t>{0, 0, 0}));
  EXPECT_EQ(opener.opened.size(), 1u);
}

// An output folder that cannot be made (its parent is a file) would fail every row: the start
// says so once and leaves the queue as it was.
TEST_F(QueueTest, AnOutputFolderThatCannotBeMadeKeepsTheRunFromStarting) {
  Add(adSeveralFiles, {Source("a.avi"), Source("b.avi")});
  std::ofstream(dir.Path("afile")) << "x";
  host.folder = dir.Path("afile") + "/out";
  host.afterRun = arShutDown;
  controller->StartClick();
  EXPECT_FALSE(controller->Running());
  ASSERT_EQ(Boxes().calls.size(), 1u);
  EXPECT_EQ(Boxes().calls[0].Text,
            "无法在输出目录“" + host.folder + "”中写入文件，请您更换一个其他目录存放输出的文件！");
  EXPECT_EQ(Boxes().calls[0].Caption, "提示");
  EXPECT_EQ(Column(7), (Strings{"准备", "准备"}));
  EXPECT_TRUE(host.states.back().Start && host.states.back().Add && !host.states.back().Stop);
  EXPECT_EQ(session->calls, 0);
  EXPECT_EQ(ffqueue->TasksCount(), 0);
  // An emptied folder box is told the same way.
  host.folder = "";
  controller->StartClick();
  EXPECT_FALSE(controller->Running());
  ASSERT_EQ(Boxes().calls.size(), 2u);
  EXPECT_EQ(Boxes().calls[1].Text, "无法在输出目录“”中写入文件，请您更换一个其他目录存放输出的文件！");
  EXPECT_EQ(host.logClears, 0);  // the log keeps why

  // With a usable folder again the same queue converts.
  host.folder = dir.Path("out");
  RunToEnd();
  EXPECT_EQ(Column(7), (Strings{"完成", "完成"}));
}

TEST_F(QueueTest, ASourceGoneBeforeTheStartIsLeftOutOfTheRun) {
  const String a = Source("a.avi");
  std::filesystem::copy_file(a, dir.Path("in/b.avi"));
  Add(adSeveralFiles, {dir.Path("in/b.avi"), a});  // rows a, b
  std::filesystem::remove(a);
  // No file manager takes the output folder after the run: the user is told.
  host.afterRun = arOpenFolder;
  opener.accept = false;
  RunToEnd();
  EXPECT_EQ(Column(7), (Strings{kStatusFailed, "完成"}));
  EXPECT_TRUE(host.Logged("***打开文件失败: "));
  // The user is told which source was left out, and why.
  ASSERT_EQ(Boxes().calls.size(), 1u);
  EXPECT_EQ(Boxes().calls[0].Text.rfind("无法打开源文件“" + a + "”：", 0), 0u) << Boxes().calls[0].Text;
  EXPECT_GT(Boxes().calls[0].Text.size(), ("无法打开源文件“" + a + "”：").size());
  EXPECT_EQ(Boxes().calls[0].Text.find(a, 1 + Boxes().calls[0].Text.find(a)), String::npos)
      << "the file is named once";
  EXPECT_EQ(OutputFiles(), Strings{"b.avi"});
  EXPECT_EQ(opener.opened.size(), 1u);
  EXPECT_EQ(host.skinMessages, Strings{"无法打开文件夹“" + host.folder + "”：系统中没有可以打开文件夹的文件管理器！"});
}

// "打开转换输出文件夹" after a run, with the desktop's opener (a stand-in xdg-open): one that
// fails (no program for folders) is told once it has ended, one that opens is not; a controller
// gone before its opener ends hears nothing.
TEST_F(QueueTest, AnOpenerThatFailsAfterTheRunIsTold) {
  Add(adOneFile, {Source("a.avi")});
  host.afterRun = arOpenFolder;
  pl::testkit::ScopedStandInOpener standIn("3");
  RunToEnd();
  ASSERT_TRUE(standIn.WaitForEnds(1));
  EXPECT_EQ(standIn.Runs(), std::vector<std::string>{"1|file://" + host.folder});
  EXPECT_EQ(host.skinMessages, Strings{"无法打开文件夹“" + host.folder + "”：系统中没有可以打开文件夹的文件管理器！"});

  standIn.SetExitStatus("0");
  RunToEnd();
  ASSERT_TRUE(standIn.WaitForEnds(2));
  EXPECT_EQ(host.skinMessages.size(), 1u);

  standIn.SetExitStatus("3");
  standIn.Hold(true);
  RunToEnd();
  controller.reset();
  standIn.Hold(false);
  ASSERT_TRUE(standIn.WaitForEnds(3));
  EXPECT_EQ(host.skinMessages.size(), 1u);
}

TEST_F(QueueTest, AfterRunActionsGoThroughTheirSeams) {
  Strings said;
  const auto say = [&](const String& AText) { said.push_back(AText); };
  RunAfterRunAction(arNothing, host.folder, host.programFolder, say);
  RunAfterRunAction(arPlayReminder, host.folder, host.programFolder, say);  // no sound file: nothing
  EXPECT_TRUE(sound->played.empty());
  EXPECT_EQ(session->calls, 0);
  EXPECT_TRUE(opener.opened.empty());
  std::filesystem::create_directories(host.programFolder + "/sounds");
  std::ofstream(host.programFolder + "/sounds/ring001.wav") << "RIFF";
  RunAfterRunAction(arPlayReminder, host.folder, host.programFolder, say);
  EXPECT_EQ(sound->played, Strings{host.programFolder + "/sounds/ring001.wav"});
  RunAfterRunAction(arShutDown, host.folder, host.programFolder, say);
  EXPECT_EQ(session->calls, 1);
  RunAfterRunAction(arOpenFolder, host.folder, host.programFolder, say);
  EXPECT_EQ(opener.opened.size(), 1u);
  EXPECT_TRUE(said.empty());
  // A folder that is gone is named as such; the shell is not asked.
  RunAfterRunAction(arOpenFolder, host.folder + "/gone", host.programFolder, say);
  EXPECT_EQ(said, Strings{"无法打开文件夹“" + host.folder + "/gone”：该文件夹不存在！"});
  EXPECT_EQ(opener.opened.size(), 1u);
}

TEST_F(QueueTest, ClearingEmptiesRowsAndSlots) {
  Add(adOneFile, {Source("a.avi")});
  controller->ClearClick();
  EXPECT_EQ(Rows(), 0);
  EXPECT_EQ(controller->Slots().UsedCount(), 0);
  EXPECT_TRUE(host.states.back().Logo);
  EXPECT_FALSE(host.states.back().Start);
  EXPECT_EQ(host.previewStops, 1);
}

}  // namespace
}  // namespace app::queuetest
