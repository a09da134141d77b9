#include "app/queue/OutputRecord.h"

#include <cctype>

#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"
#include "platform/core/Format.h"

namespace app {

namespace {

bool Given(const pl::String& AText) { return !AText.empty() && AText != profiles::kAutoText; }

std::int32_t ToNumber(const pl::String& AText) { return static_cast<std::int32_t>(pl::StrToInt(AText)); }

bool SameTextAscii(const pl::String& a, const char* b) {
  const pl::String bb(b);
  if (a.size() != bb.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(bb[i])))
      return false;
  return true;
}

}  // namespace

media::TInputOptions MakeInputOptions(const pl::String& ASource, const profiles::ProfileFields& AFields) {
  media::TInputOptions io;
  media::InitInputOptions(io);
  io.FileName = ASource;
  if (SameTextAscii(pl::ExtractFileExt(ASource), ".dat")) io.FileFormat = "mpeg";
  // The options dialog sets 0; a start left at its reset value -1 gives none.
  if (AFields.Video_TimeStart >= 0) io.TimeStart = AFields.Video_TimeStart * 1000;
  return io;
}

media::TOutputOptions MakeOutputOptions(const pl::String& AOutputName,
                                        const profiles::ProfileFields& f) {
  media::TOutputOptions oo;
  media::InitOutputOptions(oo);
  oo.FileName = AOutputName;
  if (!f.Video_FileFormat.empty()) oo.FileFormat = f.Video_FileFormat;
  if (Given(f.Video_AudioCodec)) oo.AudioCodec = f.Video_AudioCodec;
  if (!f.Video_AudioVolume.empty() && f.Video_AudioVolume != profiles::kVolumeUnchanged)
    oo.AudioVolume = ToNumber(f.Video_AudioVolume);
  if (!f.Video_AudioChannels.empty()) oo.AudioChannels = ToNumber(f.Video_AudioChannels);
  if (Given(f.Video_AudioSampleRate)) oo.AudioSampleRate = ToNumber(f.Video_AudioSampleRate);
  if (f.Video_AudioBitrate != profiles::kBitrateNotGiven &&
      f.Video_AudioBitrate != profiles::kAudioBitrateNotGiven)
    oo.AudioBitrate = f.Video_AudioBitrate;

  if (!f.Video_VideoTag.empty()) oo.VideoTag = f.Video_VideoTag;
  if (!f.Video_VideoCodec.empty()) {
    oo.VideoCodec = f.Video_VideoCodec;
    if (f.Video_VideoCodec == "libx264") oo.VideoPreset = "libx264-default";
    if (f.Video_VideoCodec == "mpeg4") {
      const bool avi = f.Video_FileExt == ".avi";
      if (avi && f.Video_VideoTag == "DX50") oo.VideoTag = "DX50";
      else if (avi && f.Video_VideoTag == "XVID") oo.VideoTag = "XVID";
      else oo.VideoTag.clear();
    }
  }
  oo.DisableVideo = f.Video_DisableVideo;
  if (!f.Video_FrameRate.empty()) oo.FrameRate = f.Video_FrameRate;
  if (!f.Video_FrameSize.empty()) oo.FrameSize = f.Video_FrameSize;
  if (!f.Video_FrameAspectRatio.empty()) oo.FrameAspectRatio = f.Video_FrameAspectRatio;
  if (f.Video_VideoBitrate != profiles::kBitrateNotGiven) oo.VideoBitrate = f.Video_VideoBitrate;
  if (!f.Video_VideoFilters.empty()) oo.VideoFilters = f.Video_VideoFilters;
  if (!f.Video_TargetType.empty()) {
    oo.TargetType = f.Video_TargetType == "vcd"    ? media::ttVCD
                    : f.Video_TargetType == "svcd" ? media::ttSVCD
                    : f.Video_TargetType == "dvd"  ? media::ttDVD
                                                   : media::ttIgnore;
  }
  oo.NormType = f.Video_NormType == "PAL"    ? media::ntPAL
                : f.Video_NormType == "NTSC" ? media::ntNTSC
                                             : media::ntAuto;
  return oo;
}

}  // namespace app
