// The codecs of a run: encoders and decoders opened and closed under AVCodecLock together with
// the engine's codec lists, and join mode's fresh encoders for every next input. A text subtitle
// encoder gets its source decoder's style header, so that decoder opens before it.
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "media/FFmpeg/impl/FilesStreams.h"
#include "media/FFmpeg/impl/RunSupport.h"
#include "media/FFmpeg/impl/XvidGuard.h"
#include "media/FFmpegLoader/FFmpegLoader.h"
#include "media/FFmpegLoader/MyUtils.h"

namespace media {

using run::Log;
using run::OutputTypeName;

namespace {

using TMatrixCopy = std::uint16_t* (*)(const std::uint16_t*);

bool IsBitmapSubtitle(AVCodecID id) {
  const AVCodecDescriptor* desc = ff::avcodec_descriptor_get(id);
  return desc && (desc->props & AV_CODEC_PROP_BITMAP_SUB);
}

// Gives `dst` its own copy of src's subtitle header (none when src has none).
void CopySubtitleHeader(AVCodecContext* dst, const AVCodecContext* src) {
  ff::av_freep(&dst->subtitle_header);
  dst->subtitle_header_size = 0;
  if (!src->subtitle_header || src->subtitle_header_size <= 0) return;
  const auto size = static_cast<std::size_t>(src->subtitle_header_size);
  dst->subtitle_header = static_cast<std::uint8_t*>(ff::av_mallocz(size + 1));
  if (!dst->subtitle_header) throw FFmpegException("Out of memory");
  std::memcpy(dst->subtitle_header, src->subtitle_header, size);
  dst->subtitle_header_size = src->subtitle_header_size;
}

// Copies the settings of encoder `src` onto the fresh, unopened context `dst` of the same codec:
// the generic options and the fields that are no options; no extradata (the encoder makes its
// own).
void CopyEncoderSettings(AVCodecContext* dst, const AVCodecContext* src, TMatrixCopy copyMatrix) {
  int rc = ff::av_opt_copy(dst, src);
  if (rc >= 0) rc = ff::av_channel_layout_copy(&dst->ch_layout, &src->ch_layout);
  if (rc < 0) throw FFmpegException(FormatAVError("av_opt_copy", rc));
  dst->codec_type = src->codec_type;
  dst->codec_id = src->codec_id;
  dst->time_base = src->time_base;
  dst->framerate = src->framerate;
  dst->sample_aspect_ratio = src->sample_aspect_ratio;
  dst->width = src->width;
  dst->height = src->height;
  dst->pix_fmt = src->pix_fmt;
  dst->sample_fmt = src->sample_fmt;
  dst->sample_rate = src->sample_rate;
  dst->bits_per_raw_sample = src->bits_per_raw_sample;
  dst->chroma_sample_location = src->chroma_sample_location;

  ff::av_freep(&dst->rc_override);
  dst->rc_override_count = 0;
  if (src->rc_override_count > 0 && src->rc_override) {
    const std::size_t bytes = sizeof(RcOverride) * src->rc_override_count;
    dst->rc_override = static_cast<RcOverride*>(ff::av_malloc(bytes));
    if (!dst->rc_override) throw FFmpegException("Out of memory");
    std::memcpy(dst->rc_override, src->rc_override, bytes);
    dst->rc_override_count = src->rc_override_count;
  }
  ff::av_freep(&dst->intra_matrix);
  ff::av_freep(&dst->inter_matrix);
  dst->intra_matrix = copyMatrix(src->intra_matrix);
  dst->inter_matrix = copyMatrix(src->inter_matrix);
  CopySubtitleHeader(dst, src);
  ff::av_freep(&dst->stats_in);
  if (src->stats_in) {
    dst->stats_in = ff::av_strdup(src->stats_in);
    if (!dst->stats_in) throw FFmpegException("Out of memory");
  }
}

// Opens record's encoder with `codec` and the engine's private options; on success the record
// joins `list`, both under AVCodecLock (and a libxvid encoder under the guard that keeps it from
// other libxvid encoders at work). The library's result.
int OpenEncoder(const TCustomFFmpeg& engine, PCodecItem& list, TAVStreamCodec& record,
                const AVCodec* codec) {
  AVDictionary* options = nullptr;
  files::TScopeExit freeOptions([&] { ff::av_dict_free(&options); });
  engine.AddEncoderPrivateOptions(codec, &options);
  const run::TEncoderSetUpGuard xvid(codec);
  TServingGuard lock(AVCodecLock());
  const int rc = ff::avcodec_open2(record.ctx, codec, &options);
  if (rc >= 0) TCustomFFmpeg::AddCodecItem(list, &record);
  return rc;
}

// The forced codec at `index` of a per-stream table, or null.
const AVCodec* CodecAt(const std::vector<const AVCodec*>& codecs, int index) {
  return index < static_cast<int>(codecs.size()) ? codecs[index] : nullptr;
}

// Opens the decoder of `ist` (the forced one, else the codec's), unless it is open already;
// on success the stream's record joins `list`, under AVCodecLock. `fail` raises with a text.
template <class Fail>
void OpenDecoder(PCodecItem& list, TAVInputStream& ist, const AVCodec* forced, Fail&& fail) {
  AVCodecContext* dec = ist.dec();
  if (ff::avcodec_is_open(dec)) return;
  const String typeName = MediaTypeName(dec->codec_type);
  const AVCodec* codec = forced ? forced : ff::avcodec_find_decoder(dec->codec_id);
  if (!codec)
    fail(pl::Format("Decoder (codec id %d) not found for input stream #%d.%d (%s)",
                    {static_cast<int>(dec->codec_id), ist.file_index, ist.index, typeName}));
  int rc;
  {
    TServingGuard lock(AVCodecLock());
    rc = ff::avcodec_open2(dec, codec, nullptr);
    if (rc >= 0) {
      TCustomFFmpeg::AddCodecItem(list, ist.codec);
      ist.codec->coding_needed = true;
    }
  }
  if (rc < 0)
    fail(pl::Format("Error while opening decoder for input stream #%d.%d (%s)",
                    {ist.file_index, ist.index, typeName}));
}

// A text subtitle encoder needs the source decoder's style header at open; a decoder makes it
// when it opens.
bool NeedsSubtitleHeader(const AVCodecContext* enc) {
  if (enc->codec_type != AVMEDIA_TYPE_SUBTITLE || enc->subtitle_header) return false;
  const AVCodecDescriptor* desc = ff::avcodec_descriptor_get(enc->codec_id);
  return desc && (desc->props & AV_CODEC_PROP_TEXT_SUB);
}

// The stream-level data the encoder made (e.g. its buffer size and peak rate, which MPEG muxers
// write into their headers) goes to the muxer stream.
void CopyCodedSideData(AVStream* st, const AVCodecContext* enc) {
  for (int i = 0; i < enc->nb_coded_side_data; ++i) {
    const AVPacketSideData& data = enc->coded_side_data[i];
    std::uint8_t* copy = ff::av_stream_new_side_data(st, data.type, data.size);
    if (!copy) throw FFmpegException("Out of memory");
    std::memcpy(copy, data.data, data.size);
  }
}

// MPEG audio layer II takes a fixed set of bit rates (kbit/s); a rate set for another encoder
// (the format's default replaced the one asked for) becomes the nearest of them.
void FitMp2BitRate(pl::TObject* sender, TAVOutputStream& ost, AVCodecContext* enc) {
  static constexpr int kMpeg1[] = {32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384};
  static constexpr int kMpeg2[] = {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
  if (enc->codec_id != AV_CODEC_ID_MP2 || enc->bit_rate <= 0) return;
  std::int64_t best = 0;
  for (const int kbps : enc->sample_rate >= 32000 ? std::span<const int>(kMpeg1)
                                                  : std::span<const int>(kMpeg2)) {
    const std::int64_t rate = kbps * 1000LL;
    if (best == 0 || std::llabs(rate - enc->bit_rate) < std::llabs(best - enc->bit_rate))
      best = rate;
  }
  if (best == enc->bit_rate) return;
  Log(sender, llWarning,
      pl::Format("Output stream #%d.%d: mp2 takes no %d kbit/s, using %d kbit/s",
                 {ost.file_index, ost.index, enc->bit_rate / 1000, best / 1000}));
  enc->bit_rate = best;
}

// Frees record's encoder (its pass-2 text first) and takes it off `list`, under AVCodecLock
// (and the libxvid guard, as it opened).
void CloseEncoder(PCodecItem& list, TAVStreamCodec& record) {
  if (record.ctx) ff::av_freep(&record.ctx->stats_in);
  const run::TEncoderSetUpGuard xvid(record.ctx ? record.ctx->codec : nullptr);
  TServingGuard lock(AVCodecLock());
  ff::avcodec_free_context(&record.ctx);
  TCustomFFmpeg::RemoveCodecItem(list, &record);
}

}  // namespace

void TCustomFFmpeg::OpenEncoders(TTranscodeRun& run) {
  const int count = run::EncoderRecordCount(run, FJoinMode);
  for (int i = 0; i < count; ++i) {
    TAVOutputStream& ost = *run.ost_table[i];
    if (!ost.encoding_needed) continue;
    AVCodecContext* enc = ost.enc();
    const auto fail = [&](const String& message) {
      DumpStreamMapping(run);
      Log(this, llError, message);
      throw FFmpegException(message);
    };
    const AVCodec* codec =
        i < static_cast<int>(Foutput_codecs.size()) ? Foutput_codecs[i] : nullptr;
    if (!codec) codec = enc->codec;
    if (!codec) codec = ff::avcodec_find_encoder(enc->codec_id);
    if (!codec)
      fail(pl::Format(
          "Encoder (codec id %d) not found for output stream #%d.%d (%s)",
          {static_cast<int>(enc->codec_id), ost.file_index, ost.index, OutputTypeName(ost)}));
    if (enc->codec_type == AVMEDIA_TYPE_SUBTITLE && (enc->time_base.num <= 0 || enc->time_base.den <= 0))
      enc->time_base = AV_TIME_BASE_Q;  // subtitle times are microseconds; the encoder needs one
    if (NeedsSubtitleHeader(enc)) {
      // The decoders open after the encoders: the source's opens now to make its header.
      TAVInputStream& ist = *run.ist_table[ost.source_index];
      const AVCodecContext* dec = ist.dec();
      if (IsBitmapSubtitle(dec->codec_id))
        fail(pl::Format("Output stream #%d.%d: the %s encoder takes text subtitles, input stream "
                        "#%d.%d holds bitmap subtitles (%s)",
                        {ost.file_index, ost.index, String(codec->name), ist.file_index, ist.index,
                         String(ff::avcodec_get_name(dec->codec_id))}));
      OpenDecoder(FDecoderList, ist, CodecAt(Finput_codecs, ost.source_index), fail);
      CopySubtitleHeader(enc, dec);
    }
    FitMp2BitRate(this, ost, enc);
    if (FJoinMode) {
      // 5.1 cannot reopen a closed context: keep the settings to make the next one from.
      ost.codec_id = enc->codec_id;
      ff::avcodec_free_context(&ost.mux->reopen_settings);
      ost.mux->reopen_settings = ff::avcodec_alloc_context3(codec);
      if (!ost.mux->reopen_settings) throw FFmpegException("avcodec_alloc_context failed");
      CopyEncoderSettings(ost.mux->reopen_settings, enc, &CopyMatrix);
    }
    if (OpenEncoder(*this, FEncoderList, *ost.codec, codec) < 0)
      fail(pl::Format(
          "Error while opening encoder for output stream #%d.%d (%s) - maybe incorrect "
          "parameters such as bit_rate, rate, width or height. Please check error log message "
          "to find out more detail information.",
          {ost.file_index, ost.index, OutputTypeName(ost)}));
    const int rc = ff::avcodec_parameters_from_context(ost.st->codecpar, enc);
    if (rc < 0) throw FFmpegException(FormatAVError("avcodec_parameters_from_context", rc));
    CopyCodedSideData(ost.st, enc);
    ost.st->time_base = enc->time_base;
    Fextra_size += enc->extradata_size;
  }
}

void TCustomFFmpeg::OpenDecoders(TTranscodeRun& run) {
  const auto fail = [&](const String& message) {
    DumpStreamMapping(run);
    Log(this, llError, message);
    throw FFmpegException(message);
  };
  for (int i = 0; i < run.nb_istreams; ++i) {
    TAVInputStream& ist = *run.ist_table[i];
    if (ist.decoding_needed) OpenDecoder(FDecoderList, ist, CodecAt(Finput_codecs, i), fail);
  }
}

void TCustomFFmpeg::ReopenEncoders(TTranscodeRun& run) {
  for (int i = 0; i < run.nb_first_streams; ++i) {
    TAVOutputStream& ost = *run.ost_table[i];
    if (!ost.encoding_needed) continue;
    TAVStreamCodec& record = *ost.codec;
    CloseEncoder(FEncoderList, record);
    const AVCodecContext* settings = ost.mux->reopen_settings;
    const AVCodec* codec =
        i < static_cast<int>(Foutput_codecs.size()) ? Foutput_codecs[i] : nullptr;
    if (!codec && settings) codec = settings->codec;
    if (!codec) codec = ff::avcodec_find_encoder(ost.codec_id);
    if (!codec || !settings)
      throw FFmpegException(pl::Format("Unsupported codec for output stream #%d.%d (%s)",
                                       {ost.file_index, ost.index, OutputTypeName(ost)}));
    // The record owns the new context from here on, opened or not.
    record.ctx = ff::avcodec_alloc_context3(codec);
    if (!record.ctx) throw FFmpegException("avcodec_alloc_context failed");
    CopyEncoderSettings(record.ctx, settings, &CopyMatrix);
    record.ctx->codec_id = ost.codec_id;
    if (OpenEncoder(*this, FEncoderList, record, codec) < 0)
      throw FFmpegException(pl::Format(
          "Error while opening codec for output stream #%d.%d (%s) - maybe incorrect parameters "
          "such as bit_rate, rate, width or height",
          {ost.file_index, ost.index, OutputTypeName(ost)}));
  }
}

void TCustomFFmpeg::CloseEncoders(TTranscodeRun& run) {
  const int count = run::EncoderRecordCount(run, FJoinMode);
  for (int i = 0; i < count; ++i) {
    TAVOutputStream& ost = *run.ost_table[i];
    if (!ost.encoding_needed) continue;
    CloseEncoder(FEncoderList, *ost.codec);
  }
}

void TCustomFFmpeg::CloseDecoders(TTranscodeRun& run) {
  for (auto& ist : run.ist_table) {
    if (!ist->decoding_needed) continue;
    TServingGuard lock(AVCodecLock());
    ff::avcodec_free_context(&ist->codec->ctx);
    RemoveCodecItem(FDecoderList, ist->codec);
  }
}

}  // namespace media
