#pragma once
// The painting tests' windows: class "PaintingTest" (button-face brush), registered for each test,
// whose procedure logs the paint messages and the windows painted, and with paintRed fills its
// update region red (recording the paint rectangle in area, then running afterPaint).

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/testkit/Testkit.h"
#include "platform/win/Window.h"

namespace painttest {

using namespace pl;

class Painting : public testkit::WindowTest {
 protected:
  void SetUp() override {
    testkit::WindowTest::SetUp();
    proc_ = MakeWndProc([this](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
      if (m == WM_PAINT || m == WM_ERASEBKGND || m == WM_NCPAINT) log.push_back(m);
      if (m == WM_PAINT) painted.push_back(h);
      if (m == WM_PAINT && paintRed) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        area = ps.rcPaint;
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        RECT all{0, 0, 1000, 1000};
        FillRect(dc, &all, red);  // clipped to the update region
        DeleteObject(red);
        EndPaint(h, &ps);
        if (afterPaint) afterPaint(h);
        return 0;
      }
      return DefWindowProc(h, m, w, l);
    });
    WNDCLASS wc;
    wc.lpfnWndProc = proc_;
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = "PaintingTest";
    RegisterClass(wc);
  }
  void TearDown() override {
    testkit::DestroyAllWindows();
    UnregisterClass("PaintingTest");
    FreeWndProc(proc_);
    testkit::WindowTest::TearDown();
  }
  HWND Create(DWORD style, DWORD exStyle = 0) {
    return CreateWindowEx(exStyle, "PaintingTest", "", style, 10, 10, 60, 40, {}, 0, nullptr);
  }
  // A visible child at the top of its parent's z-order.
  HWND Child(HWND Parent, int X, int Y, int W, int H) {
    HWND c = CreateWindowEx(0, "PaintingTest", "", WS_CHILD | WS_VISIBLE, X, Y, W, H, Parent, 0, nullptr);
    SetWindowPos(c, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return c;
  }

  std::vector<UINT> log;  // WM_PAINT, WM_ERASEBKGND and WM_NCPAINT as they came
  std::vector<HWND> painted;  // the windows WM_PAINT went to
  bool paintRed = false;
  RECT area;
  std::function<void(HWND)> afterPaint;  // with paintRed: runs after each EndPaint

 private:
  WNDPROC proc_;
};

constexpr std::int64_t kFace = 0xD4D0C8, kRed = 0xFF0000;

}  // namespace painttest
