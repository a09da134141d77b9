#include "listview/ListGDIP.h"

#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/core/Exceptions.h"
#include "platform/gfx/ImageCodecs.h"

namespace pl::listview {

namespace {

// The format of a file by its first bytes.
TGPImageFormat Sniff(const std::uint8_t* p, std::size_t n) {
  auto starts = [&](const char* sig, std::size_t len) {
    return n >= len && std::memcmp(p, sig, len) == 0;
  };
  if (starts("\x89PNG\r\n\x1a\n", 8)) return ifPNG;
  if (starts("\xFF\xD8\xFF", 3)) return ifJPEG;
  if (starts("GIF87a", 6) || starts("GIF89a", 6)) return ifGIF;
  if (starts("BM", 2)) return ifBMP;
  if (starts("\0\0\1\0", 4)) return ifIcon;
  return ifUndefined;
}

std::unique_ptr<TGraphic> NewGraphic(TGPImageFormat Format) {
  switch (Format) {
    case ifPNG: return std::make_unique<TPngImage>();
    case ifJPEG: return std::make_unique<TJPEGImage>();
    case ifGIF: return std::make_unique<TGIFImage>();
    case ifBMP: return std::make_unique<TBitmap>();
    case ifIcon: return std::make_unique<TIcon>();
    default: return nullptr;
  }
}

}  // namespace

std::uint32_t ColorToGdipColor(TColor Color) {
  const COLORREF rgb = ColorToRGB(Color);
  return 0xFF000000u | (GetRValue(rgb) << 16) | (GetGValue(rgb) << 8) | GetBValue(rgb);
}

// ---- TGPImage ---------------------------------------------------------------------------------

TGPImage::TGPImage(TStream& Stream, bool) { Load(Stream); }

TGPImage::TGPImage(const String& FileName, bool) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(std::filesystem::path(FileName), ec)) {  // no devices or pipes
    lastResult = loadStatus = FileNotFound;
    return;
  }
  try {
    TFileStream file(FileName, fmOpenRead | fmShareDenyWrite);
    Load(file);
  } catch (const Exception&) {
    lastResult = loadStatus = FileNotFound;
  }
}

TGPImage::~TGPImage() = default;

void TGPImage::Load(TStream& Stream) {
  TMemoryStream data;
  try {
    const int64_t count = Stream.Size() - Stream.Position();
    if (count > 0) data.CopyFrom(Stream, count);  // CopyFrom(0) would read to the end
  } catch (const Exception&) {
    lastResult = loadStatus = GenericError;
    return;
  }
  format = Sniff(static_cast<const std::uint8_t*>(data.Memory()), static_cast<std::size_t>(data.Size()));
  std::unique_ptr<TGraphic> graphic = NewGraphic(format);
  if (!graphic) {
    lastResult = loadStatus = UnknownImageFormat;
    return;
  }
  try {
    data.SetPosition(0);
    graphic->LoadFromStream(data);
  } catch (const Exception&) {
    format = ifUndefined;
    lastResult = loadStatus = InvalidParameter;
    return;
  }
  if (graphic->Empty()) {
    format = ifUndefined;
    lastResult = loadStatus = InvalidParameter;
    return;
  }
  nativeImage = std::move(graphic);
  lastResult = loadStatus = Ok;
}

Status TGPImage::Record(Status s) {
  if (s != Ok) lastResult = s;
  return s;
}

TGPImageFormat TGPImage::GetFormat() {
  if (!nativeImage) {
    Record(InvalidParameter);
    return ifUndefined;
  }
  return format;
}

unsigned TGPImage::GetWidth() {
  if (!nativeImage) {
    Record(InvalidParameter);
    return 0;
  }
  return static_cast<unsigned>(nativeImage->Width());
}

unsigned TGPImage::GetHeight() {
  if (!nativeImage) {
    Record(InvalidParameter);
    return 0;
  }
  return static_cast<unsigned>(nativeImage->Height());
}

Status TGPImage::GetLastStatus() {
  Status s = lastResult;
  lastResult = Ok;
  return s;
}

// ---- TGPGraphics ------------------------------------------------------------------------------

TGPGraphics::TGPGraphics(HDC hdc) {
  if (!hdc) {
    lastResult = InvalidParameter;
    return;
  }
  nativeGraphics = std::make_unique<TCanvas>();
  nativeGraphics->SetHandle(hdc);
}

TGPGraphics::~TGPGraphics() {
  if (nativeGraphics) nativeGraphics->SetHandle(HDC{});
}

Status TGPGraphics::Record(Status s) {
  if (s != Ok) lastResult = s;
  return s;
}

Status TGPGraphics::DrawImageRect(TGPImage* image, int x, int y, int width, int height) {
  if (!nativeGraphics || !image || !image->NativeImage()) return Record(InvalidParameter);
  if (width <= 0 || height <= 0) return Ok;
  try {
    nativeGraphics->StretchDraw(Rect(x, y, x + width, y + height), image->NativeImage());
  } catch (const Exception&) {
    return Record(GenericError);
  }
  return Ok;
}

Status TGPGraphics::GetLastStatus() {
  Status s = lastResult;
  lastResult = Ok;
  return s;
}

}  // namespace pl::listview
