// Pixel kernels: both blend variants against hand-worked values, the line kernels' special
// cases, keyed copies, rectangles, and the start-up choice of the blend pair.

#include <gtest/gtest.h>

#include <vector>

#include "skin/core/bsEffects.h"

using namespace skin;

namespace {

struct BlendCase {
  TbsColor Src, Dst, Plain, Packed;
};

// Plain: (S·a + D·(255 − a)) div 256, alpha 255; packed: (D·(256 − a) + S·a) div 256 per byte.
const BlendCase kBlendCases[] = {
    {0x80FFFFFF, 0xFFFFFFFF, 0xFFFEFEFE, 0xBFFFFFFF},
    {0x80FFFFFF, 0xFF000000, 0xFF7F7F7F, 0xBF7F7F7F},
    {0xFFFF0000, 0xFF0000FF, 0xFFFF0000, 0xFFFE0000},
    {0x00123456, 0xFFABCDEF, 0xFFABCDEF, 0xFFABCDEF},
    // a = 64: R 16320/256, G 128·255/256, B 255·191/256 (plain); A (255·192 + 64·64)/256 (packed).
    {0x40FF8000, 0xFF0080FF, 0xFF3F7FBE, 0xCF3F80BF},
};

TEST(bsKernels, BlendPixelVariantsMatchHandWorkedValues) {
  for (const BlendCase& c : kBlendCases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.Src << " over " << c.Dst);
    EXPECT_EQ(BlendPixelPlain(c.Src, c.Dst), c.Plain);
    EXPECT_EQ(BlendPixelPacked(c.Src, c.Dst), c.Packed);
  }
}

TEST(bsKernels, BlendLineSkipsClearAndCopiesOpaqueInBothVariants) {
  const std::vector<TbsColor> src = {0x00FFFFFF, 0xFF102030, 0x80FFFFFF};
  for (auto [line, mixed] : {std::pair{&BlendLinePlain, 0xFF7F7F7Fu}, std::pair{&BlendLinePacked, 0xBF7F7F7Fu}}) {
    std::vector<TbsColor> dst(3, 0xFF000000);
    line(src.data(), dst.data(), 3);
    EXPECT_EQ(dst, (std::vector<TbsColor>{0xFF000000, 0xFF102030, mixed}));
    std::vector<TbsColor> untouched(3, 0xFF000000);
    line(src.data(), untouched.data(), 0);
    line(src.data(), untouched.data(), -4);
    EXPECT_EQ(untouched, std::vector<TbsColor>(3, 0xFF000000));
  }
}

TEST(bsKernels, BlendLineAgreesWithBlendPixelOverLongRuns) {
  // 67 pixels: every alpha class at varied positions, so vectorised bodies and tails both count.
  std::vector<TbsColor> src, dst;
  for (int i = 0; i < 67; ++i) {
    const TbsColor a = i % 5 == 0 ? 0 : (i % 7 == 0 ? 255 : static_cast<TbsColor>(i * 37 % 256));
    src.push_back((a << 24) | (static_cast<TbsColor>(i * 2654435761u) & 0xFFFFFF));
    dst.push_back(static_cast<TbsColor>(i * 40503u * 2654435761u));
  }
  const std::pair<TbsBlendLineProc, TbsBlendPixelProc> variants[] = {{&BlendLinePlain, &BlendPixelPlain},
                                                                     {&BlendLinePacked, &BlendPixelPacked}};
  for (auto [line, pixel] : variants) {
    std::vector<TbsColor> out = dst;
    line(src.data(), out.data(), static_cast<int>(out.size()));
    for (std::size_t i = 0; i < out.size(); ++i) {
      const TbsColor a = src[i] >> 24;
      EXPECT_EQ(out[i], a == 255 ? src[i] : (a == 0 ? dst[i] : pixel(src[i], dst[i]))) << i;
    }
  }
}

TEST(bsKernels, KeyedCopySkipsTheKeyWhateverItsAlpha) {
  const std::vector<TbsColor> src = {0x007F007F, 0xFF7F007F, 0x127F0080};
  std::vector<TbsColor> dst = {1, 2, 3};
  CopyLineKeyed(src.data(), dst.data(), 3);
  EXPECT_EQ(dst, (std::vector<TbsColor>{1, 2, 0xFF7F0080}));
}

TEST(bsKernels, RectangleKernelsAreInclusiveAndRefuseInvertedRectangles) {
  std::vector<TbsColor> bits(4 * 3, 0);
  FillPixelRect(bits.data(), 4, 3, 0xFF0000FF, 1, 0, 2, 1);
  SetRectAlpha(bits.data(), 4, 3, 0x40, 2, 1, 3, 2);
  FillPixelRect(bits.data(), 4, 3, 0xFFFFFFFF, 2, 0, 1, 2);  // right < left
  SetRectAlpha(bits.data(), 4, 3, 0x99, 0, 2, 3, 1);         // bottom < top
  const std::vector<TbsColor> expected = {0, 0xFF0000FF, 0xFF0000FF, 0,  //
                                          0, 0xFF0000FF, 0x400000FF, 0x40000000,
                                          0, 0, 0x40000000, 0x40000000};
  EXPECT_EQ(bits, expected);
  FillPixels(bits.data(), 0, 7);
  SetPixelsAlpha(bits.data(), -1, 7);
  CopyPixels(expected.data(), bits.data(), 0);
  EXPECT_EQ(bits, expected);
}

TEST(bsKernels, ProcessorTestChoosesTheBlendPair) {
  struct Case {
    bool CpuId;
    std::uint32_t Signature, Features;
    bool MMX;
  };
  const Case cases[] = {{false, 0x600, 1u << 23, false},
                        {true, 0x480, 1u << 23, false},  // family 4
                        {true, 0x500, 0, false},
                        {true, 0x500, 1u << 23, true},
                        {true, 0x906EA, 0xBFEBFBFF, true}};
  for (const Case& c : cases) EXPECT_EQ(HasMMXFor(c.CpuId, c.Signature, c.Features), c.MMX);

  EXPECT_EQ(BlendKernelsFor(false).BlendPixel, &BlendPixelPlain);
  EXPECT_EQ(BlendKernelsFor(false).BlendLine, &BlendLinePlain);
  EXPECT_EQ(BlendKernelsFor(true).BlendPixel, &BlendPixelPacked);
  EXPECT_EQ(BlendKernelsFor(true).BlendLine, &BlendLinePacked);
  EXPECT_EQ(BlendPixel, BlendKernelsFor(HasMMX()).BlendPixel);
  EXPECT_EQ(BlendLine, BlendKernelsFor(HasMMX()).BlendLine);
}

}  // namespace
