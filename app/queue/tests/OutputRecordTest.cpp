// From the profile fields to the task's input and output records.
#include <gtest/gtest.h>

#include "app/queue/OutputRecord.h"
#include "platform/core/Exceptions.h"

using namespace app;
using profiles::ProfileFields;

TEST(OutputRecord, InputOfADatSourceIsMpeg) {
  ProfileFields f;
  f.Video_TimeStart = 0;
  const auto dat = MakeInputOptions("/in/x.DAT", f);
  EXPECT_EQ(dat.FileName, "/in/x.DAT");
  EXPECT_EQ(dat.FileFormat, "mpeg");
  EXPECT_EQ(dat.TimeStart, 0);
  EXPECT_EQ(MakeInputOptions("/in/x.mkv", f).FileFormat, "");
  f.Video_TimeStart = -1;  // never set by a dialog: no start
  EXPECT_EQ(MakeInputOptions("/in/x.mkv", f).TimeStart, media::kNoPtsValue);
}

TEST(OutputRecord, SentinelsGiveNoSetting) {
  ProfileFields f;
  f.Video_AudioCodec = "AUTO";
  f.Video_AudioSampleRate = "AUTO";
  f.Video_AudioVolume = "256";
  f.Video_VideoBitrate = -1000;
  f.Video_AudioBitrate = -2000;
  const auto oo = MakeOutputOptions("/o/a.mp4", f);
  EXPECT_EQ(oo.FileName, "/o/a.mp4");
  EXPECT_EQ(oo.AudioCodec, "");
  EXPECT_EQ(oo.AudioSampleRate, -1);
  EXPECT_EQ(oo.AudioVolume, -1);
  EXPECT_EQ(oo.VideoBitrate, -1);
  EXPECT_EQ(oo.AudioBitrate, -1);
  EXPECT_EQ(oo.NormType, media::ntAuto);
  EXPECT_EQ(oo.TargetType, media::ttIgnore);
  EXPECT_EQ(oo.SubtitleLanguage, "");
}

TEST(OutputRecord, ValuesAndTheCodecRule) {
  ProfileFields f;
  f.Video_FileExt = ".mp4";
  f.Video_VideoCodec = "mpeg4";
  f.Video_VideoTag = "XVID";
  f.Video_AudioCodec = "libmp3lame";
  f.Video_AudioChannels = "2";
  f.Video_AudioSampleRate = "44100";
  f.Video_AudioBitrate = 128000;
  f.Video_VideoBitrate = 768000;
  f.Video_FrameSize = "320*240";
  f.Video_FrameRate = "25.00";
  f.Video_FrameAspectRatio = "16:9";
  f.Video_AudioVolume = "300";
  auto oo = MakeOutputOptions("/o/a.mp4", f);
  EXPECT_EQ(oo.VideoCodec, "mpeg4");
  EXPECT_EQ(oo.VideoTag, "");  // an MPEG-4 tag only in an ".avi" file
  EXPECT_EQ(oo.AudioCodec, "libmp3lame");
  EXPECT_EQ(oo.AudioChannels, 2);
  EXPECT_EQ(oo.AudioSampleRate, 44100);
  EXPECT_EQ(oo.AudioBitrate, 128000);
  EXPECT_EQ(oo.VideoBitrate, 768000);
  EXPECT_EQ(oo.FrameSize, "320*240");
  EXPECT_EQ(oo.FrameRate, "25.00");
  EXPECT_EQ(oo.FrameAspectRatio, "16:9");
  EXPECT_EQ(oo.AudioVolume, 300);

  f.Video_FileExt = ".avi";
  f.Video_VideoTag = "DX50";
  EXPECT_EQ(MakeOutputOptions("/o/a.avi", f).VideoTag, "DX50");
  f.Video_VideoTag = "XVID";
  EXPECT_EQ(MakeOutputOptions("/o/a.avi", f).VideoTag, "XVID");

  f.Video_VideoCodec = "libx264";
  oo = MakeOutputOptions("/o/a.avi", f);
  EXPECT_EQ(oo.VideoPreset, "libx264-default");
  EXPECT_EQ(oo.VideoTag, "XVID");  // only mpeg4 decides the tag again

  f.Video_TargetType = "dvd";
  f.Video_NormType = "NTSC";
  oo = MakeOutputOptions("/o/a_NTSC.mpg", f);
  EXPECT_EQ(oo.TargetType, media::ttDVD);
  EXPECT_EQ(oo.NormType, media::ntNTSC);
  f.Video_TargetType = "bluray";
  f.Video_NormType = "pal";  // exact comparison
  oo = MakeOutputOptions("/o/a.mpg", f);
  EXPECT_EQ(oo.TargetType, media::ttIgnore);
  EXPECT_EQ(oo.NormType, media::ntAuto);
}

TEST(OutputRecord, ANumberFieldThatIsNoNumberRaises) {
  ProfileFields f;
  f.Video_AudioChannels = "stereo";
  EXPECT_THROW(MakeOutputOptions("/o/a.mp4", f), pl::EConvertError);
}
