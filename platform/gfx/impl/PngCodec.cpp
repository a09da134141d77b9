// libpng over byte buffers. libpng reports errors by longjmp; every setjmp below sits in a
// function whose frame (and every frame the jump crosses: libpng's and the callbacks') holds no
// object with a destructor, and the C++ callers own the libpng structures.

#include "platform/gfx/impl/PngCodec.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>

#include "platform/gfx/impl/CodecCommon.h"

namespace pl::impl {
namespace {

constexpr const char* kKind = "PNG";

// ---- Sample layout -----------------------------------------------------------------------------

bool ValidTypeDepth(int colorType, int bitDepth) {
  switch (colorType) {
    case kPngGrey:
      return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8 || bitDepth == 16;
    case kPngPalette:
      return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8;
    case kPngRgb:
    case kPngGreyAlpha:
    case kPngRgbAlpha:
      return bitDepth == 8 || bitDepth == 16;
    default:
      return false;
  }
}

int FileChannels(int colorType) {
  switch (colorType) {
    case kPngRgb: return 3;
    case kPngGreyAlpha: return 2;
    case kPngRgbAlpha: return 4;
    default: return 1;
  }
}

// Pairs each big-endian sample of file row y (R,G,B[,A] order) with the raster bytes that hold
// it: visit(fileSample, high, low), low being null below 16 bits. Sub-byte depths exist only for
// grey and palette, whose rows are the file's rows and are not walked here.
template <class Raster, class Raw, class Visit>
void ForEachSample(Raster& r, int y, Raw* raw, Visit visit) {
  const int channels = FileChannels(r.colorType);
  const int colourChannels = r.ColourChannels();
  const int sampleBytes = r.bitDepth / 8;
  const std::size_t w = static_cast<std::size_t>(r.width);
  const std::size_t row = static_cast<std::size_t>(y) * r.stride;
  for (std::size_t x = 0; x < w; ++x) {
    for (int c = 0; c < channels; ++c) {
      Raw* s = raw + (x * channels + c) * sampleBytes;
      if (c < colourChannels) {
        // R,G,B in the file; B,G,R in the raster.
        const std::size_t i = row + x * colourChannels + (colourChannels == 3 ? 2 - c : 0);
        visit(s, &r.colour[i], sampleBytes == 2 ? &r.colourLow[i] : nullptr);
      } else {
        const std::size_t i = static_cast<std::size_t>(y) * w + x;
        visit(s, &r.alpha[i], sampleBytes == 2 ? &r.alphaLow[i] : nullptr);
      }
    }
  }
}

void RawToRaster(const std::uint8_t* raw, int y, PngRaster& r) {
  if (r.bitDepth < 8) {
    std::memcpy(r.colour.data() + static_cast<std::size_t>(y) * r.stride, raw, r.stride);
    return;
  }
  ForEachSample(r, y, raw, [](const std::uint8_t* s, std::uint8_t* high, std::uint8_t* low) {
    *high = s[0];
    if (low) *low = s[1];
  });
}

void RasterToRaw(const PngRaster& r, int y, std::uint8_t* raw) {
  if (r.bitDepth < 8) {
    std::memcpy(raw, r.colour.data() + static_cast<std::size_t>(y) * r.stride, r.stride);
    return;
  }
  ForEachSample(r, y, raw, [](std::uint8_t* d, const std::uint8_t* high, const std::uint8_t* low) {
    d[0] = *high;
    if (low) d[1] = *low;
  });
}

std::size_t RawRowBytes(const PngRaster& r) {
  return (static_cast<std::size_t>(r.width) * FileChannels(r.colorType) * r.bitDepth + 7) / 8;
}

// ---- libpng glue (no destructors from here to the end of the jump-guarded functions) ----------

struct Io {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
  std::size_t pos = 0;
  std::vector<std::uint8_t>* out = nullptr;
  char message[256] = {};
};

void OnError(png_structp png, png_const_charp message) {
  Io* io = static_cast<Io*>(png_get_error_ptr(png));
  std::snprintf(io->message, sizeof io->message, "%s", message ? message : "libpng error");
  png_longjmp(png, 1);
}

// Warnings (an unknown sRGB profile, a bad ancillary chunk that libpng skips) leave a usable image.
void OnWarning(png_structp, png_const_charp) {}

void OnRead(png_structp png, png_bytep out, png_size_t count) {
  Io* io = static_cast<Io*>(png_get_io_ptr(png));
  if (count > io->size - io->pos) png_error(png, "the file is truncated");
  std::memcpy(out, io->data + io->pos, count);
  io->pos += count;
}

void OnWrite(png_structp png, png_bytep data, png_size_t count) {
  Io* io = static_cast<Io*>(png_get_io_ptr(png));
  if (!AppendNoThrow(*io->out, data, count)) png_error(png, "out of memory");
}

void OnFlush(png_structp) {}

struct Header {
  png_uint_32 width = 0, height = 0;
  int bitDepth = 0, colorType = 0, interlace = 0;
  png_colorp palette = nullptr;
  int paletteCount = 0;
  png_bytep trans = nullptr;
  int transCount = 0;
  png_color_16p transColor = nullptr;
  bool hasTrns = false;
  std::size_t rowBytes = 0;
};

bool ReadHeader(png_structp png, png_infop info, Header* h) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
  png_read_info(png, info);
  png_get_IHDR(png, info, &h->width, &h->height, &h->bitDepth, &h->colorType, &h->interlace,
               nullptr, nullptr);
  if (png_get_valid(png, info, PNG_INFO_PLTE))
    png_get_PLTE(png, info, &h->palette, &h->paletteCount);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) {
    h->hasTrns = true;
    png_get_tRNS(png, info, &h->trans, &h->transCount, &h->transColor);
  }
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  h->rowBytes = png_get_rowbytes(png, info);
  return true;
}

bool ReadRows(png_structp png, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_image(png, rows);
  png_read_end(png, nullptr);
  return true;
}

struct WriteJob {
  const PngRaster* raster = nullptr;
  png_colorp palette = nullptr;
  int paletteCount = 0;
  png_bytep trans = nullptr;
  int transCount = 0;
  png_color_16 transColor = {};
  bool hasTrns = false;
  png_bytepp rows = nullptr;
};

bool WriteAll(png_structp png, png_infop info, const WriteJob* job) {
  if (setjmp(png_jmpbuf(png))) return false;
  const PngRaster& r = *job->raster;
  png_set_IHDR(png, info, static_cast<png_uint_32>(r.width), static_cast<png_uint_32>(r.height),
               r.bitDepth, r.colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (job->paletteCount > 0) png_set_PLTE(png, info, job->palette, job->paletteCount);
  if (job->hasTrns) {
    png_color_16 colour = job->transColor;
    png_set_tRNS(png, info, job->trans, job->transCount, &colour);
  }
  png_write_info(png, info);
  png_write_image(png, job->rows);
  png_write_end(png, info);
  return true;
}

// ---- Owners of the libpng structures --------------------------------------------------------

struct ReadStruct {
  png_structp png = nullptr;
  png_infop info = nullptr;
  explicit ReadStruct(Io* io) {
    png = png_create_read_struct(PNG_LIBPNG_VER_STRING, io, OnError, OnWarning);
    if (png) info = png_create_info_struct(png);
  }
  ~ReadStruct() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

struct WriteStruct {
  png_structp png = nullptr;
  png_infop info = nullptr;
  explicit WriteStruct(Io* io) {
    png = png_create_write_struct(PNG_LIBPNG_VER_STRING, io, OnError, OnWarning);
    if (png) info = png_create_info_struct(png);
  }
  ~WriteStruct() { png_destroy_write_struct(&png, info ? &info : nullptr); }
};

}  // namespace

// ---- PngRaster --------------------------------------------------------------------------------

void PngRaster::Allocate() {
  if (!ValidTypeDepth(colorType, bitDepth))
    RaiseInvalidImage(kKind, "colour type " + std::to_string(colorType) + " with bit depth " +
                                 std::to_string(bitDepth));
  const std::uint64_t bitsPerPixel = static_cast<std::uint64_t>(FileChannels(colorType)) * bitDepth;
  if (!ImageSizeAllowed(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height),
                        (bitsPerPixel + 7) / 8))
    RaiseInvalidImage(kKind, "the size " + std::to_string(width) + "x" + std::to_string(height) +
                                 " is out of range");
  const std::size_t w = static_cast<std::size_t>(width);
  const std::size_t h = static_cast<std::size_t>(height);
  stride = bitDepth < 8 ? (w * bitDepth + 7) / 8 : w * ColourChannels();
  colour.assign(stride * h, 0);
  alpha.assign(HasAlphaChannel() ? w * h : 0, 0);
  colourLow.assign(bitDepth == 16 ? stride * h : 0, 0);
  alphaLow.assign(bitDepth == 16 && HasAlphaChannel() ? w * h : 0, 0);
}

int PngRaster::PackedSample(int x, int y) const {
  const std::uint8_t* row = colour.data() + static_cast<std::size_t>(y) * stride;
  if (bitDepth >= 8) return row[x];
  const int perByte = 8 / bitDepth;
  const int shift = 8 - bitDepth * (x % perByte + 1);
  return (row[x / perByte] >> shift) & ((1 << bitDepth) - 1);
}

void PngRaster::SetPackedSample(int x, int y, int value) {
  std::uint8_t* row = colour.data() + static_cast<std::size_t>(y) * stride;
  if (bitDepth >= 8) {
    row[x] = static_cast<std::uint8_t>(value);
    return;
  }
  const int perByte = 8 / bitDepth;
  const int shift = 8 - bitDepth * (x % perByte + 1);
  const int mask = ((1 << bitDepth) - 1) << shift;
  std::uint8_t& b = row[x / perByte];
  b = static_cast<std::uint8_t>((b & ~mask) | ((value << shift) & mask));
}

namespace {
// A grey sample of a sub-byte depth scaled to 0..255 and back.
int GreyTo8(int sample, int depth) { return depth >= 8 ? sample : sample * 255 / ((1 << depth) - 1); }
int GreyFrom8(int grey, int depth) {
  return depth >= 8 ? grey : (grey * ((1 << depth) - 1) + 127) / 255;
}
}  // namespace

PngRgb PngRaster::Color(int x, int y) const {
  if (colorType == kPngPalette) {
    const int index = PackedSample(x, y);
    return index < static_cast<int>(palette.size()) ? palette[index] : PngRgb{};
  }
  if (ColourChannels() == 1) {
    const auto g = static_cast<std::uint8_t>(GreyTo8(PackedSample(x, y), bitDepth));
    return {g, g, g};
  }
  const std::uint8_t* p = colour.data() + static_cast<std::size_t>(y) * stride + x * 3u;
  return {p[2], p[1], p[0]};
}

void PngRaster::SetColor(int x, int y, PngRgb c) {
  const std::size_t i = static_cast<std::size_t>(y) * stride;
  if (colorType == kPngPalette) {
    int best = 0;
    long bestDistance = std::numeric_limits<long>::max();
    for (std::size_t k = 0; k < palette.size() && k < (1u << bitDepth); ++k) {
      const long dr = palette[k].r - c.r, dg = palette[k].g - c.g, db = palette[k].b - c.b;
      const long distance = dr * dr + dg * dg + db * db;
      if (distance < bestDistance) {
        bestDistance = distance;
        best = static_cast<int>(k);
      }
    }
    SetPackedSample(x, y, best);
  } else if (ColourChannels() == 1) {
    const int grey = (c.r * 77 + c.g * 150 + c.b * 29 + 128) >> 8;
    SetPackedSample(x, y, GreyFrom8(grey, bitDepth));
    if (bitDepth == 16) colourLow[i + x] = static_cast<std::uint8_t>(grey);
  } else {
    std::uint8_t* p = colour.data() + i + x * 3u;
    p[0] = c.b;
    p[1] = c.g;
    p[2] = c.r;
    if (bitDepth == 16) {
      std::uint8_t* low = colourLow.data() + i + x * 3u;
      low[0] = c.b;
      low[1] = c.g;
      low[2] = c.r;
    }
  }
}

bool PngRaster::IsTransColor(int x, int y) const {
  if (!hasTransColor || HasAlphaChannel() || colorType == kPngPalette) return false;
  const std::size_t i = static_cast<std::size_t>(y) * stride;
  auto sample = [&](std::size_t k) {
    return bitDepth == 16 ? (colour[i + k] << 8 | colourLow[i + k]) : static_cast<int>(colour[i + k]);
  };
  if (colorType == kPngGrey)
    return (bitDepth == 16 ? sample(x) : PackedSample(x, y)) == transRed;
  return sample(x * 3u + 2) == transRed && sample(x * 3u + 1) == transGreen &&
         sample(x * 3u) == transBlue;
}

std::uint8_t PngRaster::AlphaAt(int x, int y) const {
  if (HasAlphaChannel()) return alpha[static_cast<std::size_t>(y) * width + x];
  if (colorType == kPngPalette) {
    const int index = PackedSample(x, y);
    return index < static_cast<int>(paletteAlpha.size()) ? paletteAlpha[index] : 255;
  }
  return IsTransColor(x, y) ? 0 : 255;
}

// ---- Decode and encode ------------------------------------------------------------------------

PngRaster DecodePng(const std::uint8_t* data, std::size_t size, std::size_t* consumed) {
  if (size < 8 || png_sig_cmp(const_cast<png_bytep>(data), 0, 8) != 0)
    RaiseInvalidImage(kKind, "no PNG signature");
  Io io;
  io.data = data;
  io.size = size;
  ReadStruct s(&io);
  if (!s.png || !s.info) throw std::bad_alloc();
  png_set_read_fn(s.png, &io, OnRead);

  Header h;
  if (!ReadHeader(s.png, s.info, &h)) RaiseInvalidImage(kKind, io.message);
  PngRaster r;
  r.width = static_cast<int>(h.width);
  r.height = static_cast<int>(h.height);
  r.colorType = static_cast<std::uint8_t>(h.colorType);
  r.bitDepth = static_cast<std::uint8_t>(h.bitDepth);
  r.interlace = static_cast<std::uint8_t>(h.interlace);
  r.Allocate();
  if (h.rowBytes != RawRowBytes(r)) RaiseInvalidImage(kKind, "unexpected row size");
  if (r.colorType == kPngPalette && h.palette) {
    const int count = std::min(h.paletteCount, 1 << r.bitDepth);
    for (int i = 0; i < count; ++i) r.palette.push_back({h.palette[i].red, h.palette[i].green, h.palette[i].blue});
  }
  if (h.hasTrns) {
    if (r.colorType == kPngPalette && h.trans) {
      r.paletteAlpha.assign(h.trans, h.trans + std::min<int>(h.transCount, static_cast<int>(r.palette.size())));
    } else if (h.transColor && !r.HasAlphaChannel()) {
      // A level beyond the bit depth matches no pixel and cannot be written back: ignored.
      const int limit = (1 << r.bitDepth) - 1;
      const bool grey = r.colorType == kPngGrey;
      const png_color_16& t = *h.transColor;
      if (grey ? t.gray <= limit : t.red <= limit && t.green <= limit && t.blue <= limit) {
        r.hasTransColor = true;
        r.transRed = grey ? t.gray : t.red;
        r.transGreen = grey ? t.gray : t.green;
        r.transBlue = grey ? t.gray : t.blue;
      }
    }
  }

  std::vector<std::uint8_t> raw(h.rowBytes * r.height);
  std::vector<png_bytep> rows(r.height);
  for (int y = 0; y < r.height; ++y) rows[y] = raw.data() + static_cast<std::size_t>(y) * h.rowBytes;
  if (!ReadRows(s.png, rows.data())) RaiseInvalidImage(kKind, io.message);
  for (int y = 0; y < r.height; ++y) RawToRaster(rows[y], y, r);
  if (consumed) *consumed = io.pos;
  return r;
}

namespace {

int MaxPaletteIndex(const PngRaster& r) {
  int highest = 0;
  const int limit = (1 << r.bitDepth) - 1;
  for (int y = 0; y < r.height && highest < limit; ++y)
    for (int x = 0; x < r.width; ++x) highest = std::max(highest, r.PackedSample(x, y));
  return highest;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const PngRaster& r) {
  if (!ValidTypeDepth(r.colorType, r.bitDepth) || r.width < 1 || r.height < 1)
    RaiseInvalidImage(kKind, "nothing to save");
  const std::size_t rowBytes = RawRowBytes(r);
  std::vector<std::uint8_t> raw(rowBytes * r.height);
  std::vector<png_bytep> rows(r.height);
  for (int y = 0; y < r.height; ++y) {
    rows[y] = raw.data() + static_cast<std::size_t>(y) * rowBytes;
    RasterToRaw(r, y, rows[y]);
  }
  std::vector<png_color> palette;
  for (const PngRgb& c : r.palette) palette.push_back({c.r, c.g, c.b});
  std::vector<std::uint8_t> trans(r.paletteAlpha);

  WriteJob job;
  job.raster = &r;
  job.rows = rows.data();
  if (r.colorType == kPngPalette) {
    // Indices past the palette read black: black entries up to the highest index used, so that
    // the file is valid and reloads to the same pixels.
    const std::size_t used = static_cast<std::size_t>(MaxPaletteIndex(r)) + 1;
    if (palette.size() < used) palette.resize(used, png_color{0, 0, 0});
    job.palette = palette.data();
    job.paletteCount = static_cast<int>(std::min<std::size_t>(palette.size(), 1u << r.bitDepth));
    if (!trans.empty()) {
      job.hasTrns = true;
      job.trans = trans.data();
      job.transCount = static_cast<int>(std::min<std::size_t>(trans.size(), job.paletteCount));
    }
  } else if (r.hasTransColor && !r.HasAlphaChannel()) {
    job.hasTrns = true;
    job.transColor.red = r.transRed;
    job.transColor.green = r.transGreen;
    job.transColor.blue = r.transBlue;
    job.transColor.gray = r.transRed;
  }

  std::vector<std::uint8_t> out;
  Io io;
  io.out = &out;
  WriteStruct s(&io);
  if (!s.png || !s.info) throw std::bad_alloc();
  png_set_write_fn(s.png, &io, OnWrite, OnFlush);
  if (!WriteAll(s.png, s.info, &job)) RaiseInvalidImage(kKind, io.message);
  return out;
}

}  // namespace pl::impl
