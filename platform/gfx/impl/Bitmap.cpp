// TBitmap over a DIB surface, and the canvas that draws on it through a memory DC.

#include <algorithm>
#include <cstring>

#include "platform/core/Exceptions.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/impl/BitmapPixels.h"
#include "platform/gfx/impl/BmpCodec.h"
#include "platform/gfx/impl/CodecCommon.h"
#include "platform/gfx/impl/Surface.h"

namespace pl {

namespace impl {

// A bitmap's canvas: a memory DC with the bitmap selected, made on first use and dropped
// whenever the bitmap changes its handle.
class BitmapCanvas final : public TCanvas {
 public:
  PL_CLASS(TBitmapCanvas, TCanvas)
  explicit BitmapCanvas(TBitmap* bitmap) : bitmap_(bitmap) {}
  ~BitmapCanvas() override { FreeContext(); }

  void FreeContext() {
    const HDC dc = DetachHandle();
    if (!dc) return;
    if (oldBitmap_) SelectObject(dc, oldBitmap_);
    oldBitmap_ = HGDIOBJ{};
    DeleteDC(dc);
  }

 protected:
  void CreateHandle() override {
    const HDC dc = CreateCompatibleDC(HDC{});
    if (!dc) return;
    if (bitmap_->handle_) oldBitmap_ = SelectObject(dc, bitmap_->handle_);
    SetHandle(dc);
  }

 private:
  TBitmap* bitmap_;
  HGDIOBJ oldBitmap_{};
};

}  // namespace impl

namespace {

int BppOf(TPixelFormat format) {
  switch (format) {
    case pf1bit: return 1;
    case pf8bit: return 8;
    case pf24bit: return 24;
    default: return 32;
  }
}

TPixelFormat PixelFormatOfBpp(int bpp) {
  switch (bpp) {
    case 1: return pf1bit;
    case 8: return pf8bit;
    case 24: return pf24bit;
    default: return pf32bit;
  }
}

std::shared_ptr<impl::Surface> NewSurface(QImage image) {
  if (image.isNull()) impl::RaiseInvalidBitmap();
  return std::make_shared<impl::Surface>(std::move(image), true);
}

}  // namespace

TBitmap::TBitmap() = default;

TBitmap::~TBitmap() {
  canvas_.reset();
  if (handle_) DeleteObject(handle_);
}

void TBitmap::FreeCanvasContext() {
  if (canvas_) canvas_->FreeContext();
}

void TBitmap::FreeImage() {
  FreeCanvasContext();
  if (handle_) DeleteObject(handle_);
  handle_ = HBITMAP{};
  surface_.reset();
}

void TBitmap::TakeSurface(std::shared_ptr<impl::Surface> Surface, HBITMAP Handle) {
  if (!Handle) Handle = impl::NewBitmap(Surface);
  if (!Handle) impl::RaiseInvalidBitmap();
  FreeImage();
  handle_ = Handle;
  surface_ = std::move(Surface);
  width_ = surface_->Width();
  height_ = surface_->Height();
  format_ = PixelFormatOfBpp(surface_->Bpp());
}

TCanvas* TBitmap::Canvas() {
  if (format_ == pf1bit || format_ == pf8bit) SetPixelFormat(pf24bit);
  if (!canvas_) {
    canvas_ = std::make_unique<impl::BitmapCanvas>(this);
    canvas_->OnChange = [this](TObject*) { Changed(); };
  }
  return canvas_.get();
}

void TBitmap::SetSize(int AWidth, int AHeight) {
  const int w = std::max(AWidth, 0), h = std::max(AHeight, 0);
  if (w == width_ && h == height_) return;
  const int bpp = BppOf(format_);
  if (w == 0 || h == 0) {
    FreeImage();
  } else if (!impl::DibSizeAllowed(w, h, bpp)) {
    impl::RaiseInvalidBitmap();
  } else if (!surface_) {
    auto surface = impl::Surface::Create(w, h, bpp, bpp == 8 ? impl::CubePalette() : QVector<QRgb>(), true);
    if (!surface) impl::RaiseInvalidBitmap();
    TakeSurface(std::move(surface));
  } else {
    const QImage old = surface_->Image().copy();
    if (!surface_->Resize(w, h)) impl::RaiseInvalidBitmap();
    const int rows = std::min(h, old.height());
    const auto bytes = static_cast<size_t>((std::min(w, old.width()) * bpp + 7) / 8);
    for (int y = 0; y < rows; ++y) std::memcpy(surface_->ScanLine(y), old.constScanLine(y), bytes);
    if (bpp <= 8) surface_->SetColorTable(old.colorTable());
  }
  width_ = w;
  height_ = h;
  Changed();
}

void TBitmap::SetPixelFormat(TPixelFormat Value) {
  if (Value == pfDevice) Value = pf32bit;
  if (Value == format_) return;
  if (surface_) {
    QImage converted = impl::ConvertImage(surface_->Image(), BppOf(Value));
    if (converted.isNull()) impl::RaiseInvalidBitmap();
    surface_->Reset(std::move(converted));
  }
  format_ = Value;
  Changed();
}

void TBitmap::SetMonochrome(bool Value) {
  if (Value) {
    SetPixelFormat(pf1bit);
  } else if (format_ == pf1bit) {
    SetPixelFormat(pf32bit);
  }
}

std::vector<COLORREF> TBitmap::ColorTable() const {
  std::vector<COLORREF> colors;
  if (!surface_ || format_ == pf24bit || format_ == pf32bit) return colors;
  for (QRgb c : surface_->ColorTable()) colors.push_back(impl::ColorRefOf(c & 0xFFFFFF));
  return colors;
}

void TBitmap::SetColorTable(const std::vector<COLORREF>& Colors) {
  if (!surface_ || (format_ != pf1bit && format_ != pf8bit)) impl::RaiseInvalidBitmap();
  QVector<QRgb> table = surface_->ColorTable();
  for (size_t i = 0; i < Colors.size() && i < static_cast<size_t>(table.size()); ++i) {
    table[static_cast<qsizetype>(i)] = 0xFF000000u | impl::RgbOf(Colors[i]);
  }
  surface_->SetColorTable(table);
  Changed();
}

void* TBitmap::ScanLine(int Row) {
  if (!surface_ || Row < 0 || Row >= height_) throw EInvalidGraphic(impl::kScanLineOutOfRange);
  return surface_->ScanLine(Row);
}

int TBitmap::BytesPerLine() const {
  if (surface_) return static_cast<int>(surface_->Stride());
  return static_cast<int>(impl::DibImage::StrideOf(width_, BppOf(format_)));
}

HBITMAP TBitmap::Handle() { return handle_; }

void TBitmap::SetHandle(HBITMAP Value) {
  if (Value == handle_) return;
  if (!Value) {
    FreeImage();
    width_ = height_ = 0;
    Changed();
    return;
  }
  std::shared_ptr<impl::Surface> surface = impl::BitmapSurface(Value);
  if (!surface) impl::RaiseInvalidBitmap();
  TakeSurface(std::move(surface), Value);
  Changed();
}

HBITMAP TBitmap::ReleaseHandle() {
  FreeCanvasContext();
  const HBITMAP handle = handle_;
  handle_ = HBITMAP{};
  surface_.reset();
  width_ = height_ = 0;
  Changed();
  return handle;
}

TColor TBitmap::TransparentColor() {
  if (transparentMode_ == tmFixed) return transparentColor_;
  if (!surface_) return clNone;
  surface_->Image();  // ends any painter before the raw read
  return static_cast<TColor>(impl::ColorRefOf(surface_->Get(0, height_ - 1) & 0xFFFFFF));
}

void TBitmap::SetTransparentColor(TColor Value) {
  transparentColor_ = Value;
  transparentMode_ = Value == clDefault ? tmAuto : tmFixed;
  Changed();
}

void TBitmap::SetTransparentMode(TTransparentMode Value) {
  if (Value == transparentMode_) return;
  if (Value == tmAuto) {
    SetTransparentColor(clDefault);
  } else {
    SetTransparentColor(TransparentColor());
  }
}

void TBitmap::Assign(TPersistent* Source) {
  if (!Source) {
    FreeImage();
    width_ = height_ = 0;
    Changed();
    return;
  }
  auto* source = dynamic_cast<TBitmap*>(Source);
  if (!source) {
    TGraphic::Assign(Source);
    return;
  }
  if (source == this) return;
  if (source->surface_) {
    TakeSurface(NewSurface(source->surface_->Image().copy()));
  } else {
    FreeImage();
    width_ = source->width_;
    height_ = source->height_;
    format_ = source->format_;
  }
  transparentMode_ = source->transparentMode_;
  transparentColor_ = source->transparentColor_;
  if (Transparent() != source->Transparent()) SetTransparent(source->Transparent());
  Changed();
}

void TBitmap::LoadFromStream(TStream& Stream) {
  const impl::DibImage image = impl::ReadBmp(Stream);
  TakeSurface(NewSurface(impl::ToQImage(image)));
  Changed();
}

void TBitmap::SaveToStream(TStream& Stream) {
  if (Empty() || !surface_) return;
  const std::vector<std::uint8_t> bytes = impl::EncodeBmp(impl::ToDib(surface_->Image()));
  Stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
}

void TBitmap::LoadFromResourceName(const String& ResName) {
  TResourceStream stream(ResName, "BITMAP");
  const auto* data = static_cast<const std::uint8_t*>(stream.Memory());
  const auto size = static_cast<std::size_t>(stream.Size());
  if (size >= 2 && data[0] == 'B' && data[1] == 'M') {
    LoadFromStream(stream);
    return;
  }
  TakeSurface(NewSurface(impl::ToQImage(impl::ReadPackedDib(data, size))));
  Changed();
}

void TBitmap::Draw(TCanvas* ACanvas, const TRect& Rect) {
  if (Empty() || !handle_) return;
  const HDC dst = ACanvas->Handle();
  HDC src{};
  HDC temp{};
  HGDIOBJ old{};
  if (canvas_ && canvas_->HandleAllocated()) {
    src = canvas_->Handle();
  } else {
    temp = CreateCompatibleDC(HDC{});
    old = SelectObject(temp, handle_);
    src = temp;
  }
  if (Transparent()) {
    TransparentBlt(dst, Rect.Left, Rect.Top, Rect.Width(), Rect.Height(), src, 0, 0, width_, height_,
                   ColorToRGB(TransparentColor()));
  } else {
    StretchBlt(dst, Rect.Left, Rect.Top, Rect.Width(), Rect.Height(), src, 0, 0, width_, height_,
               ACanvas->CopyMode());
  }
  if (temp) {
    if (old) SelectObject(temp, old);
    DeleteDC(temp);
  }
}

}  // namespace pl
