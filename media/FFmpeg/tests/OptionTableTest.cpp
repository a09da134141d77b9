// The option vocabulary: its rows, value kinds, direct effects, refusals, log lines, and the
// hand-over of every other name to the library option contexts.

#include <functional>
#include <set>

#include "media/FFmpeg/tests/OptionTestSupport.h"
#include "platform/testkit/TestFiles.h"

namespace media::testing {
namespace {

using E = TOptionEngine;

TEST(OptionTable, HoldsEveryNameOnce) {
  std::set<String> names;
  for (const TOptionDef& row : EngineOptionTable()) {
    ASSERT_NE(row.Name, nullptr);
    ASSERT_NE(row.Apply, nullptr) << row.Name;
    EXPECT_TRUE(names.insert(row.Name).second) << row.Name;
  }
  EXPECT_EQ(names.size(), 114u);
}

TEST(OptionTable, ConvertsValuesByKind) {
  EXPECT_EQ(ConvertOptionValue(TOptionKind::okInt, "$1F").Int, 31);
  EXPECT_EQ(ConvertOptionValue(TOptionKind::okInt, "0x10").Int, 16);
  EXPECT_EQ(ConvertOptionValue(TOptionKind::okInt64, "-5000000000").Int, -5000000000LL);
  EXPECT_FLOAT_EQ(ConvertOptionValue(TOptionKind::okReal, "0.7").Real, 0.7f);
  EXPECT_TRUE(ConvertOptionValue(TOptionKind::okFlag, "").Flag);
  EXPECT_TRUE(ConvertOptionValue(TOptionKind::okFlag, "00").Flag);
  EXPECT_FALSE(ConvertOptionValue(TOptionKind::okFlag, "0").Flag);
  EXPECT_TRUE(ConvertOptionValue(TOptionKind::okOn, "0").Flag);
  EXPECT_THROW(ConvertOptionValue(TOptionKind::okReal, "0,7"), pl::EConvertError);
}

class OptionTableTest : public OptionTestBase {};

// Every numeric row refuses a text that is no number, before its effect runs.
TEST_F(OptionTableTest, NumericRowsRefuseText) {
  for (const TOptionDef& row : EngineOptionTable()) {
    if (row.Kind != TOptionKind::okInt && row.Kind != TOptionKind::okInt64 &&
        row.Kind != TOptionKind::okReal)
      continue;
    EXPECT_THROW(engine->ParseOption(row.Name, "abc"), pl::EConvertError) << row.Name;
  }
  EXPECT_EQ(engine->Faudio_volume, 256);
  EXPECT_FLOAT_EQ(engine->Fmux_max_delay, 0.7f);
}

struct TEffectCase {
  const char* Name;
  const char* Value;
  std::function<bool(E&)> Holds;
};

TEST_F(OptionTableTest, WritesFieldsByTheirRows) {
  const TEffectCase cases[] = {
      {"copyts", "0", [](E& e) { return e.Fcopy_ts; }},
      {"xerror", "0", [](E& e) { return e.Fexit_on_error; }},
      {"an", "", [](E& e) { return e.Faudio_disable; }},
      {"isync", "yes", [](E& e) { return e.Finput_sync; }},
      {"ar", "0", [](E& e) { return e.Faudio_sample_rate == 44100; }},
      {"ac", "-1", [](E& e) { return e.Faudio_channels == 2; }},
      {"ar", "22050", [](E& e) { return e.Faudio_sample_rate == 22050; }},
      {"vol", "-5", [](E& e) { return e.Faudio_volume == -5; }},
      {"fs", "0x10", [](E& e) { return e.Flimit_filesize == 16; }},
      {"programid", "$1F", [](E& e) { return e.Fopt_programid == 31; }},
      {"muxdelay", "1.5", [](E& e) { return e.Fmux_max_delay == 1.5f; }},
      {"muxpreload", "0", [](E& e) { return e.Fmux_preload == 0.0f; }},
      {"aq", "3", [](E& e) { return e.Faudio_qscale == 3.0f; }},
      {"vframes", "10", [](E& e) { return e.Fmax_frames[0] == 10; }},
      {"aframes", "11", [](E& e) { return e.Fmax_frames[1] == 11; }},
      {"dframes", "12", [](E& e) { return e.Fmax_frames[2] == 12; }},
      {"v", "3", [](E& e) { return e.Fverbose == 3; }},
      {"vlang", "中文", [](E& e) { return e.Fvideo_language == "中文"; }},
      {"vf", "hflip", [](E& e) { return e.Fvfilters == "hflip"; }},
      {"vfilters", "", [](E& e) { return e.Fvfilters == "hflip"; }},
      {"vstats_file", "/tmp/v.log", [](E& e) { return e.Fvstats_filename == "/tmp/v.log"; }},
  };
  for (const TEffectCase& c : cases) {
    engine->ParseOption(c.Name, c.Value);
    EXPECT_TRUE(c.Holds(*engine)) << c.Name << "=" << c.Value;
  }
  engine->ParseOption("an", "0");
  EXPECT_FALSE(engine->Faudio_disable);
}

TEST_F(OptionTableTest, RefusesWithItsTexts) {
  const struct {
    const char* Name;
    const char* Value;
    const char* Message;
  } cases[] = {
      {"threads", "4", "TODO: option - threads"},
      {"padleft", "8", "Please use vfilters=pad"},
      {"padcolor", "", "Please use vfilters=pad"},
      {"newvideo", "", "At least one output file must be specified"},
      {"pass", "3", "pass number can be only 1 or 2"},
      {"vhook", "libnone.so arg", "Failed to add video hook function: libnone.so arg"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Refusal(c.Name, c.Value),
              c.Message)
        << c.Name;
  }
}

TEST_F(OptionTableTest, LogsWhatDoesNothing) {
  for (const char* name : {"L", "h", "i", "y", "benchmark"}) engine->ParseOption(name, "x");
  engine->ParseOption("timelimit", "10");
  EXPECT_EQ(log.Count("Do nothing: option - L", llInfo), 1);
  EXPECT_EQ(log.Count("Do nothing: option - benchmark", llInfo), 1);
  EXPECT_EQ(log.Count("Warning: -timelimit not implemented on Windows", llWarning), 1);
}

TEST_F(OptionTableTest, FormatOptionTurnsPgmyuvIntoImage2) {
  engine->ParseOption("f", "");
  EXPECT_EQ(engine->Flast_asked_format, "");
  engine->ParseOption("f", "pgmyuv");
  EXPECT_EQ(engine->Flast_asked_format, "image2");
  EXPECT_EQ(engine->Fpgmyuv_compatibility_hack, 1);
  EXPECT_EQ(log.Count("pgmyuv format is deprecated, use image2", llInfo), 1);
}

TEST_F(OptionTableTest, OtherNamesGoToTheLibraryContexts) {
  engine->ParseOption("V", "5");
  engine->ParseOption("-v", "5");
  EXPECT_EQ(engine->Fverbose, 1);
  engine->ParseOption("g", "12");
  EXPECT_EQ(CodecOption(AVMEDIA_TYPE_VIDEO, "g"), 12);
  engine->ParseOption("nosuchoption", "1");  // dropped without a message or an error
  EXPECT_FALSE(engine->OptDefault("nosuchoption", "1"));
  EXPECT_FALSE(engine->OptDefault("g", " "));
  EXPECT_FALSE(engine->OptDefault("g", "notanumber"));
  EXPECT_TRUE(engine->FPrivateOptions.empty());
}

TEST_F(OptionTableTest, BitRatesWarnBelow1000) {
  const String warning =
      "WARNING: The bitrate parameter is set too low. It takes bits/s as argument, not kbits/s";
  engine->ParseOption("vb", "64");
  EXPECT_EQ(CodecOption(AVMEDIA_TYPE_VIDEO, "b"), 64);
  EXPECT_EQ(log.Count(warning, llWarning), 1);
  engine->ParseOption("b", "2000");
  EXPECT_EQ(CodecOption(AVMEDIA_TYPE_VIDEO, "b"), 2000);
  engine->ParseOption("ab", "96000");
  EXPECT_EQ(CodecOption(AVMEDIA_TYPE_AUDIO, "b"), 96000);
  EXPECT_EQ(log.Count(warning), 1);
  EXPECT_FALSE(engine->OptBitrate("b", ""));
}

// Older library names become the private options that hold them today.
TEST(LegacyOptions, TranslateIntoPrivatePairs) {
  using T = TCustomFFmpeg;
  const struct {
    const char* Name;
    const char* Value;
    std::vector<T::TPrivateOption> Private;
    const char* Generic;
  } cases[] = {
      {"flags2", "+mixed_refs+wpred+dct8x8+fastpskip",
       {{T::ptVideo, "mixed-refs", "1"}, {T::ptVideo, "weightb", "1"}, {T::ptVideo, "8x8dct", "1"},
        {T::ptVideo, "fast-pskip", "1"}},
       ""},
      {"flags2", "-wpred-dct8x8+bpyramid", {{T::ptVideo, "weightb", "0"}, {T::ptVideo, "8x8dct", "0"},
                                            {T::ptVideo, "b-pyramid", "normal"}}, ""},
      {"flags2", "+fast+mbtree", {{T::ptVideo, "mbtree", "1"}}, "+fast"},
      {"flags", "+scan_offset+loop", {{T::ptVideo, "scan_offset", "1"}}, "+loop"},
      {"partitions", "+parti8x8+parti4x4+partp8x8+partb8x8", {{T::ptVideo, "partitions", "i4x4,i8x8,p8x8,b8x8"}}, ""},
      {"partitions", "-parti8x8-parti4x4-partp8x8-partb8x8", {{T::ptVideo, "partitions", "none"}}, ""},
      {"directpred", "3", {{T::ptVideo, "direct-pred", "3"}}, ""},
      {"cqp", "0", {{T::ptVideo, "qp", "0"}}, ""},
      {"me_method", "umh", {{T::ptVideo, "me_method", "umh"}}, ""},
      {"muxrate", "10080000", {{T::ptMuxer, "muxrate", "10080000"}}, ""},
      {"preload", "440000", {{T::ptMuxer, "preload", "440000"}}, ""},
  };
  for (const auto& c : cases) {
    const TLegacyTranslation t = TranslateLegacyOption(c.Name, c.Value);
    EXPECT_TRUE(t.Legacy) << c.Name << "=" << c.Value;
    ASSERT_EQ(t.Private.size(), c.Private.size()) << c.Name << "=" << c.Value;
    for (std::size_t i = 0; i < c.Private.size(); ++i) {
      EXPECT_EQ(t.Private[i].Target, c.Private[i].Target);
      EXPECT_EQ(t.Private[i].Name, c.Private[i].Name);
      EXPECT_EQ(t.Private[i].Value, c.Private[i].Value);
    }
    EXPECT_EQ(t.Generic, c.Generic);
  }
  for (const auto& [name, value] : {std::pair{"flags", "+loop"}, {"g", "250"}, {"flags2", "fast"}})
    EXPECT_FALSE(TranslateLegacyOption(name, value).Legacy) << name;
}

TEST_F(OptionTableTest, RemembersPrivateOptionsForThePendingEncoder) {
  EXPECT_TRUE(engine->OptDefault("coder", "1"));  // known by its old name, no encoder pending yet
  EXPECT_EQ(PrivateValue(TCustomFFmpeg::ptVideo, "coder"), "1");
  EXPECT_FALSE(engine->OptDefault("crf", "20"));  // nothing pending knows it
  engine->OptVideoCodec("libx264");
  EXPECT_TRUE(engine->OptDefault("crf", "20"));
  EXPECT_EQ(PrivateValue(TCustomFFmpeg::ptVideo, "crf"), "20");
  EXPECT_FALSE(engine->OptDefault("me_method", "nosuch"));  // the encoder refuses the value
  EXPECT_TRUE(engine->OptDefault("me_method", "umh"));
  EXPECT_TRUE(engine->OptDefault("me_method", "dia"));  // replaces the earlier pair
  EXPECT_EQ(PrivateValue(TCustomFFmpeg::ptVideo, "me_method"), "dia");

  AVDictionary* dict = nullptr;
  engine->AddEncoderPrivateOptions(ff::avcodec_find_encoder_by_name("libx264"), &dict);
  EXPECT_EQ(ff::av_dict_count(dict), 3);
  ff::av_dict_free(&dict);
  engine->AddEncoderPrivateOptions(ff::avcodec_find_encoder_by_name("mpeg4"), &dict);
  EXPECT_EQ(ff::av_dict_count(dict), 0);  // mpeg4 knows none of them
  ff::av_dict_free(&dict);

  engine->Reset();  // the next task's encoders get none of them
  engine->AddEncoderPrivateOptions(ff::avcodec_find_encoder_by_name("libx264"), &dict);
  EXPECT_EQ(ff::av_dict_count(dict), 0);
  ff::av_dict_free(&dict);
}

// A value is tried against the pending encoder's or muxer's own option of that name, of each
// kind, before it is remembered; a refused value leaves the earlier one.
TEST_F(OptionTableTest, PrivateValuesAreTriedByTheOptionsKind) {
  engine->OptVideoCodec("mpeg4");
  engine->OptAudioCodec("aac");
  engine->ParseOption("f", "mpegts");
  const struct {
    TCustomFFmpeg::TPrivateTarget Target;
    const char* Name;
    const char* Value;
    bool Taken;
  } cases[] = {
      {TCustomFFmpeg::ptAudio, "aac_coder", "fast", true},      // a number with named values
      {TCustomFFmpeg::ptAudio, "aac_coder", "nosuch", false},
      {TCustomFFmpeg::ptAudio, "aac_pns", "false", true},       // a yes or no
      {TCustomFFmpeg::ptAudio, "aac_pns", "maybe", false},
      {TCustomFFmpeg::ptVideo, "mpv_flags", "+qp_rd+cbp_rd", true},  // flags
      {TCustomFFmpeg::ptVideo, "mpv_flags", "+nosuch", false},
      {TCustomFFmpeg::ptVideo, "rc_eq", "tex^qComp", true},     // a text
      {TCustomFFmpeg::ptMuxer, "mpegts_service_id", "77", true},
      {TCustomFFmpeg::ptMuxer, "mpegts_service_id", "70000", false},  // out of range
      {TCustomFFmpeg::ptMuxer, "mpegts_flags", "+resend_headers", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.Name << "=" << c.Value);
    const String before = PrivateValue(c.Target, c.Name);
    EXPECT_EQ(engine->OptDefault(c.Name, c.Value), c.Taken);
    EXPECT_EQ(PrivateValue(c.Target, c.Name), c.Taken ? String(c.Value) : before);
  }
}

// The loop count reaches the muxers that can take it; a header with what the engine adds opens.
TEST_F(OptionTableTest, MuxersGetTheLoopCountTheyCanTake) {
  const struct {
    const char* Muxer;
    const char* LoopOutput;  // nullptr: the option is not given (-1, no loop)
    std::int64_t Loop;
  } cases[] = {
      {"gif", nullptr, -1}, {"gif", "0", 0},    // today's gif default 0 loops for ever
      {"webp", nullptr, 1}, {"webp", "3", 3},   // webp knows no "no loop": its own default stays
  };
  for (const auto& c : cases) {
    SetUp();
    if (c.LoopOutput) engine->ParseOption("loop_output", c.LoopOutput);
    AVFormatContext* muxer = nullptr;
    ASSERT_GE(ff::avformat_alloc_output_context2(&muxer, nullptr, c.Muxer, nullptr), 0) << c.Muxer;
    AVDictionary* dict = nullptr;
    engine->AddMuxerPrivateOptions(muxer->oformat, &dict);
    EXPECT_GE(ff::av_opt_set_dict(muxer->priv_data, &dict), 0) << c.Muxer;
    EXPECT_EQ(ff::av_dict_count(dict), 0) << c.Muxer;
    std::int64_t loop = -99;
    EXPECT_GE(ff::av_opt_get_int(muxer->priv_data, "loop", 0, &loop), 0);
    EXPECT_EQ(loop, c.Loop) << c.Muxer << " " << (c.LoopOutput ? c.LoopOutput : "-");
    ff::av_dict_free(&dict);
    ff::avformat_free_context(muxer);
  }
}

}  // namespace
}  // namespace media::testing
