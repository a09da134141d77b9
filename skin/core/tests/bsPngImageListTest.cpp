// TbsPngImageList: items and placeholders, size changes in and out of loading, the disabled
// opacity, drawing enabled and disabled, bad indices.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Streams.h"
#include "platform/gfx/tests/PngTestWriter.h"
#include "skin/core/bsPngImageList.h"

using namespace pl;
using namespace skin;
using pngtest::B;
using pngtest::MakePng;

namespace {

// 2×2 images.
const pngtest::PngSpec kPalette{2, 2, 3, 8, B({0, 1, 2, 1}), B({255, 0, 0, 0, 255, 0, 0, 0, 255}), ""};
const pngtest::PngSpec kPaletteBit{2, 2, 3, 8, B({0, 1, 2, 1}), B({255, 0, 0, 0, 255, 0, 0, 0, 255}), B({255, 0})};
const pngtest::PngSpec kPalettePartial{2, 2, 3, 8, B({0, 1, 2, 1}), B({255, 0, 0, 0, 255, 0, 0, 0, 255}), B({0, 255, 128})};
const pngtest::PngSpec kGreyAlpha{2, 2, 4, 8, B({100, 255, 50, 0, 200, 128, 0, 3}), "", ""};
const pngtest::PngSpec kRgba{2, 2, 6, 8, B({10, 20, 30, 255, 40, 50, 60, 128, 70, 80, 90, 1, 0, 0, 0, 0}), "", ""};
const pngtest::PngSpec kRgb{2, 2, 2, 8, B({1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3}), "", ""};
const pngtest::PngSpec kRgbBit{2, 2, 2, 8, B({1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3}), "", B({0, 1, 0, 2, 0, 3})};

void Load(TPngImage& png, const pngtest::PngSpec& spec) {
  TStringStream stream(MakePng(spec));
  png.LoadFromStream(stream);
}

// The RGBA image with these colours (RGB per pixel) and alphas.
void LoadRgba(TPngImage& png, const std::vector<TColor>& colours, const std::vector<int>& alphas) {
  pngtest::Bytes rows;
  for (std::size_t i = 0; i < colours.size(); ++i)
    rows += B({GetRValue(colours[i]), GetGValue(colours[i]), GetBValue(colours[i]), alphas[i]});
  Load(png, {2, 2, 6, 8, rows, "", ""});
}

std::vector<int> Alphas(TPngImage& png) {
  std::vector<int> out;
  for (int y = 0; y < png.Height(); ++y)
    for (int x = 0; x < png.Width(); ++x) out.push_back(png.AlphaScanline(y)[x]);
  return out;
}

std::vector<TColor> Colours(TPngImage& png) {
  std::vector<TColor> out;
  for (int y = 0; y < png.Height(); ++y)
    for (int x = 0; x < png.Width(); ++x) out.push_back(png.Pixels(x, y));
  return out;
}

TbsPngImageItem* AddItem(TbsPngImageList& list, const pngtest::PngSpec& spec) {
  TbsPngImageItem* item = list.PngImages()->Add();
  TbsPngImage png;
  Load(png, spec);
  item->SetPngImage(&png);
  return item;
}

void Fill(TBitmap& target, TColor colour) {
  target.SetPixelFormat(pf24bit);
  target.SetSize(8, 2);
  target.Canvas()->Brush()->SetColor(colour);
  target.Canvas()->FillRect(Rect(0, 0, 8, 2));
}

}  // namespace

TEST(bsPngImageList, ItemsKeepOnePlaceholderEach) {
  TbsPngImageList list(nullptr);
  EXPECT_EQ(list.PngWidth(), 16);
  TbsPngImageItem* first = list.PngImages()->Add();
  EXPECT_EQ(first->Name(), "PngImage0");
  EXPECT_EQ(first->DisplayName(), "PngImage0");
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(list.PngImages()->GetOwner(), &list);
  list.PngImages()->Add();
  EXPECT_EQ(list.PngImages()->Items(1)->Name(), "PngImage1");
  EXPECT_EQ(list.Count(), 2);
  first->SetName("");
  EXPECT_EQ(first->DisplayName(), "TbsPngImageItem");
  list.PngImages()->Delete(0);
  EXPECT_EQ(list.Count(), 1);
  list.PngImages()->Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_THROW(list.PngImages()->Items(0), EListError);
}

TEST(bsPngImageList, SizeChangesRemoveItemsOutsideLoading) {
  TbsPngImageList list(nullptr);
  AddItem(list, kRgba);
  AddItem(list, kPalette);
  list.SetPngWidth(16);  // the current value: kept
  EXPECT_EQ(list.PngImages()->Count(), 2);
  list.SetPngWidth(24);
  EXPECT_EQ(list.PngImages()->Count(), 0);
  EXPECT_EQ(list.Count(), 0);

  // Loading: items are made first, then the sizes; the items survive and Count comes back.
  list.BeginLoading();
  AddItem(list, kRgba);
  AddItem(list, kGreyAlpha);
  list.SetPngWidth(32);
  list.SetPngHeight(32);
  EXPECT_EQ(list.PngImages()->Count(), 2);
  EXPECT_EQ(list.Count(), 0);
  list.EndLoading();
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.PngImages()->Items(1)->PngImage()->Header()->ColorType, COLOR_GRAYSCALEALPHA);
}

TEST(bsPngImageList, CollectionsAndItemsCopy) {
  TbsPngImageList a(nullptr), b(nullptr);
  AddItem(a, kRgba)->SetName("open");
  AddItem(a, kPalette);
  b.SetPngImages(a.PngImages());
  ASSERT_EQ(b.PngImages()->Count(), 2);
  EXPECT_EQ(b.Count(), 2);
  EXPECT_EQ(b.PngImages()->Items(0)->Name(), "open");
  EXPECT_EQ(b.PngImages()->Items(1)->PngImage()->Header()->ColorType, COLOR_PALETTE);
  EXPECT_EQ(Alphas(*b.PngImages()->Items(0)->PngImage()), (std::vector<int>{255, 128, 1, 0}));
}

TEST(bsPngImageList, ApplyPngOpacityTable) {
  struct Case {
    const char* name;
    pngtest::PngSpec spec;
    std::vector<int> alphas;
  };
  const Case cases[] = {
      {"RGBA halves", kRgba, {128, 64, 0, 0}},
      {"grey with alpha", kGreyAlpha, {128, 0, 64, 2}},
      {"RGB without alpha", kRgb, {128, 128, 128, 128}},
      {"RGB with a tRNS colour", kRgbBit, {0, 128, 128, 0}},
      {"palette", kPalette, {127, 127, 127, 127}},
      {"palette with a see-through entry", kPaletteBit, {127, 0, 127, 0}},
      {"palette with partial alpha", kPalettePartial, {0, 128, 64, 128}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TbsPngImage png;
    Load(png, c.spec);
    const std::vector<TColor> colours = Colours(png);
    ApplyPngOpacity(&png, 127);
    EXPECT_EQ(png.Header()->ColorType, c.spec.colorType == COLOR_GRAYSCALEALPHA ? COLOR_GRAYSCALEALPHA : COLOR_RGBALPHA);
    EXPECT_EQ(Alphas(png), c.alphas);
    EXPECT_EQ(Colours(png), colours);
  }
}

TEST(bsPngImageList, DrawsEnabledAndDisabledLikeTheHalvedImage) {
  struct Case {
    const char* name;
    pngtest::PngSpec spec;
    std::vector<int> disabledAlphas;  // the stored alpha scaled by 128/256, ties to even
  };
  const Case cases[] = {
      {"palette 8 bit", kPalette, {127, 127, 127, 127}},
      {"grey with alpha", kGreyAlpha, {128, 0, 64, 2}},
      {"RGBA", kRgba, {128, 64, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TbsPngImageList list(nullptr);
    list.SetPngWidth(2);
    list.SetPngHeight(2);
    TbsPngImageItem* item = AddItem(list, c.spec);
    const std::vector<TColor> colours = Colours(*item->PngImage());
    const std::vector<int> stored = item->PngImage()->Header()->ColorType == COLOR_PALETTE
                                        ? std::vector<int>{}
                                        : Alphas(*item->PngImage());

    // Disabled at (0, 0); the hand-made half-transparent image by the same canvas at (4, 0).
    TBitmap target;
    Fill(target, static_cast<TColor>(RGB(30, 90, 160)));
    list.Draw(target.Canvas(), 0, 0, 0, false);
    TPngImage reference;
    LoadRgba(reference, colours, c.disabledAlphas);
    target.Canvas()->Draw(4, 0, &reference);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 2; ++x) EXPECT_EQ(target.Canvas()->Pixels(x, y), target.Canvas()->Pixels(x + 4, y)) << x << "," << y;

    // The stored image is unchanged: enabled now draws like the original PNG by the same canvas.
    EXPECT_EQ(item->PngImage()->Header()->ColorType, c.spec.colorType);
    if (!stored.empty()) {
      EXPECT_EQ(Alphas(*item->PngImage()), stored);
    }
    Fill(target, static_cast<TColor>(RGB(30, 90, 160)));
    list.Draw(target.Canvas(), 0, 0, 0, true);
    TbsPngImage original;
    Load(original, c.spec);
    target.Canvas()->Draw(4, 0, &original);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 2; ++x) EXPECT_EQ(target.Canvas()->Pixels(x, y), target.Canvas()->Pixels(x + 4, y)) << x << "," << y;
    // An opaque pixel shows its own colour.
    EXPECT_EQ(target.Canvas()->Pixels(0, 0), colours[0]);
  }
}

TEST(bsPngImageList, BadIndexDrawsNothing) {
  TbsPngImageList list(nullptr);
  list.SetPngWidth(2);
  list.SetPngHeight(2);
  AddItem(list, kRgba);
  TBitmap target;
  Fill(target, clYellow);
  for (int index : {-1, 1, 99}) {
    list.Draw(target.Canvas(), 0, 0, index, true);
    list.Draw(target.Canvas(), 0, 0, index, false);
  }
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(target.Canvas()->Pixels(x, y), clYellow);
}
