#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>

#include "media/FFmpeg/FFmpegTypes.h"

namespace media {
namespace {

static_assert(sizeof(TOutputOptions::TargetType) == 4);
static_assert(sizeof(TOutputOptions::NormType) == 4);
static_assert(sizeof(TOutputOptions::NormDefault) == 4);
static_assert(std::is_unsigned_v<std::underlying_type_t<TOptionTargetType>>);
static_assert(ttIgnore == 0 && ttVCD == 1 && ttSVCD == 2 && ttDVD == 3);
static_assert(ntAuto == 0 && ntPAL == 1 && ntNTSC == 2);

// A record with every field away from its default, so a reset has something to undo.
TOutputOptions DirtyOutput() {
  TOutputOptions o;
  o.FileName = "a.avi";
  o.AudioCodec = "mp2";
  o.MuxDelay = 3.0f;
  o.AudioSyncMethod = 5;
  o.VideoSyncMethod = 2;
  o.TimeStart = 0;
  o.TimeLength = 0;
  o.Info.TimeStamp = 0.0;
  o.Info.Title = "标题";
  o.NormDefault = ntNTSC;
  o.TargetType = ttDVD;
  o.Join = true;
  o.Data = &o;
  return o;
}

TEST(RecordsTest, ResetOutputOptionsHasTheDocumentedDefaults) {
  TOutputOptions o = DirtyOutput();
  InitOutputOptions(o);
  struct Case {
    const char* field;
    std::int64_t actual;
    std::int64_t expected;
  };
  const Case cases[] = {
      {"PacketSize", o.PacketSize, -1},
      {"MuxRate", o.MuxRate, -1},
      {"AudioVolume", o.AudioVolume, -1},
      {"AudioSyncMethod", o.AudioSyncMethod, 0},
      {"VideoSyncMethod", o.VideoSyncMethod, -1},
      {"CropTop", o.CropTop, -1},
      {"VideoBufSize", o.VideoBufSize, -1},
      {"TimeStart", o.TimeStart, INT64_MIN},
      {"TimeLength", o.TimeLength, INT64_MIN},
      {"Info.Year", o.Info.Year, -1},
      {"Info.Track", o.Info.Track, -1},
      {"TargetType", o.TargetType, ttIgnore},
      {"NormType", o.NormType, ntAuto},
      {"NormDefault", o.NormDefault, 1},
      {"Join", o.Join, 0},
      {"Tag", o.Tag, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.field;
  EXPECT_EQ(o.MuxDelay, -1.0f);
  EXPECT_EQ(o.MuxPreload, -1.0f);
  EXPECT_EQ(o.Info.TimeStamp, -1.0);
  EXPECT_TRUE(o.FileName.empty());
  EXPECT_TRUE(o.AudioCodec.empty());
  EXPECT_TRUE(o.Info.Title.empty());
  EXPECT_EQ(o.Data, nullptr);
}

TEST(RecordsTest, ResetInputOptionsHasTheDocumentedDefaults) {
  TInputOptions i;
  i.FileName = "x.avi";
  i.TimeStart = 0;
  i.ProgramID = 3;
  i.Tag = 9;
  InitInputOptions(i);
  EXPECT_TRUE(i.FileName.empty());
  EXPECT_EQ(i.TimeStart, INT64_MIN);
  EXPECT_EQ(i.ProgramID, -1);
  EXPECT_EQ(i.Tag, 0);
  EXPECT_EQ(i.Data, nullptr);
}

// Zero means something for these fields, so a zero-filled record is not a reset one.
TEST(RecordsTest, ZeroValuesAreNotTheDefaults) {
  TOutputOptions reset;
  EXPECT_NE(reset.Info.TimeStamp, 0.0);
  EXPECT_NE(reset.TimeStart, 0);
  EXPECT_NE(reset.TimeLength, 0);
  EXPECT_NE(reset.NormDefault, 0u);
  EXPECT_NE(reset.VideoSyncMethod, 0);
}

TEST(RecordsTest, CopiesOwnTheirTexts) {
  TOutputOptions a = DirtyOutput();
  TOutputOptions b = a;
  InitOutputOptions(a);
  EXPECT_EQ(b.FileName, "a.avi");
  EXPECT_EQ(b.Info.Title, "标题");
}

}  // namespace
}  // namespace media
