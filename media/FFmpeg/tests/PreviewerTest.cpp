// The preview window: made by the first paint with that frame's size and a time-stamp caption,
// closed by the user, dragged by its picture, painted and freed from worker threads, and several
// previewers at once.
#include "media/FFmpeg/Previewer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <exception>
#include <functional>
#include <memory>

#include "media/FFmpegLoader/FFmpegBinding.h"
#include "platform/testkit/TestThreads.h"
#include "platform/testkit/Testkit.h"
#include "platform/win/Input.h"

namespace media {
namespace {

using namespace pl;

constexpr std::int64_t kPts = ((1 * 60 + 2) * 60 + 3) * 1000000LL + 4000;  // 01:02:03.004
const char* const kPtsText = "01:02:03.004";

std::unique_ptr<TBitmap> Filled(int width, int height, TColor color) {
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetPixelFormat(pf24bit);
  bitmap->SetSize(width, height);
  bitmap->Canvas()->Brush()->SetColor(color);
  bitmap->Canvas()->FillRect(Rect(0, 0, width, height));
  return bitmap;
}

SIZE ClientSize(HWND hwnd) {
  RECT r;
  EXPECT_TRUE(GetClientRect(hwnd, &r));
  return {r.Right - r.Left, r.Bottom - r.Top};
}

// The colour (0xRRGGBB) of a client pixel as the window shows it.
std::int64_t ClientPixel(HWND hwnd, int x, int y) {
  RECT window;
  POINT origin{0, 0};
  GetWindowRect(hwnd, &window);
  ClientToScreen(hwnd, &origin);
  return testkit::GrabPixel(hwnd, origin.X - window.Left + x, origin.Y - window.Top + y);
}

// Runs `work` on a worker while this (main) thread serves the main-thread calls.
void OnWorkerPumping(const std::function<void()>& work) {
  if (const std::exception_ptr thrown = testkit::RunOnWorker(work, true))
    std::rethrow_exception(thrown);
}

class PreviewerTest : public testkit::WindowTest {
 protected:
  static void SetUpTestSuite() {
    if (PlatformInitialized()) return;
    static char name[] = "media_engine_tests";
    static char* argv[] = {name, nullptr};
    static int argc = 1;
    testkit::InitTestPlatform(argc, argv);
  }
  // Records the WM_NCLBUTTONDOWNs that reach `hwnd`.
  static std::unique_ptr<testkit::MessageRecorder> DragRecorder(HWND hwnd) {
    auto recorder = std::make_unique<testkit::MessageRecorder>(
        [](const testkit::RecordedMessage& m) { return m.msg == WM_NCLBUTTONDOWN; });
    recorder->Watch(hwnd);
    return recorder;
  }
  // Posts a left-button press at client (5, 5) with the cursor at `cursor` and dispatches it.
  static void PressIn(HWND hwnd, POINT cursor) {
    SetCursorPos(cursor.X, cursor.Y);
    PostMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ProcessMessages();
  }
};

TEST_F(PreviewerTest, FirstFrameSizesTheWindowAndLaterFramesDrawInIt) {
  TPreviewer previewer;
  EXPECT_FALSE(previewer.FormHandle()) << "no window before the first paint";
  auto first = Filled(64, 48, clRed);
  ASSERT_TRUE(previewer.PaintFrame(first.get(), 1, kPts));
  const HWND hwnd = previewer.FormHandle();
  ASSERT_TRUE(IsWindow(hwnd));
  EXPECT_TRUE(IsWindowVisible(hwnd));
  EXPECT_EQ(GetWindowText(hwnd), kPtsText);
  EXPECT_EQ(ClientSize(hwnd), (SIZE{64, 48}));
  const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  const DWORD exStyle = static_cast<DWORD>(GetWindowLong(hwnd, GWL_EXSTYLE));
  EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX),
            WS_CAPTION | WS_SYSMENU);
  EXPECT_EQ(exStyle & (WS_EX_TOOLWINDOW | WS_EX_TOPMOST), WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
  EXPECT_FALSE(GetParent(hwnd)) << "not owned";
  RECT window;
  GetWindowRect(hwnd, &window);
  EXPECT_LE(std::abs(window.Left + window.Right - 1920), 1) << "centred on the primary screen";
  EXPECT_LE(std::abs(window.Top + window.Bottom - 1080), 1);
  EXPECT_EQ(ClientPixel(hwnd, 0, 0), 0xFF0000);
  EXPECT_EQ(ClientPixel(hwnd, 63, 47), 0xFF0000);

  // A larger frame is drawn clipped; the window keeps its size.
  auto larger = Filled(100, 80, clBlue);
  ASSERT_TRUE(previewer.PaintFrame(larger.get(), 2, AV_NOPTS_VALUE));
  EXPECT_EQ(previewer.FormHandle(), hwnd);
  EXPECT_EQ(ClientSize(hwnd), (SIZE{64, 48}));
  EXPECT_EQ(GetWindowText(hwnd), "N/A");
  EXPECT_EQ(ClientPixel(hwnd, 63, 47), 0x0000FF);

  // A smaller one leaves the rest as it was.
  auto smaller = Filled(32, 24, clLime);
  ASSERT_TRUE(previewer.PaintFrame(smaller.get(), 3, 0));
  EXPECT_EQ(GetWindowText(hwnd), "00:00:00.000");
  EXPECT_EQ(ClientPixel(hwnd, 0, 0), 0x00FF00);
  EXPECT_EQ(ClientPixel(hwnd, 40, 30), 0x0000FF);
}

TEST_F(PreviewerTest, ClosedWindowStopsThePreview) {
  TPreviewer previewer;
  auto bitmap = Filled(40, 30, clRed);
  ASSERT_TRUE(previewer.PaintFrame(bitmap.get(), 1, kPts));
  const HWND hwnd = previewer.FormHandle();
  SendMessage(hwnd, WM_CLOSE);
  EXPECT_TRUE(previewer.Closed());
  EXPECT_TRUE(IsWindow(hwnd)) << "hidden; the previewer still owns it";
  EXPECT_FALSE(IsWindowVisible(hwnd));

  EXPECT_FALSE(previewer.PaintFrame(bitmap.get(), 2, 0));
  EXPECT_EQ(GetWindowText(hwnd), kPtsText) << "nothing painted";
  EXPECT_FALSE(IsWindowVisible(hwnd));
}

TEST_F(PreviewerTest, PressOnThePictureDragsByTheCaption) {
  TPreviewer previewer;
  auto bitmap = Filled(40, 30, clRed);
  ASSERT_TRUE(previewer.PaintFrame(bitmap.get(), 1, kPts));
  const HWND hwnd = previewer.FormHandle();
  auto recorder = DragRecorder(hwnd);
  PressIn(hwnd, {900, 500});
  ASSERT_EQ(recorder->Messages().size(), 1u);
  EXPECT_EQ(recorder->Messages()[0].wParam, static_cast<WPARAM>(HTCAPTION));
  EXPECT_EQ(recorder->Messages()[0].lParam, MAKELPARAM(900, 500))
      << "the cursor position of the press";
}

TEST_F(PreviewerTest, WorkerPaintsAndFreesThroughTheMainThread) {
  auto previewer = std::make_unique<TPreviewer>();
  auto bitmap = Filled(40, 30, clRed);
  bool shown = false;
  OnWorkerPumping([&] { shown = previewer->PaintFrame(bitmap.get(), 1, kPts); });
  EXPECT_TRUE(shown);
  const HWND hwnd = previewer->FormHandle();
  ASSERT_TRUE(IsWindow(hwnd));
  EXPECT_EQ(GetWindowText(hwnd), kPtsText);
  EXPECT_EQ(ClientPixel(hwnd, 20, 15), 0xFF0000);

  // Window calls off the main thread raise: a worker's destruction hands the freeing over.
  OnWorkerPumping([&] { previewer.reset(); });
  EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(PreviewerTest, PreviewersComeAndGoInAnyOrder) {
  for (const bool firstGoesFirst : {true, false}) {
    SCOPED_TRACE(firstGoesFirst);
    auto a = std::make_unique<TPreviewer>();
    auto b = std::make_unique<TPreviewer>();
    auto bitmap = Filled(40, 30, clRed);
    ASSERT_TRUE(a->PaintFrame(bitmap.get(), 1, 0));
    ASSERT_TRUE(b->PaintFrame(bitmap.get(), 1, 0));
    SendMessage((firstGoesFirst ? a : b)->FormHandle(), WM_CLOSE);
    std::unique_ptr<TPreviewer>& gone = firstGoesFirst ? a : b;
    std::unique_ptr<TPreviewer>& left = firstGoesFirst ? b : a;
    const HWND goneWindow = gone->FormHandle();
    gone.reset();
    EXPECT_FALSE(IsWindow(goneWindow));

    // The other window still handles its own messages.
    const HWND hwnd = left->FormHandle();
    auto recorder = DragRecorder(hwnd);
    PressIn(hwnd, {100, 100});
    EXPECT_EQ(recorder->Messages().size(), 1u);
    SendMessage(hwnd, WM_CLOSE);
    EXPECT_TRUE(left->Closed());
    recorder.reset();
    left.reset();
    EXPECT_FALSE(IsWindow(hwnd));
  }
  // Nothing left behind: a new previewer works as the first did.
  TPreviewer again;
  auto bitmap = Filled(20, 10, clRed);
  ASSERT_TRUE(again.PaintFrame(bitmap.get(), 1, 0));
  EXPECT_EQ(ClientSize(again.FormHandle()), (SIZE{20, 10}));
}

}  // namespace
}  // namespace media
