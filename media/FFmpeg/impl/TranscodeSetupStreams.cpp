// The set-up of every output stream of a run: stream copy or encoding (scaler, audio FIFO, filter
// graph, two-pass log), and the encoder output buffer.
#include <algorithm>
#include <climits>

#include "media/FFmpeg/impl/RunSupport.h"

namespace media {

namespace {

constexpr std::uint32_t kNoTag = 0;

// The tag a copied stream carries into muxer `format`: the source's when the format keeps no
// tag table, when its table maps the source's tag back to the codec, or when it has no tag of
// its own for the codec; else none, and the muxer chooses.
std::uint32_t CopiedCodecTag(const AVOutputFormat* format, const AVCodecParameters& source) {
  if (!format->codec_tag) return source.codec_tag;
  if (ff::av_codec_get_id(format->codec_tag, source.codec_tag) == source.codec_id ||
      ff::av_codec_get_tag(format->codec_tag, source.codec_id) == 0)
    return source.codec_tag;
  return kNoTag;
}

}  // namespace

void TCustomFFmpeg::SetupOutputCodecs(TTranscodeRun& run) {
  for (int i = 0; i < run.nb_ostreams; ++i) {
    TAVOutputStream& ost = *run.ost_table[i];
    const TAVInputStream& ist = *run.ist_table[ost.source_index];
    const AVCodecContext* dec = ist.dec();
    AVCodecContext* enc = ost.enc();

    const AVDictionaryEntry* tag = nullptr;
    while ((tag = ff::av_dict_get(ist.st->metadata, "", tag, AV_DICT_IGNORE_SUFFIX)))
      ff::av_dict_set(&ost.st->metadata, tag->key, tag->value, AV_DICT_DONT_OVERWRITE);
    ost.st->disposition = ist.st->disposition;
    enc->bits_per_raw_sample = dec->bits_per_raw_sample;
    enc->chroma_sample_location = dec->chroma_sample_location;

    if (!ost.codec->coding_needed)
      SetupStreamCopy(run, ost);
    else
      SetupEncoding(run, ost, i);

    enc = ost.enc();
    if (enc->codec_type == AVMEDIA_TYPE_VIDEO) {
      const std::int64_t size = 6 * static_cast<std::int64_t>(enc->width) * enc->height + 200;
      if (size > Fbit_buffer_size)
        Fbit_buffer_size = static_cast<int>(std::min<std::int64_t>(size, INT_MAX));
    }
  }
  ff::av_freep(&Fbit_buffer);
  Fbit_buffer = static_cast<std::uint8_t*>(ff::av_malloc(Fbit_buffer_size));
  if (!Fbit_buffer)
    throw FFmpegException(pl::Format("Cannot allocate %d bytes output buffer", {Fbit_buffer_size}));
}

void TCustomFFmpeg::SetupStreamCopy(TTranscodeRun& run, TAVOutputStream& ost) {
  const TAVInputStream& ist = *run.ist_table[ost.source_index];
  const AVCodecParameters& source = *ist.st->codecpar;
  AVCodecContext* enc = ost.enc();
  if (static_cast<std::int64_t>(source.extradata_size) + 8 > INT_MAX)
    throw FFmpegException("icodec.extradata_size is invalid (too large)");

  switch (source.codec_type) {
    case AVMEDIA_TYPE_AUDIO:
      if (Faudio_volume != 256)
        throw FFmpegException("-acodec copy and -vol are incompatible (frames are not decoded)");
      break;
    case AVMEDIA_TYPE_VIDEO: {
      if (FOnCustomHook)
        throw FFmpegException(
            "-vcodec copy and CustomHook are incompatible (frames are not decoded)");
      if (Fusing_vhook)
        throw FFmpegException("-vcodec copy and -vhook are incompatible (frames are not decoded)");
      bool postHooks;
      {
        pl::TCriticalSection::Guard guard(PostHookLock());
        postHooks = !FPostHooks.Empty();
      }
      if (postHooks)
        throw FFmpegException(
            "-vcodec copy and PostHooks are incompatible (frames are not decoded)");
      break;
    }
    case AVMEDIA_TYPE_SUBTITLE:
      break;
    default:
      throw FFmpegException("invalid codec_type of output stream");
  }

  // The whole parameter set of the source (its extradata with the library's padding), then the
  // tag, the block alignment and the time base the muxer gets.
  AVCodecParameters* par = ost.st->codecpar;
  const AVFormatContext* os = run.output_files[ost.file_index];
  const std::uint32_t optionTag = enc->codec_tag;
  const AVRational aspect = enc->sample_aspect_ratio;
  int rc = ff::avcodec_parameters_copy(par, &source);
  if (rc < 0) throw FFmpegException(FormatAVError("avcodec_parameters_copy", rc));
  par->codec_tag = optionTag != kNoTag ? optionTag : CopiedCodecTag(os->oformat, source);
  if (par->codec_type == AVMEDIA_TYPE_VIDEO && aspect.num != 0) par->sample_aspect_ratio = aspect;
  if (par->codec_type == AVMEDIA_TYPE_AUDIO &&
      ((par->codec_id == AV_CODEC_ID_MP3 && par->block_align == 1) ||
       par->codec_id == AV_CODEC_ID_AC3))
    par->block_align = 0;

  ff::avformat_transfer_internal_stream_timing_info(os->oformat, ost.st, ist.st, AVFMT_TBCF_AUTO);
  const AVRational timeBase = ff::av_stream_get_codec_timebase(ost.st);
  ost.st->time_base = timeBase.num > 0 && timeBase.den > 0 ? timeBase : ist.st->time_base;

  // The context stands for the stream in the run's reports; it is never opened.
  rc = ff::avcodec_parameters_to_context(enc, par);
  if (rc < 0) throw FFmpegException(FormatAVError("avcodec_parameters_to_context", rc));
  enc->time_base = ost.st->time_base;
}

void TCustomFFmpeg::SetupEncoding(TTranscodeRun& run, TAVOutputStream& ost, int i) {
  TAVInputStream& ist = *run.ist_table[ost.source_index];
  const AVCodecContext* dec = ist.dec();
  AVCodecContext* enc = ost.enc();
  ost.encoding_needed = 1;
  ist.decoding_needed = 1;
  switch (enc->codec_type) {
    case AVMEDIA_TYPE_AUDIO:
      ost.fifo = ff::av_audio_fifo_alloc(enc->sample_fmt, enc->ch_layout.nb_channels, 1024);
      if (!ost.fifo) throw FFmpegException("av_fifo_alloc fail");
      ost.reformat_from = AV_SAMPLE_FMT_NONE;
      ost.reformat_to = AV_SAMPLE_FMT_NONE;
      ost.audio_resample = enc->sample_rate != dec->sample_rate || Faudio_sync_method > 1;
      break;
    case AVMEDIA_TYPE_VIDEO: {
      if (enc->pix_fmt == AV_PIX_FMT_NONE)
        throw FFmpegException("Video pixel format is unknown, stream cannot be encoded");
      ost.video_crop = Fframe_topBand + Fframe_bottomBand + Fframe_leftBand + Fframe_rightBand != 0;
      if (ost.video_crop) {
        ost.topBand = ost.original_topBand = Fframe_topBand;
        ost.bottomBand = ost.original_bottomBand = Fframe_bottomBand;
        ost.leftBand = ost.original_leftBand = Fframe_leftBand;
        ost.rightBand = ost.original_rightBand = Fframe_rightBand;
      }
      const int width = dec->width - ost.leftBand - ost.rightBand;
      const int height = dec->height - ost.topBand - ost.bottomBand;
      ost.video_resample =
          enc->width != width || enc->height != height || enc->pix_fmt != dec->pix_fmt;
      if (ost.video_resample) {
        ost.pict_tmp = ff::av_frame_alloc();
        if (ost.pict_tmp) {
          ost.pict_tmp->width = enc->width;
          ost.pict_tmp->height = enc->height;
          ost.pict_tmp->format = enc->pix_fmt;
        }
        if (!ost.pict_tmp || ff::av_frame_get_buffer(ost.pict_tmp, 0) < 0)
          throw FFmpegException("Cannot allocate temp picture, check pix fmt");
        std::int64_t flags = 0;
        if (FOptions.sws_opts && ff::av_opt_get_int(FOptions.sws_opts, "sws_flags", 0, &flags) >= 0)
          Fsws_flags = static_cast<std::uint32_t>(flags);
        ost.img_resample_ctx =
            ff::sws_getContext(width, height, dec->pix_fmt, enc->width, enc->height, enc->pix_fmt,
                               static_cast<int>(Fsws_flags), nullptr, nullptr, nullptr);
        if (!ost.img_resample_ctx) throw FFmpegException("Cannot get resampling context");
        if (!FEnableFilter) {
          ost.original_height = dec->height;
          ost.original_width = dec->width;
        }
        enc->bits_per_raw_sample = 0;
      }
      ost.resample_height = height;
      ost.resample_width = width;
      ost.resample_pix_fmt = dec->pix_fmt;
      FLastErrMsg.clear();
      if (FEnableFilter && !ConfigureFilters(run, ist, ost)) {
        FLastErrMsg = "Error opening filters!";
        throw FFmpegException(FLastErrMsg);
      }
      break;
    }
    case AVMEDIA_TYPE_SUBTITLE:
      break;
    default:
      throw FFmpegException("invalid codec_type of output stream");
  }
  if (enc->flags & (AV_CODEC_FLAG_PASS1 | AV_CODEC_FLAG_PASS2)) OpenPassLogFile(ost, i);
}

void TCustomFFmpeg::OpenPassLogFile(TAVOutputStream& ost, int i) {
  const String name = PassLogFileName(i);
  AVCodecContext* enc = ost.enc();
  if (enc->flags & AV_CODEC_FLAG_PASS1) {
    if (ost.logfile) std::fclose(ost.logfile);
    ost.logfile = std::fopen(name.c_str(), "wb");
    if (!ost.logfile)
      throw FFmpegException(pl::Format("Cannot write log file %s for pass-1 encoding", {name}));
    return;
  }
  std::uint8_t* text = nullptr;
  int size = 0;
  const int rc = ReadFileToBuffer(name, text, size);
  if (rc == AVERROR(ENOMEM))
    throw FFmpegException(pl::Format(
        "Could not allocate file buffer: Error reading log file \"%s\" for pass-2 encoding",
        {name}));
  if (rc < 0)
    throw FFmpegException(
        pl::Format("Cannot read file: Error reading log file \"%s\" for pass-2 encoding", {name}));
  // Join blocks share the encoder: the newest text replaces the one handed over before.
  ff::av_freep(&enc->stats_in);
  enc->stats_in = reinterpret_cast<char*>(text);
}

}  // namespace media
