// Pre-processing of decoded pictures: the engine's private copy, deinterlacing, the custom hook
// (its bitmap round trip, handlers that raise, stop or resize the bitmap) against the frame-hook
// chain, and a whole conversion through an inverting custom hook.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "media/AVProbe/FrameDecoder.h"
#include "media/FFmpeg/FrameHook.h"
#include "media/FFmpeg/tests/HookTestSupport.h"
#include "media/FFmpeg/tests/TranscodeRunSupport.h"
#include "media/tests/TestMedia.h"

namespace media::testing {
namespace {

constexpr std::int64_t kPts = 1234567;

// What a frame hook of the chain saw; it may also scribble on the picture.
struct TChainRecorder {
  int Calls = 0;
  const std::uint8_t* Plane0 = nullptr;
  std::vector<std::vector<std::uint8_t>> Rows;  // plane 0 as the hook got it
  int PixFmt = -1, Width = 0, Height = 0;
  std::int64_t Pts = 0;
  bool Scribble = false;  // sets plane 0 to 0
};

void RecordProcess(void* ctx, TAVPicture* picture, int pix_fmt, int width, int height,
                   std::int64_t pts) {
  auto& r = *static_cast<TChainRecorder*>(ctx);
  ++r.Calls;
  r.Plane0 = picture->data[0];
  const int bytes = PlaneSize(static_cast<AVPixelFormat>(pix_fmt), width, height, 0).first;
  r.Rows.clear();
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* line = picture->data[0] + y * picture->linesize[0];
    r.Rows.emplace_back(line, line + bytes);
  }
  r.PixFmt = pix_fmt;
  r.Width = width;
  r.Height = height;
  r.Pts = pts;
  if (r.Scribble)
    for (int y = 0; y < height; ++y) std::memset(picture->data[0] + y * picture->linesize[0], 0, bytes);
}

// Inverts every colour of a 24-bit bitmap.
void Invert(pl::TBitmap* bitmap) {
  for (int y = 0; y < bitmap->Height(); ++y) {
    auto* row = static_cast<std::uint8_t*>(bitmap->ScanLine(y));
    for (int x = 0; x < bitmap->Width() * 3; ++x) row[x] = static_cast<std::uint8_t>(255 - row[x]);
  }
}

class HookTest : public EngineFixture<THookEngine> {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ist.pts = kPts;
  }
  // Puts a recording hook at the end of the engine's chain (the engine frees the entry).
  void AddChainHook(TChainRecorder& recorder) {
    auto* entry = static_cast<TFrameHookEntry*>(ff::av_mallocz(sizeof(TFrameHookEntry)));
    ASSERT_NE(entry, nullptr);
    entry->Process = RecordProcess;
    entry->ctx = &recorder;
    PFrameHookEntry* tail = &engine->FFirstHook;
    while (*tail) tail = &(*tail)->next;
    *tail = entry;
    engine->Fusing_vhook = true;
  }
  // A grey picture (chroma 128) whose luma rises from 16 to 235 across and a little downwards.
  static TAVFramePtr GreyRamp(int width = 32, int height = 16) {
    return MakePicture(AV_PIX_FMT_YUV420P, width, height, [=](int p, int x, int y) {
      return static_cast<std::uint8_t>(p ? 128 : 16 + (219 * x) / (width - 1) - y);
    });
  }
  // A reference to the decoded buffers, to show they are left as they were.
  static TAVFramePtr Keep(const AVFrame& frame) { return TAVFramePtr(ff::av_frame_clone(&frame)); }

  TAVInputStream ist;
};

TEST_F(HookTest, WithoutHooksThePictureIsOnlyCounted) {
  auto frame = GreyRamp();
  std::uint8_t* const data = frame->data[0];
  AVBufferRef* const buf = frame->buf[0];
  engine->PreProcessVideo(ist, frame.get());
  engine->PreProcessVideo(ist, frame.get());
  EXPECT_EQ(engine->FHookFrameNumber, 2);
  EXPECT_EQ(frame->data[0], data);
  EXPECT_EQ(frame->buf[0], buf);
  EXPECT_EQ(engine->FHookBuf, nullptr) << "nothing copied";
}

TEST_F(HookTest, CustomHookChangesTheEnginesCopyAndWinsOverTheChain) {
  TChainRecorder chain;
  AddChainHook(chain);
  int calls = 0;
  engine->SetOnCustomHook([&](pl::TObject* sender, pl::TBitmap* bitmap, std::int32_t number,
                              std::int64_t pts, bool& update, bool& stop) {
    ++calls;
    EXPECT_EQ(sender, engine.get());
    EXPECT_EQ(number, 1);
    EXPECT_EQ(pts, kPts);
    EXPECT_TRUE(update);
    EXPECT_FALSE(stop);
    EXPECT_EQ(bitmap->Width(), 32);
    EXPECT_EQ(bitmap->Height(), 16);
    Invert(bitmap);
  });
  auto frame = GreyRamp();
  auto decoded = Keep(*frame);
  const auto source = PictureBytes(*frame);

  engine->PreProcessVideo(ist, frame.get());
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(chain.Calls, 0) << "the custom hook wins";
  EXPECT_EQ(PictureBytes(*decoded), source) << "decoded buffers untouched";
  EXPECT_EQ(frame->buf[0], nullptr);
  EXPECT_EQ(frame->data[0], engine->FHookBuf);
  EXPECT_EQ(frame->width, 32);
  EXPECT_EQ(frame->format, AV_PIX_FMT_YUV420P);
  // Inverting a grey picture in RGB maps luma Y to 251 - Y (limited range).
  const auto luma = PlaneBytes(*frame, 0);
  double error = 0;
  for (std::size_t i = 0; i < luma.size(); ++i) error += std::abs(luma[i] - (251 - source[0][i]));
  EXPECT_LT(error / static_cast<double>(luma.size()), 3.0);

  // A reference to the hooked frame is a copy of its own, never a pointer into the hook buffer.
  TAVFramePtr ref(ff::av_frame_alloc());
  ASSERT_GE(ff::av_frame_ref(ref.get(), frame.get()), 0);
  EXPECT_NE(ref->buf[0], nullptr);
  EXPECT_NE(ref->data[0], engine->FHookBuf);
  EXPECT_EQ(PictureBytes(*ref), PictureBytes(*frame));
}

TEST_F(HookTest, FrameHookChainSeesACopyWhenNoCustomHookIsSet) {
  TChainRecorder chain;
  chain.Scribble = true;
  AddChainHook(chain);
  auto frame = GreyRamp();
  auto decoded = Keep(*frame);
  const auto source = PictureBytes(*frame);
  engine->PreProcessVideo(ist, frame.get());
  ASSERT_EQ(chain.Calls, 1);
  EXPECT_EQ(chain.PixFmt, AV_PIX_FMT_YUV420P);
  EXPECT_EQ(chain.Width, 32);
  EXPECT_EQ(chain.Height, 16);
  EXPECT_EQ(chain.Pts, kPts);
  EXPECT_EQ(chain.Plane0, engine->FHookBuf);
  ASSERT_EQ(chain.Rows.size(), 16u);
  EXPECT_EQ(chain.Rows[0], std::vector<std::uint8_t>(source[0].begin(), source[0].begin() + 32));
  EXPECT_EQ(PlaneBytes(*frame, 0), std::vector<std::uint8_t>(32 * 16, 0)) << "the change stays";
  EXPECT_EQ(PictureBytes(*decoded), source);
}

TEST_F(HookTest, HandlersThatRaiseStopOrResize) {
  const struct {
    const char* Name;
    std::function<void(pl::TBitmap*, bool&)> Handler;  // gets the bitmap and AStopHook
    const char* Logged;                                // a line logged per frame, or null
    bool PictureUnchanged;
    int Calls;  // over two frames
    bool HooksStay;
  } cases[] = {
      {"raises",
       [](pl::TBitmap* b, bool&) {
         Invert(b);
         throw pl::Exception("boom");
       },
       "Error occurs OnCustomHook: boom", true, 2, true},
      {"resizes",
       [](pl::TBitmap* b, bool&) {
         b->SetSize(7, 5);
         Invert(b);
       },
       "OnCustomHook changed the bitmap's size or format: picture not updated", true, 2, true},
      {"changes the format",
       [](pl::TBitmap* b, bool&) { b->SetPixelFormat(pl::pf32bit); },
       "OnCustomHook changed the bitmap's size or format: picture not updated", true, 2, true},
      {"stops", [](pl::TBitmap*, bool& stop) { stop = true; }, nullptr, false, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Renew();
    log.Clear();
    TChainRecorder chain;
    AddChainHook(chain);
    int calls = 0;
    engine->SetOnCustomHook([&](pl::TObject*, pl::TBitmap* bitmap, std::int32_t, std::int64_t,
                                bool&, bool& stop) {
      ++calls;
      c.Handler(bitmap, stop);
    });
    for (int n = 0; n < 2; ++n) {
      auto frame = GreyRamp();
      const auto source = PictureBytes(*frame);
      engine->PreProcessVideo(ist, frame.get());
      if (c.PictureUnchanged) {
        EXPECT_EQ(PictureBytes(*frame), source) << n;
      }
    }
    EXPECT_EQ(calls, c.Calls);
    EXPECT_EQ(chain.Calls, 0) << "the chain is off with the custom hook";
    if (c.Logged) {
      EXPECT_EQ(log.Count(c.Logged, llError), 2);
    }
    EXPECT_EQ(static_cast<bool>(engine->FOnCustomHook), c.HooksStay);
    EXPECT_EQ(engine->Fusing_vhook, c.HooksStay);
  }
}

TEST_F(HookTest, FailedBitmapConversionTurnsBothHooksOff) {
  engine->Fusing_vhook = true;
  int calls = 0;
  engine->SetOnCustomHook([&](auto&&...) { ++calls; });
  auto frame = GreyRamp();
  TAVPicture picture = PictureOf(*frame);
  engine->RunCustomHook(picture, AV_PIX_FMT_YUV420P, 0, 0, kPts);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(log.Count("Cannot initialize the toRGB conversion context", llError), 1);
  EXPECT_FALSE(engine->FOnCustomHook);
  EXPECT_FALSE(engine->Fusing_vhook);
}

TEST_F(HookTest, PictureWithoutAnImageLayoutIsLeftAlone) {
  TChainRecorder chain;
  AddChainHook(chain);
  TAVFramePtr frame(ff::av_frame_alloc());
  frame->format = AV_PIX_FMT_VAAPI;  // a hardware surface: no bytes to copy
  frame->width = 32;
  frame->height = 16;
  engine->PreProcessVideo(ist, frame.get());
  EXPECT_EQ(log.Count("hook buf malloc error.", llError), 1);
  EXPECT_EQ(chain.Calls, 0);
  EXPECT_EQ(frame->data[0], nullptr);
  EXPECT_EQ(engine->FHookFrameNumber, 1);
}

TEST_F(HookTest, DeinterlacingOrItsFailureGivesTheHooksACopy) {
  const struct {
    AVPixelFormat Format;
    int Width;
    bool Deinterlaced;
  } cases[] = {
      {AV_PIX_FMT_YUV420P, 32, true},
      {AV_PIX_FMT_YUV420P, 34, false},  // width not a multiple of 4
      {AV_PIX_FMT_RGB24, 32, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << ff::av_get_pix_fmt_name(c.Format) << " " << c.Width);
    Renew();
    log.Clear();
    engine->Fdo_deinterlace = true;
    TChainRecorder chain;
    chain.Scribble = true;
    AddChainHook(chain);
    auto frame = MakePicture(c.Format, c.Width, 16, [](int, int, int y) { return y % 2 ? 16 : 235; });
    auto decoded = Keep(*frame);
    const auto source = PictureBytes(*frame);
    engine->PreProcessVideo(ist, frame.get());
    EXPECT_EQ(log.Count("Deinterlacing failed.", llError), c.Deinterlaced ? 0 : 1);
    ASSERT_EQ(chain.Calls, 1);
    EXPECT_EQ(chain.Plane0, engine->FHookBuf) << "never the decoder's buffers";
    const int bytes = PlaneSize(c.Format, c.Width, 16, 0).first;
    ASSERT_EQ(chain.Rows.size(), 16u);
    EXPECT_EQ(chain.Rows[2], std::vector<std::uint8_t>(bytes, 235));
    EXPECT_EQ(chain.Rows[3], std::vector<std::uint8_t>(bytes, c.Deinterlaced ? 235 : 16));
    EXPECT_EQ(PictureBytes(*decoded), source) << "decoded buffers untouched";
    EXPECT_EQ(frame->data[0], engine->FHookBuf);
  }
  // Deinterlacing alone (no hook) also hands on the deinterlaced copy.
  Renew();
  engine->Fdo_deinterlace = true;
  auto frame = MakePicture(AV_PIX_FMT_YUV420P, 32, 16, [](int, int, int y) { return y % 2 ? 16 : 235; });
  engine->PreProcessVideo(ist, frame.get());
  EXPECT_EQ(frame->data[0], engine->FHookBuf);
  for (int y = 2; y < 15; ++y)
    EXPECT_EQ(frame->data[0][y * frame->linesize[0] + 5], 235) << "line " << y;
}

// A whole conversion with an inverting custom hook: the output shows the inverted source.
class HookRunTest : public HookTest {
 protected:
  // The first picture of the file as a 24-bit bitmap.
  static std::unique_ptr<pl::TBitmap> FirstPicture(const String& path) {
    TAVProbe probe(nullptr);
    EXPECT_TRUE(probe.LoadFile(path)) << probe.LastErrMsg();
    EXPECT_TRUE(probe.Decode()) << probe.LastErrMsg();
    auto bitmap = std::make_unique<pl::TBitmap>();
    EXPECT_TRUE(probe.CopyToBitmap(bitmap.get())) << probe.LastErrMsg();
    return bitmap;
  }
};

TEST_F(HookRunTest, InvertingHookInvertsTheOutput) {
  const String source =
      testmedia::WriteTestMedia(dir.Path(), testmedia::TTestMedia::AviMpeg4Mp3, {.Seconds = 0.4});
  ASSERT_TRUE(engine->OptInputFile(source)) << engine->LastErrMsg();
  Options({{"an", "1"}, {"vcodec", "mpeg4"}, {"qscale", "2"}});
  const String output = dir.Path("inverted.avi");
  ASSERT_GT(engine->OptOutputFile(output, false), 0) << engine->LastErrMsg();
  int calls = 0;
  engine->SetOnCustomHook([&](pl::TObject*, pl::TBitmap* bitmap, std::int32_t, std::int64_t,
                              bool&, bool&) {
    ++calls;
    Invert(bitmap);
  });
  engine->StartConvert(false);
  ASSERT_FALSE(engine->FatalException()) << engine->FatalMessage();
  const auto streams = ReadStreams(source);
  const TStreamSummary* video = StreamOf(streams, AVMEDIA_TYPE_VIDEO);
  ASSERT_NE(video, nullptr);
  EXPECT_EQ(calls, video->Packets) << "once per decoded picture";

  const auto in = FirstPicture(source);
  const auto out = FirstPicture(output);
  ASSERT_EQ(out->Width(), in->Width());
  ASSERT_EQ(out->Height(), in->Height());
  double inverted = 0, same = 0;
  for (int y = 0; y < in->Height(); ++y) {
    const auto* a = static_cast<const std::uint8_t*>(in->ScanLine(y));
    const auto* b = static_cast<const std::uint8_t*>(out->ScanLine(y));
    for (int x = 0; x < in->Width() * 3; ++x) {
      inverted += std::abs(b[x] - (255 - a[x]));
      same += std::abs(b[x] - a[x]);
    }
  }
  const double n = in->Width() * in->Height() * 3.0;
  EXPECT_LT(inverted / n, 12.0) << "inverted within codec tolerance";
  EXPECT_GT(same / n, 60.0);
}

}  // namespace
}  // namespace media::testing
