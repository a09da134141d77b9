// TbsBitmap's stream form and the PCX reader.

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "skin/core/bsEffects.h"

using namespace pl;

namespace skin {

namespace {

constexpr std::int64_t kMaxSide = 0x7FFF;
constexpr std::int64_t kMaxBytes = std::int64_t{256} << 20;

std::int32_t ReadInt32(TStream& Stream) {
  unsigned char b[4];
  Stream.ReadBuffer(b, 4);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
                                   (static_cast<std::uint32_t>(b[2]) << 16) |
                                   (static_cast<std::uint32_t>(b[3]) << 24));
}

void WriteInt32(TStream& Stream, std::int32_t Value) {
  const auto v = static_cast<std::uint32_t>(Value);
  const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                              static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
  Stream.WriteBuffer(b, 4);
}

std::int64_t Remaining(TStream& Stream) { return Stream.Size() - Stream.Position(); }

[[noreturn]] void ReadFailure() { throw EReadError(texts::kReadError); }
[[noreturn]] void InvalidPcx() { throw EInvalidGraphic(texts::kInvalidGraphic); }

unsigned Word16(const unsigned char* p) { return p[0] | (static_cast<unsigned>(p[1]) << 8); }

// The 16 colours of version-3 images.
constexpr std::array<COLORREF, 16> kPcxPalette16 = {
    RGB(0, 0, 0),     RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
    RGB(0, 0, 128),   RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192),
    RGB(128, 128, 128), RGB(255, 0, 0), RGB(0, 255, 0),   RGB(255, 255, 0),
    RGB(0, 0, 255),   RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255)};

}  // namespace

void WriteStreamString(TStream& Stream, const String& S) {
  const std::u16string text = Utf8ToUtf16(S);
  WriteInt32(Stream, static_cast<std::int32_t>(text.size()));
  std::string bytes;
  bytes.reserve(text.size() * 2);
  for (char16_t c : text) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  if (!bytes.empty()) Stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

String ReadStreamString(TStream& Stream) {
  const std::int32_t n = ReadInt32(Stream);
  if (n < 0 || std::int64_t{n} * 2 > Remaining(Stream)) ReadFailure();
  std::string bytes(static_cast<std::size_t>(n) * 2, '\0');
  if (n > 0) Stream.ReadBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
  std::u16string text(static_cast<std::size_t>(n), u'\0');
  for (std::size_t i = 0; i < text.size(); ++i)
    text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                    (static_cast<unsigned>(static_cast<unsigned char>(bytes[2 * i + 1])) << 8));
  return Utf16ToUtf8(text);
}

void TbsBitmap::SaveToStream(TStream& Stream) {
  WriteStreamString(Stream, FName);
  WriteInt32(Stream, FWidth);
  WriteInt32(Stream, FHeight);
  if (!Empty()) Stream.WriteBuffer(Bits(), std::int64_t{FWidth} * FHeight * 4);
}

void TbsBitmap::LoadFromStream(TStream& Stream) {
  // The whole record is checked before anything changes.
  const String name = ReadStreamString(Stream);
  const std::int32_t storedWidth = ReadInt32(Stream);
  const std::int32_t storedHeight = ReadInt32(Stream);
  const std::int64_t w = storedWidth < 0 ? -std::int64_t{storedWidth} : storedWidth;
  const std::int64_t h = storedHeight < 0 ? -std::int64_t{storedHeight} : storedHeight;
  if (w > kMaxSide || h > kMaxSide) ReadFailure();
  const std::int64_t bytes = w * h * 4;
  if (bytes > kMaxBytes || bytes > Remaining(Stream)) ReadFailure();
  FName = name;
  SetSize(static_cast<int>(w), static_cast<int>(h));
  if (FWidth != w || FHeight != h) return;
  Stream.ReadBuffer(Bits(), bytes);
  if (storedHeight <= 0) FlipVert();
}

void TbsBitmap::LoadFromPcxStream(TStream& Stream) {
  unsigned char header[128];
  const std::int64_t start = Stream.Position();
  const std::int64_t got = Stream.Read(header, 1);
  if (got != 1 || (header[0] != 10 && header[0] != 205)) {
    Stream.SetPosition(start);
    return;
  }
  if (Stream.Read(header + 1, 127) != 127) InvalidPcx();
  const std::int64_t width = std::int64_t{Word16(header + 8)} - Word16(header + 4) + 1;
  const std::int64_t height = std::int64_t{Word16(header + 10)} - Word16(header + 6) + 1;
  const std::int64_t rowLength = std::int64_t{header[65]} * Word16(header + 66);
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || rowLength < width ||
      rowLength * height > kMaxBytes)
    InvalidPcx();

  std::vector<COLORREF> palette;
  const std::int64_t dataStart = Stream.Position();
  const std::int64_t size = Stream.Size();
  if (header[1] == 3) {
    palette.assign(kPcxPalette16.begin(), kPcxPalette16.end());
  } else {
    if (size - 769 < dataStart) InvalidPcx();
    unsigned char rgb[768];
    Stream.SetPosition(size - 768);
    Stream.ReadBuffer(rgb, sizeof rgb);
    Stream.SetPosition(dataStart);
    palette.resize(256);
    for (int i = 0; i < 256; ++i) palette[i] = RGB(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
  }

  const std::int64_t wanted = rowLength * height;
  std::vector<unsigned char> data(static_cast<std::size_t>(size - dataStart));
  if (!data.empty()) Stream.ReadBuffer(data.data(), static_cast<std::int64_t>(data.size()));
  std::vector<unsigned char> rows;
  if (header[2] == 1) {
    rows.reserve(static_cast<std::size_t>(wanted));
    std::size_t i = 0;
    while (static_cast<std::int64_t>(rows.size()) < wanted) {
      if (i >= data.size()) InvalidPcx();
      const unsigned char b = data[i++];
      if (b < 192) {
        rows.push_back(b);
        continue;
      }
      if (i >= data.size()) InvalidPcx();
      const std::int64_t count = std::min<std::int64_t>(b & 0x3F, wanted - static_cast<std::int64_t>(rows.size()));
      rows.insert(rows.end(), static_cast<std::size_t>(count), data[i++]);
    }
  } else {
    if (static_cast<std::int64_t>(data.size()) < wanted) InvalidPcx();
    rows.assign(data.begin(), data.begin() + wanted);
  }

  TBitmap bitmap;
  bitmap.SetPixelFormat(pf8bit);
  bitmap.SetSize(static_cast<int>(width), static_cast<int>(height));
  bitmap.SetColorTable(palette);
  for (int y = 0; y < height; ++y)
    std::memcpy(bitmap.ScanLine(y), rows.data() + y * rowLength, static_cast<std::size_t>(width));
  Assign(&bitmap);
}

}  // namespace skin
