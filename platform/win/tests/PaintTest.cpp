// Painting into backing images, the update region, regions and layered windows.
#include <gtest/gtest.h>

#include "platform/win/tests/PaintingFixture.h"

using namespace pl;

namespace {

using painttest::Painting;
using painttest::kFace;
using painttest::kRed;

TEST_F(Painting, IdlePaintErasesWithTheClassBrushThenPaints) {
  HWND h = Create(WS_POPUP);
  ShowWindow(h, SW_SHOWNA);
  EXPECT_TRUE(NeedsPaint(h));
  PaintPendingWindows();
  EXPECT_EQ(log, (std::vector<UINT>{WM_NCPAINT, WM_PAINT, WM_ERASEBKGND}));
  EXPECT_FALSE(NeedsPaint(h));
  EXPECT_EQ(testkit::GrabPixel(h, 30, 20), kFace);

  // A partial invalidation paints only there.
  log.clear();
  paintRed = true;
  RECT part{5, 6, 15, 16};
  InvalidateRect(h, &part, FALSE);
  RECT box;
  EXPECT_TRUE(GetUpdateRect(h, &box, FALSE));
  EXPECT_EQ(box, part);
  UpdateWindow(h);
  EXPECT_EQ(log, std::vector<UINT>{WM_PAINT});
  EXPECT_EQ(area, part);
  EXPECT_EQ(testkit::GrabPixel(h, 5, 6), kRed);
  EXPECT_EQ(testkit::GrabPixel(h, 14, 15), kRed);
  EXPECT_EQ(testkit::GrabPixel(h, 15, 16), kFace);
  EXPECT_FALSE(GetUpdateRect(h, &box, FALSE));
}

TEST_F(Painting, HiddenOrValidatedWindowsAreNotPainted) {
  HWND h = Create(WS_POPUP);
  InvalidateRect(h, nullptr, TRUE);
  EXPECT_FALSE(NeedsPaint(h));  // hidden
  ShowWindow(h, SW_SHOWNA);
  PaintPendingWindows();
  log.clear();
  InvalidateRect(h, nullptr, TRUE);
  ValidateRect(h, nullptr);
  PaintPendingWindows();
  EXPECT_TRUE(log.empty());
  // WM_SETREDRAW off holds paints back.
  SendMessage(h, WM_SETREDRAW, FALSE);
  InvalidateRect(h, nullptr, TRUE);
  EXPECT_FALSE(NeedsPaint(h));
  SendMessage(h, WM_SETREDRAW, TRUE);
  EXPECT_TRUE(NeedsPaint(h));
}

TEST_F(Painting, DrawingOutsidePaintShowsAtOnce) {
  HWND h = Create(WS_POPUP | WS_BORDER);
  ShowWindow(h, SW_SHOWNA);
  PaintPendingWindows();
  HDC dc = GetWindowDC(h);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  RECT corner{0, 0, 2, 2};
  FillRect(dc, &corner, red);
  DeleteObject(red);
  ReleaseDC(h, dc);
  EXPECT_EQ(testkit::GrabPixel(h, 0, 0), kRed);
  EXPECT_EQ(testkit::GrabPixel(h, 1, 1), kRed);
  EXPECT_EQ(ReleaseDC(h, dc), 0);  // already released
}

TEST_F(Painting, RedrawWindowUpdateNowPaintsChildrenToo) {
  HWND top = Create(WS_POPUP);
  HWND child = CreateWindowEx(0, "PaintingTest", "", WS_CHILD | WS_VISIBLE, 5, 5, 20, 20, top, 1,
                              nullptr);
  ShowWindow(top, SW_SHOWNA);
  PaintPendingWindows();
  log.clear();
  RedrawWindow(top, nullptr, {}, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  EXPECT_EQ(log, (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND, WM_PAINT, WM_ERASEBKGND}));
  EXPECT_FALSE(NeedsPaint(top));
  EXPECT_FALSE(NeedsPaint(child));
}

// A resized window shows its old pixels top-left and black beyond them until it paints again,
// whether a DC held open on the old image keeps that image or not, and however many sizes it
// went through meanwhile.
TEST_F(Painting, ResizingKeepsTheOldPixelsTopLeft) {
  paintRed = true;
  HWND h = Create(WS_POPUP);
  ShowWindow(h, SW_SHOWNA);
  PaintPendingWindows();
  const UINT keep = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
  ASSERT_TRUE(SetWindowPos(h, {}, 0, 0, 30, 20, keep));
  EXPECT_EQ(testkit::GrabPixel(h, 29, 19), kRed);
  HDC held = GetDC(h);
  ASSERT_TRUE(SetWindowPos(h, {}, 0, 0, 80, 50, keep));
  EXPECT_EQ(testkit::GrabPixel(h, 29, 19), kRed);
  EXPECT_EQ(testkit::GrabPixel(h, 30, 19), 0);
  EXPECT_EQ(testkit::GrabPixel(h, 79, 49), 0);
  EXPECT_EQ(ReleaseDC(h, held), 1);
  ASSERT_TRUE(SetWindowPos(h, {}, 0, 0, 40, 25, keep));
  EXPECT_EQ(testkit::GrabPixel(h, 0, 0), kRed);
  EXPECT_EQ(testkit::GrabPixel(h, 29, 19), kRed);
  EXPECT_EQ(testkit::GrabPixel(h, 39, 24), 0);
  PaintPendingWindows();
  EXPECT_EQ(testkit::GrabPixel(h, 39, 24), kRed);
  // Sizes the image never took between two looks at it: only what every one of them kept stands.
  ASSERT_TRUE(SetWindowPos(h, {}, 0, 0, 10, 30, keep));
  ASSERT_TRUE(SetWindowPos(h, {}, 0, 0, 50, 8, keep));
  ASSERT_TRUE(SetWindowPos(h, {}, 0, 0, 40, 25, keep));
  EXPECT_EQ(testkit::GrabPixel(h, 9, 7), kRed);
  EXPECT_EQ(testkit::GrabPixel(h, 10, 7), 0);
  EXPECT_EQ(testkit::GrabPixel(h, 9, 8), 0);
  EXPECT_EQ(testkit::GrabPixel(h, 39, 24), 0);
}

// A window that grows in its own paint (a list whose scroll bar went) is painted again where it
// grew instead of showing black there; one that only invalidates itself in its paint is not asked
// again (it would be asked forever).
TEST_F(Painting, AreaExposedWhilePaintingIsPaintedToo) {
  paintRed = true;
  HWND h = Create(WS_POPUP);
  ShowWindow(h, SW_SHOWNA);
  PaintPendingWindows();
  const UINT keep = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
  afterPaint = [&](HWND w) {
    afterPaint = nullptr;
    SetWindowPos(w, {}, 0, 0, 60, 70, keep);
  };
  InvalidateRect(h, nullptr, FALSE);
  PaintPendingWindows();
  EXPECT_EQ(testkit::GrabPixel(h, 59, 69), kRed);
  EXPECT_EQ(testkit::GrabPixel(h, 59, 39), kRed);
  EXPECT_FALSE(NeedsPaint(h));

  afterPaint = [](HWND w) { InvalidateRect(w, nullptr, FALSE); };
  painted.clear();
  InvalidateRect(h, nullptr, FALSE);
  PaintPendingWindows();
  EXPECT_EQ(painted.size(), 1u);
  EXPECT_FALSE(NeedsPaint(h));
}

TEST_F(Painting, WindowRegionIsOwnedAndCopiedBack) {
  HWND h = Create(WS_POPUP);
  HRGN none = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetWindowRgn(h, none), 0);
  ASSERT_EQ(SetWindowRgn(h, CreateEllipticRgn(0, 0, 60, 40), TRUE), 1);
  EXPECT_EQ(GetWindowRgn(h, none), COMPLEXREGION);
  EXPECT_TRUE(PtInRegion(none, 30, 20));
  EXPECT_FALSE(PtInRegion(none, 0, 0));
  SetWindowRgn(h, {}, FALSE);
  EXPECT_EQ(GetWindowRgn(h, none), 0);
  DeleteObject(none);
}

TEST_F(Painting, LayeredWindows) {
  HWND plain = Create(WS_POPUP);
  EXPECT_FALSE(SetLayeredWindowAttributes(plain, 0, 128, LWA_ALPHA));
  HWND faded = Create(WS_POPUP, WS_EX_LAYERED);
  ASSERT_TRUE(SetLayeredWindowAttributes(faded, 0, 128, LWA_ALPHA));
  BYTE alpha = 0;
  DWORD flags = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(faded, nullptr, &alpha, &flags));
  EXPECT_EQ(alpha, 128);
  EXPECT_EQ(flags, LWA_ALPHA);

  // Per-pixel: a premultiplied source times the constant alpha is the picture.
  HWND layered = Create(WS_POPUP | WS_VISIBLE, WS_EX_LAYERED | WS_EX_NOACTIVATE);
  PaintPendingWindows();
  HDC mem = CreateCompatibleDC({});
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = 4;
  bi.bmiHeader.biHeight = -2;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(mem, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_TRUE(dib);
  auto* px = static_cast<std::uint32_t*>(bits);
  for (int i = 0; i < 8; ++i) px[i] = 0x80800000;  // half-transparent red, premultiplied
  px[0] = 0xFF00FF00;                              // opaque green
  HGDIOBJ old = SelectObject(mem, dib);
  POINT at{100, 200}, zero{0, 0};
  SIZE size{4, 2};
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  log.clear();
  ASSERT_TRUE(UpdateLayeredWindow(layered, {}, &at, &size, mem, &zero, 0, &blend, ULW_ALPHA));
  RECT r;
  GetWindowRect(layered, &r);
  EXPECT_EQ(r, Bounds(100, 200, 4, 2));
  auto grab = testkit::Grab(layered);
  ASSERT_TRUE(grab);
  auto* row = static_cast<const std::uint32_t*>(grab->ScanLine(0));
  EXPECT_EQ(row[0], 0xFF00FF00u);
  EXPECT_EQ(row[1], 0x80800000u);
  blend.SourceConstantAlpha = 128;
  ASSERT_TRUE(UpdateLayeredWindow(layered, {}, nullptr, nullptr, mem, &zero, 0, &blend, ULW_ALPHA));
  grab = testkit::Grab(layered);
  row = static_cast<const std::uint32_t*>(grab->ScanLine(0));
  EXPECT_EQ(row[0], 0x80008000u);  // 255·128/255 = 128
  EXPECT_EQ(row[1], 0x40400000u);  // 128·128/255 = 64.25 → 64
  PaintPendingWindows();
  EXPECT_TRUE(log.empty());  // no WM_PAINT for per-pixel windows
  EXPECT_FALSE(SetLayeredWindowAttributes(layered, 0, 1, LWA_ALPHA));
  SelectObject(mem, old);
  DeleteObject(dib);
  DeleteDC(mem);
}

}  // namespace
