#pragma once
// An engine for the lifecycle tests: its Transcode is a fake run that counts steps, passes the
// pause gate before each one and is driven step by step by the test (Tick), or runs free.
// The protected state the tests look at is made public here.

#include <atomic>
#include <functional>

#include "media/FFmpeg/FFmpeg.h"
#include "platform/core/Threads.h"

namespace media::testing {

class TTestEngine : public TCustomFFmpeg {
 public:
  enum class TMode { Default, Stepped, Free, Fail };

  explicit TTestEngine(int maxFiles = 4, TMode mode = TMode::Stepped)
      : TCustomFFmpeg(maxFiles), Mode(mode) {}
  ~TTestEngine() override { Stop(true); }

  using TCustomFFmpeg::CleanUp;
  using TCustomFFmpeg::CopyMatrix;
  using TCustomFFmpeg::PassLogFileName;
  using TCustomFFmpeg::FBroken;
  using TCustomFFmpeg::FEncoderList;
  using TCustomFFmpeg::FDecoderList;
  using TCustomFFmpeg::FJoinMode;
  using TCustomFFmpeg::Fintra_matrix;
  using TCustomFFmpeg::Finter_matrix;
  using TCustomFFmpeg::Fnb_input_files;
  using TCustomFFmpeg::Fnb_output_files;
  using TCustomFFmpeg::Finput_files;
  using TCustomFFmpeg::Finput_stream_codecs;
  using TCustomFFmpeg::Foutput_files;
  using TCustomFFmpeg::Foutput_stream_codecs;
  using TCustomFFmpeg::Foutput_file_created;
  using TCustomFFmpeg::Fpass_logfilename_prefix;
  using TCustomFFmpeg::Fthread_count;
  using TCustomFFmpeg::Fmax_frames;
  using TCustomFFmpeg::Fvideo_sync_method;
  using TCustomFFmpeg::Faudio_qscale;
  using TCustomFFmpeg::Fbit_buffer_size;
  using TCustomFFmpeg::Frecording_time;
  using TCustomFFmpeg::Fvideo_codec_name;
  using TCustomFFmpeg::Fframe_width;
  using TCustomFFmpeg::FTotalOutputDuration;

  // Pretends that the options gave the engine inputs and outputs (no contexts).
  void GiveFiles(int inputs, int outputs) {
    Fnb_input_files = inputs;
    Fnb_output_files = outputs;
  }

  // Stepped mode: lets the fake do one more step.
  void Tick() { TickEvent.SetEvent(); }

  TMode Mode;
  std::atomic<int> Steps{0};
  std::atomic<bool> EndedBroken{false};
  std::atomic<pl::TThreadID> TranscodeThread{0};
  pl::TEvent TickEvent{false, false};   // auto-reset
  pl::TEvent SteppedEvent{false, false};
  std::function<void()> AtEnd;  // runs on the conversion thread when the fake ends

 protected:
  void Transcode(AVFormatContext** output_files, int nb_output_files,
                 AVFormatContext** input_files, int nb_input_files, TAVStreamMap* stream_maps,
                 int nb_stream_maps) override {
    TranscodeThread = pl::GetCurrentThreadId();
    switch (Mode) {
      case TMode::Default:
        TCustomFFmpeg::Transcode(output_files, nb_output_files, input_files, nb_input_files,
                                 stream_maps, nb_stream_maps);
        return;
      case TMode::Fail:
        throw FFmpegException("Fake failure");
      case TMode::Free:
        for (int i = 0; i < 3 && PassPauseGate(); ++i) ++Steps;
        break;
      case TMode::Stepped:
        // Like a read loop: the pause gate, one step, then the next "packet" (a tick), polling
        // the stop flag while it waits.
        while (PassPauseGate()) {
          ++Steps;
          SteppedEvent.SetEvent();
          while (!FBroken && TickEvent.WaitFor(2) == pl::wrTimeout) {
          }
        }
        break;
    }
    EndedBroken = FBroken.load();
    if (AtEnd) AtEnd();
    FFinished = !FBroken;
  }
};

}  // namespace media::testing
