// Stream and metadata maps, time-stamp scales, stream identifiers, metadata tags, times, the
// statistics file name and the plain setters.

#include "media/FFmpeg/Previewer.h"
#include "media/FFmpeg/tests/OptionTestSupport.h"
#include "platform/core/DateTime.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Environment.h"
#include "platform/testkit/TestFiles.h"

namespace media::testing {
namespace {

using OptionTimingTest = OptionTestBase;

TEST_F(OptionTimingTest, StreamMapsReadAnySeparatorAndBase) {
  const struct {
    const char* Text;
    TAVStreamMap Map;
  } cases[] = {
      {"0.1:0.0", {0, 1, 0, 0}}, {"0:1,0:0", {0, 1, 0, 0}}, {"0x1.010", {1, 8, 1, 8}},
      {"0.1", {0, 1, 0, 1}},     {"2:3:4:5", {2, 3, 4, 5}}, {"", {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    const int index = engine->Fnb_stream_maps;
    engine->ParseOption("map", c.Text);
    const TAVStreamMap& m = engine->Fstream_maps[static_cast<std::size_t>(index)];
    EXPECT_EQ(std::tie(m.file_index, m.stream_index, m.sync_file_index, m.sync_stream_index),
              std::tie(c.Map.file_index, c.Map.stream_index, c.Map.sync_file_index,
                       c.Map.sync_stream_index))
        << c.Text;
  }
  EXPECT_EQ(engine->Fnb_stream_maps, 6);
}

TEST_F(OptionTimingTest, MapsStopAtTheirCapacity) {
  const int capacity = static_cast<int>(engine->Fstream_maps.size());  // 2 files x 20
  ASSERT_EQ(capacity, 40);
  for (int i = 0; i < capacity; ++i) engine->ParseOption("map", "0:1");
  EXPECT_EQ(Refusal("map", "0:1"), "Too many stream maps (at most 40)");
  EXPECT_EQ(engine->Fnb_stream_maps, capacity);

  engine->ParseOption("map_meta_data", "1,0");
  EXPECT_EQ(engine->Fmeta_data_maps[0].out_file, 1);
  EXPECT_EQ(engine->Fmeta_data_maps[0].in_file, 0);
  engine->ParseOption("map_meta_data", "0:1");
  EXPECT_EQ(Refusal("map_meta_data", "0:1"), "Too many meta data maps (at most 2)");
  EXPECT_EQ(engine->Fnb_meta_data_maps, 2);
}

TEST_F(OptionTimingTest, TimeStampScalesAndStreamIds) {
  engine->ParseOption("itsscale", "19:1.5");
  EXPECT_DOUBLE_EQ(engine->Finput_files_ts_scale[0][19], 1.5);
  for (const char* bad : {"20:1.5", "-1:2"})
    EXPECT_EQ(Refusal("itsscale", bad), "stream index over MAX_STREAMS(20)") << bad;
  engine->Fnb_input_files = 2;  // the file limit is reached: no slot for a next input
  EXPECT_EQ(Refusal("itsscale", "0:2"), "Too many input files (at most 2)");
  engine->Fnb_input_files = 0;

  for (const char* bad : {"3", "3:", ":5"})
    EXPECT_EQ(Refusal("streamid", bad),
              pl::Format("Invalid value \"%s\" for option \"streamid\", required syntax is \"index:value\"", {bad}));
  engine->ParseOption("streamid", "1:77");
  EXPECT_EQ(engine->Fstreamid_map[1], 77);
  EXPECT_EQ(Refusal("streamid", "20:1"), "stream index over MAX_STREAMS(20)");
  EXPECT_THROW(engine->ParseOption("streamid", "x:1"), pl::EConvertError);
}

TEST_F(OptionTimingTest, MetadataTags) {
  EXPECT_EQ(Refusal("metadata", "abc"), "Missing =");
  engine->ParseOption("metadata", "=v");
  engine->ParseOption("metadata", "title=视频=1");
  engine->AddMetadataTag("year", "2010");
  ASSERT_EQ(engine->Fmetadata_count, 3);
  EXPECT_EQ(engine->Fmetadata[0].key, "");
  EXPECT_EQ(engine->Fmetadata[0].value, "v");
  EXPECT_EQ(engine->Fmetadata[1].key, "title");
  EXPECT_EQ(engine->Fmetadata[1].value, "视频=1");
}

TEST_F(OptionTimingTest, TimesAndDates) {
  EXPECT_EQ(Refusal("t", "abc"), "Invalid duration specification for t: abc");
  EXPECT_EQ(Refusal("timestamp", "abc"), "Invalid date specification for timestamp: abc");
  EXPECT_EQ(engine->Frecording_time, INT64_MAX);
  engine->ParseOption("t", "1:30");
  EXPECT_EQ(engine->Frecording_time, 90000000);
  EXPECT_EQ(engine->FTotalOutputDuration, 90000000);
  engine->ParseOption("ss", "2.5");
  EXPECT_EQ(engine->Fstart_time, 2500000);
  engine->ParseOption("itsoffset", "-1");
  EXPECT_EQ(engine->Finput_ts_offset, -1000000);
  engine->ParseOption("timestamp", "2000-01-01T00:00:00.5Z");  // half a second rounds to even
  EXPECT_EQ(engine->Frecording_timestamp, 946684800);
}

TEST_F(OptionTimingTest, StatisticsFileIsNamedAfterTheTimeOfDay) {
  pl::FakeClock clock;
  clock.SetNow(pl::EncodeDate(2020, 5, 6) + pl::EncodeTime(7, 8, 9, 0));
  pl::ScopedClock scoped(clock);
  engine->ParseOption("vstats", "ignored");
  EXPECT_EQ(engine->Fvstats_filename, pl::ExePath() + "vstats_070809.log");
}

TEST_F(OptionTimingTest, SettersIgnoreOutOfRangeValues) {
  engine->SetMuxPreload(0);
  engine->SetMuxMaxDelay(-1);
  engine->SetAudioVolume(-1);
  engine->SetProgramID(-1);
  engine->SetRecordingTime(AV_NOPTS_VALUE);
  engine->SetStartTime(AV_NOPTS_VALUE);
  EXPECT_FLOAT_EQ(engine->Fmux_preload, 0.5f);
  EXPECT_FLOAT_EQ(engine->Fmux_max_delay, 0.7f);
  EXPECT_EQ(engine->Faudio_volume, 256);
  EXPECT_EQ(engine->Fopt_programid, 0);
  EXPECT_EQ(engine->Frecording_time, INT64_MAX);
  EXPECT_EQ(engine->FTotalOutputDuration, -1);
  EXPECT_EQ(engine->Fstart_time, 0);

  engine->SetMuxPreload(0.25f);
  engine->SetAudioVolume(0);
  engine->SetProgramID(3);
  engine->SetRecordingTime(5000000);
  engine->SetStartTime(1000);
  EXPECT_FLOAT_EQ(engine->Fmux_preload, 0.25f);
  EXPECT_EQ(engine->Faudio_volume, 0);
  EXPECT_EQ(engine->Fopt_programid, 3);
  EXPECT_EQ(engine->Frecording_time, 5000000);
  EXPECT_EQ(engine->FTotalOutputDuration, 5000000);
  EXPECT_EQ(engine->Fstart_time, 1000);
}

TEST_F(OptionTimingTest, DroppingThePreviewHookFreesThePreviewWindow) {
  engine->SetPostHooks(TPostHooks{phPreview, phBitmap});
  engine->FPostContext.Previewer = std::make_shared<TPreviewer>();
  engine->SetPostHooks(TPostHooks{phPreview, phBitmap});
  EXPECT_NE(engine->FPostContext.Previewer, nullptr);
  engine->SetPostHooks(TPostHooks{phBitmap});
  EXPECT_EQ(engine->FPostContext.Previewer, nullptr);
  EXPECT_EQ(engine->FPostHooks, TPostHooks{phBitmap});
  engine->SetPostHooks(TPostHooks{phPreview});
  EXPECT_EQ(engine->FPostContext.Previewer, nullptr);  // not made here
}

}  // namespace
}  // namespace media::testing
