#include "platform/gfx/impl/BmpCodec.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/core/Exceptions.h"
#include "platform/gfx/impl/CodecCommon.h"

namespace pl::impl {
namespace {

constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiBitfields = 3;
constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;

int OutputBits(int bitCount) {
  switch (bitCount) {
    case 1: return 1;
    case 4:
    case 8: return 8;
    case 16:
    case 24: return 24;
    default: return 32;
  }
}

// What an info header says, validated.
struct DibHeader {
  std::int64_t width = 0;
  std::int64_t height = 0;  // rows of the colour image (positive)
  bool topDown = false;
  int bitCount = 0;
  std::uint32_t masks[4] = {0, 0, 0, 0};  // red, green, blue, alpha
  bool standardMasks = true;               // 32 bits: bytes B,G,R,X as stored
  std::size_t headerSize = 0;
  std::size_t outsideMasks = 0;  // mask bytes after a 40-byte header
  std::size_t paletteEntries = 0;
  std::size_t entrySize = 4;
  std::size_t TableBytes() const { return outsideMasks + paletteEntries * entrySize; }
  std::uint64_t SourceStride() const {
    return DibStride(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(bitCount));
  }
  std::uint64_t BitsSize() const { return SourceStride() * static_cast<std::uint64_t>(height); }
};

bool KnownHeaderSize(std::uint32_t size) {
  return size == 12 || size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

DibHeader ParseHeader(const std::uint8_t* p, std::size_t avail, bool icon) {
  if (avail < 4) RaiseInvalidBitmap();
  const std::uint32_t size = ReadLe32(p);
  if (!KnownHeaderSize(size) || avail < size) RaiseInvalidBitmap();
  DibHeader h;
  h.headerSize = size;
  std::uint32_t compression = kBiRgb;
  std::uint32_t colorsUsed = 0;
  if (size == 12) {
    h.width = ReadLe16(p + 4);
    h.height = ReadLe16(p + 6);
    h.bitCount = ReadLe16(p + 10);
    h.entrySize = 3;
  } else {
    h.width = static_cast<std::int32_t>(ReadLe32(p + 4));
    const std::int64_t height = static_cast<std::int32_t>(ReadLe32(p + 8));
    h.topDown = height < 0;
    h.height = height < 0 ? -height : height;
    h.bitCount = ReadLe16(p + 14);
    compression = ReadLe32(p + 16);
    colorsUsed = ReadLe32(p + 32);
  }
  if (icon) {
    if (h.topDown || h.height % 2 != 0) RaiseInvalidBitmap();
    h.height /= 2;
  }
  const int bits = h.bitCount;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) RaiseInvalidBitmap();
  if (compression != kBiRgb && !(compression == kBiBitfields && (bits == 16 || bits == 32))) {
    RaiseInvalidBitmap();  // RLE, JPEG, PNG and unknown compressions
  }
  if (!DibSizeAllowed(h.width, h.height, OutputBits(bits))) RaiseInvalidBitmap();

  if (compression == kBiBitfields) {
    const std::uint8_t* m = p + 40;
    if (size == 40) {
      h.outsideMasks = 12;  // read with the colour table
    } else {
      for (int i = 0; i < 3; ++i) h.masks[i] = ReadLe32(m + 4 * i);
      if (size >= 56) h.masks[3] = ReadLe32(m + 12);
    }
  } else if (bits == 16) {
    h.masks[0] = 0x7C00;
    h.masks[1] = 0x03E0;
    h.masks[2] = 0x001F;
  } else if (bits == 32) {
    h.masks[0] = 0xFF0000;
    h.masks[1] = 0x00FF00;
    h.masks[2] = 0x0000FF;
  }

  if (bits <= 8) {
    const std::size_t full = std::size_t{1} << bits;
    h.paletteEntries = colorsUsed == 0 ? full : colorsUsed;
    if (h.paletteEntries > full) RaiseInvalidBitmap();
  } else {
    if (colorsUsed > 256) RaiseInvalidBitmap();
    h.paletteEntries = colorsUsed;  // an optional table that we skip
  }
  return h;
}

std::uint8_t Channel(std::uint32_t value, std::uint32_t mask) {
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const std::uint64_t max = mask >> shift;
  const std::uint64_t v = (value & mask) >> shift;
  return static_cast<std::uint8_t>((v * 255 + max / 2) / max);
}

// Decodes the pixels; `table` points just after the info header, `src` at the first stored row.
DibImage Decode(DibHeader h, const std::uint8_t* table, const std::uint8_t* src) {
  if (h.outsideMasks) {
    for (int i = 0; i < 3; ++i) h.masks[i] = ReadLe32(table + 4 * i);
  }
  if (h.bitCount == 32) {
    h.standardMasks = h.masks[0] == 0xFF0000 && h.masks[1] == 0xFF00 && h.masks[2] == 0xFF;
  }
  DibImage image;
  image.width = static_cast<int>(h.width);
  image.height = static_cast<int>(h.height);
  image.bitCount = OutputBits(h.bitCount);
  if (image.bitCount <= 8) {
    image.palette.assign(std::size_t{1} << image.bitCount, 0);
    const std::uint8_t* entry = table + h.outsideMasks;
    for (std::size_t i = 0; i < h.paletteEntries; ++i, entry += h.entrySize) {
      image.palette[i] = entry[0] | (entry[1] << 8) | (static_cast<std::uint32_t>(entry[2]) << 16);
    }
  }
  const std::size_t outStride = image.Stride();
  const std::size_t srcStride = static_cast<std::size_t>(h.SourceStride());
  image.bits.assign(outStride * static_cast<std::size_t>(image.height), 0);
  const int width = image.width;
  for (int y = 0; y < image.height; ++y) {
    const std::uint8_t* in = src + srcStride * static_cast<std::size_t>(h.topDown ? y : image.height - 1 - y);
    std::uint8_t* out = image.Row(y);
    switch (h.bitCount) {
      case 4:
        for (int x = 0; x < width; ++x) {
          const std::uint8_t b = in[x / 2];
          out[x] = (x & 1) ? (b & 0x0F) : (b >> 4);
        }
        break;
      case 16:
        for (int x = 0; x < width; ++x) {
          const std::uint32_t v = ReadLe16(in + 2 * x);
          out[3 * x] = Channel(v, h.masks[2]);
          out[3 * x + 1] = Channel(v, h.masks[1]);
          out[3 * x + 2] = Channel(v, h.masks[0]);
        }
        break;
      case 32:
        if (!h.standardMasks) {
          for (int x = 0; x < width; ++x) {
            const std::uint32_t v = ReadLe32(in + 4 * x);
            out[4 * x] = Channel(v, h.masks[2]);
            out[4 * x + 1] = Channel(v, h.masks[1]);
            out[4 * x + 2] = Channel(v, h.masks[0]);
            out[4 * x + 3] = Channel(v, h.masks[3]);
          }
          break;
        }
        [[fallthrough]];
      default:  // 1, 8, 24 and plain 32 bits are stored as we hold them
        std::memcpy(out, in, std::min(srcStride, outStride));
        break;
    }
  }
  return image;
}

}  // namespace

bool DibSizeAllowed(std::int64_t width, std::int64_t height, int bitCount) {
  if (width < 1 || height < 1 || width > kMaxImageSide || height > kMaxImageSide) return false;
  return DibImage::StrideOf(static_cast<int>(width), bitCount) * static_cast<std::uint64_t>(height) <= kMaxImageBytes;
}

void RaiseInvalidBitmap() { throw EInvalidGraphic(texts::kInvalidGraphic); }

DibImage ReadBmp(TStream& stream) {
  const std::int64_t start = stream.Position();
  const std::int64_t remaining = stream.Size() - start;
  if (start < 0 || remaining < static_cast<std::int64_t>(kFileHeaderSize + 4)) RaiseInvalidBitmap();
  try {
    std::uint8_t fileHeader[kFileHeaderSize];
    stream.ReadBuffer(fileHeader, sizeof fileHeader);
    if (fileHeader[0] != 'B' || fileHeader[1] != 'M') RaiseInvalidBitmap();
    const std::uint64_t offBits = ReadLe32(fileHeader + 10);
    std::uint8_t sizeBytes[4];
    stream.ReadBuffer(sizeBytes, 4);
    const std::uint32_t headerSize = ReadLe32(sizeBytes);
    if (!KnownHeaderSize(headerSize) ||
        static_cast<std::int64_t>(kFileHeaderSize + headerSize) > remaining) {
      RaiseInvalidBitmap();
    }
    std::vector<std::uint8_t> header(headerSize);
    std::memcpy(header.data(), sizeBytes, 4);
    stream.ReadBuffer(header.data() + 4, headerSize - 4);
    const DibHeader h = ParseHeader(header.data(), header.size(), false);
    const std::uint64_t tableEnd = kFileHeaderSize + headerSize + h.TableBytes();
    if (offBits < tableEnd) RaiseInvalidBitmap();
    const std::uint64_t end = offBits + h.BitsSize();
    if (end > static_cast<std::uint64_t>(remaining)) RaiseInvalidBitmap();
    std::vector<std::uint8_t> rest(static_cast<std::size_t>(end - kFileHeaderSize - headerSize));
    stream.ReadBuffer(rest.data(), static_cast<std::int64_t>(rest.size()));
    return Decode(h, rest.data(), rest.data() + (offBits - kFileHeaderSize - headerSize));
  } catch (const EReadError&) {
    RaiseInvalidBitmap();  // the stream was shorter than its size said
  }
}

DibImage ReadPackedDib(const std::uint8_t* data, std::size_t size) {
  const DibHeader h = ParseHeader(data, size, false);
  const std::uint64_t tableEnd = h.headerSize + h.TableBytes();
  if (tableEnd + h.BitsSize() > size) RaiseInvalidBitmap();
  return Decode(h, data + h.headerSize, data + tableEnd);
}

DibImage ReadIconDib(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& mask) {
  const DibHeader h = ParseHeader(data, size, true);
  const std::uint64_t tableEnd = h.headerSize + h.TableBytes();
  const std::uint64_t colorEnd = tableEnd + h.BitsSize();
  if (colorEnd > size) RaiseInvalidBitmap();
  DibImage image = Decode(h, data + h.headerSize, data + tableEnd);
  const std::size_t maskStride = DibImage::StrideOf(image.width, 1);
  mask.assign(maskStride * static_cast<std::size_t>(image.height), 0);
  // Some writers leave out the AND mask of 32-bit images: everything is then opaque.
  if (colorEnd + mask.size() <= size) {
    const std::uint8_t* rows = data + colorEnd;
    for (int y = 0; y < image.height; ++y) {
      std::memcpy(mask.data() + maskStride * static_cast<std::size_t>(y),
                  rows + maskStride * static_cast<std::size_t>(image.height - 1 - y), maskStride);
    }
  }
  return image;
}

std::vector<std::uint8_t> EncodePackedDib(const DibImage& image, const std::vector<std::uint8_t>* iconMask) {
  const std::size_t entries = image.bitCount == 1 ? 2 : image.bitCount == 8 ? 256 : 0;
  const std::size_t stride = image.Stride();
  const std::size_t height = static_cast<std::size_t>(image.height);
  const std::size_t maskStride = DibImage::StrideOf(image.width, 1);
  const std::size_t pixelBytes = stride * height + (iconMask ? maskStride * height : 0);
  std::vector<std::uint8_t> out;
  out.reserve(kInfoHeaderSize + entries * 4 + pixelBytes);
  AppendLe32(out, kInfoHeaderSize);
  AppendLe32(out, static_cast<std::uint32_t>(image.width));
  AppendLe32(out, static_cast<std::uint32_t>(iconMask ? 2 * height : height));
  AppendLe16(out, 1);
  AppendLe16(out, static_cast<std::uint32_t>(image.bitCount));
  AppendLe32(out, kBiRgb);
  AppendLe32(out, static_cast<std::uint32_t>(pixelBytes));
  for (int i = 0; i < 4; ++i) AppendLe32(out, 0);  // resolution, colours used and important
  for (std::size_t i = 0; i < entries; ++i) {
    const std::uint32_t c = i < image.palette.size() ? image.palette[i] : 0;
    AppendLe32(out, c & 0xFFFFFF);
  }
  for (std::size_t y = height; y-- > 0;) {
    const std::uint8_t* row = image.bits.data() + stride * y;
    out.insert(out.end(), row, row + stride);
  }
  if (iconMask) {
    for (std::size_t y = height; y-- > 0;) {
      const std::uint8_t* row = iconMask->data() + maskStride * y;
      out.insert(out.end(), row, row + maskStride);
    }
  }
  return out;
}

std::vector<std::uint8_t> EncodeBmp(const DibImage& image) {
  const std::vector<std::uint8_t> dib = EncodePackedDib(image, nullptr);
  const std::size_t entries = image.bitCount == 1 ? 2 : image.bitCount == 8 ? 256 : 0;
  std::vector<std::uint8_t> out;
  out.reserve(kFileHeaderSize + dib.size());
  out.push_back('B');
  out.push_back('M');
  AppendLe32(out, static_cast<std::uint32_t>(kFileHeaderSize + dib.size()));
  AppendLe32(out, 0);  // reserved
  AppendLe32(out, static_cast<std::uint32_t>(kFileHeaderSize + kInfoHeaderSize + entries * 4));
  out.insert(out.end(), dib.begin(), dib.end());
  return out;
}

}  // namespace pl::impl
