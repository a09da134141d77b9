// Run by hand to look at the dialogs in the program's first skin: writes PNGs named
// $TOLVANE_GRAB_PNG with "-seldir" and "-open" before ".png", e.g.
//   xvfb-run -a env QT_QPA_PLATFORM=xcb TOLVANE_GRAB_PNG=/tmp/dlg.png skin_dialogs_tests
//     --gtest_also_run_disabled_tests --gtest_filter='FileDialogsGrab.*'
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/stdctrls/ComCtrls.h"
#include "platform/testkit/GrabKit.h"
#include "skin/core/bsSkinData.h"
#include "skin/dialogs/bsSkinOpenDialog.h"
#include "skin/dialogs/bsSkinSelectDirectoryDialog.h"
#include "skin/dialogs/tests/DialogDriver.h"
#include "skin/shell/bsShellListView.h"
#include "skin/shell/bsShellTreeView.h"
#include "skin/shell/tests/ShellTreeFixture.h"

using namespace pl;
using namespace skin;

namespace {

class FileDialogsGrab : public shellview::ShellViewTest {
 protected:
  void SetUp() override {
    shellview::ShellViewTest::SetUp();
    out = std::getenv("TOLVANE_GRAB_PNG") ? std::getenv("TOLVANE_GRAB_PNG") : "";
    main = ShownForm();
    sd = dialogtest::UserSkinData(main);
    for (const char* d : {"视频/电影", "视频/电视剧", "视频/家庭录像", "音乐", "图片", "文档", "下载",
                          "Tolvane视频输出/快照"})
      Mkdir(d);
  }
  // Draws the windows inside Parent, each over its parent, at their places in the form's window.
  static void Compose(TBitmap& Shot, TWinControl* Parent, TPoint Origin) {
    for (int i = 0; i < Parent->ControlCount(); ++i) {
      auto* w = dynamic_cast<TWinControl*>(Parent->Controls(i));
      if (!w || !w->Visible() || !w->HandleAllocated()) continue;
      const TPoint at = w->ClientToScreen({0, 0});
      if (auto part = testkit::Grab(w->Handle())) Shot.Canvas()->Draw(at.X - Origin.X, at.Y - Origin.Y, part.get());
      if (auto* list = dynamic_cast<TCustomListView*>(w); list && list->HeaderHandle()) {
        RECT r;
        GetWindowRect(list->HeaderHandle(), &r);
        if (auto header = testkit::Grab(list->HeaderHandle())) Shot.Canvas()->Draw(r.Left - Origin.X, r.Top - Origin.Y, header.get());
      }
      Compose(Shot, w, Origin);
    }
  }
  // The window with its skinned frame and every window inside it.
  void Save(TForm* F, const char* suffix) {
    ProcessMessages();
    std::unique_ptr<TBitmap> g = testkit::Grab(F->Handle());
    ASSERT_TRUE(g);
    Compose(*g, F, {F->Left(), F->Top()});
    String name = out;
    name.insert(name.size() - 4, suffix);
    testkit::SaveGrabPng(*g, name.c_str());
  }
  String out;
  TForm* main = nullptr;
  TbsSkinData* sd = nullptr;
};

TEST_F(FileDialogsGrab, DISABLED_SelectFolder) {
  if (out.empty()) GTEST_SKIP() << "TOLVANE_GRAB_PNG not set";
  auto* dialog = TComponent::Create<TbsSkinSelectDirectoryDialog>(main);
  dialog->SetSkinData(sd);
  dialog->SetCtrlSkinData(sd);
  dialog->Title = "选择输出目录";
  dialog->Directory = home + "/视频/电视剧";
  dialog->DialogWidth = 340;
  dialog->DialogHeight = 360;
  dialogtest::RunModal(dialog, [&](TbsSelDirDlgForm* f) {
    Save(f, "-seldir");
    f->SetModalResult(mrCancel);
  });
  dialog->ShowToolBar = true;
  dialogtest::RunModal(dialog, [&](TbsSelDirDlgForm* f) {
    Save(f, "-seldir-toolbar");
    f->SetModalResult(mrCancel);
  });
}

TEST_F(FileDialogsGrab, DISABLED_OpenFile) {
  if (out.empty()) GTEST_SKIP() << "TOLVANE_GRAB_PNG not set";
  for (const char* f : {"视频/生日聚会.mp4", "视频/旅行记录.avi", "视频/毕业典礼.mkv", "视频/片头.mov",
                        "视频/家庭录像 2024.wmv", "视频/readme.txt"})
    dir.Write(f, "x");
  auto* dialog = TComponent::Create<TbsSkinOpenDialog>(main);
  dialog->SetSkinData(sd);
  dialog->SetCtrlSkinData(sd);
  dialog->Title = "打开文件";
  dialog->Filter = "所有支持的视频文件|*.mp4;*.avi;*.mkv;*.mov;*.wmv|所有文件|*.*";
  dialog->InitialDir = home + "/视频";
  dialog->MultiSelection = true;
  dialogtest::RunModal(dialog, [&](TbsOpenDlgForm* f) {
    f->FileListView->SetItemIndex(4);
    Save(f, "-open");
    f->ReportItemClick(nullptr);
    f->SetClientWidth(560);
    f->SetClientHeight(340);
    Save(f, "-open-details");
    f->SetModalResult(mrCancel);
  });
}

}  // namespace
