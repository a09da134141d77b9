#include "profiles/impl/DiscTarget.h"

namespace profiles {

void ApplyDiscTarget(ProfileFields& fields, const char* type, const char* norm) {
  fields.Video_TargetType = type;
  fields.Video_NormType = norm;
  for (pl::String* text : {&fields.Video_AudioChannels, &fields.Video_AudioSampleRate, &fields.Video_FrameSize,
                           &fields.Video_FrameRate, &fields.Video_FrameAspectRatio, &fields.Video_FileFormat,
                           &fields.Video_VideoTag, &fields.Video_VideoCodec, &fields.Video_AudioCodec})
    text->clear();
  fields.Video_AudioVolume = kVolumeUnchanged;
  fields.Video_VideoBitrate = kBitrateNotGiven;
  fields.Video_AudioBitrate = kBitrateNotGiven;
}

}  // namespace profiles
