// The preview window of a task.
#include "media/FFmpeg/Previewer.h"

#include "media/FFmpegLoader/FFUtils.h"
#include "media/FFmpegLoader/MyUtils.h"
#include "platform/core/Exceptions.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Monitors.h"
#include "platform/win/NonClient.h"

namespace media {

namespace {

constexpr const char* kClassName = "TPreviewerForm";
// A tool window with a caption and only the system menu's close box, above normal windows.
constexpr pl::DWORD kStyle = pl::WS_OVERLAPPED | pl::WS_CAPTION | pl::WS_SYSMENU;
constexpr pl::DWORD kExStyle = pl::WS_EX_TOOLWINDOW | pl::WS_EX_TOPMOST;

// Registers the window class of the previewers unless an earlier one did.
void RegisterFormClass() {
  pl::WNDCLASS wc;
  if (pl::GetClassInfo(kClassName, &wc)) return;
  wc.lpfnWndProc = pl::DefWindowProcProc();  // each window gets its previewer's procedure
  wc.lpszClassName = kClassName;
  if (!pl::RegisterClass(wc)) throw pl::EOutOfResources("Error creating window class");
}

// Releases what one paint took, also when drawing raises.
struct TPaintScope {
  pl::HWND Window;
  pl::HDC Dc;
  pl::TCanvas Canvas;
  pl::TCanvas* Source;
  TPaintScope(pl::HWND window, pl::TBitmap* bitmap)
      : Window(window), Dc(pl::GetDC(window)), Source(bitmap->Canvas()) {
    Canvas.SetHandle(Dc);
    Source->Lock();
  }
  ~TPaintScope() {
    Source->Unlock();
    Canvas.SetHandle(pl::HDC{});
    pl::ReleaseDC(Window, Dc);
  }
  TPaintScope(const TPaintScope&) = delete;
  TPaintScope& operator=(const TPaintScope&) = delete;
};

}  // namespace

TPreviewer::TPreviewer() = default;

TPreviewer::~TPreviewer() {
  if (FFormHandle) CallInMainThread([this] { FreeForm(); });
}

bool TPreviewer::PaintFrame(pl::TBitmap* ABitmap, std::int32_t AFrameNumber, std::int64_t APTS) {
  if (FClosed) return false;
  FBitmap = ABitmap;
  FFrameNumber = AFrameNumber;
  FPTS = APTS;
  struct TForget {
    pl::TBitmap*& Bitmap;
    ~TForget() { Bitmap = nullptr; }  // the bitmap stays the caller's
  } forget{FBitmap};
  CallInMainThread([this] { Paint(); });
  return !FClosed;
}

void TPreviewer::Paint() {
  if (FClosed) return;
  if (FFormHandle && !pl::IsWindow(FFormHandle)) {
    FClosed = true;  // destroyed by someone else (program shutdown): as if closed
    return;
  }
  if (!FFormHandle) {
    if (!FBitmap || FBitmap->Empty()) return;  // nothing to size the window by yet
    CreateForm();
    pl::ShowWindow(FFormHandle, pl::SW_SHOWNOACTIVATE);
  }
  pl::SetWindowText(FFormHandle, FormatTimestamp(FPTS));
  if (!FBitmap || FBitmap->Empty()) return;
  TPaintScope scope(FFormHandle, FBitmap);
  if (scope.Dc) scope.Canvas.Draw(0, 0, FBitmap);
}

void TPreviewer::CreateForm() {
  RegisterFormClass();
  pl::RECT bounds = pl::Rect(0, 0, FBitmap->Width(), FBitmap->Height());
  pl::AdjustWindowRectEx(&bounds, kStyle, pl::FALSE, kExStyle);
  const int width = bounds.Width(), height = bounds.Height();
  pl::MONITORINFO screen;
  const pl::HMONITOR primary = pl::MonitorFromPoint(pl::POINT{0, 0}, pl::MONITOR_DEFAULTTOPRIMARY);
  if (!pl::GetMonitorInfo(primary, &screen))
    screen.rcMonitor = pl::Rect(0, 0, pl::GetSystemMetrics(pl::SM_CXSCREEN),
                                pl::GetSystemMetrics(pl::SM_CYSCREEN));
  const pl::RECT& area = screen.rcMonitor;
  const int x = area.Left + (area.Width() - width) / 2;
  const int y = area.Top + (area.Height() - height) / 2;
  const pl::HWND form = pl::CreateWindowEx(kExStyle, kClassName, "", kStyle, x, y, width, height,
                                           pl::HWND{}, 0, nullptr);
  if (!form) throw pl::EOutOfResources("Error creating window");
  FProc = pl::MakeWndProc([this](pl::HWND hwnd, pl::UINT msg, pl::WPARAM wp, pl::LPARAM lp) {
    return WndProc(hwnd, msg, wp, lp);
  });
  pl::SetWindowLongPtr(form, pl::GWLP_WNDPROC, FProc.Value());
  FFormHandle = form;
  // Creation applied the default minimum size; the procedure now lets the first frame's size be.
  pl::SetWindowPos(form, pl::HWND{}, x, y, width, height, pl::SWP_NOZORDER | pl::SWP_NOACTIVATE);
}

void TPreviewer::FreeForm() {
  pl::DestroyWindow(FFormHandle);  // fails harmlessly when the window is gone already
  FFormHandle = pl::HWND{};
  pl::FreeWndProc(FProc);
  FProc = pl::WNDPROC{};
  // Fails while another previewer's window uses the class, which then stays registered.
  pl::UnregisterClass(kClassName);
}

pl::LRESULT TPreviewer::WndProc(pl::HWND hwnd, pl::UINT msg, pl::WPARAM wParam, pl::LPARAM lParam) {
  switch (msg) {
    case pl::WM_CLOSE:
      // The previewer keeps its window until it is destroyed; closing only hides it.
      FClosed = true;
      pl::ShowWindow(hwnd, pl::SW_HIDE);
      return 0;
    case pl::WM_GETMINMAXINFO: {
      // No minimum size: the client keeps the size of a small first frame.
      const pl::LRESULT result =
          pl::CallWindowProc(pl::DefWindowProcProc(), hwnd, msg, wParam, lParam);
      if (auto* info = reinterpret_cast<pl::MINMAXINFO*>(lParam))
        info->ptMinTrackSize = pl::POINT{0, 0};
      return result;
    }
    case pl::WM_LBUTTONDOWN:
      // Any point of the picture drags the window, as its caption would.
      pl::SendMessage(hwnd, pl::WM_NCLBUTTONDOWN, static_cast<pl::WPARAM>(pl::HTCAPTION),
                      static_cast<pl::LPARAM>(pl::GetMessagePos()));
      return 0;
    default:
      return pl::CallWindowProc(pl::DefWindowProcProc(), hwnd, msg, wParam, lParam);
  }
}

}  // namespace media
