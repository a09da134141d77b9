// The shell folder list view: masks, filling and order, navigation, column sorts, renaming,
// type-to-find and auto refresh.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/core/Lists.h"
#include "platform/stdctrls/CommCtrl.h"
#include "platform/testkit/ShellFakes.h"
#include "platform/testkit/Testkit.h"
#include "platform/win/MessageLoop.h"
#include "skin/shell/bsShellListView.h"
#include "skin/shell/tests/ShellViewFixture.h"

using namespace pl;
using namespace skin;
using shellviewtest::ShellViewTest;

namespace {

TEST(ShellMask, PatternsOfAMask) {
  const struct {
    const char* mask;
    const char* name;
    bool shown;
  } cases[] = {
      {"*.avi", "CLIP.AVI", true},       {"*.avi", "clip.Avi", true},     {"*.avi", "clip.mp4", false},
      {"*.*|*.*", "a.b", true},          {"*.*|*.*", "README", false},    {"*", "README", true},
      {"", "a.avi", false},              {"*.mp4;*.avi", "x.avi", true},  {"*.mp4|*.avi", "x.mkv", false},
      {"README", "README", false},  // a pattern without a dot matches nothing but "*"
      {"*.avi;", "x.avi", true},         {"clip?.avi", "clip2.avi", true},
  };
  for (const auto& c : cases) EXPECT_EQ(c.shown, ShellMaskMatches(c.mask, c.name)) << c.mask << " " << c.name;
  EXPECT_THROW(ShellMaskMatches("*.[a-", "x.a"), EMaskException);
}

class ShellListView : public ShellViewTest {
 protected:
  void SetUp() override {
    ShellViewTest::SetUp();
    view = TComponent::Create<TbsSkinFileListView>(form);
    view->SetBounds(0, 0, 600, 400);
    view->SetParent(form);
    view->SetRoot(dir.Path());
  }
  std::vector<String> Names() {
    std::vector<String> names;
    for (int i = 0; i < view->FolderCount(); ++i) names.push_back(view->GetFolder(i)->DisplayName());
    return names;
  }
  int RowOf(const String& name) {
    for (int i = 0; i < view->FolderCount(); ++i)
      if (view->GetFolder(i)->DisplayName() == name) return i;
    return -1;
  }
  TbsSkinFileListView* view = nullptr;
};

using NameList = std::vector<String>;

TEST_F(ShellListView, FoldersFirstThenTheFilesTheMaskPasses) {
  ASSERT_TRUE(view->HandleAllocated());
  EXPECT_EQ(dir.Path(), view->Path());
  EXPECT_EQ((NameList{"Alpha", "beta", "clip2.avi", "CLIP.AVI", "movie.mp4"}), Names());
  EXPECT_EQ(5, static_cast<int>(SendMessage(view->Handle(), LVM_GETITEMCOUNT)));
  view->SetMask("*");
  EXPECT_EQ((NameList{"Alpha", "beta", "clip2.avi", "CLIP.AVI", "movie.mp4", "README"}), Names());
  view->SetMask("*.avi");
  EXPECT_EQ((NameList{"Alpha", "beta", "clip2.avi", "CLIP.AVI"}), Names());
  view->SetMask("");
  EXPECT_EQ((NameList{"Alpha", "beta"}), Names());
  // The window asks the rows for their texts.
  LVITEM it;
  it.mask = LVIF_TEXT;
  it.iItem = 1;
  SendMessage(view->Handle(), LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&it));
  EXPECT_EQ("beta", it.pszText);
}

TEST_F(ShellListView, AMaskThatDoesNotParseRaisesAndTheViewKeepsWorking) {
  view->SetMask("*.avi");
  EXPECT_THROW(view->SetMask("*.[a-"), EMaskException);
  EXPECT_EQ("*.avi", view->Mask());
  EXPECT_EQ((NameList{"Alpha", "beta", "clip2.avi", "CLIP.AVI"}), Names());
  dir.Write("new.avi", "x");
  view->Refresh();
  EXPECT_EQ((NameList{"Alpha", "beta", "clip2.avi", "CLIP.AVI", "new.avi"}), Names());
  EXPECT_EQ(Screen->Cursor(), crDefault);
}

TEST_F(ShellListView, NavigatesIntoFoldersBackAndRefreshKeepsTheRow) {
  int changes = 0;
  view->OnPathChanged = [&](TObject*) { ++changes; };
  view->SetItemIndex(RowOf("Alpha"));
  WORD enter = VK_RETURN;
  view->Perform(WM_KEYDOWN, enter, 0);
  EXPECT_EQ(dir.Path("Alpha"), view->Path());
  EXPECT_EQ(1, changes);
  EXPECT_EQ(0, view->FolderCount());
  view->Perform(WM_KEYDOWN, VK_BACK, 0);
  EXPECT_EQ(dir.Path(), view->Path());
  EXPECT_EQ(2, changes);
  view->SetItemIndex(4);
  view->Perform(WM_KEYDOWN, VK_F5, 0);
  EXPECT_EQ(4, view->ItemIndex());
  EXPECT_EQ(dir.Path("movie.mp4"), view->GetSelectedFile());
  auto files = std::make_unique<TStringList>();
  view->GetSelectedFiles(files.get());
  EXPECT_EQ(1, files->Count());
  view->SetItemIndex(0);
  EXPECT_EQ("", view->GetSelectedFile());  // a folder
  EXPECT_THROW(view->SetPath(dir.Path("missing")), EInvalidPath);
  EXPECT_EQ(dir.Path(), view->Path());
}

// In the list view a row of the partly shown last column scrolls into view when pressed; the click
// picks that row and a double click opens it, not the row the scroll brought under the pointer.
TEST_F(ShellListView, ARowOfAPartlyShownColumnIsTheOneClickedAndOpened) {
  for (int i = 0; i < 40; ++i) ForceDirectories(dir.Path("many/f" + std::string(i < 10 ? "0" : "") + std::to_string(i)));
  view->SetBounds(0, 0, 170, 160);
  view->SetViewStyle(vsList);
  view->SetRoot(dir.Path("many"));
  ProcessMessages();
  RECT client{};
  GetClientRect(view->Handle(), &client);
  // The first row whose cell starts inside the client area and ends outside it.
  int row = -1;
  RECT cell{};
  for (int i = 0; i < view->FolderCount() && row < 0; ++i) {
    RECT r{};
    r.Left = LVIR_BOUNDS;
    SendMessage(view->Handle(), LVM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
    if (r.Left < client.Right - 8 && r.Right > client.Right) row = i, cell = r;
  }
  ASSERT_GE(row, 0) << "no partly shown column";
  const String name = view->GetFolder(row)->DisplayName();
  const TPoint at = view->ClientToScreen({cell.Left + 4, (cell.Top + cell.Bottom) / 2});
  testkit::Click({at.X, at.Y});
  ProcessMessages();
  EXPECT_EQ(view->ItemIndex(), row);
  EXPECT_EQ(view->GetFolder(view->ItemIndex())->DisplayName(), name);
  // Scroll back so the double click's first press scrolls again.
  view->SetRoot(dir.Path("many"));
  ProcessMessages();
  testkit::DoubleClick({at.X, at.Y});
  ProcessMessages();
  EXPECT_EQ(view->Path(), dir.Path("many/" + name));
}

TEST_F(ShellListView, BackAtTheDesktopStaysThere) {
  view->SetRoot("rfDesktop");
  ASSERT_TRUE(view->RootFolder());
  EXPECT_EQ(0, PIDLItemCount(view->RootFolder()->AbsoluteID()));
  view->Back();
  EXPECT_EQ(0, PIDLItemCount(view->RootFolder()->AbsoluteID()));
  EXPECT_THROW(view->SetRoot(dir.Path("missing")), Exception);
  EXPECT_EQ("rfDesktop", view->Root());
}

TEST_F(ShellListView, ColumnClicksSortBySizeUpThenDownAndOtherColumnsUp) {
  view->SetMask("*");
  view->SetViewStyle(vsReport);
  ASSERT_GE(view->Columns()->Count(), 4);
  EXPECT_EQ("Name", view->Columns()->Items(0)->Caption());
  EXPECT_EQ(taRightJustify, view->Columns()->Items(1)->Alignment());
  const auto click = [&](int column) {
    NMLISTVIEW nm;
    nm.hdr.code = LVN_COLUMNCLICK;
    nm.iSubItem = column;
    view->Perform(CN_NOTIFY, 0, reinterpret_cast<LPARAM>(&nm));
  };
  click(1);  // sizes 1, 2, 3, 5 after the folders
  EXPECT_EQ((NameList{"Alpha", "beta", "clip2.avi", "README", "CLIP.AVI", "movie.mp4"}), Names());
  click(1);
  EXPECT_EQ((NameList{"movie.mp4", "CLIP.AVI", "README", "clip2.avi", "beta", "Alpha"}), Names());
  click(0);  // by name: "." sorts before "2"
  EXPECT_EQ((NameList{"Alpha", "beta", "CLIP.AVI", "clip2.avi", "movie.mp4", "README"}), Names());
  // The detail texts reach the window.
  LVITEM it;
  it.mask = LVIF_TEXT;
  it.iItem = RowOf("movie.mp4");
  it.iSubItem = 1;
  SendMessage(view->Handle(), LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&it));
  EXPECT_FALSE(it.pszText.empty());
}

TEST_F(ShellListView, RenamingNeverReplacesAnExistingFile) {
  const int row = RowOf("movie.mp4");
  ASSERT_GE(row, 0);
  const auto endEdit = [&](int item, const String& text) {
    NMLVDISPINFO di;
    di.hdr.code = LVN_ENDLABELEDIT;
    di.item.mask = LVIF_TEXT;
    di.item.iItem = item;
    di.item.pszText = text;
    view->Perform(CN_NOTIFY, 0, reinterpret_cast<LPARAM>(&di));
  };
  EXPECT_THROW(endEdit(row, "CLIP.AVI"), Exception);
  EXPECT_EQ("abcde", dir.Read("movie.mp4"));
  EXPECT_EQ("abc", dir.Read("CLIP.AVI"));
  EXPECT_EQ("movie.mp4", view->GetFolder(row)->DisplayName());
  endEdit(row, "film.mp4");
  EXPECT_EQ("abcde", dir.Read("film.mp4"));
  EXPECT_FALSE(FileExists(dir.Path("movie.mp4")));
  EXPECT_EQ("film.mp4", view->GetFolder(row)->DisplayName());
}

TEST_F(ShellListView, ContextMenuDeletesToTheTrashAndRenameKeepsItsEditor) {
  testkit::ScopedShellFakes fakes;
  // A trash that takes the file away, as the desktop's does.
  struct MovingTrash : TrashCan {
    bool MoveToTrash(const String& Path, String&) override {
      trashed.push_back(Path);
      std::filesystem::remove(Path);
      return true;
    }
    std::vector<String> trashed;
  } trash;
  TrashCan* previous = SetTrashCan(&trash);
  const auto choose = [&](const char* caption) {
    Tracker().onTrack = [caption](const MenuTrackRequest& r) { return testkit::FakeMenuTracker::IdOf(r.items, caption); };
    const TPoint p = view->ClientToScreen(TPoint{20, 20});
    view->Perform(WM_CONTEXTMENU, static_cast<WPARAM>(view->Handle().Value()), PointToLParam(POINT{p.X, p.Y}));
  };
  view->SetItemIndex(RowOf("movie.mp4"));
  choose("Delete");
  ASSERT_EQ(1u, trash.trashed.size());
  EXPECT_EQ(dir.Path("movie.mp4"), trash.trashed[0]);
  EXPECT_EQ(-1, RowOf("movie.mp4"));  // refreshed after the delete
  view->SetItemIndex(RowOf("clip2.avi"));
  choose("Rename");
  EXPECT_NE(0, SendMessage(view->Handle(), LVM_GETEDITCONTROL));  // still editing after the menu
  SendMessage(view->Handle(), LVM_CANCELEDITLABEL);
  SetTrashCan(previous);
}

TEST_F(ShellListView, TypeToFindStartsAtTheStartIndexAndWrapsWhenAsked) {
  const auto find = [&](const char* text, int start, bool wrap) {
    NMLVFINDITEM nm;
    nm.hdr.code = LVN_ODFINDITEM;
    nm.iStart = start;
    nm.lvfi.flags = LVFI_PARTIAL | LVFI_STRING | (wrap ? LVFI_WRAP : 0);
    nm.lvfi.psz = text;
    return static_cast<int>(view->Perform(CN_NOTIFY, 0, reinterpret_cast<LPARAM>(&nm)));
  };
  EXPECT_EQ(2, find("cl", 0, false));
  EXPECT_EQ(3, find("CL", 3, false));
  EXPECT_EQ(-1, find("al", 1, false));
  EXPECT_EQ(0, find("al", 1, true));
  EXPECT_EQ(-1, find("zz", 0, true));
}

TEST_F(ShellListView, AutoRefreshFollowsACreateAndADelete) {
  view->SetAutoRefresh(true);
  ASSERT_TRUE(view->Notifier());
  EXPECT_EQ(dir.Path(), view->Notifier()->Root());
  // The watcher opens its watch on its own time: write until the view has seen one.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(testkit::kWaitMs);
  bool seen = false;
  for (int i = 0; !seen && std::chrono::steady_clock::now() < deadline; ++i) {
    dir.Write("new" + std::to_string(i) + ".mkv", "x");
    seen = PumpUntil([&] { return RowOf("new0.mkv") >= 0; }, 50);
  }
  EXPECT_TRUE(seen);
  std::filesystem::remove(dir.Path("movie.mp4"));
  EXPECT_TRUE(PumpUntil([&] { return RowOf("movie.mp4") < 0; }));
  // The watcher follows the view into a sub-folder.
  view->SetPath(dir.Path("beta"));
  EXPECT_EQ(dir.Path("beta"), view->Notifier()->Root());
  view->SetAutoRefresh(false);
  EXPECT_FALSE(view->Notifier());
}

}  // namespace
