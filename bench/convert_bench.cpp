// Conversion benchmark: converts synthetic sources through the task component with profiles of
// the output table and prints, per job, the speed (video frames and media seconds per wall
// second), the wall time, the peak resident memory and the resident memory at the job's start
// (flat across jobs when tasks leave nothing behind); the outputs are probed and a failed
// conversion makes the exit status non-zero.
//
//   convert_bench [--short | --smoke] [--keep <folder>] [--jobs <name>[,<name>...]]
//     --short   2-second sources instead of 20-second ones (a quick check)
//     --smoke   half-second sources: only that every job runs and checks (the figures mean little)
//     --keep    make sources and outputs in <folder> and leave them there
//     --jobs    only the jobs of these names (as the table prints them)

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "bench/ConvertJob.h"
#include "bench/Sources.h"
#include "platform/core/Format.h"
#include "platform/core/Threads.h"
#include "platform/testkit/TestFiles.h"

namespace {

using pl::String;

constexpr int kIphone720pProfile = 503;  // 高清iPhone H264视频720P(*.mp4)
constexpr int kAviProfile = 100;         // AVI - 音频视频交错格式(*.avi): mpeg4 (XVID tag) + MP3
constexpr int kMp3Profile = 200;         // MP3 - MPEG Layer-3音频格式(*.mp3)
constexpr int kSimultaneous[] = {1, 2, 4, 8};

struct Options {
  double seconds = 20.0;  // of each source
  String keep;
  std::vector<String> only;  // the jobs to run; empty: all
};

std::optional<Options> ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--short") == 0) {
      options.seconds = 2.0;
    } else if (std::strcmp(argv[i], "--smoke") == 0) {
      options.seconds = 0.5;
    } else if (std::strcmp(argv[i], "--keep") == 0 && i + 1 < argc) {
      options.keep = argv[++i];
    } else if (std::strcmp(argv[i], "--jobs") == 0 && i + 1 < argc) {
      for (String rest = argv[++i]; !rest.empty();) {
        const std::size_t comma = rest.find(',');
        options.only.push_back(rest.substr(0, comma));
        rest = comma == String::npos ? String() : rest.substr(comma + 1);
      }
    } else {
      return std::nullopt;
    }
  }
  return options;
}

double Mb(std::int64_t kib) { return kib < 0 ? -1.0 : kib / 1024.0; }

void PrintResult(const bench::JobSpec& spec, const bench::JobResult& result) {
  const double wall = result.wallSeconds > 0 ? result.wallSeconds : 1e-9;
  char fps[16] = "-";
  if (result.videoFrames > 0) std::snprintf(fps, sizeof fps, "%.1f", result.videoFrames / wall);
  std::printf("%-16s %5d %5d %9s %9.2f %8.2f %8.2f %9.1f %9.1f%s\n", spec.name.c_str(), spec.profileCode,
              spec.threads, fps, result.mediaSeconds / wall, result.wallSeconds, result.cpuSeconds,
              Mb(result.peakKiB), Mb(result.startKiB),
              result.peakReset ? "" : "  (peak reset refused: includes earlier jobs)");
  for (const String& failure : result.failures) std::printf("  FAILED: %s\n", failure.c_str());
  std::fflush(stdout);
}

int Run(const Options& options, const String& folder) {
  const double seconds = options.seconds;
  std::printf("convert_bench: %u cores, %g-second sources in %s\n", std::thread::hardware_concurrency(),
              seconds, folder.c_str());
  std::fflush(stdout);
  const bench::SourceSet sources = bench::MakeSources(folder + "/sources", seconds);

  std::vector<bench::JobSpec> jobs;
  jobs.push_back({.name = "x264-720p", .profileCode = kIphone720pProfile, .sources = {sources.hd},
                  .threads = 1, .outputFolder = folder + "/x264-720p"});
  // Four x264 tasks at once (the 480p sources encoded to 720p): the codec threads the tasks share.
  jobs.push_back({.name = "x264-720p-x4", .profileCode = kIphone720pProfile,
                  .sources = {sources.sd.begin(), sources.sd.begin() + 4}, .threads = 4,
                  .outputFolder = folder + "/x264-720p-x4"});
  jobs.push_back({.name = "mpeg4-avi-1", .profileCode = kAviProfile, .sources = {sources.sd.front()},
                  .threads = 1, .outputFolder = folder + "/mpeg4-avi-1"});
  const std::size_t oneTask = jobs.size() - 1;
  for (int threads : kSimultaneous) {
    const String name = "mpeg4-avi-x" + pl::IntToStr(threads);
    jobs.push_back({.name = name, .profileCode = kAviProfile, .sources = sources.sd,
                    .threads = threads, .outputFolder = folder + "/" + name});
  }
  jobs.push_back({.name = "mp3", .profileCode = kMp3Profile, .sources = {sources.hd}, .threads = 1,
                  .outputFolder = folder + "/mp3"});

  media::TFFmpegQueue queue(nullptr);
  if (!queue.LoadAVLib("")) {
    std::printf("FAILED: cannot load the libraries: %s\n", queue.LastErrMsg().c_str());
    return 1;
  }

  std::printf("%-16s %5s %5s %9s %9s %8s %8s %9s %9s\n", "job", "row", "tasks", "fps", "realtime", "wall s",
              "cpu s", "peak MB", "start MB");
  std::vector<bench::JobResult> results;
  bool failed = false;
  for (const bench::JobSpec& spec : jobs) {
    if (!options.only.empty() && std::find(options.only.begin(), options.only.end(), spec.name) == options.only.end()) {
      results.emplace_back();  // left out: no figures
      continue;
    }
    results.push_back(bench::RunJob(queue, spec));
    PrintResult(spec, results.back());
    failed = failed || !results.back().failures.empty();
  }

  std::printf("\nrows:\n");
  for (std::size_t i = 0; i < jobs.size(); ++i)
    if ((i == 0 || jobs[i].profileCode != jobs[i - 1].profileCode) && !results[i].caption.empty())
      std::printf("  %d %s\n", jobs[i].profileCode, results[i].caption.c_str());
  const bench::JobResult& single = results[oneTask];
  const bench::JobResult& one = results[oneTask + 1];
  const bench::JobResult& eight = results[oneTask + std::size(kSimultaneous)];
  if (one.wallSeconds > 0 && eight.wallSeconds > 0)
    std::printf("speed-up of 8 at once over 1 at a time (mpeg4-avi): %.2fx\n", one.wallSeconds / eight.wallSeconds);
  // Memory: what a task leaves behind shows as a start figure that climbs from job to job and as
  // a run of tasks that peaks above a single task.
  if (single.peakKiB > 0 && one.peakKiB > 0 && eight.peakKiB > 0)
    std::printf("peak of 8 tasks against 1 task (mpeg4-avi): one at a time %+.1f%%, 8 at once %+.1f%%\n",
                100.0 * (one.peakKiB - single.peakKiB) / single.peakKiB,
                100.0 * (eight.peakKiB - single.peakKiB) / single.peakKiB);
  std::int64_t lowest = -1, highest = -1;
  for (const bench::JobResult& result : results) {
    if (result.startKiB < 0) continue;
    lowest = lowest < 0 ? result.startKiB : std::min(lowest, result.startKiB);
    highest = std::max(highest, result.startKiB);
  }
  if (lowest >= 0) std::printf("start figures span %.1f MB (%.1f to %.1f)\n", Mb(highest - lowest), Mb(lowest), Mb(highest));
  std::printf("%s\n", failed ? "RESULT: a conversion failed" : "RESULT: every output checked");
  return failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = ParseOptions(argc, argv);
  if (!options) {
    std::fprintf(stderr, "usage: %s [--short | --smoke] [--keep <folder>] [--jobs <name>[,<name>...]]\n", argv[0]);
    return 2;
  }
  pl::SetMainThread();

  std::unique_ptr<pl::testkit::TempDir> temp;
  String folder = options->keep;
  if (folder.empty()) {
    temp = std::make_unique<pl::testkit::TempDir>("convert_bench_");
    if (!temp->Ok()) {
      std::fprintf(stderr, "cannot make a temporary folder\n");
      return 1;
    }
    folder = temp->Path();
  }
  try {
    return Run(*options, folder);
  } catch (const std::exception& e) {
    std::printf("FAILED: %s\n", e.what());
    return 1;
  }
}
