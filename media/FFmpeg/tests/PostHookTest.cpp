// The post hooks: the preview bitmap event's timing, pts and size over a conversion, a failed
// conversion that drops the hook, the preview window made and painted (and a closed one ending
// the preview), and a threaded conversion previewing while the main thread keeps switching the
// preview on and off.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "media/FFmpeg/Previewer.h"
#include "media/FFmpeg/tests/HookTestSupport.h"
#include "media/FFmpeg/tests/TranscodeRunSupport.h"
#include "media/tests/TestMedia.h"
#include "media/tests/TestWaits.h"
#include "platform/testkit/Testkit.h"

namespace media::testing {
namespace {

struct TCodecDeleter {
  void operator()(AVCodecContext* c) const { ff::avcodec_free_context(&c); }
};

class PostHookTest : public EngineFixture<THookEngine> {
 protected:
  static void SetUpTestSuite() {
    EngineFixture::SetUpTestSuite();
    if (pl::PlatformInitialized()) return;
    static char name[] = "media_engine_tests";
    static char* argv[] = {name, nullptr};
    static int argc = 1;
    pl::testkit::InitTestPlatform(argc, argv);
  }
  void TearDown() override { pl::testkit::DestroyAllWindows(); }

  // A clip of `seconds` converted to a 96x64 mpeg4 AVI without audio; returns the output's path.
  String SetUpConversion(double seconds = 1.0) {
    const String source = testmedia::WriteTestMedia(
        dir.Path(), testmedia::TTestMedia::AviMpeg4Mp3, {.Seconds = seconds});
    EXPECT_TRUE(engine->OptInputFile(source)) << engine->LastErrMsg();
    Options({{"an", "1"}, {"vcodec", "mpeg4"}, {"s", "96x64"}});
    const String output = dir.Path("preview.avi");
    EXPECT_GT(engine->OptOutputFile(output, false), 0) << engine->LastErrMsg();
    return output;
  }
  // An encoder description (never opened) and a matching picture, for direct calls.
  void DirectPicture(int width = 48, int height = 32) {
    enc.reset(ff::avcodec_alloc_context3(nullptr));
    enc->pix_fmt = AV_PIX_FMT_YUV420P;
    enc->width = width;
    enc->height = height;
    picture = MakePicture(AV_PIX_FMT_YUV420P, 48, 32, [](int p, int, int) { return p ? 128 : 200; });
  }
  TPostHooks Hooks() {
    pl::TCriticalSection::Guard guard(PostHookLock());
    return engine->FPostHooks;
  }

  std::unique_ptr<AVCodecContext, TCodecDeleter> enc;
  TAVFramePtr picture;
};

struct TPreviewEvent {
  std::int32_t FrameNumber;
  std::int64_t Pts;
  int Width, Height;
};

TEST_F(PostHookTest, PreviewBitmapFollowsTheInterval) {
  const struct {
    const char* Name;
    std::int64_t Interval;
    bool EveryFrame;  // else exactly the first
  } cases[] = {
      {"interval 0", 0, true},
      {"an hour", 3600 * std::int64_t{1000000}, false},  // the first is due: the last time starts at 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Renew();
    const String output = SetUpConversion();
    engine->PreviewInterval = c.Interval;
    std::vector<TPreviewEvent> events;
    engine->SetOnPreviewBitmap([&](pl::TObject* sender, pl::TBitmap* bitmap, std::int32_t number,
                                   std::int64_t pts) {
      EXPECT_EQ(sender, engine.get());
      events.push_back({number, pts, bitmap->Width(), bitmap->Height()});
    });
    engine->SetPostHooks({phBitmap});
    engine->StartConvert(false);
    ASSERT_FALSE(engine->FatalException()) << engine->FatalMessage();

    const auto streams = ReadStreams(output);
    const TStreamSummary* video = StreamOf(streams, AVMEDIA_TYPE_VIDEO);
    ASSERT_NE(video, nullptr);
    ASSERT_EQ(static_cast<int>(events.size()), c.EveryFrame ? video->Packets : 1);
    EXPECT_EQ(events[0].Pts, video->FirstPts);
    for (std::size_t i = 0; i < events.size(); ++i) {
      EXPECT_EQ(events[i].Width, 96);
      EXPECT_EQ(events[i].Height, 64);
      if (i == 0) continue;
      EXPECT_GT(events[i].Pts, events[i - 1].Pts);
      EXPECT_GT(events[i].FrameNumber, events[i - 1].FrameNumber);
    }
  }
}

TEST_F(PostHookTest, FailedConversionDropsOnlyTheBitmapHook) {
  DirectPicture(0, 0);  // an encoder size FrameToBitmap refuses
  engine->RunPostHooks(picture.get(), enc.get(), 0);
  EXPECT_EQ(engine->FPostContext.preview_cur_time, 0) << "no hooks: returns at once";

  int events = 0;
  engine->SetOnPreviewBitmap([&](auto&&...) { ++events; });
  engine->SetPostHooks({phBitmap, phPreview});
  engine->RunPostHooks(picture.get(), enc.get(), 0);
  EXPECT_EQ(events, 0);
  EXPECT_EQ(log.Count("Cannot initialize the toRGB conversion context", llError), 1);
  EXPECT_EQ(Hooks(), TPostHooks{phPreview});
  EXPECT_EQ(engine->FPostContext.preview_last_time, engine->FPostContext.preview_cur_time);
  EXPECT_EQ(engine->FPostContext.Previewer, nullptr) << "no window for the failed picture";
}

TEST_F(PostHookTest, PreviewWindowIsMadePaintedAndEndsWhenClosed) {
  DirectPicture();
  engine->PreviewInterval = -1;  // every call is due
  engine->SetPostHooks({phPreview});
  engine->RunPostHooks(picture.get(), enc.get(), 40000);
  const std::shared_ptr<TPreviewer> previewer = engine->FPostContext.Previewer;
  ASSERT_NE(previewer, nullptr);
  const pl::HWND hwnd = previewer->FormHandle();
  ASSERT_TRUE(pl::IsWindow(hwnd));
  EXPECT_EQ(pl::GetWindowText(hwnd), "00:00:00.040");

  pl::SendMessage(hwnd, pl::WM_CLOSE);
  engine->RunPostHooks(picture.get(), enc.get(), 80000);
  EXPECT_EQ(Hooks(), TPostHooks{});
  EXPECT_EQ(engine->FPostContext.Previewer, nullptr) << "the engine let the previewer go";
  EXPECT_EQ(previewer.use_count(), 1);
  EXPECT_EQ(pl::GetWindowText(hwnd), "00:00:00.040") << "not painted after the close";
}

TEST_F(PostHookTest, InlineConversionPaintsThePreviewOnTheMainThread) {
  SetUpConversion();
  engine->PreviewInterval = 0;
  bool painted = false;
  engine->SetOnProgress([&](auto&&...) {
    const auto& previewer = engine->FPostContext.Previewer;
    painted = painted || (previewer && pl::IsWindow(previewer->FormHandle()));
  });
  engine->SetPostHooks({phPreview});
  engine->StartConvert(false);
  ASSERT_FALSE(engine->FatalException()) << engine->FatalMessage();
  EXPECT_TRUE(painted);
  EXPECT_EQ(Hooks(), TPostHooks{phPreview});
}

TEST_F(PostHookTest, SwitchingPreviewsDuringAThreadedConversionNeverHangs) {
  SetUpConversion(2.0);
  engine->PreviewInterval = 0;
  engine->SetPostHooks({phPreview});
  TConvertThread* thread = engine->StartConvert(true);
  ASSERT_NE(thread, nullptr);
  thread->Resume();
  bool on = true;
  const auto limit =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(testmedia::kWaitLimitMs);
  while (!engine->Terminated()) {
    ASSERT_LT(std::chrono::steady_clock::now(), limit) << "the conversion did not end";
    on = !on;
    engine->SetPostHooks(on ? TPostHooks{phPreview} : TPostHooks{});
    pl::ProcessPendingMessages();
  }
  engine->Stop(true);
  EXPECT_TRUE(engine->Finished());
  EXPECT_FALSE(engine->FatalException()) << engine->FatalMessage();
}

}  // namespace
}  // namespace media::testing
