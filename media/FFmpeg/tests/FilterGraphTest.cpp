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
#include "media/tests/MediaOutput.h"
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


// An mpeg4 AVI of `frames` pictures whose upper half is bright and lower half dark.
String WriteTopBrightVideo(const String& path, int width, int height, int frames) {
  testmedia::TMediaOutput out("Top-bright video", path, "avi");
  const AVCodec* codec = testmedia::FindEncoder("Top-bright video", "mpeg4");
  AVCodecContext* c = out.NewEncoder(codec);
  c->width = width;
  c->height = height;
  c->time_base = {1, 25};
  c->framerate = {25, 1};
  c->pix_fmt = AV_PIX_FMT_YUV420P;
  c->flags |= AV_CODEC_FLAG_QSCALE;
  c->global_quality = FF_QP2LAMBDA * 2;
  AVStream* st = out.AddEncoded(c, codec);
  out.Begin();

  TAVFramePtr frame(ff::av_frame_alloc());
  if (!frame) out.Check(AVERROR(ENOMEM), "av_frame_alloc");
  frame->format = c->pix_fmt;
  frame->width = width;
  frame->height = height;
  out.Check(ff::av_frame_get_buffer(frame.get(), 0), "av_frame_get_buffer");
  for (int y = 0; y < height; ++y)
    std::memset(frame->data[0] + y * frame->linesize[0], y < height / 2 ? kBright : kDark, width);
  for (int plane = 1; plane <= 2; ++plane)
    for (int y = 0; y < height / 2; ++y)
      std::memset(frame->data[plane] + y * frame->linesize[plane], 128, width / 2);
  for (int n = 0; n < frames; ++n) {
    frame->pts = n;
    out.Encode(c, st, frame.get());
  }
  out.Encode(c, st, nullptr);
  out.End();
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

class FilterGraphTest : public RunTestFixture<TFilterEngine> {
 protected:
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

    ASSERT_EQ(engine->Fgraph.size(), 1u);
    const TAVInputStream& ist = *run.ist_table[0];
    const TAVOutputStream& ost = *run.ost_table[0];
    ASSERT_NE(ist.input_video_filter, nullptr);
    EXPECT_EQ(ist.input_video_filter->graph, engine->Fgraph[0]);
    const std::vector<AVFilterContext*> chain = Chain(ist.input_video_filter);
    EXPECT_EQ(Names(chain), c.Chain);
    EXPECT_EQ(chain.back(), ist.out_video_filter);
    for (const auto& [index, option, value] : c.Args) {
      if (index < static_cast<int>(chain.size())) {
        EXPECT_EQ(Option(chain[index], option), value) << chain[index]->filter->name << " " << option;
      }
    }
    EXPECT_STREQ(engine->Fgraph[0]->scale_sws_opts, c.SwsOpts);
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

  EXPECT_FALSE(engine->GetFilteredVideoPicture(ist));  // nothing fed yet
  TAVFramePtr frame(ff::av_frame_alloc());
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
    ASSERT_TRUE(engine->GetFilteredVideoPicture(ist));
    EXPECT_EQ(ist.pts, pts + 500000);
    EXPECT_EQ(ist.picref->width, 320);
    EXPECT_EQ(ist.picref->height, 180);
    EXPECT_EQ(ist.picref->format, run.ost_table[0]->enc()->pix_fmt);
    ff::av_frame_unref(ist.picref);
    EXPECT_FALSE(engine->GetFilteredVideoPicture(ist));  // one picture per picture fed
  }
  ASSERT_GE(ff::av_buffersrc_add_frame_flags(ist.input_video_filter, nullptr, 0), 0);
  EXPECT_FALSE(engine->GetFilteredVideoPicture(ist));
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
    EXPECT_TRUE(engine->Fgraph.empty());  // the partly built graph is gone with the run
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

  ASSERT_EQ(engine->Fgraph.size(), 2u);
  const TAVInputStream& first = *run.ist_table[0];
  const TAVInputStream& second = *run.ist_table[2];
  ASSERT_NE(first.input_video_filter, nullptr);
  ASSERT_NE(second.input_video_filter, nullptr);
  EXPECT_EQ(first.input_video_filter->graph, engine->Fgraph[0]);
  EXPECT_EQ(second.input_video_filter->graph, engine->Fgraph[1]);
  EXPECT_EQ(Names(Chain(second.input_video_filter)),
            (std::vector<String>{"buffer", "vflip", "buffersink"}));
  EndRun(run);
  engine->CleanUp();
  EXPECT_TRUE(engine->Fgraph.empty());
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
