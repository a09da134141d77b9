// Shell execute and the trash, reaching only the fakes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>

#include "platform/core/Files.h"
#include "platform/shell/ShellFolder.h"
#include "platform/shell/ShellOps.h"
#include "platform/testkit/ShellFakes.h"
#include "platform/testkit/StandInOpener.h"
#include "platform/testkit/TestFiles.h"
#include "platform/testkit/Testkit.h"

using namespace pl;

namespace {

class ShellOps : public testkit::WindowTest {
 protected:
  void SetUp() override {
    testkit::WindowTest::SetUp();
    ASSERT_TRUE(dir.Ok());
    doc = dir.Write("a b.mp4", "x");
    ForceDirectories(dir.Path("视频 输出"));
    program = dir.Write("run.sh", "#!/bin/sh\n");
    ::chmod(program.c_str(), 0755);
  }
  testkit::TempDir dir{"tolvane_shell_"};
  testkit::ScopedShellFakes fakes;
  String doc, program;
};

TEST_F(ShellOps, ShellExecuteOpensFoldersDocumentsAndUrls) {
  const String base = "file://" + dir.Path();
  const struct {
    const char* name;
    String verb, file, directory;
    HINSTANCE result;
    String opened;  // "" when nothing may reach the opener
  } cases[] = {
      {"document", "open", doc, "", kShellExecuteOk, base + "/a%20b.mp4"},
      {"default verb", "", doc, "", kShellExecuteOk, base + "/a%20b.mp4"},
      {"folder", "open", dir.Path("视频 输出"), "", kShellExecuteOk,
       base + "/%E8%A7%86%E9%A2%91%20%E8%BE%93%E5%87%BA"},
      {"explore a folder", "Explore", dir.Path(), "", kShellExecuteOk, base},
      {"relative to Directory", "open", "a b.mp4", dir.Path(), kShellExecuteOk,
       base + "/a%20b.mp4"},
      {"web page", "open", "https://example.org/help.html?q=1", "", kShellExecuteOk,
       "https://example.org/help.html?q=1"},
      {"mail", "open", "mailto:someone@example.org", "", kShellExecuteOk,
       "mailto:someone@example.org"},
      {"file URL", "open", base + "/a%20b.mp4", "", kShellExecuteOk, base + "/a%20b.mp4"},
      {"missing file", "open", dir.Path("none.mp4"), "", SE_ERR_FNF, ""},
      {"missing folder", "open", dir.Path("no/none.mp4"), "", SE_ERR_PNF, ""},
      {"empty", "open", "", "", SE_ERR_FNF, ""},
      {"program", "open", program, "", SE_ERR_ACCESSDENIED, ""},
      {"program by URL", "open", "file://" + program, "", SE_ERR_ACCESSDENIED, ""},
      {"launcher", "open", dir.Write("app.desktop", "[Desktop Entry]\n"), "", SE_ERR_ACCESSDENIED,
       ""},
      {"device", "open", "/dev/null", "", SE_ERR_ACCESSDENIED, ""},
      {"explore a file", "explore", doc, "", SE_ERR_NOASSOC, ""},
      {"explore a URL", "explore", "https://example.org", "", SE_ERR_NOASSOC, ""},
      {"other verb", "print", doc, "", SE_ERR_NOASSOC, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fakes.opener.opened.clear();
    EXPECT_EQ(ShellExecute(nullptr, c.verb, c.file, "--ignored", c.directory, SW_SHOWNORMAL),
              c.result);
    if (c.opened.empty()) {
      EXPECT_TRUE(fakes.opener.opened.empty());
    } else {
      EXPECT_EQ(fakes.opener.opened, (std::vector<String>{c.opened}));
    }
  }

  // No handler for the URL: failure, not success.
  fakes.opener.accept = false;
  EXPECT_EQ(ShellExecute(nullptr, "open", "https://example.org", "", "", SW_SHOW), SE_ERR_NOASSOC);
}

// The desktop's opener runs xdg-open from PATH with the URL as its one argument. ShellExecute
// answers while it still runs; its end is reaped, and a failure status is reported afterwards.
TEST_F(ShellOps, TheDesktopOpenerReportsAFailedOpenerLater) {
  testkit::ScopedStandInOpener standIn("0");
  const String folderUrl = "file://" + dir.Path() + "/%E8%A7%86%E9%A2%91%20%E8%BE%93%E5%87%BA";
  const struct {
    const char* status;
    std::vector<HINSTANCE> late;
  } cases[] = {{"0", {}}, {"3", {SE_ERR_NOASSOC}}, {"2", {SE_ERR_FNF}}, {"kill", {SE_ERR_NOASSOC}}};
  std::size_t runs = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    standIn.SetExitStatus(c.status);
    standIn.Hold(true);
    std::vector<HINSTANCE> late;
    EXPECT_EQ(ShellExecute(nullptr, "open", dir.Path("视频 输出"), "", "", SW_SHOW,
                           [&](HINSTANCE Answer) { late.push_back(Answer); }),
              kShellExecuteOk);
    ++runs;
    ASSERT_TRUE(standIn.PumpUntil([&] { return standIn.Runs().size() == runs; }));
    EXPECT_FALSE(standIn.Reaped());
    EXPECT_TRUE(late.empty());
    standIn.Hold(false);
    ASSERT_TRUE(standIn.WaitForEnds(runs));
    EXPECT_EQ(late, c.late);
  }
  EXPECT_EQ(standIn.Runs(), std::vector<std::string>(runs, "1|" + folderUrl));

  // Pages and mail go as given.
  standIn.SetExitStatus("3");
  int failures = 0;
  for (const char* url : {"https://example.org/help.html?q=1", "mailto:someone@example.org"})
    EXPECT_EQ(ShellExecute(nullptr, "open", url, "", "", SW_SHOW, [&](HINSTANCE) { ++failures; }),
              kShellExecuteOk);
  ASSERT_TRUE(standIn.WaitForEnds(runs + 2));
  EXPECT_EQ(failures, 2);
  // The two run at once: either may record itself first.
  const std::vector<std::string> all = standIn.Runs();
  EXPECT_EQ(std::multiset<std::string>(all.end() - 2, all.end()),
            (std::multiset<std::string>{"1|https://example.org/help.html?q=1", "1|mailto:someone@example.org"}));
}

// Without an xdg-open in an absolute folder of PATH the answer is a failure at once: one in the
// current folder (an empty or relative entry) is never run.
TEST_F(ShellOps, TheDesktopOpenerWithoutXdgOpenFailsAtOnce) {
  ForceDirectories(dir.Path("rel"));
  for (const char* name : {"xdg-open", "rel/xdg-open"})
    ::chmod(dir.Write(name, "#!/bin/sh\nexit 0\n").c_str(), 0755);
  const String cwd = GetCurrentDir();
  ASSERT_TRUE(SetCurrentDir(dir.Path()));
  SetShellOpener(&DesktopShellOpener());
  ScopedEnvironment path({{"PATH", dir.Path("视频 输出") + ":rel::"}});
  int late = 0;
  EXPECT_EQ(ShellExecute(nullptr, "open", doc, "", "", SW_SHOW, [&](HINSTANCE) { ++late; }),
            SE_ERR_NOASSOC);
  SetCurrentDir(cwd);
  ProcessMessages();
  EXPECT_EQ(late, 0);
}

TEST_F(ShellOps, ShellExecuteExReportsThroughTheRecord) {
  SHELLEXECUTEINFO info;
  info.lpVerb = "open";
  info.lpFile = doc;
  info.nShow = SW_SHOW;
  EXPECT_TRUE(ShellExecuteEx(&info));
  EXPECT_EQ(info.hInstApp, kShellExecuteOk);
  EXPECT_EQ(fakes.opener.opened.size(), 1u);

  info.lpFile = dir.Path("none");
  EXPECT_FALSE(ShellExecuteEx(&info));
  EXPECT_EQ(info.hInstApp, SE_ERR_FNF);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(SE_ERR_FNF));

  // An item ID list stands for its path; a virtual item opens nothing.
  IShellFolderPtr desktop;
  ASSERT_EQ(SHGetDesktopFolder(desktop), S_OK);
  LPITEMIDLIST list = nullptr;
  ASSERT_EQ(desktop->ParseDisplayName(HWND(), nullptr, doc, nullptr, &list, nullptr), S_OK);
  SHELLEXECUTEINFO byId;
  byId.fMask = SEE_MASK_INVOKEIDLIST;
  byId.lpIDList = list;
  EXPECT_TRUE(ShellExecuteEx(&byId));
  ShellFree(list);
  ASSERT_EQ(SHGetSpecialFolderLocation(HWND(), CSIDL_BITBUCKET, &list), S_OK);
  byId.lpIDList = list;
  EXPECT_FALSE(ShellExecuteEx(&byId));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(SE_ERR_NOASSOC));
  ShellFree(list);
  SHELLEXECUTEINFO neither;
  neither.fMask = SEE_MASK_INVOKEIDLIST;
  EXPECT_FALSE(ShellExecuteEx(&neither));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  SHELLEXECUTEINFO wrongSize;
  wrongSize.cbSize = 4;
  wrongSize.lpFile = doc;
  EXPECT_FALSE(ShellExecuteEx(&wrongSize));
  EXPECT_FALSE(ShellExecuteEx(nullptr));
  EXPECT_EQ(fakes.opener.opened.size(), 2u);
}

TEST_F(ShellOps, MoveToTrashAsksAndNeverDeletes) {
  String error;
  // Declined: nothing moves.
  fakes.confirm.answer = false;
  EXPECT_EQ(MoveToTrash(nullptr, doc, true, &error), E_ABORT);
  EXPECT_EQ(fakes.confirm.questions, (std::vector<String>{"Move \"a b.mp4\" to the trash?"}));
  EXPECT_TRUE(fakes.trash.trashed.empty());

  // Agreed, and without a question.
  fakes.confirm.answer = true;
  EXPECT_EQ(MoveToTrash(nullptr, doc, true, &error), S_OK);
  EXPECT_EQ(MoveToTrash(nullptr, dir.Path("视频 输出") + "/", false, &error), S_OK);
  EXPECT_EQ(fakes.trash.trashed, (std::vector<String>{doc, dir.Path("视频 输出")}));
  EXPECT_EQ(fakes.confirm.questions.size(), 2u);

  // The trash refusing is a failure with its reason, and the file stays.
  fakes.trash.accept = false;
  EXPECT_EQ(MoveToTrash(nullptr, doc, false, &error), E_FAIL);
  EXPECT_EQ(error, "Trash refused");
  EXPECT_TRUE(FileExists(doc));

  // Bad paths never reach the trash.
  fakes.trash.trashed.clear();
  EXPECT_EQ(MoveToTrash(nullptr, dir.Path("none"), false, &error), E_FAIL);
  EXPECT_EQ(error, "\"" + dir.Path("none") + "\" does not exist");
  EXPECT_EQ(MoveToTrash(nullptr, "", false, &error), E_INVALIDARG);
  EXPECT_EQ(MoveToTrash(nullptr, "/", true), E_INVALIDARG);
  EXPECT_TRUE(fakes.trash.trashed.empty());
}

TEST_F(ShellOps, DefaultsRefuseOffscreen) {
  // With the fakes removed, the defaults answer failures and touch nothing.
  SetShellOpener(nullptr);
  SetTrashCan(nullptr);
  SetShellConfirm(nullptr);
  EXPECT_EQ(ShellExecute(nullptr, "open", doc, "", "", SW_SHOW), SE_ERR_NOASSOC);
  EXPECT_EQ(ShellExecute(nullptr, "open", "https://example.org", "", "", SW_SHOW), SE_ERR_NOASSOC);
  EXPECT_EQ(MoveToTrash(nullptr, doc, true), E_ABORT);
  String error;
  EXPECT_EQ(MoveToTrash(nullptr, doc, false, &error), E_FAIL);
  EXPECT_EQ(error, "The trash is not available");
  EXPECT_TRUE(FileExists(doc));
}

}  // namespace
