#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/gfx/Gdi.h"

using namespace pl;

namespace {

// Region data as a byte block: the 32-byte header, then the rectangles.
std::vector<char> Data(const std::vector<RECT>& rects, DWORD count = ~0u) {
  std::vector<char> block(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
  RGNDATAHEADER h{sizeof(RGNDATAHEADER), RDH_RECTANGLES,
                  count == ~0u ? DWORD(rects.size()) : count, 0, {}};
  std::memcpy(block.data(), static_cast<const void*>(&h), sizeof h);
  if (!rects.empty())
    std::memcpy(block.data() + sizeof h, static_cast<const void*>(rects.data()), rects.size() * sizeof(RECT));
  return block;
}

HRGN FromData(const std::vector<char>& block) {
  return ExtCreateRegion(nullptr, DWORD(block.size()), reinterpret_cast<const RGNDATA*>(block.data()));
}

std::vector<RECT> RectsOf(HRGN rgn, RGNDATAHEADER* header = nullptr) {
  const DWORD size = GetRegionData(rgn, 0, nullptr);
  std::vector<char> block(size);
  EXPECT_EQ(GetRegionData(rgn, size, reinterpret_cast<RGNDATA*>(block.data())), size);
  RGNDATAHEADER h;
  std::memcpy(static_cast<void*>(&h), block.data(), sizeof h);
  if (header) *header = h;
  std::vector<RECT> rects(h.nCount);
  if (h.nCount) std::memcpy(static_cast<void*>(rects.data()), block.data() + sizeof h, h.nCount * sizeof(RECT));
  return rects;
}

}  // namespace

TEST(GdiRegion, RegionDataRoundTrips) {
  // One run per row, as a mask scan produces them: two rows of two runs, one merged row.
  const std::vector<RECT> rects{{0, 0, 2, 1}, {4, 0, 6, 1}, {0, 1, 2, 2}, {4, 1, 6, 2}, {1, 2, 5, 3}};
  HRGN rgn = FromData(Data(rects));
  ASSERT_TRUE(rgn);
  EXPECT_TRUE(PtInRegion(rgn, 5, 1));
  EXPECT_FALSE(PtInRegion(rgn, 3, 1));
  EXPECT_FALSE(PtInRegion(rgn, 6, 0));
  RGNDATAHEADER h;
  const std::vector<RECT> out = RectsOf(rgn, &h);
  EXPECT_EQ(h.dwSize, 32u);
  EXPECT_EQ(h.iType, RDH_RECTANGLES);
  EXPECT_EQ(h.nRgnSize, h.nCount * 16);
  EXPECT_EQ(h.rcBound, (RECT{0, 0, 6, 3}));
  // Rows with equal runs merge into one band.
  EXPECT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0], (RECT{0, 0, 2, 2}));
  HRGN again = FromData(Data(out));
  EXPECT_TRUE(EqualRgn(rgn, again));
  DeleteObject(again);

  // Unsorted and overlapping rectangles are accepted too.
  HRGN messy = FromData(Data({{1, 2, 5, 3}, {0, 0, 2, 2}, {4, 0, 6, 2}, {0, 0, 1, 1}}));
  EXPECT_TRUE(EqualRgn(rgn, messy));
  DeleteObject(messy);
  DeleteObject(rgn);
}

TEST(GdiRegion, MalformedRegionDataIsRefused) {
  std::vector<char> good = Data({{0, 0, 1, 1}});
  EXPECT_FALSE(FromData(Data({{0, 0, 1, 1}}, 2)));  // more rectangles than bytes
  std::vector<char> badType = good;
  badType[4] = 2;
  EXPECT_FALSE(FromData(badType));
  std::vector<char> badSize = good;
  badSize[0] = 40;
  EXPECT_FALSE(FromData(badSize));
  EXPECT_FALSE(ExtCreateRegion(nullptr, 16, reinterpret_cast<const RGNDATA*>(good.data())));
  EXPECT_FALSE(ExtCreateRegion(nullptr, 0, nullptr));
  const int xform = 0;
  EXPECT_FALSE(ExtCreateRegion(&xform, DWORD(good.size()), reinterpret_cast<const RGNDATA*>(good.data())));
  HRGN empty = FromData(Data({{3, 3, 3, 9}}));  // an empty rectangle adds nothing
  RECT box;
  EXPECT_EQ(GetRgnBox(empty, &box), NULLREGION);
  EXPECT_EQ(box, (RECT{}));
  char small[40];
  EXPECT_EQ(GetRegionData(empty, 0, nullptr), 32u);
  HRGN one = FromData(good);
  EXPECT_EQ(GetRegionData(one, sizeof small, reinterpret_cast<RGNDATA*>(small)), 0u);
  DeleteObject(one);
  DeleteObject(empty);
}

TEST(GdiRegion, CombineReportsTheKind) {
  HRGN a = CreateRectRgn(0, 0, 4, 4);
  HRGN b = CreateRectRgn(2, 2, 6, 6);
  HRGN far = CreateRectRgn(10, 10, 11, 11);
  HRGN d = CreateRectRgn(0, 0, 0, 0);
  struct Case {
    HRGN x, y;
    int mode, kind;
    RECT box;
  } const cases[] = {
      {a, b, RGN_AND, SIMPLEREGION, {2, 2, 4, 4}},  {a, b, RGN_OR, COMPLEXREGION, {0, 0, 6, 6}},
      {a, b, RGN_XOR, COMPLEXREGION, {0, 0, 6, 6}}, {a, b, RGN_DIFF, COMPLEXREGION, {0, 0, 4, 4}},
      {a, far, RGN_AND, NULLREGION, {}},            {b, nullptr, RGN_COPY, SIMPLEREGION, {2, 2, 6, 6}},
      {a, a, RGN_DIFF, NULLREGION, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    EXPECT_EQ(CombineRgn(d, c.x, c.y, c.mode), c.kind);
    RECT box;
    EXPECT_EQ(GetRgnBox(d, &box), c.kind);
    EXPECT_EQ(box, c.box);
  }
  EXPECT_EQ(CombineRgn(d, a, b, 77), ERROR);
  EXPECT_EQ(CombineRgn(d, a, HRGN(), RGN_OR), ERROR);
  EXPECT_EQ(CombineRgn(d, HRGN(a.Value() + 1000000), b, RGN_OR), ERROR);
  // The destination may be an operand.
  EXPECT_EQ(CombineRgn(a, a, b, RGN_OR), COMPLEXREGION);
  EXPECT_TRUE(PtInRegion(a, 5, 5));
  EXPECT_EQ(OffsetRgn(a, 10, 0), COMPLEXREGION);
  EXPECT_TRUE(PtInRegion(a, 15, 5));
  RECT probe{0, 0, 10, 10};
  EXPECT_FALSE(RectInRegion(a, &probe));
  probe = {14, 4, 20, 5};
  EXPECT_TRUE(RectInRegion(a, &probe));
  for (HRGN r : {a, b, far, d}) EXPECT_TRUE(DeleteObject(r));
}

TEST(GdiRegion, ShapesStayInsideTheirRectangle) {
  HRGN e = CreateEllipticRgn(0, 0, 10, 6);
  RECT box;
  EXPECT_EQ(GetRgnBox(e, &box), COMPLEXREGION);
  EXPECT_EQ(box, (RECT{0, 0, 10, 6}));
  EXPECT_TRUE(PtInRegion(e, 5, 3));
  EXPECT_FALSE(PtInRegion(e, 0, 0));
  EXPECT_FALSE(PtInRegion(e, 9, 5));
  HRGN rr = CreateRoundRectRgn(0, 0, 10, 10, 4, 4);
  EXPECT_FALSE(PtInRegion(rr, 0, 0));
  EXPECT_TRUE(PtInRegion(rr, 0, 5));
  EXPECT_TRUE(PtInRegion(rr, 5, 0));
  GetRgnBox(rr, &box);
  EXPECT_EQ(box, (RECT{0, 0, 10, 10}));
  const POINT triangle[] = {{0, 0}, {8, 0}, {0, 8}};
  HRGN t = CreatePolygonRgn(triangle, 3, ALTERNATE);
  EXPECT_TRUE(PtInRegion(t, 1, 1));
  EXPECT_FALSE(PtInRegion(t, 7, 7));
  EXPECT_FALSE(CreatePolygonRgn(triangle, 1, ALTERNATE));
  HRGN r = CreateRectRgn(5, 5, 1, 1);  // corners in either order
  GetRgnBox(r, &box);
  EXPECT_EQ(box, (RECT{1, 1, 5, 5}));
  for (HRGN h : {e, rr, t, r}) DeleteObject(h);
}

// Coordinates at the ends of the int range (as stored region data may hold) are taken without
// overflow, and huge shapes are refused or clipped rather than built row by row.
TEST(GdiRegion, ExtremeCoordinatesAreSafe) {
  constexpr int kMax = 2147483647, kMin = -2147483647 - 1;
  HRGN all = CreateRectRgn(kMin, kMin, kMax, kMax);
  ASSERT_TRUE(all);
  EXPECT_TRUE(PtInRegion(all, 0, 0));
  EXPECT_TRUE(PtInRegion(all, -1000000, 1000000));
  HRGN stored = FromData(Data({{kMin, 0, kMax, 1}, {0, 1, 5, 2}}));
  ASSERT_TRUE(stored);
  EXPECT_TRUE(PtInRegion(stored, 12345, 0));
  EXPECT_TRUE(PtInRegion(stored, 4, 1));
  HRGN round = CreateRoundRectRgn(0, 0, 10, 10, kMin, kMin);
  ASSERT_TRUE(round);
  EXPECT_FALSE(PtInRegion(round, 0, 0));
  EXPECT_TRUE(PtInRegion(round, 5, 5));
  RECT probe{kMin, kMin, kMax, kMax};
  EXPECT_TRUE(RectInRegion(round, &probe));
  const POINT wide[] = {{kMin, 0}, {kMax, 0}, {0, 5}};
  EXPECT_FALSE(CreatePolygonRgn(wide, 3, WINDING));  // far too large to build
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  // Offsets never wrap around: what they move out of the coordinate space is cut off.
  RECT box;
  HRGN moved = CreateRectRgn(0, 0, 10, 10);
  EXPECT_EQ(OffsetRgn(moved, 1 << 27, 0), SIMPLEREGION);
  EXPECT_EQ(OffsetRgn(moved, -(1 << 27), 0), SIMPLEREGION);
  GetRgnBox(moved, &box);
  EXPECT_EQ(box, (RECT{0, 0, 10, 10}));
  EXPECT_EQ(OffsetRgn(moved, kMax, kMin), NULLREGION);
  EXPECT_EQ(OffsetRgn(all, 1 << 28, 0), SIMPLEREGION);
  EXPECT_TRUE(PtInRegion(all, 5, 0));
  EXPECT_FALSE(PtInRegion(all, -5, 0));
  EXPECT_EQ(GetRgnBox(all, &box), SIMPLEREGION);
  EXPECT_EQ(box.Left, 0);
  EXPECT_EQ(box.Right, 1 << 28);
  for (HRGN h : {all, stored, round, moved}) DeleteObject(h);
}
