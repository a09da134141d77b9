// Subtitle encoding in whole runs: text cues into text subtitle encoders of three containers,
// bitmap cues into DVB subtitles (draw and clear packets), subtitles the encoder cannot take,
// and a subtitle without a time.
#include <gtest/gtest.h>

#include <vector>

#include "media/FFmpeg/tests/RunTestSupport.h"
#include "media/tests/SubtitleMedia.h"
#include "media/tests/TestMedia.h"
#include "platform/testkit/TestFiles.h"

namespace media::testing {
namespace {

using testmedia::TTestMedia;

class TSubtitleEngine : public TRunEngine {
 public:
  using TCustomFFmpeg::DoSubtitleOut;
};

struct TSubtitlePacket {
  std::int64_t Pts = AV_NOPTS_VALUE;  // microseconds
  std::int64_t Duration = 0;          // microseconds
  String Data;
};

struct TSubtitleTrack {
  AVCodecID Codec = AV_CODEC_ID_NONE;
  std::vector<TSubtitlePacket> Packets;
};

// The first subtitle stream of the file at `path` with its packets; Codec NONE without one.
TSubtitleTrack ReadSubtitleTrack(const String& path) {
  TSubtitleTrack track;
  AVFormatContext* ic = nullptr;
  if (ff::avformat_open_input(&ic, path.c_str(), nullptr, nullptr) < 0) return track;
  int index = -1;
  if (ff::avformat_find_stream_info(ic, nullptr) >= 0)
    for (unsigned i = 0; i < ic->nb_streams && index < 0; ++i)
      if (ic->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_SUBTITLE)
        index = static_cast<int>(i);
  if (index >= 0) {
    track.Codec = ic->streams[index]->codecpar->codec_id;
    const AVRational tb = ic->streams[index]->time_base;
    AVPacket* pkt = ff::av_packet_alloc();
    while (pkt && ff::av_read_frame(ic, pkt) >= 0) {
      if (pkt->stream_index == index)
        track.Packets.push_back(
            {pkt->pts == AV_NOPTS_VALUE ? AV_NOPTS_VALUE
                                        : ff::av_rescale_q(pkt->pts, tb, AV_TIME_BASE_Q),
             ff::av_rescale_q(pkt->duration, tb, AV_TIME_BASE_Q),
             String(reinterpret_cast<const char*>(pkt->data), static_cast<std::size_t>(pkt->size))});
      ff::av_packet_unref(pkt);
    }
    ff::av_packet_free(&pkt);
  }
  ff::avformat_close_input(&ic);
  return track;
}

// Whether a line logged at `level` contains `part`.
bool Logged(const TLogCapture& log, const String& part, TLogLevel level) {
  for (const TLogCapture::TLine& line : log.Lines())
    if (line.Level == level && line.Text.find(part) != String::npos) return true;
  return false;
}

// The packets of a track that carry a cue: muxers may add empty ones to fill the gaps.
std::vector<TSubtitlePacket> CuesOf(const TSubtitleTrack& track) {
  std::vector<TSubtitlePacket> cues;
  for (const TSubtitlePacket& p : track.Packets)
    if (p.Data.size() > 2) cues.push_back(p);
  return cues;
}

class SubtitleOutputTest : public EngineFixture<TSubtitleEngine> {
 protected:
  // Converts `source` into dir/`name` with the options, inline; true without a fatal error.
  bool Convert(const String& source, const String& name,
               std::initializer_list<std::pair<const char*, const char*>> options) {
    EXPECT_TRUE(engine->OptInputFile(source)) << engine->LastErrMsg();
    Options(options);
    EXPECT_GT(engine->OptOutputFile(dir.Path(name), false), 0) << engine->LastErrMsg();
    engine->StartConvert(false);
    return !engine->FatalException();
  }
  String TextSource() {
    testmedia::TTestMediaParams params;
    params.Seconds = 2.0;
    return testmedia::WriteTestMedia(dir.Path(), TTestMedia::MkvSrt, params);
  }
};

TEST_F(SubtitleOutputTest, TextCuesKeepTheirTextAndTimes) {
  struct TCase {
    const char* Encoder;
    const char* Output;
    AVCodecID Codec;
  };
  const TCase cases[] = {{"ass", "out.mkv", AV_CODEC_ID_ASS},
                         {"srt", "out.mkv", AV_CODEC_ID_SUBRIP},
                         {"mov_text", "out.mp4", AV_CODEC_ID_MOV_TEXT}};
  const char* texts[] = {testmedia::kSubtitleCue1, testmedia::kSubtitleCue2};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Encoder);
    Renew();
    const String source = TextSource();
    ASSERT_TRUE(Convert(source, c.Output,
                        {{"vcodec", "copy"}, {"acodec", "copy"}, {"scodec", c.Encoder}}))
        << engine->FatalMessage();
    // Each cue keeps its start and length (the source's: 0.5 s apart from 1 s on).
    const std::vector<TSubtitlePacket> in = CuesOf(ReadSubtitleTrack(source));
    const TSubtitleTrack out = ReadSubtitleTrack(dir.Path(c.Output));
    EXPECT_EQ(out.Codec, c.Codec);
    const std::vector<TSubtitlePacket> cues = CuesOf(out);
    ASSERT_EQ(in.size(), 2u);
    ASSERT_EQ(cues.size(), 2u);
    EXPECT_EQ(in[1].Pts - in[0].Pts, 1000000);
    for (std::size_t i = 0; i < 2; ++i) {
      EXPECT_EQ(cues[i].Pts, in[i].Pts) << i;
      EXPECT_EQ(cues[i].Duration, 500000) << i;
      EXPECT_NE(cues[i].Data.find(texts[i]), String::npos) << i << ": " << cues[i].Data;
    }
  }
}

TEST_F(SubtitleOutputTest, DvbSubtitlesDrawThenClear) {
  const String source = testmedia::WriteBitmapSubtitles(dir.Path());
  ASSERT_TRUE(Convert(source, "out.ts", {{"scodec", "dvbsub"}})) << engine->FatalMessage();
  const TSubtitleTrack track = ReadSubtitleTrack(dir.Path("out.ts"));
  EXPECT_EQ(track.Codec, AV_CODEC_ID_DVB_SUBTITLE);
  const auto& cues = testmedia::kBitmapCues;
  ASSERT_EQ(track.Packets.size(), 2 * std::size(cues));
  // The muxer may shift the whole track; times are compared from the first packet on.
  const std::int64_t origin = track.Packets[0].Pts - cues[0].StartMs * 1000;
  for (std::size_t i = 0; i < std::size(cues); ++i) {
    const TSubtitlePacket& draw = track.Packets[2 * i];
    const TSubtitlePacket& clear = track.Packets[2 * i + 1];
    EXPECT_EQ(draw.Pts - origin, cues[i].StartMs * 1000) << i;
    EXPECT_EQ(clear.Pts - origin, (cues[i].StartMs + cues[i].DurationMs) * 1000) << i;
    // The clearing packet shows nothing: no region or object data.
    EXPECT_LT(clear.Data.size(), draw.Data.size()) << i;
  }
}

TEST_F(SubtitleOutputTest, SubtitleOfTheOtherKindFailsClearly) {
  struct TCase {
    const char* Name;
    bool Bitmap;  // the source holds bitmap subtitles
    const char* Encoder;
    const char* Output;
    const char* Fatal;   // the run's fatal message contains it
    const char* Reason;  // an error line contains it
  };
  const TCase cases[] = {
      // The encoder opens; the first subtitle is refused before the encoder sees it.
      {"text into dvbsub", false, "dvbsub", "out.ts", "Subtitle encoding failed",
       "the encoder takes bitmap subtitles, the subtitle holds text"},
      // A text encoder cannot open without a text source's style header.
      {"bitmap into srt", true, "srt", "out.mkv", "takes text subtitles",
       "holds bitmap subtitles (dvd_subtitle)"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Renew();
    log.Clear();
    const String source = c.Bitmap ? testmedia::WriteBitmapSubtitles(dir.Path()) : TextSource();
    EXPECT_FALSE(Convert(source, c.Output, {{"vn", ""}, {"an", ""}, {"scodec", c.Encoder}}));
    EXPECT_NE(engine->FatalMessage().find(c.Fatal), String::npos) << engine->FatalMessage();
    EXPECT_TRUE(Logged(log, c.Reason, llError));
  }
}

TEST_F(SubtitleOutputTest, SubtitleWithoutPtsIsRefusedOrSkipped) {
  // The time is checked before anything else, so empty records do.
  TAVOutputStream ost;
  TAVInputStream ist;
  AVSubtitle sub{};
  engine->Fexit_on_error = true;
  EXPECT_EQ(pl::testkit::MessageOf<FFmpegException>(
                [&] { engine->DoSubtitleOut(nullptr, ost, ist, &sub, AV_NOPTS_VALUE); }),
            "Subtitle packets must have a pts");

  engine->Fexit_on_error = false;
  log.Clear();
  EXPECT_NO_THROW(engine->DoSubtitleOut(nullptr, ost, ist, &sub, AV_NOPTS_VALUE));
  EXPECT_EQ(log.Count("Subtitle packets must have a pts", llError), 1);
}

}  // namespace
}  // namespace media::testing
