// The task engine's slots and the executor of engine calls.

#include "media/FFmpegQueue/FFmpegTask.h"

#include <array>
#include <charconv>

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"

namespace media {

// One row per call name that the record builders produce.
struct TTaskCallAccess {
  using E = TFFmpeg;
  using A = std::vector<String>;

  struct TRow {
    const char* Call;
    std::size_t Args;
    void (*Apply)(E& e, const A& a);
  };

  static int Int(const String& text) { return pl::StrToInt(text); }
  static std::int64_t Int64(const String& text) { return pl::StrToInt64(text); }
  static float Real(const String& text) {
    float value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
      throw pl::EConvertError(pl::texts::InvalidFloat(text));
    return value;
  }
  static bool Flag(const String& text) { return text != "0"; }

  // clang-format off
  static constexpr std::array<TRow, 38> kRows{{
      {"ParseOption", 2, [](E& e, const A& a) { e.ParseOption(a[0], a[1]); }},
      {"OptFormat", 1, [](E& e, const A& a) { e.OptFormat(a[0]); }},
      {"SetStartTime", 1, [](E& e, const A& a) { e.SetStartTime(Int64(a[0])); }},
      {"SetProgramID", 1, [](E& e, const A& a) { e.SetProgramID(Int(a[0])); }},
      {"ApplyTarget", 3, [](E& e, const A& a) { e.ApplyTarget(a[0], a[1], a[2]); }},
      {"OptAudioCodec", 1, [](E& e, const A& a) { e.OptAudioCodec(a[0]); }},
      {"OptVideoCodec", 1, [](E& e, const A& a) { e.OptVideoCodec(a[0]); }},
      {"OptSubtitleCodec", 1, [](E& e, const A& a) { e.OptSubtitleCodec(a[0]); }},
      {"ApplyPreset", 2, [](E& e, const A& a) { e.ApplyPreset(a[0], a[1]); }},
      {"SetIntOption", 2, [](E& e, const A& a) { e.SetIntOption(a[0], Int(a[1])); }},
      {"SetMuxMaxDelay", 1, [](E& e, const A& a) { e.SetMuxMaxDelay(Real(a[0])); }},
      {"SetMuxPreload", 1, [](E& e, const A& a) { e.SetMuxPreload(Real(a[0])); }},
      {"audio_disable", 1, [](E& e, const A& a) { e.Faudio_disable = Flag(a[0]); }},
      {"SetAudioVolume", 1, [](E& e, const A& a) { e.SetAudioVolume(Int(a[0])); }},
      {"OptAudioChannels", 1, [](E& e, const A& a) { e.OptAudioChannels(Int(a[0])); }},
      {"OptAudioRate", 1, [](E& e, const A& a) { e.OptAudioRate(Int(a[0])); }},
      {"audio_language", 1, [](E& e, const A& a) { e.Faudio_language = a[0]; }},
      {"SetAudioSyncMethod", 1, [](E& e, const A& a) { e.SetAudioSyncMethod(Int(a[0])); }},
      {"OptAudioTag", 1, [](E& e, const A& a) { e.OptAudioTag(a[0]); }},
      {"video_disable", 1, [](E& e, const A& a) { e.Fvideo_disable = Flag(a[0]); }},
      {"OptFrameRate", 1, [](E& e, const A& a) { e.OptFrameRate(a[0]); }},
      {"OptFrameAspectRatio", 1, [](E& e, const A& a) { e.OptFrameAspectRatio(a[0]); }},
      {"OptFrameCropTop", 1, [](E& e, const A& a) { e.OptFrameCropTop(Int(a[0])); }},
      {"OptFrameCropBottom", 1, [](E& e, const A& a) { e.OptFrameCropBottom(Int(a[0])); }},
      {"OptFrameCropLeft", 1, [](E& e, const A& a) { e.OptFrameCropLeft(Int(a[0])); }},
      {"OptFrameCropRight", 1, [](E& e, const A& a) { e.OptFrameCropRight(Int(a[0])); }},
      {"SetVideoSyncMethod", 1, [](E& e, const A& a) { e.SetVideoSyncMethod(Int(a[0])); }},
      {"OptVideoTag", 1, [](E& e, const A& a) { e.OptVideoTag(a[0]); }},
      {"video_language", 1, [](E& e, const A& a) { e.Fvideo_language = a[0]; }},
      {"subtitle_disable", 1, [](E& e, const A& a) { e.Fsubtitle_disable = Flag(a[0]); }},
      {"subtitle_language", 1, [](E& e, const A& a) { e.Fsubtitle_language = a[0]; }},
      {"input_sync", 1, [](E& e, const A& a) { e.Finput_sync = Flag(a[0]); }},
      {"copy_ts", 1, [](E& e, const A& a) { e.Fcopy_ts = Flag(a[0]); }},
      {"SetRecordingTime", 1, [](E& e, const A& a) { e.SetRecordingTime(Int64(a[0])); }},
      {"recording_timestamp", 1, [](E& e, const A& a) { e.Frecording_timestamp = Int64(a[0]); }},
      {"AddMetadataTag", 2, [](E& e, const A& a) { e.AddMetadataTag(a[0], a[1]); }},
      {"OptFrameSize", 1, [](E& e, const A& a) { e.OptFrameSize(a[0]); }},
      {"OptVideoFilters", 1, [](E& e, const A& a) { e.OptVideoFilters(a[0]); }},
  }};
  // clang-format on
};

TFFmpeg::TFFmpeg(int AMaxFiles)
    : TCustomFFmpeg(AMaxFiles),
      FAVProbes(static_cast<std::size_t>(FMaxFiles)),
      FInputOptions(static_cast<std::size_t>(FMaxFiles)),
      FOutputOptions(static_cast<std::size_t>(FMaxFiles)) {}

TFFmpeg::~TFFmpeg() {
  // The probes adopt the engine's input contexts: they go before the engine releases them.
  FAVProbes.clear();
  FInputOptions.clear();
  FOutputOptions.clear();
}

void TFFmpeg::CheckSlot(int ASlot) const {
  if (ASlot < 0 || ASlot >= FMaxFiles) throw pl::EListError(pl::texts::ListIndexError(ASlot));
}

TAVProbe* TFFmpeg::GetAVProbe(int ASlot) {
  CheckSlot(ASlot);
  auto& probe = FAVProbes[static_cast<std::size_t>(ASlot)];
  if (!probe) probe = std::make_unique<TAVProbe>(nullptr);
  return probe.get();
}

void TFFmpeg::SetInputOptions(int ASlot, const TInputOptions& AOptions) {
  CheckSlot(ASlot);
  FInputOptions[static_cast<std::size_t>(ASlot)] = std::make_unique<TInputOptions>(AOptions);
}

void TFFmpeg::SetOutputOptions(int ASlot, const TOutputOptions& AOptions) {
  CheckSlot(ASlot);
  FOutputOptions[static_cast<std::size_t>(ASlot)] = std::make_unique<TOutputOptions>(AOptions);
}

void TFFmpeg::ResetInputOptions(int ASlot) {
  CheckSlot(ASlot);
  if (auto& options = FInputOptions[static_cast<std::size_t>(ASlot)]) InitInputOptions(*options);
}

void TFFmpeg::ResetOutputOptions(int ASlot) {
  CheckSlot(ASlot);
  if (auto& options = FOutputOptions[static_cast<std::size_t>(ASlot)]) InitOutputOptions(*options);
}

void TFFmpeg::ParseExtOptions(const String& AText, bool AWithCodecs) {
  ApplyCalls(ExtOptionCalls(AText, AWithCodecs));
}

void TFFmpeg::ApplyCall(const TEngineCall& ACall) {
  for (const TTaskCallAccess::TRow& row : TTaskCallAccess::kRows) {
    if (ACall.Call != row.Call) continue;
    pl::Assert(ACall.Args.size() == row.Args, "Wrong argument count of engine call " + ACall.Text());
    row.Apply(*this, ACall.Args);
    return;
  }
  pl::Assert(false, "Unknown engine call " + ACall.Text());
}

void TFFmpeg::ApplyCalls(const TEngineCalls& ACalls) {
  for (const TEngineCall& call : ACalls) ApplyCall(call);
}

void TFFmpeg::ApplyInputOptions(const String& AFileName, PInputOptions AOptions) {
  const int slot = Fnb_input_files;
  if (!AOptions) {
    ResetInputOptions(slot);
    return;
  }
  if (AOptions->FileName.empty()) AOptions->FileName = AFileName;
  SetInputOptions(slot, *AOptions);
  ApplyCalls(InputOptionsCalls(*AOptions));
}

AVFormatContext* TFFmpeg::InputFormatContext(int AIndex) const {
  if (AIndex < 0 || AIndex >= Fnb_input_files) throw pl::EListError(pl::texts::ListIndexError(AIndex));
  return Finput_files[static_cast<std::size_t>(AIndex)];
}

}  // namespace media
