// Extra-option texts, input records, the name/value list of an output and its extra streams as
// engine calls.

#include "media/FFmpegQueue/EngineCalls.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "media/FFmpegQueue/OptionText.h"
#include "platform/core/Format.h"

namespace media {

namespace {

constexpr const char* kDefaultPrefix = "def_";

bool OneOf(const String& name, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

String TEngineCall::Text() const {
  String text = Call + "(";
  for (std::size_t i = 0; i < Args.size(); ++i) text += (i ? ", " : "") + Args[i];
  return text + ")";
}

std::int64_t LocalDateTimeToUnixTime(pl::TDateTime ADateTime) {
  const double biasDays = -static_cast<double>(pl::LocalTimeZoneBias()) / 1440.0;
  return pl::Round((ADateTime - pl::UnixDateDelta - biasDays) * 86400.0);
}

TEngineCalls ExtOptionCalls(const String& AText, bool AWithCodecs) {
  TEngineCalls calls;
  for (const TOptionLine& line : SplitOptionText(AText, true)) {
    if (OneOf(line.Name, {"newvideo", "newaudio", "newsubtitle", "apre", "vpre", "spre", "vfilters", "vf"}))
      continue;
    if (!AWithCodecs && OneOf(line.Name, {"acodec", "vcodec", "scodec", "s"})) continue;
    calls.push_back({"ParseOption", {line.Name, line.Value}});
  }
  return calls;
}

TEngineCalls InputOptionsCalls(const TInputOptions& AOptions) {
  TEngineCalls calls = ExtOptionCalls(AOptions.ExtOptions, true);
  if (!AOptions.FileFormat.empty()) calls.push_back({"OptFormat", {AOptions.FileFormat}});
  if (AOptions.TimeStart != kNoPtsValue) calls.push_back({"SetStartTime", {pl::IntToStr(AOptions.TimeStart)}});
  if (AOptions.ProgramID >= 0) calls.push_back({"SetProgramID", {pl::IntToStr(AOptions.ProgramID)}});
  return calls;
}

void BuildCodecDefaults(const TOutputOptions& AOptions, pl::TStringList& AList) {
  const std::array<std::pair<const char*, const String*>, 8> fields{{
      {"acodec", &AOptions.AudioCodec},
      {"vcodec", &AOptions.VideoCodec},
      {"scodec", &AOptions.SubtitleCodec},
      {"apre", &AOptions.AudioPreset},
      {"vpre", &AOptions.VideoPreset},
      {"spre", &AOptions.SubtitlePreset},
      {"s", &AOptions.FrameSize},
      {"vf", &AOptions.VideoFilters},
  }};
  for (const auto& [name, value] : fields) AList.SetValues(kDefaultPrefix + String(name), *value);

  for (TOptionLine line : SplitOptionText(AOptions.ExtOptions, true)) {
    if (line.Value.empty() ||
        !OneOf(line.Name, {"acodec", "vcodec", "scodec", "apre", "vpre", "spre", "s", "vfilters", "vf"}))
      continue;
    if (line.Name == "vfilters") line.Name = "vf";
    const String defaultName = kDefaultPrefix + line.Name;
    if (AList.Values(defaultName).empty()) AList.SetValues(defaultName, line.Value);
    AList.Add(line.Name + "=" + line.Value);
  }
}

TEngineCalls OutputFileCalls(const TOutputOptions& AOptions, pl::TStringList& AList) {
  BuildCodecDefaults(AOptions, AList);
  TEngineCalls calls = OutputTargetCalls(AOptions);
  const auto fromDefault = [&](const char* call, std::initializer_list<const char*> first, const char* name) {
    const String value = AList.Values(kDefaultPrefix + String(name));
    if (value.empty()) return;
    TEngineCall item{call, {}};
    for (const char* arg : first) item.Args.emplace_back(arg);
    item.Args.push_back(value);
    calls.push_back(std::move(item));
  };
  fromDefault("OptAudioCodec", {}, "acodec");
  fromDefault("OptVideoCodec", {}, "vcodec");
  fromDefault("OptSubtitleCodec", {}, "scodec");
  fromDefault("ApplyPreset", {"apre"}, "apre");
  fromDefault("ApplyPreset", {"vpre"}, "vpre");
  fromDefault("ApplyPreset", {"spre"}, "spre");
  for (TEngineCall& call : ExtOptionCalls(AOptions.ExtOptions, false)) calls.push_back(std::move(call));
  for (TEngineCall& call : OutputOptionsCalls(AOptions)) calls.push_back(std::move(call));
  fromDefault("OptFrameSize", {}, "s");
  fromDefault("OptVideoFilters", {}, "vf");
  return calls;
}

void TakeStreamOption(const String& AName, pl::TStringList& AList, TEngineCalls& ACalls) {
  for (int i = 0; i < AList.Count(); ++i) {
    if (AList.Names(i) != AName) continue;
    ACalls.push_back({"ParseOption", {AName, AList.ValueFromIndex(i)}});
    AList.Delete(i);
    return;
  }
  const String value = AList.Values(kDefaultPrefix + AName);
  if (!value.empty()) ACalls.push_back({"ParseOption", {AName, value}});
}

TEngineCalls StreamOptionCalls(const String& AExtOptions, pl::TStringList& AList) {
  // The stream options each kind of extra stream takes before it is added. A subtitle stream
  // takes only its preset.
  struct TStreamKind {
    const char* Option;
    std::array<const char*, 4> Takes;  // in this order, up to the first null
  };
  static constexpr std::array<TStreamKind, 3> kKinds{{
      {"newaudio", {"acodec", "apre"}},
      {"newvideo", {"vcodec", "vpre", "s", "vf"}},
      {"newsubtitle", {"spre"}},
  }};
  TEngineCalls calls;
  for (const TOptionLine& line : SplitOptionText(AExtOptions, true)) {
    const auto kind = std::find_if(kKinds.begin(), kKinds.end(),
                                   [&](const TStreamKind& k) { return line.Name == k.Option; });
    if (kind == kKinds.end()) continue;
    for (const char* name : kind->Takes)
      if (name) TakeStreamOption(name, AList, calls);
    calls.push_back({"ParseOption", {line.Name, line.Value}});
  }
  return calls;
}

}  // namespace media
