#include "skin/dialogs/bsSkinSelectDirectoryDialog.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/win/MessageLoop.h"
#include "skin/controls/bsSkinButton.h"
#include "skin/controls/bsSkinEdit.h"
#include "skin/controls/bsSkinSpeedButton.h"
#include "skin/core/bsSkinData.h"
#include "skin/dialogs/tests/DialogDriver.h"
#include "skin/shell/bsShellTreeView.h"
#include "skin/shell/tests/ShellTreeFixture.h"

using namespace pl;
using namespace skin;

namespace {

class SelectDirectoryDialogTest : public shellview::ShellViewTest {
 protected:
  void SetUp() override {
    shellview::ShellViewTest::SetUp();
    ShownForm();  // the main form
    dialog = TComponent::Create<TbsSkinSelectDirectoryDialog>(Application->MainForm());
  }
  // Runs Execute with Action run inside the modal loop on the dialog's form.
  bool Run(const std::function<void(TbsSelDirDlgForm*)>& Action) {
    return dialogtest::RunModal(dialog, Action);
  }
  TbsSkinSelectDirectoryDialog* dialog = nullptr;
};

TEST_F(SelectDirectoryDialogTest, AFirstCallOpensAtTheComputerAndOkGivesItsParsingName) {
  std::vector<String> events;
  dialog->OnShow = [&](TObject* s) { events.push_back(s == dialog && !dialog->DialogForm() ? "show" : "?"); };
  dialog->OnClose = [&](TObject* s) { events.push_back(s == dialog && !dialog->DialogForm() ? "close" : "?"); };
  dialog->Title = "选择目录";
  const bool ok = Run([&](TbsSelDirDlgForm* f) {
    events.push_back("shown");
    EXPECT_EQ(f->Caption(), "选择目录");
    EXPECT_EQ(f->DirTreeView->Selected()->Text(), "Computer");
    EXPECT_TRUE(f->DirTreeView->Selected()->Expanded());
    EXPECT_EQ(f->ClientWidth(), 280);
    EXPECT_EQ(f->ClientHeight(), 280);
    EXPECT_EQ(f->OkButton->Caption(), "OK");
    EXPECT_EQ(f->CancelButton->Caption(), "Cancel");
    EXPECT_EQ(f->ToolPanel, nullptr);
    dialogtest::Click(f->OkButton);
  });
  EXPECT_TRUE(ok);
  EXPECT_EQ(dialog->Directory.substr(0, 3), "::{");
  EXPECT_EQ(events, (std::vector<String>{"show", "shown", "close"}));
  EXPECT_EQ(dialog->DialogForm(), nullptr);
}

TEST_F(SelectDirectoryDialogTest, CancelKeepsTheDirectoryAndTheSizeIsRemembered) {
  const String videos = Mkdir("Videos");
  dialog->Directory = videos;
  EXPECT_TRUE(Run([&](TbsSelDirDlgForm* f) {
    EXPECT_EQ(f->DirTreeView->Path(), videos);
    f->SetClientWidth(360);
    f->SetClientHeight(320);
    Mkdir("Other");
    f->DirTreeView->SetPath(home + "/Other");
    dialogtest::Key(VK_ESCAPE);
  }) == false);
  EXPECT_EQ(dialog->Directory, videos);
  EXPECT_EQ(dialog->DialogWidth, 360);
  EXPECT_EQ(dialog->DialogHeight, 320);
  // The next call opens at the folder and size left; Enter anywhere is OK.
  EXPECT_TRUE(Run([&](TbsSelDirDlgForm* f) {
    EXPECT_EQ(f->ClientWidth(), 360);
    EXPECT_EQ(f->ClientHeight(), 320);
    EXPECT_EQ(f->DirTreeView->Path(), videos);
    dialogtest::Key(VK_RETURN);
  }));
  EXPECT_EQ(dialog->Directory, videos);
  // A folder that went meanwhile opens at the computer, without a message.
  RemoveDir(videos);
  EXPECT_TRUE(Run([&](TbsSelDirDlgForm* f) {
    EXPECT_EQ(f->DirTreeView->Selected()->Text(), "Computer");
    dialogtest::Click(f->OkButton);
  }));
  EXPECT_TRUE(Boxes().calls.empty());
}

// With a skinned frame the remembered size is the one the dialog opens at, however often it opens.
TEST_F(SelectDirectoryDialogTest, ASkinnedDialogKeepsItsSizeFromOpenToOpen) {
  auto* sd = dialogtest::UserSkinData(Application->MainForm());
  dialog->SetSkinData(sd);
  dialog->SetCtrlSkinData(sd);
  dialog->DialogWidth = 340;
  dialog->DialogHeight = 360;
  for (int i = 0; i < 4; ++i) {
    std::pair<int, int> shown;
    Run([&](TbsSelDirDlgForm* f) {
      shown = {f->ClientWidth(), f->ClientHeight()};
      f->SetModalResult(mrCancel);
    });
    EXPECT_EQ(shown, std::make_pair(340, 360)) << "open " << i;
    EXPECT_EQ(std::make_pair(dialog->DialogWidth, dialog->DialogHeight), shown) << "open " << i;
  }
}

TEST_F(SelectDirectoryDialogTest, NewFolderIsMadeOnceBelowAFileSystemFolderAndNeverInAVirtualOne) {
  const String videos = Mkdir("Videos");
  dialog->Directory = videos;
  dialog->ShowToolBar = true;
  EXPECT_TRUE(Run([&](TbsSelDirDlgForm* f) {
    ASSERT_NE(f->NewFolderToolButton, nullptr);
    EXPECT_EQ(f->NewFolderToolButton->Hint(), "Create New Folder");
    EXPECT_EQ(f->DirEdit->Text(), videos);
    f->NewFolderToolButtonClick(f->NewFolderToolButton);
    EXPECT_TRUE(DirectoryExists(videos + "/New Folder"));
    // The tree shows it below the selection, which stays.
    EXPECT_EQ(f->DirTreeView->Path(), videos);
    ASSERT_EQ(f->DirTreeView->Selected()->Count(), 1);
    EXPECT_EQ(f->DirTreeView->Selected()->Item(0)->Text(), "New Folder");
    // A second click finds it there and makes nothing else.
    f->NewFolderToolButtonClick(f->NewFolderToolButton);
    EXPECT_EQ(f->DirTreeView->Selected()->Count(), 1);
    f->DirTreeView->ExpandMyComputer();
    f->NewFolderToolButtonClick(f->NewFolderToolButton);
    EXPECT_EQ(f->DirEdit->Text().substr(0, 3), "::{");
    // A typed path and Enter: OK with the tree's selection, not the text.
    f->DirTreeView->SetPath(videos);
    f->DirEdit->SetFocus();
    f->DirEdit->SetText(home);
    dialogtest::Key(VK_RETURN);
  }));
  EXPECT_EQ(dialog->Directory, videos);
}

}  // namespace
