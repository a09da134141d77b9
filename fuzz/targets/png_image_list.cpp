// The skin's PNG image list: any PNG that loads becomes an item that draws enabled and disabled
// without fault; the opacity step keeps the image's size and leaves the item's PNG unchanged.

#include "fuzz/FuzzTarget.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Streams.h"
#include "platform/gfx/tests/PngTestWriter.h"
#include "skin/core/bsPngImageList.h"

using namespace pl;
using namespace skin;

void fuzz::Setup() { SetupGraphics(); }

std::vector<std::string> fuzz::Seeds() {
  using pngtest::MakePng;
  return {
      MakePng({4, 4, 6, 8, std::string(4 * 4 * 4, '\x80'), "", ""}),
      MakePng({4, 4, 2, 8, std::string(3 * 4 * 4, '\x20'), "", std::string("\0\x20\0\x20\0\x20", 6)}),
      MakePng({8, 2, 3, 2, "\x1b\xe4\x1b\xe4", std::string("\xff\0\0\0\xff\0\0\0\xff\xff\xff\xff", 12), std::string("\x00\x80", 2)}),
      MakePng({4, 2, 0, 4, "\x01\x23\x45\x67", "", std::string("\0\x03", 2)}),
      MakePng({2, 2, 4, 16, std::string(4 * 2 * 2, '\x44'), "", ""}),
  };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TbsPngImage png;
  TStringStream in{String(fuzz::Text(data, size))};
  try {
    png.LoadFromStream(in);
  } catch (const EInvalidGraphic&) {
    return 0;
  }
  if (png.Empty() || static_cast<long long>(png.Width()) * png.Height() > 1 << 16) return 0;
  TbsPngImageList list(nullptr);
  list.SetPngWidth(16);
  list.SetPngHeight(16);
  TbsPngImageItem* item = list.PngImages()->Add();
  item->SetPngImage(&png);
  fuzz::Check(list.Count() == 1, "the list has no placeholder for its item");
  TBitmap target;
  target.SetSize(16, 16);
  list.Draw(target.Canvas(), 0, 0, 0, true);
  list.Draw(target.Canvas(), 0, 0, 0, false);
  DrawPngImage(item->PngImage(), target.Canvas(), TRect{-3, 2, 40, 9}, false);
  TPngImage copy;
  copy.Assign(item->PngImage());
  ApplyPngOpacity(&copy, 127);
  fuzz::Check(copy.Width() == png.Width() && copy.Height() == png.Height(), "the opacity step changed the size");
  fuzz::Check(item->PngImage()->Pixels(0, 0) == png.Pixels(0, 0), "the item's PNG changed");
  return 0;
}
