#include "media/AVProbe/FrameDecoder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "media/tests/FrameMedia.h"
#include "media/tests/TestMedia.h"
#include "platform/core/Exceptions.h"
#include "platform/testkit/TestFiles.h"

namespace media {
namespace {

using testmedia::TFrameVideoParams;
using testmedia::TKeyFrames;

constexpr std::int64_t kFrameUs = 40000;  // 25 frames a second

class FrameDecoderTest : public testing::Test {
 protected:
  void SetUp() override { testmedia::LoadTestLibraries(); }

  // A probe on a new frame-number video (Gop 10, 50 frames unless said otherwise).
  std::unique_ptr<TAVProbe> Open(const TFrameVideoParams& params = {}) {
    return OpenFile(testmedia::WriteFrameNumberVideo(dir_.Path(), params));
  }
  std::unique_ptr<TAVProbe> OpenFile(const String& path) {
    auto probe = std::make_unique<TAVProbe>(nullptr);
    EXPECT_TRUE(probe->LoadFile(path)) << probe->LastErrMsg();
    return probe;
  }
  // The number the current picture shows (its luma plane).
  static int Number(const TAVProbe& probe) {
    const TFrameInfo& info = probe.FrameInfo();
    if (!info.Ready) return -2;
    return testmedia::ReadFrameNumber(
        [&](int x, int y) { return info.Picture.data[0][y * info.Picture.linesize[0] + x]; },
        info.Width, info.Height);
  }
  // Decodes until the picture shows `n`.
  static void DecodeTo(TAVProbe& probe, int n) {
    for (int i = 0; i <= n && Number(probe) != n; ++i) ASSERT_TRUE(probe.Decode()) << probe.LastErrMsg();
    ASSERT_EQ(Number(probe), n);
  }
  static void ExpectPicture(const TAVProbe& probe, int n) {
    EXPECT_EQ(Number(probe), n);
    EXPECT_EQ(probe.FrameInfo().PTS, n * kFrameUs);
  }

  pl::testkit::TempDir dir_{"frames"};
};

TEST_F(FrameDecoderTest, StepsForwardThroughEveryPictureWithItsTime) {
  for (const int threads : {1, 0, 3}) {  // one thread, FFmpeg's choice, frame threads
    SCOPED_TRACE(threads);
    auto probe = Open({.FileName = "forward" + std::to_string(threads) + ".avi"});
    probe->SetDecoderThreads(threads);
    for (int n = 0; n < 50; ++n) {
      ASSERT_TRUE(probe->Decode()) << n << ": " << probe->LastErrMsg();
      const TFrameInfo& info = probe->FrameInfo();
      ExpectPicture(*probe, n);
      EXPECT_EQ(info.IsKeyFrame, n % 10 == 0) << n;
      EXPECT_EQ(info.PictureType, n % 10 == 0 ? ptI : ptP) << n;
      EXPECT_EQ(info.Width, 160);
      EXPECT_EQ(info.Height, 64);
      EXPECT_EQ(info.StreamIndex, 0);
      EXPECT_EQ(info.PixFmt, AV_PIX_FMT_YUV420P);
    }
    EXPECT_FALSE(probe->Decode());
    EXPECT_TRUE(probe->Eof());
    EXPECT_EQ(probe->LastErrMsg(), "stream eof reached.");
    EXPECT_TRUE(probe->FrameInfo().Ready) << "the last picture stays";
  }
}

TEST_F(FrameDecoderTest, StepsBackByKeyFrameAndByFrame) {
  struct TCase {
    int From;
    bool KeyFrame;  // previous key frame, else previous frame
    int Expected;
  };
  const TCase cases[] = {
      {25, true, 20}, {20, true, 10}, {13, true, 10}, {5, true, 0},  {0, true, 0},
      {25, false, 24}, {21, false, 20}, {20, false, 19}, {1, false, 0}, {0, false, 0},
      {48, false, 47},
  };
  // MP4 seeks move the read position only when the next packet is read.
  for (const String muxer : {"avi", "mp4"}) {
    SCOPED_TRACE(muxer);
    auto probe = Open({.FileName = "back." + muxer, .Muxer = muxer});
    for (const TCase& c : cases) {
      SCOPED_TRACE(testing::Message() << c.From << (c.KeyFrame ? " key" : " frame"));
      ASSERT_TRUE(probe->Seek(c.From * kFrameUs, {sfBackward}));
      DecodeTo(*probe, c.From);
      ASSERT_TRUE(c.KeyFrame ? probe->DecodePreviousKeyFrame() : probe->DecodePreviousFrame())
          << probe->LastErrMsg();
      ExpectPicture(*probe, c.Expected);
      if (c.KeyFrame) {
        EXPECT_TRUE(probe->FrameInfo().IsKeyFrame);
      }
    }
    // Twice back by key frame from 25: 20, then 10.
    ASSERT_TRUE(probe->Seek(20 * kFrameUs, {}));
    DecodeTo(*probe, 25);
    ASSERT_TRUE(probe->DecodePreviousKeyFrame());
    ASSERT_TRUE(probe->DecodePreviousKeyFrame());
    ExpectPicture(*probe, 10);

    // From the last picture, after the end of the input was reached: the last key frame. (The
    // decoder gives no picture for the last packet of the MP4.)
    while (probe->Decode()) {
    }
    ASSERT_EQ(Number(*probe), muxer == "avi" ? 49 : 48);
    ASSERT_TRUE(probe->DecodePreviousKeyFrame()) << probe->LastErrMsg();
    ExpectPicture(*probe, 40);

    // With no picture yet the search starts from the end: the last key frame.
    auto fresh = Open({.FileName = "fresh." + muxer, .Muxer = muxer});
    ASSERT_TRUE(fresh->DecodePreviousKeyFrame()) << fresh->LastErrMsg();
    ExpectPicture(*fresh, 40);
  }
}

TEST_F(FrameDecoderTest, StepsForwardByKeyFrame) {
  auto probe = Open();
  ASSERT_TRUE(probe->DecodeNextKeyFrame());  // no picture yet: the key frame after one frame
  ExpectPicture(*probe, 10);
  DecodeTo(*probe, 12);
  ASSERT_TRUE(probe->DecodeNextKeyFrame());
  ExpectPicture(*probe, 20);
  ASSERT_TRUE(probe->DecodeNextKeyFrame());
  ExpectPicture(*probe, 30);
  EXPECT_TRUE(probe->FrameInfo().IsKeyFrame);
}

TEST_F(FrameDecoderTest, SeeksByTimeAndByByte) {
  auto probe = Open();
  struct TCase {
    std::int64_t Us;
    TSeekFlags Flags;
    int Expected;
  };
  const TCase cases[] = {
      {25 * kFrameUs, {sfBackward}, 20}, {25 * kFrameUs, {}, 30}, {20 * kFrameUs, {}, 20},
      {-5, {}, 0},                       {0, {}, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Us);
    ASSERT_TRUE(probe->Seek(c.Us, c.Flags)) << probe->LastErrMsg();
    EXPECT_FALSE(probe->FrameInfo().Ready);
    EXPECT_EQ(probe->LastErrMsg().rfind("seek to position ", 0), 0u) << probe->LastErrMsg();
    ASSERT_TRUE(probe->Decode());
    ExpectPicture(*probe, c.Expected);
  }

  // From the middle byte on, the first key frame found is a later one with its own time.
  const auto size = static_cast<std::int64_t>(std::filesystem::file_size(probe->FileName()));
  ASSERT_TRUE(probe->Seek(size / 2, {sfByte})) << probe->LastErrMsg();
  do {
    ASSERT_TRUE(probe->Decode()) << probe->LastErrMsg();
  } while (!probe->FrameInfo().IsKeyFrame);
  const int n = Number(*probe);
  EXPECT_TRUE(n >= 10 && n <= 40 && n % 10 == 0) << n;
}

TEST_F(FrameDecoderTest, SeekingPastTheEndFailsCleanly) {
  auto probe = Open();
  DecodeTo(*probe, 3);
  EXPECT_FALSE(probe->Seek(10 * 1000000, {}));
  EXPECT_EQ(probe->LastErrMsg(), "could not seek to position 10.000 seconds");
  EXPECT_FALSE(probe->FrameInfo().Ready);
  EXPECT_TRUE(probe->Eof());

  const auto size = static_cast<std::int64_t>(std::filesystem::file_size(probe->FileName()));
  ASSERT_TRUE(probe->Seek(size * 4, {sfByte})) << probe->LastErrMsg();  // passes; reading then ends
  EXPECT_FALSE(probe->Decode());
  EXPECT_TRUE(probe->Eof());
  // The probe still works afterwards.
  ASSERT_TRUE(probe->Seek(0, {}));
  ASSERT_TRUE(probe->Decode());
  ExpectPicture(*probe, 0);
}

TEST_F(FrameDecoderTest, BackwardSearchEndsWithoutAnEarlierKeyFrame) {
  // The first key frame is gone: seeking to the start lands on the key frame 10, the earliest
  // picture that can be reached, so there is nothing before it to find.
  auto probe = Open({.KeyFrames = TKeyFrames::FirstKeyDropped, .FileName = "dropped.avi"});
  ASSERT_TRUE(probe->Seek(0, {}));
  ASSERT_TRUE(probe->Decode());
  ExpectPicture(*probe, 10);
  EXPECT_FALSE(probe->DecodePreviousKeyFrame());
  EXPECT_EQ(probe->LastErrMsg().rfind("Could not seek to the previous key-frame. ", 0), 0u)
      << probe->LastErrMsg();
  EXPECT_FALSE(probe->DecodePreviousFrame());

  // No key flag anywhere: the search ends on the start of the stream.
  auto unflagged = Open({.KeyFrames = TKeyFrames::NoneFlagged, .FileName = "unflagged.avi"});
  DecodeTo(*unflagged, 25);
  ASSERT_TRUE(unflagged->DecodePreviousKeyFrame()) << unflagged->LastErrMsg();
  EXPECT_EQ(unflagged->FrameInfo().PTS, 0);
}

TEST_F(FrameDecoderTest, BitmapHasTheFrameSizeAndItsBars) {
  auto probe = Open();
  pl::TBitmap bitmap;
  EXPECT_FALSE(probe->CopyToBitmap(&bitmap));
  EXPECT_EQ(probe->LastErrMsg(), "picture not ready, please decode first");
  EXPECT_TRUE(bitmap.Empty());

  DecodeTo(*probe, 37);
  ASSERT_TRUE(probe->CopyToBitmap(&bitmap)) << probe->LastErrMsg();
  EXPECT_EQ(bitmap.Width(), 160);
  EXPECT_EQ(bitmap.Height(), 64);
  EXPECT_EQ(bitmap.PixelFormat(), pl::pf24bit);
  const int number = testmedia::ReadFrameNumber(
      [&](int x, int y) {
        const auto* pixel = static_cast<const std::uint8_t*>(bitmap.ScanLine(y)) + 3 * x;
        return (pixel[0] + pixel[1] + pixel[2]) / 3;
      },
      bitmap.Width(), bitmap.Height());
  EXPECT_EQ(number, 37);
}

TEST_F(FrameDecoderTest, RefusesWhatItCannotDecode) {
  const String avi = testmedia::WriteTestMedia(dir_.Path(), testmedia::TTestMedia::AviMpeg4Mp3);
  const String mp3 = testmedia::WriteTestMedia(dir_.Path(), testmedia::TTestMedia::Mp3);
  auto video = OpenFile(avi);
  auto audio = OpenFile(mp3);
  TAVProbe closed(nullptr);
  struct TCase {
    TAVProbe* Probe;
    int Stream;
    const char* Text;
  };
  const TCase cases[] = {
      {video.get(), 9, "stream index #9 is invalid."},
      {video.get(), 1, "stream #1 is not video stream."},
      {audio.get(), -1, "no video stream."},
      {&closed, -1, "file not loaded."},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_FALSE(c.Probe->Decode(c.Stream));
    EXPECT_EQ(c.Probe->LastErrMsg(), c.Text);
    EXPECT_FALSE(c.Probe->FrameInfo().Ready);
  }
  EXPECT_EQ(closed.Position(), -1);
  EXPECT_FALSE(closed.Seek(0, {}));

  // An adopted context is only described, never decoded.
  TAVProbe adopted(nullptr);
  adopted.SetFileHandle(video->FileHandle());
  EXPECT_EQ(pl::testkit::MessageOf<pl::Exception>([&] { adopted.Decode(); }),
            "file cannot be seeked, handle is readonly.");
  adopted.SetFileHandle(nullptr);

  // The video stream still decodes after the refusals.
  ASSERT_TRUE(video->Decode(-1)) << video->LastErrMsg();
  EXPECT_EQ(video->FrameInfo().StreamIndex, 0);
}

TEST_F(FrameDecoderTest, StillImageGivesItsOnePictureAndCannotSeek) {
  const String path = testmedia::WriteFrameNumberImage(dir_.Path(), 77);
  for (const char* format : {"", "image2"}) {  // found by content ("jpeg_pipe"), or forced
    SCOPED_TRACE(format);
    TAVProbe probe(nullptr);
    ASSERT_TRUE(probe.LoadFile(path, format)) << probe.LastErrMsg();
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(probe.Decode()) << probe.LastErrMsg();
      EXPECT_EQ(Number(probe), 77);
    }
    EXPECT_FALSE(probe.Seek(0, {}));
    EXPECT_EQ(probe.LastErrMsg(), "\"image2\" format cannot to be seeked.");
    EXPECT_TRUE(probe.FrameInfo().Ready);
  }
}

TEST_F(FrameDecoderTest, TruncatedFileEndsCleanly) {
  const String path = testmedia::WriteFrameNumberVideo(dir_.Path());
  std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
  auto probe = OpenFile(path);
  ASSERT_NE(probe->FileHandle(), nullptr);
  // Every picture keeps its time; the cut one may show the picture before it.
  int n = 0;
  for (; probe->Decode(); ++n) {
    EXPECT_EQ(probe->FrameInfo().PTS, n * kFrameUs);
    EXPECT_GE(Number(*probe), n - 1);
  }
  EXPECT_GE(n, 5);
  EXPECT_LT(n, 50);
  EXPECT_TRUE(probe->Eof());
  ASSERT_TRUE(probe->DecodePreviousKeyFrame()) << probe->LastErrMsg();
  EXPECT_EQ(Number(*probe) % 10, 0);
}

}  // namespace
}  // namespace media
