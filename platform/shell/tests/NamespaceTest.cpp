// The namespace model: shape, compare order, attributes, parse, rename, details, special folders.
#include <sys/stat.h>
#include <unistd.h>

#include "ShellFixture.h"

using namespace pl;
using shelltest::ShellTest;

namespace {

std::vector<String> Enumerate(const IShellFolderPtr& folder, DWORD flags,
                              const std::function<String(LPCITEMIDLIST)>& name) {
  std::shared_ptr<IEnumIDList> items;
  EXPECT_EQ(S_OK, folder->EnumObjects(HWND(), flags, items));
  std::vector<String> names;
  LPITEMIDLIST item = nullptr;
  while (items && items->Next(1, &item, nullptr) == S_OK) {
    names.push_back(name(item));
    ShellFree(item);
  }
  return names;
}

IShellFolderPtr Bind(const IShellFolderPtr& parent, LPCITEMIDLIST list) {
  IUnknownPtr object;
  EXPECT_EQ(S_OK, parent->BindToObject(list, nullptr, IID_IShellFolder, object));
  return std::dynamic_pointer_cast<IShellFolder>(object);
}

String InFolderName(const IShellFolderPtr& folder, LPCITEMIDLIST item) {
  STRRET name;
  folder->GetDisplayNameOf(item, SHGDN_INFOLDER, &name);
  return name.pOleStr;
}

}  // namespace

TEST_F(ShellTest, DesktopComputerAndVolumesHaveTheirShape) {
  const auto name = [&](LPCITEMIDLIST item) { return InFolderName(desktop, item); };
  EXPECT_EQ((std::vector<String>{"Computer", "Home", "Trash", "Network"}),
            Enumerate(desktop, SHCONTF_FOLDERS, name));
  EXPECT_EQ((std::vector<String>{"on-desktop.txt"}), Enumerate(desktop, SHCONTF_NONFOLDERS, name));

  LPITEMIDLIST computerList = nullptr;
  ASSERT_EQ(S_OK, SHGetSpecialFolderLocation(HWND(), CSIDL_DRIVES, &computerList));
  const TItemIDListPtr computerOwned(computerList);
  EXPECT_EQ("Computer", NameOf(computerList, SHGDN_NORMAL));
  EXPECT_EQ("::{", NameOf(computerList, SHGDN_FORPARSING).substr(0, 3));
  const IShellFolderPtr computer = Bind(desktop, computerList);
  ASSERT_TRUE(computer);
  EXPECT_EQ((std::vector<String>{"File System", "USB Stick"}),
            Enumerate(computer, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS,
                      [&](LPCITEMIDLIST item) { return InFolderName(computer, item); }));

  // A path parses through its volume; the desktop's own list names the desktop folder.
  const TItemIDListPtr usbFile = Parse(dir.Write("media/usb/clip.mp4", "x"));
  EXPECT_EQ(3, static_cast<int>(impl::SplitList(usbFile.get()).size()));
  EXPECT_EQ(home + "/media/usb/clip.mp4", NameOf(usbFile.get(), SHGDN_FORPARSING));
  EXPECT_EQ("clip.mp4", NameOf(usbFile.get(), SHGDN_INFOLDER));
  String path;
  EXPECT_TRUE(SHGetPathFromIDList(usbFile.get(), path));
  EXPECT_EQ(home + "/media/usb/clip.mp4", path);
  const TItemIDListPtr empty(impl::BuildList({}));
  EXPECT_TRUE(SHGetPathFromIDList(empty.get(), path));
  EXPECT_EQ(home + "/Desktop", path);
  EXPECT_FALSE(SHGetPathFromIDList(computerList, path));
}

TEST_F(ShellTest, DesktopIsHomeWhenItsFolderIsMissing) {
  const ScopedEnvironment noDesktop{{"XDG_DESKTOP_DIR", home + "/none"}};
  IShellFolderPtr folder;
  ASSERT_EQ(S_OK, SHGetDesktopFolder(folder));
  const TItemIDListPtr empty(impl::BuildList({}));
  STRRET name;
  folder->GetDisplayNameOf(empty.get(), SHGDN_FORPARSING, &name);
  EXPECT_EQ(home, name.pOleStr);
  // Home is left out: the desktop is the home folder, whose entries follow.
  const auto names = Enumerate(folder, SHCONTF_FOLDERS,
                               [&](LPCITEMIDLIST item) { return InFolderName(folder, item); });
  ASSERT_GE(names.size(), 3u);
  EXPECT_EQ((std::vector<String>{"Computer", "Trash", "Network"}),
            std::vector<String>(names.begin(), names.begin() + 3));
}

TEST_F(ShellTest, EnumerationFollowsFoldersFilesAndTheDotRule) {
  dir.Write("Documents/b.txt", "x");
  dir.Write("Documents/.hidden", "x");
  ForceDirectories(home + "/Documents/a folder");
  ForceDirectories(home + "/Documents/.cache");
  const TItemIDListPtr docs = Parse(home + "/Documents");
  const IShellFolderPtr folder = Bind(desktop, docs.get());
  ASSERT_TRUE(folder);
  const auto sorted = [&](DWORD flags) {
    auto names = Enumerate(folder, flags, [&](LPCITEMIDLIST i) { return InFolderName(folder, i); });
    std::sort(names.begin(), names.end());
    return names;
  };
  EXPECT_EQ((std::vector<String>{"a folder"}), sorted(SHCONTF_FOLDERS));
  EXPECT_EQ((std::vector<String>{"b.txt"}), sorted(SHCONTF_NONFOLDERS));
  EXPECT_EQ((std::vector<String>{".cache", ".hidden", "a folder", "b.txt"}),
            sorted(SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN));

  IUnknownPtr object;
  const TItemIDListPtr file = Parse(home + "/Documents/b.txt");
  EXPECT_EQ(E_FAIL, desktop->BindToObject(file.get(), nullptr, IID_IShellFolder, object));
  EXPECT_EQ(E_NOINTERFACE, desktop->BindToObject(docs.get(), nullptr, IID_IShellDetails, object));

  if (::geteuid() != 0) {  // root reads every folder
    ForceDirectories(home + "/Documents/locked");
    ::chmod((home + "/Documents/locked").c_str(), 0);
    const TItemIDListPtr locked = Parse(home + "/Documents/locked");
    const IShellFolderPtr lockedFolder = Bind(desktop, locked.get());
    std::shared_ptr<IEnumIDList> items;
    EXPECT_EQ(static_cast<HRESULT>(0x80070005u),
              lockedFolder->EnumObjects(HWND(), SHCONTF_FOLDERS, items));
    ::chmod((home + "/Documents/locked").c_str(), 0755);
  }
}

TEST_F(ShellTest, CompareOrdersRoutesAndIsZeroOnlyForTheSameRoute) {
  ForceDirectories(home + "/Documents/zeta");
  dir.Write("Documents/alpha.txt", "x");
  dir.Write("Documents/file10.txt", "x");
  dir.Write("Documents/file9.txt", "x");
  dir.Write("Documents/Beta.txt", "x");
  LPITEMIDLIST computer = nullptr, trash = nullptr;
  SHGetSpecialFolderLocation(HWND(), CSIDL_DRIVES, &computer);
  SHGetSpecialFolderLocation(HWND(), CSIDL_BITBUCKET, &trash);
  const TItemIDListPtr c(computer), t(trash);
  const TItemIDListPtr docs = Parse(home + "/Documents"), zeta = Parse(home + "/Documents/zeta"),
                       alpha = Parse(home + "/Documents/alpha.txt"),
                       beta = Parse(home + "/Documents/Beta.txt"),
                       f9 = Parse(home + "/Documents/file9.txt"),
                       f10 = Parse(home + "/Documents/file10.txt"),
                       alpha2 = Parse(home + "/Documents/alpha.txt");
  const auto order = [&](LPCITEMIDLIST a, LPCITEMIDLIST b) {
    return static_cast<std::int16_t>(desktop->CompareIDs(0, a, b) & 0xFFFF);
  };
  const struct {
    const char* what;
    LPCITEMIDLIST a, b;
    int expected;
  } cases[] = {
      {"computer before trash", c.get(), t.get(), -1},
      {"parent before child", docs.get(), zeta.get(), -1},
      {"folders before files", zeta.get(), alpha.get(), -1},
      {"case-insensitive names", alpha.get(), beta.get(), -1},
      {"numbers in names", f9.get(), f10.get(), -1},
      {"the same route", alpha.get(), alpha2.get(), 0},
      {"reversed", beta.get(), alpha.get(), 1},
  };
  for (const auto& k : cases) EXPECT_EQ(k.expected, order(k.a, k.b)) << k.what;
}

TEST_F(ShellTest, AttributesAnswerOnlyWhatIsAsked) {
  const String file = dir.Write("Documents/a.txt", "x");
  const String hidden = dir.Write("Documents/.h", "x");
  ::symlink(file.c_str(), (home + "/Documents/link").c_str());
  const TItemIDListPtr f = Parse(file), h = Parse(hidden), l = Parse(home + "/Documents/link"),
                       d = Parse(home + "/Documents"), usb = Parse(home + "/media/usb");
  LPITEMIDLIST computer = nullptr, trash = nullptr;
  SHGetSpecialFolderLocation(HWND(), CSIDL_DRIVES, &computer);
  SHGetSpecialFolderLocation(HWND(), CSIDL_BITBUCKET, &trash);
  const TItemIDListPtr c(computer), t(trash);
  constexpr ULONG all = 0xFFFFFFFF;
  const ULONG fileBits = SFGAO_CANCOPY | SFGAO_CANMOVE | SFGAO_CANLINK | SFGAO_CANRENAME |
                         SFGAO_CANDELETE | SFGAO_HASPROPSHEET | SFGAO_FILESYSTEM | SFGAO_VALIDATE;
  const struct {
    const char* what;
    LPCITEMIDLIST list;
    ULONG mask, expected;
  } cases[] = {
      {"file", f.get(), all, fileBits},
      {"hidden file", h.get(), all, fileBits | SFGAO_GHOSTED},
      {"link", l.get(), all, fileBits | SFGAO_LINK},
      {"folder", d.get(), SFGAO_FOLDER | SFGAO_CANRENAME | SFGAO_DROPTARGET,
       SFGAO_FOLDER | SFGAO_CANRENAME | SFGAO_DROPTARGET},
      {"only the bits asked", f.get(), SFGAO_FOLDER | SFGAO_CANCOPY, SFGAO_CANCOPY},
      {"volume", usb.get(), SFGAO_FOLDER | SFGAO_REMOVABLE | SFGAO_CANRENAME | SFGAO_FILESYSTEM,
       SFGAO_FOLDER | SFGAO_REMOVABLE | SFGAO_FILESYSTEM},
      {"computer", c.get(),
       SFGAO_FOLDER | SFGAO_HASSUBFOLDER | SFGAO_FILESYSTEM | SFGAO_FILESYSANCESTOR,
       SFGAO_FOLDER | SFGAO_HASSUBFOLDER | SFGAO_FILESYSANCESTOR},
      {"trash", t.get(), SFGAO_FOLDER | SFGAO_HASSUBFOLDER | SFGAO_FILESYSTEM, SFGAO_FOLDER},
  };
  for (const auto& k : cases) EXPECT_EQ(k.expected, AttributesOf(k.list, k.mask)) << k.what;
  // A folder has sub-folders once it holds one.
  EXPECT_EQ(0u, AttributesOf(d.get(), SFGAO_HASSUBFOLDER));
  ForceDirectories(home + "/Documents/sub");
  EXPECT_EQ(SFGAO_HASSUBFOLDER, AttributesOf(d.get(), SFGAO_HASSUBFOLDER));
}

TEST_F(ShellTest, ParseRefusesWhatIsNoPath) {
  const struct {
    String text;
    HRESULT expected;
  } cases[] = {
      {"relative/name", E_INVALIDARG},
      {"", E_INVALIDARG},
      {"C:\\", E_INVALIDARG},
      {home + "/none", static_cast<HRESULT>(0x80070002u)},
      {"::{00000000-0000-0000-0000-000000000000}", E_INVALIDARG},
      {home + "/Documents/../Documents/", S_OK},
      {"/", S_OK},
  };
  for (const auto& k : cases) {
    LPITEMIDLIST list = nullptr;
    EXPECT_EQ(k.expected,
              desktop->ParseDisplayName(HWND(), nullptr, k.text, nullptr, &list, nullptr))
        << k.text;
    EXPECT_EQ(k.expected == S_OK, list != nullptr);
    ShellFree(list);
  }
  // The parsing name of a virtual folder parses back to it.
  LPITEMIDLIST computer = nullptr;
  SHGetSpecialFolderLocation(HWND(), CSIDL_DRIVES, &computer);
  const TItemIDListPtr c(computer);
  const TItemIDListPtr again = Parse(NameOf(computer, SHGDN_FORPARSING));
  EXPECT_EQ(0, desktop->CompareIDs(0, computer, again.get()));
  const TItemIDListPtr root = Parse("/");
  EXPECT_EQ("/", NameOf(root.get(), SHGDN_FORPARSING));
  EXPECT_EQ("File System", NameOf(root.get(), SHGDN_NORMAL));
}

TEST_F(ShellTest, RenameNeverOverwrites) {
  dir.Write("Documents/a.txt", "first");
  dir.Write("Documents/b.txt", "second");
  const TItemIDListPtr a = Parse(home + "/Documents/a.txt");
  const struct {
    String name;
    HRESULT expected;
  } refused[] = {
      {"b.txt", static_cast<HRESULT>(0x800700B7u)},
      {"", E_INVALIDARG},
      {".", E_INVALIDARG},
      {"..", E_INVALIDARG},
      {"x/y", E_INVALIDARG},
      {String("x\0y", 3), E_INVALIDARG},
  };
  for (const auto& k : refused) {
    LPITEMIDLIST renamed = nullptr;
    EXPECT_EQ(k.expected, desktop->SetNameOf(HWND(), a.get(), k.name, SHGDN_NORMAL, &renamed));
    EXPECT_EQ(nullptr, renamed);
  }
  EXPECT_EQ("first", dir.Read("Documents/a.txt"));
  EXPECT_EQ("second", dir.Read("Documents/b.txt"));

  LPITEMIDLIST renamed = nullptr;
  ASSERT_EQ(S_OK, desktop->SetNameOf(HWND(), a.get(), "c?1.txt", SHGDN_NORMAL, &renamed));
  const TItemIDListPtr owned(renamed);
  EXPECT_EQ("first", dir.Read("Documents/c?1.txt"));
  EXPECT_FALSE(FileExists(home + "/Documents/a.txt"));
  EXPECT_EQ(home + "/Documents/c?1.txt", NameOf(renamed, SHGDN_FORPARSING));
  // Virtual items have no name to change.
  LPITEMIDLIST computer = nullptr;
  SHGetSpecialFolderLocation(HWND(), CSIDL_DRIVES, &computer);
  const TItemIDListPtr c(computer);
  EXPECT_EQ(E_INVALIDARG, desktop->SetNameOf(HWND(), computer, "x", 0, nullptr));
}

TEST_F(ShellTest, DetailColumnsWithATimeInTheFourth) {
  dir.Write("Documents/clip.mp4", std::string(1500, 'x'));
  const TItemIDListPtr docs = Parse(home + "/Documents");
  const auto folder = std::dynamic_pointer_cast<IShellFolder2>(Bind(desktop, docs.get()));
  ASSERT_TRUE(folder);
  const auto caption = [&](UINT column) {
    SHELLDETAILS d;
    return folder->GetDetailsOf(nullptr, column, &d) == S_OK ? d.str.pOleStr : "<none>";
  };
  EXPECT_EQ("Name", caption(0));
  EXPECT_EQ("Size", caption(1));
  EXPECT_EQ("Created", caption(4));
  EXPECT_EQ("Attributes", caption(5));
  EXPECT_EQ("<none>", caption(6));
  DWORD state = 0;
  EXPECT_EQ(S_OK, folder->GetDefaultColumnState(3, &state));
  EXPECT_EQ(SHCOLSTATE_ONBYDEFAULT, state);
  EXPECT_EQ(S_OK, folder->GetDefaultColumnState(4, &state));
  EXPECT_EQ(0u, state);

  // The item relative to its folder: the last item of its route.
  const TItemIDListPtr item(
      impl::BuildList({impl::SplitList(Parse(home + "/Documents/clip.mp4").get()).back()}));
  const auto text = [&](UINT column) {
    SHELLDETAILS d;
    EXPECT_EQ(S_OK, folder->GetDetailsOf(item.get(), column, &d));
    return d.str.pOleStr;
  };
  EXPECT_EQ("clip.mp4", text(0));
  EXPECT_EQ("2 KB", text(1));
  EXPECT_FALSE(text(2).empty());
  EXPECT_NE(String::npos, text(3).find(LocaleTimeSeparator()));
  EXPECT_NE(String::npos, text(4).find(LocaleTimeSeparator()));
  EXPECT_EQ("", text(5));

  // Computer: name, type and sizes, no fourth column.
  LPITEMIDLIST computerList = nullptr;
  SHGetSpecialFolderLocation(HWND(), CSIDL_DRIVES, &computerList);
  const TItemIDListPtr c(computerList);
  const auto computer = std::dynamic_pointer_cast<IShellFolder2>(Bind(desktop, computerList));
  const TItemIDListPtr usbItem(impl::BuildList({impl::EncodeItem('J', 0, home + "/media/usb")}));
  SHELLDETAILS d;
  EXPECT_EQ(S_OK, computer->GetDetailsOf(usbItem.get(), 1, &d));
  EXPECT_EQ("Removable Disk", d.str.pOleStr);
  EXPECT_EQ(E_INVALIDARG, computer->GetDetailsOf(usbItem.get(), 4, &d));
}

TEST_F(ShellTest, SpecialFoldersFromTheXdgFolders) {
  const auto path = [&](int csidl, HRESULT& hr) {
    LPITEMIDLIST list = nullptr;
    hr = SHGetSpecialFolderLocation(HWND(), csidl, &list);
    String p;
    SHGetPathFromIDList(list, p);
    ShellFree(list);
    return p;
  };
  HRESULT hr;
  EXPECT_EQ(home + "/Documents", path(CSIDL_PERSONAL, hr));
  EXPECT_EQ(S_OK, hr);
  EXPECT_EQ(home + "/Desktop", path(CSIDL_DESKTOPDIRECTORY, hr));
  path(CSIDL_TEMPLATES, hr);
  EXPECT_EQ(static_cast<HRESULT>(0x80070003u), hr);
  path(CSIDL_FAVORITES, hr);
  EXPECT_EQ(E_FAIL, hr);
  path(CSIDL_COMMON_PROGRAMS, hr);
  EXPECT_EQ(E_FAIL, hr);

  // The user-dirs file names Documents elsewhere.
  ForceDirectories(home + "/.config");
  ForceDirectories(home + "/Papers");
  dir.Write(".config/user-dirs.dirs", "# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
  EXPECT_EQ(home + "/Papers", path(CSIDL_PERSONAL, hr));
}

TEST(XdgUserDirs, ParseTheUserDirsFile) {
  const struct {
    String text;
    String expected;
  } cases[] = {
      {"XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n", "/home/u/Docs"},
      {"  XDG_DOCUMENTS_DIR = \"/data/my docs/\"", "/data/my docs"},
      {"XDG_DOCUMENTS_DIR=\"$HOME/a\\\"b\"", "/home/u/a\"b"},
      {"#XDG_DOCUMENTS_DIR=\"$HOME/x\"", ""},
      {"XDG_DOCUMENTS_DIR=\"relative\"", ""},
      {"XDG_DOCUMENTS_DIR=\"$HOME/unclosed", ""},
      {"XDG_DOCUMENTS_DIRX=\"/x\"", ""},
      {"XDG_DESKTOP_DIR=\"/d\"\nXDG_DOCUMENTS_DIR=\"/e\"", "/e"},
  };
  for (const auto& k : cases)
    EXPECT_EQ(k.expected, ParseXdgUserDir(k.text, "DOCUMENTS", "/home/u")) << k.text;
}
