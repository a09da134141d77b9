// TbsEffectBmp: construction, row layout, drawing, CopyRect and the morph family (midpoints,
// ties to even, band limits, slides and push, factors out of range, mismatched sizes).

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "skin/core/bsEffects.h"

using namespace pl;
using namespace skin;

namespace {

// A w × h bitmap whose every byte is Value.
std::unique_ptr<TbsEffectBmp> Flat(int w, int h, int Value) {
  auto b = std::make_unique<TbsEffectBmp>(w, h);
  for (int y = 0; y < h; ++y)
    for (int i = 0; i < 3 * w; ++i) b->ScanLine(y)[i] = static_cast<BYTE>(Value);
  return b;
}

// A w × h bitmap whose pixel (x, y) has blue x, green y, red 100 + x.
std::unique_ptr<TbsEffectBmp> Ramp(int w, int h) {
  auto b = std::make_unique<TbsEffectBmp>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      BYTE* p = b->PixelPtr(x, y);
      p[0] = static_cast<BYTE>(x);
      p[1] = static_cast<BYTE>(y);
      p[2] = static_cast<BYTE>(100 + x);
    }
  return b;
}

std::vector<int> BlueRow(const TbsEffectBmp& b, int y) {
  std::vector<int> out;
  for (int x = 0; x < b.Width(); ++x) out.push_back(b.PixelPtr(x, y)[0]);
  return out;
}

TEST(bsEffectBmp, RowsArePaddedAndEmptySizesAreHarmless) {
  TbsEffectBmp b(5, 3);
  EXPECT_EQ(b.Stride(), 16);
  EXPECT_EQ(b.Size(), 48);
  EXPECT_EQ(b.ScanLine(2) - b.Bits(), 32);
  EXPECT_EQ(b.PixelPtr(4, 1)[2], 0) << "pixels start zero";

  for (auto [w, h] : {std::pair{0, 5}, {5, 0}, {-3, 4}}) {
    TbsEffectBmp e(w, h);
    EXPECT_EQ(e.Width(), 0);
    EXPECT_EQ(e.Bits(), nullptr);
    auto other = Flat(0, 0, 0);
    e.Morph(*other, 0.5);
    e.MorphPush(*other, 0.5);
    e.SplitBlur(1);
    e.Mosaic(2);
    e.Wave(1, 1, 3);
    e.GrayScale();
    e.AddMonoNoise(10);
  }
}

TEST(bsEffectBmp, MorphRoundsTiesToEvenAndLimitsTheFactor) {
  struct Case {
    int Self, Other;
    double Kf;
    int Expected;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {{0, 255, 0.5, 128}, {0, 1, 0.5, 0},   {1, 2, 0.5, 2},   {3, 4, 0.5, 4},
                        {10, 200, -1, 10},  {10, 200, 2, 200}, {10, 200, nan, 10}, {0, 100, 0.3, 30},
                        {255, 0, 0.25, 191}};
  for (const Case& c : cases) {
    // Small images compute each byte; large ones go through a table: both must agree.
    for (int w : {3, 200}) {
      auto self = Flat(w, 120, c.Self);
      auto other = Flat(w, 120, c.Other);
      self->Morph(*other, c.Kf);
      EXPECT_EQ(self->PixelPtr(w - 1, 119)[2], c.Expected) << c.Self << "→" << c.Other << " at " << c.Kf << " w " << w;
    }
  }
}

TEST(bsEffectBmp, LargeMorphsMatchThePerPixelFormula) {
  // Every (s, m) pair; MorphRect blends pixel by pixel with the same rule.
  auto self = std::make_unique<TbsEffectBmp>(256, 256);
  auto other = std::make_unique<TbsEffectBmp>(256, 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x)
      for (int c = 0; c < 3; ++c) {
        self->PixelPtr(x, y)[c] = static_cast<BYTE>(x);
        other->PixelPtr(x, y)[c] = static_cast<BYTE>(y);
      }
  for (double kf : {0.5, 0.37, 1.0 / 3, 0.25, 0.1, 0.999, 0.0, 1.0}) {
    auto whole = TbsEffectBmp::CreateCopy(*self);
    auto perPixel = TbsEffectBmp::CreateCopy(*self);
    whole->Morph(*other, kf);
    perPixel->MorphRect(*other, kf, Rect(0, 0, 256, 256), 0, 0);
    EXPECT_EQ(std::vector<BYTE>(whole->Bits(), whole->Bits() + whole->Size()),
              std::vector<BYTE>(perPixel->Bits(), perPixel->Bits() + perPixel->Size()))
        << kf;
  }
}

TEST(bsEffectBmp, HorizontalGradientOpensABandFromTheMiddle) {
  // 10 wide, Kf 0.4: band 3..7 is BMP; t = 1/3, 2/3, 1 going left, 1/3, 2/3 going right.
  auto self = Flat(10, 2, 0);
  auto other = Flat(10, 2, 255);
  self->MorphHGrad(*other, 0.4);
  EXPECT_EQ(BlueRow(*self, 1), (std::vector<int>{0, 85, 170, 255, 255, 255, 255, 255, 170, 85}));

  // MorphGrad picks columns for 30 × 30 and rows for 20 × 30.
  auto square = Flat(30, 30, 0);
  square->MorphGrad(*Flat(30, 30, 255), 0.2);
  EXPECT_EQ(square->PixelPtr(15, 0)[0], 255);
  EXPECT_LT(square->PixelPtr(0, 15)[0], 255);
  auto tall = Flat(20, 30, 0);
  tall->MorphGrad(*Flat(20, 30, 255), 0.2);
  EXPECT_EQ(tall->PixelPtr(0, 15)[0], 255);
  EXPECT_LT(tall->PixelPtr(10, 0)[0], 255);
}

TEST(bsEffectBmp, VerticalGradientBandAndItsZeroStep) {
  // 7 high, Kf 0.3: b = 2, c = 2, step 1/2, band rows 2..4.
  auto self = Flat(1, 7, 0);
  self->MorphVGrad(*Flat(1, 7, 200), 0.3);
  std::vector<int> column;
  for (int y = 0; y < 7; ++y) column.push_back(self->PixelPtr(0, y)[1]);
  EXPECT_EQ(column, (std::vector<int>{0, 100, 200, 200, 200, 100, 0}));

  // 3 high, Kf 0.5: b = 2, c = 0, so every row becomes BMP's.
  auto small = Flat(1, 3, 0);
  small->MorphVGrad(*Flat(1, 3, 200), 0.5);
  for (int y = 0; y < 3; ++y) EXPECT_EQ(small->PixelPtr(0, y)[1], 200);
}

TEST(bsEffectBmp, EdgeGradients) {
  // Left: b = 4, BMP fully at column 0, fading into Self at column 4.
  auto left = Flat(10, 1, 0);
  left->MorphLeftGrad(*Flat(10, 1, 200), 0.4);
  EXPECT_EQ(BlueRow(*left, 0), (std::vector<int>{200, 150, 100, 50, 0, 0, 0, 0, 0, 0}));
  // Right: c = 6, step 1/4, from column 9 down to 6.
  auto right = Flat(10, 1, 0);
  right->MorphRightGrad(*Flat(10, 1, 200), 0.4);
  EXPECT_EQ(BlueRow(*right, 0), (std::vector<int>{0, 0, 0, 0, 0, 0, 50, 100, 150, 200}));
}

TEST(bsEffectBmp, SlidesAndPushMoveColumns) {
  auto bmp = Ramp(10, 2);
  struct Case {
    void (TbsEffectBmp::*Morph)(const TbsEffectBmp&, double);
    double Kf;
    std::vector<int> Expected;  // blue bytes: 50 + old column for Self, BMP column otherwise
  };
  const Case cases[] = {
      {&TbsEffectBmp::MorphLeftSlide, 0.3, {7, 8, 9, 53, 54, 55, 56, 57, 58, 59}},
      {&TbsEffectBmp::MorphLeftSlide, 0.0, {9, 51, 52, 53, 54, 55, 56, 57, 58, 59}},
      {&TbsEffectBmp::MorphLeftSlide, 1.0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 59}},
      {&TbsEffectBmp::MorphRightSlide, 0.3, {50, 51, 52, 53, 54, 55, 56, 0, 1, 2}},
      {&TbsEffectBmp::MorphPush, 0.0, {9, 50, 51, 52, 53, 54, 55, 56, 57, 58}},
      {&TbsEffectBmp::MorphPush, 0.3, {6, 7, 8, 9, 50, 51, 52, 53, 54, 55}},
      {&TbsEffectBmp::MorphPush, 5.0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
  };
  for (const Case& c : cases) {
    auto self = std::make_unique<TbsEffectBmp>(10, 2);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 10; ++x) self->PixelPtr(x, y)[0] = static_cast<BYTE>(50 + x);
    (self.get()->*c.Morph)(*bmp, c.Kf);
    EXPECT_EQ(BlueRow(*self, 1), c.Expected) << c.Kf;
  }
}

TEST(bsEffectBmp, GradientsOutsideTheirRangeAndMismatchedSizesAreSafe) {
  for (double kf : {-1.0, -1e9, 7.0, std::numeric_limits<double>::quiet_NaN()}) {
    for (auto morph : {&TbsEffectBmp::MorphHGrad, &TbsEffectBmp::MorphVGrad, &TbsEffectBmp::MorphLeftGrad,
                       &TbsEffectBmp::MorphRightGrad, &TbsEffectBmp::MorphLeftSlide, &TbsEffectBmp::MorphRightSlide,
                       &TbsEffectBmp::MorphPush}) {
      auto self = Flat(9, 5, 10);
      (self.get()->*morph)(*Flat(9, 5, 20), kf);
    }
  }
  // A negative factor counts as 0: the horizontal band is the middle column only.
  auto self = Flat(10, 1, 0);
  self->MorphHGrad(*Flat(10, 1, 250), -1);
  EXPECT_EQ(self->PixelPtr(5, 0)[0], 250);
  EXPECT_EQ(self->PixelPtr(4, 0)[0], 200);

  auto a = Flat(4, 4, 10);
  a->Morph(*Flat(4, 5, 99), 1);
  a->MorphPush(*Flat(5, 4, 99), 1);
  EXPECT_EQ(a->PixelPtr(3, 3)[0], 10);
}

TEST(bsEffectBmp, MorphByKindDispatchesEveryKind) {
  const std::pair<TbsMorphKind, void (TbsEffectBmp::*)(const TbsEffectBmp&, double)> table[] = {
      {mkDefault, &TbsEffectBmp::Morph},           {mkGradient, &TbsEffectBmp::MorphGrad},
      {mkLeftGradient, &TbsEffectBmp::MorphLeftGrad}, {mkRightGradient, &TbsEffectBmp::MorphRightGrad},
      {mkLeftSlide, &TbsEffectBmp::MorphLeftSlide},   {mkRightSlide, &TbsEffectBmp::MorphRightSlide},
      {mkPush, &TbsEffectBmp::MorphPush}};
  auto other = Ramp(12, 3);
  for (auto [kind, morph] : table) {
    auto viaKind = Flat(12, 3, 77);
    auto direct = Flat(12, 3, 77);
    MorphByKind(*viaKind, *other, kind, 0.35);
    (direct.get()->*morph)(*other, 0.35);
    EXPECT_EQ(std::vector<BYTE>(viaKind->Bits(), viaKind->Bits() + viaKind->Size()),
              std::vector<BYTE>(direct->Bits(), direct->Bits() + direct->Size()))
        << kind;
  }
}

TEST(bsEffectBmp, CopyRectIsInclusiveAndMorphRectStaysInside) {
  auto self = Flat(4, 4, 0);
  auto other = Ramp(4, 4);
  self->CopyRect(*other, Rect(0, 0, 1, 1), 2, 1);
  EXPECT_EQ(BlueRow(*self, 0), (std::vector<int>{2, 3, 0, 0}));
  EXPECT_EQ(self->PixelPtr(1, 1)[1], 2);
  EXPECT_EQ(self->PixelPtr(0, 2)[2], 0);
  self->CopyRect(*other, Rect(2, 2, 100, 100), 0, 0);  // cut to the bitmap
  EXPECT_EQ(self->PixelPtr(3, 3)[0], 1);

  auto m = Flat(4, 4, 0);
  m->MorphRect(*Flat(2, 2, 200), 0.5, Rect(1, 1, 4, 4), 0, 0);  // source only 2 × 2
  EXPECT_EQ(m->PixelPtr(1, 1)[0], 100);
  EXPECT_EQ(m->PixelPtr(2, 2)[0], 100);
  EXPECT_EQ(m->PixelPtr(3, 3)[0], 0);
  EXPECT_EQ(m->PixelPtr(0, 0)[0], 0);
}

TEST(bsEffectBmp, DrawsAndReadsGdiBitmaps) {
  TBitmap source;
  source.SetPixelFormat(pf24bit);
  source.SetSize(3, 2);
  source.Canvas()->SetPixels(2, 1, RGB(10, 20, 30));
  auto e = TbsEffectBmp::CreateFromhWnd(source.Handle());
  ASSERT_EQ(e->Width(), 3);
  ASSERT_EQ(e->Height(), 2);
  EXPECT_EQ(e->PixelPtr(2, 1)[0], 30);
  EXPECT_EQ(e->PixelPtr(2, 1)[2], 10);
  EXPECT_EQ(TbsEffectBmp::CreateFromhWnd(HBITMAP{})->Width(), 0);

  auto copy = TbsEffectBmp::CreateCopy(*e);
  e->Invert();
  EXPECT_EQ(copy->PixelPtr(2, 1)[0], 30);

  TBitmap target;
  target.SetPixelFormat(pf32bit);
  target.SetSize(6, 4);
  copy->Draw(target.Canvas()->Handle(), 1, 1);
  EXPECT_EQ(target.Canvas()->Pixels(3, 2), static_cast<TColor>(RGB(10, 20, 30)));
  copy->Stretch(target.Canvas()->Handle(), 0, 0, 6, 4);
  EXPECT_EQ(target.Canvas()->Pixels(5, 3), static_cast<TColor>(RGB(10, 20, 30)));
  EXPECT_EQ(target.Canvas()->Pixels(5, 1), static_cast<TColor>(RGB(0, 0, 0)));

  // DrawRect copies a block unscaled and unflipped: rows keep their order.
  auto ramp = Ramp(4, 4);
  target.Canvas()->FillRect(Rect(0, 0, 6, 4));
  ramp->DrawRect(target.Canvas()->Handle(), 0, 0, 1, 1, 2, 3);
  EXPECT_EQ(target.Canvas()->Pixels(0, 0), static_cast<TColor>(RGB(101, 1, 1)));
  EXPECT_EQ(target.Canvas()->Pixels(1, 2), static_cast<TColor>(RGB(102, 3, 2)));
}

}  // namespace
