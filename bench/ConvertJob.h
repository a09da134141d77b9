#pragma once
// One benchmark job: every source converted with one profile-table row through the task
// component (one task per source, at most `threads` at once), timed from Start to the run's last
// OnTerminate, then every output checked by probing. Runs on the main thread, which it serves
// while the run goes on.

#include <cstdint>
#include <vector>

#include "media/FFmpegQueue/FFmpegQueue.h"
#include "platform/core/String.h"

namespace bench {

struct Source {
  pl::String file;
  double seconds = 0;  // the probed duration
};

struct JobSpec {
  pl::String name;
  int profileCode = 0;
  std::vector<Source> sources;
  int threads = 1;
  pl::String outputFolder;  // made by the job
};

struct JobResult {
  pl::String caption;            // the profile row's caption
  double wallSeconds = 0;        // Start to the run's last event
  double cpuSeconds = 0;         // process CPU time over the same span
  std::int64_t videoFrames = 0;  // in every output, as probed
  double mediaSeconds = 0;       // of the sources converted
  bool peakReset = false;        // the peak was reset before the job
  std::int64_t startKiB = -1;    // resident at the job's start
  std::int64_t peakKiB = -1;     // peak resident during the job
  std::vector<pl::String> failures;
};

JobResult RunJob(media::TFFmpegQueue& queue, const JobSpec& spec);

}  // namespace bench
