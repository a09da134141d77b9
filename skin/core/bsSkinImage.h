#pragma once
// Skin pictures at any size: an element is a rectangle R of a skin picture with four corner points
// (left-top, right-top, left-bottom, right-bottom) and a client rectangle, all relative to R's
// top-left. The builders cut R into corners, edges and client piece and copy, tile or stretch each
// into a bitmap of the new size; the strip builders make three-slice strips and the border strips
// of frames; the region routines turn a mask picture (black inside, any other colour outside)
// into window regions. TbsFBitmap is a 24-bit copy of a bitmap with direct row access.
//
// Every routine draws into bitmaps the caller owns and keeps no state. Bad geometry never divides
// or reads outside a picture: an empty source, an empty or inverted rectangle, a zero-length piece
// to tile and crossed corner points draw nothing of the piece concerned. Regions and region data
// returned belong to the caller (DeleteObject). Any thread may call them on bitmaps it owns.

#include <cstdint>
#include <vector>

#include "platform/gfx/Gdi.h"
#include "platform/gfx/Graphics.h"
#include "skin/core/bsUtils.h"

namespace skin {

// ---- Nine-slice builders -------------------------------------------------------------------

// Resizes B to NewW × NewH and builds element R of SB into it. The Left/Top/Right/BottomStretch
// flags stretch an edge piece (else it is tiled); DrawClient draws the client piece at all,
// stretched by StretchType when StretchEffect is set, else tiled both ways. Nothing is drawn when
// RBPt.X = LTPt.X, RBPt.Y = LTPt.Y, SB is empty or R is empty.
void CreateSkinImage(pl::TPoint LTPt, pl::TPoint RTPt, pl::TPoint LBPt, pl::TPoint RBPt, pl::TRect ClRect,
                     pl::TPoint NewLTPt, pl::TPoint NewRTPt, pl::TPoint NewLBPt, pl::TPoint NewRBPt,
                     pl::TRect NewClRect, pl::TBitmap* B, pl::TBitmap* SB, pl::TRect R, int NewW, int NewH,
                     bool DrawClient, bool LeftStretch, bool TopStretch, bool RightStretch,
                     bool BottomStretch, bool StretchEffect, TbsStretchType StretchType);
// The same picture as CreateSkinImage (used by popup menus and hints).
void CreateSkinImage2(pl::TPoint LTPt, pl::TPoint RTPt, pl::TPoint LBPt, pl::TPoint RBPt, pl::TRect ClRect,
                      pl::TPoint NewLTPt, pl::TPoint NewRTPt, pl::TPoint NewLBPt, pl::TPoint NewRBPt,
                      pl::TRect NewClRect, pl::TBitmap* B, pl::TBitmap* SB, pl::TRect R, int NewW, int NewH,
                      bool DrawClient, bool LeftStretch, bool TopStretch, bool RightStretch,
                      bool BottomStretch, bool StretchEffect, TbsStretchType StretchType);
// An element open to the right (list-view header): top and bottom edges run to NewW, no right
// edge, only the left-hand corners, the client piece over (NewClRect.Left, .Top, NewW, .Bottom).
// RightStretch is not used.
void CreateSkinImage3(pl::TPoint LTPt, pl::TPoint RTPt, pl::TPoint LBPt, pl::TPoint RBPt, pl::TRect ClRect,
                      pl::TPoint NewLTPt, pl::TPoint NewRTPt, pl::TPoint NewLBPt, pl::TPoint NewRBPt,
                      pl::TRect NewClRect, pl::TBitmap* B, pl::TBitmap* SB, pl::TRect R, int NewW, int NewH,
                      bool DrawClient, bool LeftStretch, bool TopStretch, bool RightStretch,
                      bool BottomStretch, bool StretchEffect, TbsStretchType StretchType);
// B keeps its size; element R of SB is built into it with the corners at ClRect's corners and
// every edge and the client stretched.
void DrawSkinImageSizeTo(pl::TBitmap* B, pl::TBitmap* SB, pl::TRect R, pl::TRect ClRect, bool DrawClient);

// ---- Border strips ---------------------------------------------------------------------------

// The four border strips of a mask picture (the whole mask is the element) at the new size, edges
// tiled. A strip without a positive size is left empty.
void SplitSkinBorderImage(pl::TPoint LTPt, pl::TPoint RTPt, pl::TPoint LBPt, pl::TPoint RBPt, pl::TRect ClRect,
                          pl::TPoint NewLTPt, pl::TPoint NewRTPt, pl::TPoint NewLBPt, pl::TPoint NewRBPt,
                          pl::TRect NewClRect, pl::TBitmap* Mask, pl::TBitmap* TopB, pl::TBitmap* LeftB,
                          pl::TBitmap* RightB, pl::TBitmap* BottomB, int NewW, int NewH);
// The four border strips of element R of SB at the new size, each edge stretched or tiled (form
// frames, tabs). A strip without a positive size or edge piece is left untouched.
void CreateSkinBorderImages(pl::TPoint LTPt, pl::TPoint RTPt, pl::TPoint LBPt, pl::TPoint RBPt, pl::TRect ClRect,
                            pl::TPoint NewLTPt, pl::TPoint NewRTPt, pl::TPoint NewLBPt, pl::TPoint NewRBPt,
                            pl::TRect NewClRect, pl::TBitmap* LeftB, pl::TBitmap* TopB, pl::TBitmap* RightB,
                            pl::TBitmap* BottomB, pl::TBitmap* SB, pl::TRect R, int NewW, int NewH,
                            bool LeftStretch, bool TopStretch, bool RightStretch, bool BottomStretch);

// ---- Three-slice strips -------------------------------------------------------------------------

// B becomes NewW × R's height (NewH is not used): R's first LO and last RO columns are copied to
// the strip's ends and the rest of R is stretched (AStretch) or tiled between them.
void CreateHSkinImage(int LO, int RO, pl::TBitmap* B, pl::TBitmap* SB, pl::TRect R, int NewW, int NewH,
                      bool AStretch);
// As CreateHSkinImage without the right end: the middle runs to NewW.
void CreateHSkinImageLeftEnd(int LO, int RO, pl::TBitmap* B, pl::TBitmap* SB, pl::TRect R, int NewW,
                             int NewH, bool AStretch);
// Only the middle piece, over the whole width.
void CreateHSkinImageMiddle(int LO, int RO, pl::TBitmap* B, pl::TBitmap* SB, pl::TRect R, int NewW,
                            int NewH, bool AStretch);
// B becomes R's width × NewH (NewW is not used), with TO and BO rows as fixed ends.
void CreateVSkinImage(int TO, int BO, pl::TBitmap* B, pl::TBitmap* SB, pl::TRect R, int NewW, int NewH,
                      bool AStretch);

// ---- 24-bit scan-line bitmap ----------------------------------------------------------------------

struct TFBColor {
  std::uint8_t b, g, r;
};
static_assert(sizeof(TFBColor) == 3);
using PBLine = TFBColor*;  // one row

// A 24-bit top-down DIB section copied from a bitmap, with a memory DC holding it and a table of
// row pointers. Owns the section and the DC. A bitmap that cannot be read gives an empty one.
class TbsFBitmap {
 public:
  explicit TbsFBitmap(pl::HBITMAP HBmp);
  ~TbsFBitmap();
  TbsFBitmap(const TbsFBitmap&) = delete;
  TbsFBitmap& operator=(const TbsFBitmap&) = delete;

  void* Bits = nullptr;         // first byte of the pixels
  std::vector<PBLine> Pixels;  // Pixels[y]: row y
  int Gap = 0;                  // padding bytes at each row's end: Width mod 4
  int RowInc = 0;               // bytes per row: 3 × Width + Gap
  int Size = 0;                 // RowInc × Height
  int Width = 0, Height = 0;
  pl::HBITMAP Handle;
  pl::HDC hDC;
  pl::BITMAPINFOHEADER bmHeader{};

 private:
  pl::HGDIOBJ oldBitmap_;
};

// ---- Mask regions -----------------------------------------------------------------------------------

// Region data (a 32-byte RGNDATAHEADER and N rectangles) of Mask's black pixels, one rectangle
// per run of a row, shifted by the offset. Returns its size (32 + 16 × N); 0, Data untouched, for
// an empty mask.
int CreateRegionData(pl::TBitmap* Mask, int OffsetX, int OffsetY, std::vector<std::uint8_t>& Data);
// The region of Mask's black pixels (null for an empty mask).
void CreateRgnFromMask(pl::HRGN& Rgn, pl::TBitmap* Mask);
// The window region of an element of mask Mask resized to NewW × NewH: the border strips' black
// pixels and the whole new client rectangle. Null when the new size is smaller than the corners
// or NewClRect is empty.
void CreateSkinRegion(pl::HRGN& Rgn, pl::TPoint LTPt, pl::TPoint RTPt, pl::TPoint LBPt, pl::TPoint RBPt,
                      pl::TRect ClRect, pl::TPoint NewLTPt, pl::TPoint NewRTPt, pl::TPoint NewLBPt,
                      pl::TPoint NewRBPt, pl::TRect NewClRect, pl::TBitmap* Mask, int NewW, int NewH);

}  // namespace skin
