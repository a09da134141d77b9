// File-type pictures drawn in code: the page, its folded corner and the kind's mark.
#include "platform/shell/impl/FileIcons.h"

#include <QLinearGradient>
#include <algorithm>
#include <QPainter>
#include <QPainterPath>

namespace pl::impl {
namespace {

struct TKindLook {
  TFileIconKind Kind;
  const char* MediaType;  // prefix of the icon name
  QRgb Tint;
};
const TKindLook kLooks[] = {
    {TFileIconKind::Document, "text-", 0x8FA0B5},
    {TFileIconKind::Video, "video-", 0x2F7BE0},
    {TFileIconKind::Audio, "audio-", 0xE0782F},
    {TFileIconKind::Image, "image-", 0x3CA055},
};

QColor Mix(QColor A, QColor B, double T) {
  return QColor::fromRgbF(static_cast<float>(A.redF() + (B.redF() - A.redF()) * T),
                          static_cast<float>(A.greenF() + (B.greenF() - A.greenF()) * T),
                          static_cast<float>(A.blueF() + (B.blueF() - A.blueF()) * T));
}

const QColor kOutline(0x84, 0x8E, 0x9B), kFold(0xD9, 0xDE, 0xE5);

// The rounded badge of a media kind, square side G centred at (CX, CY), with its white mark.
void PaintBadge(QPainter& P, TFileIconKind Kind, QColor Tint, double CX, double CY, double G) {
  const double u = G / 8;
  const QRectF box(CX - G / 2, CY - G / 2, G, G);
  QPainterPath badge;
  badge.addRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 1.6 * u, 1.6 * u);
  QLinearGradient fill(box.topLeft(), box.bottomLeft());
  if (Kind == TFileIconKind::Image) {
    fill.setColorAt(0, QColor(0xD6, 0xEC, 0xFA));
    fill.setColorAt(1, QColor(0xA6, 0xD2, 0xF2));
  } else {
    fill.setColorAt(0, Mix(Tint, Qt::white, 0.25));
    fill.setColorAt(1, Tint);
  }
  P.setPen(Qt::NoPen);
  P.setBrush(fill);
  P.drawPath(badge);
  P.setBrush(Qt::white);
  if (Kind == TFileIconKind::Video) {
    P.drawPolygon(QPolygonF{{CX - 1.3 * u, CY - 2.2 * u}, {CX - 1.3 * u, CY + 2.2 * u}, {CX + 2.3 * u, CY}});
  } else if (Kind == TFileIconKind::Audio) {
    P.drawEllipse(QPointF(CX - 1.0 * u, CY + 1.7 * u), 1.6 * u, 1.25 * u);
    P.drawRect(QRectF(CX - 0.05 * u, CY - 2.9 * u, 1.05 * u, 4.6 * u));
    P.drawPolygon(QPolygonF{{CX, CY - 2.9 * u}, {CX + 2.7 * u, CY - 1.7 * u}, {CX + 2.7 * u, CY - 0.5 * u}, {CX + 1.0 * u, CY - 1.3 * u}});
  } else {
    P.save();
    P.setClipPath(badge);
    P.setBrush(QColor(0xF2, 0xB4, 0x00));
    P.drawEllipse(QPointF(CX + 1.7 * u, CY - 1.7 * u), 1.15 * u, 1.15 * u);
    P.setBrush(Tint);
    P.drawPolygon(QPolygonF{{box.left(), box.bottom()}, {box.left(), CY + 1.2 * u}, {CX - 1.2 * u, CY - 1.0 * u},
                            {CX + 1.0 * u, CY + 1.6 * u}, {CX + 2.0 * u, CY + 0.6 * u}, {box.right(), CY + 2.4 * u},
                            {box.right(), box.bottom()}});
    P.restore();
    P.setBrush(Qt::NoBrush);
    P.setPen(QPen(Mix(Tint, Qt::black, 0.2), 1));
    P.drawPath(badge);
  }
}

}  // namespace

TFileIconKind FileIconKindOf(const std::string& IconName) {
  for (const TKindLook& l : kLooks)
    if (IconName.rfind(l.MediaType, 0) == 0) return l.Kind;
  return TFileIconKind::Document;
}

QImage DrawFileIcon(TFileIconKind Kind, int Size) {
  QImage image(Size, Size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QColor tint;
  for (const TKindLook& l : kLooks)
    if (l.Kind == Kind) tint = QColor::fromRgb(l.Tint);
  // The page: whole pixels at 16 and 32, edges on pixel centres so the outline stays crisp.
  const int left = Size * 5 / 32, right = Size - left, top = Size / 32, bottom = Size - top, corner = Size / 4;
  const double l = left + 0.5, r = right - 0.5, t = top + 0.5, b = bottom - 0.5, f = r - corner;
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath page;
  page.moveTo(l, t);
  page.lineTo(f, t);
  page.lineTo(r, t + corner);
  page.lineTo(r, b);
  page.lineTo(l, b);
  page.closeSubpath();
  QLinearGradient paper(0, top, 0, bottom);
  paper.setColorAt(0, Qt::white);
  paper.setColorAt(1, Mix(Qt::white, tint, 0.1));
  p.setPen(QPen(kOutline, 1));
  p.setBrush(paper);
  p.drawPath(page);
  QPainterPath fold;
  fold.moveTo(f, t);
  fold.lineTo(f, t + corner);
  fold.lineTo(r, t + corner);
  fold.closeSubpath();
  p.setBrush(kFold);
  p.drawPath(fold);
  if (Kind == TFileIconKind::Document) {
    // Lines of text, the last one short.
    const int step = Size / 8, thick = std::max(1, Size / 16), x0 = left + Size / 8, x1 = right - Size / 8;
    p.setPen(Qt::NoPen);
    p.setBrush(tint);
    for (int y = top + Size * 5 / 16; y + thick <= bottom - Size / 8; y += step) {
      const bool last = y + step + thick > bottom - Size / 8;
      p.drawRect(QRect(x0, y, last ? (x1 - x0) * 3 / 5 : x1 - x0, thick));
    }
  } else {
    PaintBadge(p, Kind, tint, Size / 2.0, Size * 5 / 8.0, Size * 9 / 16.0);
  }
  return image;
}

}  // namespace pl::impl
