// Surfaces and bitmap objects.

#include <sys/mman.h>

#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/core/Threads.h"
#include "platform/gfx/impl/CodecCommon.h"
#include "platform/gfx/impl/Surface.h"

namespace pl::impl {

QImage::Format FormatOfBpp(int bpp) {
  switch (bpp) {
    case 1: return QImage::Format_Mono;
    case 8: return QImage::Format_Indexed8;
    case 24: return QImage::Format_BGR888;
    case 32: return QImage::Format_RGB32;
    default: return QImage::Format_Invalid;
  }
}

namespace {

QVector<QRgb> PaletteFor(int bpp, const QVector<QRgb>& palette) {
  QVector<QRgb> table = palette;
  if (bpp == 1) {
    if (table.isEmpty()) table = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    table.resize(2);
  } else if (bpp == 8) {
    if (table.isEmpty())
      for (int i = 0; i < 256; ++i) table.push_back(qRgb(i, i, i));
    table.resize(256);
  } else {
    table.clear();
  }
  for (QRgb& c : table) c |= 0xFF000000u;  // the table's resize pads with 0: opaque black
  return table;
}

// The accepted storage formats; anything else becomes 32 bpp keeping raw B,G,R,A bytes where the
// layout already matches.
QImage Normalise(QImage image) {
  switch (image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_Indexed8:
    case QImage::Format_BGR888:
    case QImage::Format_RGB32:
      break;
    case QImage::Format_MonoLSB:
      image = image.convertToFormat(QImage::Format_Mono);
      break;
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
      image.reinterpretAsFormat(QImage::Format_RGB32);
      break;
    case QImage::Format_Invalid:
      break;
    default:
      image = image.convertToFormat(QImage::Format_ARGB32);
      image.reinterpretAsFormat(QImage::Format_RGB32);
      break;
  }
  if (!image.isNull()) image.bits();  // detach now: the bits stay where they are from here on
  return image;
}

}  // namespace

Surface::Surface() : image_(0, 0, QImage::Format_RGB32) {}

Surface::Surface(QImage image, bool dib) : image_(Normalise(std::move(image))), dib_(dib) {}

Surface::~Surface() { EndPaint(); }

std::shared_ptr<Surface> Surface::Create(int width, int height, int bpp,
                                         const QVector<QRgb>& palette, bool dib) {
  const QImage::Format format = FormatOfBpp(bpp);
  if (format == QImage::Format_Invalid || width <= 0 || height <= 0 || width > kMaxImageSide ||
      height > kMaxImageSide) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (DibStride(std::uint64_t(width), std::uint64_t(bpp)) * std::uint64_t(height) > kMaxImageBytes) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  QImage image(width, height, format);
  if (image.isNull()) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  if (bpp <= 8) image.setColorTable(PaletteFor(bpp, palette));
  std::memset(image.bits(), 0, static_cast<std::size_t>(image.sizeInBytes()));  // padding too
  return std::make_shared<Surface>(std::move(image), dib);
}

int BppOfFormat(QImage::Format format) {
  switch (format) {
    case QImage::Format_Mono: return 1;
    case QImage::Format_Indexed8: return 8;
    case QImage::Format_BGR888: return 24;
    default: return 32;
  }
}

int Surface::Bpp() const { return BppOfFormat(image_.format()); }

QImage& Surface::Image() {
  EndPaint();
  return image_;
}

// Raw pointers come from the const accessors: a copy of the image that someone kept must not
// make ours detach and move its pixels away from the address handed out.
uchar* Surface::Bits() { return const_cast<uchar*>(Image().constBits()); }

uchar* Surface::ScanLine(int y) {
  if (y < 0 || y >= Height()) return nullptr;
  return const_cast<uchar*>(Image().constScanLine(y));
}

void Surface::SetColorTable(const QVector<QRgb>& colors) {
  const int bpp = Bpp();
  if (bpp > 8) return;
  EndPaint();
  QVector<QRgb> table = image_.colorTable();
  for (int i = 0; i < colors.size() && i < table.size(); ++i) table[i] = colors[i] | 0xFF000000u;
  image_.setColorTable(table);
  lastRgb_ = ~0u;
}

bool Surface::Convert(int bpp, const QVector<QRgb>& palette) {
  auto target = Create(std::max(Width(), 1), std::max(Height(), 1), bpp, palette, dib_);
  if (!target) return false;
  EndPaint();
  if (!image_.isNull() && Width() > 0 && Height() > 0) {
    for (int y = 0; y < Height(); ++y)
      for (int x = 0; x < Width(); ++x) target->Put(x, y, Get(x, y));
    image_ = std::move(target->image_);
  } else {
    image_ = QImage(0, 0, FormatOfBpp(bpp));
  }
  store_.reset();
  lastRgb_ = ~0u;
  return true;
}

bool Surface::Resize(int width, int height) {
  if (width == 0 || height == 0) {
    EndPaint();
    QImage empty(0, 0, image_.format());
    empty.setColorTable(image_.colorTable());
    image_ = std::move(empty);
    store_.reset();
    return true;
  }
  auto target = Create(width, height, Bpp(), image_.colorTable(), dib_);
  if (!target) return false;
  EndPaint();
  image_ = std::move(target->image_);
  store_.reset();
  return true;
}

void Surface::Reset(QImage image) {
  EndPaint();
  image_ = Normalise(std::move(image));
  store_.reset();
  lastRgb_ = ~0u;
}

// A zero-filled pixel buffer that Reshape's images view; each image holds a reference to it, so
// copies of an image outlive the surface's next Reshape safely.
// Large buffers are mapped with their pages at once (one call instead of a fault per page when a
// window's frame is first painted down its height).
struct Surface::PixelStore {
  explicit PixelStore(std::size_t bytes) : capacity(bytes) {
    constexpr std::size_t kMapped = std::size_t(256) << 10;
    if (bytes >= kMapped) {
      void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
      if (p != MAP_FAILED) {
        data = static_cast<uchar*>(p);
        mapped = true;
        return;
      }
    }
    data = static_cast<uchar*>(std::calloc(bytes, 1));
  }
  ~PixelStore() {
    if (mapped) munmap(data, capacity);
    else std::free(data);
  }
  PixelStore(const PixelStore&) = delete;
  PixelStore& operator=(const PixelStore&) = delete;
  uchar* data = nullptr;
  std::size_t capacity;
  bool mapped = false;
};

bool Surface::Reshape(int width, int height, int keepWidth, int keepHeight) {
  if (Bpp() != 32 || width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide)
    return false;
  const std::size_t stride = 4 * std::size_t(width), need = stride * std::size_t(height);
  if (need > kMaxImageBytes) return false;
  EndPaint();
  const std::size_t oldStride = std::size_t(image_.bytesPerLine());
  const int rows = std::max(0, std::min({Height(), height, keepHeight}));
  const std::size_t bytes = 4 * std::size_t(std::max(0, std::min({Width(), width, keepWidth})));
  // A buffer far larger than the new size (a big window made small) is given back.
  constexpr std::size_t kKeptSpare = std::size_t(8) << 20;
  const bool inPlace = store_ && store_.use_count() == 2 && image_.isDetached() &&
                       image_.constBits() == store_->data && need <= store_->capacity &&
                       (store_->capacity <= 4 * need || store_->capacity <= kKeptSpare);
  std::shared_ptr<PixelStore> store = inPlace ? store_ : std::make_shared<PixelStore>(need);
  if (!store->data) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return false;
  }
  uchar* to = store->data;
  if (!inPlace) {
    const uchar* from = image_.constBits();
    for (int y = 0; y < rows; ++y) std::memcpy(to + y * stride, from + y * oldStride, bytes);
  } else {
    if (stride <= oldStride) {
      // Rows move up (or stay): top to bottom never overwrites a row not yet moved.
      for (int y = 0; y < rows; ++y) {
        if (stride != oldStride) std::memmove(to + y * stride, to + y * oldStride, bytes);
        std::memset(to + y * stride + bytes, 0, stride - bytes);
      }
    } else {
      for (int y = rows - 1; y >= 0; --y) {
        std::memmove(to + y * stride, to + y * oldStride, bytes);
        std::memset(to + y * stride + bytes, 0, stride - bytes);
      }
    }
    std::memset(to + std::size_t(rows) * stride, 0, std::size_t(height - rows) * stride);
  }
  image_ = QImage(
      to, width, height, qsizetype(stride), QImage::Format_RGB32,
      [](void* held) { delete static_cast<std::shared_ptr<PixelStore>*>(held); },
      new std::shared_ptr<PixelStore>(store));
  store_ = std::move(store);
  lastRgb_ = ~0u;
  return true;
}

QPainter& Surface::Painter() {
  if (!painter_) {
    QImage* device = &image_;
    if (Bpp() <= 8) {
      shadow_ = image_.convertToFormat(QImage::Format_RGB32);
      device = &shadow_;
    }
    painter_ = std::make_unique<QPainter>(device);
    painterThread_ = GetCurrentThreadId();
  }
  return *painter_;
}

void Surface::EndPaint() {
  if (!painter_) return;
  painter_->end();
  painter_.reset();
  painterThread_ = 0;
  if (!shadow_.isNull()) FlushShadow();
}

// painter_ belongs to the thread that opened it: read the atomic owner first, so that a flush
// from another thread never touches a painter being opened or ended meanwhile.
void Surface::EndPaintIfMine() {
  if (painterThread_ == GetCurrentThreadId()) EndPaint();
}

void Surface::FlushShadow() {
  QImage shadow = std::move(shadow_);
  shadow_ = QImage();
  const QVector<QRgb> table = image_.colorTable();
  for (int y = 0; y < Height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(shadow.constScanLine(y));
    for (int x = 0; x < Width(); ++x) {
      const std::uint32_t rgb = row[x] & 0xFFFFFF;
      const int index = Index(x, y);
      if (index < table.size() && (table[index] & 0xFFFFFF) == rgb) continue;
      PutIndex(x, y, NearestIndex(rgb));
    }
  }
}

std::uint32_t Surface::Get(int x, int y) const {
  const uchar* line = image_.constScanLine(y);
  switch (image_.format()) {
    case QImage::Format_Mono:
    case QImage::Format_Indexed8: {
      const int index = Index(x, y);
      return index < image_.colorCount() ? image_.color(index) & 0xFFFFFF : 0;
    }
    case QImage::Format_BGR888: {
      const uchar* p = line + 3 * x;
      return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16;
    }
    default: {
      std::uint32_t v;
      std::memcpy(&v, line + 4 * x, 4);
      return v;
    }
  }
}

void Surface::Put(int x, int y, std::uint32_t value) {
  uchar* line = const_cast<uchar*>(image_.constScanLine(y));
  switch (image_.format()) {
    case QImage::Format_Mono:
    case QImage::Format_Indexed8:
      PutIndex(x, y, NearestIndex(value & 0xFFFFFF));
      break;
    case QImage::Format_BGR888: {
      uchar* p = line + 3 * x;
      p[0] = uchar(value);
      p[1] = uchar(value >> 8);
      p[2] = uchar(value >> 16);
      break;
    }
    default:
      std::memcpy(line + 4 * x, &value, 4);
      break;
  }
}

int Surface::Index(int x, int y) const {
  const uchar* line = image_.constScanLine(y);
  if (image_.format() == QImage::Format_Mono) return (line[x >> 3] >> (7 - (x & 7))) & 1;
  return line[x];
}

void Surface::PutIndex(int x, int y, int index) {
  uchar* line = const_cast<uchar*>(image_.constScanLine(y));
  if (image_.format() == QImage::Format_Mono) {
    const uchar bit = uchar(0x80 >> (x & 7));
    if (index & 1) line[x >> 3] |= bit;
    else line[x >> 3] &= uchar(~bit);
  } else {
    line[x] = uchar(index);
  }
}

int Surface::NearestIndex(std::uint32_t rgb) const {
  rgb &= 0xFFFFFF;
  if (rgb == lastRgb_) return lastIndex_;
  int best = 0;
  long bestDistance = -1;
  const int count = image_.colorCount();
  for (int i = 0; i < count; ++i) {
    const QRgb c = image_.color(i);
    const long dr = long(qRed(c)) - long((rgb >> 16) & 0xFF);
    const long dg = long(qGreen(c)) - long((rgb >> 8) & 0xFF);
    const long db = long(qBlue(c)) - long(rgb & 0xFF);
    const long d = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || d < bestDistance) {
      bestDistance = d;
      best = i;
      if (d == 0) break;
    }
  }
  lastRgb_ = rgb;
  lastIndex_ = best;
  return best;
}

bool ReadDibLayout(const BITMAPINFO* info, UINT usage, DibLayout* l) {
  if (!info || usage != DIB_RGB_COLORS) return false;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  l->bpp = h.biBitCount;
  if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biWidth <= 0 || h.biHeight == 0 ||
      h.biHeight == INT32_MIN || h.biPlanes != 1 || FormatOfBpp(l->bpp) == QImage::Format_Invalid)
    return false;
  const char* base = reinterpret_cast<const char*>(info);
  if (h.biCompression == BI_BITFIELDS) {
    // The masks follow a 40-byte header; larger headers hold them at the same place.
    DWORD masks[3];
    std::memcpy(masks, base + sizeof(BITMAPINFOHEADER), sizeof masks);
    if (l->bpp != 32 || masks[0] != 0xFF0000 || masks[1] != 0xFF00 || masks[2] != 0xFF) return false;
  } else if (h.biCompression != BI_RGB) {
    return false;
  }
  l->width = h.biWidth;
  l->bottomUp = h.biHeight > 0;
  l->height = l->bottomUp ? h.biHeight : -h.biHeight;
  l->stride = qsizetype(DibStride(std::uint64_t(l->width), std::uint64_t(l->bpp)));
  l->palette.clear();
  if (l->bpp <= 8) {
    const DWORD n = h.biClrUsed == 0 || h.biClrUsed > (1u << l->bpp) ? (1u << l->bpp) : h.biClrUsed;
    for (DWORD i = 0; i < n; ++i) {
      RGBQUAD c;
      std::memcpy(&c, base + h.biSize + i * sizeof(RGBQUAD), sizeof c);
      l->palette.push_back(qRgb(c.rgbRed, c.rgbGreen, c.rgbBlue));
    }
  }
  return true;
}

// ---- Bitmap objects ------------------------------------------------------------------------

BitmapObject::BitmapObject(std::shared_ptr<Surface> s)
    : GdiObject(GdiKind::Bitmap), surface(std::move(s)) {}

int BitmapObject::Describe(int size, void* buffer) const {
  Surface& s = *surface;
  BITMAP bm{};
  bm.bmType = 0;
  bm.bmWidth = s.Width();
  bm.bmHeight = s.IsDib() ? -s.Height() : s.Height();
  bm.bmPlanes = 1;
  bm.bmBitsPixel = WORD(s.Bpp());
  bm.bmWidthBytes = LONG(s.IsDib() ? std::uint64_t(s.Stride()) : DdbStride(std::uint64_t(s.Width()), std::uint64_t(s.Bpp())));
  bm.bmBits = s.IsDib() && s.Width() > 0 ? s.Bits() : nullptr;
  const bool wantsDib = s.IsDib() && size >= int(sizeof(DIBSECTION));
  const int needed = wantsDib ? int(sizeof(DIBSECTION)) : int(sizeof(BITMAP));
  if (!buffer) return s.IsDib() ? int(sizeof(DIBSECTION)) : int(sizeof(BITMAP));
  if (size < int(sizeof(BITMAP))) return 0;
  if (!wantsDib) {
    std::memcpy(buffer, &bm, sizeof bm);
    return needed;
  }
  DIBSECTION ds{};
  ds.dsBm = bm;
  ds.dsBmih.biSize = sizeof(BITMAPINFOHEADER);
  ds.dsBmih.biWidth = s.Width();
  ds.dsBmih.biHeight = -s.Height();
  ds.dsBmih.biPlanes = 1;
  ds.dsBmih.biBitCount = WORD(s.Bpp());
  ds.dsBmih.biCompression = BI_RGB;
  ds.dsBmih.biSizeImage = DWORD(s.Stride() * s.Height());
  ds.dsBmih.biClrUsed = s.Bpp() <= 8 ? DWORD(1u << s.Bpp()) : 0;
  std::memcpy(buffer, &ds, sizeof ds);
  return needed;
}

HBITMAP NewBitmap(std::shared_ptr<Surface> surface) {
  if (!surface) return {};
  return HBITMAP(Register(std::make_shared<BitmapObject>(std::move(surface))));
}

std::shared_ptr<Surface> BitmapSurface(HBITMAP bitmap) {
  auto object = Get<BitmapObject>(bitmap, GdiKind::Bitmap);
  return object ? object->surface : nullptr;
}

void EndThreadPainters() {
  for (auto& object : LiveObjects(GdiKind::Bitmap))
    static_cast<BitmapObject&>(*object).surface->EndPaintIfMine();
}

}  // namespace pl::impl
