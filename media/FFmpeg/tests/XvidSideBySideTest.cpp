// libxvid conversions side by side: each starts while the ones before it encode, as the queue
// starts its next task when one ends. Opening a libxvid encoder resets the library's shared
// state, so without a guard the pictures of the encoders at work come out damaged; every output
// must decode without an error.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "media/FFmpeg/FFmpeg.h"
#include "media/FFmpegLoader/FFmpegLoader.h"
#include "media/tests/TestMedia.h"
#include "media/tests/TestWaits.h"
#include "platform/core/Format.h"
#include "platform/testkit/TestFiles.h"

namespace media::testing {
namespace {

using testmedia::TTestMedia;

constexpr int kTasks = 8;
// Without the guard 7 to 18 of the 32 outputs came out damaged in each of 5 runs; that all come
// out whole by chance is not to be expected.
constexpr int kPasses = 4;
// Between two starts: the earlier conversions are encoding by then (each runs for seconds).
constexpr auto kStartGap = std::chrono::milliseconds(150);

struct TDecoded {
  int Frames = 0;
  int Errors = 0;  // packets the decoder refused and pictures it had to patch up
};

// Decodes the video of `path` with error detection on; Errors counts the damage found.
TDecoded DecodeVideo(const String& path) {
  TDecoded result;
  AVFormatContext* ic = nullptr;
  if (ff::avformat_open_input(&ic, path.c_str(), nullptr, nullptr) < 0) {
    result.Errors = 1;
    return result;
  }
  AVCodecContext* dec = nullptr;
  AVPacket* pkt = ff::av_packet_alloc();
  AVFrame* frame = ff::av_frame_alloc();
  const int index = ff::avformat_find_stream_info(ic, nullptr) < 0
                        ? -1
                        : ff::av_find_best_stream(ic, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  const AVCodec* codec =
      index < 0 ? nullptr : ff::avcodec_find_decoder(ic->streams[index]->codecpar->codec_id);
  if (codec) dec = ff::avcodec_alloc_context3(codec);
  if (!dec || !pkt || !frame ||
      ff::avcodec_parameters_to_context(dec, ic->streams[index]->codecpar) < 0) {
    result.Errors = 1;
  } else {
    dec->err_recognition = AV_EF_CRCCHECK | AV_EF_BITSTREAM | AV_EF_BUFFER | AV_EF_EXPLODE;
    dec->thread_count = 1;
    const bool open = ff::avcodec_open2(dec, codec, nullptr) >= 0;
    if (!open) result.Errors = 1;
    const auto receive = [&] {
      int rc;
      while ((rc = ff::avcodec_receive_frame(dec, frame)) >= 0) {
        ++result.Frames;
        if (frame->decode_error_flags != 0) ++result.Errors;
        ff::av_frame_unref(frame);
      }
      if (rc != AVERROR(EAGAIN) && rc != AVERROR_EOF) ++result.Errors;
    };
    while (open && ff::av_read_frame(ic, pkt) >= 0) {
      if (pkt->stream_index == index) {
        if (ff::avcodec_send_packet(dec, pkt) < 0) ++result.Errors;
        receive();
      }
      ff::av_packet_unref(pkt);
    }
    if (open && ff::avcodec_send_packet(dec, nullptr) >= 0) receive();
  }
  ff::av_frame_free(&frame);
  ff::av_packet_free(&pkt);
  ff::avcodec_free_context(&dec);
  ff::avformat_close_input(&ic);
  return result;
}

class XvidSideBySideTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(FFLoader().Load(kQueueLibraries)) << FFLoader().LastErrMsg();
  }

  pl::testkit::TempDir dir{"xvid_"};
};

TEST_F(XvidSideBySideTest, ConversionsStartedWhileOthersEncodeGiveUndamagedPictures) {
  if (!ff::avcodec_find_encoder_by_name("libxvid"))
    GTEST_SKIP() << "this FFmpeg build has no libxvid encoder";
  ASSERT_TRUE(dir.Ok());
  testmedia::TTestMediaParams params;
  params.Seconds = 4.0;
  params.Width = 640;
  params.Height = 480;
  params.Grain = true;
  const String source = testmedia::WriteTestMedia(dir.Path(), TTestMedia::AviMpeg4Mp3, params);

  for (int pass = 0; pass < kPasses; ++pass) {
    // The engine goes first: a run a failed check leaves behind ends (and joins) before its
    // event dies.
    struct TTask {
      pl::TEvent Ended{true, false};
      String Output;
      std::unique_ptr<TCustomFFmpeg> Engine = std::make_unique<TCustomFFmpeg>(4);
    };
    std::vector<std::unique_ptr<TTask>> tasks;
    for (int i = 0; i < kTasks; ++i) {
      auto& task = *tasks.emplace_back(std::make_unique<TTask>());
      TCustomFFmpeg& engine = *task.Engine;
      engine.Reset();
      ASSERT_TRUE(engine.OptInputFile(source)) << engine.LastErrMsg();
      // libxvid as the profile rows choose it, coding much detail (the damage shows in the
      // coefficients); one codec thread, as the queue gives each of several tasks.
      for (const auto& [name, value] : {std::pair<const char*, const char*>{"vcodec", "libxvid"},
                                        {"qscale", "2"}, {"an", ""}})
        engine.ParseOption(name, value);
      engine.SetCodecThreads(1);
      task.Output = dir.Path(pl::Format("xvid_%d_%d.avi", {pass, i}));
      ASSERT_GT(engine.OptOutputFile(task.Output, false), 0) << engine.LastErrMsg();
      engine.SetOnTerminate([&task](pl::TObject*) { task.Ended.SetEvent(); });
    }
    for (auto& task : tasks) {
      TConvertThread* thread = task->Engine->StartConvert(true);
      ASSERT_NE(thread, nullptr) << task->Engine->FatalMessage();
      thread->Resume();
      std::this_thread::sleep_for(kStartGap);
    }
    for (int i = 0; i < kTasks; ++i) {
      TTask& task = *tasks[static_cast<std::size_t>(i)];
      ASSERT_TRUE(testmedia::Awaited(task.Ended, "a conversion's end"));
      EXPECT_TRUE(task.Engine->Finished()) << task.Engine->FatalMessage();
      const TDecoded decoded = DecodeVideo(task.Output);
      EXPECT_EQ(decoded.Frames, 100) << task.Output;
      EXPECT_EQ(decoded.Errors, 0) << "damaged pictures in pass " << pass << ", task " << i;
    }
  }
}

}  // namespace
}  // namespace media::testing
