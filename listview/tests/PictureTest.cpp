#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "listview/ListGDIP.h"
#include "listview/PictureContainer.h"
#include "listview/tests/ImageFixtures.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"

namespace pl::listview {
namespace {

using testing::AnimatedGif;
using testing::Fill;
using testing::Format;
using testing::PictureBytes;

struct FormatCase {
  Format format;
  TGPImageFormat expected;
  const char* name;
};
const FormatCase kFormats[] = {
    {Format::Bmp, ifBMP, "bmp"},
    {Format::Png, ifPNG, "png"},
    {Format::Jpeg, ifJPEG, "jpeg"},
    {Format::Gif, ifGIF, "gif"},
};

TEST(PictureLayer, DecodesEachFormatAndReportsSizeAndFormat) {
  for (const FormatCase& c : kFormats) {
    TMemoryStream ms;
    Fill(ms, PictureBytes(c.format, 6, 4));
    TGPImage image(ms);
    EXPECT_EQ(image.GetLastStatus(), Ok) << c.name;
    EXPECT_EQ(image.GetFormat(), c.expected) << c.name;
    EXPECT_EQ(image.GetWidth(), 6u) << c.name;
    EXPECT_EQ(image.GetHeight(), 4u) << c.name;
  }
}

TEST(PictureLayer, StatusIsKeptUntilReadAndBadDataNeverRaises) {
  const std::vector<std::vector<std::uint8_t>> bad = {
      {},
      {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'},
      {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0},  // truncated PNG
      {'G', 'I', 'F', '8', '9', 'a', 1},                    // truncated GIF
      {'B', 'M', 1, 2, 3},
  };
  for (const auto& bytes : bad) {
    TMemoryStream ms;
    Fill(ms, bytes);
    TGPImage image(ms);
    EXPECT_NE(image.LoadStatus(), Ok);
    EXPECT_NE(image.GetLastStatus(), Ok);
    EXPECT_EQ(image.GetLastStatus(), Ok);  // read once, then reset
    EXPECT_EQ(image.GetWidth(), 0u);
    EXPECT_EQ(image.GetLastStatus(), InvalidParameter);
    // A successful call does not clear an earlier failure.
    image.GetHeight();
    EXPECT_EQ(image.GetLastStatus(), InvalidParameter);
  }
  TGPImage missing(String("/nonexistent/x.png"));
  EXPECT_EQ(missing.GetLastStatus(), FileNotFound);
  TGPGraphics none(HDC{});
  EXPECT_EQ(none.GetLastStatus(), InvalidParameter);
}

TEST(PictureLayer, ColorToGdipColor) {
  EXPECT_EQ(ColorToGdipColor(clRed), 0xFFFF0000u);
  EXPECT_EQ(ColorToGdipColor(0x00563412), 0xFF123456u);
  EXPECT_EQ(ColorToGdipColor(clBtnFace), 0xFFD4D0C8u);
}

// Each format drawn scaled: a 4×2 picture (red | blue) stretched into 8×4 at (2, 1).
TEST(HTMLPicture, EachFormatDrawsScaled) {
  for (const FormatCase& c : kFormats) {
    TMemoryStream ms;
    Fill(ms, PictureBytes(c.format, 4, 2));
    THTMLPicture pic;
    pic.LoadFromStream(ms);
    ASSERT_FALSE(pic.Empty()) << c.name;
    EXPECT_EQ(pic.Width(), 4) << c.name;
    EXPECT_EQ(pic.MaxHeight(), 2) << c.name;

    TBitmap target;
    target.SetSize(12, 6);
    target.Canvas()->Brush()->SetColor(clWhite);
    target.Canvas()->FillRect(Rect(0, 0, 12, 6));
    target.Canvas()->StretchDraw(Rect(2, 1, 10, 5), &pic);
    TCanvas* cv = target.Canvas();
    auto near = [](TColor got, TColor want) {
      for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(((got >> shift) & 0xFF) - ((want >> shift) & 0xFF)) > 40) return false;
      return true;
    };
    // BMP data draws with automatic transparency: the bottom-left colour (red) is see-through.
    const TColor left = c.format == Format::Bmp ? clWhite : clRed;
    EXPECT_TRUE(near(cv->Pixels(2, 1), left)) << c.name;
    EXPECT_TRUE(near(cv->Pixels(5, 4), left)) << c.name;
    EXPECT_TRUE(near(cv->Pixels(6, 1), clBlue)) << c.name;
    EXPECT_TRUE(near(cv->Pixels(9, 4), clBlue)) << c.name;
    EXPECT_EQ(cv->Pixels(1, 1), clWhite) << c.name;
    EXPECT_EQ(cv->Pixels(10, 4), clWhite) << c.name;
    EXPECT_EQ(cv->Pixels(2, 5), clWhite) << c.name;
  }
}

TEST(HTMLPicture, PngFileSizeAndNoFrames) {
  const String file = "/tmp/tolvane_listview_pic_" + std::to_string(::getpid()) + ".png";
  TMemoryStream ms;
  Fill(ms, PictureBytes(Format::Png, 7, 5));
  ms.SaveToFile(file);
  THTMLPicture pic;
  int changes = 0;
  pic.OnChange = [&](TObject*) { ++changes; };
  pic.LoadFromFile(file);
  DeleteFile(file);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(pic.Width(), 7);
  EXPECT_EQ(pic.Height(), 5);
  EXPECT_EQ(pic.MaxWidth(), 7);
  EXPECT_FALSE(pic.IsGIF());
  EXPECT_EQ(pic.FrameCount(), -1);

  pic.LoadFromFile("/nonexistent/picture.png");  // fails quietly
  EXPECT_TRUE(pic.Empty());
  EXPECT_EQ(pic.Width(), 0);
}

TEST(HTMLPicture, GifFramesPositionsDelaysAndSteps) {
  TMemoryStream ms;
  Fill(ms, AnimatedGif(8, 6, {{1, 2, 10}, {3, 4, 20}, {5, 1, 30}}));
  THTMLPicture pic;
  pic.LoadFromStream(ms);
  EXPECT_TRUE(pic.IsGIF());
  EXPECT_EQ(pic.FrameCount(), 3);
  EXPECT_EQ(pic.AnimMaxX(), 8);
  EXPECT_EQ(pic.AnimMaxY(), 6);
  EXPECT_EQ(pic.FrameXPos(), 1);
  EXPECT_EQ(pic.FrameYPos(), 2);
  EXPECT_EQ(pic.GetFrameDelay(2), 20);
  EXPECT_EQ(pic.GetFrameDelay(4), -1);

  int frameChanges = 0;
  pic.OnFrameChange = [&](TObject*) { ++frameChanges; };
  pic.SetFrame(2);
  EXPECT_EQ(frameChanges, 1);
  EXPECT_EQ(pic.FrameXPos(), 3);
  EXPECT_EQ(pic.FrameYPos(), 4);
  pic.FrameNext();
  pic.FrameNext();
  EXPECT_EQ(pic.Frame(), 1);
  pic.FramePrev();
  EXPECT_EQ(pic.Frame(), 3);

  // One Step is a tenth of a second: frame 3 (delay 30) then frame 1 after 3 more ticks.
  pic.SetFrame(3);
  std::vector<int> changedAt;
  for (int tick = 0; tick < 8; ++tick)
    if (pic.Step()) changedAt.push_back(tick);
  ASSERT_FALSE(changedAt.empty());
  EXPECT_EQ(pic.FrameCount(), 3);
}

TEST(HTMLPicture, TruncatedGifHeadersAreSafe) {
  const std::vector<std::uint8_t> full = AnimatedGif(8, 6, {{1, 2, 10}, {3, 4, 20}});
  for (std::size_t n = 0; n <= full.size(); ++n) {
    TMemoryStream ms;
    Fill(ms, std::vector<std::uint8_t>(full.begin(), full.begin() + static_cast<long>(n)));
    THTMLPicture pic;
    pic.LoadFromStream(ms);
    pic.FrameCount();
    pic.GetFrameDelay(1);
    pic.SetFrame(2);
    pic.Step();
    TBitmap target;
    target.SetSize(4, 4);
    target.Canvas()->StretchDraw(Rect(0, 0, 4, 4), &pic);
  }
}

TEST(HTMLPicture, UrlsAssignAndCaches) {
  THTMLPicture pic;
  pic.LoadFromURL("FILE:///nonexistent/x.png");
  EXPECT_TRUE(pic.Empty());
  EXPECT_EQ(pic.ID(), "FILE:///nonexistent/x.png");

  THTMLPicture web;
  web.SetAsynch(false);
  web.LoadFromURL("http://example.com/a.png");
  EXPECT_EQ(web.ID(), "http://example.com/a.png");
  EXPECT_TRUE(web.Empty());
  EXPECT_FALSE(web.Busy());

  THTMLPicture device;  // never a device or a pipe: no endless read, no blocking open
  device.LoadFromURL("FILE:///dev/zero");
  EXPECT_TRUE(device.Empty());
  device.LoadFromFile("/dev/null");
  EXPECT_TRUE(device.Empty());

  THTMLPicture async;
  async.LoadFromURL("https://example.com/b.png");
  EXPECT_TRUE(async.Busy());
  EXPECT_TRUE(async.Empty());
  EXPECT_EQ(async.URL(), "https://example.com/b.png");

  TMemoryStream ms;
  Fill(ms, PictureBytes(Format::Png, 3, 3));
  THTMLPicture source;
  source.LoadFromStream(ms);
  source.SetID("x");
  THTMLPicture copy;
  copy.Assign(&source);
  EXPECT_EQ(copy.Width(), 3);
  EXPECT_EQ(copy.ID(), "x");
  copy.Assign(nullptr);
  EXPECT_TRUE(copy.Empty());
  EXPECT_EQ(copy.Data()->Size(), 0);

  THTMLPictureCache cache;
  cache.AddPicture()->SetID("http://a/B.png");
  EXPECT_NE(cache.FindPicture("http://a/B.png"), nullptr);
  EXPECT_EQ(cache.FindPicture("http://a/b.png"), nullptr);  // exact

  TPictureContainer container(nullptr);
  TPictureItem* item = container.Items()->Add();
  item->SetName("Logo");
  item->Picture()->Assign(&source);
  EXPECT_EQ(container.FindPicture("LOGO"), item->Picture());  // any case
  EXPECT_EQ(container.FindPicture("other"), nullptr);
  EXPECT_EQ(container.Version(), "2.0.0.0");

  TPictureItem* second = container.Items()->Add();
  second->Assign(item);
  EXPECT_EQ(second->Name(), "Logo");
  EXPECT_EQ(second->Picture()->Width(), 3);
  EXPECT_THROW(second->Assign(&source), EInvalidCast);
}

}  // namespace
}  // namespace pl::listview
