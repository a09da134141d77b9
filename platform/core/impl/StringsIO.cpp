// Loading and saving TStrings as text files.

#include <string_view>

#include "platform/core/Lists.h"
#include "platform/core/Streams.h"
#include "platform/core/String.h"

namespace pl {

namespace {

bool IsValidUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const Utf8CodePoint cp = DecodeUtf8(s, i);
    if (!cp.valid) return false;
    i += cp.size;
  }
  return true;
}

// UTF-16 code units from bytes; an odd last byte becomes U+FFFD.
String DecodeUtf16(std::string_view bytes, bool bigEndian) {
  std::u16string units;
  units.reserve(bytes.size() / 2 + 1);
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto b0 = static_cast<unsigned char>(bytes[i]), b1 = static_cast<unsigned char>(bytes[i + 1]);
    units += static_cast<char16_t>(bigEndian ? (b0 << 8 | b1) : (b1 << 8 | b0));
  }
  if (bytes.size() % 2) units += static_cast<char16_t>(kReplacementChar);
  return Utf16ToUtf8(units);
}

String DecodeText(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return String(bytes.substr(3));
  if (bytes.substr(0, 2) == "\xFF\xFE") return DecodeUtf16(bytes.substr(2), false);
  if (bytes.substr(0, 2) == "\xFE\xFF") return DecodeUtf16(bytes.substr(2), true);
  if (IsValidUtf8(bytes)) return String(bytes);
  // Latin-1: every byte is the code point of the same value.
  std::u16string units;
  units.reserve(bytes.size());
  for (char c : bytes) units += static_cast<char16_t>(static_cast<unsigned char>(c));
  return Utf16ToUtf8(units);
}

}  // namespace

void TStrings::LoadFromFile(const String& FileName) {
  TFileStream stream(FileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(stream);
}

void TStrings::LoadFromStream(TStream& Stream) {
  const int64_t size = Stream.Size() - Stream.Position();
  String bytes(static_cast<size_t>(size > 0 ? size : 0), '\0');
  Stream.ReadBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  SetText(DecodeText(bytes));
}

void TStrings::SaveToFile(const String& FileName, TEncoding Encoding) const {
  TFileStream stream(FileName, fmCreate);
  SaveToStream(stream, Encoding);
}

void TStrings::SaveToStream(TStream& Stream, TEncoding Encoding) const {
  const String text = Text();
  if (Encoding == TEncoding::UTF8) {
    Stream.WriteBuffer(text.data(), static_cast<int64_t>(text.size()));
    return;
  }
  const std::u16string units = Utf8ToUtf16(text);
  String bytes = "\xFF\xFE";
  bytes.reserve(2 + units.size() * 2);
  for (char16_t u : units) {
    bytes += static_cast<char>(u & 0xFF);
    bytes += static_cast<char>(u >> 8);
  }
  Stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
}

}  // namespace pl
