// Presets: the built-in table, lookups, preset files, and the x264 presets opening today's
// libx264 with the options they translate into.

#include "media/FFmpeg/tests/OptionTestSupport.h"
#include "platform/testkit/TestFiles.h"

namespace media::testing {
namespace {

TEST(BuiltinPresets, TableAndLookup) {
  const auto presets = BuiltinPresets();
  ASSERT_EQ(presets.size(), 36u);
  for (std::size_t i = 1; i < presets.size(); ++i)
    EXPECT_LT(String(presets[i - 1].Name), String(presets[i].Name));  // searched in name order
  EXPECT_EQ(FindBuiltinPreset("LIBX264-MAIN"), "flags2=-dct8x8");
  EXPECT_EQ(FindBuiltinPreset("default"), "");
  EXPECT_EQ(FindBuiltinPreset("libx264-baseline"), "coder=0\nbf=0\nflags2=-wpred-dct8x8\nwpredp=0");
  EXPECT_EQ(FindBuiltinPreset("libx264-default"),
            "coder=1\nflags=+loop\ncmp=+chroma\npartitions=+parti8x8+parti4x4+partp8x8+partb8x8\n"
            "me_method=hex\nsubq=7\nme_range=16\ng=250\nkeyint_min=25\nsc_threshold=40\n"
            "i_qfactor=0.71\nb_strategy=1\nqcomp=0.6\nqmin=10\nqmax=51\nqdiff=4\nbf=3\nrefs=3\n"
            "directpred=1\ntrellis=1\nflags2=+mixed_refs+wpred+dct8x8+fastpskip\nwpredp=2");
}

class PresetTest : public OptionTestBase {
 protected:

  // Opens libx264 with the engine's generic video options and its remembered private ones, as
  // the stream set-up does; the context is returned open (null on failure).
  AVCodecContext* OpenX264(int& leftOver) {
    const AVCodec* codec = ff::avcodec_find_encoder_by_name("libx264");
    AVCodecContext* ctx = ff::avcodec_alloc_context3(codec);
    SetContextOptions(engine->FOptions, ctx, engine->FOptions.avcodec_opts[AVMEDIA_TYPE_VIDEO],
                      AV_OPT_FLAG_VIDEO_PARAM | AV_OPT_FLAG_ENCODING_PARAM);
    ctx->width = 160;
    ctx->height = 120;
    ctx->pix_fmt = AV_PIX_FMT_YUV420P;
    ctx->time_base = {1, 25};
    AVDictionary* dict = nullptr;
    engine->AddEncoderPrivateOptions(codec, &dict);
    const int ret = ff::avcodec_open2(ctx, codec, &dict);
    leftOver = ff::av_dict_count(dict);
    ff::av_dict_free(&dict);
    if (ret < 0) ff::avcodec_free_context(&ctx);
    return ctx;
  }
  static std::int64_t Private(AVCodecContext* ctx, const char* name) {
    std::int64_t value = -99;
    EXPECT_GE(ff::av_opt_get_int(ctx->priv_data, name, 0, &value), 0) << name;
    return value;
  }
};

TEST_F(PresetTest, DefaultPresetOpensLibx264WithItsSettings) {
  engine->ParseOption("vcodec", "libx264");
  engine->ParseOption("vpre", "default");  // found as "libx264-default"
  int leftOver = -1;
  AVCodecContext* ctx = OpenX264(leftOver);
  ASSERT_NE(ctx, nullptr);
  EXPECT_EQ(leftOver, 0);
  EXPECT_EQ(ctx->refs, 3);
  EXPECT_EQ(ctx->max_b_frames, 3);
  EXPECT_EQ(ctx->gop_size, 250);
  EXPECT_EQ(ctx->keyint_min, 25);
  EXPECT_EQ(ctx->me_subpel_quality, 7);
  EXPECT_EQ(ctx->me_range, 16);
  EXPECT_EQ(ctx->qmin, 10);
  EXPECT_EQ(ctx->qmax, 51);
  EXPECT_EQ(ctx->max_qdiff, 4);
  EXPECT_EQ(ctx->trellis, 1);
  EXPECT_EQ(Private(ctx, "coder"), 1);
  EXPECT_EQ(Private(ctx, "sc_threshold"), 40);
  EXPECT_EQ(Private(ctx, "b_strategy"), 1);
  EXPECT_EQ(Private(ctx, "direct-pred"), 1);
  EXPECT_EQ(Private(ctx, "mixed-refs"), 1);
  EXPECT_EQ(Private(ctx, "weightb"), 1);
  EXPECT_EQ(Private(ctx, "8x8dct"), 1);
  EXPECT_EQ(Private(ctx, "fast-pskip"), 1);
  EXPECT_EQ(Private(ctx, "me_method"), 1);  // hex
  ff::avcodec_free_context(&ctx);
}

TEST_F(PresetTest, EveryBuiltinPresetOpensLibx264) {
  for (const TBuiltinPreset& preset : BuiltinPresets()) {
    SetUp();
    SCOPED_TRACE(preset.Name);
    engine->ParseOption("vcodec", "libx264");
    EXPECT_NO_THROW(engine->ParseOption("vpre", preset.Name));
    int leftOver = -1;
    AVCodecContext* ctx = OpenX264(leftOver);
    ASSERT_NE(ctx, nullptr);
    EXPECT_EQ(leftOver, 0);
    ff::avcodec_free_context(&ctx);
  }
}

TEST_F(PresetTest, PresetsBeforeTheCodecAndLookups) {
  engine->ParseOption("vpre", "libx264-baseline");  // no codec pending: remembered unchecked
  EXPECT_EQ(PrivateValue(TCustomFFmpeg::ptVideo, "coder"), "0");
  EXPECT_EQ(Refusal("vpre", "default"), "Preset \"default\" not found");
  EXPECT_EQ(Refusal("fpre", "libx264-main"), "Preset \"libx264-main\" not found");
  engine->ParseOption("vpre", "");  // nothing
  engine->ParseOption("acodec", "libmp3lame");
  // The audio codec gives the name for "apre", not for "vpre".
  EXPECT_EQ(Refusal("apre", "default"), "Preset \"default\" not found");
}

TEST_F(PresetTest, ReadsPresetFilesLineByLine) {
  testkit::TempDir dir("preset");
  const struct {
    const char* Text;
    const char* Message;  // "" for none; %s stands for the file's name
  } cases[] = {
      {"qmin=12\r\nqmax=40\rbf=2\n\n   \n", ""},
      {"", ""},
      {"qmin=13\nnoequals\nqmax=41", "%s: Invalid syntax: \"noequals\""},
      {"=5", "%s: Invalid syntax: \"=5\""},
      {"qmin=", "%s: Invalid syntax: \"qmin=\""},
      {"qmin = 10", "%s: Invalid option or argument: \"qmin = 10\", parsed as \"qmin \" = \" 10\""},
      {"#qmin=3", "%s: Invalid option or argument: \"#qmin=3\", parsed as \"#qmin\" = \"3\""},
      {"\xff\xfe=\x01\x02", "%s: Invalid syntax: \"\xff\xfe=\""},
      {"VCodec=mpeg4\nacodec=mp2", ""},
  };
  int n = 0;
  for (const auto& c : cases) {
    const String file = dir.Write("p" + pl::IntToStr(++n) + ".ffpreset", c.Text);
    const String expected = *c.Message ? pl::StringReplace(c.Message, "%s", file, 0) : "<no exception>";
    EXPECT_EQ(Refusal("fpre", file), expected)
        << c.Text;
  }
  // Lines before a failing one stay applied.
  EXPECT_EQ(CodecOption(AVMEDIA_TYPE_VIDEO, "qmin"), 13);
  EXPECT_EQ(CodecOption(AVMEDIA_TYPE_VIDEO, "qmax"), 40);
  EXPECT_EQ(CodecOption(AVMEDIA_TYPE_VIDEO, "bf"), 2);
  EXPECT_EQ(engine->Fvideo_codec_name, "mpeg4");
  EXPECT_EQ(engine->Faudio_codec_name, "mp2");
  EXPECT_EQ(Refusal("fpre", dir.Path("missing.ffpreset")),
            "Preset \"" + dir.Path("missing.ffpreset") + "\" not found");
  EXPECT_EQ(Refusal("fpre", dir.Path()), "Preset \"" + dir.Path() + "\" not found");  // a folder
}

}  // namespace
}  // namespace media::testing
