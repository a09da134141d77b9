// The picture queue and the refresh step, with the state built by hand and a controlled time.
#include <gtest/gtest.h>

#include <thread>
#include <utility>

#include "media/FFPlay/tests/RefreshTestSupport.h"

namespace media::playertest {
namespace {

class RefreshTest : public StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    is->video_stream = 0;
    is->av_sync_type = AV_SYNC_VIDEO_MASTER;
    is->video_frame_duration = 0.04;
    is->videoq.Init();
    SetNow(100.0);
    is->frame_timer = 100.0;
  }
  // Queues a 32x18 picture with `pts` (due at 100 + pts for 25 fps from pts 0).
  int Output(double pts, int base = 0, std::int64_t pos = 1000) {
    TFramePtr frame(MakePicture(32, 18, base));
    return is->OutputPicture(frame.get(), pts, pos);
  }
  void QueueTwo() {
    ASSERT_EQ(Output(0.04), 0);  // due 100.04
    ASSERT_EQ(Output(0.08), 0);  // due 100.08; video clock 0.12
    ASSERT_EQ(is->pictq_size, 2);
  }
  int Luma(int slot, int x, int y) {
    const AVFrame* f = is->pictq[slot].frame;
    return f->data[0][y * f->linesize[0] + x];
  }
};

TEST_F(RefreshTest, PictureIsShownWhenDueAndReportsThePosition) {
  ASSERT_EQ(Output(0.04, 0, 4242), 0);
  EXPECT_DOUBLE_EQ(is->pictq[0].display_time, 100.04);
  EXPECT_DOUBLE_EQ(is->video_clock, 0.08);

  SetNow(100.03);
  is->VideoRefreshTimer(true);  // not yet due
  EXPECT_EQ(owner.Displays, 0);
  EXPECT_EQ(owner.Positions, 0);
  EXPECT_EQ(is->pictq_size, 1);

  SetNow(100.05);
  is->VideoRefreshTimer(true);
  EXPECT_EQ(owner.Displays, 1);
  EXPECT_EQ(owner.Positions, 1);
  EXPECT_EQ(is->pictq_size, 0);
  EXPECT_DOUBLE_EQ(is->video_current_pts, 0.04);
  EXPECT_NEAR(is->video_current_pts_drift, 0.04 - 100.05, 1e-9);
  EXPECT_EQ(is->video_current_pos, 4242);
}

TEST_F(RefreshTest, OutputPictureKeepsTheVideoClock) {
  TFramePtr frame(MakePicture(32, 18));
  frame->repeat_pict = 1;
  is->video_clock = 2.0;
  ASSERT_EQ(is->OutputPicture(frame.get(), 0, -1), 0);  // no pts: the clock's
  EXPECT_DOUBLE_EQ(is->pictq[0].pts, 2.0);
  EXPECT_NEAR(is->video_clock, 2.0 + 0.04 + 0.02, 1e-12);  // one frame and a half repeat
}

TEST_F(RefreshTest, AKnownTimeOfZeroIsNotTheClocks) {
  // The first picture after a rewind is at 0, while the clock is still at the old end.
  TFramePtr frame(MakePicture(32, 18));
  is->video_clock = 9.0;
  ASSERT_EQ(is->OutputPicture(frame.get(), 0, -1, true), 0);
  EXPECT_DOUBLE_EQ(is->pictq[0].pts, 0.0);
  EXPECT_NEAR(is->video_clock, 0.04, 1e-12);
}

TEST_F(RefreshTest, SlotsHoldTheEvenAreaUprightOrFlipped) {
  {
    TFramePtr odd(MakePicture(33, 19, 10));
    ASSERT_EQ(is->QueuePicture(odd.get(), 0.04, -1), 0);
  }
  owner.FVerticalFlip = true;
  {
    TFramePtr odd(MakePicture(33, 19, 10));
    ASSERT_EQ(is->QueuePicture(odd.get(), 0.08, -1), 0);
  }
  for (int slot = 0; slot < 2; ++slot) {
    EXPECT_EQ(is->pictq[slot].width, 32);
    EXPECT_EQ(is->pictq[slot].height, 18);
    EXPECT_EQ(is->pictq[slot].frame->format, AV_PIX_FMT_YUV420P);
  }
  for (int y = 0; y < 18; ++y) {
    EXPECT_EQ(Luma(0, 31, y), 10 + y);
    EXPECT_EQ(Luma(1, 0, y), 10 + 17 - y);
  }
  EXPECT_EQ(is->pictq[1].frame->data[1][0], 128);
}

TEST_F(RefreshTest, HookDrawsIntoTheQueuedPicture) {
  owner.HookLuma = 200;
  ASSERT_EQ(Output(0.04), 0);
  EXPECT_EQ(owner.Hooks, 1);
  EXPECT_DOUBLE_EQ(owner.HookPts, 0.04);
  EXPECT_EQ(Luma(0, 5, 7), 200);
}

TEST_F(RefreshTest, LatePicturesAreDroppedByTheRules) {
  struct Row {
    const char* what;
    int framedrop, device, queued, eof, inputEnded;
    double t;
    int displays, positions, left;
    double shownPts;
    float skip;  // skip_frames afterwards, from 1
  };
  const Row rows[] = {
      // The successor shows in the same step, and its position is reported.
      {"successor due: dropped", 1, 0, 2, 0, 0, 100.10, 1, 1, 0, 0.08, 1.05f},
      {"framedrop off: shown late", 0, 0, 2, 0, 0, 100.10, 1, 1, 1, 0.04, 1.0f},
      {"capture device: shown late", 1, 1, 2, 0, 0, 100.10, 1, 1, 1, 0.04, 1.0f},
      {"alone, a little late: shown", 1, 0, 1, 0, 0, 100.10, 1, 1, 0, 0.04, 1.05f},
      {"alone, 0.5 s late: dropped", 1, 0, 1, 0, 0, 100.60, 0, 0, 0, 0.04, 1.05f},
      {"alone, 0.5 s late, the input read to its end: shown", 1, 0, 1, 1, 0, 100.60, 1, 1, 0, 0.04, 1.05f},
      // The demux thread has not yet seen the queues run empty, but the decoder was told: the
      // picture may be the input's last.
      {"alone, 0.5 s late, the decoder told the input ended: shown", 1, 0, 1, 0, 1, 100.60, 1, 1, 0, 0.04,
       1.05f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    TearDown();
    SetUp();
    owner.Displays = owner.Positions = 0;
    owner.Fframedrop = r.framedrop;
    is->IsDevice = r.device;
    is->ReachEOF = r.eof;
    is->video_input_ended = r.inputEnded;
    ASSERT_EQ(Output(0.04), 0);
    if (r.queued == 2) {
      ASSERT_EQ(Output(0.08), 0);
    }
    is->skip_frames = 1;
    SetNow(r.t);
    is->VideoRefreshTimer(true);
    EXPECT_EQ(owner.Displays, r.displays);
    EXPECT_EQ(owner.Positions, r.positions);
    EXPECT_EQ(is->pictq_size, r.left);
    EXPECT_DOUBLE_EQ(is->video_current_pts, r.shownPts);
    EXPECT_FLOAT_EQ(is->skip_frames, r.skip);
  }
}

TEST_F(RefreshTest, AfterASeekStalePicturesAreNeverShown) {
  for (bool advance : {true, false}) {
    SCOPED_TRACE(advance);
    TearDown();
    SetUp();
    owner.Displays = owner.Positions = 0;
    owner.Fframedrop = 0;
    QueueTwo();
    is->seek_done = 1;
    SetNow(100.10);
    is->VideoRefreshTimer(advance);
    EXPECT_EQ(is->pictq_size, 0);
    EXPECT_EQ(owner.Displays, advance ? 0 : 1);  // a redraw of what is on screen
    EXPECT_EQ(owner.Positions, 0);
  }
}

TEST_F(RefreshTest, TheFirstPictureAfterASeekIsShownWhenItComesWhileOldOnesAreDropped) {
  // The video thread clears seek_done and queues the seek's first picture while the refresh
  // step is still dropping the old ones (here: when the step reads the time): the new picture
  // shows, the pause after a rewind would otherwise keep the old one on screen.
  owner.Fframedrop = 0;
  ASSERT_EQ(Output(0.92, 50), 0);
  is->seek_done = 1;
  SetNow(101.0);
  bool queued = false;
  is->TimeSource = [&] {
    if (!std::exchange(queued, true)) {
      is->seek_done = 0;
      is->frame_last_pts = static_cast<double>(AV_NOPTS_VALUE);  // as after the flush
      EXPECT_EQ(Output(0.04, 10), 0);
      SetNow(103.0);
    }
    return nowUs.load();
  };
  is->VideoRefreshTimer(true);
  EXPECT_EQ(owner.Displays, 1);
  EXPECT_DOUBLE_EQ(is->video_current_pts, 0.04) << "the seek's first picture";
  EXPECT_EQ(is->pictq_size, 0);
}

TEST_F(RefreshTest, DecreasingDisplayTimeDoesNotEndPlayback) {
  owner.Fframedrop = 0;
  QueueTwo();
  is->pictq[1].display_time = 50.0;  // earlier than the first
  SetNow(100.05);
  EXPECT_NO_THROW(is->VideoRefreshTimer(true));
  EXPECT_EQ(owner.Displays, 1);
  EXPECT_NO_THROW(is->VideoRefreshTimer(true));
  EXPECT_EQ(owner.Displays, 2);
  EXPECT_EQ(owner.Positions, 2);
  EXPECT_EQ(is->pictq_size, 0);
}

TEST_F(RefreshTest, RedrawKeepsThePictureAndEmptyQueueOnlyReports) {
  is->VideoRefreshTimer(true);
  EXPECT_EQ(owner.Displays, 0);
  EXPECT_EQ(owner.Positions, 1);
  is->VideoRefreshTimer(false);
  EXPECT_EQ(owner.Displays, 1);
  EXPECT_EQ(owner.Positions, 2);

  ASSERT_EQ(Output(0.04), 0);
  SetNow(100.04);
  is->VideoRefreshTimer(false);
  EXPECT_EQ(owner.Displays, 2);
  EXPECT_EQ(is->pictq_size, 1);
}

TEST_F(RefreshTest, WithoutVideoTheStepDrawsAudioOrNothing) {
  is->video_stream = -1;
  is->VideoRefreshTimer(true);
  EXPECT_EQ(owner.Displays + owner.Positions, 0);
  is->audio_stream = 1;
  is->VideoRefreshTimer(true);
  EXPECT_EQ(owner.Displays, 1);
  EXPECT_EQ(owner.Positions, 1);
}

TEST_F(RefreshTest, FullQueueHoldsTheProducerUntilARefresh) {
  owner.Fframedrop = 0;
  QueueTwo();
  int result = 1;
  std::thread producer([&] { result = Output(0.12); });
  SetNow(100.05);
  is->VideoRefreshTimer(true);  // consumes the first: room for the third
  producer.join();
  EXPECT_EQ(result, 0);
  EXPECT_EQ(is->pictq_size, 2);
}

TEST_F(RefreshTest, FullQueueShrinksSkipUnlessARefreshIsPendingAndAbortReleases) {
  for (int pending : {0, 1}) {
    SCOPED_TRACE(pending);
    is->videoq.Init();
    if (is->pictq_size == 0) QueueTwo();
    is->skip_frames = 2;
    is->refresh = pending;
    int result = 1;
    std::thread producer([&] { result = Output(0.12); });
    is->videoq.Abort();
    is->WakePictureQueue();
    producer.join();
    EXPECT_EQ(result, -1);
    EXPECT_FLOAT_EQ(is->skip_frames, pending ? 2.0f : 1.9f);
  }
}

TEST_F(RefreshTest, SkipFramesShrinksNotBelowFloor) {
  QueueTwo();
  is->skip_frames = 0.96f;
  std::thread producer([&] { Output(0.12); });
  is->videoq.Abort();
  is->WakePictureQueue();
  producer.join();
  EXPECT_FLOAT_EQ(is->skip_frames, 0.95f);
}

// An owner that allocates slots on its own "event loop" thread.
class TThreadAllocOwner : public TRecordingOwner {
 public:
  void RequestAllocPicture(TVideoState& is) override {
    ++Requests;
    if (loop.joinable()) loop.join();
    loop = std::thread([&is] { is.AllocPicture(); });
  }
  ~TThreadAllocOwner() override {
    if (loop.joinable()) loop.join();
  }
  std::thread loop;
  int Requests = 0;
};

TEST(RefreshAllocTest, SlotsAreAllocatedThroughTheOwnerOnlyWhenTheSizeChanges) {
  testmedia::LoadTestLibraries();
  TThreadAllocOwner owner;
  TVideoState is(&owner);
  is.video_stream = 0;
  is.videoq.Init();
  for (int size : {32, 32, 32, 64}) {  // slots 0, 1, 0 (kept), 1 (resized)
    TFramePtr frame(MakePicture(size, size));
    ASSERT_EQ(is.QueuePicture(frame.get(), 0, -1), 0);
    is.pictq_size = 0;  // consumed
  }
  EXPECT_EQ(owner.Requests, 3);
  EXPECT_EQ(is.pictq[1].width, 64);
  EXPECT_EQ(is.pictq[1].frame->width, 64);

  TFramePtr tiny(MakePicture(1, 1));  // no even area: skipped
  ASSERT_EQ(is.QueuePicture(tiny.get(), 0, -1), 0);
  EXPECT_EQ(is.pictq_size, 0);
  EXPECT_EQ(is.pictq[0].frame, nullptr);
  EXPECT_EQ(is.pictq_windex, 0);
  owner.loop.join();
}

TEST_F(RefreshTest, SkipRule) {
  struct Row {
    float skip;
    const char* passes;  // for 8 decoded pictures
  };
  const Row rows[] = {{0, "11111111"}, {1, "11111111"}, {2, "01010101"}, {1.5f, "01101101"}};
  for (const Row& r : rows) {
    is->skip_frames = r.skip;
    is->skip_frames_index = 0;
    std::string got;
    for (int i = 0; i < 8; ++i) got += is->SkipFramePasses() ? '1' : '0';
    EXPECT_EQ(got, r.passes) << r.skip;
  }
}

TEST_F(RefreshTest, FlushResetWaitsForTheRefreshToDropOldPictures) {
  QueueTwo();  // due 100.04 and 100.08, now 100.0: not due
  is->seek_done = 1;
  is->skip_frames = 3;
  std::atomic<bool> done{false};
  bool live = false;
  std::thread video([&] {
    live = is->VideoFlushReset();
    done = true;
  });
  while (!done) {  // the event loop's refresh ticks
    is->VideoRefreshTimer(true);
    std::this_thread::yield();
  }
  video.join();
  EXPECT_TRUE(live);
  EXPECT_EQ(is->pictq_size, 0);
  EXPECT_EQ(owner.Displays, 0);  // neither old picture was shown
  EXPECT_EQ(is->seek_flushed, 1);
  EXPECT_DOUBLE_EQ(is->frame_timer, 100.0);
  EXPECT_DOUBLE_EQ(is->frame_last_pts, static_cast<double>(AV_NOPTS_VALUE));
  EXPECT_EQ(is->frame_last_delay, 0);
  EXPECT_EQ(is->video_current_pos, -1);
  EXPECT_FLOAT_EQ(is->skip_frames, 1);
  EXPECT_EQ(is->skip_frames_index, 0);

  // The first picture after the flush is due at once.
  is->seek_done = 0;
  ASSERT_EQ(Output(5.0), 0);
  EXPECT_DOUBLE_EQ(is->pictq[0].display_time, 100.0);
}

TEST_F(RefreshTest, FlushResetEndsOnAbort) {
  QueueTwo();
  std::thread video([&] { EXPECT_FALSE(is->VideoFlushReset()); });
  is->videoq.Abort();
  is->WakePictureQueue();
  video.join();
  EXPECT_EQ(is->pictq_size, 2);
}

// ---- subtitles ----

class RefreshSubtitleTest : public RefreshTest {
 protected:
  void QueueSubtitle(double pts, std::uint32_t startMs, std::uint32_t endMs) {
    TQueuedSubtitle& sp = is->subpq[is->subpq_windex];
    sp.pts = pts;
    sp.subtitle.start_display_time = startMs;
    sp.subtitle.end_display_time = endMs;
    sp.subtitle.num_rects = 1;  // owned memory, freed by the queue
    sp.subtitle.rects = static_cast<AVSubtitleRect**>(ff::av_mallocz(sizeof(AVSubtitleRect*)));
    sp.subtitle.rects[0] = static_cast<AVSubtitleRect*>(ff::av_mallocz(sizeof(AVSubtitleRect)));
    is->subpq_windex = (is->subpq_windex + 1) % SUBPICTURE_QUEUE_SIZE;
    is->subpq_size += 1;
  }
  void ShowAt(double pts) {
    ASSERT_EQ(Output(pts), 0);
    SetNow(1000.0);
    owner.Fframedrop = 0;
    is->VideoRefreshTimer(true);
  }
};

TEST_F(RefreshSubtitleTest, SubtitlesExpireAtTheirEndOrWhenTheNextStarts) {
  is->subtitle_stream = 2;
  QueueSubtitle(1.0, 0, 2000);  // shown 1..3
  QueueSubtitle(4.0, 500, 1000);
  ShowAt(2.9);
  EXPECT_EQ(is->subpq_size, 2);
  ShowAt(3.1);  // past the first's end
  EXPECT_EQ(is->subpq_size, 1);
  EXPECT_EQ(is->subpq_rindex, 1);
  EXPECT_EQ(is->subpq[0].subtitle.rects, nullptr);

  QueueSubtitle(4.2, 0, 60000);
  ShowAt(4.3);  // before the second's end, but the third has started at 4.2
  EXPECT_EQ(is->subpq_size, 1);
  EXPECT_EQ(is->subpq_rindex, 2);
}

TEST_F(RefreshSubtitleTest, StreamChangeDropsEveryQueuedSubtitle) {
  is->subtitle_stream = 2;
  QueueSubtitle(1.0, 0, 60000);
  QueueSubtitle(2.0, 0, 60000);
  is->subtitle_stream_changed = 1;
  ShowAt(1.5);
  EXPECT_EQ(is->subpq_size, 0);
  EXPECT_EQ(is->subtitle_stream_changed, 0);
  EXPECT_EQ(is->subpq_rindex, 2);
}

}  // namespace
}  // namespace media::playertest
