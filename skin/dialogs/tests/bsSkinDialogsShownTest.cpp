// What the open and select-folder dialogs show in two of the program's skins: their folder views
// show as they paint themselves from the top edge on (no hidden child window over them).
#include <gtest/gtest.h>

#include <memory>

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

class DialogsShownTest : public shellview::ShellViewTest {
 protected:
  void SetUp() override {
    shellview::ShellViewTest::SetUp();
    ShownForm();  // the main form
    sd = dialogtest::UserSkinData(Application->MainForm());
    for (const char* d : {"Videos/Films", "Videos/Series", "Music"}) Mkdir(d);
  }
  TbsSkinData* sd = nullptr;
};

TEST_F(DialogsShownTest, TheFolderViewsArePaintedFromTheirTopEdge) {
  for (int skin : {0, 2}) {
    sd->SetSkinIndex(skin);
    auto* open = TComponent::Create<TbsSkinOpenDialog>(Application->MainForm());
    open->SetSkinData(sd);
    open->SetCtrlSkinData(sd);
    open->InitialDir = home + "/Videos";
    dialogtest::RunModal(open, [&](TbsOpenDlgForm* f) {
      EXPECT_EQ(testkit::ShownOtherwise(f, f->FileListView->Parent(), 24), 0) << "open, skin " << skin;
      f->SetModalResult(mrCancel);
    });
    auto* folder = TComponent::Create<TbsSkinSelectDirectoryDialog>(Application->MainForm());
    folder->SetSkinData(sd);
    folder->SetCtrlSkinData(sd);
    folder->Directory = home + "/Videos";
    dialogtest::RunModal(folder, [&](TbsSelDirDlgForm* f) {
      EXPECT_EQ(testkit::ShownOtherwise(f, f->DirTreeView->Parent(), 24), 0) << "folder, skin " << skin;
      f->SetModalResult(mrCancel);
    });
  }
}

}  // namespace
