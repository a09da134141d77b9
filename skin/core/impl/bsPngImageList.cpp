// The PNG image list: items, placeholders, drawing and the disabled opacity.

#include "skin/core/bsPngImageList.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/Format.h"

using namespace pl;

namespace skin {

namespace {

TbsPngImageList* ListOf(TCollection* Collection) {
  auto* items = dynamic_cast<TbsPngImageItems*>(Collection);
  return items ? items->PngImageList() : nullptr;
}

// alpha × (Level + 1) / 256, ties to even.
std::uint8_t ScaleAlpha(int alpha, int Level) {
  return static_cast<std::uint8_t>(Round(alpha * (Level + 1) / 256.0));
}

}  // namespace

// ---- Items ------------------------------------------------------------------------------------

TbsPngImageItem::TbsPngImageItem(TCollection* Collection)
    : TCollectionItem(Collection), FPngImage(std::make_unique<TbsPngImage>()) {
  FName = "PngImage" + IntToStr(Index());
  if (TbsPngImageList* list = ListOf(Collection)) InsertPlaceholderImage(list, Index());
}

TbsPngImageItem::~TbsPngImageItem() {
  FPngImage.reset();
  TbsPngImageList* list = ListOf(Collection());
  const int index = Index();
  if (list && index >= 0 && index < list->Count()) DeletePlaceholderImage(list, index);
}

void TbsPngImageItem::Assign(TPersistent* Source) {
  if (auto* item = dynamic_cast<TbsPngImageItem*>(Source)) {
    FPngImage->Assign(item->FPngImage.get());
    FName = item->FName;
  } else {
    TCollectionItem::Assign(Source);
  }
}

void TbsPngImageItem::SetPngImage(TPngImage* Value) {
  FPngImage->Assign(Value);
  Changed(true);
}

String TbsPngImageItem::DisplayName() const {
  return FName.empty() ? TCollectionItem::DisplayName() : FName;
}

TbsPngImageItems::TbsPngImageItems(TbsPngImageList* APNGImageList)
    : TCollection(ItemClass<TbsPngImageItem>(), APNGImageList), FPngImageList(APNGImageList) {}

// Items leave while the collection is still of this class, so each finds its list.
TbsPngImageItems::~TbsPngImageItems() { Clear(); }

TbsPngImageItem* TbsPngImageItems::Items(int Index) const {
  return static_cast<TbsPngImageItem*>(TCollection::Items(Index));
}

TbsPngImageItem* TbsPngImageItems::Add() { return static_cast<TbsPngImageItem*>(TCollection::Add()); }

void TbsPngImageItems::Assign(TPersistent* Source) {
  auto* items = dynamic_cast<TbsPngImageItems*>(Source);
  if (!items) {
    TCollection::Assign(Source);
    return;
  }
  if (items == this) return;
  BeginUpdate();
  try {
    Clear();
    for (int i = 0; i < items->Count(); ++i) Add()->Assign(items->Items(i));
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

// ---- The list ---------------------------------------------------------------------------------

TbsPngImageList::TbsPngImageList(TComponent* AOwner)
    : TCustomImageList(AOwner), FPngImages(std::make_unique<TbsPngImageItems>(this)) {}

TbsPngImageList::~TbsPngImageList() { FPngImages.reset(); }

void TbsPngImageList::SetPngImages(TbsPngImageItems* Value) { FPngImages->Assign(Value); }

void TbsPngImageList::SetPngWidth(int Value) {
  if (Value == Width()) return;
  SetWidth(Value);
  if (!(ComponentState() & csLoading)) FPngImages->Clear();
}

void TbsPngImageList::SetPngHeight(int Value) {
  if (Value == Height()) return;
  SetHeight(Value);
  if (!(ComponentState() & csLoading)) FPngImages->Clear();
}

void TbsPngImageList::DoDraw(int Index, TCanvas* Canvas, int X, int Y, UINT, bool Enabled) {
  // Out of range draws nothing: this runs inside paints, which must not raise.
  if (!Canvas || Index < 0 || Index >= FPngImages->Count()) return;
  DrawPngImage(FPngImages->Items(Index)->PngImage(), Canvas, Rect(X, Y, X + Width(), Y + Height()), Enabled);
}

void TbsPngImageList::Loaded() {
  TCustomImageList::Loaded();
  while (Count() < FPngImages->Count()) InsertPlaceholderImage(this, Count());
}

// ---- Routines ---------------------------------------------------------------------------------

void InsertPlaceholderImage(TCustomImageList* List, int Index) {
  TBitmap image;
  image.SetMonochrome(true);
  image.SetSize(List->Width(), List->Height());
  List->Insert(std::clamp(Index, 0, List->Count()), &image, nullptr);
}

void DeletePlaceholderImage(TCustomImageList* List, int Index) { List->Delete(Index); }

void DrawPngImage(TPngImage* Png, TCanvas* Canvas, const TRect& R, bool Enabled) {
  if (!Png || Png->Empty()) return;
  if (Enabled) {
    Canvas->StretchDraw(R, Png);
    return;
  }
  TbsPngImage copy;
  copy.Assign(Png);
  ApplyPngOpacity(&copy, 127);
  Canvas->StretchDraw(R, &copy);
}

void ApplyPngOpacity(TPngImage* Png, BYTE Level) {
  if (!Png || Png->Empty()) return;
  const bool bit = Png->TransparencyMode() == ptmBit;
  const TColor transparent = Png->TransparentColor();
  const int width = Png->Width(), height = Png->Height();
  const std::uint8_t type = Png->Header()->ColorType;

  if (type == COLOR_GRAYSCALE || type == COLOR_PALETTE) {
    // Partial palette alpha (ptmPartial) is scaled like an alpha channel, so that see-through
    // pixels stay see-through; otherwise every pixel takes Level.
    TBitmap withAlpha;
    const bool partial = Png->TransparencyMode() == ptmPartial;
    if (partial) withAlpha.Assign(Png);  // 32 bits, the alpha in the fourth byte
    TBitmap blank;
    blank.SetPixelFormat(pf24bit);
    blank.SetSize(width, height);
    TbsPngImage rgba;
    rgba.Assign(&blank);
    rgba.CreateAlpha();
    for (int y = 0; y < height; ++y) {
      std::uint8_t* alpha = rgba.AlphaScanline(y);
      const auto* source = partial ? static_cast<const std::uint8_t*>(withAlpha.ScanLine(y)) : nullptr;
      for (int x = 0; x < width; ++x) {
        const TColor colour = Png->Pixels(x, y);
        rgba.SetPixels(x, y, colour);
        if (bit && colour == transparent) {
          alpha[x] = 0;
        } else {
          alpha[x] = partial ? ScaleAlpha(source[x * 4 + 3], Level) : Level;
        }
      }
    }
    Png->Assign(&rgba);
    return;
  }
  if (type == COLOR_RGB) Png->CreateAlpha();
  for (int y = 0; y < height; ++y) {
    std::uint8_t* alpha = Png->AlphaScanline(y);
    if (!alpha) return;
    for (int x = 0; x < width; ++x)
      alpha[x] = bit && Png->Pixels(x, y) == transparent ? 0 : ScaleAlpha(alpha[x], Level);
  }
}

}  // namespace skin
