// Options that check a value before they store it in the pending stream fields.

#include <cmath>

#include "media/FFmpeg/tests/OptionTestSupport.h"
#include "platform/testkit/TestFiles.h"

namespace media::testing {
namespace {

using OptionStreamTest = OptionTestBase;

TEST_F(OptionStreamTest, SizeRateAndAspect) {
  engine->ParseOption("s", "vga");
  EXPECT_EQ(engine->Fframe_width, 640);
  EXPECT_EQ(engine->Fframe_height, 480);
  engine->ParseOption("s", "");  // empty: no change
  EXPECT_EQ(engine->Fframe_width, 640);
  engine->ParseOption("r", "30000/1001");
  EXPECT_EQ(engine->Fframe_rate.num, 30000);
  EXPECT_EQ(engine->Fframe_rate.den, 1001);
  engine->ParseOption("aspect", "16:9");
  EXPECT_FLOAT_EQ(engine->Fframe_aspect_ratio, 1.7777778f);
  engine->ParseOption("aspect", "1.5");
  EXPECT_FLOAT_EQ(engine->Fframe_aspect_ratio, 1.5f);

  const struct {
    const char* Name;
    const char* Value;
    const char* Message;
  } refusals[] = {
      {"s", "12xfoo", "Incorrect frame size"},
      {"r", "fast", "Incorrect frame rate"},
      {"aspect", "0", "Incorrect aspect ratio specification."},
      {"aspect", "4:0", "Incorrect aspect ratio specification."},
      {"aspect", "wide", "Incorrect aspect ratio specification."},
      {"aspect", "-4:3", "Incorrect aspect ratio specification."},
      {"aspect", "-1.5", "Incorrect aspect ratio specification."},
      {"qscale", "0", "qscale must be > 0.0 and <= 255"},
      {"qscale", "256", "qscale must be > 0.0 and <= 255"},
      {"pix_fmt", "nosuch", "Unknown pixel format requested: nosuch"},
      {"pix_fmt", "", "Unknown pixel format requested: "},
  };
  for (const auto& r : refusals) EXPECT_EQ(Refusal(r.Name, r.Value), r.Message) << r.Name << "=" << r.Value;
  EXPECT_EQ(engine->Fframe_width, 640);
  EXPECT_FLOAT_EQ(engine->Fframe_aspect_ratio, 1.5f);
  engine->ParseOption("qscale", "255");
  engine->ParseOption("qscale", "0.5");
  EXPECT_FLOAT_EQ(engine->Fvideo_qscale, 0.5f);
}

TEST_F(OptionStreamTest, CropCutsThePendingFrame) {
  const char* vertical =
      "Vertical crop dimensions are outside the range of the original image.\n"
      "Remember to crop first and scale second.";
  EXPECT_EQ(Refusal("croptop", "8"), vertical);  // nothing pending yet: 0 high
  engine->ParseOption("s", "720x576");
  engine->ParseOption("croptop", "0");
  engine->ParseOption("croptop", "-8");
  EXPECT_EQ(log.Count("CropXXX is deprecated in favor of the crop avfilter"), 0);
  EXPECT_EQ(Refusal("croptop", "576"), vertical);
  engine->ParseOption("cropleft", "8");
  EXPECT_EQ(engine->Fframe_width, 712);
  EXPECT_EQ(engine->Fframe_leftBand, 8);
  engine->ParseOption("croptop", "16");
  engine->ParseOption("croptop", "16");  // cuts again, the band holds the last value
  EXPECT_EQ(engine->Fframe_height, 544);
  EXPECT_EQ(engine->Fframe_topBand, 16);
  EXPECT_EQ(log.Count("CropXXX is deprecated in favor of the crop avfilter", llWarning), 3);
  EXPECT_EQ(Refusal("cropright", "712"),
            "Horizontal crop dimensions are outside the range of the original image.\n"
            "Remember to crop first and scale second.");
}

TEST_F(OptionStreamTest, PixelAndSampleFormats) {
  engine->ParseOption("pix_fmt", "yuv422p");
  EXPECT_EQ(engine->Fframe_pix_fmt, AV_PIX_FMT_YUV422P);
  engine->ParseOption("sample_fmt", "s16");
  EXPECT_EQ(engine->Faudio_sample_fmt, AV_SAMPLE_FMT_S16);
  engine->ParseOption("sample_fmt", "nosuch");  // stored as none, no error
  EXPECT_EQ(engine->Faudio_sample_fmt, AV_SAMPLE_FMT_NONE);

  log.Clear();
  engine->ParseOption("pix_fmt", "list");
  EXPECT_EQ(engine->Fframe_pix_fmt, AV_PIX_FMT_YUV422P);
  int described = 0;
  for (int i = 0; i < AV_PIX_FMT_NB; ++i) described += ff::av_pix_fmt_desc_get(AVPixelFormat(i)) != nullptr;
  const auto lines = log.Lines();
  ASSERT_EQ(static_cast<int>(lines.size()), described + 1);
  EXPECT_EQ(lines[0].Text.rfind("name", 0), 0u);
  EXPECT_EQ(lines[1].Text.rfind("yuv420p", 0), 0u);
  log.Clear();
  engine->ParseOption("sample_fmt", "list");
  EXPECT_EQ(static_cast<int>(log.Lines().size()), AV_SAMPLE_FMT_NB + 1);
}

TEST_F(OptionStreamTest, CodecsCopyAndTags) {
  engine->ParseOption("vcodec", "copy");
  EXPECT_EQ(engine->Fvideo_stream_copy, 1);
  EXPECT_EQ(engine->Fvideo_codec_name, "");
  engine->ParseOption("vcodec", "mpeg4");  // named, and still copied
  EXPECT_EQ(engine->Fvideo_codec_name, "mpeg4");
  EXPECT_EQ(engine->Fvideo_stream_copy, 1);
  engine->ParseOption("acodec", "");
  engine->ParseOption("acodec", "mp2");
  EXPECT_EQ(engine->Faudio_codec_name, "mp2");

  engine->ParseOption("vtag", "XVID");
  EXPECT_EQ(engine->Fvideo_codec_tag, 0x44495658u);
  engine->ParseOption("vtag", "");
  EXPECT_EQ(engine->Fvideo_codec_tag, 0x44495658u);
  for (const auto& [name, message] : {std::pair{"vtag", "video tag parameter must be 4 chars"},
                                      {"atag", "audio tag parameter must be 4 chars"},
                                      {"stag", "subtitle tag parameter must be 4 chars"}}) {
    EXPECT_EQ(testkit::MessageOf<pl::EAssertionFailed>([&] { engine->ParseOption(name, "XVI"); }), message);
  }
  // Four characters, but not four 8-bit ones.
  EXPECT_THROW(engine->ParseOption("atag", "视频视频"), pl::EAssertionFailed);
  EXPECT_EQ(engine->Faudio_codec_tag, 0u);
}

TEST_F(OptionStreamTest, QuantiserMatrices) {
  String text;
  for (int i = 1; i <= 64; ++i) text += (i > 1 ? "," : "") + pl::IntToStr(i + 7);
  engine->ParseOption("intra_matrix", text);
  ASSERT_NE(engine->Fintra_matrix, nullptr);
  EXPECT_EQ(engine->Fintra_matrix[0], 8);
  EXPECT_EQ(engine->Fintra_matrix[63], 71);
  const std::uint16_t* block = engine->Fintra_matrix;

  const String short63 = text.substr(0, text.rfind(','));
  EXPECT_EQ(Refusal("intra_matrix", short63),
            "Syntax error in matrix \"" + short63 + "\" at coeff 62");
  EXPECT_EQ(engine->Fintra_matrix, block);  // the block is reused
  EXPECT_EQ(engine->Fintra_matrix[62], 70);
  // An empty field would put a zero into the encoder's quantiser.
  const String withZero = "8,,9" + text.substr(text.find(',', 3));
  EXPECT_EQ(Refusal("intra_matrix", withZero),
            "Syntax error in matrix \"" + withZero + "\" at coeff 1");
}

TEST_F(OptionStreamTest, BitstreamFilterChains) {
  engine->ParseOption("vbsf", "h264_mp4toannexb");
  engine->ParseOption("vbsf", "h264_mp4toannexb=opts");
  ASSERT_NE(engine->Fvideo_bitstream_filters, nullptr);
  EXPECT_EQ(engine->FPendingBsf[0].Names, "h264_mp4toannexb,h264_mp4toannexb");
  engine->ParseOption("vbsf", "=dump_extra");  // does nothing
  EXPECT_EQ(engine->FPendingBsf[0].Names, "h264_mp4toannexb,h264_mp4toannexb");
  engine->ParseOption("absf", "aac_adtstoasc");
  EXPECT_NE(engine->Faudio_bitstream_filters, nullptr);
  EXPECT_EQ(engine->FPendingBsf[1].Names, "aac_adtstoasc");
  EXPECT_EQ(Refusal("sbsf", " nosuch "), "Unknown bitstream filter nosuch");

  // A chain taken over by a stream: the next filter starts a new chain.
  AVBSFContext* taken = engine->Fvideo_bitstream_filters;
  engine->Fvideo_bitstream_filters = nullptr;
  engine->ParseOption("vbsf", "dump_extra");
  EXPECT_EQ(engine->FPendingBsf[0].Names, "dump_extra");
  ff::av_bsf_free(&taken);
}

}  // namespace
}  // namespace media::testing
