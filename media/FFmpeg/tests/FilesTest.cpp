#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>
#include <thread>

#include "media/FFmpeg/tests/StreamsTestSupport.h"
#include "media/tests/ProbeMedia.h"
#include "media/tests/RunMedia.h"
#include "media/tests/SlowInput.h"
#include "media/tests/TestMedia.h"
#include "media/tests/TestWaits.h"
#include "media/UnicodeProtocol/UnicodeProtocol.h"
#include "platform/core/Files.h"

namespace media {
namespace {

using testing::StreamsTestBase;
using testing::TStreamsEngine;
using testmedia::TTestMedia;
namespace fs = std::filesystem;

class FilesTest : public StreamsTestBase {
 protected:
  // Checks that a refused input left nothing behind.
  void ExpectNoInput() const {
    EXPECT_EQ(engine->nb_input_files(), 0);
    EXPECT_EQ(engine->Finput_files[0], nullptr);
    EXPECT_TRUE(engine->Finput_stream_codecs[0].empty());
    EXPECT_EQ(engine->Fnb_icodecs, 0);
    EXPECT_TRUE(engine->Fvideo_codec_name.empty());
  }
  // Fails the run once it has written part of its first output, and lets go of its files.
  void FailWithPartOfTheOutput() {
    const std::string partial = "partial";
    ff::avio_write(engine->Foutput_files[0]->pb, reinterpret_cast<const unsigned char*>(partial.data()),
                   static_cast<int>(partial.size()));
    engine->FFatalException = true;
    engine->CleanUp();
  }
};

TEST_F(FilesTest, InputLeavesItsParametersAndDecoders) {
  const String source = testmedia::WriteTestMedia(dir.Path(), TTestMedia::AviMpeg4Mp3,
                                                  {.Seconds = 0.4, .Width = 720, .Height = 576});
  Options({{"vcodec", "mpeg4"}});
  ASSERT_TRUE(engine->OptInputFile(source)) << engine->LastErrMsg();

  EXPECT_EQ(engine->nb_input_files(), 1);
  EXPECT_EQ(engine->Fframe_width, 720);
  EXPECT_EQ(engine->Fframe_height, 576);
  EXPECT_FLOAT_EQ(engine->Fframe_aspect_ratio, 1.25f);  // square pixels: width / height
  EXPECT_EQ(engine->Fframe_rate.num, 25);
  EXPECT_EQ(engine->Fframe_rate.den, 1);
  EXPECT_EQ(engine->Fframe_pix_fmt, AV_PIX_FMT_YUV420P);
  EXPECT_EQ(engine->Faudio_sample_rate, 44100);
  EXPECT_EQ(engine->Faudio_channels, 2);
  EXPECT_EQ(engine->Fchannel_layout, AV_CH_LAYOUT_STEREO);
  EXPECT_NE(engine->Faudio_sample_fmt, AV_SAMPLE_FMT_NONE);
  EXPECT_NEAR(static_cast<double>(engine->FTotalOutputDuration), 400000.0, 60000.0);

  // One engine-owned decoder context per stream; the forced video decoder by stream.
  const auto& records = engine->Finput_stream_codecs[0];
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].ctx->codec_id, AV_CODEC_ID_MPEG4);
  EXPECT_EQ(records[1].ctx->codec_id, AV_CODEC_ID_MP3);
  EXPECT_EQ(records[0].ctx->pkt_timebase.den, records[0].st->time_base.den);
  EXPECT_EQ(engine->Fnb_icodecs, 2);
  EXPECT_EQ(engine->Finput_codecs[0], ff::avcodec_find_decoder_by_name("mpeg4"));
  EXPECT_EQ(engine->Finput_codecs[1], nullptr);
  EXPECT_TRUE(engine->Fvideo_codec_name.empty());
}

// A data stream counts in the forced-decoder table, so the entries stay aligned with the streams.
TEST_F(FilesTest, CodecThreadsReachPreparedAndLaterContexts) {
  const String source = testmedia::WriteTestMedia(dir.Path(), TTestMedia::AviMpeg4Mp3);
  ASSERT_TRUE(engine->OptInputFile(source)) << engine->LastErrMsg();
  for (const TAVStreamCodec& record : engine->Finput_stream_codecs[0])
    EXPECT_EQ(record.ctx->thread_count, 0);  // automatic by default
  engine->SetCodecThreads(3);
  EXPECT_EQ(engine->CodecThreads(), 3);
  ASSERT_EQ(Output("threads.avi"), 1) << engine->LastErrMsg();
  for (const auto* files : {&engine->Finput_stream_codecs, &engine->Foutput_stream_codecs}) {
    ASSERT_FALSE((*files)[0].empty());
    for (const TAVStreamCodec& record : (*files)[0]) EXPECT_EQ(record.ctx->thread_count, 3);
  }
}

TEST_F(FilesTest, ForcedDecodersStayAlignedWithTheStreams) {
  const String avi =
      testmedia::WriteTestMedia(dir.Path(), TTestMedia::AviMpeg4Mp3, {.Seconds = 0.4});
  testmedia::TRemuxParams remux;
  remux.Muxer = "mpegts";
  remux.DataStreamFirst = true;
  const String ts = testmedia::RemuxTestMedia(avi, dir.Path(), "data.ts", remux);
  Options({{"vcodec", "mpeg4"}});
  ASSERT_TRUE(engine->OptInputFile(ts)) << engine->LastErrMsg();
  const auto& records = engine->Finput_stream_codecs[0];
  ASSERT_EQ(engine->Fnb_icodecs, static_cast<int>(records.size()));
  for (std::size_t i = 0; i < records.size(); ++i)
    EXPECT_EQ(engine->Finput_codecs[i] != nullptr, records[i].ctx->codec_type == AVMEDIA_TYPE_VIDEO)
        << i;
  EXPECT_EQ(records[0].ctx->codec_type, AVMEDIA_TYPE_DATA);
}

// A file with more streams than the table first holds for all files (20 a file): every stream
// still gets its forced decoder.
TEST_F(FilesTest, ForcedDecodersReachStreamsPastTheTwentieth) {
  const String ts = testmedia::WriteManyAudioStreams(dir.Path(), 23, 22, 0.3);
  engine = std::make_unique<TStreamsEngine>(1);
  engine->Reset();
  Options({{"acodec", "mp2float"}});
  ASSERT_TRUE(engine->OptInputFile(ts)) << engine->LastErrMsg();
  ASSERT_EQ(engine->Fnb_icodecs, 23);
  const AVCodec* forced = ff::avcodec_find_decoder_by_name("mp2float");
  for (int i = 0; i < 23; ++i) EXPECT_EQ(engine->Finput_codecs[i], forced) << i;
}

// Names that the code page cannot hold reach the libraries as URLs, whole, and their files are
// read and written through the engine's own IO under their real names.
TEST_F(FilesTest, ChineseAndLongNamesReachTheFilesWhole) {
  const String source = testmedia::WriteChineseNamedMedia(dir.Path(), {.Seconds = 0.4});
  struct TLatin1Scope {
    TLatin1Scope() { SetAnsiCodePage(&Latin1CodePage()); }
    ~TLatin1Scope() { SetAnsiCodePage(nullptr); }
  } latin1;

  ASSERT_TRUE(engine->OptInputFile(source)) << engine->LastErrMsg();
  EXPECT_TRUE(IsUnicodeURL(engine->Finput_files[0]->url));
  const String output = dir.Path("输出视频.avi");
  ASSERT_EQ(engine->OptOutputFile(output, false), 1) << engine->LastErrMsg();
  EXPECT_TRUE(IsUnicodeURL(engine->Foutput_files[0]->url));
  EXPECT_EQ(URLToFileName(engine->Foutput_files[0]->url), output);
  EXPECT_FALSE(fs::exists(output));
  engine->OpenOutputFiles();
  EXPECT_TRUE(fs::exists(output));
  engine->CleanUp();  // left empty by a run that wrote nothing
  EXPECT_FALSE(fs::exists(output));

  // A name longer than the libraries' old 1023-byte limit is not cut.
  String deep = dir.Path();
  while (deep.size() < 1100) deep += "/" + String(100, 'd');
  const String longName = deep + "/视频.avi";
  ASSERT_EQ(engine->OptOutputFile(longName, false), 1) << engine->LastErrMsg();
  EXPECT_EQ(URLToFileName(engine->Foutput_files[0]->url), longName);
}

TEST(FilesAspectTest, DisplayAspectOfAnInputPicture) {
  EXPECT_FLOAT_EQ(TStreamsEngine::InputDisplayAspect(720, 576, {0, 1}), 1.25f);
  EXPECT_FLOAT_EQ(TStreamsEngine::InputDisplayAspect(720, 576, {64, 45}), 16.0f / 9.0f);
  EXPECT_FLOAT_EQ(TStreamsEngine::InputDisplayAspect(0, 0, {0, 1}), 1.3333334f);
  EXPECT_FLOAT_EQ(TStreamsEngine::InputDisplayAspect(0, 0, {0, 0}), 1.3333334f);
}

TEST_F(FilesTest, TotalIsTheLongestInputAndInJoinModeTheSum) {
  const testmedia::TTestMediaParams tone{.Seconds = 60, .SampleRate = 8000, .Channels = 1};
  const String a = testmedia::WriteTestMedia(dir.Path(), TTestMedia::Wav, tone, "a.wav");
  auto longer = tone;
  longer.Seconds = 90;
  const String b = testmedia::WriteTestMedia(dir.Path(), TTestMedia::Wav, longer, "b.wav");
  ASSERT_TRUE(engine->OptInputFile(a)) << engine->LastErrMsg();
  ASSERT_TRUE(engine->OptInputFile(b)) << engine->LastErrMsg();
  const std::int64_t durationA = engine->Finput_files[0]->duration;
  const std::int64_t durationB = engine->Finput_files[1]->duration;
  EXPECT_NEAR(static_cast<double>(durationB), 90e6, 0.5e6);
  EXPECT_EQ(engine->FTotalOutputDuration, durationB);

  ASSERT_EQ(Output("joined.wav", true), 2) << engine->LastErrMsg();
  EXPECT_TRUE(engine->FJoinMode);
  EXPECT_EQ(engine->FTotalOutputDuration, durationA + durationB);  // about 150 s
  EXPECT_EQ(engine->Foutput_files[0], engine->Foutput_files[1]);
  EXPECT_EQ(StreamTypes(0), "a");
  EXPECT_TRUE(engine->Foutput_stream_codecs[1].empty());  // the streams' records stay with entry 0

  EXPECT_EQ(Output("second.wav"), -1);
  EXPECT_EQ(engine->LastErrMsg(), "Cannot join more than one output file.");
  EXPECT_EQ(engine->nb_output_files(), 2);
  engine->CleanUp();  // the shared context is released once
  EXPECT_EQ(engine->nb_output_files(), 0);

  // A joined output after an ordinary one: each context is released once (no leak, no double
  // free under the sanitizers).
  Renew();
  ASSERT_TRUE(engine->OptInputFile(a)) << engine->LastErrMsg();
  ASSERT_TRUE(engine->OptInputFile(b)) << engine->LastErrMsg();
  ASSERT_EQ(Output("plain.wav"), 1) << engine->LastErrMsg();
  ASSERT_EQ(Output("joined.wav", true), 3) << engine->LastErrMsg();
  EXPECT_EQ(engine->Foutput_files[1], engine->Foutput_files[2]);
  engine->CleanUp();
  EXPECT_EQ(engine->nb_output_files(), 0);
}

TEST_F(FilesTest, RefusedOutputsLeaveNothing) {
  const struct {
    const char* Format;
    const char* Option;
    const char* Value;
    const char* Name;
    String Message;
  } cases[] = {
      {"image2", "vcodec", "", "out.bmp",
       dir.Path("out.bmp") + ": Number syntax expected in filename"},
      {"no_such_muxer", "vcodec", "", "out.avi",
       "Requested output format 'no_such_muxer' is not a suitable output format"},
      {"", "vcodec", "", "out.no_such_ext",
       "Unable to find a suitable output format for '" + dir.Path("out.no_such_ext") + "'"},
      {"", "vcodec", "h264_nonexistent", "out.avi",
       "new_video_stream fail: Unknown encoder 'h264_nonexistent'"},
      {"", "acodec", "libx264", "out.wav", "new_audio_stream fail: Invalid encoder type 'libx264'"},
  };
  for (const auto& c : cases) {
    Renew();
    Options({{"f", c.Format}, {c.Option, c.Value}});
    EXPECT_EQ(Output(c.Name), -1) << c.Name;
    EXPECT_EQ(engine->LastErrMsg(), c.Message);
    EXPECT_EQ(engine->nb_output_files(), 0);
    EXPECT_EQ(engine->Foutput_files[0], nullptr);
    EXPECT_TRUE(engine->Foutput_stream_codecs[0].empty());
    EXPECT_EQ(engine->Fnb_ocodecs, 0);
    EXPECT_EQ(engine->Foutput_codecs[0], nullptr);
  }
  Renew();
  Options({{"f", "image2"}});
  EXPECT_EQ(Output("out%03d.bmp"), 1) << engine->LastErrMsg();

  // A refused format is used up: the next output guesses its own again.
  Renew();
  Options({{"f", "no_such_muxer"}});
  EXPECT_EQ(Output("first.avi"), -1);
  EXPECT_EQ(Output("second.avi"), 1) << engine->LastErrMsg();
}

TEST_F(FilesTest, RefusedInputsLeaveNothing) {
  const String avi =
      testmedia::WriteTestMedia(dir.Path(), TTestMedia::AviMpeg4Mp3, {.Seconds = 0.4});
  testmedia::TRemuxParams remux;
  remux.Muxer = "mpegts";
  const String ts = testmedia::RemuxTestMedia(avi, dir.Path(), "program.ts", remux);
  const String text = testmedia::WriteNonMediaFile(dir.Path());
  const struct {
    const char* Option;
    const char* Value;
    String File;
    String Message;
  } cases[] = {
      {"", "", text, text + ": Invalid data found when processing input"},
      {"", "", dir.Path("missing.avi"), dir.Path("missing.avi") + ": No such file or directory"},
      {"vcodec", "no_such_decoder", avi, "Unknown decoder 'no_such_decoder'"},
      {"acodec", "mpeg4", avi, "Invalid decoder type 'mpeg4'"},
      {"programid", "999", ts, "Specified program id not found"},
  };
  for (const auto& c : cases) {
    Renew();
    if (c.Option[0]) engine->ParseOption(c.Option, c.Value);
    EXPECT_FALSE(engine->OptInputFile(c.File)) << c.Message;
    EXPECT_EQ(engine->LastErrMsg(), c.Message);
    ExpectNoInput();
  }
  EXPECT_EQ(engine->Fopt_programid, 999);  // kept for a retry

  Renew();
  engine->ParseOption("programid", "1");
  ASSERT_TRUE(engine->OptInputFile(ts)) << engine->LastErrMsg();
  EXPECT_EQ(engine->Fopt_programid, 0);

  Renew();
  engine->ParseOption("f", "no_such_demuxer");
  EXPECT_EQ(pl::testkit::MessageOf<FFmpegException>([&] { engine->OptInputFile(avi); }),
            "Unknown input format: \"no_such_demuxer\"");
  EXPECT_TRUE(engine->OptInputFile(avi)) << engine->LastErrMsg();  // the unknown name is used up
}

// An input that trickles in keeps its open reading; a Stop from another thread ends it at once,
// and nothing of the input stays.
TEST_F(FilesTest, AStopEndsAnInputOpenUnderWay) {
  const testmedia::TSlowInput slow(
      dir.Path(), "slow.wav", testmedia::WriteTestMedia(dir.Path(), TTestMedia::Wav));
  ASSERT_TRUE(slow.Ok());
  pl::TEvent done;
  bool opened = true;
  std::thread opener([&] {
    opened = engine->OptInputFile(slow.Path());
    done.SetEvent();
  });
  EXPECT_EQ(done.WaitFor(300), pl::wrTimeout) << "the open did not wait for its input";
  engine->Stop(false);
  const bool ended = testmedia::Awaited(done, "the interrupted open's end");
  opener.join();  // after the feeder's limit at the latest
  ASSERT_TRUE(ended) << "the open was not interrupted";
  EXPECT_FALSE(opened);
  EXPECT_EQ(engine->LastErrMsg(), slow.Path() + ": Immediate exit requested");
  ExpectNoInput();
}

TEST_F(FilesTest, PgmYuvInputForcesItsDecoder) {
  // A 16x16 picture as a grey map of 16x24: luma, then both chroma planes side by side.
  const String picture = dir.Write("frame1.pgm", "P5\n16 24\n255\n" + String(16 * 24, '\x80'));
  engine->ParseOption("f", "pgmyuv");
  EXPECT_EQ(log.Count("pgmyuv format is deprecated, use image2", llInfo), 1);
  ASSERT_TRUE(engine->OptInputFile(picture)) << engine->LastErrMsg();
  EXPECT_STREQ(engine->Finput_files[0]->iformat->name, "image2");
  ASSERT_EQ(engine->Finput_stream_codecs[0].size(), 1u);
  EXPECT_EQ(engine->Finput_stream_codecs[0][0].ctx->codec_id, AV_CODEC_ID_PGMYUV);
  EXPECT_EQ(engine->Fframe_width, 16);
  EXPECT_EQ(engine->Fframe_height, 16);
}

TEST_F(FilesTest, OutputFileIsMadeOnlyWhenTheRunOpensIt) {
  dir.Write("existing.avi", "keep");
  ASSERT_EQ(Output("new.avi"), 1) << engine->LastErrMsg();
  ASSERT_EQ(Output("existing.avi"), 2) << engine->LastErrMsg();
  engine->ParseOption("f", "avi");
  ASSERT_EQ(engine->OptOutputFile("/dev/null", false), 3) << engine->LastErrMsg();
  EXPECT_FALSE(fs::exists(dir.Path("new.avi")));
  EXPECT_EQ(dir.Read("existing.avi"), "keep");

  engine->OpenOutputFiles();
  EXPECT_TRUE(fs::exists(dir.Path("new.avi")));
  EXPECT_EQ(fs::file_size(dir.Path("existing.avi")), 0u);
  EXPECT_EQ(engine->Foutput_file_created[0], 1);
  EXPECT_EQ(engine->Foutput_file_created[1], 1);
  EXPECT_EQ(engine->Foutput_file_created[2], 0);  // not a regular file
  engine->CleanUp();
  EXPECT_FALSE(fs::exists(dir.Path("new.avi")));
  EXPECT_TRUE(fs::exists("/dev/null"));

  Renew();
  ASSERT_EQ(Output("no_folder/out.avi"), 1);
  EXPECT_EQ(pl::testkit::MessageOf<FFmpegException>([&] { engine->OpenOutputFiles(); }),
            dir.Path("no_folder/out.avi") + ": No such file or directory");
}

// The namer hears whether the open made each output's file (nothing was at its name) or found it
// there, and, as the run lets go of them, which files have no name left: those the clean-up
// deleted and one deleted while it was written; not a file it only emptied (it has another name).
TEST_F(FilesTest, ANamerHearsWhichFilesTheRunMadeAndWhichHaveGone) {
  class TRecordingNamer final : public IOutputNamer {
   public:
    explicit TRecordingNamer(bool AExclusive) : FExclusive(AExclusive) {}
    bool Exclusive() const override { return FExclusive; }
    bool Claim(const String& AName, const TFileIdentity& AFile, bool AMade) override {
      Made[pl::ExtractFileName(AName)] = AMade;
      Files[pl::ExtractFileName(AName)] = AFile;
      return true;
    }
    String NextName(const String&) override { return {}; }
    void Gone(const TFileIdentity& AFile) override { GoneFiles.push_back(AFile); }
    std::map<String, bool> Made;
    std::map<String, TFileIdentity> Files;
    std::vector<TFileIdentity> GoneFiles;

   private:
    const bool FExclusive;
  };
  const auto namer = std::make_shared<TRecordingNamer>(false);
  engine->SetOutputNamer(namer);
  dir.Write("existing.avi", "keep");
  fs::create_hard_link(dir.Path("existing.avi"), dir.Path("twin.avi"));
  fs::create_symlink("missing.avi", dir.Path("link.avi"));
  for (const char* name : {"new.avi", "existing.avi", "link.avi", "deleted.avi"}) ASSERT_GT(Output(name), 0) << name;
  engine->OpenOutputFiles();
  EXPECT_EQ(namer->Made, (std::map<String, bool>{
                             {"new.avi", true}, {"existing.avi", false}, {"link.avi", false}, {"deleted.avi", true}}));
  fs::remove(dir.Path("deleted.avi"));
  engine->CleanUp();  // deletes the empty files it made, behind the link too, and empties the twin
  EXPECT_EQ(namer->GoneFiles, (std::vector<TFileIdentity>{namer->Files["new.avi"], namer->Files["link.avi"],
                                                           namer->Files["deleted.avi"]}));
  EXPECT_TRUE(fs::exists(dir.Path("twin.avi")));
  EXPECT_FALSE(fs::exists(dir.Path("missing.avi")));

  // A namer that asks for new files gets files made.
  Renew();
  const auto exclusive = std::make_shared<TRecordingNamer>(true);
  engine->SetOutputNamer(exclusive);
  ASSERT_EQ(Output("made.avi"), 1);
  engine->OpenOutputFiles();
  EXPECT_EQ(exclusive->Made, (std::map<String, bool>{{"made.avi", true}}));
  engine->CleanUp();
}

// A file that arrives at an output's name after the open has looked there and before it opens
// the name is no file the open made, under either naming choice: refused by the namer (another
// output's file, moved or linked there) it keeps its name and bytes while the output takes the
// next name; written over behind a link, the user's file there is emptied again, not deleted,
// when the run fails.
TEST_F(FilesTest, AFileArrivingAsTheOutputOpensIsNeverDeleted) {
  class TRefusingNamer final : public IOutputNamer {
   public:
    TRefusingNamer(bool AExclusive, TFileIdentity AOwned, String ANext)
        : FExclusive(AExclusive), FOwned(AOwned), FNext(std::move(ANext)) {}
    bool Exclusive() const override { return FExclusive; }
    bool Claim(const String&, const TFileIdentity& AFile, bool AMade) override {
      return AMade || AFile != FOwned;
    }
    String NextName(const String& AName) override { return AName == FNext ? String() : FNext; }
    void Gone(const TFileIdentity&) override {}

   private:
    const bool FExclusive;
    const TFileIdentity FOwned;  // another output's file
    const String FNext;
  };
  const struct {
    const char* Name;
    void (*Arrive)(const pl::testkit::TempDir&);
    const char* OtherAt;  // where the other output's file is then
    bool User;            // the user's file is what arrived (behind a link)
  } cases[] = {
      {"another output's file moved onto the name",
       [](const auto& dir) { fs::rename(dir.Path("other.avi"), dir.Path("out.avi")); }, "out.avi", false},
      {"a link to another output's file put at the name",
       [](const auto& dir) { fs::create_symlink("other.avi", dir.Path("out.avi")); }, "other.avi", false},
      {"a link to the user's file put at the name",
       [](const auto& dir) { fs::create_symlink("user.avi", dir.Path("out.avi")); }, "other.avi", true},
  };
  const String out = dir.Path("out.avi"), next = dir.Path("next.avi");
  for (const bool exclusive : {true, false})
    for (const auto& c : cases) {
      SCOPED_TRACE(String(exclusive ? "new files: " : "written over: ") + c.Name);
      Renew();
      for (const char* name : {"out.avi", "next.avi", "other.avi", "user.avi"})
        fs::remove(dir.Path(name));
      dir.Write("other.avi", "another output's");
      dir.Write("user.avi", "the user's");
      struct stat other {};
      ASSERT_EQ(::stat(dir.Path("other.avi").c_str(), &other), 0);
      engine->SetOutputNamer(
          std::make_shared<TRefusingNamer>(exclusive, TFileIdentity::Of(other), next));
      ASSERT_EQ(Output("out.avi"), 1) << engine->LastErrMsg();
      engine->FBeforeOutputOpen = [&](const String& AName) {
        if (AName == out) c.Arrive(dir);
      };
      engine->OpenOutputFiles();
      // Only the user's file behind the link is written, and only where files are written over.
      const bool over = !exclusive && c.User;
      const String written = over ? out : next;
      EXPECT_EQ(URLToFileName(engine->Foutput_files[0]->url), written);
      EXPECT_EQ(dir.Read(c.OtherAt), "another output's");
      EXPECT_EQ(dir.Read("user.avi"), over ? "" : "the user's");

      FailWithPartOfTheOutput();
      EXPECT_TRUE(fs::exists(fs::symlink_status(out)));
      EXPECT_EQ(dir.Read(c.OtherAt), "another output's");
      EXPECT_TRUE(fs::exists(dir.Path("user.avi"))) << "the user's file was deleted";
      EXPECT_EQ(dir.Read("user.avi"), over ? "" : "the user's");
      EXPECT_FALSE(fs::exists(next)) << "the file the run made is left";
      // The note names the file emptied: behind the link, the user's.
      EXPECT_EQ(engine->FatalMessage(), pl::Format(over ? "the unfinished output \"%s\" was emptied"
                                                        : "the unfinished output \"%s\" was deleted",
                                                   {over ? dir.Path("user.avi") : written}));
    }
}

// A name that leads through links to nothing has the file made where they lead (each link read
// from its own folder); a failed run deletes that file, names it in its message, and leaves the
// links. Links that lead in a circle fail the output with the system's reason.
TEST_F(FilesTest, AnOutputBehindLinksToNothingIsMadeWhereTheyLead) {
  const String out = dir.Path("out.avi");
  const struct {
    const char* Name;
    std::vector<std::pair<const char*, String>> Links;  // a link's name, and where it leads
    const char* Made;                                   // "": the open fails
  } cases[] = {
      {"a link to a link in another folder",
       {{"out.avi", "sub/hop.avi"}, {"sub/hop.avi", "made.avi"}},
       "sub/made.avi"},
      {"a link by its full path", {{"out.avi", dir.Path("sub/made.avi")}}, "sub/made.avi"},
      {"links in a circle", {{"out.avi", "sub/hop.avi"}, {"sub/hop.avi", "../out.avi"}}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Renew();
    fs::remove_all(dir.Path("sub"));
    fs::remove(out);
    fs::create_directory(dir.Path("sub"));
    for (const auto& [link, target] : c.Links) fs::create_symlink(target, dir.Path(link));
    ASSERT_EQ(Output("out.avi"), 1) << engine->LastErrMsg();
    if (!*c.Made) {
      EXPECT_EQ(pl::testkit::MessageOf<FFmpegException>([&] { engine->OpenOutputFiles(); }),
                FormatAVError(out, AVERROR(ELOOP)));
      continue;
    }
    engine->OpenOutputFiles();
    EXPECT_TRUE(fs::is_regular_file(dir.Path(c.Made)));
    FailWithPartOfTheOutput();
    EXPECT_FALSE(fs::exists(dir.Path(c.Made)));
    for (const auto& link : c.Links)
      EXPECT_TRUE(fs::is_symlink(dir.Path(link.first))) << link.first;
    // The note names the file deleted, not the link that stays.
    EXPECT_EQ(engine->FatalMessage(),
              pl::Format("the unfinished output \"%s\" was deleted", {dir.Path(c.Made)}));
  }
}

// In a sticky folder that others may write (writable by all, or by its group), a file or a link at
// an output's name that neither this user (root too) nor the folder's owner owns is another
// user's: "直接覆盖该文件" neither writes into the file nor follows the link, whatever the
// machine's own protection of such folders, also when the file arrives only as the output opens.
// The output fails with the reason and the file stays as it was (bytes, owner, time), also once
// the failed run is cleaned up. This user's own file there, one of the folder's owner, and another
// user's file in a folder that is not sticky are written over as before.
TEST_F(FilesTest, AnotherUsersFileInASharedFolderIsNeitherWrittenNorFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
  class TOverwritingNamer final : public IOutputNamer {
   public:
    bool Exclusive() const override { return false; }
    bool Claim(const String&, const TFileIdentity&, bool) override { return true; }
    String NextName(const String&) override { return {}; }
    void Gone(const TFileIdentity&) override {}
  };
  constexpr uid_t kOther = 65534;
  enum TPut { ptFile, ptLink, ptLinkToTheirs };
  const struct {
    const char* Name;
    mode_t FolderMode;
    uid_t FolderOwner;
    TPut Put;            // at shared/out.avi (a link from out.avi to it for ptLinkToTheirs)
    uid_t Owner;         // of what is put there
    bool Arrives;        // put there only as the output opens
    const char* Refusal; // "" when it is written over
  } cases[] = {
      {"another user's file, the folder writable by all", 01777, 0, ptFile, kOther, false,
       "is another user's file"},
      {"another user's file, the folder writable by its group", 01770, 0, ptFile, kOther, false,
       "is another user's file"},
      {"another user's file put there as the output opens", 01777, 0, ptFile, kOther, true,
       "is another user's file"},
      {"another user's link to this user's file", 01777, 0, ptLink, kOther, false,
       "is another user's link"},
      {"this user's link elsewhere to another user's file there", 01777, 0, ptLinkToTheirs, kOther,
       false, "leads to another user's file"},
      {"this user's own file", 01777, 0, ptFile, 0, false, ""},
      {"the folder owner's file", 01777, kOther, ptFile, kOther, false, ""},
      {"another user's file, the folder not sticky", 0777, 0, ptFile, kOther, false, ""},
  };
  const String shared = dir.Path("shared"), mine = dir.Path("mine.avi");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Renew();
    fs::remove_all(shared);
    fs::remove(dir.Path("out.avi"));
    fs::create_directory(shared);
    ASSERT_EQ(::chown(shared.c_str(), c.FolderOwner, c.FolderOwner), 0);
    ASSERT_EQ(::chmod(shared.c_str(), c.FolderMode), 0);
    dir.Write("mine.avi", "this user's file");
    const String at = shared + "/out.avi";
    // The file whose bytes are at stake: behind another user's link, this user's own.
    const char* watched = c.Put == ptLink ? "mine.avi" : "shared/out.avi";
    const String file = dir.Path(watched);
    const auto put = [&] {
      if (c.Put == ptLink) {
        fs::create_symlink(mine, at);
      } else {
        dir.Write("shared/out.avi", "what was there");
        ASSERT_EQ(::chmod(at.c_str(), 0666), 0);
      }
      ASSERT_EQ(::lchown(at.c_str(), c.Owner, c.Owner), 0);
    };
    if (c.Put == ptLinkToTheirs) fs::create_symlink(at, dir.Path("out.avi"));
    if (!c.Arrives) put();
    struct stat before {};
    if (!c.Arrives) ASSERT_EQ(::stat(file.c_str(), &before), 0);
    const String name = c.Put == ptLinkToTheirs ? dir.Path("out.avi") : at;
    engine->SetOutputNamer(std::make_shared<TOverwritingNamer>());
    ASSERT_EQ(engine->OptOutputFile(name, false), 1) << engine->LastErrMsg();
    engine->FBeforeOutputOpen = [&](const String&) {
      if (c.Arrives) {
        put();
        ASSERT_EQ(::stat(file.c_str(), &before), 0);
      }
    };
    if (!*c.Refusal) {
      engine->OpenOutputFiles();
      EXPECT_EQ(fs::file_size(file), 0u) << "not written over";
      engine->CleanUp();
      continue;
    }
    EXPECT_EQ(pl::testkit::MessageOf<FFmpegException>([&] { engine->OpenOutputFiles(); }),
              name + ": the output name " + c.Refusal + " in a shared folder");
    engine->FFatalException = true;
    engine->CleanUp();
    struct stat after {};
    const bool kept = ::stat(file.c_str(), &after) == 0;
    EXPECT_TRUE(kept) << "deleted";
    if (!kept) continue;
    EXPECT_EQ(dir.Read(watched), c.Put == ptLink ? "this user's file" : "what was there");
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_TRUE(c.Put != ptLink || fs::is_symlink(at));
  }
}

// A file swapped in at the name between the open's look and its open is looked at afresh: while a
// thread keeps renaming this user's file and another user's in turn onto an output's name in a
// shared folder, each open there is refused or gets this user's file, and the other user's file
// keeps its bytes and time.
TEST_F(FilesTest, AnotherUsersFileSwappedInAsTheOutputOpensIsNeverWritten) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
  const String shared = dir.Path("shared"), out = shared + "/out.avi", next = shared + "/next.avi";
  const String mine = shared + "/mine.avi", theirs = shared + "/theirs.avi";
  fs::create_directory(shared);
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  dir.Write("shared/mine.avi", "this user's file");
  dir.Write("shared/theirs.avi", "another user's file");
  ASSERT_EQ(::chmod(theirs.c_str(), 0666), 0);
  ASSERT_EQ(::chown(theirs.c_str(), 65534, 65534), 0);
  struct stat own {}, before {};
  ASSERT_EQ(::stat(mine.c_str(), &own), 0);
  ASSERT_EQ(::stat(theirs.c_str(), &before), 0);
  ASSERT_EQ(::link(mine.c_str(), out.c_str()), 0);
  // Both files keep their own names; a new link to one, renamed onto the name, replaces the other
  // there at once, so something is always at the name.
  std::atomic<bool> stop = false;
  int swapError = 0;
  std::thread swapper([&] {
    for (bool theirsNext = true; !stop; theirsNext = !theirsNext)
      if (::link((theirsNext ? theirs : mine).c_str(), next.c_str()) != 0 ||
          std::rename(next.c_str(), out.c_str()) != 0) {
        swapError = errno;
        return;
      }
  });
  const String refused = out + ": the output name is another user's file in a shared folder";
  // Swapped under every one of its looks, an open gives up after the bound on them.
  const String gaveUp = FormatAVError(out, AVERROR(ELOOP));
  // Many opens, so that swaps land between an open's look and its open, also on one core.
  for (int i = 0; i < 20000 && !HasFailure(); ++i) {
    TOutputFileId file;
    const String message = pl::testkit::MessageOf<FFmpegException>([&] {
      const auto opened = engine->OpenOutputFile(out);
      ::close(opened.Fd);
      file = opened.Id;
    });
    if (message == "<no exception>") {
      EXPECT_TRUE(file.Device == own.st_dev && file.Inode == own.st_ino)
          << "open " << i << " got another user's file";
    } else {
      EXPECT_TRUE(message == refused || message == gaveUp) << message;
    }
    struct stat now {};
    EXPECT_EQ(::stat(theirs.c_str(), &now), 0);
    EXPECT_EQ(now.st_size, before.st_size) << "open " << i << " emptied another user's file";
    EXPECT_EQ(now.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(now.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  }
  stop = true;
  swapper.join();
  EXPECT_EQ(swapError, 0) << std::strerror(swapError);
  EXPECT_EQ(dir.Read("shared/theirs.avi"), "another user's file");
}

TEST_F(FilesTest, OutputTakesThePendingTagsAndTimestamp) {
  engine->AddMetadataTag("title", "first");
  engine->AddMetadataTag("artist", "me");
  engine->AddMetadataTag("title", "second");
  engine->Frecording_timestamp = 86400 + 3661;
  ASSERT_EQ(Output("tags.avi"), 1) << engine->LastErrMsg();
  const AVDictionary* tags = engine->Foutput_files[0]->metadata;
  EXPECT_EQ(GetMetadataValue(tags, "title", "-"), "first");
  EXPECT_EQ(GetMetadataValue(tags, "artist", "-"), "me");
  EXPECT_EQ(GetMetadataValue(tags, "creation_time", "-"), "1970-01-02T01:01:01.000000Z");
  EXPECT_TRUE(engine->Fmetadata.empty());
}

TEST_F(FilesTest, SubtitleStreamOnlyWhenAsked) {
  const String source = testmedia::WriteTestMedia(dir.Path(), TTestMedia::MkvSrt, {.Seconds = 0.4});
  const struct {
    const char* Codec;
    const char* Types;
    AVCodecID Id;
    bool Encoded;
  } cases[] = {
      {"", "va", AV_CODEC_ID_NONE, false},
      {"copy", "vas", AV_CODEC_ID_NONE, false},
      {"srt", "vas", AV_CODEC_ID_SUBRIP, true},
  };
  for (const auto& c : cases) {
    Renew();
    log.Clear();
    ASSERT_TRUE(engine->OptInputFile(source)) << engine->LastErrMsg();
    Options({{"scodec", c.Codec}});
    ASSERT_EQ(Output("out.mkv"), 1) << c.Codec << ": " << engine->LastErrMsg();
    EXPECT_EQ(StreamTypes(), c.Types) << c.Codec;
    EXPECT_EQ(
        log.Count("No subtitle stream is made: no subtitle codec or stream copy was asked for",
                  llInfo),
        c.Codec[0] ? 0 : 1);
    if (String(c.Types).size() < 3) continue;
    EXPECT_EQ(Out(2).ctx->codec_id, c.Id) << c.Codec;
    EXPECT_EQ(Out(2).coding_needed, c.Encoded) << c.Codec;
  }
}

}  // namespace
}  // namespace media
