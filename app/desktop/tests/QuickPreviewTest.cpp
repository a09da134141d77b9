// The preview under quick hands on a desktop: eight sources in the queue, row 1 clicked, then 200
// Down and Up keys and row clicks through XTest at random gaps of 0-200 ms (the next one often
// waiting in the display's queue while the last one's handler runs), a run started and the window
// closed. The program lives through it with its queue, and the last selected row's preview shows.
#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "app/desktop/tests/DesktopTestKit.h"
#include "app/queue/AfterRun.h"
#include "media/tests/TestMedia.h"

namespace {

namespace desk = pl::testkit::desk;
using media::testmedia::TTestMedia;
using pl::String;

// Runs events for AMs milliseconds.
void RunEventsFor(int AMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(AMs);
  pl::testkit::RunEventsUntil([&] { return std::chrono::steady_clock::now() >= end; });
}

DESKTOP_TEST(PreviewFollowsQuickKeysAndClicks) {
  const app::TProgramForms f = Start();
  app::TForm1* w = f.Form1;
  w->suiComboBox1->SetItemIndex(app::arNothing);
  const pl::testkit::TempDir media("tolvane-quick-");
  std::vector<String> sources;  // written once the window's logger is the process's
  const TTestMedia kinds[] = {TTestMedia::AviMpeg4Mp3, TTestMedia::Mp4H264Aac, TTestMedia::Wav, TTestMedia::Mp3};
  for (int i = 0; i < 8; ++i) {
    const TTestMedia kind = kinds[i % 4];
    sources.push_back(media::testmedia::WriteTestMedia(media.Path(), kind, {},
                                                       std::to_string(i) + "_" + media::testmedia::DefaultFileName(kind)));
  }
  ASSERT_TRUE(AddSources(f, sources)) << "the add did not end";
  pl::TListItems* items = w->ReportListView1->Items();
  ASSERT_EQ(items->Count(), 8);
  const auto rowAt = [&](int ARow) {
    const pl::TRect r = items->Item(ARow)->DisplayRect(pl::drBounds);
    return At(w->ReportListView1, r.Left + 40, (r.Top + r.Bottom) / 2);
  };

  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  // A click goes to another row than the click before: two on one row would be a double click,
  // which opens the information dialog.
  int clicked = 0;
  const auto clickAnother = [&] {
    clicked = (clicked + std::uniform_int_distribution<int>(1, 7)(random)) % 8;
    desk::Click(rowAt(clicked));
  };
  desk::Click(rowAt(0));
  for (int i = 0; i < 200; ++i) {
    const int kind = std::uniform_int_distribution<int>(0, 9)(random);
    if (kind < 4)
      desk::Tap("Down");
    else if (kind < 6)
      desk::Tap("Up");
    else
      clickAnother();
    RunEventsFor(std::uniform_int_distribution<int>(0, 200)(random));
  }
  ASSERT_EQ(items->Count(), 8) << "the queue is whole";

  // The last selection's preview is the one that shows.
  clickAnother();
  const int last = clicked;
  ASSERT_TRUE(Until([&] { return w->ReportListView1->Selected() == items->Item(last); })) << "the click did not select";
  const String source = items->Item(last)->SubItems()->Strings(0);
  const auto showing = [&] {
    return w->FFPlayer->FileName() == source &&
           (w->FFPlayer->VideoStreamIndex() >= 0 || w->FFPlayer->AudioStreamIndex() >= 0);
  };
  EXPECT_TRUE(Until(showing)) << "showing " << w->FFPlayer->FileName();
  RunEventsFor(500);
  EXPECT_TRUE(showing()) << "showing " << w->FFPlayer->FileName();

  // A run, keys meanwhile, and the window closed while it converts.
  w->ToolButton3->OnClick(w->ToolButton3);  // "开始"
  ASSERT_TRUE(Until([&] { return w->Queue->Running(); }));
  desk::Tap("Down");
  desk::Tap("Down");
  RunEventsFor(300);
  bool close = true;
  w->FormCloseQuery(nullptr, close);
  EXPECT_TRUE(close);
}

}  // namespace
