#include "bench/ProcessUsage.h"

#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <cstring>
#include <fstream>
#include <string>

namespace bench {
namespace {

// The KiB value of one "Name:   123 kB" line of /proc/self/status.
std::int64_t StatusValue(const char* name) {
  std::ifstream status("/proc/self/status");
  const std::size_t length = std::strlen(name);
  for (std::string line; std::getline(status, line);)
    if (line.compare(0, length, name) == 0 && line.size() > length && line[length] == ':')
      return std::stoll(line.substr(length + 1));
  return -1;
}

}  // namespace

bool ResetPeakMemory() {
  std::FILE* file = std::fopen("/proc/self/clear_refs", "w");
  if (!file) return false;
  const bool written = std::fputs("5", file) >= 0;
  return std::fclose(file) == 0 && written;
}

std::int64_t PeakResidentKiB() { return StatusValue("VmHWM"); }
std::int64_t ResidentKiB() { return StatusValue("VmRSS"); }

int OpenDescriptors(const char* AFolder, int* AInFolder) {
  std::error_code error;
  int count = 0, inFolder = 0;
  const std::string prefix = AFolder ? std::string(AFolder) + "/" : std::string();
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
    ++count;
    if (prefix.empty()) continue;
    std::error_code linkError;
    const std::string target = std::filesystem::read_symlink(entry.path(), linkError).string();
    if (!linkError && target.compare(0, prefix.size(), prefix) == 0) ++inFolder;
  }
  if (error) return -1;
  if (AInFolder) *AInFolder = inFolder;
  return count - 1;  // the listing's own
}

double ProcessCpuSeconds() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
  const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace bench
