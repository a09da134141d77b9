// TJPEGImage: baseline quality-90 files written from a bitmap and read back; kept bytes; bad data.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/Exceptions.h"
#include "platform/core/Streams.h"
#include "platform/gfx/ImageCodecs.h"
#include "platform/testkit/TestFiles.h"

using namespace pl;

namespace {

// A 64×48 bitmap in four flat quadrants.
const TColor kQuadrants[4] = {static_cast<TColor>(RGB(220, 30, 30)), static_cast<TColor>(RGB(30, 200, 40)),
                              static_cast<TColor>(RGB(20, 40, 230)), static_cast<TColor>(RGB(240, 240, 240))};

void FillQuadrants(TBitmap& bitmap) {
  bitmap.SetPixelFormat(pf24bit);
  bitmap.SetSize(64, 48);
  for (int q = 0; q < 4; ++q) {
    bitmap.Canvas()->Brush()->SetColor(kQuadrants[q]);
    bitmap.Canvas()->FillRect(Bounds(q % 2 * 32, q / 2 * 24, 32, 24));
  }
}

std::string Save(TGraphic& graphic) {
  TStringStream stream;
  graphic.SaveToStream(stream);
  return stream.DataString();
}

void Load(TGraphic& graphic, const std::string& bytes) {
  TStringStream stream(bytes);
  graphic.LoadFromStream(stream);
}

// The marker segments before the scan: type → payload.
std::string Segment(const std::string& file, unsigned char marker) {
  std::size_t pos = 2;
  while (pos + 4 <= file.size() && static_cast<unsigned char>(file[pos]) == 0xFF) {
    const auto type = static_cast<unsigned char>(file[pos + 1]);
    const std::size_t length = (static_cast<unsigned char>(file[pos + 2]) << 8) | static_cast<unsigned char>(file[pos + 3]);
    if (type == marker) return file.substr(pos + 4, length - 2);
    if (type == 0xDA) break;
    pos += 2 + length;
  }
  return {};
}

}  // namespace

TEST(JpegImage, WritesBaselineQuality90AndReadsItBack) {
  TBitmap bitmap;
  FillQuadrants(bitmap);
  TJPEGImage jpeg;
  EXPECT_EQ(jpeg.CompressionQuality(), 90);
  jpeg.Assign(&bitmap);
  const std::string file = Save(jpeg);
  ASSERT_GT(file.size(), 4u);
  EXPECT_EQ(static_cast<unsigned char>(file[0]), 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(file[1]), 0xD8);
  EXPECT_FALSE(Segment(file, 0xC0).empty());  // SOF0: baseline
  EXPECT_TRUE(Segment(file, 0xC2).empty());   // no progressive frame
  // The luminance table at quality 90 is the standard table scaled by 20 %: 16 → 3, 11 → 2.
  const std::string dqt = Segment(file, 0xDB);
  ASSERT_GE(dqt.size(), 3u);
  EXPECT_EQ(dqt[0], 0);  // 8-bit table 0
  EXPECT_EQ(dqt[1], 3);
  EXPECT_EQ(dqt[2], 2);

  TJPEGImage back;
  Load(back, file);
  ASSERT_EQ(back.Width(), 64);
  ASSERT_EQ(back.Height(), 48);
  TBitmap out;
  out.Assign(&back);
  EXPECT_EQ(out.PixelFormat(), pf24bit);
  for (int q = 0; q < 4; ++q) {
    const TColor c = out.Canvas()->Pixels(q % 2 * 32 + 16, q / 2 * 24 + 12);
    EXPECT_NEAR(GetRValue(c), GetRValue(kQuadrants[q]), 10) << q;
    EXPECT_NEAR(GetGValue(c), GetGValue(kQuadrants[q]), 10) << q;
    EXPECT_NEAR(GetBValue(c), GetBValue(kQuadrants[q]), 10) << q;
  }
  // Unchanged since loading: the same bytes again; a new quality compresses anew.
  EXPECT_EQ(Save(back), file);
  back.SetCompressionQuality(40);
  EXPECT_NE(Save(back), file);
  EXPECT_EQ(Segment(Save(back), 0xDB)[1], 20);  // 16 × 125 %
}

TEST(JpegImage, DrawsScaled) {
  TBitmap bitmap;
  FillQuadrants(bitmap);
  TJPEGImage jpeg;
  jpeg.Assign(&bitmap);
  TBitmap target;
  target.SetPixelFormat(pf24bit);
  target.SetSize(32, 24);
  target.Canvas()->StretchDraw(Rect(0, 0, 32, 24), &jpeg);
  EXPECT_EQ(target.Canvas()->Pixels(24, 18), kQuadrants[3]);
}

TEST(JpegImage, MalformedAndTruncatedFilesRaise) {
  TBitmap bitmap;
  FillQuadrants(bitmap);
  TJPEGImage source;
  source.Assign(&bitmap);
  const std::string good = Save(source);
  std::string badMarker = good;
  badMarker[3] = static_cast<char>(0xFF);
  badMarker[4] = static_cast<char>(0xFF);
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"start marker only", good.substr(0, 2)},
      {"cut in the headers", good.substr(0, 100)},
      {"cut in the scan", good.substr(0, good.size() - 10)},
      {"bad segment length", badMarker},
      {"not a JPEG", "\x89PNG\r\n\x1a\n"},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    TJPEGImage jpeg;
    jpeg.Assign(&bitmap);
    const std::string message = testkit::MessageOf<EInvalidGraphic>([&] { Load(jpeg, bytes); });
    EXPECT_EQ(message.rfind("JPEG image is not valid (", 0), 0u) << message;
    EXPECT_EQ(jpeg.Width(), 64);
  }
}
