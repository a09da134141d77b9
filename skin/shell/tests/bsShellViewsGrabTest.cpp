// Run by hand to look at the shell views: writes a PNG to $TOLVANE_GRAB_PNG, e.g.
//   xvfb-run -a env QT_QPA_PLATFORM=xcb TOLVANE_GRAB_PNG=/tmp/shell.png skin_shell_tests
//     --gtest_also_run_disabled_tests --gtest_filter='ShellViewsGrab.*'
// Two bands (the program's skin "默认经典", then the default look): a "查找范围:" combo box linked
// with a folder list in the report style over a folder of videos, the combo box's list open in
// the first band.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "assets/Assets.h"
#include "platform/controls/Forms.h"
#include "platform/core/Files.h"
#include "platform/testkit/ControlsTestkit.h"
#include "platform/testkit/GrabKit.h"
#include "platform/testkit/TestFiles.h"
#include "skin/controls/bsSkinLabels.h"
#include "skin/controls/bsSkinPanel.h"
#include "skin/controls/bsSkinScrollBar.h"
#include "skin/controls/tests/GrabSkins.h"
#include "skin/core/bsSkinData.h"
#include "skin/shell/bsShellComboBox.h"
#include "skin/shell/bsShellListView.h"
#include "skin/shell/bsSkinFileCtrls.h"

using namespace pl;
using namespace skin;

namespace {

class ShellViewsGrab : public testkit::ControlTest {};

TEST_F(ShellViewsGrab, DISABLED_FolderListWithLookInCombo) {
  const char* out = std::getenv("TOLVANE_GRAB_PNG");
  if (!out) GTEST_SKIP() << "TOLVANE_GRAB_PNG not set";
  testkit::TempDir dir("tolvane_grab_");
  ForceDirectories(dir.Path("家庭录像"));
  ForceDirectories(dir.Path("旅行照片"));
  const struct {
    const char* name;
    std::size_t size;
  } files[] = {{"生日聚会.avi", 48213}, {"旅行 2026.mp4", 152340}, {"会议记录.mkv", 9041},
               {"婚礼现场.mov", 230117}, {"片头音乐.mp3", 4410},  {"说明.txt", 312},
               {"clip0042.MP4", 70123}, {"教程-第一集.flv", 18220}};
  for (const auto& f : files) dir.Write(f.name, std::string(f.size, 'x'));
  CreateDesktopShellFolder();
  TForm* form = testkit::ShowBareForm(20, 20, 760, 2 * 330);
  TbsCompressedSkinList list(nullptr);
  assets::LoadUserSkinList(list);
  auto* sd = testskin::ProgramSkin(form, list, 0);
  std::vector<TbsSkinData*> looks{sd, nullptr};
  TbsSkinShellComboBox* openCombo = nullptr;
  for (std::size_t band = 0; band < looks.size(); ++band) {
    const int y = static_cast<int>(band) * 330;
    auto* panel = TComponent::Create<TbsSkinPanel>(form);
    panel->SetBounds(0, y, 760, 330);
    panel->SetParent(form);
    panel->SetSkinData(looks[band]);
    auto* label = TComponent::Create<TbsSkinStdLabel>(form);
    label->SetParent(panel);
    label->SetBounds(12, 16, 70, 16);
    label->SetCaption("查找范围:");
    label->SetSkinData(looks[band]);
    auto* combo = TComponent::Create<TbsSkinShellComboBox>(form);
    combo->SetBounds(84, 12, 420, 22);
    combo->SetParent(panel);
    combo->SetDropDownCount(12);
    combo->SetSkinData(looks[band]);
    auto* view = TComponent::Create<TbsSkinFileListView>(form);
    view->SetBounds(12, 44, 719, 274);
    view->SetParent(panel);
    auto* bar = TComponent::Create<TbsSkinScrollBar>(form);
    bar->SetKind(sbVertical);
    bar->SetSkinDataName("vscrollbar");
    bar->SetBounds(731, 44, 17, 274);
    bar->SetParent(panel);
    bar->SetSkinData(looks[band]);
    view->SetVScrollBar(bar);
    view->SetSkinData(looks[band]);
    view->SetRowSelect(true);
    view->SetViewStyle(vsReport);
    view->SetShellComboBox(combo);
    view->SetPath(dir.Path());
    view->SetItemIndex(3);
    if (band == 0) openCombo = combo;
  }
  form->Repaint();
  ProcessMessages();
  openCombo->DropDown();
  ProcessMessages();
  auto whole = testkit::Grab(form->Handle());
  ASSERT_TRUE(whole);
  testkit::DrawChildWindows(whole->Canvas(), form, 0, 0, testskin::DrawListViewHeader);
  const TPoint origin = form->ClientToScreen(TPoint{0, 0});
  TbsPopupListBox* pl = openCombo->ListBox();
  RECT r;
  GetWindowRect(pl->Handle(), &r);
  if (auto part = testkit::Grab(pl->Handle())) {
    whole->Canvas()->Draw(r.Left - origin.X, r.Top - origin.Y, part.get());
    testkit::DrawChildWindows(whole->Canvas(), pl, r.Left - origin.X, r.Top - origin.Y, testskin::DrawListViewHeader);
  }
  testkit::SaveGrabPng(*whole, out);
  openCombo->CloseUp(false);
  delete form;
  FreeDesktopShellFolder();
}

// Run the same way with --gtest_filter='ShellViewsGrab.*Chained*': drive combo box, folder list,
// file list and file types chained, in "默认经典" and in the default look.
TEST_F(ShellViewsGrab, DISABLED_ChainedFileControls) {
  const char* out = std::getenv("TOLVANE_GRAB_PNG");
  if (!out) GTEST_SKIP() << "TOLVANE_GRAB_PNG not set";
  testkit::TempDir dir("tolvane_grab_");
  ForceDirectories(dir.Path("视频/家庭录像"));
  ForceDirectories(dir.Path("视频/旅行"));
  ForceDirectories(dir.Path("视频/教程"));
  for (const char* f : {"生日聚会.avi", "旅行 2026.mp4", "会议记录.mkv", "片头音乐.mp3", "说明.txt", "婚礼.mov"})
    dir.Write(std::string("视频/") + f, "x");
  TForm* form = testkit::ShowBareForm(20, 20, 620, 2 * 250);
  TbsCompressedSkinList list(nullptr);
  assets::LoadUserSkinList(list);
  auto* sd = testskin::ProgramSkin(form, list, 0);
  const std::vector<TbsSkinData*> looks{sd, nullptr};
  for (std::size_t band = 0; band < looks.size(); ++band) {
    const int y = static_cast<int>(band) * 250;
    auto* panel = TComponent::Create<TbsSkinPanel>(form);
    panel->SetBounds(0, y, 620, 250);
    panel->SetParent(form);
    panel->SetSkinData(looks[band]);
    auto* drives = TComponent::Create<TbsSkinDriveComboBox>(form);
    drives->SetBounds(12, 12, 290, 22);
    drives->SetParent(panel);
    drives->SetSkinData(looks[band]);
    auto* label = TComponent::Create<TbsSkinStdLabel>(form);
    label->SetBounds(312, 16, 290, 16);
    label->SetParent(panel);
    label->SetSkinData(looks[band]);
    auto* dirs = TComponent::Create<TbsSkinDirectoryListBox>(form);
    dirs->SetBounds(12, 44, 290, 160);
    dirs->SetParent(panel);
    dirs->SetSkinData(looks[band]);
    auto* files = TComponent::Create<TbsSkinFileListBox>(form);
    files->SetBounds(312, 44, 296, 160);
    files->SetParent(panel);
    files->SetSkinData(looks[band]);
    auto* types = TComponent::Create<TbsSkinFilterComboBox>(form);
    types->SetBounds(312, 214, 296, 22);
    types->SetParent(panel);
    types->SetSkinData(looks[band]);
    drives->SetDirList(dirs);
    dirs->SetFileList(files);
    dirs->SetDirLabel(label);
    types->SetFileList(files);
    types->SetFilter("视频文件 (*.avi;*.mp4;*.mkv;*.mov)|*.avi;*.mp4;*.mkv;*.mov|所有文件 (*.*)|*.*");
    dirs->SetDirectory(dir.Path("视频"));
    files->SetItemIndex(1);
  }
  form->Repaint();
  ProcessMessages();
  auto whole = testkit::Grab(form->Handle());
  ASSERT_TRUE(whole);
  testkit::DrawChildWindows(whole->Canvas(), form, 0, 0, testskin::DrawListViewHeader);
  testkit::SaveGrabPng(*whole, out);
  delete form;
}

}  // namespace
