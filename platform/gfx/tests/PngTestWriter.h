#pragma once
// Test helper: writes PNG files without the codec under test (stored deflate blocks, the chunk
// CRCs computed here), so that tests can make every colour type, bit depth and tRNS form.

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace pngtest {

using Bytes = std::string;

inline std::uint32_t Crc(const Bytes& data) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : data) {
    c ^= b;
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return c ^ 0xFFFFFFFFu;
}

inline void Be32(Bytes& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

inline Bytes Chunk(const std::string& type, const Bytes& data) {
  Bytes out;
  Be32(out, static_cast<std::uint32_t>(data.size()));
  const Bytes body = type + data;
  out += body;
  Be32(out, Crc(body));
  return out;
}

inline Bytes Zlib(const Bytes& raw) {
  Bytes out("\x78\x01", 2);
  std::uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  std::size_t pos = 0;
  do {
    const std::size_t n = std::min<std::size_t>(raw.size() - pos, 65535);
    out.push_back(pos + n == raw.size() ? 1 : 0);
    out.push_back(static_cast<char>(n & 0xFF));
    out.push_back(static_cast<char>(n >> 8));
    out.push_back(static_cast<char>(~n & 0xFF));
    out.push_back(static_cast<char>((~n >> 8) & 0xFF));
    out += raw.substr(pos, n);
    pos += n;
  } while (pos < raw.size());
  Be32(out, (b << 16) | a);
  return out;
}

struct PngSpec {
  int width, height, colorType, bitDepth;
  Bytes rows;  // unfiltered rows as the file packs them (the filter byte is added)
  Bytes plte, trns;
};

inline Bytes MakePng(const PngSpec& s) {
  Bytes ihdr;
  Be32(ihdr, s.width);
  Be32(ihdr, s.height);
  ihdr += {static_cast<char>(s.bitDepth), static_cast<char>(s.colorType), 0, 0, 0};
  const int channels[] = {1, 0, 3, 1, 2, 0, 4};
  const std::size_t rowBytes = (static_cast<std::size_t>(s.width) * channels[s.colorType] * s.bitDepth + 7) / 8;
  Bytes raw;
  for (int y = 0; y < s.height; ++y) raw += '\0' + s.rows.substr(y * rowBytes, rowBytes);
  Bytes png("\x89PNG\r\n\x1a\n", 8);
  png += Chunk("IHDR", ihdr);
  if (!s.plte.empty()) png += Chunk("PLTE", s.plte);
  if (!s.trns.empty()) png += Chunk("tRNS", s.trns);
  png += Chunk("IDAT", Zlib(raw));
  png += Chunk("IEND", "");
  return png;
}

inline Bytes B(std::initializer_list<int> v) {
  Bytes out;
  for (int x : v) out.push_back(static_cast<char>(x));
  return out;
}

}  // namespace pngtest
