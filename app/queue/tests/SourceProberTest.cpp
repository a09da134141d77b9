// The prober on its own: the priority of its workers, and what a cancel does with the tasks made.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>

#include "QueueFixture.h"
#include "app/queue/OutputRecord.h"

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

// A cancel hands the tasks made and not yet delivered to its caller; a job that ends after it frees
// its own: nothing keeps a source open until the next batch.
TEST_F(SourceProberTest, ACancelHandsOverTheTasksMadeAndALateJobFreesItsOwn) {
  const String a = Source("a.avi");
  const String b = dir.Path("in/b.avi");
  std::filesystem::copy_file(a, b);
  ASSERT_TRUE(controller->LoadLibraries());
  const media::TCustomFFmpegQueue::TTaskSettings settings = ffqueue->TaskSettings();
  pl::TEvent waiting, release;
  TSourceProber prober;
  prober.Start(
      {a, b}, 1,
      [&](int i, const String& source, const std::atomic<bool>&) {
        TProbeResult made;
        media::TInputOptions input = MakeInputOptions(source, Fields(source));
        made.Task = media::TCustomFFmpegQueue::OpenTask(settings, source, &input, made.ErrorText);
        made.Loaded = made.Task != nullptr;
        if (i == 1) {
          waiting.SetEvent();
          release.WaitFor(pl::testkit::kWaitMs);
        }
        return made;
      },
      [](int, TProbeResult&) { ADD_FAILURE() << "no result is delivered"; }, [] {});
  // The window's thread takes no result: the first task is made, the second job waits.
  ASSERT_EQ(waiting.WaitFor(pl::testkit::kWaitMs), pl::wrSignaled);
  ASSERT_EQ(OpenSources(), 2);

  std::vector<std::unique_ptr<media::TFFmpeg>> made = prober.Cancel();
  ASSERT_EQ(made.size(), 1u);
  release.SetEvent();
  EXPECT_TRUE(WaitUntil([&] { return OpenSources() == 1; })) << "the late job kept its task";
  made.clear();
  EXPECT_EQ(OpenSources(), 0);
}

}  // namespace
}  // namespace app::queuetest
