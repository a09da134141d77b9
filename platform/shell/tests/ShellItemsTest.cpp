// Shell items: the item ID list routines, names, root folders, details, renaming and the
// context menu.
#include <QApplication>
#include <QWidget>
#include <cstring>

#include "ShellFixture.h"
#include "platform/controls/Forms.h"
#include "platform/core/DateTime.h"
#include "platform/shell/ShellItems.h"
#include "platform/win/Clipboard.h"

using namespace pl;
using shelltest::ShellTest;

namespace {

// A list of F items named by the characters of `names` ("abc": a/b/c).
PItemIDList ListOf(const String& names) {
  std::vector<std::string> items;
  for (char c : names) items.push_back(impl::EncodeItem('F', 0, String(1, c)));
  return impl::BuildList(items);
}

String Names(PItemIDList list) {
  String names;
  for (const std::string& item : impl::SplitList(list)) names += item.substr(4);
  return names;
}

class ShellItems : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    CreateDesktopShellFolder();
    ASSERT_TRUE(GlobalDesktopFolder);
  }
  void TearDown() override {
    FreeDesktopShellFolder();
    ShellTest::TearDown();
  }
  std::unique_ptr<TbsShellFolder> ItemOf(const String& path) {
    const TItemIDListPtr list = Parse(path);
    return std::unique_ptr<TbsShellFolder>(CreateShellFolderFromPIDL(list.get()));
  }
};

class VerbForm : public TForm, public IShellMenuVerbHandler {
 public:
  PL_CLASS(VerbForm, TForm)
  using TForm::TForm;
  void ExecuteCommand(const String& Verb, bool& Handled) override {
    offered.push_back(Verb);
    Handled = handle;
  }
  void CommandCompleted(const String& Verb, bool Succeeded) override {
    completed.push_back(Verb + (Succeeded ? ":ok" : ":failed"));
  }
  std::vector<String> offered, completed;
  bool handle = false;
};

}  // namespace

TEST(ItemIdLists, RoutinesAndTheCountingAllocator) {
  const std::int64_t start = ShellAllocatedBlocks();
  {
    PItemIDList abc = ListOf("abc"), empty = ListOf("");
    EXPECT_EQ(3, PIDLItemCount(abc));
    EXPECT_EQ(0, PIDLItemCount(empty));
    EXPECT_EQ(0, PIDLItemCount(nullptr));
    EXPECT_EQ(3 * 5 + 2, PIDLByteSize(abc));
    EXPECT_EQ(2, PIDLByteSize(empty));
    EXPECT_EQ(0, PIDLByteSize(nullptr));
    EXPECT_EQ(5, reinterpret_cast<char*>(PIDLNextItem(abc)) - reinterpret_cast<char*>(abc));

    PItemIDList copy = JoinPIDLs(nullptr, abc);
    EXPECT_EQ("abc", Names(copy));
    PItemIDList joined = JoinPIDLs(abc, copy);
    EXPECT_EQ("abcabc", Names(joined));
    PItemIDList last = CopyLastPIDLItem(abc);
    EXPECT_EQ("c", Names(last));
    RemoveLastPIDLItem(copy);
    EXPECT_EQ("ab", Names(copy));
    RemoveLastPIDLItem(empty);
    EXPECT_EQ(2, PIDLByteSize(empty));
    RemoveLastPIDLItem(nullptr);

    TPIDLList* parents = BuildParentPIDLList(abc);
    ASSERT_EQ(3u, parents->size());
    EXPECT_EQ("", Names((*parents)[0]));
    EXPECT_EQ("a", Names((*parents)[1]));
    EXPECT_EQ("ab", Names((*parents)[2]));
    FreePIDLList(parents);
    TPIDLList* none = BuildParentPIDLList(empty);
    EXPECT_TRUE(none->empty());
    FreePIDLList(none);
    FreePIDLList(nullptr);

    for (PItemIDList list : {abc, empty, copy, joined, last}) FreeShellPIDL(list);
  }
  EXPECT_EQ(start, ShellAllocatedBlocks());
}

TEST(ItemIdLists, ConvertStrRetDecodesEveryForm) {
  const auto wide = [](const String& text, bool literal = false) {
    STRRET r;
    r.uType = STRRET_WSTR;
    r.pOleStr = text;
    r.fLiteral = literal;
    return ConvertStrRet(nullptr, r);
  };
  EXPECT_EQ("12/3", wide("?1?2/3?"));
  EXPECT_EQ("?a", wide("?a"));
  EXPECT_EQ("?", wide("?"));
  EXPECT_EQ("?1 take?.mkv", wide("?1 take?.mkv", true));  // a file name stays as it is

  PItemIDList item = AllocShellBlock(12);
  std::memcpy(item, "\x0a\x00xxname\0\0\0\0", 12);
  STRRET offset;
  offset.uType = STRRET_OFFSET;
  offset.uOffset = 4;
  EXPECT_EQ("name", ConvertStrRet(item, offset));
  offset.uOffset = 40;  // past the item
  EXPECT_EQ("", ConvertStrRet(item, offset));
  FreeShellPIDL(item);
  STRRET cstr;
  cstr.uType = STRRET_CSTR;
  std::strcpy(cstr.cStr, "?9 c");
  EXPECT_EQ("9 c", ConvertStrRet(nullptr, cstr));
  STRRET other;
  other.uType = 7;
  other.pOleStr = "x";
  EXPECT_EQ("", ConvertStrRet(nullptr, other));
}

TEST(ItemIdLists, RootFolderNamesAndFlags) {
  EXPECT_EQ(0, StrToRootFolder("rfDesktop"));
  EXPECT_EQ(0, StrToRootFolder("RFDESKTOP"));
  EXPECT_EQ(22, StrToRootFolder("rfTemplates"));
  EXPECT_EQ(-1, StrToRootFolder("/home"));
  EXPECT_EQ(0x11, RootFolders[rfMyComputer].CSIDL);
  EXPECT_EQ(0xA0u, ObjectTypesToSHCONTF({otFolders, otHidden}));
  EXPECT_EQ(0x40u, ObjectTypesToSHCONTF({otNonFolders}));
}

TEST_F(ShellItems, ItemsFromAbsoluteListsAndRoots) {
  const auto item = ItemOf(home + "/Documents");
  EXPECT_EQ(0, item->Level());
  EXPECT_EQ(GlobalDesktopFolder, item->Parent());
  EXPECT_EQ(PIDLByteSize(item->RelativeID()), PIDLByteSize(item->AbsoluteID()));
  EXPECT_TRUE(PIDLsEqual(item->RelativeID(), item->AbsoluteID()));
  EXPECT_EQ(home + "/Documents", item->PathName());
  EXPECT_EQ(home + "/Documents", item->FullObjectName());
  EXPECT_EQ("Documents", item->DisplayName());
  EXPECT_TRUE(item->IsFolder());
  EXPECT_TRUE(item->Properties().Contains(fpFileSystem));
  EXPECT_TRUE(item->Capabilities().Contains(fcDropTarget));

  // Long paths are not cut.
  const String deep = home + "/Documents/" + String(150, 'a') + "/" + String(150, 'b');
  ForceDirectories(deep);
  EXPECT_EQ(deep, ItemOf(deep)->FullObjectName());

  // A child made with a parent joins the parent's list and counts its ancestors.
  const TItemIDListPtr child(impl::BuildList({impl::FileItem(home + "/Documents", "x")}));
  ForceDirectories(home + "/Documents/x");
  TbsShellFolder inner(item.get(), child.get(), item->ShellFolder());
  EXPECT_EQ(1, inner.Level());
  EXPECT_EQ(home + "/Documents/x", inner.PathName());
  EXPECT_EQ("x", inner.DisplayName());

  TRoot root = "";
  TbsShellFolder* old = CreateShellFolderFromPIDL(item->AbsoluteID());
  EXPECT_EQ("Error setting path: \"\"",
            testkit::MessageOf<Exception>([&] { ReplaceRootFolder(old, "rfDesktop", root); }));
  EXPECT_EQ("rfDesktop", root);
  root = "nowhere:";
  EXPECT_EQ("Error setting path: \"nowhere:/\"",
            testkit::MessageOf<Exception>([&] { ReplaceRootFolder(old, "rfDesktop", root); }));
  EXPECT_EQ("rfDesktop", root);
  root = "rfFavorites";  // no such folder here
  EXPECT_EQ("Error setting path: \"rfFavorites\"",
            testkit::MessageOf<Exception>([&] { ReplaceRootFolder(old, "rfDesktop", root); }));
  EXPECT_EQ(home + "/Documents", old->PathName());  // the old root stays
  root = "RFDESKTOP";
  TbsShellFolder* desktopRoot = ReplaceRootFolder(old, "", root);  // frees old
  EXPECT_EQ(0, PIDLItemCount(desktopRoot->AbsoluteID()));
  EXPECT_EQ(0, desktopRoot->Level());
  root = "rfMyComputer";
  TbsShellFolder* computer = ReplaceRootFolder(desktopRoot, "", root);
  EXPECT_EQ("::{", computer->PathName().substr(0, 3));
  EXPECT_EQ("Computer", computer->DisplayName());  // the "::{" form asks again for the name
  EXPECT_EQ("", computer->FullObjectName());
  EXPECT_FALSE(computer->Rename("Other"));  // no fcCanRename: no exception
  delete computer;
}

TEST_F(ShellItems, FolderHasItemsAndPropertiesDialog) {
  const auto docs = ItemOf(home + "/Documents");
  EXPECT_FALSE(FolderHasItems(docs->ShellFolder(), SHCONTF_FOLDERS | SHCONTF_NONFOLDERS));
  dir.Write("Documents/.hidden", "x");
  EXPECT_FALSE(FolderHasItems(docs->ShellFolder(), SHCONTF_NONFOLDERS));
  EXPECT_TRUE(FolderHasItems(docs->ShellFolder(), SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN));
  EXPECT_FALSE(FolderHasItems(nullptr, SHCONTF_NONFOLDERS));

  // Properties (Alt+Enter) opens a modeless window about the item.
  const auto clip = ItemOf(dir.Write("Documents/clip.mp4", "x"));
  clip->ExecuteVerb("properties");
  QWidget* shown = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->windowTitle() == "clip.mp4 Properties") shown = w;
  ASSERT_TRUE(shown);
  EXPECT_TRUE(shown->isVisible());
  EXPECT_FALSE(shown->isModal());
  shown->close();  // deletes itself
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(ShellItems, ZipPathsAreNoFolders) {
  ForceDirectories(home + "/Documents/x.zip");
  dir.Write("Documents/y.ZIP", "PK");
  EXPECT_FALSE(ItemOf(home + "/Documents/x.zip")->IsFolder());
  EXPECT_FALSE(ItemOf(home + "/Documents/y.ZIP")->IsFolder());
  EXPECT_TRUE(ItemOf(home + "/Documents")->IsFolder());
}

TEST_F(ShellItems, RenameRefusesAnExistingNameAndKeepsBothFiles) {
  dir.Write("Documents/a.txt", "first");
  dir.Write("Documents/b.txt", "second");
  const auto item = ItemOf(home + "/Documents/a.txt");
  EXPECT_EQ("Rename to b.txt failed",
            testkit::MessageOf<Exception>([&] { item->Rename("b.txt"); }));
  EXPECT_EQ("first", dir.Read("Documents/a.txt"));
  EXPECT_EQ("second", dir.Read("Documents/b.txt"));
  EXPECT_EQ(home + "/Documents/a.txt", item->PathName());
  EXPECT_TRUE(item->Rename("c.txt"));
  EXPECT_EQ(home + "/Documents/c.txt", item->PathName());
  EXPECT_EQ("first", dir.Read("Documents/c.txt"));
}

TEST_F(ShellItems, DetailTextsLoadOnceAndFallBackToFindData) {
  dir.Write("Documents/clip.mp4", std::string(3000, 'x'));
  const auto folder = ItemOf(home + "/Documents");
  const TItemIDListPtr relative(impl::BuildList({impl::FileItem(home + "/Documents", "clip.mp4")}));
  TbsShellFolder clip(folder.get(), relative.get(), nullptr);
  EXPECT_EQ("clip.mp4: Missing call to LoadColumnDetails",
            testkit::MessageOf<Exception>([&] { clip.GetDetails(1); }));
  clip.LoadColumnDetails(folder.get(), HWND(), 4);
  EXPECT_EQ("3 KB", clip.GetDetails(1));
  EXPECT_NE(String::npos, clip.GetDetails(3).find(LocaleTimeSeparator()));
  EXPECT_NE(String::npos, clip.GetDetails(4).find(LocaleTimeSeparator()));

  // A folder without detail operations that says it is in the file system: the find data.
  class PlainFolder : public IShellFolder {
   public:
    HRESULT ParseDisplayName(HWND, void*, const String&, ULONG*, LPITEMIDLIST*, ULONG*) override {
      return E_NOTIMPL;
    }
    HRESULT EnumObjects(HWND, DWORD, std::shared_ptr<IEnumIDList>&) override { return E_NOTIMPL; }
    HRESULT BindToObject(LPCITEMIDLIST, void*, TIID, IUnknownPtr&) override {
      return E_NOINTERFACE;
    }
    HRESULT BindToStorage(LPCITEMIDLIST, void*, TIID, IUnknownPtr&) override { return E_NOTIMPL; }
    HRESULT CompareIDs(LPARAM, LPCITEMIDLIST, LPCITEMIDLIST) override { return E_NOTIMPL; }
    HRESULT CreateViewObject(HWND, TIID, IUnknownPtr&) override { return E_NOTIMPL; }
    HRESULT GetAttributesOf(UINT, LPCITEMIDLIST*, ULONG* InOut) override {
      *InOut &= SFGAO_FILESYSTEM;
      return S_OK;
    }
    HRESULT GetUIObjectOf(HWND, UINT, LPCITEMIDLIST*, TIID, UINT*, IUnknownPtr&) override {
      return E_NOINTERFACE;
    }
    HRESULT GetDisplayNameOf(LPCITEMIDLIST, DWORD, STRRET*) override { return E_NOTIMPL; }
    HRESULT SetNameOf(HWND, LPCITEMIDLIST, const String&, DWORD, LPITEMIDLIST*) override {
      return E_NOTIMPL;
    }
  };
  const auto plain = std::make_shared<PlainFolder>();
  const TItemIDListPtr unknown(impl::BuildList({impl::EncodeItem('V', 0, "nothing")}));
  TbsShellFolder parent(nullptr, unknown.get(), plain);
  TbsShellFolder rootItem(&parent, unknown.get(), plain);  // asks the plain folder
  ASSERT_FALSE(rootItem.ShellFolder2());
  ASSERT_FALSE(rootItem.ShellDetails());
  EXPECT_FALSE(BindShellFolder2(nullptr, unknown.get(), HWND()));  // no parent to ask
  const auto file = ItemOf(home + "/Documents/clip.mp4");
  file->LoadColumnDetails(&rootItem, HWND(), 4);
  EXPECT_EQ("3000", file->GetDetails(1));
  EXPECT_EQ(".mp4", file->GetDetails(2));
  EXPECT_NE(DateTimeToStr(-1.0), file->GetDetails(3));  // a real date-time
  EXPECT_EQ(std::to_string(FILE_ATTRIBUTE_ARCHIVE), file->GetDetails(4));
  const auto docs = ItemOf(home + "/Documents");
  docs->LoadColumnDetails(&rootItem, HWND(), 4);
  EXPECT_EQ("-1", docs->GetDetails(1));
  EXPECT_EQ(DateTimeToStr(-1.0), docs->GetDetails(3));  // folders have no date here

  const TItemIDListPtr gone = Parse(dir.Write("Documents/gone.txt", "x"));
  std::unique_ptr<TbsShellFolder> goneItem(CreateShellFolderFromPIDL(gone.get()));
  DeleteFile(home + "/Documents/gone.txt");
  EXPECT_EQ(
      "Unable to retrieve folder details for \"gone.txt\". Error code $2",
      testkit::MessageOf<EInvalidPath>([&] { goneItem->LoadColumnDetails(&rootItem, HWND(), 2); }));
}

TEST_F(ShellItems, ContextMenuOffersVerbsAndRunsTheChosenOne) {
  const String file = dir.Write("Documents/clip.mp4", "x");
  const auto item = ItemOf(file);
  VerbForm* form = TCustomForm::Create<VerbForm>(nullptr);
  Tracker().onTrack = [](const MenuTrackRequest& r) {
    EXPECT_EQ((std::vector<String>{"Open", "-", "Cut", "Copy", "-", "Delete", "Rename", "-",
                                   "Properties"}),
              testkit::FakeMenuTracker::Texts(r.items));
    EXPECT_TRUE(r.items[0].isDefault);
    EXPECT_TRUE(ActiveContextMenu2);  // set while the menu is tracked
    return testkit::FakeMenuTracker::IdOf(r.items, "Copy");
  };
  ShowShellContextMenu(form, item.get(), 5, 5);
  EXPECT_EQ((std::vector<String>{"copy"}), form->offered);
  EXPECT_EQ((std::vector<String>{"copy:ok"}), form->completed);
  EXPECT_NE(String::npos,
            Clipboard()->MimeData("x-special/gnome-copied-files").find("copy\nfile://"));
  EXPECT_FALSE(ActiveContextMenu2);

  // Delete asks, then moves to the (fake) trash; a refusal leaves the file.
  Tracker().onTrack = [](const MenuTrackRequest& r) {
    return testkit::FakeMenuTracker::IdOf(r.items, "Delete");
  };
  fakes.confirm.answer = false;
  ShowShellContextMenu(form, item.get(), 5, 5);
  EXPECT_TRUE(fakes.trash.trashed.empty());
  EXPECT_EQ("copy:ok", form->completed.front());
  EXPECT_EQ("delete:failed", form->completed.back());
  fakes.confirm.answer = true;
  ShowShellContextMenu(form, item.get(), 5, 5);
  EXPECT_EQ((std::vector<String>{file}), fakes.trash.trashed);
  EXPECT_TRUE(FileExists(file));  // the fake trash keeps it where it was

  // Rename runs only through the view; a handled verb is not run by the shell.
  Tracker().onTrack = [](const MenuTrackRequest& r) {
    return testkit::FakeMenuTracker::IdOf(r.items, "Rename");
  };
  ShowShellContextMenu(form, item.get(), 5, 5);
  EXPECT_EQ("rename:failed", form->completed.back());
  form->handle = true;
  ShowShellContextMenu(form, item.get(), 5, 5);
  EXPECT_EQ("rename:ok", form->completed.back());

  // Open and ExecuteDefault reach only the fake opener.
  item->ExecuteVerb("open");
  EXPECT_EQ(1, item->ExecuteDefault());
  ASSERT_EQ(2u, fakes.opener.opened.size());
  EXPECT_NE(String::npos, fakes.opener.opened[0].find("/Documents/clip.mp4"));
  delete form;
}

TEST_F(ShellItems, PasteCopiesAndNeverOverwrites) {
  const String source = dir.Write("Desktop/song.mp3", "music");
  ForceDirectories(home + "/Documents/out");
  dir.Write("Documents/out/clash.mp3", "mine");
  const auto song = ItemOf(source);
  const auto out = ItemOf(home + "/Documents/out");
  song->ExecuteVerb("copy");
  out->ExecuteVerb("paste");
  EXPECT_EQ("music", dir.Read("Documents/out/song.mp3"));
  EXPECT_EQ("music", dir.Read("Desktop/song.mp3"));

  // A cut moves; a name that exists is left alone.
  const String clash = dir.Write("Desktop/clash.mp3", "theirs");
  const auto clashItem = ItemOf(clash);
  clashItem->ExecuteVerb("cut");
  out->ExecuteVerb("paste");
  EXPECT_EQ("mine", dir.Read("Documents/out/clash.mp3"));
  EXPECT_EQ("theirs", dir.Read("Desktop/clash.mp3"));
  song->ExecuteVerb("cut");
  const auto docs = ItemOf(home + "/Documents");
  docs->ExecuteVerb("paste");
  EXPECT_EQ("music", dir.Read("Documents/song.mp3"));
  EXPECT_FALSE(FileExists(source));
}
