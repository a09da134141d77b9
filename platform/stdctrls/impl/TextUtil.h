#pragma once
// Shared helpers of the stand-ins: UTF-8/UTF-32 conversion, parent notifications, the per-window
// data pointer kept in a window property. UI thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/String.h"
#include "platform/win/Window.h"

namespace pl::impl {

std::u32string ToU32(std::string_view s);
String FromU32(std::u32string_view s);

// The text a type-ahead search looks for: characters typed within a second of each other make
// one prefix.
struct TTypeAhead {
  String Text;  // typed so far
  String Last;  // the last character typed
  std::uint32_t Time = 0;
  // Adds a typed character; a control character is none (false, nothing changes).
  bool Add(char32_t c);
  // The last character began a new search.
  bool Fresh() const { return Text == Last; }
};

// WM_COMMAND(MAKEWPARAM(id, code), hwnd) to the parent.
void NotifyParent(HWND hwnd, WORD code);

template <class T>
T* WindowData(HWND hwnd, const char* name) {
  return reinterpret_cast<T*>(GetProp(hwnd, name));
}

}  // namespace pl::impl
