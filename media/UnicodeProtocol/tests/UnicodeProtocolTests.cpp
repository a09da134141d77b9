#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "media/FFmpegLoader/FFmpegBinding.h"
#include "media/UnicodeProtocol/UnicodeProtocol.h"
#include "media/tests/TestMedia.h"
#include "platform/testkit/TestFiles.h"

namespace media {
namespace {

// A Western code page for the scope, so that Chinese names need the URL form.
struct TLatin1Scope {
  TLatin1Scope() { SetAnsiCodePage(&Latin1CodePage()); }
  ~TLatin1Scope() { SetAnsiCodePage(nullptr); }
};

TEST(UnicodeNameTest, NamesBecomeURLsOnlyWhenTheCodePageLosesThem) {
  TLatin1Scope latin1;
  const struct { const char* name; std::string url; } cases[] = {
      {"/tmp/plain.avi", "/tmp/plain.avi"},
      {"/tmp/café.avi", "/tmp/caf\xE9.avi"},                 // held by the code page
      {"/tmp/视频.avi", "unicode:utf8:/tmp/视频.avi"},         // not held: the whole name in UTF-8
      {"/tmp/a视:b.avi", "unicode:utf8:/tmp/a视:b.avi"},
      {"http://host/视频.avi", "http://host/??.avi"},          // a passing protocol keeps its form
      {"udp://1.2.3.4:5/视", "udp://1.2.3.4:5/?"},
      {"HTTP://host/视", "unicode:utf8:HTTP://host/视"},       // protocol names are exact
      {"c:/视.avi", "unicode:utf8:c:/视.avi"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FileNameToURL(c.name), c.url) << c.name;
    if (!c.url.starts_with("http") && !c.url.starts_with("udp")) {
      EXPECT_EQ(URLToFileName(c.url), c.name) << c.name;
    }
  }
  EXPECT_EQ(FileNameToURL("unicode:utf8:/tmp/视.avi"), "unicode:utf8:/tmp/视.avi");  // already one
  EXPECT_FALSE(IsUnicodeURL("unicode:utf8:"));
  EXPECT_TRUE(IsUnicodeURL("unicode:utf8:x"));
  EXPECT_FALSE(IsUnicodeURL("Unicode:utf8:x"));
  EXPECT_EQ(URLToFileName("unicode:utf8:"), "unicode:utf8:");
  EXPECT_EQ(DecodeUnicodeURL("unicode:utf8:/a:b"), "/a:b");
  EXPECT_EQ(DecodeUnicodeURL("no colon"), "no colon");

  SetAnsiCodePage(nullptr);  // UTF-8: every file name passes as it is
  EXPECT_EQ(FileNameToURL("/tmp/视频.avi"), "/tmp/视频.avi");
  EXPECT_EQ(FileNameToURL("/tmp/\xFF.avi"), "/tmp/\xFF.avi");
}

class UnicodeIOTest : public testing::Test {
 protected:
  void SetUp() override {
    testmedia::LoadTestLibraries();
    ASSERT_TRUE(dir_.Ok());
  }
  std::string URLOf(const String& name) { return FileNameToURL(dir_.Path(name)); }

  TLatin1Scope latin1_;
  pl::testkit::TempDir dir_{"unicodeio"};
};

TEST_F(UnicodeIOTest, HandlersKeepTheLibraryConventions) {
  TUnicodeFile* file = nullptr;
  EXPECT_EQ(UnicodeOpen(&file, URLOf("缺少.bin"), AVIO_FLAG_READ), AVERROR(ENOENT));
  EXPECT_EQ(file, nullptr);
  EXPECT_EQ(UnicodeOpen(&file, "/tmp/plain", AVIO_FLAG_READ), AVERROR(EINVAL));

  dir_.Write("视.bin", "0123456789");
  const std::string url = URLOf("视.bin");
  ASSERT_TRUE(IsUnicodeURL(url));
  ASSERT_EQ(UnicodeOpen(&file, url, AVIO_FLAG_READ), 0);
  std::uint8_t buffer[16] = {};
  EXPECT_EQ(UnicodeSeek(file, 0, AVSEEK_SIZE), 10);
  EXPECT_EQ(UnicodeSeek(file, 0, AVSEEK_SIZE | AVSEEK_FORCE), 10);
  EXPECT_EQ(UnicodeSeek(file, 6, SEEK_SET | AVSEEK_FORCE), 6);
  EXPECT_EQ(UnicodeSeek(file, -2, SEEK_END), 8);
  EXPECT_EQ(UnicodeSeek(file, 0, 7), AVERROR(EINVAL));
  EXPECT_EQ(UnicodeRead(file, buffer, sizeof buffer), 2);
  EXPECT_EQ(String(reinterpret_cast<char*>(buffer), 2), "89");
  EXPECT_EQ(UnicodeRead(file, buffer, sizeof buffer), AVERROR_EOF);
  EXPECT_LT(UnicodeWrite(file, buffer, 1), 0);  // opened for reading only
  EXPECT_EQ(UnicodeClose(file), 0);

  ASSERT_EQ(UnicodeOpen(&file, url, AVIO_FLAG_WRITE), 0);  // empties the file
  EXPECT_EQ(UnicodeWrite(file, buffer, 3), 3);
  EXPECT_EQ(UnicodeClose(file), 0);
  EXPECT_EQ(dir_.Read("视.bin"), std::string("89\0", 3));

  // The size query answers the full 64-bit size (a sparse file takes no space).
  const int fd = ::open(dir_.Path("大.bin").c_str(), O_CREAT | O_WRONLY, 0644);
  ASSERT_GE(fd, 0);
  const bool sized = ::ftruncate(fd, 5LL << 30) == 0;
  ::close(fd);
  ASSERT_TRUE(sized);
  ASSERT_EQ(UnicodeOpen(&file, URLOf("大.bin"), AVIO_FLAG_READ), 0);
  EXPECT_EQ(UnicodeSeek(file, 0, AVSEEK_SIZE), 5368709120);
  EXPECT_EQ(UnicodeClose(file), 0);
}

TEST_F(UnicodeIOTest, ContextRoundTripWritesReadsAndSeeks) {
  std::vector<std::uint8_t> bytes(100000);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
  const std::string url = URLOf("视频测试.bin");
  ASSERT_TRUE(IsUnicodeURL(url));

  AVIOContext* pb = nullptr;
  ASSERT_EQ(UnicodeIOOpen(&pb, url, AVIO_FLAG_WRITE), 0);
  EXPECT_TRUE(IsUnicodeIO(pb));
  ff::avio_write(pb, bytes.data(), static_cast<int>(bytes.size()));
  EXPECT_EQ(UnicodeIOClose(&pb), 0);
  EXPECT_EQ(pb, nullptr);
  EXPECT_EQ(std::filesystem::file_size(dir_.Path("视频测试.bin")), bytes.size());

  ASSERT_EQ(UnicodeIOOpen(&pb, url, AVIO_FLAG_READ), 0);
  EXPECT_EQ(ff::avio_size(pb), static_cast<std::int64_t>(bytes.size()));
  std::vector<std::uint8_t> back(bytes.size());
  EXPECT_EQ(ff::avio_read(pb, back.data(), static_cast<int>(back.size())), static_cast<int>(back.size()));
  EXPECT_EQ(back, bytes);
  std::uint8_t piece[10];
  EXPECT_EQ(ff::avio_seek(pb, 54321, SEEK_SET), 54321);
  ASSERT_EQ(ff::avio_read(pb, piece, sizeof piece), 10);
  EXPECT_TRUE(std::equal(piece, piece + 10, bytes.begin() + 54321));
  EXPECT_EQ(ff::avio_seek(pb, 99995, SEEK_SET | AVSEEK_FORCE), 99995);
  EXPECT_EQ(ff::avio_read(pb, piece, sizeof piece), 5);
  EXPECT_EQ(ff::avio_read(pb, piece, sizeof piece), AVERROR_EOF);
  EXPECT_TRUE(ff::avio_feof(pb));
  EXPECT_EQ(UnicodeIOClose(&pb), 0);
}

TEST_F(UnicodeIOTest, MediaGoesInAndOutUnderAChineseName) {
  const String source = testmedia::WriteChineseNamedMedia(dir_.Path());
  const std::string url = FileNameToURL(source);
  ASSERT_TRUE(IsUnicodeURL(url));

  AVFormatContext* in = nullptr;
  ASSERT_EQ(UnicodeOpenInput(&in, url.c_str(), nullptr, nullptr), 0);
  ASSERT_GE(ff::avformat_find_stream_info(in, nullptr), 0);
  EXPECT_EQ(URLToFileName(in->url), source);
  EXPECT_EQ(in->nb_streams, 2u);

  // Stream copy into a Matroska file whose name needs the URL form too.
  const std::string target = URLOf("副本.mkv");
  AVFormatContext* out = nullptr;
  ASSERT_GE(ff::avformat_alloc_output_context2(&out, nullptr, "matroska", target.c_str()), 0);
  for (unsigned i = 0; i < in->nb_streams; ++i) {
    AVStream* stream = ff::avformat_new_stream(out, nullptr);
    ASSERT_GE(ff::avcodec_parameters_copy(stream->codecpar, in->streams[i]->codecpar), 0);
    stream->codecpar->codec_tag = 0;
  }
  ASSERT_EQ(UnicodeOpenOutput(out, target.c_str(), AVIO_FLAG_WRITE, nullptr), 0);
  EXPECT_TRUE(IsUnicodeIO(out->pb));
  ASSERT_GE(ff::avformat_write_header(out, nullptr), 0);
  AVPacket* packet = ff::av_packet_alloc();
  while (ff::av_read_frame(in, packet) >= 0) {
    ff::av_packet_rescale_ts(packet, in->streams[packet->stream_index]->time_base,
                             out->streams[packet->stream_index]->time_base);
    ASSERT_GE(ff::av_interleaved_write_frame(out, packet), 0);
  }
  ff::av_packet_free(&packet);
  EXPECT_GE(ff::av_write_trailer(out), 0);
  EXPECT_EQ(UnicodeCloseOutput(out), 0);
  EXPECT_EQ(out->pb, nullptr);
  ff::avformat_free_context(out);
  UnicodeCloseInput(&in);
  EXPECT_EQ(in, nullptr);

  AVFormatContext* copy = nullptr;
  ASSERT_EQ(UnicodeOpenInput(&copy, target.c_str(), nullptr, nullptr), 0);
  ASSERT_GE(ff::avformat_find_stream_info(copy, nullptr), 0);
  EXPECT_EQ(copy->nb_streams, 2u);
  EXPECT_NEAR(copy->duration / 1e6, 1.0, 0.15);
  UnicodeCloseInput(&copy);

  // A missing file fails cleanly and leaves nothing open.
  AVFormatContext* missing = nullptr;
  EXPECT_EQ(UnicodeOpenInput(&missing, URLOf("无.avi").c_str(), nullptr, nullptr), AVERROR(ENOENT));
  EXPECT_EQ(missing, nullptr);
  const String junk = testmedia::WriteNonMediaFile(dir_.Path(), "文本.avi");
  EXPECT_LT(UnicodeOpenInput(&missing, FileNameToURL(junk).c_str(), nullptr, nullptr), 0);
  EXPECT_EQ(missing, nullptr);
}

// Broken files through the custom IO: an empty file is refused, a truncated one gives the
// packets it still holds and then ends with AVERROR_EOF; either way nothing stays open.
TEST_F(UnicodeIOTest, BrokenFilesEndCleanly) {
  const auto packetsOf = [](const String& path, int& end) {
    AVFormatContext* in = nullptr;
    const std::string url = EncodeUnicodeURL(path);  // the custom IO whatever the name
    end = UnicodeOpenInput(&in, url.c_str(), nullptr, nullptr);
    if (end < 0) {
      EXPECT_EQ(in, nullptr);
      return -1;
    }
    int packets = 0;
    AVPacket* packet = ff::av_packet_alloc();
    while ((end = ff::av_read_frame(in, packet)) >= 0) {
      ++packets;
      ff::av_packet_unref(packet);
    }
    ff::av_packet_free(&packet);
    UnicodeCloseInput(&in);
    EXPECT_EQ(in, nullptr);
    return packets;
  };
  int end = 0;
  const int whole =
      packetsOf(testmedia::WriteTestMedia(dir_.Path(), testmedia::TTestMedia::AviMpeg4Mp3), end);
  EXPECT_EQ(end, AVERROR_EOF);
  const int truncated = packetsOf(testmedia::WriteTruncatedMedia(dir_.Path()), end);
  EXPECT_EQ(end, AVERROR_EOF);
  EXPECT_GT(truncated, 0);
  EXPECT_LT(truncated, whole);
  EXPECT_EQ(packetsOf(testmedia::WriteEmptyFile(dir_.Path()), end), -1);
  EXPECT_LT(end, 0);
}

}  // namespace
}  // namespace media
