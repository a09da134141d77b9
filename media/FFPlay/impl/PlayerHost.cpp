// The host window: the player's procedure in front of the host's own. It paints the last drawn
// frame into the client area, tells the play thread about size changes, keeps the host from
// closing while it plays and gives it the focus on clicks. Main thread.
#include "media/FFPlay/impl/PlayerInternal.h"
#include "platform/win/Input.h"

namespace media {

pl::HWND GetDesktopListViewHandle() {
  const pl::HWND progman = pl::FindWindow("ProgMan", "");
  const pl::HWND view = progman ? pl::GetWindow(progman, pl::GW_CHILD) : pl::HWND{};
  return view ? pl::GetWindow(view, pl::GW_CHILD) : pl::HWND{};
}

void TCustomPlayer::HookHostWindow(pl::HWND AHandle) {
  // Hooked already (one open after another into the same host): it stays so.
  if (FPlayerWindowProc && AHandle == FHookedWindow && pl::IsWindow(AHandle) &&
      pl::WNDPROC(pl::GetWindowLongPtr(AHandle, pl::GWLP_WNDPROC)) == FPlayerWindowProc)
    return;
  UnhookHostWindow();
  if (!pl::IsWindow(AHandle)) return;
  if (FPresentMessage == 0) FPresentMessage = pl::RegisterWindowMessage("TolvanePlayerFrame");
  FPlayerWindowProc = pl::MakeWndProc(
      [this](pl::HWND hwnd, pl::UINT msg, pl::WPARAM wParam, pl::LPARAM lParam) {
        return PlayerWindowProc(hwnd, msg, wParam, lParam);
      });
  FHostWindowProc = pl::WNDPROC(pl::SetWindowLongPtr(AHandle, pl::GWLP_WNDPROC,
                                                     FPlayerWindowProc.Value()));
  FHookedWindow = AHandle;
}

void TCustomPlayer::UnhookHostWindow() {
  if (!FPlayerWindowProc) return;
  const pl::HWND hwnd = FHookedWindow;
  // Put the host's procedure back unless the window is gone or was subclassed again since.
  if (pl::IsWindow(hwnd) &&
      pl::WNDPROC(pl::GetWindowLongPtr(hwnd, pl::GWLP_WNDPROC)) == FPlayerWindowProc) {
    pl::SetWindowLongPtr(hwnd, pl::GWLP_WNDPROC, FHostWindowProc.Value());
    pl::InvalidateRect(hwnd, nullptr, pl::TRUE);
  }
  pl::FreeWndProc(FPlayerWindowProc);
  FPlayerWindowProc = {};
  FHostWindowProc = {};
  FHookedWindow = {};
  TDisplay& d = *FDisplay;
  std::lock_guard lock(d.frameLock);
  d.frame.clear();
  d.frameWidth = d.frameHeight = 0;
  d.hostBlank = false;
  d.presentPending = false;
}

void TCustomPlayer::PaintHost(pl::HDC dc) {
  TDisplay& d = *FDisplay;
  pl::RECT client{};
  pl::GetClientRect(FHookedWindow, &client);
  std::lock_guard lock(d.frameLock);
  if (d.hostBlank) {  // the pictures are on the full-screen window
    pl::PatBlt(dc, 0, 0, client.Right, client.Bottom, pl::BLACKNESS);
    return;
  }
  const int w = d.frameWidth, h = d.frameHeight;
  if (w > 0 && h > 0) {
    pl::BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(pl::BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = pl::BI_RGB;
    pl::SetDIBitsToDevice(dc, 0, 0, static_cast<pl::DWORD>(w), static_cast<pl::DWORD>(h), 0, 0, 0,
                          static_cast<pl::UINT>(h), d.frame.data(), &info, pl::DIB_RGB_COLORS);
  }
  // Whatever the frame does not cover (the host grew since it was drawn) is black.
  if (client.Right > w) pl::PatBlt(dc, w, 0, client.Right - w, client.Bottom, pl::BLACKNESS);
  if (client.Bottom > h) pl::PatBlt(dc, 0, h, std::min<int>(w, client.Right), client.Bottom - h,
                                    pl::BLACKNESS);
}

pl::LRESULT TCustomPlayer::PlayerWindowProc(pl::HWND hwnd, pl::UINT msg, pl::WPARAM wParam,
                                            pl::LPARAM lParam) {
  if (hwnd != FHookedWindow) return pl::DefWindowProc(hwnd, msg, wParam, lParam);
  const auto host = [&] { return pl::CallWindowProc(FHostWindowProc, hwnd, msg, wParam, lParam); };
  const auto hasFrame = [this] {
    std::lock_guard lock(FDisplay->frameLock);
    return FDisplay->frameWidth > 0 || FDisplay->hostBlank;
  };
  if (msg == FPresentMessage) {
    FDisplay->presentPending = false;
    if (pl::HDC dc = pl::GetDC(hwnd)) {
      PaintHost(dc);
      pl::ReleaseDC(hwnd, dc);
    }
    return 0;
  }
  switch (msg) {
    case pl::WM_CLOSE:
      return 0;
    case pl::WM_ERASEBKGND:
      return hasFrame() ? 1 : host();
    case pl::WM_PAINT: {
      if (!hasFrame()) return host();
      pl::PAINTSTRUCT ps;
      if (pl::HDC dc = pl::BeginPaint(hwnd, &ps)) {
        PaintHost(dc);
        pl::EndPaint(hwnd, &ps);
      }
      return 0;
    }
    case pl::WM_SIZE: {
      const pl::LRESULT result = host();
      TPlayerStateUse use(*this);
      const int w = pl::LOWORD(static_cast<std::uint64_t>(lParam));
      const int h = pl::HIWORD(static_cast<std::uint64_t>(lParam));
      if (use && w > 0 && h > 0 && (w != Fscreen_width || h != Fscreen_height))
        PushPlayerEvent(EV_RESIZE, use.get(), (std::intptr_t{w} << 16) | h);
      return result;
    }
    case pl::WM_LBUTTONDOWN:
    case pl::WM_LBUTTONUP:
    case pl::WM_RBUTTONDOWN:
    case pl::WM_RBUTTONUP:
    case pl::WM_MBUTTONDOWN:
    case pl::WM_MBUTTONUP:
      pl::SetFocus(hwnd);
      return host();
    default:
      return host();
  }
}

}  // namespace media
