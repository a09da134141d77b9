#pragma once
// Image lists: many images of one size kept together and drawn by index, enabled or with the
// classic disabled look (the image's silhouette embossed in the button highlight and shadow
// colours).
//
// - TCustomImageList is the framework's list (a component); its images live in an HIMAGELIST
//   that the list creates and owns, so the ImageList_* functions below work on Handle() too.
//   Draw goes through the virtual DoDraw, which descendants replace to draw images of their own.
// - HIMAGELIST handles from ImageList_Create belong to the caller until ImageList_Destroy.
// - Each image is stored as 24-bit colour with a mask: a pixel is either opaque or see-through.
//   Unmasked lists draw every pixel.
//
// An index outside the list draws nothing (and Draw never raises); changing the list with a bad
// index raises EListError "List index out of bounds (%d)". The ImageList_* functions never throw:
// they fail with FALSE, -1 or null. Threads: a list belongs to the thread that uses it (the UI
// thread for lists that controls draw); the handle table itself is locked.

#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/gfx/Gdi.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/Types.h"

namespace pl {

// ImageList_Create flags (colour depths are accepted and ignored: images keep 24-bit colour).
constexpr UINT ILC_MASK = 0x0001, ILC_COLOR = 0x0000, ILC_COLORDDB = 0x00FE, ILC_COLOR4 = 0x0004,
               ILC_COLOR8 = 0x0008, ILC_COLOR16 = 0x0010, ILC_COLOR24 = 0x0018,
               ILC_COLOR32 = 0x0020;
// Drawing styles: ILD_NORMAL fills see-through pixels with the background colour unless that is
// CLR_NONE; ILD_TRANSPARENT always leaves them alone. ILD_BLEND25 (ILD_FOCUS) and ILD_BLEND50
// (ILD_SELECTED) tint the visible pixels a quarter or a half toward the foreground colour
// (CLR_DEFAULT: the highlight colour), as selected icons are shown.
constexpr UINT ILD_NORMAL = 0x0000, ILD_TRANSPARENT = 0x0001, ILD_BLEND25 = 0x0002, ILD_FOCUS = ILD_BLEND25,
               ILD_BLEND50 = 0x0004, ILD_SELECTED = ILD_BLEND50, ILD_BLEND = ILD_BLEND50;
constexpr COLORREF CLR_NONE = 0xFFFFFFFF, CLR_DEFAULT = 0xFF000000;

enum TDrawingStyle { dsNormal, dsTransparent };

namespace impl {
class ImageListObject;
}

class TCustomImageList : public TComponent {
 public:
  PL_CLASS(TCustomImageList, TComponent)
  // 16 × 16 images, masked, background clNone, dsNormal. Sizes follow SetWidth/SetHeight.
  explicit TCustomImageList(TComponent* AOwner);
  TCustomImageList(TComponent* AOwner, int AWidth, int AHeight);
  ~TCustomImageList() override;

  // Sizes are at least 1; a new size empties the list. Images beyond 32767 a side or 256 MiB
  // of pixels raise EInvalidOperation "Invalid image size" and change nothing.
  int Width() const;
  void SetWidth(int Value);
  int Height() const;
  void SetHeight(int Value);
  int Count() const;
  // Masked lists keep each image's mask; unmasked ones draw every pixel.
  bool Masked() const;
  void SetMasked(bool Value);
  // The colour see-through pixels get under ILD_NORMAL / dsNormal; clNone keeps them see-through.
  TColor BkColor() const;
  void SetBkColor(TColor Value);
  TDrawingStyle DrawingStyle() const { return drawingStyle_; }
  void SetDrawingStyle(TDrawingStyle Value);

  // Adds Image as one image or, when it is wider than the list, as Image->Width() / Width()
  // images cut from left to right; each image takes the top-left Width × Height (pixels beyond
  // the bitmap are black and, in a masked list, see-through). Mask (optional, same size as
  // Image): its white pixels (set bits of a 1-bit mask) are see-through. Returns the index of the
  // first image added; a null or empty Image adds nothing and returns -1.
  int Add(TBitmap* Image, TBitmap* Mask);
  // As Add, pixels of MaskColor being see-through (clDefault: the bottom-left pixel's colour).
  int AddMasked(TBitmap* Image, TColor MaskColor);
  // One image at Index (0..Count); the rest move up.
  void Insert(int Index, TBitmap* Image, TBitmap* Mask);
  void Replace(int Index, TBitmap* Image, TBitmap* Mask);
  void Delete(int Index);
  void Clear();
  // Makes Image a Width × Height bitmap showing image Index drawn over its old pixels; false (and
  // Image unchanged) for a bad index.
  bool GetBitmap(int Index, TBitmap* Image);

  // Draws image Index at (X, Y) of Canvas through DoDraw with the DrawingStyle's ILD_* style.
  void Draw(TCanvas* Canvas, int X, int Y, int Index, bool Enabled = true);

  // The list's own HIMAGELIST (owned by the list).
  HIMAGELIST Handle() const { return handle_; }

  TNotifyEvent OnChange;

 protected:
  // The per-image drawing step: the stored image (see-through pixels by Style) when Enabled,
  // else its silhouette embossed (button highlight one pixel down and right, button shadow on
  // top). A bad index draws nothing.
  virtual void DoDraw(int Index, TCanvas* Canvas, int X, int Y, UINT Style, bool Enabled);
  // Fires OnChange.
  virtual void Change();
  // Raises EListError unless 0 <= Index < Count (Count inclusive when forInsert).
  void CheckIndex(int Index, bool forInsert = false) const;

 private:
  HIMAGELIST handle_{};
  std::shared_ptr<impl::ImageListObject> list_;
  TDrawingStyle drawingStyle_ = dsNormal;
};

class TImageList : public TCustomImageList {
 public:
  PL_CLASS(TImageList, TCustomImageList)
  using TCustomImageList::TCustomImageList;
};

// ---- Win32-style functions -------------------------------------------------------------------

// Null for sizes below 1 or beyond the limits of TCustomImageList::SetWidth.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
BOOL ImageList_Destroy(HIMAGELIST list);
int ImageList_GetImageCount(HIMAGELIST list);  // 0 for a stale handle
BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
// Empties the list; FALSE (and nothing changed) for sizes ImageList_Create refuses.
BOOL ImageList_SetIconSize(HIMAGELIST list, int cx, int cy);
COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF color);  // returns the previous colour
COLORREF ImageList_GetBkColor(HIMAGELIST list);
// As TCustomImageList::Add / AddMasked (mask colour as COLORREF); -1 on failure.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF maskColor);
// -1 removes every image.
BOOL ImageList_Remove(HIMAGELIST list, int index);
BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style);
// dx, dy: the part of the image drawn from its top-left (0 = all); bk: CLR_NONE, CLR_DEFAULT (the
// list's colour) or a colour for see-through pixels under ILD_NORMAL; fg: the tint of ILD_BLEND25
// and ILD_BLEND50 (CLR_DEFAULT: the highlight colour; CLR_NONE: no tint).
BOOL ImageList_DrawEx(HIMAGELIST list, int index, HDC dc, int x, int y, int dx, int dy,
                      COLORREF bk, COLORREF fg, UINT style);

}  // namespace pl
