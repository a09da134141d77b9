// The progress report of the run: event values, the report text, the dup/drop line, the size
// summary and the per-engine quantiser histogram, on hand-made output stream records.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "media/FFmpeg/tests/RunTestSupport.h"

namespace media::testing {
namespace {

class TReportEngine : public TRunEngine {
 public:
  using TCustomFFmpeg::FShowDupOrDrop;
  using TCustomFFmpeg::Fnb_frames_drop;
  using TCustomFFmpeg::Fnb_frames_dup;
  using TCustomFFmpeg::Fqp_hist;
};

struct TStreamSpec {
  AVMediaType type;
  bool encoded;
  int frames;
  std::int64_t endPos;  // milliseconds
  int quality = 0;      // lambda units
};

// Output file 0 (no file behind it unless one is opened) with the run's stream records.
struct TReportRig {
  TReportRig() {
    ff::avformat_alloc_output_context2(&oc, nullptr, "matroska", nullptr);
    run.output_files = &oc;
    run.nb_output_files = 1;
  }
  ~TReportRig() {
    for (TAVStreamCodec& c : codecs) ff::avcodec_free_context(&c.ctx);
    ff::avio_closep(&oc->pb);
    ff::avformat_free_context(oc);
  }
  TAVOutputStream& Add(const TStreamSpec& spec) {
    AVStream* st = ff::avformat_new_stream(oc, nullptr);
    st->time_base = AVRational{1, 1000};
    st->codecpar->codec_type = spec.type;
    TAVStreamCodec& codec = codecs.emplace_back();
    codec.st = st;
    codec.ctx = ff::avcodec_alloc_context3(nullptr);
    codec.ctx->codec_type = spec.type;
    auto mux = std::make_unique<TOutputMux>();
    mux->st = st;
    mux->end_pos = spec.endPos;
    auto ost = std::make_unique<TAVOutputStream>();
    ost->st = st;
    ost->index = st->index;
    ost->codec = &codec;
    ost->mux = mux.get();
    ost->encoding_needed = spec.encoded;
    ost->frame_number = spec.frames;
    ost->coded_quality = spec.quality;
    ost->show_fps = 1;
    run.muxes.push_back(std::move(mux));
    run.ost_table.push_back(std::move(ost));
    run.nb_ostreams = static_cast<int>(run.ost_table.size());
    return *run.ost_table.back();
  }

  AVFormatContext* oc = nullptr;
  std::deque<TAVStreamCodec> codecs;
  TTranscodeRun run;
};

struct TEvent {
  int file, frame, fps;
  float quality, bitrate;
  std::int64_t size, duration, total;
};

class ProgressReportTest : public RunTestBase {
 protected:
  void SetUp() override {
    RunTestBase::SetUp();
    engine = std::make_unique<TReportEngine>();
    engine->Reset();
    E().Ftimer_start = ff::av_gettime();
    log.Clear();
  }
  TReportEngine& E() { return static_cast<TReportEngine&>(*engine); }
  void Listen() {
    engine->SetOnProgress([this](pl::TObject*, std::int32_t file, std::int32_t frame,
                                 std::int32_t fps, float q, float bitrate, std::int64_t size,
                                 std::int64_t duration, std::int64_t total) {
      events.push_back({file, frame, fps, q, bitrate, size, duration, total});
    });
  }
  std::vector<TEvent> events;
};

TEST_F(ProgressReportTest, EventCarriesTheCountedStream) {
  constexpr auto kVideo = AVMEDIA_TYPE_VIDEO;
  constexpr auto kAudio = AVMEDIA_TYPE_AUDIO;
  constexpr auto kSubtitle = AVMEDIA_TYPE_SUBTITLE;
  struct TCase {
    const char* name;
    std::vector<TStreamSpec> streams;
    bool event;
    int frame, fps;
    float quality;
    std::int64_t duration;  // microseconds
  } cases[] = {
      {"audio only", {{kAudio, true, 0, 1500}}, true, -1, -1, -1.0f, 1500000},
      {"no frame yet", {{kVideo, true, 0, 0}, {kAudio, true, 0, 800}}, false, 0, 0, 0, 0},
      {"video, all ends 0", {{kVideo, true, 10, 0, 236}, {kAudio, true, 0, 0}}, true, 10, 0,
       2.0f, 10000},
      {"earliest end", {{kVideo, true, 3, 2000, 118}, {kAudio, true, 0, 1200}}, true, 3, 0,
       1.0f, 1200000},
      {"copied video", {{kVideo, false, 5, 400, 500}}, true, 5, 0, -1.0f, 400000},
      // A subtitle stream ends at its last cue: it counts only without audio and video.
      {"subtitle ended early", {{kAudio, true, 0, 1500}, {kSubtitle, false, 0, 600}}, true, -1,
       -1, -1.0f, 1500000},
      {"subtitles only", {{kSubtitle, false, 0, 600}}, true, -1, -1, -1.0f, 600000},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    log.Clear();
    Listen();
    E().FTotalOutputDuration = 7000000;
    TReportRig rig;
    for (const TStreamSpec& s : c.streams) rig.Add(s);
    engine->PrintReport(rig.run, 3, false);
    if (!c.event) {
      EXPECT_TRUE(events.empty());
      EXPECT_TRUE(log.Lines().empty());
      continue;
    }
    ASSERT_EQ(events.size(), 1u);
    const TEvent& e = events[0];
    EXPECT_EQ(e.file, 3);
    EXPECT_EQ(e.frame, c.frame);
    EXPECT_EQ(e.fps, c.fps);
    EXPECT_FLOAT_EQ(e.quality, c.quality);
    EXPECT_EQ(e.size, 0);
    EXPECT_FLOAT_EQ(e.bitrate, 0.0f);
    EXPECT_EQ(e.duration, c.duration);
    EXPECT_EQ(e.total, 7000000);
  }
}

// The video encoder's first packets come after sound up to 2.4 s was written: its end (40 ms)
// then is the earliest, and the time would go back; it stays at 2.4 s until the video passes it.
TEST_F(ProgressReportTest, OutputTimeNeverGoesBackWithinARun) {
  Listen();
  TReportRig rig;
  TAVOutputStream& video = rig.Add({AVMEDIA_TYPE_VIDEO, true, 60, 0});
  TAVOutputStream& audio = rig.Add({AVMEDIA_TYPE_AUDIO, true, 0, 2400});
  engine->PrintReport(rig.run, 0, false);
  video.mux->end_pos = 40;
  audio.mux->end_pos = 2440;
  engine->PrintReport(rig.run, 0, false);
  video.mux->end_pos = 2600;
  audio.mux->end_pos = 2700;
  engine->PrintReport(rig.run, -1, true);
  std::vector<std::int64_t> durations;
  for (const TEvent& e : events) durations.push_back(e.duration);
  EXPECT_EQ(durations, (std::vector<std::int64_t>{2400000, 2400000, 2600000}));
}

// An encoder in its look-ahead has written nothing of the pictures it was given: the time is how
// far each stream's encoder was fed, so it moves on with the conversion instead of waiting for
// the packets (with x264 about 50 pictures, half of a short clip).
TEST_F(ProgressReportTest, TimeFollowsWhatTheEncodersWereFed) {
  Listen();
  TReportRig rig;
  TAVOutputStream& video = rig.Add({AVMEDIA_TYPE_VIDEO, true, 50, 0});
  TAVOutputStream& audio = rig.Add({AVMEDIA_TYPE_AUDIO, true, 0, 1900});
  video.mux->sent_end = 2000;
  audio.mux->sent_end = 2020;
  engine->PrintReport(rig.run, 0, false);
  video.mux->end_pos = 40;  // the first packet
  video.mux->sent_end = 3000;
  audio.mux->end_pos = 2990;
  audio.mux->sent_end = 3010;
  engine->PrintReport(rig.run, 0, false);
  video.mux->end_pos = 3960;  // drained
  video.mux->sent_end = 3960;
  audio.mux->end_pos = 4010;
  audio.mux->sent_end = 3990;
  engine->PrintReport(rig.run, -1, true);
  std::vector<std::int64_t> durations;
  for (const TEvent& e : events) durations.push_back(e.duration);
  EXPECT_EQ(durations, (std::vector<std::int64_t>{2000000, 3000000, 3960000}));
}

TEST_F(ProgressReportTest, LastReportLogsTextAndSummary) {
  TReportRig rig;
  rig.Add({AVMEDIA_TYPE_VIDEO, true, 10, 2000, 236});
  rig.Add({AVMEDIA_TYPE_VIDEO, true, 10, 2000, 354});
  ASSERT_GE(ff::avio_open(&rig.oc->pb, dir.Path("out.mkv").c_str(), AVIO_FLAG_WRITE), 0);
  const std::vector<std::uint8_t> bytes(4096, 0);
  ff::avio_write(rig.oc->pb, bytes.data(), static_cast<int>(bytes.size()));
  ff::avio_flush(rig.oc->pb);
  E().Fvideo_size = 2048;
  E().Faudio_size = 1024;
  engine->PrintReport(rig.run, -1, true);
  // 4 kB over 2 s: 16.4 kbit/s; 4096 bytes against 3072 of streams: 33 % overhead.
  EXPECT_EQ(log.Count("frame=   10 fps=  0 q=2.0 Lq=3.0 size=       4kB time=2.00 "
                      "bitrate=  16.4kbits/s",
                      llVerbose),
            1);
  EXPECT_EQ(log.Count("video:2kB audio:1kB global headers:0kB muxing overhead 33.333333%",
                      llVerbose),
            1);

  // With a handler the event carries the last report's file index.
  Listen();
  engine->PrintReport(rig.run, -1, true);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].file, -1);
  EXPECT_EQ(events[0].size, 4096);
}

TEST_F(ProgressReportTest, DupDropLineIsLoggedOncePerNewEvent) {
  Listen();
  E().Fverbose = 0;
  E().Fnb_frames_dup = 2;
  E().Fnb_frames_drop = 1;
  E().FShowDupOrDrop = true;
  TReportRig rig;
  rig.Add({AVMEDIA_TYPE_AUDIO, true, 0, 0});
  engine->PrintReport(rig.run, 0, false);
  engine->PrintReport(rig.run, 0, false);
  EXPECT_EQ(events.size(), 2u);
  EXPECT_FALSE(E().FShowDupOrDrop);
  ASSERT_EQ(log.Lines().size(), 1u) << log.Lines()[0].Text;
  EXPECT_EQ(log.Count("size=       0kB time=0.01 bitrate=   0.0kbits/s dup=2 drop=1", llVerbose),
            1);
}

TEST_F(ProgressReportTest, QuantiserHistogramBelongsToTheEngine) {
  E().Fqp_hist = true;
  TReportRig rig;
  rig.Add({AVMEDIA_TYPE_VIDEO, true, 4, 1000, 5 * 118});
  engine->PrintReport(rig.run, 0, false);
  engine->PrintReport(rig.run, 0, false);
  const auto lines = log.Lines();
  ASSERT_EQ(lines.size(), 2u);
  // Entry 5 counted once, then twice: rounded log2 of count + 1 is 1, then 2.
  EXPECT_NE(lines[0].Text.find("q=5.0 00000100000000000000000000000000size="), String::npos);
  EXPECT_NE(lines[1].Text.find("q=5.0 00000200000000000000000000000000size="), String::npos);
  EXPECT_EQ(E().Fqp_histogram[5], 2);

  TReportEngine other;
  other.Reset();
  EXPECT_EQ(other.Fqp_histogram[5], 0);
}

}  // namespace
}  // namespace media::testing
