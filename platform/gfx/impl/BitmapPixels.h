#pragma once
// Private: conversions between the BMP codec's images, QImage surfaces and pixel formats.
// Pure functions; any thread.

#include <QImage>
#include <QVector>

#include "platform/gfx/impl/BmpCodec.h"
#include "platform/gfx/impl/Surface.h"

namespace pl::impl {

// The 8-bit palette of conversions and new 8-bit bitmaps: a 6×6×6 colour cube, then 40 greys.
const QVector<QRgb>& CubePalette();


// The codec's image as a surface image and back (rows copied byte for byte, X bytes kept; ToDib
// leaves the row padding zero).
// ToQImage raises EInvalidGraphic when the memory cannot be had.
QImage ToQImage(const DibImage& image);
DibImage ToDib(const QImage& image);

// Zeroes the bytes after the last pixel of every row (QImage leaves them undefined).
void ZeroPadding(QImage& image);

// A copy of `image` at `bpp` bits: up by the palette; to 8 bits the nearest CubePalette entry
// (no dithering); to 1 bit white (0xFFFFFF) becomes 1, everything else 0; to 32 bits the X bytes
// of converted pixels are 0. Row padding is zero.
QImage ConvertImage(const QImage& image, int bpp);

}  // namespace pl::impl
