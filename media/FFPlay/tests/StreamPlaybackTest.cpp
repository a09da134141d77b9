// End-to-end playback through the headless harness: opening, streams, the decoding threads, the
// audio callback, seeking, stepping and the end of the input, on files the tests write.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <mutex>

#include "media/FFPlay/DecodeSupport.h"
#include "media/FFPlay/tests/Harness.h"
#include "media/FFPlay/tests/HarnessLibraries.h"
#include "media/FFmpegLoader/SDLBinding.h"
#include "media/FFmpeg/tests/LogCapture.h"
#include "media/tests/FrameMedia.h"
#include "media/tests/PlayerMedia.h"
#include "media/tests/TestMedia.h"
#include "platform/testkit/TestFiles.h"
#include "platform/testkit/TestWait.h"

namespace media::playertest {
namespace {

using testmedia::TTestMedia;

bool AllZero(const std::vector<std::uint8_t>& bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; });
}

class StreamPlaybackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.Ok());
    LoadPlayerLibraries();  // the fixtures are written with the bound libraries
  }

  String FrameVideo(int frames) {
    testmedia::TFrameVideoParams params;
    params.Frames = frames;
    return testmedia::WriteFrameNumberVideo(dir_.Path(), params);
  }
  int EndLines(const String& file) const { return log_.Count("reach end of file: " + file); }

  pl::testkit::TempDir dir_{"playdec"};
  testing::TLogCapture log_;
};

TEST_F(StreamPlaybackTest, OpenFailuresLeaveTheirReason) {
  THarness player;
  const String missing = dir_.Path("missing.avi");
  EXPECT_FALSE(player.Open(missing));
  EXPECT_EQ(player.FLastErrMsg, missing + ": No such file or directory");
  EXPECT_EQ(player.FVideoState, nullptr);

  const String text = testmedia::WriteNonMediaFile(dir_.Path());
  EXPECT_FALSE(player.Open(text));
  EXPECT_EQ(player.FLastErrMsg.rfind(text + ": ", 0), 0u) << player.FLastErrMsg;

  // Nothing left to play once audio is disabled.
  const String audio = testmedia::WriteTwoAudioStreams(dir_.Path());
  player.FDisableAudio = true;
  EXPECT_FALSE(player.Open(audio));
  EXPECT_EQ(player.FLastErrMsg, audio + ": could not open codecs, no stream to play.");
  EXPECT_EQ(player.FVideoState, nullptr);
}

TEST_F(StreamPlaybackTest, AudioOnlyPlaysToTheEndAndAgainAfterASeek) {
  testmedia::TTestMediaParams params;
  params.Seconds = 0.5;
  const String file = testmedia::WriteTestMedia(dir_.Path(), TTestMedia::Wav, params);
  THarness player;
  ASSERT_TRUE(player.Open(file));
  TVideoState& is = player.State();
  EXPECT_EQ(is.video_stream, -1);
  EXPECT_EQ(is.audio_stream, 0);
  EXPECT_EQ(is.show_audio, saWave);  // the player's ShowAudio for a file without video
  EXPECT_EQ(is.audio_out_channels, 2);
  EXPECT_EQ(is.audio_out_rate, 44100);

  auto states = [&] { return player.States(); };
  ASSERT_TRUE(player.WaitFor([&] { return is.ReachEOF == 1 && !states().empty(); }));
  EXPECT_EQ(states().front(), psEnd);
  EXPECT_GT(is.audio_clock, 0.45);
  EXPECT_TRUE(std::any_of(is.sample_array.begin(), is.sample_array.end(), [](std::int16_t s) { return s != 0; }))
      << "the waveform ring got the samples";
  ASSERT_TRUE(player.WaitFor([&] { return EndLines(file) == 1; }));

  // A seek reads again and reports the next end once more.
  is.StreamSeek(0, 0, {}, true);
  ASSERT_TRUE(player.WaitFor([&] { return EndLines(file) == 2; }));
  EXPECT_EQ(EndLines(file), 2);
}

TEST_F(StreamPlaybackTest, CloseEndsEveryThreadWhereverItWaits) {
  const String file = testmedia::WriteTestMedia(dir_.Path(), TTestMedia::AviMpeg4Mp3);
  struct Row {
    const char* what;
    bool refresh, paused, seek;
  };
  const Row rows[] = {
      {"video thread held by a full picture queue", false, false, false},
      {"paused", true, true, false},
      {"paused with a seek pending", true, true, true},
      {"seek pending while nothing empties the picture queue", false, false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    THarness player(row.refresh);
    ASSERT_TRUE(player.Open(file, row.paused));
    TVideoState& is = player.State();
    if (!row.refresh) {
      ASSERT_TRUE(player.WaitFor([&] { return is.pictq_size == VIDEO_PICTURE_QUEUE_SIZE; }));
    }
    if (row.seek) is.StreamSeek(500000, 0, {}, false);
    player.Close();  // joins the demux, refresh and decoding threads and closes the device
    EXPECT_EQ(player.FVideoState, nullptr);
  }
}

TEST_F(StreamPlaybackTest, LongFileNameIsOpenedWhole) {
  String folder = dir_.Path();
  for (char c : String("abcde")) {
    folder += "/" + String(200, c);
    ASSERT_TRUE(std::filesystem::create_directory(folder));
  }
  const String file = testmedia::WriteTestMedia(folder, TTestMedia::Wav);
  ASSERT_GT(file.size(), 1024u);
  THarness player(false);
  ASSERT_TRUE(player.Open(file)) << player.FLastErrMsg;
  EXPECT_EQ(player.State().filename, file);
}

TEST_F(StreamPlaybackTest, VideoOnlyShowsEveryPictureInOrderAndEndsOnce) {
  const String file = FrameVideo(20);
  THarness player;
  player.Fframedrop = 0;
  ASSERT_TRUE(player.Open(file));
  TVideoState& is = player.State();
  EXPECT_EQ(is.audio_stream, -1);
  EXPECT_EQ(is.show_audio, saNone);
  ASSERT_TRUE(player.WaitFor([&] { return !player.States().empty() && player.Shown().size() >= 20; }));
  std::vector<int> expected(20);
  for (int i = 0; i < 20; ++i) expected[static_cast<std::size_t>(i)] = i;
  EXPECT_EQ(player.Shown(), expected);
  EXPECT_EQ(is.ReachEOF, 1);
  EXPECT_EQ(player.States(), std::vector<TPlayState>{psEnd});
  EXPECT_EQ(EndLines(file), 1);
}

TEST_F(StreamPlaybackTest, AfterASeekNoStalePictureIsShown) {
  testmedia::TFrameVideoParams params;
  params.Frames = 100;
  const String file = testmedia::WriteFrameNumberVideo(dir_.Path(), params);
  THarness player;
  ASSERT_TRUE(player.Open(file));
  TVideoState& is = player.State();
  ASSERT_TRUE(player.WaitFor([&] { return player.Shown().size() >= 3; }));
  is.StreamSeek(3200000, 0, {}, true);  // frame 80, a key frame
  const std::size_t before = player.Shown().size();
  ASSERT_TRUE(player.WaitFor([&] { return player.Shown().size() >= before + 3; }));
  const std::vector<int> shown = player.Shown();
  for (std::size_t i = before; i < shown.size(); ++i) {
    EXPECT_GE(shown[i], 70) << "picture " << i;  // never one decoded before the seek
    if (i > before) {
      EXPECT_GT(shown[i], shown[i - 1]);
    }
  }
  EXPECT_FALSE(player.FSeeking);
  EXPECT_EQ(is.seek_done, 0);
}

TEST_F(StreamPlaybackTest, OpenedPausedShowsTwoPicturesThenEachStepOneMore) {
  const String file = FrameVideo(30);
  THarness player;
  player.Fframedrop = 0;  // no picture is dropped for lateness, so none is skipped either
  ASSERT_TRUE(player.Open(file, true));
  TVideoState& is = player.State();
  // Two pictures are queued, then the state becomes psPause and the display holds.
  ASSERT_TRUE(player.WaitFor([&] { return !player.States().empty() && is.pictq_size == 0 && player.Shown().size() >= 2; }));
  EXPECT_EQ(player.States(), std::vector<TPlayState>{psPause});
  EXPECT_EQ(player.Shown(), (std::vector<int>{0, 1}));
  for (int step = 2; step <= 4; ++step) {
    // What StepToNextFrame does: resume, step mode on; the video thread pauses after one picture.
    ASSERT_EQ(is.paused, 1);
    player.Fstep = true;
    is.StreamPause();
    ASSERT_TRUE(player.WaitFor([&] { return is.paused == 1 && is.pictq_size == 0; }));
    ASSERT_TRUE(player.WaitFor([&] { return player.Shown().size() >= static_cast<std::size_t>(step + 1); }))
        << "step " << step << " shown " << player.Shown().size() << " paused " << is.paused
        << " queued " << is.pictq_size << " due " << is.pictq[is.pictq_rindex].display_time - is.Now()
        << " rindex " << is.pictq_rindex << " windex " << is.pictq_windex;
    const std::vector<int> shown = player.Shown();
    EXPECT_EQ(shown.size(), static_cast<std::size_t>(step + 1));
    EXPECT_EQ(shown.back(), step);
  }
}

TEST_F(StreamPlaybackTest, TheLastPictureShowsWhateverTheSkipRuleDrops) {
  // A machine too slow for the pictures makes the decoder skip them; the input's last one still
  // shows, or the playback would end on an earlier one.
  const String file = FrameVideo(20);
  THarness player;
  player.Fframedrop = 0;
  ASSERT_TRUE(player.Open(file, true));
  TVideoState& is = player.State();
  ASSERT_TRUE(player.WaitFor([&] { return !player.States().empty() && is.pictq_size == 0 && player.Shown().size() >= 2; }));
  is.skip_frames = 1000;  // every picture from here on is skipped
  is.StreamPause();
  ASSERT_TRUE(player.WaitFor([&] { return player.States().back() == psEnd; }));
  ASSERT_TRUE(player.WaitFor([&] { return !player.Shown().empty() && player.Shown().back() == 19; }))
      << "last shown " << player.Shown().back();
  EXPECT_EQ(player.Shown(), (std::vector<int>{0, 1, 19}));
}

TEST_F(StreamPlaybackTest, ATransportStreamPlaysToItsLastPicture) {
  // The input is read to its end before the demuxer has given its last packets (a transport
  // stream's last picture): they come with the reads that follow.
  testmedia::TFrameVideoParams video;
  video.Frames = 25;
  video.Codec = "mpeg2video";
  const String file = testmedia::WriteFrameNumberVideoWithTone(dir_.Path(), video, 1.0, "mpegts", "frames.ts");
  THarness player;
  ASSERT_TRUE(player.Open(file));
  ASSERT_TRUE(player.WaitFor([&] { return !player.States().empty() && player.States().back() == psEnd; }));
  ASSERT_TRUE(player.WaitFor([&] { return !player.Shown().empty() && player.Shown().back() == 24; }))
      << "last shown " << player.Shown().back();
}

TEST_F(StreamPlaybackTest, AudioCallbackGivesSilenceWhilePausedOrMuted) {
  const String file = testmedia::WriteTestMedia(dir_.Path(), TTestMedia::Wav);
  THarness player(false);
  ASSERT_TRUE(player.Open(file, true));
  TVideoState& is = player.State();
  pl::SdlAudioCalls()->PauseAudioDevice(is.audio_dev, 1);  // only the test's calls consume audio
  ASSERT_TRUE(player.WaitFor([&] { return is.audioq.nb_packets > 2; }));
  EXPECT_TRUE(AllZero(player.RunAudioCallback(4096))) << "paused";
  EXPECT_EQ(is.audio_clock.load(), 0.0) << "nothing decoded while paused";

  is.StreamPause();
  ASSERT_EQ(is.paused, 0);
  EXPECT_FALSE(AllZero(player.RunAudioCallback(4096))) << "playing";
  player.FMute = true;
  const double clock = is.audio_clock;
  EXPECT_TRUE(AllZero(player.RunAudioCallback(8192))) << "muted";
  EXPECT_GT(is.audio_clock, clock) << "muted audio still decodes";
  player.FMute = false;
  player.FAudioVolume = 0;
  EXPECT_TRUE(AllZero(player.RunAudioCallback(4096))) << "volume 0";
}

// Serves the video thread's picture allocations only when the test lets it.
class THeldPictures final : public THarness {
 public:
  using THarness::THarness;
  ~THeldPictures() override { Close(); }  // its playback threads call it: they end first
  void RequestAllocPicture(TVideoState& is) override {
    std::lock_guard lock(m_);
    if (allow_) {
      is.AllocPicture();
    } else {
      pending_ = &is;
    }
  }
  void Allow() {
    std::lock_guard lock(m_);
    allow_ = true;
    if (pending_) pending_->AllocPicture();
    pending_ = nullptr;
  }

 private:
  std::mutex m_;
  bool allow_ = false;
  TVideoState* pending_ = nullptr;
};

TEST_F(StreamPlaybackTest, SoundStartsWithTheFirstPicture) {
  const String file = testmedia::WriteTestMedia(dir_.Path(), TTestMedia::Mp4H264Aac);
  THeldPictures player;
  // Opened paused, the device's own callbacks give silence without starting the hold's time
  // (however long the opening takes); then only the test's calls consume audio.
  ASSERT_TRUE(player.Open(file, true));
  TVideoState& is = player.State();
  pl::SdlAudioCalls()->PauseAudioDevice(is.audio_dev, 1);
  EXPECT_TRUE(is.audio_pace_wall) << "the dummy driver is held to the wall clock";
  ASSERT_TRUE(player.WaitFor([&] { return is.audioq.nb_packets > 2; }));
  is.StreamPause();
  ASSERT_EQ(is.paused, 0);
  // No picture yet: silence, and nothing decoded, so the audio clock has not started.
  EXPECT_TRUE(is.audio_hold);
  EXPECT_TRUE(AllZero(player.RunAudioCallback(4096)));
  EXPECT_EQ(is.audio_clock.load(), 0.0);
  player.Allow();
  ASSERT_TRUE(player.WaitFor([&] { return !is.audio_hold; }));
  EXPECT_FALSE(AllZero(player.RunAudioCallback(4096)));
  EXPECT_GT(is.audio_clock, 0.0);
}

TEST_F(StreamPlaybackTest, PacedDeviceKeepsToTheWallClock) {
  TVideoState is(nullptr);
  is.audio_out_rate = 48000;
  is.audio_out_channels = 2;
  const std::int64_t bytesPerSec = 48000 * 4;
  const int buffer = 48000 * 4 / 100;  // 10 ms
  const auto steadyUs = [] {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  };
  const std::int64_t start = steadyUs();
  for (int i = 0; i < 20; ++i) {
    SCOPED_TRACE(i);
    // When this buffer is due by the count so far. A device on time goes on counting and hands
    // the buffer over no earlier; one more than 100 ms behind (a busy machine) counts afresh.
    const std::int64_t counted = is.audio_pace_bytes;
    const std::int64_t due = is.audio_pace_start + counted * 1000000 / bytesPerSec;
    const std::int64_t before = steadyUs();
    is.PaceAudioDevice(buffer);
    const std::int64_t after = steadyUs();
    if (i > 0 && is.audio_pace_bytes == counted + buffer) {
      EXPECT_LE(before - due, 100000) << "counting on behind the wall clock";
      EXPECT_GE(after, due) << "handed over early";
    } else {
      EXPECT_EQ(is.audio_pace_bytes, buffer);
      EXPECT_GE(is.audio_pace_start, before);
      EXPECT_LE(is.audio_pace_start, after);
      if (i > 0) {
        EXPECT_GT(after - due, 100000) << "counted afresh while on time";
      }
    }
  }
  // Twenty buffers handed over: the last one no earlier than 190 ms after the first.
  EXPECT_GE(steadyUs() - start, 190000);
}

TEST_F(StreamPlaybackTest, StreamChoiceAndAudioSwitch) {
  const String file = testmedia::WriteTwoAudioStreams(dir_.Path());
  {
    THarness player;
    player.Fwanted_stream[AVMEDIA_TYPE_AUDIO] = 1;
    ASSERT_TRUE(player.Open(file));
    EXPECT_EQ(player.State().audio_stream, 1);
    EXPECT_EQ(player.State().audio_out_rate, 22050);
  }
  THarness player;
  ASSERT_TRUE(player.Open(file));
  TVideoState& is = player.State();
  ASSERT_EQ(is.audio_stream, 0);

  struct Row {
    int type, index;
    const char* error;  // null: switched
  };
  const Row refused[] = {
      {AVMEDIA_TYPE_AUDIO, -1, "the stream index is not valid."},
      {AVMEDIA_TYPE_AUDIO, 2, "the stream index is not valid."},
      {AVMEDIA_TYPE_VIDEO, 1, "the current stream is not valid."},
      {AVMEDIA_TYPE_SUBTITLE, 1, "the stream type is not matched."},
  };
  for (const Row& row : refused) {
    player.FLastErrMsg.clear();
    EXPECT_FALSE(is.StreamSwitchChannel(row.type, row.index)) << row.type << " " << row.index;
    EXPECT_EQ(player.FLastErrMsg, row.error);
    EXPECT_EQ(is.audio_stream, 0);
  }
  EXPECT_TRUE(is.StreamSwitchChannel(AVMEDIA_TYPE_SUBTITLE, -1)) << "no subtitles stays no subtitles";

  // A stream that announces no sample rate is refused and the current one keeps playing.
  const int rate = is.ic->streams[1]->codecpar->sample_rate;
  is.ic->streams[1]->codecpar->sample_rate = 0;
  EXPECT_FALSE(is.StreamSwitchChannel(AVMEDIA_TYPE_AUDIO, 1));
  EXPECT_EQ(player.FLastErrMsg, "the audio stream is not invalid.");
  EXPECT_EQ(is.audio_stream, 0);
  is.ic->streams[1]->codecpar->sample_rate = rate;

  EXPECT_TRUE(is.StreamSwitchChannel(AVMEDIA_TYPE_AUDIO, 1));
  EXPECT_EQ(is.audio_stream, 1);
  EXPECT_EQ(is.audio_out_rate, 22050);
  EXPECT_EQ(is.audio_out_channels, 1);

  // An audio device that cannot open leaves the stream closed (its decoder freed, which the
  // leak checker sees).
  is.StreamComponentClose(1);
  is.ic->streams[0]->codecpar->sample_rate = 0;
  EXPECT_EQ(is.StreamComponentOpen(0), -1);
  EXPECT_EQ(is.audio_stream, -1);
  EXPECT_EQ(is.audio_codec, nullptr);
  const auto lines = log_.Lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const testing::TLogCapture::TLine& l) {
    return l.Level == llError && l.Text.rfind("SDL_OpenAudio() failed: ", 0) == 0;
  }));
}

TEST_F(StreamPlaybackTest, AudioDeviceThatCannotOpenLeavesTheVideoPlaying) {
  const String file = testmedia::WriteTestMedia(dir_.Path(), TTestMedia::AviMpeg4Mp3);
  // SDL's dummy driver has one output device at a time, and another user holds it: the demux
  // thread's device open is refused, also when asked once more.
  SDL_AudioSpec wanted{};
  wanted.freq = 8000;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  const pl::TSdlAudioDevice held =
      pl::OpenSdlAudioDevice(wanted, std::chrono::steady_clock::now() + std::chrono::milliseconds(pl::testkit::kWaitMs));
  ASSERT_NE(held.Id, 0u) << held.Error;
  struct TRelease {
    SDL_AudioDeviceID id;
    ~TRelease() { pl::SdlAudioCalls()->CloseAudioDevice(id); }
  } release{held.Id};
  THarness player;
  ASSERT_TRUE(player.Open(file)) << player.FLastErrMsg;
  TVideoState& is = player.State();
  EXPECT_EQ(is.audio_stream, -1);
  EXPECT_EQ(is.audio_codec, nullptr) << "the audio decoder is closed again";
  EXPECT_EQ(is.audio_dev, 0u);
  ASSERT_GE(is.video_stream, 0);
  EXPECT_TRUE(player.FLastErrMsg.empty()) << "logged, not stored";
  const auto lines = log_.Lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const testing::TLogCapture::TLine& l) {
    return l.Level == llError && l.Text == "SDL_OpenAudio() failed: Audio device already open";
  }));
  ASSERT_TRUE(player.WaitFor([&] { return player.Shown().size() >= 3; }));
}

TEST_F(StreamPlaybackTest, SubtitlesBitmapsQueuedWithAYUVPalettesTextsNot) {
  {
    const String file = testmedia::WriteBitmapSubtitleVideo(dir_.Path());
    THarness player(false);  // no refresh step: queued subtitles stay
    ASSERT_TRUE(player.Open(file));
    TVideoState& is = player.State();
    ASSERT_GE(is.subtitle_stream, 0);
    ASSERT_TRUE(player.WaitFor([&] { return is.subpq_size == 1; }));
    const TQueuedSubtitle& slot = is.subpq[is.subpq_rindex];
    EXPECT_EQ(slot.pts, 0.0);
    EXPECT_NEAR(slot.subtitle.end_display_time, testmedia::kCueMs, 15);  // DVD time units are ~11 ms
    ASSERT_EQ(slot.subtitle.num_rects, 1u);
    const AVSubtitleRect& rect = *slot.subtitle.rects[0];
    EXPECT_EQ(rect.w, testmedia::kCueWidth);
    EXPECT_EQ(rect.h, testmedia::kCueHeight);
    const auto* palette = reinterpret_cast<const std::uint32_t*>(rect.data[1]);
    const auto colour = [&](int x, int y) { return palette[rect.data[0][y * rect.linesize[0] + x]]; };
    EXPECT_EQ(colour(0, 0), 0xFFEB8080u) << "opaque white";
    EXPECT_EQ(colour(0, testmedia::kCueHeight - 1), 0xFF515AF0u) << "opaque red";
  }
  const String file = testmedia::WriteTestMedia(dir_.Path(), TTestMedia::MkvSrt);
  THarness player(false);
  ASSERT_TRUE(player.Open(file));
  TVideoState& is = player.State();
  ASSERT_GE(is.subtitle_stream, 0);
  // The whole file is read and both cues have left the queue for the decoder.
  ASSERT_TRUE(player.WaitFor([&] { return is.ErrorEOF == 1 && is.subtitleq.nb_packets == 0; }));
  EXPECT_EQ(is.subpq_size, 0) << "text subtitles are never queued";
}

TEST_F(StreamPlaybackTest, BrokenFilterChainEndsVideoAudioPlaysOnSeekStillReturns) {
  const String file = testmedia::WriteTestMedia(dir_.Path(), TTestMedia::AviMpeg4Mp3);
  THarness player;
  player.Fvfilters = "nosuchfilter";
  ASSERT_TRUE(player.Open(file));
  TVideoState& is = player.State();
  ASSERT_GE(is.video_stream, 0);
  ASSERT_TRUE(player.WaitFor([&] { return !is.video_thread_running; }));
  EXPECT_EQ(is.out_video_filter.load(), nullptr);
  EXPECT_FALSE(is.audio_hold) << "the sound waits for no picture";
  ASSERT_TRUE(player.WaitFor([&] { return is.audio_clock > 0.3; })) << "audio plays on";
  // No picture will ever come: a seek with wait returns once the demux thread has seeked.
  is.StreamSeek(0, 0, {}, true);
  EXPECT_EQ(is.seek_req.load(), 0);
  EXPECT_TRUE(player.Shown().empty());
}

}  // namespace
}  // namespace media::playertest
