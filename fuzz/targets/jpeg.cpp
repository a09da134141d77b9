// JPEG files: an unchanged picture saves the bytes it loaded; a re-compressed one reloads at the
// same size.

#include "fuzz/FuzzTarget.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Streams.h"
#include "platform/gfx/ImageCodecs.h"

using namespace pl;

void fuzz::Setup() { SetupGraphics(); }

std::vector<std::string> fuzz::Seeds() {
  std::vector<std::string> seeds;
  for (int quality : {10, 90}) {
    TBitmap bitmap;
    bitmap.SetSize(17, 9);
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 17; ++x) bitmap.Canvas()->SetPixels(x, y, RGB(15 * x, 28 * y, 255 - 15 * x));
    TJPEGImage jpeg;
    jpeg.Assign(&bitmap);
    jpeg.SetCompressionQuality(quality);
    TStringStream out;
    jpeg.SaveToStream(out);
    seeds.push_back(out.DataString());
  }
  return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TJPEGImage jpeg;
  const String input(fuzz::Text(data, size));
  TStringStream in(input);
  try {
    jpeg.LoadFromStream(in);
  } catch (const EInvalidGraphic&) {
    return 0;
  }
  TStringStream kept;
  jpeg.SaveToStream(kept);
  fuzz::Check(kept.DataString() == input, "an unchanged JPEG saves other bytes");
  if (jpeg.Empty() || static_cast<long long>(jpeg.Width()) * jpeg.Height() > 1 << 20) return 0;
  TBitmap bitmap;
  bitmap.Assign(&jpeg);
  fuzz::Check(bitmap.Width() == jpeg.Width() && bitmap.Height() == jpeg.Height(), "a JPEG copies at another size");
  jpeg.SetCompressionQuality(50);
  TStringStream saved;
  jpeg.SaveToStream(saved);
  saved.SetPosition(0);
  TJPEGImage again;
  try {
    again.LoadFromStream(saved);
  } catch (const EInvalidGraphic& e) {
    fuzz::Check(false, ("a saved JPEG does not load: " + e.Message()).c_str());
  }
  fuzz::Check(again.Width() == jpeg.Width() && again.Height() == jpeg.Height(), "the saved JPEG has another size");
  return 0;
}
