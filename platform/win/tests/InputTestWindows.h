#pragma once
// Windows for the loop, timer and input tests: one class whose procedure asks a per-window hook
// first and falls back to DefWindowProc, plus a fixture that forgets the hooks after each test.

#include <functional>
#include <map>
#include <optional>

#include "platform/testkit/Testkit.h"
#include "platform/win/Window.h"

namespace inputtest {

using namespace pl;

// Answers a message (a value) or lets the default procedure have it (nullopt).
using Hook = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

inline std::map<HWND, Hook>& Hooks() {
  static std::map<HWND, Hook> hooks;
  return hooks;
}

inline LRESULT HookedProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  const auto it = Hooks().find(h);
  if (it != Hooks().end() && it->second) {
    const Hook hook = it->second;
    if (const std::optional<LRESULT> r = hook(h, msg, wp, lp)) return *r;
  }
  return DefWindowProc(h, msg, wp, lp);
}

// "InputTestWnd" (CS_DBLCLKS, arrow cursor) and "InputTestPlain" (no double clicks, no cursor).
inline void RegisterClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  const WNDPROC proc = MakeWndProc(&HookedProc);
  WNDCLASS wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = proc;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = "InputTestWnd";
  RegisterClass(wc);
  wc.style = 0;
  wc.hCursor = nullptr;
  wc.lpszClassName = "InputTestPlain";
  RegisterClass(wc);
}

inline HWND MakeTop(RECT r, DWORD style = WS_POPUP | WS_VISIBLE, DWORD exStyle = 0,
                    const char* cls = "InputTestWnd") {
  RegisterClasses();
  return CreateWindowEx(exStyle, cls, "", style, r.Left, r.Top, r.Width(), r.Height(), nullptr, 0,
                        nullptr);
}

inline HWND MakeChild(HWND parent, RECT r, DWORD style = WS_CHILD | WS_VISIBLE, DWORD exStyle = 0,
                      const char* cls = "InputTestWnd") {
  RegisterClasses();
  return CreateWindowEx(exStyle, cls, "", style, r.Left, r.Top, r.Width(), r.Height(), parent, 0,
                        nullptr);
}

inline void SetHook(HWND h, Hook hook) { Hooks()[h] = std::move(hook); }

// A hook answering one message with a fixed value.
inline Hook Answer(UINT message, LRESULT value) {
  return [message, value](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (msg == message) return value;
    return std::nullopt;
  };
}

class Fixture : public testkit::WindowTest {
 protected:
  void TearDown() override {
    testkit::WindowTest::TearDown();
    Hooks().clear();
  }
};

}  // namespace inputtest
