// The media-information facts cut from probe reports (built here, so every layout of the report
// is reached) and the label texts the dialog shows for them.
#include <gtest/gtest.h>

#include <cstring>

#include "app/mediainfo/MediaInfo.h"

namespace app {
namespace {

const char* const kHead =
    "File Name: /v/clip.avi\r\n"
    "Format Name: avi\r\n"
    "Format Long Name: AVI (Audio Video Interleaved)\r\n"
    "File Size: 1.50 MB\r\n";
const char* const kVideo =
    "Stream #0, 1/25: Video: mpeg4 (Simple Profile) (FMP4 / 0x34504D46), yuv420p, 640x480, 25 fps, 25 tbr, 25 tbn";
const char* const kAudio = "Stream #1, 1/44100: Audio: mp3 (U[0][0][0] / 0x0055), 44100 Hz, stereo, fltp, 128 kb/s";
// The descriptions of the two stream lines.
const char* const kVideoText = std::strstr(kVideo, "Video:");
const char* const kAudioText = std::strstr(kAudio, "Audio:");

TEST(MediaInfoCuts, ReportFields) {
  struct TCase {
    const char* name;
    std::string report;
    const char* size;
    const char* time;
    const char* bit;
    const char* video;
    const char* audio;
  };
  const std::string head = kHead;
  const std::string v = kVideo, a = kAudio;
  const std::string video1 = "Stream #1, 1/25: " + v.substr(v.find("Video:"));
  const std::string audio0 = "Stream #0, 1/44100: " + a.substr(a.find("Audio:"));
  const TCase cases[] = {
      {"video then audio, both with start times",
       head + "Duration: 00:01:02.345\r\nStartTime: 0.000000\r\nBit Rate: 1234 kb/s\r\n" + v +
           ", StartTime: 0.000000, Duration: 00:01:02.320\r\n" + a + ", StartTime: 0.021000, Duration: 00:01:02.345\r\n",
       " 1.50 MB", " 00:01:02", " 1234 kb/s", kVideoText, kAudioText},
      {"audio first: the video is still cut from its own line",
       head + "Duration: 01:00:00.000\r\nStartTime: 0.000000\r\nBit Rate: 1234 kb/s\r\n" + audio0 +
           ", StartTime: 0.000000, Duration: N/A\r\n" + video1 + ", StartTime: 0.000000, Duration: N/A\r\n",
       " 1.50 MB", " 01:00:00", " 1234 kb/s", "Video: mpeg4 (Simple Profile) (FMP4 / 0x34504D46), yuv420p, 640x480, 25 fps, 25 tbr, 25 tbn",
       "Audio: mp3 (U[0][0][0] / 0x0055), 44100 Hz, stereo, fltp, 128 kb/s"},
      {"no file start time, streams with one; five-digit bit rate",
       head + "Duration: 00:00:05.040\r\nBit Rate: 12345 kb/s\r\n" + v + ", StartTime: 0.000000, Duration: 00:00:05.040\r\n" + a +
           ", StartTime: 0.000000, Duration: 00:00:05.040\r\n",
       " 1.50 MB", " 00:00:05", " 12345 kb/s", kVideoText, kAudioText},
      {"unknown duration, known start time; streams without start times",
       head + "Duration: N/A\r\nStartTime: 1.400000\r\nBit Rate: N/A\r\nMetadata:\r\n  title           : Video: not a stream\r\n" + v +
           ", Duration: N/A\r\n" + a + ", Duration: 00:00:01.000\r\n",
       " 1.50 MB", "", " N/A", kVideoText, kAudioText},
      {"audio only", head + "Duration: 00:00:01.000\r\nBit Rate: 128 kb/s\r\n" + audio0 + ", StartTime: 0.000000, Duration: 00:00:01.000\r\n",
       " 1.50 MB", " 00:00:01", " 128 kb/s", "", "Audio: mp3 (U[0][0][0] / 0x0055), 44100 Hz, stereo, fltp, 128 kb/s"},
      {"empty report (the probe could not open the file)", "", "", "", "", "", ""},
  };
  for (const TCase& c : cases) {
    const TMediaInfo info = CutMediaInfo("/v/clip.avi", "avi", "AVI", c.report, {}, {});
    EXPECT_EQ(info.T_FileSize, c.size) << c.name;
    EXPECT_EQ(info.T_FileTime, c.time) << c.name;
    EXPECT_EQ(info.T_FileBit, c.bit) << c.name;
    EXPECT_EQ(info.T_FileInfo_V, c.video) << c.name;
    EXPECT_EQ(info.T_FileInfo_A, c.audio) << c.name;
    EXPECT_EQ(info.T_FileInfoText, c.report) << c.name;
  }
}

TEST(MediaInfoCuts, StreamNumbers) {
  media::TAudioStreamInfo audio;
  audio.SampleRate = 48000;
  audio.Channels = 1;
  audio.BitRate = 127999;
  media::TVideoStreamInfo video;
  video.Width = 1280;
  video.Height = 720;
  video.BitRate = 2500999;
  video.FrameRate = {30000, 1001};
  TMediaInfo info = CutMediaInfo("/v/x.mp4", "mov,mp4", "QuickTime / MOV", "", audio, video);
  EXPECT_EQ(info.T_Audio_SampleRate, "48000");
  EXPECT_EQ(info.T_Audio_Channels, "1");
  EXPECT_EQ(info.T_Audio_BitRate, "127");
  EXPECT_EQ(info.T_Video_Width, "1280");
  EXPECT_EQ(info.T_Video_Height, "720");
  EXPECT_EQ(info.T_Video_BitRate, "2500");
  EXPECT_EQ(info.T_Video_FrameRate_num, "29.97");
  video.FrameRate = {25, 0};  // never a division by zero
  EXPECT_EQ(CutMediaInfo("", "", "", "", audio, video).T_Video_FrameRate_num, "0.00");
}

TEST(MediaInfoCuts, LabelTexts) {
  const std::string report = std::string(kHead) + "Duration: 00:01:02.345\r\nStartTime: 0.000000\r\nBit Rate: 1234 kb/s\r\n" +
                             kAudio + ", StartTime: 0.000000, Duration: 00:01:02.345\r\n";
  media::TAudioStreamInfo stereo;
  stereo.SampleRate = 44100;
  stereo.Channels = 2;
  stereo.BitRate = 128000;
  // Audio only: the video record keeps its defaults.
  TMediaInfoTexts t = MediaInfoTexts(CutMediaInfo("/v/clip.avi", "avi", "AVI (Audio Video Interleaved)", report, stereo, {}));
  EXPECT_EQ(t[miFileName], "clip.avi" + std::string(22, ' '));
  EXPECT_EQ(t[miFileExt], ".avi");
  EXPECT_EQ(t[miFormatName], "avi");
  EXPECT_EQ(t[miFormatLongName], "AVI (Audio Video Interleaved)");
  EXPECT_EQ(t[miFileTime], " 00:01:02");
  EXPECT_EQ(t[miFileSize], " 1.50 MB");
  EXPECT_EQ(t[miFileBit], " 1234 kb/s");
  EXPECT_EQ(t[miVideoInfo], "无");
  EXPECT_EQ(t[miResolution], "-1*-1");
  EXPECT_EQ(t[miFrameRate], "1.00");
  EXPECT_EQ(t[miVideoBitRate], "0  kbps");
  EXPECT_EQ(t[miSampleRate], "44100");
  EXPECT_EQ(t[miChannels], "立体声  ");
  EXPECT_EQ(t[miAudioBitRate], "128  kbps");
  EXPECT_EQ(t[miAudioInfo], "Audio: mp3 (U[0][0][0] / 0x0055), 44100 Hz, stereo, fltp, 128 kb/s");

  // Video only: the audio record keeps its defaults.
  media::TVideoStreamInfo video;
  video.Width = 160;
  video.Height = 120;
  video.BitRate = 200000;
  video.FrameRate = {25, 1};
  t = MediaInfoTexts(CutMediaInfo("/v/a.b/clip", "avi", "", "", {}, video));
  EXPECT_EQ(t[miAudioInfo], "无");
  EXPECT_EQ(t[miSampleRate], "-1");
  EXPECT_EQ(t[miAudioBitRate], "0  kbps");
  EXPECT_EQ(t[miChannels], "-1");
  EXPECT_EQ(t[miResolution], "160*120");
  EXPECT_EQ(t[miFrameRate], "25.00");
  EXPECT_EQ(t[miVideoBitRate], "200  kbps");
  EXPECT_EQ(t[miFileExt], "") << "no extension in the name";

  media::TAudioStreamInfo mono;
  mono.Channels = 1;
  EXPECT_EQ(MediaInfoTexts(CutMediaInfo("", "", "", "", mono, {}))[miChannels], "单声道");
  // Streams that are there but tell no bit rate (MPEG-4 video in AVI): "N/A", not "0  kbps".
  video.BitRate = 0;
  mono.BitRate = 0;
  const TMediaInfo unknown = CutMediaInfo("", "", "", "", mono, video);
  EXPECT_EQ(unknown.T_Video_BitRate, "N/A");
  t = MediaInfoTexts(unknown);
  EXPECT_EQ(t[miVideoBitRate], "N/A");
  EXPECT_EQ(t[miAudioBitRate], "N/A");
  media::TAudioStreamInfo six;
  six.Channels = 6;
  EXPECT_EQ(MediaInfoTexts(CutMediaInfo("", "", "", "", six, {}))[miChannels], "6");
}

}  // namespace
}  // namespace app
