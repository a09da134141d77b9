#pragma once
// The windowed skinned control bases.
//
// TbsSkinControl is the skin link (TbsSkinLink: the element, the skin change, the off-screen
// paint) hosted on a window; it adds the window's part: the background is never erased, and
// WM_BSCHECKPARENTBG reaches CheckParentBackground.
//
// TbsSkinCustomControl is the element's geometry (TbsSkinCustomCore: the resize mode, the client
// rectangle RealClientRect, DefaultFont) on a window; it adds the window region built from the
// element's mask and the separate painting of the border and the client area.
//
// DrawParentImage paints what a control's parent shows under it (the parent's face and its
// window-less children) into a DC, for controls that show their parent's background.
// Threads: UI thread only; every handler and event runs on it.

#include "skin/controls/bsSkinLink.h"

namespace skin {

// Paints the parent of AControl under AControl into DC at (0, 0) = AControl's top-left corner:
// the parent's WM_ERASEBKGND and WM_PAINT into DC, clipped to AControl's size. Nothing
// without a parent.
void DrawParentImage(pl::TControl* AControl, pl::HDC DC);
void DrawParentImage(pl::TControl* AControl, pl::TCanvas* ACanvas);

using TbsSkinWinLink = TbsSkinLink<pl::TCustomControl>;

class TbsSkinControl : public TbsSkinWinLink {
 public:
  PL_CLASS(TbsSkinControl, TbsSkinWinLink)
  explicit TbsSkinControl(pl::TComponent* AOwner);

  virtual void AfterChangeSkinData() {}
  // Controls that show their parent's background redraw here (WM_BSCHECKPARENTBG).
  virtual void CheckParentBackground() {}

 protected:
  void WndProc(pl::TMessage& Message) override;

  bool FromWMPaint = false;
  // A window region built from the mask is set (the region itself belongs to the window).
  bool FRgn = false;
};

using TbsSkinWinCustomCore = TbsSkinCustomCore<TbsSkinControl>;

class TbsSkinCustomControl : public TbsSkinWinCustomCore {
 public:
  PL_CLASS(TbsSkinCustomControl, TbsSkinWinCustomCore)
  explicit TbsSkinCustomControl(pl::TComponent* AOwner);

  // Resize mode 1 only: paint the border strips and the client area separately; with
  // DrawbackGround the client area is filled from the element's client piece.
  bool ForcebackGround = false;
  bool DrawbackGround = true;
  // The element's mask picture (not owned), null when it has none.
  pl::TBitmap* MaskPicture = nullptr;

  // Sends WM_BSCHECKPARENTBG to every child (performed directly on window-less ones).
  void BroadcastCheckParentBackground();
  pl::TRect ResizeSkinRect(const pl::TRect& R) const;

 protected:
  void Paint() override;
  // Resize mode 1 with ForcebackGround: the border-and-client paint draws the picture.
  bool SkipSkinPicture() const override;
  void ElementLoaded(const TbsDataSkinCustomControl* E) override;
  void UpdateSkinRegion() override;
  void SkinBoundsSet(bool AResized, bool AAdjusted) override;
  void CreateSkinRegion();

 private:
  void PaintBorderAndClient();
};

// A left press (or double click) on a control that takes the focus when clicked: focuses it first,
// with AClicksDisabled set while the focus moves. False when the control died meanwhile or did not
// take the focus; its message handling then stops there.
bool FocusBeforePress(pl::TWinControl* AControl, bool& AClicksDisabled);

}  // namespace skin
