// The directory watcher on temporary folders: changes seen, filters, subtrees, closing while
// another thread waits.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/core/Files.h"
#include "platform/shell/DirWatch.h"
#include "platform/testkit/TestFiles.h"
#include "platform/testkit/TestWait.h"

using namespace pl;

namespace {

// Whether the handle turns signalled within `ms`, re-arming it after.
bool Signalled(HCHANGE handle, std::uint32_t ms = testkit::kWaitMs) {
  const bool s = WaitForChangeNotification(handle, {}, ms) == WAIT_OBJECT_0;
  if (s) FindNextChangeNotification(handle);
  return s;
}

class DirWatch : public ::testing::Test {
 protected:
  testkit::TempDir dir{"tolvane_watch_"};
};

}  // namespace

TEST_F(DirWatch, SeesCreateRenameAndDelete) {
  const HCHANGE h = FindFirstChangeNotification(dir.Path(), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME);
  ASSERT_NE(INVALID_HANDLE_VALUE, h);
  EXPECT_FALSE(Signalled(h, 50));
  dir.Write("a.txt", "x");
  EXPECT_TRUE(Signalled(h));
  EXPECT_FALSE(Signalled(h, 50));  // re-armed: the writes of the create are gone
  ASSERT_EQ(0, std::rename(dir.Path("a.txt").c_str(), dir.Path("b.txt").c_str()));
  EXPECT_TRUE(Signalled(h));
  ASSERT_TRUE(DeleteFile(dir.Path("b.txt")));
  EXPECT_TRUE(Signalled(h));
  // A change between the wait's return and the re-arm (while the owner reads the folder) is not
  // lost: the re-armed handle turns signalled again.
  dir.Write("c.txt", "x");
  ASSERT_EQ(WAIT_OBJECT_0, WaitForChangeNotification(h, {}, testkit::kWaitMs));
  ASSERT_TRUE(DeleteFile(dir.Path("c.txt")));
  ASSERT_TRUE(FindNextChangeNotification(h));
  EXPECT_TRUE(Signalled(h));
  EXPECT_TRUE(FindCloseChangeNotification(h));
  EXPECT_FALSE(FindCloseChangeNotification(h));
  EXPECT_EQ(WAIT_FAILED, WaitForChangeNotification(h, {}, 0));
}

TEST_F(DirWatch, FiltersAndSubtrees) {
  ForceDirectories(dir.Path("sub"));
  // Only folder names: a file does not count.
  const HCHANGE dirs = FindFirstChangeNotification(dir.Path(), FALSE, FILE_NOTIFY_CHANGE_DIR_NAME);
  // Only writes.
  const HCHANGE writes =
      FindFirstChangeNotification(dir.Path(), FALSE, FILE_NOTIFY_CHANGE_LAST_WRITE);
  // Not the subtree / the subtree.
  const HCHANGE flat = FindFirstChangeNotification(dir.Path(), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME);
  const HCHANGE deep = FindFirstChangeNotification(dir.Path(), TRUE, FILE_NOTIFY_CHANGE_FILE_NAME);
  for (HCHANGE h : {dirs, writes, flat, deep}) ASSERT_NE(INVALID_HANDLE_VALUE, h);

  dir.Write("sub/inner.txt", "x");
  EXPECT_FALSE(Signalled(flat, 100));
  EXPECT_TRUE(Signalled(deep));
  EXPECT_FALSE(Signalled(dirs, 50));
  // A folder made later is watched too.
  ForceDirectories(dir.Path("sub/new"));
  EXPECT_FALSE(Signalled(dirs, 50));   // "sub/new" is below the flat watch of dirs
  EXPECT_FALSE(Signalled(deep, 100));  // a folder is no file name
  dir.Write("sub/new/deeper.txt", "x");
  EXPECT_TRUE(Signalled(deep));
  ForceDirectories(dir.Path("top"));
  EXPECT_TRUE(Signalled(dirs));
  dir.Write("top.txt", "x");
  EXPECT_TRUE(Signalled(writes));
  for (HCHANGE h : {dirs, writes, flat, deep}) FindCloseChangeNotification(h);

  EXPECT_EQ(INVALID_HANDLE_VALUE, FindFirstChangeNotification(dir.Path("none"), FALSE, 1));
  EXPECT_EQ(INVALID_HANDLE_VALUE, FindFirstChangeNotification(dir.Write("f", ""), FALSE, 1));
  EXPECT_EQ(INVALID_HANDLE_VALUE, FindFirstChangeNotification(dir.Path(), FALSE, 0));
}

TEST_F(DirWatch, ClosingWhileAnotherThreadWaits) {
  const HCHANGE h = FindFirstChangeNotification(dir.Path(), TRUE, FILE_NOTIFY_CHANGE_FILE_NAME);
  ASSERT_NE(INVALID_HANDLE_VALUE, h);
  DWORD result = 0;
  std::thread waiter([&] { result = WaitForChangeNotification(h, {}, INFINITE); });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(FindCloseChangeNotification(h));
  waiter.join();  // would hang if the close did not end the wait
  EXPECT_EQ(WAIT_FAILED, result);
  // A change after the close reaches nobody and breaks nothing.
  dir.Write("late.txt", "x");
}

TEST_F(DirWatch, WakeEventsEndTheWait) {
  const HCHANGE h = FindFirstChangeNotification(dir.Path(), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME);
  TEvent wake(false, false), other(false, false);
  other.SetEvent();
  EXPECT_EQ(WAIT_OBJECT_0 + 2, WaitForChangeNotification(h, {&wake, &other}, testkit::kWaitMs));
  EXPECT_EQ(WAIT_TIMEOUT, WaitForChangeNotification(h, {&wake, &other}, 20));  // consumed
  EXPECT_EQ(WAIT_TIMEOUT, WaitForChangeNotification(INVALID_HANDLE_VALUE, {&wake}, 20));
  wake.SetEvent();
  EXPECT_EQ(WAIT_OBJECT_0 + 1, WaitForChangeNotification(INVALID_HANDLE_VALUE, {&wake}, testkit::kWaitMs));
  FindCloseChangeNotification(h);
}
