// The per-frame statistics file and the two-pass statistics of the video encoder.
#include <gtest/gtest.h>

#include <regex.h>

#include <fstream>
#include <string>
#include <vector>

#include "media/FFmpeg/tests/TranscodeRunSupport.h"
#include "media/FFmpeg/tests/VideoOutputSupport.h"

namespace media::testing {
namespace {

using pl::testkit::MessageOf;

using VideoStatsTest = VideoRunTest;

// A POSIX extended expression; Match gives the text of each group.
class TPattern {
 public:
  explicit TPattern(const std::string& pattern) {
    ok_ = regcomp(&re_, pattern.c_str(), REG_EXTENDED) == 0;
  }
  ~TPattern() {
    if (ok_) regfree(&re_);
  }
  bool Match(const std::string& text, std::vector<std::string>& groups) const {
    regmatch_t m[8];
    if (!ok_ || regexec(&re_, text.c_str(), 8, m, 0) != 0) return false;
    groups.clear();
    for (const regmatch_t& g : m)
      groups.push_back(g.rm_so < 0 ? std::string() : text.substr(g.rm_so, g.rm_eo - g.rm_so));
    return true;
  }

 private:
  regex_t re_{};
  bool ok_ = false;
};

std::vector<std::string> ReadLines(const String& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST_F(VideoStatsTest, OneLinePerEncodedFrame) {
  for (const bool psnr : {false, true}) {
    SCOPED_TRACE(psnr);
    const String stats = dir.Path(psnr ? "psnr.log" : "plain.log");
    Prepare(psnr ? "psnr.avi" : "plain.avi", {{"vstats_file", stats.c_str()},
                                              {"psnr", psnr ? "1" : "0"}});
    ASSERT_TRUE(ConvertInline()) << engine->FatalMessage();

    const TPattern line(std::string("^frame= +([0-9]+) q= +[0-9]+\\.[0-9] ") +
                        // A picture the encoder kept exactly has an infinite PSNR.
                        (psnr ? "PSNR= +([0-9]+\\.[0-9]{2}|inf) " : "") +
                        "f_size= +[0-9]+ s_size= +[0-9]+kB time= [0-9]+\\.[0-9]{3} "
                        "br= +[0-9]+\\.[0-9]kbits/s avg_br= +[0-9]+\\.[0-9]kbits/s "
                        "type= ([IPB])$");
    const std::size_t type = psnr ? 3 : 2;  // group of the picture type
    const std::vector<std::string> lines = ReadLines(stats);
    ASSERT_EQ(lines.size(), 25u);  // mpeg4 without B-frames: a packet for every frame
    int measured = 0;  // lines with a finite PSNR
    for (std::size_t i = 0; i < lines.size(); ++i) {
      std::vector<std::string> groups;
      ASSERT_TRUE(line.Match(lines[i], groups)) << lines[i];
      EXPECT_EQ(std::stoi(groups[1]), static_cast<int>(i) + 1);
      if (i == 0) {
        EXPECT_EQ(groups[type], "I");
      }
      measured += psnr && groups[2] != "inf";
    }
    EXPECT_EQ(measured > 0, psnr);
  }
}

TEST_F(VideoStatsTest, UnwritableFileEndsTheConversion) {
  Prepare("out.avi");
  TVideoRun rig(*engine);
  engine->Fvstats_filename = dir.Path("missing/stats.log");
  EXPECT_EQ(MessageOf<FFmpegException>([&] { engine->DoVideoStats(*rig.ost, 100); }),
            "fopen fail: " + dir.Path("missing/stats.log"));
  EXPECT_EQ(engine->Fvstats_file, nullptr);
}

// Pass 1 writes the encoder's statistics; pass 2 reads them back and converts.
TEST_F(VideoStatsTest, TwoPassEncoding) {
  const String prefix = dir.Path("stats");
  const String logFile = prefix + "-0.log";
  Prepare("pass1.avi", {{"pass", "1"}, {"passlogfile", prefix.c_str()}, {"b", "200000"}});
  ASSERT_TRUE(ConvertInline()) << engine->FatalMessage();
  const std::vector<std::string> stats = ReadLines(logFile);
  EXPECT_GE(stats.size(), 25u);

  Prepare("pass2.avi", {{"pass", "2"}, {"passlogfile", prefix.c_str()}, {"b", "200000"}});
  ASSERT_TRUE(ConvertInline()) << engine->FatalMessage();
  const std::vector<TStreamSummary> streams = ReadStreams(dir.Path("pass2.avi"));
  const TStreamSummary* video = StreamOf(streams, AVMEDIA_TYPE_VIDEO);
  ASSERT_NE(video, nullptr);
  EXPECT_EQ(video->Packets, 25);
  EXPECT_EQ(ReadLines(logFile), stats);  // read, not rewritten
}

}  // namespace
}  // namespace media::testing
