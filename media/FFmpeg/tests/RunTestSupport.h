#pragma once
// An engine for the conversion-run tests with the run's steps and the state they check made
// public, and their fixture. Tests that need more access derive from TRunEngine in their own
// file.

#include "media/FFmpeg/FFmpeg.h"
#include "media/FFmpeg/tests/EngineFixture.h"

namespace media::testing {

class TRunEngine : public TCustomFFmpeg {
 public:
  explicit TRunEngine(int maxFiles = 4) : TCustomFFmpeg(maxFiles) {}

  // Steps of the run.
  using TCustomFFmpeg::AdjustVolume;
  using TCustomFFmpeg::BuildInputStreams;
  using TCustomFFmpeg::BuildOutputStreams;
  using TCustomFFmpeg::CloseDecoders;
  using TCustomFFmpeg::CloseEncoders;
  using TCustomFFmpeg::DecodeInputPacket;
  using TCustomFFmpeg::do_audio_out;
  using TCustomFFmpeg::DumpStreamMapping;
  using TCustomFFmpeg::EncodeAndWrite;
  using TCustomFFmpeg::FlushAudioOutput;
  using TCustomFFmpeg::FreeTranscodeTables;
  using TCustomFFmpeg::OpenDecoders;
  using TCustomFFmpeg::OpenEncoders;
  using TCustomFFmpeg::PrintReport;
  using TCustomFFmpeg::SetUpTranscode;
  using TCustomFFmpeg::WriteFrame;
  using TCustomFFmpeg::WriteHeaders;

  // State.
  using TCustomFFmpeg::Faudio_drift_threshold;
  using TCustomFFmpeg::Faudio_size;
  using TCustomFFmpeg::Faudio_sync_method;
  using TCustomFFmpeg::Faudio_volume;
  using TCustomFFmpeg::Fbitstream_filters;
  using TCustomFFmpeg::FBroken;
  using TCustomFFmpeg::Fcopy_initial_nonkeyframes;
  using TCustomFFmpeg::Fcopy_ts;
  using TCustomFFmpeg::FDecoderList;
  using TCustomFFmpeg::FEncoderList;
  using TCustomFFmpeg::Fexit_on_error;
  using TCustomFFmpeg::Fextra_size;
  using TCustomFFmpeg::FJoinMode;
  using TCustomFFmpeg::Flimit_filesize;
  using TCustomFFmpeg::Fmax_frames;
  using TCustomFFmpeg::Fnb_input_files;
  using TCustomFFmpeg::Fnb_output_files;
  using TCustomFFmpeg::Fnb_stream_maps;
  using TCustomFFmpeg::Finput_files;
  using TCustomFFmpeg::Finput_stream_codecs;
  using TCustomFFmpeg::Fopt_programid;
  using TCustomFFmpeg::Foutput_files;
  using TCustomFFmpeg::Foutput_stream_codecs;
  using TCustomFFmpeg::Fpass_logfilename_prefix;
  using TCustomFFmpeg::Fqp_histogram;
  using TCustomFFmpeg::Frecording_time;
  using TCustomFFmpeg::Fstart_time;
  using TCustomFFmpeg::Fstream_maps;
  using TCustomFFmpeg::FTotalOutputDuration;
  using TCustomFFmpeg::Ftimer_start;
  using TCustomFFmpeg::Fverbose;
  using TCustomFFmpeg::Fvideo_size;
  using TCustomFFmpeg::ReportInterval;
};

// The run's tables over the engine's files and stream maps, as the conversion makes them.
inline TTranscodeRun RunOverTables(TRunEngine& engine) {
  TTranscodeRun run;
  run.output_files = engine.Foutput_files.data();
  run.nb_output_files = engine.Fnb_output_files;
  run.input_files = engine.Finput_files.data();
  run.nb_input_files = engine.Fnb_input_files;
  run.stream_maps = engine.Fstream_maps.data();
  run.nb_stream_maps = engine.Fnb_stream_maps;
  return run;
}

// The run tests' fixture over an engine class derived from TRunEngine.
template <class Engine = TRunEngine>
class RunTestFixture : public EngineFixture<Engine> {
 protected:
  void Input(const String& path) {
    ASSERT_TRUE(this->engine->OptInputFile(path)) << this->engine->LastErrMsg();
  }
  // Sets up output `name` in the temporary folder and returns its path.
  String Output(const String& name, bool join = false) {
    const String path = this->dir.Path(name);
    EXPECT_GT(this->engine->OptOutputFile(path, join), 0) << this->engine->LastErrMsg();
    return path;
  }
  // Runs the conversion on this thread; true when it ended without a fatal error.
  bool ConvertInline() {
    this->engine->StartConvert(false);
    return !this->engine->FatalException();
  }
  TTranscodeRun Run() { return RunOverTables(*this->engine); }
  // Closes the codecs of a run set up by a test and frees its tables.
  void EndRun(TTranscodeRun& run) {
    this->engine->CloseEncoders(run);
    this->engine->CloseDecoders(run);
    this->engine->FreeTranscodeTables(run);
  }
};
using RunTestBase = RunTestFixture<>;

}  // namespace media::testing
