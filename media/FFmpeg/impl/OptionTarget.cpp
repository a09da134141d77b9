// Targets (disc and camcorder formats by norm) and presets (built-in or from a file).

#include <array>
#include <vector>

#include "media/FFmpeg/FFmpegOptions.h"
#include "media/FFmpeg/impl/OptionLog.h"
#include "platform/core/Files.h"
#include "platform/core/Format.h"
#include "platform/core/Lists.h"
#include "platform/core/Streams.h"

namespace media {

using options::Log;

namespace {

enum TNorm { nmPAL, nmNTSC, nmFILM };

enum class TStep {
  VideoCodec,     // Pal: the encoder
  AudioCodec,     // Pal: the encoder
  Format,         // Pal: the format
  Size,           // by norm
  PixFmt,         // by norm
  Rate,           // the norm's rate
  Library,        // Name set to the value by norm, through OptDefault (refusals ignored)
  SampleRate,     // Pal: the rate
  Channels,       // Pal "2": always 2; "mono": 1 becomes 2
  Preload,        // Pal: seconds
  Aspect,         // Pal: the ratio when none is pending, Other: the log line
};

struct TTargetStep {
  TStep Step;
  const char* Pal;
  const char* Other = nullptr;  // NTSC and FILM; null: the same as Pal
  const char* Name = nullptr;   // library option of a Library step
};

struct TTarget {
  const char* Type;
  std::vector<TTargetStep> Steps;  // in call order
};

TTargetStep Lib(const char* name, const char* pal, const char* other = nullptr) {
  return {TStep::Library, pal, other, name};
}

const std::array<TTarget, 5>& Targets() {
  static const std::array<TTarget, 5> targets{{
      {"vcd",
       {{TStep::VideoCodec, "mpeg1video"}, {TStep::AudioCodec, "mp2"}, {TStep::Format, "vcd"},
        {TStep::Size, "352x288", "352x240"}, {TStep::Rate, nullptr}, Lib("g", "15", "18"),
        Lib("b", "1150000"), Lib("maxrate", "1150000"), Lib("minrate", "1150000"),
        Lib("bufsize", "327680"), Lib("ab", "224000"), {TStep::SampleRate, "44100"},
        {TStep::Channels, "2"}, Lib("packetsize", "2324"), Lib("muxrate", "1411200"),
        {TStep::Preload, "0.44"}, {TStep::Aspect, "4:3", "Assuming 4:3 for aspect ratio"}}},
      {"svcd",
       {{TStep::VideoCodec, "mpeg2video"}, {TStep::AudioCodec, "mp2"}, {TStep::Format, "svcd"},
        {TStep::Size, "480x576", "480x480"}, {TStep::Rate, nullptr}, Lib("g", "15", "18"),
        Lib("b", "2040000"), Lib("maxrate", "2516000"), Lib("minrate", "0"),
        Lib("bufsize", "1835008"), Lib("flags", "+scan_offset"), Lib("ab", "224000"),
        {TStep::SampleRate, "44100"}, Lib("packetsize", "2324"), {TStep::Channels, "mono"},
        {TStep::Aspect, "4:3", "Assuming 4:3 for aspect ratio"}}},
      {"dvd",
       {{TStep::VideoCodec, "mpeg2video"}, {TStep::AudioCodec, "ac3"}, {TStep::Format, "dvd"},
        {TStep::Size, "720x576", "720x480"}, {TStep::Rate, nullptr}, Lib("g", "15", "18"),
        Lib("b", "6000000"), Lib("maxrate", "9000000"), Lib("minrate", "0"),
        Lib("bufsize", "1835008"), Lib("packetsize", "2048"), Lib("muxrate", "10080000"),
        Lib("ab", "448000"), {TStep::SampleRate, "48000"}, {TStep::Channels, "mono"},
        {TStep::Aspect, "16:9", "Assuming 16:9 for aspect ratio"}}},
      {"dv",
       {{TStep::Format, "dv"}, {TStep::Size, "720x576", "720x480"},
        {TStep::PixFmt, "yuv420p", "yuv411p"}, {TStep::Rate, nullptr},
        {TStep::SampleRate, "48000"}, {TStep::Channels, "2"}}},
      {"dv50",
       {{TStep::Format, "dv"}, {TStep::Size, "720x576", "720x480"}, {TStep::PixFmt, "yuv422p"},
        {TStep::Rate, nullptr}, {TStep::SampleRate, "48000"}, {TStep::Channels, "2"}}},
  }};
  return targets;
}

constexpr const char* kNormRates[] = {"25", "30000/1001", "24000/1001"};

// PAL for 25 frames a second, NTSC for 29.97 or 23.976; false for any other rate.
bool NormOfRate(std::int64_t num, std::int64_t den, TNorm& norm) {
  if (den == 0) return false;
  const std::int64_t fr = pl::Round(static_cast<double>(num) * 1000.0 / static_cast<double>(den));
  if (fr == 25000) norm = nmPAL;
  else if (fr == 29970 || fr == 23976) norm = nmNTSC;
  else return false;
  return true;
}

String ReadPresetFile(const String& fileName) {
  pl::TFileStream stream(fileName, pl::fmOpenRead | pl::fmShareDenyWrite);
  String text(static_cast<std::size_t>(stream.Size()), '\0');
  if (!text.empty()) stream.ReadBuffer(text.data(), static_cast<std::int64_t>(text.size()));
  return text;
}

}  // namespace

void TCustomFFmpeg::OptTarget(const String& value) {
  const String target = pl::Trim(value);
  for (const char* norm : {"pal", "ntsc", "film"}) {
    const String prefix = String(norm) + "-";
    if (target.compare(0, prefix.size(), prefix) == 0) {
      ApplyTarget(target.substr(prefix.size()), norm, "ntsc");
      return;
    }
  }
  ApplyTarget(target, "auto", "ntsc");
}

void TCustomFFmpeg::ApplyTarget(const String& type, const String& norm, const String& defaultNorm) {
  TNorm chosen = nmPAL;
  if (norm == "pal" || norm == "ntsc" || norm == "film") {
    chosen = norm == "pal" ? nmPAL : norm == "ntsc" ? nmNTSC : nmFILM;
  } else {
    if (Fframe_rate.den == 0) throw FFmpegException("frame_rate is invalid.");
    bool decided = NormOfRate(Fframe_rate.num, Fframe_rate.den, chosen);
    // The inputs' video streams: the frame rate stands for the inverse time base, which today's
    // containers rarely keep at one frame.
    for (int i = 0; i < Fnb_input_files && !decided; ++i) {
      const AVFormatContext* input = Finput_files[static_cast<std::size_t>(i)];
      for (unsigned s = 0; input && s < input->nb_streams && !decided; ++s) {
        const AVStream* st = input->streams[s];
        if (st->codecpar->codec_type != AVMEDIA_TYPE_VIDEO) continue;
        const AVRational rate = st->r_frame_rate.num ? st->r_frame_rate : st->avg_frame_rate;
        decided = NormOfRate(rate.num, rate.den, chosen);
      }
    }
    if (!decided) chosen = defaultNorm == "film" ? nmFILM : defaultNorm == "ntsc" ? nmNTSC : nmPAL;
    if (Fverbose > 0)
      Log(this, llVerbose, pl::Format("Assuming %s for target.", {chosen == nmPAL ? "PAL" : "NTSC"}));
  }

  const TTarget* target = nullptr;
  for (const TTarget& t : Targets())
    if (type == t.Type) target = &t;
  if (!target) throw FFmpegException("Unknown target type");

  for (const TTargetStep& step : target->Steps) {
    const String value = chosen == nmPAL || !step.Other ? String(step.Pal ? step.Pal : "") : step.Other;
    switch (step.Step) {
      case TStep::VideoCodec: OptVideoCodec(value); break;
      case TStep::AudioCodec: OptAudioCodec(value); break;
      case TStep::Format: OptFormat(value); break;
      case TStep::Size: OptFrameSize(value); break;
      case TStep::PixFmt: OptFramePixFmt(value); break;
      case TStep::Rate: OptFrameRate(kNormRates[chosen]); break;
      case TStep::Library: OptDefault(step.Name, value); break;
      case TStep::SampleRate: Faudio_sample_rate = pl::StrToInt(value); break;
      case TStep::Channels:
        if (value == "2" || Faudio_channels == 1) Faudio_channels = 2;
        break;
      case TStep::Preload: Fmux_preload = static_cast<float>(pl::StrToFloat(value)); break;
      case TStep::Aspect:
        if (Fframe_aspect_ratio == 0) {
          Log(this, llInfo, step.Other);
          OptFrameAspectRatio(step.Pal);
        }
        break;
    }
  }
}

void TCustomFFmpeg::ApplyPreset(const String& name, const String& value) {
  if (name.empty() || value.empty()) return;
  String presetName = value;
  String text;
  if (name[0] != 'f') {
    text = FindBuiltinPreset(value);
    if (text.empty()) {
      const String* codec = name[0] == 'v' && !Fvideo_codec_name.empty()   ? &Fvideo_codec_name
                            : name[0] == 'a' && !Faudio_codec_name.empty() ? &Faudio_codec_name
                            : !Fsubtitle_codec_name.empty()               ? &Fsubtitle_codec_name
                                                                          : nullptr;
      if (codec) presetName = *codec + "-" + value;
      text = FindBuiltinPreset(presetName);
    }
  }
  if (text.empty()) {
    if (!pl::FileExists(value)) throw FFmpegException(pl::Format("Preset \"%s\" not found", {value}));
    text = ReadPresetFile(value);
  }

  pl::TStringList lines;
  lines.SetText(pl::Trim(text));
  for (int i = 0; i < lines.Count(); ++i) {
    const String line = pl::Trim(lines.Strings(i));
    if (line.empty()) continue;
    const std::size_t eq = line.find('=');
    const String key = line.substr(0, eq);
    const String val = eq == String::npos ? String() : line.substr(eq + 1);
    if (key.empty() || val.empty())
      throw FFmpegException(pl::Format("%s: Invalid syntax: \"%s\"", {presetName, line}));
    if (pl::SameText(key, "acodec"))
      OptAudioCodec(val);
    else if (pl::SameText(key, "vcodec"))
      OptVideoCodec(val);
    else if (pl::SameText(key, "scodec"))
      OptSubtitleCodec(val);
    else if (!OptDefault(key, val))
      throw FFmpegException(pl::Format("%s: Invalid option or argument: \"%s\", parsed as \"%s\" = \"%s\"",
                                       {presetName, line, key, val}));
  }
}

}  // namespace media
