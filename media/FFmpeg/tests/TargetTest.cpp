// Disc and camcorder targets: the pending settings by norm, the norm guess, and the library's
// acceptance of what the disc targets ask of today's mpeg encoders and muxers.

#include "media/FFmpeg/tests/OptionTestSupport.h"
#include "media/tests/TestMedia.h"
#include "platform/testkit/TestFiles.h"

namespace media::testing {
namespace {

class TargetTest : public OptionTestBase {
 protected:
  std::int64_t FormatOption(const char* name) const {
    std::int64_t value = 0;
    EXPECT_GE(ff::av_opt_get_int(engine->FOptions.avformat_opts, name, 0, &value), 0) << name;
    return value;
  }
};

struct TTargetCase {
  const char* Target;
  const char* Format;
  const char* VideoCodec;
  const char* AudioCodec;
  int Width, Height;
  AVRational Rate;
  const char* PixFmt;  // "" for none
  int Gop, Bitrate, MaxRate, MinRate, BufSize, PacketSize, AudioBitrate, SampleRate;
  const char* MuxRate;  // remembered muxer option, "<none>" for none
  float Preload;
  float Aspect;
};

TEST_F(TargetTest, SetsThePendingSettingsByNorm) {
  const float k43 = 4.0f / 3.0f, k169 = 16.0f / 9.0f;
  const TTargetCase cases[] = {
      {"pal-vcd", "vcd", "mpeg1video", "mp2", 352, 288, {25, 1}, "", 15, 1150000, 1150000, 1150000, 327680, 2324, 224000, 44100, "1411200", 0.44f, k43},
      {"ntsc-vcd", "vcd", "mpeg1video", "mp2", 352, 240, {30000, 1001}, "", 18, 1150000, 1150000, 1150000, 327680, 2324, 224000, 44100, "1411200", 0.44f, k43},
      {"pal-svcd", "svcd", "mpeg2video", "mp2", 480, 576, {25, 1}, "", 15, 2040000, 2516000, 0, 1835008, 2324, 224000, 44100, "<none>", 0.5f, k43},
      {"ntsc-svcd", "svcd", "mpeg2video", "mp2", 480, 480, {30000, 1001}, "", 18, 2040000, 2516000, 0, 1835008, 2324, 224000, 44100, "<none>", 0.5f, k43},
      {"film-svcd", "svcd", "mpeg2video", "mp2", 480, 480, {24000, 1001}, "", 18, 2040000, 2516000, 0, 1835008, 2324, 224000, 44100, "<none>", 0.5f, k43},
      {"pal-dvd", "dvd", "mpeg2video", "ac3", 720, 576, {25, 1}, "", 15, 6000000, 9000000, 0, 1835008, 2048, 448000, 48000, "10080000", 0.5f, k169},
      {"ntsc-dvd", "dvd", "mpeg2video", "ac3", 720, 480, {30000, 1001}, "", 18, 6000000, 9000000, 0, 1835008, 2048, 448000, 48000, "10080000", 0.5f, k169},
      {"pal-dv", "dv", "", "", 720, 576, {25, 1}, "yuv420p", 12, 0, 0, 0, 0, 0, 0, 48000, "<none>", 0.5f, 0},
      {"ntsc-dv", "dv", "", "", 720, 480, {30000, 1001}, "yuv411p", 12, 0, 0, 0, 0, 0, 0, 48000, "<none>", 0.5f, 0},
      {"film-dv", "dv", "", "", 720, 480, {24000, 1001}, "yuv411p", 12, 0, 0, 0, 0, 0, 0, 48000, "<none>", 0.5f, 0},
      {"pal-dv50", "dv", "", "", 720, 576, {25, 1}, "yuv422p", 12, 0, 0, 0, 0, 0, 0, 48000, "<none>", 0.5f, 0},
      {"ntsc-dv50", "dv", "", "", 720, 480, {30000, 1001}, "yuv422p", 12, 0, 0, 0, 0, 0, 0, 48000, "<none>", 0.5f, 0},
  };
  for (const TTargetCase& c : cases) {
    SetUp();
    SCOPED_TRACE(c.Target);
    engine->ParseOption("target", c.Target);
    EXPECT_EQ(engine->Flast_asked_format, c.Format);
    EXPECT_EQ(engine->Fvideo_codec_name, c.VideoCodec);
    EXPECT_EQ(engine->Faudio_codec_name, c.AudioCodec);
    EXPECT_EQ(engine->Fframe_width, c.Width);
    EXPECT_EQ(engine->Fframe_height, c.Height);
    EXPECT_EQ(av_cmp_q(engine->Fframe_rate, c.Rate), 0);
    EXPECT_EQ(engine->Fframe_pix_fmt, *c.PixFmt ? ff::av_get_pix_fmt(c.PixFmt) : -1);
    EXPECT_EQ(CodecOption(AVMEDIA_TYPE_VIDEO, "g"), c.Gop);  // 12: the library's default
    if (c.Bitrate) {
      EXPECT_EQ(CodecOption(AVMEDIA_TYPE_VIDEO, "b"), c.Bitrate);
      EXPECT_EQ(CodecOption(AVMEDIA_TYPE_VIDEO, "maxrate"), c.MaxRate);
      EXPECT_EQ(CodecOption(AVMEDIA_TYPE_VIDEO, "minrate"), c.MinRate);
      EXPECT_EQ(CodecOption(AVMEDIA_TYPE_VIDEO, "bufsize"), c.BufSize);
      EXPECT_EQ(FormatOption("packetsize"), c.PacketSize);
      EXPECT_EQ(CodecOption(AVMEDIA_TYPE_AUDIO, "b"), c.AudioBitrate);
    }
    EXPECT_EQ(PrivateValue(TCustomFFmpeg::ptMuxer, "muxrate"), c.MuxRate);
    EXPECT_EQ(PrivateValue(TCustomFFmpeg::ptVideo, "scan_offset"),
              String(c.Format) == "svcd" ? "1" : "<none>");
    EXPECT_EQ(engine->Faudio_sample_rate, c.SampleRate);
    EXPECT_EQ(engine->Faudio_channels, 2);
    EXPECT_FLOAT_EQ(engine->Fmux_preload, c.Preload);
    EXPECT_FLOAT_EQ(engine->Fframe_aspect_ratio, c.Aspect);
    EXPECT_EQ(log.Count("Assuming PAL for target.") + log.Count("Assuming NTSC for target."), 0);
  }
}

TEST_F(TargetTest, ChannelsAndAspectKeepWhatFits) {
  engine->Faudio_channels = 6;
  engine->Fframe_aspect_ratio = 1.7777778f;
  engine->ParseOption("target", "pal-svcd");
  EXPECT_EQ(engine->Faudio_channels, 6);
  EXPECT_FLOAT_EQ(engine->Fframe_aspect_ratio, 1.7777778f);
  EXPECT_EQ(log.Count("Assuming 4:3 for aspect ratio"), 0);
  engine->Faudio_channels = 1;
  engine->Fframe_aspect_ratio = 0;
  engine->ParseOption("target", "pal-svcd");
  EXPECT_EQ(engine->Faudio_channels, 2);
  EXPECT_EQ(log.Count("Assuming 4:3 for aspect ratio", llInfo), 1);
  engine->Faudio_channels = 6;
  engine->ParseOption("target", "pal-vcd");
  EXPECT_EQ(engine->Faudio_channels, 2);
}

TEST_F(TargetTest, GuessesTheNorm) {
  EXPECT_EQ(Refusal("target", "dvd"),
            "frame_rate is invalid.");
  EXPECT_EQ(Refusal("target", "nosuch"),
            "frame_rate is invalid.");  // the norm is decided before the type is checked
  EXPECT_EQ(Refusal("target", "pal-nosuch"),
            "Unknown target type");

  engine->Fframe_rate = {30000, 1001};
  engine->ParseOption("target", " dvd ");
  EXPECT_EQ(engine->Fframe_height, 480);
  EXPECT_EQ(log.Count("Assuming NTSC for target.", llVerbose), 1);

  engine->Fverbose = 0;  // no log
  engine->Fframe_rate = {25, 1};
  engine->ParseOption("target", "dvd");
  EXPECT_EQ(engine->Fframe_height, 576);
  EXPECT_EQ(log.Count("Assuming PAL for target."), 0);

  // Neither the rate nor an input decides: the default norm does.
  engine->Fframe_rate = {15, 1};
  engine->ParseOption("target", "vcd");
  EXPECT_EQ(engine->Fframe_height, 240);
  engine->Fframe_rate = {15, 1};
  engine->ApplyTarget("vcd", "auto", "pal");
  EXPECT_EQ(engine->Fframe_height, 288);
}

TEST_F(TargetTest, GuessesTheNormFromAnOpenInput) {
  testkit::TempDir dir("target");
  testmedia::TTestMediaParams params;
  params.FrameRate = 25;
  const String file = testmedia::WriteTestMedia(dir.Path(), testmedia::TTestMedia::AviMpeg4Mp3, params);
  AVFormatContext* input = nullptr;
  ASSERT_EQ(ff::avformat_open_input(&input, file.c_str(), nullptr, nullptr), 0);
  ASSERT_GE(ff::avformat_find_stream_info(input, nullptr), 0);
  engine->Finput_files[0] = input;
  engine->Fnb_input_files = 1;
  engine->Fframe_rate = {15, 1};
  engine->ParseOption("target", "vcd");  // default NTSC, but the input is PAL
  EXPECT_EQ(engine->Fframe_height, 288);
  engine->Finput_files[0] = nullptr;
  engine->Fnb_input_files = 0;
  ff::avformat_close_input(&input);
}

// What a disc target asks for opens today's encoder and muxer without a refused option.
TEST_F(TargetTest, DiscTargetsOpenTheirEncoderAndMuxer) {
  for (const char* target : {"pal-dvd", "ntsc-svcd", "pal-vcd"}) {
    SetUp();
    SCOPED_TRACE(target);
    engine->ParseOption("target", target);
    const AVCodec* codec = ff::avcodec_find_encoder_by_name(engine->Fvideo_codec_name.c_str());
    ASSERT_NE(codec, nullptr);
    AVCodecContext* ctx = ff::avcodec_alloc_context3(codec);
    SetContextOptions(engine->FOptions, ctx, engine->FOptions.avcodec_opts[AVMEDIA_TYPE_VIDEO],
                      AV_OPT_FLAG_VIDEO_PARAM | AV_OPT_FLAG_ENCODING_PARAM);
    ctx->width = engine->Fframe_width;
    ctx->height = engine->Fframe_height;
    ctx->pix_fmt = AV_PIX_FMT_YUV420P;
    ctx->time_base = av_inv_q(engine->Fframe_rate);
    AVDictionary* dict = nullptr;
    engine->AddEncoderPrivateOptions(codec, &dict);
    ASSERT_GE(ff::avcodec_open2(ctx, codec, &dict), 0);
    EXPECT_EQ(ff::av_dict_count(dict), 0);
    std::int64_t scanOffset = -1;
    ASSERT_GE(ff::av_opt_get_int(ctx->priv_data, "scan_offset", 0, &scanOffset), 0);
    EXPECT_EQ(scanOffset, String(target) == "ntsc-svcd" ? 1 : 0);
    EXPECT_EQ(ctx->rc_max_rate, CodecOption(AVMEDIA_TYPE_VIDEO, "maxrate"));
    ff::av_dict_free(&dict);
    ff::avcodec_free_context(&ctx);

    AVFormatContext* muxer = nullptr;
    ASSERT_GE(ff::avformat_alloc_output_context2(&muxer, nullptr, engine->Flast_asked_format.c_str(), nullptr), 0);
    engine->AddMuxerPrivateOptions(muxer->oformat, &dict);
    ASSERT_GE(ff::av_opt_set_dict(muxer->priv_data, &dict), 0);
    EXPECT_EQ(ff::av_dict_count(dict), 0);
    std::int64_t muxrate = 0, preload = 0;
    ff::av_opt_get_int(muxer->priv_data, "muxrate", 0, &muxrate);
    ff::av_opt_get_int(muxer->priv_data, "preload", 0, &preload);
    EXPECT_EQ(muxrate, String(target) == "pal-dvd" ? 10080000 : String(target) == "pal-vcd" ? 1411200 : 0);
    EXPECT_EQ(preload, String(target) == "pal-vcd" ? 440000 : 500000);
    ff::av_dict_free(&dict);
    ff::avformat_free_context(muxer);
  }
}

}  // namespace
}  // namespace media::testing
