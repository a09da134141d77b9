#pragma once
// A task engine for the tests with the protected state they check made public, and a fixture
// that loads the queue's libraries and makes a fresh, reset engine.

#include <gtest/gtest.h>

#include <memory>

#include "media/FFmpegLoader/FFmpegLoader.h"
#include "media/FFmpegQueue/FFmpegTask.h"

namespace media::testing {

class TTestTask : public TFFmpeg {
 public:
  explicit TTestTask(int maxFiles = 4) : TFFmpeg(maxFiles) {}

  using TFFmpeg::FInputOptions;
  using TFFmpeg::FOutputOptions;
  using TFFmpeg::Faudio_codec_name;
  using TFFmpeg::Faudio_volume;
  using TFFmpeg::Flast_asked_format;
  using TFFmpeg::Fopt_programid;
  using TFFmpeg::Foutput_stream_codecs;
  using TFFmpeg::Frecording_timestamp;
  using TFFmpeg::Fstart_time;
  using TFFmpeg::Fsubtitle_language;
  using TFFmpeg::Fvfilters;
  using TFFmpeg::Fvideo_codec_name;
  using TFFmpeg::Fvideo_disable;
};

class TaskTestBase : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(FFLoader().Load(kQueueLibraries)) << FFLoader().LastErrMsg();
  }
  void SetUp() override {
    task = std::make_unique<TTestTask>();
    task->Reset();
  }

  std::unique_ptr<TTestTask> task;
};

}  // namespace media::testing
