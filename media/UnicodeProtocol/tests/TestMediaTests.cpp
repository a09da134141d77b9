// The test-media library's own check: every file it writes opens and holds what it promises.

#include <gtest/gtest.h>

#include <filesystem>

#include "media/FFmpegLoader/FFmpegBinding.h"
#include "media/tests/TestMedia.h"
#include "platform/testkit/TestFiles.h"

namespace media::testmedia {
namespace {

struct TExpected {
  TTestMedia Kind;
  const char* Format;  // the demuxer's name starts with it
  AVCodecID Video, Audio, Subtitle;  // AV_CODEC_ID_NONE: no such stream
};

constexpr TExpected kExpected[] = {
    {TTestMedia::AviMpeg4Mp3, "avi", AV_CODEC_ID_MPEG4, AV_CODEC_ID_MP3, AV_CODEC_ID_NONE},
    {TTestMedia::Mp4H264Aac, "mov", AV_CODEC_ID_H264, AV_CODEC_ID_AAC, AV_CODEC_ID_NONE},
    {TTestMedia::Mp3, "mp3", AV_CODEC_ID_NONE, AV_CODEC_ID_MP3, AV_CODEC_ID_NONE},
    {TTestMedia::Wav, "wav", AV_CODEC_ID_NONE, AV_CODEC_ID_PCM_S16LE, AV_CODEC_ID_NONE},
    {TTestMedia::MkvSrt, "matroska", AV_CODEC_ID_MPEG4, AV_CODEC_ID_MP3, AV_CODEC_ID_SUBRIP},
};

// The codec of the stream of `type`, AV_CODEC_ID_NONE when there is none.
AVCodecID CodecOf(const AVFormatContext* context, AVMediaType type) {
  for (unsigned i = 0; i < context->nb_streams; ++i)
    if (context->streams[i]->codecpar->codec_type == type) return context->streams[i]->codecpar->codec_id;
  return AV_CODEC_ID_NONE;
}

class TestMediaTest : public testing::Test {
 protected:
  void SetUp() override {
    LoadTestLibraries();
    ASSERT_TRUE(dir_.Ok());
  }
  pl::testkit::TempDir dir_{"testmedia"};
};

TEST_F(TestMediaTest, EveryKindOpensWithItsStreamsAndDuration) {
  const TTestMediaParams params{.Seconds = 1.0, .Width = 96, .Height = 64};
  for (const TExpected& expected : kExpected) {
    SCOPED_TRACE(DefaultFileName(expected.Kind));
    const String path = WriteTestMedia(dir_.Path(), expected.Kind, params);
    AVFormatContext* context = nullptr;
    ASSERT_EQ(ff::avformat_open_input(&context, path.c_str(), nullptr, nullptr), 0);
    ASSERT_GE(ff::avformat_find_stream_info(context, nullptr), 0);
    EXPECT_EQ(String(context->iformat->name).rfind(expected.Format, 0), 0u) << context->iformat->name;
    EXPECT_EQ(CodecOf(context, AVMEDIA_TYPE_VIDEO), expected.Video);
    EXPECT_EQ(CodecOf(context, AVMEDIA_TYPE_AUDIO), expected.Audio);
    EXPECT_EQ(CodecOf(context, AVMEDIA_TYPE_SUBTITLE), expected.Subtitle);
    EXPECT_NEAR(context->duration / 1e6, params.Seconds, 0.15);
    for (unsigned i = 0; i < context->nb_streams; ++i) {
      const AVCodecParameters* par = context->streams[i]->codecpar;
      if (par->codec_type == AVMEDIA_TYPE_VIDEO) {
        EXPECT_EQ(par->width, 96);
        EXPECT_EQ(par->height, 64);
      }
      if (par->codec_type == AVMEDIA_TYPE_AUDIO) {
        EXPECT_EQ(par->sample_rate, params.SampleRate);
        EXPECT_EQ(par->ch_layout.nb_channels, params.Channels);
      }
    }
    ff::avformat_close_input(&context);
  }
}

TEST_F(TestMediaTest, SubtitleCuesCarryTheirTexts) {
  const String path = WriteTestMedia(dir_.Path(), TTestMedia::MkvSrt, {.Seconds = 2.0});
  AVFormatContext* context = nullptr;
  ASSERT_EQ(ff::avformat_open_input(&context, path.c_str(), nullptr, nullptr), 0);
  AVPacket* packet = ff::av_packet_alloc();
  std::vector<std::pair<double, String>> cues;
  while (ff::av_read_frame(context, packet) >= 0) {
    const AVStream* stream = context->streams[packet->stream_index];
    if (stream->codecpar->codec_type == AVMEDIA_TYPE_SUBTITLE)
      cues.emplace_back(packet->pts * av_q2d(stream->time_base),
                        String(reinterpret_cast<const char*>(packet->data), packet->size));
    ff::av_packet_unref(packet);
  }
  ff::av_packet_free(&packet);
  ff::avformat_close_input(&context);
  ASSERT_EQ(cues.size(), 2u);
  // The muxer may shift every stream by the audio encoder's delay.
  EXPECT_NEAR(cues[0].first, 0.0, 0.05);
  EXPECT_NE(cues[0].second.find(kSubtitleCue1), String::npos);
  EXPECT_NEAR(cues[1].first - cues[0].first, 1.0, 1e-9);
  EXPECT_NE(cues[1].second.find(kSubtitleCue2), String::npos);
}

TEST_F(TestMediaTest, BrokenFilesAreWhatTheyClaim) {
  const String chinese = WriteChineseNamedMedia(dir_.Path());
  EXPECT_EQ(std::filesystem::path(chinese).filename(), "彩条测试视频.avi");
  const String whole = WriteTestMedia(dir_.Path(), TTestMedia::AviMpeg4Mp3);
  const String truncated = WriteTruncatedMedia(dir_.Path());
  EXPECT_EQ(std::filesystem::file_size(truncated), std::filesystem::file_size(whole) / 2);
  EXPECT_EQ(std::filesystem::file_size(WriteEmptyFile(dir_.Path())), 0u);

  AVFormatContext* context = nullptr;
  EXPECT_LT(ff::avformat_open_input(&context, WriteNonMediaFile(dir_.Path()).c_str(), nullptr, nullptr), 0);
  EXPECT_EQ(context, nullptr);
  ASSERT_EQ(ff::avformat_open_input(&context, chinese.c_str(), nullptr, nullptr), 0);
  ff::avformat_close_input(&context);
}

}  // namespace
}  // namespace media::testmedia
