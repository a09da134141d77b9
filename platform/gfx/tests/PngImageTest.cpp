// TPngImage: colour types, bit depths and tRNS kept through load and save; pixels, alpha rows,
// CreateAlpha, bitmap transfer, alpha drawing; malformed and truncated files.

#include <gtest/gtest.h>

#include <QImage>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Streams.h"
#include "platform/gfx/ImageCodecs.h"
#include "platform/gfx/tests/PngTestWriter.h"
#include "platform/testkit/TestFiles.h"

using namespace pl;

namespace {

using pngtest::B;
using pngtest::Bytes;
using pngtest::MakePng;
using pngtest::PngSpec;

void Load(TPngImage& png, const Bytes& bytes) {
  TStringStream stream(bytes);
  png.LoadFromStream(stream);
}

Bytes Save(TPngImage& png) {
  TStringStream stream;
  png.SaveToStream(stream);
  return stream.DataString();
}

// The fixtures: 2×2 images of each kind.
struct Fixture {
  const char* name;
  PngSpec spec;
  TPngTransparencyMode mode;
  bool alphaRows;
  TColor topLeft;  // RGB of pixel (0, 0)
};

const std::vector<Fixture>& Fixtures() {
  static const std::vector<Fixture> fixtures = {
      {"palette 8 bit with tRNS",
       {2, 2, 3, 8, B({0, 1, 2, 1}), B({255, 0, 0, 0, 255, 0, 0, 0, 255}), B({0, 128})},
       ptmPartial, false, static_cast<TColor>(RGB(255, 0, 0))},
      {"palette 1 bit, one entry see-through",
       {2, 2, 3, 1, B({0x40, 0x80}), B({10, 20, 30, 200, 210, 220}), B({0})},
       ptmBit, false, static_cast<TColor>(RGB(10, 20, 30))},
      {"grey 4 bit", {2, 2, 0, 4, B({0xF0, 0x5A}), "", ""}, ptmNone, false, static_cast<TColor>(RGB(255, 255, 255))},
      {"grey 16 bit with tRNS", {2, 2, 0, 16, B({0x12, 0x34, 0xAB, 0xCD, 0, 0, 0xFF, 0xFF}), "", B({0, 0})},
       ptmBit, false, static_cast<TColor>(RGB(0x12, 0x12, 0x12))},
      {"grey with alpha", {2, 2, 4, 8, B({100, 255, 50, 0, 200, 128, 0, 3}), "", ""}, ptmPartial, true,
       static_cast<TColor>(RGB(100, 100, 100))},
      {"RGB with tRNS", {2, 2, 2, 8, B({1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3}), "", B({0, 1, 0, 2, 0, 3})},
       ptmBit, false, static_cast<TColor>(RGB(1, 2, 3))},
      {"RGBA", {2, 2, 6, 8, B({10, 20, 30, 255, 40, 50, 60, 128, 70, 80, 90, 1, 0, 0, 0, 0}), "", ""},
       ptmPartial, true, static_cast<TColor>(RGB(10, 20, 30))},
      {"RGBA 16 bit",
       {2, 1, 6, 16, B({0x10, 0x01, 0x20, 0x02, 0x30, 0x03, 0xFF, 0xFE, 1, 2, 3, 4, 5, 6, 0x80, 0x7F}), "", ""},
       ptmPartial, true, static_cast<TColor>(RGB(0x10, 0x20, 0x30))},
  };
  return fixtures;
}

void ExpectSameImage(TPngImage& a, TPngImage& b, const char* name) {
  SCOPED_TRACE(name);
  ASSERT_EQ(a.Width(), b.Width());
  ASSERT_EQ(a.Height(), b.Height());
  EXPECT_EQ(a.Header()->ColorType, b.Header()->ColorType);
  EXPECT_EQ(a.Header()->BitDepth, b.Header()->BitDepth);
  EXPECT_EQ(a.TransparencyMode(), b.TransparencyMode());
  EXPECT_EQ(a.TransparentColor(), b.TransparentColor());
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) EXPECT_EQ(a.Pixels(x, y), b.Pixels(x, y)) << x << "," << y;
    if (a.AlphaScanline(y)) {
      ASSERT_NE(b.AlphaScanline(y), nullptr);
      for (int x = 0; x < a.Width(); ++x) EXPECT_EQ(a.AlphaScanline(y)[x], b.AlphaScanline(y)[x]);
    }
  }
}

}  // namespace

TEST(PngImage, KeepsColourTypeDepthAndTransparencyThroughLoadAndSave) {
  for (const Fixture& f : Fixtures()) {
    SCOPED_TRACE(f.name);
    TPngImage png;
    Load(png, MakePng(f.spec));
    EXPECT_EQ(png.Header()->ColorType, f.spec.colorType);
    EXPECT_EQ(png.Header()->BitDepth, f.spec.bitDepth);
    EXPECT_EQ(png.Width(), f.spec.width);
    EXPECT_EQ(png.Height(), f.spec.height);
    EXPECT_EQ(png.TransparencyMode(), f.mode);
    EXPECT_EQ(png.AlphaScanline(0) != nullptr, f.alphaRows);
    EXPECT_EQ(png.Pixels(0, 0), f.topLeft);

    TPngImage again;
    Load(again, Save(png));
    ExpectSameImage(png, again, f.name);
  }
}

// Files whose data goes beyond what their header allows load, save and reload to the same
// image: palette indices past the palette (they read black), tRNS levels beyond the bit depth
// (ignored: no pixel can have them).
TEST(PngImage, OutOfRangeIndicesAndTransparentLevelsLoadAndSaveAlike) {
  struct Case {
    const char* name;
    PngSpec spec;
    TPngTransparencyMode mode;
  };
  const Case cases[] = {
      {"palette 2 bit with 2 entries, indices up to 3",
       {4, 1, 3, 2, B({0x1B}), B({255, 0, 0, 0, 255, 0}), ""}, ptmNone},
      {"palette 4 bit with one see-through entry, indices 5 and 15", {2, 1, 3, 4, B({0x5F}), B({1, 2, 3}), B({0})}, ptmBit},
      {"grey 4 bit, tRNS level 217", {2, 1, 0, 4, B({0x0F}), "", B({0, 217})}, ptmNone},
      {"grey 1 bit, tRNS level 1 fits", {2, 1, 0, 1, B({0x40}), "", B({0, 1})}, ptmBit},
      {"RGB 8 bit, tRNS red 300", {1, 1, 2, 8, B({1, 2, 3}), "", B({1, 44, 0, 2, 0, 3})}, ptmNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPngImage png;
    Load(png, MakePng(c.spec));
    EXPECT_EQ(png.TransparencyMode(), c.mode);
    if (c.mode == ptmNone) {
      EXPECT_EQ(png.TransparentColor(), clNone);
    }
    TPngImage again;
    ASSERT_NO_THROW(Load(again, Save(png)));
    ExpectSameImage(png, again, c.name);
  }
  TPngImage palette;
  Load(palette, MakePng(cases[0].spec));
  EXPECT_EQ(palette.Pixels(1, 0), static_cast<TColor>(RGB(0, 255, 0)));
  EXPECT_EQ(palette.Pixels(2, 0), static_cast<TColor>(RGB(0, 0, 0)));
  EXPECT_EQ(palette.Pixels(3, 0), static_cast<TColor>(RGB(0, 0, 0)));
}

TEST(PngImage, PixelsAlphaRowsAndTransparentColours) {
  TPngImage palette;
  Load(palette, MakePng(Fixtures()[1].spec));
  EXPECT_EQ(palette.TransparentColor(), static_cast<TColor>(RGB(10, 20, 30)));
  EXPECT_EQ(palette.Pixels(1, 0), static_cast<TColor>(RGB(200, 210, 220)));
  EXPECT_EQ(static_cast<const std::uint8_t*>(palette.Scanline(0))[0], 0x40);  // packed as in the file

  TPngImage grey;
  Load(grey, MakePng(Fixtures()[2].spec));
  EXPECT_EQ(grey.Pixels(1, 0), static_cast<TColor>(RGB(0, 0, 0)));
  EXPECT_EQ(grey.Pixels(0, 1), static_cast<TColor>(RGB(0x55, 0x55, 0x55)));
  EXPECT_EQ(grey.TransparentColor(), clNone);

  TPngImage rgba;
  Load(rgba, MakePng(Fixtures()[6].spec));
  const auto* row = static_cast<const std::uint8_t*>(rgba.Scanline(0));
  EXPECT_EQ(row[3], 60);  // B,G,R of pixel (1, 0)
  EXPECT_EQ(row[5], 40);
  EXPECT_EQ(rgba.AlphaScanline(0)[1], 128);
  EXPECT_EQ(rgba.AlphaScanline(1)[0], 1);
  EXPECT_EQ(rgba.Pixels(2, 0), static_cast<TColor>(CLR_INVALID));
  EXPECT_THROW(rgba.Scanline(2), EInvalidGraphic);
  EXPECT_THROW(rgba.AlphaScanline(-1), EInvalidGraphic);
}

TEST(PngImage, SixteenBitSamplesSurviveSave) {
  TPngImage png;
  Load(png, MakePng(Fixtures()[7].spec));
  png.SetPixels(1, 0, static_cast<TColor>(RGB(0xAA, 0xBB, 0xCC)));  // pixel 0 keeps its low bytes
  const Bytes saved = Save(png);
  QImage image = QImage::fromData(reinterpret_cast<const uchar*>(saved.data()), static_cast<int>(saved.size()), "PNG");
  ASSERT_FALSE(image.isNull());
  ASSERT_EQ(image.depth(), 64);
  const QRgba64 first = image.pixelColor(0, 0).rgba64();
  EXPECT_EQ(first.red(), 0x1001);
  EXPECT_EQ(first.green(), 0x2002);
  EXPECT_EQ(first.blue(), 0x3003);
  EXPECT_EQ(first.alpha(), 0xFFFE);
  const QRgba64 second = image.pixelColor(1, 0).rgba64();
  EXPECT_EQ(second.red(), 0xAAAA);
  EXPECT_EQ(second.alpha(), 0x807F);
}

TEST(PngImage, CreateAlphaKeepsWhatWasSeeThrough) {
  TPngImage rgb;
  Load(rgb, MakePng(Fixtures()[5].spec));
  rgb.CreateAlpha();
  EXPECT_EQ(rgb.Header()->ColorType, COLOR_RGBALPHA);
  EXPECT_EQ(rgb.TransparencyMode(), ptmPartial);
  EXPECT_EQ(rgb.AlphaScanline(0)[0], 0);  // was the tRNS colour
  EXPECT_EQ(rgb.AlphaScanline(0)[1], 255);
  EXPECT_EQ(rgb.Pixels(1, 0), static_cast<TColor>(RGB(4, 5, 6)));

  TPngImage grey;
  Load(grey, MakePng(Fixtures()[2].spec));
  grey.CreateAlpha();
  EXPECT_EQ(grey.Header()->ColorType, COLOR_GRAYSCALEALPHA);
  EXPECT_EQ(grey.Header()->BitDepth, 8);
  EXPECT_EQ(grey.Pixels(0, 1), static_cast<TColor>(RGB(0x55, 0x55, 0x55)));

  TPngImage palette;
  Load(palette, MakePng(Fixtures()[0].spec));
  palette.CreateAlpha();
  EXPECT_EQ(palette.Header()->ColorType, COLOR_PALETTE);
  EXPECT_EQ(palette.AlphaScanline(0), nullptr);
  TPngImage reloaded;
  Load(reloaded, Save(palette));
  EXPECT_EQ(reloaded.TransparencyMode(), ptmPartial);
}

TEST(PngImage, BitmapTransferBothWays) {
  TBitmap bitmap;
  bitmap.SetPixelFormat(pf24bit);
  bitmap.SetSize(3, 2);
  bitmap.Canvas()->SetPixels(2, 1, clRed);
  TPngImage png;
  png.Assign(&bitmap);
  EXPECT_EQ(png.Header()->ColorType, COLOR_RGB);
  EXPECT_EQ(png.Header()->BitDepth, 8);
  EXPECT_EQ(png.Pixels(2, 1), clRed);
  EXPECT_EQ(png.Pixels(0, 0), clBlack);

  TPngImage rgba;
  Load(rgba, MakePng(Fixtures()[6].spec));
  TBitmap out;
  out.Assign(&rgba);
  ASSERT_EQ(out.PixelFormat(), pf32bit);
  const auto* row = static_cast<const std::uint8_t*>(out.ScanLine(0));
  EXPECT_EQ(row[4], 60);
  EXPECT_EQ(row[7], 128);  // straight alpha in the fourth byte

  TPngImage copy;
  copy.Assign(&rgba);
  ExpectSameImage(rgba, copy, "copy");
  copy.Assign(nullptr);
  EXPECT_TRUE(copy.Empty());
}

TEST(PngImage, DrawBlendsEachPixelWithItsAlpha) {
  TPngImage png;
  Load(png, MakePng(Fixtures()[6].spec));
  TBitmap target;
  target.SetPixelFormat(pf24bit);
  target.SetSize(4, 4);
  target.Canvas()->Brush()->SetColor(static_cast<TColor>(RGB(200, 100, 0)));
  target.Canvas()->FillRect(Rect(0, 0, 4, 4));
  target.Canvas()->Draw(1, 1, &png);

  const int bg[3] = {200, 100, 0};
  const int px[4][4] = {{10, 20, 30, 255}, {40, 50, 60, 128}, {70, 80, 90, 1}, {0, 0, 0, 0}};
  for (int i = 0; i < 4; ++i) {
    const TColor c = target.Canvas()->Pixels(1 + i % 2, 1 + i / 2);
    const int got[3] = {GetRValue(c), GetGValue(c), GetBValue(c)};
    for (int k = 0; k < 3; ++k) {
      const double expected = px[i][k] * px[i][3] / 255.0 + bg[k] * (255 - px[i][3]) / 255.0;
      EXPECT_NEAR(got[k], expected, 1.01) << "pixel " << i << " channel " << k;
    }
  }
  EXPECT_EQ(target.Canvas()->Pixels(0, 0), static_cast<TColor>(RGB(200, 100, 0)));
  EXPECT_EQ(target.Canvas()->Pixels(3, 3), static_cast<TColor>(RGB(200, 100, 0)));
}

TEST(PngImage, StreamPositionEndsAfterTheImage) {
  const Bytes first = MakePng(Fixtures()[2].spec), second = MakePng(Fixtures()[6].spec);
  TStringStream stream(first + second);
  TPngImage a, b;
  a.LoadFromStream(stream);
  EXPECT_EQ(stream.Position(), static_cast<std::int64_t>(first.size()));
  b.LoadFromStream(stream);
  EXPECT_EQ(b.Header()->ColorType, COLOR_RGBALPHA);
}

TEST(PngImage, MalformedAndTruncatedFilesRaiseAndKeepTheImage) {
  const Bytes good = MakePng(Fixtures()[6].spec);
  Bytes badCrc = good;
  badCrc[29] ^= 0x01;  // inside the IHDR CRC
  PngSpec badType = Fixtures()[6].spec;
  badType.colorType = 5;
  PngSpec noPalette = Fixtures()[0].spec;
  noPalette.plte.clear();
  noPalette.trns.clear();
  PngSpec huge{40000, 1, 0, 8, Bytes(40000, '\0'), "", ""};
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"empty", ""},
      {"signature only", good.substr(0, 8)},
      {"cut inside IHDR", good.substr(0, 20)},
      {"cut inside IDAT", good.substr(0, good.size() - 20)},
      {"no IEND", good.substr(0, good.size() - 12)},
      {"bad CRC", badCrc},
      {"bad colour type", MakePng(badType)},
      {"palette without PLTE", MakePng(noPalette)},
      {"too wide", MakePng(huge)},
      {"not a PNG", "GIF89a not at all"},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    TPngImage png;
    Load(png, MakePng(Fixtures()[2].spec));
    const std::string message = testkit::MessageOf<EInvalidGraphic>([&] { Load(png, bytes); });
    EXPECT_EQ(message.rfind("PNG image is not valid (", 0), 0u) << message;
    EXPECT_EQ(png.Header()->ColorType, COLOR_GRAYSCALE);  // unchanged
    EXPECT_EQ(png.Width(), 2);
  }
}

TEST(PngImage, FilesAndEmptyImages) {
  testkit::TempDir dir("pngimage");
  ASSERT_TRUE(dir.Ok());
  TPngImage png;
  EXPECT_TRUE(png.Empty());
  EXPECT_EQ(Save(png), "");
  Load(png, MakePng(Fixtures()[0].spec));
  png.SaveToFile(dir.Path("a.png"));
  TPicture picture;
  picture.LoadFromFile(dir.Path("a.png"));
  auto* loaded = dynamic_cast<TPngImage*>(picture.Graphic());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Header()->ColorType, COLOR_PALETTE);
  EXPECT_EQ(loaded->TransparencyMode(), ptmPartial);
  EXPECT_THROW(png.LoadFromResourceName("NO_SUCH_PNG"), EResNotFound);
}
