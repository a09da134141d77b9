#include "bench/Sources.h"

#include <exception>
#include <thread>

#include "bench/MediaFacts.h"
#include "media/tests/TestMedia.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"
#include "platform/core/Format.h"

namespace bench {
namespace {

using media::testmedia::TTestMedia;
using media::testmedia::TTestMediaParams;

struct Job {
  TTestMedia kind;
  TTestMediaParams params;
  pl::String name;
  pl::String file{};              // the file written
  std::exception_ptr error = {};  // the writer's failure
};

Source Probed(const pl::String& file) {
  const MediaFacts facts = ReadMediaFacts(file);
  if (!facts.ok || facts.seconds <= 0) throw pl::Exception("Cannot read the source " + file + ": " + facts.error);
  return {file, facts.seconds};
}

}  // namespace

SourceSet MakeSources(const pl::String& folder, double seconds) {
  if (!pl::ForceDirectories(folder)) throw pl::Exception("Cannot make the folder " + folder);
  media::testmedia::LoadTestLibraries();  // once, before the writers share it
  std::vector<Job> jobs;
  jobs.push_back({.kind = TTestMedia::Mp4H264Aac,
                  .params = {.Seconds = seconds, .Width = 1280, .Height = 720, .FrameRate = 30},
                  .name = "clip720p.mp4"});
  for (int i = 1; i <= kSdSourceCount; ++i)
    jobs.push_back({.kind = TTestMedia::AviMpeg4Mp3,
                    .params = {.Seconds = seconds, .Width = 640, .Height = 480, .FrameRate = 30},
                    .name = "clip480p_" + pl::IntToStr(i) + ".avi"});

  std::vector<std::thread> writers;
  for (Job& job : jobs)
    writers.emplace_back([&job, &folder] {
      try {
        job.file = media::testmedia::WriteTestMedia(folder, job.kind, job.params, job.name);
      } catch (...) {
        job.error = std::current_exception();
      }
    });
  for (std::thread& writer : writers) writer.join();
  for (const Job& job : jobs)
    if (job.error) std::rethrow_exception(job.error);

  SourceSet set;
  set.hd = Probed(jobs[0].file);
  for (std::size_t i = 1; i < jobs.size(); ++i) set.sd.push_back(Probed(jobs[i].file));
  return set;
}

}  // namespace bench
