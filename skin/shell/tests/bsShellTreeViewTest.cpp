#include "skin/shell/bsShellTreeView.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/stdctrls/CommCtrl.h"
#include "skin/shell/bsShellComboBox.h"
#include "skin/shell/bsShellListView.h"
#include "skin/shell/tests/ShellTreeFixture.h"

using namespace pl;
using namespace skin;

namespace {

class ShellTreeViewTest : public shellview::ShellViewTest {
 protected:
  TbsSkinDirTreeView* MakeTree() {
    TForm* form = ShownForm();
    auto* tree = TComponent::Create<TbsSkinDirTreeView>(form);
    tree->SetBounds(0, 0, 380, 260);
    tree->SetParent(form);
    tree->HandleNeeded();
    return tree;
  }
  static std::vector<String> Texts(TTreeNode* parent) {
    std::vector<String> texts;
    for (int i = 0; i < parent->Count(); ++i) texts.push_back(parent->Item(i)->Text());
    return texts;
  }
  static TTreeNode* Child(TTreeNode* parent, const String& text) {
    for (int i = 0; i < parent->Count(); ++i)
      if (parent->Item(i)->Text() == text) return parent->Item(i);
    return nullptr;
  }
};

TEST_F(ShellTreeViewTest, TheDesktopIsTheOnlyTopNodeExpandedOneLevelInTheShellsOrder) {
  dir.Write("Desktop/notes.txt", "x");
  Mkdir("Desktop/Clips");
  TbsSkinDirTreeView* tree = MakeTree();
  EXPECT_FALSE(tree->ShowRoot());
  EXPECT_TRUE(tree->RightClickSelect());
  ASSERT_NE(tree->Items()->GetFirstNode(), nullptr);
  TTreeNode* top = tree->Items()->GetFirstNode();
  EXPECT_EQ(top->getNextSibling(), nullptr);
  EXPECT_EQ(top->Text(), "Desktop");
  EXPECT_TRUE(top->Expanded());
  EXPECT_EQ(tree->Selected(), top);
  // Folders only, in the shell's order (virtual ones, then junctions, then folders); the child
  // nodes are not filled.
  EXPECT_EQ(Texts(top), (std::vector<String>{"Computer", "Trash", "Network", "Home", "Clips"}));
  EXPECT_EQ(Child(top, "Computer")->Count(), 0);
  EXPECT_TRUE(Child(top, "Computer")->HasChildren());
  EXPECT_GT(top->ImageIndex(), 0);
  EXPECT_EQ(tree->Path(), home + "/Desktop");
}

TEST_F(ShellTreeViewTest, PathSelectsTheFolderThroughItsAncestorsAndABadPathRaises) {
  const String target = Mkdir("Videos/Holiday");
  TbsSkinDirTreeView* tree = MakeTree();
  int changes = 0;
  tree->OnChange = [&](TObject*, TTreeNode*) { ++changes; };
  tree->SetPath(target);
  ASSERT_NE(tree->Selected(), nullptr);
  EXPECT_EQ(tree->Selected()->Text(), "Holiday");
  EXPECT_EQ(tree->Path(), target);
  EXPECT_GT(changes, 0);
  // Desktop → Computer → File System → … → Videos → Holiday, each expanded on the way.
  std::vector<String> chain;
  for (TTreeNode* n = tree->Selected(); n; n = n->Parent()) chain.insert(chain.begin(), n->Text());
  ASSERT_GE(chain.size(), 4u);
  EXPECT_EQ(chain[0], "Desktop");
  EXPECT_EQ(chain[1], "Computer");
  EXPECT_EQ(chain[2], "File System");
  EXPECT_EQ(chain.back(), "Holiday");
  for (TTreeNode* n = tree->Selected()->Parent(); n; n = n->Parent()) EXPECT_TRUE(n->Expanded()) << n->Text();
  // Holiday has no sub-folders: the expansion took its button away.
  EXPECT_FALSE(tree->Selected()->HasChildren());
  EXPECT_EQ(testkit::MessageOf<EInvalidPath>([&] { tree->SetPath(home + "/no/such"); }),
            "Error setting path: \"" + home + "/no/such\"");
  EXPECT_EQ(tree->Path(), target);
}

TEST_F(ShellTreeViewTest, ARootThatNamesNoFolderRaisesAndTheOldTreeStays) {
  const String root = Mkdir("Media");
  Mkdir("Media/Films");
  TbsSkinDirTreeView* tree = MakeTree();
  tree->SetRoot(root);
  TTreeNode* top = tree->Items()->GetFirstNode();
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->Text(), "Media");
  EXPECT_EQ(Texts(top), (std::vector<String>{"Films"}));
  EXPECT_EQ(testkit::MessageOf<Exception>([&] { tree->SetRoot("/no/such"); }),
            "Error setting path: \"/no/such\"");
  EXPECT_EQ(tree->Root(), root);
  ASSERT_NE(tree->Items()->GetFirstNode(), nullptr);
  EXPECT_EQ(tree->Items()->GetFirstNode()->Text(), "Media");
  // A root folder name ignores case; it is the same root then.
  tree->SetRoot("rfMyComputer");
  tree->SetRoot("RFMYCOMPUTER");
  EXPECT_EQ(tree->Root(), "rfMyComputer");
  EXPECT_EQ(tree->Items()->GetFirstNode()->Text(), "Computer");
}

TEST_F(ShellTreeViewTest, RefreshShowsNewFoldersAndKeepsWhatWasOpenAndSelected) {
  const String videos = Mkdir("Videos");
  Mkdir("Videos/A/Inner");
  Mkdir("Videos/B");
  TbsSkinDirTreeView* tree = MakeTree();
  tree->SetPath(videos + "/A/Inner");
  TTreeNode* videosNode = tree->Selected()->Parent()->Parent();
  ASSERT_EQ(videosNode->Text(), "Videos");
  Mkdir("Videos/C");
  tree->Refresh(videosNode);
  videosNode = tree->Selected()->Parent()->Parent();
  EXPECT_EQ(videosNode->Text(), "Videos");
  EXPECT_EQ(Texts(videosNode), (std::vector<String>{"A", "B", "C"}));
  EXPECT_TRUE(Child(videosNode, "A")->Expanded());
  EXPECT_FALSE(Child(videosNode, "B")->Expanded());
  EXPECT_EQ(tree->Path(), videos + "/A/Inner");
}

TEST_F(ShellTreeViewTest, RenamingALabelRenamesTheFolderAndNeverReplacesAnother) {
  const String videos = Mkdir("Videos");
  Mkdir("Videos/Old");
  Mkdir("Videos/Taken");
  TbsSkinDirTreeView* tree = MakeTree();
  tree->SetPath(videos + "/Old");
  TTreeNode* node = tree->Selected();
  auto endEdit = [&](TTreeNode* n, const String& text) {
    ASSERT_TRUE(n->EditText());
    HWND edit = HWND(SendMessage(tree->Handle(), TVM_GETEDITCONTROL));
    ASSERT_TRUE(edit);
    SetWindowText(edit, text);
    n->EndEdit(false);
    ProcessMessages();
  };
  endEdit(node, "Taken");
  ASSERT_EQ(Boxes().calls.size(), 1u);
  EXPECT_EQ(Boxes().calls[0].Text, "Rename to Taken failed.");
  EXPECT_TRUE(DirectoryExists(videos + "/Old"));
  EXPECT_EQ(tree->Selected()->Text(), "Old");
  endEdit(tree->Selected(), "New");
  EXPECT_TRUE(DirectoryExists(videos + "/New"));
  EXPECT_FALSE(DirectoryExists(videos + "/Old"));
  TTreeNode* videosNode = tree->Items()->GetFirstNode();
  while (videosNode && videosNode->Text() != "Videos") videosNode = videosNode->GetNext();
  ASSERT_NE(videosNode, nullptr);
  EXPECT_EQ(Texts(videosNode), (std::vector<String>{"New", "Taken"}));
}

TEST_F(ShellTreeViewTest, WithFilesShownExpandingAFileOpensItInsteadOfFillingIt) {
  const String clips = Mkdir("Clips");
  dir.Write("Clips/a.mp4", "x");
  TbsSkinDirTreeView* tree = MakeTree();
  tree->SetObjectTypes({otFolders, otNonFolders});
  tree->SetPath(clips);
  TTreeNode* clipsNode = tree->Selected();
  EXPECT_EQ(Texts(clipsNode), (std::vector<String>{"a.mp4"}));
  TTreeNode* file = clipsNode->Item(0);
  EXPECT_FALSE(file->HasChildren());
  // A file node that claims children (as an archive may) is opened, not filled.
  file->SetHasChildren(true);
  file->Expand(false);
  EXPECT_EQ(file->Count(), 0);
  EXPECT_FALSE(file->HasChildren());
  ASSERT_EQ(fakes.opener.opened.size(), 1u);
  EXPECT_NE(fakes.opener.opened[0].find("a.mp4"), String::npos);
  // A file's node hands its folder to the linked views: the selection is the file's own path.
  tree->SetSelected(file);
  EXPECT_EQ(tree->Path(), clips + "/a.mp4");
}

TEST_F(ShellTreeViewTest, ExpandMyComputerSelectsTheComputerWithItsVolumes) {
  TbsSkinDirTreeView* tree = MakeTree();
  tree->ExpandMyComputer();
  ASSERT_NE(tree->Selected(), nullptr);
  EXPECT_EQ(tree->Selected()->Text(), "Computer");
  EXPECT_TRUE(tree->Selected()->Expanded());
  EXPECT_EQ(Texts(tree->Selected()), (std::vector<String>{"File System", "USB Stick"}));
  EXPECT_EQ(tree->Path().substr(0, 3), "::{");
}

TEST_F(ShellTreeViewTest, AddFolderCanDropNodesAndTheWatcherFollowsTheSelection) {
  Mkdir("Desktop/Keep");
  Mkdir("Desktop/Drop");
  TForm* form = ShownForm();
  auto* tree = TComponent::Create<TbsSkinDirTreeView>(form);
  tree->OnAddFolder = [](TObject*, TbsShellFolder* folder, bool& canAdd) {
    canAdd = folder->DisplayName() != "Drop";
  };
  tree->SetBounds(0, 0, 380, 260);
  tree->SetParent(form);
  tree->HandleNeeded();
  TTreeNode* top = tree->Items()->GetFirstNode();
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(Child(top, "Drop"), nullptr);
  ASSERT_NE(Child(top, "Keep"), nullptr);
  tree->SetAutoRefresh(true);
  ASSERT_NE(tree->Notifier(), nullptr);
  EXPECT_FALSE(tree->Notifier()->WatchSubTree());
  tree->SetSelected(Child(top, "Keep"));
  EXPECT_EQ(tree->Notifier()->Root(), home + "/Desktop/Keep");
  tree->SetAutoRefresh(false);
  EXPECT_EQ(tree->Notifier(), nullptr);
}

TEST_F(ShellTreeViewTest, TheTreeTheListAndTheComboBoxFollowOneAnother) {
  const String videos = Mkdir("Videos");
  Mkdir("Videos/Films");
  dir.Write("Videos/Films/a.mp4", "x");
  TbsSkinDirTreeView* tree = MakeTree();
  TCustomForm* form = GetParentForm(tree);
  tree->SetBounds(0, 0, 150, 260);
  auto* list = TComponent::Create<TbsSkinFileListView>(form);
  list->SetBounds(150, 30, 230, 230);
  list->SetParent(form);
  auto* combo = TComponent::Create<TbsSkinShellComboBox>(form);
  combo->SetBounds(150, 0, 230, 24);
  combo->SetParent(form);
  tree->SetShellListView(list);
  tree->SetShellComboBox(combo);
  EXPECT_EQ(list->ShellTreeView(), static_cast<IbsShellTreeView*>(tree));
  EXPECT_EQ(combo->ShellTreeView(), static_cast<IbsShellTreeView*>(tree));
  // The tree moves the list and the combo box …
  tree->SetPath(videos);
  EXPECT_EQ(list->Path(), videos);
  EXPECT_EQ(combo->Path(), videos);
  // … the list moves the tree …
  list->SetPath(videos + "/Films");
  EXPECT_EQ(tree->Path(), videos + "/Films");
  EXPECT_EQ(combo->Path(), videos + "/Films");
  list->Back();
  EXPECT_EQ(tree->Path(), videos);
  // … and a new root reaches the list; an unlinked list is left alone.
  tree->SetRoot(videos);
  EXPECT_EQ(list->Root(), videos);
  tree->SetShellListView(nullptr);
  EXPECT_EQ(list->ShellTreeView(), nullptr);
  EXPECT_EQ(tree->ShellListView(), nullptr);
  delete combo;
  EXPECT_EQ(tree->ShellComboBox(), nullptr);
}

}  // namespace
