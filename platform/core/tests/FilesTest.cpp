#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"
#include "platform/testkit/TestEnvironment.h"
#include "platform/testkit/TestFiles.h"

using namespace pl;

namespace {

// A fresh folder under /tmp; the current folder is restored.
class FilesFixture : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.Ok());
    oldCwd_ = std::filesystem::current_path().string();
  }
  void TearDown() override { std::filesystem::current_path(oldCwd_); }

  testkit::TempDir dir_{"pl_files_"};
  String oldCwd_;
};

}  // namespace

TEST(FilePaths, SplitsNamesFoldersAndExtensions) {
  const struct {
    const char* name;
    const char* path;
    const char* dir;
    const char* file;
    const char* ext;
    const char* changed;  // ChangeFileExt(name, ".x")
  } cases[] = {
      {"/home/u/video.avi", "/home/u/", "/home/u", "video.avi", ".avi", "/home/u/video.x"},
      {"/a/movie.part1.mp4", "/a/", "/a", "movie.part1.mp4", ".mp4", "/a/movie.part1.x"},
      {"/a.b/Makefile", "/a.b/", "/a.b", "Makefile", "", "/a.b/Makefile.x"},
      {"name", "", "", "name", "", "name.x"},
      {"/root.txt", "/", "/", "root.txt", ".txt", "/root.x"},
      {"dir\\sub\\f.txt", "", "", "dir\\sub\\f.txt", ".txt", "dir\\sub\\f.x"},
      {"C:\\clips\\a", "", "", "C:\\clips\\a", "", "C:\\clips\\a.x"},
      {"/视频/测试.影片.mkv", "/视频/", "/视频", "测试.影片.mkv", ".mkv", "/视频/测试.影片.x"},
      {"/a/dir/", "/a/dir/", "/a/dir", "", "", "/a/dir/.x"},
      {"/a/name.", "/a/", "/a", "name.", ".", "/a/name.x"},
      {"rel/a:b.tar.gz", "rel/", "rel", "a:b.tar.gz", ".gz", "rel/a:b.tar.x"},
      {"", "", "", "", "", ".x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ExtractFilePath(c.name), c.path);
    EXPECT_EQ(ExtractFileDir(c.name), c.dir);
    EXPECT_EQ(ExtractFileName(c.name), c.file);
    EXPECT_EQ(ExtractFileExt(c.name), c.ext);
    EXPECT_EQ(ChangeFileExt(c.name, ".x"), c.changed);
  }
  EXPECT_EQ(ChangeFileExt("/a/clip.avi", ""), "/a/clip");
}

TEST(FilePaths, TrailingDelimiters) {
  const struct {
    const char* path;
    const char* included;
    const char* excluded;
  } cases[] = {
      {"", "/", ""},           {"/", "/", "/"},         {"/a", "/a/", "/a"},
      {"/a/", "/a/", "/a"},    {"/a//", "/a//", "/a/"}, {"a\\", "a\\/", "a\\"},
      {"视频", "视频/", "视频"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IncludeTrailingPathDelimiter(c.path), c.included) << c.path;
    EXPECT_EQ(ExcludeTrailingPathDelimiter(c.path), c.excluded) << c.path;
  }
}

TEST_F(FilesFixture, ExpandsAndRelatesPaths) {
  ASSERT_TRUE(SetCurrentDir(dir_.Path()));
  EXPECT_EQ(GetCurrentDir(), dir_.Path());
  const struct {
    const char* name;
    String expanded;
  } cases[] = {
      {"/a/b/../c", "/a/c"},   {"/a/./b/", "/a/b/"},      {"/..", "/"},      {"//a//b", "/a/b"},
      {"/a/b/.", "/a/b"},      {"x/../y/z", dir_.Path() + "/y/z"}, {"视频", dir_.Path() + "/视频"}, {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ExpandFileName(c.name), c.expanded) << c.name;

  const struct {
    const char* base;
    const char* dest;
    const char* relative;
  } relative[] = {
      {"/a/b/base.txt", "/a/c/d.txt", "../c/d.txt"},
      {"/a/b/", "/a/b/c/d.txt", "c/d.txt"},
      {"/a/b/x", "/a/b/y", "y"},
      {"/a/b/c/x", "/d/", "../../../d/"},
  };
  for (const auto& c : relative) EXPECT_EQ(ExtractRelativePath(c.base, c.dest), c.relative) << c.dest;
}

TEST_F(FilesFixture, ExistenceAndSizes) {
  dir_.Write("clip.avi", "12345");
  ASSERT_TRUE(CreateDir(dir_.Path("folder")));
  // A sparse file past 4 GiB checks 64-bit sizes.
  const int fd = ::open(dir_.Path("big.bin").c_str(), O_CREAT | O_WRONLY, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, 5LL << 30), 0);
  ::close(fd);

  const struct {
    String name;
    bool file, folder;
    std::int64_t size;
  } cases[] = {
      {dir_.Path("clip.avi"), true, false, 5},
      {dir_.Path("big.bin"), true, false, 5LL << 30},
      {dir_.Path("folder"), false, true, -1},
      {dir_.Path("folder/"), false, true, -1},
      {dir_.Path("missing.avi"), false, false, -1},
      {"", false, false, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FileExists(c.name), c.file);
    EXPECT_EQ(DirectoryExists(c.name), c.folder);
    EXPECT_EQ(FileSizeByName(c.name), c.size);
  }
  EXPECT_EQ(FileAge(dir_.Path("missing.avi")), -1);
  EXPECT_EQ(FileAge(dir_.Path("folder")), -1);
}

TEST_F(FilesFixture, CreatesAndRemovesFoldersAndFiles) {
  EXPECT_TRUE(ForceDirectories(dir_.Path("a/b/视频/")));
  EXPECT_TRUE(DirectoryExists(dir_.Path("a/b/视频")));
  EXPECT_TRUE(ForceDirectories(dir_.Path("a/b")));  // already there
  dir_.Write("file", "x");
  EXPECT_FALSE(ForceDirectories(dir_.Path("file/sub")));
  EXPECT_THROW(ForceDirectories(""), EInOutError);

  EXPECT_FALSE(CreateDir(dir_.Path("a")));           // exists
  EXPECT_FALSE(CreateDir(dir_.Path("none/deeper"))); // no parent
  EXPECT_FALSE(RemoveDir(dir_.Path("a")));           // not empty
  EXPECT_FALSE(DeleteFile(dir_.Path("a/b/视频")));   // a folder
  EXPECT_TRUE(RemoveDir(dir_.Path("a/b/视频")));
  EXPECT_FALSE(DirectoryExists(dir_.Path("a/b/视频")));
  EXPECT_TRUE(DeleteFile(dir_.Path("file")));
  EXPECT_FALSE(DeleteFile(dir_.Path("file")));
}

// A folder is writable only where a file can be made; access() says yes to root also in /proc and
// /sys. The check leaves nothing behind.
TEST_F(FilesFixture, WritableFolders) {
  dir_.Write("file", "x");
  const struct {
    String dir;
    bool writable;
  } cases[] = {
      {dir_.Path(), true},        {dir_.Path() + "/", true}, {"/proc", false},
      {"/sys/kernel", false},     {dir_.Path("file"), false}, {dir_.Path("missing"), false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dir);
    EXPECT_EQ(DirectoryWritable(c.dir), c.writable);
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.Path()), {}), 1);
}

// One file under two names: another path, a symbolic link, a hard link.
TEST_F(FilesFixture, SameFileComparesDeviceAndInode) {
  dir_.Write("a.mp4", "same");
  dir_.Write("b.mp4", "same");
  ASSERT_TRUE(CreateDir(dir_.Path("sub")));
  std::filesystem::create_symlink(dir_.Path("a.mp4"), dir_.Path("link.mp4"));
  std::filesystem::create_hard_link(dir_.Path("a.mp4"), dir_.Path("hard.mp4"));
  const struct {
    String other;
    bool same;
  } cases[] = {
      {dir_.Path("a.mp4"), true},      {dir_.Path("sub/../a.mp4"), true}, {dir_.Path("link.mp4"), true},
      {dir_.Path("hard.mp4"), true},   {dir_.Path("b.mp4"), false},       {dir_.Path("missing.mp4"), false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.other);
    EXPECT_EQ(SameFile(dir_.Path("a.mp4"), c.other), c.same);
  }
  EXPECT_FALSE(SameFile(dir_.Path("missing.mp4"), dir_.Path("missing.mp4")));
}

TEST_F(FilesFixture, RenameRefusesAnExistingTarget) {
  dir_.Write("old.txt", "old");
  dir_.Write("taken.txt", "taken");
  EXPECT_FALSE(RenameFile(dir_.Path("old.txt"), dir_.Path("taken.txt")));
  EXPECT_EQ(dir_.Read("old.txt"), "old");
  EXPECT_EQ(dir_.Read("taken.txt"), "taken");
  EXPECT_FALSE(RenameFile(dir_.Path("missing"), dir_.Path("other")));
  EXPECT_TRUE(RenameFile(dir_.Path("old.txt"), dir_.Path("新.txt")));
  EXPECT_FALSE(FileExists(dir_.Path("old.txt")));
  EXPECT_EQ(dir_.Read("新.txt"), "old");
  ASSERT_TRUE(CreateDir(dir_.Path("d1")));
  EXPECT_TRUE(RenameFile(dir_.Path("d1"), dir_.Path("d2")));
  EXPECT_TRUE(DirectoryExists(dir_.Path("d2")));
}

TEST_F(FilesFixture, CopyFile) {
  dir_.Write("src.bin", String("a\0b", 3));
  ASSERT_EQ(::chmod(dir_.Path("src.bin").c_str(), 0640), 0);
  const timespec times[2] = {{0, UTIME_OMIT}, {1234567890, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, dir_.Path("src.bin").c_str(), times, 0), 0);
  dir_.Write("taken.bin", "taken");
  ASSERT_TRUE(CreateDir(dir_.Path("folder")));

  EXPECT_TRUE(CopyFile(dir_.Path("src.bin"), dir_.Path("copy.bin"), true));
  EXPECT_EQ(dir_.Read("copy.bin"), String("a\0b", 3));
  struct stat st;
  ASSERT_EQ(::stat(dir_.Path("copy.bin").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(st.st_mtim.tv_sec, 1234567890);

  EXPECT_FALSE(CopyFile(dir_.Path("src.bin"), dir_.Path("taken.bin"), true));
  EXPECT_EQ(dir_.Read("taken.bin"), "taken");
  EXPECT_TRUE(CopyFile(dir_.Path("src.bin"), dir_.Path("taken.bin"), false));
  EXPECT_EQ(dir_.Read("taken.bin"), String("a\0b", 3));

  EXPECT_FALSE(CopyFile(dir_.Path("src.bin"), dir_.Path("src.bin"), false));  // onto itself
  EXPECT_EQ(dir_.Read("src.bin"), String("a\0b", 3));
  EXPECT_FALSE(CopyFile(dir_.Path("folder"), dir_.Path("f2"), false));
  EXPECT_FALSE(CopyFile(dir_.Path("src.bin"), dir_.Path("folder"), false));
  EXPECT_FALSE(CopyFile(dir_.Path("missing"), dir_.Path("m2"), false));
  EXPECT_FALSE(FileExists(dir_.Path("f2")) || FileExists(dir_.Path("m2")));
  // A pipe on either side is refused at once instead of waiting for its other end.
  ASSERT_EQ(::mkfifo(dir_.Path("pipe").c_str(), 0644), 0);
  EXPECT_FALSE(CopyFile(dir_.Path("pipe"), dir_.Path("p2"), false));
  EXPECT_FALSE(CopyFile(dir_.Path("src.bin"), dir_.Path("pipe"), false));
  EXPECT_FALSE(FileExists(dir_.Path("p2")));
}

TEST_F(FilesFixture, CurrentAndTempFolders) {
  EXPECT_FALSE(SetCurrentDir(dir_.Path("missing")));
  EXPECT_EQ(testkit::MessageOf<EInOutError>([&] { ChDir(dir_.Path("missing")); }), "No such file or directory");
  dir_.Write("file", "");
  EXPECT_THROW(ChDir(dir_.Path("file")), EInOutError);
  ChDir(dir_.Path());
  EXPECT_EQ(GetCurrentDir(), dir_.Path());

  const struct {
    const char* tmpdir;  // nullptr: unset
    String expected;
  } cases[] = {{dir_.Path().c_str(), dir_.Path() + "/"}, {"/nonexistent/pl", "/tmp/"}, {nullptr, "/tmp/"}};
  for (const auto& c : cases) {
    testkit::ScopedEnvVar tmpdir("TMPDIR", c.tmpdir);
    EXPECT_EQ(GetTempDir(), c.expected);
  }
}

TEST_F(FilesFixture, FindFirstListsMatchingEntries) {
  for (const char* name : {"a.txt", "B.TXT", "c.avi", "Makefile", ".hidden", "视频.MP4"}) dir_.Write(name, "hello");
  ASSERT_TRUE(CreateDir(dir_.Path("sub")));
  ASSERT_TRUE(CreateDir(dir_.Path(".cache")));
  ASSERT_EQ(::symlink("a.txt", dir_.Path("lnk.txt").c_str()), 0);
  ASSERT_EQ(::mkfifo(dir_.Path("pipe").c_str(), 0644), 0);

  using Names = std::vector<String>;
  const Names files = {"B.TXT", "Makefile", "a.txt", "c.avi", "lnk.txt", "视频.MP4"};
  const struct {
    const char* mask;
    int attr;
    Names expected;
  } cases[] = {
      {"*", 0, files},
      {"*.*", faReadOnly | faArchive, files},
      {"*.txt", 0, {"B.TXT", "a.txt", "lnk.txt"}},
      {"*.mp4", 0, {"视频.MP4"}},
      {"??.mp4", 0, {"视频.MP4"}},
      {"[a-c]*", 0, {"B.TXT", "a.txt", "c.avi"}},
      {"MAKEFILE", 0, {"Makefile"}},
      {"*", faDirectory, {".", "..", "B.TXT", "Makefile", "a.txt", "c.avi", "lnk.txt", "sub", "视频.MP4"}},
      {"*", faHidden, {".hidden", "B.TXT", "Makefile", "a.txt", "c.avi", "lnk.txt", "视频.MP4"}},
      {"*", faSysFile, {"B.TXT", "Makefile", "a.txt", "c.avi", "lnk.txt", "pipe", "视频.MP4"}},
      {"*.*", faAnyFile,
       {".", "..", ".cache", ".hidden", "B.TXT", "Makefile", "a.txt", "c.avi", "lnk.txt", "pipe", "sub", "视频.MP4"}},
      {".*", faHidden, {".hidden"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mask + (" attr " + std::to_string(c.attr)));
    TSearchRec rec;
    Names found;
    for (int rc = FindFirst(dir_.Path(c.mask), c.attr, rec); rc == 0; rc = FindNext(rec)) found.push_back(rec.Name);
    FindClose(rec);
    EXPECT_EQ(found, c.expected);
  }

  TSearchRec rec;
  EXPECT_EQ(FindFirst(dir_.Path("*.mkv"), faAnyFile, rec), ENOENT);
  EXPECT_EQ(FindFirst(dir_.Path("nowhere/*"), faAnyFile, rec), ENOENT);
  EXPECT_EQ(FindFirst(dir_.Path("a.txt/*"), faAnyFile, rec), ENOTDIR);
  EXPECT_EQ(FindFirst(dir_.Path("[a"), faAnyFile, rec), EINVAL);
  EXPECT_EQ(FindFirst(dir_.Path() + "/", faAnyFile, rec), ENOENT);
  EXPECT_NE(FindNext(rec), 0);  // never opened

  // Without a folder part the current folder is searched.
  ASSERT_TRUE(SetCurrentDir(dir_.Path()));
  ASSERT_EQ(FindFirst("*.AVI", 0, rec), 0);
  EXPECT_EQ(rec.Name, "c.avi");
  EXPECT_EQ(FindNext(rec), ENOENT);
  EXPECT_EQ(FindNext(rec), ENOENT);
  FindClose(rec);
}

TEST_F(FilesFixture, FindFirstDescribesEntries) {
  dir_.Write("clip.avi", "12345");
  dir_.Write("locked", "x");
  ASSERT_EQ(::chmod(dir_.Path("locked").c_str(), 0444), 0);
  dir_.Write(".hidden", "");
  ASSERT_TRUE(CreateDir(dir_.Path("sub")));
  ASSERT_EQ(::symlink("sub", dir_.Path("sublink").c_str()), 0);
  ASSERT_EQ(::symlink("gone", dir_.Path("dangling").c_str()), 0);
  // A fixed local time for clip.avi: 2021-03-04 05:06:07.250.
  std::tm local{};
  local.tm_year = 121, local.tm_mon = 2, local.tm_mday = 4, local.tm_hour = 5, local.tm_min = 6, local.tm_sec = 7;
  local.tm_isdst = -1;
  const timespec times[2] = {{0, UTIME_OMIT}, {std::mktime(&local), 250000000}};
  ASSERT_EQ(::utimensat(AT_FDCWD, dir_.Path("clip.avi").c_str(), times, 0), 0);

  const struct {
    const char* name;
    int attr;
    std::int64_t size;
  } cases[] = {
      {"clip.avi", faArchive, 5},
      {"locked", faArchive | faReadOnly, 1},
      {".hidden", faArchive | faHidden, 0},
      {"sub", faDirectory, 0},
      {"sublink", faDirectory | faSymLink, 0},
      {"dangling", faSymLink, 0},
      {".", faDirectory, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TSearchRec rec;
    ASSERT_EQ(FindFirst(dir_.Path(c.name), faAnyFile, rec), 0);
    EXPECT_EQ(rec.Name, c.name);
    EXPECT_EQ(rec.Attr, c.attr);
    EXPECT_EQ(rec.Size, c.size);
    FindClose(rec);
  }

  TSearchRec rec;
  ASSERT_EQ(FindFirst(dir_.Path("clip.avi"), 0, rec), 0);
  EXPECT_DOUBLE_EQ(rec.TimeStamp, EncodeDate(2021, 3, 4) + EncodeTime(5, 6, 7, 250));
  EXPECT_EQ(rec.Time, DateTimeToFileDate(EncodeDate(2021, 3, 4) + EncodeTime(5, 6, 6, 0)));
  EXPECT_EQ(FileAge(dir_.Path("clip.avi")), rec.Time);
  EXPECT_EQ(FileDateToDateTime(rec.Time), EncodeDate(2021, 3, 4) + EncodeTime(5, 6, 6, 0));
}

TEST(FileMasks, MatchTable) {
  const struct {
    const char* name;
    const char* mask;
    bool matches;
  } cases[] = {
      {"apple.TXT", "[a-c]*.TXT", true},   {"Beta.txt", "[a-c]*.TXT", true},
      {"readme.txt", "[a-c]*.TXT", false}, {"Makefile", "*.*", true},
      {".bashrc", "*.*", true},            {"", "*.*", true},
      {"a.b.c", "*.c", true},              {"a.b.c", "*.b", false},
      {"movie.AVI", "*.avi", true},        {"movie.avi.part", "*.avi", false},
      {"abc", "a?c", true},                {"ac", "a?c", false},
      {"视频.mp4", "??.MP4", true},        {"视频.mp4", "?.MP4", false},
      {"视频.mp4", "[视]*", true},         {"x.avi", "[!a-w]*", true},
      {"a.avi", "[!a-w]*", false},         {"A.avi", "[!a-w]*", false},
      {"a-b", "a[-]b", true},              {"a-b", "a[x-]b", true},
      {"aXbXc", "a*b*c", true},            {"abc", "a*b*c*d", false},
      {"", "*", true},                     {"", "?", false},
      {"x", "", false},                    {"", "", true},
      {"abc", "abc", true},                {"ABC", "abc", true},
      {"ab", "abc", false},                {"a]b", "a]b", true},
      {"d", "[a-cx-z]", false},            {"Y", "[a-cx-z]", true},
      {"\xff.avi", "?.avi", true},         {"\xff\xfe", "\xff?", true},
      {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "*a*a*a*a*a*a*a*a*a*b", false},
  };
  for (const auto& c : cases) EXPECT_EQ(MatchesMask(c.name, c.mask), c.matches) << c.name << " / " << c.mask;

  const TMask mask("*.avi");
  EXPECT_STREQ(mask.ClassName(), "TMask");
  EXPECT_TRUE(mask.Matches("clip.avi"));
  EXPECT_FALSE(mask.Matches("clip.mp4"));
}

TEST(FileMasks, InvalidMaskText) {
  const struct {
    const char* mask;
    const char* text;
  } cases[] = {
      {"[a", "'[a' is an invalid mask at (3)"},
      {"*.[ab", "'*.[ab' is an invalid mask at (6)"},
      {"视[!", "'视[!' is an invalid mask at (4)"},
  };
  for (const auto& c : cases) EXPECT_EQ(testkit::MessageOf<EMaskException>([&] { MatchesMask("a", c.mask); }), c.text);
  EXPECT_THROW(MatchesMaskList("a.mp4", "*.avi;[a"), EMaskException);
}

TEST(FileMasks, MaskLists) {
  const struct {
    const char* name;
    const char* masks;
    bool matches;
  } cases[] = {
      {"clip.MP4", "*.avi;*.mp4", true}, {"clip.mkv", "*.avi; *.mp4", false}, {"clip.avi", " ; *.avi ", true},
      {"x", "", false},                  {"x", ";;", false},                   {"clip.avi", "*.avi", true},
  };
  for (const auto& c : cases) EXPECT_EQ(MatchesMaskList(c.name, c.masks), c.matches) << c.name << " / " << c.masks;
}
