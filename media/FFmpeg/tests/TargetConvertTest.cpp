// Disc targets in whole runs: each PAL and NTSC VCD, SVCD and DVD target converts a short clip,
// and the probe reads back the target's picture size, rate, codecs and container.
#include <gtest/gtest.h>

#include "media/AVProbe/AVProbe.h"
#include "media/FFmpeg/tests/RunTestSupport.h"
#include "media/tests/TestMedia.h"

namespace media::testing {
namespace {

using testmedia::TTestMedia;

struct TTargetRow {
  const char* Target;
  int Width, Height;
  AVRational Rate;
  const char* VideoCodec;
  const char* AudioCodec;
  int SampleRate;
};

constexpr AVRational kPal{25, 1};
constexpr AVRational kNtsc{30000, 1001};

constexpr TTargetRow kRows[] = {
    {"pal-vcd", 352, 288, kPal, "mpeg1video", "mp2", 44100},
    {"ntsc-vcd", 352, 240, kNtsc, "mpeg1video", "mp2", 44100},
    {"pal-svcd", 480, 576, kPal, "mpeg2video", "mp2", 44100},
    {"ntsc-svcd", 480, 480, kNtsc, "mpeg2video", "mp2", 44100},
    {"pal-dvd", 720, 576, kPal, "mpeg2video", "ac3", 48000},
    {"ntsc-dvd", 720, 480, kNtsc, "mpeg2video", "ac3", 48000},
};

// The codec name of a probe's codec text ("mpeg4(MPEG-4 part 2)" gives "mpeg4").
String CodecOf(const String& text) { return text.substr(0, text.find('(')); }

class TargetConvertTest : public RunTestBase {};

TEST_F(TargetConvertTest, DiscTargetsGiveTheirFormat) {
  testmedia::TTestMediaParams params;
  params.Seconds = 1.0;
  const String source = testmedia::WriteTestMedia(dir.Path(), TTestMedia::Mp4H264Aac, params);
  for (const TTargetRow& row : kRows) {
    SCOPED_TRACE(row.Target);
    Renew();
    Input(source);
    engine->ParseOption("target", row.Target);
    const String output = Output(String(row.Target) + ".mpg");
    ASSERT_TRUE(ConvertInline()) << engine->FatalMessage();
    // The encoder's buffer size reaches the muxer, which sizes the stream by it.
    for (const TLogCapture::TLine& line : log.Lines())
      EXPECT_EQ(line.Text.find("VBV buffer size not set"), String::npos) << line.Text;

    TCustomAVProbe probe(nullptr);
    ASSERT_TRUE(probe.LoadFile(output)) << probe.LastErrMsg();
    EXPECT_STREQ(probe.FileHandle()->iformat->name, "mpeg");  // an MPEG program stream
    ASSERT_EQ(probe.VideoStreamCount(), 1);
    const TVideoStreamInfo video = probe.FirstVideoStreamInfo();
    EXPECT_EQ(CodecOf(video.CodecName), row.VideoCodec);
    EXPECT_EQ(video.Width, row.Width);
    EXPECT_EQ(video.Height, row.Height);
    EXPECT_EQ(av_cmp_q(video.FrameRate, row.Rate), 0)
        << video.FrameRate.num << "/" << video.FrameRate.den;
    ASSERT_EQ(probe.AudioStreamCount(), 1);
    const TAudioStreamInfo audio = probe.FirstAudioStreamInfo();
    EXPECT_EQ(CodecOf(audio.CodecName), row.AudioCodec);
    EXPECT_EQ(audio.SampleRate, row.SampleRate);
  }
}

}  // namespace
}  // namespace media::testing
