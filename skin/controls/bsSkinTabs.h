#pragma once
// The skinned tab sheet and the small drawing routines the skinned page control draws one tab
// with. TbsSkinCustomTabSheet paints its own background: its wallpaper (owned) tiled when it has
// one, else the background picture or the client piece of its page control's "tab" element, or
// clBtnFace without an element; a stretched skin background tells the windowed children when it
// changed under them (WM_BSCHECKPARENTBG). ButtonRect, ButtonMouseIn and ButtonMouseDown hold the
// state of the sheet's tab close button, written and read by the page control.
// Threads: UI thread only.

#include <memory>

#include "platform/stdctrls/TabControl.h"
#include "skin/core/bsUtils.h"

namespace skin {

class TbsSkinPageControl;

class TbsSkinCustomTabSheet : public pl::TTabSheet {
 public:
  PL_CLASS(TbsSkinCustomTabSheet, pl::TTabSheet)
  explicit TbsSkinCustomTabSheet(pl::TComponent* AOwner);
  ~TbsSkinCustomTabSheet() override;

  pl::TBitmap* WallPaper() const { return FWallPaper.get(); }
  void SetWallPaper(pl::TBitmap* Value);
  // The background into DC (the sheet's client coordinates); nothing without a parent.
  void PaintBG(pl::HDC DC);
  void BroadcastCheckParentBackground();

  // The tab's close button in the coordinates of the tab's picture as last drawn.
  pl::TRect ButtonRect;
  bool ButtonMouseIn = false;
  bool ButtonMouseDown = false;

 protected:
  void CreateParams(pl::TCreateParams& Params) override;
  void WndProc(pl::TMessage& Message) override;

 private:
  TbsSkinPageControl* SkinPageControl() const;
  std::unique_ptr<pl::TBitmap> FWallPaper;
};

// The class forms place.
class TbsSkinTabSheet : public TbsSkinCustomTabSheet {
 public:
  PL_CLASS(TbsSkinTabSheet, TbsSkinCustomTabSheet)
  using TbsSkinCustomTabSheet::TbsSkinCustomTabSheet;
};

// P drawn over a W × H box at (X, Y) by the stretch rule: stretched (bsstFull), stretched
// vertically and tiled across (bsstHorz), stretched horizontally and tiled down (bsstVert).
void DrawStretchedBG(pl::TCanvas* C, pl::TBitmap* P, int X, int Y, int W, int H, TbsStretchType AType);
// P tiled over (0, 0, W, H) from the origin.
void DrawTiledBG(pl::TCanvas* C, pl::TBitmap* P, int W, int H);

// B turned by 90 degrees (counter-clockwise, for left tabs; clockwise, for right tabs) and drawn
// at (X, Y); B is unchanged.
void DrawRotated90_1(pl::TCanvas* C, pl::TBitmap* B, int X, int Y);
void DrawRotated90_2(pl::TCanvas* C, pl::TBitmap* B, int X, int Y);
// B itself turned (its width and height swap) or flipped upside down (bottom tabs).
void Rotate90_1Bitmap(pl::TBitmap* B);
void Rotate90_2Bitmap(pl::TBitmap* B);
void FlipVertBitmap(pl::TBitmap* B);
// Glyph ImageIndex of Images and Text side by side, centred as a pair in (0, 0, W, H); the glyph
// moved down by YOffset. An empty text leaves the glyph alone in the centre.
void DrawCenteredImageAndText(pl::TCanvas* Canvas, int W, int H, const pl::String& Text,
                              pl::TCustomImageList* Images, int ImageIndex, bool Enabled, int YOffset);

}  // namespace skin
