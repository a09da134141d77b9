#include <gtest/gtest.h>
#include <sys/stat.h>

#include <utility>
#include <vector>

#include "media/FFmpeg/tests/RunTestSupport.h"
#include "media/tests/TestMedia.h"

namespace media {
namespace {

using testing::TRunEngine;
using testmedia::TTestMedia;

class TSetupEngine : public TRunEngine {
 public:
  using TCustomFFmpeg::CopyAllChapters;
  using TCustomFFmpeg::CopyChapters;
  using TCustomFFmpeg::Finput_files_ts_offset;
  using TCustomFFmpeg::ReopenEncoders;
};

using TOptionList = std::vector<std::pair<const char*, String>>;

class TranscodeSetupTest : public testing::RunTestFixture<TSetupEngine> {
 protected:
  // The set-up's failure text, or "" when it succeeded.
  String SetUpFailure(TTranscodeRun& run) {
    try {
      engine->SetUpTranscode(run);
    } catch (const FFmpegException& e) {
      return e.Message();
    }
    return {};
  }
  // A one-second AVI (mpeg4 video 0.0, mp3 audio 0.1), written once per test.
  const String& Avi() {
    if (avi_.empty()) avi_ = testmedia::WriteTestMedia(dir.Path(), TTestMedia::AviMpeg4Mp3);
    return avi_;
  }
  static int Items(PCodecItem list) {
    int n = 0;
    for (; list; list = list->Next) ++n;
    return n;
  }
  bool Logged(const String& line) const { return log.Count(line, llVerbose) == 1; }

 private:
  String avi_;
};

TEST_F(TranscodeSetupTest, EncodedOutputGetsItsCodecsScalerLogAndFilters) {
  Input(Avi());
  Options({{"s", "80x60"}, {"pass", "1"}, {"passlogfile", dir.Path("stats")}, {"vbsf", "null"}});
  Output("out.avi");
  TTranscodeRun run = Run();
  engine->SetUpTranscode(run);

  EXPECT_TRUE(Logged("Stream mapping:"));
  EXPECT_TRUE(Logged("  Stream #0.0 -> #0.0 (Video)"));
  EXPECT_TRUE(Logged("  Stream #0.1 -> #0.1 (Audio)"));
  ASSERT_EQ(run.nb_ostreams, 2);
  EXPECT_EQ(Items(engine->FEncoderList), 2);
  EXPECT_EQ(Items(engine->FDecoderList), 2);

  const TAVOutputStream& video = *run.ost_table[0];
  EXPECT_EQ(video.encoding_needed, 1);
  EXPECT_EQ(run.ist_table[0]->decoding_needed, 1);
  EXPECT_EQ(video.st->codecpar->codec_id, AV_CODEC_ID_MPEG4);
  EXPECT_EQ(video.st->codecpar->width, 80);
  EXPECT_EQ(video.video_resample, 1);
  EXPECT_EQ(video.resample_width, 160);
  ASSERT_NE(video.pict_tmp, nullptr);
  EXPECT_EQ(video.pict_tmp->width, 80);
  EXPECT_NE(video.img_resample_ctx, nullptr);
  EXPECT_NE(video.logfile, nullptr);
  struct stat info {};
  EXPECT_EQ(::stat(dir.Path("stats-0.log").c_str(), &info), 0);
  ASSERT_NE(video.mux->bsf, nullptr);
  EXPECT_EQ(video.mux->bsf->par_in->codec_id, AV_CODEC_ID_MPEG4);

  const TAVOutputStream& audio = *run.ost_table[1];
  EXPECT_NE(audio.fifo, nullptr);
  EXPECT_NE(audio.enc()->internal, nullptr);  // open
  EXPECT_EQ(audio.st->codecpar->codec_id, audio.enc()->codec_id);

  engine->CloseEncoders(run);
  engine->CloseDecoders(run);
  EXPECT_EQ(engine->FEncoderList, nullptr);
  EXPECT_EQ(engine->FDecoderList, nullptr);
  engine->FreeTranscodeTables(run);
  EXPECT_TRUE(run.ost_table.empty());
  EXPECT_TRUE(run.ist_table.empty());
  engine->FreeTranscodeTables(run);  // nothing left to free
}

// A rate asked for another encoder (the format's default replaced it) becomes the nearest one
// that layer II takes.
TEST_F(TranscodeSetupTest, Mp2GetsTheNearestBitRateItTakes) {
  const struct {
    const char* Asked;
    const char* SampleRate;
    std::int64_t Used;
  } cases[] = {{"144000", "48000", 128000}, {"192000", "48000", 192000}, {"150000", "22050", 144000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Asked);
    Renew();
    Input(Avi());
    Options({{"vn", "1"}, {"acodec", "mp2"}, {"ab", c.Asked}, {"ar", c.SampleRate}});
    Output("layer2.mp2");
    TTranscodeRun run = Run();
    ASSERT_EQ(SetUpFailure(run), "");
    EXPECT_EQ(run.ost_table[0]->enc()->bit_rate, c.Used);
    const bool changed = pl::StrToInt(c.Asked) != c.Used;
    EXPECT_EQ(log.Count(pl::Format("Output stream #0.0: mp2 takes no %d kbit/s, using %d kbit/s",
                                   {pl::StrToInt(c.Asked) / 1000, c.Used / 1000}),
                        llWarning),
              changed ? 1 : 0);
    EndRun(run);
  }
}

TEST_F(TranscodeSetupTest, FailedSetUpFreesTheTablesBeforeAnyCodecOpens) {
  const struct {
    TOptionList Options;
    int ProgramId;  // set once the input is open
    bool PostHook;
    String Message;
  } cases[] = {
      {{{"map", "0:0"}}, 0, false, "Number of stream maps must match number of output streams"},
      {{{"map", "0:1"}, {"map", "0:0"}},
       0,
       false,
       "Codec type mismatch for mapping #0.1 (Audio) -> #0.0 (Video)"},
      {{{"map", "0:0"}, {"map", "0:5"}}, 0, false, "Could not find input stream #0.5"},
      {{{"map", "0:0"}, {"map", "0:1:1:0"}}, 0, false, "Could not find sync stream #1.0"},
      {{{"vn", "1"}, {"an", "1"}}, 0, false, "Output file #0 does not contain any stream"},
      {{{"vn", "1"}, {"acodec", "copy"}, {"vol", "512"}},
       0,
       false,
       "-acodec copy and -vol are incompatible (frames are not decoded)"},
      {{{"an", "1"}, {"vcodec", "copy"}},
       0,
       true,
       "-vcodec copy and PostHooks are incompatible (frames are not decoded)"},
      {{{"an", "1"}, {"vcodec", "mpeg4"}, {"pass", "2"}, {"passlogfile", dir.Path("missing")}},
       0,
       false,
       "Cannot read file: Error reading log file \"" + dir.Path("missing-0.log") +
           "\" for pass-2 encoding"},
      {{{"an", "1"}}, 7, false, "Could not find input stream matching output stream #0.0 (Video)"},
      {{{"vcodec", "copy"}, {"acodec", "copy"}, {"map_meta_data", "1:0"}},
       0,
       false,
       "Invalid output file index 1 map_meta_data(1,0)"},
  };
  for (const auto& c : cases) {
    Renew();
    Input(Avi());
    engine->Fopt_programid = c.ProgramId;
    if (c.PostHook) engine->SetPostHooks({phBitmap});
    Options(c.Options);
    Output("failed.avi");
    TTranscodeRun run = Run();
    EXPECT_EQ(SetUpFailure(run), c.Message);
    EXPECT_TRUE(run.ost_table.empty() && run.ist_table.empty() && run.muxes.empty()) << c.Message;
    EXPECT_EQ(engine->FEncoderList, nullptr) << c.Message;
    EXPECT_EQ(engine->FDecoderList, nullptr) << c.Message;
  }
}

TEST_F(TranscodeSetupTest, MappingLinesNameSourcesAndSyncStreams) {
  const struct {
    const char* Name;
    std::vector<TOptionList> Outputs;  // options before each output
    std::vector<String> Lines;
  } cases[] = {
      // The second output finds the only audio stream taken and shares it.
      {"shared",
       {{{"vn", "1"}, {"acodec", "copy"}}, {{"vn", "1"}, {"acodec", "copy"}}},
       {"  Stream #0.1 -> #0.0 (Audio)", "  Stream #0.1 -> #1.0 (Audio)"}},
      {"synced",
       {{{"vcodec", "copy"}, {"acodec", "copy"}, {"map", "0:0:0:1"}, {"map", "0:1"}}},
       {"  Stream #0.0 -> #0.0 (Video)", " [sync #0.1 (Video)]", "  Stream #0.1 -> #0.1 (Audio)"}},
  };
  for (const auto& c : cases) {
    Renew();
    Input(Avi());
    int n = 0;
    for (const TOptionList& options : c.Outputs) {
      Options(options);
      Output("mapped" + std::to_string(n++) + ".mkv");
    }
    TTranscodeRun run = Run();
    ASSERT_EQ(SetUpFailure(run), "") << c.Name;
    std::vector<String> lines;
    for (const auto& line : log.Lines())
      if (line.Level == llVerbose &&
          (line.Text.rfind("  Stream", 0) == 0 || line.Text.rfind(" [sync", 0) == 0))
        lines.push_back(line.Text);
    EXPECT_EQ(lines, c.Lines) << c.Name;
    engine->FreeTranscodeTables(run);
  }
}

TEST_F(TranscodeSetupTest, JoinModeSharesOneOutputAndReopensItsEncoders) {
  for (int i = 0; i < 3; ++i) Input(Avi());
  Output("joined.avi", true);
  ASSERT_TRUE(engine->FJoinMode);
  TTranscodeRun run = Run();
  engine->SetUpTranscode(run);

  ASSERT_EQ(run.nb_ostreams, 6);
  EXPECT_EQ(run.nb_first_streams, 2);
  for (int k = 0; k < 3; ++k) {
    EXPECT_TRUE(Logged(pl::Format("  Stream #%d.0 -> #0.0 (Video)", {k})));
    EXPECT_TRUE(Logged(pl::Format("  Stream #%d.1 -> #0.1 (Audio)", {k})));
    EXPECT_EQ(run.ost_table[2 * k + 1]->mux, run.ost_table[1]->mux);
    EXPECT_EQ(run.ost_table[2 * k + 1]->codec, run.ost_table[1]->codec);
    EXPECT_EQ(run.ost_table[2 * k + 1]->file_index, k);
  }
  EXPECT_EQ(Items(engine->FEncoderList), 2);  // the first block's only
  EXPECT_EQ(Items(engine->FDecoderList), 6);

  TAVOutputStream& audio = *run.ost_table[1];
  ASSERT_NE(audio.mux->reopen_settings, nullptr);
  const std::int64_t bitRate = audio.enc()->bit_rate;
  const AVRational timeBase = audio.enc()->time_base;
  engine->ReopenEncoders(run);
  EXPECT_EQ(Items(engine->FEncoderList), 2);
  AVCodecContext* reopened = audio.enc();
  ASSERT_NE(reopened, nullptr);
  EXPECT_NE(reopened->internal, nullptr);  // open
  EXPECT_EQ(reopened->codec_id, audio.codec_id);
  EXPECT_EQ(reopened->bit_rate, bitRate);
  EXPECT_EQ(av_cmp_q(reopened->time_base, timeBase), 0);
  EXPECT_EQ(run.ost_table[5]->enc(), reopened);

  engine->CloseEncoders(run);
  engine->CloseDecoders(run);
  EXPECT_EQ(engine->FEncoderList, nullptr);
  EXPECT_EQ(engine->FDecoderList, nullptr);
  engine->FreeTranscodeTables(run);
}

TEST_F(TranscodeSetupTest, CopiedAudioBlockAlign) {
  const struct {
    AVCodecID Codec;
    int BlockAlign;
    int Expected;
  } cases[] = {
      {AV_CODEC_ID_MP3, 1, 0},
      {AV_CODEC_ID_MP3, 4, 4},
      {AV_CODEC_ID_AC3, 1536, 0},
      {AV_CODEC_ID_MP2, 1, 1},
  };
  for (const auto& c : cases) {
    Renew();
    Input(Avi());
    AVCodecParameters* source = engine->Finput_files[0]->streams[1]->codecpar;
    source->codec_id = c.Codec;
    source->block_align = c.BlockAlign;
    Options({{"vn", "1"}, {"acodec", "copy"}});
    Output("copy.avi");
    TTranscodeRun run = Run();
    engine->BuildInputStreams(run);
    engine->BuildOutputStreams(run);
    const AVCodecParameters* copied = run.ost_table[0]->st->codecpar;
    EXPECT_EQ(copied->codec_id, c.Codec);
    EXPECT_EQ(copied->block_align, c.Expected) << c.Codec << " " << c.BlockAlign;
    EXPECT_EQ(run.ost_table[0]->encoding_needed, 0);
    EXPECT_EQ(run.ist_table[1]->decoding_needed, 0);
    engine->FreeTranscodeTables(run);
  }
}

TEST_F(TranscodeSetupTest, StreamCopyRemuxWritesTheHeader) {
  const struct {
    const char* Name;
    bool KeepsTag;  // the container maps the source's tag back to its codec
  } cases[] = {{"remux.mkv", true}, {"remux.mp4", false}};
  for (const auto& c : cases) {
    Renew();
    Input(Avi());
    Options({{"vcodec", "copy"}, {"acodec", "copy"}});
    Output(c.Name);
    TTranscodeRun run = Run();
    ASSERT_EQ(SetUpFailure(run), "") << c.Name;
    EXPECT_EQ(engine->FEncoderList, nullptr);
    EXPECT_EQ(engine->FDecoderList, nullptr);
    ASSERT_EQ(run.nb_ostreams, 2);
    for (const auto& ost : run.ost_table) {
      const AVCodecParameters* source = run.ist_table[ost->source_index]->st->codecpar;
      EXPECT_EQ(ost->st->codecpar->codec_id, source->codec_id) << c.Name;
      EXPECT_GT(ost->st->time_base.num, 0) << c.Name;
      EXPECT_GT(ost->st->time_base.den, 0) << c.Name;
    }
    const AVCodecParameters* video = run.ost_table[0]->st->codecpar;
    const std::uint32_t sourceTag = run.ist_table[0]->st->codecpar->codec_tag;
    EXPECT_EQ(video->codec_tag == sourceTag, c.KeepsTag) << c.Name;
    engine->FreeTranscodeTables(run);
  }
}

TEST_F(TranscodeSetupTest, ChaptersAreShiftedAndCutToTheRecordingTime) {
  // Chapters in milliseconds; the input's offset moves them 500 ms earlier.
  const std::int64_t chapters[][2] = {{0, 400}, {400, 1200}, {1200, 1600}, {1600, 2000}};
  const struct {
    std::int64_t Recording;
    std::vector<std::vector<std::int64_t>> Expected;  // id, start, end
  } cases[] = {
      {INT64_MAX, {{1, 0, 700}, {2, 700, 1100}, {3, 1100, 1500}}},
      {1000000, {{1, 0, 700}, {2, 700, 1000}}},
  };
  for (const auto& c : cases) {
    AVFormatContext* is = ff::avformat_alloc_context();
    AVFormatContext* os = ff::avformat_alloc_context();
    ASSERT_TRUE(is && os);
    for (int id = 0; id < 4; ++id) {
      auto* chapter = static_cast<AVChapter*>(ff::av_mallocz(sizeof(AVChapter)));
      chapter->id = id;
      chapter->time_base = {1, 1000};
      chapter->start = chapters[id][0];
      chapter->end = chapters[id][1];
      ff::av_dict_set(&chapter->metadata, "title", std::to_string(id).c_str(), 0);
      is->chapters = static_cast<AVChapter**>(
          ff::av_realloc(is->chapters, sizeof(AVChapter*) * (is->nb_chapters + 1)));
      is->chapters[is->nb_chapters++] = chapter;
    }
    engine->Finput_files_ts_offset[0] = -500000;
    engine->Fstart_time = 0;
    engine->Frecording_time = c.Recording;
    engine->CopyChapters(is, 0, os);

    std::vector<std::vector<std::int64_t>> copied;
    for (unsigned i = 0; i < os->nb_chapters; ++i) {
      const AVChapter* chapter = os->chapters[i];
      copied.push_back({chapter->id, chapter->start, chapter->end});
      EXPECT_EQ(GetMetadataValue(chapter->metadata, "title", ""), std::to_string(chapter->id));
      EXPECT_EQ(chapter->time_base.den, 1000);
    }
    EXPECT_EQ(copied, c.Expected) << c.Recording;

    // Join mode names the one output once per input: its chapters are copied once.
    const int before = static_cast<int>(os->nb_chapters);
    AVFormatContext* outputs[] = {os, os};
    TTranscodeRun run;
    run.output_files = outputs;
    run.nb_output_files = 2;
    run.input_files = &is;
    run.nb_input_files = 1;
    engine->FJoinMode = true;
    engine->CopyAllChapters(run);
    engine->FJoinMode = false;
    EXPECT_EQ(static_cast<int>(os->nb_chapters), 2 * before);
    ff::avformat_free_context(is);
    ff::avformat_free_context(os);
  }
}

}  // namespace
}  // namespace media
