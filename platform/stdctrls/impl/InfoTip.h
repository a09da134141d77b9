#pragma once
// The info tip of the list and tree views: once the pointer rests on an item (WM_MOUSEHOVER after
// the view's hover time), the view asks its parent for the text (LVN_GETINFOTIP, TVN_GETINFOTIP)
// and a hint window shows it below the pointer. Moving onto another item, leaving the view,
// clicks, keys, scrolling and the view's end hide it. Owned by the view's state; UI thread.

#include <cstdint>
#include <functional>

#include "platform/core/String.h"
#include "platform/win/Window.h"

namespace pl {
class THintWindow;
}

namespace pl::impl {

class TInfoTip {
 public:
  // The item under a client point (0: none) and the tip text for an item ("" shows nothing).
  using TKeyAt = std::function<std::uintptr_t(POINT)>;
  using TAsk = std::function<String(std::uintptr_t)>;

  TInfoTip() = default;
  ~TInfoTip();
  TInfoTip(const TInfoTip&) = delete;
  TInfoTip& operator=(const TInfoTip&) = delete;

  // Sees every message of a view whose style asks for info tips, before the view handles it.
  void Message(HWND h, UINT msg, LPARAM lParam, DWORD hoverTime, const TKeyAt& keyAt, const TAsk& ask);
  void Hide();

 private:
  std::uintptr_t key_ = 0;
  bool shown_ = false;
  THintWindow* window_ = nullptr;  // owned
};

}  // namespace pl::impl
