// Audio output of the conversion run: the volume step, resampling or format conversion of the
// packed s16 input into the encoder's format, timestamp-drift correction, framing through the
// stream's FIFO and the end-of-input flush.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

#include "media/FFmpeg/FFmpeg.h"
#include "media/FFmpegLogger/FFmpegLogger.h"
#include "platform/core/Format.h"

namespace media {

namespace {

constexpr int kInputSampleSize = 2;  // the input is always packed s16
constexpr AVSampleFormat kInputFormat = AV_SAMPLE_FMT_S16;

[[noreturn]] void Raise(const String& text) { throw FFmpegException(text); }

// A layout the resampler accepts: `layout` itself, or the default layout of its channel count
// when its order is unspecified.
class TUsableLayout {
 public:
  explicit TUsableLayout(const AVChannelLayout& layout) {
    if (layout.order == AV_CHANNEL_ORDER_UNSPEC)
      ff::av_channel_layout_default(&layout_, layout.nb_channels);
    else
      ff::av_channel_layout_copy(&layout_, &layout);
  }
  ~TUsableLayout() { ff::av_channel_layout_uninit(&layout_); }
  TUsableLayout(const TUsableLayout&) = delete;
  TUsableLayout& operator=(const TUsableLayout&) = delete;
  // The library takes the layout by a non-const pointer but does not change it.
  AVChannelLayout* Get() { return &layout_; }

 private:
  AVChannelLayout layout_{};
};

// A converter from packed s16 (inLayout, inRate) to (outLayout, outFormat, outRate); with
// `resampler` the filter settings of the resampler, with `compensate` drift compensation
// enabled even at equal rates. Null when the library refuses.
SwrContext* NewSwr(const AVChannelLayout& outLayout, AVSampleFormat outFormat, int outRate,
                   const AVChannelLayout& inLayout, int inRate, bool resampler, bool compensate) {
  TUsableLayout out(outLayout);
  TUsableLayout in(inLayout);
  SwrContext* swr = nullptr;
  if (ff::swr_alloc_set_opts2(&swr, out.Get(), outFormat, outRate, in.Get(), kInputFormat,
                              inRate, 0, nullptr) < 0)
    return nullptr;
  if (resampler) {
    ff::av_opt_set_int(swr, "filter_size", 16, 0);
    ff::av_opt_set_int(swr, "phase_shift", 10, 0);
    ff::av_opt_set_int(swr, "linear_interp", 0, 0);
    ff::av_opt_set(swr, "cutoff", "0.8", 0);
    if (compensate) ff::av_opt_set_int(swr, "flags", SWR_FLAG_RESAMPLE, 0);
  }
  if (ff::swr_init(swr) < 0) ff::swr_free(&swr);
  return swr;
}

// True when `swr` was made for input of this layout and rate.
bool SwrTakes(SwrContext* swr, const AVChannelLayout& layout, int rate) {
  std::int64_t inRate = 0;
  AVChannelLayout inLayout{};
  ff::av_opt_get_int(swr, "in_sample_rate", 0, &inRate);
  ff::av_opt_get_chlayout(swr, "in_chlayout", 0, &inLayout);
  const bool same = inRate == rate && ff::av_channel_layout_compare(&inLayout, &layout) == 0;
  ff::av_channel_layout_uninit(&inLayout);
  return same;
}

// ost's encoder frame with room for nb_samples, writable (the encoder may still hold the last
// one); made anew when the sample count changes.
AVFrame* PrepareAudioFrame(TAVOutputStream& ost, const AVCodecContext* enc, int nb_samples) {
  AVFrame*& frame = ost.audio_frame;
  if (frame && frame->nb_samples == nb_samples) {
    if (ff::av_frame_make_writable(frame) < 0) Raise("Out of memory in do_audio_out");
    return frame;
  }
  ff::av_frame_free(&frame);
  frame = ff::av_frame_alloc();
  if (!frame) Raise("Out of memory in do_audio_out");
  frame->nb_samples = nb_samples;
  frame->format = enc->sample_fmt;
  frame->sample_rate = enc->sample_rate;
  if (ff::av_channel_layout_copy(&frame->ch_layout, &enc->ch_layout) < 0 ||
      ff::av_frame_get_buffer(frame, 0) < 0) {
    ff::av_frame_free(&frame);
    Raise("Out of memory in do_audio_out");
  }
  return frame;
}

// The encoder time of sample position `samples` (counted at the encoder's rate).
std::int64_t SamplePts(const AVCodecContext* enc, std::int64_t samples) {
  return ff::av_rescale_q(samples, AVRational{1, enc->sample_rate}, enc->time_base);
}

}  // namespace

void TCustomFFmpeg::AdjustVolume(std::int16_t* samples, int count, int volume) {
  for (int i = 0; i < count; ++i) {
    const std::int64_t v = (std::int64_t{samples[i]} * volume + 128) >> 8;
    samples[i] = static_cast<std::int16_t>(std::clamp<std::int64_t>(v, INT16_MIN, INT16_MAX));
  }
}

void TCustomFFmpeg::do_audio_out(AVFormatContext* os, TAVOutputStream& ost, TAVInputStream& ist,
                                 const std::uint8_t* buf, int size) {
  AVCodecContext* enc = ost.enc();
  const int decChannels = ist.audio_channels;
  const int decRate = ist.audio_rate;
  const int encChannels = enc->ch_layout.nb_channels;
  const int encRate = enc->sample_rate;
  const int osize = ff::av_get_bytes_per_sample(enc->sample_fmt);
  // Nothing can be measured in samples without these.
  if (decChannels <= 0 || decRate <= 0 || encChannels <= 0 || encRate <= 0 || osize <= 0 ||
      size <= 0)
    return;
  const std::int64_t codedBps = ff::av_get_bits_per_sample(enc->codec_id);
  const std::int64_t frameSize = enc->frame_size;
  const std::int64_t inFrameBytes = std::int64_t{kInputSampleSize} * decChannels;
  const std::int64_t outFrameBytes = std::int64_t{osize} * encChannels;
  TAVInputStream& syncIst = ost.sync_ist ? *ost.sync_ist : ist;
  const double ipts = static_cast<double>(syncIst.pts - Fstart_time) / 1000000.0;

  std::int64_t n = size;  // planned byte count; grows when silence is padded in
  std::int64_t bSamples = 0;
  std::int64_t o = 0;
  for (;;) {
    // Work buffer: twice the resampled input plus headroom, at least one encoder frame. The
    // output-buffer size o has no buffer behind it any more (packets own their data); it still
    // bounds the sizes and the raw PCM frame.
    std::int64_t b = (n + inFrameBytes - 1) / inFrameBytes;
    b = (b * encRate + decRate) / decRate;
    b = b * 2 + 10000;
    b = std::max(b, frameSize);
    bSamples = b;
    b *= outFrameBytes;
    o = std::max(b, frameSize * outFrameBytes);
    if (codedBps > 8 * osize) o = o * codedBps / (8 * osize);
    o += 16384;
    if (o > INT_MAX || b > INT_MAX) Raise("Buffer sizes too large in do_audio_out");
    ff::av_fast_malloc(&Faudio_buf, &Fallocated_audio_buf_size, static_cast<std::size_t>(b));
    if (!Faudio_buf) Raise("Out of memory in do_audio_out");

    // A changed channel count or rate, or drift compensation, needs the resampler.
    if (encChannels != decChannels || encRate != decRate || Faudio_sync_method > 1)
      ost.audio_resample = 1;
    if (ost.audio_resample) {
      // Made for other input (the source's layout or rate changed): made anew.
      if (ost.resample && !SwrTakes(ost.resample, ist.audio_layout, decRate))
        ff::swr_free(&ost.resample);
      if (!ost.resample) {
        if (ist.audio_native_fmt != kInputFormat && Fverbose > 0)
          GetFFLogger()->Log(this, llVerbose,
                             "Warning, using s16 intermediate sample format for resampling");
        ost.resample = NewSwr(enc->ch_layout, enc->sample_fmt, encRate, ist.audio_layout,
                              decRate, true, Faudio_sync_method > 1);
        if (!ost.resample)
          Raise(pl::Format("Can not resample %d channels @ %d Hz to %d channels @ %d Hz",
                           {decChannels, decRate, encChannels, encRate}));
      }
    } else if (enc->sample_fmt != kInputFormat &&
               (ost.reformat_from != kInputFormat || ost.reformat_to != enc->sample_fmt)) {
      ff::swr_free(&ost.reformat_ctx);
      ost.reformat_from = ost.reformat_to = AV_SAMPLE_FMT_NONE;
      // Channels and rates are equal here: a format change only.
      ost.reformat_ctx =
          NewSwr(enc->ch_layout, enc->sample_fmt, encRate, enc->ch_layout, encRate, false, false);
      if (!ost.reformat_ctx)
        Raise(pl::Format("Cannot convert %s sample format to %s sample format",
                         {ff::av_get_sample_fmt_name(kInputFormat),
                          ff::av_get_sample_fmt_name(enc->sample_fmt)}));
      ost.reformat_from = kInputFormat;
      ost.reformat_to = enc->sample_fmt;
    }

    const std::int64_t queued = ost.fifo ? ff::av_audio_fifo_size(ost.fifo) : 0;
    if (Faudio_sync_method == 0) {
      ost.sync_opts = pl::Round(ipts * encRate) - queued;
      break;
    }
    const double delta = ipts * encRate - static_cast<double>(ost.sync_opts) -
                         static_cast<double>(queued);
    const double idelta = delta * decRate / encRate;
    std::int64_t byteDelta = pl::Trunc(idelta) * inFrameBytes;
    if (std::fabs(delta) <= 50) break;
    if (ist.is_start || std::fabs(delta) > Faudio_drift_threshold * encRate) {
      if (byteDelta < 0) {
        byteDelta = std::max<std::int64_t>(byteDelta, -size);
        buf += -byteDelta;
        size += static_cast<int>(byteDelta);
        if (Fverbose > 2)
          GetFFLogger()->Log(this, llVerbose,
                             pl::Format("discarding %d audio samples", {pl::Trunc(-delta)}));
        if (size <= 0) return;
        ist.is_start = 0;
      } else {
        if (byteDelta > n - size) {
          n = size + byteDelta;
          continue;  // size (and check) the buffers again for the padded length
        }
        void* grown = ff::av_realloc(Finput_tmp, static_cast<std::size_t>(size + byteDelta));
        if (!grown) Raise("Out of memory in do_audio_out");
        Finput_tmp = static_cast<std::uint8_t*>(grown);
        ist.is_start = 0;
        std::memset(Finput_tmp, 0, static_cast<std::size_t>(byteDelta));
        std::memcpy(Finput_tmp + byteDelta, buf, static_cast<std::size_t>(size));
        buf = Finput_tmp;
        size += static_cast<int>(byteDelta);
        if (Fverbose > 2)
          GetFFLogger()->Log(this, llVerbose,
                             pl::Format("adding %d audio samples of silence", {pl::Trunc(delta)}));
      }
    } else if (Faudio_sync_method > 1 && ost.resample) {
      const int comp = static_cast<int>(
          std::clamp<std::int64_t>(pl::Trunc(delta), -Faudio_sync_method, Faudio_sync_method));
      if (Fverbose > 2)
        GetFFLogger()->Log(this, llVerbose,
                           pl::Format("compensating audio timestamp drift:%f compensation:%d in:%d",
                                      {delta, comp, encRate}));
      const int ret = ff::swr_set_compensation(ost.resample, comp, encRate);
      if (ret < 0) GetFFLogger()->Log(this, llError, FormatAVError("swr_set_compensation()", ret));
    }
    break;
  }

  // Conversion into the encoder's format: planes laid over Faudio_buf.
  const int inSamples = static_cast<int>(size / inFrameBytes);
  // One pointer per plane: a planar encoder may have more channels than a frame's data array.
  std::vector<std::uint8_t*> planes(std::max(encChannels, AV_NUM_DATA_POINTERS), nullptr);
  int count = 0;
  SwrContext* converter = ost.audio_resample ? ost.resample
                          : enc->sample_fmt != kInputFormat ? ost.reformat_ctx
                                                            : nullptr;
  if (converter) {
    int linesize = 0;
    ff::av_samples_fill_arrays(planes.data(), &linesize, Faudio_buf, encChannels,
                               static_cast<int>(bSamples), enc->sample_fmt, 1);
    count =
        ff::swr_convert(converter, planes.data(), static_cast<int>(bSamples), &buf, inSamples);
    if (count < 0) {
      if (Fexit_on_error) Raise("av_audio_convert() failed");
      GetFFLogger()->Log(this, llError, "av_audio_convert() failed");
      return;
    }
  } else {
    planes[0] = const_cast<std::uint8_t*>(buf);
    count = inSamples;
  }

  if (frameSize > 1) {
    if (!ost.fifo) {
      ost.fifo = ff::av_audio_fifo_alloc(enc->sample_fmt, encChannels, 1024);
      if (!ost.fifo) Raise("av_fifo_alloc fail");
    }
    if (count > 0 &&
        ff::av_audio_fifo_write(ost.fifo, reinterpret_cast<void**>(planes.data()), count) < count)
      Raise("av_fifo_realloc2() failed");
    while (ff::av_audio_fifo_size(ost.fifo) >= frameSize) {
      AVFrame* frame = PrepareAudioFrame(ost, enc, static_cast<int>(frameSize));
      ff::av_audio_fifo_read(ost.fifo, reinterpret_cast<void**>(frame->extended_data),
                             static_cast<int>(frameSize));
      frame->pts = SamplePts(enc, ost.sync_opts);
      EncodeAndWrite(os, ost, frame);
      ost.sync_opts += frameSize;
    }
    return;
  }

  // Raw PCM: everything in one frame.
  if (count <= 0) return;
  std::int64_t codedSize = std::int64_t{count} * encChannels;
  if (codedBps != 0) codedSize = codedSize * codedBps / 8;
  if (codedSize > o) Raise("Internal error, buffer size too small");
  AVFrame* frame = PrepareAudioFrame(ost, enc, count);
  ff::av_samples_copy(frame->extended_data, planes.data(), 0, 0, count, encChannels,
                      enc->sample_fmt);
  frame->pts = SamplePts(enc, ost.sync_opts);
  ost.sync_opts += count;
  EncodeAndWrite(os, ost, frame);
}

void TCustomFFmpeg::FlushAudioOutput(AVFormatContext* os, TAVOutputStream& ost) {
  AVCodecContext* enc = ost.enc();
  const int frameSize = enc->frame_size;
  const int queued = ost.fifo ? ff::av_audio_fifo_size(ost.fifo) : 0;
  if (frameSize > 1 && queued > 0) {
    // The FIFO never holds a whole frame between calls.
    if (queued > frameSize) Raise("frame_bytes invalid.");
    const bool shortLast =
        enc->codec && (enc->codec->capabilities & AV_CODEC_CAP_SMALL_LAST_FRAME);
    const int nbSamples = shortLast ? queued : frameSize;
    AVFrame* frame = PrepareAudioFrame(ost, enc, nbSamples);
    ff::av_audio_fifo_read(ost.fifo, reinterpret_cast<void**>(frame->extended_data), queued);
    if (nbSamples > queued)
      ff::av_samples_set_silence(frame->extended_data, queued, nbSamples - queued,
                                 enc->ch_layout.nb_channels, enc->sample_fmt);
    frame->pts = SamplePts(enc, ost.sync_opts);
    EncodeAndWrite(os, ost, frame);
    ost.sync_opts += nbSamples;
  }
  EncodeAndWrite(os, ost, nullptr);
}

}  // namespace media
