// The shell folder combo box: the items of the default root, the path down to a nested folder
// with the current one selected, following a linked list view both ways, and root texts.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/sys/Environment.h"
#include "platform/testkit/ShellFakes.h"
#include "skin/shell/bsShellComboBox.h"
#include "skin/shell/bsShellListView.h"
#include "skin/shell/tests/ShellViewFixture.h"

using namespace pl;
using namespace skin;
using shellviewtest::ShellViewTest;

namespace {

struct Row {
  String caption;
  int indent;
  bool operator==(const Row& o) const { return caption == o.caption && indent == o.indent; }
};
void PrintTo(const Row& r, std::ostream* os) { *os << "{" << r.caption << ", " << r.indent << "}"; }

class ShellComboBox : public ShellViewTest {
 protected:
  void SetUp() override {
    ShellViewTest::SetUp();
    ForceDirectories(dir.Path("Desktop/Projects"));
    env = std::make_unique<ScopedEnvironment>(ScopedEnvironment::Overrides{
        {"HOME", dir.Path()}, {"XDG_DESKTOP_DIR", dir.Path("Desktop")}, {"XDG_CONFIG_HOME", dir.Path(".config")}});
    TVolumeInfo root;
    root.MountPath = "/";
    volumes = std::make_unique<testkit::ScopedVolumes>(std::vector<TVolumeInfo>{root});
    combo = TComponent::Create<TbsSkinShellComboBox>(form);
    combo->SetBounds(10, 10, 300, 24);
    combo->SetParent(form);
  }
  void TearDown() override {
    delete form;  // the views go before the environment they read
    form = nullptr;
    volumes.reset();
    env.reset();
    ShellViewTest::TearDown();
  }
  std::vector<Row> Rows() {
    std::vector<Row> rows;
    for (int i = 0; i < combo->ItemsEx()->Count(); ++i)
      rows.push_back({combo->ItemsEx()->Items(i)->Caption, combo->ItemsEx()->Items(i)->Indent});
    return rows;
  }
  int IndexOf(const String& caption) {
    for (int i = 0; i < combo->ItemsEx()->Count(); ++i)
      if (combo->ItemsEx()->Items(i)->Caption == caption) return i;
    return -1;
  }
  std::unique_ptr<ScopedEnvironment> env;
  std::unique_ptr<testkit::ScopedVolumes> volumes;
  TbsSkinShellComboBox* combo = nullptr;
};

TEST_F(ShellComboBox, TheDesktopItsFoldersAndTheComputersVolumes) {
  ASSERT_TRUE(combo->HandleAllocated());
  const std::vector<Row> rows = Rows();
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(0, rows[0].indent);
  EXPECT_EQ(0, combo->ItemIndex());
  const int computer = IndexOf("Computer");
  ASSERT_GT(computer, 0);
  EXPECT_EQ(1, rows[static_cast<size_t>(computer)].indent);
  EXPECT_EQ((Row{"File System", 2}), rows[static_cast<size_t>(computer) + 1]);
  EXPECT_EQ((Row{"Projects", 1}), rows.back());  // the desktop folder's own folders
  for (const Row& r : rows) EXPECT_LE(r.indent, 2) << r.caption;
  EXPECT_EQ(static_cast<int>(rows.size()), combo->Items()->Count());
}

TEST_F(ShellComboBox, FollowsTheListIntoANestedFolderAndSelectsIt) {
  ForceDirectories(dir.Path("Alpha/inner"));
  auto* list = TComponent::Create<TbsSkinFileListView>(form);
  list->SetBounds(10, 40, 300, 200);
  list->SetParent(form);
  list->SetShellComboBox(combo);
  EXPECT_EQ(list, combo->ShellListView());
  list->SetPath(dir.Path("Alpha/inner"));
  // Below the root volume: every folder of the path, one level deeper each, the last selected.
  std::vector<Row> expected{{"File System", 2}};
  const String path = dir.Path("Alpha/inner");
  int indent = 3;
  std::size_t start = 1;
  for (std::size_t slash; (slash = path.find('/', start)) != std::string::npos; start = slash + 1)
    expected.push_back({path.substr(start, slash - start), indent++});
  expected.push_back({"inner", indent});
  const int fs = IndexOf("File System");
  ASSERT_GE(fs, 0);
  const std::vector<Row> rows = Rows();
  ASSERT_GE(rows.size(), fs + expected.size());
  EXPECT_EQ(expected, std::vector<Row>(rows.begin() + fs, rows.begin() + fs + static_cast<int>(expected.size())));
  EXPECT_EQ(fs + static_cast<int>(expected.size()) - 1, combo->ItemIndex());
  EXPECT_EQ(path, combo->Path());
  // Choosing the desktop moves the list; the items keep the old path until the list moves on.
  const std::size_t count = rows.size();
  combo->SetItemIndex(0);
  EXPECT_EQ(0, PIDLItemCount(list->RootFolder()->AbsoluteID()));
  EXPECT_EQ(count, Rows().size());
  // Moving the list by itself rebuilds the path.
  list->SetPath(dir.Path("Alpha"));
  EXPECT_EQ("Alpha", combo->ItemsEx()->Items(combo->ItemIndex())->Caption);
  EXPECT_EQ(count - 1, Rows().size());
}

TEST_F(ShellComboBox, RootTextsPathsAndErrors) {
  combo->SetRoot("RFDESKTOP");  // the same root in other letters: nothing happens
  EXPECT_EQ("rfDesktop", combo->Root());
  combo->SetRoot(dir.Path());
  std::vector<Row> rows = Rows();
  EXPECT_EQ(0, rows[0].indent);
  EXPECT_EQ((Row{"Alpha", 1}), rows[1]);
  EXPECT_EQ((Row{"beta", 1}), rows[2]);
  EXPECT_EQ((Row{"Desktop", 1}), rows[3]);
  EXPECT_EQ(-1, IndexOf("Computer"));
  combo->SetRoot("rfdesktop");  // the desktop, but the computer section needs the exact text
  EXPECT_EQ(-1, IndexOf("File System"));
  EXPECT_NE(-1, IndexOf("Computer"));
  EXPECT_THROW(combo->SetRoot(dir.Path("missing")), Exception);
  EXPECT_EQ("rfdesktop", combo->Root());
  EXPECT_THROW(combo->SetPath(dir.Path("missing")), EInvalidPath);
  combo->SetObjectTypes({otFolders, otNonFolders});
  EXPECT_EQ(-1, IndexOf("README"));  // the desktop folder holds no files
  combo->SetRoot(dir.Path());
  EXPECT_NE(-1, IndexOf("README"));
}

}  // namespace
