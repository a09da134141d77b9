#pragma once
// What the common-control stand-ins share: their per-window state and their class registration.

#include <map>
#include <memory>

#include "platform/gfx/Gdi.h"
#include "platform/win/Messages.h"
#include "platform/win/Window.h"

namespace pl {

void RegisterHeaderClass();
void RegisterListViewClass();
void RegisterTreeViewClass();
void RegisterTabControlClass();

// Sent by the header to its owner when its height changes (the filter bar comes or goes).
constexpr UINT kHeaderLayoutChanged = WM_USER + 0x0B01;

// Registers a stand-in class (double clicks on) with its native procedure.
inline void RegisterStandInClass(const char* Name, TWndProcFunc Proc) {
  WNDCLASS wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = MakeWndProc(Proc);
  wc.lpszClassName = Name;
  RegisterClass(wc);
}

// The per-window state T of a stand-in class: made at WM_NCCREATE, dropped after WM_NCDESTROY.
// UI thread only.
template <class T>
class TStandInStates {
 public:
  static T* Find(HWND h) {
    auto it = Map().find(h);
    return it == Map().end() ? nullptr : it->second.get();
  }
  // The state for a message to h; WM_NCCREATE makes it.
  static T* ForMessage(HWND h, UINT msg) {
    if (msg == WM_NCCREATE) Map()[h] = std::make_unique<T>();
    return Find(h);
  }
  // WM_NCDESTROY: the default handling, then the state is dropped.
  static LRESULT Destroy(HWND h, WPARAM wParam, LPARAM lParam) {
    const LRESULT r = DefWindowProc(h, WM_NCDESTROY, wParam, lParam);
    Map().erase(h);
    return r;
  }

 private:
  static std::map<HWND, std::unique_ptr<T>>& Map() {
    static std::map<HWND, std::unique_ptr<T>> states;
    return states;
  }
};

// The DC a stand-in paints into: WM_PAINT's wParam when the framework hands one over (the whole
// client is then to be painted, and the DC's state is given back as it came), else BeginPaint's.
class TPaintDC {
 public:
  TPaintDC(HWND h, WPARAM wParam) : wnd_(h), given_(static_cast<std::uint64_t>(wParam)) {
    if (given_) {
      dc_ = given_;
      saved_ = SaveDC(dc_);
      GetClientRect(h, &ps_.rcPaint);
    } else {
      dc_ = BeginPaint(h, &ps_);
    }
  }
  ~TPaintDC() {
    if (given_) RestoreDC(dc_, saved_);
    else EndPaint(wnd_, &ps_);
  }
  TPaintDC(const TPaintDC&) = delete;
  TPaintDC& operator=(const TPaintDC&) = delete;
  HDC Dc() const { return dc_; }
  PAINTSTRUCT& Ps() { return ps_; }

 private:
  HWND wnd_;
  HDC given_;
  HDC dc_;
  PAINTSTRUCT ps_;
  int saved_ = 0;
};

}  // namespace pl
