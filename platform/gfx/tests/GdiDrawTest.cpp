#include <gtest/gtest.h>

#include <vector>

#include "platform/gfx/Gdi.h"
#include "platform/gfx/tests/GdiTesting.h"

using namespace pl;
using pl::testing::DibCanvas;

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF, kRed = 0xFF0000, kBlue = 0x0000FF;

struct ExtentCase {
  const char* name;
  void (*draw)(HDC);
  RECT extent;
};

void UsePenAndBrush(HDC dc) {
  SelectObject(dc, CreatePen(PS_SOLID, 1, RGB(255, 0, 0)));
  SelectObject(dc, CreateSolidBrush(RGB(0, 0, 255)));
}

void FreePenAndBrush(HDC dc) {
  DeleteObject(SelectObject(dc, GetStockObject(BLACK_PEN)));
  DeleteObject(SelectObject(dc, GetStockObject(WHITE_BRUSH)));
}

}  // namespace

// Every shape keeps to the GDI extents: fills [L,R)×[T,B); outlines end at R−1, B−1; lines leave
// out their end point.
TEST(GdiDraw, ShapesKeepGdiExtents) {
  const ExtentCase cases[] = {
      {"FillRect", [](HDC dc) {
         RECT r{2, 3, 12, 9};
         HBRUSH b = CreateSolidBrush(RGB(255, 0, 0));
         FillRect(dc, &r, b);
         DeleteObject(b);
       }, {2, 3, 12, 9}},
      {"FrameRect", [](HDC dc) {
         RECT r{2, 3, 12, 9};
         HBRUSH b = CreateSolidBrush(RGB(255, 0, 0));
         FrameRect(dc, &r, b);
         DeleteObject(b);
       }, {2, 3, 12, 9}},
      {"Rectangle", [](HDC dc) { Rectangle(dc, 2, 3, 12, 9); }, {2, 3, 12, 9}},
      {"Ellipse", [](HDC dc) { Ellipse(dc, 2, 3, 12, 9); }, {2, 3, 12, 9}},
      {"RoundRect", [](HDC dc) { RoundRect(dc, 2, 3, 12, 9, 4, 4); }, {2, 3, 12, 9}},
      {"LineTo horizontal", [](HDC dc) {
         MoveToEx(dc, 2, 5, nullptr);
         LineTo(dc, 12, 5);
       }, {2, 5, 12, 6}},
      {"LineTo backwards", [](HDC dc) {
         MoveToEx(dc, 12, 5, nullptr);
         LineTo(dc, 2, 5);
       }, {3, 5, 13, 6}},
      {"LineTo diagonal", [](HDC dc) {
         MoveToEx(dc, 2, 2, nullptr);
         LineTo(dc, 8, 8);
       }, {2, 2, 8, 8}},
      {"Polyline", [](HDC dc) {
         const POINT p[] = {{2, 2}, {10, 2}, {10, 7}};
         Polyline(dc, p, 3);
       }, {2, 2, 11, 7}},
  };
  for (const ExtentCase& c : cases) {
    SCOPED_TRACE(c.name);
    DibCanvas canvas(20, 16);
    UsePenAndBrush(canvas.Dc());
    c.draw(canvas.Dc());
    EXPECT_EQ(canvas.Extent(kWhite), c.extent);
    FreePenAndBrush(canvas.Dc());
  }
}

TEST(GdiDraw, RectangleFillsInsideThePenAndFrameRectOnlyTheBorder) {
  DibCanvas canvas(12, 12);
  UsePenAndBrush(canvas.Dc());
  Rectangle(canvas.Dc(), 1, 1, 6, 6);
  EXPECT_EQ(canvas.Rgb(1, 1), kRed);
  EXPECT_EQ(canvas.Rgb(5, 5), kRed);
  EXPECT_EQ(canvas.Rgb(2, 2), kBlue);
  EXPECT_EQ(canvas.Rgb(4, 4), kBlue);
  EXPECT_EQ(canvas.Rgb(6, 6), kWhite);
  FreePenAndBrush(canvas.Dc());

  RECT r{6, 6, 11, 11};
  FrameRect(canvas.Dc(), &r, HBRUSH(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(canvas.Rgb(6, 6), 0u);
  EXPECT_EQ(canvas.Rgb(10, 10), 0u);
  EXPECT_EQ(canvas.Rgb(8, 8), kWhite);
  EXPECT_EQ(canvas.Rgb(11, 11), kWhite);
}

TEST(GdiDraw, NullPenShapesAreOnePixelSmaller) {
  DibCanvas canvas(12, 12);
  SelectObject(canvas.Dc(), GetStockObject(NULL_PEN));
  SelectObject(canvas.Dc(), GetStockObject(BLACK_BRUSH));
  Rectangle(canvas.Dc(), 1, 1, 6, 6);
  EXPECT_EQ(canvas.Extent(kWhite), (RECT{1, 1, 5, 5}));
}

TEST(GdiDraw, EllipseIsSymmetricAndNeverAntiAliased) {
  DibCanvas canvas(24, 24);
  SelectObject(canvas.Dc(), GetStockObject(BLACK_PEN));
  SelectObject(canvas.Dc(), GetStockObject(NULL_BRUSH));
  Ellipse(canvas.Dc(), 2, 2, 22, 22);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) {
      const std::uint32_t v = canvas.Rgb(x, y);
      ASSERT_TRUE(v == 0 || v == kWhite) << x << "," << y;
      EXPECT_EQ(v, canvas.Rgb(23 - x, y)) << x << "," << y;
      EXPECT_EQ(v, canvas.Rgb(y, x)) << x << "," << y;
    }
  EXPECT_EQ(canvas.Rgb(12, 12), kWhite);  // hollow
}

TEST(GdiDraw, DashedPenLeavesGapsInTheBackgroundColourWhenOpaque) {
  DibCanvas canvas(40, 4);
  HPEN pen = CreatePen(PS_DASH, 1, RGB(0, 0, 0));
  HGDIOBJ old = SelectObject(canvas.Dc(), pen);
  SetBkColor(canvas.Dc(), RGB(255, 0, 0));
  SetBkMode(canvas.Dc(), TRANSPARENT);
  MoveToEx(canvas.Dc(), 0, 1, nullptr);
  LineTo(canvas.Dc(), 30, 1);
  SetBkMode(canvas.Dc(), OPAQUE);
  MoveToEx(canvas.Dc(), 0, 2, nullptr);
  LineTo(canvas.Dc(), 30, 2);
  EXPECT_EQ(canvas.Rgb(0, 1), 0u);
  EXPECT_EQ(canvas.Rgb(20, 1), kWhite);  // a gap, transparent
  EXPECT_EQ(canvas.Rgb(20, 2), kRed);    // a gap, opaque
  EXPECT_EQ(canvas.Rgb(25, 2), 0u);
  SelectObject(canvas.Dc(), old);
  DeleteObject(pen);
}

TEST(GdiDraw, Rop2NotAndXorInvertWhatTheyTouch) {
  DibCanvas canvas(10, 4, 0x123456);
  SetROP2(canvas.Dc(), R2_NOT);
  MoveToEx(canvas.Dc(), 0, 1, nullptr);
  LineTo(canvas.Dc(), 10, 1);
  EXPECT_EQ(canvas.Rgb(3, 1), 0xEDCBA9u);
  LineTo(canvas.Dc(), 0, 1);  // back again: the start point (10) is outside
  EXPECT_EQ(canvas.Rgb(3, 1), 0x123456u);

  SetROP2(canvas.Dc(), R2_XORPEN);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0xFF, 0, 0));
  HGDIOBJ old = SelectObject(canvas.Dc(), pen);
  MoveToEx(canvas.Dc(), 0, 2, nullptr);
  LineTo(canvas.Dc(), 10, 2);
  EXPECT_EQ(canvas.Rgb(3, 2), 0xED3456u);
  SelectObject(canvas.Dc(), old);
  DeleteObject(pen);
}

TEST(GdiDraw, FocusRectInvertsADottedFrameAndTwiceRestores) {
  DibCanvas canvas(12, 12);
  RECT r{1, 1, 11, 11};
  DrawFocusRect(canvas.Dc(), &r);
  EXPECT_EQ(canvas.Extent(kWhite), r);
  const int inverted = canvas.Count(0);
  EXPECT_EQ(inverted, 18);  // every other pixel of the 36-pixel frame
  EXPECT_EQ(canvas.Rgb(5, 5), kWhite);
  DrawFocusRect(canvas.Dc(), &r);
  EXPECT_EQ(canvas.Count(kWhite), 144);
}

TEST(GdiDraw, PixelsRespectTheClipAndSurface) {
  DibCanvas canvas(4, 4);
  EXPECT_EQ(SetPixel(canvas.Dc(), 1, 2, RGB(1, 2, 3)), RGB(1, 2, 3));
  EXPECT_EQ(GetPixel(canvas.Dc(), 1, 2), RGB(1, 2, 3));
  EXPECT_EQ(canvas.Rgb(1, 2), 0x010203u);
  EXPECT_EQ(GetPixel(canvas.Dc(), 4, 0), CLR_INVALID);
  EXPECT_EQ(SetPixel(canvas.Dc(), -1, 0, 0), CLR_INVALID);
  IntersectClipRect(canvas.Dc(), 0, 0, 1, 1);
  EXPECT_EQ(GetPixel(canvas.Dc(), 1, 2), CLR_INVALID);
}

TEST(GdiDraw, DrawEdgeUsesTheClassicColours) {
  DibCanvas canvas(10, 10, 0);
  RECT r{0, 0, 10, 10};
  ASSERT_TRUE(DrawEdge(canvas.Dc(), &r, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST));
  EXPECT_EQ(r, (RECT{2, 2, 8, 8}));
  EXPECT_EQ(canvas.Rgb(0, 0), 0xD4D0C8u);  // outer top-left: 3-D light
  EXPECT_EQ(canvas.Rgb(9, 9), 0x404040u);  // outer bottom-right: dark shadow
  EXPECT_EQ(canvas.Rgb(0, 9), 0x404040u);  // the bottom line owns the corner
  EXPECT_EQ(canvas.Rgb(1, 1), 0xFFFFFFu);  // inner top-left: highlight
  EXPECT_EQ(canvas.Rgb(8, 8), 0x808080u);  // inner bottom-right: shadow
  EXPECT_EQ(canvas.Rgb(5, 5), 0xD4D0C8u);  // middle: button face

  RECT s{0, 0, 10, 10};
  DrawEdge(canvas.Dc(), &s, EDGE_SUNKEN, BF_RECT);
  EXPECT_EQ(canvas.Rgb(0, 0), 0x808080u);
  EXPECT_EQ(canvas.Rgb(9, 9), 0xFFFFFFu);
  EXPECT_EQ(canvas.Rgb(1, 1), 0x404040u);
}

TEST(GdiDraw, FrameControlCheckBoxShowsItsMarkOnlyWhenChecked) {
  DibCanvas canvas(13, 13, 0x00FF00);
  RECT r{0, 0, 13, 13};
  DrawFrameControl(canvas.Dc(), &r, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_FLAT);
  EXPECT_EQ(canvas.Count(0x00FF00), 0);
  const int before = canvas.Count(0);
  DrawFrameControl(canvas.Dc(), &r, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_FLAT | DFCS_CHECKED);
  EXPECT_EQ(canvas.Count(0), before + 21);  // the 7 × 3 tick
  EXPECT_FALSE(DrawFrameControl(canvas.Dc(), &r, 99, 0));
}

TEST(GdiDraw, RegionsPaintInLogicalCoordinates) {
  DibCanvas canvas(10, 10);
  SetViewportOrgEx(canvas.Dc(), 2, 0, nullptr);
  HRGN rgn = CreateRectRgn(0, 0, 2, 2);
  FillRgn(canvas.Dc(), rgn, HBRUSH(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(canvas.Extent(kWhite), (RECT{2, 0, 4, 2}));
  SetRectRgn(rgn, 4, 4, 8, 8);
  FrameRgn(canvas.Dc(), rgn, HBRUSH(GetStockObject(BLACK_BRUSH)), 1, 1);
  EXPECT_EQ(canvas.Rgb(6, 4), 0u);
  EXPECT_EQ(canvas.Rgb(7, 5), kWhite);
  DeleteObject(rgn);
}

// Far-away coordinates cost only the pixels that show.
TEST(GdiDraw, HugeCoordinatesDrawOnlyWhatShows) {
  DibCanvas canvas(16, 16);
  HDC dc = canvas.Dc();
  MoveToEx(dc, -1000000000, 3, nullptr);
  LineTo(dc, 1000000000, 3);
  EXPECT_EQ(canvas.Count(0), 16);
  MoveToEx(dc, 8, -1000000000, nullptr);
  LineTo(dc, 8, 1000000000);
  EXPECT_EQ(canvas.Count(0), 31);
  SelectObject(dc, GetStockObject(BLACK_BRUSH));
  Ellipse(dc, -1000000000, -1000000000, 1000000000, 1000000000);
  EXPECT_EQ(canvas.Count(0), 256);
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  SelectObject(dc, GetStockObject(WHITE_PEN));
  Rectangle(dc, -2000000000, -2000000000, 2000000000, 2000000000);
  EXPECT_EQ(canvas.Count(kWhite), 256);
  SelectObject(dc, GetStockObject(BLACK_BRUSH));
  const POINT far[] = {{-1000000000, -1000000000}, {1000000000, -1000000000}, {0, 1000000000}};
  Polygon(dc, far, 3);
  EXPECT_EQ(canvas.Count(kWhite), 0);
}

TEST(GdiDraw, ExtremeSizesDrawOnlyWhatShows) {
  constexpr int kMax = 2147483647, kMin = -2147483647 - 1;
  DibCanvas canvas(8, 8);
  HDC dc = canvas.Dc();
  SelectObject(dc, GetStockObject(BLACK_BRUSH));
  EXPECT_TRUE(RoundRect(dc, 1, 1, 7, 7, kMin, kMin));
  EXPECT_EQ(canvas.Rgb(4, 4), 0u);
  EXPECT_EQ(canvas.Rgb(1, 1), kWhite);  // the corner is rounded away
  // A frame as wide as the int range is the whole region.
  HRGN rgn = CreateRectRgn(0, 0, 8, 8);
  EXPECT_TRUE(FrameRgn(dc, rgn, HBRUSH(GetStockObject(WHITE_BRUSH)), kMax, kMax));
  EXPECT_EQ(canvas.Count(kWhite), 64);
  EXPECT_TRUE(FrameRgn(dc, rgn, HBRUSH(GetStockObject(BLACK_BRUSH)), 2, kMax));
  EXPECT_EQ(canvas.Count(0), 64);
  DeleteObject(rgn);
}

// FrameRgn paints the region's pixels that lie within width of the outside horizontally or
// within height of it vertically.
TEST(GdiDraw, FrameRgnPaintsTheBorderOfItsWidthAndHeight) {
  HRGN rgn = CreateEllipticRgn(1, 1, 23, 19);
  HRGN notch = CreateRectRgn(8, 6, 16, 30);
  CombineRgn(rgn, rgn, notch, RGN_DIFF);
  DeleteObject(notch);
  for (const SIZE size : {SIZE{1, 1}, SIZE{3, 2}, SIZE{5, 7}}) {
    SCOPED_TRACE(size.cx * 100 + size.cy);
    DibCanvas canvas(24, 24);
    ASSERT_TRUE(FrameRgn(canvas.Dc(), rgn, HBRUSH(GetStockObject(BLACK_BRUSH)), size.cx, size.cy));
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 24; ++x) {
        bool border = false;
        if (PtInRegion(rgn, x, y)) {
          for (int d = 1; d <= size.cx; ++d) border |= !PtInRegion(rgn, x - d, y) || !PtInRegion(rgn, x + d, y);
          for (int d = 1; d <= size.cy; ++d) border |= !PtInRegion(rgn, x, y - d) || !PtInRegion(rgn, x, y + d);
        }
        ASSERT_EQ(canvas.Rgb(x, y), border ? 0u : kWhite) << x << "," << y;
      }
  }
  DeleteObject(rgn);
}

// Icons: the mask ANDs and the colour image XORs; a monochrome icon stacks its AND mask over
// its XOR mask, so mask 1 with image 1 inverts what is below.
TEST(GdiDraw, DrawIconExAndsTheMaskAndXorsTheImage) {
  const std::uint8_t maskBits[] = {0x40, 0, 0x00, 0};  // 2 × 2: (1, 0) transparent
  HBITMAP mask = CreateBitmap(2, 2, 1, 1, maskBits);
  HBITMAP colour = CreateBitmap(2, 2, 1, 32, nullptr);
  {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, colour);
    SetPixel(dc, 0, 0, RGB(255, 0, 0));
    SetPixel(dc, 0, 1, RGB(0, 0, 255));
    SetPixel(dc, 1, 1, RGB(0, 255, 0));
    SelectObject(dc, old);
    DeleteDC(dc);
  }
  ICONINFO info{TRUE, 0, 0, mask, colour};
  HICON icon = CreateIconIndirect(&info);
  ASSERT_TRUE(icon);
  DeleteObject(mask);  // the icon keeps copies
  DeleteObject(colour);
  constexpr std::uint32_t G = 0x808080;
  DibCanvas canvas(4, 2, G);
  ASSERT_TRUE(DrawIconEx(canvas.Dc(), 0, 0, icon, 0, 0, 0, HBRUSH(), DI_NORMAL));
  EXPECT_EQ(canvas.Pixels(), (std::vector<std::uint32_t>{0xFF0000, G, G, G, 0x0000FF, 0x00FF00, G, G}));
  // Stretched to 4 × 2: each pixel twice.
  DibCanvas wide(4, 2, G);
  ASSERT_TRUE(DrawIconEx(wide.Dc(), 0, 0, icon, 4, 2, 0, HBRUSH(), DI_NORMAL));
  EXPECT_EQ(wide.Pixels(),
            (std::vector<std::uint32_t>{0xFF0000, 0xFF0000, G, G, 0x0000FF, 0x0000FF, 0x00FF00, 0x00FF00}));
  ICONINFO back{};
  ASSERT_TRUE(GetIconInfo(icon, &back));
  BITMAP bm{};
  GetObject(back.hbmColor, sizeof bm, &bm);
  EXPECT_EQ(bm.bmWidth, 2);
  DeleteObject(back.hbmMask);
  DeleteObject(back.hbmColor);
  EXPECT_TRUE(DestroyIcon(icon));
  EXPECT_FALSE(DestroyIcon(icon));

  // Monochrome: AND rows over XOR rows. (0,0) black, (1,0) white, (0,1) screen, (1,1) inverse.
  const std::uint8_t stack[] = {0x00, 0, 0xC0, 0,   // AND: row 0 opaque, row 1 transparent
                                0x40, 0, 0x40, 0};  // XOR: the second column set
  HBITMAP monoMask = CreateBitmap(2, 4, 1, 1, stack);
  ICONINFO monoInfo{TRUE, 0, 0, monoMask, HBITMAP()};
  HICON monoIcon = CreateIconIndirect(&monoInfo);
  ASSERT_TRUE(monoIcon);
  DibCanvas under(2, 2, 0x123456);
  ASSERT_TRUE(DrawIconEx(under.Dc(), 0, 0, monoIcon, 0, 0, 0, HBRUSH(), DI_NORMAL));
  EXPECT_EQ(under.Pixels(), (std::vector<std::uint32_t>{0x000000, 0xFFFFFF, 0x123456, 0xEDCBA9}));
  DestroyIcon(monoIcon);
  DeleteObject(monoMask);
}

// Brushes: a hatch lays its lines on an 8 × 8 cell from the brush origin, with the background
// colour between them when opaque; a monochrome pattern takes the text colour for 0 and the
// background colour for 1.
TEST(GdiDraw, HatchAndPatternBrushesFollowTheBrushOrigin) {
  DibCanvas canvas(16, 8, 0x808080);
  HDC dc = canvas.Dc();
  HBRUSH hatch = CreateHatchBrush(HS_VERTICAL, RGB(255, 0, 0));
  SetBkMode(dc, TRANSPARENT);
  RECT r{0, 0, 16, 1};
  FillRect(dc, &r, hatch);
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, RGB(0, 0, 255));
  SetBrushOrgEx(dc, 1, 0, nullptr);
  r = {0, 1, 16, 2};
  FillRect(dc, &r, hatch);
  for (int x = 0; x < 16; ++x) {
    EXPECT_EQ(canvas.Rgb(x, 0), x % 8 == 7 ? 0xFF0000u : 0x808080u) << x;
    EXPECT_EQ(canvas.Rgb(x, 1), x % 8 == 0 ? 0xFF0000u : 0x0000FFu) << x;
  }
  DeleteObject(hatch);

  const std::uint8_t bits[] = {0x80, 0, 0x40, 0};  // 2 × 2: (0,0) and (1,1) set
  HBITMAP pattern = CreateBitmap(2, 2, 1, 1, bits);
  HBRUSH brush = CreatePatternBrush(pattern);
  DeleteObject(pattern);  // the brush keeps a copy
  SetTextColor(dc, RGB(0, 255, 0));
  SetBrushOrgEx(dc, 0, 0, nullptr);
  r = {0, 2, 4, 4};
  FillRect(dc, &r, brush);
  EXPECT_EQ(canvas.Rgb(0, 2), 0x0000FFu);
  EXPECT_EQ(canvas.Rgb(1, 2), 0x00FF00u);
  EXPECT_EQ(canvas.Rgb(2, 2), 0x0000FFu);
  EXPECT_EQ(canvas.Rgb(1, 3), 0x0000FFu);
  EXPECT_EQ(canvas.Rgb(0, 3), 0x00FF00u);
  DeleteObject(brush);
}
