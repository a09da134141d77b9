// The file and folder controls: path routines, the filter combo box, the directory and file list
// boxes and the drive combo box, chained.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gfx/Graphics.h"
#include "platform/testkit/ShellFakes.h"
#include "skin/shell/bsSkinFileCtrls.h"
#include "skin/shell/tests/ShellViewFixture.h"

using namespace pl;
using namespace skin;
using shellviewtest::ShellViewTest;

namespace {

std::vector<String> Lines(TStrings* S) {
  std::vector<String> v;
  for (int i = 0; i < S->Count(); ++i) v.push_back(S->Strings(i));
  return v;
}
using Texts = std::vector<String>;

TEST(FilePaths, RoutinesOnLinuxPaths) {
  EXPECT_EQ("/a/b", JoinPathAndName("/a", "b"));
  EXPECT_EQ("/b", JoinPathAndName("/", "b"));
  EXPECT_EQ(3, CountSeparators("/a/b/c"));
  TBitmap b;
  TCanvas* c = b.Canvas();
  const String full = "/usr/share/doc/file.txt";
  const Texts expected = {"/.../share/doc/file.txt", "/.../doc/file.txt", "/.../file.txt", ".../file.txt",
                          "file.txt"};
  for (const String& e : expected) EXPECT_EQ(e, ShortenPathToWidth(full, c, c->TextWidth(e))) << e;
  EXPECT_EQ("file.txt", ShortenPathToWidth(full, c, 0));
  EXPECT_EQ(full, ShortenPathToWidth(full, c, 10000));
}

class FileCtrls : public ShellViewTest {};

TEST_F(FileCtrls, ExistingDirectoryIsTrueOnlyForFolders) {
  EXPECT_TRUE(IsExistingDirectory(dir.Path("Alpha")));
  EXPECT_FALSE(IsExistingDirectory(dir.Path("README")));
  EXPECT_FALSE(IsExistingDirectory(dir.Path("missing")));
  EXPECT_FALSE(IsExistingDirectory(""));
}

TEST_F(FileCtrls, FilterItemsAndTheMaskTheyHandOn) {
  auto* filter = TComponent::Create<TbsSkinFilterComboBox>(form);
  filter->SetParent(form);
  EXPECT_EQ((Texts{"All files (*.*)"}), Lines(filter->Items()));
  EXPECT_EQ("*.*", filter->Mask());
  auto* files = TComponent::Create<TbsSkinFileListBox>(form);
  files->SetParent(form);
  files->SetDirectory(dir.Path());
  filter->SetFileList(files);
  filter->SetFilter("Video|*.avi;*.mp4|Audio|*.mp3|Trailing");
  EXPECT_EQ((Texts{"Video", "Audio"}), Lines(filter->Items()));
  EXPECT_EQ((Texts{"*.avi;*.mp4", "*.mp3"}), Lines(filter->MaskList()));
  EXPECT_EQ("*.avi;*.mp4", files->Mask());
  // Both parts in one sorted list.
  EXPECT_EQ((Texts{"CLIP.AVI", "clip2.avi", "movie.mp4"}), Lines(files->Items()));
  filter->SetItemIndex(-1);
  EXPECT_EQ("*.mp3", filter->Mask());  // no choice: the last type is chosen
  EXPECT_EQ(1, filter->ItemIndex());
  EXPECT_EQ("*.mp3", files->Mask());
  filter->SetFilter("");
  EXPECT_EQ("*.*", filter->Mask());
}

TEST_F(FileCtrls, DirectoryListShowsThePathAndTheSubFolders) {
  ForceDirectories(dir.Path("Alpha/inner/deep"));
  ForceDirectories(dir.Path("Alpha/inner/Zeta"));
  ForceDirectories(dir.Path("Alpha/inner/élan"));
  auto* dirs = TComponent::Create<TbsSkinDirectoryListBox>(form);
  dirs->SetParent(form);
  auto* files = TComponent::Create<TbsSkinFileListBox>(form);
  files->SetParent(form);
  dirs->SetFileList(files);
  int changes = 0;
  dirs->OnChange = [&](TObject*) { ++changes; };
  dirs->SetDirectory(dir.Path("Alpha/inner"));
  EXPECT_EQ(1, changes);
  EXPECT_EQ(dir.Path("Alpha/inner"), files->Directory());
  Texts expected{"/"};
  const String path = dir.Path("Alpha/inner");
  std::size_t start = 1;
  for (std::size_t slash; (slash = path.find('/', start)) != std::string::npos; start = slash + 1)
    expected.push_back(path.substr(start, slash - start));
  expected.push_back("inner");
  const int current = static_cast<int>(expected.size()) - 1;
  for (const char* s : {"deep", "Zeta", "élan"}) expected.push_back(s);
  EXPECT_EQ(expected, Lines(dirs->Items()));
  EXPECT_EQ(current, dirs->ItemIndex());
  EXPECT_EQ(1, dirs->ItemKind(current));
  EXPECT_EQ(dir.Path("Alpha"), dirs->GetItemPath(current - 1));
  EXPECT_EQ(dir.Path("Alpha/inner/élan"), dirs->GetItemPath(current + 3));
  EXPECT_EQ("/", dirs->GetItemPath(0));
  EXPECT_EQ("", dirs->GetItemPath(99));
  // Opening a sub-folder, and a folder that does not exist.
  dirs->SetItemIndex(current + 1);
  dirs->OpenCurrent();
  EXPECT_EQ(dir.Path("Alpha/inner/deep"), dirs->Directory());
  EXPECT_THROW(dirs->SetDirectory(dir.Path("missing")), EInOutError);
  EXPECT_EQ(dir.Path("Alpha/inner/deep"), dirs->Directory());
  dirs->SetDirectory("/");
  EXPECT_EQ("/", dirs->Items()->Strings(dirs->ItemIndex()));
}

TEST_F(FileCtrls, FileListAppliesMasksFoldersAndNames) {
  auto* files = TComponent::Create<TbsSkinFileListBox>(form);
  files->SetParent(form);
  TEdit* edit = TComponent::Create<TEdit>(form);
  edit->SetParent(form);
  files->SetFileEdit(edit);
  files->ApplyFilePath(dir.Path());
  EXPECT_EQ((Texts{"CLIP.AVI", "clip2.avi", "movie.mp4", "README"}), Lines(files->Items()));
  files->SetFileType({bsftNormal, bsftDirectory});
  EXPECT_EQ((Texts{"[..]", "[.]", "[Alpha]", "[beta]", "CLIP.AVI", "clip2.avi", "movie.mp4", "README"}),
            Lines(files->Items()));
  files->SetFileType({bsftNormal});
  files->ApplyFilePath("*.mp4");  // a bare mask changes only the mask
  EXPECT_EQ("*.mp4", files->Mask());
  EXPECT_EQ(dir.Path(), files->Directory());
  EXPECT_EQ("*.mp4", edit->Text());
  files->ApplyFilePath("*.*");
  files->ApplyFilePath("clip2.avi");  // a name selects the file
  EXPECT_EQ(dir.Path("clip2.avi"), files->GetFileName());
  EXPECT_EQ("clip2.avi", edit->Text());
  dir.Write("Alpha/inside.txt", "x");
  files->ApplyFilePath("Alpha");  // a folder moves there
  EXPECT_EQ(dir.Path("Alpha"), files->Directory());
  EXPECT_EQ((Texts{"inside.txt"}), Lines(files->Items()));
  EXPECT_THROW(files->ApplyFilePath(dir.Path("missing/x.avi")), EInOutError);
  EXPECT_EQ(dir.Path("Alpha"), files->Directory());
}

TEST_F(FileCtrls, DriveComboListsTheVolumesAndMovesTheDirectoryList) {
  TVolumeInfo root;
  root.MountPath = "/";
  root.Label = "System";
  TVolumeInfo stick;
  stick.MountPath = dir.Path("beta");
  stick.Label = "Stick";
  stick.DriveType = dtRemovable;
  testkit::ScopedVolumes volumes({root, stick});
  auto* drives = TComponent::Create<TbsSkinDriveComboBox>(form);
  drives->SetParent(form);
  EXPECT_EQ((Texts{"/ [system]", dir.Path("beta")}), Lines(drives->Items()));
  drives->SetTextCase(tcUpperCase);
  EXPECT_EQ("/ [SYSTEM]", drives->Items()->Strings(0));
  auto* dirs = TComponent::Create<TbsSkinDirectoryListBox>(form);
  dirs->SetParent(form);
  drives->SetDirList(dirs);
  dirs->SetDirectory(dir.Path("Alpha"));
  drives->SetItemIndex(1);  // choosing the stick moves the list there
  EXPECT_EQ(dir.Path("beta"), drives->Drive());
  EXPECT_EQ(dir.Path("beta"), dirs->Directory());
  dirs->SetDirectory(dir.Path("Alpha"));  // and a folder elsewhere moves the combo box
  EXPECT_EQ("/", drives->Drive());
  EXPECT_EQ(0, drives->ItemIndex());
  delete drives;
  delete dirs;
}

}  // namespace
