// The encoder behind a codec name in an output format: encoder names of other builds, codecs
// this build has no encoder for, and codecs the format cannot carry.

#include <array>

#include "media/FFmpeg/impl/FilesStreams.h"
#include "media/FFmpeg/impl/OptionLog.h"

namespace media {

using options::Log;

namespace {

// Encoder names that this build may lack, and what stands for them then: another encoder, or ""
// for the output format's default encoder of the media type.
struct TEncoderAlias {
  const char* Name;
  const char* Replacement;
};
constexpr TEncoderAlias kEncoderAliases[] = {
    {"libfaac", "aac"}, {"libxvid", "mpeg4"},      {"libmp3lame", ""}, {"libx264", ""},
    {"libvorbis", ""},  {"libopencore_amrnb", ""}, {"msmpeg4v1", ""},
};

// The codecs that muxers which cannot answer avformat_query_codec take, by media type.
struct TMuxerCodecs {
  std::array<const char*, 5> Muxers;
  AVMediaType Type;
  std::array<AVCodecID, 8> Accepted;  // ends at the first AV_CODEC_ID_NONE
};
const TMuxerCodecs kMuxerCodecs[] = {
    {{"mpeg", "vob", "dvd", "svcd", "vcd"},
     AVMEDIA_TYPE_AUDIO,
     {AV_CODEC_ID_MP1, AV_CODEC_ID_MP2, AV_CODEC_ID_MP3, AV_CODEC_ID_AC3, AV_CODEC_ID_DTS,
      AV_CODEC_ID_PCM_DVD, AV_CODEC_ID_PCM_S16BE}},
    {{"ogg"},
     AVMEDIA_TYPE_AUDIO,
     {AV_CODEC_ID_VORBIS, AV_CODEC_ID_OPUS, AV_CODEC_ID_FLAC, AV_CODEC_ID_SPEEX}},
    {{"ogg"}, AVMEDIA_TYPE_VIDEO, {AV_CODEC_ID_THEORA, AV_CODEC_ID_VP8}},
    {{"amr"}, AVMEDIA_TYPE_AUDIO, {AV_CODEC_ID_AMR_NB, AV_CODEC_ID_AMR_WB}},
    {{"mp3"}, AVMEDIA_TYPE_AUDIO, {AV_CODEC_ID_MP3}},
    {{"gif"}, AVMEDIA_TYPE_VIDEO, {AV_CODEC_ID_GIF}},
};

const TEncoderAlias* FindAlias(const String& name) {
  for (const TEncoderAlias& alias : kEncoderAliases)
    if (name == alias.Name) return &alias;
  return nullptr;
}

// Whether the output format can carry codec `id` of media type `type`.
bool FormatTakes(const AVOutputFormat* format, AVMediaType type, AVCodecID id) {
  const int answer = ff::avformat_query_codec(format, id, FF_COMPLIANCE_NORMAL);
  if (answer >= 0) return answer != 0;
  for (const TMuxerCodecs& row : kMuxerCodecs) {
    if (row.Type != type) continue;
    bool listed = false;
    for (const char* muxer : row.Muxers)
      listed = listed || (muxer && String(muxer) == format->name);
    if (!listed) continue;
    for (AVCodecID accepted : row.Accepted) {
      if (accepted == AV_CODEC_ID_NONE) break;
      if (accepted == id) return true;
    }
    return false;
  }
  return true;  // the muxer decides when it writes its header
}

// The output's default encoder of the media type, or null.
const AVCodec* DefaultEncoder(const AVFormatContext* oc, AVMediaType type) {
  const AVCodecID id = ff::av_guess_codec(oc->oformat, nullptr, oc->url, nullptr, type);
  return id == AV_CODEC_ID_NONE ? nullptr : ff::avcodec_find_encoder(id);
}

}  // namespace

const AVCodec* TCustomFFmpeg::ChooseEncoder(const String& name, AVMediaType type,
                                            const AVFormatContext* oc) {
  if (name.empty()) return nullptr;
  const int strict = files::Strictness(FOptions, type);
  const AVCodec* fallback = DefaultEncoder(oc, type);
  String chosen = name;
  if (!ff::avcodec_find_encoder_by_name(name.c_str())) {
    const TEncoderAlias* alias = FindAlias(name);
    if (alias && alias->Replacement[0] && ff::avcodec_find_encoder_by_name(alias->Replacement)) {
      chosen = alias->Replacement;
      Log(this, llInfo, pl::Format("Encoder '%s' stands for '%s'", {name, chosen}));
    } else if (fallback && (alias || ff::avcodec_descriptor_get_by_name(name.c_str()) ||
                            ff::avcodec_find_decoder_by_name(name.c_str()))) {
      chosen = fallback->name;
      Log(this, llWarning,
          pl::Format("This build has no encoder '%s'; using the output format's default encoder "
                     "'%s' instead",
                     {name, chosen}));
    }
  }
  AVCodecID id = AV_CODEC_ID_NONE;
  if (!FindCodec(chosen, type, true, strict, id)) throw FFmpegException(FLastErrMsg);
  const AVCodec* codec = ff::avcodec_find_encoder_by_name(chosen.c_str());
  if (fallback && fallback->id != codec->id && !FormatTakes(oc->oformat, type, codec->id)) {
    Log(this, llWarning,
        pl::Format(
            "Output format '%s' does not take codec '%s'; using its default encoder '%s' instead",
            {oc->oformat->name, codec->name, fallback->name}));
    if (!FindCodec(fallback->name, type, true, strict, id)) throw FFmpegException(FLastErrMsg);
    codec = fallback;
  }
  return codec;
}

}  // namespace media
