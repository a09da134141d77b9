// Whole conversion runs: stream copy and audio encoding between containers, progress, stop and
// pause of a threaded run, write failures, join mode and the limits that end a run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <vector>

#include "media/FFmpeg/tests/RunTestSupport.h"
#include "media/FFmpeg/tests/TranscodeRunSupport.h"
#include "media/tests/ReadOnlyFolder.h"
#include "media/tests/RunMedia.h"
#include "media/tests/TestMedia.h"
#include "media/tests/TestWaits.h"
#include "media/tests/UnreadPipe.h"

namespace media::testing {
namespace {

using testmedia::TTestMedia;

// One mp3 frame of 1152 samples at 44100 Hz, the longest audio frame of these files.
constexpr std::int64_t kAudioFrameUs = 26123;

// An output lasts as long as its source: nothing lost beyond a part of the last frame, and at
// most `extraFrames` more (an encoder adds its start delay and pads its last frame: 2).
void ExpectDuration(std::int64_t out, std::int64_t source, int extraFrames) {
  EXPECT_GE(out, source - kAudioFrameUs);
  EXPECT_LE(out, source + extraFrames * kAudioFrameUs);
}

class TranscodeRunTest : public RunTestBase {
 protected:
  String Media(TTestMedia kind, double seconds, const String& name = {}) {
    testmedia::TTestMediaParams params;
    params.Seconds = seconds;
    return testmedia::WriteTestMedia(dir.Path(), kind, params, name);
  }
  static std::int64_t AudioSpan(const String& path) {
    const auto streams = ReadStreams(path);
    const TStreamSummary* audio = StreamOf(streams, AVMEDIA_TYPE_AUDIO);
    return audio ? audio->Span() : -1;
  }
};

struct TConversionCase {
  const char* Name;
  TTestMedia Source;
  std::vector<std::pair<const char*, const char*>> Options;
  const char* Output;
  std::vector<std::pair<AVMediaType, AVCodecID>> Streams;  // expected, in order
  bool CopiedVideo;
  int ExtraFrames;  // audio frames the output may have beyond the source
};

TEST_F(TranscodeRunTest, ConversionsKeepStreamsAndDuration) {
  const std::vector<TConversionCase> cases = {
      {"mp3 to aac",
       TTestMedia::Mp3,
       {{"acodec", "aac"}},
       "out.m4a",
       {{AVMEDIA_TYPE_AUDIO, AV_CODEC_ID_AAC}},
       false,
       2},
      {"wav to mp3",
       TTestMedia::Wav,
       {{"acodec", "libmp3lame"}},
       "out.mp3",
       {{AVMEDIA_TYPE_AUDIO, AV_CODEC_ID_MP3}},
       false,
       2},
      {"avi video copy",
       TTestMedia::AviMpeg4Mp3,
       {{"vcodec", "copy"}, {"acodec", "ac3"}},
       "out.avi",
       {{AVMEDIA_TYPE_VIDEO, AV_CODEC_ID_MPEG4}, {AVMEDIA_TYPE_AUDIO, AV_CODEC_ID_AC3}},
       true,
       2},
      {"mkv remux",
       TTestMedia::MkvSrt,
       {{"vcodec", "copy"}, {"acodec", "copy"}, {"scodec", "copy"}},
       "out.mkv",
       {{AVMEDIA_TYPE_VIDEO, AV_CODEC_ID_MPEG4},
        {AVMEDIA_TYPE_AUDIO, AV_CODEC_ID_MP3},
        {AVMEDIA_TYPE_SUBTITLE, AV_CODEC_ID_SUBRIP}},
       true,
       0},
  };
  for (const TConversionCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Renew();
    const String source = Media(c.Source, 2.0);
    Input(source);
    for (const auto& [name, value] : c.Options) engine->ParseOption(name, value);
    const String output = Output(c.Output);
    ASSERT_TRUE(ConvertInline()) << engine->FatalMessage();
    EXPECT_TRUE(engine->Finished());
    // Log lines carry no line end, the size summary at the end of the run included.
    bool summary = false;
    for (const TLogCapture::TLine& line : log.Lines()) {
      EXPECT_TRUE(line.Text.empty() || (line.Text.back() != '\r' && line.Text.back() != '\n'))
          << line.Text;
      summary = summary || line.Text.rfind("video:", 0) == 0;
    }
    EXPECT_TRUE(summary);

    const auto in = ReadStreams(source);
    const auto out = ReadStreams(output);
    ASSERT_EQ(out.size(), c.Streams.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
      EXPECT_EQ(out[i].Type, c.Streams[i].first) << i;
      EXPECT_EQ(out[i].Codec, c.Streams[i].second) << i;
      const TStreamSummary* from = StreamOf(in, out[i].Type);
      ASSERT_NE(from, nullptr);
      if (out[i].Type == AVMEDIA_TYPE_AUDIO)
        ExpectDuration(out[i].Span(), from->Span(), c.ExtraFrames);
      if (out[i].Type == AVMEDIA_TYPE_SUBTITLE) {
        EXPECT_EQ(out[i].Packets, from->Packets);
      }
      if (out[i].Type == AVMEDIA_TYPE_VIDEO && c.CopiedVideo) {
        EXPECT_EQ(out[i].Packets, from->Packets);
        EXPECT_TRUE(out[i].FirstKey);
      }
    }
  }
}

// Every stream of an input takes part, whatever its number: of 23 audio streams the library
// picks stream 22 (the only stereo 44100 Hz one), and its sound comes through.
TEST_F(TranscodeRunTest, StreamsPastTheTwentiethConvert) {
  const String source = testmedia::WriteManyAudioStreams(dir.Path(), 23, 22, 1.0);
  Input(source);
  Options({{"acodec", "pcm_s16le"}});
  const String output = Output("chosen.wav");
  ASSERT_TRUE(ConvertInline()) << engine->FatalMessage();
  EXPECT_TRUE(engine->Finished());

  AVFormatContext* ic = nullptr;
  ASSERT_GE(ff::avformat_open_input(&ic, output.c_str(), nullptr, nullptr), 0);
  ASSERT_EQ(ic->nb_streams, 1u);
  EXPECT_EQ(ic->streams[0]->codecpar->sample_rate, 44100);
  EXPECT_EQ(ic->streams[0]->codecpar->ch_layout.nb_channels, 2);
  ff::avformat_close_input(&ic);
  ExpectDuration(AudioSpan(output), 1000000, 2);
}

TEST_F(TranscodeRunTest, ProgressGrowsUpToTheTotal) {
  Input(Media(TTestMedia::Wav, 2.0));
  Options({{"acodec", "libmp3lame"}});
  Output("out.mp3");
  engine->ReportInterval = 0;
  struct TReport {
    int FileIndex;
    std::int64_t Current;
    std::int64_t Total;
  };
  std::vector<TReport> reports;
  engine->SetOnProgress([&](pl::TObject*, std::int32_t file, std::int32_t, std::int32_t, float,
                            float, std::int64_t, std::int64_t current, std::int64_t total) {
    reports.push_back({file, current, total});
  });
  ASSERT_TRUE(ConvertInline()) << engine->FatalMessage();

  ASSERT_GE(reports.size(), 3u);
  const std::int64_t total = engine->FTotalOutputDuration;
  EXPECT_NEAR(total, 2000000, kAudioFrameUs);
  for (std::size_t i = 1; i < reports.size(); ++i)
    EXPECT_GE(reports[i].Current, reports[i - 1].Current) << i;
  for (const TReport& r : reports) EXPECT_EQ(r.Total, total);
  EXPECT_EQ(reports.back().FileIndex, -1);
  EXPECT_EQ(reports.front().FileIndex, 0);
  EXPECT_NEAR(reports.back().Current, total, 2 * kAudioFrameUs);
}

// A threaded run whose first progress report past 0.5 s (sound the encoder has been given, of
// which it holds back no more than a few frames) waits until the test lets it go on.
class ThreadedRunTest : public TranscodeRunTest {
 protected:
  // A run still held (a failed check) is let go and joined before the events die.
  void TearDown() override {
    release.SetEvent();
    engine.reset();
  }
  void StartHeld(const String& source, const String& outputName) {
    Input(source);
    Options({{"acodec", "libmp3lame"}});
    output = Output(outputName);
    engine->ReportInterval = 0;
    engine->SetOnProgress([this](pl::TObject*, std::int32_t file, std::int32_t, std::int32_t, float,
                                 float, std::int64_t, std::int64_t reached, std::int64_t) {
      if (file < 0 || reached < 500000 || held.exchange(true)) return;
      reported.SetEvent();
      release.WaitFor(media::testmedia::kWaitLimitMs);
    });
    engine->SetOnTerminate([this](pl::TObject*) { ended.SetEvent(); });
    TConvertThread* thread = engine->StartConvert(true);
    ASSERT_NE(thread, nullptr) << engine->FatalMessage();
    thread->Resume();
    ASSERT_EQ(reported.WaitFor(media::testmedia::kWaitLimitMs), pl::wrSignaled);
  }
  std::int64_t FileSize() const {
    std::error_code ec;
    const auto size = std::filesystem::file_size(output, ec);
    return ec ? -1 : static_cast<std::int64_t>(size);
  }

  String output;
  std::atomic<bool> held{false};
  pl::TEvent reported, release, ended;
};

TEST_F(ThreadedRunTest, StopGivesAShorterPlayableFile) {
  const String source = Media(TTestMedia::Wav, 6.0);
  StartHeld(source, "stopped.mp3");
  engine->Stop(false);
  release.SetEvent();
  engine->Stop(true);
  ASSERT_EQ(ended.WaitFor(media::testmedia::kWaitLimitMs), pl::wrSignaled);

  EXPECT_FALSE(engine->Finished());
  EXPECT_FALSE(engine->FatalException()) << engine->FatalMessage();
  const std::int64_t span = AudioSpan(output);
  EXPECT_GT(span, 0);
  EXPECT_LT(span, AudioSpan(source) / 2);
}

TEST_F(ThreadedRunTest, PauseHoldsTheFileStill) {
  const String source = Media(TTestMedia::Wav, 3.0);
  StartHeld(source, "paused.mp3");
  engine->Pause();
  release.SetEvent();  // the round ends and the next one waits at the pause point
  const std::int64_t before = FileSize();
  pl::TEvent never;
  never.WaitFor(200);
  EXPECT_EQ(FileSize(), before);
  EXPECT_TRUE(engine->Converting());
  EXPECT_EQ(ended.WaitFor(0), pl::wrTimeout);

  engine->Resume();
  ASSERT_EQ(ended.WaitFor(media::testmedia::kWaitLimitMs), pl::wrSignaled);
  EXPECT_TRUE(engine->Finished());
  EXPECT_GT(FileSize(), before);
  ExpectDuration(AudioSpan(output), AudioSpan(source), 2);
}

// The run's message carries this system's text of the error, also where the Windows build's
// numbers meant something else (-30 was no code there, -20 was not "Not a directory").
TEST_F(TranscodeRunTest, WriteFailuresEndTheRunWithTheirReason) {
  const String source = Media(TTestMedia::Mp3, 0.3);
  { std::ofstream(dir.Path("plain")) << "x"; }
  std::filesystem::create_directory(dir.Path("mounted"));
  const testmedia::TReadOnlyFolder readOnly(dir.Path("mounted"));
  struct TCase {
    const char* Name;
    String Path;
    std::vector<std::pair<const char*, const char*>> Options;
    const char* Text;
  };
  // Its open never waits for a reader (should it, the pipe's own reader lets it go in the end).
  const testmedia::TUnreadPipe pipe(dir.Path("pipe.mp3"), testmedia::kWaitLimitMs / 2);
  ASSERT_TRUE(pipe.Ok());
  std::vector<TCase> cases = {
      {"folder is a file", dir.Path("plain/out.mp3"), {{"acodec", "copy"}}, "Not a directory"},
      {"device full", "/dev/full", {{"f", "mp3"}, {"acodec", "copy"}}, "No space left on device"},
      {"a named pipe without a reader", dir.Path("pipe.mp3"), {{"acodec", "copy"}},
       "No such device or address"},
  };
  if (readOnly.Available())
    cases.push_back({"read-only file system", readOnly.Path() + "/out.mp3", {{"acodec", "copy"}},
                     "Read-only file system"});
  else
    std::printf("[ NOTE     ] no read-only mount here (%s): that case is left out\n",
                readOnly.Why().c_str());
  if (geteuid() != 0) {
    std::filesystem::create_directory(dir.Path("locked"));
    std::filesystem::permissions(dir.Path("locked"), std::filesystem::perms::owner_read |
                                                         std::filesystem::perms::owner_exec);
    cases.push_back(
        {"locked folder", dir.Path("locked/out.mp3"), {{"acodec", "copy"}}, "Permission denied"});
  }
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Renew();
    Input(source);
    for (const auto& [name, value] : c.Options) engine->ParseOption(name, value);
    ASSERT_GT(engine->OptOutputFile(c.Path, false), 0) << engine->LastErrMsg();
    EXPECT_FALSE(ConvertInline());
    EXPECT_FALSE(engine->Finished());
    EXPECT_EQ(engine->FatalMessage(), c.Path + ": " + c.Text);
  }
  if (geteuid() != 0)
    std::filesystem::permissions(dir.Path("locked"), std::filesystem::perms::owner_all);
  EXPECT_FALSE(pipe.Released()) << "a run waited for a reader of the pipe";
}

// A disk that fills up midway: the run fails with the system's reason and deletes what it wrote,
// so that no file looks finished when it is not; the message says so. (A stopped run keeps a
// playable file when it wrote something: ThreadedRunTest.StopGivesAShorterPlayableFile.)
TEST_F(TranscodeRunTest, AFailedRunDeletesItsUnfinishedOutput) {
  std::filesystem::create_directory(dir.Path("small"));
  const testmedia::TSmallFolder small(dir.Path("small"), 64);
  if (!small.Available()) GTEST_SKIP() << "no small mount here: " << small.Why();
  struct TCase {
    const char* Name;
    TTestMedia Source;
    double Seconds;
    std::vector<std::pair<const char*, const char*>> Options;
    const char* Output;
  };
  const TCase cases[] = {
      {"wav, header unfinished", TTestMedia::Wav, 3.0, {{"acodec", "pcm_s16le"}}, "out.wav"},
      {"avi", TTestMedia::AviMpeg4Mp3, 8.0, {{"vcodec", "mpeg4"}, {"b", "800k"}, {"acodec", "mp2"}},
       "out.avi"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Renew();
    Input(Media(c.Source, c.Seconds));
    for (const auto& [name, value] : c.Options) engine->ParseOption(name, value);
    const String path = small.Path() + "/" + c.Output;
    ASSERT_GT(engine->OptOutputFile(path, false), 0) << engine->LastErrMsg();
    EXPECT_FALSE(ConvertInline());
    EXPECT_FALSE(engine->Finished());
    EXPECT_EQ(engine->FatalMessage(),
              "av_interleaved_write_frame(): No space left on device; the unfinished output \"" +
                  path + "\" was deleted");
    EXPECT_FALSE(std::filesystem::exists(path)) << "a truncated file is left under its name";
  }
}

TEST_F(TranscodeRunTest, JoinPlaysTheInputsOneAfterAnother) {
  struct TCase {
    const char* Name;
    TTestMedia Kind;
    const char* Codec;
    int ExtraFrames;  // beyond the sum; a fresh encoder per input adds its start delay each
  };
  for (const TCase& c : {TCase{"encoded", TTestMedia::Wav, "libmp3lame", 4},
                         TCase{"copied", TTestMedia::Mp3, "copy", 0}}) {
    SCOPED_TRACE(c.Name);
    Renew();
    const String ext = c.Kind == TTestMedia::Wav ? ".wav" : ".mp3";
    const String first = Media(c.Kind, 1.0, "first" + ext);
    const String second = Media(c.Kind, 1.5, "second" + ext);
    Input(first);
    Input(second);
    Options({{"acodec", c.Codec}});
    const String output = Output(String("joined_") + c.Name + ".mp3", true);
    engine->ReportInterval = 0;
    std::vector<std::int32_t> frames;
    engine->SetOnProgress([&](pl::TObject*, std::int32_t, std::int32_t frame, std::int32_t, float,
                              float, std::int64_t, std::int64_t,
                              std::int64_t) { frames.push_back(frame); });
    ASSERT_TRUE(ConvertInline()) << engine->FatalMessage();
    EXPECT_TRUE(engine->Finished());

    const auto out = ReadStreams(output);
    ASSERT_EQ(out.size(), 1u);
    ExpectDuration(out[0].Span(), AudioSpan(first) + AudioSpan(second), c.ExtraFrames);
    ASSERT_FALSE(frames.empty());
    for (std::size_t i = 1; i < frames.size(); ++i) EXPECT_GE(frames[i], frames[i - 1]) << i;
  }
}

TEST_F(TranscodeRunTest, LimitsEndTheRunAsFinished) {
  const String source = Media(TTestMedia::Mp3, 3.0);
  const String wav = Media(TTestMedia::Wav, 3.0);
  struct TCase {
    const char* Name;
    String Source;
    std::vector<std::pair<const char*, const char*>> Options;
    const char* Output;
  };
  const std::vector<TCase> cases = {
      {"audio frames", source, {{"acodec", "copy"}, {"aframes", "10"}}, "frames.mp3"},
      {"recording time", source, {{"acodec", "copy"}, {"t", "1"}}, "time.mp3"},
      {"file size", wav, {{"acodec", "copy"}, {"fs", "20000"}}, "size.wav"},
      {"file size without a file",
       wav,
       {{"acodec", "copy"}, {"f", "null"}, {"fs", "1000"}},
       "nothing.null"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Renew();
    Input(c.Source);
    for (const auto& [name, value] : c.Options) engine->ParseOption(name, value);
    const String output = Output(c.Output);
    ASSERT_TRUE(ConvertInline()) << engine->FatalMessage();
    EXPECT_TRUE(engine->Finished());
  }
  // What each limit left in its file.
  const auto frames = ReadStreams(dir.Path("frames.mp3"));
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].Packets, 10);
  // Packets from before the source's start (its encoder delay) count too.
  ExpectDuration(AudioSpan(dir.Path("time.mp3")), 1000000, 2);
  const auto size = static_cast<std::int64_t>(std::filesystem::file_size(dir.Path("size.wav")));
  EXPECT_GT(size, 20000);
  EXPECT_LT(size, 20000 + 16384);
  EXPECT_GT(AudioSpan(dir.Path("size.wav")), 0);
}

}  // namespace
}  // namespace media::testing
