// Picture output of a run: the frame-rate sync rules per method and muxer, the frame cap, a stop
// among duplicates, the dup/drop log lines, the frame count of whole conversions, and input
// pictures that change size.
#include <gtest/gtest.h>

#include <cstdint>

#include "media/FFmpeg/tests/TranscodeRunSupport.h"
#include "media/FFmpeg/tests/VideoOutputSupport.h"

namespace media::testing {
namespace {

using pl::testkit::MessageOf;

constexpr std::int64_t kTickUs = 40000;  // one frame at 25 fps

using VideoOutputTest = VideoRunTest;

// One picture with the input clock vdelta ticks ahead of sync_opts 0.
TEST_F(VideoOutputTest, SyncRulesByMethodAndMuxer) {
  struct TCase {
    const char* name;
    int method;
    const char* output;  // .avi: constant rate; .mkv: variable rate
    double vdelta;
    int frames;
    std::int64_t syncOpts;  // after the call
    int dup, drop;
  } cases[] = {
      {"1: 1.1 writes one", 1, "c.avi", 1.1, 1, 1, 0, 0},
      {"1: 1.6 duplicates once", 1, "c.avi", 1.6, 2, 2, 1, 0},
      {"1: 2.6 duplicates twice", 1, "c.avi", 2.6, 3, 3, 2, 0},
      {"1: -0.6 still writes", 1, "c.avi", -0.6, 1, 1, 0, 0},
      {"1: -1.2 drops", 1, "c.avi", -1.2, 0, 0, 0, 1},
      {"2: -0.6 drops", 2, "c.avi", -0.6, 0, 0, 0, 1},
      {"2: -0.5 writes one", 2, "c.avi", -0.5, 1, 1, 0, 0},
      {"2: 0.6 writes without re-basing", 2, "c.avi", 0.6, 1, 1, 0, 0},
      {"2: 0.7 re-bases", 2, "c.avi", 0.7, 1, 2, 0, 0},
      {"2: 1.6 re-bases, no duplicate", 2, "c.avi", 1.6, 1, 3, 0, 0},
      {"2: -1.2 drops", 2, "c.avi", -1.2, 0, 0, 0, 1},
      {"auto, variable rate: -0.6 drops", -1, "v.mkv", -0.6, 0, 0, 0, 1},
      {"auto, variable rate: 1.6 re-bases", -1, "v.mkv", 1.6, 1, 3, 0, 0},
      {"auto, constant rate: 1.6 duplicates", -1, "c.avi", 1.6, 2, 2, 1, 0},
      {"auto, constant rate: -0.6 writes", -1, "c.avi", -0.6, 1, 1, 0, 0},
      {"0: 2.6 follows the input", 0, "c.avi", 2.6, 1, 4, 0, 0},
      {"0: -0.6 follows the input", 0, "c.avi", -0.6, 1, 0, 0, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare(c.output);
    engine->Fvideo_sync_method = c.method;
    TVideoRun rig(*engine);
    ASSERT_NE(rig.ost, nullptr);
    const AVCodecContext* enc = rig.ost->enc();
    ASSERT_EQ(enc->time_base.num * 25, enc->time_base.den);
    const bool variable = rig.Output()->oformat->flags & AVFMT_VARIABLE_FPS;
    ASSERT_EQ(variable, String(c.output).ends_with(".mkv"));

    EXPECT_EQ(rig.Feed(static_cast<std::int64_t>(c.vdelta * kTickUs)), c.frames);
    EXPECT_EQ(rig.ost->sync_opts, c.syncOpts);
    EXPECT_EQ(engine->Fnb_frames_dup, c.dup);
    EXPECT_EQ(engine->Fnb_frames_drop, c.drop);
    EXPECT_EQ(engine->FShowDupOrDrop, c.dup + c.drop > 0);
    EXPECT_EQ(rig.frame_size > 0, c.frames > 0);  // mpeg4 without B-frames: a packet per frame
  }
}

TEST_F(VideoOutputTest, FrameCapLimitsTheStream) {
  Prepare("cap.avi");
  engine->Fvideo_sync_method = 1;
  engine->Fmax_frames[AVMEDIA_TYPE_VIDEO] = 3;
  TVideoRun rig(*engine);
  // Five copies asked for (four duplicates counted), three allowed.
  EXPECT_EQ(rig.Feed(static_cast<std::int64_t>(4.6 * kTickUs)), 3);
  EXPECT_EQ(engine->Fnb_frames_dup, 4);
  EXPECT_EQ(rig.ost->frame_number, 3);
  EXPECT_EQ(rig.Feed(5 * kTickUs), 0);
  EXPECT_EQ(rig.ost->frame_number, 3);
  EXPECT_EQ(rig.ost->sync_opts, 3);
}

TEST_F(VideoOutputTest, StopEndsARunOfDuplicates) {
  Prepare("stop.avi");
  engine->Fvideo_sync_method = 1;
  std::vector<std::int64_t> previews;
  engine->SetPostHooks(TPostHooks{phBitmap});
  engine->SetOnPreviewBitmap([&](pl::TObject*, pl::TBitmap*, std::int32_t, std::int64_t pts) {
    previews.push_back(pts);
    engine->FBroken = true;  // the user stops while the first copy is shown
  });
  TVideoRun rig(*engine);
  EXPECT_EQ(rig.Feed(static_cast<std::int64_t>(3.6 * kTickUs)), 1);
  EXPECT_EQ(engine->Fnb_frames_dup, 3);
  EXPECT_EQ(previews, std::vector<std::int64_t>{0});
  EXPECT_EQ(rig.Feed(5 * kTickUs), 0);
}

TEST_F(VideoOutputTest, DupAndDropLinesOnlyWhenVerbose) {
  for (const int verbose : {2, 3}) {
    SCOPED_TRACE(verbose);
    Prepare("lines.avi");
    engine->Fvideo_sync_method = 1;
    engine->Fverbose = verbose;
    TVideoRun rig(*engine);
    rig.Feed(static_cast<std::int64_t>(1.6 * kTickUs));  // 2 frames
    rig.Feed(-kTickUs);                                  // 3 ticks behind
    const int expected = verbose > 2 ? 1 : 0;
    EXPECT_EQ(log.Count("*** 1 dup!", llVerbose), expected);
    EXPECT_EQ(log.Count("*** drop!", llVerbose), expected);
  }
}

// 3 s at 25 fps become 3 s at the output rate: dropped or duplicated frames fill the gap. On a
// constant-rate muxer the output may run up to 1.1 frames ahead of the input clock, so a last
// frame or two more may come out when frames are dropped.
TEST_F(VideoOutputTest, ConvertedFrameCountFollowsTheOutputRate) {
  Source(3.0);
  for (const int rate : {15, 30}) {
    SCOPED_TRACE(rate);
    const String out = dir.Path(pl::Format("rate%d.avi", {rate}));
    Prepare(pl::Format("rate%d.avi", {rate}), {{"r", pl::IntToStr(rate).c_str()}});
    ASSERT_TRUE(ConvertInline()) << engine->FatalMessage();
    const std::vector<TStreamSummary> streams = ReadStreams(out);
    const TStreamSummary* video = StreamOf(streams, AVMEDIA_TYPE_VIDEO);
    ASSERT_NE(video, nullptr);
    EXPECT_GE(video->Packets, 3 * rate);
    EXPECT_LE(video->Packets, 3 * rate + 2);
    EXPECT_EQ(rate == 30 ? engine->Fnb_frames_dup > 0 : engine->Fnb_frames_drop > 0, true);
  }
}

// Containers that keep each sample's duration need one for every picture, the last included.
TEST_F(VideoOutputTest, EveryPictureReachesAnMp4) {
  Source(2.0);
  for (const char* codec : {"mpeg4", "libx264"}) {
    SCOPED_TRACE(codec);
    const String name = String(codec) + ".mp4";
    Prepare(name, {{"vcodec", codec}});
    ASSERT_TRUE(ConvertInline()) << engine->FatalMessage();
    AVFormatContext* ic = nullptr;
    ASSERT_EQ(ff::avformat_open_input(&ic, dir.Path(name).c_str(), nullptr, nullptr), 0);
    ASSERT_GE(ff::avformat_find_stream_info(ic, nullptr), 0);
    const AVStream* st = ic->streams[0];
    EXPECT_EQ(st->nb_frames, 50);
    EXPECT_EQ(av_cmp_q(st->avg_frame_rate, AVRational{25, 1}), 0)
        << st->avg_frame_rate.num << "/" << st->avg_frame_rate.den;
    EXPECT_EQ(ff::av_rescale_q(st->duration, st->time_base, AVRational{1, 25}), 50);
    ff::avformat_close_input(&ic);
  }
}

TEST_F(VideoOutputTest, SizeChangeIsRescaledWithProportionalCrop) {
  Prepare("resize.avi", {{"s", "320x240"},
                         {"croptop", "20"},
                         {"cropbottom", "20"},
                         {"cropleft", "40"},
                         {"cropright", "0"}});
  TVideoRun rig(*engine);
  ASSERT_EQ(rig.ost->video_resample, 1);
  ASSERT_EQ(rig.Feed(0), 1);
  for (const auto& line : log.Lines())
    EXPECT_EQ(line.Text.find("frame size changed"), String::npos);

  // 100x74: the bands keep their share of the size, rounded down to even numbers, and the crop
  // takes the new bands: only the bright window inside them reaches the scaled picture.
  AVFrame* picture = rig.Picture(100, 74);
  for (int y = 0; y < 74; ++y)
    for (int x = 0; x < 100; ++x)
      picture->data[0][y * picture->linesize[0] + x] = y >= 12 && y < 62 && x >= 24 ? 200 : 16;
  EXPECT_EQ(rig.Feed(kTickUs, picture), 1);
  const AVFrame* scaled = rig.ost->pict_tmp;
  int dark = 0;
  for (int y = 0; y < scaled->height; ++y)
    for (int x = 0; x < scaled->width; ++x)
      dark += scaled->data[0][y * scaled->linesize[0] + x] < 190;
  EXPECT_EQ(dark, 0);
  EXPECT_EQ(log.Count("Input Stream #0.0 frame size changed to 100x74, yuv420p", llQuiet), 1);
  EXPECT_EQ(rig.ost->topBand, 12);
  EXPECT_EQ(rig.ost->bottomBand, 12);
  EXPECT_EQ(rig.ost->leftBand, 24);
  EXPECT_EQ(rig.ost->rightBand, 0);
  EXPECT_EQ(rig.ost->resample_width, 76);
  EXPECT_EQ(rig.ost->resample_height, 50);
  EXPECT_GT(rig.frame_size, 0);

  // A larger picture of another format is rescaled too.
  EXPECT_EQ(rig.Feed(2 * kTickUs, rig.Picture(320, 240, AV_PIX_FMT_YUV444P)), 1);
  EXPECT_EQ(log.Count("Input Stream #0.0 frame size changed to 320x240, yuv444p", llQuiet), 1);
  EXPECT_EQ(rig.ost->resample_pix_fmt, AV_PIX_FMT_YUV444P);
  EXPECT_EQ(rig.ost->resample_height, 240 - 40 - 40);
}

TEST_F(VideoOutputTest, SizeChangeWithoutRescalingEndsTheConversion) {
  Prepare("same.avi");
  TVideoRun rig(*engine);
  ASSERT_EQ(rig.ost->video_resample, 0);
  ASSERT_EQ(rig.Feed(0), 1);
  const String text = "Input Stream #0.0 frame size changed to 80x60, yuv420p";
  EXPECT_EQ(MessageOf<FFmpegException>([&] { rig.Feed(kTickUs, rig.Picture(80, 60)); }), text);
  EXPECT_EQ(log.Count(text, llQuiet), 1);
  EXPECT_EQ(rig.ost->frame_number, 1);
}

TEST_F(VideoOutputTest, CropWithoutRescalingSendsTheCroppedPicture) {
  // 160x120 cropped to 128x96 and encoded at that size.
  Prepare("crop.avi", {{"croptop", "8"}, {"cropbottom", "16"}, {"cropleft", "16"},
                       {"cropright", "16"}});
  TVideoRun rig(*engine);
  ASSERT_EQ(rig.ost->video_crop, 1);
  ASSERT_EQ(rig.ost->video_resample, 0);
  ASSERT_EQ(rig.ost->enc()->width, 128);
  ASSERT_EQ(rig.ost->enc()->height, 96);
  EXPECT_EQ(rig.Feed(0), 1);
  EXPECT_GT(rig.frame_size, 0);
  // A picture that cannot be laid out in planes is refused (logged, or fatal with -xerror).
  AVFrame* hw = rig.Picture(160, 120);
  hw->format = AV_PIX_FMT_VAAPI;
  rig.ost->resample_pix_fmt = AV_PIX_FMT_VAAPI;
  EXPECT_EQ(rig.Feed(kTickUs, hw), 0);
  EXPECT_EQ(log.Count("error cropping picture", llError), 1);
  engine->Fexit_on_error = true;
  EXPECT_EQ(MessageOf<FFmpegException>([&] { rig.Feed(2 * kTickUs, hw); }),
            "error cropping picture");
  hw->format = AV_PIX_FMT_YUV420P;  // the rig frees it as allocated
}

}  // namespace
}  // namespace media::testing
