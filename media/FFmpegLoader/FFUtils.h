#pragma once
// FFmpeg helpers shared by the engine, the probe and the player: time-stamp, error, codec and
// media-type texts; the transcoder's option contexts (TFFOptions); whole-file reading; the
// conversion of decoded pictures into a 24-bit bitmap (TRGBConvertContext); metadata lookup.
// Everything that touches FFmpeg calls the bound entry points (FFmpegBinding.h), so the caller's
// library set must be loaded. Nothing here keeps shared state: each owner uses its own
// TFFOptions and TRGBConvertContext from one thread at a time. The only process-wide setting is
// the debug-option hook, set once by the log bridge.
//
// AV_NOPTS_VALUE (no time stamp) and AV_TIME_BASE_Q (1/1000000) come from FFmpeg's headers.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "media/FFmpegLoader/FFmpegBinding.h"
#include "platform/core/String.h"
#include "platform/gfx/Graphics.h"

namespace media {

using pl::String;

// "N/A" for AV_NOPTS_VALUE, else "hh:mm:ss.zzz" of t microseconds (hours not wrapped at 24);
// a negative t gets a leading "-" and the digits of its absolute value.
String FormatTimestamp(std::int64_t t);
// Microseconds of one frame at `rate` frames a second; 40000 when a term is 0 or the result is
// not positive (a negative rate, or more than a million frames a second).
std::int64_t FrameDurationUs(AVRational rate);
// name + ": " + the text of an FFmpeg error code: the engine's own texts for the codes that mean
// the same here, else the library's text (av_strerror: its own table, the C library's strerror,
// "Error number %d occurred" for codes neither knows).
String FormatAVError(const String& name, int code);

// An owned frame, freed with av_frame_free.
struct TAVFrameFree {
  void operator()(AVFrame* frame) const { ff::av_frame_free(&frame); }
};
using TAVFramePtr = std::unique_ptr<AVFrame, TAVFrameFree>;
// Drops a frame's references at the end of a scope.
struct TAVFrameUnref {
  AVFrame* frame;
  ~TAVFrameUnref() { ff::av_frame_unref(frame); }
};

// The transcoder's option contexts. They only carry option values; the names of the options set
// so far are kept in order so they can be copied onto real contexts. Flag options ("flags=+loop")
// keep their texts instead, with the context each was set on, so that a real context applies them
// on top of its own defaults (an encoder's default flags survive a preset's "+loop").
struct TFlagText {
  const void* target;  // the option context it was set on
  String name;
  String text;
};
struct TFFOptions {
  std::vector<String> opt_names;
  std::vector<TFlagText> flag_texts;  // in the order they were set
  AVCodecContext* avcodec_opts[5] = {};  // by media type: video, audio, data, subtitle, attachment
  AVFormatContext* avformat_opts = nullptr;
  SwsContext* sws_opts = nullptr;
};

// Empties every field (frees nothing).
void InitFFOptions(TFFOptions& opts);
// Allocates the five codec contexts (codec_type set), the format context and a scaler context
// whose "sws_flags" is sws_flags. False (everything freed again) when an allocation fails.
bool AllocFFOptions(TFFOptions& opts, int sws_flags);
// Frees the contexts and empties every field.
void FreeFFOptions(TFFOptions& opts);
// Sets a library option by name on the option contexts: the codec contexts of the media types
// whose flag the option carries, else the format context, else the scaler context, else (for a
// name beginning with 'a', 'v' or 's') the rest of the name on the audio, video or subtitle
// context. False for a blank name or value and for an unknown name; a known option with a value
// it refuses logs "Invalid value \"%s\" for option \"%s\"" at error level and gives false.
// Setting a non-zero "debug" runs the debug-option hook.
bool SetDefaultOption(TFFOptions& opts, const String& name, const String& value);
// Copies the value of every option set so far from opts_ctx onto ctx when the option's flags
// hold every bit of `flags`; options that ctx does not know are skipped. A flag option is not
// copied: the texts set on opts_ctx are applied to ctx in order, on top of ctx's own value.
void SetContextOptions(const TFFOptions& opts, void* ctx, void* opts_ctx, int flags);
// Run by SetDefaultOption when a debug option is set; the log bridge installs one that raises
// its logger to llDebug. Set it on the main thread before any engine runs; empty removes it.
void SetDebugOptionHook(std::function<void()> hook);

// Reads a whole file through the C run-time: 0, or -1 when it cannot be opened, -12 when the
// buffer cannot be allocated, -5 when it cannot be read. The buffer (av_malloc'ed, the caller
// frees it with av_free) holds the bytes followed by one zero byte; size counts that zero byte.
int ReadFileToBuffer(const String& fileName, std::uint8_t*& buffer, int& size);

// A picture: up to four planes and their line sizes (bytes from one row to the next).
struct TAVPicture {
  std::uint8_t* data[4] = {};
  int linesize[4] = {};
};
// The first four planes of a frame.
TAVPicture PictureOf(const AVFrame& frame);

// Converts decoded pictures into a 24-bit bitmap. Owns the bitmap, the buffer and both scaler
// contexts; ResetRGBConvertContext frees them (also call it before the record goes away).
struct TRGBConvertContext {
  AVPixelFormat RGBPixFmt = AV_PIX_FMT_BGR24;
  pl::TPixelFormat BMPPixFmt = pl::pf24bit;
  std::unique_ptr<pl::TBitmap> Bitmap;
  std::uint8_t* RGBBuf = nullptr;
  int RGBBufSize = 0;
  TAVPicture RGBPicture;     // laid over RGBBuf
  TAVPicture RGBPictureRef;  // the picture last copied into Bitmap: RGBPicture or the caller's
  SwsContext* toRGB_convert_ctx = nullptr;
  SwsContext* fromRGB_convert_ctx = nullptr;  // used by the frame hooks, freed here
};

// Frees the bitmap, the buffer and the scaler contexts and resets every field.
void ResetRGBConvertContext(TRGBConvertContext& ctx);
// A new bitmap of that size and pixel format whose canvas brush is clear.
std::unique_ptr<pl::TBitmap> CreateRGBBitmap(int width, int height, pl::TPixelFormat pixelFormat);
// Copies a decoded picture of pixfmt and that size into ctx.Bitmap (created on first use),
// converting it through a cached scaler unless it already is BGR24 of an even size with rows
// laid out as the bitmap's. The rows are written under the bitmap's canvas lock. False for an
// empty size, a format the scaler refuses or a failed allocation.
bool FrameToBitmap(TRGBConvertContext& ctx, const TAVPicture& picture, AVPixelFormat pixfmt,
                   int width, int height);

// The value (UTF-8) of the tag whose whole key matches `key` ignoring case, else `defaultValue`.
String GetMetadataValue(const AVDictionary* metadata, const String& key, const String& defaultValue);

// The codec's name, "name(long name)" when it has a long name; "mpeg2ts" for the transport-stream
// pseudo codec; else the four characters of the tag and the tag ("XVID / 0x44495658"), or the tag
// in hex.
String CodecNameText(AVCodecID codecId, std::uint32_t codecTag, bool encoder);
String CodecNameText(const AVCodecContext& codec, bool encoder);
String CodecNameText(const AVCodecParameters& codec, bool encoder);
// "Video", "Audio", "Data", "Subtitle", "Attachment", else "Unknown".
String MediaTypeName(int type);

}  // namespace media
