// Cuts through the task component: a cut shows the pictures from its start in every container,
// indexed or not, and a cut past the end says how long the input really is where the libraries
// only estimate its length.

#include <gtest/gtest.h>

#include <cstdlib>

#include "media/FFmpeg/tests/TranscodeRunSupport.h"
#include "media/FFmpegQueue/tests/QueueTestSupport.h"
#include "media/tests/FrameMedia.h"
#include "platform/core/Files.h"

namespace media::testing {
namespace {

using CutStart = QueueTestBase;
using testmedia::TTestMedia;

constexpr std::int64_t kSecond = 1000000;

// The output of row 302 (H.264 and MP3 in MP4).
TOutputOptions Row302() {
  TOutputOptions o;
  InitOutputOptions(o);
  o.VideoCodec = "libx264";
  o.VideoPreset = "libx264-default";
  o.AudioCodec = "libmp3lame";
  return o;
}

// From 7 s for 3 s of an 8-s source with a key frame every 25 pictures (1 s) and B-pictures:
// the second left holds 25 pictures. Where a seek by decoding times lands past the key frame of
// 7 s (MPEG-TS, MPEG-PS), the decoder would show nothing until a key frame that never comes.
TEST_F(CutStart, PicturesFromTheStartInEveryContainer) {
  const TTestMedia kinds[] = {TTestMedia::TsH264Aac,  TTestMedia::MpegPs,
                              TTestMedia::Mp4H264Aac, TTestMedia::MkvH264Aac,
                              TTestMedia::FlvH264Aac, TTestMedia::AviH264Mp3,
                              TTestMedia::WebmVp8Vorbis};
  for (const TTestMedia kind : kinds) {
    testmedia::TTestMediaParams params;
    params.Seconds = 8;
    params.Gop = 25;
    params.BFrames = 2;
    const String source = testmedia::WriteTestMedia(dir.Path(), kind, params);
    SCOPED_TRACE(source);
    NewQueue();
    TRunEndGuard runEnd(queue);
    TInputOptions in;
    InitInputOptions(in);
    in.TimeStart = 7 * kSecond;
    const int task = queue->AddTask(source, &in);
    ASSERT_GE(task, 0) << queue->LastErrMsg();
    TOutputOptions out = Row302();
    out.TimeLength = 3 * kSecond;
    const String output = Out(pl::ExtractFileName(source) + ".mp4");
    ASSERT_TRUE(queue->SetOutputFile(task, output, &out)) << queue->LastErrMsg();
    queue->Start(1);
    ASSERT_TRUE(WaitRunEnd());

    const TTerminateInfo end = events.EndOf(task);
    EXPECT_TRUE(end.Finished);
    EXPECT_FALSE(end.Exception) << end.ExceptionMsg;
    const auto streams = ReadStreams(output);
    const TStreamSummary* video = StreamOf(streams, AVMEDIA_TYPE_VIDEO);
    ASSERT_TRUE(video) << output << " has no picture stream";
    EXPECT_GE(video->Packets, 22);
    EXPECT_LE(video->Packets, 30);
    EXPECT_LE(video->FirstPts, 40000) << "the first picture comes at the cut's start";
  }
}

// A cut a picture and a half before a key picture of an MPEG-TS with B-pictures: the seek by
// decoding times lands on that key picture, past the start, so the check of the landing must
// step back, or the pictures before the key picture are lost and the output starts with it.
TEST_F(CutStart, ACutJustBeforeAKeyPictureStartsWithThePictureAtTheStart) {
  constexpr int kRate = 25;
  constexpr int kKey = 150;  // a key picture every 25
  const String source = testmedia::WriteFrameNumberVideo(
      dir.Path(), {.Frames = 200, .Gop = 25, .FileName = "frames.ts", .Muxer = "mpegts",
                   .Codec = "libx264", .BFrames = 2});
  TRunEndGuard runEnd(queue);
  TInputOptions in;
  InitInputOptions(in);
  in.TimeStart = (2 * kKey - 3) * kSecond / (2 * kRate);  // 1.5 pictures before picture kKey
  const int task = queue->AddTask(source, &in);
  ASSERT_GE(task, 0) << queue->LastErrMsg();
  TOutputOptions out = Row302();
  out.DisableAudio = true;
  out.TimeLength = kSecond;
  const String output = Out("out.mp4");
  ASSERT_TRUE(queue->SetOutputFile(task, output, &out)) << queue->LastErrMsg();
  queue->Start(1);
  ASSERT_TRUE(WaitRunEnd());
  const TTerminateInfo end = events.EndOf(task);
  ASSERT_TRUE(end.Finished) << end.ExceptionMsg;

  TAVProbe probe(nullptr);
  ASSERT_TRUE(probe.LoadFile(output)) << probe.LastErrMsg();
  ASSERT_TRUE(probe.Decode()) << probe.LastErrMsg();
  const TFrameInfo& picture = probe.FrameInfo();
  const int first = testmedia::ReadFrameNumber(
      [&](int x, int y) { return picture.Picture.data[0][y * picture.Picture.linesize[0] + x]; },
      picture.Width, picture.Height);
  EXPECT_EQ(first, kKey - 2) << "the output's first picture: the one on screen at the start";
}

// The length in the text "<source>: the start time <start> s is past the end of the input
// (<length> s)"; kUnknown for "(length unknown)"; -1 when the text is not that one.
constexpr double kUnknown = -2;
double LengthInText(const String& text, const String& source, std::int64_t start) {
  const String head =
      pl::Format("%s: the start time %.3f s is past the end of the input (",
                 {source, static_cast<double>(start) / kSecond});
  if (!text.starts_with(head)) return -1;
  if (text == head + "length unknown)") return kUnknown;
  char* rest = nullptr;
  const double length = std::strtod(text.c_str() + head.size(), &rest);
  return String(rest) == " s)" ? length : -1;
}

// 0.8 s of pictures whose length the libraries only estimate: a video-only MPEG-PS, where it is
// taken from where its last packet starts (a packet holding several pictures), and an MPEG video
// stream named .mpg, where it is taken from the bit rate its header gives (a mere marker when the
// rate varies). A cut past the end says the length the pictures have, to within a picture; a cut
// from a start the estimate misses converts what is there. A bare H.264 stream has no time stamps
// and no length, and the libraries refuse its seek: its length is unknown, and said so.
TEST_F(CutStart, ALengthTheLibrariesEstimateIsReadFromTheInput) {
  constexpr double kSeconds = 0.8;
  const auto write = [&](TTestMedia AKind, const char* AName) {
    testmedia::TTestMediaParams params;
    params.Seconds = kSeconds;
    params.Width = 320;
    params.Height = 240;
    params.EmptySound = true;  // the MPEG-PS holds no sound packet: a picture stream alone
    return testmedia::WriteTestMedia(dir.Path(), AKind, params, AName);
  };
  const String ps = write(TTestMedia::MpegPs, "blue.mpg");
  const String es = write(TTestMedia::MpegVideo, "stream.mpg");
  const String h264 = write(TTestMedia::H264Stream, "stream.h264");
  const double estimate = DurationOf(ps);
  ASSERT_LT(estimate, kSeconds - 0.1) << "the libraries' estimate this case is about";
  const auto missed = static_cast<std::int64_t>((estimate + kSeconds) / 2 * kSecond);

  struct TRow {
    const char* Name;
    String Source;
    std::int64_t InputStart;
    std::int64_t OutputStart;
    bool Added;     // the cut on the input is refused at once (its own length is sure enough)
    bool Finished;  // otherwise: the run converts, or fails as past the end
    double Length = kSeconds;  // in the text of the failure
  };
  const TRow rows[] = {
      {"past the end of the MPEG-PS", ps, 60 * kSecond, kNoPtsValue, false, false},
      {"past the end of the MPEG-PS, on the output", ps, kNoPtsValue, 60 * kSecond, true, false},
      {"past the end of the MPEG video stream", es, 60 * kSecond, kNoPtsValue, true, false},
      {"within the part of the MPEG-PS the estimate misses", ps, missed, kNoPtsValue, true, true},
      {"past the end of a bare H.264 stream", h264, 60 * kSecond, kNoPtsValue, true, false,
       kUnknown},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    NewQueue();
    TRunEndGuard runEnd(queue);
    TInputOptions in;
    InitInputOptions(in);
    in.TimeStart = row.InputStart;
    const int task = queue->AddTask(row.Source, &in);
    const std::int64_t start = row.InputStart != kNoPtsValue ? row.InputStart : row.OutputStart;
    if (!row.Added) {
      ASSERT_LT(task, 0);
      EXPECT_NEAR(LengthInText(queue->LastErrMsg(), row.Source, start), row.Length, 0.05)
          << queue->LastErrMsg();
      continue;
    }
    ASSERT_GE(task, 0) << queue->LastErrMsg();
    TOutputOptions out;
    InitOutputOptions(out);
    out.VideoCodec = "mpeg4";
    out.TimeStart = row.OutputStart;
    const String output = Out("out.avi");
    ASSERT_TRUE(queue->SetOutputFile(task, output, &out)) << queue->LastErrMsg();
    queue->Start(1);
    ASSERT_TRUE(WaitRunEnd());
    const TTerminateInfo end = events.EndOf(task);
    EXPECT_EQ(end.Finished, row.Finished) << end.ExceptionMsg;
    if (row.Finished) {
      const auto streams = ReadStreams(output);
      const TStreamSummary* video = StreamOf(streams, AVMEDIA_TYPE_VIDEO);
      ASSERT_TRUE(video) << output << " has no picture stream";
      EXPECT_GE(video->Packets, 2) << "the pictures from the start to the end";
    } else {
      EXPECT_NEAR(LengthInText(end.ExceptionMsg, row.Source, start), row.Length, 0.05)
          << end.ExceptionMsg;
    }
  }
}

}  // namespace
}  // namespace media::testing
