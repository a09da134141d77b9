// giflib over byte buffers. giflib reports failures through return codes, so no jumps are
// involved; every size is checked before anything is allocated for it.

#include "platform/gfx/impl/GifCodec.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <string>

namespace pl::impl {
namespace {

constexpr const char* kKind = "GIF";

struct Source {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t pos;
};

int OnRead(GifFileType* gif, GifByteType* out, int count) {
  Source* s = static_cast<Source*>(gif->UserData);
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::max(count, 0)), s->size - s->pos);
  std::memcpy(out, s->data + s->pos, n);
  s->pos += n;
  return static_cast<int>(n);
}

int OnWrite(GifFileType* gif, const GifByteType* data, int count) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
  return count > 0 && AppendNoThrow(*out, data, static_cast<std::size_t>(count)) ? count : 0;
}

std::string Reason(int error) {
  // Reads fail only where the data ends.
  if (error == D_GIF_ERR_READ_FAILED) return "the file is truncated";
  const char* text = GifErrorString(error);
  return text ? text : "error " + std::to_string(error);
}

struct Decoder {
  GifFileType* gif = nullptr;
  ~Decoder() {
    if (gif) DGifCloseFile(gif, nullptr);
  }
  [[noreturn]] void Fail() const { RaiseInvalidImage(kKind, Reason(gif->Error)); }
};

// Reads the raster of the image whose descriptor was just read into `frame`.
void ReadFrame(Decoder& d, GifFrame& frame, std::uint64_t& budget) {
  const GifImageDesc& desc = d.gif->Image;
  if (!ImageSizeAllowed(static_cast<std::uint64_t>(std::max(desc.Width, 0)),
                        static_cast<std::uint64_t>(std::max(desc.Height, 0)), 4) ||
      std::uint64_t(desc.Width) * desc.Height * 4 > budget)
    RaiseInvalidImage(kKind, "the frame size " + std::to_string(desc.Width) + "x" +
                                 std::to_string(desc.Height) + " is out of range");
  budget -= std::uint64_t(desc.Width) * desc.Height * 4;
  frame.left = desc.Left;
  frame.top = desc.Top;
  const int w = desc.Width, h = desc.Height;
  std::vector<GifPixelType> indices(static_cast<std::size_t>(w) * h);
  auto readRow = [&](int y) {
    if (DGifGetLine(d.gif, indices.data() + static_cast<std::size_t>(y) * w, w) == GIF_ERROR) d.Fail();
  };
  if (desc.Interlace) {
    static constexpr int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
      for (int y = kStart[pass]; y < h; y += kStep[pass]) readRow(y);
  } else {
    for (int y = 0; y < h; ++y) readRow(y);
  }
  // Indices beyond the colour map (or with no map at all) read black.
  const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : d.gif->SColorMap;
  const int mapSize = map ? map->ColorCount : 0;
  frame.image.width = w;
  frame.image.height = h;
  frame.image.pixels.assign(frame.image.Stride() * h, 0);
  if (frame.transparentIndex >= 0) frame.mask.assign(indices.size(), 0);
  for (std::size_t i = 0; i < indices.size(); ++i) {
    const int index = indices[i];
    if (index < mapSize) {
      const GifColorType& c = map->Colors[index];
      std::uint8_t* p = frame.image.pixels.data() + i * 3;
      p[0] = c.Blue;
      p[1] = c.Green;
      p[2] = c.Red;
    }
    if (index == frame.transparentIndex) frame.mask[i] = 1;
  }
}

// giflib's median cut sorts through a variable of its own, so one quantisation runs at a time.
std::mutex& QuantizeMutex() {
  static std::mutex mutex;
  return mutex;
}

struct Encoder {
  GifFileType* gif = nullptr;
  ColorMapObject* map = nullptr;
  ~Encoder() {
    if (map) GifFreeMapObject(map);
    if (gif) EGifCloseFile(gif, nullptr);
  }
};

}  // namespace

GifFile DecodeGif(const std::uint8_t* data, std::size_t size) {
  if (size < 6 || (std::memcmp(data, GIF87_STAMP, 6) != 0 && std::memcmp(data, GIF89_STAMP, 6) != 0))
    RaiseInvalidImage(kKind, "no GIF signature");
  Source source{data, size, 0};
  Decoder d;
  int error = 0;
  d.gif = DGifOpen(&source, OnRead, &error);
  if (!d.gif) RaiseInvalidImage(kKind, Reason(error));

  GifFile file;
  file.width = d.gif->SWidth;
  file.height = d.gif->SHeight;
  std::uint64_t budget = kMaxImageBytes;
  GifFrame pending;  // takes the graphic control block that precedes an image
  for (;;) {
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(d.gif, &type) == GIF_ERROR) d.Fail();
    if (type == TERMINATE_RECORD_TYPE) break;
    if (type == IMAGE_DESC_RECORD_TYPE) {
      if (DGifGetImageDesc(d.gif) == GIF_ERROR) d.Fail();
      ReadFrame(d, pending, budget);
      file.frames.push_back(std::move(pending));
      pending = GifFrame();
    } else if (type == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* block = nullptr;
      if (DGifGetExtension(d.gif, &code, &block) == GIF_ERROR) d.Fail();
      if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
        GraphicsControlBlock gcb;
        if (DGifExtensionToGCB(block[0], block + 1, &gcb) == GIF_OK) {
          pending.delay = gcb.DelayTime;
          pending.transparentIndex = gcb.TransparentColor;
        }
      }
      while (block) {
        if (DGifGetExtensionNext(d.gif, &block) == GIF_ERROR) d.Fail();
      }
    } else {
      RaiseInvalidImage(kKind, "unknown record");
    }
  }
  if (file.frames.empty()) RaiseInvalidImage(kKind, "no image in the file");
  return file;
}

std::vector<std::uint8_t> EncodeGif(const BgrRaster& image) {
  if (!ImageSizeAllowed(image.width, image.height, 3) || image.width > 65535 ||
      image.pixels.size() < image.Stride() * image.height)
    RaiseInvalidImage(kKind, "nothing to save");
  const std::size_t count = static_cast<std::size_t>(image.width) * image.height;
  std::vector<GifByteType> red(count), green(count), blue(count), indices(count);
  for (std::size_t i = 0; i < count; ++i) {
    blue[i] = image.pixels[i * 3];
    green[i] = image.pixels[i * 3 + 1];
    red[i] = image.pixels[i * 3 + 2];
  }
  GifColorType colours[256] = {};
  int colourCount = 256;
  std::unique_lock<std::mutex> quantizing(QuantizeMutex());
  if (GifQuantizeBuffer(static_cast<unsigned>(image.width), static_cast<unsigned>(image.height),
                        &colourCount, red.data(), green.data(), blue.data(), indices.data(),
                        colours) == GIF_ERROR)
    RaiseInvalidImage(kKind, "the colours could not be reduced");
  quantizing.unlock();
  // The median cut's entries are its 5-bit boxes scaled back (white becomes 248): each entry is
  // made the mean of the pixels it stands for, so an image of few colours keeps them exactly.
  std::vector<std::array<std::uint64_t, 4>> sums(256, {0, 0, 0, 0});
  for (std::size_t i = 0; i < count; ++i) {
    auto& sum = sums[indices[i]];
    sum[0] += red[i];
    sum[1] += green[i];
    sum[2] += blue[i];
    ++sum[3];
  }
  for (int c = 0; c < colourCount; ++c) {
    const auto& sum = sums[static_cast<std::size_t>(c)];
    if (sum[3] == 0) continue;
    const auto mean = [&](std::uint64_t s) { return static_cast<GifByteType>((s + sum[3] / 2) / sum[3]); };
    colours[c] = {mean(sum[0]), mean(sum[1]), mean(sum[2])};
  }

  std::vector<std::uint8_t> out;
  Encoder e;
  int error = 0;
  e.gif = EGifOpen(&out, OnWrite, &error);
  if (!e.gif) RaiseInvalidImage(kKind, Reason(error));
  e.map = GifMakeMapObject(1 << GifBitSize(std::max(colourCount, 2)), colours);
  if (!e.map) RaiseInvalidImage(kKind, Reason(E_GIF_ERR_NOT_ENOUGH_MEM));
  EGifSetGifVersion(e.gif, true);
  if (EGifPutScreenDesc(e.gif, image.width, image.height, e.map->BitsPerPixel, 0, e.map) == GIF_ERROR ||
      EGifPutImageDesc(e.gif, 0, 0, image.width, image.height, false, nullptr) == GIF_ERROR)
    RaiseInvalidImage(kKind, Reason(e.gif->Error));
  for (int y = 0; y < image.height; ++y) {
    if (EGifPutLine(e.gif, indices.data() + static_cast<std::size_t>(y) * image.width, image.width) == GIF_ERROR)
      RaiseInvalidImage(kKind, Reason(e.gif->Error));
  }
  int closeError = 0;
  const int closed = EGifCloseFile(e.gif, &closeError);
  e.gif = nullptr;  // closed (and freed) whatever the result
  if (closed == GIF_ERROR) RaiseInvalidImage(kKind, Reason(closeError));
  return out;
}

}  // namespace pl::impl
