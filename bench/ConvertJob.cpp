#include "bench/ConvertJob.h"

#include <chrono>
#include <mutex>

#include "bench/MediaFacts.h"
#include "bench/ProcessUsage.h"
#include "bench/ProfileOptions.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"
#include "platform/core/Format.h"
#include "platform/core/Threads.h"

namespace bench {
namespace {

using pl::String;

// Collects the run's OnTerminate events (a notification thread delivers them).
struct RunWatch {
  std::mutex mutex;
  std::vector<media::TTerminateInfo> tasks;
  pl::TEvent done{true, false};

  void OnTerminate(const media::TTerminateInfo& info) {
    if (info.TaskIndex < 0) {
      done.SetEvent();
      return;
    }
    std::lock_guard lock(mutex);
    tasks.push_back(info);
  }
};

String TaskText(int index, const JobSpec& spec) {
  const String text = "task " + pl::IntToStr(index);
  if (index < 0 || index >= static_cast<int>(spec.sources.size())) return text;
  return text + " (" + pl::ExtractFileName(spec.sources[index].file) + ")";
}

// Adds one task per source; the outputs' settings in task order.
std::vector<ProfileOutput> AddTasks(media::TFFmpegQueue& queue, const JobSpec& spec, JobResult& result) {
  std::vector<ProfileOutput> outputs;
  for (const Source& source : spec.sources) {
    ProfileOutput output = ProfileOutputFor(spec.profileCode, source.file, spec.outputFolder);
    result.caption = output.caption;
    media::TInputOptions input;
    media::InitInputOptions(input);
    const int index = queue.AddTask(source.file, &input);
    if (index < 0 || !queue.SetOutputFile(index, output.options.FileName, &output.options)) {
      result.failures.push_back(pl::ExtractFileName(source.file) + ": " + queue.LastErrMsg());
      return {};
    }
    outputs.push_back(std::move(output));
  }
  return outputs;
}

void CheckOutputs(const JobSpec& spec, const std::vector<ProfileOutput>& outputs, JobResult& result) {
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    const ProfileOutput& expected = outputs[i];
    const String& file = expected.options.FileName;
    const String what = TaskText(static_cast<int>(i), spec) + " -> " + pl::ExtractFileName(file) + ": ";
    if (!pl::FileExists(file)) {
      result.failures.push_back(what + "no output file");
      continue;
    }
    const MediaFacts facts = ReadMediaFacts(file);
    if (!facts.ok) {
      result.failures.push_back(what + facts.error);
      continue;
    }
    if (facts.videoCodec != expected.videoCodecName || facts.audioCodec != expected.audioCodecName)
      result.failures.push_back(what + "probed video \"" + facts.videoCodec + "\" audio \"" + facts.audioCodec +
                                "\", expected \"" + expected.videoCodecName + "\" / \"" +
                                expected.audioCodecName + "\"");
    if (!expected.videoCodecName.empty() && facts.videoFrames == 0)
      result.failures.push_back(what + "no video frames");
    result.videoFrames += facts.videoFrames;
  }
}

}  // namespace

JobResult RunJob(media::TFFmpegQueue& queue, const JobSpec& spec) {
  JobResult result;
  if (!pl::ForceDirectories(spec.outputFolder)) {
    result.failures.push_back("cannot make the folder " + spec.outputFolder);
    return result;
  }
  for (const Source& source : spec.sources) result.mediaSeconds += source.seconds;

  RunWatch watch;
  queue.SetOnTerminate([&watch](pl::TObject*, const media::TTerminateInfo& info) { watch.OnTerminate(info); });
  result.peakReset = ResetPeakMemory();
  result.startKiB = ResidentKiB();

  const std::vector<ProfileOutput> outputs = AddTasks(queue, spec, result);
  if (result.failures.empty()) {
    const double cpuStart = ProcessCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    queue.Start(spec.threads);
    pl::WaitPumping(watch.done);
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.cpuSeconds = ProcessCpuSeconds() - cpuStart;
    result.peakKiB = PeakResidentKiB();

    std::lock_guard lock(watch.mutex);
    if (watch.tasks.size() != outputs.size())
      result.failures.push_back(pl::IntToStr(static_cast<int>(watch.tasks.size())) + " of " +
                                pl::IntToStr(static_cast<int>(outputs.size())) + " tasks reported their end");
    for (const media::TTerminateInfo& info : watch.tasks)
      if (!info.Finished || info.Exception)
        result.failures.push_back(TaskText(info.TaskIndex, spec) + " did not finish" +
                                  (info.ExceptionMsg.empty() ? String() : ": " + info.ExceptionMsg));
  }
  queue.ClearTasks();
  queue.SetOnTerminate({});
  if (!outputs.empty()) CheckOutputs(spec, outputs, result);
  return result;
}

}  // namespace bench
