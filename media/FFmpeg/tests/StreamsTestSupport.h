#pragma once
// An engine for the file and stream tests with the state they check made public, and their
// fixture.

#include "media/FFmpeg/FFmpeg.h"
#include "media/FFmpeg/tests/EngineFixture.h"

namespace media::testing {

class TStreamsEngine : public TCustomFFmpeg {
 public:
  explicit TStreamsEngine(int maxFiles = 4) : TCustomFFmpeg(maxFiles) {}

  using TCustomFFmpeg::AspectFraction;
  using TCustomFFmpeg::CleanUp;
  using TCustomFFmpeg::Faudio_channels;
  using TCustomFFmpeg::Faudio_sample_fmt;
  using TCustomFFmpeg::Faudio_sample_rate;
  using TCustomFFmpeg::FBeforeOutputOpen;
  using TCustomFFmpeg::Fbitstream_filters;
  using TCustomFFmpeg::Fchannel_layout;
  using TCustomFFmpeg::FFatalException;
  using TCustomFFmpeg::Fframe_aspect_ratio;
  using TCustomFFmpeg::Fframe_height;
  using TCustomFFmpeg::Fframe_pix_fmt;
  using TCustomFFmpeg::Fframe_rate;
  using TCustomFFmpeg::Fframe_width;
  using TCustomFFmpeg::Finput_codecs;
  using TCustomFFmpeg::Finput_files;
  using TCustomFFmpeg::Finput_stream_codecs;
  using TCustomFFmpeg::FJoinMode;
  using TCustomFFmpeg::Fmetadata;
  using TCustomFFmpeg::Fnb_icodecs;
  using TCustomFFmpeg::Fnb_input_files;
  using TCustomFFmpeg::Fnb_ocodecs;
  using TCustomFFmpeg::Fnb_output_files;
  using TCustomFFmpeg::Fopt_programid;
  using TCustomFFmpeg::FOptions;
  using TCustomFFmpeg::Foutput_codecs;
  using TCustomFFmpeg::Foutput_file_created;
  using TCustomFFmpeg::Foutput_files;
  using TCustomFFmpeg::Foutput_stream_codecs;
  using TCustomFFmpeg::Frecording_timestamp;
  using TCustomFFmpeg::Fstreamid_map;
  using TCustomFFmpeg::FTotalOutputDuration;
  using TCustomFFmpeg::Fvideo_bitstream_filters;
  using TCustomFFmpeg::Fvideo_codec_name;
  using TCustomFFmpeg::Fvideo_stream_copy;
  using TCustomFFmpeg::InputDisplayAspect;
  using TCustomFFmpeg::OpenOutputFile;
  using TCustomFFmpeg::OpenOutputFiles;
  using TCustomFFmpeg::ParseRcOverride;
};

class StreamsTestBase : public EngineFixture<TStreamsEngine> {
 protected:
  // The encoder record of stream `stream` of output `file`.
  const TAVStreamCodec& Out(int stream, int file = 0) const {
    return engine->Foutput_stream_codecs[file].at(static_cast<std::size_t>(stream));
  }
  // The media types of output `file`'s streams in order, as "v", "a", "s".
  String StreamTypes(int file = 0) const {
    String types;
    for (const TAVStreamCodec& record : engine->Foutput_stream_codecs[file])
      types += record.ctx->codec_type == AVMEDIA_TYPE_VIDEO   ? "v"
               : record.ctx->codec_type == AVMEDIA_TYPE_AUDIO ? "a"
                                                              : "s";
    return types;
  }
  // Sets up output `name` in the temporary folder; the new output count, or -1.
  int Output(const String& name, bool join = false) {
    return engine->OptOutputFile(dir.Path(name), join);
  }
};

}  // namespace media::testing
