#pragma once
// Layered windows for soft shadows, glowing frames and button glows: TbsLayerWindow is a
// borderless top-level window that never takes focus or activation and lets the mouse fall
// through; TbsLayerManager shows one such window with a picture made from an image and a grey
// mask (white opaque, black see-through), fades it in on a 25 ms timer, keeps it on top and hides
// it at once. MakeAlphaBitmap and UpdateLayeredControl make the alpha picture and push it into a
// layered window.
//
// Ownership: a manager owns its window, its picture and its timer; the images given to Show stay
// the caller's. Threads: the interface thread only; the fade runs on the layer's timer messages.

#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/gfx/Graphics.h"
#include "platform/win/Messages.h"
#include "skin/core/bsEffects.h"

namespace skin {

// A hidden top-level window: style WS_POPUP, extended style WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT,
// class style CS_SAVEBITS; WM_MOUSEACTIVATE answers MA_NOACTIVATE. The window is made by the
// constructor and destroyed with the object.
class TbsLayerWindow {
 public:
  TbsLayerWindow();
  ~TbsLayerWindow();
  TbsLayerWindow(const TbsLayerWindow&) = delete;
  TbsLayerWindow& operator=(const TbsLayerWindow&) = delete;

  pl::HWND Handle() const { return FHandle; }
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
  int Left() const;
  int Top() const;

 private:
  pl::HWND FHandle;
};

class TbsLayerManager : public pl::TComponent {
 public:
  PL_CLASS(TbsLayerManager, pl::TComponent)
  explicit TbsLayerManager(pl::TComponent* AOwner);
  ~TbsLayerManager() override;

  // AImage with alpha from AImageMask at screen position (X, Y), faded in to AAlphaBlendValue in
  // steps of a tenth (at least 1) every 25 ms. A layer already shown is hidden first. Nothing
  // without layered windows or without an image.
  void Show(int X, int Y, pl::TBitmap* AImage, pl::TBitmap* AImageMask, int AAlphaBlendValue);
  // Removes the layer at once (no fade-out).
  void Hide();
  // Re-asserts the z-order and position of a shown layer.
  void Update();
  void StartTimer();
  void StopTimer();
  bool TimerEnabled() const { return FTimerId != 0; }

  std::unique_ptr<TbsLayerWindow> LayerWindow;
  std::unique_ptr<TbsBitmap> Bmp;
  int EndAlphaBlendValue = 0;
  int BeginAlphaBlendValue = 0;
  int StepAlphaBlendValue = 0;
  bool IsVisible = false;
  bool TopMostMode = true;

 private:
  void DoTimer();
  std::uintptr_t FTimerId = 0;
};

// Dest := Image with per-pixel alpha from Mask's grey level, colours lowered to the alpha.
// Pixels outside a smaller (or missing) mask are see-through.
void MakeAlphaBitmap(pl::TBitmap* Image, pl::TBitmap* Mask, TbsBitmap& Dest);
// Bmp becomes the layered window's picture at the window's position, its alpha times Alpha.
// Nothing without a window or without the layered-window function.
void UpdateLayeredControl(TbsBitmap* Bmp, pl::BYTE Alpha, TbsLayerWindow* Control);

}  // namespace skin
