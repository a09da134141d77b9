#pragma once
// TbsSkinGeometry: the picture geometry a skinned control copies from its element (skin
// rectangle, corner points, client rectangle, stretch flags, picture) and the rules that follow
// from it: the resize mode, the corner points and client rectangle moved to a new size, the
// element drawn at that size and element rectangles mapped to it. Shared by the windowed and the
// window-less skinned control bases.
//
// Picture points into the skin data's picture list and is never owned: it is valid only while
// that skin is loaded, so the controls copy the geometry again before every paint and resize.
// Plain data and pure drawing into bitmaps the caller owns; UI thread (pictures are skin data).

#include "platform/gfx/Graphics.h"
#include "platform/gfx/Types.h"
#include "skin/core/bsUtils.h"

namespace skin {

class TbsSkinData;
class TbsDataSkinCustomControl;

// Resize modes of a skinned control.
enum : int {
  bsrmNoSkinRect = -1,  // the element has no skin rectangle
  bsrmFixed = 0,        // the control keeps the element's size
  bsrmBoth = 1,         // nine-slice: any size
  bsrmHorz = 2,         // three-slice strip: the width is free, the height the element's
  bsrmVert = 3,         // three-slice strip: the height is free, the width the element's
};

class TbsSkinGeometry {
 public:
  // The element's points (inner corners of the corner pieces), relative to SkinRect.
  pl::TPoint LTPt, RTPt, LBPt, RBPt;
  pl::TRect SkinRect, ClRect;
  // The points and the client rectangle at the control's current size.
  pl::TPoint NewLTPoint, NewRTPoint, NewLBPoint, NewRBPoint;
  pl::TRect NewClRect;
  pl::TBitmap* Picture = nullptr;
  int ResizeMode = bsrmNoSkinRect;
  bool StretchEffect = false;
  TbsStretchType StretchType = bsstFull;
  bool LeftStretch = false, TopStretch = false, RightStretch = false, BottomStretch = false;

  // -1 for an empty SkinRect; 1 when RBPt has both coordinates; 2 when RTPt has one; 3 when
  // LBPt has one; else 0.
  int GetResizeMode() const;
  // Copies the element's geometry and resolves its picture in ASkinData (null for an index of
  // no picture), then sets ResizeMode.
  void CopyGeometry(const TbsDataSkinCustomControl& AElement, const TbsSkinData& ASkinData);
  // The resize rules of the skinned look: mode 0 forces the element's size; 1 accepts any size;
  // 2 fixes the height, 3 the width; the New points and NewClRect follow. Mode -1 changes nothing.
  void CalcGeometry(int& W, int& H);
  // Element rectangle R of APicture built into B at W × H by the resize mode (mode 0: B takes
  // R's size and a copy of it; mode -1 or no picture: nothing). DrawClient false leaves the
  // client piece of a nine-slice image undrawn.
  void DrawSkinPicture(pl::TBitmap* B, pl::TBitmap* APicture, const pl::TRect& R, int W, int H,
                       bool DrawClient = true) const;
  // A rectangle in element coordinates moved or stretched to a control of W × H.
  pl::TRect ResizeSkinRect(const pl::TRect& R, int W, int H) const;
  // ClRect with its right and bottom edges moved by what W × H adds to SkinRect's size.
  pl::TRect StretchedClRect(int W, int H) const {
    return {ClRect.Left, ClRect.Top, ClRect.Right + W - GetRectWidth(SkinRect),
            ClRect.Bottom + H - GetRectHeight(SkinRect)};
  }
};

}  // namespace skin
