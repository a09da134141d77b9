// TBitmap pixels, formats, transparency and copies; TPicture and TIcon.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Streams.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/ImageCodecs.h"
#include "platform/gfx/tests/PngTestWriter.h"
#include "platform/testkit/TestFiles.h"

using namespace pl;

namespace {

// A 24-bit bitmap filled with one colour through its canvas.
void Fill(TBitmap& bitmap, int w, int h, TColor color) {
  bitmap.SetPixelFormat(pf24bit);
  bitmap.SetSize(w, h);
  bitmap.Canvas()->Brush()->SetColor(color);
  bitmap.Canvas()->FillRect(Rect(0, 0, w, h));
}

std::vector<std::uint8_t> Bytes(TGraphic& graphic) {
  TMemoryStream stream;
  graphic.SaveToStream(stream);
  const auto* p = static_cast<const std::uint8_t*>(stream.Memory());
  return {p, p + stream.Size()};
}

}  // namespace

TEST(Bitmap, ScanLineRowsAreTopDownPaddedAndStable) {
  TBitmap bitmap;
  bitmap.SetPixelFormat(pf24bit);
  bitmap.SetSize(5, 3);
  EXPECT_EQ(bitmap.BytesPerLine(), 16);
  auto* row0 = static_cast<std::uint8_t*>(bitmap.ScanLine(0));
  EXPECT_EQ(static_cast<std::uint8_t*>(bitmap.ScanLine(1)) - row0, 16);
  EXPECT_EQ(static_cast<std::uint8_t*>(bitmap.ScanLine(2)) - row0, 32);
  for (int y = 0; y < 3; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(bitmap.ScanLine(y));
    for (int i = 0; i < 16; ++i) ASSERT_EQ(row[i], 0) << "new bitmaps are zero-filled";
  }

  // Row 0 is the top: a pixel written through ScanLine is what the canvas reads at y = 0.
  row0[3] = 0x11;  // pixel (1, 0): B, G, R
  row0[4] = 0x22;
  row0[5] = 0x33;
  EXPECT_EQ(bitmap.Canvas()->Pixels(1, 0), static_cast<TColor>(RGB(0x33, 0x22, 0x11)));

  // Drawing in between does not move the rows.
  bitmap.Canvas()->Brush()->SetColor(clRed);
  bitmap.Canvas()->FillRect(Rect(0, 2, 5, 3));
  EXPECT_EQ(bitmap.ScanLine(0), row0);
  const auto* row2 = static_cast<const std::uint8_t*>(bitmap.ScanLine(2));
  EXPECT_EQ(row2[0], 0x00);  // B
  EXPECT_EQ(row2[2], 0xFF);  // R: the canvas's drawing is visible to raw reads

  for (int bad : {-1, 3}) {
    EXPECT_EQ(testkit::MessageOf<EInvalidGraphic>([&] { bitmap.ScanLine(bad); }), "Scan line index out of range");
  }
  TBitmap empty;
  EXPECT_THROW(empty.ScanLine(0), EInvalidGraphic);
}

TEST(Bitmap, SizeChangesKeepTheOverlapAndZeroTheRest) {
  TBitmap bitmap;
  Fill(bitmap, 2, 2, clWhite);
  bitmap.SetSize(3, 1);
  EXPECT_EQ(bitmap.Canvas()->Pixels(1, 0), clWhite);
  EXPECT_EQ(bitmap.Canvas()->Pixels(2, 0), clBlack);
  // Width and Height set one after the other on an empty bitmap.
  TBitmap later;
  later.SetWidth(4);
  EXPECT_TRUE(later.Empty());
  later.SetHeight(2);
  EXPECT_FALSE(later.Empty());
  EXPECT_EQ(later.Width(), 4);
  later.SetSize(-3, 2);
  EXPECT_TRUE(later.Empty());
  EXPECT_THROW(later.SetSize(40000, 1), EInvalidGraphic);
}

TEST(Bitmap, PixelFormatConversions) {
  // An 8-bit bitmap with its own palette becomes 24 bits when its canvas is asked for.
  TBitmap bitmap;
  bitmap.SetPixelFormat(pf8bit);
  bitmap.SetSize(2, 1);
  std::vector<COLORREF> palette(256, 0);
  palette[7] = RGB(10, 20, 30);
  bitmap.SetColorTable(palette);
  ASSERT_EQ(bitmap.ColorTable().size(), 256u);
  EXPECT_EQ(bitmap.ColorTable()[7], RGB(10, 20, 30));
  static_cast<std::uint8_t*>(bitmap.ScanLine(0))[1] = 7;
  TCanvas* canvas = bitmap.Canvas();
  EXPECT_EQ(bitmap.PixelFormat(), pf24bit);
  EXPECT_EQ(canvas->Pixels(1, 0), static_cast<TColor>(RGB(10, 20, 30)));
  EXPECT_TRUE(bitmap.ColorTable().empty());
  EXPECT_THROW(bitmap.SetColorTable(palette), EInvalidGraphic);

  // Monochrome: white stays white, every other colour becomes black.
  TBitmap mask;
  Fill(mask, 3, 1, clWhite);
  mask.Canvas()->SetPixels(1, 0, static_cast<TColor>(RGB(250, 250, 250)));
  mask.SetMonochrome(true);
  EXPECT_EQ(mask.PixelFormat(), pf1bit);
  EXPECT_EQ(static_cast<const std::uint8_t*>(mask.ScanLine(0))[0] & 0xE0, 0xA0);

  // To 32 bits: the X bytes of converted pixels are 0; pfDevice means 32 bits.
  TBitmap deep;
  Fill(deep, 1, 1, clRed);
  deep.SetPixelFormat(pfDevice);
  EXPECT_EQ(deep.PixelFormat(), pf32bit);
  const auto* px = static_cast<const std::uint8_t*>(deep.ScanLine(0));
  EXPECT_EQ(px[2], 0xFF);
  EXPECT_EQ(px[3], 0x00);
}

TEST(Bitmap, TransparencyModesAndTransparentDraw) {
  TBitmap sprite;
  Fill(sprite, 3, 2, clLime);
  sprite.Canvas()->SetPixels(0, 1, clFuchsia);  // bottom-left
  sprite.Canvas()->SetPixels(2, 0, clFuchsia);
  EXPECT_EQ(sprite.TransparentMode(), tmAuto);
  EXPECT_EQ(sprite.TransparentColor(), clFuchsia);
  sprite.SetTransparentColor(clLime);
  EXPECT_EQ(sprite.TransparentMode(), tmFixed);
  EXPECT_EQ(sprite.TransparentColor(), clLime);
  sprite.SetTransparentMode(tmAuto);
  EXPECT_EQ(sprite.TransparentColor(), clFuchsia);

  TBitmap target;
  Fill(target, 4, 3, clBlue);
  sprite.SetTransparent(true);
  target.Canvas()->Draw(1, 1, &sprite);
  EXPECT_EQ(target.Canvas()->Pixels(1, 1), clLime);
  EXPECT_EQ(target.Canvas()->Pixels(3, 1), clBlue);  // sprite (2, 0) is the key colour
  EXPECT_EQ(target.Canvas()->Pixels(1, 2), clBlue);  // sprite (0, 1)
  EXPECT_EQ(target.Canvas()->Pixels(2, 2), clLime);

  sprite.SetTransparent(false);
  target.Canvas()->Draw(1, 1, &sprite);
  EXPECT_EQ(target.Canvas()->Pixels(3, 1), clFuchsia);
}

TEST(Bitmap, StretchDrawTakesTheNearestPixel) {
  TBitmap source;
  Fill(source, 2, 1, clRed);
  source.Canvas()->SetPixels(1, 0, clBlue);
  TBitmap target;
  Fill(target, 4, 2, clWhite);
  target.Canvas()->StretchDraw(Rect(0, 0, 4, 2), &source);
  const TColor expected[] = {clRed, clRed, clBlue, clBlue};
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(target.Canvas()->Pixels(x, 0), expected[x]) << x;
    EXPECT_EQ(target.Canvas()->Pixels(x, 1), expected[x]) << x;
  }
}

TEST(Bitmap, AssignCopiesDeeplyAndHandlesMoveOwnership) {
  TBitmap source;
  Fill(source, 2, 2, clRed);
  source.SetTransparentColor(clRed);
  TBitmap copy;
  copy.Assign(&source);
  source.Canvas()->SetPixels(0, 0, clBlue);
  EXPECT_EQ(copy.Canvas()->Pixels(0, 0), clRed);
  EXPECT_EQ(copy.TransparentMode(), tmFixed);
  EXPECT_NE(copy.Handle(), source.Handle());

  TPen pen;
  EXPECT_THROW(copy.Assign(&pen), EConvertError);

  const HBITMAP handle = copy.ReleaseHandle();
  EXPECT_TRUE(copy.Empty());
  BITMAP info{};
  ASSERT_NE(GetObject(handle, sizeof info, &info), 0);
  EXPECT_EQ(info.bmWidth, 2);
  TBitmap owner;
  owner.SetHandle(handle);
  EXPECT_EQ(owner.Width(), 2);
  EXPECT_EQ(owner.PixelFormat(), pf24bit);
  EXPECT_EQ(owner.Canvas()->Pixels(1, 1), clRed);
  EXPECT_THROW(owner.SetHandle(HBITMAP(std::uint64_t{0x7FFFFFFF})), EInvalidGraphic);
  EXPECT_EQ(owner.Width(), 2);
}

TEST(Picture, LoadsByExtension) {
  testkit::TempDir dir("picture-");
  ASSERT_TRUE(dir.Ok());
  TBitmap bitmap;
  Fill(bitmap, 3, 2, clRed);
  bitmap.SaveToFile(dir.Path("red.BMP"));
  TPngImage png;
  png.Assign(&bitmap);
  png.SaveToFile(dir.Path("red.png"));

  TPicture picture;
  int changes = 0;
  picture.OnChange = [&](TObject*) { ++changes; };
  picture.LoadFromFile(dir.Path("red.BMP"));
  ASSERT_NE(picture.Graphic(), nullptr);
  EXPECT_STREQ(picture.Graphic()->ClassName(), "TBitmap");
  EXPECT_EQ(picture.Width(), 3);
  EXPECT_GE(changes, 1);

  picture.LoadFromFile(dir.Path("red.png"));
  EXPECT_STREQ(picture.Graphic()->ClassName(), "TPngImage");
  EXPECT_EQ(picture.Height(), 2);

  EXPECT_EQ(testkit::MessageOf<EInvalidGraphic>([&] { picture.LoadFromFile(dir.Path("red.xyz")); }),
            "Unknown picture file extension (.xyz)");
  dir.Write("broken.bmp", "BM not really");
  EXPECT_THROW(picture.LoadFromFile(dir.Path("broken.bmp")), EInvalidGraphic);
  EXPECT_STREQ(picture.Graphic()->ClassName(), "TPngImage");  // the failed loads changed nothing

  for (const char* ext : {"bmp", ".JPG", "jpeg", "gif", "ico", "png"}) EXPECT_NE(TPicture::FileFormat(ext), nullptr) << ext;

  // Bitmap() replaces another graphic; SetGraphic copies.
  TBitmap* held = picture.Bitmap();
  EXPECT_TRUE(held->Empty());
  picture.SetGraphic(&bitmap);
  EXPECT_NE(picture.Graphic(), &bitmap);
  EXPECT_EQ(picture.Bitmap()->Canvas()->Pixels(2, 1), clRed);
  TPicture other;
  other.Assign(&picture);
  EXPECT_EQ(other.Width(), 3);
}

TEST(Icon, LoadsDrawsAndSavesIcoFiles) {
  // A 2×2 24-bit icon: red, green on top, blue and a masked-out pixel below.
  std::vector<std::uint8_t> ico = {0, 0, 1, 0, 1, 0,  // header: icon, one image
                                   2, 2, 0, 0, 1, 0, 24, 0};
  const std::uint32_t dibSize = 40 + 2 * 8 + 2 * 4;
  for (std::uint32_t v : {dibSize, 22u})
    for (int i = 0; i < 4; ++i) ico.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  const std::uint8_t header[40] = {40, 0, 0, 0, 2, 0, 0, 0, 4, 0, 0, 0, 1, 0, 24, 0};
  ico.insert(ico.end(), header, header + 40);
  const std::uint8_t colours[] = {255, 0, 0, 0, 0, 0, 0, 0,     // bottom row: blue, (masked)
                                  0, 0, 255, 0, 255, 0, 0, 0};  // top row: red, green
  ico.insert(ico.end(), colours, colours + sizeof colours);
  const std::uint8_t mask[] = {0x40, 0, 0, 0, 0x00, 0, 0, 0};  // bottom row: second pixel clear
  ico.insert(ico.end(), mask, mask + sizeof mask);

  TMemoryStream stream;
  stream.WriteBuffer(ico.data(), static_cast<int64_t>(ico.size()));
  stream.SetPosition(0);
  TIcon icon;
  icon.LoadFromStream(stream);
  EXPECT_EQ(icon.Width(), 2);
  EXPECT_EQ(icon.Height(), 2);
  EXPECT_EQ(Bytes(icon), ico);
  EXPECT_THROW(icon.SetWidth(3), EInvalidGraphic);

  TBitmap target;
  Fill(target, 2, 2, clWhite);
  target.Canvas()->Draw(0, 0, &icon);
  EXPECT_EQ(target.Canvas()->Pixels(0, 0), clRed);
  EXPECT_EQ(target.Canvas()->Pixels(1, 0), clLime);
  EXPECT_EQ(target.Canvas()->Pixels(0, 1), clBlue);
  EXPECT_EQ(target.Canvas()->Pixels(1, 1), clWhite);

  // Through a handle and back: a 32-bit icon with the same pixels.
  TIcon copy;
  copy.SetHandle(icon.ReleaseHandle());
  EXPECT_TRUE(icon.Empty());
  TMemoryStream saved;
  copy.SaveToStream(saved);
  saved.SetPosition(0);
  TIcon reloaded;
  reloaded.LoadFromStream(saved);
  TBitmap again;
  Fill(again, 2, 2, clWhite);
  again.Canvas()->Draw(0, 0, &reloaded);
  EXPECT_EQ(again.Canvas()->Pixels(1, 0), clLime);
  EXPECT_EQ(again.Canvas()->Pixels(1, 1), clWhite);

  for (const std::vector<std::uint8_t>& bad :
       {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>(ico.begin(), ico.begin() + 20),
        std::vector<std::uint8_t>(ico.begin(), ico.end() - 30), std::vector<std::uint8_t>{0, 0, 2, 0, 1, 0}}) {
    TMemoryStream in;
    if (!bad.empty()) in.WriteBuffer(bad.data(), static_cast<int64_t>(bad.size()));
    in.SetPosition(0);
    EXPECT_EQ(testkit::MessageOf<EInvalidGraphic>([&] { reloaded.LoadFromStream(in); }), "Icon image is not valid");
    EXPECT_EQ(reloaded.Width(), 2);
  }
}

TEST(Icon, PngImagesInsideIcoFiles) {
  // A one-image ICO whose image is a 2×1 RGBA PNG: opaque red, then a see-through pixel.
  auto icoOf = [](const std::string& png) {
    std::string ico("\0\0\1\0\1\0", 6);
    ico += {2, 1, 0, 0, 1, 0, 32, 0};
    for (std::uint32_t v : {static_cast<std::uint32_t>(png.size()), 22u})
      for (int i = 0; i < 4; ++i) ico.push_back(static_cast<char>(v >> (8 * i)));
    return ico + png;
  };
  const std::string png = pngtest::MakePng({2, 1, 6, 8, pngtest::B({255, 0, 0, 255, 0, 0, 255, 0}), "", ""});
  TIcon icon;
  TStringStream stream(icoOf(png));
  icon.LoadFromStream(stream);
  EXPECT_EQ(icon.Width(), 2);
  EXPECT_EQ(icon.Height(), 1);
  TBitmap target;
  Fill(target, 2, 1, clWhite);
  target.Canvas()->Draw(0, 0, &icon);
  EXPECT_EQ(target.Canvas()->Pixels(0, 0), clRed);
  EXPECT_EQ(target.Canvas()->Pixels(1, 0), clWhite);

  // A PNG image that is cut short is an invalid icon, and the icon keeps its image.
  TStringStream broken(icoOf(png.substr(0, png.size() - 20)));
  EXPECT_EQ(testkit::MessageOf<EInvalidGraphic>([&] { icon.LoadFromStream(broken); }), "Icon image is not valid");
  EXPECT_EQ(icon.Width(), 2);
}
