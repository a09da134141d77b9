// Stop benchmark: T H.264 tasks (720p, a row of the profile table) convert at once, and after a
// while the run is ended three ways: Stop(true) on the task component, the component's
// destructor, and the program's main window closed (offscreen) during such a run. Prints how long
// each took, from the call until it returned, and for the first two how much video the tasks
// wrote after the stop was asked (the pictures in each output beyond the count its task had last
// reported; a task that is told late goes on encoding).
//
//   stop_bench [--tasks T] [--seconds S] [--run MS]
//     --tasks    tasks converting at once (default 8)
//     --seconds  length of each source (default 12)
//     --run      how long the tasks convert before the stop (default 3000 ms)
//
// Build it Release (a separate build dir without sanitizers) for the figures.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "bench/MediaFacts.h"
#include "bench/ProfileOptions.h"
#include "bench/QueueBenchWindow.h"
#include "media/FFmpegQueue/FFmpegQueue.h"
#include "media/tests/TestMedia.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Threads.h"
#include "platform/testkit/TestFiles.h"
#include "platform/win/MessageLoop.h"

namespace {

using pl::String;
using Clock = std::chrono::steady_clock;

constexpr int kIphone720pProfile = 503;  // 高清iPhone H264视频720P(*.mp4): libx264 + aac
constexpr int kFrameRate = 30;           // of the sources and the outputs

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Serves the main thread (queued calls and window events) until `done`, at most `limitMs`.
void Serve(const std::function<bool()>& done, double limitMs) {
  const auto limit = Clock::now() + std::chrono::duration<double, std::milli>(limitMs);
  while (!done()) {
    if (Clock::now() > limit) throw pl::Exception("stop_bench: timed out");
    pl::ProcessMessages();
    pl::CheckSynchronize(5);
  }
}

// One run of the task component: its tasks, the positions they reported, its end.
struct TComponentRun {
  std::unique_ptr<media::TFFmpegQueue> queue;
  std::vector<String> outputs;
  std::mutex mutex;
  std::map<int, std::int64_t> reached;  // task -> pictures reported
  pl::TEvent ended{true, false};

  TComponentRun(const std::vector<String>& sources, const String& folder) {
    queue = std::make_unique<media::TFFmpegQueue>(nullptr);
    if (!queue->LoadAVLib("")) throw pl::Exception("stop_bench: " + queue->LastErrMsg());
    queue->SetProgressInterval(100);
    queue->SetOnProgress([this](pl::TObject*, media::PProgressInfo AInfo) {
      if (AInfo->FileIndex < 0) return;
      std::lock_guard lock(mutex);
      reached[AInfo->TaskIndex] = AInfo->FrameNumber;
    });
    queue->SetOnTerminate([this](pl::TObject*, const media::TTerminateInfo& AInfo) {
      if (AInfo.TaskIndex < 0) ended.SetEvent();
    });
    std::filesystem::create_directories(folder);
    for (const String& source : sources) {
      bench::ProfileOutput output = bench::ProfileOutputFor(kIphone720pProfile, source, folder);
      media::TInputOptions input;
      media::InitInputOptions(input);
      const int index = queue->AddTask(source, &input);
      if (index < 0 || !queue->SetOutputFile(index, output.options.FileName, &output.options))
        throw pl::Exception("stop_bench: " + queue->LastErrMsg());
      outputs.push_back(output.options.FileName);
    }
  }

  // Starts every task at once and lets them convert for `runMs` after each has reported.
  void StartAndRun(double runMs) {
    const int tasks = static_cast<int>(outputs.size());
    queue->Start(tasks);
    Serve(
        [&] {
          std::lock_guard lock(mutex);
          return static_cast<int>(reached.size()) == tasks;
        },
        120000);
    const auto until = Clock::now() + std::chrono::duration<double, std::milli>(runMs);
    Serve([&] { return Clock::now() >= until; }, runMs + 1000);
  }

  std::map<int, std::int64_t> Reached() {
    std::lock_guard lock(mutex);
    return reached;
  }

  // The video written after the stop: each output's pictures beyond the count reported. An
  // output into which nothing was written is deleted by the stop.
  void PrintWrittenAfter(const std::map<int, std::int64_t>& atStop) {
    double most = 0, sum = 0;
    int unreadable = 0, deleted = 0;
    for (std::size_t i = 0; i < outputs.size(); ++i) {
      if (!std::filesystem::exists(outputs[i])) {
        ++deleted;
        continue;
      }
      const bench::MediaFacts facts = bench::ReadMediaFacts(outputs[i]);
      if (!facts.ok || facts.videoFrames == 0) ++unreadable;
      const auto at = atStop.find(static_cast<int>(i));
      const std::int64_t past = facts.ok && at != atStop.end() ? std::max<std::int64_t>(0, facts.videoFrames - at->second) : 0;
      most = std::max(most, static_cast<double>(past) / kFrameRate);
      sum += static_cast<double>(past) / kFrameRate;
    }
    std::printf("  video written after the stop: at most %.2f s in one task, %.2f s in all; %d of %zu outputs without video, %d deleted\n",
                most, sum, unreadable, outputs.size(), deleted);
  }
};

void StopCall(const std::vector<String>& sources, const String& folder, double runMs) {
  TComponentRun run(sources, folder);
  run.StartAndRun(runMs);
  const auto atStop = run.Reached();
  const auto t0 = Clock::now();
  run.queue->Stop(true);
  const auto t1 = Clock::now();
  Serve([&] { return run.ended.WaitFor(0) == pl::wrSignaled; }, 60000);
  std::printf("Stop(true) with %zu tasks converting: returned after %.0f ms, the run's last event after %.0f ms\n",
              sources.size(), Ms(t1 - t0), Ms(Clock::now() - t0));
  run.queue->ClearTasks();
  run.PrintWrittenAfter(atStop);
}

void Destructor(const std::vector<String>& sources, const String& folder, double runMs) {
  TComponentRun run(sources, folder);
  run.StartAndRun(runMs);
  const auto atStop = run.Reached();
  const auto t0 = Clock::now();
  run.queue.reset();
  std::printf("the component destroyed with %zu tasks converting: %.0f ms\n", sources.size(), Ms(Clock::now() - t0));
  run.PrintWrittenAfter(atStop);
}

void WindowClose(std::unique_ptr<TQueueBenchWindow> window, const std::vector<String>& sources, double runMs) {
  window->AddFiles(sources);
  Serve([&] { return !window->Adding(); }, 60000);
  window->SetSimultaneous(static_cast<int>(sources.size()));
  window->Start();
  Serve([&] { return window->ConvertingRows() == static_cast<int>(sources.size()); }, 120000);
  const auto until = Clock::now() + std::chrono::duration<double, std::milli>(runMs);
  Serve([&] { return Clock::now() >= until; }, runMs + 1000);
  const int converting = window->ConvertingRows();
  const auto t0 = Clock::now();
  window.reset();  // the close query (the run's stop), then the forms go
  std::printf("the main window closed with %d tasks converting: %.0f ms\n", converting, Ms(Clock::now() - t0));
}

int Run(int tasks, double seconds, double runMs) {
  pl::testkit::TempDir dir("stop_bench_");
  if (!dir.Ok()) throw pl::Exception("cannot make a temporary folder");
  std::printf("stop_bench: %u cores; %d tasks at once of a %gs 1280x720 H.264 source, profile %d; stopped after %.0f ms\n",
              std::thread::hardware_concurrency(), tasks, seconds, kIphone720pProfile, runMs);
  std::fflush(stdout);
  std::filesystem::create_directories(dir.Path("home"));
  std::filesystem::create_directories(dir.Path("src"));
  // The window first: its logger is the process's logger, which the media writers use too.
  auto window = std::make_unique<TQueueBenchWindow>(dir.Path("home"), kIphone720pProfile);
  media::testmedia::TTestMediaParams params;
  params.Seconds = seconds;
  params.Width = 1280;
  params.Height = 720;
  params.FrameRate = kFrameRate;
  const String first =
      media::testmedia::WriteTestMedia(dir.Path("src"), media::testmedia::TTestMedia::Mp4H264Aac, params, "src0.mp4");
  std::vector<String> sources{first};
  for (int i = 1; i < tasks; ++i) {
    const String name = dir.Path("src") + "/src" + std::to_string(i) + ".mp4";
    std::filesystem::copy_file(first, name);
    sources.push_back(name);
  }
  StopCall(sources, dir.Path("stop"), runMs);
  std::fflush(stdout);
  Destructor(sources, dir.Path("destroy"), runMs);
  std::fflush(stdout);
  WindowClose(std::move(window), sources, runMs);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int tasks = 8;
  double seconds = 12, runMs = 3000;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--tasks")) tasks = std::clamp(std::atoi(argv[i + 1]), 1, 10);
    else if (!std::strcmp(argv[i], "--seconds")) seconds = std::max(2.0, std::atof(argv[i + 1]));
    else if (!std::strcmp(argv[i], "--run")) runMs = std::max(0.0, std::atof(argv[i + 1]));
  }
  try {
    TQueueBenchWindow::Init(argc, argv);
    return Run(tasks, seconds, runMs);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "stop_bench: %s\n", e.what());
    return 1;
  }
}
