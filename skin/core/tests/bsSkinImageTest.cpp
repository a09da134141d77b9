#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "skin/core/bsSkinImage.h"

using namespace pl;
using namespace skin;

namespace {

// A picture whose pixel (x, y) has a colour unique to its column and row.
TColor Coded(int x, int y) { return TColor(RGB(x * 3, y * 5, 77)); }

void Paint(TBitmap& b, int w, int h, const std::function<TColor(int, int)>& colour) {
  b.SetSize(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.Canvas()->SetPixels(x, y, colour(x, y));
}

// Every pixel of B equals SB's pixel at (mapX(x), mapY(y)).
void ExpectMapped(TBitmap& B, TBitmap& SB, const std::function<int(int)>& mapX, const std::function<int(int)>& mapY) {
  int wrong = 0;
  for (int y = 0; y < B.Height(); ++y)
    for (int x = 0; x < B.Width(); ++x)
      if (B.Canvas()->Pixels(x, y) != SB.Canvas()->Pixels(mapX(x), mapY(y)) && ++wrong <= 5)
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is not source (" << mapX(x) << ", " << mapY(y) << ")";
  EXPECT_EQ(wrong, 0);
}

int Same(int v) { return v; }

TEST(bsSkinImageTest, NineSliceTilesEdgesAndClientAlongTheirPiecesAndKeepsCorners) {
  TBitmap sb, b;
  Paint(sb, 40, 30, Coded);
  // 40 × 30 to 100 × 30: the tiled middle columns repeat every 20 pixels and the last tile (at 90)
  // is empty; the corners sit at 0..10 and 90..100.
  const int dW = 60;
  CreateSkinImage({10, 10}, {30, 10}, {10, 20}, {30, 20}, {10, 10, 30, 20}, {10, 10}, {30 + dW, 10}, {10, 20},
                  {30 + dW, 20}, {10, 10, 30 + dW, 20}, &b, &sb, {0, 0, 40, 30}, 100, 30, true, false, false, false,
                  false, false, bsstFull);
  ASSERT_EQ(b.Width(), 100);
  ASSERT_EQ(b.Height(), 30);
  ExpectMapped(b, sb, [](int x) { return x < 10 ? x : x < 90 ? 10 + (x - 10) % 20 : x - 60; }, Same);

  // An element in the middle of a larger picture, with a 13-pixel span over a 10-pixel piece: the
  // last tile is cut at its far end, source and destination alike.
  TBitmap big;
  Paint(big, 60, 40, Coded);
  CreateSkinImage({5, 5}, {15, 5}, {5, 15}, {15, 15}, {5, 5, 15, 15}, {5, 5}, {18, 5}, {5, 15}, {18, 15},
                  {5, 5, 18, 15}, &b, &big, {7, 3, 27, 23}, 23, 20, true, false, false, false, false, false,
                  bsstFull);
  ExpectMapped(b, big, [](int x) { return 7 + (x < 5 ? x : x < 18 ? 5 + (x - 5) % 10 : x - 3); },
               [](int y) { return 3 + y; });
}

TEST(bsSkinImageTest, StretchedClientRepeatsAcrossOrDownwards) {
  TBitmap sb, b;
  Paint(sb, 11, 10, Coded);
  // Client piece 7 wide (columns 2..9) over a new client area 20 wide: columns at 0, 7 and 14, the
  // last cut at 20; the height is unchanged, so rows map one to one.
  const int dW = 13;
  CreateSkinImage({2, 2}, {9, 2}, {2, 8}, {9, 8}, {2, 2, 9, 8}, {2, 2}, {9 + dW, 2}, {2, 8}, {9 + dW, 8},
                  {2, 2, 9 + dW, 8}, &b, &sb, {0, 0, 11, 10}, 24, 10, true, true, true, true, true, true, bsstHorz);
  for (int y = 2; y < 8; ++y)
    for (int x = 2; x < 22; ++x)
      ASSERT_EQ(b.Canvas()->Pixels(x, y), sb.Canvas()->Pixels(2 + (x - 2) % 7, y)) << x << "," << y;

  // Downwards: the piece is 6 high over 14 rows.
  const int dH = 8;
  CreateSkinImage({2, 2}, {9, 2}, {2, 8}, {9, 8}, {2, 2, 9, 8}, {2, 2}, {9, 2}, {2, 8 + dH}, {9, 8 + dH},
                  {2, 2, 9, 8 + dH}, &b, &sb, {0, 0, 11, 10}, 11, 18, true, true, true, true, true, true, bsstVert);
  for (int y = 2; y < 16; ++y)
    for (int x = 2; x < 9; ++x)
      ASSERT_EQ(b.Canvas()->Pixels(x, y), sb.Canvas()->Pixels(x, 2 + (y - 2) % 6)) << x << "," << y;

  // Scaled to size: the corners stay at the corners.
  TBitmap target;
  Paint(sb, 20, 20, Coded);
  target.SetSize(60, 40);
  DrawSkinImageSizeTo(&target, &sb, {0, 0, 20, 20}, {5, 5, 15, 15}, true);
  EXPECT_EQ(target.Canvas()->Pixels(0, 0), Coded(0, 0));
  EXPECT_EQ(target.Canvas()->Pixels(57, 2), Coded(17, 2));
  EXPECT_EQ(target.Canvas()->Pixels(59, 39), Coded(19, 19));
  EXPECT_EQ(target.Canvas()->Pixels(3, 36), Coded(3, 16));
}

TEST(bsSkinImageTest, DegenerateGeometryDrawsNothingOfThePieceAndNeverDivides) {
  TBitmap sb, empty, b;
  Paint(sb, 40, 30, Coded);
  const struct {
    const char* name;
    TPoint lt, rt, lb, rb;
    TRect cl;
    TRect r;
    TBitmap* source;
    int w, h;
  } cases[] = {
      {"smaller than the corners", {10, 10}, {30, 10}, {10, 20}, {30, 20}, {10, 10, 30, 20}, {0, 0, 40, 30}, &sb, 6, 4},
      {"zero-length top edge", {10, 10}, {10, 10}, {10, 20}, {30, 20}, {10, 10, 30, 20}, {0, 0, 40, 30}, &sb, 90, 50},
      {"zero-length side edges", {10, 10}, {30, 10}, {10, 10}, {30, 12}, {10, 10, 30, 20}, {0, 0, 40, 30}, &sb, 90, 50},
      {"empty client piece", {10, 10}, {30, 10}, {10, 20}, {30, 20}, {10, 10, 10, 10}, {0, 0, 40, 30}, &sb, 90, 50},
      {"inverted element", {10, 10}, {30, 10}, {10, 20}, {30, 20}, {10, 10, 30, 20}, {40, 30, 0, 0}, &sb, 90, 50},
      {"element beyond the picture", {10, 10}, {30, 10}, {10, 20}, {30, 20}, {10, 10, 30, 20}, {30, 20, 70, 50}, &sb, 90, 50},
      {"empty picture", {10, 10}, {30, 10}, {10, 20}, {30, 20}, {10, 10, 30, 20}, {0, 0, 40, 30}, &empty, 90, 50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int dW = c.w - 40, dH = c.h - 30;
    const TPoint nrt{c.rt.X + dW, c.rt.Y}, nlb{c.lb.X, c.lb.Y + dH}, nrb{c.rb.X + dW, c.rb.Y + dH};
    const TRect ncl{c.cl.Left, c.cl.Top, c.cl.Right + dW, c.cl.Bottom + dH};
    for (const bool stretch : {false, true}) {
      CreateSkinImage(c.lt, c.rt, c.lb, c.rb, c.cl, c.lt, nrt, nlb, nrb, ncl, &b, c.source, c.r, c.w, c.h, true,
                      stretch, stretch, stretch, stretch, stretch, bsstHorz);
      EXPECT_EQ(b.Width(), c.w);
      EXPECT_EQ(b.Height(), c.h);
      CreateSkinImage3(c.lt, c.rt, c.lb, c.rb, c.cl, c.lt, nrt, nlb, nrb, ncl, &b, c.source, c.r, c.w, c.h, true,
                       stretch, stretch, stretch, stretch, stretch, bsstVert);
      TBitmap l, t, r, bt;
      CreateSkinBorderImages(c.lt, c.rt, c.lb, c.rb, c.cl, c.lt, nrt, nlb, nrb, ncl, &l, &t, &r, &bt, c.source, c.r,
                             c.w, c.h, stretch, stretch, stretch, stretch);
      SplitSkinBorderImage(c.lt, c.rt, c.lb, c.rb, c.cl, c.lt, nrt, nlb, nrb, ncl, c.source, &t, &l, &r, &bt, c.w,
                           c.h);
    }
  }
  // Strips whose fixed ends cover the picture, or longer than the target.
  CreateHSkinImage(20, 20, &b, &sb, {0, 0, 40, 30}, 100, 0, false);
  EXPECT_EQ(b.Width(), 100);
  CreateHSkinImage(30, 30, &b, &sb, {0, 0, 40, 30}, 10, 0, true);
  CreateVSkinImage(15, 15, &b, &sb, {0, 0, 40, 30}, 0, 100, false);
  EXPECT_EQ(b.Height(), 100);
  CreateHSkinImage(3, 4, &b, &empty, {0, 0, 40, 30}, 50, 0, false);
  EXPECT_EQ(b.Width(), 50);
}

TEST(bsSkinImageTest, ThreeSliceStripsKeepTheirEnds) {
  TBitmap sb, b;
  Paint(sb, 30, 8, Coded);
  const TRect R{5, 2, 25, 8};  // 20 × 6: ends 3 and 4, middle 13
  CreateHSkinImage(3, 4, &b, &sb, R, 50, 99, false);
  ASSERT_EQ(b.Width(), 50);
  ASSERT_EQ(b.Height(), 6);
  ExpectMapped(b, sb, [](int x) { return 5 + (x < 3 ? x : x < 46 ? 3 + (x - 3) % 13 : x - 30); },
               [](int y) { return 2 + y; });
  CreateHSkinImageLeftEnd(3, 4, &b, &sb, R, 50, 99, false);
  ExpectMapped(b, sb, [](int x) { return 5 + (x < 3 ? x : 3 + (x - 3) % 13); }, [](int y) { return 2 + y; });
  CreateHSkinImageMiddle(3, 4, &b, &sb, R, 50, 99, false);
  ExpectMapped(b, sb, [](int x) { return 5 + 3 + x % 13; }, [](int y) { return 2 + y; });

  TBitmap v;
  Paint(sb, 6, 20, Coded);
  CreateVSkinImage(2, 3, &v, &sb, {0, 0, 6, 20}, 99, 40, false);
  ASSERT_EQ(v.Width(), 6);
  ExpectMapped(v, sb, Same, [](int y) { return y < 2 ? y : y < 37 ? 2 + (y - 2) % 15 : y - 20; });
  // Stretched: the ends stay, the middle fills the rest.
  CreateVSkinImage(2, 3, &v, &sb, {0, 0, 6, 20}, 99, 40, true);
  EXPECT_EQ(v.Canvas()->Pixels(1, 1), Coded(1, 1));
  EXPECT_EQ(v.Canvas()->Pixels(1, 39), Coded(1, 19));
  EXPECT_EQ(v.Canvas()->Pixels(1, 2), Coded(1, 2));
  EXPECT_EQ(v.Canvas()->Pixels(1, 36), Coded(1, 16));
}

std::vector<RECT> Rects(const std::vector<std::uint8_t>& data) {
  RGNDATAHEADER h;
  std::memcpy(&h, data.data(), sizeof(h));
  std::vector<RECT> rects(h.nCount);
  if (h.nCount) std::memcpy(rects.data(), data.data() + sizeof(h), h.nCount * sizeof(RECT));
  return rects;
}

TEST(bsSkinImageTest, RegionDataHasOneRectanglePerRunOfBlackPixels) {
  TBitmap mask;
  Paint(mask, 4, 2, [](int x, int y) { return (y == 0 ? x == 1 : x == 0) ? clWhite : clBlack; });
  std::vector<std::uint8_t> data;
  ASSERT_EQ(CreateRegionData(&mask, 10, 20, data), 32 + 16 * 3);
  RGNDATAHEADER h;
  std::memcpy(&h, data.data(), sizeof(h));
  EXPECT_EQ(h.dwSize, 32u);
  EXPECT_EQ(h.iType, RDH_RECTANGLES);
  EXPECT_EQ(h.nCount, 3u);
  EXPECT_EQ(h.nRgnSize, 0u);
  EXPECT_EQ(h.rcBound, (RECT{10, 20, 14, 22}));
  EXPECT_EQ(Rects(data), (std::vector<RECT>{{10, 20, 11, 21}, {12, 20, 14, 21}, {11, 21, 14, 22}}));

  Paint(mask, 3, 3, [](int, int) { return TColor(RGB(1, 0, 0)); });  // nearly black is outside
  EXPECT_EQ(CreateRegionData(&mask, 0, 0, data), 32);
  EXPECT_TRUE(Rects(data).empty());

  TBitmap empty;
  data.assign(5, 9);
  EXPECT_EQ(CreateRegionData(&empty, 0, 0, data), 0);
  EXPECT_EQ(data.size(), 5u);  // untouched

  // A mask with more runs than any fixed table would hold.
  Paint(mask, 300, 80, [](int x, int) { return x % 2 ? clWhite : clBlack; });
  EXPECT_EQ(CreateRegionData(&mask, 0, 0, data), 32 + 16 * 150 * 80);

  HRGN rgn;
  Paint(mask, 4, 1, [](int x, int) { return x == 1 ? clWhite : clBlack; });
  CreateRgnFromMask(rgn, &mask);
  ASSERT_TRUE(rgn);
  EXPECT_TRUE(PtInRegion(rgn, 0, 0));
  EXPECT_FALSE(PtInRegion(rgn, 1, 0));
  EXPECT_TRUE(PtInRegion(rgn, 3, 0));
  DeleteObject(rgn);

  TbsFBitmap f(mask.Handle());
  EXPECT_EQ(f.Width, 4);
  TBitmap five;
  five.SetSize(5, 2);
  TbsFBitmap f5(five.Handle());
  EXPECT_EQ(f5.Gap, 1);
  EXPECT_EQ(f5.RowInc, 16);
  EXPECT_EQ(f5.Size, 32);
  EXPECT_EQ(reinterpret_cast<std::uint8_t*>(f5.Pixels[1]) - reinterpret_cast<std::uint8_t*>(f5.Pixels[0]), 16);
}

TEST(bsSkinImageTest, SkinRegionJoinsTheBorderMaskAndTheClient) {
  // A 20 × 20 frame mask with one white pixel in each corner.
  TBitmap mask;
  Paint(mask, 20, 20, [](int x, int y) { return (x == 0 || x == 19) && (y == 0 || y == 19) ? clWhite : clBlack; });
  const auto region = [&](TRect cl, TPoint lt, TPoint rt, TPoint lb, TPoint rb, int w, int h, TRect ncl) {
    const int dW = w - 20, dH = h - 20;
    HRGN rgn;
    CreateSkinRegion(rgn, lt, rt, lb, rb, cl, lt, {rt.X + dW, rt.Y}, {lb.X, lb.Y + dH}, {rb.X + dW, rb.Y + dH}, ncl,
                     &mask, w, h);
    return rgn;
  };
  HRGN rgn = region({4, 4, 16, 16}, {4, 4}, {16, 4}, {4, 16}, {16, 16}, 40, 30, {4, 4, 36, 26});
  ASSERT_TRUE(rgn);
  const struct {
    int x, y;
    bool inside;
  } points[] = {{0, 0, false}, {39, 0, false}, {0, 29, false}, {39, 29, false}, {1, 0, true}, {20, 0, true},
                {20, 29, true}, {0, 15, true},  {39, 15, true}, {20, 15, true}, {38, 29, true}, {40, 15, false}};
  for (const auto& p : points) EXPECT_EQ(PtInRegion(rgn, p.x, p.y) != FALSE, p.inside) << p.x << "," << p.y;
  DeleteObject(rgn);

  // Without a top band the bottom band still belongs to the region.
  rgn = region({4, 0, 16, 16}, {4, 0}, {16, 0}, {4, 16}, {16, 16}, 40, 30, {4, 0, 36, 26});
  ASSERT_TRUE(rgn);
  EXPECT_TRUE(PtInRegion(rgn, 20, 28));
  EXPECT_TRUE(PtInRegion(rgn, 1, 29));
  EXPECT_FALSE(PtInRegion(rgn, 0, 29));
  DeleteObject(rgn);

  // No client rectangle, or a size smaller than the corners: no region.
  EXPECT_FALSE(region({4, 4, 16, 16}, {4, 4}, {16, 4}, {4, 16}, {16, 16}, 40, 30, {4, 4, 4, 26}));
  EXPECT_FALSE(region({4, 4, 16, 16}, {4, 4}, {16, 4}, {4, 16}, {16, 16}, 5, 30, {4, 4, 1, 26}));
  TBitmap empty;
  HRGN none;
  CreateSkinRegion(none, {4, 4}, {16, 4}, {4, 16}, {16, 16}, {4, 4, 16, 16}, {4, 4}, {16, 4}, {4, 16}, {16, 16},
                   {4, 4, 16, 16}, &empty, 20, 20);
  EXPECT_FALSE(none);
}

}  // namespace
