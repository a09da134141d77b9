// The window while "开始" makes the tasks of a big queue, on a desktop: 108 queued sources, then
// clicks on rows through XTest while the tasks are being made, three Starts with a stop after
// each. A click is handled in the round in which it arrives: once it is in the program's input
// (the window's thread held meanwhile, as a long round would hold it), at most the slice of tasks
// already queued goes before it, never a second one.
#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "app/desktop/tests/DesktopTestKit.h"
#include "app/queue/AfterRun.h"
#include "app/queue/QueueTexts.h"
#include "media/tests/TestMedia.h"
#include "platform/testkit/ControlsTestkit.h"

namespace {

namespace desk = pl::testkit::desk;
using media::testmedia::TTestMedia;
using pl::String;

constexpr int kRows = 108;

DESKTOP_TEST(StartAnswersClicksWhileTheTasksAreMade) {
  const app::TProgramForms f = Start();
  app::TForm1* w = f.Form1;
  w->suiComboBox1->SetItemIndex(app::arNothing);
  w->suiComboBox3->SetItemIndex(0);  // one conversion at a time
  const pl::testkit::TempDir media("tolvane-start-");
  std::vector<String> sources;  // written once the window's logger is the process's
  sources.push_back(media::testmedia::WriteTestMedia(media.Path(), TTestMedia::Mp4H264Aac, {}, "clip000.mp4"));
  for (int i = 1; i < kRows; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "/clip%03d.mp4", i);
    std::filesystem::copy_file(sources[0], media.Path() + name);
    sources.push_back(media.Path() + name);
  }
  ASSERT_TRUE(AddSources(f, sources)) << "the add did not end";
  pl::TListItems* items = w->ReportListView1->Items();
  ASSERT_EQ(items->Count(), kRows);

  // Rows the list shows whole, away from its header and its bottom edge: the ones a click reaches.
  std::vector<int> shown;
  for (int r = 0; r < kRows; ++r) {
    const pl::TRect b = items->Item(r)->DisplayRect(pl::drBounds);
    if (b.Top >= 0 && b.Bottom <= w->ReportListView1->ClientHeight()) shown.push_back(r);
  }
  ASSERT_GE(shown.size(), 5u) << "the list shows too few rows";
  shown = std::vector<int>(shown.begin() + 2, shown.end() - 1);
  const auto rowAt = [&](int ARow) {
    const pl::TRect r = items->Item(ARow)->DisplayRect(pl::drBounds);
    return At(w->ReportListView1, r.Left + 40, (r.Top + r.Bottom) / 2);
  };

  auto boxes = std::make_shared<pl::testkit::FakeMessageBox>();  // the stop's question: OK
  pl::MessageBoxService().Set(boxes);
  media::TFFmpegQueue& queue = *w->FFmpegQueue1;
  std::size_t next = 0;
  for (int start = 1; start <= 3; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    w->ToolButton3->OnClick(w->ToolButton3);  // "开始"
    ASSERT_TRUE(w->Queue->Running());
    EXPECT_EQ(queue.TasksCount(), 0) << "the tasks are made after the command, off the window's thread";
    EXPECT_EQ(w->ReportListView1->GetTextAtColRow(app::qcolStatus, kRows - 1), app::kStatusReady);
    int clicksWhileMaking = 0;
    for (int click = 0; click < 4 && !queue.Working(); ++click) {
      // Another row than the last click's: two on one row would be a double click.
      const int row = shown[next++ % shown.size()];
      desk::Click(rowAt(row));  // synchronous with the server: the click is on its way to the program
      // The window's thread held while the click reaches the program's input.
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      const bool making = !queue.Working();
      int slices = 0, tasks = queue.TasksCount();
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(pl::testkit::kWaitMs);
      while (w->ReportListView1->ItemIndex() != row && slices <= 1 &&
             std::chrono::steady_clock::now() < deadline) {
        pl::HandleMessage();
        if (queue.TasksCount() != tasks) {
          tasks = queue.TasksCount();
          ++slices;
        }
      }
      EXPECT_EQ(w->ReportListView1->ItemIndex(), row)
          << "the click on row " << row << " was not handled before " << slices
          << " slices of the run's tasks (" << tasks << " of " << kRows << " made)";
      if (making) ++clicksWhileMaking;
    }
    EXPECT_GE(clicksWhileMaking, 1) << "no click came while the tasks were made";
    ASSERT_TRUE(Until([&] { return queue.Working() || !w->Queue->Running(); })) << "the run did not get going";
    EXPECT_EQ(queue.TasksCount(), kRows);
    w->btnStopClick(nullptr);  // "停止", answered OK
    ASSERT_TRUE(Until([&] { return !w->Queue->Running(); })) << "the run did not stop";
  }
  pl::MessageBoxService().Set(nullptr);
  EXPECT_EQ(items->Count(), kRows) << "the queue is whole";
}

}  // namespace
