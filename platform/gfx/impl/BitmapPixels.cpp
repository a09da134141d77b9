#include "platform/gfx/impl/BitmapPixels.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Exceptions.h"

namespace pl::impl {

namespace {

constexpr int kCubeLevels = 6;
constexpr int kCubeStep = 51;  // 255 / 5
constexpr int kGreys = 40;

int CubeLevel(int v) { return (v + kCubeStep / 2) / kCubeStep; }

int Distance(QRgb a, QRgb b) {
  const int dr = qRed(a) - qRed(b), dg = qGreen(a) - qGreen(b), db = qBlue(a) - qBlue(b);
  return dr * dr + dg * dg + db * db;
}

// The nearest CubePalette index: the nearest cube colour or the nearest grey.
int NearestCubeIndex(QRgb rgb) {
  const QVector<QRgb>& palette = CubePalette();
  const int cube = CubeLevel(qRed(rgb)) * 36 + CubeLevel(qGreen(rgb)) * 6 + CubeLevel(qBlue(rgb));
  const int grey = (qRed(rgb) + qGreen(rgb) + qBlue(rgb)) / 3;
  const int step = 256 / (kGreys + 1);
  const int greyIndex = 216 + std::clamp((grey + step / 2) / step - 1, 0, kGreys - 1);
  return Distance(rgb, palette[greyIndex]) < Distance(rgb, palette[cube]) ? greyIndex : cube;
}

void CopyRows(const uchar* src, qsizetype srcStride, uchar* dst, qsizetype dstStride, int rows) {
  const qsizetype bytes = std::min(srcStride, dstStride);
  for (int y = 0; y < rows; ++y) std::memcpy(dst + dstStride * y, src + srcStride * y, static_cast<size_t>(bytes));
}

QImage ConvertPixels(const QImage& image, int bpp) {
  const int w = image.width(), h = image.height();
  switch (bpp) {
    case 1: {
      QImage out(w, h, QImage::Format_Mono);
      out.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
      out.fill(0);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          if ((image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF) out.setPixel(x, y, 1);
      return out;
    }
    case 8: {
      QImage out(w, h, QImage::Format_Indexed8);
      out.setColorTable(CubePalette());
      for (int y = 0; y < h; ++y) {
        uchar* row = out.scanLine(y);
        for (int x = 0; x < w; ++x) row[x] = static_cast<uchar>(NearestCubeIndex(image.pixel(x, y)));
      }
      return out;
    }
    case 24:
      return image.convertToFormat(QImage::Format_BGR888);
    default: {
      if (image.format() == QImage::Format_RGB32) return image.copy();
      QImage out = image.convertToFormat(QImage::Format_RGB32);
      for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) row[x] &= 0x00FFFFFF;
      }
      return out;
    }
  }
}

}  // namespace

const QVector<QRgb>& CubePalette() {
  static const QVector<QRgb> palette = [] {
    QVector<QRgb> p;
    p.reserve(256);
    for (int r = 0; r < kCubeLevels; ++r)
      for (int g = 0; g < kCubeLevels; ++g)
        for (int b = 0; b < kCubeLevels; ++b) p.push_back(qRgb(r * kCubeStep, g * kCubeStep, b * kCubeStep));
    const int step = 256 / (kGreys + 1);
    for (int i = 1; i <= kGreys; ++i) p.push_back(qRgb(i * step, i * step, i * step));
    return p;
  }();
  return palette;
}


QImage ToQImage(const DibImage& image) {
  QImage out(image.width, image.height, FormatOfBpp(image.bitCount));
  if (out.isNull()) RaiseInvalidBitmap();
  if (image.bitCount <= 8) {
    QVector<QRgb> table;
    for (std::uint32_t c : image.palette) table.push_back(0xFF000000u | c);
    out.setColorTable(table);
  }
  CopyRows(image.bits.data(), static_cast<qsizetype>(image.Stride()), out.bits(), out.bytesPerLine(), image.height);
  return out;
}

DibImage ToDib(const QImage& image) {
  DibImage dib;
  dib.width = image.width();
  dib.height = image.height();
  dib.bitCount = BppOfFormat(image.format());
  if (dib.bitCount <= 8) {
    dib.palette.assign(std::size_t{1} << dib.bitCount, 0);
    const QVector<QRgb> table = image.colorTable();
    for (qsizetype i = 0; i < table.size() && i < static_cast<qsizetype>(dib.palette.size()); ++i) {
      dib.palette[static_cast<std::size_t>(i)] = table[i] & 0xFFFFFF;
    }
  }
  // Only the pixel bytes: row padding is written as zeros whatever the surface holds there.
  dib.bits.assign(dib.Stride() * static_cast<std::size_t>(dib.height), 0);
  const std::size_t used = (static_cast<std::size_t>(dib.width) * static_cast<std::size_t>(dib.bitCount) + 7) / 8;
  for (int y = 0; y < dib.height; ++y) std::memcpy(dib.Row(y), image.constScanLine(y), used);
  return dib;
}

void ZeroPadding(QImage& image) {
  const qsizetype used = (static_cast<qsizetype>(image.width()) * image.depth() + 7) / 8;
  const qsizetype stride = image.bytesPerLine();
  if (used >= stride) return;
  for (int y = 0; y < image.height(); ++y) std::memset(image.scanLine(y) + used, 0, static_cast<size_t>(stride - used));
}

QImage ConvertImage(const QImage& image, int bpp) {
  QImage out = ConvertPixels(image, bpp);
  ZeroPadding(out);
  return out;
}

}  // namespace pl::impl
