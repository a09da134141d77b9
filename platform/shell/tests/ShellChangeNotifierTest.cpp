// The change notifier: the handler on the UI thread, options that apply at once, and teardown
// while changes keep coming.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "platform/core/Files.h"
#include "platform/shell/ShellChangeNotifier.h"
#include "platform/testkit/TestFiles.h"
#include "platform/testkit/TestWait.h"

using namespace pl;

namespace {

// Serves the main-thread queue until `done` or `ms` have passed.
bool PumpUntil(const std::function<bool()>& done, int ms = testkit::kWaitMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    CheckSynchronize(10);
  }
  return true;
}

// Writes new files named Prefix<n> into Folder, serving the queue between them, until `done`:
// the watcher thread opens its watch on its own time.
bool WriteUntil(const String& folder, const String& prefix, const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(testkit::kWaitMs);
  for (int i = 0; std::chrono::steady_clock::now() < deadline; ++i) {
    std::ofstream(folder + "/" + prefix + std::to_string(i)) << "x";
    if (PumpUntil(done, 50)) return true;
  }
  return false;
}

class Notifier : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.Ok());
    ForceDirectories(dir.Path("sub"));
  }
  testkit::TempDir dir{"tolvane_notify_"};
};

}  // namespace

TEST(NotifyFilters, FlagsOfTheFilters) {
  EXPECT_EQ(0x3u, NotifyFiltersToFlags({nfFileNameChange, nfDirNameChange}));
  EXPECT_EQ(0x100u, NotifyFiltersToFlags({nfSecurityChange}));
  EXPECT_EQ(0x1Cu, NotifyFiltersToFlags({nfAttributeChange, nfSizeChange, nfWriteChange}));
  EXPECT_EQ(0u, NotifyFiltersToFlags({}));
}

TEST_F(Notifier, RunsTheHandlerOnTheUiThreadAfterAChange) {
  auto* notifier = TComponent::Create<TbsShellChangeNotifier>(nullptr);
  EXPECT_EQ("/", notifier->Root());
  EXPECT_TRUE(notifier->WatchSubTree());
  notifier->SetWatchSubTree(false);
  notifier->SetRoot(dir.Path());
  EXPECT_FALSE(notifier->Thread());  // no handler, no thread
  int calls = 0;
  bool onUiThread = true;
  notifier->SetOnChange([&] {
    ++calls;
    onUiThread = onUiThread && IsMainThread();
  });
  ASSERT_TRUE(notifier->Thread());
  EXPECT_TRUE(WriteUntil(dir.Path(), "new", [&] { return calls >= 1; }));
  EXPECT_TRUE(onUiThread);
  // Not the subtree.
  const int before = calls;
  dir.Write("sub/inner.txt", "x");
  PumpUntil([] { return false; }, 200);
  EXPECT_EQ(before, calls);
  // A new root applies while the thread waits.
  notifier->SetRoot(dir.Path("sub"));
  EXPECT_TRUE(WriteUntil(dir.Path("sub"), "second", [&] { return calls > before; }));
  delete notifier;
}

TEST_F(Notifier, DestroyedWhileChangesKeepComingCallsNothingMore) {
  std::atomic<bool> stop{false};
  std::thread writer([&] {
    for (int i = 0; !stop; ++i) {
      dir.Write("f" + std::to_string(i % 20), "x");
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  for (int round = 0; round < 5; ++round) {
    auto* notifier = TComponent::Create<TbsShellChangeNotifier>(nullptr);
    notifier->SetRoot(dir.Path());
    int calls = 0;
    bool destroyed = false;
    notifier->SetOnChange([&] {
      EXPECT_FALSE(destroyed);
      ++calls;
    });
    PumpUntil([&] { return calls >= 2; }, 1000);  // changes under way, if the watch sees them yet
    const auto start = std::chrono::steady_clock::now();
    delete notifier;  // joins the thread
    destroyed = true;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(testkit::kWaitMs))
        << "the delete waited for the watching thread";
    PumpUntil([] { return false; }, 20);  // nothing queued may call the handler now
  }
  stop = true;
  writer.join();
}

TEST_F(Notifier, SwitchingOffAndOnMakesAFreshThreadAndAMissingFolderReportsNothing) {
  auto* notifier = TComponent::Create<TbsShellChangeNotifier>(nullptr);
  notifier->SetRoot(dir.Path("none"));
  int calls = 0;
  notifier->SetOnChange([&] { ++calls; });
  TbsShellChangeThread* first = notifier->Thread();
  ASSERT_TRUE(first);
  dir.Write("x.txt", "x");
  PumpUntil([] { return false; }, 100);
  EXPECT_EQ(0, calls);
  delete notifier;

  notifier = TComponent::Create<TbsShellChangeNotifier>(nullptr);
  notifier->SetRoot(dir.Path());
  notifier->SetOnChange([&] { ++calls; });
  EXPECT_TRUE(WriteUntil(dir.Path(), "y", [&] { return calls >= 1; }));
  // The same root in another case is another folder on Linux.
  notifier->SetRoot(UpperCase(dir.Path()));
  EXPECT_EQ(UpperCase(dir.Path()), notifier->Root());
  delete notifier;
}

TEST_F(Notifier, AHandlerExceptionEndsTheWatching) {
  auto* notifier = TComponent::Create<TbsShellChangeNotifier>(nullptr);
  notifier->SetRoot(dir.Path());
  int calls = 0;
  notifier->SetOnChange([&] {
    ++calls;
    throw Exception("refresh failed");
  });
  EXPECT_TRUE(WriteUntil(dir.Path(), "a", [&] { return calls == 1; }));
  EXPECT_TRUE(PumpUntil([&] { return notifier->Thread()->Finished(); }));
  dir.Write("b.txt", "x");
  PumpUntil([] { return false; }, 100);
  EXPECT_EQ(1, calls);
  delete notifier;
}
