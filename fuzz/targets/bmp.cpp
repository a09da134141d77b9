// BMP files: what loads saves, and the saved file reloads to the same format and pixels.

#include <cstring>

#include "fuzz/FuzzTarget.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Streams.h"
#include "platform/gfx/Graphics.h"

using namespace pl;

void fuzz::Setup() { SetupGraphics(); }

std::vector<std::string> fuzz::Seeds() {
  std::vector<std::string> seeds;
  for (TPixelFormat format : {pf1bit, pf8bit, pf24bit, pf32bit}) {
    TBitmap bitmap;
    bitmap.SetSize(5, 3);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x) bitmap.Canvas()->SetPixels(x, y, RGB(40 * x, 80 * y, 200 - 30 * x));
    bitmap.SetPixelFormat(format);
    TStringStream out;
    bitmap.SaveToStream(out);
    seeds.push_back(out.DataString());
  }
  return seeds;
}

namespace {

int RowBytes(TBitmap& b) {
  const int bits[] = {32, 1, 8, 24, 32};
  return (b.Width() * bits[b.PixelFormat()] + 7) / 8;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TBitmap bitmap;
  TStringStream in{String(fuzz::Text(data, size))};
  try {
    bitmap.LoadFromStream(in);
  } catch (const EInvalidGraphic&) {
    return 0;
  }
  if (bitmap.Empty()) return 0;
  TStringStream saved;
  bitmap.SaveToStream(saved);
  saved.SetPosition(0);
  TBitmap again;
  try {
    again.LoadFromStream(saved);
  } catch (const EInvalidGraphic& e) {
    fuzz::Check(false, ("a saved bitmap does not load: " + e.Message()).c_str());
  }
  fuzz::Check(again.Width() == bitmap.Width() && again.Height() == bitmap.Height() &&
                  again.PixelFormat() == bitmap.PixelFormat(),
              "the saved bitmap has another size or format");
  fuzz::Check(again.ColorTable() == bitmap.ColorTable(), "the saved bitmap has another palette");
  for (int y = 0; y < bitmap.Height(); ++y)
    fuzz::Check(std::memcmp(bitmap.ScanLine(y), again.ScanLine(y), RowBytes(bitmap)) == 0,
                "the saved bitmap has other pixels");
  if (static_cast<long long>(bitmap.Width()) * bitmap.Height() <= 1 << 16) {
    TBitmap target;
    target.SetSize(8, 8);
    target.Canvas()->StretchDraw(TRect{0, 0, 8, 8}, &bitmap);
    bitmap.SetPixelFormat(pf24bit);
  }
  return 0;
}
