// TIcon: ICO files (BMP and PNG images), the shown image as ARGB and its HICON.

#include <QImage>
#include <cstring>

#include "platform/core/Exceptions.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/impl/BmpCodec.h"
#include "platform/gfx/impl/CodecCommon.h"
#include "platform/gfx/impl/IconImage.h"
#include "platform/gfx/impl/PngCodec.h"
#include "platform/gfx/impl/Surface.h"

namespace pl {

struct TIcon::Data {
  std::vector<std::uint8_t> bytes;  // the ICO file as read; empty for an icon made from a handle
  QImage image;                     // the shown image, ARGB32 (not premultiplied)
  HICON handle{};                   // owned; made on first use

  void DropHandle() {
    if (handle) DestroyIcon(handle);
    handle = HICON{};
  }
};

namespace {

constexpr const char* kInvalidIcon = "Icon image is not valid";
constexpr const char* kIconSize = "Cannot change the size of an icon";
constexpr std::size_t kIconHeader = 6, kIconEntry = 16;

[[noreturn]] void RaiseInvalidIcon() { throw EInvalidGraphic(kInvalidIcon); }

bool MaskBit(const std::vector<std::uint8_t>& mask, std::size_t stride, int x, int y) {
  return (mask[stride * static_cast<std::size_t>(y) + static_cast<std::size_t>(x / 8)] >> (7 - x % 8)) & 1;
}

// One ICO image (a PNG file or a DIB with its AND mask) as ARGB.
QImage DecodeEntry(const std::uint8_t* data, std::size_t size) {
  static const std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (size >= 8 && std::memcmp(data, kPng, 8) == 0) {
    impl::PngRaster png;
    try {
      png = impl::DecodePng(data, size);
    } catch (const EInvalidGraphic&) {
      RaiseInvalidIcon();
    }
    QImage image(png.width, png.height, QImage::Format_ARGB32);
    if (image.isNull()) RaiseInvalidIcon();
    for (int y = 0; y < png.height; ++y) {
      auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < png.width; ++x) {
        const impl::PngRgb c = png.Color(x, y);
        out[x] = qRgba(c.r, c.g, c.b, png.AlphaAt(x, y));
      }
    }
    return image;
  }
  std::vector<std::uint8_t> mask;
  impl::DibImage dib;
  try {
    dib = impl::ReadIconDib(data, size, mask);
  } catch (const EInvalidGraphic&) {
    RaiseInvalidIcon();
  }
  const std::size_t maskStride = impl::DibImage::StrideOf(dib.width, 1);
  bool alphaBytes = false;
  if (dib.bitCount == 32) {
    for (std::size_t i = 3; i < dib.bits.size() && !alphaBytes; i += 4) alphaBytes = dib.bits[i] != 0;
  }
  QImage image(dib.width, dib.height, QImage::Format_ARGB32);
  if (image.isNull()) RaiseInvalidIcon();
  for (int y = 0; y < dib.height; ++y) {
    const std::uint8_t* row = dib.Row(y);
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < dib.width; ++x) {
      std::uint32_t rgb = 0;
      int alpha = MaskBit(mask, maskStride, x, y) ? 0 : 255;
      switch (dib.bitCount) {
        case 1: rgb = dib.palette[(row[x / 8] >> (7 - x % 8)) & 1]; break;
        case 8: rgb = dib.palette[row[x]]; break;
        case 24: rgb = row[3 * x] | (row[3 * x + 1] << 8) | (static_cast<std::uint32_t>(row[3 * x + 2]) << 16); break;
        default:
          rgb = impl::ReadLe32(row + 4 * x) & 0xFFFFFF;
          if (alphaBytes) alpha = row[4 * x + 3];
          break;
      }
      out[x] = (static_cast<std::uint32_t>(alpha) << 24) | rgb;
    }
  }
  return image;
}

// A one-image ICO file: 32-bit colours with alpha and the AND mask of the clear pixels.
std::vector<std::uint8_t> EncodeIcon(const QImage& image) {
  impl::DibImage dib;
  dib.width = image.width();
  dib.height = image.height();
  dib.bitCount = 32;
  dib.bits.resize(dib.Stride() * static_cast<std::size_t>(dib.height));
  const std::size_t maskStride = impl::DibImage::StrideOf(dib.width, 1);
  std::vector<std::uint8_t> mask(maskStride * static_cast<std::size_t>(dib.height), 0);
  for (int y = 0; y < dib.height; ++y) {
    std::memcpy(dib.Row(y), image.constScanLine(y), dib.Stride());  // B,G,R,A bytes
    const auto* px = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < dib.width; ++x) {
      if (qAlpha(px[x]) == 0) mask[maskStride * static_cast<std::size_t>(y) + static_cast<std::size_t>(x / 8)] |= 0x80 >> (x % 8);
    }
  }
  const std::vector<std::uint8_t> packed = impl::EncodePackedDib(dib, &mask);
  std::vector<std::uint8_t> out;
  impl::AppendLe16(out, 0);
  impl::AppendLe16(out, 1);  // icon
  impl::AppendLe16(out, 1);  // one image
  out.push_back(static_cast<std::uint8_t>(dib.width >= 256 ? 0 : dib.width));
  out.push_back(static_cast<std::uint8_t>(dib.height >= 256 ? 0 : dib.height));
  out.push_back(0);  // colours
  out.push_back(0);  // reserved
  impl::AppendLe16(out, 1);     // planes
  impl::AppendLe16(out, 32);    // bits a pixel
  impl::AppendLe32(out, static_cast<std::uint32_t>(packed.size()));
  impl::AppendLe32(out, static_cast<std::uint32_t>(kIconHeader + kIconEntry));
  out.insert(out.end(), packed.begin(), packed.end());
  return out;
}

}  // namespace

QImage impl::ImageOfIcon(HICON icon) {
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) return {};
  const std::shared_ptr<impl::Surface> color = impl::BitmapSurface(info.hbmColor);
  const std::shared_ptr<impl::Surface> mask = impl::BitmapSurface(info.hbmMask);
  QImage image;
  if (color && mask && color->Width() > 0 && color->Height() > 0) {
    const int w = color->Width(), h = color->Height();
    color->Image();
    mask->Image();
    bool alphaBytes = false;
    if (color->Bpp() == 32) {
      for (int y = 0; y < h && !alphaBytes; ++y)
        for (int x = 0; x < w && !alphaBytes; ++x) alphaBytes = (color->Get(x, y) >> 24) != 0;
    }
    image = QImage(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h && !image.isNull(); ++y) {
      auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < w; ++x) {
        const std::uint32_t c = color->Get(x, y);
        const bool clear = x < mask->Width() && y < mask->Height() && (mask->Get(x, y) & 0xFFFFFF) != 0;
        const std::uint32_t alpha = alphaBytes ? (c >> 24) : clear ? 0 : 255;
        out[x] = (alpha << 24) | (c & 0xFFFFFF);
      }
    }
  }
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  return image;
}

TIcon::TIcon() : data_(std::make_unique<Data>()) {}

TIcon::~TIcon() { data_->DropHandle(); }

bool TIcon::Empty() const { return data_->image.isNull(); }
int TIcon::Width() const { return data_->image.width(); }
int TIcon::Height() const { return data_->image.height(); }

void TIcon::SetWidth(int Value) {
  if (Value != Width()) throw EInvalidGraphic(kIconSize);
}

void TIcon::SetHeight(int Value) {
  if (Value != Height()) throw EInvalidGraphic(kIconSize);
}

void TIcon::Assign(TPersistent* Source) {
  if (!Source) {
    data_->DropHandle();
    data_->bytes.clear();
    data_->image = QImage();
    Changed();
    return;
  }
  auto* icon = dynamic_cast<TIcon*>(Source);
  if (!icon) {
    TGraphic::Assign(Source);
    return;
  }
  if (icon == this) return;
  data_->DropHandle();
  data_->bytes = icon->data_->bytes;
  data_->image = icon->data_->image.copy();
  Changed();
}

HICON TIcon::Handle() {
  if (data_->handle || data_->image.isNull()) return data_->handle;
  const QImage& image = data_->image;
  const int w = image.width(), h = image.height();
  // Raw bytes B,G,R and the alpha in X. The icon draws by AND with the mask, then XOR with the
  // colours, so see-through pixels must be black there.
  QImage color(w, h, QImage::Format_RGB32);
  QImage mask(w, h, QImage::Format_Mono);
  mask.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  mask.fill(0);
  for (int y = 0; y < h; ++y) {
    std::memcpy(color.scanLine(y), image.constScanLine(y), static_cast<std::size_t>(w) * 4);
    const auto* px = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    auto* colorRow = reinterpret_cast<QRgb*>(color.scanLine(y));
    for (int x = 0; x < w; ++x) {
      if (qAlpha(px[x]) != 0) continue;
      mask.setPixel(x, y, 1);
      colorRow[x] = 0;
    }
  }
  const HBITMAP colorBitmap = impl::NewBitmap(std::make_shared<impl::Surface>(std::move(color), true));
  const HBITMAP maskBitmap = impl::NewBitmap(std::make_shared<impl::Surface>(std::move(mask), true));
  ICONINFO info{TRUE, 0, 0, maskBitmap, colorBitmap};
  data_->handle = CreateIconIndirect(&info);
  DeleteObject(colorBitmap);
  DeleteObject(maskBitmap);
  return data_->handle;
}

void TIcon::SetHandle(HICON Value) {
  if (Value == data_->handle) return;
  QImage image;
  if (Value) {
    image = impl::ImageOfIcon(Value);
    if (image.isNull()) RaiseInvalidIcon();
  }
  data_->DropHandle();
  data_->bytes.clear();
  data_->image = std::move(image);
  data_->handle = Value;
  Changed();
}

HICON TIcon::ReleaseHandle() {
  const HICON handle = Handle();
  data_->handle = HICON{};
  data_->bytes.clear();
  data_->image = QImage();
  Changed();
  return handle;
}

void TIcon::LoadFromStream(TStream& Stream) {
  const std::int64_t start = Stream.Position();
  const std::int64_t remaining = Stream.Size() - start;
  if (start < 0 || remaining < static_cast<std::int64_t>(kIconHeader)) RaiseInvalidIcon();
  std::uint8_t header[kIconHeader];
  Stream.ReadBuffer(header, sizeof header);
  const unsigned count = header[4] | (header[5] << 8);
  if (header[0] != 0 || header[1] != 0 || header[2] != 1 || header[3] != 0 || count == 0) RaiseInvalidIcon();
  const std::uint64_t directoryEnd = kIconHeader + kIconEntry * count;
  if (directoryEnd > static_cast<std::uint64_t>(remaining)) RaiseInvalidIcon();
  std::vector<std::uint8_t> directory(kIconEntry * count);
  Stream.ReadBuffer(directory.data(), static_cast<std::int64_t>(directory.size()));
  std::uint64_t fileEnd = directoryEnd;
  std::size_t best = 0;
  std::uint64_t bestArea = 0;
  unsigned bestBits = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* entry = directory.data() + kIconEntry * i;
    const std::uint64_t bytes = impl::ReadLe32(entry + 8), offset = impl::ReadLe32(entry + 12);
    if (bytes == 0 || offset < directoryEnd || offset + bytes > static_cast<std::uint64_t>(remaining)) {
      RaiseInvalidIcon();
    }
    fileEnd = std::max(fileEnd, offset + bytes);
    const std::uint64_t w = entry[0] ? entry[0] : 256, h = entry[1] ? entry[1] : 256;
    const unsigned bits = entry[6] | (entry[7] << 8);
    if (w * h > bestArea || (w * h == bestArea && bits > bestBits)) {
      best = i;
      bestArea = w * h;
      bestBits = bits;
    }
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(fileEnd));
  std::memcpy(bytes.data(), header, kIconHeader);
  std::memcpy(bytes.data() + kIconHeader, directory.data(), directory.size());
  Stream.ReadBuffer(bytes.data() + directoryEnd, static_cast<std::int64_t>(fileEnd - directoryEnd));
  const std::uint8_t* entry = bytes.data() + kIconHeader + kIconEntry * best;
  QImage image = DecodeEntry(bytes.data() + impl::ReadLe32(entry + 12), impl::ReadLe32(entry + 8));
  data_->DropHandle();
  data_->bytes = std::move(bytes);
  data_->image = std::move(image);
  Changed();
}

void TIcon::SaveToStream(TStream& Stream) {
  if (Empty()) return;
  const std::vector<std::uint8_t> bytes = data_->bytes.empty() ? EncodeIcon(data_->image) : data_->bytes;
  Stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

void TIcon::Draw(TCanvas* ACanvas, const TRect& Rect) {
  if (Empty()) return;
  DrawIconEx(ACanvas->Handle(), Rect.Left, Rect.Top, Handle(), Rect.Width(), Rect.Height(), 0, HBRUSH{},
             DI_NORMAL);
}

}  // namespace pl
