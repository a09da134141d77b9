// The main window's conversion queue as the user drives it: one file added through the add menu
// with a real profile of the options dialog, converted, and the commands' enabled states on the
// way. DISABLED_Series writes a screenshot series (run by hand under Xvfb):
//   xvfb-run -a -s '-screen 0 1280x1024x24' env QT_QPA_PLATFORM=xcb TOLVANE_GRAB_PNG=/tmp/queue.png
//     tolvane_app_tests --gtest_also_run_disabled_tests --gtest_filter='QueueWindow.*'
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <vector>

#include "app/queue/AfterRun.h"
#include "app/tests/AppTestKit.h"
#include "media/tests/TestMedia.h"
#include "platform/core/Files.h"
#include "platform/core/Threads.h"
#include "platform/testkit/Testkit.h"

namespace apptest {
namespace {

using pl::String;

class QueueWindow : public AppTest {
 protected:
  // The forms, shown, with the add menu's dialogs answered by the test: the open dialog gives a
  // new synthetic source `name`, the chooser takes profile `code` through the real options dialog.
  app::TForm1* Open(const String& name, double seconds, int code, int width = 320, int height = 240) {
    app::TProgramForms f = Start();
    app::TForm1* w = f.Form1;
    w->Show();
    pl::ProcessMessages();
    w->suiComboBox1->SetItemIndex(app::arNothing);
    // Written once the window's logger is the process's logger.
    const String source = Source(name, seconds, width, height);
    w->SourceDialogs.PickFile = [source](String& file) {
      file = source;
      return true;
    };
    w->SourceDialogs.ChooseProfile = [w, f, code] {
      w->VideoSelectType = code;
      f.Form7->NextorCancel = "2";
      f.Form8->Show();
      f.Form8->suiButton1Click(nullptr);  // "确定"
      return f.Form7->NextorCancel == "1";
    };
    return w;
  }

  String Source(const String& name, double seconds, int width = 320, int height = 240) {
    media::testmedia::TTestMediaParams params;
    params.Seconds = seconds;
    params.Width = width;
    params.Height = height;
    return media::testmedia::WriteTestMedia(Dir().Path(), media::testmedia::TTestMedia::AviMpeg4Mp3, params, name);
  }

  static bool WaitUntil(const std::function<bool()>& done, int ms = 120000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      pl::ProcessMessages();
      pl::CheckSynchronize(5);
    }
    pl::ProcessMessages();
    return true;
  }

  // 添加 删除 清空 开始 暂停 停止 as "1" (enabled) and "0".
  static String ToolBar(app::TForm1* w) {
    String s;
    for (pl::TControl* b : std::initializer_list<pl::TControl*>{w->ToolButton1, w->ToolButton12, w->ToolButton2,
                                                                w->ToolButton3, w->ToolButton5, w->ToolButton4})
      s += b->Enabled() ? "1" : "0";
    return s;
  }
  // The four list buttons: "1" when the active face shows (its disabled twin hidden).
  static String ListButtons(app::TForm1* w) {
    String s;
    const std::pair<pl::TControl*, pl::TControl*> twins[] = {
        {w->suiButton4, w->suiButton5}, {w->suiButton8, w->suiButton9}, {w->suiButton6, w->suiButton7},
        {w->suiButton10, w->suiButton13}};
    for (const auto& [active, twin] : twins) s += active->Visible() && !twin->Visible() ? "1" : "0";
    return s;
  }
  // The button's click as the tool bar raises it.
  static void Press(pl::TControl* b) {
    ASSERT_TRUE(b->Enabled());
    if (b->OnClick) b->OnClick(b);
  }
  static String Cell(app::TForm1* w, int row, int col) { return w->ReportListView1->GetTextAtColRow(col, row); }
};

TEST_F(QueueWindow, OneFileAddedConvertedWithTheCommandsStates) {
  app::TForm1* w = Open("演示视频.avi", 1.0, 800);  // Apple TV H.264 320x240, MP4
  const String source = Dir().Path("演示视频.avi");
  EXPECT_EQ(ToolBar(w), "100000");
  EXPECT_TRUE(w->bsSkinPanel5->Visible());

  w->N11111->Click();  // "添加一个文件"
  ASSERT_TRUE(WaitUntil([&] { return !w->Queue->Adding(); }));
  ASSERT_EQ(w->ReportListView1->Items()->Count(), 1);
  EXPECT_EQ(Cell(w, 0, 0), "1");
  EXPECT_EQ(Cell(w, 0, 2), "AVI");
  EXPECT_EQ(Cell(w, 0, 3), "MP4");
  EXPECT_EQ(Cell(w, 0, 7), "准备");
  EXPECT_EQ(ToolBar(w), "111100");
  EXPECT_EQ(ListButtons(w), "1111");
  EXPECT_FALSE(w->bsSkinPanel5->Visible());
  EXPECT_EQ(w->T_Movie_PLayer_FileName, source);
  // Nothing was written into the output folder by the add.
  EXPECT_FALSE(pl::FileExists(w->suiEdit1->Text() + "/演示视频.mp4"));

  Press(w->ToolButton3);  // "开始"
  EXPECT_EQ(ToolBar(w), "000011");
  EXPECT_EQ(ListButtons(w), "0000");
  EXPECT_FALSE(w->suiButton3->Enabled());
  EXPECT_FALSE(w->suiComboBox4->Enabled());
  EXPECT_TRUE(w->suiComboBox1->Enabled());  // the after-run list stays open during the run
  Press(w->ToolButton5);  // "暂停"
  EXPECT_EQ(ToolBar(w), "000101");
  EXPECT_EQ(w->Form_pause, "YES");
  Press(w->ToolButton3);  // resumes
  EXPECT_EQ(ToolBar(w), "000011");

  ASSERT_TRUE(WaitUntil([&] { return !w->Queue->Running(); }));
  EXPECT_EQ(Cell(w, 0, 7), "完成");
  EXPECT_EQ(Cell(w, 0, 6), "{|100");
  EXPECT_EQ(ToolBar(w), "111100");
  EXPECT_EQ(ListButtons(w), "1111");
  EXPECT_TRUE(w->suiButton3->Enabled());
  EXPECT_TRUE(pl::FileExists(w->suiEdit1->Text() + "/演示视频.mp4"));

  Press(w->ToolButton2);  // "清空"
  EXPECT_EQ(ToolBar(w), "100000");
  EXPECT_TRUE(w->bsSkinPanel5->Visible());
}

// The media components that go, in order, among those it watches.
class TGoneOrder : public pl::TComponent {
 public:
  using pl::TComponent::TComponent;
  void Watch(pl::TComponent* AComponent, const String& AName) {
    FNames[AComponent] = AName;
    AComponent->FreeNotification(this);
  }
  std::vector<String> Gone;

 protected:
  void Notification(pl::TComponent* AComponent, pl::TOperation AOperation) override {
    pl::TComponent::Notification(AComponent, AOperation);
    if (AOperation == pl::opRemove && FNames.count(AComponent)) Gone.push_back(FNames[AComponent]);
  }

 private:
  std::map<pl::TComponent*, String> FNames;
};

// The window destroyed while four conversions run, without a close before: the controller goes
// while the run goes on, then the player and the task component stop and join their threads,
// and the logger those threads log through goes last.
TEST_F(QueueWindow, DestroyingTheWindowDuringAThreadedRunEndsTheMediaBeforeTheLogger) {
  app::TForm1* w = Open("clip0.avi", 0.3, 800);
  std::vector<String> sources{Dir().Path("clip0.avi")};
  for (int i = 1; i < 8; ++i) sources.push_back(Source("clip" + std::to_string(i) + ".avi", 0.3));
  w->SourceDialogs.PickFiles = [sources](std::vector<String>& files) {
    files = sources;
    return true;
  };
  w->suiComboBox3->SetItemIndex(3);  // four at once
  w->N2222->Click();                 // "添加多个文件"
  ASSERT_TRUE(WaitUntil([&] { return !w->Queue->Adding(); }));
  ASSERT_EQ(w->ReportListView1->Items()->Count(), 8);
  TGoneOrder order(nullptr);
  order.Watch(w->FFLogger1, "logger");
  order.Watch(w->FFmpegQueue1, "queue");
  order.Watch(w->FFPlayer, "player");

  Press(w->ToolButton3);  // "开始"
  ASSERT_TRUE(WaitUntil([&] {
    for (int r = 0; r < 8; ++r)
      if (Cell(w, r, 7) == "完成") return true;
    return !w->Queue->Running();
  }));
  Stop();  // the forms go, as at the program's end
  ASSERT_EQ(order.Gone.size(), 3u);
  EXPECT_EQ(order.Gone.back(), "logger");
}

// The window's close during a run lets go of the run's files at once: the tasks that never started
// close their sources with the others, and nothing is left open in the output folder; only the
// preview's own open of the selected row's source may remain.
TEST_F(QueueWindow, TheCloseDuringARunLetsGoOfTheRunsFiles) {
  app::TForm1* w = Open("clip0.avi", 0.3, 800);
  std::vector<String> sources{Dir().Path("clip0.avi")};
  for (int i = 1; i < 6; ++i) sources.push_back(Source("clip" + std::to_string(i) + ".avi", 0.3));
  w->SourceDialogs.PickFiles = [sources](std::vector<String>& files) {
    files = sources;
    return true;
  };
  w->N2222->Click();  // "添加多个文件"
  ASSERT_TRUE(WaitUntil([&] { return !w->Queue->Adding(); }));
  ASSERT_EQ(w->ReportListView1->Items()->Count(), 6);
  const String out = w->suiEdit1->Text();
  // What the process holds open in the source and output folders, the selected row's source apart.
  const auto open = [&] {
    std::vector<String> files;
    std::error_code error;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd", error)) {
      std::error_code linkError;
      const String target = std::filesystem::read_symlink(fd.path(), linkError).string();
      if (linkError || target == w->T_Movie_PLayer_FileName) continue;
      if (std::find(sources.begin(), sources.end(), target) != sources.end() || target.rfind(out + "/", 0) == 0)
        files.push_back(target);
    }
    return files;
  };

  Press(w->ToolButton3);  // "开始"
  Press(w->ToolButton5);  // "暂停": the first row's task opens its output and holds there
  ASSERT_TRUE(WaitUntil([&] { return pl::FileExists(out + "/clip5.mp4"); })) << "the run is not under way";
  ASSERT_GE(open().size(), 5u);
  bool canClose = false;
  w->FormCloseQuery(w, canClose);
  EXPECT_TRUE(canClose);
  EXPECT_TRUE(WaitUntil([&] { return open().empty(); })) << "still open: " << ::testing::PrintToString(open());
}

// Tab walks only what the user sees: the list and its "信息" button under the logo panel take no
// focus until the first row uncovers them, and again none once a clear covers them; a focus held
// by a control that a clear covers or hides moves on to one that shows.
TEST_F(QueueWindow, TabSkipsWhatIsHiddenOrCovered) {
  app::TForm1* w = Open("演示视频.avi", 1.0, 800);
  const auto walk = [&] {  // the controls that Tab visits from the output-folder box, once round
    std::vector<pl::HWND> seen;
    w->suiEdit1->SetFocus();
    for (int i = 0; i < 30; ++i) {
      pl::testkit::KeyPress(pl::VK_TAB);
      pl::ProcessMessages();
      seen.push_back(pl::GetFocus());
    }
    return seen;
  };
  const auto visits = [](const std::vector<pl::HWND>& seen, pl::TWinControl* c) {
    return std::find(seen.begin(), seen.end(), c->Handle()) != seen.end();
  };
  std::vector<pl::HWND> seen = walk();
  EXPECT_TRUE(visits(seen, w->suiButton3));
  EXPECT_FALSE(visits(seen, w->ReportListView1));
  EXPECT_FALSE(visits(seen, w->suiButton12));

  w->N11111->Click();  // "添加一个文件"
  ASSERT_TRUE(WaitUntil([&] { return !w->Queue->Adding(); }));
  seen = walk();
  EXPECT_TRUE(visits(seen, w->ReportListView1));
  EXPECT_TRUE(visits(seen, w->suiButton12));

  w->ReportListView1->SetFocus();
  Press(w->ToolButton2);  // "清空" of the tool bar takes no focus
  pl::ProcessMessages();
  EXPECT_TRUE(w->bsSkinPanel5->Visible());
  EXPECT_NE(pl::GetFocus(), w->ReportListView1->Handle()) << "the focus stays in the covered list";
  seen = walk();
  EXPECT_FALSE(visits(seen, w->ReportListView1));
  EXPECT_FALSE(visits(seen, w->suiButton12));

  // The list's own "清空" hides itself behind its disabled twin: the focus goes on to what shows.
  w->N11111->Click();
  ASSERT_TRUE(WaitUntil([&] { return !w->Queue->Adding(); }));
  w->suiButton10->SetFocus();
  Press(w->suiButton10);
  pl::ProcessMessages();
  pl::TWinControl* focus = pl::FindControl(pl::GetFocus());
  ASSERT_NE(focus, nullptr);
  EXPECT_TRUE(focus->Showing() && focus->TabStop()) << typeid(*focus).name() << " holds the focus unseen";
}

TEST_F(QueueWindow, DISABLED_Series) {
  if (!std::getenv("TOLVANE_GRAB_PNG")) GTEST_SKIP() << "TOLVANE_GRAB_PNG not set";
  app::TForm1* w = Open("演示视频.avi", 30.0, 800, 640, 480);
  SaveForm(w, "-1-empty");
  w->N11111->Click();
  ASSERT_TRUE(WaitUntil([&] { return !w->Queue->Adding(); }));
  SaveForm(w, "-2-added");
  Press(w->ToolButton3);
  const auto percent = [&] {
    const String p = Cell(w, 0, 6);
    return p.rfind("{|", 0) == 0 ? std::atoi(p.c_str() + 2) : -1;
  };
  ASSERT_TRUE(WaitUntil([&] { return percent() >= 20 || !w->Queue->Running(); }));
  SaveForm(w, "-3-running");
  ASSERT_TRUE(WaitUntil([&] { return percent() >= 60 || !w->Queue->Running(); }));
  SaveForm(w, "-4-running");
  ASSERT_TRUE(WaitUntil([&] { return !w->Queue->Running(); }));
  SaveForm(w, "-5-done");
}

}  // namespace
}  // namespace apptest
