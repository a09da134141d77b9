// TCustomImageList and the ImageList_* functions over ImageListObject.

#include "platform/gfx/ImageList.h"

#include <QImage>
#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/core/Exceptions.h"
#include "platform/gfx/impl/ImageListObject.h"
#include "platform/gfx/impl/Surface.h"

namespace pl {

using impl::BgrRaster;
using impl::ImageListObject;

namespace {

constexpr const char* kInvalidImageSize = "Invalid image size";

// Raises EInvalidOperation for sizes beyond the image limits.
void CheckImageSize(int width, int height) {
  if (!impl::ImageListSizeAllowed(width, height)) throw EInvalidOperation(kInvalidImageSize);
}

std::shared_ptr<ImageListObject> NewList(int width, int height) {
  CheckImageSize(width, height);
  return std::make_shared<ImageListObject>(width, height, true);
}

std::shared_ptr<ImageListObject> GetList(HIMAGELIST list) {
  return std::static_pointer_cast<ImageListObject>(impl::Lookup(list.Value(), impl::GdiKind::ImageList));
}

BgrRaster RasterOf(HBITMAP bitmap) {
  BgrRaster raster;
  const std::shared_ptr<impl::Surface> surface = impl::BitmapSurface(bitmap);
  if (!surface || surface->Width() <= 0 || surface->Height() <= 0) return raster;
  const QImage image = surface->Image().convertToFormat(QImage::Format_BGR888);
  raster.width = image.width();
  raster.height = image.height();
  raster.pixels.resize(raster.Stride() * raster.height);
  for (int y = 0; y < raster.height; ++y) std::memcpy(raster.Row(y), image.constScanLine(y), raster.Stride());
  return raster;
}

BgrRaster RasterOf(TBitmap* bitmap) { return bitmap ? impl::BitmapToBgr(*bitmap) : BgrRaster(); }

// The images of `bitmap` cut for the list, the white pixels of `mask` (when given) see-through.
template <class Bitmap>
std::vector<std::vector<std::uint8_t>> CutWithMask(const ImageListObject& list, Bitmap bitmap, Bitmap mask) {
  const BgrRaster image = RasterOf(bitmap);
  if (!mask) return list.Cut(image, nullptr);
  const std::vector<std::uint8_t> clear = impl::WhitePixels(RasterOf(mask), image.width, image.height);
  return list.Cut(image, &clear);
}

// The images of `bitmap` cut for the list, the pixels of `key` see-through (no key: the colour
// of the bottom-left pixel).
template <class Bitmap>
std::vector<std::vector<std::uint8_t>> CutKeyed(const ImageListObject& list, Bitmap bitmap,
                                                std::optional<COLORREF> key) {
  const BgrRaster image = RasterOf(bitmap);
  const std::vector<std::uint8_t> clear =
      impl::PixelsOfColor(image, key ? *key : impl::BottomLeftColor(image));
  return list.Cut(image, &clear);
}

// Appends or inserts the images; returns the index of the first one, -1 when there is none.
int Put(ImageListObject& list, int index, std::vector<std::vector<std::uint8_t>> images) {
  if (images.empty()) return -1;
  list.images.insert(list.images.begin() + index, std::make_move_iterator(images.begin()),
                     std::make_move_iterator(images.end()));
  return index;
}

}  // namespace

// ---- TCustomImageList -------------------------------------------------------------------------

TCustomImageList::TCustomImageList(TComponent* AOwner) : TCustomImageList(AOwner, 16, 16) {}

TCustomImageList::TCustomImageList(TComponent* AOwner, int AWidth, int AHeight)
    : TComponent(AOwner), list_(NewList(AWidth, AHeight)) {
  handle_ = HIMAGELIST(impl::Register(list_));
}

TCustomImageList::~TCustomImageList() { impl::Unregister(handle_.Value()); }

int TCustomImageList::Width() const { return list_->width; }
int TCustomImageList::Height() const { return list_->height; }
int TCustomImageList::Count() const { return list_->Count(); }
bool TCustomImageList::Masked() const { return list_->masked; }

void TCustomImageList::SetWidth(int Value) {
  Value = std::max(Value, 1);
  if (Value == list_->width) return;
  CheckImageSize(Value, list_->height);
  list_->width = Value;
  list_->images.clear();
  Change();
}

void TCustomImageList::SetHeight(int Value) {
  Value = std::max(Value, 1);
  if (Value == list_->height) return;
  CheckImageSize(list_->width, Value);
  list_->height = Value;
  list_->images.clear();
  Change();
}

void TCustomImageList::SetMasked(bool Value) {
  if (Value == list_->masked) return;
  list_->masked = Value;
  Change();
}

TColor TCustomImageList::BkColor() const {
  return list_->bkColor == CLR_NONE ? clNone : static_cast<TColor>(list_->bkColor);
}

void TCustomImageList::SetBkColor(TColor Value) {
  list_->bkColor = Value == clNone ? CLR_NONE : ColorToRGB(Value);
  Change();
}

void TCustomImageList::SetDrawingStyle(TDrawingStyle Value) {
  if (Value == drawingStyle_) return;
  drawingStyle_ = Value;
  Change();
}

void TCustomImageList::CheckIndex(int Index, bool forInsert) const {
  if (Index < 0 || Index > Count() || (Index == Count() && !forInsert))
    throw EListError(texts::ListIndexError(Index));
}

int TCustomImageList::Add(TBitmap* Image, TBitmap* Mask) {
  const int index = Put(*list_, Count(), CutWithMask(*list_, Image, Mask));
  if (index >= 0) Change();
  return index;
}

int TCustomImageList::AddMasked(TBitmap* Image, TColor MaskColor) {
  const std::optional<COLORREF> key =
      MaskColor == clDefault ? std::nullopt : std::optional<COLORREF>(ColorToRGB(MaskColor));
  const int index = Put(*list_, Count(), CutKeyed(*list_, Image, key));
  if (index >= 0) Change();
  return index;
}

void TCustomImageList::Insert(int Index, TBitmap* Image, TBitmap* Mask) {
  CheckIndex(Index, true);
  auto images = CutWithMask(*list_, Image, Mask);
  if (images.empty()) return;
  images.resize(1);
  Put(*list_, Index, std::move(images));
  Change();
}

void TCustomImageList::Replace(int Index, TBitmap* Image, TBitmap* Mask) {
  CheckIndex(Index);
  auto images = CutWithMask(*list_, Image, Mask);
  if (images.empty()) return;
  list_->images[Index] = std::move(images.front());
  Change();
}

void TCustomImageList::Delete(int Index) {
  CheckIndex(Index);
  list_->images.erase(list_->images.begin() + Index);
  Change();
}

void TCustomImageList::Clear() {
  if (list_->images.empty()) return;
  list_->images.clear();
  Change();
}

bool TCustomImageList::GetBitmap(int Index, TBitmap* Image) {
  if (!Image || Index < 0 || Index >= Count()) return false;
  Image->SetSize(Width(), Height());
  DoDraw(Index, Image->Canvas(), 0, 0, drawingStyle_ == dsTransparent ? ILD_TRANSPARENT : ILD_NORMAL, true);
  return true;
}

void TCustomImageList::Draw(TCanvas* Canvas, int X, int Y, int Index, bool Enabled) {
  if (!Canvas) return;
  DoDraw(Index, Canvas, X, Y, drawingStyle_ == dsTransparent ? ILD_TRANSPARENT : ILD_NORMAL, Enabled);
}

void TCustomImageList::DoDraw(int Index, TCanvas* Canvas, int X, int Y, UINT Style, bool Enabled) {
  if (Index < 0 || Index >= Count()) return;
  list_->Draw(Index, Canvas->Handle(), X, Y, 0, 0, list_->bkColor, Style, Enabled);
}

void TCustomImageList::Change() {
  if (OnChange) {
    TNotifyEvent handler = OnChange;
    handler(this);
  }
}

// ---- ImageList_* ------------------------------------------------------------------------------

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int, int) {
  if (cx <= 0 || cy <= 0 || !impl::ImageListSizeAllowed(cx, cy)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return HIMAGELIST();
  }
  return HIMAGELIST(impl::Register(std::make_shared<ImageListObject>(cx, cy, (flags & ILC_MASK) != 0)));
}

BOOL ImageList_Destroy(HIMAGELIST list) {
  if (!GetList(list)) return FALSE;
  // Another thread may have destroyed it since the look-up: only one call succeeds.
  if (!impl::Unregister(list.Value())) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST list) {
  const auto l = GetList(list);
  return l ? l->Count() : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy) {
  const auto l = GetList(list);
  if (!l || !cx || !cy) return FALSE;
  *cx = l->width;
  *cy = l->height;
  return TRUE;
}

BOOL ImageList_SetIconSize(HIMAGELIST list, int cx, int cy) {
  const auto l = GetList(list);
  if (!l) return FALSE;
  if (cx <= 0 || cy <= 0 || !impl::ImageListSizeAllowed(cx, cy)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  l->width = cx;
  l->height = cy;
  l->images.clear();
  return TRUE;
}

COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF color) {
  const auto l = GetList(list);
  if (!l) return CLR_NONE;
  const COLORREF previous = l->bkColor;
  l->bkColor = color == CLR_NONE ? CLR_NONE : (color & 0xFFFFFF);
  return previous;
}

COLORREF ImageList_GetBkColor(HIMAGELIST list) {
  const auto l = GetList(list);
  return l ? l->bkColor : CLR_NONE;
}

int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask) {
  const auto l = GetList(list);
  if (!l) return -1;
  return Put(*l, l->Count(), CutWithMask(*l, image, mask));
}

int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF maskColor) {
  const auto l = GetList(list);
  if (!l) return -1;
  const std::optional<COLORREF> key =
      maskColor == CLR_DEFAULT ? std::nullopt : std::optional<COLORREF>(maskColor);
  return Put(*l, l->Count(), CutKeyed(*l, image, key));
}

BOOL ImageList_Remove(HIMAGELIST list, int index) {
  const auto l = GetList(list);
  if (!l || index < -1 || index >= l->Count()) return FALSE;
  if (index == -1) {
    l->images.clear();
  } else {
    l->images.erase(l->images.begin() + index);
  }
  return TRUE;
}

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style) {
  return ImageList_DrawEx(list, index, dc, x, y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, style);
}

BOOL ImageList_DrawEx(HIMAGELIST list, int index, HDC dc, int x, int y, int dx, int dy,
                      COLORREF bk, COLORREF fg, UINT style) {
  const auto l = GetList(list);
  if (!l || index < 0 || index >= l->Count()) return FALSE;
  l->Draw(index, dc, x, y, dx, dy, bk == CLR_DEFAULT ? l->bkColor : bk, style, true, fg);
  return TRUE;
}

}  // namespace pl
