// TJPEGImage: a 24-bit bitmap plus the file bytes that still match it.

#include <algorithm>

#include "platform/core/Exceptions.h"
#include "platform/gfx/ImageCodecs.h"
#include "platform/gfx/impl/CodecCommon.h"
#include "platform/gfx/impl/JpegCodec.h"

namespace pl {

TJPEGImage::TJPEGImage() = default;
TJPEGImage::~TJPEGImage() = default;

void TJPEGImage::Modify() {
  data_.clear();
  Changed();
}

void TJPEGImage::Assign(TPersistent* Source) {
  if (!Source) {
    bitmap_.reset();
    Modify();
  } else if (auto* jpeg = dynamic_cast<TJPEGImage*>(Source)) {
    if (jpeg == this) return;
    std::unique_ptr<TBitmap> copy;
    if (jpeg->bitmap_) {
      copy = std::make_unique<TBitmap>();
      copy->Assign(jpeg->bitmap_.get());
    }
    bitmap_ = std::move(copy);
    quality_ = jpeg->quality_;
    data_ = jpeg->data_;
    Changed();
  } else if (auto* bitmap = dynamic_cast<TBitmap*>(Source)) {
    const impl::BgrRaster raster = impl::BitmapToBgr(*bitmap);
    auto copy = std::make_unique<TBitmap>();
    if (raster.width > 0) impl::BgrToBitmap(raster, *copy);
    bitmap_ = raster.width > 0 ? std::move(copy) : nullptr;
    Modify();
  } else {
    TGraphic::Assign(Source);
  }
}

void TJPEGImage::AssignTo(TPersistent* Dest) {
  auto* bitmap = dynamic_cast<TBitmap*>(Dest);
  if (!bitmap) {
    TGraphic::AssignTo(Dest);
  } else if (bitmap_) {
    bitmap->Assign(bitmap_.get());
  } else {
    bitmap->SetSize(0, 0);
  }
}

bool TJPEGImage::Empty() const { return !bitmap_ || bitmap_->Empty(); }
int TJPEGImage::Width() const { return bitmap_ ? bitmap_->Width() : 0; }
int TJPEGImage::Height() const { return bitmap_ ? bitmap_->Height() : 0; }

void TJPEGImage::SetSize(int AWidth, int AHeight) {
  if (std::max(AWidth, 0) == Width() && std::max(AHeight, 0) == Height()) return;
  if (!bitmap_) {
    bitmap_ = std::make_unique<TBitmap>();
    bitmap_->SetPixelFormat(pf24bit);
  }
  bitmap_->SetSize(AWidth, AHeight);
  Modify();
}

void TJPEGImage::SetCompressionQuality(int Value) {
  Value = std::clamp(Value, 1, 100);
  if (Value == quality_) return;
  quality_ = Value;
  data_.clear();
}

void TJPEGImage::LoadFromStream(TStream& Stream) {
  std::vector<std::uint8_t> bytes = impl::ReadRest(Stream, "JPEG");
  const impl::BgrRaster raster = impl::DecodeJpeg(bytes.data(), bytes.size());
  auto bitmap = std::make_unique<TBitmap>();
  impl::BgrToBitmap(raster, *bitmap);
  bitmap_ = std::move(bitmap);
  data_ = std::move(bytes);
  Changed();
}

void TJPEGImage::SaveToStream(TStream& Stream) {
  if (Empty()) return;
  if (data_.empty()) data_ = impl::EncodeJpeg(impl::BitmapToBgr(*bitmap_), quality_);
  Stream.WriteBuffer(data_.data(), static_cast<std::int64_t>(data_.size()));
}

void TJPEGImage::Draw(TCanvas* ACanvas, const TRect& Rect) {
  if (ACanvas && !Empty()) ACanvas->StretchDraw(Rect, bitmap_.get());
}

}  // namespace pl
