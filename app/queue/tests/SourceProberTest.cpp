// The prober on its own: the priority of its workers.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>

#include "QueueFixture.h"

namespace app::queuetest {
namespace {

class SourceProberTest : public QueueTest {};

// The workers never compete with the window's thread on equal terms.
TEST_F(SourceProberTest, WorkersRunBelowTheWindowsThread) {
  const int mine = getpriority(PRIO_PROCESS, 0);
  std::vector<int> nice(3, 99);
  bool done = false;
  TSourceProber prober;
  prober.Start(
      {"a", "b", "c"}, 2,
      [&](int i, const String&, const std::atomic<bool>&) {
        nice[i] = getpriority(PRIO_PROCESS, 0);
        return TProbeResult{};
      },
      [](int, TProbeResult&) {}, [&] { done = true; });
  ASSERT_TRUE(WaitUntil([&] { return done; }));
  EXPECT_EQ(nice, std::vector<int>(3, std::max(mine, 10)));  // tpLowest, unless the process is lower
  EXPECT_EQ(getpriority(PRIO_PROCESS, 0), mine);
}

}  // namespace
}  // namespace app::queuetest
