// TGraphic's file and resource plumbing, and TPicture with its table of file formats.

#include <mutex>

#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/ImageCodecs.h"

namespace pl {

// ---- TGraphic --------------------------------------------------------------------------------

void TGraphic::SetSize(int AWidth, int AHeight) {
  SetWidth(AWidth);
  SetHeight(AHeight);
}

void TGraphic::SetTransparent(bool Value) {
  if (transparent_ == Value) return;
  transparent_ = Value;
  Changed();
}

void TGraphic::SetModified(bool Value) {
  if (Value) {
    Changed();
  } else {
    modified_ = false;
  }
}

void TGraphic::Changed() {
  modified_ = true;
  if (OnChange) {
    const TNotifyEvent handler = OnChange;
    handler(this);
  }
}

void TGraphic::LoadFromFile(const String& FileName) {
  TFileStream stream(FileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(stream);
}

void TGraphic::SaveToFile(const String& FileName) {
  TFileStream stream(FileName, fmCreate);
  SaveToStream(stream);
}

void TGraphic::LoadFromResourceName(const String& ResName) {
  TResourceStream stream(ResName, "RCDATA");
  LoadFromStream(stream);
}

// ---- File formats ----------------------------------------------------------------------------

namespace {

struct FormatEntry {
  String extension;  // lower case, without the dot
  String description;
  TGraphicClass graphicClass;
};

struct FormatTable {
  std::mutex lock;
  std::vector<FormatEntry> formats{
      {"bmp", "Bitmaps", &GraphicClassOf<TBitmap>},
      {"ico", "Icons", &GraphicClassOf<TIcon>},
      {"png", "Portable Network Graphics", &GraphicClassOf<TPngImage>},
      {"jpg", "JPEG Image File", &GraphicClassOf<TJPEGImage>},
      {"jpeg", "JPEG Image File", &GraphicClassOf<TJPEGImage>},
      {"gif", "GIF Image", &GraphicClassOf<TGIFImage>},
  };
};

FormatTable& Formats() {
  static FormatTable table;
  return table;
}

String NormalExtension(const String& extension) {
  String ext = LowerCase(extension);
  if (!ext.empty() && ext[0] == '.') ext.erase(0, 1);
  return ext;
}

}  // namespace

void TPicture::RegisterFileFormat(const String& Extension, const String& Description,
                                  TGraphicClass GraphicClass) {
  const String ext = NormalExtension(Extension);
  if (ext.empty() || !GraphicClass) return;
  FormatTable& table = Formats();
  std::lock_guard guard(table.lock);
  for (FormatEntry& format : table.formats) {
    if (format.extension == ext) {
      format = {ext, Description, GraphicClass};
      return;
    }
  }
  table.formats.push_back({ext, Description, GraphicClass});
}

TGraphicClass TPicture::FileFormat(const String& Extension) {
  const String ext = NormalExtension(Extension);
  FormatTable& table = Formats();
  std::lock_guard guard(table.lock);
  for (const auto& format : table.formats) {
    if (format.extension == ext) return format.graphicClass;
  }
  return nullptr;
}

// ---- TPicture --------------------------------------------------------------------------------

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::Changed() {
  if (OnChange) {
    const TNotifyEvent handler = OnChange;
    handler(this);
  }
}

void TPicture::Take(std::unique_ptr<TGraphic> Graphic) {
  graphic_ = std::move(Graphic);
  if (graphic_) graphic_->OnChange = [this](TObject*) { Changed(); };
  Changed();
}

void TPicture::SetGraphic(TGraphic* Value) {
  if (Value == graphic_.get()) return;
  if (!Value) {
    Take(nullptr);
    return;
  }
  std::unique_ptr<TGraphic> copy = Value->NewEmpty();
  copy->Assign(Value);
  Take(std::move(copy));
}

TBitmap* TPicture::Bitmap() {
  auto* bitmap = dynamic_cast<TBitmap*>(graphic_.get());
  if (!bitmap) {
    auto fresh = std::make_unique<TBitmap>();
    bitmap = fresh.get();
    Take(std::move(fresh));
  }
  return bitmap;
}

void TPicture::LoadFromFile(const String& FileName) {
  const String ext = NormalExtension(ExtractFileExt(FileName));
  const TGraphicClass graphicClass = FileFormat(ext);
  if (!graphicClass) throw EInvalidGraphic("Unknown picture file extension (." + ext + ")");
  std::unique_ptr<TGraphic> graphic = graphicClass();
  graphic->LoadFromFile(FileName);
  Take(std::move(graphic));
}

void TPicture::SaveToFile(const String& FileName) {
  if (graphic_) graphic_->SaveToFile(FileName);
}

void TPicture::Assign(TPersistent* Source) {
  if (!Source) {
    Take(nullptr);
  } else if (auto* picture = dynamic_cast<TPicture*>(Source)) {
    if (picture != this) SetGraphic(picture->Graphic());
  } else if (auto* graphic = dynamic_cast<TGraphic*>(Source)) {
    SetGraphic(graphic);
  } else {
    TPersistent::Assign(Source);
  }
}

void TPicture::AssignTo(TPersistent* Dest) {
  if (graphic_ && dynamic_cast<TGraphic*>(Dest)) {
    Dest->Assign(graphic_.get());
    return;
  }
  TPersistent::AssignTo(Dest);
}

}  // namespace pl
