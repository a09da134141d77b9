// The component end to end in a host window of the (offscreen) window layer: states and
// positions, pause, step and seek with CurrentFrame, the audio display, the frame hook, and
// stopping from a handler or by destruction.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "media/FFPlay/FFPlay.h"
#include "media/FFPlay/tests/HarnessLibraries.h"
#include "media/FFmpegLoader/FFmpegLoader.h"
#include "media/FFmpegLoader/FFmpegBinding.h"
#include "media/FFmpegLoader/SDLBinding.h"
#include "media/tests/FrameMedia.h"
#include "media/tests/PlayerMedia.h"
#include "media/tests/TestMedia.h"
#include "media/tests/TestWaits.h"
#include "platform/core/Exceptions.h"
#include "platform/sys/AudioThreads.h"
#include "platform/sys/Sound.h"
#include "platform/testkit/ChildProcess.h"
#include "platform/testkit/SoundServer.h"
#include "platform/testkit/StuckAudio.h"
#include "platform/testkit/TestFiles.h"
#include "platform/testkit/Testkit.h"

namespace media::playertest {
namespace {

using pl::HWND;

// The frame number a 24-bit bitmap shows (FrameMedia.h).
int BitmapFrameNumber(pl::TBitmap& bitmap) {
  if (bitmap.Width() == 0 || bitmap.Height() == 0) return -1;
  return testmedia::ReadFrameNumber(
      [&](int x, int y) {
        const auto* p = static_cast<const std::uint8_t*>(bitmap.ScanLine(y)) + 3 * x;
        return (p[0] + p[1] + p[2]) / 3;
      },
      bitmap.Width(), bitmap.Height());
}

// The picture the frame decoder gives for frame `number` of `file`, as a 24-bit bitmap.
std::unique_ptr<pl::TBitmap> DecodedFrame(const String& file, int number) {
  TAVProbe probe(nullptr);
  if (!probe.LoadFile(file)) throw pl::Exception(probe.LastErrMsg());
  for (int i = 0; i <= number; ++i)
    if (!probe.Decode()) throw pl::Exception(probe.LastErrMsg());
  auto bitmap = std::make_unique<pl::TBitmap>();
  if (!probe.CopyToBitmap(bitmap.get())) throw pl::Exception(probe.LastErrMsg());
  return bitmap;
}

// The largest difference of one colour byte between two 24-bit bitmaps of the same size.
int MaxDifference(pl::TBitmap& a, pl::TBitmap& b) {
  int worst = 0;
  for (int y = 0; y < a.Height(); ++y) {
    const auto* pa = static_cast<const std::uint8_t*>(a.ScanLine(y));
    const auto* pb = static_cast<const std::uint8_t*>(b.ScanLine(y));
    for (int x = 0; x < 3 * a.Width(); ++x) worst = std::max(worst, std::abs(pa[x] - pb[x]));
  }
  return worst;
}

class PlayerTest : public pl::testkit::WindowTest {
 protected:
  void SetUp() override {
    pl::testkit::WindowTest::SetUp();
    ASSERT_TRUE(dir_.Ok());
    LoadPlayerLibraries();
    proc_ = pl::MakeWndProc(pl::DefWindowProc);
    pl::WNDCLASS wc;
    wc.lpfnWndProc = proc_;
    wc.hbrBackground = pl::CreateSolidBrush(pl::RGB(0, 128, 255));  // no black, no white
    wc.lpszClassName = "PlayerHost";
    pl::RegisterClass(wc);
    host_ = pl::CreateWindowEx(0, "PlayerHost", "", pl::WS_POPUP | pl::WS_VISIBLE, 0, 0, 320, 128,
                               {}, 0, nullptr);
    ASSERT_TRUE(host_);
    MakePlayer();
  }
  // A new player, its states and positions recorded.
  void MakePlayer() {
    player_ = std::make_unique<TFFPlayer>(nullptr);
    player_->SetOnState([this](pl::TObject*, TPlayState s) {
      EXPECT_EQ(pl::IsMainThread(), player_->TriggerEventInMainThread());
      std::lock_guard lock(mutex_);
      states_.push_back(s);
    });
    player_->SetOnPosition([this](pl::TObject*, std::int64_t p) {
      std::lock_guard lock(mutex_);
      positions_.push_back(p);
    });
  }
  void TearDown() override {
    player_.reset();
    // The player's devices close on audio threads, joined here as at the program's end.
    pl::WaitAudioThreads(std::chrono::milliseconds(testmedia::kWaitLimitMs));
    pl::testkit::DestroyAllWindows();
    pl::UnregisterClass("PlayerHost");
    pl::FreeWndProc(proc_);
    pl::testkit::WindowTest::TearDown();
  }

  // Pumps the main thread until `done` holds; false after the limit (a broken playback).
  static bool PumpUntil(const std::function<bool()>& done, int limitMs = testmedia::kWaitLimitMs) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (!done()) {
      if (std::chrono::steady_clock::now() > limit) return false;
      pl::ProcessMessages();
      pl::Sleep(2);
    }
    return true;
  }
  std::vector<TPlayState> States() {
    std::lock_guard lock(mutex_);
    return states_;
  }
  std::vector<std::int64_t> Positions() {
    std::lock_guard lock(mutex_);
    return positions_;
  }
  // Forgets the states and positions reported so far.
  void ForgetReports() {
    std::lock_guard lock(mutex_);
    states_.clear();
    positions_.clear();
  }
  // Positions as text, for a failure's message.
  static std::string Listed(const std::vector<std::int64_t>& APositions) {
    std::string list;
    for (std::int64_t p : APositions) list += " " + std::to_string(p);
    return list;
  }
  bool HasState(TPlayState s) {
    const auto v = States();
    return std::find(v.begin(), v.end(), s) != v.end();
  }
  // The playback has reported a position past `us`.
  bool PlayedPast(std::int64_t us) {
    const std::vector<std::int64_t> v = Positions();
    return !v.empty() && v.back() > us;
  }
  // A quarter second of mono tone, as the program's "sounds/cam.wav" (the snapshot's shutter).
  String ShutterSound() {
    testmedia::TTestMediaParams params;
    params.Channels = 1;
    params.Seconds = 0.25;
    return testmedia::WriteTestMedia(dir_.Path(), testmedia::TTestMedia::Wav, params, "shutter.wav");
  }
  // An MP3 of 20 s: it plays on while a test stops the sound's output.
  String LongSound(const char* name = "long.mp3") {
    testmedia::TTestMediaParams params;
    params.Seconds = 20;
    return testmedia::WriteTestMedia(dir_.Path(), testmedia::TTestMedia::Mp3, params, name);
  }
  String FrameVideo(int frames, int width = 160, int height = 64) {
    testmedia::TFrameVideoParams params;
    params.Frames = frames;
    params.Width = width;
    params.Height = height;
    return testmedia::WriteFrameNumberVideo(dir_.Path(), params);
  }
  // How many host pixels have exactly this colour (0xRRGGBB).
  int CountHostPixels(std::int64_t colour) {
    int n = 0;
    for (int y = 0; y < 128; y += 2)
      for (int x = 0; x < 320; x += 2) n += pl::testkit::GrabPixel(host_, x, y) == colour;
    return n;
  }

  pl::testkit::TempDir dir_{"player"};
  pl::WNDPROC proc_;
  HWND host_;
  std::unique_ptr<TFFPlayer> player_;
  std::mutex mutex_;
  std::vector<TPlayState> states_;
  std::vector<std::int64_t> positions_;
};

TEST_F(PlayerTest, WithoutAPlayback) {
  EXPECT_EQ(player_->Version(), "2.3");
  EXPECT_TRUE(player_->Paused());
  EXPECT_EQ(player_->VideoStreamIndex(), -1);
  std::int64_t pts = 0;
  pl::TBitmap* frame = player_->CurrentFrame(pts);
  EXPECT_EQ(frame->Width(), 0);
  EXPECT_EQ(frame->Height(), 0);
  EXPECT_EQ(pts, -1);
  player_->Pause();
  player_->Seek(1000000);
  player_->Stop(true);
  EXPECT_TRUE(States().empty());

  try {
    player_->SetFormat("nosuch");
    FAIL() << "no exception";
  } catch (const pl::Exception& e) {
    EXPECT_STREQ(e.what(), "Unknown input format: nosuch");
  }
  player_->SetFormat("avi");
  EXPECT_EQ(player_->Format(), "avi");

  const String missing = dir_.Path("missing.avi");
  player_->SetFormat("");
  EXPECT_FALSE(player_->Open(missing, host_));
  EXPECT_EQ(player_->LastErrMsg(), missing + ": No such file or directory");
  EXPECT_TRUE(States().empty());
  EXPECT_EQ(pl::WNDPROC(pl::GetWindowLongPtr(host_, pl::GWLP_WNDPROC)), proc_)
      << "a failed open leaves the host's procedure";
}

TEST_F(PlayerTest, PlaysToTheEndIntoTheHostAndStops) {
  const String file = FrameVideo(25);
  int openedWidth = 0;
  player_->SetOnFileOpen([&](pl::TObject*, std::int64_t duration, int w, int h, int& sw, int& sh) {
    EXPECT_EQ(duration, 1000000);
    EXPECT_EQ(w, 160);
    EXPECT_EQ(h, 64);
    EXPECT_EQ(sw, 0);
    EXPECT_EQ(sh, 0);
    openedWidth = w;
  });
  ASSERT_TRUE(player_->Open(file, host_)) << player_->LastErrMsg();
  EXPECT_EQ(openedWidth, 160);
  EXPECT_EQ(player_->ScreenWidth(), 320) << "the host's client size";
  EXPECT_EQ(player_->ScreenHeight(), 128);
  ASSERT_TRUE(PumpUntil([&] { return HasState(psEnd); }));
  ASSERT_TRUE(PumpUntil([&] { return !Positions().empty() && Positions().back() == 1000000; }));

  const auto positions = Positions();
  for (std::size_t i = 1; i < positions.size(); ++i) {
    EXPECT_GT(positions[i], positions[i - 1]);
    if (i + 1 < positions.size()) {  // the end is reported however close the last report was
      EXPECT_GT(positions[i] - positions[i - 1], 10000) << "steps of at most 10 ms are not reported";
    }
  }
  // The last picture fills the host's height, centred (160 x 64 in 320 x 128), its bars drawn
  // (on a loaded machine it may show a moment after the end is reported).
  EXPECT_TRUE(PumpUntil([&] {
    return BitmapFrameNumber(*player_->CurrentFrame()) == 24 && pl::testkit::GrabPixel(host_, 0, 0) == 0x000000;
  })) << "frame " << BitmapFrameNumber(*player_->CurrentFrame());
  EXPECT_GT(CountHostPixels(0xFFFFFF) + CountHostPixels(0xFEFEFE) + CountHostPixels(0xFDFDFD), 0);
  EXPECT_EQ(CountHostPixels(0x0080FF), 0) << "the host's background is covered";

  player_->Stop(true);
  EXPECT_EQ(States(), (std::vector<TPlayState>{psPlay, psEnd, psStop}));
  EXPECT_EQ(pl::WNDPROC(pl::GetWindowLongPtr(host_, pl::GWLP_WNDPROC)), proc_);
  EXPECT_FALSE(player_->Open(dir_.Path("gone.avi"), host_));
}

TEST_F(PlayerTest, TheEndIsReportedOnceTheLastPictureLeftTheQueue) {
  // The decoder has given its last picture and the input is read to its end, but a picture is
  // still queued: the end (and its position) waits for it, or the end's position would precede
  // that picture's.
  player_->SetOnState(nullptr);
  player_->SetOnPosition(nullptr);
  TVideoState is(player_.get());
  is.video_stream = 0;
  is.video_thread_running = true;
  is.Duration = 1000000;
  is.ReachEOF = 1;
  is.video_drained = 1;
  is.paused = 1;
  is.video_current_pts = 0.92;
  is.pictq_size = 1;
  player_->FVideoState = &is;
  player_->UpdatePosition();
  EXPECT_EQ(is.EventEOF, 0) << "the end is raised before the last picture shows";
  is.pictq_size = 0;
  is.video_current_pts = 0.96;
  player_->UpdatePosition();
  EXPECT_EQ(is.EventEOF, 1);
  player_->FVideoState = nullptr;
}

TEST_F(PlayerTest, PositionsNeverGoBackUntilASeek) {
  // A machine too slow for the pictures: the picture clock runs on from the picture on screen
  // while the next one is late. The position goes no further than the next picture's time, and a
  // measurement that comes out earlier than the last one (a late picture, a clock read a moment
  // late) leaves the position standing, also after the end; only a seek takes it back.
  ASSERT_TRUE(player_->Open(FrameVideo(2), host_, true)) << player_->LastErrMsg();
  player_->Stop(true);  // its event thread stays and delivers the positions of the state below
  std::int64_t now = 100000000;
  TVideoState is(player_.get());
  is.TimeSource = [&now] { return now; };
  is.video_stream = 0;
  is.video_thread_running = true;
  is.video_frame_duration = 0.04;
  is.Duration = 1000000;
  is.videoq.Init();
  is.videoq.PutEnd(0);  // packets wait for the decoder: pictures are on their way
  player_->FVideoState = &is;
  struct Step {
    const char* what;
    double shown;           // the picture the refresh step shows now; < 0: none
    std::int64_t later;     // then the clock moves on by this many microseconds
    bool drained, seek;
    std::int64_t measured;  // CurrentPTS afterwards
    std::int64_t reported;  // the position reported, -1 none
  };
  const Step steps[] = {
      {"a picture shows", 0.40, 0, false, false, 400000, 400000},
      {"the next is half a second late", -1, 500000, false, false, 440000, 440000},
      {"it shows", 0.44, 0, false, false, 440000, -1},
      {"the clock runs on", -1, 20000, false, false, 460000, 460000},
      {"the last picture, late too", 0.96, 0, true, false, 960000, 960000},
      {"the clock runs on to the end", -1, 200000, true, false, 1160000, 1000000},
      {"measured earlier than the end", 0.90, 0, true, false, 1160000, -1},
      {"a seek back", 0.20, 0, true, true, 200000, 200000},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.seek) ++player_->FSeekSerial;
    if (step.shown >= 0) {
      is.video_current_pts = step.shown;
      is.video_current_pts_drift = step.shown - static_cast<double>(now) / 1000000.0;
    }
    now += step.later;
    is.video_drained = step.drained;
    const std::size_t before = Positions().size();
    player_->UpdatePosition();
    EXPECT_EQ(player_->CurrentPTS(), step.measured);
    if (step.reported >= 0) {
      ASSERT_TRUE(PumpUntil([&] { return Positions().size() > before; }));
      EXPECT_EQ(Positions().back(), step.reported) << Listed(Positions());
    } else {
      PumpUntil([] { return false; }, 50);
      EXPECT_EQ(Positions().size(), before) << Listed(Positions());
    }
  }
  player_->FVideoState = nullptr;
}

// Drops every event posted for one playback, counting those posted on the main thread (Stop's
// and WaitForStop's quit requests): a playback that never answers.
struct TDeafPlayback {
  void* state = nullptr;
  std::atomic<int> mainThreadPosts{0};
  static int Filter(void* self, SDL_Event* event) {
    auto* deaf = static_cast<TDeafPlayback*>(self);
    if (event->type < SDL_USEREVENT || event->user.data1 != deaf->state) return 1;
    if (pl::IsMainThread()) ++deaf->mainThreadPosts;
    return 0;
  }
};

TEST_F(PlayerTest, StopEndsAPlaybackThatNeverAnswersAfterItsRounds) {
  const String file = FrameVideo(25);
  // The rounds WaitForStop re-posts the quit request before it ends the playback itself: ten
  // while the demux thread is inside a read, twenty otherwise.
  struct Case {
    int reading;
    int posts;  // Stop's own request and one per round before the last
  };
  for (const Case& c : {Case{0, 20}, Case{1, 10}}) {
    SCOPED_TRACE(c.reading);
    {
      std::lock_guard lock(mutex_);
      states_.clear();
    }
    ASSERT_TRUE(player_->Open(file, host_)) << player_->LastErrMsg();
    ASSERT_TRUE(PumpUntil([&] { return HasState(psEnd); }));  // the demux thread reads no more
    TVideoState* is = player_->FVideoState;
    ASSERT_NE(is, nullptr);
    is->Reading = c.reading;
    TDeafPlayback deaf;
    deaf.state = is;
    ff::SDL_SetEventFilter(&TDeafPlayback::Filter, &deaf);
    player_->Stop(true);
    ff::SDL_SetEventFilter(nullptr, nullptr);
    EXPECT_EQ(deaf.mainThreadPosts, c.posts);
    EXPECT_EQ(player_->FVideoState.load(), nullptr);
    EXPECT_EQ(States(), (std::vector<TPlayState>{psPlay, psEnd, psStop}));
    EXPECT_EQ(pl::WNDPROC(pl::GetWindowLongPtr(host_, pl::GWLP_WNDPROC)), proc_);
  }
}

TEST_F(PlayerTest, OpenPausedStepSeekAndCurrentFrame) {
  const String file = FrameVideo(50);
  player_->set_framedrop(0);  // every picture, however late, so each step shows the next frame
  ASSERT_TRUE(player_->Open(file, host_, true)) << player_->LastErrMsg();
  ASSERT_TRUE(PumpUntil([&] { return HasState(psPause); }));
  EXPECT_EQ(States(), (std::vector<TPlayState>{psPlay, psPause}));
  EXPECT_TRUE(player_->Paused());
  // Opened paused, the two pictures queued are shown when due; the display then holds.
  ASSERT_TRUE(PumpUntil([&] { return BitmapFrameNumber(*player_->CurrentFrame()) == 1; }));
  pl::Sleep(100);
  pl::ProcessMessages();
  EXPECT_EQ(BitmapFrameNumber(*player_->CurrentFrame()), 1);

  // Each step shows exactly the next picture; only the first step raises psStep.
  for (int expected : {2, 3}) {
    player_->StepToNextFrame();
    ASSERT_TRUE(PumpUntil([&] { return BitmapFrameNumber(*player_->CurrentFrame()) == expected; }));
  }
  std::int64_t pts = -1;
  pl::TBitmap* frame = player_->CurrentFrame(pts);
  EXPECT_EQ(pts, 120000);
  auto decoded = DecodedFrame(file, 3);
  ASSERT_EQ(frame->Width(), decoded->Width());
  ASSERT_EQ(frame->Height(), decoded->Height());
  EXPECT_LE(MaxDifference(*frame, *decoded), 4) << "the frame decoder's picture";

  // A seek while paused (a step leaves the player paused) shows the new picture.
  player_->Seek(1200000, TSeekFlags{sfAny}, true);
  ASSERT_TRUE(PumpUntil([&] { return BitmapFrameNumber(*player_->CurrentFrame()) == 30; }));
  EXPECT_TRUE(player_->Paused());

  // Resized while paused, the host shows that picture again (30: bar 0 black, bar 1 bright),
  // now 320 x 128 at y = 16 in 320 x 160.
  pl::SetWindowPos(host_, {}, 0, 0, 320, 160, pl::SWP_NOMOVE | pl::SWP_NOZORDER);
  const auto bright = [&](int x, int y) {
    const std::int64_t c = pl::testkit::GrabPixel(host_, x, y);
    return c >= 0 && (c & 0xFF) > 128;
  };
  ASSERT_TRUE(PumpUntil([&] { return bright(50, 140); }));
  EXPECT_EQ(pl::testkit::GrabPixel(host_, 10, 140), 0);
  EXPECT_EQ(pl::testkit::GrabPixel(host_, 50, 150), 0) << "below the picture";

  player_->Pause();  // paused already: nothing
  player_->Resume();
  player_->Resume();  // running already: nothing
  ASSERT_TRUE(PumpUntil([&] { return HasState(psResume); }));
  EXPECT_EQ(States(), (std::vector<TPlayState>{psPlay, psPause, psStep, psResume}));
  player_->TogglePause();
  ASSERT_TRUE(PumpUntil([&] { return States().back() == psPause; }));
  EXPECT_TRUE(player_->Paused());
}

// A seek forward to a point past a key frame (as the preview's seek bar asks for it, without
// waiting): after the call no position of the old place comes, neither one measured before the
// call nor the clock running on until the seek's first picture; the next one is the key frame's.
TEST_F(PlayerTest, NoPositionOfTheOldPlaceAfterASeek) {
  testmedia::TFrameVideoParams params;
  params.Frames = 200;  // 8 s at 25 fps
  params.Gop = 100;     // key frames at 0 and 4 s
  const String file = testmedia::WriteFrameNumberVideo(dir_.Path(), params);
  ASSERT_TRUE(player_->Open(file, host_, false)) << player_->LastErrMsg();
  ASSERT_TRUE(PumpUntil([&] { return PlayedPast(400000); }))
      << Listed(Positions());
  const std::size_t before = Positions().size();
  player_->Seek(5200000, {}, false);
  ASSERT_TRUE(PumpUntil([&] { return Positions().back() >= 4000000; })) << Listed(Positions());
  const std::vector<std::int64_t> all = Positions();
  const std::vector<std::int64_t> after(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
  ASSERT_FALSE(after.empty());
  EXPECT_GE(*std::min_element(after.begin(), after.end()), 3960000) << "after the seek:" << Listed(after);
  EXPECT_LT(after.front(), 4500000) << "the play goes on from the key frame at 4 s:" << Listed(after);
}

TEST_F(PlayerTest, RewoundAtTheEndAndPausedItShowsTheStartAndPlaysFromIt) {
  // At the end the state handler rewinds without waiting and pauses, in either order, as a
  // preview does: a picture of the start shows, its position is reported, and the next play
  // starts there. Paused first, the seek shows exactly the first picture; playing, the pause
  // lands once the first new picture is queued, so those queued until it lands (the queue's two
  // and the one waiting for room) may follow it. An H.264 transport stream whose only key
  // picture is its first, decoded before the first picture's time (B-frames) and so before the
  // file's start, with sound past its pictures: the rewind still lands before that key picture.
  // MPEG-2 program streams with a key picture every 15 at 10 a second and MP2 sound: the first
  // key picture is decoded 0.1 s before it shows, before the start (the sound's, 11 ms ahead of
  // it); the rewind lands before it, not on the next one. Pictures of 720 x 576 start a packet of
  // their own, each with its times, so the input's seek to the start lands on the second picture
  // (decoded when the first shows); small ones share packets and times. Cut by copying packets
  // from the second key picture: that one has no pts and the B-frames after it refer to a picture
  // left out; no packet carries a time before the next key picture, so the input's seek lands
  // there. H.264 with B-frames in MP4, and a sound file (no picture: its position).
  const String frames = FrameVideo(25);  // 1 s, video only
  testmedia::TTestMediaParams params;
  params.Seconds = 1;
  const String withSound = testmedia::WriteTestMedia(dir_.Path(), testmedia::TTestMedia::AviMpeg4Mp3, params);
  testmedia::TFrameVideoParams oneKey;
  oneKey.Frames = 25;
  oneKey.Gop = 250;
  oneKey.Codec = "libx264";
  oneKey.BFrames = 2;
  const String oneKeyTs = testmedia::WriteFrameNumberVideoWithTone(dir_.Path(), oneKey, 1.3, "mpegts", "onekey.ts");
  const auto gop15 = [](int frames, int width, int height, int bFrames) {
    return testmedia::TFrameVideoParams{.Frames = frames, .Gop = 15, .Width = width, .Height = height,
                                        .FrameRate = 10, .Codec = "mpeg2video", .BFrames = bFrames};
  };
  // Key pictures at 0 and 1.5 s.
  const String smallPs = testmedia::WriteFrameNumberVideoWithTone(dir_.Path(), gop15(20, 160, 64, 0), 2, "mpeg", "small.mpg");
  const String vob = testmedia::WriteFrameNumberVideoWithTone(dir_.Path(), gop15(20, 720, 576, 0), 2, "vob", "vob.mpg");
  const String mpeg = testmedia::WriteFrameNumberVideoWithTone(dir_.Path(), gop15(20, 720, 576, 0), 2, "mpeg", "mpeg.mpg");
  // Pictures 15 to 34: key pictures 15 and 30; the sound from 0.7 s before picture 15 is decoded.
  const String cutBase = testmedia::WriteFrameNumberVideoWithTone(dir_.Path(), gop15(35, 160, 64, 2), 3.5, "mpeg", "base.mpg");
  const String cut = testmedia::WriteCopiedCut(dir_.Path(), cutBase, 1, 0.7, "mpeg", "cut.mpg");
  testmedia::TFrameVideoParams bFrames;
  bFrames.Frames = 25;
  bFrames.Codec = "libx264";
  bFrames.BFrames = 2;
  const String mp4 = testmedia::WriteFrameNumberVideoWithTone(dir_.Path(), bFrames, 1, "mp4", "bframes.mp4");
  const String sound = testmedia::WriteTestMedia(dir_.Path(), testmedia::TTestMedia::Mp3, params);
  struct Case {
    const char* what;
    const String& file;
    bool pauseFirst;
    std::int64_t latest;   // the latest position that may show after the rewind
    std::int64_t frameUs;  // the pictures' duration when their numbers follow their times, else 0
    int first = 0;         // the number the first picture shows, -1 none
    std::int64_t next = 700000;  // the latest position at which the next play shows a picture
    // The position is the sound's, which plays on from the start until the pause lands, for as
    // long as a busy machine takes: the rewind's report only shows that the play went back.
    bool soundPlaysOn = false;
  };
  for (const Case c : {Case{"seek, then pause", frames, false, 120000, 40000},
                       Case{"pause, then seek", frames, true, 0, 40000},
                       Case{"with sound: seek, then pause", withSound, false, 120000, 0, -1, 700000, true},
                       Case{"with sound: pause, then seek", withSound, true, 0, 0, -1},
                       Case{"one key picture: seek, then pause", oneKeyTs, false, 120000, 40000},
                       // Its first picture comes 11 ms after the start (the sound's).
                       Case{"one key picture: pause, then seek", oneKeyTs, true, 39999, 40000},
                       // Pictures at 10 a second, the first 11 ms after the start.
                       Case{"small pictures: seek, then pause", smallPs, false, 399999, 100000},
                       Case{"small pictures: pause, then seek", smallPs, true, 99999, 100000},
                       Case{"vob: seek, then pause", vob, false, 399999, 100000},
                       Case{"vob: pause, then seek", vob, true, 99999, 100000},
                       Case{"mpeg: seek, then pause", mpeg, false, 399999, 100000},
                       Case{"mpeg: pause, then seek", mpeg, true, 99999, 100000},
                       // Picture 15 without a time shows at the start, picture 16 0.3 s after it
                       // is decoded, 1.1 s after the start.
                       Case{"cut: seek, then pause", cut, false, 1300000, 0, 15, 1300000},
                       Case{"cut: pause, then seek", cut, true, 0, 0, 15, 1300000},
                       Case{"MP4 with B-frames: seek, then pause", mp4, false, 120000, 40000},
                       Case{"sound only: seek, then pause", sound, false, 120000, 0, -1, 700000, true}}) {
    SCOPED_TRACE(c.what);
    std::size_t from = 0;  // the positions reported before the end, then before the next play
    int ends = 0;          // the plays that reached their end
    // A play runs: its end has not come yet. Without pictures the end is raised at every refresh
    // step until the rewind has left it, so only the first one ends a play.
    bool playing = false;
    ForgetReports();
    player_->SetOnState([&](pl::TObject*, TPlayState s) {
      {
        std::lock_guard lock(mutex_);
        states_.push_back(s);
        if (s == psPlay || s == psResume) playing = true;
        if (s != psEnd || !playing) return;
        playing = false;
        from = positions_.size();
      }
      if (++ends > 1) return;
      if (c.pauseFirst) player_->Pause();
      player_->Seek(0, TSeekFlags{sfAny}, false);
      if (!c.pauseFirst) player_->Pause();
    });
    const auto reported = [&](std::int64_t low, std::int64_t high) {
      std::lock_guard lock(mutex_);
      for (std::size_t i = from; i < positions_.size(); ++i)
        if (positions_[i] >= low && positions_[i] <= high) return true;
      return false;
    };
    ASSERT_TRUE(player_->Open(c.file, host_)) << player_->LastErrMsg();
    ASSERT_TRUE(PumpUntil([&] { return ends == 1 && HasState(psPause); }));
    EXPECT_TRUE(player_->Paused());
    const std::int64_t reportLatest = c.soundPlaysOn && from > 0 ? Positions().at(from - 1) - 1 : c.latest;
    ASSERT_TRUE(PumpUntil([&] { return reported(0, reportLatest); }))
        << "the rewind reports its position; last " << Positions().back();
    std::int64_t shownAt = -1;
    const bool pictures = &c.file != &sound;
    ASSERT_TRUE(!pictures || PumpUntil([&] {
      player_->CurrentFrame(shownAt);
      return shownAt >= 0 && shownAt <= c.latest;
    })) << "a picture of the start shows; now " << shownAt;
    if (c.first >= 0) {  // picture and time read together: later ones may follow meanwhile
      std::int64_t pts = -1;
      const int shown = BitmapFrameNumber(*player_->CurrentFrame(pts));
      EXPECT_GE(shown, c.first);
      EXPECT_LE(shown, c.first + (c.pauseFirst ? 0 : 3));
      if (c.frameUs > 0) EXPECT_EQ(shown, pts / c.frameUs);
    }
    EXPECT_EQ(ends, 1);

    std::size_t resumed = 0;  // the positions reported before the next play
    {
      std::lock_guard lock(mutex_);
      resumed = positions_.size();
    }
    player_->Resume();
    ASSERT_TRUE(PumpUntil([&] { return ends == 2; })) << "the next play did not end";
    // It started well before the end: a busy machine may drop late pictures, and with them
    // their reports, anywhere on the way.
    std::vector<std::int64_t> next = Positions();
    next.erase(next.begin(), next.begin() + static_cast<std::ptrdiff_t>(resumed));
    const auto nextReported = [&](std::int64_t low, std::int64_t high) {
      return std::any_of(next.begin(), next.end(), [&](std::int64_t p) { return p >= low && p <= high; });
    };
    EXPECT_TRUE(nextReported(1, c.next)) << "played from the start; reported" << Listed(next);
    player_->Stop(true);
  }
}

TEST_F(PlayerTest, ASoundFileRewoundAtEachOfItsEndsReportsItsStart) {
  // A sound-only MPEG program stream played to its end again and again, rewound at each end as
  // the preview does (the seek to the start without waiting, then the pause) or the other way
  // round: every rewind reports the start. The sound clock tells the end until the demux thread
  // has carried the seek out (it looks every 10 ms); a refresh step that measures it meanwhile
  // must not hold the start back. The playback's own refresh steps meet that moment now and then
  // (on a busy machine); in the last case the main thread measures right after each request, as a
  // refresh step would, so every round meets it.
  const String tone = testmedia::WriteTone(dir_.Path(), 0.5, "vob", "tone.mpg");
  struct Case {
    const char* what;
    bool pauseFirst;
    bool measureAtOnce;
    int rounds;
  };
  for (const Case c : {Case{"seek, then pause", false, false, 20}, Case{"pause, then seek", true, false, 3},
                       Case{"seek, a measurement, then pause", false, true, 3}}) {
    SCOPED_TRACE(c.what);
    std::atomic<int> rewinds{0};
    std::atomic<int> allowed{1};  // the rounds begun
    int measuredBefore = 0;       // measurements made while the seek was still to be carried out
    std::size_t from = 0;         // the positions reported before this round's rewind
    ForgetReports();
    player_->SetOnState([&](pl::TObject*, TPlayState s) {
      {
        std::lock_guard lock(mutex_);
        states_.push_back(s);
        // Once per end: an end raised again before the rewind cleared it finds the round's
        // rewind made, or the position moved back.
        if (s != psEnd || rewinds == allowed || positions_.empty() || positions_.back() < 250000) return;
        from = positions_.size();
        ++rewinds;
      }
      if (c.pauseFirst) player_->Pause();
      player_->Seek(0, TSeekFlags{sfAny}, false);
      if (c.measureAtOnce) {
        player_->UpdatePosition();
        if (player_->FSeekEvent.WaitFor(0) != pl::wrSignaled) ++measuredBefore;
      }
      if (!c.pauseFirst) player_->Pause();
    });
    const auto reportedStart = [&] {
      std::lock_guard lock(mutex_);
      for (std::size_t i = from; i < positions_.size(); ++i)
        if (positions_[i] >= 0 && positions_[i] <= 100000) return true;
      return false;
    };
    ASSERT_TRUE(player_->Open(tone, host_)) << player_->LastErrMsg();
    for (int round = 1; round <= c.rounds; ++round) {
      SCOPED_TRACE(round);
      ASSERT_TRUE(PumpUntil([&] { return rewinds == round && player_->Paused(); })) << "no end";
      ASSERT_TRUE(PumpUntil(reportedStart)) << "the rewind reports the start; reported" << [&] {
        std::lock_guard lock(mutex_);
        return Listed({positions_.begin() + static_cast<std::ptrdiff_t>(from), positions_.end()});
      }();
      ++allowed;
      player_->Resume();
    }
    player_->Stop(true);
    if (c.measureAtOnce) EXPECT_GT(measuredBefore, 0) << "no measurement came before a seek was carried out";
  }
}

TEST_F(PlayerTest, AFirstKeyPictureSecondsAfterTheSoundShowsWhenTheSoundReachesIt) {
  // Transport and program streams cut after their first key picture, as recordings are cut:
  // H.264 or MPEG-2 pictures that refer to the one left out (none of them decodes), the sound from
  // the start, the next key picture seconds later; or cut by copying packets from a key picture
  // on, with the sound from 2 s before it. Opened paused and played as the preview does: the sound
  // plays from the start and the position (the sound's clock until a picture shows) moves with
  // it; no picture shows before the key picture's time, and that one shows when the sound reaches
  // it (or when the sound ends, short of it). At the end the preview's rewind goes back to the
  // start, where there is no picture yet, and the next play starts there (a program stream's seek
  // by the pictures' times lands on its first timed picture, past the sound before it). At 8.8 s
  // the key picture lies past what the input's probe reads, so the stream does not tell the
  // pictures' size before it; at 2.8 s it does.
  struct Case {
    const char* what;
    const char* codec;
    const char* muxer;
    const char* name;
    int frames;
    int key;       // the number of the first key picture; picture 1 shows at the start
    double sound;  // seconds
    double cutLead = -1;  // a copied cut from picture `key` on with this much sound before it
  };
  for (const Case c :
       {Case{"key picture at 8.8 s", "libx264", "mpegts", "key9.ts", 47, 45, 9.4},
        Case{"key picture at 2.8 s", "libx264", "mpegts", "key3.ts", 20, 15, 4},
        Case{"program stream, key picture at 2.8 s", "mpeg2video", "mpeg", "key3.mpg", 20, 15, 4},
        Case{"program stream copied from a key picture, 2 s of sound before it", "mpeg2video", "mpeg",
             "copied.mpg", 25, 15, 5, 2.0},
        Case{"the sound ends at 2 s, the key picture at 2.8 s", "libx264", "mpegts", "short.ts", 20, 15, 2}}) {
    SCOPED_TRACE(c.what);
    testmedia::TFrameVideoParams video;
    video.Frames = c.frames;
    video.Gop = c.key;
    video.FrameRate = 5;
    video.Codec = c.codec;
    if (c.cutLead >= 0) {  // pictures in packets of their own, each with its times
      video.Width = 720;
      video.Height = 576;
    }
    video.KeyFrames = c.cutLead < 0 ? testmedia::TKeyFrames::FirstKeyDropped : testmedia::TKeyFrames::Normal;
    String file = testmedia::WriteFrameNumberVideoWithTone(dir_.Path(), video, c.sound, c.muxer,
                                                           String(c.cutLead < 0 ? "" : "base_") + c.name);
    if (c.cutLead >= 0)
      file = testmedia::WriteCopiedCut(dir_.Path(), file, 1, c.cutLead, c.muxer, c.name, true);
    // From picture 1, or from the cut's sound (which starts up to one sound frame after its times).
    const std::int64_t keyAt =
        c.cutLead < 0 ? (c.key - 1) * 200000 : std::llround(c.cutLead * 1000000) - 30000;
    ForgetReports();
    ASSERT_TRUE(player_->Open(file, host_, true)) << player_->LastErrMsg();
    ASSERT_TRUE(PumpUntil([&] { return !Positions().empty(); }));
    player_->Resume();

    const auto moved = [&](std::int64_t at) {
      return HasState(psEnd) || (!Positions().empty() && Positions().back() >= at);
    };
    ASSERT_TRUE(PumpUntil([&] { return moved(500000); }));
    std::vector<std::int64_t> before = Positions();
    EXPECT_TRUE(std::any_of(before.begin(), before.end(), [](std::int64_t p) { return p > 0 && p < 500000; }))
        << "the position moves from the start; reported" << Listed(before);
    ASSERT_GE(before.back(), 500000) << "the sound plays on; reported" << Listed(before);
    ASSERT_LT(before.back(), keyAt) << "the key picture's time came at once";
    // Black (or nothing) reads as number 0 or none: the file has no picture 0.
    std::int64_t pts = 0;
    int number = BitmapFrameNumber(*player_->CurrentFrame(pts));
    EXPECT_LE(number, 0) << "a picture shows before its time";

    ASSERT_TRUE(PumpUntil([&] {
      number = BitmapFrameNumber(*player_->CurrentFrame(pts));
      return number > 0 || HasState(psEnd);
    })) << "neither a picture nor the end came";
    before = Positions();
    ASSERT_GT(number, 0) << "no picture came; " << before.size() << " positions, the last " << before.back();
    // The first picture the main thread sees: the key picture, or one just after it.
    EXPECT_GE(number, c.key);
    EXPECT_LE(number, c.key + 2);
    EXPECT_GE(pts, keyAt);
    EXPECT_LE(pts, keyAt + 500000);
    // The position followed the sound up to the picture's time (or the sound's end), and not
    // past it.
    EXPECT_TRUE(std::any_of(before.begin(), before.end(),
                            [&](std::int64_t p) { return p >= keyAt - 1000000 && p < keyAt; }))
        << Listed(before);
    EXPECT_LE(*std::max_element(before.begin(), before.end()), pts + 500000) << Listed(before);

    // At the end the preview rewinds and pauses: the start again, without a picture. Paused
    // first, the rewind lands at the start itself (seek first, the sound would play on from the
    // start until the pause lands, for as long as a busy machine takes).
    ASSERT_TRUE(PumpUntil([&] { return HasState(psEnd); }));
    const std::size_t ended = Positions().size();
    player_->Pause();
    player_->Seek(0, TSeekFlags{sfAny}, false);
    ASSERT_TRUE(PumpUntil([&] {
      const std::vector<std::int64_t> v = Positions();
      return std::any_of(v.begin() + static_cast<std::ptrdiff_t>(ended), v.end(),
                         [](std::int64_t p) { return p >= 0 && p <= 100000; });
    })) << "the rewind reports the start; the last " << Positions().back();
    EXPECT_LE(BitmapFrameNumber(*player_->CurrentFrame(pts)), 0) << "a later picture shows at the start";
    // The next play starts there: the sound from the start.
    const std::size_t resumed = Positions().size();
    player_->Resume();
    ASSERT_TRUE(PumpUntil([&] { return Positions().size() > resumed && Positions().back() >= 500000; }));
    std::vector<std::int64_t> next = Positions();
    next.erase(next.begin(), next.begin() + static_cast<std::ptrdiff_t>(resumed));
    EXPECT_TRUE(std::any_of(next.begin(), next.end(), [](std::int64_t p) { return p > 0 && p < 500000; }))
        << "the next play starts at the start; reported" << Listed(next);
    player_->Stop(true);
  }
}

// A file's bytes through a named pipe: an input the libraries cannot seek in. The writer gives
// every byte, then closes (the reader sees the end).
class TFedPipe {
 public:
  TFedPipe(const String& APath, const String& ASource) : path_(APath) {
    if (::mkfifo(path_.c_str(), 0600) != 0) return;
    writer_ = std::thread([this, ASource] {
      const int fd = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC);  // waits for the reader
      opened_ = true;
      if (fd < 0) return;
      std::FILE* in = std::fopen(ASource.c_str(), "rb");
      char buffer[4096];
      for (std::size_t n; in && (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
        if (::write(fd, buffer, n) != static_cast<ssize_t>(n)) break;  // the reader went
      if (in) std::fclose(in);
      ::close(fd);
    });
  }
  ~TFedPipe() {
    if (!writer_.joinable()) return;
    // A writer still waiting for a reader gets one of ours.
    const int fd = opened_ ? -1 : ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
    writer_.join();
    if (fd >= 0) ::close(fd);
    ::unlink(path_.c_str());
  }
  const String& Path() const { return path_; }

 private:
  String path_;
  std::atomic<bool> opened_{false};
  std::thread writer_;
};

// A seek, as the preview's seek bar makes it (paused, the seek without waiting, then play),
// that lands where no picture follows: into the last group of pictures of an MPEG-2 program
// stream (as the program writes for DVD: without an index the seek lands on any picture), or
// past the last picture of a transport stream whose sound goes on. The play goes on from the key
// frame before and ends as playing there would: the end state, the last picture, the end's
// position. A seek the input refuses (a pipe), once the play has passed its last picture, leaves
// the play going where it was, to its end.
TEST_F(PlayerTest, ASeekWhereNoPictureFollowsEndsThePlay) {
  enum TInput { itFile, itPipe };
  struct Case {
    const char* what;
    const char* muxer;
    const char* name;
    int frames, gop;
    double sound;           // seconds
    std::int64_t target;    // the seek's
    std::int64_t earliest;  // no position after the seek before this (the key frame before)
    TInput input;
  };
  for (const Case c : {Case{"program stream, the last group of pictures", "dvd", "last.mpg", 75, 15, 3.0, 2900000,
                            2350000, itFile},
                       Case{"transport stream, past the last picture", "mpegts", "past.ts", 25, 10, 2.0, 1500000,
                            750000, itFile},
                       Case{"transport stream through a pipe: the seek fails", "mpegts", "piped.ts", 25, 10, 2.0,
                            500000, 1200000, itPipe}}) {
    SCOPED_TRACE(c.what);
    testmedia::TFrameVideoParams video;
    video.Frames = c.frames;
    video.Gop = c.gop;
    video.Codec = "mpeg2video";
    const String file = testmedia::WriteFrameNumberVideoWithTone(dir_.Path(), video, c.sound, c.muxer, c.name);
    std::unique_ptr<TFedPipe> pipe;
    if (c.input == itPipe) pipe = std::make_unique<TFedPipe>(dir_.Path(String("fed_") + c.name), file);
    std::int64_t duration = -1;
    player_->SetOnFileOpen([&](pl::TObject*, std::int64_t d, int, int, int&, int&) { duration = d; });
    ForgetReports();
    ASSERT_TRUE(player_->Open(pipe ? pipe->Path() : file, host_, c.input == itFile)) << player_->LastErrMsg();
    if (c.input == itPipe) {  // the seek comes once the play has passed its last picture
      ASSERT_TRUE(PumpUntil([&] { return !Positions().empty() && Positions().back() >= 1200000; }))
          << Listed(Positions());
    } else {
      ASSERT_TRUE(PumpUntil([&] { return HasState(psPause); }));
    }
    std::size_t from = 0;
    {
      std::lock_guard lock(mutex_);
      from = positions_.size();
    }
    if (c.input == itFile) {
      player_->Pause();
      player_->Seek(c.target, {}, false);
      player_->Resume();
    } else {
      player_->Seek(c.target, {}, false);
    }
    EXPECT_TRUE(PumpUntil([&] { return HasState(psEnd); })) << "no end; positions:" << Listed(Positions());
    EXPECT_TRUE(PumpUntil([&] { return BitmapFrameNumber(*player_->CurrentFrame()) == c.frames - 1; }))
        << "frame " << BitmapFrameNumber(*player_->CurrentFrame());
    if (duration > 0) {
      EXPECT_TRUE(PumpUntil([&] { return !Positions().empty() && Positions().back() == duration; }))
          << duration << ":" << Listed(Positions());
    }
    std::vector<std::int64_t> after = Positions();
    after.erase(after.begin(), after.begin() + static_cast<std::ptrdiff_t>(from));
    EXPECT_FALSE(after.empty()) << "no position after the seek";
    if (!after.empty()) EXPECT_GE(*std::min_element(after.begin(), after.end()), c.earliest) << Listed(after);
    player_->Stop(true);
  }
}

TEST_F(PlayerTest, SeekThroughAFilterThatHoldsPictures) {
  // yadif gives each picture once the next one has come in: after the seek it must not give the
  // one it held from before.
  const String file = FrameVideo(50);
  player_->set_framedrop(0);
  player_->SetVideoFilters("yadif=mode=0:deint=0");
  ASSERT_TRUE(player_->Open(file, host_, true)) << player_->LastErrMsg();
  ASSERT_TRUE(PumpUntil([&] { return BitmapFrameNumber(*player_->CurrentFrame()) == 1; }));
  player_->Seek(1200000, TSeekFlags{sfAny}, true);
  // (A picture decoded from packets read before the seek was carried out may show first.)
  ASSERT_TRUE(PumpUntil([&] { return BitmapFrameNumber(*player_->CurrentFrame()) == 30; }));
}

TEST_F(PlayerTest, EndIsReportedWhenTheVideoThreadEndedAndAudioPlaysOn) {
  testmedia::TTestMediaParams params;
  params.Seconds = 1;
  const String file = testmedia::WriteTestMedia(dir_.Path(), testmedia::TTestMedia::AviMpeg4Mp3, params);
  player_->SetVideoFilters("nosuchfilter");  // the video thread ends at once
  ASSERT_TRUE(player_->Open(file, host_)) << player_->LastErrMsg();
  ASSERT_TRUE(PumpUntil([&] { return HasState(psEnd); }));
}

TEST_F(PlayerTest, PlayTimeStopsOrLoops) {
  const String file = FrameVideo(50);  // 2 s
  {
    SCOPED_TRACE("rtStop");
    player_->SetPlayTime(300000);
    ASSERT_TRUE(player_->Open(file, host_)) << player_->LastErrMsg();
    ASSERT_TRUE(PumpUntil([&] { return HasState(psStop); }));
    EXPECT_FALSE(HasState(psEnd));
    // It stops at the first position at or past the play time: a busy machine may drop the
    // pictures before it, so that position may be any later one.
    const auto positions = Positions();
    ASSERT_FALSE(positions.empty());
    for (std::size_t i = 0; i + 1 < positions.size(); ++i)
      EXPECT_LT(positions[i], 300000) << "reported after the stop:" << Listed(positions);
    EXPECT_EQ(player_->PlayTime(), AV_NOPTS_VALUE) << "a per-playback setting";
    player_->Stop(true);
  }
  {
    SCOPED_TRACE("rtLoop");
    {
      std::lock_guard lock(mutex_);
      positions_.clear();
    }
    player_->SetPlayTime(300000);
    player_->SetRepeatType(rtLoop);
    ASSERT_TRUE(player_->Open(file, host_)) << player_->LastErrMsg();
    // Back to the start at least twice, never near the end.
    ASSERT_TRUE(PumpUntil([&] {
      const auto p = Positions();
      int loops = 0;
      for (std::size_t i = 1; i < p.size(); ++i) loops += p[i] < p[i - 1];
      return loops >= 2;
    }));
    for (std::int64_t p : Positions()) EXPECT_LT(p, 1500000);  // the clip is 2 s
    EXPECT_FALSE(HasState(psEnd));
    player_->Stop(true);
  }
}

TEST_F(PlayerTest, AudioOnlyShowsTheWaveformAndTheSpectrum) {
  testmedia::TTestMediaParams params;
  params.Seconds = 3;
  const String file = testmedia::WriteTestMedia(dir_.Path(), testmedia::TTestMedia::Wav, params);
  ASSERT_TRUE(player_->Open(file, host_)) << player_->LastErrMsg();
  EXPECT_EQ(player_->VideoStreamIndex(), -1);
  EXPECT_EQ(player_->AudioStreamIndex(), 0);
  // The tone's waveform: white on black; still drawn once the sound has gone round the sample
  // ring (1.5 s of 44.1 kHz stereo), over samples drawn before, while the sound thread writes on.
  ASSERT_TRUE(PumpUntil([&] { return CountHostPixels(0xFFFFFF) > 20; }));
  EXPECT_GT(CountHostPixels(0x000000), 1000);
  ASSERT_TRUE(PumpUntil([&] { return PlayedPast(2000000); }));
  EXPECT_GT(CountHostPixels(0xFFFFFF), 20);

  player_->ToggleAudioDisplay();  // the spectrum: coloured columns from the left
  ASSERT_TRUE(PumpUntil([&] {
    for (int y = 0; y < 128; ++y) {
      const std::int64_t c = pl::testkit::GrabPixel(host_, 1, y);
      if (c != 0 && c != 0xFFFFFF && c != -1) return true;
    }
    return false;
  }));
  player_->Stop(true);
  EXPECT_EQ(States().back(), psStop);
}

// A file without pictures opened paused after one with pictures, into the same host, as the
// preview opens the rows selected one after another (in the background, or waiting): the host
// shows nothing of the file before (its own paint, or black), and the sound's waveform once it
// plays. A file with pictures opened after it shows its picture.
TEST_F(PlayerTest, ASoundFileOpenedAfterAVideoShowsNoPictureOfIt) {
  testmedia::TTestMediaParams params;
  params.Seconds = 3;
  const String video = testmedia::WriteTestMedia(dir_.Path(), testmedia::TTestMedia::AviMpeg4Mp3, params);
  const String sound = testmedia::WriteTestMedia(dir_.Path(), testmedia::TTestMedia::Wav, params);
  constexpr int kHostSamples = 160 * 64;  // CountHostPixels looks at every other pixel
  // Black, the waveform's white or the host's own colour: no colour of the bars.
  const auto blankOrOwn = [&] {
    return CountHostPixels(0x000000) + CountHostPixels(0xFFFFFF) + CountHostPixels(0x0080FF);
  };
  for (const bool background : {true, false}) {
    SCOPED_TRACE(background ? "opened in the background" : "opened waiting");
    const auto open = [&](const String& file) {
      if (!background) return player_->Open(file, host_, true);
      std::optional<bool> opened;
      player_->OpenInBackground(file, host_, true, [&](bool AOpened) { opened = AOpened; });
      return PumpUntil([&] { return opened.has_value(); }) && *opened;
    };
    ASSERT_TRUE(open(video)) << player_->LastErrMsg();
    ASSERT_TRUE(PumpUntil([&] { return blankOrOwn() < kHostSamples * 3 / 4; })) << "the colour bars show";
    ASSERT_TRUE(open(sound)) << player_->LastErrMsg();
    EXPECT_TRUE(PumpUntil([&] { return blankOrOwn() == kHostSamples; }))
        << "the bars still show: " << kHostSamples - blankOrOwn() << " of " << kHostSamples;
    PumpUntil([] { return false; }, 300);  // nothing of the file before comes late
    EXPECT_EQ(blankOrOwn(), kHostSamples);
    player_->Resume();
    EXPECT_TRUE(PumpUntil([&] { return CountHostPixels(0xFFFFFF) > 20; })) << "no waveform";
    ASSERT_TRUE(open(video)) << player_->LastErrMsg();
    EXPECT_TRUE(PumpUntil([&] { return blankOrOwn() < kHostSamples * 3 / 4; })) << "the colour bars do not show";
    player_->Stop(true);
  }
}

// The preview's snapshot plays the shutter sound through the platform's sound output, here while
// the player holds no device (a video without sound), paused after a play and a seek. On a
// driver with one output device at a time (SDL's dummy driver), a sound file opened next still
// gets the device: a shutter that has played holds none, and one still playing gives way to it.
TEST_F(PlayerTest, AShutterSoundLeavesTheDeviceToTheNextSoundFile) {
  const String video = FrameVideo(100);
  testmedia::TTestMediaParams params;
  params.Seconds = 2;
  const String sound = testmedia::WriteTestMedia(dir_.Path(), testmedia::TTestMedia::Mp3, params);
  const String shutter = ShutterSound();
  params.Channels = 1;
  params.Seconds = 20;
  const String longer = testmedia::WriteTestMedia(dir_.Path(), testmedia::TTestMedia::Wav, params, "longer.wav");
  struct Case {
    const char* what;
    String cue;
    std::uint32_t flags;
  };
  for (const Case& c : {Case{"the shutter has played", shutter, pl::SND_SYNC},
                        Case{"the shutter still plays", longer, pl::SND_ASYNC}}) {
    SCOPED_TRACE(c.what);
    ForgetReports();
    ASSERT_TRUE(player_->Open(video, host_)) << player_->LastErrMsg();
    EXPECT_EQ(player_->AudioStreamIndex(), -1);
    ASSERT_TRUE(PumpUntil([&] { return PlayedPast(400000); }));
    player_->Pause();
    player_->Seek(200000, TSeekFlags{}, true);
    ASSERT_TRUE(pl::PlaySound(c.cue, c.flags | pl::SND_FILENAME));
    ForgetReports();
    ASSERT_TRUE(player_->Open(sound, host_)) << player_->LastErrMsg();
    EXPECT_EQ(player_->AudioStreamIndex(), 0);
    EXPECT_EQ(player_->AudioErrMsg(), "");
    EXPECT_TRUE(PumpUntil([&] { return PlayedPast(500000); })) << "the sound plays";
    player_->Stop(true);
  }
  pl::PlaySound(nullptr, 0);
}

// A sound output that stops taking data holds up none of the player's calls on the main thread:
// a replace, a stop and the player's end each return while its devices will not close, and the
// devices close on their own threads once the output takes data again.
TEST_F(PlayerTest, NoCallWaitsForADeviceThatStopsTakingData) {
  EXPECT_EQ(pl::testkit::RunTestInOwnProcess("PlayerTest.DISABLED_StuckDeviceInOwnProcess"), "");
}

TEST_F(PlayerTest, DISABLED_StuckDeviceInOwnProcess) {
  pl::testkit::StuckAudioOutput output(dir_.Path());
  ASSERT_TRUE(output.Ok());
  const String first = LongSound("first.mp3");
  const String second = LongSound("second.mp3");
  const std::chrono::milliseconds bound(testmedia::kWaitLimitMs);
  ASSERT_TRUE(player_->Open(first, host_)) << player_->LastErrMsg();
  ASSERT_TRUE(output.WaitStuck(bound));

  EXPECT_TRUE(output.ReturnsWhileStuck([&] { EXPECT_TRUE(player_->Open(second, host_)) << player_->LastErrMsg(); },
                                       bound))
      << "a replace";
  EXPECT_TRUE(output.ReturnsWhileStuck([&] { player_->Stop(true); }, bound)) << "a stop";
  EXPECT_TRUE(output.ReturnsWhileStuck([&] { player_.reset(); }, bound)) << "the player's end";
  EXPECT_FALSE(pl::WaitAudioThreads(std::chrono::milliseconds(100))) << "a device closed although stuck";

  output.Drain();
  EXPECT_TRUE(pl::WaitAudioThreads(bound)) << "every device closes";
}

// ---- a sound server that does not answer ----

// A sound server that never answers (hung from the start, or a network server that never
// replies) costs the sound only. A system sound asked for while a sound file's open waits for
// the output's start returns (SDL's audio is started by one thread only); the sound file fails to
// open with the reason of the sound ("没有可用的声音设备" in the preview); a video plays its
// pictures, without its sound; a stop and the player's end while an open waits return.
TEST_F(PlayerTest, ASilentSoundServerCostsOnlyTheSound) {
  EXPECT_EQ(pl::testkit::RunTestInOwnProcess("PlayerTest.DISABLED_SilentServerInOwnProcess"), "");
}

TEST_F(PlayerTest, DISABLED_SilentServerInOwnProcess) {
  pl::testkit::SilentSoundServer server(dir_.Path());
  ASSERT_TRUE(server.Ok());
  server.Use();
  const String sound = testmedia::WriteTestMedia(dir_.Path(), testmedia::TTestMedia::Mp3);
  const String withSound = testmedia::WriteTestMedia(dir_.Path(), testmedia::TTestMedia::AviMpeg4Mp3);
  const String video = FrameVideo(50);
  const String shutter = ShutterSound();
  const std::chrono::milliseconds bound(testmedia::kWaitLimitMs);
  const auto release = [&] { server.Close(); };
  const auto playing = [&] { return PlayedPast(400000); };

  std::optional<bool> opened;
  player_->OpenInBackground(sound, host_, false, [&](bool AOpened) { opened = AOpened; });
  ASSERT_TRUE(server.WaitConnected(bound)) << "the sound's output starts";
  EXPECT_TRUE(pl::testkit::NotHeldUp([&] { EXPECT_TRUE(pl::PlaySound(shutter, pl::SND_ASYNC | pl::SND_FILENAME)); }, release))
      << "a system sound while the output starts";
  ASSERT_TRUE(PumpUntil([&] { return opened.has_value(); }));
  EXPECT_FALSE(*opened) << "a sound file without its sound";
  EXPECT_EQ(player_->AudioErrMsg().rfind("SDL_OpenAudio() failed: ", 0), 0u) << player_->AudioErrMsg();

  EXPECT_TRUE(pl::testkit::NotHeldUp([&] { EXPECT_TRUE(player_->Open(video, host_)) << player_->LastErrMsg(); }, release))
      << "a video without sound";
  EXPECT_TRUE(PumpUntil(playing)) << "its pictures play";
  ForgetReports();
  EXPECT_TRUE(pl::testkit::NotHeldUp([&] { EXPECT_TRUE(player_->Open(withSound, host_)) << player_->LastErrMsg(); }, release))
      << "a video with sound";
  EXPECT_EQ(player_->AudioStreamIndex(), -1);
  EXPECT_TRUE(PumpUntil(playing)) << "its pictures play, without the sound";

  player_->OpenInBackground(sound, host_, false, nullptr);
  EXPECT_TRUE(pl::testkit::NotHeldUp([&] { player_->Stop(true); }, release)) << "a stop while a sound file's open waits";
  player_->OpenInBackground(sound, host_, false, nullptr);
  EXPECT_TRUE(pl::testkit::NotHeldUp([&] { player_.reset(); }, release)) << "the player's end while one waits";

  server.Close();
  EXPECT_TRUE(pl::WaitAudioThreads(bound)) << "the output's thread ends once the server is gone";
}

// A sound server that stops answering while a sound file plays (a hung daemon) holds up none of
// the player's calls: "停止" (a stop, then the file opened again), which then fails for want of
// its sound, a video without sound, a system sound and the player's end each return. The devices
// close once the server answers again, and the sound plays again. The server running is the
// control.
TEST_F(PlayerTest, ASoundServerThatStopsAnsweringCostsOnlyTheSound) {
  if (!pl::testkit::PrivateSoundServer::Installed()) GTEST_SKIP() << "no PulseAudio server installed";
  EXPECT_EQ(pl::testkit::RunTestInOwnProcess("PlayerTest.DISABLED_StoppedServerInOwnProcess"), "");
}

TEST_F(PlayerTest, DISABLED_StoppedServerInOwnProcess) {
  const std::chrono::milliseconds bound(testmedia::kWaitLimitMs);
  pl::testkit::PrivateSoundServer server(dir_.Path(), bound);
  ASSERT_TRUE(server.Ok());
  server.Use();
  const String sound = LongSound();
  const String video = FrameVideo(50);
  const String shutter = ShutterSound();
  const auto playing = [&] { return PlayedPast(400000); };
  const auto playsTheSound = [&] {
    ForgetReports();
    EXPECT_TRUE(player_->Open(sound, host_)) << player_->LastErrMsg();
    EXPECT_EQ(player_->AudioStreamIndex(), 0);
    EXPECT_TRUE(PumpUntil(playing)) << "the sound plays";
  };
  playsTheSound();

  server.Stop();
  const auto release = [&] { server.Continue(); };
  EXPECT_TRUE(pl::testkit::NotHeldUp([&] { player_->Stop(true); }, release)) << "a stop";
  EXPECT_TRUE(pl::testkit::NotHeldUp([&] { EXPECT_FALSE(player_->Open(sound, host_)); }, release)) << "the sound file again";
  EXPECT_EQ(player_->AudioErrMsg().rfind("SDL_OpenAudio() failed: ", 0), 0u) << player_->AudioErrMsg();
  EXPECT_TRUE(pl::testkit::NotHeldUp([&] { EXPECT_TRUE(player_->Open(video, host_)) << player_->LastErrMsg(); }, release))
      << "a video without sound";
  EXPECT_TRUE(pl::testkit::NotHeldUp([&] { EXPECT_TRUE(pl::PlaySound(shutter, pl::SND_ASYNC | pl::SND_FILENAME)); }, release))
      << "a system sound";
  player_->OpenInBackground(sound, host_, false, nullptr);
  EXPECT_TRUE(pl::testkit::NotHeldUp([&] { player_.reset(); }, release)) << "the player's end";

  server.Continue();
  EXPECT_TRUE(pl::WaitAudioThreads(bound)) << "every device closes once the server answers";
  MakePlayer();
  playsTheSound();
}

// The player's end while the sound server stalls leaves its device closing on a thread of its
// own, in SDL, and the server's driver running there: SDL stays loaded after the player has let
// go of the libraries, also where nothing else holds them (no warm-up), so neither crashes when
// the server answers again.
TEST_F(PlayerTest, AnEndWhileTheSoundServerStallsLeavesSDLLoaded) {
  if (!pl::testkit::PrivateSoundServer::Installed()) GTEST_SKIP() << "no PulseAudio server installed";
  EXPECT_EQ(pl::testkit::RunTestInOwnProcess("PlayerTest.DISABLED_StalledEndInOwnProcess"), "");
}

TEST_F(PlayerTest, DISABLED_StalledEndInOwnProcess) {
  const std::chrono::milliseconds bound(testmedia::kWaitLimitMs);
  pl::testkit::PrivateSoundServer server(dir_.Path(), bound);
  ASSERT_TRUE(server.Ok());
  server.Use();
  const String sound = LongSound();
  // The test's own hold on SDL goes: the player's is the only one.
  FFLoader().Unload(lbSDL);
  ASSERT_EQ(FFLoader().Users(lbSDL), 0) << "another hold on SDL";
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    ForgetReports();
    MakePlayer();
    ASSERT_TRUE(player_->LoadAVLib(FFLoader().LibraryPath())) << player_->LastErrMsg();
    ASSERT_TRUE(player_->Open(sound, host_)) << player_->LastErrMsg();
    ASSERT_TRUE(PumpUntil([&] { return PlayedPast(300000); }));
    server.Stop();
    player_.reset();
    std::this_thread::sleep_for(std::chrono::seconds(1));  // the server stalls
    server.Continue();
    EXPECT_TRUE(pl::WaitAudioThreads(bound)) << "the device closes once the server answers";
    std::this_thread::sleep_for(std::chrono::seconds(1));  // the server's driver hears of it
  }
}

TEST_F(PlayerTest, HookDrawsOnEveryPicture) {
  const String file = FrameVideo(10);
  std::atomic<int> hooked{0};
  player_->SetHook(true);
  player_->SetOnHook([&](pl::TObject*, pl::TBitmap* bitmap, std::int64_t) {
    EXPECT_FALSE(pl::IsMainThread());
    for (int y = 0; y < bitmap->Height(); ++y) {
      auto* p = static_cast<std::uint8_t*>(bitmap->ScanLine(y));
      for (int x = 0; x < bitmap->Width(); ++x) {
        p[3 * x] = 0;
        p[3 * x + 1] = 0;
        p[3 * x + 2] = 255;
      }
    }
    ++hooked;
  });
  ASSERT_TRUE(player_->Open(file, host_, true)) << player_->LastErrMsg();
  ASSERT_TRUE(PumpUntil([&] { return HasState(psPause) && player_->CurrentFrame()->Width() > 0; }));
  pl::TBitmap* frame = player_->CurrentFrame();
  const auto* p = static_cast<const std::uint8_t*>(frame->ScanLine(frame->Height() / 2)) +
                  3 * (frame->Width() / 2);
  EXPECT_LT(p[0], 40);
  EXPECT_LT(p[1], 40);
  EXPECT_GT(p[2], 200) << "the picture shows what the handler drew";
  EXPECT_GE(hooked, 2);
}

TEST_F(PlayerTest, HookBitmapFollowsThePictureSize) {
  std::vector<std::pair<int, int>> sizes;
  player_->SetHook(true);
  player_->SetOnHook([&](pl::TObject*, pl::TBitmap* bitmap, std::int64_t pts) {
    EXPECT_EQ(pts, 500000);
    sizes.emplace_back(bitmap->Width(), bitmap->Height());
    for (int y = 0; y < bitmap->Height(); ++y) {
      auto* p = static_cast<std::uint8_t*>(bitmap->ScanLine(y));
      std::fill(p, p + 3 * bitmap->Width(), 255);
    }
  });
  for (const auto& [w, h] : {std::pair{64, 32}, std::pair{128, 96}, std::pair{32, 16}}) {
    AVFrame* frame = ff::av_frame_alloc();
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = w;
    frame->height = h;
    ASSERT_EQ(ff::av_frame_get_buffer(frame, 0), 0);
    ff::av_frame_make_writable(frame);
    std::fill(frame->data[0], frame->data[0] + frame->linesize[0] * h, 16);
    EXPECT_TRUE(player_->DoHook(frame, 0.5));
    EXPECT_GT(frame->data[0][frame->linesize[0] * (h - 1) + w - 1], 200) << "drawn back, last row";
    ff::av_frame_free(&frame);
  }
  EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{64, 32}, {128, 96}, {32, 16}}));
}

TEST_F(PlayerTest, StopOrOpenFromAHandlerAndDestroyDuringPlayback) {
  const String file = FrameVideo(100);
  const String other = testmedia::WriteTestMedia(dir_.Path(), testmedia::TTestMedia::Wav);
  struct Row {
    const char* what;
    bool open;
    bool mainThread;  // TriggerEventInMainThread
  };
  for (const Row row : {Row{"stop", false, true}, Row{"open another file", true, true},
                        Row{"stop on the event thread", false, false}}) {
    SCOPED_TRACE(row.what);
    player_->SetTriggerEventInMainThread(row.mainThread);
    std::atomic<bool> acted{false};  // set on the event thread in the last row
    player_->SetOnPosition([&](pl::TObject*, std::int64_t p) {
      if (acted || p < 200000) return;
      acted = true;
      if (row.open)
        EXPECT_TRUE(player_->Open(other, host_)) << player_->LastErrMsg();
      else
        player_->Stop(true);
    });
    {
      std::lock_guard lock(mutex_);
      states_.clear();
    }
    ASSERT_TRUE(player_->Open(file, host_)) << player_->LastErrMsg();
    // (Opened from a handler, the old playback's psStop may collapse into the new psPlay.)
    ASSERT_TRUE(PumpUntil([&] {
      return acted && (row.open ? player_->AudioStreamIndex() == 0 : HasState(psStop));
    }));
    player_->SetOnPosition(nullptr);
    player_->Stop(true);
    EXPECT_EQ(pl::WNDPROC(pl::GetWindowLongPtr(host_, pl::GWLP_WNDPROC)), proc_);
  }
  player_->SetTriggerEventInMainThread(true);

  // Destroyed while playing: no psStop, no hang; the host gets its procedure back.
  ASSERT_TRUE(player_->Open(file, host_)) << player_->LastErrMsg();
  ASSERT_TRUE(PumpUntil([&] { return HasState(psPlay); }));
  {
    std::lock_guard lock(mutex_);
    states_.clear();
  }
  player_.reset();
  pl::ProcessMessages();
  EXPECT_TRUE(States().empty());
  EXPECT_EQ(pl::WNDPROC(pl::GetWindowLongPtr(host_, pl::GWLP_WNDPROC)), proc_);
}

// Opens made one after another faster than they finish: only the newest is taken on (its
// OnFileOpen and its outcome); the others are dropped without a word.
TEST_F(PlayerTest, BackgroundOpensInARowOnlyTheNewestShows) {
  const String video = FrameVideo(25);
  const String sound = testmedia::WriteTestMedia(dir_.Path(), testmedia::TTestMedia::Wav);
  std::vector<String> opened;
  player_->SetOnFileOpen([&](pl::TObject*, std::int64_t, int, int, int&, int&) { opened.push_back(player_->FileName()); });
  std::vector<std::pair<int, bool>> outcomes;
  for (int i = 0; i < 5; ++i)
    player_->OpenInBackground(i % 2 ? sound : video, host_, true,
                              [&outcomes, i](bool AOpened) { outcomes.emplace_back(i, AOpened); });
  ASSERT_TRUE(testmedia::AwaitedUntil([&] { return !outcomes.empty(); }, "the outcome"));
  ASSERT_TRUE(PumpUntil([&] { return HasState(psPause); }));
  EXPECT_EQ(outcomes, (std::vector<std::pair<int, bool>>{{4, true}}));
  EXPECT_EQ(opened, std::vector<String>{video});
  EXPECT_EQ(States(), (std::vector<TPlayState>{psPlay, psPause}));

  // A stop drops an open under way: its outcome never comes.
  player_->OpenInBackground(sound, host_, true, [&outcomes](bool AOpened) { outcomes.emplace_back(5, AOpened); });
  player_->Stop(true);
  PumpUntil([] { return false; }, 300);
  EXPECT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(player_->FVideoState.load(), nullptr);
}

// Operations asked while a background open is under way, as the preview's seek bar and buttons
// ask them: carried out once the open has ended, the last seek and the last of pause and resume
// winning. A resume asked from OnFileOpen, before the open's own pause, is not undone by it.
TEST_F(PlayerTest, OperationsAskedDuringABackgroundOpenAreCarriedOutWhenItEnds) {
  testmedia::TFrameVideoParams params;
  params.Frames = 200;  // 8 s at 25 fps
  params.Gop = 100;     // key frames at 0 and 4 s
  const String file = testmedia::WriteFrameNumberVideo(dir_.Path(), params);
  struct Case {
    const char* what;
    bool openPaused;
    std::function<void()> ask;  // during the open
    bool resumeOnFileOpen;
    bool paused;                // afterwards
  };
  TFFPlayer& player = *player_;
  const Case cases[] = {
      {"opened paused: two seeks and a resume", true,
       [&] {
         player.Pause();
         player.Seek(1000000, {}, false);
         player.Seek(5200000, {}, false);
         player.Resume();
       },
       false, false},
      {"opened playing: a seek and a pause", false,
       [&] {
         player.Seek(5200000, {}, false);
         player.TogglePause();
       },
       false, true},
      {"opened paused: a resume from OnFileOpen", true, nullptr, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    player_->Stop(true);
    ForgetReports();
    player_->SetOnFileOpen([&](pl::TObject*, std::int64_t, int, int, int&, int&) {
      if (c.resumeOnFileOpen) player_->Resume();
    });
    bool opened = false;
    std::size_t mark = 0;  // the positions reported before the outcome
    player_->OpenInBackground(file, host_, c.openPaused, [&](bool AOpened) {
      opened = AOpened;
      std::lock_guard lock(mutex_);
      mark = positions_.size();
    });
    if (c.ask) c.ask();
    ASSERT_TRUE(PumpUntil([&] { return opened; }));
    EXPECT_EQ(player_->Paused(), c.paused);
    if (c.paused) {
      // The picture of the seek shows, and the pause and its position are delivered.
      ASSERT_TRUE(PumpUntil([&] {
        return BitmapFrameNumber(*player_->CurrentFrame()) >= 100 && States().back() == psPause &&
               Positions().size() > mark;
      })) << "frame " << BitmapFrameNumber(*player_->CurrentFrame()) << "; positions" << Listed(Positions());
      EXPECT_TRUE(player_->Paused());
    } else {
      ASSERT_TRUE(PumpUntil([&] { return HasState(psEnd); })) << Listed(Positions());
      // The open's own pause, if it came, came before the resume.
      const auto states = States();
      const auto resumed = std::find(states.begin(), states.end(), psResume);
      EXPECT_NE(resumed, states.end());
      EXPECT_EQ(std::find(resumed, states.end(), psPause), states.end());
    }
    std::vector<std::int64_t> after = Positions();
    after.erase(after.begin(), after.begin() + static_cast<std::ptrdiff_t>(mark));
    ASSERT_FALSE(after.empty());
    const std::int64_t from = c.ask ? 3960000 : 0;  // the key frame at 4 s
    EXPECT_GE(*std::min_element(after.begin(), after.end()), from) << Listed(after);
    EXPECT_TRUE(std::is_sorted(after.begin(), after.end())) << Listed(after);
  }
}

// A named pipe whose reader's open gets stuck inside the libraries: its writer comes (so the
// open of the file succeeds) but writes nothing, so the libraries' first read of the header waits
// in the system, where the interrupt callback is never asked, until Release closes the writer.
class TStuckPipe {
 public:
  explicit TStuckPipe(const String& APath) : path_(APath) {
    if (::mkfifo(path_.c_str(), 0600) != 0) return;
    writer_ = std::thread([this] {
      const int fd = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC);  // waits for the reader
      entered_.SetEvent();
      released_.WaitFor(pl::INFINITE);
      if (fd >= 0) ::close(fd);
    });
  }
  ~TStuckPipe() {
    Release();
    if (!writer_.joinable()) return;
    // A writer still waiting for a reader gets one of ours.
    const int fd = entered_.WaitFor(0) == pl::wrSignaled ? -1 : ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
    writer_.join();
    if (fd >= 0) ::close(fd);
    ::unlink(path_.c_str());
  }
  const String& Path() const { return path_; }
  // The reader is inside its open, waiting for the header.
  pl::TEvent& Entered() { return entered_; }
  void Release() { released_.SetEvent(); }

 private:
  String path_;
  pl::TEvent entered_, released_;
  std::thread writer_;
};

// An open that the libraries hold where nothing interrupts them (a read that waits in the system
// inside avformat_open_input, as a hostile header's huge allocation keeps the library busy) is
// let go by a stop and by the next open: neither waits for it, nothing of it ever shows, and its
// thread ends on its own once the input gives way (the player's destruction joins it).
TEST_F(PlayerTest, AStuckOpenIsLetGoNotWaitedFor) {
  const auto threads = [] {
    int n = 0;
    for ([[maybe_unused]] const auto& t : std::filesystem::directory_iterator("/proc/self/task")) ++n;
    return n;
  };
  const String file = FrameVideo(25);
  TStuckPipe first(dir_.Path("stuck1.avi")), second(dir_.Path("stuck2.avi"));
  // Were the player to wait for a stuck open after all, this lets the pipes go: the test then
  // fails instead of hanging.
  pl::TEvent finished;
  std::atomic<bool> rescued{false};
  std::thread watchdog([&] {
    if (finished.WaitFor(testmedia::kWaitLimitMs) == pl::wrSignaled) return;
    rescued = true;
    first.Release();
    second.Release();
  });
  ASSERT_TRUE(player_->Open(file, host_, true)) << player_->LastErrMsg();
  player_->Stop(true);
  const int idle = threads() - 2;  // the pipes' writers end with their release
  const String error = player_->LastErrMsg();
  int opens = 0;
  player_->SetOnFileOpen([&](pl::TObject*, std::int64_t, int, int, int&, int&) { ++opens; });
  std::vector<bool> outcomes;
  const auto record = [&outcomes](bool AOpened) { outcomes.push_back(AOpened); };

  player_->OpenInBackground(first.Path(), host_, true, record);
  ASSERT_TRUE(testmedia::Awaited(first.Entered(), "the open of the first pipe"));
  player_->Stop(true);
  EXPECT_FALSE(rescued) << "the stop waited for the open";
  player_->OpenInBackground(second.Path(), host_, true, record);
  ASSERT_TRUE(testmedia::Awaited(second.Entered(), "the open of the second pipe"));
  ASSERT_TRUE(player_->Open(file, host_, true)) << player_->LastErrMsg();
  EXPECT_FALSE(rescued) << "the next open waited for the one before";
  ASSERT_TRUE(PumpUntil([&] { return HasState(psPause); }));
  player_->Stop(true);

  // The inputs give way: both opens fail on their own threads, and nothing of them shows.
  first.Release();
  second.Release();
  EXPECT_TRUE(testmedia::AwaitedUntil([&] { return threads() == idle; }, "the end of the stuck opens"));
  pl::ProcessMessages();
  EXPECT_TRUE(outcomes.empty());
  EXPECT_EQ(opens, 1);
  EXPECT_EQ(player_->LastErrMsg(), error);
  EXPECT_EQ(player_->FileName(), file);
  finished.SetEvent();
  watchdog.join();
  EXPECT_FALSE(rescued);
}

TEST_F(PlayerTest, WithoutAHostAWindowOfItsOwn) {
  const String file = FrameVideo(25);
  ASSERT_TRUE(player_->Open(file, HWND{})) << player_->LastErrMsg();
  ASSERT_TRUE(PumpUntil([&] { return BitmapFrameNumber(*player_->CurrentFrame()) >= 1; }));
  SDL_Window* window = nullptr;
  for (Uint32 id = 1; id < 16 && !window; ++id) window = ff::SDL_GetWindowFromID(id);
  ASSERT_NE(window, nullptr);
  EXPECT_STREQ(ff::SDL_GetWindowTitle(window), "FFPlayer");
  // Full screen: the same window covers the display, and gets its size back afterwards.
  int w = 0, h = 0;
  ff::SDL_GetWindowSize(window, &w, &h);
  SDL_DisplayMode mode{};
  ASSERT_EQ(ff::SDL_GetCurrentDisplayMode(0, &mode), 0);
  ASSERT_NE(w, mode.w);
  TVideoState* is = player_->FVideoState;
  ASSERT_NE(is, nullptr);
  player_->set_is_full_screen(true);
  ASSERT_TRUE(PumpUntil([&] { return is->width.load() == mode.w && is->height.load() == mode.h; }));
  player_->set_is_full_screen(false);
  ASSERT_TRUE(PumpUntil([&] { return is->width.load() == w && is->height.load() == h; }));
  int w2 = 0, h2 = 0;
  ff::SDL_GetWindowSize(window, &w2, &h2);
  EXPECT_EQ(w2, w);
  EXPECT_EQ(h2, h);
  player_->Stop(true);
  EXPECT_EQ(States().back(), psStop);
}

TEST_F(PlayerTest, FullScreenCoversTheDisplayWhileTheHostShowsBlack) {
  const String file = FrameVideo(100);
  const auto playerWindow = []() -> SDL_Window* {
    for (Uint32 id = 1; id < 32; ++id)
      if (SDL_Window* w = ff::SDL_GetWindowFromID(id)) return w;
    return nullptr;
  };
  const auto brightInHost = [&] {
    return CountHostPixels(0xFFFFFF) + CountHostPixels(0xFEFEFE) + CountHostPixels(0xFDFDFD) > 0;
  };
  player_->set_is_full_screen(true);
  ASSERT_TRUE(player_->Open(file, host_)) << player_->LastErrMsg();
  ASSERT_TRUE(PumpUntil([&] { return BitmapFrameNumber(*player_->CurrentFrame()) >= 2; }));
  SDL_DisplayMode mode{};
  ASSERT_EQ(ff::SDL_GetCurrentDisplayMode(0, &mode), 0);
  TVideoState* is = player_->FVideoState;
  ASSERT_NE(is, nullptr);
  EXPECT_EQ(is->width.load(), mode.w) << "drawn at the desktop's size";
  EXPECT_EQ(is->height.load(), mode.h);
  SDL_Window* window = playerWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_STREQ(ff::SDL_GetWindowTitle(window), "FFPlayer");
  int w = 0, h = 0;
  ff::SDL_GetWindowSize(window, &w, &h);
  EXPECT_EQ(w, mode.w);
  EXPECT_EQ(h, mode.h);
  // The host keeps its place and shows black: no picture, not its own background.
  ASSERT_TRUE(PumpUntil([&] { return CountHostPixels(0x000000) == 160 * 64; }));
  EXPECT_FALSE(brightInHost());

  // Back: the full-screen window goes and the pictures return to the host at its size.
  player_->set_is_full_screen(false);
  ASSERT_TRUE(PumpUntil([&] { return brightInHost(); }));
  EXPECT_EQ(playerWindow(), nullptr);
  EXPECT_EQ(is->width.load(), 320);
  EXPECT_EQ(is->height.load(), 128);
  player_->Stop(true);
  EXPECT_EQ(States().back(), psStop);
}

TEST_F(PlayerTest, HostResizeAndDestroyedHost) {
  const String file = FrameVideo(100);
  ASSERT_TRUE(player_->Open(file, host_)) << player_->LastErrMsg();
  ASSERT_TRUE(PumpUntil([&] { return player_->CurrentFrame()->Width() > 0; }));
  // 160 x 64 in 320 x 320: full width, 128 high, black bars above and below.
  pl::SetWindowPos(host_, {}, 0, 0, 320, 320, pl::SWP_NOMOVE | pl::SWP_NOZORDER);
  ASSERT_TRUE(PumpUntil([&] { return player_->ScreenHeight() == 320; }));
  const auto bright = [&](int x, int y) {
    const std::int64_t c = pl::testkit::GrabPixel(host_, x, y);
    return c >= 0 && (c & 0xFF) > 128;
  };
  // Bar 0 (the lowest bit) of an odd frame: bright inside the picture, black above and below.
  ASSERT_TRUE(PumpUntil([&] {
    return bright(10, 160) && pl::testkit::GrabPixel(host_, 10, 20) == 0 &&
           pl::testkit::GrabPixel(host_, 10, 300) == 0;
  }));
  // The host goes away while the player draws into it.
  pl::DestroyWindow(host_);
  for (int i = 0; i < 20; ++i) {
    pl::ProcessMessages();
    pl::Sleep(5);
  }
  player_->Stop(true);
  EXPECT_TRUE(HasState(psStop));
}

}  // namespace
}  // namespace media::playertest
