#include <gtest/gtest.h>

#include <cstring>

#include "media/FFmpeg/tests/StreamsTestSupport.h"

namespace media {
namespace {

using testing::StreamsTestBase;
using testing::TStreamsEngine;

class StreamsTest : public StreamsTestBase {
 protected:
  // Pending picture settings as an input of that size would leave them.
  void Picture(int width, int height, float aspect) {
    engine->Fframe_width = width;
    engine->Fframe_height = height;
    engine->Fframe_aspect_ratio = aspect;
    engine->Fframe_pix_fmt = AV_PIX_FMT_YUV420P;
  }
  static String Ratio(AVRational r) { return std::to_string(r.num) + "/" + std::to_string(r.den); }
};

TEST_F(StreamsTest, CopiedVideoFollowsThePendingAspect) {
  Picture(720, 576, 16.0f / 9.0f);
  Options({{"vcodec", "copy"}});
  ASSERT_EQ(Output("copy.avi"), 1) << engine->LastErrMsg();
  ASSERT_EQ(StreamTypes(), "va");
  const TAVStreamCodec& video = Out(0);
  EXPECT_FALSE(video.coding_needed);
  EXPECT_EQ(video.ctx->codec, nullptr);
  EXPECT_EQ(video.ctx->codec_type, AVMEDIA_TYPE_VIDEO);
  EXPECT_EQ(Ratio(video.ctx->sample_aspect_ratio), "64/45");
  EXPECT_EQ(Ratio(video.st->sample_aspect_ratio), "64/45");
  EXPECT_TRUE(Out(1).coding_needed);
  EXPECT_EQ(engine->Fnb_ocodecs, 2);
  EXPECT_EQ(engine->Foutput_codecs[0], nullptr);
  EXPECT_EQ(engine->Fframe_pix_fmt, -1);
  EXPECT_EQ(engine->Fvideo_stream_copy, 0);
}

TEST_F(StreamsTest, FrameRateDefaultsAndSnapsToTheEncodersList) {
  const struct {
    const char* Codec;
    AVRational Rate;
    bool Force;
    const char* TimeBase;
  } cases[] = {
      {"mpeg4", {0, 0}, false, "1/25"},
      {"mpeg1video", {249, 10}, false, "1/25"},
      {"mpeg1video", {249, 10}, true, "10/249"},
  };
  for (const auto& c : cases) {
    Renew();
    Picture(320, 240, 4.0f / 3.0f);
    engine->Fframe_rate = c.Rate;
    Options({{"vcodec", c.Codec}, {"an", "1"}});
    if (c.Force) engine->ParseOption("force_fps", "1");
    ASSERT_EQ(Output("rate.avi"), 1) << engine->LastErrMsg();
    EXPECT_EQ(Ratio(Out(0).ctx->time_base), c.TimeBase) << c.Codec << " " << c.Force;
  }
}

TEST_F(StreamsTest, SampleAspectFraction) {
  const struct {
    double Ratio;
    const char* Fraction;
  } cases[] = {
      {1.3333334f * 3.0 / 4.0, "1/1"},
      {16.0 / 9.0 * 576 / 720, "64/45"},
      {4.0 / 3.0 * 576 / 720, "16/15"},
      {0.0, "0/1"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Ratio(TStreamsEngine::AspectFraction(c.Ratio)), c.Fraction) << c.Ratio;

  Picture(0, 0, 1.3333334f);  // size unknown: the aspect of a 4:3 picture
  Options({{"vcodec", "mpeg4"}, {"an", "1"}});
  ASSERT_EQ(Output("square.avi"), 1) << engine->LastErrMsg();
  EXPECT_EQ(Ratio(Out(0).ctx->sample_aspect_ratio), "1/1");
  EXPECT_EQ(Ratio(Out(0).st->sample_aspect_ratio), "1/1");
}

TEST_F(StreamsTest, FixedQuality) {
  const struct {
    const char* Option;
    const char* Value;
    int Quality;
  } cases[] = {{"qscale", "2", 236}, {"sameq", "1", 0}};
  for (const auto& c : cases) {
    Renew();
    Picture(320, 240, 4.0f / 3.0f);
    Options({{c.Option, c.Value}, {"an", "1"}});
    ASSERT_EQ(Output("q.avi"), 1) << engine->LastErrMsg();
    EXPECT_TRUE(Out(0).ctx->flags & AV_CODEC_FLAG_QSCALE) << c.Option;
    EXPECT_EQ(Out(0).ctx->global_quality, c.Quality) << c.Option;
  }
}

TEST_F(StreamsTest, RateControlOverrides) {
  AVCodecContext* ctx = ff::avcodec_alloc_context3(nullptr);
  ASSERT_NE(ctx, nullptr);
  TStreamsEngine::ParseRcOverride("0,100,2/101,200,-50", ctx);
  ASSERT_EQ(ctx->rc_override_count, 2);
  EXPECT_EQ(ctx->rc_override[0].start_frame, 0);
  EXPECT_EQ(ctx->rc_override[0].end_frame, 100);
  EXPECT_EQ(ctx->rc_override[0].qscale, 2);
  EXPECT_FLOAT_EQ(ctx->rc_override[0].quality_factor, 1.0f);
  EXPECT_EQ(ctx->rc_override[1].start_frame, 101);
  EXPECT_EQ(ctx->rc_override[1].end_frame, 200);
  EXPECT_EQ(ctx->rc_override[1].qscale, 0);
  EXPECT_FLOAT_EQ(ctx->rc_override[1].quality_factor, 0.5f);
  ff::avcodec_free_context(&ctx);

  for (const char* text : {"0,100", "0,,2", "x,1,2", "0 100,2", "0,100,2/"}) {
    ctx = ff::avcodec_alloc_context3(nullptr);
    EXPECT_EQ(pl::testkit::MessageOf<FFmpegException>(
                  [&] { TStreamsEngine::ParseRcOverride(text, ctx); }),
              "error parsing rc_override")
        << text;
    ff::avcodec_free_context(&ctx);
  }

  Options({{"vcodec", "mpeg4"}, {"rc_override", "0,100"}});
  EXPECT_EQ(Output("rc.avi"), -1);
  EXPECT_EQ(engine->LastErrMsg(), "new_video_stream fail: error parsing rc_override");
  EXPECT_TRUE(engine->Fvideo_codec_name.empty());
}

TEST_F(StreamsTest, NewStreamsGoToTheLastOutput) {
  EXPECT_EQ(pl::testkit::MessageOf<FFmpegException>([&] { engine->ParseOption("newaudio", ""); }),
            "At least one output file must be specified");

  Picture(320, 240, 4.0f / 3.0f);
  Options({{"streamid", "1:77"}, {"vlang", "eng"}});
  ASSERT_EQ(Output("two.avi"), 1) << engine->LastErrMsg();
  ASSERT_EQ(StreamTypes(), "va");
  EXPECT_EQ(Out(0).st->id, 0);
  EXPECT_EQ(Out(1).st->id, 77);
  EXPECT_EQ(engine->Fstreamid_map[1], 0);  // consumed by the output
  EXPECT_EQ(GetMetadataValue(Out(0).st->metadata, "language", "-"), "eng");

  Options({{"ar", "22050"}, {"acodec", "libmp3lame"}, {"newaudio", ""}});
  ASSERT_EQ(StreamTypes(), "vaa");
  EXPECT_EQ(Out(1).ctx->sample_rate, 44100);
  EXPECT_EQ(Out(2).ctx->sample_rate, 22050);
  EXPECT_EQ(Out(2).ctx->time_base.den, 22050);
  EXPECT_EQ(engine->Fnb_ocodecs, 3);
  EXPECT_EQ(engine->Foutput_codecs[2], ff::avcodec_find_encoder_by_name("libmp3lame"));
  EXPECT_EQ(engine->nb_output_files(), 1);

  // A refused encoder adds no stream: every stream of the file keeps its record.
  engine->ParseOption("vcodec", "h264_nonexistent");
  EXPECT_EQ(pl::testkit::MessageOf<FFmpegException>([&] { engine->ParseOption("newvideo", ""); }),
            "Unknown encoder 'h264_nonexistent'");
  EXPECT_EQ(StreamTypes(), "vaa");
  EXPECT_EQ(engine->Foutput_files[0]->nb_streams, engine->Foutput_stream_codecs[0].size());
}

TEST_F(StreamsTest, AudioLayoutFollowsTheChannelCount) {
  const struct {
    int Channels;
    std::uint64_t Layout;
  } cases[] = {{1, AV_CH_LAYOUT_MONO}, {2, AV_CH_LAYOUT_STEREO}};
  for (const auto& c : cases) {
    Renew();
    engine->Fchannel_layout = AV_CH_LAYOUT_STEREO;
    engine->Faudio_channels = c.Channels;
    Options({{"vn", "1"}});
    ASSERT_EQ(Output("layout.wav"), 1) << engine->LastErrMsg();
    EXPECT_EQ(Out(0).ctx->ch_layout.nb_channels, c.Channels);
    EXPECT_EQ(Out(0).ctx->ch_layout.u.mask, c.Layout);
  }
}

TEST_F(StreamsTest, EncoderNamesAndContainerFallBacks) {
  const struct {
    const char* Name;
    const char* Option;
    const char* Codec;
    const char* Encoder;  // the stream's encoder
    const char* Warning;  // "" for none
  } cases[] = {
      {"alias.mp4", "acodec", "libfaac", "aac", ""},
      {"aac.mpg", "acodec", "libfaac", "mp2",
       "Output format 'mpeg' does not take codec 'aac'; using its default encoder 'mp2' instead"},
      {"old.avi", "vcodec", "msmpeg4v1", "mpeg4",
       "This build has no encoder 'msmpeg4v1'; using the output format's default encoder 'mpeg4' "
       "instead"},
      {"flash.flv", "acodec", "wmav2", "libmp3lame",
       "Output format 'flv' does not take codec 'wmav2'; using its default encoder 'libmp3lame' "
       "instead"},
  };
  for (const auto& c : cases) {
    Renew();
    log.Clear();
    Picture(320, 240, 4.0f / 3.0f);
    Options({{c.Option, c.Codec}});
    ASSERT_EQ(Output(c.Name), 1) << c.Name << ": " << engine->LastErrMsg();
    const int stream = String(c.Option) == "vcodec" ? 0 : 1;
    ASSERT_NE(Out(stream).ctx->codec, nullptr);
    EXPECT_STREQ(Out(stream).ctx->codec->name, c.Encoder) << c.Name;
    EXPECT_EQ(engine->Foutput_codecs[stream], Out(stream).ctx->codec) << c.Name;
    int warnings = 0;
    for (const auto& line : log.Lines()) warnings += line.Level == llWarning;
    EXPECT_EQ(warnings, c.Warning[0] ? 1 : 0) << c.Name;
    if (c.Warning[0]) {
      EXPECT_EQ(log.Count(c.Warning, llWarning), 1) << c.Name;
    }
  }
}

TEST_F(StreamsTest, EveryEncoderOwnsItsMatricesAndFilters) {
  String matrix;
  for (int i = 0; i < 64; ++i) matrix += (i ? "," : "") + std::to_string(8 + i);
  Picture(320, 240, 4.0f / 3.0f);
  Options({{"intra_matrix", matrix.c_str()}, {"vbsf", "dump_extra"}, {"an", "1"}});
  const AVBSFContext* filters = engine->Fvideo_bitstream_filters;
  ASSERT_NE(filters, nullptr);
  ASSERT_EQ(Output("matrix.avi"), 1) << engine->LastErrMsg();
  EXPECT_EQ(engine->Fbitstream_filters[0][0], filters);
  EXPECT_EQ(engine->Fvideo_bitstream_filters, nullptr);
  engine->ParseOption("newvideo", "");
  ASSERT_EQ(StreamTypes(), "vv");
  const std::uint16_t* first = Out(0).ctx->intra_matrix;
  const std::uint16_t* second = Out(1).ctx->intra_matrix;
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  EXPECT_EQ(first[63], 71);
  EXPECT_EQ(std::memcmp(first, second, 64 * sizeof(std::uint16_t)), 0);
  EXPECT_EQ(engine->Fbitstream_filters[0][1], nullptr);
}

}  // namespace
}  // namespace media
