// The clocks and the display-time rule, with the state built by hand and a controlled time.
#include <gtest/gtest.h>

#include <cmath>

#include "media/FFPlay/tests/RefreshTestSupport.h"

namespace media::playertest {
namespace {

using ClockTest = StateTest;

TEST_F(ClockTest, AudioClockSubtractsWhatSdlHasNotPlayedYet) {
  is->audio_clock = 10.0;
  is->audio_out_rate = 48000;
  is->audio_out_channels = 2;
  is->audio_buf_size = 19200;  // 0.1 s of stereo s16
  is->audio_buf_index = 9600;
  EXPECT_DOUBLE_EQ(is->GetAudioClock(), 10.0);  // no audio stream
  is->audio_stream = 1;
  EXPECT_DOUBLE_EQ(is->GetAudioClock(), 10.0 - 0.05);
  is->audio_out_rate = 0;  // byte rate 0
  EXPECT_DOUBLE_EQ(is->GetAudioClock(), 10.0);
}

TEST_F(ClockTest, VideoAndExternalClocks) {
  is->StartTime = 1500000;
  SetNow(200.0);
  EXPECT_DOUBLE_EQ(is->GetVideoClock(), 1.5);  // nothing shown yet: the start time
  is->video_current_pts = 4.0;
  is->video_current_pts_drift = 4.0 - 190.0;
  EXPECT_DOUBLE_EQ(is->GetVideoClock(), 14.0);  // runs on from the drift
  is->paused = 1;
  EXPECT_DOUBLE_EQ(is->GetVideoClock(), 4.0);  // stands while paused
  EXPECT_DOUBLE_EQ(is->GetExternalClock(), 200.0);  // the wall clock
}

TEST_F(ClockTest, MasterClockFollowsSyncTypeAndOpenStreams) {
  is->paused = 1;
  is->video_current_pts = 2.0;  // video clock
  is->audio_clock = 3.0;        // audio clock (no bytes waiting)
  SetNow(50.0);                 // external clock
  struct Row {
    Tav_sync_type sync;
    int audio, video;
    double master;
  };
  const Row rows[] = {
      {AV_SYNC_AUDIO_MASTER, 1, 0, 3.0},     {AV_SYNC_AUDIO_MASTER, -1, 0, 2.0},
      {AV_SYNC_VIDEO_MASTER, 1, 0, 2.0},     {AV_SYNC_VIDEO_MASTER, 1, -1, 3.0},
      {AV_SYNC_EXTERNAL_CLOCK, 1, 0, 50.0},  {AV_SYNC_EXTERNAL_CLOCK, -1, -1, 50.0},
  };
  for (const Row& r : rows) {
    is->av_sync_type = r.sync;
    is->audio_stream = r.audio;
    is->video_stream = r.video;
    EXPECT_DOUBLE_EQ(is->GetMasterClock(), r.master) << r.sync << " " << r.audio << r.video;
  }
}

TEST_F(ClockTest, AudioClockAfterASeekUntilTheDecoderFollows) {
  // A seek's flush waits in the audio queue (while paused, until the resume): the audio clock
  // still tells the time from before it. Until then it is the seek's target, and an audio master
  // gives way to the video clock, so the pictures do not race to the old sound position.
  is->paused = 1;
  is->video_current_pts = 0.04;  // the first picture after the rewind
  is->audio_clock = 9.5;         // the sound at the end, before the rewind
  is->av_sync_type = AV_SYNC_AUDIO_MASTER;
  is->audio_stream = 1;
  struct Row {
    const char* what;
    int pending;
    double target;  // NaN: a seek by bytes
    int video;
    double audio, master;
  };
  const Row rows[] = {
      {"followed", 0, 0.0, 0, 9.5, 9.5},
      {"pending, with video", 1, 0.0, 0, 0.0, 0.04},
      {"pending, sound only", 1, 3.0, -1, 3.0, 3.0},
      {"pending after a seek by bytes", 1, NAN, -1, 9.5, 9.5},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    is->audio_flush_pending = r.pending;
    is->audio_seek_clock = r.target;
    is->video_stream = r.video;
    EXPECT_DOUBLE_EQ(is->GetAudioClock(), r.audio);
    EXPECT_DOUBLE_EQ(is->GetMasterClock(), r.master);
  }
}

TEST_F(ClockTest, ComputeTargetTimeTable) {
  // Video clock (paused: video_current_pts) minus master (audio_clock) gives the diff.
  struct Row {
    const char* what;
    Tav_sync_type sync;
    int audio;
    double lastPts, lastDelay, pts, diff;
    double delay;      // added to frame_timer
    double lastDelay2;  // frame_last_delay afterwards
    int known = 1;      // video_clock_known: a picture has shown since the flush
  };
  const Row rows[] = {
      {"video master: the pts step", AV_SYNC_VIDEO_MASTER, 0, 1.0, 0.5, 1.04, 5, 0.04, 0.04},
      {"repeat keeps the last delay", AV_SYNC_VIDEO_MASTER, 0, 1.0, 0.04, 1.0, 0, 0.04, 0.04},
      {"backwards keeps it", AV_SYNC_VIDEO_MASTER, 0, 1.0, 0.04, 0.5, 0, 0.04, 0.04},
      {"a 10 s jump keeps it", AV_SYNC_VIDEO_MASTER, 0, 1.0, 0.04, 11.0, 0, 0.04, 0.04},
      {"audio master without audio", AV_SYNC_AUDIO_MASTER, -1, 1.0, 0, 1.04, -1, 0.04, 0.04},
      {"slave in sync", AV_SYNC_AUDIO_MASTER, 0, 1.0, 0, 1.04, 0.03, 0.04, 0.04},
      {"slave behind: at once", AV_SYNC_AUDIO_MASTER, 0, 1.0, 0, 1.04, -0.05, 0, 0.04},
      {"slave ahead: doubled", AV_SYNC_AUDIO_MASTER, 0, 1.0, 0, 1.04, 0.05, 0.08, 0.04},
      {"slave 10 s off: untouched", AV_SYNC_AUDIO_MASTER, 0, 1.0, 0, 1.04, -10.0, 0.04, 0.04},
      {"small delay: threshold 0.01", AV_SYNC_AUDIO_MASTER, 0, 1.0, 0, 1.005, 0.02, 0.01,
       0.005},
      {"no picture shown since the flush: untouched", AV_SYNC_AUDIO_MASTER, 0, 1.0, 0, 1.04, 0.05, 0.04,
       0.04, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    is->av_sync_type = r.sync;
    is->audio_stream = r.audio;
    is->paused = 1;
    is->audio_clock = 20.0;
    is->video_current_pts = 20.0 + r.diff;
    is->frame_last_pts = r.lastPts;
    is->frame_last_delay = r.lastDelay;
    is->frame_timer = 100.0;
    is->video_clock_known = r.known;
    EXPECT_NEAR(is->ComputeTargetTime(r.pts), 100.0 + r.delay, 1e-9);
    EXPECT_NEAR(is->frame_timer, 100.0 + r.delay, 1e-9);
    EXPECT_NEAR(is->frame_last_delay, r.lastDelay2, 1e-9);
    EXPECT_DOUBLE_EQ(is->frame_last_pts, r.pts);
  }
}

TEST_F(ClockTest, TimingStartsWithTheFirstPictureAfterAFlush) {
  // Flushed at 100 s, the decoder gives its first picture 150 ms later: that picture is due when
  // it comes and the next one a frame later, not both at once (one of them would be dropped).
  is->av_sync_type = AV_SYNC_VIDEO_MASTER;
  is->video_stream = 0;
  SetNow(100.0);
  is->frame_last_pts = static_cast<double>(AV_NOPTS_VALUE);
  is->frame_last_delay = 0;
  is->frame_timer = is->Now();
  SetNow(100.15);
  EXPECT_NEAR(is->ComputeTargetTime(0.0), 100.15, 1e-9);
  SetNow(100.16);
  EXPECT_NEAR(is->ComputeTargetTime(0.04), 100.19, 1e-9);  // from the first picture on
}

TEST_F(ClockTest, ExternalClockMasterMakesVideoASlave) {
  is->av_sync_type = AV_SYNC_EXTERNAL_CLOCK;
  SetNow(30.0);
  is->paused = 1;
  is->video_current_pts = 29.0;  // a second behind the wall clock
  is->video_clock_known = 1;
  is->frame_last_pts = 1.0;
  is->frame_timer = 100.0;
  EXPECT_DOUBLE_EQ(is->ComputeTargetTime(1.04), 100.0);
}

TEST_F(ClockTest, AudioSyncConstants) {
  is->InitAudioSync(44100);
  EXPECT_NEAR(is->audio_diff_avg_coef, 0.904837, 1e-6);
  EXPECT_DOUBLE_EQ(is->audio_diff_threshold, 2048.0 / 44100);
  EXPECT_EQ(is->audio_diff_avg_count, 0);
}

}  // namespace
}  // namespace media::playertest
