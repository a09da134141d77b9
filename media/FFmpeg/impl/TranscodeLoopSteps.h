#pragma once
// Steps of the read loop and the packet step that need no engine state: output positions, frame
// limits, clock advances, the stream-copy packet and the conversion of decoded audio to packed
// s16. They work on the records and buffers they are given; the conversion thread calls them.

#include <array>
#include <cstdint>

#include "media/FFmpeg/TranscodeRun.h"
#include "media/FFmpegLoader/FFmpegBinding.h"

namespace media::transcode {

// Seconds written to ost's muxer stream so far (its end position); 0 when unknown.
double OutputTime(const TAVOutputStream& ost);
// Whether ost has written the frame limit of its type (types without a limit: never).
bool FrameLimitReached(const TAVOutputStream& ost, const std::array<std::int32_t, 4>& max_frames);

// Microseconds one video frame lasts at `rate` frames a second, repeat_pict half frames
// longer; 0 when the rate is unknown, 0 or negative.
std::int64_t VideoFrameDurationUs(AVRational rate, int repeat_pict);
// Microseconds of nb_samples samples at `rate`; 0 when the rate is not positive.
std::int64_t AudioDurationUs(std::int64_t nb_samples, int rate);

// Microseconds input packet `pkt` of stream `st` lasts: its own duration, else one picture at
// the stream's frame rate or one frame of its sound; 0 when nothing tells.
std::int64_t PacketDurationUs(const AVStream* st, const AVPacket& pkt);

// Fills `out` (empty) as the copy of input packet `in` of ist for ost: a new reference to the
// same data, times rescaled from the input to the output stream's time base less `start_time`
// (microseconds) in output units, a missing dts taken from the input clock (ist.pts), the
// output's stream index. Returns a negative FFmpeg code when the data cannot be referenced.
int FillCopyPacket(AVPacket* out, const AVPacket& in, const TAVInputStream& ist,
                   const TAVOutputStream& ost, std::int64_t start_time);

// Converts decoded audio `frame` of ist to packed s16 at the frame's own rate and layout into
// `samples` (av_malloc'ed, `samples_size` bytes; grown, never shrunk, to at least 192000 bytes).
// Rebuilds ist.to_s16 when the frame's format, rate or layout changes and fills ist's
// audio_channels, audio_rate and audio_layout (a layout without a channel order becomes the
// default one of its channel count). Returns the bytes written; 0 for a frame without samples,
// channels or rate. Raises FFmpegException when the converter fails or memory runs out.
int ConvertAudioToS16(TAVInputStream& ist, const AVFrame& frame, std::int16_t*& samples,
                      unsigned int& samples_size);

}  // namespace media::transcode
