// The preview under quick hands, in the real main window (offscreen, SDL's dummy drivers): eight
// sources added, the selection moved 200 times by keys and clicks at random gaps of 0-200 ms,
// each delivered through the main thread's queue, so that it may come while the last one's
// handler still runs (inside a wait of the player), the preview stopped and played on the way;
// then a run started and the window closed. The program must live through it with its queue, show
// the newest selection's preview and leave no thread behind. scripts/tsan runs it too.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <functional>
#include <random>
#include <thread>
#include <vector>

#include "app/queue/AfterRun.h"
#include "app/tests/AppTestKit.h"
#include "media/tests/TestMedia.h"
#include "platform/core/Threads.h"
#include "platform/testkit/Testkit.h"

namespace apptest {
namespace {

using media::testmedia::TTestMedia;
using pl::String;

// The threads of the process, by name, less the workers of Qt's own pool (its image scaling and
// conversions use them; they idle until Qt ends them).
std::vector<std::string> Threads() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(entry.path() / "comm");
    std::string name;
    std::getline(comm, name);
    if (name != "Thread (pooled)") names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

class PreviewStressTest : public AppTest {
 protected:
  // Serves the window (its messages and queued calls) until ADone, at most ALimitMs.
  static bool ServeUntil(const std::function<bool()>& ADone, int ALimitMs = 120000) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(ALimitMs);
    while (!ADone()) {
      if (std::chrono::steady_clock::now() > limit) return false;
      pl::ProcessMessages();
      pl::CheckSynchronize(2);
    }
    return true;
  }
  // The sources: the kinds the tests can write, twice over in two sizes.
  std::vector<String> Sources() {
    const TTestMedia kinds[] = {TTestMedia::AviMpeg4Mp3, TTestMedia::Mp4H264Aac, TTestMedia::Wav,
                                TTestMedia::Mp3};
    std::vector<String> files;
    for (int i = 0; i < 8; ++i) {
      media::testmedia::TTestMediaParams params;
      params.Seconds = 1 + i % 3;
      params.Width = i < 4 ? 160 : 320;
      params.Height = i < 4 ? 120 : 240;
      const TTestMedia kind = kinds[i % 4];
      files.push_back(media::testmedia::WriteTestMedia(
          Dir().Path(), kind, params, std::to_string(i) + "_" + media::testmedia::DefaultFileName(kind)));
    }
    return files;
  }
  static pl::TPoint RowPoint(app::TForm1* w, int ARow) {
    const pl::TRect r = w->ReportListView1->Items()->Item(ARow)->DisplayRect(pl::drBounds);
    return w->ReportListView1->ClientToScreen({r.Left + 40, (r.Top + r.Bottom) / 2});
  }
  // A click, a double click's time after the last one (the window's clock is the test's): a
  // double click would open the information dialog, which waits for the user.
  void ClickAt(pl::TPoint APoint) {
    Clock().Advance(1000);
    pl::testkit::Click(APoint);
  }
};

TEST_F(PreviewStressTest, SelectionMovedFastWhilePreviewsOpenThenARunAndClose) {
  // A sanitizer's runtime starts a helper thread of its own with the first thread: it is counted
  // from here on.
  std::thread([] {}).join();
  const std::vector<std::string> threadsBefore = Threads();
  app::TProgramForms f = Start();
  app::TForm1* w = f.Form1;
  w->Show();
  pl::ProcessMessages();
  w->suiComboBox1->SetItemIndex(app::arNothing);
  const std::vector<String> sources = Sources();  // written once the window's logger is the process's
  w->SourceDialogs.PickFiles = [&](std::vector<String>& AFiles) {
    AFiles = sources;
    return true;
  };
  w->SourceDialogs.ChooseProfile = [w, f] {
    w->VideoSelectType = 800;  // Apple TV H.264 320x240
    f.Form7->NextorCancel = "2";
    f.Form8->Show();
    f.Form8->suiButton1Click(nullptr);  // "确定"
    return f.Form7->NextorCancel == "1";
  };
  w->N2222Click(nullptr);  // "添加多个文件"
  ASSERT_TRUE(ServeUntil([&] { return !w->Queue->Adding(); }));
  const int rows = w->ReportListView1->Items()->Count();
  ASSERT_EQ(rows, 8);

  // The moves: a key on the list, a click on a row, rarely "停止", "播放" or a click below the
  // rows (no row selected: the preview stops). Each is queued for the main thread by a driver
  // thread after its gap, whatever the main thread is doing then.
  const char* seeded = std::getenv("TOLVANE_STRESS_SEED");  // to repeat a run
  const unsigned seed = seeded ? static_cast<unsigned>(std::strtoul(seeded, nullptr, 10)) : std::random_device{}();
  std::printf("PreviewStressTest: seed %u\n", seed);
  std::fflush(stdout);
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::vector<std::pair<int, std::function<void()>>> moves;  // gap in ms, move
  for (int i = 0; i < 200; ++i) {
    const int gap = std::uniform_int_distribution<int>(0, 200)(random);
    const int kind = std::uniform_int_distribution<int>(0, 19)(random);
    const int row = std::uniform_int_distribution<int>(0, rows - 1)(random);
    std::function<void()> move;
    if (kind < 7) {
      move = [] { pl::testkit::KeyPress(pl::VK_DOWN); };
    } else if (kind < 11) {
      move = [] { pl::testkit::KeyPress(pl::VK_UP); };
    } else if (kind < 17) {
      move = [this, w, row] { ClickAt(RowPoint(w, row)); };
    } else if (kind == 17) {
      move = [w] { w->bsSkinButton15->OnClick(w->bsSkinButton15); };  // "停止"
    } else if (kind == 18) {
      move = [w] { w->bsSkinButton13->OnClick(w->bsSkinButton13); };  // "播放"
    } else {
      move = [this, w] {
        const pl::TRect last = w->ReportListView1->Items()->Item(7)->DisplayRect(pl::drBounds);
        ClickAt(w->ReportListView1->ClientToScreen({last.Left + 40, last.Bottom + 30}));
      };
    }
    moves.emplace_back(gap, std::move(move));
  }
  ClickAt(RowPoint(w, 0));
  std::atomic<int> done{0};
  std::thread driver([&] {
    for (auto& [gap, move] : moves) {
      std::this_thread::sleep_for(std::chrono::milliseconds(gap));
      pl::Queue([&done, &move] {
        move();
        ++done;
      }, &done);
    }
  });
  const bool served = ServeUntil([&] { return done == static_cast<int>(moves.size()); });
  driver.join();
  pl::RemoveQueued(&done);
  ASSERT_TRUE(served) << done << " of " << moves.size() << " moves";
  ASSERT_EQ(w->ReportListView1->Items()->Count(), rows) << "the queue is whole";

  // The newest selection's preview is the one that shows.
  const int last = std::uniform_int_distribution<int>(0, rows - 1)(random);
  ClickAt(RowPoint(w, last));
  ASSERT_EQ(w->ReportListView1->Selected(), w->ReportListView1->Items()->Item(last));
  const String shown = w->ReportListView1->Items()->Item(last)->SubItems()->Strings(0);
  EXPECT_EQ(w->T_Movie_PLayer_FileName, shown);
  const auto showing = [&] {
    return w->FFPlayer->FileName() == shown &&
           (w->FFPlayer->VideoStreamIndex() >= 0 || w->FFPlayer->AudioStreamIndex() >= 0);
  };
  EXPECT_TRUE(ServeUntil(showing)) << "showing " << w->FFPlayer->FileName();
  ServeUntil([] { return false; }, 500);  // an older open, had it survived, would show by now
  EXPECT_TRUE(showing()) << "showing " << w->FFPlayer->FileName();

  // A run, and the window closed while it converts.
  w->ToolButton3->OnClick(w->ToolButton3);  // "开始"
  ASSERT_TRUE(ServeUntil([&] { return w->Queue->Running(); }));
  pl::testkit::KeyPress(pl::VK_DOWN);  // the preview goes on during the run
  ServeUntil([] { return false; }, 300);
  bool close = true;
  w->FormCloseQuery(nullptr, close);
  EXPECT_TRUE(close);
  Stop();
  pl::ProcessMessages();
  // A thread joined a moment ago may still be listed while the system takes it down, and an open
  // let go ends on its own: every one ends, however busy the machine.
  EXPECT_TRUE(ServeUntil([&] { return Threads() == threadsBefore; }))
      << "every thread of the window, the queue and the player ended";
  EXPECT_EQ(Threads(), threadsBefore);
}

}  // namespace
}  // namespace apptest
