#pragma once
// The windowed skinned control bases.
//
// TbsSkinControl binds a windowed control to one element of a skin: SkinData (not owned; its
// destruction clears the reference) and SkinDataName give the element, looked up again
// (FIndex, -1 = unskinned) at every paint, resize and skin change. Every paint composes the
// whole control in an off-screen bitmap (the default look when unskinned, else the skin look)
// and copies it in one step; the background is never erased. The form's skin change calls
// BeforeChangeSkinData before a skin loads and ChangeSkinData after it.
//
// TbsSkinCustomControl copies the element's picture geometry (TbsSkinGeometry) and follows its
// resize mode: it adapts its size, its client rectangle (RealClientRect), its picture and its
// window region (from the element's mask) to the mode. It owns DefaultFont.
//
// DrawParentImage paints what a control's parent shows under it (the parent's face and its
// window-less children) into a DC, for controls that show their parent's background.
// Threads: UI thread only; every handler and event runs on it.

#include <memory>

#include "platform/controls/Controls.h"
#include "platform/gfx/ImageList.h"
#include "skin/controls/bsSkinGeometry.h"

namespace skin {

class TbsSkinData;

// Paints the parent of AControl under AControl into DC at (0, 0) = AControl's top-left corner:
// the parent's WM_ERASEBKGND and WM_PAINT into DC, clipped to AControl's size. Nothing
// without a parent.
void DrawParentImage(pl::TControl* AControl, pl::HDC DC);
void DrawParentImage(pl::TControl* AControl, pl::TCanvas* ACanvas);

class TbsSkinControl : public pl::TCustomControl {
 public:
  PL_CLASS(TbsSkinControl, pl::TCustomControl)
  explicit TbsSkinControl(pl::TComponent* AOwner);
  ~TbsSkinControl() override;

  TbsSkinData* SkinData() const { return FSD; }
  // Stores the reference; a loaded skin is applied at once (ChangeSkinData).
  virtual void SetSkinData(TbsSkinData* Value);
  const pl::String& SkinDataName() const { return FSkinDataName; }
  // Stores the name only: it takes effect at the next paint, resize or skin change.
  virtual void SetSkinDataName(const pl::String& Value);

  // Stored for the skinned hint, which reads them.
  pl::String HintTitle;
  int HintImageIndex = 0;
  pl::TCustomImageList* HintImageList = nullptr;

  // Element index in SkinData's control list, -1 while unskinned.
  int SkinIndex() const { return FIndex; }

  // Looks the element up again (-1 without skin data, with an empty one or without the name).
  virtual void GetSkinData();
  virtual void ChangeSkinData();
  virtual void BeforeChangeSkinData();
  virtual void AfterChangeSkinData() {}
  // Controls that show their parent's background redraw here (WM_BSCHECKPARENTBG).
  virtual void CheckParentBackground() {}

 protected:
  void Paint() override;
  void WndProc(pl::TMessage& Message) override;
  void Notification(pl::TComponent* AComponent, pl::TOperation Operation) override;
  // Draw the unskinned and the skinned look into a bitmap of the control's size.
  virtual void DrawDefaultImage(pl::TBitmap* B) { (void)B; }
  virtual void DrawSkinImage(pl::TBitmap* B) { (void)B; }

  bool FromWMPaint = false;
  TbsSkinData* FSD = nullptr;
  pl::String FSkinDataName;
  // A window region built from the mask is set (the region itself belongs to the window).
  bool FRgn = false;
  int FIndex = -1;
};

class TbsSkinCustomControl : public TbsSkinControl, public TbsSkinGeometry {
 public:
  PL_CLASS(TbsSkinCustomControl, TbsSkinControl)
  explicit TbsSkinCustomControl(pl::TComponent* AOwner);
  ~TbsSkinCustomControl() override;

  pl::TFont* DefaultFont() { return FDefaultFont.get(); }
  void SetDefaultFont(pl::TFont* Value);
  int DefaultWidth() const { return FDefaultWidth; }
  // Stored; an unskinned control takes a value above 0 as its width (height) at once.
  void SetDefaultWidth(int Value);
  int DefaultHeight() const { return FDefaultHeight; }
  void SetDefaultHeight(int Value);
  bool UseSkinFont() const { return FUseSkinFont; }
  void SetUseSkinFont(bool Value) { FUseSkinFont = Value; }

  // The client rectangle at the current size (NewClRect).
  pl::TRect RealClientRect() const { return NewClRect; }
  int RealClientWidth() const { return GetRectWidth(NewClRect); }
  int RealClientHeight() const { return GetRectHeight(NewClRect); }
  int RealClientLeft() const { return NewClRect.Left; }
  int RealClientTop() const { return NewClRect.Top; }

  // Resize mode 1 only: paint the border strips and the client area separately; with
  // DrawbackGround the client area is filled from the element's client piece.
  bool ForcebackGround = false;
  bool DrawbackGround = true;
  // The element's mask picture (not owned), null when it has none.
  pl::TBitmap* MaskPicture = nullptr;

  void GetSkinData() override;
  void ChangeSkinData() override;
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

  // Sends WM_BSCHECKPARENTBG to every child (performed directly on window-less ones).
  void BroadcastCheckParentBackground();
  // Element rectangle ARect of APicture at the control's size.
  void DrawSkinPicture(pl::TBitmap* B, pl::TBitmap* APicture, const pl::TRect& ARect);
  pl::TRect ResizeSkinRect(const pl::TRect& R) const;

 protected:
  void Paint() override;
  void DrawDefaultImage(pl::TBitmap* B) override;
  void DrawSkinImage(pl::TBitmap* B) override;
  virtual void DefaultFontChanged() {}
  // The resize rules of the element (nothing while unskinned).
  virtual void CalcSizeFromSkin(int& W, int& H);
  virtual void UpdateSkinRegion();
  void CreateSkinRegion();
  // A font for the caption: DefaultFont's copy with the skin's resource character set.
  pl::TFontCharset SkinCharset();

  int FDefaultWidth = 0, FDefaultHeight = 0;
  std::unique_ptr<pl::TFont> FDefaultFont;
  bool FUseSkinFont = true;

 private:
  void PaintBorderAndClient();
};

// A left press (or double click) on a control that takes the focus when clicked: focuses it first,
// with AClicksDisabled set while the focus moves. False when the control died meanwhile or did not
// take the focus; its message handling then stops there.
bool FocusBeforePress(pl::TWinControl* AControl, bool& AClicksDisabled);

}  // namespace skin
