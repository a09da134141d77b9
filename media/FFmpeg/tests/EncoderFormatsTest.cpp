#include "media/FFmpeg/EncoderFormats.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "media/FFmpegLogger/FFmpegLogger.h"
#include "media/tests/TestMedia.h"
#include "platform/core/Exceptions.h"
#include "platform/testkit/TestFiles.h"

namespace media {
namespace {

using testmedia::TTestMedia;

bool SampleFmtListed(const AVSampleFormat* list, AVSampleFormat format) {
  for (; *list != AV_SAMPLE_FMT_NONE; ++list)
    if (*list == format) return true;
  return false;
}

// Collects the logger's lines.
class EncoderFormatsTest : public testing::Test {
 protected:
  void SetUp() override {
    testmedia::LoadTestLibraries();
    GetFFLogger()->SetLogLevel(llInfo);
    GetFFLogger()->SetTriggerEventInMainThread(false);
    GetFFLogger()->SetOnLog([this](pl::TObject* sender, std::uint32_t, TLogLevel level, const String& text) {
      std::lock_guard lock(mutex_);
      if (sender == &sender_) lines_.push_back({level, text});
    });
    context_ = ff::avcodec_alloc_context3(nullptr);
    ASSERT_NE(context_, nullptr);
  }
  void TearDown() override {
    GetFFLogger()->SetOnLog(nullptr);
    ff::avcodec_free_context(&context_);
  }
  std::vector<std::pair<TLogLevel, String>> Lines() {
    std::lock_guard lock(mutex_);
    return lines_;
  }

  pl::TObject sender_;
  AVCodecContext* context_ = nullptr;
  std::mutex mutex_;
  std::vector<std::pair<TLogLevel, String>> lines_;
};

TEST_F(EncoderFormatsTest, SampleRateBecomesTheClosestListedOne) {
  static const int k48_32_441[] = {48000, 32000, 44100, 0};
  static const int k48_32[] = {48000, 32000, 0};
  static const int kTie[] = {44000, 44200, 0};
  struct TCase {
    const int* Rates;
    int Asked;
    int Expected;
    bool Warns;
  };
  const TCase cases[] = {
      {k48_32_441, 44100, 44100, false},
      {k48_32, 44100, 48000, true},
      {kTie, 44100, 44000, true},  // equally close: the first listed
      {nullptr, 0, 0, false},      // no list: anything goes
      {nullptr, 12345, 12345, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Asked);
    lines_.clear();
    AVCodec codec{};
    codec.supported_samplerates = c.Rates;
    context_->sample_rate = c.Asked;
    ChooseSampleRate(context_, &codec, &sender_);
    EXPECT_EQ(context_->sample_rate, c.Expected);
    const auto lines = Lines();
    if (c.Warns) {
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines[0].first, llWarning);
      EXPECT_EQ(lines[0].second, pl::Format("Requested sampling rate unsupported using closest supported (%d)",
                                            {c.Expected}));
    } else {
      EXPECT_TRUE(lines.empty());
    }
  }
  context_->sample_rate = 22050;
  ChooseSampleRate(context_, nullptr, &sender_);
  EXPECT_EQ(context_->sample_rate, 22050);
}

TEST_F(EncoderFormatsTest, RealEncodersGetAFormatTheyList) {
  // mp2 refuses 11025 Hz and float samples; mjpeg refuses RGB; png refuses YUV.
  const AVCodec* mp2 = ff::avcodec_find_encoder_by_name("mp2");
  ASSERT_NE(mp2, nullptr);
  context_->sample_rate = 11025;
  context_->sample_fmt = AV_SAMPLE_FMT_FLTP;
  ChooseSampleFmt(context_, mp2);
  ChooseSampleRate(context_, mp2, &sender_);
  EXPECT_EQ(context_->sample_fmt, AV_SAMPLE_FMT_S16);
  EXPECT_EQ(context_->sample_rate, 16000);
  ASSERT_EQ(Lines().size(), 1u);
  ff::avcodec_free_context(&context_);

  for (const char* name : {"mjpeg", "png"}) {
    SCOPED_TRACE(name);
    const AVCodec* codec = ff::avcodec_find_encoder_by_name(name);
    ASSERT_NE(codec, nullptr);
    context_ = ff::avcodec_alloc_context3(codec);
    context_->width = 64;
    context_->height = 48;
    context_->time_base = {1, 25};
    context_->pix_fmt = codec->id == AV_CODEC_ID_PNG ? AV_PIX_FMT_YUV420P : AV_PIX_FMT_BGR24;
    ChoosePixelFmt(context_, codec);
    EXPECT_EQ(context_->pix_fmt, codec->pix_fmts[0]);
    ASSERT_EQ(ff::avcodec_open2(context_, codec, nullptr), 0) << "the chosen format opens";
    ff::avcodec_free_context(&context_);
  }
  // pcm lists no rates: any rate stays.
  const AVCodec* pcm = ff::avcodec_find_encoder_by_name("pcm_s16le");
  context_ = ff::avcodec_alloc_context3(pcm);
  context_->sample_rate = 11025;
  ChooseSampleRate(context_, pcm, &sender_);
  EXPECT_EQ(context_->sample_rate, 11025);
}

TEST_F(EncoderFormatsTest, SampleFormatKeptWhenListedElseTheFirst) {
  static const AVSampleFormat kList[] = {AV_SAMPLE_FMT_FLTP, AV_SAMPLE_FMT_S16, AV_SAMPLE_FMT_NONE};
  struct TCase {
    const AVSampleFormat* List;
    AVSampleFormat Asked, Expected;
  };
  const TCase cases[] = {
      {kList, AV_SAMPLE_FMT_S16, AV_SAMPLE_FMT_S16},
      {kList, AV_SAMPLE_FMT_U8, AV_SAMPLE_FMT_FLTP},
      {kList, AV_SAMPLE_FMT_NONE, AV_SAMPLE_FMT_FLTP},
      {nullptr, AV_SAMPLE_FMT_NONE, AV_SAMPLE_FMT_NONE},
  };
  for (const TCase& c : cases) {
    AVCodec codec{};
    codec.sample_fmts = c.List;
    context_->sample_fmt = c.Asked;
    ChooseSampleFmt(context_, &codec);
    EXPECT_EQ(context_->sample_fmt, c.Expected) << c.Asked;
  }
}

TEST_F(EncoderFormatsTest, PixelFormatRuleWithTheMjpegException) {
  static const AVPixelFormat kYuvj[] = {AV_PIX_FMT_YUVJ420P, AV_PIX_FMT_YUVJ422P, AV_PIX_FMT_NONE};
  struct TCase {
    AVCodecID Id;
    int Strictness;
    AVPixelFormat Asked, Expected;
  };
  const TCase cases[] = {
      {AV_CODEC_ID_MJPEG, FF_COMPLIANCE_UNOFFICIAL, AV_PIX_FMT_YUV422P, AV_PIX_FMT_YUV422P},
      {AV_CODEC_ID_MJPEG, FF_COMPLIANCE_EXPERIMENTAL, AV_PIX_FMT_YUV420P, AV_PIX_FMT_YUV420P},
      {AV_CODEC_ID_MJPEG, FF_COMPLIANCE_NORMAL, AV_PIX_FMT_YUV422P, AV_PIX_FMT_YUVJ420P},
      {AV_CODEC_ID_MJPEG, FF_COMPLIANCE_UNOFFICIAL, AV_PIX_FMT_YUV444P, AV_PIX_FMT_YUVJ420P},
      {AV_CODEC_ID_MJPEG, FF_COMPLIANCE_NORMAL, AV_PIX_FMT_YUVJ422P, AV_PIX_FMT_YUVJ422P},
      {AV_CODEC_ID_LJPEG, FF_COMPLIANCE_UNOFFICIAL, AV_PIX_FMT_YUV422P, AV_PIX_FMT_YUVJ420P},
      {AV_CODEC_ID_MJPEG, FF_COMPLIANCE_NORMAL, AV_PIX_FMT_NONE, AV_PIX_FMT_YUVJ420P},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Id << " " << c.Strictness << " " << c.Asked);
    AVCodec codec{};
    codec.pix_fmts = kYuvj;
    context_->codec_id = c.Id;
    context_->strict_std_compliance = c.Strictness;
    context_->pix_fmt = c.Asked;
    ChoosePixelFmt(context_, &codec);
    EXPECT_EQ(context_->pix_fmt, c.Expected);
  }
  AVCodec unlisted{};
  context_->pix_fmt = AV_PIX_FMT_RGB24;
  ChoosePixelFmt(context_, &unlisted);
  EXPECT_EQ(context_->pix_fmt, AV_PIX_FMT_RGB24);
}

// This build has no feed muxer or demuxer; the copy itself is checked on a file the demuxers know.
TEST_F(EncoderFormatsTest, FeedStreamsAreCopiedWithEncoderFormats) {
  EXPECT_EQ(ff::av_guess_format("ffm", nullptr, nullptr), nullptr);
  pl::testkit::TempDir dir("feed");
  const String path = testmedia::WriteTestMedia(dir.Path(), TTestMedia::AviMpeg4Mp3);
  struct TCase {
    bool AudioCopy, VideoCopy;
  };
  for (const TCase c : {TCase{false, false}, TCase{true, true}}) {
    SCOPED_TRACE(c.AudioCopy);
    AVFormatContext* oc = nullptr;
    ASSERT_GE(ff::avformat_alloc_output_context2(&oc, nullptr, "avi", nullptr), 0);
    std::vector<TFeedStream> streams;
    EXPECT_EQ(ReadFFServerStreams(oc, path, c.AudioCopy, c.VideoCopy, streams), 0);
    ASSERT_EQ(oc->nb_streams, 2u);
    ASSERT_EQ(streams.size(), 2u);
    const AVCodecContext& video = *streams[0].Codec;
    const AVCodecContext& audio = *streams[1].Codec;
    EXPECT_EQ(streams[0].Stream, oc->streams[0]);
    EXPECT_EQ(video.codec_id, AV_CODEC_ID_MPEG4);
    EXPECT_EQ(video.width, 160);
    EXPECT_EQ(streams[0].StreamCopy, c.VideoCopy);
    EXPECT_EQ(streams[1].StreamCopy, c.AudioCopy);
    EXPECT_EQ(audio.codec_id, AV_CODEC_ID_MP3);
    const AVCodec* mp3 = ff::avcodec_find_encoder(AV_CODEC_ID_MP3);
    ASSERT_TRUE(mp3 && mp3->sample_fmts);
    if (c.AudioCopy) {
      EXPECT_EQ(audio.sample_fmt, oc->streams[1]->codecpar->format) << "left as the feed has it";
    } else {
      EXPECT_TRUE(SampleFmtListed(mp3->sample_fmts, audio.sample_fmt)) << audio.sample_fmt;
    }
    if (!c.VideoCopy) {
      EXPECT_EQ(video.pix_fmt, ff::avcodec_find_encoder(AV_CODEC_ID_MPEG4)->pix_fmts[0]);
    }
    EXPECT_NE(ff::av_dict_get(oc->metadata, "creation_time", nullptr, 0), nullptr);
    streams.clear();
    ff::avformat_free_context(oc);
  }

  // A feed that cannot be opened leaves the output untouched.
  AVFormatContext* oc = nullptr;
  ASSERT_GE(ff::avformat_alloc_output_context2(&oc, nullptr, "avi", nullptr), 0);
  std::vector<TFeedStream> streams;
  EXPECT_EQ(ReadFFServerStreams(oc, dir.Path("missing.ffm"), false, false, streams), AVERROR(ENOENT));
  EXPECT_EQ(ReadFFServerStreams(oc, testmedia::WriteNonMediaFile(dir.Path()), false, false, streams),
            AVERROR_INVALIDDATA);
  EXPECT_EQ(oc->nb_streams, 0u);
  EXPECT_TRUE(streams.empty());
  EXPECT_EQ(oc->metadata, nullptr);
  ff::avformat_free_context(oc);
}

}  // namespace
}  // namespace media
