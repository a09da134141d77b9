// Media information of real files (written by the tests): an audio-only MP3 and an AVI with video
// and sound, probed as the info command does, and a file the probe cannot open.
#include <gtest/gtest.h>

#include "app/mediainfo/MediaInfo.h"
#include "media/AVProbe/FrameDecoder.h"
#include "media/tests/TestMedia.h"
#include "platform/testkit/TestFiles.h"

namespace app {
namespace {

using media::testmedia::TTestMedia;

class MediaInfoProbeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.Ok());
    media::testmedia::LoadTestLibraries();
  }
  pl::testkit::TempDir dir_{"mediainfo"};
  media::TAVProbe probe_{nullptr};
};

TEST_F(MediaInfoProbeTest, AudioOnlyFile) {
  const String file = media::testmedia::WriteTestMedia(dir_.Path(), TTestMedia::Mp3);
  const TMediaInfo info = ProbeMediaInfo(probe_, file);
  EXPECT_EQ(info.T_FileName, file);
  EXPECT_EQ(info.T_FormatName, "mp3");
  EXPECT_EQ(info.T_FileInfoText, probe_.FileInfoText());
  const TMediaInfoTexts t = MediaInfoTexts(info);
  EXPECT_EQ(t[miFileName], "tone.mp3" + String(22, ' '));
  EXPECT_EQ(t[miFileExt], ".mp3");
  EXPECT_EQ(t[miFileTime], " 00:00:01");
  EXPECT_EQ(t[miFileSize].substr(t[miFileSize].size() - 3), " KB") << t[miFileSize];
  EXPECT_EQ(t[miVideoInfo], "无");
  EXPECT_EQ(t[miResolution], "-1*-1");
  EXPECT_EQ(t[miFrameRate], "1.00");
  EXPECT_EQ(t[miVideoBitRate], "0  kbps");
  EXPECT_EQ(t[miSampleRate], "44100");
  EXPECT_EQ(t[miChannels], "立体声  ");
  EXPECT_EQ(t[miAudioInfo].rfind("Audio: mp3", 0), 0u) << t[miAudioInfo];
  EXPECT_EQ(t[miAudioInfo].find("StartTime"), String::npos) << t[miAudioInfo];
  EXPECT_EQ(t[miAudioInfo].find('\r'), String::npos) << t[miAudioInfo];
}

TEST_F(MediaInfoProbeTest, VideoFile) {
  media::testmedia::TTestMediaParams params;
  params.Seconds = 2;
  params.Channels = 1;
  const String file = media::testmedia::WriteTestMedia(dir_.Path(), TTestMedia::AviMpeg4Mp3, params);
  const TMediaInfoTexts t = MediaInfoTexts(ProbeMediaInfo(probe_, file));
  EXPECT_EQ(t[miFileName], "bars.avi" + String(22, ' '));
  EXPECT_EQ(t[miFileExt], ".avi");
  EXPECT_EQ(t[miFormatName], "avi");
  EXPECT_EQ(t[miFormatLongName], "AVI (Audio Video Interleaved)");
  EXPECT_EQ(t[miFileTime], " 00:00:02");
  EXPECT_EQ(t[miResolution], "160*120");
  EXPECT_EQ(t[miFrameRate], "25.00");
  EXPECT_EQ(t[miVideoInfo].rfind("Video: mpeg4", 0), 0u) << t[miVideoInfo];
  EXPECT_NE(t[miVideoInfo].find("160x120"), String::npos) << t[miVideoInfo];
  EXPECT_EQ(t[miVideoInfo].find("Audio:"), String::npos) << t[miVideoInfo];
  EXPECT_EQ(t[miAudioInfo].rfind("Audio: mp3", 0), 0u) << t[miAudioInfo];
  EXPECT_EQ(t[miSampleRate], "44100");
  EXPECT_EQ(t[miChannels], "单声道");
  EXPECT_EQ(t[miFileBit].substr(t[miFileBit].size() - 5), " kb/s") << t[miFileBit];
}

// A file the probe refuses: the names come from the path, the rest stays empty or at defaults.
TEST_F(MediaInfoProbeTest, UnreadableFile) {
  const String file = dir_.Write("broken.avi", "not a media file at all");
  const TMediaInfoTexts t = MediaInfoTexts(ProbeMediaInfo(probe_, file));
  EXPECT_EQ(t[miFileName], "broken.avi" + String(22, ' '));
  EXPECT_EQ(t[miFileTime], "");
  EXPECT_EQ(t[miVideoInfo], "无");
  EXPECT_EQ(t[miAudioInfo], "无");
  EXPECT_EQ(t[miResolution], "-1*-1");
}

}  // namespace
}  // namespace app
