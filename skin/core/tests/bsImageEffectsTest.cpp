// Image effects: the TbsEffectBmp effects, the colour and reflection effects of TbsBitmap, the
// glow blur and alpha from a mask.

#include <gtest/gtest.h>

#include <vector>

#include "skin/core/bsEffects.h"

using namespace pl;
using namespace skin;

namespace {

void SetRgb(TbsEffectBmp& b, int x, int y, int r, int g, int bl) {
  BYTE* p = b.PixelPtr(x, y);
  p[0] = static_cast<BYTE>(bl);
  p[1] = static_cast<BYTE>(g);
  p[2] = static_cast<BYTE>(r);
}

std::vector<int> Bytes(const TbsEffectBmp& b) {
  std::vector<int> out;
  for (int y = 0; y < b.Height(); ++y)
    for (int i = 0; i < 3 * b.Width(); ++i) out.push_back(b.ScanLine(y)[i]);
  return out;
}

std::vector<int> Blues(const TbsEffectBmp& b) {
  std::vector<int> out;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) out.push_back(b.PixelPtr(x, y)[0]);
  return out;
}

// A w × h bitmap whose pixel i (reading order) has blue i + 1.
std::unique_ptr<TbsEffectBmp> Numbered(int w, int h) {
  auto b = std::make_unique<TbsEffectBmp>(w, h);
  for (int i = 0; i < w * h; ++i) b->PixelPtr(i % w, i / w)[0] = static_cast<BYTE>(i + 1);
  return b;
}

TEST(bsImageEffects, TonalEffectsByteTables) {
  TbsEffectBmp b(3, 1);
  SetRgb(b, 0, 0, 0, 255, 100);
  SetRgb(b, 1, 0, 1, 2, 3);
  SetRgb(b, 2, 0, 200, 100, 0);
  auto copy = TbsEffectBmp::CreateCopy(b);

  copy->ChangeBrightness(0.5);
  EXPECT_EQ(copy->PixelPtr(0, 0)[2], 128);
  EXPECT_EQ(copy->PixelPtr(0, 0)[1], 255);
  EXPECT_EQ(copy->PixelPtr(0, 0)[0], 178);  // 50 + 127.5 → 178 (ties to even)

  copy = TbsEffectBmp::CreateCopy(b);
  copy->ChangeDarkness(0);
  EXPECT_EQ(Bytes(*copy), Bytes(b));
  copy->ChangeDarkness(1);
  EXPECT_EQ(Bytes(*copy), std::vector<int>(9, 0));

  copy = TbsEffectBmp::CreateCopy(b);
  copy->GrayScale();
  EXPECT_EQ(copy->PixelPtr(2, 0)[0], 119);
  EXPECT_EQ(copy->PixelPtr(2, 0)[2], 119);

  copy = TbsEffectBmp::CreateCopy(b);
  copy->Invert();
  EXPECT_EQ(copy->PixelPtr(1, 0)[0], 252);

  copy = TbsEffectBmp::CreateCopy(b);
  ApplyInActiveEffect(*copy, ieDarkness);
  auto expected = TbsEffectBmp::CreateCopy(b);
  expected->ChangeDarkness(0.3);
  EXPECT_EQ(Bytes(*copy), Bytes(*expected));
}

TEST(bsImageEffects, SplitBlurSamplesAndStaysInsideSmallImages) {
  // Pixel (2, 2) of a 3 × 3 image takes all four samples from (1, 1), as changed before it.
  auto b = Numbered(3, 3);
  b->SplitBlur(1);
  EXPECT_EQ(b->PixelPtr(2, 2)[0], b->PixelPtr(1, 1)[0]);
  // Pixel (0, 0): rows 0 and 1, columns 0 and 1 of the original: (1 + 4 + 2 + 5) div 4.
  EXPECT_EQ(b->PixelPtr(0, 0)[0], 3);

  // One pixel high or wide, and amounts as large as the image: no sample leaves the image.
  for (auto [w, h, amount] : {std::tuple{5, 1, 1}, {1, 5, 1}, {1, 1, 1}, {4, 4, 9}}) {
    auto small = Numbered(w, h);
    small->SplitBlur(amount);
    auto mask = std::make_unique<TbsEffectBmp>(w, h);
    small->MaskBlur(*mask, amount);
    small->MaskAntialiasing(*mask, amount);
  }
  auto same = Numbered(3, 3);
  same->SplitBlur(0);
  EXPECT_EQ(Blues(*same), Blues(*Numbered(3, 3)));
}

TEST(bsImageEffects, MosaicRotationsFlipsAndResize) {
  auto m = Numbered(3, 3);
  m->Mosaic(2);
  EXPECT_EQ(Blues(*m), (std::vector<int>{1, 1, 3, 1, 1, 3, 7, 7, 9}));
  auto unchanged = Numbered(3, 3);
  unchanged->Mosaic(1);
  EXPECT_EQ(Blues(*unchanged), Blues(*Numbered(3, 3)));

  auto ab = Numbered(2, 1);  // A = 1, B = 2
  TbsEffectBmp ccw(1, 2), cw(1, 2), wrong(2, 2);
  ab->Rotate90_1(ccw);
  ab->Rotate90_2(cw);
  ab->Rotate90_1(wrong);
  EXPECT_EQ(Blues(ccw), (std::vector<int>{2, 1}));
  EXPECT_EQ(Blues(cw), (std::vector<int>{1, 2}));
  EXPECT_EQ(Blues(wrong), std::vector<int>(4, 0));

  auto tall = Numbered(1, 3);
  TbsEffectBmp flipped(1, 3);
  tall->FlipVert(flipped);
  EXPECT_EQ(Blues(flipped), (std::vector<int>{3, 2, 1}));

  // 2 × 1 into 4 × 1: kx = 1.5, blocks of 3 columns at 0 and 2 (the second cut by the edge).
  TbsEffectBmp wide(4, 1);
  ab->Resize(wide);
  EXPECT_EQ(Blues(wide), (std::vector<int>{1, 1, 2, 2}));
}

TEST(bsImageEffects, NoiseWaveAndMasks) {
  auto grey = std::make_unique<TbsEffectBmp>(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) SetRgb(*grey, x, y, 100, 100, 100);
  auto mono = TbsEffectBmp::CreateCopy(*grey);
  RandSeed(7);
  mono->AddMonoNoise(50);
  bool changed = false;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const BYTE* p = mono->PixelPtr(x, y);
      EXPECT_TRUE(p[0] == p[1] && p[1] == p[2]) << "one draw for all three bytes";
      EXPECT_GE(p[0], 75);
      EXPECT_LE(p[0], 124);
      changed |= p[0] != 100;
    }
  EXPECT_TRUE(changed);
  auto none = TbsEffectBmp::CreateCopy(*grey);
  none->AddColorNoise(0);
  none->AddMonoNoise(-5);
  none->Wave(0, 3, 5);
  none->Wave(3, 0, 5);
  EXPECT_EQ(Bytes(*none), Bytes(*grey));

  // Wave displaces by sines and keeps samples inside.
  auto waved = Numbered(8, 8);
  waved->Wave(1, 1, 100);
  for (int v : Blues(*waved)) EXPECT_TRUE(v >= 1 && v <= 64);

  // Masks: white mask pixels are never worked on.
  auto image = Numbered(4, 4);
  TbsEffectBmp mask(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 2; ++x) SetRgb(mask, x, y, 255, 255, 255);
  image->MaskBlur(mask, 1);
  EXPECT_EQ(image->PixelPtr(0, 0)[0], 1);
  EXPECT_EQ(image->PixelPtr(1, 3)[0], 14);
  EXPECT_NE(image->PixelPtr(3, 3)[0], 16);

  auto tinted = Numbered(4, 4);
  tinted->MaskFillColor(mask, clRed, 0.5);
  EXPECT_EQ(tinted->PixelPtr(0, 0)[2], 0);
  EXPECT_EQ(tinted->PixelPtr(2, 0)[2], 128);
  EXPECT_EQ(tinted->PixelPtr(2, 0)[0], 2);  // (3 × 0.5) → 2 (ties to even)

  TbsEffectBmp narrowMask(3, 4);
  auto kept = Numbered(4, 4);
  kept->MaskFillColor(narrowMask, clRed, 1);
  EXPECT_EQ(Blues(*kept), Blues(*Numbered(4, 4)));

  // Antialiasing works only where a sample position of the mask is white: beside the white
  // columns 0..1 of an 8 × 8 mask; blue = x² + 3y².
  auto aa = std::make_unique<TbsEffectBmp>(8, 8);
  TbsEffectBmp wideMask(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      aa->PixelPtr(x, y)[0] = static_cast<BYTE>(x * x + 3 * y * y);
      if (x < 2) SetRgb(wideMask, x, y, 255, 255, 255);
    }
  aa->MaskAntialiasing(wideMask, 1);
  EXPECT_EQ(aa->PixelPtr(2, 3)[0], (13 + 49 + 21 + 57) / 4);
  EXPECT_EQ(aa->PixelPtr(5, 3)[0], 25 + 27) << "no white sample: unchanged";
  EXPECT_EQ(aa->PixelPtr(1, 3)[0], 1 + 27) << "white mask pixel: unchanged";
}

TEST(bsImageEffects, SkinBitmapColourEffects) {
  TbsBitmap b;
  b.SetSize(2, 1);
  b.SetPixel(0, 0, 0xFFF5F5F5);
  b.SetPixel(1, 0, 0x00F5F5F5);
  b.ChangeBitmapBrightness(10);
  EXPECT_EQ(b.GetPixel(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(b.GetPixel(1, 0), 0x00F5F5F5u);
  b.ChangeBitmapBrightness(-300);
  EXPECT_EQ(b.GetPixel(0, 0), 0xFF000000u);

  struct Case {
    void (TbsBitmap::*Effect)(int);
    int Argument;
    TbsColor Before, After;
  };
  const Case cases[] = {
      {&TbsBitmap::SetBitmapHue, 85, 0x80FF0000, 0x8000FF00},   // hue 1/3: green
      {&TbsBitmap::SetBitmapHue, 999, 0xFFFF0000, 0xFFFF0000},  // limited to 255: red again
      {&TbsBitmap::ChangeBitmapHue, 85, 0xFFFF0000, 0xFF00FF00},
      {&TbsBitmap::ChangeBitmapSat, 1, 0xFFFF0000, 0xFF807F7F},  // s 256 wraps to 1, not 255
      {&TbsBitmap::ChangeBitmapSat, -255, 0xFFFF0000, 0xFF808080},  // s 0: grey, L 0.5 → 128
      {&TbsBitmap::ChangeBitmapSat, 5, 0xFF808080, 0xFF827E7E},     // L > 0.5: m2 = L + S − L·S
      {&TbsBitmap::SetBitmapHue, 85, 0x00FF0000, 0x00FF0000},  // alpha 0 untouched
  };
  for (const Case& c : cases) {
    TbsBitmap one;
    one.SetSize(1, 1);
    one.SetPixel(0, 0, c.Before);
    (one.*c.Effect)(c.Argument);
    EXPECT_EQ(one.GetPixel(0, 0), c.After) << std::hex << c.Before << " " << std::dec << c.Argument;
  }
}

TEST(bsImageEffects, ReflectionsFlipAndRampAlpha) {
  struct Case {
    void (TbsBitmap::*Reflect)();
    std::vector<int> Alphas;
  };
  // f = 1, 0.5, 0, −0.5 from the top.
  const Case cases[] = {{&TbsBitmap::Reflection, {85, 42, 0, 0}},
                        {&TbsBitmap::Reflection2, {63, 32, 0, 0}},
                        {&TbsBitmap::Reflection3, {127, 64, 0, 0}}};
  for (const Case& c : cases) {
    TbsBitmap b;
    b.SetSize(1, 4);
    for (int y = 0; y < 4; ++y) b.SetPixel(0, y, 0xFF000000u | static_cast<TbsColor>(y + 1));
    (b.*c.Reflect)();
    std::vector<int> alphas;
    for (int y = 0; y < 4; ++y) {
      alphas.push_back(static_cast<int>(b.GetPixel(0, y) >> 24));
      EXPECT_EQ(b.GetPixel(0, y) & 0xFFFFFF, static_cast<TbsColor>(4 - y)) << "flipped, colours kept";
    }
    EXPECT_EQ(alphas, c.Alphas);
  }
  TbsBitmap empty;
  empty.Reflection();
}

TEST(bsImageEffects, BlurOfASinglePixel) {
  TbsBitmap b;
  b.SetSize(5, 5);
  b.Clear(0x00000000);
  b.SetPixel(2, 2, 0x00FFFFFF);
  BlurBitmap(b, 1);
  const int expected[5][5] = {{0, 0, 0, 0, 0}, {0, 15, 31, 15, 0}, {0, 31, 63, 31, 0}, {0, 15, 31, 15, 0}, {0, 0, 0, 0, 0}};
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) {
      const TbsColor p = b.GetPixel(x, y);
      EXPECT_EQ(p >> 24, 255u);
      EXPECT_EQ(static_cast<int>(p & 0xFF), expected[y][x]) << x << "," << y;
      EXPECT_EQ((p >> 8) & 0xFF, p & 0xFF);
      EXPECT_EQ((p >> 16) & 0xFF, p & 0xFF);
    }

  // Edges take the nearest pixel: a flat image stays flat at any radius.
  for (int radius : {1, 3, 12}) {
    TbsBitmap flat;
    flat.SetSize(4, 3);
    flat.Clear(0x10C86432);
    BlurBitmap(flat, radius);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x) EXPECT_EQ(flat.GetPixel(x, y), 0xFFC86432u) << radius;
  }
  TbsBitmap keep;
  keep.SetSize(1, 1);
  keep.Clear(0x12345678);
  BlurBitmap(keep, 0);
  BlurBitmap(keep, -2);
  EXPECT_EQ(keep.GetPixel(0, 0), 0x12345678u);
}

TEST(bsImageEffects, AlphaFromMask) {
  TbsBitmap image, mask;
  image.SetSize(2, 1);
  image.Clear(0xFFFF8040);
  mask.SetSize(3, 2);
  mask.Clear(0xFFFFFFFF);
  mask.SetPixel(0, 0, 0x000A141F);  // (10, 20, 31)
  SetAlphaFromMask(image, mask);
  EXPECT_EQ(image.GetPixel(0, 0), 0x14FF8040u);
  EXPECT_EQ(image.GetPixel(1, 0), 0xFFFF8040u);

  SetAlphaFromMaskChecked(image, mask);
  EXPECT_EQ(image.GetPixel(0, 0), 0x14140A05u);  // 20 × (255, 128, 64) / 255, rounded

  TbsBitmap small;
  small.SetSize(1, 1);
  image.Clear(0xFFFFFFFF);
  SetAlphaFromMask(image, small);  // smaller mask: nothing
  EXPECT_EQ(image.GetPixel(1, 0), 0xFFFFFFFFu);
}

}  // namespace
