#include "platform/stdctrls/impl/TextUtil.h"

#include "platform/sys/Clock.h"

namespace pl::impl {

std::u32string ToU32(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const Utf8CodePoint cp = DecodeUtf8(s, i);
    out.push_back(cp.value);
    i += cp.size ? cp.size : 1;
  }
  return out;
}

String FromU32(std::u32string_view s) {
  String out;
  out.reserve(s.size());
  for (char32_t c : s) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      if (c >= 0xD800 && c < 0xE000) c = 0xFFFD;
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      if (c > 0x10FFFF) c = 0xFFFD;
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

bool TTypeAhead::Add(char32_t c) {
  if (c < 32 || c == 127) return false;
  const std::uint32_t now = GetTickCount();
  if (now - Time > 1000) Text.clear();
  Time = now;
  Last = FromU32(std::u32string_view(&c, 1));
  Text += Last;
  return true;
}

void NotifyParent(HWND hwnd, WORD code) {
  const HWND parent = GetParent(hwnd);
  if (!parent) return;
  const auto id = static_cast<WORD>(GetWindowLong(hwnd, GWL_ID));
  SendMessage(parent, WM_COMMAND, MAKEWPARAM(id, code), static_cast<LPARAM>(hwnd.Value()));
}

}  // namespace pl::impl
