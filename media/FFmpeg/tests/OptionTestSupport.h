#pragma once
// An engine for the option tests with the pending fields it checks made public, a fixture that
// loads the engine's libraries and resets a fresh engine and captures the logger's lines.

#include <gtest/gtest.h>

#include <memory>

#include "media/FFmpeg/FFmpegOptions.h"
#include "media/FFmpeg/tests/LogCapture.h"
#include "media/FFmpegLoader/FFmpegLoader.h"
#include "platform/testkit/TestFiles.h"

namespace media::testing {

namespace testkit = pl::testkit;

class TOptionEngine : public TCustomFFmpeg {
 public:
  explicit TOptionEngine(int maxFiles = 2) : TCustomFFmpeg(maxFiles) {}

  using TCustomFFmpeg::FOptions;
  using TCustomFFmpeg::FPendingBsf;
  using TCustomFFmpeg::FPostContext;
  using TCustomFFmpeg::FPostHooks;
  using TCustomFFmpeg::FPrivateOptions;
  using TCustomFFmpeg::FTotalOutputDuration;
  using TCustomFFmpeg::Faudio_bitstream_filters;
  using TCustomFFmpeg::Faudio_channels;
  using TCustomFFmpeg::Faudio_codec_name;
  using TCustomFFmpeg::Faudio_codec_tag;
  using TCustomFFmpeg::Faudio_disable;
  using TCustomFFmpeg::Faudio_drift_threshold;
  using TCustomFFmpeg::Faudio_sample_fmt;
  using TCustomFFmpeg::Faudio_sample_rate;
  using TCustomFFmpeg::Faudio_stream_copy;
  using TCustomFFmpeg::Faudio_volume;
  using TCustomFFmpeg::Fcopy_ts;
  using TCustomFFmpeg::Fexit_on_error;
  using TCustomFFmpeg::Fframe_aspect_ratio;
  using TCustomFFmpeg::Fframe_height;
  using TCustomFFmpeg::Fframe_leftBand;
  using TCustomFFmpeg::Fframe_pix_fmt;
  using TCustomFFmpeg::Fframe_rate;
  using TCustomFFmpeg::Fframe_topBand;
  using TCustomFFmpeg::Fframe_width;
  using TCustomFFmpeg::Finput_files;
  using TCustomFFmpeg::Finput_files_ts_scale;
  using TCustomFFmpeg::Finput_sync;
  using TCustomFFmpeg::Fintra_matrix;
  using TCustomFFmpeg::Flast_asked_format;
  using TCustomFFmpeg::Flimit_filesize;
  using TCustomFFmpeg::Fmax_frames;
  using TCustomFFmpeg::Fmeta_data_maps;
  using TCustomFFmpeg::Fmetadata;
  using TCustomFFmpeg::Fmetadata_count;
  using TCustomFFmpeg::Fmux_max_delay;
  using TCustomFFmpeg::Fmux_preload;
  using TCustomFFmpeg::Fnb_input_files;
  using TCustomFFmpeg::Fnb_meta_data_maps;
  using TCustomFFmpeg::Fnb_stream_maps;
  using TCustomFFmpeg::Fpgmyuv_compatibility_hack;
  using TCustomFFmpeg::Frecording_time;
  using TCustomFFmpeg::Frecording_timestamp;
  using TCustomFFmpeg::Fstart_time;
  using TCustomFFmpeg::Fstream_maps;
  using TCustomFFmpeg::Fstreamid_map;
  using TCustomFFmpeg::Fsubtitle_codec_name;
  using TCustomFFmpeg::Fvfilters;
  using TCustomFFmpeg::Fverbose;
  using TCustomFFmpeg::Fvideo_bitstream_filters;
  using TCustomFFmpeg::Fvideo_codec_name;
  using TCustomFFmpeg::Fvideo_codec_tag;
  using TCustomFFmpeg::Fvideo_disable;
  using TCustomFFmpeg::Fvideo_qscale;
  using TCustomFFmpeg::Fvideo_stream_copy;
  using TCustomFFmpeg::Fvstats_filename;
  using TCustomFFmpeg::Faudio_qscale;
  using TCustomFFmpeg::Fvideo_language;
  using TCustomFFmpeg::Fopt_programid;
  using TCustomFFmpeg::Finput_ts_offset;
};

class OptionTestBase : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(FFLoader().Load(kQueueLibraries)) << FFLoader().LastErrMsg(); }
  void SetUp() override {
    engine = std::make_unique<TOptionEngine>();
    engine->Reset();
  }

  // The value of a generic library option on a media type's option context.
  std::int64_t CodecOption(AVMediaType type, const char* name) const {
    std::int64_t value = 0;
    EXPECT_GE(ff::av_opt_get_int(engine->FOptions.avcodec_opts[type], name, 0, &value), 0) << name;
    return value;
  }
  // The message of the FFmpegException that the option raises ("<no exception>" for none).
  String Refusal(const char* name, const String& value) {
    return testkit::MessageOf<FFmpegException>([&] { engine->ParseOption(name, value); });
  }
  String PrivateValue(TCustomFFmpeg::TPrivateTarget target, const String& name) const {
    for (const auto& item : engine->FPrivateOptions)
      if (item.Target == target && item.Name == name) return item.Value;
    return "<none>";
  }

  std::unique_ptr<TOptionEngine> engine;
  TLogCapture log;
};

}  // namespace media::testing
