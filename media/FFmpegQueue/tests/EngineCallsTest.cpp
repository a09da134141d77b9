// Records and extra-option texts to the ordered list of engine calls.

#include <gtest/gtest.h>

#include <algorithm>

#include "media/FFmpegQueue/EngineCalls.h"
#include "media/FFmpegQueue/OptionText.h"
#include "platform/core/DateTime.h"
#include "platform/sys/Clock.h"
#include "platform/testkit/TestEnvironment.h"

namespace media {
namespace {

using Texts = std::vector<String>;

Texts TextsOf(const TEngineCalls& calls) {
  Texts texts;
  for (const TEngineCall& call : calls) texts.push_back(call.Text());
  return texts;
}

Texts OutputTexts(const TOutputOptions& options) {
  pl::TStringList list;
  return TextsOf(OutputFileCalls(options, list));
}

struct TRecordCase {
  const char* Name;
  TOutputOptions (*Make)();
  Texts Expected;
};

const TRecordCase kRecordCases[] = {
    {"DvdPalTarget",
     [] {
       TOutputOptions o;
       o.FileExt = ".mpg";
       o.TargetType = ttDVD;
       o.NormType = ntPAL;
       o.NormDefault = ntNTSC;
       return o;
     },
     {"ApplyTarget(dvd, pal, ntsc)", "audio_language()", "SetAudioSyncMethod(0)",
      "SetVideoSyncMethod(-1)", "video_language()", "subtitle_language()", "input_sync(0)"}},
    {"AviMpeg4Xvid",
     [] {
       TOutputOptions o;
       o.FileExt = ".avi";
       o.VideoCodec = "mpeg4";
       o.VideoTag = "XVID";
       o.AudioCodec = "libmp3lame";
       o.FrameSize = "320x240";
       o.FrameRate = "25";
       o.AudioChannels = 2;
       o.AudioSampleRate = 44100;
       o.AudioBitrate = 128000;
       o.VideoBitrate = 800000;
       return o;
     },
     {"OptAudioCodec(libmp3lame)", "OptVideoCodec(mpeg4)", "OptAudioChannels(2)",
      "OptAudioRate(44100)", "SetIntOption(ab, 128000)", "audio_language()", "SetAudioSyncMethod(0)",
      "OptFrameRate(25)", "SetIntOption(vb, 800000)", "SetVideoSyncMethod(-1)", "OptVideoTag(XVID)",
      "video_language()", "subtitle_language()", "input_sync(0)", "OptFrameSize(320x240)"}},
    {"Mp4X264Preset",
     [] {
       TOutputOptions o;
       o.FileExt = ".mp4";
       o.VideoCodec = "libx264";
       o.VideoPreset = "libx264-default";
       o.AudioCodec = "aac";
       o.FrameAspectRatio = "16:9";
       o.ExtOptions = "b=500000";
       return o;
     },
     {"OptAudioCodec(aac)", "OptVideoCodec(libx264)", "ApplyPreset(vpre, libx264-default)",
      "ParseOption(b, 500000)", "audio_language()", "SetAudioSyncMethod(0)",
      "OptFrameAspectRatio(16:9)", "SetVideoSyncMethod(-1)", "video_language()",
      "subtitle_language()", "input_sync(0)"}},
    {"Mp3AudioOnly",
     [] {
       TOutputOptions o;
       o.FileExt = ".mp3";
       o.AudioCodec = "libmp3lame";
       o.DisableVideo = true;
       o.AudioVolume = 0;
       o.AudioLanguage = "chi";
       return o;
     },
     {"OptAudioCodec(libmp3lame)", "SetAudioVolume(0)", "audio_language(chi)",
      "SetAudioSyncMethod(0)", "video_disable(1)", "SetVideoSyncMethod(-1)", "video_language()",
      "subtitle_language()", "input_sync(0)"}},
    {"CutRangeWithTags",
     [] {
       TOutputOptions o;
       o.FileFormat = "dvd";
       o.MuxRate = 10080000;
       o.MuxDelay = 0.7f;
       o.InputSync = true;
       o.CopyTimestamp = true;
       o.TimeStart = 5000000;
       o.TimeLength = 10000000;
       o.Info.Year = 2024;
       o.Info.Title = "标题";
       o.Info.Genre = "Pop";
       return o;
     },
     {"OptFormat(dvd)", "SetIntOption(muxrate, 10080000)", "SetMuxMaxDelay(0.7)",
      "audio_language()", "SetAudioSyncMethod(0)", "SetVideoSyncMethod(-1)", "video_language()",
      "subtitle_language()", "input_sync(1)", "copy_ts(1)", "SetStartTime(5000000)",
      "SetRecordingTime(10000000)", "AddMetadataTag(year, 2024)", "AddMetadataTag(title, 标题)",
      "AddMetadataTag(genre, Pop)"}},
};

TEST(OutputRecordCalls, RecordsBecomeCallsInTheFixedOrder) {
  for (const TRecordCase& c : kRecordCases) EXPECT_EQ(OutputTexts(c.Make()), c.Expected) << c.Name;
}

TEST(OutputRecordCalls, TargetNormTexts) {
  struct TCase {
    TOptionTargetType Target;
    std::uint32_t Norm;
    TOptionNormDefault Default;
    Texts Expected;
  };
  const TCase cases[] = {
      {ttIgnore, ntPAL, ntPAL, {}},
      {ttVCD, ntAuto, ntPAL, {"ApplyTarget(vcd, auto, pal)"}},
      {ttSVCD, ntNTSC, ntPAL, {"ApplyTarget(svcd, ntsc, pal)"}},
      {ttDVD, 7, ntNTSC, {"ApplyTarget(dvd, auto, ntsc)"}},
      {static_cast<TOptionTargetType>(9), ntPAL, ntPAL, {}},
  };
  for (const TCase& c : cases) {
    TOutputOptions o;
    o.TargetType = c.Target;
    o.NormType = static_cast<TOptionNormType>(c.Norm);
    o.NormDefault = c.Default;
    EXPECT_EQ(TextsOf(OutputTargetCalls(o)), c.Expected) << c.Target << "/" << c.Norm;
  }
}

// The record's codec wins for the first stream; the first extra line of a kind is queued for the
// first extra stream, the default serves the streams after it.
TEST(OutputRecordCalls, ExtraStreamsTakeQueuedOptionsThenDefaults) {
  TOutputOptions o;
  o.VideoCodec = "libx264";
  o.ExtOptions = "vcodec=mpeg4\nVFilters=hflip\nnewvideo=\nnewvideo=\nscodec=mov_text\nnewsubtitle=x\nab=1";
  pl::TStringList list;
  const Texts file = TextsOf(OutputFileCalls(o, list));
  EXPECT_EQ(file.front(), "OptVideoCodec(libx264)");
  EXPECT_EQ(file.back(), "OptVideoFilters(hflip)");
  EXPECT_EQ(std::count(file.begin(), file.end(), "ParseOption(ab, 1)"), 1);
  EXPECT_EQ(TextsOf(StreamOptionCalls(o.ExtOptions, list)),
            (Texts{"ParseOption(vcodec, mpeg4)", "ParseOption(vf, hflip)", "ParseOption(newvideo, )",
                   "ParseOption(vcodec, libx264)", "ParseOption(vf, hflip)", "ParseOption(newvideo, )",
                   "ParseOption(newsubtitle, x)"}));
  // The queued subtitle codec is consumed by no stream.
  EXPECT_EQ(list.IndexOf("scodec=mov_text"), list.Count() - 1);

  o.VideoCodec.clear();
  pl::TStringList list2;
  EXPECT_EQ(TextsOf(OutputFileCalls(o, list2)).front(), "OptVideoCodec(mpeg4)");
  const Texts streams = TextsOf(StreamOptionCalls(o.ExtOptions, list2));
  EXPECT_EQ(streams[0], "ParseOption(vcodec, mpeg4)");
  EXPECT_EQ(streams[3], "ParseOption(vcodec, mpeg4)");
}

TEST(OutputRecordCalls, VfiltersLineIsTheSameAsVf) {
  TOutputOptions a;
  a.ExtOptions = "vfilters=scale=320:240\nnewvideo=";
  TOutputOptions b = a;
  b.ExtOptions = "vf=scale=320:240\nnewvideo=";
  pl::TStringList listA, listB;
  EXPECT_EQ(OutputFileCalls(a, listA), OutputFileCalls(b, listB));
  EXPECT_EQ(StreamOptionCalls(a.ExtOptions, listA), StreamOptionCalls(b.ExtOptions, listB));
  EXPECT_EQ(listA.Text(), listB.Text());
}

TEST(OutputRecordCalls, ExtOptionsSkipStreamLinesAndKeepBlanks) {
  EXPECT_EQ(TextsOf(ExtOptionCalls("  VCodec=mpeg4\r\nS=320x240<CRLF>vpre=x\rnewaudio\nvcodec =x\nmetadata=a=b ", true)),
            (Texts{"ParseOption(vcodec, mpeg4)", "ParseOption(s, 320x240)", "ParseOption(vcodec , x)",
                   "ParseOption(metadata, a=b)"}));
  EXPECT_EQ(TextsOf(ExtOptionCalls("acodec=aac\nvcodec=mpeg4\nscodec=srt\ns=1x1\nr=25", false)),
            (Texts{"ParseOption(r, 25)"}));
  // A name with a blank before "=" is no stream option either.
  TOutputOptions o;
  o.ExtOptions = "vcodec =x\nnewvideo=";
  pl::TStringList list;
  OutputFileCalls(o, list);
  EXPECT_EQ(TextsOf(StreamOptionCalls(o.ExtOptions, list)), (Texts{"ParseOption(newvideo, )"}));
}

TEST(InputRecordCalls, ExtOptionsWithCodecsThenFormatStartAndProgram) {
  TInputOptions in = InputOptionsFromText("vcodec=h264\nTIMESTART=5000000<CRLF>f=mpeg");
  in.FileFormat = "mpegts";
  in.ProgramID = 0;
  EXPECT_EQ(TextsOf(InputOptionsCalls(in)),
            (Texts{"ParseOption(vcodec, h264)", "ParseOption(f, mpeg)", "OptFormat(mpegts)",
                   "SetStartTime(5000000)", "SetProgramID(0)"}));
  EXPECT_TRUE(InputOptionsCalls(TInputOptions{}).empty());
}

TEST(OptionText, InputAndOutputRecordsFromText) {
  const TInputOptions in = InputOptionsFromText(" TimeStart=12<CRLF>Foo=Bar=1\r\nnoequals\n\ntimestart=x ");
  EXPECT_EQ(in.TimeStart, kNoPtsValue);  // the last TimeStart line is not a number
  EXPECT_EQ(in.ExtOptions, "Foo=Bar=1\nnoequals=\n");
  EXPECT_EQ(in.ProgramID, -1);

  const TOutputOptions out =
      OutputOptionsFromText("Hook=0\njoin=\ntimelength=-3\nTimeStart=7\nvcodec = mpeg4");
  EXPECT_TRUE(out.CustomHook);
  EXPECT_TRUE(out.Join);
  EXPECT_EQ(out.TimeStart, 7);
  EXPECT_EQ(out.TimeLength, -3);
  EXPECT_EQ(out.ExtOptions, "vcodec = mpeg4\n");
  EXPECT_EQ(out.NormDefault, ntPAL);
  EXPECT_TRUE(OutputOptionsFromText("CustomHook").CustomHook);
  EXPECT_TRUE(SplitOptionText("  \r\n ").empty());
}

// Standard time all year: a summer moment in Central Europe is taken at UTC+1.
TEST(OutputRecordCalls, TimeStampUsesTheStandardBias) {
  pl::testkit::ScopedEnvVar tz("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
  const pl::TDateTime summerNoon = pl::EncodeDate(2024, 7, 1) + pl::EncodeTime(12, 0, 0, 0);
  EXPECT_EQ(LocalDateTimeToUnixTime(summerNoon), 1719831600);
  EXPECT_EQ(LocalDateTimeToUnixTime(pl::EncodeDate(2000, 1, 1)), 946681200);

  pl::FakeClock clock(0, summerNoon);
  pl::ScopedClock scoped(clock);
  const auto stampOf = [](double timeStamp) {
    TOutputOptions o;
    o.Info.TimeStamp = timeStamp;
    Texts stamps;
    for (const String& text : TextsOf(OutputOptionsCalls(o)))
      if (text.rfind("recording_timestamp", 0) == 0) stamps.push_back(text);
    return stamps;
  };
  EXPECT_EQ(stampOf(0.0), Texts{"recording_timestamp(1719831600)"});
  EXPECT_EQ(stampOf(pl::EncodeDate(2000, 1, 1)), Texts{"recording_timestamp(946681200)"});
  EXPECT_EQ(stampOf(-1.0), Texts{});
}

}  // namespace
}  // namespace media
