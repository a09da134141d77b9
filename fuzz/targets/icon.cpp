// ICO files: saving gives back the bytes that loaded; the shown image drawn from the loaded icon
// and from a copy made through its handle, saved and reloaded, has the same pixels.

#include "fuzz/FuzzTarget.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Streams.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/tests/PngTestWriter.h"

using namespace pl;

void fuzz::Setup() { SetupGraphics(); }

namespace {

void Le32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}

// A one-image ICO around `image` (a DIB with its mask, or a PNG).
std::string Ico(int width, int height, int bits, const std::string& image) {
  std::string ico("\0\0\1\0\1\0", 6);
  ico += {static_cast<char>(width), static_cast<char>(height), 0, 0, 1, 0, static_cast<char>(bits), 0};
  Le32(ico, static_cast<std::uint32_t>(image.size()));
  Le32(ico, 22);
  return ico + image;
}

// A 2×2 DIB with its AND mask.
std::string Dib(int bits) {
  std::string dib;
  Le32(dib, 40);
  Le32(dib, 2);
  Le32(dib, 4);
  dib += {1, 0, static_cast<char>(bits), 0};
  dib += std::string(24, '\0');
  const int rowBytes = ((2 * bits + 31) / 32) * 4;
  if (bits <= 8) {
    for (int i = 0; i < (1 << bits); ++i) Le32(dib, 0x00102030u * static_cast<std::uint32_t>(i + 1));
  }
  for (int i = 0; i < 2 * rowBytes; ++i) dib.push_back(static_cast<char>(0x5a + 0x11 * i));
  dib += std::string("\x40\0\0\0\0\0\0\0", 8);
  return dib;
}

}  // namespace

std::vector<std::string> fuzz::Seeds() {
  const std::string png = pngtest::MakePng({2, 1, 6, 8, pngtest::B({255, 0, 0, 255, 0, 0, 255, 0}), "", ""});
  return {Ico(2, 2, 1, Dib(1)), Ico(2, 2, 4, Dib(4)), Ico(2, 2, 8, Dib(8)), Ico(2, 2, 24, Dib(24)),
          Ico(2, 2, 32, Dib(32)), Ico(2, 1, 32, png)};
}

namespace {

// The icon drawn on white at its own size.
std::vector<TColor> Drawn(TIcon& icon) {
  TBitmap target;
  target.SetSize(icon.Width(), icon.Height());
  target.Canvas()->Brush()->SetColor(clWhite);
  target.Canvas()->FillRect(TRect{0, 0, icon.Width(), icon.Height()});
  target.Canvas()->Draw(0, 0, &icon);
  std::vector<TColor> pixels;
  for (int y = 0; y < icon.Height(); ++y)
    for (int x = 0; x < icon.Width(); ++x) pixels.push_back(target.Canvas()->Pixels(x, y));
  return pixels;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TIcon icon;
  const String input(fuzz::Text(data, size));
  TStringStream in(input);
  try {
    icon.LoadFromStream(in);
  } catch (const EInvalidGraphic&) {
    return 0;
  }
  if (icon.Empty()) return 0;
  TStringStream saved;
  icon.SaveToStream(saved);
  fuzz::Check(input.starts_with(saved.DataString()), "a loaded icon saves other bytes");
  if (icon.Width() > 256 || icon.Height() > 256) return 0;
  const std::vector<TColor> shown = Drawn(icon);
  TIcon copy;
  copy.SetHandle(icon.ReleaseHandle());
  TStringStream copied;
  copy.SaveToStream(copied);
  copied.SetPosition(0);
  TIcon reloaded;
  try {
    reloaded.LoadFromStream(copied);
  } catch (const EInvalidGraphic& e) {
    fuzz::Check(false, ("a saved icon does not load: " + e.Message()).c_str());
  }
  fuzz::Check(Drawn(reloaded) == shown, "the saved icon draws other pixels");
  return 0;
}
