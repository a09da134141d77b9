#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "platform/gfx/Gdi.h"
#include "platform/gfx/tests/GdiTesting.h"

using namespace pl;
using pl::testing::DibCanvas;

namespace {
constexpr std::uint32_t kWhite = 0xFFFFFF;

void FillBlack(HDC dc, RECT r) { FillRect(dc, &r, HBRUSH(GetStockObject(BLACK_BRUSH))); }
}  // namespace

TEST(GdiDc, WindowAndViewportOriginsAreKeptApart) {
  DibCanvas c(20, 20);
  POINT previous{-1, -1};
  ASSERT_TRUE(SetWindowOrgEx(c.Dc(), 5, 5, &previous));
  EXPECT_EQ(previous, (POINT{0, 0}));
  ASSERT_TRUE(SetViewportOrgEx(c.Dc(), 2, 3, nullptr));
  ASSERT_TRUE(OffsetViewportOrgEx(c.Dc(), 1, 1, &previous));
  EXPECT_EQ(previous, (POINT{2, 3}));
  OffsetWindowOrgEx(c.Dc(), -1, 0, nullptr);
  POINT window, viewport;
  GetWindowOrgEx(c.Dc(), &window);
  GetViewportOrgEx(c.Dc(), &viewport);
  EXPECT_EQ(window, (POINT{4, 5}));
  EXPECT_EQ(viewport, (POINT{3, 4}));
  // device = logical − window origin + viewport origin
  POINT p[] = {{10, 10}};
  LPtoDP(c.Dc(), p, 1);
  EXPECT_EQ(p[0], (POINT{9, 9}));
  DPtoLP(c.Dc(), p, 1);
  EXPECT_EQ(p[0], (POINT{10, 10}));
  FillBlack(c.Dc(), {4, 5, 6, 7});
  EXPECT_EQ(c.Extent(kWhite), (RECT{3, 4, 5, 6}));
  RECT box;
  GetClipBox(c.Dc(), &box);
  EXPECT_EQ(box, (RECT{1, 1, 21, 21}));
  // Offsets saturate at the ends of the int range.
  OffsetViewportOrgEx(c.Dc(), 2147483647, 0, nullptr);
  OffsetViewportOrgEx(c.Dc(), 2147483647, 0, nullptr);
  GetViewportOrgEx(c.Dc(), &viewport);
  EXPECT_EQ(viewport, (POINT{2147483647, 4}));
}

TEST(GdiDc, LoMetricMapsTenthsOfAMillimetreUpwards) {
  DibCanvas c(4, 4);
  ASSERT_EQ(SetMapMode(c.Dc(), MM_LOMETRIC), MM_TEXT);
  POINT p[] = {{254, 254}, {0, -127}};
  LPtoDP(c.Dc(), p, 2);
  EXPECT_EQ(p[0], (POINT{96, -96}));
  EXPECT_EQ(p[1], (POINT{0, 48}));
  EXPECT_EQ(SetMapMode(c.Dc(), 8), 0);  // anisotropic and friends are not supported
}

TEST(GdiDc, ClipRectanglesAndRegionsLimitDrawing) {
  DibCanvas c(10, 10);
  EXPECT_EQ(IntersectClipRect(c.Dc(), 2, 2, 8, 8), SIMPLEREGION);
  EXPECT_EQ(ExcludeClipRect(c.Dc(), 4, 4, 6, 6), COMPLEXREGION);
  FillBlack(c.Dc(), {0, 0, 10, 10});
  EXPECT_EQ(c.Extent(kWhite), (RECT{2, 2, 8, 8}));
  EXPECT_EQ(c.Rgb(5, 5), kWhite);
  EXPECT_EQ(c.Count(0), 36 - 4);
  HRGN rgn = CreateRectRgn(0, 0, 1, 1);
  EXPECT_EQ(GetClipRgn(c.Dc(), rgn), 1);
  RECT box;
  EXPECT_EQ(GetRgnBox(rgn, &box), COMPLEXREGION);
  EXPECT_EQ(box, (RECT{2, 2, 8, 8}));
  // The clip is in device coordinates: moving the origins does not move it.
  SetViewportOrgEx(c.Dc(), -2, -2, nullptr);
  GetClipBox(c.Dc(), &box);
  EXPECT_EQ(box, (RECT{4, 4, 10, 10}));
  // SelectClipRgn copies; null removes the clip.
  SetRectRgn(rgn, 0, 0, 1, 1);
  EXPECT_EQ(SelectClipRgn(c.Dc(), rgn), SIMPLEREGION);
  DeleteObject(rgn);
  GetClipBox(c.Dc(), &box);
  EXPECT_EQ(box, (RECT{2, 2, 3, 3}));
  EXPECT_EQ(SelectClipRgn(c.Dc(), HRGN()), SIMPLEREGION);
  HRGN none = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetClipRgn(c.Dc(), none), 0);
  DeleteObject(none);
}

TEST(GdiDc, SaveAndRestoreCoverAllState) {
  DibCanvas c(10, 10);
  HDC dc = c.Dc();
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
  SetTextColor(dc, RGB(1, 1, 1));
  ASSERT_EQ(SaveDC(dc), 1);
  SelectObject(dc, pen);
  SetTextColor(dc, RGB(2, 2, 2));
  SetBkMode(dc, TRANSPARENT);
  SetROP2(dc, R2_NOT);
  SetWindowOrgEx(dc, 3, 3, nullptr);
  IntersectClipRect(dc, 0, 0, 5, 5);
  ASSERT_EQ(SaveDC(dc), 2);
  SetTextColor(dc, RGB(3, 3, 3));
  ASSERT_EQ(SaveDC(dc), 3);

  EXPECT_TRUE(RestoreDC(dc, -1));  // back to level 3's state
  EXPECT_EQ(GetTextColor(dc), RGB(3, 3, 3));
  EXPECT_TRUE(RestoreDC(dc, 1));  // skipping level 2
  EXPECT_EQ(GetTextColor(dc), RGB(1, 1, 1));
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), HGDIOBJ(GetStockObject(BLACK_PEN)));
  POINT org;
  GetWindowOrgEx(dc, &org);
  EXPECT_EQ(org, (POINT{0, 0}));
  RECT box;
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_EQ(box, (RECT{0, 0, 10, 10}));
  EXPECT_FALSE(RestoreDC(dc, 1));  // nothing saved any more
  EXPECT_FALSE(RestoreDC(dc, -1));
  EXPECT_TRUE(DeleteObject(pen));  // no state holds it now
}

TEST(GdiDc, DeleteObjectRefusesSelectedAndStockObjects) {
  DibCanvas c(2, 2);
  HBRUSH brush = CreateSolidBrush(RGB(9, 9, 9));
  HGDIOBJ old = SelectObject(c.Dc(), brush);
  EXPECT_FALSE(DeleteObject(brush));
  SaveDC(c.Dc());
  SelectObject(c.Dc(), old);
  EXPECT_FALSE(DeleteObject(brush));  // a saved state still holds it
  RestoreDC(c.Dc(), -1);
  SelectObject(c.Dc(), old);
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_FALSE(DeleteObject(brush));  // stale now
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);

  EXPECT_FALSE(DeleteObject(GetStockObject(BLACK_BRUSH)));
  EXPECT_FALSE(DeleteObject(GetStockObject(DEFAULT_GUI_FONT)));
  EXPECT_EQ(GetObjectType(GetStockObject(BLACK_BRUSH)), OBJ_BRUSH);
  EXPECT_FALSE(DeleteObject(c.Bitmap()));  // selected into the canvas's DC
  EXPECT_FALSE(DeleteObject(c.Dc()));      // DCs go through DeleteDC
}

TEST(GdiDc, ABitmapLivesInOneMemoryDcAtATime) {
  DibCanvas c(2, 2);
  HDC other = CreateCompatibleDC(c.Dc());
  EXPECT_FALSE(SelectObject(other, c.Bitmap()));
  EXPECT_EQ(GetObjectType(other), OBJ_MEMDC);
  // A state saved in one DC keeps the bitmap there: that DC may select it again, no other may.
  HBITMAP second = CreateBitmap(2, 2, 1, 32, nullptr);
  ASSERT_EQ(SaveDC(c.Dc()), 1);
  ASSERT_TRUE(SelectObject(c.Dc(), second));
  EXPECT_FALSE(SelectObject(other, c.Bitmap()));
  EXPECT_TRUE(SelectObject(c.Dc(), c.Bitmap()));
  EXPECT_TRUE(SelectObject(other, second));
  EXPECT_TRUE(RestoreDC(c.Dc(), -1));
  EXPECT_EQ(GetCurrentObject(c.Dc(), OBJ_BITMAP), HGDIOBJ(c.Bitmap()));
  DeleteDC(other);
  EXPECT_TRUE(DeleteObject(second));
}

// The stock bitmap of new memory DCs is shared as a handle, never as pixels: DCs on different
// threads must not draw into one surface.
TEST(GdiDc, NewMemoryDcsDoNotShareTheStockBitmapsPixels) {
  HDC a = CreateCompatibleDC(nullptr), b = CreateCompatibleDC(nullptr);
  EXPECT_EQ(GetCurrentObject(a, OBJ_BITMAP), GetCurrentObject(b, OBJ_BITMAP));
  EXPECT_EQ(SetPixel(a, 0, 0, RGB(255, 255, 255)), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(a, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(b, 0, 0), RGB(0, 0, 0));
  // Its own pixels stay with the DC when a bitmap comes and goes.
  HBITMAP bmp = CreateBitmap(1, 1, 1, 32, nullptr);
  HGDIOBJ stock = SelectObject(a, bmp);
  EXPECT_EQ(GetPixel(a, 0, 0), RGB(0, 0, 0));
  SelectObject(a, stock);
  EXPECT_EQ(GetPixel(a, 0, 0), RGB(255, 255, 255));
  HDC c = CreateCompatibleDC(nullptr);
  EXPECT_EQ(GetPixel(c, 0, 0), RGB(0, 0, 0));
  for (HDC dc : {a, b, c}) DeleteDC(dc);
  DeleteObject(bmp);
}

TEST(GdiDc, StaleAndWrongKindHandlesFailCleanly) {
  HBRUSH brush = CreateSolidBrush(0);
  HPEN pen = CreatePen(PS_SOLID, 1, 0);
  HDC dc = CreateCompatibleDC(nullptr);
  // A wrong kind behind a right-looking handle type.
  const HBRUSH notABrush(pen.Value());
  RECT r{0, 0, 1, 1};
  SetLastError(0);
  EXPECT_EQ(FillRect(dc, &r, notABrush), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_EQ(SetTextColor(HDC(brush.Value()), 0), CLR_INVALID);
  EXPECT_FALSE(BitBlt(dc, 0, 0, 1, 1, HDC(pen.Value()), 0, 0, SRCCOPY));
  // Deleted handles stay dead, and ids are never reused.
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_FALSE(SelectObject(dc, brush));
  EXPECT_FALSE(DeleteDC(dc));
  EXPECT_EQ(GetObjectType(dc), 0u);
  HDC next = CreateCompatibleDC(nullptr);
  EXPECT_NE(next.Value(), dc.Value());
  EXPECT_EQ(ReleaseDC(nullptr, next), 0);  // not a screen DC
  DeleteDC(next);
  DeleteObject(brush);
  DeleteObject(pen);
  EXPECT_EQ(GetObject(brush, 0, nullptr), 0);
  // Handles travel through integers.
  HDC screen = GetDC(nullptr);
  const std::uint64_t raw = screen.Value();
  EXPECT_EQ(GetDeviceCaps(HDC(raw), LOGPIXELSX), 96);
  EXPECT_EQ(ReleaseDC(nullptr, HDC(raw)), 1);
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), 0);
}

TEST(GdiDc, GetObjectDescribesObjects) {
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 3, 5, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_TRUE(dib);
  ASSERT_NE(bits, nullptr);
  DIBSECTION ds{};
  ASSERT_EQ(GetObject(dib, sizeof ds, &ds), int(sizeof ds));
  EXPECT_EQ(ds.dsBm.bmWidth, 3);
  EXPECT_EQ(ds.dsBm.bmHeight, -5);  // top-down whatever was asked
  EXPECT_EQ(ds.dsBm.bmWidthBytes, 12);
  EXPECT_EQ(ds.dsBm.bmBitsPixel, 24);
  EXPECT_EQ(ds.dsBm.bmBits, bits);
  EXPECT_EQ(ds.dsBmih.biHeight, -5);
  EXPECT_EQ(GetObject(dib, 0, nullptr), int(sizeof(DIBSECTION)));
  DeleteObject(dib);

  HBITMAP ddb = CreateBitmap(3, 5, 1, 32, nullptr);
  BITMAP bm{};
  ASSERT_EQ(GetObject(ddb, sizeof bm, &bm), int(sizeof bm));
  EXPECT_EQ(bm.bmHeight, 5);
  EXPECT_EQ(bm.bmBits, nullptr);
  DeleteObject(ddb);

  HPEN pen = CreatePen(PS_DOT, 3, RGB(1, 2, 3));
  LOGPEN lp{};
  ASSERT_EQ(GetObject(pen, sizeof lp, &lp), int(sizeof lp));
  EXPECT_EQ(lp.lopnStyle, PS_DOT);
  EXPECT_EQ(lp.lopnWidth.X, 3);
  EXPECT_EQ(lp.lopnColor, RGB(1, 2, 3));
  EXPECT_EQ(GetObject(pen, 2, &lp), 0);  // too small
  DeleteObject(pen);

  info.bmiHeader.biBitCount = 16;
  EXPECT_FALSE(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  EXPECT_EQ(bits, nullptr);
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biHeight = -2147483647 - 1;  // no top-down height has this size
  EXPECT_FALSE(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
}

// BI_BITFIELDS masks follow a 40-byte header and sit at the same place inside a larger one.
TEST(GdiDc, BitfieldMasksAreReadAfterTheBasicHeader) {
  struct {
    BITMAPINFOHEADER h;
    DWORD masks[3];
    std::uint8_t rest[124 - 52];  // the remainder of a 124-byte header
  } info{{sizeof(BITMAPINFOHEADER), 2, -2, 1, 32, BI_BITFIELDS, 0, 0, 0, 0, 0}, {0xFF0000, 0xFF00, 0xFF}, {}};
  static_assert(sizeof info == 124);
  void* bits = nullptr;
  for (DWORD size : {DWORD(sizeof(BITMAPINFOHEADER)), DWORD(124)}) {
    info.h.biSize = size;
    HBITMAP bmp = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
    EXPECT_TRUE(bmp) << size;
    DeleteObject(bmp);
  }
  info.masks[0] = 0xFF;  // R and B swapped: not a layout we hold
  EXPECT_FALSE(CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0));
}

TEST(GdiDc, PaletteBitmapsKeepTheirColourTables) {
  struct {
    BITMAPINFOHEADER h;
    RGBQUAD colors[2];
  } info{{sizeof(BITMAPINFOHEADER), 8, 1, 1, 1, BI_RGB, 0, 0, 0, 2, 0},
         {{0, 0, 255, 0}, {0, 255, 0, 0}}};
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_TRUE(bmp);
  static_cast<std::uint8_t*>(bits)[0] = 0x80;  // the first pixel takes entry 1
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bmp);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 255, 0));
  EXPECT_EQ(GetPixel(dc, 1, 0), RGB(255, 0, 0));
  RGBQUAD table[2];
  EXPECT_EQ(GetDIBColorTable(dc, 0, 2, table), 2u);
  EXPECT_EQ(table[0].rgbRed, 255);
  const RGBQUAD blue{255, 0, 0, 0};
  EXPECT_EQ(SetDIBColorTable(dc, 0, 1, &blue), 1u);
  EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 0, 255));
  // Drawing maps to the nearest entry.
  EXPECT_EQ(SetPixel(dc, 2, 0, RGB(10, 200, 10)), RGB(0, 255, 0));
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bmp);
}

TEST(GdiDc, SystemColoursAndMetricsAreFixed) {
  struct {
    int index;
    COLORREF rgb;
  } const colours[] = {
      {COLOR_BTNFACE, RGB(0xD4, 0xD0, 0xC8)}, {COLOR_BACKGROUND, RGB(0x3A, 0x6E, 0xA5)},
      {COLOR_HIGHLIGHT, RGB(0x0A, 0x24, 0x6A)}, {COLOR_BTNSHADOW, RGB(0x80, 0x80, 0x80)},
      {COLOR_WINDOW, RGB(0xFF, 0xFF, 0xFF)}, {COLOR_WINDOWTEXT, 0},
      {COLOR_3DDKSHADOW, RGB(0x40, 0x40, 0x40)}, {COLOR_INFOBK, RGB(0xFF, 0xFF, 0xE1)},
      {COLOR_HOTLIGHT, RGB(0, 0, 0x80)}, {COLOR_GRADIENTACTIVECAPTION, RGB(0xA6, 0xCA, 0xF0)},
  };
  for (const auto& c : colours) {
    EXPECT_EQ(GetSysColor(c.index), c.rgb) << c.index;
    EXPECT_EQ(ColorToRGB(SystemColor(c.index)), c.rgb) << c.index;
    LOGBRUSH lb{};
    GetObject(GetSysColorBrush(c.index), sizeof lb, &lb);
    EXPECT_EQ(lb.lbColor, c.rgb) << c.index;
  }
  EXPECT_EQ(ColorToRGB(clRed), RGB(255, 0, 0));
  EXPECT_EQ(GetSysColor(99), 0u);
  EXPECT_EQ(GetSystemMetrics(SM_CXSMICON), 16);
  EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 1);
  EXPECT_EQ(GetSystemMetrics(-5), 0);
  // A system colour index + 1 stands for its brush.
  DibCanvas c(1, 1, 0);
  RECT r{0, 0, 1, 1};
  FillRect(c.Dc(), &r, HBRUSH(std::uint64_t(COLOR_BTNFACE + 1)));
  EXPECT_EQ(c.Rgb(0, 0), 0xD4D0C8u);
}

// The handle table is shared: threads creating, drawing with and deleting their own objects at
// once get distinct handles and see only their own objects.
TEST(GdiDc, ThreadsUseTheirOwnObjectsConcurrently) {
  constexpr int kThreads = 4, kRounds = 50;
  std::vector<std::vector<std::uint64_t>> ids(kThreads);
  std::vector<int> failures(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < kRounds; ++i) {
        DibCanvas c(8, 8);
        HBRUSH brush = CreateSolidBrush(RGB(t, i, 0));
        RECT r{0, 0, 8, 8};
        FillRect(c.Dc(), &r, brush);
        if (c.Rgb(7, 7) != (std::uint32_t(t) << 16 | std::uint32_t(i) << 8)) ++failures[size_t(t)];
        ids[size_t(t)].push_back(brush.Value());
        ids[size_t(t)].push_back(c.Dc().Value());
        if (!DeleteObject(brush)) ++failures[size_t(t)];
      }
    });
  for (std::thread& t : threads) t.join();
  std::set<std::uint64_t> unique;
  for (int t = 0; t < kThreads; ++t) {
    EXPECT_EQ(failures[size_t(t)], 0);
    unique.insert(ids[size_t(t)].begin(), ids[size_t(t)].end());
  }
  EXPECT_EQ(unique.size(), size_t(kThreads * kRounds * 2));
}
