#pragma once
// Private: a PNG raster kept in the form the file describes (IHDR colour type and bit depth, PLTE,
// tRNS), and its libpng codec over byte buffers. Colour rows use the framework's view of the data:
// true colour as B,G,R bytes, grey and palette as the file packs them (1, 2, 4 or 8 bits, most
// significant bits first); alpha lives in its own rows of one byte per pixel. For 16-bit images
// the rows hold the high bytes and the low bytes are kept beside them, so saving writes the file's
// samples back unchanged. Plain values; any thread.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pl::impl {

// IHDR colour types.
enum : std::uint8_t {
  kPngGrey = 0,
  kPngRgb = 2,
  kPngPalette = 3,
  kPngGreyAlpha = 4,
  kPngRgbAlpha = 6,
};

struct PngRgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const PngRgb&) const = default;
};

struct PngRaster {
  int width = 0;
  int height = 0;
  std::uint8_t colorType = kPngRgb;
  std::uint8_t bitDepth = 8;
  std::uint8_t interlace = 0;  // as read; the encoder never interlaces
  std::vector<PngRgb> palette;
  // tRNS of a palette image: the alpha of the first entries (the rest are opaque).
  std::vector<std::uint8_t> paletteAlpha;
  // tRNS of a grey or true-colour image: the transparent sample values as stored (grey in all
  // three).
  bool hasTransColor = false;
  std::uint16_t transRed = 0, transGreen = 0, transBlue = 0;

  std::size_t stride = 0;             // bytes per colour row
  std::vector<std::uint8_t> colour;   // stride * height
  std::vector<std::uint8_t> alpha;    // width * height for the alpha colour types, else empty
  std::vector<std::uint8_t> colourLow;  // 16-bit only: the low byte of each colour-row byte
  std::vector<std::uint8_t> alphaLow;   // 16-bit alpha only: the low byte of each alpha byte

  bool HasAlphaChannel() const { return colorType == kPngGreyAlpha || colorType == kPngRgbAlpha; }
  // 3 for true colour, 1 for grey and palette.
  int ColourChannels() const { return colorType == kPngRgb || colorType == kPngRgbAlpha ? 3 : 1; }
  // Sets the buffers for the current size, type and depth, zero-filled. Raises EInvalidGraphic for
  // an invalid type/depth pair or a size beyond the limits.
  void Allocate();

  // The colour of a pixel as 8-bit RGB (palette entries outside the palette read black).
  PngRgb Color(int x, int y) const;
  // Writes the nearest representable value (grey: luminance; palette: the nearest entry).
  void SetColor(int x, int y, PngRgb c);
  // The pixel's alpha: its alpha sample, 0 on the tRNS colour or palette entry, else 255.
  std::uint8_t AlphaAt(int x, int y) const;
  // True when the pixel is the tRNS colour of a grey or true-colour image.
  bool IsTransColor(int x, int y) const;
  // The stored index or grey sample of a palette or grey pixel, at the raster's depth (the high
  // byte at 16 bits), and its replacement.
  int PackedSample(int x, int y) const;
  void SetPackedSample(int x, int y, int value);
};

// Raises EInvalidGraphic with the reason for malformed or truncated data. *consumed (optional)
// receives the bytes up to the end of the IEND chunk.
PngRaster DecodePng(const std::uint8_t* data, std::size_t size, std::size_t* consumed = nullptr);
// Raises EInvalidGraphic when libpng refuses the raster.
std::vector<std::uint8_t> EncodePng(const PngRaster& raster);

}  // namespace pl::impl
