// Bad sources and outputs through the queue as the window drives it: outputs that would be a
// source (by its own name, a link, another path to it; with either naming choice) and a hostile
// header.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <filesystem>
#include <fstream>

#include "QueueFixture.h"
#include "app/queue/OutputNaming.h"

namespace app::queuetest {
namespace {

using Strings = std::vector<String>;

// The process's peak resident memory so far.
long PeakMemoryKiB() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

std::string Bytes(const String& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct TBadCase {
  const char* name;
  // Makes the case's source (a copy of `clip`) and its output folder under `root`.
  void (*make)(const String& root, const String& clip, String& source, String& folder);
  Strings statuses;  // the rows after the run; none: the add refused the source
  Strings files;     // the output folder afterwards
};

void InFolder(const String& root, const String& clip, String& source) {
  std::filesystem::create_directories(root + "/in");
  source = root + "/in/clip.avi";
  std::filesystem::copy_file(clip, source);
}

const TBadCase kBadCases[] = {
    {"output is the source by its name",
     [](const String& root, const String& clip, String& source, String& folder) {
       folder = root + "/out";
       std::filesystem::create_directories(folder);
       source = folder + "/clip.avi";
       std::filesystem::copy_file(clip, source);
     },
     {"完成"},
     {"clip(New_1).avi", "clip.avi"}},
    {"output is a link to the source",
     [](const String& root, const String& clip, String& source, String& folder) {
       InFolder(root, clip, source);
       folder = root + "/out";
       std::filesystem::create_directories(folder);
       std::filesystem::create_symlink(source, folder + "/clip.avi");
     },
     {"完成"},
     {"clip(New_1).avi", "clip.avi"}},
    {"output is a hard link to the source",
     [](const String& root, const String& clip, String& source, String& folder) {
       InFolder(root, clip, source);
       folder = root + "/out";
       std::filesystem::create_directories(folder);
       std::filesystem::create_hard_link(source, folder + "/clip.avi");
     },
     {"完成"},
     {"clip(New_1).avi", "clip.avi"}},
    {"output folder is another path to the source's",
     [](const String& root, const String& clip, String& source, String& folder) {
       InFolder(root, clip, source);
       folder = root + "/outlink";
       std::filesystem::create_directory_symlink(root + "/in", folder);
     },
     {"完成"},
     {"clip(New_1).avi", "clip.avi"}},
    {"hostile header",
     [](const String& root, const String&, String& source, String& folder) {
       std::filesystem::create_directories(root + "/in");
       source = media::testmedia::WriteHostileWavHeader(root + "/in");
       folder = root + "/out";
       std::filesystem::create_directories(folder);
     },
     {},
     {}},
};

TEST_F(QueueTest, BadSourcesAndOutputs) {
  const String clip = Source("clip.avi");
  for (const TBadCase& c : kBadCases) {
    for (const TNamingChoice naming : {ncNewName, ncOverwrite}) {
      SCOPED_TRACE(String(c.name) + (naming == ncOverwrite ? ", 直接覆盖该文件" : ", 自动生成相应的新文件名"));
      const String root = dir.Path(std::to_string(&c - kBadCases) + "_" + std::to_string(naming));
      String source;
      c.make(root, clip, source, host.folder);
      const std::string before = Bytes(source);
      ASSERT_FALSE(before.empty());
      host.naming = naming;
      Boxes().calls.clear();
      host.log.clear();

      const long peakBefore = PeakMemoryKiB();
      Add(adOneFile, {source});
      if (c.statuses.empty()) {
        EXPECT_EQ(Rows(), 0);
        ASSERT_EQ(Boxes().calls.size(), 1u);
        EXPECT_EQ(Boxes().calls[0].Text, "无法识别的音频或视频文件！" + source);
        // The library's own text, at once: the tag's claim is never allocated.
        EXPECT_TRUE(host.Logged("***文件打开失败 " + source + ": Invalid data found when processing input"));
        // At once: the tag's claim was never allocated (and cleared).
        EXPECT_LT(PeakMemoryKiB() - peakBefore, static_cast<long>(media::testmedia::kHostileTagSize / 1024 / 2));
      } else {
        ASSERT_EQ(Rows(), 1);
        EXPECT_EQ(controller->Slots().OO1[0].FileName, host.folder + "/clip(New_1).avi");
        RunToEnd();
        EXPECT_EQ(Column(7), c.statuses);
      }
      EXPECT_EQ(OutputFiles(), c.files);
      EXPECT_EQ(Bytes(source), before);
      controller->ClearClick();
    }
  }
}

}  // namespace
}  // namespace app::queuetest
