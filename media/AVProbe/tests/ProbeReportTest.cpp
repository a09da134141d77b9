#include <filesystem>
#include <cctype>
#include <string_view>
#include <vector>

#include "media/AVProbe/impl/ProbeReport.h"
#include "media/AVProbe/tests/ProbeTestSupport.h"
#include "media/FFmpegLoader/MyUtils.h"
#include "media/UnicodeProtocol/UnicodeProtocol.h"
#include "media/tests/ProbeMedia.h"

namespace media::probetest {
namespace {

using testmedia::TTestMedia;

// The report's lines; every one must end with CRLF and hold no other line break.
std::vector<String> Lines(const String& text) {
  std::vector<String> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    if (end == String::npos) {
      ADD_FAILURE() << "unterminated last line: " << text.substr(start);
      break;
    }
    lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(lines.back().find_first_of("\r\n"), String::npos) << lines.back();
    start = end + 2;
  }
  return lines;
}

// Pattern match: '*' stands for any run of characters, '%' for one digit, anything else for itself.
bool Matches(std::string_view text, std::string_view pattern) {
  if (pattern.empty()) return text.empty();
  if (pattern[0] == '*') {
    for (std::size_t i = 0; i <= text.size(); ++i)
      if (Matches(text.substr(i), pattern.substr(1))) return true;
    return false;
  }
  if (text.empty()) return false;
  const bool same = pattern[0] == '%' ? std::isdigit(static_cast<unsigned char>(text[0])) != 0 : pattern[0] == text[0];
  return same && Matches(text.substr(1), pattern.substr(1));
}

// Each line matched by its pattern, in order, and no line more.
void ExpectLines(const String& report, const std::vector<String>& patterns) {
  const std::vector<String> lines = Lines(report);
  ASSERT_EQ(lines.size(), patterns.size()) << report;
  for (std::size_t i = 0; i < lines.size(); ++i)
    EXPECT_TRUE(Matches(lines[i], patterns[i])) << "line " << i << ": " << lines[i]
                                                                     << "\n  pattern: " << patterns[i];
}

String SizeLine(const String& path) {
  return "File Size: " + FormatByteSize(static_cast<std::int64_t>(std::filesystem::file_size(path)));
}

TEST_F(ProbeFixture, ReportOfAnAviWithVideoAndAudio) {
  const String path = Write(TTestMedia::AviMpeg4Mp3);
  TCustomAVProbe probe(nullptr);
  ASSERT_TRUE(probe.LoadFile(path));
  ExpectLines(probe.FileInfoText(),
              {"File Name: " + path,
               "Format Name: avi",
               "Format Long Name: AVI (Audio Video Interleaved)",
               SizeLine(path),
               "Duration: 00:00:01.0%%",
               "StartTime: 0.000000",
               "Bit Rate: %* kb/s",
               "Metadata:",
               "  software        : Lavf*",
               "Stream #0, 1/25: Video: mpeg4 *, yuv420p, 160x120 *, 25 fps, 25 tbr, 25 tbn, "
               "StartTime: 0.000000, Duration: 00:00:01.040",
               "Stream #1, %*/%*: Audio: mp3 *, 44100 Hz, stereo, *, StartTime: 0.000000, "
               "Duration: 00:00:01.0%%"});
}

TEST_F(ProbeFixture, ReportOfAnAudioOnlyMp3) {
  const String path = Write(TTestMedia::Mp3);
  TCustomAVProbe probe(nullptr);
  ASSERT_TRUE(probe.LoadFile(path));
  ExpectLines(probe.FileInfoText(),
              {"File Name: " + path,
               "Format Name: mp3",
               "Format Long Name: MP2/3 (MPEG audio layer 2/3)",
               SizeLine(path),
               "Duration: 00:00:01.0%%",
               "StartTime: 0.0%%%%%",
               "Bit Rate: 6% kb/s",
               "Metadata:",
               "  encoder         : Lavf*",
               "Stream #0, 1/14112000: Audio: mp3, 44100 Hz, stereo, *, StartTime: 0.0%%%%%, "
               "Duration: 00:00:01.0%%",
               "  Metadata:",
               "    encoder         : Lavf*"});
}

TEST_F(ProbeFixture, ReportListsProgramStreamsOnceUnderTheirProgram) {
  testmedia::TRemuxParams params;
  params.Muxer = "mpegts";
  params.Metadata = {{"service_provider", "Tolvane"}, {"service_name", "Probe"}};
  const String path =
      testmedia::RemuxTestMedia(Write(TTestMedia::AviMpeg4Mp3), dir_.Path(), "bars.ts", params);
  TCustomAVProbe probe(nullptr);
  ASSERT_TRUE(probe.LoadFile(path));
  EXPECT_EQ(probe.ProgramCount(), 1);
  const std::vector<String> lines = Lines(probe.FileInfoText());
  std::vector<String> tail;
  bool inProgram = false;
  for (const String& line : lines) {
    if (line.rfind("Program ", 0) == 0) inProgram = true;
    if (inProgram) tail.push_back(line);
  }
  ASSERT_GE(tail.size(), 3u) << probe.FileInfoText();
  EXPECT_EQ(tail[0], "Program 1 Tolvane@Probe");
  // The program's own tags, then each stream once, with its id ("show ids" format) and 90 kHz.
  std::vector<String> streams;
  for (const String& line : tail)
    if (line.rfind("Stream #", 0) == 0) streams.push_back(line);
  ASSERT_EQ(streams.size(), 2u) << probe.FileInfoText();
  EXPECT_TRUE(Matches(streams[0], "Stream #0[0x100], 1/90000: Video: mpeg4 *, 90k tbn, *"))
      << streams[0];
  EXPECT_TRUE(Matches(streams[1], "Stream #1[0x101]*, 1/90000: Audio: mp3*"))
      << streams[1];
}

TEST_F(ProbeFixture, ReportFollowsTheContextsValues) {
  // Values the test files do not have, set on an adopted context that the test owns.
  AVFormatContext* context = OpenContext(Write(TTestMedia::AviMpeg4Mp3));
  ASSERT_NE(context, nullptr);
  AVStream* video = context->streams[0];
  TCustomAVProbe probe(nullptr);
  probe.SetFileHandle(context);

  struct Case {
    const char* Name;
    void (*Change)(AVFormatContext*);
    const char* Pattern;  // searched in the whole report
  };
  const Case cases[] = {
      {"unknown duration", [](AVFormatContext* c) { c->duration = AV_NOPTS_VALUE; }, "\r\nDuration: N/A\r\n"},
      {"negative duration", [](AVFormatContext* c) { c->duration = -5; }, "\r\nDuration: N/A\r\n"},
      {"zero bit rate", [](AVFormatContext* c) { c->bit_rate = 0; }, "\r\nBit Rate: N/A\r\n"},
      {"CD bit rate", [](AVFormatContext* c) { c->bit_rate = 1411200; }, "\r\nBit Rate: 1411 kb/s\r\n"},
      {"start time", [](AVFormatContext* c) { c->start_time = 1500042; }, "\r\nStartTime: 1.500042\r\n"},
      {"negative stream start",
       [](AVFormatContext* c) { c->streams[0]->start_time = -1; },  // 1/25 s
       ", StartTime: -0.040000, Duration: 00:00:01.040\r\n"},
      {"NTSC rates",
       [](AVFormatContext* c) { c->streams[0]->avg_frame_rate = c->streams[0]->r_frame_rate = {30000, 1001}; },
       ", 29.97 fps, 29.97 tbr, 25 tbn"},
      {"stream aspect",
       [](AVFormatContext* c) { c->streams[0]->sample_aspect_ratio = {4, 3}; },
       "[SAR 1:1 DAR 4:3], PAR 4:3 DAR 16:9, 25 fps"},
  };
  const AVFormatContext saved = *context;
  const AVStream savedVideo = *video;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    c.Change(context);
    const String report = probe.FileInfoText();
    EXPECT_NE(report.find(c.Pattern), String::npos) << report;
    context->duration = saved.duration;
    context->bit_rate = saved.bit_rate;
    context->start_time = saved.start_time;
    video->start_time = savedVideo.start_time;
    video->avg_frame_rate = savedVideo.avg_frame_rate;
    video->r_frame_rate = savedVideo.r_frame_rate;
    video->sample_aspect_ratio = savedVideo.sample_aspect_ratio;
  }
  // No start line at all when the start is unknown.
  context->start_time = AV_NOPTS_VALUE;
  EXPECT_EQ(probe.FileInfoText().find("\r\nStartTime:"), String::npos);
  context->start_time = saved.start_time;

  // A zero time base or aspect denominator neither divides by zero nor is written back.
  video->time_base = {0, 0};
  EXPECT_NE(probe.FileInfoText().find("Stream #0, 0/1: Video:"), String::npos);
  EXPECT_EQ(probe.FirstVideoStreamInfo().DurationScaled, 0);
  video->time_base = {1, 0};
  video->codecpar->sample_aspect_ratio = {1, 0};
  EXPECT_NE(probe.FileInfoText().find("Stream #0, 1/1: Video:"), String::npos);
  const TVideoStreamInfo info = probe.FirstVideoStreamInfo();
  EXPECT_EQ(info.AspectRatio, 0.0f);
  EXPECT_EQ(info.DurationScaled, 26000000);  // 26 ticks of the repaired 1/1
  EXPECT_EQ(video->time_base.num, 1);
  EXPECT_EQ(video->time_base.den, 0);

  probe.SetFileHandle(nullptr);
  UnicodeCloseInput(&context);
}

TEST_F(ProbeFixture, FileInfoFromTags) {
  testmedia::TRemuxParams params;
  params.Muxer = "matroska";
  params.Metadata = {{"title", "彩条"},      {"artist", "Tolvane"},  {"date", "2024-05-01"},
                     {"track", "3/12"},     {"genre", "Test"},      {"comment", "note"},
                     {"creation_time", "2020-01-02T03:04:05.000000Z"}};
  const String path =
      testmedia::RemuxTestMedia(Write(TTestMedia::Mp3), dir_.Path(), "tagged.mka", params);
  TCustomAVProbe probe(nullptr);
  ASSERT_TRUE(probe.LoadFile(path));
  const TFileStreamInfo info = probe.FileStreamInfo();
  EXPECT_EQ(info.Title, "彩条");
  EXPECT_EQ(info.Author, "Tolvane");  // no "author" tag: the artist
  EXPECT_EQ(info.Year, 2024);
  EXPECT_EQ(info.Track, 3);
  EXPECT_EQ(info.Genre, "Test");
  EXPECT_EQ(info.Comment, "note");
  EXPECT_EQ(info.Album, "");
  EXPECT_EQ(info.TimeStamp, 1577934245);
  EXPECT_GT(info.BitRate, 0);
  const String report = probe.FileInfoText();
  EXPECT_NE(report.find("\r\nTime Stamp: " +
                        FormatDateTimeText("yyyy-mm-dd hh:nn:ss", UnixTimeToLocalDateTime(1577934245)) +
                        "\r\n"),
            String::npos)
      << report;
  EXPECT_NE(report.find("\r\n  title           : 彩条\r\n"), String::npos) << report;
}

// ---- Pieces of the report ----

TEST(ProbeReportPieces, RatesAreWrittenByTheirHundredths) {
  struct Case {
    double Rate;
    const char* Text;
  };
  for (const Case& c : {Case{30000.0 / 1001, ", 29.97 fps"}, Case{25, ", 25 fps"}, Case{90000, ", 90k fps"},
                        Case{12800, ", 12800 fps"}, Case{23.976, ", 23.98 fps"}, Case{100000, ", 100k fps"},
                        Case{0.5, ", 0.50 fps"}})
    EXPECT_EQ(probereport::FormatFps(c.Rate, "fps"), c.Text) << c.Rate;
}

TEST(ProbeReportPieces, SecondsKeepSixDigitsAndTheirSign) {
  struct Case {
    std::int64_t Us;
    const char* Text;
  };
  for (const Case& c : {Case{0, "0.000000"}, Case{25057, "0.025057"}, Case{1500000, "1.500000"},
                        Case{-42000, "-0.042000"}, Case{-3000001, "-3.000001"}})
    EXPECT_EQ(probereport::FormatSeconds(c.Us), c.Text);
}

TEST(ProbeReportPieces, MetadataBlocks) {
  testmedia::LoadTestLibraries();
  struct Case {
    const char* Name;
    std::vector<std::pair<const char*, const char*>> Tags;
    const char* Indent;
    std::vector<String> Lines;
  };
  const Case cases[] = {
      {"none", {}, "", {}},
      {"language only", {{"language", "eng"}}, "  ", {}},
      {"ID3 names",
       {{"TIT2", "Song"}, {"language", "eng"}, {"TPE1", "Singer"}, {"TYER", "1999"}, {"XYZ", "kept"}},
       "  ",
       {"  Metadata:", "    title           : Song", "    artist          : Singer",
        "    year            : 1999", "    XYZ             : kept"}},
      {"case of the key matters", {{"tit2", "x"}, {"LANGUAGE", "eng"}}, "",
       {"Metadata:", "  tit2            : x", "  LANGUAGE        : eng"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    AVDictionary* dict = nullptr;
    for (const auto& [key, value] : c.Tags) ff::av_dict_set(&dict, key, value, 0);
    std::vector<String> lines;
    probereport::AppendMetadata(lines, dict, c.Indent);
    EXPECT_EQ(lines, c.Lines);
    ff::av_dict_free(&dict);
  }
  EXPECT_EQ(probereport::MetadataKeyName("TRK"), "track");
  EXPECT_EQ(probereport::MetadataKeyName("TSOP"), "authorsort");
}

}  // namespace
}  // namespace media::probetest
