// TGIFImage: the file bytes and the frames decoded from them.

#include <algorithm>
#include <string>

#include "platform/core/Exceptions.h"
#include "platform/gfx/ImageCodecs.h"
#include "platform/gfx/impl/CodecCommon.h"
#include "platform/gfx/impl/GifCodec.h"

namespace pl {

struct TGIFImage::Frame {
  std::unique_ptr<TBitmap> bitmap;
  std::vector<std::uint8_t> mask;  // 1 on see-through pixels; empty without a transparent index
  TRect rect;
  int delay = 0;
  int transparentIndex = -1;
};

TGIFImage::TGIFImage() = default;
TGIFImage::~TGIFImage() = default;

void TGIFImage::Load(std::vector<std::uint8_t> Data) {
  impl::GifFile file = impl::DecodeGif(Data.data(), Data.size());
  std::vector<Frame> frames;
  for (impl::GifFrame& f : file.frames) {
    Frame frame;
    frame.bitmap = std::make_unique<TBitmap>();
    impl::BgrToBitmap(f.image, *frame.bitmap);
    frame.rect = Bounds(f.left, f.top, f.image.width, f.image.height);
    frame.delay = f.delay;
    frame.transparentIndex = f.transparentIndex;
    const auto hole = std::find(f.mask.begin(), f.mask.end(), 1);
    if (hole != f.mask.end()) {
      // The see-through index's colour, read from the first pixel that uses it.
      const std::uint8_t* p = f.image.pixels.data() + (hole - f.mask.begin()) * 3;
      frame.bitmap->SetTransparentColor(static_cast<TColor>(RGB(p[2], p[1], p[0])));
      frame.bitmap->SetTransparent(true);
    }
    frame.mask = std::move(f.mask);
    frames.push_back(std::move(frame));
  }
  // A logical screen without area takes the first frame's extent.
  const bool screen = file.width > 0 && file.height > 0;
  const int width = screen ? file.width : frames.front().rect.Right;
  const int height = screen ? file.height : frames.front().rect.Bottom;
  if (!impl::ImageSizeAllowed(std::max(width, 0), std::max(height, 0), 4))
    impl::RaiseInvalidImage("GIF", "the screen size " + std::to_string(width) + "x" +
                                       std::to_string(height) + " is out of range");
  width_ = width;
  height_ = height;
  frames_ = std::move(frames);
  data_ = std::move(Data);
  Changed();
}

void TGIFImage::Assign(TPersistent* Source) {
  if (!Source) {
    frames_.clear();
    data_.clear();
    width_ = height_ = 0;
    Changed();
  } else if (auto* gif = dynamic_cast<TGIFImage*>(Source)) {
    if (gif == this) return;
    if (gif->Empty()) {
      Assign(nullptr);
    } else {
      Load(gif->data_);
    }
  } else if (auto* bitmap = dynamic_cast<TBitmap*>(Source)) {
    const impl::BgrRaster raster = impl::BitmapToBgr(*bitmap);
    if (raster.width == 0) {
      Assign(nullptr);
    } else {
      Load(impl::EncodeGif(raster));
    }
  } else {
    TGraphic::Assign(Source);
  }
}

namespace {
// The first frame on the logical screen as premultiplied B,G,R,A (see-through pixels 0).
std::vector<std::uint8_t> FirstFrameBgra(TBitmap& bitmap, const std::vector<std::uint8_t>& mask,
                                                const TRect& rect, int width, int height) {
  std::vector<std::uint8_t> bgra(static_cast<std::size_t>(width) * height * 4, 0);
  for (int y = std::max(rect.Top, 0); y < std::min(rect.Bottom, height); ++y) {
    const auto* row = static_cast<const std::uint8_t*>(bitmap.ScanLine(y - rect.Top));
    for (int x = std::max(rect.Left, 0); x < std::min(rect.Right, width); ++x) {
      const int fx = x - rect.Left;
      if (!mask.empty() && mask[static_cast<std::size_t>(y - rect.Top) * rect.Width() + fx]) continue;
      std::uint8_t* p = bgra.data() + (static_cast<std::size_t>(y) * width + x) * 4;
      std::copy_n(row + fx * 3, 3, p);
      p[3] = 255;
    }
  }
  return bgra;
}
}  // namespace

void TGIFImage::AssignTo(TPersistent* Dest) {
  auto* bitmap = dynamic_cast<TBitmap*>(Dest);
  if (!bitmap) {
    TGraphic::AssignTo(Dest);
    return;
  }
  bitmap->SetSize(0, 0);
  bitmap->SetPixelFormat(pf24bit);
  if (Empty()) return;
  const Frame& f = frames_.front();
  const std::vector<std::uint8_t> bgra = FirstFrameBgra(*f.bitmap, f.mask, f.rect, width_, height_);
  bitmap->SetSize(width_, height_);
  for (int y = 0; y < height_; ++y) {
    auto* row = static_cast<std::uint8_t*>(bitmap->ScanLine(y));
    for (int x = 0; x < width_; ++x)
      std::copy_n(bgra.data() + (static_cast<std::size_t>(y) * width_ + x) * 4, 3, row + x * 3);
  }
}

bool TGIFImage::Empty() const { return frames_.empty(); }
int TGIFImage::Width() const { return width_; }
int TGIFImage::Height() const { return height_; }

void TGIFImage::SetWidth(int Value) {
  if (Value != width_) throw EInvalidGraphic("Cannot change the size of a GIF image");
}

void TGIFImage::SetHeight(int Value) {
  if (Value != height_) throw EInvalidGraphic("Cannot change the size of a GIF image");
}

void TGIFImage::CheckIndex(int Index) const {
  if (Index < 0 || Index >= FrameCount()) throw EListError(texts::ListIndexError(Index));
}

int TGIFImage::FrameCount() const { return static_cast<int>(frames_.size()); }

TBitmap* TGIFImage::FrameBitmap(int Index) const {
  CheckIndex(Index);
  return frames_[Index].bitmap.get();
}

TRect TGIFImage::FrameRect(int Index) const {
  CheckIndex(Index);
  return frames_[Index].rect;
}

int TGIFImage::FrameDelay(int Index) const {
  CheckIndex(Index);
  return frames_[Index].delay;
}

int TGIFImage::FrameTransparentIndex(int Index) const {
  CheckIndex(Index);
  return frames_[Index].transparentIndex;
}

void TGIFImage::LoadFromStream(TStream& Stream) { Load(impl::ReadRest(Stream, "GIF")); }

void TGIFImage::SaveToStream(TStream& Stream) {
  if (!data_.empty()) Stream.WriteBuffer(data_.data(), static_cast<std::int64_t>(data_.size()));
}

void TGIFImage::Draw(TCanvas* ACanvas, const TRect& Rect) {
  if (!ACanvas || Empty()) return;
  const Frame& f = frames_.front();
  const std::vector<std::uint8_t> bgra = FirstFrameBgra(*f.bitmap, f.mask, f.rect, width_, height_);
  impl::BlendInto(ACanvas->Handle(), Rect, bgra.data(), width_, height_);
}

}  // namespace pl
