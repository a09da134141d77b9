// TbsBitmap: sizing and the registry, pixel access, the alpha and colour-key rules, fills, the
// colour functions, the stream and PCX forms, Assign and AssignTo.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Streams.h"
#include "platform/gfx/ImageCodecs.h"
#include "platform/gfx/tests/PngTestWriter.h"
#include "skin/core/bsEffects.h"

using namespace pl;
using namespace skin;

namespace {

std::vector<TbsColor> PixelsOf(TbsBitmap& b) {
  std::vector<TbsColor> out;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) out.push_back(b.GetPixel(x, y));
  return out;
}

void Fill(TbsBitmap& b, int w, int h, const std::vector<TbsColor>& pixels) {
  b.SetSize(w, h);
  for (int i = 0; i < w * h; ++i) b.SetPixel(i % w, i / w, pixels[i]);
}

std::string Le32(std::int32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
  return s;
}

TEST(bsBitmap, SizingTakesAbsoluteValuesAndIgnoresZeroSides) {
  TbsBitmap b;
  EXPECT_TRUE(b.Empty());
  EXPECT_EQ(b.Bits(), nullptr);
  b.SetSize(-20, 10);
  EXPECT_EQ(b.Width(), 20);
  EXPECT_EQ(b.Height(), 10);
  EXPECT_FALSE(b.Empty());
  EXPECT_EQ(PixelsOf(b), std::vector<TbsColor>(200, 0)) << "new pixels are zero";

  b.SetSize(5, 5);
  b.SetPixel(4, 4, 0x12345678);
  TbsColor* bits = b.Bits();
  b.SetSize(0, 10);
  b.SetSize(5, -5);  // the same size keeps pixels and memory
  EXPECT_EQ(b.Width(), 5);
  EXPECT_EQ(b.Bits(), bits);
  EXPECT_EQ(b.GetPixel(4, 4), 0x12345678u);
}

TEST(bsBitmap, RegistryFindsLiveBitmapsByTheirDCOnly) {
  HDC firstDc;
  TbsBitmap other;
  other.SetSize(2, 2);
  {
    TbsBitmap b;
    EXPECT_EQ(FindBitmapByDC(b.DC()), nullptr) << "an empty bitmap has no DC";
    b.SetSize(3, 3);
    b.SetSize(4, 4);
    b.SetSize(5, 5);
    firstDc = b.DC();
    EXPECT_EQ(FindBitmapByDC(firstDc), &b);
    EXPECT_EQ(FindBitmapByDC(other.DC()), &other);
  }
  EXPECT_EQ(FindBitmapByDC(firstDc), nullptr);
  EXPECT_EQ(FindBitmapByDC(other.DC()), &other);
  EXPECT_EQ(FindBitmapByDC(HDC{}), nullptr);
}

TEST(bsBitmap, PixelAccessOutsideTheBitmapIsHarmless) {
  TbsBitmap b;
  EXPECT_EQ(b.GetPixel(0, 0), 0u);
  b.SetPixel(0, 0, 1);
  b.SetSize(3, 2);
  b.Clear(0xFF112233);
  for (auto [x, y] : {std::pair{3, 0}, {-1, 0}, {0, 2}, {0, -1}}) {
    EXPECT_EQ(b.GetPixel(x, y), 0u);
    b.SetPixel(x, y, 0xDEADBEEF);
  }
  EXPECT_EQ(PixelsOf(b), std::vector<TbsColor>(6, 0xFF112233));
}

TEST(bsBitmap, CheckingAlphaBlendSeesOnlyPartialAlpha) {
  struct Case {
    std::vector<TbsColor> Pixels;
    bool Expected;
  };
  const Case cases[] = {{{0xFF000000, 0xFFFFFFFF}, false},
                        {{0x00000000, 0x00FFFFFF}, false},
                        {{0xFF000000, 0x00000000}, false},
                        {{0xFF000000, 0x80FFFFFF}, true},
                        {{ColorToBsColorAlpha(clRed, 255), 0xFF000000}, true}};
  for (const Case& c : cases) {
    TbsBitmap b;
    Fill(b, 2, 1, c.Pixels);
    b.CheckingAlphaBlend();
    EXPECT_EQ(b.AlphaBlend(), c.Expected) << std::hex << c.Pixels[0] << " " << c.Pixels[1];
  }
  TbsBitmap empty;
  empty.SetAlphaBlend(true);
  empty.CheckingAlphaBlend();
  EXPECT_FALSE(empty.AlphaBlend());
}

TEST(bsBitmap, CheckingTransparentKeysNearShadesOnly) {
  TbsBitmap b;
  Fill(b, 3, 1, {0xFFFA05FA, 0xFFF900FF, 0x12FF00FF});
  b.CheckingTransparent(0x00FF00FF);
  EXPECT_TRUE(b.Transparent());
  EXPECT_EQ(PixelsOf(b), (std::vector<TbsColor>{bsTransparentKey, 0xFFF900FF, bsTransparentKey}));

  Fill(b, 3, 1, {0xFF000000, 0xFF808080, 0xFFFFFFFF});
  b.SetTransparent(true);
  b.CheckingTransparent();
  EXPECT_FALSE(b.Transparent());
  EXPECT_EQ(PixelsOf(b), (std::vector<TbsColor>{0xFF000000, 0xFF808080, 0xFFFFFFFF}));
}

TEST(bsBitmap, ColourFunctions) {
  EXPECT_EQ(ColorRefToBsColor(RGB(0x12, 0x34, 0x56)), 0xFF123456u);
  EXPECT_EQ(ColorToBsColorAlpha(clRed, 255), 0xFEFF0000u);
  EXPECT_EQ(ColorToBsColorAlpha(clRed, 0), 0xFFFF0000u);
  EXPECT_EQ(ColorToBsColorAlpha(clRed, 128), 0x7FFF0000u);
  EXPECT_EQ(ColorToBsColorAlpha(clBtnFace, 1), 0x00D4D0C8u) << "system colours are resolved";
  EXPECT_EQ(MakeBsColor(-5, 300, 128, 0x80), 0x8000FF80u);
}

TEST(bsBitmap, PremultiplyRules) {
  TbsBitmap b;
  Fill(b, 3, 1, {0x80FF0000, 0x40FF2010, 0x00FFFFFF});
  b.CheckRGBA2();
  EXPECT_EQ(b.GetPixel(0, 0), 0x80800000u);
  EXPECT_EQ(b.GetPixel(2, 0), 0x00000000u);
  Fill(b, 3, 1, {0x80FF0000, 0x40FF2010, 0xFF102030});
  b.CheckRGBA();
  EXPECT_EQ(PixelsOf(b), (std::vector<TbsColor>{0x80800000, 0x40402010, 0xFF102030}));
  TbsBitmap empty;
  empty.CheckRGBA();
  empty.CheckRGBA2();
  empty.FlipVert();
}

TEST(bsBitmap, FlipVertKeepsTheMiddleRow) {
  TbsBitmap b;
  Fill(b, 1, 3, {1, 2, 3});
  b.FlipVert();
  EXPECT_EQ(PixelsOf(b), (std::vector<TbsColor>{3, 2, 1}));
}

TEST(bsBitmap, FillRectClipsAndBlendsWhenAlphaBlended) {
  TbsBitmap b;
  b.SetSize(3, 2);
  b.Clear(0xFF000000);
  b.FillRect(Rect(-5, -5, 1, 1), 0xFF0000FF);
  b.FillRect(Rect(2, 0, 2, 2), 0xFFFFFFFF);  // zero width
  b.FillRect(Rect(7, 0, 9, 2), 0xFFFFFFFF);  // outside
  EXPECT_EQ(PixelsOf(b), (std::vector<TbsColor>{0xFF0000FF, 0xFF000000, 0xFF000000, 0xFF000000,
                                                0xFF000000, 0xFF000000}));
  b.SetAlphaBlend(true);
  b.FillRect(Rect(1, 1, 10, 10), 0x80FFFFFF);
  const TbsColor mixed = BlendPixel(0x80FFFFFF, 0xFF000000);
  EXPECT_EQ(PixelsOf(b), (std::vector<TbsColor>{0xFF0000FF, 0xFF000000, 0xFF000000, 0xFF000000, mixed, mixed}));

  b.SetAlpha(0x10, Rect(2, -1, 5, 1));
  b.SetAlpha(0x20, Rect(0, 0, 0, 2));  // zero width
  EXPECT_EQ(b.GetPixel(2, 0), 0x10000000u);
  EXPECT_EQ(b.GetPixel(1, 0), 0xFF000000u);
  EXPECT_EQ(b.GetPixel(2, 1) >> 24, mixed >> 24);
}

TEST(bsBitmap, StreamFormRoundTripsAndReadsBottomUpRecords) {
  TbsBitmap b;
  Fill(b, 2, 3, {1, 2, 3, 4, 5, 0xFFFFFFFF});
  b.SetName("按钮 frame");
  TStringStream stream;
  b.SaveToStream(stream);
  EXPECT_EQ(stream.Size(), 4 + 2 * 8 + 8 + 2 * 3 * 4);

  stream.SetPosition(0);
  TbsBitmap c;
  c.LoadFromStream(stream);
  EXPECT_EQ(c.Name(), "按钮 frame");
  EXPECT_EQ(c.Width(), 2);
  EXPECT_EQ(PixelsOf(c), PixelsOf(b));
  EXPECT_EQ(stream.Position(), stream.Size());

  // The same rows stored bottom-up (negative height).
  std::string record = Le32(0) + Le32(2) + Le32(-3);
  for (TbsColor p : std::vector<TbsColor>{5, 0xFFFFFFFF, 3, 4, 1, 2}) record += Le32(static_cast<std::int32_t>(p));
  TStringStream flipped(record);
  TbsBitmap d;
  d.LoadFromStream(flipped);
  EXPECT_EQ(PixelsOf(d), PixelsOf(b));
}

TEST(bsBitmap, BrokenStreamRecordsRaiseAndChangeNothing) {
  const std::string pixels = Le32(7) + Le32(8);
  const std::string broken[] = {
      Le32(-1) + Le32(1) + Le32(1) + Le32(0),            // negative name length
      Le32(0x40000000) + Le32(1) + Le32(1),               // name longer than the stream
      Le32(0) + Le32(2) + Le32(1) + Le32(7),              // one pixel short
      Le32(0) + Le32(0x7FFFFFFF) + Le32(0x7FFFFFFF),      // size overflow
      Le32(0) + Le32(INT32_MIN) + Le32(INT32_MIN),        // abs(INT32_MIN)
      Le32(0) + Le32(2),                                  // no height
  };
  for (const std::string& record : broken) {
    TbsBitmap b;
    Fill(b, 1, 1, {0xFF123456});
    b.SetName("keep");
    TStringStream stream(record);
    EXPECT_THROW(b.LoadFromStream(stream), EReadError);
    EXPECT_EQ(b.Name(), "keep");
    EXPECT_EQ(PixelsOf(b), std::vector<TbsColor>{0xFF123456});
  }
}

// A PCX header (version 5, 8 bits, one plane) for a w × h image with the given encoding.
std::string PcxHeader(int w, int h, int encoding, int bytesPerLine, int version = 5) {
  std::string hdr(128, '\0');
  hdr[0] = 10;
  hdr[1] = static_cast<char>(version);
  hdr[2] = static_cast<char>(encoding);
  hdr[3] = 8;
  hdr[8] = static_cast<char>(w - 1);
  hdr[10] = static_cast<char>(h - 1);
  hdr[65] = 1;
  hdr[66] = static_cast<char>(bytesPerLine);
  return hdr;
}

std::string PcxPalette() {
  std::string pal(769, '\0');
  pal[0] = 12;
  // Entry 1 red, entry 2 (0, 128, 255).
  pal[1 + 3] = static_cast<char>(255);
  pal[1 + 7] = static_cast<char>(128);
  pal[1 + 8] = static_cast<char>(255);
  return pal;
}

TEST(bsBitmap, PcxRunLengthImageLoads) {
  // 3 × 2, rows padded to 4 bytes: row 0 = 1, 1, 1, pad; row 1 = 2, 0, 2, pad.
  const std::string data = std::string("\xC3\x01\x00\x02\x00\x02\x00", 7);
  TStringStream stream(PcxHeader(3, 2, 1, 4) + data + PcxPalette());
  TbsBitmap b;
  b.LoadFromPcxStream(stream);
  ASSERT_EQ(b.Width(), 3);
  ASSERT_EQ(b.Height(), 2);
  EXPECT_EQ(PixelsOf(b), (std::vector<TbsColor>{0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFF0080FF,
                                                0xFF000000, 0xFF0080FF}));
}

TEST(bsBitmap, PcxWithAnotherMakerIsIgnoredAndBrokenPcxRaises) {
  TbsBitmap b;
  Fill(b, 1, 1, {0xFF123456});
  TStringStream other(std::string(200, '\0'));
  b.LoadFromPcxStream(other);
  EXPECT_EQ(PixelsOf(b), std::vector<TbsColor>{0xFF123456});

  const std::string broken[] = {
      PcxHeader(3, 2, 1, 4).substr(0, 60),                                 // short header
      PcxHeader(3, 2, 1, 4) + std::string("\xC3\x01", 2) + PcxPalette(),   // data runs out... into the palette
      PcxHeader(3, 2, 0, 4) + std::string(5, '\x01'),                      // raw data short, no palette
      PcxHeader(8, 2, 0, 2) + std::string(16, '\x01') + PcxPalette(),     // rows shorter than the width
      PcxHeader(3, 2, 1, 4, 3) + std::string("\xC3\x01", 2),               // 16 colours, data runs out
  };
  for (std::size_t i = 0; i < std::size(broken); ++i) {
    TStringStream stream(broken[i]);
    if (i == 1) {
      // The palette bytes are data too: this one decodes (garbage, but within bounds).
      TbsBitmap c;
      c.LoadFromPcxStream(stream);
      EXPECT_EQ(c.Width(), 3);
      continue;
    }
    EXPECT_THROW(b.LoadFromPcxStream(stream), EInvalidGraphic) << i;
    EXPECT_EQ(PixelsOf(b), std::vector<TbsColor>{0xFF123456});
  }
}

TEST(bsBitmap, AssignFromSkinBitmapsCopiesFlagsAndAnEmptySourceEmpties) {
  TbsBitmap src;
  Fill(src, 2, 1, {0x80102030, bsTransparentKey});
  src.SetName("n");
  src.SetAlphaBlend(true);
  src.SetTransparent(true);
  TbsBitmap dst;
  dst.Assign(&src);
  EXPECT_EQ(PixelsOf(dst), PixelsOf(src));
  EXPECT_TRUE(dst.AlphaBlend());
  EXPECT_TRUE(dst.Transparent());
  EXPECT_EQ(dst.Name(), "n");

  TbsBitmap empty;
  dst.Assign(&empty);
  EXPECT_TRUE(dst.Empty());
  EXPECT_EQ(dst.Width(), 0);
  EXPECT_FALSE(dst.AlphaBlend());
}

TEST(bsBitmap, AssignFromFrameworkGraphics) {
  // 32 bits: pixel values as they are, then the alpha check.
  TBitmap bmp32;
  bmp32.SetPixelFormat(pf32bit);
  bmp32.SetSize(2, 1);
  static_cast<std::uint32_t*>(bmp32.ScanLine(0))[0] = 0x80112233;
  static_cast<std::uint32_t*>(bmp32.ScanLine(0))[1] = 0xFF445566;
  TbsBitmap b;
  b.Assign(&bmp32);
  EXPECT_EQ(PixelsOf(b), (std::vector<TbsColor>{0x80112233, 0xFF445566}));
  EXPECT_TRUE(b.AlphaBlend());

  // 24 bits: blitted, alpha 255; flags kept.
  TBitmap bmp24;
  bmp24.SetPixelFormat(pf24bit);
  bmp24.SetSize(1, 2);
  static_cast<std::uint8_t*>(bmp24.ScanLine(1))[2] = 0x7F;
  b.Assign(&bmp24);
  EXPECT_EQ(PixelsOf(b), (std::vector<TbsColor>{0xFF000000, 0xFF7F0000}));
  EXPECT_TRUE(b.AlphaBlend());

  // A picture holding a 32-bit bitmap goes the blit way (alpha 255).
  TPicture picture;
  picture.SetGraphic(&bmp32);
  b.Assign(&picture);
  EXPECT_EQ(PixelsOf(b), (std::vector<TbsColor>{0xFF112233, 0xFF445566}));

  // Another graphic draws itself in: a 2 × 1 RGB PNG.
  const pngtest::PngSpec spec{2, 1, 2, 8, pngtest::B({10, 20, 30, 255, 0, 255}), "", ""};
  TStringStream stream(pngtest::MakePng(spec));
  TPngImage png;
  png.LoadFromStream(stream);
  b.Assign(&png);
  EXPECT_EQ(PixelsOf(b), (std::vector<TbsColor>{0xFF0A141E, 0xFF445566}))
      << "same size: the graphic's magenta pixel keeps what the bitmap held";

  TFont font;
  EXPECT_THROW(b.Assign(&font), EConvertError);
}

TEST(bsBitmap, AssignToFrameworkBitmapsAndCanvasDrawingReadsBack) {
  TbsBitmap b;
  Fill(b, 2, 2, {0xFF102030, 0xFF405060, 0xFF708090, 0xFFA0B0C0});
  b.Canvas()->Brush()->SetColor(RGB(1, 2, 3));
  b.Canvas()->FillRect(Rect(1, 1, 2, 2));
  EXPECT_EQ(b.GetPixel(1, 1) & 0xFFFFFF, 0x010203u) << "canvas drawing reaches the pixels";

  TBitmap bmp;
  bmp.Assign(&b);
  ASSERT_EQ(bmp.Width(), 2);
  EXPECT_EQ(bmp.PixelFormat(), pf32bit);
  EXPECT_EQ(bmp.Canvas()->Pixels(0, 0), static_cast<TColor>(RGB(0x10, 0x20, 0x30)));
  EXPECT_EQ(bmp.Canvas()->Pixels(1, 1), static_cast<TColor>(RGB(1, 2, 3)));

  TPicture picture;
  picture.Assign(&b);
  EXPECT_EQ(picture.Width(), 2);
}

}  // namespace
