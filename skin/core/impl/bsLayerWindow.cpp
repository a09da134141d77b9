#include "skin/core/bsLayerWindow.h"

#include <algorithm>

#include "platform/win/MessageLoop.h"
#include "platform/win/Window.h"
#include "skin/core/bsUtils.h"
#include "skin/core/bsWindowManager.h"

using namespace pl;

namespace skin {

namespace {

constexpr const char* kLayerClass = "TbsLayerWindow";
constexpr UINT kFadeInterval = 25;

// The window class, registered once for the process with a procedure that is never freed.
void RegisterLayerClass() {
  WNDCLASS wc;
  if (GetClassInfo(kLayerClass, &wc)) return;
  wc.style = CS_SAVEBITS;
  wc.lpfnWndProc = MakeWndProc([](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (msg == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
    return DefWindowProc(hwnd, msg, wParam, lParam);
  });
  wc.lpszClassName = kLayerClass;
  RegisterClass(wc);
}

}  // namespace

// ---- TbsLayerWindow ------------------------------------------------------------------------------

TbsLayerWindow::TbsLayerWindow() {
  RegisterLayerClass();
  FHandle = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT, kLayerClass, "", WS_POPUP, 0, 0, 0, 0, HWND{},
                           HMENU{}, nullptr);
}

TbsLayerWindow::~TbsLayerWindow() {
  if (FHandle) DestroyWindow(FHandle);
}

void TbsLayerWindow::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  SetWindowPos(FHandle, HWND{}, ALeft, ATop, AWidth, AHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

int TbsLayerWindow::Left() const {
  RECT r{};
  GetWindowRect(FHandle, &r);
  return r.Left;
}

int TbsLayerWindow::Top() const {
  RECT r{};
  GetWindowRect(FHandle, &r);
  return r.Top;
}

// ---- TbsLayerManager ------------------------------------------------------------------------------

TbsLayerManager::TbsLayerManager(TComponent* AOwner) : TComponent(AOwner) {}

TbsLayerManager::~TbsLayerManager() {
  StopTimer();
  LayerWindow.reset();
  Bmp.reset();
}

void TbsLayerManager::Show(int X, int Y, TBitmap* AImage, TBitmap* AImageMask, int AAlphaBlendValue) {
  if (!IsWindows2000OrLater() || !AImage || AImage->Empty()) return;
  if (LayerWindow) Hide();
  IsVisible = true;
  LayerWindow = std::make_unique<TbsLayerWindow>();
  LayerWindow->SetBounds(X, Y, AImage->Width(), AImage->Height());
  const HWND h = LayerWindow->Handle();
  SetWindowLong(h, GWL_EXSTYLE, GetWindowLong(h, GWL_EXSTYLE) | LONG(WS_EX_LAYERED));
  Bmp = std::make_unique<TbsBitmap>();
  MakeAlphaBitmap(AImage, AImageMask, *Bmp);
  UpdateLayeredControl(Bmp.get(), 0, LayerWindow.get());
  SetWindowPos(h, TopMostMode ? HWND_TOPMOST : HWND_NOTOPMOST, X, Y, 0, 0,
               SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  EndAlphaBlendValue = AAlphaBlendValue;
  // At least one step, so that a small target is still reached and the timer stops.
  StepAlphaBlendValue = std::max(1, AAlphaBlendValue / 10);
  StartTimer();
}

void TbsLayerManager::Hide() {
  if (!IsWindows2000OrLater()) return;
  StopTimer();
  Bmp.reset();
  IsVisible = false;
  if (LayerWindow) {
    SetWindowPos(LayerWindow->Handle(), HWND{}, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    LayerWindow.reset();
  }
}

void TbsLayerManager::Update() {
  if (!IsVisible || !LayerWindow) return;
  SetWindowPos(LayerWindow->Handle(), TopMostMode ? HWND_TOPMOST : HWND_NOTOPMOST, LayerWindow->Left(),
               LayerWindow->Top(), 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void TbsLayerManager::StartTimer() {
  BeginAlphaBlendValue = 0;
  if (FTimerId) return;
  FTimerId = SetTimer(HWND{}, 0, kFadeInterval, [this](HWND, UINT, UINT_PTR, DWORD) { DoTimer(); });
}

void TbsLayerManager::StopTimer() {
  if (!FTimerId) return;
  KillTimer(HWND{}, FTimerId);
  FTimerId = 0;
}

void TbsLayerManager::DoTimer() {
  if (!Bmp || !LayerWindow) return;
  BeginAlphaBlendValue = std::min(BeginAlphaBlendValue + StepAlphaBlendValue, EndAlphaBlendValue);
  UpdateLayeredControl(Bmp.get(), BYTE(std::clamp(BeginAlphaBlendValue, 0, 255)), LayerWindow.get());
  if (BeginAlphaBlendValue >= EndAlphaBlendValue) StopTimer();
}

// ---- Pictures -------------------------------------------------------------------------------------

void MakeAlphaBitmap(TBitmap* Image, TBitmap* Mask, TbsBitmap& Dest) {
  Dest.Assign(Image);
  if (Dest.Empty()) return;
  // The mask at the image's size; what the mask does not cover stays black (see-through).
  TbsBitmap alpha;
  alpha.SetSize(Dest.Width(), Dest.Height());
  if (Mask && !Mask->Empty()) {
    TbsBitmap m;
    m.Assign(Mask);
    const int w = std::min(m.Width(), alpha.Width()), h = std::min(m.Height(), alpha.Height());
    for (int y = 0; y < h; ++y) std::copy_n(m.GetScanLine(y), w, alpha.GetScanLine(y));
  }
  SetAlphaFromMask(Dest, alpha);
  Dest.CheckRGBA();
}

void UpdateLayeredControl(TbsBitmap* Bmp, BYTE Alpha, TbsLayerWindow* Control) {
  const auto update = WindowManagerBinding().UpdateLayeredWindow;
  if (!Control || !update || !Bmp || Bmp->Empty()) return;
  const POINT dst{Control->Left(), Control->Top()}, src{0, 0};
  const SIZE size{Bmp->Width(), Bmp->Height()};
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, Alpha, AC_SRC_ALPHA};
  update(Control->Handle(), HDC{}, &dst, &size, Bmp->DC(), &src, 0, &blend, ULW_ALPHA);
}

}  // namespace skin
