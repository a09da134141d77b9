// The clipboard over QClipboard.
#include "platform/win/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include "platform/core/Exceptions.h"
#include "platform/gfx/Graphics.h"
#include "platform/win/impl/Wnd.h"

namespace pl {
namespace {

constexpr UINT kFirstRegistered = 0xC000;

std::map<String, UINT>& RegisteredFormats() {
  static std::map<String, UINT> formats;
  return formats;
}

QClipboard* System() { return QGuiApplication::clipboard(); }

// An opaque copy of a bitmap's pixels.
QImage ToImage(TBitmap& source) {
  if (source.Empty()) return {};
  TBitmap copy;
  copy.Assign(&source);
  copy.SetPixelFormat(pf32bit);
  QImage image(copy.Width(), copy.Height(), QImage::Format_RGB32);
  if (image.isNull()) throw EOutOfResources("Out of memory for the clipboard picture");
  const std::size_t rowBytes = static_cast<std::size_t>(copy.Width()) * 4;
  for (int y = 0; y < copy.Height(); ++y)
    std::memcpy(image.scanLine(y), copy.ScanLine(y), rowBytes);
  return image;
}

void FromImage(const QImage& picture, TBitmap& dest) {
  if (picture.isNull()) {
    dest.Assign(nullptr);
    return;
  }
  const QImage image = picture.convertToFormat(QImage::Format_RGB32);
  TBitmap bitmap;
  bitmap.SetPixelFormat(pf32bit);
  bitmap.SetSize(image.width(), image.height());
  const std::size_t rowBytes = static_cast<std::size_t>(image.width()) * 4;
  for (int y = 0; y < image.height(); ++y)
    std::memcpy(bitmap.ScanLine(y), image.constScanLine(y), rowBytes);
  dest.Assign(&bitmap);
}

}  // namespace

UINT RegisterClipboardFormat(const String& Name) {
  if (Name.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto& formats = RegisteredFormats();
  const auto it = formats.find(Name);
  if (it != formats.end()) return it->second;
  const UINT id = kFirstRegistered + static_cast<UINT>(formats.size());
  formats.emplace(Name, id);
  return id;
}

// The writes gathered between Open and the last Close.
struct TClipboard::Pending {
  std::unique_ptr<QMimeData> data = std::make_unique<QMimeData>();
};

TClipboard::TClipboard() = default;

TClipboard::~TClipboard() { delete pending_; }

void TClipboard::Open() {
  impl::CheckUiThread("TClipboard::Open");
  ++openCount_;
}

void TClipboard::Close() {
  impl::CheckUiThread("TClipboard::Close");
  if (openCount_ == 0 || --openCount_ > 0) return;
  if (!pending_) return;
  std::unique_ptr<Pending> pending(pending_);
  pending_ = nullptr;
  System()->setMimeData(pending->data.release());
}

void TClipboard::Clear() {
  impl::CheckUiThread("TClipboard::Clear");
  if (openCount_ > 0) {
    delete pending_;
    pending_ = new Pending;
    return;
  }
  System()->clear();
}

namespace {

// What reads see: the gathered writes while open, else the clipboard's data (may be null).
const QMimeData* Current(TClipboard::Pending* pending) {
  return pending ? pending->data.get() : System()->mimeData();
}

// Plain text proper: QMimeData also answers text for a bare URL list.
bool HasPlainText(const QMimeData* data) {
  if (!data) return false;
  const QStringList formats = data->formats();
  return std::any_of(formats.begin(), formats.end(),
                     [](const QString& f) { return f.startsWith(QLatin1String("text/plain")); });
}

}  // namespace

String TClipboard::AsText() {
  impl::CheckUiThread("TClipboard::AsText");
  const QMimeData* data = Current(pending_);
  return HasPlainText(data) ? data->text().toStdString() : String();
}

void TClipboard::SetAsText(const String& Value) {
  impl::CheckUiThread("TClipboard::SetAsText");
  Open();
  if (!pending_) Clear();
  pending_->data->setText(QString::fromStdString(Value));
  Close();
}

bool TClipboard::HasFormat(UINT Format) {
  impl::CheckUiThread("TClipboard::HasFormat");
  const QMimeData* data = Current(pending_);
  if (!data) return false;
  switch (Format) {
    case CF_TEXT:
    case CF_UNICODETEXT:
      return HasPlainText(data);
    case CF_BITMAP:
    case CF_DIB:
      return data->hasImage();
    default:
      for (const auto& [name, id] : RegisteredFormats())
        if (id == Format) return data->hasFormat(QString::fromStdString(name));
      return false;
  }
}

bool TClipboard::HasMimeData(const String& MimeType) {
  impl::CheckUiThread("TClipboard::HasMimeData");
  const QMimeData* data = Current(pending_);
  return data && data->hasFormat(QString::fromStdString(MimeType));
}

std::string TClipboard::MimeData(const String& MimeType) {
  impl::CheckUiThread("TClipboard::MimeData");
  const QMimeData* data = Current(pending_);
  if (!data) return {};
  const QByteArray bytes = data->data(QString::fromStdString(MimeType));
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void TClipboard::SetMimeData(const String& MimeType, const std::string& Data) {
  impl::CheckUiThread("TClipboard::SetMimeData");
  Open();
  if (!pending_) Clear();
  pending_->data->setData(QString::fromStdString(MimeType),
                          QByteArray(Data.data(), static_cast<qsizetype>(Data.size())));
  Close();
}

void TClipboard::Assign(TPersistent* Source) {
  impl::CheckUiThread("TClipboard::Assign");
  if (!Source) {
    Open();
    Clear();
    Close();
    return;
  }
  TBitmap* bitmap = dynamic_cast<TBitmap*>(Source);
  if (auto* picture = dynamic_cast<TPicture*>(Source))
    bitmap = dynamic_cast<TBitmap*>(picture->Graphic());
  if (!bitmap) {
    TPersistent::Assign(Source);  // the source may know how to write itself here
    return;
  }
  const QImage image = ToImage(*bitmap);
  Open();
  if (!pending_) Clear();
  if (!image.isNull()) pending_->data->setImageData(image);
  Close();
}

void TClipboard::AssignTo(TPersistent* Dest) {
  impl::CheckUiThread("TClipboard::AssignTo");
  auto* bitmap = dynamic_cast<TBitmap*>(Dest);
  if (!bitmap) {
    TPersistent::AssignTo(Dest);
    return;
  }
  const QMimeData* data = Current(pending_);
  FromImage(data && data->hasImage() ? qvariant_cast<QImage>(data->imageData()) : QImage(),
            *bitmap);
}

TClipboard* Clipboard() {
  static TClipboard clipboard;
  return &clipboard;
}

}  // namespace pl
