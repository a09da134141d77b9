// Every video encoder the output profiles name converts a clip into its container at a size,
// rate and bit rate of one of its profiles; the probe reads the picture and the sound back.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "media/AVProbe/AVProbe.h"
#include "media/FFmpeg/tests/RunTestSupport.h"
#include "media/FFmpeg/tests/TranscodeRunSupport.h"
#include "media/tests/TestMedia.h"
#include "platform/core/Format.h"

namespace media::testing {
namespace {

using testmedia::TTestMedia;

struct TCodecRow {
  const char* Profile;  // the profile the settings come from
  const char* Output;
  std::vector<std::pair<const char*, const char*>> Options;  // in the order the task sets them
  const char* VideoCodec;  // the codec read back
  int Width, Height;       // 0: the source's
  AVRational Rate;
  const char* Tag;  // the tag read back; null: not checked
  // Texts the encoder writes into the stream about its settings.
  std::vector<const char*> Settings = {};
};

// The source: 3 s of 208x160 at 30 frames a second with a stereo tone.
constexpr int kSourceWidth = 208;
constexpr int kSourceHeight = 160;
constexpr int kSourceRate = 30;

std::vector<TCodecRow> Rows() {
  return {
      {"1602 AVI (XVID)", "xvid_tag.avi",
       {{"acodec", "libmp3lame"}, {"vcodec", "mpeg4"}, {"ab", "128000"}, {"ar", "44100"},
        {"r", "25"}, {"vb", "528000"}, {"vtag", "XVID"}, {"s", "320x240"}},
       "mpeg4", 320, 240, {25, 1}, "XVID"},
      {"401 MP4 (libxvid)", "libxvid.mp4",
       {{"acodec", "libfaac"}, {"vcodec", "libxvid"}, {"ab", "128000"}, {"ar", "48000"},
        {"r", "25"}, {"vb", "600000"}, {"s", "320x240"}},
       "mpeg4", 320, 240, {25, 1}, nullptr},
      {"1004 MP4 (libx264, built-in preset)", "x264.mp4",
       {{"acodec", "libfaac"}, {"vcodec", "libx264"}, {"vpre", "libx264-default"},
        {"ab", "128000"}, {"ar", "48000"}, {"r", "25"}, {"vb", "768000"}, {"s", "320x240"}},
       // The preset's qmin, on top of the encoder's own closed GOPs.
       "h264", 320, 240, {25, 1}, nullptr, {"qpmin=10", "open_gop=0"}},
      {"1407 MPEG-2", "mpeg2.mpg",
       {{"vcodec", "mpeg2video"}, {"ab", "96000"}, {"ar", "32000"}, {"r", "25"},
        {"vb", "528000"}, {"s", "320x240"}},
       "mpeg2video", 320, 240, {25, 1}, nullptr},
      {"1401 MPEG-1", "mpeg1.mpg",
       {{"vcodec", "mpeg1video"}, {"ab", "128000"}, {"ar", "44100"}, {"r", "25"},
        {"vb", "816000"}, {"s", "320x240"}},
       "mpeg1video", 320, 240, {25, 1}, nullptr},
      {"1802 WMV", "wmv2.wmv",
       {{"acodec", "wmav2"}, {"vcodec", "wmv2"}, {"ab", "128000"}, {"ar", "44100"},
        {"r", "25"}, {"vb", "528000"}, {"s", "320x240"}},
       "wmv2", 320, 240, {25, 1}, nullptr},
      {"1902 ASF (msmpeg4)", "msmpeg4.asf",
       {{"acodec", "wmav2"}, {"vcodec", "msmpeg4"}, {"f", "asf"}, {"ab", "128000"},
        {"ar", "44100"}, {"r", "25"}, {"vb", "528000"}, {"s", "320x240"}},
       "msmpeg4", 320, 240, {25, 1}, nullptr},
      {"2809 3GP (h263)", "h263.3gp",
       {{"acodec", "libfaac"}, {"vcodec", "h263"}, {"ab", "48000"}, {"ar", "32000"},
        {"r", "12"}, {"vb", "128000"}, {"s", "176x144"}},
       "h263", 176, 144, {12, 1}, nullptr},
      {"1200 FLV", "flash.flv",
       {{"acodec", "libmp3lame"}, {"ab", "128000"}, {"ar", "22050"}, {"r", "25"},
        {"vb", "816000"}},
       "flv", 0, 0, {25, 1}, nullptr},
      {"114 RM (rv20)", "real.rm",
       {{"vcodec", "rv20"}, {"ab", "128000"}, {"ar", "44100"}, {"r", "25"}, {"vb", "528000"},
        {"s", "320x240"}},
       "rv20", 320, 240, {25, 1}, nullptr},
  };
}

// The value a row gives option `name`, or "".
String OptionOf(const TCodecRow& row, const char* name) {
  for (const auto& [option, value] : row.Options)
    if (String(option) == name) return value;
  return {};
}

// The time the packets of a stream of `type` span, in seconds; -1 without one.
double SpanSeconds(const std::vector<TStreamSummary>& streams, AVMediaType type) {
  const TStreamSummary* s = StreamOf(streams, type);
  return s ? static_cast<double>(s->Span()) / AV_TIME_BASE : -1.0;
}

// The codec name of a probe's codec text ("mpeg4(MPEG-4 part 2)" gives "mpeg4").
String CodecOf(const String& text) { return text.substr(0, text.find('(')); }

// The bytes of the file at `path`.
String FileText(const String& path) {
  std::ifstream in(path, std::ios::binary);
  return String(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The error lines of a run, for a failure's message.
String Errors(const TLogCapture& log) {
  String text;
  for (const TLogCapture::TLine& line : log.Lines())
    if (line.Level <= llError) text += line.Text + "\n";
  return text;
}

class VideoCodecTableTest : public RunTestBase {};

TEST_F(VideoCodecTableTest, EveryProfileVideoCodecConverts) {
  testmedia::TTestMediaParams params;
  params.Seconds = 3.0;
  params.Width = kSourceWidth;
  params.Height = kSourceHeight;
  params.FrameRate = kSourceRate;
  const String source = testmedia::WriteTestMedia(dir.Path(), TTestMedia::AviMpeg4Mp3, params);
  for (const TCodecRow& row : Rows()) {
    SCOPED_TRACE(row.Profile);
    Renew();
    log.Clear();
    Input(source);
    for (const auto& [name, value] : row.Options) engine->ParseOption(name, value);
    const String output = Output(row.Output);
    ASSERT_TRUE(ConvertInline()) << Errors(log);

    TCustomAVProbe probe(nullptr);
    ASSERT_TRUE(probe.LoadFile(output)) << probe.LastErrMsg();
    ASSERT_EQ(probe.VideoStreamCount(), 1);
    const TVideoStreamInfo video = probe.FirstVideoStreamInfo();
    EXPECT_EQ(CodecOf(video.CodecName), row.VideoCodec);
    EXPECT_EQ(video.Width, row.Width ? row.Width : kSourceWidth);
    EXPECT_EQ(video.Height, row.Height ? row.Height : kSourceHeight);
    EXPECT_EQ(av_cmp_q(video.FrameRate, row.Rate), 0)
        << video.FrameRate.num << "/" << video.FrameRate.den;
    if (row.Tag) {
      const AVCodecParameters* par =
          probe.FileHandle()->streams[probe.FirstVideoStreamIndex()]->codecpar;
      EXPECT_EQ(par->codec_tag, MKTAG(row.Tag[0], row.Tag[1], row.Tag[2], row.Tag[3]));
    }
    if (!row.Settings.empty()) {
      const String text = FileText(output);
      for (const char* setting : row.Settings) EXPECT_NE(text.find(setting), String::npos) << setting;
    }
    ASSERT_EQ(probe.AudioStreamCount(), 1);
    const TAudioStreamInfo audio = probe.FirstAudioStreamInfo();
    EXPECT_EQ(pl::IntToStr(audio.SampleRate), OptionOf(row, "ar"));
    // The whole clip came through, pictures and sound.
    const auto streams = ReadStreams(output);
    EXPECT_NEAR(SpanSeconds(streams, AVMEDIA_TYPE_VIDEO), 3.0, 0.25);
    EXPECT_NEAR(SpanSeconds(streams, AVMEDIA_TYPE_AUDIO), 3.0, 0.25);
  }
}

}  // namespace
}  // namespace media::testing
