#include <atomic>
#include <filesystem>
#include <map>
#include <thread>
#include <vector>

#include "media/AVProbe/tests/ProbeTestSupport.h"
#include "media/FFmpegLoader/FFmpegLoader.h"
#include "media/FFmpegLoader/FFUtils.h"
#include "media/UnicodeProtocol/UnicodeProtocol.h"
#include "media/tests/ProbeMedia.h"
#include "media/tests/SlowInput.h"
#include "media/tests/TestWaits.h"

namespace media::probetest {
namespace {

using testmedia::TTestMedia;
namespace fs = std::filesystem;

// Every file of a folder with its size and modification time.
std::map<String, std::pair<std::uintmax_t, fs::file_time_type>> Snapshot(const String& folder) {
  std::map<String, std::pair<std::uintmax_t, fs::file_time_type>> files;
  for (const auto& entry : fs::directory_iterator(folder))
    files[entry.path().filename().string()] = {entry.file_size(), entry.last_write_time()};
  return files;
}

void ExpectNoFile(const TCustomAVProbe& probe) {
  EXPECT_EQ(probe.FileHandle(), nullptr);
  for (std::int64_t value : {probe.FileSize(), std::int64_t{probe.StreamCount()},
                             std::int64_t{probe.ProgramCount()}, std::int64_t{probe.AudioStreamCount()},
                             std::int64_t{probe.VideoStreamCount()}, std::int64_t{probe.SubtitleStreamCount()},
                             std::int64_t{probe.FirstAudioStreamIndex()}, std::int64_t{probe.FirstVideoStreamIndex()},
                             std::int64_t{probe.FirstSubtitleStreamIndex()}})
    EXPECT_EQ(value, -1);
}

// ---- Counts and first streams ----

struct CountCase {
  TTestMedia Kind;
  int Streams, Audio, Video, Subtitle, FirstAudio, FirstVideo, FirstSubtitle;
};

class ProbeCounts : public ProbeFixture, public ::testing::WithParamInterface<CountCase> {};

TEST_P(ProbeCounts, CountsStreamsAndFindsTheFirstOfEachKind) {
  const CountCase& c = GetParam();
  const String path = Write(c.Kind);
  TCustomAVProbe probe(nullptr);
  ASSERT_TRUE(probe.LoadFile(path)) << probe.LastErrMsg();
  EXPECT_TRUE(probe.FileHandle() != nullptr);
  EXPECT_EQ(probe.FileSize(), static_cast<std::int64_t>(fs::file_size(path)));
  EXPECT_EQ(probe.StreamCount(), c.Streams);
  EXPECT_EQ(probe.ProgramCount(), 0);
  EXPECT_EQ(probe.AudioStreamCount(), c.Audio);
  EXPECT_EQ(probe.VideoStreamCount(), c.Video);
  EXPECT_EQ(probe.SubtitleStreamCount(), c.Subtitle);
  EXPECT_EQ(probe.FirstAudioStreamIndex(), c.FirstAudio);
  EXPECT_EQ(probe.FirstVideoStreamIndex(), c.FirstVideo);
  EXPECT_EQ(probe.FirstSubtitleStreamIndex(), c.FirstSubtitle);
  EXPECT_EQ(probe.FileName(), path);
  EXPECT_EQ(probe.ForceFormat(), "");
  probe.CloseFile();
  ExpectNoFile(probe);
}

INSTANTIATE_TEST_SUITE_P(Files, ProbeCounts,
                         ::testing::Values(CountCase{TTestMedia::AviMpeg4Mp3, 2, 1, 1, 0, 1, 0, -1},
                                           CountCase{TTestMedia::Mp3, 1, 1, 0, 0, 0, -1, -1},
                                           CountCase{TTestMedia::MkvSrt, 3, 1, 1, 1, 1, 0, 2}));

TEST_F(ProbeFixture, StreamsOfOtherKindsAreCountedNowhere) {
  testmedia::TRemuxParams params;
  params.Muxer = "mpegts";
  params.DataStreamFirst = true;
  const String path = testmedia::RemuxTestMedia(Write(TTestMedia::Mp3), dir_.Path(), "data.ts", params);
  TCustomAVProbe probe(nullptr);
  ASSERT_TRUE(probe.LoadFile(path)) << probe.LastErrMsg();
  EXPECT_EQ(probe.StreamCount(), 2);
  EXPECT_EQ(probe.AudioStreamCount(), 1);
  EXPECT_EQ(probe.FirstAudioStreamIndex(), 1);
  EXPECT_EQ(probe.VideoStreamCount(), 0);
  EXPECT_EQ(probe.FirstVideoStreamIndex(), -1);
  EXPECT_FALSE(probe.IsAudioStream(0));
  EXPECT_TRUE(probe.IsAudioStream(1));
  EXPECT_EQ(probe.FirstAudioStreamInfo().SampleRate, 44100);
}

// ---- Stream records ----

TEST_F(ProbeFixture, RecordsDescribeTheStreams) {
  TCustomAVProbe probe(nullptr);
  ASSERT_TRUE(probe.LoadFile(Write(TTestMedia::MkvSrt)));

  const TVideoStreamInfo video = probe.FirstVideoStreamInfo();
  EXPECT_EQ(video.CodecName.rfind("mpeg4", 0), 0u) << video.CodecName;
  EXPECT_EQ(video.Width, 160);
  EXPECT_EQ(video.Height, 120);
  EXPECT_FLOAT_EQ(video.AspectRatio, 160.0f / 120.0f);
  EXPECT_EQ(video.PixFmt, AV_PIX_FMT_YUV420P);
  EXPECT_EQ(video.FrameRate.num, 25);
  EXPECT_EQ(video.FrameRate.den, 1);
  EXPECT_NE(video.StartTime, AV_NOPTS_VALUE);
  EXPECT_EQ(video.StartTimeScaled, video.StartTime * 1000);  // time base 1/1000

  const TAudioStreamInfo audio = probe.FirstAudioStreamInfo();
  EXPECT_EQ(audio.CodecName.rfind("mp3", 0), 0u) << audio.CodecName;
  EXPECT_EQ(audio.SampleRate, 44100);
  EXPECT_EQ(audio.Channels, 2);
  EXPECT_EQ(audio.BitRate, 64000);
  EXPECT_NE(audio.SampleFormat, AV_SAMPLE_FMT_NONE);

  const TSubtitleStreamInfo subtitle = probe.FirstSubtitleStreamInfo();
  EXPECT_NE(subtitle.CodecName.find("SubRip"), String::npos) << subtitle.CodecName;
  EXPECT_EQ(probe.GetSubtitleStreamInfo(2).CodecName, subtitle.CodecName);

  // Durations in microseconds, from the AVI's stream time bases.
  TCustomAVProbe avi(nullptr);
  ASSERT_TRUE(avi.LoadFile(Write(TTestMedia::AviMpeg4Mp3)));
  EXPECT_EQ(avi.GetVideoStreamInfo(0).DurationScaled, 1040000);
  EXPECT_EQ(avi.GetVideoStreamInfo(0).Duration, 26);
  EXPECT_NEAR(static_cast<double>(avi.FirstAudioStreamInfo().DurationScaled), 1e6, 60000);
}

struct RecordErrorCase {
  const char* Name;
  TTestMedia Kind;
  int Index;
  char Record;  // 'a', 'v' or 's'
  const char* Text;
};

class ProbeRecordErrors : public ProbeFixture, public ::testing::WithParamInterface<RecordErrorCase> {};

TEST_P(ProbeRecordErrors, LeaveTheRecordEmptyAndLogTheError) {
  const RecordErrorCase& c = GetParam();
  TCustomAVProbe probe(nullptr);
  ASSERT_TRUE(probe.LoadFile(Write(c.Kind)));
  switch (c.Record) {
    case 'a': {
      const TAudioStreamInfo r = probe.GetAudioStreamInfo(c.Index);
      EXPECT_EQ(r.CodecName, "");
      EXPECT_EQ(r.SampleRate, -1);
      EXPECT_EQ(r.DurationScaled, -1);
      EXPECT_EQ(r.SampleFormat, AV_SAMPLE_FMT_NONE);
      break;
    }
    case 'v': {
      const TVideoStreamInfo r = probe.GetVideoStreamInfo(c.Index);
      EXPECT_EQ(r.CodecName, "");
      EXPECT_EQ(r.Width, -1);
      EXPECT_EQ(r.AspectRatio, -1.0f);
      EXPECT_EQ(r.FrameRate.num, -1);
      EXPECT_EQ(r.FrameRate.den, -1);
      EXPECT_EQ(r.PixFmt, AV_PIX_FMT_NONE);
      break;
    }
    default: EXPECT_EQ(probe.GetSubtitleStreamInfo(c.Index).CodecName, ""); break;
  }
  EXPECT_EQ(probe.LastErrMsg(), c.Text);
  const auto logged = Logged();
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0].Level, llError);
  EXPECT_EQ(logged[0].Text, c.Text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProbeRecordErrors,
    ::testing::Values(RecordErrorCase{"NoVideo", TTestMedia::Mp3, -1, 'v', "no video stream."},
                      RecordErrorCase{"NoSubtitle", TTestMedia::AviMpeg4Mp3, -1, 's', "no subtitle stream."},
                      RecordErrorCase{"IndexTooBig", TTestMedia::AviMpeg4Mp3, 5, 'a', "stream index #5 is invalid."},
                      RecordErrorCase{"IndexOfStreamCount", TTestMedia::AviMpeg4Mp3, 2, 'v', "stream index #2 is invalid."},
                      RecordErrorCase{"NotAudio", TTestMedia::AviMpeg4Mp3, 0, 'a', "stream #0 is not audio stream."},
                      RecordErrorCase{"NotVideo", TTestMedia::AviMpeg4Mp3, 1, 'v', "stream #1 is not video stream."},
                      RecordErrorCase{"NotSubtitle", TTestMedia::MkvSrt, 0, 's', "stream #0 is not subtitle stream."}),
    [](const auto& info) { return String(info.param.Name); });

TEST_F(ProbeFixture, StreamKindTests) {
  TCustomAVProbe probe(nullptr);
  ASSERT_TRUE(probe.LoadFile(Write(TTestMedia::MkvSrt)));
  EXPECT_TRUE(probe.IsVideoStream(0));
  EXPECT_TRUE(probe.IsAudioStream(1));
  EXPECT_TRUE(probe.IsSubtitleStream(2));
  EXPECT_FALSE(probe.IsAudioStream(0));
  EXPECT_FALSE(probe.IsVideoStream(3));
  EXPECT_EQ(probe.LastErrMsg(), "stream index #3 is invalid.");
  EXPECT_FALSE(probe.IsSubtitleStream(-1));
  EXPECT_EQ(probe.LastErrMsg(), "stream index #-1 is invalid.");
}

// ---- No file ----

TEST_F(ProbeFixture, WithoutAFileEveryQueryWarnsAndGivesEmptyValues) {
  TCustomAVProbe probe(nullptr);
  ExpectNoFile(probe);
  EXPECT_EQ(probe.FileName(), "");
  EXPECT_EQ(probe.FormatName(), "");
  EXPECT_EQ(probe.FormatLongName(), "");
  EXPECT_EQ(probe.FileInfoText(), "");
  const TFileStreamInfo info = probe.FileStreamInfo();
  EXPECT_EQ(info.Duration, -1);
  EXPECT_EQ(info.BitRate, -1);
  EXPECT_EQ(info.Year, -1);
  EXPECT_EQ(info.Title, "");
  EXPECT_FALSE(probe.IsAudioStream(0));
  EXPECT_EQ(probe.FirstVideoStreamInfo().Width, -1);
  EXPECT_EQ(probe.LastErrMsg(), "file not loaded.");
  const auto logged = Logged();
  ASSERT_EQ(logged.size(), 7u);
  for (const TLogged& line : logged) {
    EXPECT_EQ(line.Level, llWarning);
    EXPECT_EQ(line.Text, "file not loaded.");
  }
}

// ---- Opening failures ----

struct BrokenCase {
  const char* Name;
  String (*Make)(const String& folder);
  const char* Error;  // after the file name and ": "
};

class ProbeBrokenFiles : public ProbeFixture, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(ProbeBrokenFiles, FailWithTheLibraryTextAndTouchNoFile) {
  const BrokenCase& c = GetParam();
  const String path = c.Make(dir_.Path());
  const auto before = Snapshot(dir_.Path());
  TCustomAVProbe probe(nullptr);
  EXPECT_FALSE(probe.LoadFile(path));
  EXPECT_EQ(probe.LastErrMsg(), path + ": " + c.Error);
  ExpectNoFile(probe);
  EXPECT_EQ(Snapshot(dir_.Path()), before);
  const auto logged = Logged();
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0].Level, llError);
  // The probe stays usable.
  EXPECT_TRUE(probe.LoadFile(Write(TTestMedia::Wav))) << probe.LastErrMsg();
}

INSTANTIATE_TEST_SUITE_P(
    Files, ProbeBrokenFiles,
    ::testing::Values(
        BrokenCase{"Missing", [](const String& d) { return d + "/missing.avi"; }, "No such file or directory"},
        BrokenCase{"Empty", [](const String& d) { return testmedia::WriteEmptyFile(d); },
                   "Invalid data found when processing input"},
        BrokenCase{"NotMedia", [](const String& d) { return testmedia::WriteNonMediaFile(d); },
                   "Invalid data found when processing input"},
        BrokenCase{"HeaderCut",
                   [](const String& d) { return testmedia::WriteTruncatedMedia(d, TTestMedia::AviMpeg4Mp3, 0.02); },
                   "Invalid data found when processing input"},
        // A tag that claims 1.38 GB: over the libraries' block bound, so it is never allocated.
        BrokenCase{"HostileHeader", [](const String& d) { return testmedia::WriteHostileWavHeader(d); },
                   "Invalid data found when processing input"}),
    [](const auto& info) { return String(info.param.Name); });

TEST_F(ProbeFixture, AFileCutInTheMiddleIsDescribedWithoutChanges) {
  const String path = testmedia::WriteTruncatedMedia(dir_.Path(), TTestMedia::AviMpeg4Mp3, 0.5);
  const auto before = Snapshot(dir_.Path());
  TCustomAVProbe probe(nullptr);
  ASSERT_TRUE(probe.LoadFile(path)) << probe.LastErrMsg();
  EXPECT_EQ(probe.FileSize(), static_cast<std::int64_t>(fs::file_size(path)));
  EXPECT_EQ(probe.VideoStreamCount(), 1);
  EXPECT_NE(probe.FileInfoText().find("Stream #0"), String::npos);
  probe.CloseFile();
  EXPECT_EQ(Snapshot(dir_.Path()), before);
}

TEST_F(ProbeFixture, ForcedFormats) {
  const String path = Write(TTestMedia::AviMpeg4Mp3);
  TCustomAVProbe probe(nullptr);
  EXPECT_FALSE(probe.LoadFile(path, "no_such_format"));
  EXPECT_EQ(probe.LastErrMsg(), "Unknown input format: no_such_format");
  EXPECT_TRUE(Logged().empty());
  ExpectNoFile(probe);

  ASSERT_TRUE(probe.LoadFile(path, "avi"));
  EXPECT_EQ(probe.ForceFormat(), "avi");
  EXPECT_EQ(probe.FormatName(), "avi");

  // A format that cannot read the file fails like any unreadable file.
  EXPECT_FALSE(probe.LoadFile(path, "wav"));
  EXPECT_EQ(probe.ForceFormat(), "");
  ExpectNoFile(probe);
}

// ---- Interruption ----

// An open that would read for minutes (an input that trickles in) ends at once when the flag the
// probe is tied to is set from another thread.
TEST_F(ProbeFixture, AnOpenUnderWayEndsWhenItsInterruptFlagIsSet) {
  const testmedia::TSlowInput slow(dir_.Path(), "slow.avi", Write(TTestMedia::AviMpeg4Mp3));
  ASSERT_TRUE(slow.Ok());
  std::atomic<bool> cancel{false};
  TCustomAVProbe probe(nullptr);
  probe.SetInterruptFlag(&cancel);
  pl::TEvent done;
  bool loaded = true;
  std::thread opener([&] {
    loaded = probe.LoadFile(slow.Path());
    done.SetEvent();
  });
  EXPECT_EQ(done.WaitFor(300), pl::wrTimeout) << "the open did not wait for its input";
  cancel = true;
  const bool ended = testmedia::Awaited(done, "the interrupted open's end");
  opener.join();  // after the feeder's limit at the latest
  ASSERT_TRUE(ended) << "the open was not interrupted";
  EXPECT_FALSE(loaded);
  EXPECT_EQ(probe.LastErrMsg(), slow.Path() + ": Immediate exit requested");
  ExpectNoFile(probe);
}

// ---- Names and adoption ----

TEST_F(ProbeFixture, ChineseFileNamesRoundTrip) {
  const String path = testmedia::WriteChineseNamedMedia(dir_.Path());
  TCustomAVProbe probe(nullptr);
  ASSERT_TRUE(probe.LoadFile(path)) << probe.LastErrMsg();
  EXPECT_EQ(probe.FileName(), path);
  EXPECT_EQ(probe.FileSize(), static_cast<std::int64_t>(fs::file_size(fs::u8path(path))));
  EXPECT_EQ(probe.FileInfoText().rfind("File Name: " + path + "\r\n", 0), 0u);
  EXPECT_EQ(probe.VideoStreamCount(), 1);
}

TEST_F(ProbeFixture, AnAdoptedContextIsDescribedButNeverClosed) {
  AVFormatContext* context = OpenContext(Write(TTestMedia::AviMpeg4Mp3));
  ASSERT_NE(context, nullptr);
  AVPacket* packet = ff::av_packet_alloc();
  {
    auto* probe = pl::TComponent::Create<TCustomAVProbe>(nullptr);
    probe->SetFileHandle(context);
    EXPECT_EQ(probe->FileHandle(), context);
    EXPECT_EQ(probe->StreamCount(), 2);
    EXPECT_EQ(probe->FirstAudioStreamIndex(), 1);
    probe->CloseFile();
    ExpectNoFile(*probe);
    EXPECT_GE(ff::av_read_frame(context, packet), 0);  // still open
    ff::av_packet_unref(packet);

    // Loading a file or destroying the probe leaves the adopted context open too.
    probe->SetFileHandle(context);
    ASSERT_TRUE(probe->LoadFile(Write(TTestMedia::Mp3)));
    EXPECT_EQ(probe->StreamCount(), 1);
    probe->SetFileHandle(context);
    delete probe;
  }
  EXPECT_GE(ff::av_read_frame(context, packet), 0);
  ff::av_packet_free(&packet);
  UnicodeCloseInput(&context);
}

// ---- Derived classes ----

class CountingProbe : public TCustomAVProbe {
 public:
  using TCustomAVProbe::TCustomAVProbe;
  ~CountingProbe() override { CloseFile(); }
  void UpdateStreamInfo() override {
    TCustomAVProbe::UpdateStreamInfo();
    ++updates;
  }
  void CloseFile() override {
    ++closes;
    TCustomAVProbe::CloseFile();
  }
  using TCustomAVProbe::FreeStreamDecoder;
  using TCustomAVProbe::StreamDecoder;
  using TCustomAVProbe::StreamTimeBase;
  int updates = 0, closes = 0;
};

TEST_F(ProbeFixture, DerivedClassesSeeOpeningAndClosingAndGetDecoderContexts) {
  CountingProbe probe(nullptr);
  ASSERT_TRUE(probe.LoadFile(Write(TTestMedia::AviMpeg4Mp3)));
  EXPECT_EQ(probe.closes, 1);
  EXPECT_EQ(probe.updates, 2);  // the close before opening, then the new file

  AVCodecContext* decoder = probe.StreamDecoder(0);
  ASSERT_NE(decoder, nullptr);
  EXPECT_EQ(probe.StreamDecoder(0), decoder);  // kept
  EXPECT_EQ(decoder->codec_id, AV_CODEC_ID_MPEG4);
  EXPECT_EQ(decoder->width, 160);
  EXPECT_EQ(decoder->pkt_timebase.num, 1);
  EXPECT_EQ(decoder->pkt_timebase.den, 25);
  EXPECT_EQ(decoder->thread_count, 1);
  {
    pl::TCriticalSection::Guard guard(AVCodecLock());
    ASSERT_EQ(ff::avcodec_open2(decoder, ff::avcodec_find_decoder(decoder->codec_id), nullptr), 0);
  }
  probe.FreeStreamDecoder(0);
  AVCodecContext* fresh = probe.StreamDecoder(0);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->codec, nullptr);  // a new, unopened context
  EXPECT_NE(probe.StreamDecoder(1), nullptr);
  EXPECT_EQ(probe.StreamDecoder(2), nullptr);
  EXPECT_EQ(probe.StreamDecoder(-1), nullptr);

  probe.SetFileHandle(nullptr);  // frees both decoders (the sanitizer sees any leak)
  EXPECT_EQ(probe.closes, 2);
  EXPECT_EQ(probe.StreamDecoder(0), nullptr);
}

// ---- Libraries ----

TEST_F(ProbeFixture, AProbeCountsAsOneLibraryUser) {
  const int users = FFLoader().Users(avCodec);
  const String path = FFLoader().LibraryPath();
  {
    TCustomAVProbe probe(nullptr);
    EXPECT_TRUE(probe.LoadAVLib(path));
    EXPECT_TRUE(probe.LoadAVLib(path));
    EXPECT_TRUE(probe.AVLibLoaded());
    EXPECT_EQ(FFLoader().Users(avCodec), users + 1);
    ASSERT_TRUE(probe.LoadFile(Write(TTestMedia::Wav)));
    probe.UnloadAVLib();  // closes the file first
    EXPECT_EQ(probe.FileHandle(), nullptr);
    EXPECT_EQ(FFLoader().Users(avCodec), users);
    EXPECT_TRUE(probe.LoadAVLib(path));
  }
  EXPECT_EQ(FFLoader().Users(avCodec), users);  // released by destruction
}

TEST_F(ProbeFixture, AMissingLibraryRaisesAndLeavesTheProbeAsItWas) {
  ASSERT_EQ(FFLoader().Users(swScale), 1) << "swscale must have no other user in this test";
  TCustomAVProbe probe(nullptr);
  ASSERT_TRUE(probe.LoadFile(Write(TTestMedia::AviMpeg4Mp3)));
  AVFormatContext* const open = probe.FileHandle();
  FFLoader().Unload(swScale);
  EXPECT_EQ(pl::testkit::MessageOf<pl::Exception>([&] { probe.LoadFile(Write(TTestMedia::Mp3)); }),
            "LibSwScale not loaded.");
  EXPECT_EQ(pl::testkit::MessageOf<pl::Exception>([&] { probe.SetFileHandle(nullptr); }),
            "LibSwScale not loaded.");
  ASSERT_TRUE(FFLoader().Load(swScale)) << FFLoader().LastErrMsg();
  EXPECT_EQ(probe.FileHandle(), open);
  EXPECT_EQ(probe.StreamCount(), 2);
}

}  // namespace
}  // namespace media::probetest
