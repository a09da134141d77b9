#pragma once
// Small pictures made by the tests: a two-colour bitmap in each file format, and a GIF with
// several 1×1 frames at chosen places of its logical screen.

#include <cstdint>
#include <vector>

#include "platform/core/Streams.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/ImageCodecs.h"

namespace pl::listview::testing {

enum class Format { Bmp, Png, Jpeg, Gif };

// Left half red, right half blue.
inline void PaintHalves(TBitmap& bmp, int w, int h) {
  bmp.SetPixelFormat(pf24bit);
  bmp.SetSize(w, h);
  bmp.Canvas()->Brush()->SetColor(clRed);
  bmp.Canvas()->FillRect(Rect(0, 0, w / 2, h));
  bmp.Canvas()->Brush()->SetColor(clBlue);
  bmp.Canvas()->FillRect(Rect(w / 2, 0, w, h));
}

// The file bytes of a w × h two-colour picture.
inline std::vector<std::uint8_t> PictureBytes(Format f, int w, int h) {
  TBitmap bmp;
  PaintHalves(bmp, w, h);
  TMemoryStream ms;
  switch (f) {
    case Format::Bmp: bmp.SaveToStream(ms); break;
    case Format::Png: { TPngImage png; png.Assign(&bmp); png.SaveToStream(ms); break; }
    case Format::Jpeg: { TJPEGImage jpg; jpg.SetCompressionQuality(100); jpg.Assign(&bmp); jpg.SaveToStream(ms); break; }
    case Format::Gif: { TGIFImage gif; gif.Assign(&bmp); gif.SaveToStream(ms); break; }
  }
  const auto* p = static_cast<const std::uint8_t*>(ms.Memory());
  return std::vector<std::uint8_t>(p, p + ms.Size());
}

struct GifFrame {
  int x, y, delay;
};

// A GIF89a of a w × h screen with one 1×1 frame (colour index 1, red) per entry.
inline std::vector<std::uint8_t> AnimatedGif(int w, int h, const std::vector<GifFrame>& frames) {
  std::vector<std::uint8_t> d = {'G', 'I', 'F', '8', '9', 'a'};
  auto word = [&](int v) {
    d.push_back(static_cast<std::uint8_t>(v & 0xFF));
    d.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  word(w);
  word(h);
  d.insert(d.end(), {0x80, 0, 0});                 // global table of 2 colours
  d.insert(d.end(), {0xFF, 0xFF, 0xFF, 0xFF, 0, 0});  // white, red
  for (const GifFrame& f : frames) {
    d.insert(d.end(), {0x21, 0xF9, 4, 0x04});  // disposal 1, no transparency
    word(f.delay);
    d.insert(d.end(), {0, 0});
    d.push_back(0x2C);
    word(f.x);
    word(f.y);
    word(1);
    word(1);
    d.push_back(0);
    d.insert(d.end(), {2, 2, 0x4C, 0x01, 0});  // LZW: clear, 1, end
  }
  d.push_back(0x3B);
  return d;
}

inline void Fill(TMemoryStream& ms, const std::vector<std::uint8_t>& bytes) {
  ms.Clear();
  if (!bytes.empty()) ms.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  ms.SetPosition(0);
}

}  // namespace pl::listview::testing
