#pragma once
// Pixel surfaces: what a DC draws on and what a bitmap owns. A Surface owns one QImage, never
// implicitly shared, so its bits stay at one address until the format or size is changed on
// purpose. Formats: 1 bpp = Format_Mono (MSB first, two-entry colour table), 8 bpp =
// Format_Indexed8, 24 bpp = Format_BGR888 (bytes B,G,R), 32 bpp = Format_RGB32 whose raw bytes
// are B,G,R,X (X is kept as written; AlphaBlend reads it as alpha).
//
// Image() is the surface's own image: never keep a copy of it (take Image().copy()). Raw
// pointers from Bits()/ScanLine() stay valid until Convert, Resize or Reset.
//
// At most one QPainter is open on a surface; every raw access (Image(), Bits(), ScanLine(),
// pixel reads and writes, blits) ends it first. 1 and 8 bpp surfaces are painted through a 32 bpp
// shadow that is mapped back to the nearest palette entry when the painter ends.
// A surface is used by one thread at a time (the owner of the bitmap or DC, or under TCanvas
// Lock). The window layer adds its backing images as surfaces of their own.

#include <QImage>
#include <QVector>
#include <atomic>
#include <climits>
#include <memory>

#include "platform/gfx/Gdi.h"
#include "platform/gfx/impl/CodecCommon.h"
#include "platform/gfx/impl/Handles.h"

class QPainter;

namespace pl::impl {

// The storage format of `bpp` bits a pixel (1, 8, 24, 32); Format_Invalid for other depths.
QImage::Format FormatOfBpp(int bpp);
// The bits a pixel of a storage format (32 for any format but the three smaller ones).
int BppOfFormat(QImage::Format format);

class Surface {
 public:
  // An empty (0×0) 32 bpp surface.
  Surface();
  // Takes image (1, 8, 24 or 32 bpp formats above; others are converted to 32 bpp).
  explicit Surface(QImage image, bool dib = false);
  virtual ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  // A zero-filled surface; bpp 1 gets {black, white} unless a palette is given, bpp 8 a palette
  // of `palette` (padded with black to 256 entries) or a grey ramp. Null on a bad size or bpp.
  static std::shared_ptr<Surface> Create(int width, int height, int bpp,
                                         const QVector<QRgb>& palette = {}, bool dib = false);

  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }
  int Bpp() const;
  QRect Bounds() const { return image_.rect(); }
  // Pixels an inch: 96 on screens and bitmaps, the printer's resolution on a printed page (it
  // scales MM_LOMETRIC and answers LOGPIXELSX/Y).
  virtual int Dpi() const { return 96; }
  // A DIB section: GetObject reports its height negative, a 1 bpp DIB blits through its palette.
  bool IsDib() const { return dib_; }

  // Raw access; each ends any open painter first.
  QImage& Image();
  uchar* Bits();
  qsizetype Stride() const { return image_.bytesPerLine(); }
  uchar* ScanLine(int y);
  QVector<QRgb> ColorTable() const { return image_.colorTable(); }
  void SetColorTable(const QVector<QRgb>& colors);

  // Replaces the pixels: converts to bpp (1, 8, 24, 32; palette as in Create) in place. The bits
  // move. Returns false and changes nothing on a bad bpp.
  bool Convert(int bpp, const QVector<QRgb>& palette = {});
  // Resizes to a zero-filled width × height of the same format (the bits move).
  bool Resize(int width, int height);
  // Takes a new image (formats as in the constructor).
  void Reset(QImage image);
  // A 32 bpp surface resized to width × height (both > 0) with its old pixels kept top-left (at
  // most keepWidth × keepHeight of them) and the rest zero, as a window's backing image follows
  // its window. The pixel buffer is reused in place when it holds the new size and no copy of the
  // image shares it; else the bits move. False (nothing changed) on another depth or a bad size.
  bool Reshape(int width, int height, int keepWidth = INT_MAX, int keepHeight = INT_MAX);

  // The painter on the surface, opened on first use (on the shadow for 1 and 8 bpp).
  QPainter& Painter();
  void EndPaint();
  // Ends the painter only when the calling thread opened it.
  void EndPaintIfMine();

  // Pixels as 0xXXRRGGBB: 32 bpp gives its X byte, 24 bpp 0, 1 and 8 bpp their palette colour
  // with X 0. Put stores the nearest palette entry on 1 and 8 bpp. No bounds checks: callers
  // clip. Both end the painter through the raw accessors' rule (call Image() once first).
  std::uint32_t Get(int x, int y) const;
  void Put(int x, int y, std::uint32_t value);
  // 1 and 8 bpp: the stored index.
  int Index(int x, int y) const;
  void PutIndex(int x, int y, int index);
  // The palette index nearest to rgb (0xRRGGBB).
  int NearestIndex(std::uint32_t rgb) const;

 private:
  void FlushShadow();

  struct PixelStore;

  QImage image_;
  std::shared_ptr<PixelStore> store_;  // the buffer image_ views after Reshape, else null
  QImage shadow_;  // 32 bpp copy painted for 1 and 8 bpp surfaces
  std::unique_ptr<QPainter> painter_;
  std::atomic<std::uint64_t> painterThread_{0};  // who opened painter_
  bool dib_ = false;
  mutable std::uint32_t lastRgb_ = ~0u;  // NearestIndex's last answer
  mutable int lastIndex_ = 0;
};

// ---- Bitmaps over surfaces ------------------------------------------------------------------

class BitmapObject final : public GdiObject {
 public:
  explicit BitmapObject(std::shared_ptr<Surface> s);
  int Describe(int size, void* buffer) const override;
  std::shared_ptr<Surface> surface;
};

// A new bitmap object over the surface (registered).
HBITMAP NewBitmap(std::shared_ptr<Surface> surface);
// The bitmap's surface, or null (and the error set) for a stale or wrong-kind handle.
std::shared_ptr<Surface> BitmapSurface(HBITMAP bitmap);
// Ends the painters that the calling thread opened on bitmaps' surfaces (GdiFlush).
void EndThreadPainters();

// What a BITMAPINFO describes: 1, 8, 24 or 32 bpp, BI_RGB (32 bpp also BI_BITFIELDS with the
// B,G,R masks), DIB_RGB_COLORS; rows padded to 4 bytes. 1 and 8 bpp take their palette from the
// colour table after the header (biClrUsed entries, 0 = all). False for anything else.
struct DibLayout {
  int width = 0, height = 0, bpp = 0;
  bool bottomUp = false;
  qsizetype stride = 0;
  QVector<QRgb> palette;
};
bool ReadDibLayout(const BITMAPINFO* info, UINT usage, DibLayout* layout);

// 0xRRGGBB of a COLORREF and back.
constexpr std::uint32_t RgbOf(COLORREF c) {
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
constexpr COLORREF ColorRefOf(std::uint32_t rgb) {
  return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

}  // namespace pl::impl
