#include "media/FFPlay/DecodeSupport.h"

#include <gtest/gtest.h>

#include <cstring>

#include "media/FFPlay/tests/HarnessLibraries.h"

namespace media {
namespace {

TEST(PaletteToAYUV, StudioRangeValuesAndAlphaKept) {
  struct Row {
    std::uint32_t argb, ayuv;
  };
  const Row rows[] = {
      {0xFFFFFFFF, 0xFFEB8080},  // white 235/128/128
      {0xFF000000, 0xFF108080},  // black 16/128/128
      {0xFFFF0000, 0xFF515AF0},  // red 81/90/240
      {0x80FFFFFF, 0x80EB8080},  // alpha passes unchanged
      {0x00000000, 0x00108080},
      {0xFF0000FF, 0xFF29F06E},  // blue 41/240/110 (U and V keep the sign of the shift)
  };
  for (const Row& row : rows) EXPECT_EQ(PaletteToAYUV(row.argb), row.ayuv) << std::hex << row.argb;
}

TEST(PaletteToAYUV, ConvertsBitmapRectanglesOnly) {
  std::uint32_t palette[2] = {0xFFFFFFFF, 0xFF000000};
  AVSubtitleRect bitmap{};
  bitmap.type = SUBTITLE_BITMAP;
  bitmap.nb_colors = 2;
  bitmap.data[1] = reinterpret_cast<std::uint8_t*>(palette);
  AVSubtitleRect text{};
  text.type = SUBTITLE_ASS;
  AVSubtitleRect* rects[] = {&bitmap, &text};
  AVSubtitle sub{};
  sub.num_rects = 2;
  sub.rects = rects;
  ConvertSubtitlePalette(sub);
  EXPECT_EQ(palette[0], 0xFFEB8080u);
  EXPECT_EQ(palette[1], 0xFF108080u);
}

class DecodeSupportTest : public testing::Test {
 protected:
  void SetUp() override {
    playertest::LoadPlayerLibraries();
    out_ = ff::av_frame_alloc();
  }
  void TearDown() override { ff::av_frame_free(&in_); ff::av_frame_free(&out_); }

  // A picture of one luma value, mid-grey chroma.
  AVFrame* Picture(int width, int height, AVPixelFormat format, int luma) {
    ff::av_frame_free(&in_);
    in_ = ff::av_frame_alloc();
    in_->width = width;
    in_->height = height;
    in_->format = format;
    EXPECT_EQ(ff::av_frame_get_buffer(in_, 0), 0);
    const AVPixFmtDescriptor* d = ff::av_pix_fmt_desc_get(format);
    for (int p = 0; p < 3; ++p) {
      const int h = p == 0 ? height : AV_CEIL_RSHIFT(height, d->log2_chroma_h);
      std::memset(in_->data[p], p == 0 ? luma : 128, static_cast<std::size_t>(in_->linesize[p] * h));
    }
    in_->pts = 7;
    return in_;
  }

  AVFrame* in_ = nullptr;
  AVFrame* out_ = nullptr;
};

TEST_F(DecodeSupportTest, FilterGivesYuv420pOfTheSourceOrTheChain) {
  struct Row {
    const char* filters;
    int width, height;
  };
  for (const Row row : {Row{"", 64, 48}, Row{"crop=32:24:0:0", 32, 24}, Row{"scale=40:30,hflip", 40, 30}}) {
    TPlayerVideoFilter filter;
    ASSERT_EQ(filter.Build(64, 48, AV_PIX_FMT_YUV422P, {1, 1}, {1, 25}, row.filters, 4), 0)
        << row.filters;
    ASSERT_NE(filter.Sink(), nullptr);
    ASSERT_EQ(filter.Push(Picture(64, 48, AV_PIX_FMT_YUV422P, 100)), 0);
    EXPECT_NE(in_->data[0], nullptr) << "the caller keeps its reference";
    ASSERT_EQ(filter.Pull(out_), 0) << row.filters;
    EXPECT_EQ(out_->format, AV_PIX_FMT_YUV420P);
    EXPECT_EQ(out_->width, row.width);
    EXPECT_EQ(out_->height, row.height);
    EXPECT_EQ(out_->pts, 7);
    EXPECT_EQ(out_->data[0][out_->linesize[0] * (row.height / 2) + row.width / 2], 100);
    EXPECT_EQ(filter.Pull(out_), AVERROR(EAGAIN));
    ASSERT_EQ(filter.Push(nullptr), 0);
    EXPECT_EQ(filter.Pull(out_), AVERROR_EOF);
  }
}

TEST_F(DecodeSupportTest, FrameDurationFollowsTheOutputRate) {
  struct Row {
    const char* filters;
    AVRational rate;
    double duration;
  };
  for (const Row row : {Row{"", {25, 1}, 0.04}, Row{"", {0, 1}, 0}, Row{"fps=10", {25, 1}, 0.1},
                        Row{"hflip", {30000, 1001}, 1001.0 / 30000}}) {
    TPlayerVideoFilter filter;
    ASSERT_EQ(filter.Build(64, 48, AV_PIX_FMT_YUV420P, {1, 1}, {1, 25}, row.filters, 4, row.rate), 0);
    EXPECT_DOUBLE_EQ(filter.FrameDuration(), row.duration) << row.filters;
  }
}

TEST_F(DecodeSupportTest, FilterRefusesBadChainsAndSizes) {
  TPlayerVideoFilter filter;
  for (const char* chain : {"nosuchfilter", "crop=9999:9999", "split[a][b]"}) {
    EXPECT_LT(filter.Build(64, 48, AV_PIX_FMT_YUV420P, {0, 1}, {1, 25}, chain, 4), 0) << chain;
    EXPECT_FALSE(filter.Built());
    EXPECT_EQ(filter.Sink(), nullptr);
  }
  EXPECT_LT(filter.Build(0, 48, AV_PIX_FMT_YUV420P, {0, 1}, {1, 25}, "", 4), 0);
  EXPECT_LT(filter.Build(64, 48, AV_PIX_FMT_NONE, {0, 1}, {1, 25}, "", 4), 0);
  EXPECT_LT(filter.Push(Picture(64, 48, AV_PIX_FMT_YUV420P, 1)), 0);
  EXPECT_LT(filter.Pull(out_), 0);
}

// Planar float audio of `channels` channels, every sample `value`.
AVFrame* FloatAudio(int channels, int samples, float value) {
  AVFrame* f = ff::av_frame_alloc();
  f->format = AV_SAMPLE_FMT_FLTP;
  f->sample_rate = 48000;
  f->nb_samples = samples;
  ff::av_channel_layout_default(&f->ch_layout, channels);
  if (ff::av_frame_get_buffer(f, 0) < 0) return f;
  for (int ch = 0; ch < channels; ++ch)
    for (int i = 0; i < samples; ++i) reinterpret_cast<float*>(f->extended_data[ch])[i] = value;
  return f;
}

TEST_F(DecodeSupportTest, AudioBecomesS16WithRoomForTheResync) {
  struct Row {
    int channels, samples, outChannels;
  };
  for (const Row row : {Row{1, 1152, 1}, Row{2, 1024, 2}, Row{6, 4096, 2}, Row{2, 96000, 2}}) {
    TAudioS16Converter conv;
    AVFrame* f = FloatAudio(row.channels, row.samples, 0.5f);
    const int bytes = conv.Convert(*f, 48000, TAudioS16Converter::OutputChannels(row.channels));
    EXPECT_EQ(bytes, row.samples * 2 * row.outChannels) << row.channels;
    // The lengthened frame (+10 %, plus one sample frame) still fits.
    EXPECT_GE(conv.Capacity(), (row.samples * 11 / 10 + 1) * 2 * row.outChannels);
    if (row.channels <= 2) {
      const auto* s = reinterpret_cast<const std::int16_t*>(conv.Data());
      EXPECT_NEAR(s[0], 16384, 1);
      EXPECT_NEAR(s[bytes / 2 - 1], 16384, 1);
    }
    ff::av_frame_free(&f);
  }
}

TEST_F(DecodeSupportTest, AudioFollowsFormatChangesAndRefusesBadFrames) {
  TAudioS16Converter conv;
  AVFrame* f = FloatAudio(2, 100, -0.25f);
  ASSERT_EQ(conv.Convert(*f, 48000, 2), 400);
  AVFrame* s16 = ff::av_frame_alloc();
  s16->format = AV_SAMPLE_FMT_S16;
  s16->sample_rate = 22050;
  s16->nb_samples = 10;
  ff::av_channel_layout_default(&s16->ch_layout, 1);
  ASSERT_EQ(ff::av_frame_get_buffer(s16, 0), 0);
  for (int i = 0; i < 10; ++i) reinterpret_cast<std::int16_t*>(s16->data[0])[i] = static_cast<std::int16_t>(i * 100);
  ASSERT_EQ(conv.Convert(*s16, 22050, 1), 20);
  EXPECT_EQ(reinterpret_cast<const std::int16_t*>(conv.Data())[9], 900);

  // A different output rate makes a resampler (which may hold some samples back at first).
  const int doubled = conv.Convert(*s16, 44100, 1);
  EXPECT_GE(doubled, 0);
  EXPECT_LE(doubled, 40);
  EXPECT_GE(conv.Capacity(), TAudioS16Converter::BufferBytes(doubled / 2, 1));

  s16->sample_rate = 0;
  EXPECT_LT(conv.Prepare(*s16, 22050, 1), 0);
  EXPECT_LT(conv.Convert(*s16, 22050, 1), 0);
  s16->sample_rate = 22050;
  EXPECT_LT(conv.Convert(*s16, 0, 1), 0);
  ff::av_frame_free(&s16);
  ff::av_frame_free(&f);
}

}  // namespace
}  // namespace media
