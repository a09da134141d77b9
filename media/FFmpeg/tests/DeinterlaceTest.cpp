// The deinterlacer: the formats and sizes it takes, what it does to alternating lines, smooth
// pictures and the picture's edges.
#include "media/FFmpeg/impl/Deinterlace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "media/FFmpeg/tests/HookTestSupport.h"

namespace media::testing {
namespace {

class DeinterlaceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(FFLoader().Load(kQueueLibraries)) << FFLoader().LastErrMsg();
  }
  // An output picture of the source's format and size, filled with 77 (never a result here).
  static TAVFramePtr Target(const AVFrame& src) {
    return MakePicture(static_cast<AVPixelFormat>(src.format), src.width, src.height,
                       [](int, int, int) { return 77; });
  }
  static int Run(const AVFrame& dst, const AVFrame& src) {
    return Deinterlace(PictureOf(dst), PictureOf(src), static_cast<AVPixelFormat>(src.format),
                       src.width, src.height);
  }
};

TEST_F(DeinterlaceTest, AlternatingLinesBecomeUniformInEveryPlane) {
  for (AVPixelFormat fmt : {AV_PIX_FMT_GRAY8, AV_PIX_FMT_YUV420P, AV_PIX_FMT_YUV422P,
                            AV_PIX_FMT_YUV444P, AV_PIX_FMT_YUV410P, AV_PIX_FMT_YUVJ420P,
                            AV_PIX_FMT_YUVA420P}) {
    SCOPED_TRACE(ff::av_get_pix_fmt_name(fmt));
    // Even lines white, odd lines black, in every plane.
    auto src = MakePicture(fmt, 32, 16, [](int, int, int y) { return y % 2 ? 0 : 255; });
    auto dst = Target(*src);
    const auto before = PictureBytes(*src);
    ASSERT_EQ(Run(*dst, *src), 0);
    EXPECT_EQ(PictureBytes(*src), before) << "the source stays";
    // Every line but the second and the last, whose taps beyond the edges repeat edge lines.
    for (int p = 0; p < 4; ++p) {
      const auto [bytes, rows] = PlaneSize(fmt, 32, 16, p);
      for (int y = 0; y < rows; ++y) {
        if (y == 1 || y == rows - 1) continue;
        const std::uint8_t* line = dst->data[p] + y * dst->linesize[p];
        EXPECT_TRUE(std::all_of(line, line + bytes, [](std::uint8_t v) { return v == 255; }))
            << "plane " << p << " line " << y;
      }
    }
  }
}

TEST_F(DeinterlaceTest, KeepsTheTopFieldAndFiltersTheBottomFieldWithinRange) {
  // One column per case; rows 0..7 of the source, rows 0..7 expected. Lines beyond the edges
  // repeat the edge lines; results are clamped.
  const struct {
    const char* Name;
    std::vector<int> Rows, Expected;
  } cases[] = {
      {"constant stays", {90, 90, 90, 90, 90, 90, 90, 90}, {90, 90, 90, 90, 90, 90, 90, 90}},
      {"ramp", {0, 10, 20, 30, 40, 50, 60, 70}, {0, 9, 20, 30, 40, 50, 60, 68}},
      {"edges repeat", {100, 0, 100, 0, 100, 0, 100, 0}, {100, 88, 100, 100, 100, 100, 100, 50}},
      {"clamped above", {0, 0, 255, 255, 255, 0, 0, 0}, {0, 96, 255, 255, 255, 96, 0, 0}},
      {"clamped below", {255, 255, 0, 0, 0, 255, 255, 255}, {255, 159, 0, 0, 0, 159, 255, 255}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto src = MakePicture(AV_PIX_FMT_GRAY8, 4, 8,
                           [&](int, int, int y) { return static_cast<std::uint8_t>(c.Rows[y]); });
    auto dst = Target(*src);
    ASSERT_EQ(Run(*dst, *src), 0);
    std::vector<int> column;
    for (int y = 0; y < 8; ++y) column.push_back(dst->data[0][y * dst->linesize[0] + 2]);
    EXPECT_EQ(column, c.Expected);
  }
}

TEST_F(DeinterlaceTest, RefusesOtherFormatsAndSizesAndWritesNothing) {
  const struct {
    AVPixelFormat Format;
    int Width, Height;
  } cases[] = {
      {AV_PIX_FMT_YUV420P, 34, 16},    {AV_PIX_FMT_YUV420P, 32, 18},
      {AV_PIX_FMT_YUV420P, 33, 17},    {AV_PIX_FMT_RGB24, 32, 16},
      {AV_PIX_FMT_BGR24, 32, 16},      {AV_PIX_FMT_NV12, 32, 16},
      {AV_PIX_FMT_YUYV422, 32, 16},    {AV_PIX_FMT_YUV420P10LE, 32, 16},
      {AV_PIX_FMT_PAL8, 32, 16},       {AV_PIX_FMT_GBRP, 32, 16},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << ff::av_get_pix_fmt_name(c.Format) << " " << c.Width
                                      << "x" << c.Height);
    auto src = MakePicture(c.Format, c.Width, c.Height, [](int, int, int y) { return y % 2 ? 0 : 255; });
    auto dst = Target(*src);
    const auto untouched = PictureBytes(*dst);
    EXPECT_LT(Run(*dst, *src), 0);
    EXPECT_EQ(PictureBytes(*dst), untouched);
  }
}

}  // namespace
}  // namespace media::testing
