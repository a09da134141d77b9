// The record of threads let go: the process's end joins them, and one that never ends makes the
// end quick instead of running static destructors under it.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/core/LetGo.h"
#include "platform/core/Threads.h"
#include "platform/testkit/TestWait.h"

namespace pl {
namespace {

TEST(LetGo, TheEndJoinsTheThreadsThatEndAndLeavesAtOnceAtOneThatNeverDoes) {
  // Threads that other tests' objects let go may be recorded meanwhile: at least ours counts.
  TEvent release(true, false);
  LetGo(std::thread([&] { release.WaitFor(testkit::kWaitMs); }));
  EXPECT_GE(LetGoCount(), 1);
  EXPECT_GE(JoinLetGo(std::chrono::milliseconds(10)), 1);
  release.SetEvent();
  EXPECT_EQ(EndProcess(3, std::chrono::milliseconds(testkit::kWaitMs)), 3);

  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        LetGo(std::thread([] {
          for (;;) ::pause();
        }));
        EndProcess(7, std::chrono::milliseconds(50));
        std::exit(1);
      },
      testing::ExitedWithCode(7), "1 thread\\(s\\) still running at the end");

  // Asked to end at once for a thread of the caller's, which writes a stream that never drains
  // (a full pipe): the end flushes the standard streams (here a buffered standard error), and
  // leaves that stream alone.
  EXPECT_EXIT(
      {
        int ends[2];
        if (::pipe(ends) != 0 || ::fcntl(ends[1], F_SETPIPE_SZ, 4096) != 4096) std::exit(1);
        const std::string full(4096, 'x');
        if (::write(ends[1], full.data(), full.size()) != 4096) std::exit(1);
        std::FILE* stream = ::fdopen(ends[1], "w");
        if (!stream || std::fputs("never read", stream) < 0) std::exit(1);
        static char buffer[256];
        std::setvbuf(stderr, buffer, _IOFBF, sizeof buffer);
        std::fputs("the end's own text\n", stderr);
        EndProcess(5, std::chrono::milliseconds(50), true);
        std::exit(1);
      },
      testing::ExitedWithCode(5), "the end's own text");
}

}  // namespace
}  // namespace pl
