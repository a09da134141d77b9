// Snapshot names (first free number, gaps filled first) and the four writers: what each file
// holds when read back, and the JPEG's baseline frame and quality-90 tables.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/snapshot/SnapshotFiles.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/ImageCodecs.h"
#include "platform/testkit/TestFiles.h"

namespace app {
namespace {

// A 24-bit test picture with distinct colours in every pixel.
void Fill(pl::TBitmap& b, int w = 48, int h = 32) {
  b.SetPixelFormat(pl::pf24bit);
  b.SetSize(w, h);
  for (int y = 0; y < h; ++y) {
    auto* p = static_cast<std::uint8_t*>(b.ScanLine(y));
    for (int x = 0; x < w; ++x) {
      p[3 * x] = static_cast<std::uint8_t>(x * 5);
      p[3 * x + 1] = static_cast<std::uint8_t>(y * 7);
      p[3 * x + 2] = static_cast<std::uint8_t>(200 - x - y);
    }
  }
}

TEST(SnapshotFiles, TypeTableAndExactNames) {
  EXPECT_EQ(SnapshotTypeByName("PNG"), stPNG);
  EXPECT_EQ(SnapshotTypeByName("JPG"), stJPG);
  for (const char* other : {"Png", "png", "JPEG", "", "Error", " BMP"})
    EXPECT_FALSE(SnapshotTypeByName(other).has_value()) << other;
  EXPECT_STREQ(SnapshotTypeInfo(stGIF).Extension, ".gif");
  EXPECT_STREQ(SnapshotTypeInfo(stJPG).MenuCaption, "JPG文件");
}

TEST(SnapshotFiles, FirstFreeNumberFillsGaps) {
  pl::testkit::TempDir dir("snapnames");
  ASSERT_TRUE(dir.Ok());
  const std::string source = "/v/clip.avi";
  struct TCase {
    std::vector<std::string> present;
    std::string expected;
  };
  const TCase cases[] = {
      {{}, "clip_1.png"},
      {{"clip_1.png"}, "clip_2.png"},
      {{"clip_2.png", "clip_3.png"}, "clip_1.png"},  // a deleted first file is taken again
      {{"clip_1.png", "clip_3.png"}, "clip_2.png"},
      {{"clip_1.jpg", "clip_1.bmp", "clip_1.PNG"}, "clip_1.png"},  // other types and letter case do not count
      {{"clip_1.png", "clip_2.png", "clip_3.png", "clip_4.png", "clip_5.png", "clip_6.png", "clip_7.png",
        "clip_8.png", "clip_9.png"},
       "clip_10.png"},  // no leading zeros
  };
  for (const TCase& c : cases) {
    pl::testkit::TempDir d("snapcase");
    for (const auto& f : c.present) d.Write(f, "x");
    EXPECT_EQ(NextSnapshotFileName(d.Path(), source, stPNG), d.Path(c.expected)) << c.expected;
  }
  // A source with several dots keeps all but the extension; a trailing '/' on the folder is fine.
  EXPECT_EQ(NextSnapshotFileName(dir.Path() + "/", "/v/my.holiday.clip.mkv", stJPG),
            dir.Path("my.holiday.clip_1.jpg"));
  // A folder that takes the name is not overwritten either.
  pl::ForceDirectories(dir.Path("movie_1.bmp"));
  EXPECT_EQ(NextSnapshotFileName(dir.Path(), "/v/movie.avi", stBMP), dir.Path("movie_2.bmp"));
}

TEST(SnapshotFiles, EveryTypeReadsBack) {
  pl::testkit::TempDir dir("snapwrite");
  pl::TBitmap picture;
  Fill(picture);
  for (const auto& t : SnapshotTypes) {
    const std::string file = dir.Path(std::string("shot") + t.Extension);
    WriteSnapshot(picture, t.Type, file);
    pl::TPicture back;
    back.LoadFromFile(file);
    ASSERT_NE(back.Graphic(), nullptr) << t.Name;
    EXPECT_EQ(back.Width(), 48) << t.Name;
    EXPECT_EQ(back.Height(), 32) << t.Name;
    pl::TBitmap pixels;
    pixels.Assign(back.Graphic());
    pixels.SetPixelFormat(pl::pf24bit);
    int worst = 0;
    for (int y = 0; y < 32; ++y) {
      const auto* a = static_cast<const std::uint8_t*>(picture.ScanLine(y));
      const auto* b = static_cast<const std::uint8_t*>(pixels.ScanLine(y));
      for (int x = 0; x < 3 * 48; ++x) worst = std::max(worst, std::abs(a[x] - b[x]));
    }
    if (t.Type == stBMP || t.Type == stPNG) EXPECT_EQ(worst, 0) << t.Name << " is lossless";
    else EXPECT_LT(worst, 96) << t.Name;
  }
  EXPECT_EQ(dir.Read("shot.bmp").substr(0, 2), "BM");
  EXPECT_EQ(dir.Read("shot.gif").substr(0, 6), "GIF89a");
  EXPECT_EQ(dir.Read("shot.png").substr(1, 3), "PNG");
}

// libjpeg's standard luminance table (natural order) and the zig-zag order of a DQT segment.
constexpr int kStdLuminance[64] = {16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
                                   14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
                                   18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
                                   49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
constexpr int kZigZag[64] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
                             12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
                             35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
                             58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

TEST(SnapshotFiles, JpegIsBaselineAtQuality90) {
  pl::testkit::TempDir dir("snapjpeg");
  pl::TBitmap picture;
  Fill(picture);
  WriteSnapshot(picture, stJPG, dir.Path("shot.jpg"));
  const std::string bytes = dir.Read("shot.jpg");
  ASSERT_GT(bytes.size(), 4u);
  ASSERT_EQ(static_cast<std::uint8_t>(bytes[0]), 0xFF);
  ASSERT_EQ(static_cast<std::uint8_t>(bytes[1]), 0xD8);
  std::vector<int> frames;  // SOFn markers
  std::vector<int> luminance;
  int components = 0;
  for (std::size_t i = 2; i + 4 <= bytes.size();) {
    ASSERT_EQ(static_cast<std::uint8_t>(bytes[i]), 0xFF);
    const int marker = static_cast<std::uint8_t>(bytes[i + 1]);
    if (marker == 0xDA) break;  // scan data follows
    const int length = static_cast<std::uint8_t>(bytes[i + 2]) << 8 | static_cast<std::uint8_t>(bytes[i + 3]);
    const std::string segment = bytes.substr(i + 4, static_cast<std::size_t>(length - 2));
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
      frames.push_back(marker);
      components = static_cast<std::uint8_t>(segment[5]);
    }
    if (marker == 0xDB)
      for (std::size_t p = 0; p < segment.size(); p += 65)
        if ((segment[p] & 0x0F) == 0 && luminance.empty())
          for (int k = 0; k < 64; ++k) luminance.push_back(static_cast<std::uint8_t>(segment[p + 1 + k]));
    i += 2 + static_cast<std::size_t>(length);
  }
  EXPECT_EQ(frames, std::vector<int>{0xC0}) << "one baseline frame (SOF0), not progressive";
  EXPECT_EQ(components, 3) << "24-bit colour";
  ASSERT_EQ(luminance.size(), 64u);
  for (int k = 0; k < 64; ++k) {
    // Quality 90 scales the standard table by 20 %.
    const int expected = std::max(1, (kStdLuminance[kZigZag[k]] * 20 + 50) / 100);
    EXPECT_EQ(luminance[static_cast<std::size_t>(k)], expected) << "entry " << k;
  }
}

TEST(SnapshotFiles, UnwritableFileRaisesAndLeavesNothing) {
  pl::testkit::TempDir dir("snapfail");
  pl::TBitmap picture;
  Fill(picture);
  const std::string file = dir.Path("missing/folder/shot.png");
  EXPECT_THROW(WriteSnapshot(picture, stPNG, file), pl::Exception);
  EXPECT_FALSE(pl::FileExists(file));
}

}  // namespace
}  // namespace app
