// Audio resync, seek requests and the pause toggle, with the state built by hand.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

#include "media/FFPlay/tests/RefreshTestSupport.h"

namespace media::playertest {
namespace {

class SyncTest : public StateTest {
 protected:
  static constexpr int kFrames = 1024;  // sample frames per audio frame
  static constexpr int kSize = kFrames * 4;

  void SetUp() override {
    StateTest::SetUp();
    is->audio_stream = 1;
    is->video_stream = 0;
    is->audio_out_rate = 44100;
    is->audio_out_channels = 2;
    is->av_sync_type = AV_SYNC_VIDEO_MASTER;
    is->InitAudioSync(44100);
    is->paused = 1;  // the video clock is video_current_pts
    is->video_current_pts = 50.0;
    buf.assign(kSize * 2, 0);
    for (int i = 0; i < kSize; ++i) buf[i] = static_cast<std::uint8_t>(i);
  }
  // One measurement with the audio clock `diff` seconds from the master.
  int Sync(double diff, int capacity = kSize * 2) {
    is->audio_clock = 50.0 + diff;
    return is->SynchronizeAudio(buf.data(), kSize, capacity);
  }
  void Warm(double diff) {
    for (int i = 0; i < AUDIO_DIFF_AVG_NB; ++i) ASSERT_EQ(Sync(diff), kSize) << i;
  }

  std::vector<std::uint8_t> buf;
};

TEST_F(SyncTest, AudioMasterNeverChangesTheFrame) {
  is->av_sync_type = AV_SYNC_AUDIO_MASTER;
  for (int i = 0; i < 30; ++i) EXPECT_EQ(Sync(0.5), kSize);
  is->av_sync_type = AV_SYNC_VIDEO_MASTER;
  is->video_stream = -1;  // no video to follow
  for (int i = 0; i < 30; ++i) EXPECT_EQ(Sync(0.5), kSize);
  EXPECT_EQ(is->audio_diff_avg_count, 0);
}

TEST_F(SyncTest, ChangesByAtMostTenPercentAfterTwentyMeasurements) {
  Warm(0.5);
  const int longer = Sync(0.5);  // audio ahead: lengthened
  EXPECT_EQ(longer, kFrames * 110 / 100 * 4);
  for (int i = kSize; i < longer; i += 4)  // copies of the last sample frame
    ASSERT_EQ(std::memcmp(&buf[i], &buf[kSize - 4], 4), 0) << i;

  is->InitAudioSync(44100);
  Warm(-0.5);
  EXPECT_EQ(Sync(-0.5), kFrames * 90 / 100 * 4);  // behind: cut

  is->InitAudioSync(44100);
  Warm(-0.5);
  EXPECT_EQ(Sync(-0.001), kSize - 44 * 4);  // within 10 %: round(44.1) frames shorter
}

TEST_F(SyncTest, SmallAverageLeavesTheFrame) {
  Warm(0.0001);
  EXPECT_EQ(Sync(0.0001), kSize);  // average below 2048 / 44100 s
}

TEST_F(SyncTest, TenSecondsAheadResetsButTenBehindDoesNot) {
  Warm(0.5);
  EXPECT_EQ(Sync(10.0), kSize);
  EXPECT_EQ(is->audio_diff_avg_count, 0);
  EXPECT_EQ(is->audio_diff_cum, 0);
  EXPECT_EQ(Sync(0.5), kSize);  // counting again

  is->InitAudioSync(44100);
  Warm(0.5);
  EXPECT_EQ(Sync(-10.0), kFrames * 90 / 100 * 4);
  EXPECT_EQ(is->audio_diff_avg_count, AUDIO_DIFF_AVG_NB);
}

TEST_F(SyncTest, ExternalClockMakesAudioASlaveAndBufferBoundsTheLengthening) {
  is->av_sync_type = AV_SYNC_EXTERNAL_CLOCK;
  SetNow(50.0);
  Warm(0.5);
  EXPECT_EQ(Sync(0.5, kSize + 10), kSize + 8);  // whole sample frames within the buffer
  EXPECT_EQ(Sync(0.5, kSize), kSize);
}

// ---- seek requests ----

TEST_F(SyncTest, SeekRequestSetsTheCycleAndAPendingOneWins) {
  is->paused = 1;
  owner.FSeekEvent.SetEvent();
  is->StreamSeek(5000000, -2000000, TSeekFlags{sfBackward, sfAny}, false);
  EXPECT_EQ(is->seek_req, 1);
  EXPECT_TRUE(owner.FSeeking);
  EXPECT_EQ(is->seek_paused, 1);
  EXPECT_EQ(is->seek_flags, AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_ANY);
  EXPECT_EQ(owner.FSeekEvent.WaitFor(0), pl::wrTimeout);

  is->StreamSeek(9000000, 0, TSeekFlags{}, false);  // ignored: one is pending
  EXPECT_EQ(is->seek_pos, 5000000);
  EXPECT_EQ(is->seek_rel, -2000000);
  EXPECT_EQ(is->seek_flags, AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_ANY);
}

TEST_F(SyncTest, ASeekWithoutPictureEndsWhereItLanded) {
  // The decoder has given the input's last picture after the seek's flush and none of the seek:
  // the seek ends there (the clock from where it landed, a new end), unless its flush has not
  // been taken yet or a newer request waits, whose clock stays stale.
  struct Row {
    const char* what;
    int req, flushed;
    bool ends;
  };
  for (const Row r : {Row{"no picture of the seek", 0, 1, true}, Row{"a newer request waits", 1, 1, false},
                      Row{"its flush not yet taken", 0, 0, false}}) {
    SCOPED_TRACE(r.what);
    is->video_thread_running = true;
    is->StreamSeek(2500000, 0, {}, false);  // stale clock, seek_req
    is->seek_req = r.req;
    is->seek_done = 1;
    is->seek_flushed = r.flushed;
    is->seek_clock = 2.5;
    is->EventEOF = 1;
    owner.FPictEvent.ResetEvent();
    is->EndSeekWithoutPicture();
    EXPECT_EQ(is->seek_clock_stale, r.ends ? 0 : 1);
    EXPECT_EQ(is->seek_done, r.ends ? 0 : 1);
    EXPECT_EQ(owner.FSeeking.load(), !r.ends);
    EXPECT_EQ(owner.FPictEvent.WaitFor(0), r.ends ? pl::wrSignaled : pl::wrTimeout);
    EXPECT_EQ(is->EventEOF, r.ends ? 0 : 1);
    if (r.ends) EXPECT_DOUBLE_EQ(is->GetVideoClock(), 2.5);  // paused: where the seek landed
    is->seek_req = 0;
  }
}

TEST_F(SyncTest, SeekWindow) {
  struct Row {
    std::int64_t pos, rel, lower, upper;
  };
  const Row rows[] = {
      {5000000, 1000000, 4000002, INT64_MAX},
      {5000000, -1000000, INT64_MIN, 5999998},
      {5000000, 0, INT64_MIN, INT64_MAX},
  };
  for (const Row& r : rows) {
    is->seek_pos = r.pos;
    is->seek_rel = r.rel;
    std::int64_t lower = 0, upper = 0;
    is->SeekBounds(lower, upper);
    EXPECT_EQ(lower, r.lower) << r.rel;
    EXPECT_EQ(upper, r.upper) << r.rel;
  }
}

TEST_F(SyncTest, WaitingSeekReturnsWhenNobodyServesIt) {
  // Neither the demux loop nor the video thread runs: the events never come.
  is->StreamSeek(1000000, 0, TSeekFlags{}, true);
  EXPECT_EQ(is->seek_req, 1);
  EXPECT_EQ(owner.FSeekEvent.WaitFor(0), pl::wrTimeout);
}

TEST_F(SyncTest, WaitingSeekReturnsOnceTheEventsAreSet) {
  is->demux_loop_running = true;
  is->video_thread_running = true;
  std::thread demux([&] {
    while (is->seek_req == 0) std::this_thread::yield();
    is->seek_req = 0;
    is->seek_done = 1;
    owner.FSeekEvent.SetEvent();
    owner.FPictEvent.SetEvent();
  });
  owner.FPictEvent.ResetEvent();
  is->StreamSeek(1000000, 0, TSeekFlags{}, true);
  demux.join();
  EXPECT_EQ(owner.FSeekEvent.WaitFor(0), pl::wrSignaled);
  EXPECT_EQ(owner.FPictEvent.WaitFor(0), pl::wrSignaled);
}

// ---- pause ----

TEST_F(SyncTest, PauseAndResumeMoveTheFrameTimerByThePause) {
  is->paused = 0;
  SetNow(100.0);
  is->video_current_pts = 4.0;
  is->video_current_pts_drift = 4.0 - 99.0;  // shown a second ago
  is->frame_timer = 99.04;
  is->StreamPause();
  EXPECT_EQ(is->paused, 1);

  SetNow(110.0);  // paused for 10 s
  is->StreamPause();
  EXPECT_EQ(is->paused, 0);
  EXPECT_NEAR(is->frame_timer, 99.04 + 110.0 + (4.0 - 99.0) - 4.0, 1e-9);
  EXPECT_NEAR(is->video_current_pts, 4.0 - 99.0 + 110.0, 1e-9);
  EXPECT_NEAR(is->video_current_pts_drift, 4.0 - 99.0, 1e-9);
}

TEST_F(SyncTest, ResumeOfAnInputThatCannotPauseKeepsThePictureTime) {
  is->paused = 1;
  is->read_pause_return = AVERROR(ENOSYS);
  SetNow(110.0);
  is->video_current_pts = 4.0;
  is->video_current_pts_drift = 4.0 - 99.0;
  is->StreamPause();
  EXPECT_EQ(is->paused, 0);
  EXPECT_DOUBLE_EQ(is->video_current_pts, 4.0);
  EXPECT_NEAR(is->video_current_pts_drift, 4.0 - 110.0, 1e-9);
}

TEST_F(SyncTest, AResumeBeforeTheFirstPictureHasNoPictureTimeToMove) {
  // Opened paused and resumed before a picture has shown: the pictures' timing and the clock
  // start with the first picture, not a wall-clock time later.
  is->paused = 1;
  SetNow(110.0);
  is->video_current_pts = 0;
  is->video_current_pts_drift = 0;
  is->frame_timer = 100.04;  // the first picture, queued
  is->StreamPause();
  EXPECT_EQ(is->paused, 0);
  EXPECT_DOUBLE_EQ(is->frame_timer, 100.04);
  EXPECT_DOUBLE_EQ(is->video_current_pts_drift, 0);
}

TEST_F(SyncTest, TheOpensPauseComesAfterTwoPicturesUnlessAResumeCameFirst) {
  struct Row {
    const char* what;
    bool resumeFirst;
    TPlayState state;  // afterwards
  };
  for (const Row r : {Row{"two pictures, no resume", false, psPause}, Row{"resumed before", true, psPlay}}) {
    SCOPED_TRACE(r.what);
    owner.FState = psPlay;
    is->paused = 1;
    is->open_paused = 1;
    is->CountOpenPicture();
    EXPECT_EQ(is->open_paused, 2);
    if (r.resumeFirst) is->StreamPause();
    is->CountOpenPicture();
    EXPECT_EQ(is->open_paused, 0);
    EXPECT_EQ(owner.FState, r.state);
  }
}

TEST_F(SyncTest, PauseWithoutPlaybackOnlyReleasesTheSeekEvent) {
  owner.FVideoState = nullptr;
  is->paused = 0;
  is->StreamPause();
  EXPECT_EQ(is->paused, 0);
  EXPECT_EQ(owner.FSeekEvent.WaitFor(0), pl::wrSignaled);
}

}  // namespace
}  // namespace media::playertest
