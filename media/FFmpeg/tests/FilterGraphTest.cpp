// The video filter graph: the filters the set-up builds for the asked size, crop bands and chain,
// the encoder size it leaves, the pictures pulled from it, its failures, and whole conversions
// through a chain (a flipped picture, a filter that gives its pictures out only at the end).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "media/AVProbe/FrameDecoder.h"
#include "media/FFmpeg/tests/RunTestSupport.h"
#include "media/FFmpeg/tests/TranscodeRunSupport.h"
#include "media/tests/FrameMedia.h"
#include "media/tests/TestMedia.h"
#include "platform/core/Exceptions.h"

namespace media::testing {
namespace {

using testmedia::TTestMedia;
using TOptionList = std::vector<std::pair<const char*, String>>;

constexpr std::uint8_t kBright = 235, kDark = 16;

class TFilterEngine : public TRunEngine {
 public:
  using TCustomFFmpeg::CleanUp;
  using TCustomFFmpeg::Fgraph;
  using TCustomFFmpeg::GetFilteredVideoPicture;
};

void Check(int code, const char* what) {
  if (code < 0) throw pl::Exception(FormatAVError(what, code));
}

struct TDeleter {
  void operator()(AVCodecContext* c) const { ff::avcodec_free_context(&c); }
  void operator()(AVFrame* f) const { ff::av_frame_free(&f); }
  void operator()(AVPacket* p) const { ff::av_packet_free(&p); }
  void operator()(AVFormatContext* oc) const {
    ff::avio_closep(&oc->pb);
    ff::avformat_free_context(oc);
  }
};
template <class T>
using TOwned = std::unique_ptr<T, TDeleter>;

// An mpeg4 AVI of `frames` pictures whose upper half is bright and lower half dark.
String WriteTopBrightVideo(const String& path, int width, int height, int frames) {
  const AVCodec* codec = ff::avcodec_find_encoder_by_name("mpeg4");
  if (!codec) throw pl::Exception("the mpeg4 encoder is missing");
  TOwned<AVCodecContext> c(ff::avcodec_alloc_context3(codec));
  if (!c) Check(AVERROR(ENOMEM), "avcodec_alloc_context3");
  c->width = width;
  c->height = height;
  c->time_base = {1, 25};
  c->framerate = {25, 1};
  c->pix_fmt = AV_PIX_FMT_YUV420P;
  c->flags |= AV_CODEC_FLAG_QSCALE;
  c->global_quality = FF_QP2LAMBDA * 2;
  Check(ff::avcodec_open2(c.get(), codec, nullptr), "avcodec_open2");

  AVFormatContext* raw = nullptr;
  Check(ff::avformat_alloc_output_context2(&raw, nullptr, "avi", path.c_str()), "output");
  TOwned<AVFormatContext> oc(raw);
  AVStream* st = ff::avformat_new_stream(oc.get(), nullptr);
  if (!st) Check(AVERROR(ENOMEM), "avformat_new_stream");
  st->time_base = c->time_base;
  Check(ff::avcodec_parameters_from_context(st->codecpar, c.get()), "parameters");
  Check(ff::avio_open(&oc->pb, path.c_str(), AVIO_FLAG_WRITE), "avio_open");
  Check(ff::avformat_write_header(oc.get(), nullptr), "avformat_write_header");

  TOwned<AVFrame> frame(ff::av_frame_alloc());
  TOwned<AVPacket> packet(ff::av_packet_alloc());
  if (!frame || !packet) Check(AVERROR(ENOMEM), "allocation");
  frame->format = c->pix_fmt;
  frame->width = width;
  frame->height = height;
  Check(ff::av_frame_get_buffer(frame.get(), 0), "av_frame_get_buffer");
  for (int y = 0; y < height; ++y)
    std::memset(frame->data[0] + y * frame->linesize[0], y < height / 2 ? kBright : kDark, width);
  for (int plane = 1; plane <= 2; ++plane)
    for (int y = 0; y < height / 2; ++y)
      std::memset(frame->data[plane] + y * frame->linesize[plane], 128, width / 2);

  auto drain = [&] {
    for (;;) {
      const int rc = ff::avcodec_receive_packet(c.get(), packet.get());
      if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return;
      Check(rc, "avcodec_receive_packet");
      ff::av_packet_rescale_ts(packet.get(), c->time_base, st->time_base);
      packet->stream_index = st->index;
      Check(ff::av_interleaved_write_frame(oc.get(), packet.get()), "write");
    }
  };
  for (int n = 0; n < frames; ++n) {
    frame->pts = n;
    Check(ff::avcodec_send_frame(c.get(), frame.get()), "avcodec_send_frame");
    drain();
  }
  Check(ff::avcodec_send_frame(c.get(), nullptr), "avcodec_send_frame");
  drain();
  Check(ff::av_write_trailer(oc.get()), "av_write_trailer");
  return path;
}

// The filters from the source along the first output links to the sink.
std::vector<AVFilterContext*> Chain(AVFilterContext* source) {
  std::vector<AVFilterContext*> chain;
  for (AVFilterContext* f = source; f; f = f->nb_outputs ? f->outputs[0]->dst : nullptr)
    chain.push_back(f);
  return chain;
}

std::vector<String> Names(const std::vector<AVFilterContext*>& chain) {
  std::vector<String> names;
  for (const AVFilterContext* f : chain) names.emplace_back(f->filter->name);
  return names;
}

String Option(AVFilterContext* filter, const char* name) {
  std::uint8_t* value = nullptr;
  if (ff::av_opt_get(filter, name, AV_OPT_SEARCH_CHILDREN, &value) < 0) return "?";
  String text = reinterpret_cast<const char*>(value);
  ff::av_free(value);
  return text;
}

class FilterGraphTest : public RunTestBase {
 protected:
  void SetUp() override {
    engine = std::make_unique<TFilterEngine>();
    RunTestBase::SetUp();
  }
  void Renew() {
    engine = std::make_unique<TFilterEngine>();
    engine->Reset();
    log.Clear();
  }
  TFilterEngine& Engine() { return static_cast<TFilterEngine&>(*engine); }
  void Options(const TOptionList& options) {
    for (const auto& [name, value] : options) engine->ParseOption(name, value);
  }
  // A run over the engine's tables, as the conversion makes it.
  TTranscodeRun Run() {
    TTranscodeRun run;
    run.output_files = engine->Foutput_files.data();
    run.nb_output_files = engine->Fnb_output_files;
    run.input_files = engine->Finput_files.data();
    run.nb_input_files = engine->Fnb_input_files;
    run.stream_maps = engine->Fstream_maps.data();
    run.nb_stream_maps = engine->Fnb_stream_maps;
    return run;
  }
  void EndRun(TTranscodeRun& run) {
    engine->CloseEncoders(run);
    engine->CloseDecoders(run);
    engine->FreeTranscodeTables(run);
  }
  // A 1280x720 AVI (mpeg4 + mp3), written once per test.
  const String& Hd() {
    if (hd_.empty())
      hd_ = testmedia::WriteTestMedia(dir.Path(), TTestMedia::AviMpeg4Mp3,
                                      {.Seconds = 0.2, .Width = 1280, .Height = 720}, "hd.avi");
    return hd_;
  }

 private:
  String hd_;
};

TEST_F(FilterGraphTest, SetUpBuildsCropScaleAndChainForTheEncoder) {
  using TArgs = std::vector<std::tuple<int, const char*, const char*>>;  // chain index, option
  const struct {
    const char* Name;
    TOptionList Options;
    std::vector<String> Chain;
    TArgs Args;
    int Width, Height;  // of the encoder
    const char* SwsOpts;
  } cases[] = {
      {"chain only", {{"vf", "vflip"}}, {"buffer", "vflip", "buffersink"}, {}, 1280, 720, "flags=0x4"},
      {"scale then chain",
       {{"s", "640x360"}, {"vf", "vflip"}},
       {"buffer", "scale", "vflip", "buffersink"},
       {{1, "w", "640"}, {1, "h", "360"}, {1, "flags", "0x4"}},
       640,
       360,
       "flags=0x4"},
      {"scaler flags",
       {{"sws_flags", "bilinear"}, {"s", "320x180"}, {"vf", "vflip"}},
       {"buffer", "scale", "vflip", "buffersink"},
       {{1, "flags", "0x2"}},
       320,
       180,
       "flags=0x2"},
      {"crop",
       {{"croptop", "8"}, {"cropbottom", "8"}, {"vf", "null"}},
       {"buffer", "crop", "null", "buffersink"},
       {{1, "x", "0"}, {1, "y", "8"}, {1, "w", "1280"}, {1, "h", "704"}},
       1280,
       704,
       "flags=0x4"},
      // The crop filter cuts the cropped picture, then the scaler makes the encoder's size.
      {"crop then scale",
       {{"cropleft", "16"}, {"croptop", "8"}, {"cropbottom", "8"}, {"s", "640x360"}, {"vf", "null"}},
       {"buffer", "crop", "scale", "null", "buffersink"},
       {{1, "x", "16"}, {1, "y", "8"}, {1, "w", "1264"}, {1, "h", "704"}, {2, "w", "640"}, {2, "h", "360"}},
       640,
       360,
       "flags=0x4"},
      {"chain scales", {{"vf", "scale=320:240"}}, {"buffer", "scale", "buffersink"}, {}, 320, 240, "flags=0x4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Renew();
    Input(Hd());
    Options(c.Options);
    Output(String("graph_") + c.Name + ".avi");
    TTranscodeRun run = Run();
    engine->SetUpTranscode(run);

    ASSERT_EQ(Engine().Fgraph.size(), 1u);
    const TAVInputStream& ist = *run.ist_table[0];
    const TAVOutputStream& ost = *run.ost_table[0];
    ASSERT_NE(ist.input_video_filter, nullptr);
    EXPECT_EQ(ist.input_video_filter->graph, Engine().Fgraph[0]);
    const std::vector<AVFilterContext*> chain = Chain(ist.input_video_filter);
    EXPECT_EQ(Names(chain), c.Chain);
    EXPECT_EQ(chain.back(), ist.out_video_filter);
    for (const auto& [index, option, value] : c.Args) {
      if (index < static_cast<int>(chain.size())) {
        EXPECT_EQ(Option(chain[index], option), value) << chain[index]->filter->name << " " << option;
      }
    }
    EXPECT_STREQ(Engine().Fgraph[0]->scale_sws_opts, c.SwsOpts);
    EXPECT_EQ(ff::av_buffersink_get_format(ist.out_video_filter), ost.enc()->pix_fmt);
    EXPECT_EQ(ost.enc()->width, c.Width);
    EXPECT_EQ(ost.enc()->height, c.Height);
    EXPECT_EQ(ost.st->codecpar->width, c.Width);  // the encoder opened at that size
    EXPECT_EQ(ost.st->codecpar->height, c.Height);
    EndRun(run);
  }
}

TEST_F(FilterGraphTest, PicturesLeaveWithTheirTimeInMicroseconds) {
  Input(Hd());
  Options({{"an", "1"}, {"s", "320x180"}, {"vf", "setpts=PTS+0.5/TB"}});
  Output("pull.avi");
  TTranscodeRun run = Run();
  engine->SetUpTranscode(run);
  TAVInputStream& ist = *run.ist_table[0];
  const AVCodecContext* dec = ist.dec();

  EXPECT_FALSE(Engine().GetFilteredVideoPicture(ist));  // nothing fed yet
  TOwned<AVFrame> frame(ff::av_frame_alloc());
  ASSERT_NE(frame, nullptr);
  frame->format = dec->pix_fmt;
  frame->width = dec->width;
  frame->height = dec->height;
  ASSERT_GE(ff::av_frame_get_buffer(frame.get(), 0), 0);
  for (const std::int64_t pts : {40000, 80000}) {
    frame->pts = pts;
    ASSERT_GE(ff::av_buffersrc_add_frame_flags(ist.input_video_filter, frame.get(),
                                               AV_BUFFERSRC_FLAG_KEEP_REF),
              0);
    ASSERT_TRUE(Engine().GetFilteredVideoPicture(ist));
    EXPECT_EQ(ist.pts, pts + 500000);
    EXPECT_EQ(ist.picref->width, 320);
    EXPECT_EQ(ist.picref->height, 180);
    EXPECT_EQ(ist.picref->format, run.ost_table[0]->enc()->pix_fmt);
    ff::av_frame_unref(ist.picref);
    EXPECT_FALSE(Engine().GetFilteredVideoPicture(ist));  // one picture per picture fed
  }
  ASSERT_GE(ff::av_buffersrc_add_frame_flags(ist.input_video_filter, nullptr, 0), 0);
  EXPECT_FALSE(Engine().GetFilteredVideoPicture(ist));
  EndRun(run);
}

TEST_F(FilterGraphTest, ABadChainFailsTheRunWithErrorOpeningFilters) {
  for (const char* chain : {"nosuchfilter", "vflip,,[", "scale=w=oops"}) {
    SCOPED_TRACE(chain);
    Renew();
    Input(Hd());
    Options({{"vf", chain}});
    Output("bad.avi");
    EXPECT_FALSE(ConvertInline());
    EXPECT_EQ(engine->FatalMessage(), "Error opening filters!");
    EXPECT_EQ(engine->LastErrMsg(), "Error opening filters!");
    EXPECT_TRUE(Engine().Fgraph.empty());  // the partly built graph is gone with the run
  }
}

// The graph's ends live on the input stream, so one stream feeds one filtered output.
TEST_F(FilterGraphTest, TwoFilteredOutputsOfOneStreamAreRefused) {
  Input(Hd());
  Options({{"vf", "vflip"}});
  Output("first.avi");
  Options({{"vf", "hflip"}});
  Output("second.avi");
  EXPECT_FALSE(ConvertInline());
  EXPECT_EQ(engine->FatalMessage(), "Error opening filters!");
  EXPECT_EQ(log.Count("Input stream #0.0 feeds more than one filtered video output"), 1);
}

TEST_F(FilterGraphTest, JoinModeBuildsOneGraphPerInputAndCleanUpFreesThem) {
  Input(Hd());
  Input(Hd());
  Options({{"vf", "vflip"}});
  Output("joined.avi", true);
  ASSERT_TRUE(engine->FJoinMode);
  TTranscodeRun run = Run();
  engine->SetUpTranscode(run);

  ASSERT_EQ(Engine().Fgraph.size(), 2u);
  const TAVInputStream& first = *run.ist_table[0];
  const TAVInputStream& second = *run.ist_table[2];
  ASSERT_NE(first.input_video_filter, nullptr);
  ASSERT_NE(second.input_video_filter, nullptr);
  EXPECT_EQ(first.input_video_filter->graph, Engine().Fgraph[0]);
  EXPECT_EQ(second.input_video_filter->graph, Engine().Fgraph[1]);
  EXPECT_EQ(Names(Chain(second.input_video_filter)),
            (std::vector<String>{"buffer", "vflip", "buffersink"}));
  EndRun(run);
  Engine().CleanUp();
  EXPECT_TRUE(Engine().Fgraph.empty());
}

// Whole conversions: these need the encoding of pictures.

TEST_F(FilterGraphTest, ConversionFlipsAndResizesThePicture) {
  const String source = WriteTopBrightVideo(dir.Path("topbright.avi"), 320, 240, 10);
  Input(source);
  Options({{"s", "160x120"}, {"vf", "vflip"}});
  const String output = Output("flipped.avi");
  ASSERT_TRUE(ConvertInline()) << engine->FatalMessage();

  const auto streams = ReadStreams(output);
  ASSERT_EQ(streams.size(), 1u);
  EXPECT_EQ(streams[0].Packets, 10);
  TAVProbe probe(nullptr);
  ASSERT_TRUE(probe.LoadFile(output)) << probe.LastErrMsg();
  ASSERT_TRUE(probe.Decode()) << probe.LastErrMsg();
  const TFrameInfo& info = probe.FrameInfo();
  ASSERT_EQ(info.Width, 160);
  ASSERT_EQ(info.Height, 120);
  const auto luma = [&](int y) { return info.Picture.data[0][y * info.Picture.linesize[0] + 80]; };
  EXPECT_LT(luma(20), 64);    // the dark half is on top now
  EXPECT_GT(luma(100), 192);  // and the bright half below
}

// A filter that holds every picture until its input ends: the end of the input drains the graph.
TEST_F(FilterGraphTest, PicturesHeldByTheChainReachTheOutputAtTheEnd) {
  const String source = testmedia::WriteFrameNumberVideo(dir.Path(), {.Frames = 20, .Gop = 5});
  Input(source);
  Options({{"vf", "reverse"}});
  const String output = Output("reversed.avi");
  ASSERT_TRUE(ConvertInline()) << engine->FatalMessage();

  const auto streams = ReadStreams(output);
  ASSERT_EQ(streams.size(), 1u);
  EXPECT_EQ(streams[0].Packets, 20);
  TAVProbe probe(nullptr);
  ASSERT_TRUE(probe.LoadFile(output)) << probe.LastErrMsg();
  for (int n = 19; n >= 0; --n) {
    ASSERT_TRUE(probe.Decode()) << probe.LastErrMsg();
    const TFrameInfo& info = probe.FrameInfo();
    EXPECT_EQ(testmedia::ReadFrameNumber(
                  [&](int x, int y) { return info.Picture.data[0][y * info.Picture.linesize[0] + x]; },
                  info.Width, info.Height),
              n);
  }
}

}  // namespace
}  // namespace media::testing
