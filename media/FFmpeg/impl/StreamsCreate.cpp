// The video, audio and subtitle streams of an output file with their encoder contexts, the
// options that add streams to the last output, and the aspect and rate-control helpers.

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "media/FFmpeg/EncoderFormats.h"
#include "media/FFmpeg/impl/FilesStreams.h"
#include "media/FFmpeg/impl/OptionLog.h"

namespace media {

using options::Log;

namespace {

// The sample aspect ratio of a display aspect on a picture of that size (of a 4:3 picture when
// the size is unknown).
double SampleAspect(float displayAspect, int width, int height) {
  const double aspect = displayAspect;
  return static_cast<std::int64_t>(width) * height != 0 ? aspect * height / width : aspect * 3 / 4;
}

// The layout of `mask` when it counts `channels` channels, else the default layout of that count.
void SetChannelLayout(AVChannelLayout& layout, std::uint64_t mask, int channels) {
  ff::av_channel_layout_uninit(&layout);
  if (mask != 0 && ff::av_channel_layout_from_mask(&layout, mask) == 0 &&
      layout.nb_channels == channels)
    return;
  ff::av_channel_layout_uninit(&layout);
  ff::av_channel_layout_default(&layout, channels);
}

void SetLanguage(AVStream* st, String& language) {
  if (language.empty()) return;
  ff::av_dict_set(&st->metadata, "language", language.c_str(), 0);
  language.clear();
}

// The signed decimal integer at p (blanks skipped); p moves past it. False when there is none.
bool ReadInteger(const char*& p, int& value) {
  char* end = nullptr;
  errno = 0;
  const long number = std::strtol(p, &end, 10);
  if (end == p || errno == ERANGE || number < INT32_MIN || number > INT32_MAX) return false;
  value = static_cast<int>(number);
  p = end;
  return true;
}

// The option flag of a media type's parameters.
int ParamFlag(AVMediaType type) {
  return type == AVMEDIA_TYPE_VIDEO   ? AV_OPT_FLAG_VIDEO_PARAM
         : type == AVMEDIA_TYPE_AUDIO ? AV_OPT_FLAG_AUDIO_PARAM
                                      : AV_OPT_FLAG_SUBTITLE_PARAM;
}

// Header flags of a video or audio encoder: a global header where bit 1 of `globalHeader` asks
// for one or, when it is 0, where the format wants one; local headers where bit 2 asks. The
// media type's option context takes them too.
void SetHeaderFlags(AVCodecContext* enc, AVCodecContext* options, int globalHeader,
                    const AVOutputFormat* format) {
  if ((globalHeader & 1) || (globalHeader == 0 && (format->flags & AVFMT_GLOBALHEADER))) {
    enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (options) options->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  }
  if (globalHeader & 2) {
    enc->flags2 |= AV_CODEC_FLAG2_LOCAL_HEADER;
    if (options) options->flags2 |= AV_CODEC_FLAG2_LOCAL_HEADER;
  }
}

// The lowest output entry that holds `oc`: in join mode the one whose records the streams get.
int OutputFileOf(const std::vector<AVFormatContext*>& outputs, int count,
                 const AVFormatContext* oc) {
  for (int i = 0; i < count; ++i)
    if (outputs[i] == oc) return i;
  return count - 1;
}

// Adds a stream with `create` to the last output file.
template <class Engine>
void OnLastOutput(Engine& engine, void (Engine::*create)(AVFormatContext*, int),
                  const std::vector<AVFormatContext*>& outputs, int count) {
  if (count <= 0) throw FFmpegException("At least one output file must be specified");
  AVFormatContext* oc = outputs[count - 1];
  (engine.*create)(oc, OutputFileOf(outputs, count, oc));
}

}  // namespace

AVRational TCustomFFmpeg::AspectFraction(double ratio) {
  if (!std::isfinite(ratio)) return {0, 1};
  const double exponent = std::log10(std::fabs(ratio) + 1e-20) / 0.6931471805599453;
  const std::int64_t e = std::max<std::int64_t>(0, pl::Round(exponent));
  const std::int64_t scale = std::int64_t{1} << ((61 - e) % 32 + 32) % 32;
  AVRational fraction{0, 1};
  ff::av_reduce(&fraction.num, &fraction.den, pl::Round(ratio * static_cast<double>(scale) + 0.5),
                scale, 255);
  return fraction;
}

void TCustomFFmpeg::ParseRcOverride(const String& text, AVCodecContext* encoder) {
  if (text.empty()) return;
  const auto fail = [] { return FFmpegException("error parsing rc_override"); };
  const char* p = text.c_str();
  while (true) {
    int start = 0, end = 0, q = 0;
    if (!ReadInteger(p, start) || *p++ != ',') throw fail();
    if (!ReadInteger(p, end) || *p++ != ',') throw fail();
    if (!ReadInteger(p, q)) throw fail();
    const int count = encoder->rc_override_count;
    auto* grown = static_cast<RcOverride*>(
        ff::av_realloc(encoder->rc_override, sizeof(RcOverride) * (count + 1)));
    if (!grown) throw FFmpegException("Out of memory");
    encoder->rc_override = grown;
    grown[count] = {start, end, q > 0 ? q : 0, q > 0 ? 1.0f : static_cast<float>(-q) / 100.0f};
    encoder->rc_override_count = count + 1;
    p = std::strchr(p, '/');
    if (!p) break;
    ++p;
  }
}

TAVStreamCodec& TCustomFFmpeg::AddOutputStream(AVFormatContext* oc, int file, AVMediaType type,
                                               const String& codecName, bool copy,
                                               AVBSFContext*& pendingFilters,
                                               std::uint32_t codecTag) {
  if (oc->nb_streams >= static_cast<unsigned>(kMaxStreams))
    throw FFmpegException(files::StreamIndexOver());
  const int index = static_cast<int>(oc->nb_streams);
  // The encoder is chosen first: a refused name adds no stream, so every stream of the file keeps
  // its record.
  const AVCodec* codec = nullptr;
  AVCodecID guessed = AV_CODEC_ID_NONE;
  if (!copy) {
    codec = ChooseEncoder(codecName, type, oc);
    if (codecName.empty()) {
      guessed = ff::av_guess_codec(oc->oformat, nullptr, oc->url, nullptr, type);
      codec = ff::avcodec_find_encoder(guessed);
    }
  }
  AVStream* st = ff::avformat_new_stream(oc, nullptr);
  if (!st) throw FFmpegException("Could not alloc stream");
  st->id = Fstreamid_map[index];
  if (!copy && !codecName.empty() && Fnb_ocodecs < static_cast<int>(Foutput_codecs.size()))
    Foutput_codecs[Fnb_ocodecs] = codec;
  AVBSFContext*& filters = Fbitstream_filters[file][index];
  ff::av_bsf_free(&filters);
  filters = pendingFilters;
  pendingFilters = nullptr;

  TAVStreamCodec& record = Foutput_stream_codecs[file].emplace_back();
  record = {file, index, st, ff::avcodec_alloc_context3(codec), !copy};
  AVCodecContext* enc = record.ctx;
  if (!enc) throw FFmpegException("avcodec_alloc_context failed");
  enc->codec_type = type;
  if (!codec) enc->codec_id = guessed;  // a codec this build cannot encode: the run says so
  if (codecTag != 0) enc->codec_tag = codecTag;
  if (!copy)
    SetContextOptions(FOptions, enc, FOptions.avcodec_opts[type],
                      ParamFlag(type) | AV_OPT_FLAG_ENCODING_PARAM);
  return record;
}

void TCustomFFmpeg::NewVideoStream(AVFormatContext* oc, int file) {
  files::TScopeExit consumed([this] { Fvideo_codec_name.clear(); });
  const bool copy = Fvideo_stream_copy != 0;
  TAVStreamCodec& record = AddOutputStream(oc, file, AVMEDIA_TYPE_VIDEO, Fvideo_codec_name, copy,
                                           Fvideo_bitstream_filters, Fvideo_codec_tag);
  AVStream* st = record.st;
  AVCodecContext* enc = record.ctx;
  const AVCodec* codec = enc->codec;
  enc->thread_count = Fthread_count;
  SetHeaderFlags(enc, FOptions.avcodec_opts[AVMEDIA_TYPE_VIDEO], Fvideo_global_header,
                 oc->oformat);

  if (copy) {
    st->sample_aspect_ratio = enc->sample_aspect_ratio =
        AspectFraction(SampleAspect(Fframe_aspect_ratio, Fframe_width, Fframe_height));
  } else {
    AVRational rate = Fframe_rate.num > 0 && Fframe_rate.den > 0 ? Fframe_rate : AVRational{25, 1};
    if (codec && codec->supported_framerates && !Fforce_fps)
      rate = codec->supported_framerates[ff::av_find_nearest_q_idx(rate,
                                                                   codec->supported_framerates)];
    enc->time_base = {rate.den, rate.num};
    enc->framerate = rate;
    enc->width = Fframe_width;
    enc->height = Fframe_height;
    st->sample_aspect_ratio = enc->sample_aspect_ratio =
        AspectFraction(SampleAspect(Fframe_aspect_ratio, enc->width, enc->height));
    enc->pix_fmt = static_cast<AVPixelFormat>(Fframe_pix_fmt);
    ChoosePixelFmt(enc, codec);
    if (Fintra_only) enc->gop_size = 0;
    if (Fvideo_qscale != 0 || Fsame_quality) {
      enc->flags |= AV_CODEC_FLAG_QSCALE;
      enc->global_quality = static_cast<int>(FF_QP2LAMBDA * Fvideo_qscale);
    }
    enc->intra_matrix = CopyMatrix(Fintra_matrix);
    enc->inter_matrix = CopyMatrix(Finter_matrix);
    ParseRcOverride(Fvideo_rc_override_string, enc);
    if (enc->rc_initial_buffer_occupancy == 0)
      enc->rc_initial_buffer_occupancy = enc->rc_buffer_size * 3 / 4;
    // The motion-estimation threshold (Fme_threshold) has no counterpart in this FFmpeg.
    enc->intra_dc_precision = Fintra_dc_precision - 8;
    if (Fdo_psnr) enc->flags |= AV_CODEC_FLAG_PSNR;
    if (Fdo_pass == 1)
      enc->flags |= AV_CODEC_FLAG_PASS1;
    else if (Fdo_pass != 0)
      enc->flags |= AV_CODEC_FLAG_PASS2;
  }
  ++Fnb_ocodecs;
  SetLanguage(st, Fvideo_language);
  Fvideo_disable = false;
  Fvideo_stream_copy = 0;
  Fframe_pix_fmt = -1;
}

void TCustomFFmpeg::NewAudioStream(AVFormatContext* oc, int file) {
  files::TScopeExit consumed([this] {
    Faudio_codec_name.clear();
    Faudio_language.clear();
  });
  const bool copy = Faudio_stream_copy != 0;
  TAVStreamCodec& record = AddOutputStream(oc, file, AVMEDIA_TYPE_AUDIO, Faudio_codec_name, copy,
                                           Faudio_bitstream_filters, Faudio_codec_tag);
  AVCodecContext* enc = record.ctx;
  const AVCodec* codec = enc->codec;
  enc->thread_count = Fthread_count;
  SetHeaderFlags(enc, FOptions.avcodec_opts[AVMEDIA_TYPE_AUDIO], 0, oc->oformat);
  SetChannelLayout(enc->ch_layout, Fchannel_layout, Faudio_channels);
  enc->sample_rate = Faudio_sample_rate;
  if (!copy) {
    if (Faudio_qscale > -99999.0f) {
      enc->flags |= AV_CODEC_FLAG_QSCALE;
      enc->global_quality = static_cast<int>(FF_QP2LAMBDA * Faudio_qscale);
    }
    enc->sample_fmt = static_cast<AVSampleFormat>(Faudio_sample_fmt);
    ChooseSampleFmt(enc, codec);
    ChooseSampleRate(enc, codec, this);
  }
  ++Fnb_ocodecs;
  if (enc->sample_rate > 0) enc->time_base = {1, enc->sample_rate};
  SetLanguage(record.st, Faudio_language);
  Faudio_disable = false;
  Faudio_stream_copy = 0;
}

void TCustomFFmpeg::NewSubtitleStream(AVFormatContext* oc, int file) {
  const bool copy = Fsubtitle_stream_copy != 0;
  if (!copy && Fsubtitle_codec_name.empty()) {
    // No encoder could open a stream without a codec.
    Log(this, llInfo, "No subtitle stream is made: no subtitle codec or stream copy was asked for");
    return;
  }
  files::TScopeExit consumed([this] {
    Fsubtitle_codec_name.clear();
    Fsubtitle_language.clear();
  });
  TAVStreamCodec& record = AddOutputStream(oc, file, AVMEDIA_TYPE_SUBTITLE, Fsubtitle_codec_name,
                                           copy, Fsubtitle_bitstream_filters, Fsubtitle_codec_tag);
  ++Fnb_ocodecs;
  SetLanguage(record.st, Fsubtitle_language);
  Fsubtitle_disable = false;
  Fsubtitle_stream_copy = 0;
}

void TCustomFFmpeg::OptNewVideoStream() {
  OnLastOutput(*this, &TCustomFFmpeg::NewVideoStream, Foutput_files, Fnb_output_files);
}
void TCustomFFmpeg::OptNewAudioStream() {
  OnLastOutput(*this, &TCustomFFmpeg::NewAudioStream, Foutput_files, Fnb_output_files);
}
void TCustomFFmpeg::OptNewSubtitleStream() {
  OnLastOutput(*this, &TCustomFFmpeg::NewSubtitleStream, Foutput_files, Fnb_output_files);
}

}  // namespace media
