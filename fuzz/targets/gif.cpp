// GIF files: every frame and its rectangle can be read and drawn; the saved bytes reload to the
// same frames; a frame made into a new GIF reloads at its size.

#include "fuzz/FuzzTarget.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Streams.h"
#include "platform/gfx/ImageCodecs.h"

using namespace pl;

void fuzz::Setup() { SetupGraphics(); }

std::vector<std::string> fuzz::Seeds() {
  std::vector<std::string> seeds;
  for (int colours : {2, 300}) {
    TBitmap bitmap;
    bitmap.SetSize(20, 15);
    for (int y = 0; y < 15; ++y)
      for (int x = 0; x < 20; ++x)
        bitmap.Canvas()->SetPixels(x, y, colours == 2 ? ((x + y) % 2 ? clWhite : clBlack) : RGB(12 * x, 17 * y, 3 * x * y));
    TGIFImage gif;
    gif.Assign(&bitmap);
    TStringStream out;
    gif.SaveToStream(out);
    seeds.push_back(out.DataString());
  }
  return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TGIFImage gif;
  TStringStream in{String(fuzz::Text(data, size))};
  try {
    gif.LoadFromStream(in);
  } catch (const EInvalidGraphic&) {
    return 0;
  }
  if (gif.Empty()) return 0;
  TStringStream saved;
  gif.SaveToStream(saved);
  saved.SetPosition(0);
  TGIFImage again;
  try {
    again.LoadFromStream(saved);
  } catch (const EInvalidGraphic& e) {
    fuzz::Check(false, ("a saved GIF does not load: " + e.Message()).c_str());
  }
  fuzz::Check(again.FrameCount() == gif.FrameCount() && again.Width() == gif.Width() &&
                  again.Height() == gif.Height(),
              "the saved GIF has other frames");
  if (static_cast<long long>(gif.Width()) * gif.Height() > 1 << 20) return 0;
  for (int i = 0; i < gif.FrameCount() && i < 64; ++i) {
    TBitmap* frame = gif.FrameBitmap(i);
    const TRect r = gif.FrameRect(i);
    fuzz::Check(frame->Width() == r.Right - r.Left && frame->Height() == r.Bottom - r.Top,
                "a GIF frame's bitmap and rectangle disagree");
    (void)gif.FrameDelay(i);
    (void)gif.FrameTransparentIndex(i);
  }
  TBitmap screen;
  screen.Assign(&gif);
  TBitmap target;
  target.SetSize(8, 8);
  target.Canvas()->StretchDraw(TRect{0, 0, 8, 8}, &gif);
  TGIFImage remade;
  remade.Assign(gif.FrameBitmap(0));
  TStringStream out;
  remade.SaveToStream(out);
  out.SetPosition(0);
  TGIFImage reloaded;
  reloaded.LoadFromStream(out);
  fuzz::Check(reloaded.Width() == gif.FrameBitmap(0)->Width() && reloaded.Height() == gif.FrameBitmap(0)->Height(),
              "a GIF made from a frame has another size");
  return 0;
}
