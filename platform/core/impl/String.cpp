#include "platform/core/String.h"

#include <algorithm>

namespace pl {
namespace {

constexpr Utf8CodePoint kInvalidByte{kReplacementChar, 1, false};

// Bytes compare unsigned, so that UTF-8 sorts after ASCII.
int UpperByte(char c) { return static_cast<unsigned char>(UpperAscii(c)); }

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Byte offset reached after `n` code points from byte offset `from` (clamped to the end).
std::size_t Advance(std::string_view s, std::size_t from, std::size_t n) {
  while (n > 0 && from < s.size()) {
    from += DecodeUtf8(s, from).size;
    --n;
  }
  return std::min(from, s.size());
}

bool SameBytes(std::string_view a, std::string_view b, bool ignoreCase) {
  if (a.size() != b.size()) return false;
  if (!ignoreCase) return a == b;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  return true;
}

// Byte offset of the first match of `sub` that starts at a code-point boundary at or after
// `from` (itself a boundary) and ends on one, so a match never splits a code point.
std::size_t Find(std::string_view s, std::string_view sub, std::size_t from, bool ignoreCase) {
  if (sub.empty()) return std::string_view::npos;
  for (std::size_t i = from; i + sub.size() <= s.size(); i += DecodeUtf8(s, i).size) {
    if (!SameBytes(s.substr(i, sub.size()), sub, ignoreCase)) continue;
    std::size_t end = i;
    while (end < i + sub.size()) end += DecodeUtf8(s, end).size;
    if (end == i + sub.size()) return i;
  }
  return std::string_view::npos;
}

int PosFrom(std::string_view sub, std::string_view s, std::size_t fromByte) {
  const std::size_t hit = Find(s, sub, fromByte, false);
  if (hit == std::string_view::npos) return 0;
  return static_cast<int>(CodePointCount(s.substr(0, hit))) + 1;
}

void AppendUtf8(String& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

Utf8CodePoint DecodeUtf8(std::string_view s, std::size_t offset) noexcept {
  if (offset >= s.size()) return {};
  const auto lead = static_cast<unsigned char>(s[offset]);
  if (lead < 0x80) return {lead, 1, true};
  std::size_t size;
  char32_t value, minimum;
  if ((lead & 0xE0) == 0xC0) {
    size = 2, value = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    size = 3, value = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    size = 4, value = lead & 0x07, minimum = 0x10000;
  } else {
    return kInvalidByte;
  }
  if (s.size() - offset < size) return kInvalidByte;
  for (std::size_t k = 1; k < size; ++k) {
    const auto b = static_cast<unsigned char>(s[offset + k]);
    if ((b & 0xC0) != 0x80) return kInvalidByte;
    value = (value << 6) | (b & 0x3F);
  }
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
    return kInvalidByte;
  return {value, size, true};
}

std::size_t CodePointCount(std::string_view s) noexcept {
  std::size_t count = 0;
  for (std::size_t i = 0; i < s.size(); i += DecodeUtf8(s, i).size) ++count;
  return count;
}

std::size_t CodePointOffset(std::string_view s, std::size_t index) noexcept {
  return Advance(s, 0, index);
}

int Length(std::string_view s) noexcept { return static_cast<int>(CodePointCount(s)); }

String Copy(std::string_view s, int index, int count) {
  if (count <= 0) return {};
  const std::size_t begin = CodePointOffset(s, static_cast<std::size_t>(std::max(index, 1) - 1));
  return String(s.substr(begin, Advance(s, begin, static_cast<std::size_t>(count)) - begin));
}

int Pos(std::string_view sub, std::string_view s) noexcept { return PosFrom(sub, s, 0); }

int PosEx(std::string_view sub, std::string_view s, int offset) noexcept {
  if (offset < 1) return 0;
  const std::size_t from = CodePointOffset(s, static_cast<std::size_t>(offset - 1));
  return from < s.size() ? PosFrom(sub, s, from) : 0;
}

void Delete(String& s, int index, int count) {
  if (index < 1 || count <= 0) return;
  const std::size_t begin = CodePointOffset(s, static_cast<std::size_t>(index - 1));
  if (begin >= s.size()) return;
  s.erase(begin, Advance(s, begin, static_cast<std::size_t>(count)) - begin);
}

void Insert(std::string_view sub, String& s, int index) {
  s.insert(CodePointOffset(s, static_cast<std::size_t>(std::max(index, 1) - 1)), sub);
}

String UpperCase(std::string_view s) {
  String out(s);
  for (char& c : out) c = UpperAscii(c);
  return out;
}

String LowerCase(std::string_view s) {
  String out(s);
  for (char& c : out) c = LowerAscii(c);
  return out;
}

int CompareText(std::string_view a, std::string_view b) noexcept {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const int d = UpperByte(a[i]) - UpperByte(b[i]);
    if (d != 0) return d;
  }
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

bool SameText(std::string_view a, std::string_view b) noexcept {
  return SameBytes(a, b, true);
}

int CompareStr(std::string_view a, std::string_view b) noexcept {
  const int c = a.compare(b);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

String TrimLeft(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && IsBlank(s[i])) ++i;
  return String(s.substr(i));
}

String TrimRight(std::string_view s) {
  std::size_t n = s.size();
  while (n > 0 && IsBlank(s[n - 1])) --n;
  return String(s.substr(0, n));
}

String Trim(std::string_view s) { return TrimLeft(TrimRight(s)); }

String StringReplace(std::string_view s, std::string_view oldPattern, std::string_view newPattern,
                     TReplaceFlags flags) {
  String out;
  std::size_t pos = 0, hit;
  while ((hit = Find(s, oldPattern, pos, (flags & rfIgnoreCase) != 0)) != std::string_view::npos) {
    out.append(s.substr(pos, hit - pos)).append(newPattern);
    pos = hit + oldPattern.size();
    if (!(flags & rfReplaceAll)) break;
  }
  return out.append(s.substr(pos));
}

String AnsiQuotedStr(std::string_view s, char quote) {
  String out(1, quote);
  for (char c : s) {
    out += c;
    if (c == quote) out += quote;
  }
  return out += quote;
}

String QuotedStr(std::string_view s) { return AnsiQuotedStr(s, '\''); }

String AnsiDequotedStr(std::string_view s, char quote) {
  if (s.empty() || s[0] != quote) return String(s);
  String out;
  for (std::size_t i = 1; i < s.size(); ++i) {
    if (s[i] != quote) {
      out += s[i];
    } else if (i + 1 < s.size() && s[i + 1] == quote) {
      out += quote;
      ++i;
    } else {
      return out;
    }
  }
  return String(s);
}

std::u16string Utf8ToUtf16(std::string_view s) {
  std::u16string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const Utf8CodePoint cp = DecodeUtf8(s, i);
    i += cp.size;
    if (cp.value < 0x10000) {
      out += static_cast<char16_t>(cp.value);
    } else {
      out += static_cast<char16_t>(0xD800 + ((cp.value - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((cp.value - 0x10000) & 0x3FF));
    }
  }
  return out;
}

String Utf16ToUtf8(std::u16string_view s) {
  String out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    char32_t c = s[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (s[++i] - 0xDC00);
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = kReplacementChar;
    }
    AppendUtf8(out, c);
  }
  return out;
}

}  // namespace pl
