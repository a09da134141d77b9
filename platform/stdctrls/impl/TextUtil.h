#pragma once
// Shared helpers of the stand-ins: UTF-8/UTF-32 conversion, parent notifications, the per-window
// data pointer kept in a window property. UI thread only.

#include <string>
#include <string_view>

#include "platform/core/String.h"
#include "platform/win/Window.h"

namespace pl::impl {

std::u32string ToU32(std::string_view s);
String FromU32(std::u32string_view s);

// WM_COMMAND(MAKEWPARAM(id, code), hwnd) to the parent.
void NotifyParent(HWND hwnd, WORD code);

template <class T>
T* WindowData(HWND hwnd, const char* name) {
  return reinterpret_cast<T*>(GetProp(hwnd, name));
}

}  // namespace pl::impl
