#pragma once
// TbsPngImageList: an image list whose images are PNG pictures with per-pixel alpha. Controls
// draw its images through the image list's Draw like any other list; the PNG is blended with its
// alpha, and a disabled image is drawn half transparent. The framework list keeps one placeholder
// image per PNG item at the item's index, so that its Count equals the number of items.
//
// Ownership: the list owns its collection PngImages, the collection its items, an item its
// TbsPngImage. The collection knows its list without owning it. Everything runs on the thread that
// owns the list (the UI thread for lists that controls use).

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Lists.h"
#include "platform/core/String.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/ImageCodecs.h"
#include "platform/gfx/ImageList.h"

namespace skin {

class TbsPngImageList;

// The PNG graphic of the items.
class TbsPngImage : public pl::TPngImage {
 public:
  PL_CLASS(TbsPngImage, pl::TPngImage)
  std::unique_ptr<pl::TGraphic> NewEmpty() const override { return std::make_unique<TbsPngImage>(); }
};

// One image: its PNG and a name. Creating an item in the collection of a list gives it the name
// "PngImage<index>" and a placeholder in the list; destroying it removes the placeholder.
class TbsPngImageItem : public pl::TCollectionItem {
 public:
  PL_CLASS(TbsPngImageItem, pl::TCollectionItem)
  explicit TbsPngImageItem(pl::TCollection* Collection);
  ~TbsPngImageItem() override;

  // From another item: its PNG and Name; anything else as the framework does.
  void Assign(pl::TPersistent* Source) override;

  TbsPngImage* PngImage() const { return FPngImage.get(); }
  // Copies Value into the item's PNG and announces the change for all items.
  void SetPngImage(pl::TPngImage* Value);
  const pl::String& Name() const { return FName; }
  void SetName(const pl::String& Value) { FName = Value; }
  // Name when it is not empty, else the framework's default.
  pl::String DisplayName() const override;

 private:
  std::unique_ptr<TbsPngImage> FPngImage;
  pl::String FName;
};

// The items of a list; the list is reported as the collection's owner.
class TbsPngImageItems : public pl::TCollection {
 public:
  PL_CLASS(TbsPngImageItems, pl::TCollection)
  explicit TbsPngImageItems(TbsPngImageList* APNGImageList);
  ~TbsPngImageItems() override;

  // Raises EListError "List index out of bounds (%d)" on a bad index.
  TbsPngImageItem* Items(int Index) const;
  TbsPngImageItem* Add();
  TbsPngImageList* PngImageList() const { return FPngImageList; }
  // From another TbsPngImageItems: the same items (each assigned); anything else as the
  // framework does.
  void Assign(pl::TPersistent* Source) override;

 private:
  TbsPngImageList* FPngImageList;
};

class TbsPngImageList : public pl::TCustomImageList {
 public:
  PL_CLASS(TbsPngImageList, pl::TCustomImageList)
  // 16 × 16, no items.
  explicit TbsPngImageList(pl::TComponent* AOwner);
  // Frees the items (each removing its placeholder) before the framework list goes.
  ~TbsPngImageList() override;

  TbsPngImageItems* PngImages() const { return FPngImages.get(); }
  void SetPngImages(TbsPngImageItems* Value);
  int PngWidth() const { return Width(); }
  int PngHeight() const { return Height(); }
  // A new size empties the framework list and, unless the list is loading, removes every item.
  void SetPngWidth(int Value);
  void SetPngHeight(int Value);

 protected:
  // Draws item Index's PNG into (X, Y, X + Width, Y + Height), half transparent when disabled.
  // An index outside the items draws nothing. Style is not used.
  void DoDraw(int Index, pl::TCanvas* Canvas, int X, int Y, pl::UINT Style, bool Enabled) override;
  // The end of loading: placeholders are not stored with the list, so one is inserted for each
  // item that has none (a size set while loading emptied the framework list).
  void Loaded() override;

 private:
  std::unique_ptr<TbsPngImageItems> FPngImages;
};

// A monochrome Width × Height placeholder inserted into List at Index (at most at List's Count).
void InsertPlaceholderImage(pl::TCustomImageList* List, int Index);
// List's Delete at Index.
void DeletePlaceholderImage(pl::TCustomImageList* List, int Index);
// Enabled: Png drawn into R with its alpha (scaled to R when its size differs). Disabled: a copy
// with ApplyPngOpacity(copy, 127) drawn instead; Png itself never changes.
void DrawPngImage(pl::TPngImage* Png, pl::TCanvas* Canvas, const pl::TRect& R, bool Enabled);
// Scales the PNG's alpha by (Level + 1) / 256, rounded to even: 255 → 128, 128 → 64, 3 → 2,
// 1 → 0 for Level 127. Images without an alpha channel get one first; grey and palette images
// become RGBA with alpha Level (their partial palette alpha scaled as above). Pixels of the
// single see-through colour ("bit" transparency) get alpha 0.
void ApplyPngOpacity(pl::TPngImage* Png, pl::BYTE Level);

}  // namespace skin
