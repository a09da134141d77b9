// Queue benchmark: drives the conversion queue of the main window offscreen and prints
// (1) how long a folder of N media files takes until every row is shown, and
// (2) the longest main-thread stall while that add runs and while T tasks convert at once.
// A stall is measured twice: the longest round of the window's message loop, and the longest
// wait of a ping that a helper thread posts to the main-thread queue every 2 ms.
//
//   queue_bench [--files N] [--tasks T] [--seconds S]
//     --files    files in the added folder (default 300)
//     --tasks    sources converted at once (default 8)
//     --seconds  length of each converted source (default 6)
//
// Build it Release (a separate build dir without sanitizers) for the figures.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "bench/QueueBenchWindow.h"
#include "media/tests/TestMedia.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Threads.h"
#include "platform/testkit/TestFiles.h"
#include "platform/win/MessageLoop.h"

namespace {

using pl::String;
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Posts a ping to the main-thread queue every 2 ms and keeps the longest time one waited.
class TStallMeter {
 public:
  TStallMeter() : thread_([this] { Run(); }) {}
  ~TStallMeter() {
    stop_ = true;
    thread_.join();
    pl::RemoveQueued(this);
  }
  void Reset() {
    std::lock_guard lock(mutex_);
    longest_ = {};
    pings_ = 0;
    over20_ = 0;
  }
  double LongestMs() {
    std::lock_guard lock(mutex_);
    return Ms(longest_);
  }
  int Pings() {
    std::lock_guard lock(mutex_);
    return pings_;
  }
  int Over20() {
    std::lock_guard lock(mutex_);
    return over20_;
  }

 private:
  void Run() {
    while (!stop_) {
      if (!pending_.exchange(true)) {
        const auto posted = Clock::now();
        pl::Queue(
            [this, posted] {
              const auto waited = Clock::now() - posted;
              {
                std::lock_guard lock(mutex_);
                longest_ = std::max(longest_, waited);
                ++pings_;
                if (waited > std::chrono::milliseconds(20)) ++over20_;
              }
              pending_ = false;
            },
            this);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  std::atomic<bool> stop_{false};
  std::atomic<bool> pending_{false};
  std::mutex mutex_;
  Clock::duration longest_{};
  int pings_ = 0, over20_ = 0;
  std::thread thread_;
};

// The window's message loop until `done`, keeping the longest round.
struct TLoopFigures {
  double longestRoundMs = 0;
  int rounds = 0, over20 = 0;
};
TLoopFigures Loop(const std::function<bool()>& done, double limitSeconds) {
  TLoopFigures f;
  const auto limit = Clock::now() + std::chrono::duration<double>(limitSeconds);
  while (!done()) {
    if (Clock::now() > limit) throw pl::Exception("queue_bench: timed out");
    const auto t0 = Clock::now();
    pl::ProcessMessages();
    const double ms = Ms(Clock::now() - t0);
    f.longestRoundMs = std::max(f.longestRoundMs, ms);
    ++f.rounds;
    if (ms > 20) ++f.over20;
    pl::CheckSynchronize(1);
  }
  return f;
}

int Run(int files, int tasks, double seconds) {
  pl::testkit::TempDir dir("queue_bench_");
  if (!dir.Ok()) throw pl::Exception("cannot make a temporary folder");
  std::printf("queue_bench: %u cores; %d files in the folder; %d tasks of %gs at once\n",
              std::thread::hardware_concurrency(), files, tasks, seconds);
  std::fflush(stdout);
  const String in = dir.Path("folder");
  const String runs = dir.Path("run");
  std::filesystem::create_directories(in);
  std::filesystem::create_directories(runs);
  media::testmedia::TTestMediaParams small;
  small.Seconds = 1;
  const String first =
      media::testmedia::WriteTestMedia(in, media::testmedia::TTestMedia::AviMpeg4Mp3, small, "clip0000.avi");
  for (int i = 1; i < files; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "clip%04d.avi", i);
    std::filesystem::copy_file(first, in + "/" + name);
  }
  media::testmedia::TTestMediaParams big;
  big.Seconds = seconds;
  big.Width = 640;
  big.Height = 480;
  std::vector<String> sources;
  const String runFirst =
      media::testmedia::WriteTestMedia(runs, media::testmedia::TTestMedia::AviMpeg4Mp3, big, "src0.avi");
  sources.push_back(runFirst);
  for (int i = 1; i < tasks; ++i) {
    const String name = runs + "/src" + std::to_string(i) + ".avi";
    std::filesystem::copy_file(runFirst, name);
    sources.push_back(name);
  }

  TQueueBenchWindow window(dir.Path("out"));
  Loop([start = Clock::now()] { return Clock::now() - start > std::chrono::milliseconds(300); }, 10);
  TStallMeter meter;

  // (1) The folder.
  meter.Reset();
  const auto adding = Clock::now();
  window.AddFolder(in);
  Clock::time_point lastRow{};
  const TLoopFigures add = Loop(
      [&] {
        if (window.Rows() == files && lastRow == Clock::time_point{}) lastRow = Clock::now();
        return !window.Adding();
      },
      60);
  const auto added = Clock::now();
  Loop([&] { return Clock::now() - added > std::chrono::milliseconds(100); }, 10);  // the last paint
  std::printf("folder add: %d rows; every row shown after %.0f ms, add finished after %.0f ms\n",
              window.Rows(), Ms((lastRow == Clock::time_point{} ? added : lastRow) - adding), Ms(added - adding));
  std::printf("  longest loop round %.2f ms (%d of %d rounds over 20 ms); longest ping wait %.2f ms (%d of %d over 20 ms)\n",
              add.longestRoundMs, add.over20, add.rounds, meter.LongestMs(), meter.Over20(), meter.Pings());
  std::fflush(stdout);

  // (2) The run.
  window.Clear();
  window.AddFiles(sources);
  Loop([&] { return !window.Adding(); }, 60);
  window.SetSimultaneous(tasks);
  meter.Reset();
  const auto starting = Clock::now();
  window.Start();
  const double startMs = Ms(Clock::now() - starting);
  const TLoopFigures run = Loop([&] { return !window.Running(); }, 600);
  const auto ran = Clock::now();
  std::printf("run of %d tasks: start call %.2f ms, run %.0f ms, rows done %d of %d\n", tasks, startMs,
              Ms(ran - starting), window.DoneRows(), window.Rows());
  std::printf("  longest loop round %.2f ms (%d of %d rounds over 20 ms); longest ping wait %.2f ms (%d of %d over 20 ms)\n",
              run.longestRoundMs, run.over20, run.rounds, meter.LongestMs(), meter.Over20(), meter.Pings());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int files = 300, tasks = 8;
  double seconds = 6;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--files")) files = std::max(1, std::atoi(argv[i + 1]));
    else if (!std::strcmp(argv[i], "--tasks")) tasks = std::clamp(std::atoi(argv[i + 1]), 1, 10);
    else if (!std::strcmp(argv[i], "--seconds")) seconds = std::max(1.0, std::atof(argv[i + 1]));
  }
  try {
    TQueueBenchWindow::Init(argc, argv);
    return Run(files, tasks, seconds);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "queue_bench: %s\n", e.what());
    return 1;
  }
}
