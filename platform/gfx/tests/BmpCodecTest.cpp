// The BMP codec through TBitmap: byte-exact round trips, the formats it reads, malformed files.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Streams.h"
#include "platform/gfx/Graphics.h"
#include "platform/testkit/TestFiles.h"

using namespace pl;

namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t U32At(const Bytes& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t U16At(const Bytes& b, size_t at) { return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)); }

void Put16(Bytes& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

Bytes Save(TBitmap& bitmap) {
  TMemoryStream stream;
  bitmap.SaveToStream(stream);
  const auto* p = static_cast<const std::uint8_t*>(stream.Memory());
  return Bytes(p, p + stream.Size());
}

void Load(TBitmap& bitmap, const Bytes& bytes) {
  TMemoryStream stream;
  if (!bytes.empty()) stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  stream.SetPosition(0);
  bitmap.LoadFromStream(stream);
}

// A BMP file from its parts: header fields as given, then the table and pixel bytes.
struct BmpSpec {
  std::uint32_t headerSize = 40;
  std::int32_t width = 2;
  std::int32_t height = 2;
  std::uint16_t bitCount = 24;
  std::uint32_t compression = 0;
  std::uint32_t colorsUsed = 0;
  Bytes table;   // masks and colour table after the header
  Bytes pixels;  // rows as stored
  std::int64_t offBitsDelta = 0;  // added to the natural bfOffBits
  Bytes extraHeader;  // bytes 40.. of a longer header
};

Bytes MakeBmp(const BmpSpec& s) {
  Bytes header;
  Put32(header, s.headerSize);
  if (s.headerSize == 12) {
    Put16(header, static_cast<std::uint32_t>(s.width));
    Put16(header, static_cast<std::uint32_t>(s.height));
    Put16(header, 1);
    Put16(header, s.bitCount);
  } else {
    Put32(header, static_cast<std::uint32_t>(s.width));
    Put32(header, static_cast<std::uint32_t>(s.height));
    Put16(header, 1);
    Put16(header, s.bitCount);
    Put32(header, s.compression);
    Put32(header, static_cast<std::uint32_t>(s.pixels.size()));
    Put32(header, 0);
    Put32(header, 0);
    Put32(header, s.colorsUsed);
    Put32(header, 0);
    header.insert(header.end(), s.extraHeader.begin(), s.extraHeader.end());
  }
  const std::uint32_t offBits =
      static_cast<std::uint32_t>(14 + header.size() + s.table.size() + s.offBitsDelta);
  Bytes file = {'B', 'M'};
  Put32(file, static_cast<std::uint32_t>(14 + header.size() + s.table.size() + s.pixels.size()));
  Put32(file, 0);
  Put32(file, offBits);
  file.insert(file.end(), header.begin(), header.end());
  file.insert(file.end(), s.table.begin(), s.table.end());
  file.insert(file.end(), s.pixels.begin(), s.pixels.end());
  return file;
}

// RGB (0xRRGGBB) of pixel (x, y) of a 24- or 32-bit bitmap, read through ScanLine.
std::uint32_t RgbAt(TBitmap& bitmap, int x, int y) {
  const int bytes = bitmap.PixelFormat() == pf24bit ? 3 : 4;
  const auto* p = static_cast<const std::uint8_t*>(bitmap.ScanLine(y)) + x * bytes;
  return (p[2] << 16) | (p[1] << 8) | p[0];
}

// A bitmap of `format` whose pixels are a pattern of x and y.
void FillPattern(TBitmap& bitmap, TPixelFormat format, int w, int h) {
  bitmap.SetPixelFormat(format);
  bitmap.SetSize(w, h);
  if (format == pf8bit) {
    std::vector<COLORREF> palette(256);
    for (int i = 0; i < 256; ++i) palette[i] = RGB(i, 255 - i, (i * 7) & 0xFF);
    bitmap.SetColorTable(palette);
  }
  const int rowBytes = format == pf1bit ? (w + 7) / 8 : w * (format == pf8bit ? 1 : format == pf24bit ? 3 : 4);
  for (int y = 0; y < h; ++y) {
    auto* row = static_cast<std::uint8_t*>(bitmap.ScanLine(y));
    for (int i = 0; i < rowBytes; ++i) row[i] = static_cast<std::uint8_t>(i * 31 + y * 17 + 5);
  }
}

}  // namespace

TEST(BmpCodec, RoundTripsAreByteExact) {
  struct Case {
    TPixelFormat format;
    int bits;
    int paletteEntries;
  };
  for (const Case c : {Case{pf1bit, 1, 2}, Case{pf8bit, 8, 256}, Case{pf24bit, 24, 0}, Case{pf32bit, 32, 0}}) {
    SCOPED_TRACE(c.bits);
    const int w = 13, h = 7;
    TBitmap original;
    FillPattern(original, c.format, w, h);
    const Bytes first = Save(original);

    const size_t stride = ((w * c.bits + 31) / 32) * 4;
    const size_t offBits = 14 + 40 + c.paletteEntries * 4;
    ASSERT_EQ(first.size(), offBits + stride * h);
    EXPECT_EQ(first[0], 'B');
    EXPECT_EQ(first[1], 'M');
    EXPECT_EQ(U32At(first, 2), first.size());        // bfSize: the exact length
    EXPECT_EQ(U32At(first, 6), 0u);                   // reserved
    EXPECT_EQ(U32At(first, 10), offBits);
    EXPECT_EQ(U32At(first, 14), 40u);                 // biSize
    EXPECT_EQ(static_cast<int>(U32At(first, 18)), w);
    EXPECT_EQ(static_cast<int>(U32At(first, 22)), h);  // positive: bottom-up rows
    EXPECT_EQ(U16At(first, 26), 1);
    EXPECT_EQ(U16At(first, 28), c.bits);
    EXPECT_EQ(U32At(first, 30), 0u);                  // BI_RGB
    EXPECT_EQ(U32At(first, 38), 0u);                  // resolution
    EXPECT_EQ(U32At(first, 42), 0u);
    EXPECT_EQ(U32At(first, 46), 0u);                  // biClrUsed 0: the full table
    // The first stored row is the bottom row.
    EXPECT_EQ(0, std::memcmp(first.data() + offBits, original.ScanLine(h - 1), stride));

    TBitmap reloaded;
    Load(reloaded, first);
    EXPECT_EQ(reloaded.PixelFormat(), c.format);
    EXPECT_EQ(reloaded.Width(), w);
    EXPECT_EQ(reloaded.Height(), h);
    for (int y = 0; y < h; ++y) EXPECT_EQ(0, std::memcmp(reloaded.ScanLine(y), original.ScanLine(y), stride));
    EXPECT_EQ(Save(reloaded), first);
  }
}

TEST(BmpCodec, ReadsOtherLayoutsAndDepths) {
  // 2×2 images whose pixels are, top row first: red, green / blue, white.
  const std::uint32_t expected[2][2] = {{0xFF0000, 0x00FF00}, {0x0000FF, 0xFFFFFF}};
  auto bgrRow = [](std::uint32_t a, std::uint32_t b) {
    return Bytes{static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(a >> 8), static_cast<std::uint8_t>(a >> 16),
                 static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(b >> 8), static_cast<std::uint8_t>(b >> 16),
                 0, 0};
  };
  auto cat = [](Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const Bytes top = bgrRow(0xFF0000, 0x00FF00), bottom = bgrRow(0x0000FF, 0xFFFFFF);
  const Bytes palette4 = {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0};  // red, green, blue, white
  auto px16 = [](std::uint16_t a, std::uint16_t b) {
    return Bytes{static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(a >> 8), static_cast<std::uint8_t>(b),
                 static_cast<std::uint8_t>(b >> 8)};
  };
  auto masks = [](std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    Bytes m;
    Put32(m, r);
    Put32(m, g);
    Put32(m, b);
    return m;
  };
  auto px32 = [](std::uint32_t a, std::uint32_t b) {
    Bytes p;
    Put32(p, a);
    Put32(p, b);
    return p;
  };

  struct Case {
    const char* name;
    BmpSpec spec;
    TPixelFormat format;
  };
  std::vector<Case> cases;
  {
    BmpSpec s;
    s.height = -2;  // top-down
    s.pixels = cat(top, bottom);
    cases.push_back({"top-down 24", s, pf24bit});
  }
  {
    BmpSpec s;
    s.headerSize = 12;  // core header with RGB triples
    s.bitCount = 8;
    s.table.resize(256 * 3, 0);
    const std::uint8_t triples[] = {0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255};
    std::memcpy(s.table.data(), triples, sizeof triples);
    s.pixels = {2, 3, 0, 0, 0, 1, 0, 0};
    cases.push_back({"core header 8", s, pf8bit});
  }
  {
    BmpSpec s;
    s.bitCount = 4;
    s.colorsUsed = 4;
    s.table = palette4;
    s.pixels = {0x23, 0, 0, 0, 0x01, 0, 0, 0};
    cases.push_back({"4 bits, short table", s, pf8bit});
  }
  {
    BmpSpec s;
    s.bitCount = 16;  // 5-5-5
    s.pixels = cat(px16(0x001F, 0x7FFF), px16(0x7C00, 0x03E0));
    cases.push_back({"16 bits 555", s, pf24bit});
  }
  {
    BmpSpec s;
    s.bitCount = 16;
    s.compression = 3;  // 5-6-5 bit fields after a 40-byte header
    s.table = masks(0xF800, 0x07E0, 0x001F);
    s.pixels = cat(px16(0x001F, 0xFFFF), px16(0xF800, 0x07E0));
    cases.push_back({"16 bits 565", s, pf24bit});
  }
  {
    BmpSpec s;
    s.bitCount = 32;
    s.compression = 3;  // masks inside a 56-byte header, channels swapped around
    s.headerSize = 56;
    s.extraHeader = masks(0x000000FF, 0x0000FF00, 0x00FF0000);
    Put32(s.extraHeader, 0);
    s.pixels = cat(px32(0x00FF0000, 0x00FFFFFF), px32(0x000000FF, 0x0000FF00));
    cases.push_back({"32 bits, bit fields", s, pf32bit});
  }
  {
    BmpSpec s;
    s.pixels = cat(cat(bottom, top), Bytes(5, 0xEE));  // a gap before the pixels
    s.offBitsDelta = 0;
    s.table = Bytes(6, 0);
    cases.push_back({"gap before the pixels", s, pf24bit});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BmpSpec spec = c.spec;
    if (spec.pixels.empty()) continue;
    TBitmap bitmap;
    Load(bitmap, MakeBmp(spec));
    EXPECT_EQ(bitmap.PixelFormat(), c.format);
    ASSERT_EQ(bitmap.Width(), 2);
    ASSERT_EQ(bitmap.Height(), 2);
    if (c.format == pf8bit) bitmap.SetPixelFormat(pf24bit);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 2; ++x) EXPECT_EQ(RgbAt(bitmap, x, y), expected[y][x]) << x << "," << y;
  }
}

TEST(BmpCodec, ReadsConsecutiveImagesFromOneStream) {
  TBitmap a, b;
  FillPattern(a, pf24bit, 3, 2);
  FillPattern(b, pf8bit, 5, 4);
  TMemoryStream stream;
  a.SaveToStream(stream);
  b.SaveToStream(stream);
  const std::int64_t end = stream.Position();
  stream.WriteBuffer("tail", 4);
  stream.SetPosition(0);
  TBitmap first, second;
  first.LoadFromStream(stream);
  second.LoadFromStream(stream);
  EXPECT_EQ(stream.Position(), end);
  EXPECT_EQ(first.Width(), 3);
  EXPECT_EQ(second.Width(), 5);
  EXPECT_EQ(second.PixelFormat(), pf8bit);
}

TEST(BmpCodec, MalformedFilesRaiseAndKeepTheBitmap) {
  BmpSpec good;
  good.pixels = Bytes(16, 0x40);
  const Bytes valid = MakeBmp(good);

  struct Case {
    const char* name;
    Bytes bytes;
  };
  auto with = [&](auto change) {
    BmpSpec s = good;
    change(s);
    return MakeBmp(s);
  };
  auto patched = [&](size_t at, std::uint32_t value) {
    Bytes b = valid;
    b[at] = static_cast<std::uint8_t>(value);
    b[at + 1] = static_cast<std::uint8_t>(value >> 8);
    b[at + 2] = static_cast<std::uint8_t>(value >> 16);
    b[at + 3] = static_cast<std::uint8_t>(value >> 24);
    return b;
  };
  const std::vector<Case> cases = {
      {"empty", {}},
      {"truncated file header", Bytes(valid.begin(), valid.begin() + 10)},
      {"truncated info header", Bytes(valid.begin(), valid.begin() + 30)},
      {"truncated pixels", Bytes(valid.begin(), valid.end() - 1)},
      {"bad signature", [&] { Bytes b = valid; b[0] = 'X'; return b; }()},
      {"zero width", with([](BmpSpec& s) { s.width = 0; })},
      {"zero height", with([](BmpSpec& s) { s.height = 0; })},
      {"negative width", with([](BmpSpec& s) { s.width = -2; })},
      {"side above 32767", with([](BmpSpec& s) { s.width = 40000; s.height = 1; })},
      {"above 256 MiB", with([](BmpSpec& s) { s.width = 32767; s.height = 32767; s.bitCount = 32; })},
      {"offset inside the header", patched(10, 20)},
      {"offset past the end", patched(10, 0x7FFFFFF0)},
      {"unknown header size", patched(14, 20)},
      {"RLE8", with([](BmpSpec& s) { s.bitCount = 8; s.compression = 1; s.table = Bytes(1024, 0); })},
      {"RLE4", with([](BmpSpec& s) { s.bitCount = 4; s.compression = 2; s.table = Bytes(64, 0); })},
      {"bit fields at 24 bits", with([](BmpSpec& s) { s.compression = 3; s.table = Bytes(12, 0xFF); })},
      {"7 bits a pixel", with([](BmpSpec& s) { s.bitCount = 7; })},
      {"more colours than 8 bits hold", with([](BmpSpec& s) { s.bitCount = 8; s.colorsUsed = 300; s.table = Bytes(1200, 0); })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBitmap bitmap;
    FillPattern(bitmap, pf24bit, 3, 3);
    const Bytes before = Save(bitmap);
    EXPECT_EQ(testkit::MessageOf<EInvalidGraphic>([&] { Load(bitmap, c.bytes); }), "Bitmap image is not valid");
    EXPECT_EQ(Save(bitmap), before);
  }
}

TEST(BmpCodec, FileAndResourceLoading) {
  testkit::TempDir dir("bmp-");
  ASSERT_TRUE(dir.Ok());
  TBitmap bitmap;
  FillPattern(bitmap, pf24bit, 4, 3);
  bitmap.SaveToFile(dir.Path("a.bmp"));
  TBitmap loaded;
  loaded.LoadFromFile(dir.Path("a.bmp"));
  EXPECT_EQ(Save(loaded), Save(bitmap));
  EXPECT_THROW(loaded.LoadFromFile(dir.Path("missing.bmp")), EFOpenError);
  EXPECT_EQ(testkit::MessageOf<EResNotFound>([&] { loaded.LoadFromResourceName("NO_SUCH_BITMAP"); }),
            "Resource NO_SUCH_BITMAP not found");
  EXPECT_EQ(Save(loaded), Save(bitmap));
}

TEST(BmpCodec, BitmapResourcesHoldAFileOrABareDib) {
  // Registered resources must outlive the program's lookups.
  static const Bytes file = [] {
    TBitmap bitmap;
    FillPattern(bitmap, pf8bit, 3, 2);
    return Save(bitmap);
  }();
  static const Bytes dib(file.begin() + 14, file.end());
  impl::RegisterResource("BITMAP", "BMP_TEST_FILE", file.data(), file.size());
  impl::RegisterResource("BITMAP", "BMP_TEST_DIB", dib.data(), dib.size());
  for (const char* name : {"BMP_TEST_FILE", "bmp_test_dib"}) {
    SCOPED_TRACE(name);
    TBitmap bitmap;
    bitmap.LoadFromResourceName(name);
    EXPECT_EQ(bitmap.PixelFormat(), pf8bit);
    EXPECT_EQ(Save(bitmap), file);
  }
}

TEST(BmpCodec, RowPaddingIsSavedAsZeros) {
  // Whatever the padding bytes after a row's pixels hold (here written through ScanLine; bitmaps
  // made by the DIB calls may leave them unset), the file carries zeros there.
  for (TPixelFormat format : {pf1bit, pf8bit, pf24bit}) {
    SCOPED_TRACE(format);
    TBitmap bitmap;
    FillPattern(bitmap, format, 5, 3);
    const int used = format == pf1bit ? 1 : format == pf8bit ? 5 : 15;
    for (int y = 0; y < 3; ++y) {
      auto* row = static_cast<std::uint8_t*>(bitmap.ScanLine(y));
      for (int i = used; i < bitmap.BytesPerLine(); ++i) row[i] = 0xAB;
    }
    const Bytes file = Save(bitmap);
    const size_t offBits = U32At(file, 10);
    const int stride = bitmap.BytesPerLine();
    ASSERT_GT(stride, used);
    for (int y = 0; y < 3; ++y) {
      const std::uint8_t* stored = file.data() + offBits + static_cast<size_t>(stride) * y;
      EXPECT_EQ(0, std::memcmp(stored, bitmap.ScanLine(2 - y), used));
      for (int i = used; i < stride; ++i) EXPECT_EQ(stored[i], 0) << "row " << y << " byte " << i;
    }
  }
  // A bitmap adopted from CreateBitmap saves the same as one made by SetSize.
  const HBITMAP handle = CreateBitmap(5, 3, 1, 24, nullptr);
  TBitmap adopted;
  adopted.SetHandle(handle);
  TBitmap made;
  made.SetPixelFormat(pf24bit);
  made.SetSize(5, 3);
  EXPECT_EQ(Save(adopted), Save(made));
}
