// The replay program of a fuzz target: feeds the target's seeds, then every file named on the
// command line (folders: every file in them, sorted; a missing one holds none), to the target and
// reports how many ran.
// "--write-seeds DIR" writes the seeds as files into DIR (made when missing) instead: the start of
// a fuzzing corpus.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***);

namespace {

namespace fs = std::filesystem;

void Run(const std::string& input) {
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

bool ReadFile(const fs::path& path, std::string& out) {
  std::ifstream file(path, std::ios::binary);
  out.assign(std::istreambuf_iterator<char>(file), {});
  return !file.bad();
}

}  // namespace

int main(int argc, char** argv) {
  LLVMFuzzerInitialize(&argc, &argv);
  const std::vector<std::string> seeds = fuzz::Seeds();
  if (argc == 3 && std::string(argv[1]) == "--write-seeds") {
    std::error_code error;
    fs::create_directories(argv[2], error);
    for (std::size_t i = 0; i < seeds.size(); ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "seed-%03zu", i);
      std::ofstream(fs::path(argv[2]) / name, std::ios::binary) << seeds[i];
    }
    std::printf("%zu seeds written to %s\n", seeds.size(), argv[2]);
    return 0;
  }
  for (const std::string& seed : seeds) Run(seed);
  std::size_t files = 0;
  for (int i = 1; i < argc; ++i) {
    std::vector<fs::path> paths;
    std::error_code error;
    if (!fs::exists(argv[i], error)) {
      std::printf("%s: no saved inputs\n", argv[i]);  // a target with no finding so far
      continue;
    }
    if (fs::is_directory(argv[i], error)) {
      for (const auto& entry : fs::directory_iterator(argv[i], error))
        if (entry.is_regular_file()) paths.push_back(entry.path());
      std::sort(paths.begin(), paths.end());
    } else {
      paths.emplace_back(argv[i]);
    }
    for (const fs::path& path : paths) {
      std::string input;
      if (!ReadFile(path, input)) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return 1;
      }
      std::printf("%s\n", path.c_str());
      std::fflush(stdout);
      Run(input);
      ++files;
    }
  }
  std::printf("%zu seeds and %zu saved inputs ran\n", seeds.size(), files);
  return 0;
}
