#pragma once
// The picture-output tests' engine and rig: a run set up by the engine on its files, whose first
// encoded video output is driven directly with pictures made by the test. Test thread only.

#include <gtest/gtest.h>

#include <cstdint>

#include "media/FFmpeg/tests/RunTestSupport.h"
#include "media/tests/TestMedia.h"

namespace media::testing {

class TVideoEngine : public TRunEngine {
 public:
  using TCustomFFmpeg::DoVideoOut;
  using TCustomFFmpeg::DoVideoStats;
  using TCustomFFmpeg::FEnableFilter;
  using TCustomFFmpeg::Fnb_frames_drop;
  using TCustomFFmpeg::Fnb_frames_dup;
  using TCustomFFmpeg::FShowDupOrDrop;
  using TCustomFFmpeg::Fvideo_sync_method;
  using TCustomFFmpeg::Fvstats_file;
  using TCustomFFmpeg::Fvstats_filename;
};

// SetUpTranscode on the engine's files; the run is closed and freed again by the destructor.
class TVideoRun {
 public:
  explicit TVideoRun(TVideoEngine& engine) : engine_(engine) {
    run = RunOverTables(engine);
    engine.SetUpTranscode(run);
    for (auto& o : run.ost_table)
      if (o->encoding_needed && o->enc()->codec_type == AVMEDIA_TYPE_VIDEO) {
        ost = o.get();
        break;
      }
    if (ost) ist = run.ist_table[static_cast<std::size_t>(ost->source_index)].get();
  }
  ~TVideoRun() {
    ff::av_frame_free(&picture_);
    engine_.CloseEncoders(run);
    engine_.CloseDecoders(run);
    engine_.FreeTranscodeTables(run);
  }
  TVideoRun(const TVideoRun&) = delete;
  TVideoRun& operator=(const TVideoRun&) = delete;

  AVFormatContext* Output() const { return engine_.Foutput_files[ost->file_index]; }

  // A picture of the given size and format (owned by the rig until the next call): a luma ramp
  // on mid-grey chroma.
  AVFrame* Picture(int width, int height, AVPixelFormat format = AV_PIX_FMT_YUV420P) {
    ff::av_frame_free(&picture_);
    picture_ = ff::av_frame_alloc();
    picture_->width = width;
    picture_->height = height;
    picture_->format = format;
    if (ff::av_frame_get_buffer(picture_, 0) < 0) ADD_FAILURE() << "no picture buffer";
    for (int p = 0; p < 4 && picture_->data[p]; ++p) {
      const int rows = p == 0 ? height : (height + 1) / 2;
      for (int y = 0; y < rows; ++y)
        for (int x = 0; x < picture_->linesize[p]; ++x)
          picture_->data[p][y * picture_->linesize[p] + x] =
              static_cast<std::uint8_t>(p == 0 ? (x + y) & 0xFF : 128);
    }
    return picture_;
  }

  // Hands `picture` (the decoder's size when null) to DoVideoOut with the input clock at
  // `ptsUs`; returns the frames sent to the encoder.
  int Feed(std::int64_t ptsUs, AVFrame* picture = nullptr) {
    if (!picture) picture = Picture(ist->dec()->width, ist->dec()->height, ist->dec()->pix_fmt);
    ost->sync_ist->pts = ptsUs;
    const int before = ost->frame_number;
    engine_.DoVideoOut(Output(), *ost, *ist, picture, frame_size);
    return ost->frame_number - before;
  }

  TTranscodeRun run;
  TAVOutputStream* ost = nullptr;
  TAVInputStream* ist = nullptr;
  int frame_size = 0;  // of the last Feed

 private:
  TVideoEngine& engine_;
  AVFrame* picture_ = nullptr;
};

// Tests on a synthetic AVI (mpeg4 160x120 at 25 fps, mp3) whose video goes to mpeg4.
class VideoRunTest : public RunTestFixture<TVideoEngine> {
 protected:
  // The source, written on the first call.
  String Source(double seconds = 1.0) {
    if (source_.empty()) {
      testmedia::TTestMediaParams params;
      params.Seconds = seconds;
      source_ = testmedia::WriteTestMedia(dir.Path(), testmedia::TTestMedia::AviMpeg4Mp3, params);
    }
    return source_;
  }
  // A fresh engine converting the source's video to mpeg4 into `output` of the temporary folder,
  // with `options` given before the output.
  void Prepare(const String& output,
               std::initializer_list<std::pair<const char*, const char*>> options = {}) {
    Renew();
    ASSERT_TRUE(engine->OptInputFile(Source())) << engine->LastErrMsg();
    Options({{"an", ""}, {"vcodec", "mpeg4"}});
    Options(options);
    ASSERT_GT(engine->OptOutputFile(dir.Path(output), false), 0) << engine->LastErrMsg();
  }
 private:
  String source_;
};

}  // namespace media::testing
