// The engine's option vocabulary and its dispatcher, and the library options behind it.

#include <algorithm>
#include <array>
#include <cstddef>

#include "media/FFmpeg/FFmpegOptions.h"
#include "media/FFmpeg/impl/OptionLog.h"
#include "platform/core/Format.h"

namespace media {

using options::Log;

// The rows' effects reach the engine's fields through this friend.
struct TOptionAccess {
  using E = TCustomFFmpeg;
  using V = TOptionValue;

  static void DoNothing(E& e, const String& name, const V&) {
    Log(&e, llInfo, "Do nothing: option - " + name);
  }
  static void Todo(E&, const String& name, const V&) {
    throw FFmpegException("TODO: option - " + name);
  }
  static void Pad(E&, const String&, const V&) { throw FFmpegException("Please use vfilters=pad"); }
  static void Bitrate(E& e, const String& name, const V& v) { e.OptBitrate(name, v.Text); }
  static void Bsf(E& e, const String& name, const V& v) { e.OptBitstreamFilter(name, v.Text); }
  static void Preset(E& e, const String& name, const V& v) { e.ApplyPreset(name, v.Text); }

  static constexpr std::array<TOptionDef, 114> kTable{{
      // Names that do nothing, refuse, or reach the logger.
      {"L", TOptionKind::okNone, DoNothing},
      {"h", TOptionKind::okNone, DoNothing},
      {"version", TOptionKind::okNone, DoNothing},
      {"formats", TOptionKind::okNone, DoNothing},
      {"codecs", TOptionKind::okNone, DoNothing},
      {"bsfs", TOptionKind::okNone, DoNothing},
      {"protocols", TOptionKind::okNone, DoNothing},
      {"filters", TOptionKind::okNone, DoNothing},
      {"i", TOptionKind::okNone, DoNothing},
      {"y", TOptionKind::okNone, DoNothing},
      {"benchmark", TOptionKind::okNone, DoNothing},
      {"timelimit", TOptionKind::okNone,
       [](E& e, const String&, const V&) {
         Log(&e, llWarning, "Warning: -timelimit not implemented on Windows");
       }},
      {"threads", TOptionKind::okNone, Todo},
      {"padtop", TOptionKind::okNone, Pad},
      {"padbottom", TOptionKind::okNone, Pad},
      {"padleft", TOptionKind::okNone, Pad},
      {"padright", TOptionKind::okNone, Pad},
      {"padcolor", TOptionKind::okNone, Pad},
      {"loglevel", TOptionKind::okText,
       [](E&, const String&, const V& v) { GetFFLogger()->OptLogLevel(v.Text); }},
      // Input options.
      {"f", TOptionKind::okText, [](E& e, const String&, const V& v) { e.OptFormat(v.Text); }},
      {"ss", TOptionKind::okDuration,
       [](E& e, const String& n, const V& v) { e.OptStartTime(n, v.Text); }},
      {"itsoffset", TOptionKind::okDuration,
       [](E& e, const String& n, const V& v) { e.OptInputTsOffset(n, v.Text); }},
      {"itsscale", TOptionKind::okText8,
       [](E& e, const String&, const V& v) { e.OptInputTsScale(v.Text); }},
      {"programid", TOptionKind::okInt,
       [](E& e, const String&, const V& v) { e.Fopt_programid = static_cast<int>(v.Int); }},
      {"loop_input", TOptionKind::okFlag, [](E& e, const String&, const V& v) { e.Floop_input = v.Flag; }},
      {"re", TOptionKind::okFlag, [](E& e, const String&, const V& v) { e.Frate_emu = v.Flag; }},
      {"isync", TOptionKind::okFlag, [](E& e, const String&, const V& v) { e.Finput_sync = v.Flag; }},
      {"vc", TOptionKind::okInt,
       [](E& e, const String&, const V& v) { e.Fvideo_channel = static_cast<int>(v.Int); }},
      {"tvstd", TOptionKind::okText8, [](E& e, const String&, const V& v) { e.Fvideo_standard = v.Text; }},
      // Output file and run options.
      {"t", TOptionKind::okDuration,
       [](E& e, const String& n, const V& v) { e.OptRecordingTime(n, v.Text); }},
      {"fs", TOptionKind::okInt64, [](E& e, const String&, const V& v) { e.Flimit_filesize = v.Int; }},
      {"timestamp", TOptionKind::okDate,
       [](E& e, const String& n, const V& v) { e.OptRecordingTimestamp(n, v.Text); }},
      {"metadata", TOptionKind::okText8, [](E& e, const String&, const V& v) { e.OptMetadata(v.Text); }},
      {"map", TOptionKind::okText8, [](E& e, const String&, const V& v) { e.OptMap(v.Text); }},
      {"map_meta_data", TOptionKind::okText8,
       [](E& e, const String&, const V& v) { e.OptMapMetaData(v.Text); }},
      {"streamid", TOptionKind::okText,
       [](E& e, const String& n, const V& v) { e.OptStreamId(n, v.Text); }},
      {"newvideo", TOptionKind::okNone, [](E& e, const String&, const V&) { e.OptNewVideoStream(); }},
      {"newaudio", TOptionKind::okNone, [](E& e, const String&, const V&) { e.OptNewAudioStream(); }},
      {"newsubtitle", TOptionKind::okNone,
       [](E& e, const String&, const V&) { e.OptNewSubtitleStream(); }},
      {"target", TOptionKind::okText8, [](E& e, const String&, const V& v) { e.OptTarget(v.Text); }},
      {"muxdelay", TOptionKind::okReal, [](E& e, const String&, const V& v) { e.Fmux_max_delay = v.Real; }},
      {"muxpreload", TOptionKind::okReal, [](E& e, const String&, const V& v) { e.Fmux_preload = v.Real; }},
      {"loop_output", TOptionKind::okInt,
       [](E& e, const String&, const V& v) { e.Floop_output = static_cast<int>(v.Int); }},
      {"shortest", TOptionKind::okFlag, [](E& e, const String&, const V& v) { e.Fopt_shortest = v.Flag; }},
      {"copyts", TOptionKind::okOn, [](E& e, const String&, const V& v) { e.Fcopy_ts = v.Flag; }},
      {"dts_delta_threshold", TOptionKind::okReal,
       [](E& e, const String&, const V& v) { e.Fdts_delta_threshold = v.Real; }},
      {"copyinkf", TOptionKind::okInt,
       [](E& e, const String&, const V& v) { e.Fcopy_initial_nonkeyframes = static_cast<int>(v.Int); }},
      {"xerror", TOptionKind::okOn, [](E& e, const String&, const V& v) { e.Fexit_on_error = v.Flag; }},
      {"dump", TOptionKind::okFlag, [](E& e, const String&, const V& v) { e.Fdo_pkt_dump = v.Flag; }},
      {"hex", TOptionKind::okFlag, [](E& e, const String&, const V& v) { e.Fdo_hex_dump = v.Flag; }},
      {"v", TOptionKind::okInt, [](E& e, const String&, const V& v) { e.OptVerbose(static_cast<int>(v.Int)); }},
      {"dframes", TOptionKind::okInt,
       [](E& e, const String&, const V& v) { e.Fmax_frames[2] = static_cast<int>(v.Int); }},
      {"vstats", TOptionKind::okNone, [](E& e, const String&, const V&) { e.OptVStats(); }},
      {"vstats_file", TOptionKind::okText8,
       [](E& e, const String&, const V& v) { e.OptVStatsFile(v.Text); }},
      // Video options.
      {"r", TOptionKind::okText, [](E& e, const String&, const V& v) { e.OptFrameRate(v.Text); }},
      {"s", TOptionKind::okText, [](E& e, const String&, const V& v) { e.OptFrameSize(v.Text); }},
      {"aspect", TOptionKind::okText,
       [](E& e, const String&, const V& v) { e.OptFrameAspectRatio(v.Text); }},
      {"pix_fmt", TOptionKind::okText8, [](E& e, const String&, const V& v) { e.OptFramePixFmt(v.Text); }},
      {"croptop", TOptionKind::okInt,
       [](E& e, const String&, const V& v) { e.OptFrameCropTop(static_cast<int>(v.Int)); }},
      {"cropbottom", TOptionKind::okInt,
       [](E& e, const String&, const V& v) { e.OptFrameCropBottom(static_cast<int>(v.Int)); }},
      {"cropleft", TOptionKind::okInt,
       [](E& e, const String&, const V& v) { e.OptFrameCropLeft(static_cast<int>(v.Int)); }},
      {"cropright", TOptionKind::okInt,
       [](E& e, const String&, const V& v) { e.OptFrameCropRight(static_cast<int>(v.Int)); }},
      {"vcodec", TOptionKind::okText, [](E& e, const String&, const V& v) { e.OptVideoCodec(v.Text); }},
      {"vtag", TOptionKind::okText, [](E& e, const String&, const V& v) { e.OptVideoTag(v.Text); }},
      {"vlang", TOptionKind::okText, [](E& e, const String&, const V& v) { e.Fvideo_language = v.Text; }},
      {"b", TOptionKind::okText, Bitrate},
      {"vb", TOptionKind::okText, Bitrate},
      {"qscale", TOptionKind::okReal, [](E& e, const String&, const V& v) { e.OptQScale(v.Real); }},
      {"sameq", TOptionKind::okFlag, [](E& e, const String&, const V& v) { e.Fsame_quality = v.Flag; }},
      {"intra", TOptionKind::okFlag, [](E& e, const String&, const V& v) { e.Fintra_only = v.Flag; }},
      {"vn", TOptionKind::okFlag, [](E& e, const String&, const V& v) { e.Fvideo_disable = v.Flag; }},
      {"vdt", TOptionKind::okInt,
       [](E& e, const String&, const V& v) { e.Fvideo_discard = static_cast<int>(v.Int); }},
      {"vframes", TOptionKind::okInt,
       [](E& e, const String&, const V& v) { e.Fmax_frames[0] = static_cast<int>(v.Int); }},
      {"rc_override", TOptionKind::okText8,
       [](E& e, const String&, const V& v) { e.Fvideo_rc_override_string = v.Text; }},
      {"me_threshold", TOptionKind::okInt,
       [](E& e, const String&, const V& v) { e.Fme_threshold = static_cast<int>(v.Int); }},
      {"top", TOptionKind::okInt,
       [](E& e, const String&, const V& v) { e.Ftop_field_first = static_cast<int>(v.Int); }},
      {"dc", TOptionKind::okInt,
       [](E& e, const String&, const V& v) { e.Fintra_dc_precision = static_cast<int>(v.Int); }},
      {"qphist", TOptionKind::okFlag, [](E& e, const String&, const V& v) { e.Fqp_hist = v.Flag; }},
      {"force_fps", TOptionKind::okFlag, [](E& e, const String&, const V& v) { e.Fforce_fps = v.Flag; }},
      {"deinterlace", TOptionKind::okFlag,
       [](E& e, const String&, const V& v) { e.Fdo_deinterlace = v.Flag; }},
      {"psnr", TOptionKind::okFlag, [](E& e, const String&, const V& v) { e.Fdo_psnr = v.Flag; }},
      {"pass", TOptionKind::okInt, [](E& e, const String&, const V& v) { e.OptPass(static_cast<int>(v.Int)); }},
      {"passlogfile", TOptionKind::okText8,
       [](E& e, const String&, const V& v) { e.Fpass_logfilename_prefix = v.Text; }},
      {"vsync", TOptionKind::okInt,
       [](E& e, const String&, const V& v) { e.Fvideo_sync_method = static_cast<int>(v.Int); }},
      {"vglobal", TOptionKind::okInt,
       [](E& e, const String&, const V& v) { e.Fvideo_global_header = static_cast<int>(v.Int); }},
      {"intra_matrix", TOptionKind::okText8,
       [](E& e, const String&, const V& v) { e.OptIntraMatrix(v.Text); }},
      {"inter_matrix", TOptionKind::okText8,
       [](E& e, const String&, const V& v) { e.OptInterMatrix(v.Text); }},
      {"vfilters", TOptionKind::okText, [](E& e, const String&, const V& v) { e.OptVideoFilters(v.Text); }},
      {"vf", TOptionKind::okText, [](E& e, const String&, const V& v) { e.OptVideoFilters(v.Text); }},
      {"vhook", TOptionKind::okText8, [](E& e, const String&, const V& v) { e.OptVideoHook(v.Text); }},
      {"vbsf", TOptionKind::okText, Bsf},
      {"vpre", TOptionKind::okText, Preset},
      // Audio options.
      {"acodec", TOptionKind::okText, [](E& e, const String&, const V& v) { e.OptAudioCodec(v.Text); }},
      {"atag", TOptionKind::okText, [](E& e, const String&, const V& v) { e.OptAudioTag(v.Text); }},
      {"alang", TOptionKind::okText, [](E& e, const String&, const V& v) { e.Faudio_language = v.Text; }},
      {"ab", TOptionKind::okText, Bitrate},
      {"aq", TOptionKind::okReal, [](E& e, const String&, const V& v) { e.Faudio_qscale = v.Real; }},
      {"ar", TOptionKind::okInt, [](E& e, const String&, const V& v) { e.OptAudioRate(static_cast<int>(v.Int)); }},
      {"ac", TOptionKind::okInt,
       [](E& e, const String&, const V& v) { e.OptAudioChannels(static_cast<int>(v.Int)); }},
      {"an", TOptionKind::okFlag, [](E& e, const String&, const V& v) { e.Faudio_disable = v.Flag; }},
      {"sample_fmt", TOptionKind::okText8,
       [](E& e, const String&, const V& v) { e.OptAudioSampleFmt(v.Text); }},
      {"vol", TOptionKind::okInt,
       [](E& e, const String&, const V& v) { e.Faudio_volume = static_cast<int>(v.Int); }},
      {"aframes", TOptionKind::okInt,
       [](E& e, const String&, const V& v) { e.Fmax_frames[1] = static_cast<int>(v.Int); }},
      {"async", TOptionKind::okInt,
       [](E& e, const String&, const V& v) { e.Faudio_sync_method = static_cast<int>(v.Int); }},
      {"adrift_threshold", TOptionKind::okReal,
       [](E& e, const String&, const V& v) { e.Faudio_drift_threshold = v.Real; }},
      {"absf", TOptionKind::okText, Bsf},
      {"apre", TOptionKind::okText, Preset},
      // Subtitle options and the preset file.
      {"scodec", TOptionKind::okText,
       [](E& e, const String&, const V& v) { e.OptSubtitleCodec(v.Text); }},
      {"stag", TOptionKind::okText, [](E& e, const String&, const V& v) { e.OptSubtitleTag(v.Text); }},
      {"slang", TOptionKind::okText,
       [](E& e, const String&, const V& v) { e.Fsubtitle_language = v.Text; }},
      {"sn", TOptionKind::okFlag, [](E& e, const String&, const V& v) { e.Fsubtitle_disable = v.Flag; }},
      {"sbsf", TOptionKind::okText, Bsf},
      {"spre", TOptionKind::okText, Preset},
      {"fpre", TOptionKind::okText, Preset},
  }};
};

// Every row is filled (an array longer than its rows would end in empty ones).
static_assert(TOptionAccess::kTable.back().Name != nullptr);

std::span<const TOptionDef> EngineOptionTable() { return TOptionAccess::kTable; }

TOptionValue ConvertOptionValue(TOptionKind kind, const String& text) {
  TOptionValue value;
  value.Text = text;
  switch (kind) {
    case TOptionKind::okInt: value.Int = pl::StrToInt(text); break;
    case TOptionKind::okInt64: value.Int = pl::StrToInt64(text); break;
    case TOptionKind::okReal: value.Real = static_cast<float>(pl::StrToFloat(text)); break;
    case TOptionKind::okFlag: value.Flag = text != "0"; break;
    case TOptionKind::okOn: value.Flag = true; break;
    default: break;
  }
  return value;
}

void TCustomFFmpeg::ParseOption(const String& AName, const String& AValue) {
  for (const TOptionDef& row : TOptionAccess::kTable) {
    if (AName != row.Name) continue;
    row.Apply(*this, AName, ConvertOptionValue(row.Kind, AValue));
    return;
  }
  OptDefault(AName, AValue);
}

namespace {

// A value is tried before it is remembered, on a scratch object of the encoder's or muxer's
// private class: its class pointer and room for every option's field, zeroed. A whole encoder
// context would hold the encoder's own tables as well (an AAC encoder's are over half a megabyte,
// cleared at each allocation), and a task's preset tries several values. False (logged like a
// refused generic value) when the value is refused.
bool TryPrivateValue(const AVClass* privClass, const String& name, const String& value) {
  if (!privClass) return true;
  constexpr std::size_t kField = 64;  // beyond any option type's field (a channel layout: 24 bytes)
  std::size_t size = sizeof(const AVClass*);
  for (const AVOption* o = nullptr; (o = ff::av_opt_next(&privClass, o));)
    if (o->type != AV_OPT_TYPE_CONST && o->offset >= 0)
      size = std::max(size, static_cast<std::size_t>(o->offset) + kField);
  void* scratch = ff::av_mallocz(size);
  if (!scratch) return false;
  *static_cast<const AVClass**>(scratch) = privClass;
  const bool ok = ff::av_opt_set(scratch, name.c_str(), value.c_str(), 0) >= 0;
  ff::av_opt_free(scratch);
  ff::av_free(scratch);
  if (!ok)
    ff::av_log(nullptr, AV_LOG_ERROR, "Invalid value \"%s\" for option \"%s\"\n", value.c_str(),
               name.c_str());
  return ok;
}

// The pending encoder of a target, or null (no name, or no encoder of that name).
const AVCodec* PendingEncoder(const String& name) {
  return name.empty() ? nullptr : ff::avcodec_find_encoder_by_name(name.c_str());
}

}  // namespace

bool TCustomFFmpeg::OptDefault(const String& name, const String& value) {
  if (pl::Trim(name).empty() || pl::Trim(value).empty() || !FOptions.avcodec_opts[0]) return false;
  const String* codecNames[] = {&Fvideo_codec_name, &Faudio_codec_name, &Fsubtitle_codec_name};
  const AVOutputFormat* muxer =
      Flast_asked_format.empty() ? nullptr : ff::av_guess_format(Flast_asked_format.c_str(), nullptr, nullptr);
  // Checks a private pair against the pending encoder or muxer of its target when that knows it.
  const auto tryPair = [&](const TPrivateOption& p) {
    const AVCodec* codec = p.Target == ptMuxer ? nullptr : PendingEncoder(*codecNames[p.Target]);
    const AVClass* privClass = p.Target == ptMuxer ? (muxer ? muxer->priv_class : nullptr)
                                                   : (codec ? codec->priv_class : nullptr);
    return !options::FindPrivate(privClass, p.Name) || TryPrivateValue(privClass, p.Name, p.Value);
  };

  const TLegacyTranslation legacy = TranslateLegacyOption(name, value);
  if (legacy.Legacy) {
    if (!legacy.Generic.empty() && !SetDefaultOption(FOptions, name, legacy.Generic)) return false;
    for (const TPrivateOption& p : legacy.Private)
      if (!tryPair(p)) return false;
    for (const TPrivateOption& p : legacy.Private) SetPrivateOption(p);
    return true;
  }
  if (SetDefaultOption(FOptions, name, value)) return true;

  for (const TPrivateTarget target : {ptVideo, ptAudio, ptSubtitle}) {
    const AVCodec* codec = PendingEncoder(*codecNames[target]);
    if (!codec || !options::FindPrivate(codec->priv_class, name)) continue;
    if (!TryPrivateValue(codec->priv_class, name, value)) return false;
    SetPrivateOption({target, name, value});
    return true;
  }
  if (muxer && options::FindPrivate(muxer->priv_class, name)) {
    if (!TryPrivateValue(muxer->priv_class, name, value)) return false;
    SetPrivateOption({ptMuxer, name, value});
    return true;
  }
  return false;
}

bool TCustomFFmpeg::SetIntOption(const String& name, int value) {
  return OptDefault(name, pl::IntToStr(value));
}

bool TCustomFFmpeg::OptBitrate(const String& name, const String& value) {
  if (name.empty() || value.empty()) return false;
  if (!OptDefault(name, value)) return false;
  AVCodecContext* ctx = FOptions.avcodec_opts[name[0] == 'a' ? AVMEDIA_TYPE_AUDIO : AVMEDIA_TYPE_VIDEO];
  std::int64_t bitrate = 0;
  if (ff::av_opt_get_int(ctx, "b", 0, &bitrate) >= 0 && bitrate < 1000)
    Log(this, llWarning,
        "WARNING: The bitrate parameter is set too low. It takes bits/s as argument, not kbits/s");
  return true;
}

void TCustomFFmpeg::OptFormat(const String& value) {
  if (value.empty()) return;
  if (value == "pgmyuv") {
    Flast_asked_format = "image2";
    Fpgmyuv_compatibility_hack = 1;
    Log(this, llInfo, "pgmyuv format is deprecated, use image2");
    return;
  }
  Flast_asked_format = value;
}

void TCustomFFmpeg::OptVerbose(int value) { Fverbose = value; }

void TCustomFFmpeg::SetCodecThreads(int value) {
  Fthread_count = value;
  for (auto* files : {&Finput_stream_codecs, &Foutput_stream_codecs})
    for (std::deque<TAVStreamCodec>& streams : *files)
      for (TAVStreamCodec& stream : streams)
        if (stream.ctx) stream.ctx->thread_count = value;
}

void TCustomFFmpeg::SetPrivateOption(const TPrivateOption& option) {
  for (TPrivateOption& item : FPrivateOptions) {
    if (item.Target == option.Target && item.Name == option.Name) {
      item.Value = option.Value;
      return;
    }
  }
  FPrivateOptions.push_back(option);
}

void TCustomFFmpeg::AddEncoderPrivateOptions(const AVCodec* codec, AVDictionary** dict) const {
  if (!codec) return;
  const TPrivateTarget target = codec->type == AVMEDIA_TYPE_VIDEO   ? ptVideo
                                : codec->type == AVMEDIA_TYPE_AUDIO ? ptAudio
                                                                    : ptSubtitle;
  for (const TPrivateOption& item : FPrivateOptions)
    if (item.Target == target && options::FindPrivate(codec->priv_class, item.Name))
      ff::av_dict_set(dict, item.Name.c_str(), item.Value.c_str(), AV_DICT_DONT_OVERWRITE);
}

void TCustomFFmpeg::AddMuxerPrivateOptions(const AVOutputFormat* format, AVDictionary** dict) const {
  if (!format || !format->priv_class) return;
  for (const TPrivateOption& item : FPrivateOptions)
    if (item.Target == ptMuxer && options::FindPrivate(format->priv_class, item.Name))
      ff::av_dict_set(dict, item.Name.c_str(), item.Value.c_str(), AV_DICT_DONT_OVERWRITE);
  if (options::FindPrivate(format->priv_class, "preload"))
    ff::av_dict_set_int(dict, "preload", pl::Round(static_cast<double>(Fmux_preload) * 1000000.0),
                        AV_DICT_DONT_OVERWRITE);
  // A muxer whose loop count has no value for the engine's (webp has no "no loop") keeps its own.
  const AVOption* loop = options::FindPrivate(format->priv_class, "loop");
  if (loop && Floop_output >= loop->min && Floop_output <= loop->max)
    ff::av_dict_set_int(dict, "loop", Floop_output, AV_DICT_DONT_OVERWRITE);
}

}  // namespace media
