#pragma once
// The state of one conversion run of TCustomFFmpeg::Transcode: the file table, one record per
// input stream and per output stream, the muxer-stream records that join-mode blocks share, and
// the loop's bookkeeping. A run object lives on the conversion thread for the length of one
// Transcode call; only that thread touches it.
//
// Ownership: the run owns its records and, through them, the per-run FFmpeg objects (scalers,
// resamplers, audio FIFOs, frames, pass-1 log files); TCustomFFmpeg::FreeTranscodeTables releases
// them, and the destructors release whatever is still held. Streams, format contexts and codec
// contexts are not the run's: the codec contexts are the engine's TAVStreamCodec records
// (reached through `codec`, because join mode replaces an encoder context in its record), the
// bitstream-filter chains are the engine's Fbitstream_filters rows.

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "media/FFmpegLoader/FFmpegBinding.h"

namespace media {

struct TAVStreamCodec;
struct TAVStreamMap;

// One input file of the run.
struct TAVInputFile {
  int eof_reached = 0;  // 1 once the file has no more packets
  int ist_index = 0;    // input stream table index of the file's first stream
  int buffer_size = 0;
  int nb_streams = 0;   // stream count at the start; later streams' packets are dropped
  std::int64_t read_end = 0;  // the end of the packets read, from the file's start (microseconds)
};

// One input stream of the run (the "decoder" is codec->ctx).
struct TAVInputStream {
  TAVInputStream() = default;
  TAVInputStream(const TAVInputStream&) = delete;
  TAVInputStream& operator=(const TAVInputStream&) = delete;
  ~TAVInputStream();
  // Frees the per-run objects (frame, s16 converter, filter picture); safe to repeat.
  void Release();

  AVCodecContext* dec() const;

  int file_index = 0;
  int index = 0;
  AVStream* st = nullptr;
  TAVStreamCodec* codec = nullptr;  // the engine's record of this stream
  int discard = 1;                  // 1 until an output takes this stream
  int decoding_needed = 0;
  std::int64_t sample_index = 0;
  std::int64_t start = 0;             // av_gettime at set-up with rate emulation
  std::int64_t next_pts = AV_NOPTS_VALUE;  // microseconds
  std::int64_t pts = 0;                    // microseconds
  int is_start = 0;
  int showed_multi_packet_warning = 0;
  int is_past_recording_time = 0;
  int decoder_flushed = 0;
  // Packets read of the part converted (at or after the cut's start, before its end); a stream
  // with none gave its outputs nothing to hold.
  std::int64_t converted_packets = 0;
  AVFilterContext* out_video_filter = nullptr;    // the graph's sink (graph owned by the engine)
  AVFilterContext* input_video_filter = nullptr;  // the graph's buffer source
  AVFrame* filter_frame = nullptr;
  int has_filter_frame = 0;
  AVFrame* picref = nullptr;  // owned: the picture taken from the sink for one output pass

  // The frame the decoder fills (owned), reused for every frame of the stream.
  AVFrame* decoded = nullptr;
  // Decoded audio is converted to packed s16 at the decoder's rate and layout first (into the
  // engine's Fsamples); these describe the samples handed to the audio outputs.
  SwrContext* to_s16 = nullptr;                   // owned
  AVSampleFormat to_s16_from = AV_SAMPLE_FMT_NONE;  // frame format to_s16 was made for
  int to_s16_rate = 0;                            // frame rate to_s16 was made for
  AVChannelLayout to_s16_layout{};                // frame layout to_s16 was made for (owned)
  AVSampleFormat audio_native_fmt = AV_SAMPLE_FMT_NONE;  // the decoder's own sample format
  int audio_channels = 0;      // channels of the s16 samples
  int audio_rate = 0;          // sample rate of the s16 samples
  AVChannelLayout audio_layout{};  // layout of the s16 samples (owned; never unspecified)
};

// What the join-mode blocks of one output stream share: the muxer stream's write position, the
// encoder settings to reopen from, the stream's initialised bitstream-filter chain.
struct TOutputMux {
  TOutputMux() = default;
  TOutputMux(const TOutputMux&) = delete;
  TOutputMux& operator=(const TOutputMux&) = delete;
  ~TOutputMux();
  void Release();

  AVStream* st = nullptr;
  // max(dts + duration) of the packets handed to the muxer, in st->time_base; 0 before any.
  std::int64_t end_pos = 0;
  // max(pts + duration) of the frames handed to the stream's encoder, in st->time_base; 0 before
  // any. Ahead of end_pos by what the encoder holds back (its look-ahead, B-frames).
  std::int64_t sent_end = 0;
  std::int64_t last_dts = AV_NOPTS_VALUE;  // of the last packet handed to the muxer
  std::int64_t packets = 0;                // handed to the muxer
  // The stream's chain of the engine's Fbitstream_filters row (not owned), initialised for this
  // stream by the set-up; null without filters.
  AVBSFContext* bsf = nullptr;
  // Join mode: an unopened copy of the encoder's settings that ReopenEncoders opens anew
  // (owned); null otherwise.
  AVCodecContext* reopen_settings = nullptr;
};

// One output stream of the run (the "encoder" is codec->ctx).
struct TAVOutputStream {
  TAVOutputStream() = default;
  TAVOutputStream(const TAVOutputStream&) = delete;
  TAVOutputStream& operator=(const TAVOutputStream&) = delete;
  ~TAVOutputStream();
  // Frees the per-run objects (closes the pass-1 log); safe to repeat.
  void Release();

  AVCodecContext* enc() const;

  int file_index = 0;
  int index = 0;
  int source_index = 0;  // input stream table index of the source
  AVStream* st = nullptr;
  TAVStreamCodec* codec = nullptr;  // the engine's record (the first block's in join mode)
  TOutputMux* mux = nullptr;        // shared by the join blocks; owned by the run
  int encoding_needed = 0;
  int frame_number = 0;
  TAVInputStream* sync_ist = nullptr;
  std::int64_t sync_opts = 0;  // output position in encoder units (frames or samples)

  // Video.
  int video_resample = 0;
  AVFrame* pict_tmp = nullptr;  // owned: the converted picture
  SwsContext* img_resample_ctx = nullptr;  // owned
  int resample_height = 0;
  int resample_width = 0;
  int resample_pix_fmt = AV_PIX_FMT_NONE;
  int original_height = 0;
  int original_width = 0;
  int video_crop = 0;
  int topBand = 0, bottomBand = 0, leftBand = 0, rightBand = 0;
  int original_topBand = 0, original_bottomBand = 0, original_leftBand = 0,
      original_rightBand = 0;

  // Audio. The input side is always the packed s16 samples of the source.
  int audio_resample = 0;
  SwrContext* resample = nullptr;  // owned: rate, layout and format change; drift compensation
  // The format pair the converter was made for (input, encoder); NONE: no converter yet.
  AVSampleFormat reformat_from = AV_SAMPLE_FMT_NONE;
  AVSampleFormat reformat_to = AV_SAMPLE_FMT_NONE;
  SwrContext* reformat_ctx = nullptr;  // owned: format change only
  AVAudioFifo* fifo = nullptr;         // owned: samples in the encoder's format
  AVFrame* audio_frame = nullptr;      // owned: the frame handed to the encoder

  std::FILE* logfile = nullptr;  // owned: pass-1 statistics
  AVCodecID codec_id = AV_CODEC_ID_NONE;
  int show_fps = 0;

  // The statistics of the last encoded video packet (its quality side data).
  int coded_quality = 0;  // lambda units (quantiser x 118)
  int coded_pict_type = 0;
  std::array<std::uint64_t, 4> coded_error{};
};

// The tables of one Transcode call.
struct TTranscodeRun {
  AVFormatContext** output_files = nullptr;
  int nb_output_files = 0;
  AVFormatContext** input_files = nullptr;
  int nb_input_files = 0;
  TAVStreamMap* stream_maps = nullptr;
  int nb_stream_maps = 0;

  std::vector<TAVInputFile> file_table;
  std::vector<std::unique_ptr<TAVInputStream>> ist_table;
  std::vector<std::unique_ptr<TAVOutputStream>> ost_table;
  std::vector<std::unique_ptr<TOutputMux>> muxes;  // one per stream of the first output block
  int nb_istreams = 0;
  int nb_ostreams = 0;
  int nb_first_streams = 0;  // streams of output file 0; the block length in join mode

  std::vector<std::uint8_t> no_packet;  // by input file
  int no_packet_count = 0;
  int file_index = 0;                   // join mode: the input being read
  std::int64_t last_report_time = 0;    // microseconds
  // Seconds: the output time of the last report; a report never gives an earlier one.
  double reported_time = 0;
  bool start_reached = false;  // a packet at or after the cut's start was read
};

}  // namespace media
