// Opening the input files of a conversion, checking codec names and the media types of the
// open inputs.

#include <algorithm>
#include <deque>
#include <utility>

#include "media/FFmpeg/impl/FilesStreams.h"
#include "media/FFmpeg/impl/InputSeek.h"
#include "media/FFmpeg/impl/OptionLog.h"
#include "media/UnicodeProtocol/UnicodeProtocol.h"

namespace media {

using options::Log;

namespace {

// The pending frame and audio settings as options of the demuxers that take them (raw and
// device demuxers); the others leave them unused.
AVDictionary* DemuxerOptions(const TFFmpegSettings& s) {
  AVDictionary* dict = nullptr;
  if (s.Fframe_rate.num > 0 && s.Fframe_rate.den > 0)
    ff::av_dict_set(&dict, "framerate",
                    pl::Format("%d/%d", {s.Fframe_rate.num, s.Fframe_rate.den}).c_str(), 0);
  if (s.Fframe_width > 0 && s.Fframe_height > 0)
    ff::av_dict_set(&dict, "video_size",
                    pl::Format("%dx%d", {s.Fframe_width, s.Fframe_height}).c_str(), 0);
  if (const char* pixFmt = ff::av_get_pix_fmt_name(static_cast<AVPixelFormat>(s.Fframe_pix_fmt)))
    ff::av_dict_set(&dict, "pixel_format", pixFmt, 0);
  if (s.Faudio_sample_rate > 0) ff::av_dict_set_int(&dict, "sample_rate", s.Faudio_sample_rate, 0);
  if (s.Faudio_channels > 0) {
    AVChannelLayout layout{};
    ff::av_channel_layout_default(&layout, s.Faudio_channels);
    char text[64] = {};
    if (ff::av_channel_layout_describe(&layout, text, sizeof text) > 0)
      ff::av_dict_set(&dict, "ch_layout", text, 0);
    ff::av_channel_layout_uninit(&layout);
  }
  if (s.Fvideo_channel != 0) ff::av_dict_set_int(&dict, "channel", s.Fvideo_channel, 0);
  if (!s.Fvideo_standard.empty()) ff::av_dict_set(&dict, "standard", s.Fvideo_standard.c_str(), 0);
  if (s.Floop_input) ff::av_dict_set(&dict, "loop", "1", 0);  // the image demuxer's
  return dict;
}

}  // namespace

float TCustomFFmpeg::InputDisplayAspect(int width, int height, AVRational sar) {
  float aspect = sar.num != 0 && sar.den != 0
                     ? static_cast<float>(sar.num) / static_cast<float>(sar.den)
                     : 0.0f;
  if (static_cast<std::int64_t>(width) * height != 0)
    aspect = aspect != 0 ? static_cast<float>(width) * aspect / static_cast<float>(height)
                         : static_cast<float>(width) / static_cast<float>(height);
  else if (aspect == 0)
    aspect = 1.3333334f;
  return aspect;
}

bool TCustomFFmpeg::FindCodec(const String& name, AVMediaType type, bool encoder, int strict,
                              AVCodecID& id) {
  id = AV_CODEC_ID_NONE;
  if (name.empty()) return true;
  const char* kind = encoder ? "encoder" : "decoder";
  const AVCodec* codec = encoder ? ff::avcodec_find_encoder_by_name(name.c_str())
                                 : ff::avcodec_find_decoder_by_name(name.c_str());
  if (!codec) {
    FLastErrMsg = pl::Format("Unknown %s '%s'", {kind, name});
    return false;
  }
  if (codec->type != type) {
    FLastErrMsg = pl::Format("Invalid %s type '%s'", {kind, name});
    return false;
  }
  if ((codec->capabilities & AV_CODEC_CAP_EXPERIMENTAL) && strict > FF_COMPLIANCE_EXPERIMENTAL) {
    FLastErrMsg = pl::Format(
        "%s '%s' is experimental and might produce bad results.\r\n"
        "Add '-strict experimental' if you want to use it.",
        {kind, codec->name});
    const AVCodec* first =
        encoder ? ff::avcodec_find_encoder(codec->id) : ff::avcodec_find_decoder(codec->id);
    if (first && !(first->capabilities & AV_CODEC_CAP_EXPERIMENTAL))
      FLastErrMsg +=
          "\r\n" + pl::Format("Or use the non experimental %s '%s'.", {kind, first->name});
    return false;
  }
  id = codec->id;
  return true;
}

void TCustomFFmpeg::CheckInputStreamTypes(bool& hasVideo, bool& hasAudio, bool& hasSubtitle,
                                          bool firstInputOnly) {
  hasVideo = hasAudio = hasSubtitle = false;
  const int inputs = firstInputOnly ? std::min(Fnb_input_files, 1) : Fnb_input_files;
  for (int i = 0; i < inputs; ++i) {
    const AVFormatContext* ic = Finput_files[i];
    for (unsigned j = 0; ic && j < ic->nb_streams; ++j) {
      switch (ic->streams[j]->codecpar->codec_type) {
        case AVMEDIA_TYPE_VIDEO:
          hasVideo = true;
          break;
        case AVMEDIA_TYPE_AUDIO:
          hasAudio = true;
          break;
        case AVMEDIA_TYPE_SUBTITLE:
          hasSubtitle = true;
          break;
        case AVMEDIA_TYPE_DATA:
        case AVMEDIA_TYPE_ATTACHMENT:
        case AVMEDIA_TYPE_UNKNOWN:
          break;
        default:
          throw FFmpegException("invalid codec_type of input file");
      }
    }
  }
}

bool TCustomFFmpeg::OptInputFile(const String& AFileName) {
  const int file = Fnb_input_files;
  const AVInputFormat* format = nullptr;
  if (!Flast_asked_format.empty()) {
    format = ff::av_find_input_format(Flast_asked_format.c_str());
    const String asked = Flast_asked_format;
    // Consumed also when unknown, so that the next input is not refused for it again.
    Flast_asked_format.clear();
    if (!format) throw FFmpegException(pl::Format("Unknown input format: \"%s\"", {asked}));
  }

  // The codec names and the video channel are consumed whatever the outcome; a failed call
  // leaves nothing of the input.
  files::TScopeExit consumed([this] {
    Fvideo_codec_name.clear();
    Faudio_codec_name.clear();
    Fsubtitle_codec_name.clear();
    Fvideo_channel = 0;
  });
  AVFormatContext* ic = nullptr;
  bool opened = false;
  const int firstICodec = Fnb_icodecs;
  files::TScopeExit release([&] {
    if (file < FMaxFiles) files::FreeStreamCodecs(Finput_stream_codecs[file]);
    for (int i = firstICodec; i < Fnb_icodecs; ++i) Finput_codecs[i] = nullptr;
    Fnb_icodecs = firstICodec;
    if (opened)
      UnicodeCloseInput(&ic);
    else
      ff::avformat_free_context(ic);
  });
  const auto refuse = [&](const String& message) {
    FLastErrMsg = message;
    return false;
  };
  if (file >= FMaxFiles)
    return refuse(pl::Format("Too many input files (at most %d)", {FMaxFiles}));

  ic = ff::avformat_alloc_context();
  if (!ic) throw FFmpegException("avformat_alloc_context failed");
  SetContextOptions(FOptions, ic, FOptions.avformat_opts, AV_OPT_FLAG_DECODING_PARAM);

  // Forced decoders.
  const struct {
    const String& Name;
    AVMediaType Type;
    AVCodecID& Id;
  } forced[] = {{Fvideo_codec_name, AVMEDIA_TYPE_VIDEO, ic->video_codec_id},
                {Faudio_codec_name, AVMEDIA_TYPE_AUDIO, ic->audio_codec_id},
                {Fsubtitle_codec_name, AVMEDIA_TYPE_SUBTITLE, ic->subtitle_codec_id}};
  for (const auto& codec : forced)
    if (!FindCodec(codec.Name, codec.Type, false, files::Strictness(FOptions, codec.Type),
                   codec.Id))
      return false;
  ic->flags |= AVFMT_FLAG_NONBLOCK;
  if (Fpgmyuv_compatibility_hack) ic->video_codec_id = AV_CODEC_ID_PGMYUV;
  // A Stop or Abort from another thread (and the destructor), or the interrupt flag, ends the
  // open and the stream search at their next read. The file keeps the callback, so it answers only while FOpening: the
  // conversion's own reads see a stop at its safe points instead.
  ic->interrupt_callback.callback = &TCustomFFmpeg::InterruptOpen;
  ic->interrupt_callback.opaque = this;
  FOpening = true;
  files::TScopeExit opening([this] { FOpening = false; });

  const std::string url = FileNameToURL(AFileName);
  AVDictionary* demuxerOptions = DemuxerOptions(*this);
  int rc = UnicodeOpenInput(&ic, url.c_str(), format, &demuxerOptions);
  ff::av_dict_free(&demuxerOptions);
  if (rc < 0) return refuse(FormatAVError(AFileName, rc));  // the context is gone already
  opened = true;

  if (Fopt_programid != 0) {
    for (unsigned i = 0; i < ic->nb_streams; ++i) ic->streams[i]->discard = AVDISCARD_ALL;
    bool found = false;
    for (unsigned i = 0; i < ic->nb_programs; ++i) {
      AVProgram* program = ic->programs[i];
      if (program->id != Fopt_programid) {
        program->discard = AVDISCARD_ALL;
        continue;
      }
      found = true;
      for (unsigned j = 0; j < program->nb_stream_indexes; ++j)
        if (program->stream_index[j] < ic->nb_streams)
          ic->streams[program->stream_index[j]]->discard = AVDISCARD_DEFAULT;
    }
    if (!found) return refuse("Specified program id not found");
    Fopt_programid = 0;
  }

  // No lock: the search may read for as long as the input takes, and the codecs it opens are
  // the library's own affair. Under AVCodecLock a slow input would hold every other conversion's
  // codec close, and so its stop and clean-up, until it ended.
  rc = ff::avformat_find_stream_info(ic, nullptr);
  // A stop ends the search as an end of the input would, with parameters missing: refused.
  if (InterruptOpen(this)) return refuse(FormatAVError(AFileName, AVERROR_EXIT));
  if (rc < 0 && Fverbose >= 0) {
    refuse(pl::Format("%s: could not find codec parameters", {AFileName}));
    Log(this, llVerbose, FLastErrMsg);
    return false;
  }

  std::int64_t timestamp = Fstart_time;
  if (ic->start_time != AV_NOPTS_VALUE) timestamp += ic->start_time;
  if (Fstart_time != 0) {
    // A start at or past the end leaves nothing to cut: the seek would land on the last key
    // frame and its tail would pass for the cut. The length the container states is sure
    // enough to refuse by; one from time stamps (MPEG-PS, MPEG-TS) is where the last packet
    // starts, and a packet may hold many pictures, so what the seek reads to the end tells the
    // real one. (A duration guessed from the bit rate, or none, leaves it to the run.)
    const std::int64_t start = std::exchange(Fstart_time, 0);
    const auto pastTheEnd = [&](std::int64_t length) {
      return refuse(files::PastTheEndText(AFileName, start, length));
    };
    if (ic->duration > 0 && start >= ic->duration &&
        ic->duration_estimation_method == AVFMT_DURATION_FROM_STREAM)
      return pastTheEnd(ic->duration);
    const files::TStartSeek seek = files::SeekToStart(ic, timestamp);
    if (InterruptOpen(this)) return refuse(FormatAVError(AFileName, AVERROR_EXIT));
    if (ic->duration_estimation_method == AVFMT_DURATION_FROM_PTS && !seek.ReachedStart) {
      const std::int64_t length = seek.End != AV_NOPTS_VALUE ? seek.End : ic->duration;
      if (length > 0 && start >= length) return pastTheEnd(length);
    }
    if (!seek.Seeked && Fverbose > 0)
      Log(this, llVerbose,
          pl::Format("%s: could not seek to position %.3f",
                     {AFileName, static_cast<double>(timestamp) / AV_TIME_BASE}));
  }

  // One decoder context per stream; the forced decoders by stream in Finput_codecs, which grows
  // with files of many streams so that every stream keeps its entry.
  const auto addInputCodec = [&](const String& name) {
    if (Fnb_icodecs >= static_cast<int>(Finput_codecs.size()))
      Finput_codecs.resize(static_cast<std::size_t>(Fnb_icodecs) + 1, nullptr);
    Finput_codecs[Fnb_icodecs++] =
        name.empty() ? nullptr : ff::avcodec_find_decoder_by_name(name.c_str());
  };
  std::deque<TAVStreamCodec>& records = Finput_stream_codecs[file];
  files::FreeStreamCodecs(records);
  for (unsigned i = 0; i < ic->nb_streams; ++i) {
    AVStream* st = ic->streams[i];
    TAVStreamCodec& record = records.emplace_back();
    record.file_index = file;
    record.index = static_cast<int>(i);
    record.st = st;
    record.ctx = ff::avcodec_alloc_context3(nullptr);
    AVCodecContext* dec = record.ctx;
    if (!dec) throw FFmpegException("avcodec_alloc_context failed");
    rc = ff::avcodec_parameters_to_context(dec, st->codecpar);
    if (rc < 0) return refuse(FormatAVError(AFileName, rc));
    dec->pkt_timebase = st->time_base;
    dec->framerate = st->r_frame_rate;
    dec->thread_count = Fthread_count;

    switch (dec->codec_type) {
      case AVMEDIA_TYPE_VIDEO: {
        SetContextOptions(FOptions, dec, FOptions.avcodec_opts[AVMEDIA_TYPE_VIDEO],
                          AV_OPT_FLAG_VIDEO_PARAM | AV_OPT_FLAG_DECODING_PARAM);
        Fframe_height = dec->height;
        Fframe_width = dec->width;
        Fframe_aspect_ratio = InputDisplayAspect(
            dec->width, dec->height,
            st->sample_aspect_ratio.num != 0 ? st->sample_aspect_ratio : dec->sample_aspect_ratio);
        if (dec->pix_fmt == AV_PIX_FMT_NONE) dec->pix_fmt = static_cast<AVPixelFormat>(0);
        Fframe_pix_fmt = dec->pix_fmt;
        if (dec->lowres != 0) {
          Fframe_height >>= dec->lowres;
          Fframe_width >>= dec->lowres;
        }
        // The container's own rate against the average rate of the stream's frames.
        const AVRational codecRate = st->avg_frame_rate;
        const AVRational rate = st->r_frame_rate;
        if (codecRate.num > 0 && codecRate.den > 0 && rate.num > 0 && rate.den > 0 &&
            (codecRate.num != rate.num || codecRate.den != rate.den) && Fverbose >= 0)
          Log(this, llInfo,
              pl::Format(
                  "Seems stream %d codec frame rate differs from container frame rate: "
                  "%2.2f (%d/%d) -> %2.2f (%d/%d)",
                  {st->index, static_cast<double>(codecRate.num) / codecRate.den, codecRate.num,
                   codecRate.den, static_cast<double>(rate.num) / rate.den, rate.num, rate.den}));
        Fframe_rate = rate;
        addInputCodec(Fvideo_codec_name);
        if (Fvideo_disable)
          st->discard = AVDISCARD_ALL;
        else if (Fvideo_discard != 0)
          st->discard = static_cast<AVDiscard>(Fvideo_discard);
        break;
      }
      case AVMEDIA_TYPE_AUDIO:
        SetContextOptions(FOptions, dec, FOptions.avcodec_opts[AVMEDIA_TYPE_AUDIO],
                          AV_OPT_FLAG_AUDIO_PARAM | AV_OPT_FLAG_DECODING_PARAM);
        // A sound stream the libraries found no packet of to learn from (an empty one in an
        // MPEG-TS) states neither channels nor a rate: the pending settings stay, so an output
        // can still carry the stream (its decoder learns the real ones from packets that come).
        if (dec->ch_layout.nb_channels > 0) {
          Fchannel_layout =
              dec->ch_layout.order == AV_CHANNEL_ORDER_NATIVE ? dec->ch_layout.u.mask : 0;
          Faudio_channels = dec->ch_layout.nb_channels;
        }
        if (dec->sample_rate > 0) Faudio_sample_rate = dec->sample_rate;
        Faudio_sample_fmt = dec->sample_fmt;
        addInputCodec(Faudio_codec_name);
        if (Faudio_disable) st->discard = AVDISCARD_ALL;
        break;
      case AVMEDIA_TYPE_SUBTITLE:
        addInputCodec(Fsubtitle_codec_name);
        if (Fsubtitle_disable) st->discard = AVDISCARD_ALL;
        break;
      case AVMEDIA_TYPE_DATA:  // an entry too, so the entries stay aligned with the streams
      case AVMEDIA_TYPE_ATTACHMENT:
      case AVMEDIA_TYPE_UNKNOWN:
        addInputCodec({});
        break;
      default:
        throw FFmpegException("invalid codec_type");
    }
  }

  if (ic->duration != AV_NOPTS_VALUE && ic->duration > FTotalOutputDuration)
    FTotalOutputDuration = ic->duration;
  Finput_files[file] = ic;
  Finput_files_ts_offset[file] = Fcopy_ts ? Finput_ts_offset : Finput_ts_offset - timestamp;
  Finput_files_start_time[file] = timestamp - (ic->start_time != AV_NOPTS_VALUE ? ic->start_time : 0);
  if (Fverbose >= 0) ff::av_dump_format(ic, file, url.c_str(), 0);

  release.Dismiss();
  ++Fnb_input_files;
  return true;
}

int TCustomFFmpeg::InterruptOpen(void* AEngine) {
  const auto* engine = static_cast<const TCustomFFmpeg*>(AEngine);
  const std::atomic<bool>* flag = engine->FInterruptFlag;
  return engine->FOpening && (engine->FBroken || (flag && *flag)) ? 1 : 0;
}

}  // namespace media
