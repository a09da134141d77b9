#pragma once
// Fitting a new output stream's sample format, sample rate and pixel format to what its encoder
// lists, and copying the output streams of a feed from the stream description its server returns.
// The rules change only the given encoder context; the caller owns it and the encoder description.
// ReadFFServerStreams adds streams to the caller's output context and hands the caller one new
// encoder context per stream. All of them run on the thread that sets up the conversion; the
// libraries of the conversion engine must be loaded (FFmpegLoader.h).

#include <memory>
#include <vector>

#include "media/FFmpegLoader/FFmpegBinding.h"
#include "platform/core/Object.h"
#include "platform/core/String.h"

namespace media {

// Keeps the context's sample format when the encoder lists it, else sets the first one it lists
// (also when the context asks for none, -1). Without an encoder or a list nothing changes.
void ChooseSampleFmt(AVCodecContext* context, const AVCodec* codec);

// Sets the context's sample rate to the listed rate closest to it (of equally close rates the one
// listed first). When that is not the asked rate, logs at llWarning, with `sender` as Sender,
// "Requested sampling rate unsupported using closest supported (%d)". Without an encoder or a
// list nothing changes.
void ChooseSampleRate(AVCodecContext* context, const AVCodec* codec, pl::TObject* sender);

// Keeps the context's pixel format when the encoder lists it, or when the context is MJPEG with
// a compliance strictness of -1 or lower in YUV420P or YUV422P; else sets the first listed
// format. Without an encoder or a list nothing changes.
void ChoosePixelFmt(AVCodecContext* context, const AVCodec* codec);

// Frees an encoder context (avcodec_free_context).
struct TCodecContextDeleter {
  void operator()(AVCodecContext* context) const;
};
using TCodecContextPtr = std::unique_ptr<AVCodecContext, TCodecContextDeleter>;

// One output stream copied from a feed, at the same index as in the feed.
struct TFeedStream {
  AVStream* Stream = nullptr;  // owned by the output context
  TCodecContextPtr Codec;      // the stream's encoder settings, owned by the caller
  bool StreamCopy = false;     // audio or video that the engine copies instead of encoding
};

// Opens `url` as an input and gives `oc` one stream per stream of it, in order, each with the
// feed's parameters and time base and its own encoder context in `streams` (appended). Audio is
// flagged as stream copy when audioStreamCopy, else it gets ChooseSampleFmt; video likewise with
// videoStreamCopy and ChoosePixelFmt; other streams are taken as they are. Unless a stream asks
// for bit-exact output, the output's "creation_time" becomes the current time. Returns 0, or the
// negative code of a failed open (oc untouched) or of a failed stream copy. A failed context
// allocation raises FFmpegException (FFmpeg.h) "avcodec_alloc_context failed"; the streams
// copied so far stay in oc and `streams`. The input is closed in every case. This FFmpeg build
// has no "ffm" demuxer, so a feed server's answer cannot be read; any other input the demuxers
// know is copied the same way.
int ReadFFServerStreams(AVFormatContext* oc, const pl::String& url, bool audioStreamCopy,
                        bool videoStreamCopy, std::vector<TFeedStream>& streams);

}  // namespace media
