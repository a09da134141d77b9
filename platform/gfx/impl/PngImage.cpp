// TPngImage over the raster of PngCodec.h.

#include <algorithm>
#include <cstring>

#include "platform/core/Exceptions.h"
#include "platform/gfx/ImageCodecs.h"
#include "platform/gfx/impl/CodecCommon.h"
#include "platform/gfx/impl/PngCodec.h"

namespace pl {

using impl::PngRaster;
using impl::PngRgb;

namespace {

TColor ColorOf(PngRgb c) { return static_cast<TColor>(RGB(c.r, c.g, c.b)); }
PngRgb RgbOf(TColor c) {
  const COLORREF rgb = ColorToRGB(c);
  return {static_cast<std::uint8_t>(GetRValue(rgb)), static_cast<std::uint8_t>(GetGValue(rgb)),
          static_cast<std::uint8_t>(GetBValue(rgb))};
}

// The palette alpha of every entry (255 past the tRNS entries).
std::vector<std::uint8_t> FullPaletteAlpha(const PngRaster& r) {
  std::vector<std::uint8_t> alpha(r.palette.size(), 255);
  std::copy_n(r.paletteAlpha.begin(), std::min(r.paletteAlpha.size(), alpha.size()), alpha.begin());
  return alpha;
}

// Copies one pixel's stored samples between rasters of the same type and depth.
void CopySample(const PngRaster& s, int sx, int sy, PngRaster& d, int dx, int dy) {
  if (s.bitDepth < 8) {
    d.SetPackedSample(dx, dy, s.PackedSample(sx, sy));
    return;
  }
  const int channels = s.ColourChannels();
  for (int c = 0; c < channels; ++c) {
    const std::size_t si = sy * s.stride + sx * channels + c, di = dy * d.stride + dx * channels + c;
    d.colour[di] = s.colour[si];
    if (!s.colourLow.empty()) d.colourLow[di] = s.colourLow[si];
  }
  if (s.HasAlphaChannel()) {
    const std::size_t si = static_cast<std::size_t>(sy) * s.width + sx;
    const std::size_t di = static_cast<std::size_t>(dy) * d.width + dx;
    d.alpha[di] = s.alpha[si];
    if (!s.alphaLow.empty()) d.alphaLow[di] = s.alphaLow[si];
  }
}

}  // namespace

TPngImage::TPngImage() = default;
TPngImage::~TPngImage() = default;

void TPngImage::Take(std::unique_ptr<PngRaster> Raster) {
  raster_ = std::move(Raster);
  header_ = TPngHeader();
  if (raster_) {
    header_.Width = raster_->width;
    header_.Height = raster_->height;
    header_.BitDepth = raster_->bitDepth;
    header_.ColorType = raster_->colorType;
    header_.InterlaceMethod = raster_->interlace;
  }
  Changed();
}

void TPngImage::Assign(TPersistent* Source) {
  if (!Source) {
    Take(nullptr);
  } else if (auto* png = dynamic_cast<TPngImage*>(Source)) {
    if (png != this) Take(png->raster_ ? std::make_unique<PngRaster>(*png->raster_) : nullptr);
  } else if (auto* bitmap = dynamic_cast<TBitmap*>(Source)) {
    const impl::BgrRaster bgr = impl::BitmapToBgr(*bitmap);
    if (bgr.width == 0) {
      Take(nullptr);
      return;
    }
    auto r = std::make_unique<PngRaster>();
    r->width = bgr.width;
    r->height = bgr.height;
    r->colorType = impl::kPngRgb;
    r->bitDepth = 8;
    r->Allocate();
    r->colour = bgr.pixels;  // both are B,G,R rows without padding
    Take(std::move(r));
  } else {
    TGraphic::Assign(Source);
  }
}

void TPngImage::AssignTo(TPersistent* Dest) {
  auto* bitmap = dynamic_cast<TBitmap*>(Dest);
  if (!bitmap) {
    TGraphic::AssignTo(Dest);
    return;
  }
  if (!raster_) {
    bitmap->SetSize(0, 0);
    return;
  }
  const PngRaster& r = *raster_;
  const bool alpha = TransparencyMode() != ptmNone;
  bitmap->SetSize(0, 0);
  bitmap->SetPixelFormat(alpha ? pf32bit : pf24bit);
  bitmap->SetSize(r.width, r.height);
  const int step = alpha ? 4 : 3;
  for (int y = 0; y < r.height; ++y) {
    auto* row = static_cast<std::uint8_t*>(bitmap->ScanLine(y));
    for (int x = 0; x < r.width; ++x) {
      const PngRgb c = r.Color(x, y);
      std::uint8_t* p = row + x * step;
      p[0] = c.b;
      p[1] = c.g;
      p[2] = c.r;
      if (alpha) p[3] = r.AlphaAt(x, y);
    }
  }
}

bool TPngImage::Empty() const { return !raster_; }
int TPngImage::Width() const { return raster_ ? raster_->width : 0; }
int TPngImage::Height() const { return raster_ ? raster_->height : 0; }

void TPngImage::SetSize(int AWidth, int AHeight) {
  AWidth = std::max(AWidth, 0);
  AHeight = std::max(AHeight, 0);
  if (AWidth == Width() && AHeight == Height()) return;
  if (AWidth == 0 || AHeight == 0) {
    Take(nullptr);
    return;
  }
  auto r = std::make_unique<PngRaster>();
  if (raster_) {
    r->colorType = raster_->colorType;
    r->bitDepth = raster_->bitDepth;
    r->palette = raster_->palette;
    r->paletteAlpha = raster_->paletteAlpha;
    r->hasTransColor = raster_->hasTransColor;
    r->transRed = raster_->transRed;
    r->transGreen = raster_->transGreen;
    r->transBlue = raster_->transBlue;
    r->interlace = raster_->interlace;
  }
  r->width = AWidth;
  r->height = AHeight;
  r->Allocate();
  if (raster_) {
    for (int y = 0; y < std::min(AHeight, raster_->height); ++y)
      for (int x = 0; x < std::min(AWidth, raster_->width); ++x) CopySample(*raster_, x, y, *r, x, y);
  }
  Take(std::move(r));
}

TPngTransparencyMode TPngImage::TransparencyMode() const {
  if (!raster_) return ptmNone;
  const PngRaster& r = *raster_;
  if (r.HasAlphaChannel()) return ptmPartial;
  if (r.colorType == impl::kPngPalette) {
    TPngTransparencyMode mode = ptmNone;
    for (std::size_t i = 0; i < r.paletteAlpha.size() && i < r.palette.size(); ++i) {
      if (r.paletteAlpha[i] != 0 && r.paletteAlpha[i] != 255) return ptmPartial;
      if (r.paletteAlpha[i] == 0) mode = ptmBit;
    }
    return mode;
  }
  return r.hasTransColor ? ptmBit : ptmNone;
}

TColor TPngImage::TransparentColor() const {
  if (TransparencyMode() != ptmBit) return clNone;
  const PngRaster& r = *raster_;
  if (r.colorType == impl::kPngPalette) {
    for (std::size_t i = 0; i < r.paletteAlpha.size(); ++i)
      if (r.paletteAlpha[i] == 0) return ColorOf(r.palette[i]);
    return clNone;
  }
  // Stored samples at the image's depth, scaled to 8 bits.
  auto scale = [&](int sample) {
    if (r.bitDepth == 16) return sample >> 8;
    return sample * 255 / ((1 << r.bitDepth) - 1);
  };
  return static_cast<TColor>(RGB(scale(r.transRed), scale(r.transGreen), scale(r.transBlue)));
}

void* TPngImage::Scanline(int y) {
  if (!raster_ || y < 0 || y >= raster_->height) throw EInvalidGraphic(impl::kScanLineOutOfRange);
  return raster_->colour.data() + static_cast<std::size_t>(y) * raster_->stride;
}

std::uint8_t* TPngImage::AlphaScanline(int y) {
  if (!raster_ || y < 0 || y >= raster_->height) throw EInvalidGraphic(impl::kScanLineOutOfRange);
  if (!raster_->HasAlphaChannel()) return nullptr;
  return raster_->alpha.data() + static_cast<std::size_t>(y) * raster_->width;
}

TColor TPngImage::Pixels(int X, int Y) const {
  if (!raster_ || X < 0 || Y < 0 || X >= raster_->width || Y >= raster_->height)
    return static_cast<TColor>(CLR_INVALID);
  return ColorOf(raster_->Color(X, Y));
}

void TPngImage::SetPixels(int X, int Y, TColor Value) {
  if (!raster_ || X < 0 || Y < 0 || X >= raster_->width || Y >= raster_->height) return;
  raster_->SetColor(X, Y, RgbOf(Value));
  Changed();
}

void TPngImage::CreateAlpha() {
  if (!raster_ || raster_->HasAlphaChannel()) return;
  PngRaster& r = *raster_;
  if (r.colorType == impl::kPngPalette) {
    r.paletteAlpha = FullPaletteAlpha(r);
    Changed();
    return;
  }
  auto a = std::make_unique<PngRaster>();
  a->width = r.width;
  a->height = r.height;
  a->bitDepth = r.bitDepth < 8 ? 8 : r.bitDepth;
  a->colorType = r.colorType == impl::kPngGrey ? impl::kPngGreyAlpha : impl::kPngRgbAlpha;
  a->interlace = r.interlace;
  a->Allocate();
  for (int y = 0; y < r.height; ++y) {
    for (int x = 0; x < r.width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * r.width + x;
      const bool clear = r.IsTransColor(x, y);
      a->alpha[i] = clear ? 0 : 255;
      if (!a->alphaLow.empty()) a->alphaLow[i] = clear ? 0 : 255;
      if (r.bitDepth < 8 || a->ColourChannels() == 1) {
        // Grey: one byte a pixel from now on (sub-byte samples scaled up).
        a->colour[y * a->stride + x] = r.Color(x, y).r;
        if (!a->colourLow.empty()) a->colourLow[y * a->stride + x] = r.colourLow[y * r.stride + x];
      } else {
        CopySample(r, x, y, *a, x, y);
      }
    }
  }
  Take(std::move(a));
}

void TPngImage::LoadFromStream(TStream& Stream) {
  const std::int64_t start = Stream.Position();
  const std::vector<std::uint8_t> bytes = impl::ReadRest(Stream, "PNG");
  std::size_t consumed = 0;
  auto r = std::make_unique<PngRaster>(impl::DecodePng(bytes.data(), bytes.size(), &consumed));
  Stream.SetPosition(start + static_cast<std::int64_t>(consumed));
  Take(std::move(r));
}

void TPngImage::SaveToStream(TStream& Stream) {
  if (!raster_) return;
  const std::vector<std::uint8_t> bytes = impl::EncodePng(*raster_);
  Stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

void TPngImage::Draw(TCanvas* ACanvas, const TRect& Rect) {
  if (!raster_ || !ACanvas) return;
  const PngRaster& r = *raster_;
  std::vector<std::uint8_t> bgra(static_cast<std::size_t>(r.width) * r.height * 4);
  std::uint8_t* p = bgra.data();
  for (int y = 0; y < r.height; ++y) {
    for (int x = 0; x < r.width; ++x, p += 4) {
      const PngRgb c = r.Color(x, y);
      const int a = r.AlphaAt(x, y);
      p[0] = impl::Premultiply(c.b, a);
      p[1] = impl::Premultiply(c.g, a);
      p[2] = impl::Premultiply(c.r, a);
      p[3] = static_cast<std::uint8_t>(a);
    }
  }
  impl::BlendInto(ACanvas->Handle(), Rect, bgra.data(), r.width, r.height);
}

}  // namespace pl
