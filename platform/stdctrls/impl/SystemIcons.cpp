// The standard icons from the application style.
#include <QApplication>
#include <QBuffer>
#include <QIcon>
#include <QImage>
#include <QStyle>

#include "platform/core/Streams.h"
#include "platform/stdctrls/Labels.h"

namespace pl {

bool LoadSystemIcon(int IconId, int Size, TPngImage& Image) {
  QStyle::StandardPixmap pixmap;
  switch (IconId) {
    case IDI_HAND: pixmap = QStyle::SP_MessageBoxCritical; break;
    case IDI_QUESTION: pixmap = QStyle::SP_MessageBoxQuestion; break;
    case IDI_EXCLAMATION: pixmap = QStyle::SP_MessageBoxWarning; break;
    case IDI_ASTERISK: pixmap = QStyle::SP_MessageBoxInformation; break;
    default: return false;
  }
  if (Size <= 0) return false;
  QImage image = QApplication::style()->standardIcon(pixmap).pixmap(Size, Size).toImage();
  if (image.width() != Size || image.height() != Size)
    image = image.scaled(Size, Size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG")) return false;
  TMemoryStream stream;
  stream.WriteBuffer(bytes.constData(), bytes.size());
  stream.SetPosition(0);
  Image.LoadFromStream(stream);
  return true;
}

}  // namespace pl
