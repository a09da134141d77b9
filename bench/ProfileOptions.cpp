#include "bench/ProfileOptions.h"

#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "profiles/OptionDialog.h"
#include "profiles/ProfileFields.h"
#include "profiles/ProfileTable.h"

namespace bench {
namespace {

using pl::String;

// Option controls that only keep their state, enough for the lookup and the confirmation.
class Control : public profiles::OptionControl {
 public:
  void SetEnabled(bool) override {}
};

class Box : public profiles::OptionBox {
 public:
  void SetEnabled(bool) override {}
  void AddItem(const String& text) override { items_.push_back(text); }
  void SetItemIndex(int index) override {
    if (index >= 0 && index < static_cast<int>(items_.size())) text_ = items_[index];
  }
  String Text() const override { return text_; }

 private:
  std::vector<String> items_;
  String text_;
};

class Edit : public profiles::OptionEdit {
 public:
  void SetText(const String& text) override { text_ = text; }
  String Text() const override { return text_; }

 private:
  String text_;
};

// The codec an encoder name of the table writes, as the probe names it.
struct CodecName {
  std::string_view encoder;
  const char* probed;
};
constexpr CodecName kCodecNames[] = {
    {"libx264", "h264"}, {"mpeg4", "mpeg4"}, {"libfaac", "aac"}, {"libmp3lame", "mp3"}};

String ProbedName(const String& encoder) {
  for (const CodecName& name : kCodecNames)
    if (name.encoder == encoder) return name.probed;
  throw pl::Exception("No probe name for the encoder \"" + encoder + "\"");
}

// The add command's copy of the profile fields into the output record.
media::TOutputOptions ToOutputOptions(const profiles::ProfileFields& f) {
  media::TOutputOptions o;
  media::InitOutputOptions(o);
  o.FileName = f.Video_OutPutFileName;
  o.FileExt = f.Video_FileExt;
  if (!f.Video_FileFormat.empty()) o.FileFormat = f.Video_FileFormat;
  if (!f.Video_AudioCodec.empty() && f.Video_AudioCodec != profiles::kAutoText) o.AudioCodec = f.Video_AudioCodec;
  if (f.Video_AudioVolume != profiles::kVolumeUnchanged) o.AudioVolume = pl::StrToInt(f.Video_AudioVolume);
  if (!f.Video_AudioChannels.empty()) o.AudioChannels = pl::StrToInt(f.Video_AudioChannels);
  if (!f.Video_AudioSampleRate.empty() && f.Video_AudioSampleRate != profiles::kAutoText)
    o.AudioSampleRate = pl::StrToInt(f.Video_AudioSampleRate);
  if (f.Video_AudioBitrate != profiles::kBitrateNotGiven && f.Video_AudioBitrate != profiles::kAudioBitrateNotGiven)
    o.AudioBitrate = f.Video_AudioBitrate;
  if (!f.Video_VideoTag.empty()) o.VideoTag = f.Video_VideoTag;
  if (!f.Video_VideoCodec.empty()) {
    o.VideoCodec = f.Video_VideoCodec;
    if (f.Video_VideoCodec == "libx264") o.VideoPreset = "libx264-default";
    if (f.Video_VideoCodec == "mpeg4") {
      const bool avi = f.Video_FileExt == ".avi";
      o.VideoTag = avi && (f.Video_VideoTag == "DX50" || f.Video_VideoTag == "XVID") ? f.Video_VideoTag : String();
    }
  }
  o.DisableVideo = f.Video_DisableVideo;
  if (!f.Video_FrameRate.empty()) o.FrameRate = f.Video_FrameRate;
  if (!f.Video_FrameSize.empty()) o.FrameSize = f.Video_FrameSize;
  if (!f.Video_FrameAspectRatio.empty()) o.FrameAspectRatio = f.Video_FrameAspectRatio;
  if (f.Video_VideoBitrate != profiles::kBitrateNotGiven) o.VideoBitrate = f.Video_VideoBitrate;
  if (!f.Video_VideoFilters.empty()) o.VideoFilters = f.Video_VideoFilters;
  if (!f.Video_TargetType.empty()) {
    const String& t = f.Video_TargetType;
    o.TargetType = t == "vcd" ? media::ttVCD : t == "svcd" ? media::ttSVCD : t == "dvd" ? media::ttDVD : media::ttIgnore;
  }
  o.NormType = f.Video_NormType == "PAL" ? media::ntPAL : f.Video_NormType == "NTSC" ? media::ntNTSC : media::ntAuto;
  return o;
}

}  // namespace

ProfileOutput ProfileOutputFor(int code, const String& sourceFile, const String& outputFolder) {
  const profiles::ProfileRow* row = profiles::FindProfile(code);
  if (!row) throw pl::Exception("No profile " + pl::IntToStr(code));

  Box channels, frameSize, videoBitrate, frameRate, audioBitrate, sampleRate, aspect, target;
  Control flipHorizontal, flipVertical, negative;
  Edit sourceName;
  profiles::OptionDialogControls dialog{channels,     frameSize,  videoBitrate,   frameRate,
                                        audioBitrate, sampleRate, aspect,         target,
                                        flipHorizontal, flipVertical, negative, sourceName};
  profiles::ProfileFields fields;
  profiles::ResetProfileFields(fields);
  profiles::LookupProfile(code, sourceFile, outputFolder, dialog, fields);
  profiles::ConfirmOptions(dialog, outputFolder, fields);

  ProfileOutput out;
  out.options = ToOutputOptions(fields);
  out.caption = row->caption;
  if (!out.options.DisableVideo) out.videoCodecName = ProbedName(fields.Video_VideoCodec);
  out.audioCodecName = ProbedName(fields.Video_AudioCodec);
  return out;
}

}  // namespace bench
