#pragma once
// Building blocks of the player's decoding threads, free of the playback state so they can be
// used and tested alone: the subtitle palette conversion to AYUV, the video filter graph
// (decoder frames in, YUV 4:2:0 pictures out) and the audio conversion to packed signed 16-bit
// samples.
//
// Ownership: TPlayerVideoFilter owns its graph; TAudioS16Converter owns its resampler and its
// output buffer. Both free everything in their destructors.
// Threads: each object is used by one thread at a time (the video thread, the audio callback);
// the functions keep no state. All of them call the bound FFmpeg entry points, so the player's
// library set must be loaded.

#include <cstdint>
#include <vector>

#include "media/FFmpegLoader/FFmpegBinding.h"
#include "platform/core/String.h"

namespace media {

// One palette entry, alpha, red, green, blue from the high byte down, as alpha, Y, U, V in the
// same byte order (studio-range BT.601 integer arithmetic: white 235/128/128, black 16/128/128).
std::uint32_t PaletteToAYUV(std::uint32_t argb);
// Converts the palette of every bitmap rectangle of `subtitle` in place.
void ConvertSubtitlePalette(AVSubtitle& subtitle);

// The video thread's filter graph: "buffer" source fed with decoder frames (by reference) ->
// the user's chain (optional) -> "buffersink" giving YUV420P only.
class TPlayerVideoFilter {
 public:
  TPlayerVideoFilter() = default;
  ~TPlayerVideoFilter();
  TPlayerVideoFilter(const TPlayerVideoFilter&) = delete;
  TPlayerVideoFilter& operator=(const TPlayerVideoFilter&) = delete;

  // Builds the graph for pictures of `width` x `height` in `format` with sample aspect `sar`,
  // time stamps in `timeBase` and `frameRate` (0/1 unknown); `filters` is a filter chain whose
  // open input is the source ("in") and whose open output is the sink ("out"); empty links the
  // two directly. The scalers the graph inserts use `swsFlags`. 0, or a negative FFmpeg error
  // (nothing stays).
  int Build(int width, int height, AVPixelFormat format, AVRational sar, AVRational timeBase,
            const pl::String& filters, int swsFlags, AVRational frameRate = {0, 1});
  // Frees the graph.
  void Free();
  bool Built() const { return graph_ != nullptr; }

  // Hands a decoded frame to the source, keeping the caller's reference; null marks the end.
  int Push(AVFrame* frame);
  // The next filtered picture into `frame` (unreferenced first): 0, AVERROR(EAGAIN) when the
  // graph needs more input, AVERROR_EOF after the end, or another error.
  int Pull(AVFrame* frame);

  // The sink (null before Build); its input size is the size of the pictures it gives.
  AVFilterContext* Sink() const { return sink_; }
  AVRational SinkTimeBase() const;
  // Seconds per picture of the graph's output; 0 when the rate is unknown.
  double FrameDuration() const;

 private:
  AVFilterGraph* graph_ = nullptr;
  AVFilterContext* source_ = nullptr;
  AVFilterContext* sink_ = nullptr;
};

// Converts decoded audio frames to packed signed 16-bit samples at a given output rate and
// channel count (the audio device's). The output buffer is sized from the frame's sample count
// with room for 10 % more plus one sample frame, so a frame that the audio synchronisation
// lengthens still fits.
class TAudioS16Converter {
 public:
  TAudioS16Converter() = default;
  ~TAudioS16Converter();
  TAudioS16Converter(const TAudioS16Converter&) = delete;
  TAudioS16Converter& operator=(const TAudioS16Converter&) = delete;

  // Output channels for `channels` source channels: 2 above 2, else the same.
  static int OutputChannels(int channels);
  // Bytes a buffer needs for `samples` sample frames of `channels` channels, lengthened by 10 %
  // plus one sample frame.
  static int BufferBytes(int samples, int channels);

  // Makes the resampler from the frame's format, rate and layout to s16 at `outRate` with
  // `outChannels` unless the current one fits: 0, or a negative FFmpeg error (none then).
  int Prepare(const AVFrame& frame, int outRate, int outChannels);
  // Prepare, then converts `frame` into Data(): the number of bytes (sample frames x 2 x
  // outChannels), or a negative FFmpeg error.
  int Convert(const AVFrame& frame, int outRate, int outChannels);

  std::uint8_t* Data() { return buffer_.data(); }
  int Capacity() const { return static_cast<int>(buffer_.size()); }
  // Drops the resampler (the next Convert makes a new one).
  void Reset();

 private:
  SwrContext* swr_ = nullptr;
  AVSampleFormat srcFormat_ = AV_SAMPLE_FMT_NONE;
  int srcRate_ = 0;
  AVChannelLayout srcLayout_{};
  int outRate_ = 0;
  int outChannels_ = 0;
  std::vector<std::uint8_t> buffer_;
};

}  // namespace media
