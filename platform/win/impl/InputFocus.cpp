// Capture, focus and activation.
#include <QGuiApplication>
#include <QWidget>
#include <atomic>

#include "platform/sys/Clock.h"
#include "platform/win/Window.h"
#include "platform/win/impl/InputRouting.h"
#include "platform/win/impl/InputState.h"
#include "platform/win/impl/Loop.h"
#include "platform/win/impl/Wnd.h"

namespace pl {
namespace impl {
namespace {

HWND Live(HWND hwnd) { return PeekWnd(hwnd) ? hwnd : HWND{}; }

// Forgets a window everywhere the router remembers it.
void Forget(HWND hwnd, bool destroyed) {
  InputState& s = State();
  if (!PeekWnd(hwnd)) return;
  if (s.capture && (s.capture == hwnd || IsChild(hwnd, s.capture))) ReleaseCapture();
  if (s.focus && (s.focus == hwnd || IsChild(hwnd, s.focus))) {
    SetFocus(nullptr);
    // A child's focus falls back to its parent while that stays.
    const HWND parent = ParentOf(hwnd);
    const Wnd* p = PeekWnd(parent);
    if (p && !p->destroying && s.active == RootOf(parent)) SetFocus(parent);
  }
  if (s.active == hwnd) {
    s.active = nullptr;
    // The next visible, enabled top-level in z-order takes over.
    for (HWND top : TopLevels()) {
      if (top == hwnd || !IsWindowVisible(top) || !IsWindowEnabled(top)) continue;
      if (GetWindowLong(top, GWL_EXSTYLE) & WS_EX_NOACTIVATE) continue;
      Activate(top, WA_ACTIVE);
      break;
    }
  }
  for (Tracking& t : s.track)
    if (t.hwnd == hwnd) t = Tracking{};
  if (destroyed) {
    s.lastFocus.erase(hwnd);
    for (auto& [top, child] : s.lastFocus)
      if (child == hwnd) child = nullptr;
    if (s.mouseWindow == hwnd) s.mouseWindow = nullptr;
    if (s.mouseTopLevel == hwnd) s.mouseTopLevel = nullptr;
    if (s.lastPress.hwnd == hwnd) s.lastPress = LastPress{};
  }
}

}  // namespace

InputState& State() {
  static InputState state;
  return state;
}

bool Offscreen() { return QGuiApplication::platformName() == QLatin1String("offscreen"); }

QWidget* DisplayFrame(HWND hwnd) { return Offscreen() ? nullptr : FrameWidgetOf(RootOf(hwnd)); }

HWND ParentOf(HWND hwnd) {
  return (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) ? GetParent(hwnd) : HWND{};
}

void InputWindowGone(HWND hwnd, bool destroyed) { Forget(hwnd, destroyed); }

namespace {
std::atomic<std::uint64_t> gSharedCursor{0};  // x in the low, y in the high 32 bits
}  // namespace

void ResetInputState() {
  InputState& s = State();
  s = InputState{};
  s.shape = LoadCursor(nullptr, IDC_ARROW);
  SetVirtualCursor({0, 0});
}

void ReleaseMouseButtonState() {
  InputState& s = State();
  for (WORD vk : {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON, VK_XBUTTON1, VK_XBUTTON2}) s.keys[vk] &= 0x01;
  if (s.capture) ReleaseCapture();
}

void SetVirtualCursor(POINT screen) {
  State().cursor = screen;
  gSharedCursor = static_cast<std::uint32_t>(screen.X) |
                  (std::uint64_t{static_cast<std::uint32_t>(screen.Y)} << 32);
}

POINT VirtualCursorPos() {
  const std::uint64_t v = gSharedCursor;
  return {static_cast<std::int32_t>(v & 0xFFFFFFFF), static_cast<std::int32_t>(v >> 32)};
}

HWND Activate(HWND topLevel, WORD reason) {
  InputState& s = State();
  const HWND old = s.active;
  if (old == topLevel) return old;
  s.active = nullptr;
  if (old && IsWindow(old)) {
    SendMessage(old, WM_NCACTIVATE, FALSE, 0);
    SendMessage(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, IsIconic(old) ? 1 : 0),
                static_cast<LPARAM>(topLevel.Value()));
  }
  if (!topLevel || !IsWindow(topLevel)) {
    if (s.focus) SetFocus(nullptr);
    return old;
  }
  s.active = topLevel;
  // The activated window comes to the top of its band.
  if (TopLevels().empty() || TopLevels().front() != topLevel)
    SetWindowPos(topLevel, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (s.active != topLevel || !IsWindow(topLevel)) return old;
  SendMessage(topLevel, WM_NCACTIVATE, TRUE, 0);
  SendMessage(topLevel, WM_ACTIVATE, MAKEWPARAM(reason, IsIconic(topLevel) ? 1 : 0),
              static_cast<LPARAM>(old.Value()));
  if (s.active != topLevel) return old;  // a handler moved the activation on
  if (QWidget* frame = DisplayFrame(topLevel); frame && !s.followingDisplay) {
    frame->raise();
    frame->activateWindow();
    s.displayRequest = topLevel;
    s.displayRequestTick = GetTickCount64();
  }
  // The focus follows into the new window unless a handler placed it there already.
  if (!s.focus || RootOf(s.focus) != topLevel) {
    HWND target = topLevel;
    const auto it = s.lastFocus.find(topLevel);
    if (it != s.lastFocus.end() && it->second && IsWindow(it->second) &&
        IsChild(topLevel, it->second) && IsWindowEnabled(it->second))
      target = it->second;
    SetFocus(target);
  }
  return old;
}

void DeactivateApp() {
  if (State().active) Activate(nullptr, WA_INACTIVE);
}

}  // namespace impl

using namespace impl;

HWND SetCapture(HWND hwnd) {
  CheckUiThread("SetCapture");
  if (!FindWnd(hwnd)) return nullptr;
  InputState& s = State();
  const HWND old = s.capture;
  if (old == hwnd) return old;
  s.capture = hwnd;
  if (old && IsWindow(old))
    SendMessage(old, WM_CAPTURECHANGED, 0, static_cast<LPARAM>(hwnd.Value()));
  if (QWidget* frame = DisplayFrame(hwnd)) frame->grabMouse();
  return old;
}

BOOL ReleaseCapture() {
  CheckUiThread("ReleaseCapture");
  InputState& s = State();
  const HWND old = s.capture;
  if (!old) return TRUE;
  s.capture = nullptr;
  if (QWidget* frame = DisplayFrame(old)) frame->releaseMouse();
  if (IsWindow(old)) SendMessage(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() {
  CheckUiThread("GetCapture");
  return Live(State().capture);
}

HWND SetFocus(HWND hwnd) {
  CheckUiThread("SetFocus");
  InputState& s = State();
  if (!hwnd) {
    const HWND old = s.focus;
    s.focus = nullptr;
    if (old && IsWindow(old)) SendMessage(old, WM_KILLFOCUS, 0, 0);
    return old;
  }
  if (!FindWnd(hwnd) || !IsWindowEnabled(hwnd)) return nullptr;
  const HWND top = RootOf(hwnd);
  if (s.active != top) {
    Activate(top, WA_ACTIVE);
    if (!IsWindow(hwnd)) return nullptr;
  }
  const HWND old = s.focus;
  if (old == hwnd) return old;
  s.focus = hwnd;
  s.lastFocus[top] = hwnd;
  if (old && IsWindow(old)) SendMessage(old, WM_KILLFOCUS, static_cast<WPARAM>(hwnd.Value()), 0);
  if (s.focus == hwnd && IsWindow(hwnd))
    SendMessage(hwnd, WM_SETFOCUS, static_cast<WPARAM>(old.Value()), 0);
  return old;
}

HWND GetFocus() {
  CheckUiThread("GetFocus");
  return Live(State().focus);
}

HWND SetActiveWindow(HWND hwnd) {
  CheckUiThread("SetActiveWindow");
  if (!FindWnd(hwnd)) return nullptr;
  return Activate(RootOf(hwnd), WA_ACTIVE);
}

HWND GetActiveWindow() {
  CheckUiThread("GetActiveWindow");
  return Live(State().active);
}

BOOL SetForegroundWindow(HWND hwnd) {
  CheckUiThread("SetForegroundWindow");
  if (!FindWnd(hwnd)) return FALSE;
  Activate(RootOf(hwnd), WA_ACTIVE);
  if (QWidget* frame = DisplayFrame(hwnd)) frame->raise();
  return TRUE;
}

HWND GetForegroundWindow() {
  CheckUiThread("GetForegroundWindow");
  return GetActiveWindow();
}

SHORT GetKeyState(int vk) {
  CheckUiThread("GetKeyState");
  if (vk < 0 || vk > 255) return 0;
  const std::uint8_t k = State().keys[static_cast<std::size_t>(vk)];
  return static_cast<SHORT>(((k & 0x80) ? 0x8000 : 0) | (k & 0x01));
}

SHORT GetAsyncKeyState(int vk) {
  CheckUiThread("GetAsyncKeyState");
  if (vk < 0 || vk > 255) return 0;
  return static_cast<SHORT>((State().keys[static_cast<std::size_t>(vk)] & 0x80) ? 0x8000 : 0);
}

}  // namespace pl
