#include "listview/PictureContainer.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/core/Exceptions.h"

namespace pl::listview {

namespace {

bool IsRegularFile(const String& FileName) {
  std::error_code ec;
  return std::filesystem::is_regular_file(std::filesystem::path(FileName), ec);
}

std::uint16_t Word(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// Offsets of the 0x21 byte of every frame's graphic control extension that is directly followed
// by an image descriptor. Every offset returned leaves room for the descriptor's four words.
std::vector<std::size_t> GifFrames(const std::uint8_t* d, std::size_t n) {
  std::vector<std::size_t> frames;
  for (std::size_t j = 0; j + 16 < n; ++j) {
    if (d[j] == 0x21 && d[j + 1] == 0xF9 && d[j + 2] == 4 && d[j + 8] == 0x2C) frames.push_back(j);
  }
  return frames;
}

}  // namespace

// ---- THTMLPicture -----------------------------------------------------------------------------

THTMLPicture::THTMLPicture() = default;
THTMLPicture::~THTMLPicture() = default;

void THTMLPicture::Clear(bool DropData) {
  FIsEmpty = true;
  image_.reset();
  FWidth = FHeight = 0;
  FFrameCount = -1;
  FNextCount = -1;
  FTimerCount = -1;
  if (DropData) FDatastream.Clear();
  SetFrame(1);
}

void THTMLPicture::Assign(TPersistent* Source) {
  Clear(Source == nullptr);
  if (!Source) return;
  if (auto* pic = dynamic_cast<THTMLPicture*>(Source)) {
    if (pic == this) return;
    FStretched = pic->FStretched;
    FFrame = pic->FFrame;
    FID = pic->FID;
    FDatastream.Clear();
    pic->FDatastream.SetPosition(0);
    FDatastream.LoadFromStream(pic->FDatastream);
    FIsEmpty = FDatastream.Size() == 0;
    LoadPicture();
    Changed();
  } else if (auto* picture = dynamic_cast<TPicture*>(Source)) {
    if (!picture->Graphic()) return;
    TMemoryStream ms;
    try {
      picture->Graphic()->SaveToStream(ms);
    } catch (const Exception&) {
      return;
    }
    ms.SetPosition(0);
    LoadFromStream(ms);
  }
}

void THTMLPicture::TakeData(TStream& Stream, bool Notify) {
  try {
    FDatastream.Clear();
    const int64_t count = Stream.Size() - Stream.Position();
    if (count > 0) FDatastream.CopyFrom(Stream, count);  // CopyFrom(0) would read to the end
  } catch (const Exception&) {
    Clear(true);
    return;
  }
  FIsEmpty = false;
  FFrameCount = -1;
  LoadPicture();
  if (Notify) Changed();
}

void THTMLPicture::LoadFromFile(const String& FileName) {
  // Only regular files: a device or a pipe named in cell text must not block or stream forever.
  if (!IsRegularFile(FileName)) {
    Clear(true);
    return;
  }
  try {
    TFileStream file(FileName, fmOpenRead | fmShareDenyWrite);
    TakeData(file, true);
  } catch (const Exception&) {
    Clear(true);
  }
}

void THTMLPicture::LoadFromStream(TStream& Stream) { TakeData(Stream, true); }
void THTMLPicture::ReadData(TStream& Stream) { TakeData(Stream, false); }

void THTMLPicture::SaveToStream(TStream& Stream) {
  if (FDatastream.Size() > 0) Stream.WriteBuffer(FDatastream.Memory(), FDatastream.Size());
}
void THTMLPicture::WriteData(TStream& Stream) { SaveToStream(Stream); }

void THTMLPicture::LoadFromResourceName(const String& ResName) {
  if (!FindResource("RCDATA", ResName)) return;
  TResourceStream ms(ResName, "RCDATA");
  LoadFromStream(ms);
}

void THTMLPicture::LoadFromURL(const String& URL) {
  String upper = UpperCase(URL);
  if (upper.rfind("RES://", 0) == 0) {
    FID = URL;
    String rest = URL.substr(6);
    if (!rest.empty()) LoadFromResourceName(rest);
  } else if (upper.rfind("FILE://", 0) == 0) {
    FID = URL;
    String rest = URL.substr(7);
    if (!rest.empty()) LoadFromFile(rest);
  } else if (!FAsynch) {
    FURL = URL;
    FID = URL;
  } else if (!FThreadBusy) {
    FURL = URL;
    FThreadBusy = true;
    TThread::Create<TDownLoadThread>(this);
  }
}

void THTMLPicture::SetFrame(int Value) {
  FFrame = Value;
  if (FDatastream.Size() > 0) {
    LoadPicture();
    if (OnFrameChange) OnFrameChange(this);
  }
}

void THTMLPicture::FrameNext() { FFrame = FFrame < FFrameCount ? FFrame + 1 : 1; }
void THTMLPicture::FramePrev() { FFrame = FFrame < 2 ? FFrameCount : FFrame - 1; }

bool THTMLPicture::IsGIF() const {
  auto& data = const_cast<TMemoryStream&>(FDatastream);  // Size() and Memory() read only
  const auto* d = static_cast<const std::uint8_t*>(data.Memory());
  return data.Size() > 4 && d[0] == 'G' && d[1] == 'I' && d[2] == 'F' && d[3] == '8';
}

int THTMLPicture::FrameCount() {
  if (FFrameCount != -1) return FFrameCount;
  if (!IsGIF()) return -1;
  FFrameCount = static_cast<int>(
      GifFrames(static_cast<const std::uint8_t*>(FDatastream.Memory()), static_cast<std::size_t>(FDatastream.Size())).size());
  return FFrameCount;
}

int THTMLPicture::GetFrameDelay(int Frame) {
  if (!IsGIF()) return -1;
  const auto* d = static_cast<const std::uint8_t*>(FDatastream.Memory());
  std::vector<std::size_t> frames = GifFrames(d, static_cast<std::size_t>(FDatastream.Size()));
  if (Frame < 1 || Frame > static_cast<int>(frames.size())) return -1;
  std::size_t j = frames[static_cast<std::size_t>(Frame - 1)];
  std::uint8_t packed = d[j + 3];
  FFrameTransp = (packed & 1) != 0;
  FFrameDisposal = static_cast<std::uint16_t>((packed >> 2) & 7);
  return Word(d + j + 4);
}

void THTMLPicture::LoadPicture() {
  FWidth = FHeight = 0;
  FFrameXPos = FFrameYPos = FFrameXSize = FFrameYSize = 0;
  image_.reset();
  const auto* d = static_cast<const std::uint8_t*>(FDatastream.Memory());
  const auto n = static_cast<std::size_t>(FDatastream.Size());
  if (IsGIF()) {
    std::vector<std::size_t> frames = GifFrames(d, n);
    FFrameCount = static_cast<int>(frames.size());
    if (!frames.empty() && n >= 10) {
      FAnimMaxX = Word(d + 6);
      FAnimMaxY = Word(d + 8);
      if (FFrame >= 1 && FFrame <= static_cast<int>(frames.size())) {
        const std::uint8_t* desc = d + frames[static_cast<std::size_t>(FFrame - 1)] + 9;
        FFrameXPos = Word(desc);
        FFrameYPos = Word(desc + 2);
        FFrameXSize = Word(desc + 4);
        FFrameYSize = Word(desc + 6);
      }
    }
  }
  if (n == 0) return;
  FDatastream.SetPosition(0);
  image_ = std::make_unique<TGPImage>(FDatastream);
  FDatastream.SetPosition(0);
  FWidth = static_cast<int>(image_->GetWidth());
  FHeight = static_cast<int>(image_->GetHeight());
}

void THTMLPicture::Draw(TCanvas* ACanvas, const TRect& Rect) {
  if (FIsEmpty || FDatastream.Size() == 0 || !image_ || !image_->NativeImage() || !ACanvas) return;
  if (image_->GetFormat() == ifBMP) {
    auto* bmp = static_cast<TBitmap*>(image_->NativeImage());
    bmp->SetTransparentMode(tmAuto);
    bmp->SetTransparent(true);
    ACanvas->StretchDraw(Rect, bmp);
    return;
  }
  TGPGraphics graphics(ACanvas->Handle());
  graphics.DrawImageRect(image_.get(), Rect.Left, Rect.Top, Rect.Right - Rect.Left, Rect.Bottom - Rect.Top);
}

bool THTMLPicture::Step() {
  if (FFrameCount < 2 || FIsEmpty) return false;
  bool changed = false;
  if (FNextCount == -1) FNextCount = GetFrameDelay(FFrame);
  if (FTimerCount * 10 >= FNextCount) {
    FrameNext();
    LoadPicture();
    FNextCount += GetFrameDelay(FFrame);
    changed = true;
  }
  ++FTimerCount;
  return changed;
}

// ---- THTMLPictureCache ------------------------------------------------------------------------

THTMLPictureCache::~THTMLPictureCache() { ClearPictures(); }

THTMLPicture* THTMLPictureCache::AddPicture() {
  auto pic = std::make_unique<THTMLPicture>();
  list_.Add(pic.get());
  return pic.release();
}

THTMLPicture* THTMLPictureCache::FindPicture(const String& ID) const {
  for (int i = 0; i < list_.Count(); ++i)
    if (list_.Items(i)->ID() == ID) return list_.Items(i);
  return nullptr;
}

void THTMLPictureCache::ClearPictures() {
  for (int i = 0; i < list_.Count(); ++i) delete list_.Items(i);
  list_.Clear();
}

bool THTMLPictureCache::Animate() {
  bool any = false;
  for (int i = 0; i < list_.Count(); ++i) any = list_.Items(i)->Step() || any;
  return any;
}

// ---- TPictureItem, TPictureCollection, TPictureContainer --------------------------------------

TPictureItem::TPictureItem(TCollection* Collection)
    : TCollectionItem(Collection), FPicture(std::make_unique<THTMLPicture>()) {}

TPictureItem::~TPictureItem() = default;

void TPictureItem::Assign(TPersistent* Source) {
  auto* item = dynamic_cast<TPictureItem*>(Source);
  if (!item) throw EInvalidCast("Invalid class typecast");
  FName = item->FName;
  FTag = item->FTag;
  FPicture->Assign(item->FPicture.get());
}

TPictureCollection::TPictureCollection(TComponent* AOwner)
    : TCollection(TCollection::ItemClass<TPictureItem>(), AOwner) {}

bool TPictureCollection::Animate() {
  bool any = false;
  for (int i = 0; i < Count(); ++i) any = Items(i)->Picture()->Step() || any;
  return any;
}

TPictureContainer::TPictureContainer(TComponent* AOwner)
    : TComponent(AOwner), FItems(std::make_unique<TPictureCollection>(this)) {}

TPictureContainer::~TPictureContainer() = default;

void TPictureContainer::SetItems(TPictureCollection* Value) {
  if (!Value || Value == FItems.get()) return;
  FItems->BeginUpdate();
  FItems->Clear();
  for (int i = 0; i < Value->Count(); ++i) FItems->Add()->Assign(Value->Items(i));
  FItems->EndUpdate();
}

THTMLPicture* TPictureContainer::FindPicture(const String& Name) {
  for (int i = 0; i < FItems->Count(); ++i)
    if (SameText(FItems->Items(i)->Name(), Name)) return FItems->Items(i)->Picture();
  return nullptr;
}

// ---- TDownLoadThread --------------------------------------------------------------------------

TDownLoadThread::TDownLoadThread(THTMLPicture* aHTMLPicture) : TThread(false), HTMLPicture(aHTMLPicture) {
  SetFreeOnTerminate(true);
}

}  // namespace pl::listview
