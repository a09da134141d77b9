// PNG images: what loads saves, and the saved file reloads to the same header, transparency
// and pixels.

#include <algorithm>

#include "fuzz/FuzzTarget.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Streams.h"
#include "platform/gfx/ImageCodecs.h"
#include "platform/gfx/tests/PngTestWriter.h"

using namespace pl;

void fuzz::Setup() { SetupGraphics(); }

std::vector<std::string> fuzz::Seeds() {
  using pngtest::MakePng;
  const std::string rgb(3 * 3 * 2, '\x5a'), grey("\x00\x40\x80\xc0\xff\x10", 6);
  return {
      MakePng({3, 2, 2, 8, rgb, "", ""}),
      MakePng({3, 2, 2, 8, rgb, "", std::string("\0\x5a\0\x5a\0\x5a", 6)}),
      MakePng({3, 2, 6, 8, std::string(4 * 3 * 2, '\x7f'), "", ""}),
      MakePng({3, 2, 0, 8, grey, "", std::string("\0\x80", 2)}),
      MakePng({3, 2, 4, 8, std::string(2 * 3 * 2, '\x33'), "", ""}),
      MakePng({6, 2, 0, 4, grey, "", std::string("\0\x05", 2)}),
      MakePng({8, 1, 3, 2, "\x1b\xe4", std::string("\xff\0\0\0\xff\0\0\0\xff\xff\xff\xff", 12), std::string("\x00\x80", 2)}),
      MakePng({8, 2, 3, 1, "\xa5\x5a", std::string("\0\0\0\xff\xff\xff", 6), ""}),
      MakePng({2, 2, 2, 16, std::string(6 * 2 * 2, '\x11'), "", std::string("\x11\x11\x11\x11\x11\x11", 6)}),
  };
}

namespace {

void SaveAndReload(TPngImage& png) {
  TStringStream saved;
  try {
    png.SaveToStream(saved);
  } catch (const EInvalidGraphic& e) {
    fuzz::Check(false, ("a loaded PNG does not save: " + e.Message()).c_str());
  }
  saved.SetPosition(0);
  TPngImage again;
  try {
    again.LoadFromStream(saved);
  } catch (const EInvalidGraphic& e) {
    fuzz::Check(false, ("a saved PNG does not load: " + e.Message()).c_str());
  }
  const TPngHeader& a = *png.Header();
  const TPngHeader& b = *again.Header();
  fuzz::Check(a.Width == b.Width && a.Height == b.Height && a.BitDepth == b.BitDepth &&
                  a.ColorType == b.ColorType,
              "the saved PNG has another header");
  fuzz::Check(png.TransparencyMode() == again.TransparencyMode(), "the saved PNG has another transparency");
  fuzz::Check(png.TransparentColor() == again.TransparentColor(), "the saved PNG has another transparent colour");
  // Every pixel of small images, a grid of large ones.
  const int stepX = std::max(1, a.Width / 256), stepY = std::max(1, a.Height / 256);
  for (int y = 0; y < a.Height; y += stepY) {
    const std::uint8_t* alpha = png.AlphaScanline(y);
    const std::uint8_t* alpha2 = again.AlphaScanline(y);
    fuzz::Check(!alpha == !alpha2, "the saved PNG lost or gained its alpha");
    for (int x = 0; x < a.Width; x += stepX) {
      fuzz::Check(png.Pixels(x, y) == again.Pixels(x, y), "the saved PNG has other pixels");
      fuzz::Check(!alpha || alpha[x] == alpha2[x], "the saved PNG has another alpha");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TPngImage png;
  TStringStream in{String(fuzz::Text(data, size))};
  try {
    png.LoadFromStream(in);
  } catch (const EInvalidGraphic&) {
    return 0;
  }
  if (png.Empty()) return 0;
  SaveAndReload(png);
  if (static_cast<long long>(png.Width()) * png.Height() <= 1 << 16) {
    TBitmap bitmap;
    bitmap.Assign(&png);
    bitmap.SetSize(8, 8);
    bitmap.Canvas()->StretchDraw(TRect{0, 0, 8, 8}, &png);
    png.CreateAlpha();
    SaveAndReload(png);
  }
  return 0;
}
