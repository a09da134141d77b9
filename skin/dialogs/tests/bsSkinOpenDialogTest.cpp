#include "skin/dialogs/bsSkinOpenDialog.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/stdctrls/CommCtrl.h"
#include "platform/sys/Environment.h"
#include "platform/testkit/Testkit.h"
#include "skin/controls/bsSkinButton.h"
#include "skin/controls/bsSkinEdit.h"
#include "skin/controls/bsSkinLabels.h"
#include "skin/controls/bsSkinSpeedButton.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinStrings.h"
#include "skin/dialogs/tests/DialogDriver.h"
#include "skin/forms/bsSkinMessage.h"
#include "skin/shell/bsShellComboBox.h"
#include "skin/shell/bsShellListView.h"
#include "skin/shell/bsSkinFileCtrls.h"
#include "skin/shell/tests/ShellTreeFixture.h"

using namespace pl;
using namespace skin;

namespace {

class OpenDialogTest : public shellview::ShellViewTest {
 protected:
  void SetUp() override {
    shellview::ShellViewTest::SetUp();
    ShownForm();  // the main form
    dialog = TComponent::Create<TbsSkinOpenDialog>(Application->MainForm());
    videos = Mkdir("Videos");
  }
  bool Run(const std::function<void(TbsOpenDlgForm*)>& Action) { return dialogtest::RunModal(dialog, Action); }
  static int RowOf(TbsOpenDlgForm* f, const String& name) {
    for (int i = 0; i < f->FileListView->FolderCount(); ++i)
      if (f->FileListView->GetFolder(i)->DisplayName() == name) return i;
    return -1;
  }
  static void SelectRow(TbsOpenDlgForm* f, int row) {
    LVITEM item;
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessage(f->FileListView->Handle(), LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  }
  // Types Text into the name edit and presses Enter in it.
  static void Enter(TbsOpenDlgForm* f, const String& text) {
    f->FileNameEdit->SetFocus();
    f->FileNameEdit->SetText(text);
    dialogtest::Key(VK_RETURN);
  }
  // Answers the next skinned message box with OK once it shows; its text lands in *Text.
  static void AnswerMessage(String* Text, int Tries = 50) {
    pl::Queue([Text, Tries] {
      for (int i = Screen->FormCount() - 1; i >= 0; --i)
        if (auto* m = dynamic_cast<TbsMessageForm*>(Screen->Forms(i)); m && m->Visible()) {
          *Text = m->Message->Caption();
          m->SetModalResult(mrOk);
          return;
        }
      if (Tries > 0) AnswerMessage(Text, Tries - 1);
    });
  }
  TbsSkinOpenDialog* dialog = nullptr;
  String videos;
};

TEST_F(OpenDialogTest, BackWalksTheVisitedFoldersOneByOneAndStopsAtTheEnd) {
  const String a = Mkdir("Videos/A"), b = Mkdir("Videos/B"), c = Mkdir("Videos/C");
  dialog->InitialDir = a;
  Run([&](TbsOpenDlgForm* f) {
    EXPECT_EQ(f->FileListView->Path(), a);
    f->FileListView->SetPath(b);
    f->FileListView->SetPath(c);
    ASSERT_EQ(f->History().size(), 3u);
    f->BackToolButtonClick(f->BackToolButton);
    EXPECT_EQ(f->FileListView->Path(), b);
    EXPECT_EQ(f->History().size(), 2u);
    f->BackToolButtonClick(f->BackToolButton);
    EXPECT_EQ(f->FileListView->Path(), a);
    ASSERT_EQ(f->History().size(), 1u);
    f->BackToolButtonClick(f->BackToolButton);
    EXPECT_EQ(f->FileListView->Path(), a);
    // Up moves like any other change of folder and is remembered.
    dialogtest::Click(f->UpToolButton);
    EXPECT_EQ(f->FileListView->Path(), videos);
    EXPECT_EQ(f->History().size(), 2u);
    f->SetModalResult(mrCancel);
  });
}

TEST_F(OpenDialogTest, NewFolderClicksNumberTheirNamesAndStartTheRename) {
  dialog->InitialDir = videos;
  Run([&](TbsOpenDlgForm* f) {
    for (const char* name : {"New Folder", "New Folder(2)", "New Folder(3)"}) {
      dialogtest::Click(f->NewFolderToolButton);
      EXPECT_TRUE(DirectoryExists(videos + "/" + name)) << name;
      EXPECT_EQ(f->FileListView->ItemIndex(), RowOf(f, name));
      EXPECT_TRUE(HWND(SendMessage(f->FileListView->Handle(), LVM_GETEDITCONTROL))) << name;
      SendMessage(f->FileListView->Handle(), WM_CANCELMODE);
      f->FileListView->SetFocus();
    }
    // In the computer (no file-system path) nothing is made.
    f->FileListView->Back();
    f->FileListView->SetPath("/");
    f->FileListView->Back();
    EXPECT_EQ(f->FileListView->Path().substr(0, 3), "::{");
    const int rows = f->FileListView->FolderCount();
    f->NewFolderToolButtonClick(f->NewFolderToolButton);
    EXPECT_EQ(f->FileListView->FolderCount(), rows);
    f->SetModalResult(mrCancel);
  });
  EXPECT_FALSE(DirectoryExists(videos + "/New Folder(4)"));
}

TEST_F(OpenDialogTest, ATypedNameTakesTheFiltersFirstExtensionOnlyWhenThatFileExists) {
  dialog->InitialDir = videos;
  dialog->Filter = "所有文件|*.*|AVI 视频 (*.avi;*.mpg)|*.avi;*.mpg";
  dialog->FilterIndex = 2;
  // No such file: the form stays open and says so.
  EXPECT_FALSE(Run([&](TbsOpenDlgForm* f) {
    EXPECT_EQ(f->DefaultExtension(), ".avi");
    String said;
    AnswerMessage(&said);
    Enter(f, "clip");
    EXPECT_EQ(said, "clip\nFile not found. Check the file name and try again.");
    EXPECT_EQ(f->ModalResult(), mrNone);
    said.clear();
    AnswerMessage(&said);
    dialogtest::Click(f->OpenButton);
    EXPECT_EQ(said, "clip\nFile not found. Check the file name and try again.");
    EXPECT_EQ(f->ModalResult(), mrNone);
    EXPECT_TRUE(f->FileName.empty());
  }));
  EXPECT_TRUE(Boxes().calls.empty());
  dir.Write("Videos/clip.avi", "x");
  EXPECT_TRUE(Run([&](TbsOpenDlgForm* f) { Enter(f, "clip"); }));
  EXPECT_EQ(dialog->FileName(), videos + "/clip.avi");
  EXPECT_EQ(dialog->Files()->Count(), 0);  // typed, nothing selected
  // "*.*" gives no extension; DefaultExt wins over the filter.
  dialog->FilterIndex = 1;
  Run([&](TbsOpenDlgForm* f) {
    EXPECT_EQ(f->DefaultExtension(), "");
    f->DefaultExt = "mkv";
    EXPECT_EQ(f->DefaultExtension(), ".mkv");
    f->SetModalResult(mrCancel);
  });
}

TEST_F(OpenDialogTest, MultiSelectionReturnsEveryFileAndCancelKeepsTheChoice) {
  for (const char* name : {"a.mp4", "b.mp4", "c.mp4", "d.mp4"}) dir.Write(String("Videos/") + name, "x");
  Mkdir("Videos/Sub");
  dialog->InitialDir = videos;
  dialog->MultiSelection = true;
  EXPECT_TRUE(Run([&](TbsOpenDlgForm* f) {
    EXPECT_TRUE(f->FileListView->MultiSelect());
    for (const char* name : {"a.mp4", "c.mp4", "d.mp4"}) SelectRow(f, RowOf(f, name));
    EXPECT_EQ(f->FileNameEdit->Text(), "a.mp4");  // the list reports its first selected file
    dialogtest::Click(f->OpenButton);
  }));
  EXPECT_EQ(dialog->FileName(), videos + "/a.mp4");
  ASSERT_EQ(dialog->Files()->Count(), 3);
  EXPECT_EQ(dialog->Files()->Strings(0), videos + "/a.mp4");
  EXPECT_EQ(dialog->Files()->Strings(1), videos + "/c.mp4");
  EXPECT_EQ(dialog->Files()->Strings(2), videos + "/d.mp4");
  // Cancel keeps FileName and Files, but not the filter, the size or the view style.
  dialog->Filter = "所有文件|*.*|MP4|*.mp4";
  EXPECT_FALSE(Run([&](TbsOpenDlgForm* f) {
    EXPECT_EQ(f->FileListView->Path(), videos);
    EXPECT_EQ(f->FileNameEdit->Text(), "a.mp4");
    f->FilterComboBox->SetItemIndex(1);
    f->ReportItemClick(f->ReportMenuItem);
    EXPECT_TRUE(f->ReportMenuItem->Checked());
    EXPECT_FALSE(f->ListMenuItem->Checked());
    f->SetClientWidth(520);
    f->SetClientHeight(330);
    dialogtest::Key(VK_ESCAPE);
  }));
  EXPECT_EQ(dialog->FileName(), videos + "/a.mp4");
  EXPECT_EQ(dialog->Files()->Count(), 3);
  EXPECT_EQ(dialog->FilterIndex, 2);
  EXPECT_EQ(dialog->DialogWidth, 520);
  EXPECT_EQ(dialog->DialogHeight, 330);
  EXPECT_EQ(dialog->ListViewStyle, vsReport);
  Run([&](TbsOpenDlgForm* f) {
    EXPECT_EQ(f->FilterComboBox->ItemIndex(), 1);
    EXPECT_EQ(f->FileListView->ViewStyle(), vsReport);
    EXPECT_TRUE(f->ReportMenuItem->Checked());
    EXPECT_EQ(f->ClientWidth(), 520);
    f->SetModalResult(mrCancel);
  });
}

// Up from a folder whose list needed the horizontal bar to a small one: the list takes the bar's
// place and paints it (an unpainted strip shows black on the screen).
TEST_F(OpenDialogTest, TheListPaintsThePlaceItsScrollBarLeft) {
  Mkdir("Videos/Many");
  for (int i = 0; i < 200; ++i) dir.Write("Videos/Many/clip" + std::to_string(i) + ".mp4", "x");
  dialog->InitialDir = videos + "/Many";
  Run([&](TbsOpenDlgForm* f) {
    PaintPendingWindows();
    ASSERT_TRUE(f->FLVHScrollBar->Visible());
    dialogtest::Click(f->UpToolButton);
    ProcessMessages();
    PaintPendingWindows();
    EXPECT_EQ(f->FileListView->Path(), videos);
    EXPECT_FALSE(f->FLVHScrollBar->Visible());
    const HWND lv = f->FileListView->Handle();
    RECT c{};
    GetClientRect(lv, &c);
    for (int y : {c.Bottom - 2, c.Bottom - 10, c.Bottom - 18})
      EXPECT_EQ(testkit::GrabPixel(lv, c.Right / 2, y), testkit::GrabPixel(lv, c.Right / 2, c.Bottom / 2)) << y;
    f->SetModalResult(mrCancel);
  });
}

// With a skinned frame the remembered size is the one the dialog opens at, however often it opens.
TEST_F(OpenDialogTest, ASkinnedDialogKeepsItsSizeFromOpenToOpen) {
  auto* sd = dialogtest::UserSkinData(Application->MainForm());
  dialog->SetSkinData(sd);
  dialog->SetCtrlSkinData(sd);
  dialog->InitialDir = videos;
  std::vector<std::pair<int, int>> sizes;
  for (int i = 0; i < 4; ++i) {
    Run([&](TbsOpenDlgForm* f) {
      sizes.emplace_back(f->ClientWidth(), f->ClientHeight());
      f->SetModalResult(mrCancel);
    });
    EXPECT_EQ(std::make_pair(dialog->DialogWidth, dialog->DialogHeight), sizes.back()) << "open " << i;
  }
  EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>(4, {450, 290})));
}

TEST_F(OpenDialogTest, TheStartFolderIsTheLastFilesThenInitialDirThenTheProgramsFolder) {
  Run([&](TbsOpenDlgForm* f) {
    EXPECT_EQ(IncludeTrailingPathDelimiter(f->FileListView->Path()), ExtractFilePath(ParamStr(0)));
    EXPECT_EQ(f->OpenButton->Caption(), "&Open");
    EXPECT_EQ(f->FileNameEdit->Text(), "");
    f->SetModalResult(mrCancel);
  });
  const String clips = Mkdir("Clips");
  dir.Write("Clips/x.avi", "x");
  dialog->InitialDir = videos;
  EXPECT_TRUE(Run([&](TbsOpenDlgForm* f) {
    EXPECT_EQ(f->FileListView->Path(), videos);
    f->FileListView->SetPath(clips);
    f->FileListView->SetItemIndex(RowOf(f, "x.avi"));
    EXPECT_EQ(f->FileNameEdit->Text(), "x.avi");
    dialogtest::Click(f->OpenButton);
  }));
  EXPECT_EQ(dialog->FileName(), clips + "/x.avi");
  Run([&](TbsOpenDlgForm* f) {
    EXPECT_EQ(f->FileListView->Path(), clips);
    EXPECT_EQ(f->FileNameEdit->Text(), "x.avi");
    f->SetModalResult(mrCancel);
  });
  // The last file's folder went: InitialDir.
  DeleteFile(clips + "/x.avi");
  RemoveDir(clips);
  Run([&](TbsOpenDlgForm* f) {
    EXPECT_EQ(f->FileListView->Path(), videos);
    f->SetModalResult(mrCancel);
  });
}

TEST_F(OpenDialogTest, EnterInTheNameEditFiltersByAMaskOrOpensAFolderPath) {
  dir.Write("Videos/a.mkv", "x");
  dir.Write("Videos/b.mp4", "x");
  const String films = Mkdir("Videos/Films");
  dialog->InitialDir = videos;
  Run([&](TbsOpenDlgForm* f) {
    const int filter = f->FilterComboBox->ItemIndex();
    Enter(f, "*.mkv");
    EXPECT_EQ(f->FileListView->Mask(), "*.mkv");
    EXPECT_EQ(RowOf(f, "b.mp4"), -1);
    EXPECT_NE(RowOf(f, "a.mkv"), -1);
    EXPECT_EQ(f->FilterComboBox->ItemIndex(), filter);
    Enter(f, films);
    EXPECT_EQ(f->FileListView->Path(), films);
    String said;
    AnswerMessage(&said);
    Enter(f, home + "/nonexistent/");
    EXPECT_EQ(said, home + "/nonexistent/\nFile not found. Check the file name and try again.");
    EXPECT_EQ(f->FileListView->Path(), films);
    EXPECT_EQ(f->ModalResult(), mrNone);
    f->SetModalResult(mrCancel);
  });
}

// A full path typed into the name: a file opens, a folder is shown and the name cleared (so the
// next name is taken in it), by Enter and by Open alike.
TEST_F(OpenDialogTest, TypedFullPathsOpenFilesAndShowFolders) {
  const String films = Mkdir("Videos/Films"), other = Mkdir("Other");
  dir.Write("Videos/Films/clip.avi", "x");
  dir.Write("Other/b.mp4", "x");
  dialog->InitialDir = other;
  EXPECT_TRUE(Run([&](TbsOpenDlgForm* f) { Enter(f, films + "/clip.avi"); }));
  EXPECT_EQ(dialog->FileName(), films + "/clip.avi");
  dialog->SetFileName("");
  EXPECT_TRUE(Run([&](TbsOpenDlgForm* f) {
    Enter(f, films);
    EXPECT_EQ(f->FileListView->Path(), films);
    EXPECT_EQ(f->FileNameEdit->Text(), "");
    EXPECT_EQ(f->ModalResult(), mrNone);
    Enter(f, "clip.avi");
  }));
  EXPECT_EQ(dialog->FileName(), films + "/clip.avi");
  dialog->SetFileName(other + "/b.mp4");
  EXPECT_TRUE(Run([&](TbsOpenDlgForm* f) {
    f->FileNameEdit->SetText(videos + "/");
    dialogtest::Click(f->OpenButton);
    EXPECT_EQ(f->FileListView->Path(), videos);
    EXPECT_EQ(f->FileNameEdit->Text(), "");
    EXPECT_EQ(f->ModalResult(), mrNone);
    f->FileNameEdit->SetText("Films");  // a folder in the shown one
    dialogtest::Click(f->OpenButton);
    EXPECT_EQ(f->FileListView->Path(), films);
    f->FileNameEdit->SetText("clip.avi");
    dialogtest::Click(f->OpenButton);
  }));
  EXPECT_EQ(dialog->FileName(), films + "/clip.avi");
}

TEST_F(OpenDialogTest, EnterInTheListOpensAFolderOrChoosesAFile) {
  const String films = Mkdir("Videos/Films");
  dir.Write("Videos/Films/a.mp4", "x");
  dialog->InitialDir = videos;
  EXPECT_TRUE(Run([&](TbsOpenDlgForm* f) {
    int changes = 0;
    f->OnFolderChange = [&](TObject* sender) { changes += sender == f; };
    f->FileListView->SetFocus();
    f->FileListView->SetItemIndex(RowOf(f, "Films"));
    dialogtest::Key(VK_RETURN);
    EXPECT_EQ(f->FileListView->Path(), films);
    EXPECT_EQ(f->ModalResult(), mrNone);
    EXPECT_GT(changes, 0);
    f->FileListView->SetItemIndex(RowOf(f, "a.mp4"));
    dialogtest::Key(VK_RETURN);
  }));
  EXPECT_EQ(dialog->FileName(), films + "/a.mp4");
  ASSERT_EQ(dialog->Files()->Count(), 1);
}

// An exception inside Execute (here the mask error of a filter whose mask does not parse, raised
// while the form is set up) frees the dialog's form, still reports the close, and passes on.
TEST_F(OpenDialogTest, AnExceptionInsideExecuteFreesTheFormAndPassesOn) {
  int closes = 0;
  dialog->OnClose = [&](TObject*) { ++closes; };
  dialog->Filter = "Broken (*.[)|*.[";
  dir.Write("Videos/a.mp4", "x");  // a name to match the mask against
  dialog->InitialDir = videos;
  const int forms = Screen->FormCount();
  EXPECT_THROW(Run([](TbsOpenDlgForm*) { ADD_FAILURE() << "the dialog opened"; }), pl::EMaskException);
  EXPECT_EQ(dialog->DialogForm(), nullptr);
  EXPECT_EQ(Screen->FormCount(), forms);
  EXPECT_EQ(closes, 1);
}

TEST_F(OpenDialogTest, ASkinWithResourceStringsGivesEveryTextAMissingKeyAnEmptyOne) {
  auto* sd = TComponent::Create<TbsSkinData>(Application->MainForm());
  auto* strings = TComponent::Create<TbsResourceStrData>(Application->MainForm());
  TStringList lines;
  lines.Add("MSG_BTN_OPEN=打开(&O)");
  lines.Add("MSG_FILENAME=文件名:");
  strings->SetResStrings(&lines);
  sd->SetResourceStrData(strings);
  dialog->SetCtrlSkinData(sd);
  Run([&](TbsOpenDlgForm* f) {
    EXPECT_EQ(f->OpenButton->Caption(), "打开(&O)");
    EXPECT_EQ(f->OpenFileLabel->Caption(), "文件名:");
    EXPECT_EQ(f->CancelButton->Caption(), "");
    EXPECT_EQ(f->BackToolButton->Hint(), "");
    f->SetModalResult(mrCancel);
  });
}

}  // namespace
