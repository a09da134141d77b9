// TGIFImage: every frame read (positions, delays, transparency, interlacing); one GIF89a frame
// written from a bitmap; truncated and malformed files.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Streams.h"
#include "platform/gfx/ImageCodecs.h"
#include "platform/testkit/TestFiles.h"

using namespace pl;

namespace {

using Bytes = std::string;

void Le16(Bytes& out, int v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

// LZW data that a decoder reads as the given indices: 3-bit codes with a clear code before every
// two literals, so the code width never grows (minimum code size 2).
Bytes Lzw(const std::vector<int>& indices) {
  std::vector<int> codes;
  for (std::size_t i = 0; i < indices.size(); ++i) {
    if (i % 2 == 0) codes.push_back(4);  // clear
    codes.push_back(indices[i]);
  }
  codes.push_back(5);  // end of information
  Bytes packed;
  unsigned bits = 0, count = 0;
  for (int code : codes) {
    bits |= static_cast<unsigned>(code) << count;
    count += 3;
    while (count >= 8) {
      packed.push_back(static_cast<char>(bits & 0xFF));
      bits >>= 8;
      count -= 8;
    }
  }
  if (count) packed.push_back(static_cast<char>(bits & 0xFF));
  Bytes out(1, '\x02');
  for (std::size_t pos = 0; pos < packed.size(); pos += 255) {
    const Bytes block = packed.substr(pos, 255);
    out.push_back(static_cast<char>(block.size()));
    out += block;
  }
  out.push_back('\0');
  return out;
}

struct FrameSpec {
  int left, top, width, height, delay, transparent;
  bool interlaced;
  std::vector<int> indices;  // in file order
};

// Logical screen 4×4, global palette black, red, green, blue.
Bytes MakeGif(const std::vector<FrameSpec>& frames) {
  Bytes gif = "GIF89a";
  Le16(gif, 4);
  Le16(gif, 4);
  gif += {static_cast<char>(0x81), 0, 0};  // global table of 4 entries
  gif += Bytes("\0\0\0\xFF\0\0\0\xFF\0\0\0\xFF", 12);
  for (const FrameSpec& f : frames) {
    gif += {'\x21', static_cast<char>(0xF9), 4, static_cast<char>(f.transparent >= 0 ? 1 : 0)};
    Le16(gif, f.delay);
    gif += {static_cast<char>(f.transparent >= 0 ? f.transparent : 0), 0};
    gif.push_back(',');
    Le16(gif, f.left);
    Le16(gif, f.top);
    Le16(gif, f.width);
    Le16(gif, f.height);
    gif.push_back(f.interlaced ? 0x40 : 0);
    gif += Lzw(f.indices);
  }
  gif.push_back(';');
  return gif;
}

const std::vector<FrameSpec>& ThreeFrames() {
  static const std::vector<FrameSpec> frames = {
      {0, 0, 4, 4, 10, -1, false, {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 0, 0, 0, 0}},
      {1, 2, 2, 2, 20, 0, false, {0, 2, 3, 0}},
      // Interlaced: rows stored in the order 0, 2, 1, 3 for a height of 4.
      {0, 0, 1, 4, 30, -1, true, {1, 3, 2, 0}},
  };
  return frames;
}

void Load(TGraphic& graphic, const Bytes& bytes) {
  TStringStream stream(bytes);
  graphic.LoadFromStream(stream);
}

Bytes Save(TGraphic& graphic) {
  TStringStream stream;
  graphic.SaveToStream(stream);
  return stream.DataString();
}

}  // namespace

TEST(GifImage, ReadsEveryFrame) {
  TGIFImage gif;
  Load(gif, MakeGif(ThreeFrames()));
  ASSERT_EQ(gif.FrameCount(), 3);
  EXPECT_EQ(gif.Width(), 4);
  EXPECT_EQ(gif.Height(), 4);
  EXPECT_EQ(gif.FrameRect(1), Rect(1, 2, 3, 4));
  EXPECT_EQ(gif.FrameDelay(0), 10);
  EXPECT_EQ(gif.FrameDelay(2), 30);
  EXPECT_EQ(gif.FrameTransparentIndex(0), -1);
  EXPECT_EQ(gif.FrameTransparentIndex(1), 0);

  TBitmap* first = gif.FrameBitmap(0);
  EXPECT_EQ(first->Canvas()->Pixels(3, 0), clRed);
  EXPECT_EQ(first->Canvas()->Pixels(0, 2), clBlue);
  TBitmap* second = gif.FrameBitmap(1);
  EXPECT_TRUE(second->Transparent());
  EXPECT_EQ(second->TransparentColor(), clBlack);
  TBitmap* third = gif.FrameBitmap(2);
  EXPECT_EQ(third->Canvas()->Pixels(0, 0), clRed);
  EXPECT_EQ(third->Canvas()->Pixels(0, 1), clLime);  // the third row stored is row 1
  EXPECT_EQ(third->Canvas()->Pixels(0, 2), clBlue);

  EXPECT_EQ(testkit::MessageOf<EListError>([&] { gif.FrameBitmap(3); }), "List index out of bounds (3)");
  EXPECT_THROW(gif.FrameDelay(-1), EListError);
  EXPECT_EQ(Save(gif), MakeGif(ThreeFrames()));  // the file as loaded
}

TEST(GifImage, DrawsTheFirstFrameSkippingSeeThroughPixels) {
  std::vector<FrameSpec> frames = {ThreeFrames()[1]};
  TGIFImage gif;
  Load(gif, MakeGif(frames));
  TBitmap target;
  target.SetPixelFormat(pf24bit);
  target.SetSize(4, 4);
  target.Canvas()->Brush()->SetColor(clYellow);
  target.Canvas()->FillRect(Rect(0, 0, 4, 4));
  target.Canvas()->Draw(0, 0, &gif);
  EXPECT_EQ(target.Canvas()->Pixels(1, 2), clYellow);  // index 0: see-through
  EXPECT_EQ(target.Canvas()->Pixels(2, 2), clLime);
  EXPECT_EQ(target.Canvas()->Pixels(1, 3), clBlue);
  EXPECT_EQ(target.Canvas()->Pixels(0, 0), clYellow);  // outside the frame
}

TEST(GifImage, WritesOneGif89aFrameFromABitmap) {
  TBitmap bitmap;
  bitmap.SetPixelFormat(pf24bit);
  bitmap.SetSize(40, 30);
  const TColor colours[4] = {static_cast<TColor>(RGB(201, 13, 17)), static_cast<TColor>(RGB(255, 255, 0)),
                             static_cast<TColor>(RGB(29, 77, 223)), static_cast<TColor>(RGB(255, 255, 255))};
  for (int q = 0; q < 4; ++q) {
    bitmap.Canvas()->Brush()->SetColor(colours[q]);
    bitmap.Canvas()->FillRect(Bounds(q * 10, 0, 10, 30));
  }
  TGIFImage gif;
  gif.Assign(&bitmap);
  const Bytes file = Save(gif);
  ASSERT_GT(file.size(), 13u);
  EXPECT_EQ(file.substr(0, 6), "GIF89a");
  EXPECT_EQ(file.find("NETSCAPE"), Bytes::npos);  // no loop extension
  EXPECT_EQ(file.back(), ';');

  TGIFImage back;
  Load(back, file);
  ASSERT_EQ(back.FrameCount(), 1);
  EXPECT_EQ(back.Width(), 40);
  EXPECT_EQ(back.Height(), 30);
  TBitmap out;
  out.Assign(&back);
  for (int q = 0; q < 4; ++q) {
    // A picture of few colours keeps them exactly (white stays white).
    EXPECT_EQ(out.Canvas()->Pixels(q * 10 + 5, 15), colours[q]) << q;
  }
}

TEST(GifImage, TruncatedAndMalformedFilesRaise) {
  const Bytes good = MakeGif(ThreeFrames());
  std::vector<std::pair<std::string, Bytes>> cases;
  for (std::size_t n = 0; n <= 20; ++n) cases.push_back({"first " + std::to_string(n) + " bytes", good.substr(0, n)});
  cases.push_back({"without the trailer", good.substr(0, good.size() - 1)});
  cases.push_back({"cut in a frame", good.substr(0, good.size() / 2)});
  cases.push_back({"no frames", good.substr(0, 25) + ";"});
  Bytes zeroWidth = MakeGif({{0, 0, 0, 4, 0, -1, false, {}}});
  cases.push_back({"zero-wide frame", zeroWidth});
  Bytes hugeScreen = good;
  hugeScreen[6] = hugeScreen[7] = hugeScreen[8] = hugeScreen[9] = static_cast<char>(0xFF);
  cases.push_back({"huge logical screen", hugeScreen});
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    TGIFImage gif;
    const std::string message = testkit::MessageOf<EInvalidGraphic>([&] { Load(gif, bytes); });
    EXPECT_EQ(message.rfind("GIF image is not valid (", 0), 0u) << message;
    EXPECT_TRUE(gif.Empty());
  }
}
