#pragma once
// The main window's profile fields: the block that the profile lookup and the options dialog's
// confirmation write and that the add commands turn into a task's output settings. The block is
// a plain value owned by the main window and used on the user-interface thread only.

#include <cstdint>

#include "platform/core/String.h"

namespace profiles {

// Sentinels: a field holding one of them gives the task no setting of its own.
inline constexpr const char* kAutoText = "AUTO";          // sample rate, audio codec
inline constexpr const char* kVolumeUnchanged = "256";    // volume
inline constexpr int kBitrateNotGiven = -1000;            // video and audio bit rate
inline constexpr int kAudioBitrateNotGiven = -2000;       // audio bit rate

// The members start at the values that ResetProfileFields gives them.
struct ProfileFields {
  pl::String Video_OutPutFileName;
  pl::String Video_FileExt;
  pl::String Video_VideoCodec;
  pl::String Video_VideoTag;
  pl::String Video_AudioCodec;
  pl::String Video_FileFormat;
  pl::String Video_TargetType;
  pl::String Video_NormType;
  pl::String Video_AudioChannels;
  pl::String Video_AudioSampleRate;
  pl::String Video_FrameSize;
  pl::String Video_FrameRate;
  pl::String Video_FrameAspectRatio;
  pl::String Video_AudioVolume = kVolumeUnchanged;
  pl::String Video_VideoFilters;
  pl::String Video_CopyTimestamp;
  int Video_VideoBitrate = -1;  // bits per second
  int Video_AudioBitrate = -1;  // bits per second
  bool Video_DisableVideo = false;
  std::int64_t Video_TimeStart = -1;
  std::int64_t Video_TimeLength = -1;

  bool operator==(const ProfileFields&) const = default;
};

// The main window's reset that every add command runs before the format chooser opens: texts
// empty, the volume "256", both bit rates, the start and the length -1, video on.
void ResetProfileFields(ProfileFields& fields);

}  // namespace profiles
