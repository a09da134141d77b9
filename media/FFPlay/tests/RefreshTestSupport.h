#pragma once
// Test support for the playback state built by hand: an owner that records the calls it gets,
// a controlled time source and YUV420P test pictures. Used on the test's thread unless a test
// says otherwise.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>

#include "media/FFPlay/VideoState.h"
#include "media/tests/TestMedia.h"

namespace media::playertest {

class TRecordingOwner : public TPlayerOwner {
 public:
  void UpdatePosition() override { ++Positions; }
  void VideoDisplay() override { ++Displays; }
  bool DoHook(AVFrame* picture, double pts) override {
    ++Hooks;
    HookPts = pts;
    if (HookLuma >= 0)  // draw: the whole luma plane becomes HookLuma
      for (int y = 0; y < picture->height; ++y)
        std::memset(picture->data[0] + y * picture->linesize[0], HookLuma, picture->width);
    return HookLuma >= 0;
  }

  std::atomic<int> Positions{0};
  std::atomic<int> Displays{0};
  int Hooks = 0;
  double HookPts = -1;
  int HookLuma = -1;
};

// A YUV420P picture whose luma row y holds `base` + y and whose chroma is 128.
inline AVFrame* MakePicture(int width, int height, int base = 0) {
  AVFrame* f = ff::av_frame_alloc();
  f->format = AV_PIX_FMT_YUV420P;
  f->width = width;
  f->height = height;
  if (ff::av_frame_get_buffer(f, 0) < 0) {
    ff::av_frame_free(&f);
    return nullptr;
  }
  for (int y = 0; y < height; ++y)
    std::memset(f->data[0] + y * f->linesize[0], (base + y) & 0xFF, width);
  for (int p = 1; p <= 2; ++p)
    for (int y = 0; y < (height + 1) / 2; ++y)
      std::memset(f->data[p] + y * f->linesize[p], 128, (width + 1) / 2);
  return f;
}

struct TFrameDeleter {
  void operator()(AVFrame* f) const { ff::av_frame_free(&f); }
};
using TFramePtr = std::unique_ptr<AVFrame, TFrameDeleter>;

// A state of a recording owner with a time source the test moves (microseconds).
class StateTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { testmedia::LoadTestLibraries(); }

  void SetUp() override {
    is = std::make_unique<TVideoState>(&owner);
    is->TimeSource = [this] { return nowUs.load(); };
    owner.FVideoState = is.get();
  }
  void TearDown() override {
    owner.FVideoState = nullptr;
    is.reset();
  }
  void SetNow(double seconds) { nowUs = static_cast<std::int64_t>(seconds * 1000000.0 + 0.5); }

  TRecordingOwner owner;
  std::unique_ptr<TVideoState> is;
  std::atomic<std::int64_t> nowUs{100000000};  // 100 s
};

}  // namespace media::playertest
