#include <gtest/gtest.h>

#include <vector>

#include "platform/gfx/Gdi.h"
#include "platform/gfx/tests/GdiTesting.h"

using namespace pl;
using pl::testing::DibCanvas;

namespace {

constexpr std::uint32_t A = 0x112233, B = 0x445566, C = 0x778899, D = 0xAABBCC, kWhite = 0xFFFFFF;

void Row(DibCanvas& c, std::initializer_list<std::uint32_t> pixels, int y = 0) {
  int x = 0;
  for (std::uint32_t p : pixels) c.Set(x++, y, p);
}

std::vector<std::uint32_t> RowOf(const DibCanvas& c, int y = 0) {
  std::vector<std::uint32_t> out;
  for (int x = 0; x < c.Width(); ++x) out.push_back(c.Rgb(x, y));
  return out;
}

BLENDFUNCTION Blend(BYTE constant, BYTE format) { return {AC_SRC_OVER, 0, constant, format}; }

}  // namespace

TEST(GdiBlit, RasterOpsFollowTheirBooleanFormulas) {
  const std::uint32_t P = 0x550055, S = 0x0F0F0F, Dst = 0x00FF33, M = 0xFFFFFF;
  struct Case {
    const char* name;
    DWORD rop;
    std::uint32_t expected;
  };
  const Case cases[] = {
      {"SRCCOPY", SRCCOPY, S},         {"SRCPAINT", SRCPAINT, S | Dst},
      {"SRCAND", SRCAND, S & Dst},     {"SRCINVERT", SRCINVERT, S ^ Dst},
      {"SRCERASE", SRCERASE, S & ~Dst & M}, {"NOTSRCCOPY", NOTSRCCOPY, ~S & M},
      {"NOTSRCERASE", NOTSRCERASE, ~(S | Dst) & M}, {"MERGECOPY", MERGECOPY, P & S},
      {"MERGEPAINT", MERGEPAINT, (~S | Dst) & M}, {"PATCOPY", PATCOPY, P},
      {"PATPAINT", PATPAINT, (P | ~S | Dst) & M}, {"PATINVERT", PATINVERT, P ^ Dst},
      {"DSTINVERT", DSTINVERT, ~Dst & M}, {"BLACKNESS", BLACKNESS, 0},
      {"WHITENESS", WHITENESS, M},
  };
  DibCanvas src(1, 1, S);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DibCanvas dst(1, 1, Dst);
    HBRUSH brush = CreateSolidBrush(RGB(0x55, 0x00, 0x55));
    HGDIOBJ old = SelectObject(dst.Dc(), brush);
    ASSERT_TRUE(BitBlt(dst.Dc(), 0, 0, 1, 1, src.Dc(), 0, 0, c.rop));
    EXPECT_EQ(dst.Rgb(0, 0), c.expected);
    SelectObject(dst.Dc(), old);
    DeleteObject(brush);
  }
}

TEST(GdiBlit, PatBltTakesTheBrushAndRefusesSourceOps) {
  DibCanvas dst(4, 2, A);
  SelectObject(dst.Dc(), GetStockObject(BLACK_BRUSH));
  EXPECT_TRUE(PatBlt(dst.Dc(), 1, 0, 2, 1, PATCOPY));
  EXPECT_EQ(RowOf(dst), (std::vector<std::uint32_t>{A, 0, 0, A}));
  EXPECT_TRUE(PatBlt(dst.Dc(), 0, 1, 1, 1, DSTINVERT));
  EXPECT_EQ(dst.Rgb(0, 1), ~A & 0xFFFFFF);
  EXPECT_FALSE(PatBlt(dst.Dc(), 0, 0, 1, 1, SRCCOPY));
}

TEST(GdiBlit, BitBltCopiesTheAlphaByteBetween32BitSurfaces) {
  DibCanvas src(1, 1, 0x80112233), dst(1, 1, 0);
  BitBlt(dst.Dc(), 0, 0, 1, 1, src.Dc(), 0, 0, SRCCOPY);
  EXPECT_EQ(dst.At(0, 0), 0x80112233u);
}

TEST(GdiBlit, BitBltIsClippedByBothSurfacesAndTheClip) {
  DibCanvas src(2, 1, B), dst(4, 1, A);
  BitBlt(dst.Dc(), 0, 0, 4, 1, src.Dc(), -1, 0, SRCCOPY);
  EXPECT_EQ(RowOf(dst), (std::vector<std::uint32_t>{A, B, B, A}));
  DibCanvas dst2(4, 1, A);
  ExcludeClipRect(dst2.Dc(), 1, 0, 2, 1);
  BitBlt(dst2.Dc(), 0, 0, 2, 1, src.Dc(), 0, 0, SRCCOPY);
  EXPECT_EQ(RowOf(dst2), (std::vector<std::uint32_t>{B, A, A, A}));
}

TEST(GdiBlit, OverlappingCopyOnOneSurfaceReadsTheOldPixels) {
  DibCanvas c(4, 1);
  Row(c, {A, B, C, D});
  BitBlt(c.Dc(), 1, 0, 3, 1, c.Dc(), 0, 0, SRCCOPY);
  EXPECT_EQ(RowOf(c), (std::vector<std::uint32_t>{A, A, B, C}));
}

TEST(GdiBlit, StretchBltTakesTheNearestPixel) {
  DibCanvas src(7, 1);
  Row(src, {A, B, C, D, 0x010101, 0x020202, 0x030303});
  DibCanvas grown(7, 1);
  StretchBlt(grown.Dc(), 0, 0, 7, 1, src.Dc(), 0, 0, 3, 1, SRCCOPY);
  EXPECT_EQ(RowOf(grown), (std::vector<std::uint32_t>{A, A, B, B, B, C, C}));
  DibCanvas shrunk(3, 1);
  SetStretchBltMode(shrunk.Dc(), COLORONCOLOR);
  StretchBlt(shrunk.Dc(), 0, 0, 3, 1, src.Dc(), 0, 0, 7, 1, SRCCOPY);
  EXPECT_EQ(RowOf(shrunk), (std::vector<std::uint32_t>{B, D, 0x020202}));
}

TEST(GdiBlit, NegativeSizesMirror) {
  DibCanvas src(3, 2);
  Row(src, {A, B, C}, 0);
  Row(src, {D, D, D}, 1);
  const std::vector<std::uint32_t> mirrored{C, B, A};
  DibCanvas byDst(3, 1);
  StretchBlt(byDst.Dc(), 2, 0, -3, 1, src.Dc(), 0, 0, 3, 1, SRCCOPY);
  EXPECT_EQ(RowOf(byDst), mirrored);
  DibCanvas bySrc(3, 1);
  StretchBlt(bySrc.Dc(), 0, 0, 3, 1, src.Dc(), 2, 0, -3, 1, SRCCOPY);
  EXPECT_EQ(RowOf(bySrc), mirrored);
  DibCanvas flipped(1, 2);
  StretchBlt(flipped.Dc(), 0, 1, 1, -2, src.Dc(), 0, 0, 1, 2, SRCCOPY);
  EXPECT_EQ(flipped.Rgb(0, 0), D);
  EXPECT_EQ(flipped.Rgb(0, 1), A);
}

TEST(GdiBlit, HalftoneSmooths) {
  DibCanvas src(2, 1);
  Row(src, {0, kWhite});
  DibCanvas dst(8, 1);
  SetStretchBltMode(dst.Dc(), HALFTONE);
  StretchBlt(dst.Dc(), 0, 0, 8, 1, src.Dc(), 0, 0, 2, 1, SRCCOPY);
  int between = 0;
  for (std::uint32_t v : RowOf(dst)) between += v != 0 && v != kWhite;
  EXPECT_GT(between, 0);
}

TEST(GdiBlit, ColourToMonoAndBack) {
  // Colour → mono: the source's background colour becomes 1 (white), the rest 0.
  DibCanvas colour(3, 1);
  Row(colour, {0x0A141E, A, 0x0A141E});
  SetBkColor(colour.Dc(), RGB(0x0A, 0x14, 0x1E));
  HBITMAP monoBitmap = CreateBitmap(3, 1, 1, 1, nullptr);
  HDC mono = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(mono, monoBitmap);
  ASSERT_TRUE(BitBlt(mono, 0, 0, 3, 1, colour.Dc(), 0, 0, SRCCOPY));
  EXPECT_EQ(GetPixel(mono, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(mono, 1, 0), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(mono, 2, 0), RGB(255, 255, 255));

  // Mono → colour: 0 takes the destination's text colour, 1 its background colour.
  DibCanvas out(3, 1);
  SetTextColor(out.Dc(), RGB(255, 0, 0));
  SetBkColor(out.Dc(), RGB(0, 0, 255));
  BitBlt(out.Dc(), 0, 0, 3, 1, mono, 0, 0, SRCCOPY);
  EXPECT_EQ(RowOf(out), (std::vector<std::uint32_t>{0x0000FF, 0xFF0000, 0x0000FF}));

  // A compatible bitmap of a DC holding a mono bitmap is mono too.
  HBITMAP compatible = CreateCompatibleBitmap(mono, 4, 4);
  BITMAP bm{};
  ASSERT_EQ(GetObject(compatible, sizeof bm, &bm), int(sizeof bm));
  EXPECT_EQ(bm.bmBitsPixel, 1);
  DeleteObject(compatible);
  SelectObject(mono, old);
  DeleteDC(mono);
  DeleteObject(monoBitmap);
}

TEST(GdiBlit, AlphaBlendWithConstantAlphaRoundsExactly) {
  struct Case {
    std::uint32_t src, dst;
    BYTE constant;
    std::uint32_t expected;  // the RGB result
  };
  const Case cases[] = {
      {0xFF0000, 0x0000FF, 128, 0x80007F},  // 255·128/255 = 128; 255·127/255 = 127
      {0xFF0000, 0x000000, 1, 0x010000},
      {0x123456, 0xABCDEF, 255, 0x123456},
      {0x123456, 0xABCDEF, 0, 0xABCDEF},
      {0x646464, 0xC8C8C8, 100, 0xA1A1A1},  // (100·100 + 200·155)/255 = 160.78 → 161
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.constant);
    DibCanvas src(1, 1, c.src), dst(1, 1, c.dst);
    ASSERT_TRUE(AlphaBlend(dst.Dc(), 0, 0, 1, 1, src.Dc(), 0, 0, 1, 1, Blend(c.constant, 0)));
    EXPECT_EQ(dst.Rgb(0, 0), c.expected);
  }
}

TEST(GdiBlit, AlphaBlendPerPixelUsesThePremultipliedFormula) {
  struct Case {
    std::uint32_t src, dst;  // 0xAARRGGBB, premultiplied source
    BYTE constant;
    std::uint32_t expected;
  };
  const Case cases[] = {
      // d = s·k + d·(255 − a·k)/255
      {0x80800000, 0xFF0000C8, 255, 0xFF800064},  // B: 200·127/255 = 99.6 → 100; A: 128 + 127
      {0xFFFF0000, 0x000000FF, 128, 0x8080007F},  // R: 255·128/255; B: 255·(255 − 128)/255
      {0x00000000, 0x44112233, 255, 0x44112233},  // fully transparent source
      {0xFF102030, 0x00FFFFFF, 255, 0xFF102030},  // opaque source replaces
  };
  for (const Case& c : cases) {
    DibCanvas src(1, 1, c.src), dst(1, 1, c.dst);
    ASSERT_TRUE(AlphaBlend(dst.Dc(), 0, 0, 1, 1, src.Dc(), 0, 0, 1, 1, Blend(c.constant, AC_SRC_ALPHA)));
    EXPECT_EQ(dst.At(0, 0), c.expected) << std::hex << c.src;
  }
}

TEST(GdiBlit, AlphaBlendStretchesNearestAndRefusesBadArguments) {
  DibCanvas src(2, 1), dst(4, 1, 0);
  Row(src, {0xFF0000, 0x0000FF});
  ASSERT_TRUE(AlphaBlend(dst.Dc(), 0, 0, 4, 1, src.Dc(), 0, 0, 2, 1, Blend(255, 0)));
  EXPECT_EQ(RowOf(dst), (std::vector<std::uint32_t>{0xFF0000, 0xFF0000, 0x0000FF, 0x0000FF}));
  EXPECT_FALSE(AlphaBlend(dst.Dc(), 0, 0, -1, 1, src.Dc(), 0, 0, 2, 1, Blend(255, 0)));
  EXPECT_FALSE(AlphaBlend(dst.Dc(), 0, 0, 1, 1, src.Dc(), 0, 0, 1, 1, {1, 0, 255, 0}));
  EXPECT_FALSE(AlphaBlend(dst.Dc(), 0, 0, 1, 1, HDC(), 0, 0, 1, 1, Blend(255, 0)));
}

TEST(GdiBlit, TransparentBltSkipsTheKeyColour) {
  constexpr std::uint32_t kKey = 0x7F007F;
  DibCanvas src(2, 2, kKey), dst(4, 4, A);
  src.Set(1, 1, B);
  ASSERT_TRUE(TransparentBlt(dst.Dc(), 0, 0, 4, 4, src.Dc(), 0, 0, 2, 2, RGB(0x7F, 0x00, 0x7F)));
  EXPECT_EQ(dst.Count(A), 12);
  EXPECT_EQ(dst.Count(B), 4);
  EXPECT_EQ(dst.Rgb(2, 2), B);
  EXPECT_EQ(dst.Rgb(3, 3), B);
  EXPECT_EQ(dst.Rgb(1, 1), A);
}

TEST(GdiBlit, GetDIBitsGivesEitherOrientationPaddedRows) {
  DibCanvas c(2, 2);
  Row(c, {A, B}, 0);
  Row(c, {C, D}, 1);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  ASSERT_NE(GetDIBits(c.Dc(), c.Bitmap(), 0, 2, nullptr, &info, DIB_RGB_COLORS), 0);
  EXPECT_EQ(info.bmiHeader.biWidth, 2);
  EXPECT_EQ(info.bmiHeader.biHeight, 2);
  EXPECT_EQ(info.bmiHeader.biBitCount, 32);

  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  std::vector<std::uint8_t> bits(16, 0xEE);
  ASSERT_EQ(GetDIBits(c.Dc(), c.Bitmap(), 0, 2, bits.data(), &info, DIB_RGB_COLORS), 2);
  EXPECT_EQ(info.bmiHeader.biSizeImage, 16u);
  // Bottom-up: the first row is C, D; each 6-byte row is padded to 8 with zeros.
  EXPECT_EQ(bits, (std::vector<std::uint8_t>{0x99, 0x88, 0x77, 0xCC, 0xBB, 0xAA, 0, 0,
                                             0x33, 0x22, 0x11, 0x66, 0x55, 0x44, 0, 0}));
  info.bmiHeader.biHeight = -2;
  info.bmiHeader.biBitCount = 32;
  std::vector<std::uint8_t> top(16);
  ASSERT_EQ(GetDIBits(c.Dc(), c.Bitmap(), 1, 5, top.data(), &info, DIB_RGB_COLORS), 1);
  EXPECT_EQ(top[0], 0x99);  // scan 1 from the top is C
  info.bmiHeader.biBitCount = 16;
  EXPECT_EQ(GetDIBits(c.Dc(), c.Bitmap(), 0, 2, top.data(), &info, DIB_RGB_COLORS), 0);
  // A header of one row gets one row, however many are asked for; absurd heights are refused.
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biHeight = 1;
  std::vector<std::uint8_t> oneRow(8);
  EXPECT_EQ(GetDIBits(c.Dc(), c.Bitmap(), 0, 2, oneRow.data(), &info, DIB_RGB_COLORS), 1);
  EXPECT_EQ(oneRow[0], 0x99);  // the bottom scan, C
  info.bmiHeader.biHeight = -2147483647 - 1;
  EXPECT_EQ(GetDIBits(c.Dc(), c.Bitmap(), 0, 2, top.data(), &info, DIB_RGB_COLORS), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(GdiBlit, DibTransfersHonourTheRowOrder) {
  // A bottom-up 24 bpp DIB: the buffer's first row is the picture's bottom row.
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  const std::uint8_t bits[] = {0x99, 0x88, 0x77, 0xCC, 0xBB, 0xAA, 0, 0,   // C D (bottom)
                               0x33, 0x22, 0x11, 0x66, 0x55, 0x44, 0, 0};  // A B (top)
  DibCanvas a(2, 2);
  EXPECT_EQ(SetDIBitsToDevice(a.Dc(), 0, 0, 2, 2, 0, 0, 0, 2, bits, &info, DIB_RGB_COLORS), 2);
  EXPECT_EQ(RowOf(a, 0), (std::vector<std::uint32_t>{A, B}));
  EXPECT_EQ(RowOf(a, 1), (std::vector<std::uint32_t>{C, D}));

  DibCanvas b(4, 4);
  EXPECT_EQ(StretchDIBits(b.Dc(), 0, 0, 4, 4, 0, 0, 2, 2, bits, &info, DIB_RGB_COLORS, SRCCOPY), 4);
  EXPECT_EQ(b.Rgb(0, 0), A);
  EXPECT_EQ(b.Rgb(3, 3), D);
  // The source rectangle of a bottom-up DIB starts at its bottom-left corner.
  DibCanvas one(1, 1);
  StretchDIBits(one.Dc(), 0, 0, 1, 1, 1, 0, 1, 1, bits, &info, DIB_RGB_COLORS, SRCCOPY);
  EXPECT_EQ(one.Rgb(0, 0), D);

  info.bmiHeader.biHeight = -2;  // the same buffer read top-down
  StretchDIBits(a.Dc(), 0, 0, 2, 2, 0, 0, 2, 2, bits, &info, DIB_RGB_COLORS, SRCCOPY);
  EXPECT_EQ(RowOf(a, 0), (std::vector<std::uint32_t>{C, D}));
  info.bmiHeader.biCompression = BI_RLE8;
  EXPECT_EQ(StretchDIBits(a.Dc(), 0, 0, 2, 2, 0, 0, 2, 2, bits, &info, DIB_RGB_COLORS, SRCCOPY), 0);

  // A top-down 32 bpp DIB handed over in bands of scan lines: each band lands on its own rows,
  // also when the band reaches past the DIB or the source rectangle starts inside it.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, -3, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  const std::uint32_t scans12[] = {C, D, A, B};
  DibCanvas c(2, 3);
  EXPECT_EQ(SetDIBitsToDevice(c.Dc(), 0, 0, 2, 3, 0, 0, 1, 2, scans12, &info, DIB_RGB_COLORS), 2);
  EXPECT_EQ(RowOf(c, 0), (std::vector<std::uint32_t>{kWhite, kWhite}));
  EXPECT_EQ(RowOf(c, 1), (std::vector<std::uint32_t>{C, D}));
  EXPECT_EQ(RowOf(c, 2), (std::vector<std::uint32_t>{A, B}));
  const std::uint32_t scans2and3[] = {D, C, B, A};  // scan 3 lies past the DIB
  EXPECT_EQ(SetDIBitsToDevice(c.Dc(), 0, 0, 1, 3, 1, 0, 2, 2, scans2and3, &info, DIB_RGB_COLORS), 2);
  EXPECT_EQ(RowOf(c, 1), (std::vector<std::uint32_t>{C, D}));
  EXPECT_EQ(RowOf(c, 2), (std::vector<std::uint32_t>{C, B})) << "column 1 of scan 2 drawn at x 0";
}

// Extents at the ends of the int range neither overflow nor draw outside the destination.
TEST(GdiBlit, ExtremeExtentsStayWithinTheDestination) {
  constexpr int kMax = 2147483647, kMin = -2147483647 - 1;
  DibCanvas src(2, 1);
  Row(src, {A, B});
  DibCanvas dst(4, 1);
  EXPECT_TRUE(BitBlt(dst.Dc(), 1, 0, kMax, 1, src.Dc(), 0, 0, SRCCOPY));
  EXPECT_EQ(RowOf(dst), (std::vector<std::uint32_t>{kWhite, A, B, kWhite}));
  EXPECT_TRUE(StretchBlt(dst.Dc(), 0, 0, kMin, 1, src.Dc(), 0, 0, 2, 1, SRCCOPY));
  EXPECT_TRUE(StretchBlt(dst.Dc(), 3, 0, 1, 1, src.Dc(), kMax, 0, kMin, 1, SRCCOPY));
  SelectObject(dst.Dc(), GetStockObject(BLACK_BRUSH));
  EXPECT_TRUE(PatBlt(dst.Dc(), kMax, 0, kMax, 1, PATCOPY));
  EXPECT_TRUE(PatBlt(dst.Dc(), kMin, 0, kMax, 1, PATCOPY));
  EXPECT_TRUE(AlphaBlend(dst.Dc(), 2, 0, kMax, 1, src.Dc(), 0, 0, kMax, 1, Blend(255, 0)));
  EXPECT_TRUE(TransparentBlt(dst.Dc(), 2, 0, kMax, 1, src.Dc(), 1, 0, kMax, 1, 0));

  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 1, 1, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  const std::uint32_t pixel = C;
  DibCanvas dib(4, 1);
  EXPECT_EQ(SetDIBitsToDevice(dib.Dc(), 2, 0, DWORD(kMax), 1, 0, 0, 0, 1, &pixel, &info, DIB_RGB_COLORS), 1);
  EXPECT_EQ(SetDIBitsToDevice(dib.Dc(), 0, 0, 1, 1, kMin, kMin, 0, 1, &pixel, &info, DIB_RGB_COLORS), 1);
  EXPECT_EQ(RowOf(dib), (std::vector<std::uint32_t>{kWhite, kWhite, C, kWhite}));
  EXPECT_EQ(StretchDIBits(dib.Dc(), kMax, kMax, kMin, kMin, kMin, 0, kMin, 1, &pixel, &info, DIB_RGB_COLORS, SRCCOPY), kMax);
}

// Smoothing covers only what can show: a huge destination or source rectangle still draws,
// taking the nearest pixel where a smoothed copy of that size could not be made.
TEST(GdiBlit, HalftoneOfHugeRectanglesStillDraws) {
  DibCanvas src(2, 1);
  Row(src, {A, B});
  DibCanvas wide(4, 1);
  SetStretchBltMode(wide.Dc(), HALFTONE);
  ASSERT_TRUE(StretchBlt(wide.Dc(), 0, 0, 1 << 27, 1 << 27, src.Dc(), 0, 0, 2, 1, SRCCOPY));
  EXPECT_EQ(RowOf(wide), (std::vector<std::uint32_t>(4, A)));
  DibCanvas tall(1, 1);
  SetStretchBltMode(tall.Dc(), HALFTONE);
  // The one destination pixel samples the source's middle, (0, 0).
  ASSERT_TRUE(StretchBlt(tall.Dc(), 0, 0, 1, 1, src.Dc(), -(1 << 26), -(1 << 26), 1 << 27, 1 << 27, SRCCOPY));
  EXPECT_EQ(tall.Rgb(0, 0), A);
}
