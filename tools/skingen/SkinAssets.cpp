#include "tools/skingen/SkinAssets.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <functional>

namespace skingen {

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// A fixed pseudo-random sequence, so the sounds are the same on every build.
class TNoise {
 public:
  double Next() {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state_ >> 11) / static_cast<double>(1ULL << 53) * 2 - 1;
  }

 private:
  std::uint64_t state_ = 0x5DEECE66DULL;
};

// The snapshot sound: a shutter's two clicks, a soft thump under the first.
std::vector<double> Shutter() {
  std::vector<double> s(static_cast<size_t>(0.24 * kRate));
  TNoise noise;
  double low = 0, band = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double n = noise.Next();
    low += 0.35 * (n - low);
    band = n - low;  // the noise's upper part
    double v = 0;
    v += band * std::exp(-t / 0.006) * 0.9;
    v += std::sin(2 * kPi * 170 * t) * std::exp(-t / 0.025) * 0.5;
    if (t >= 0.085) {
      const double u = t - 0.085;
      v += band * std::exp(-u / 0.01) * 0.7;
      v += std::sin(2 * kPi * 2300 * u) * std::exp(-u / 0.008) * 0.35;
    }
    s[i] = v;
  }
  return s;
}

// The reminder: a gentle two-tone chime (A5, then E6) with soft harmonics.
std::vector<double> Chime() {
  std::vector<double> s(static_cast<size_t>(0.95 * kRate));
  const struct {
    double Start, Freq;
  } notes[] = {{0.0, 880.0}, {0.22, 1318.51}};
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    double v = 0;
    for (const auto& n : notes) {
      const double u = t - n.Start;
      if (u < 0) continue;
      const double env = std::min(1.0, u / 0.005) * std::exp(-u / 0.32);
      v += env * (std::sin(2 * kPi * n.Freq * u) + 0.3 * std::sin(4 * kPi * n.Freq * u) * std::exp(-u / 0.12) +
                  0.12 * std::sin(6 * kPi * n.Freq * u) * std::exp(-u / 0.06));
    }
    const double tail = s.size() / static_cast<double>(kRate) - t;
    s[i] = v * std::min(1.0, tail / 0.05);
  }
  return s;
}

std::vector<std::uint8_t> Png(const QImage& I) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  I.save(&buffer, "PNG");
  return {bytes.begin(), bytes.end()};
}

// One drawing on a transparent square, anti-aliased, in a 48-unit coordinate space.
QImage Icon(int Size, const std::function<void(QPainter&)>& Draw) {
  QImage img(Size, Size, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(Size / 48.0, Size / 48.0);
  Draw(p);
  p.end();
  return img.convertToFormat(QImage::Format_ARGB32);
}

// Lit from the top left: a lighter top, the colour below, a darker rim.
QBrush Lit(QColor C, QRectF R) {
  QLinearGradient g(R.topLeft(), R.bottomRight());
  g.setColorAt(0, C.lighter(135));
  g.setColorAt(1, C.darker(112));
  return g;
}

void Badge(QPainter& p, QRectF R, QColor C) {
  p.setPen(QPen(C.darker(140), 1.5));
  p.setBrush(Lit(C, R));
  p.drawEllipse(R);
}

void Tile(QPainter& p, QRectF R, QColor C, double Radius = 9) {
  p.setPen(QPen(C.darker(140), 1.5));
  p.setBrush(Lit(C, R));
  p.drawRoundedRect(R, Radius, Radius);
  // A soft sheen on the upper half.
  QLinearGradient g(R.topLeft(), QPointF(R.left(), R.center().y()));
  g.setColorAt(0, QColor(255, 255, 255, 70));
  g.setColorAt(1, QColor(255, 255, 255, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawRoundedRect(R.adjusted(1.5, 1.5, -1.5, -R.height() / 2), Radius - 1.5, Radius - 1.5);
}

void Document(QPainter& p, QRectF R) {
  QPainterPath path;
  const double fold = R.width() * 0.3;
  path.moveTo(R.left(), R.top() + 3);
  path.quadTo(R.left(), R.top(), R.left() + 3, R.top());
  path.lineTo(R.right() - fold, R.top());
  path.lineTo(R.right(), R.top() + fold);
  path.lineTo(R.right(), R.bottom() - 3);
  path.quadTo(R.right(), R.bottom(), R.right() - 3, R.bottom());
  path.lineTo(R.left() + 3, R.bottom());
  path.quadTo(R.left(), R.bottom(), R.left(), R.bottom() - 3);
  path.closeSubpath();
  p.setPen(QPen(QColor(0x8A, 0x94, 0xA3), 1.5));
  p.setBrush(Lit(QColor(0xF4, 0xF7, 0xFB), R));
  p.drawPath(path);
  p.setPen(QPen(QColor(0xB7, 0xC1, 0xCF), 2, Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < 3; ++i) {
    const double y = R.top() + R.height() * (0.42 + 0.17 * i);
    p.drawLine(QPointF(R.left() + 6, y), QPointF(R.right() - 7, y));
  }
}

void Play(QPainter& p, QPointF C, double S, QColor Col) {
  QPainterPath t;
  t.moveTo(C.x() - S * 0.4, C.y() - S * 0.55);
  t.lineTo(C.x() + S * 0.6, C.y());
  t.lineTo(C.x() - S * 0.4, C.y() + S * 0.55);
  t.closeSubpath();
  p.setPen(QPen(Col, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Col);
  p.drawPath(t);
}

void Plus(QPainter& p, QPointF C, double S, QColor Col, double W = 4) {
  p.setPen(QPen(Col, W, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(C.x() - S, C.y()), QPointF(C.x() + S, C.y()));
  p.drawLine(QPointF(C.x(), C.y() - S), QPointF(C.x(), C.y() + S));
}

void Cross(QPainter& p, QPointF C, double S, QColor Col, double W = 4) {
  p.setPen(QPen(Col, W, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(C.x() - S, C.y() - S), QPointF(C.x() + S, C.y() + S));
  p.drawLine(QPointF(C.x() + S, C.y() - S), QPointF(C.x() - S, C.y() + S));
}

void Label(QPainter& p, QRectF R, const QString& Text, QColor C, double Px, bool Bold = true) {
  QFont f("DejaVu Sans");
  f.setPixelSize(static_cast<int>(Px));
  f.setBold(Bold);
  p.setFont(f);
  p.setPen(C);
  p.drawText(R, Qt::AlignCenter, Text);
}

void Speaker(QPainter& p, QColor C) {
  QPainterPath s;
  s.moveTo(8, 19);
  s.lineTo(16, 19);
  s.lineTo(26, 10);
  s.lineTo(26, 38);
  s.lineTo(16, 29);
  s.lineTo(8, 29);
  s.closeSubpath();
  p.setPen(QPen(C, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(C);
  p.drawPath(s);
}

void Gear(QPainter& p, QPointF C, double R, QColor Col) {
  QPainterPath g;
  for (int i = 0; i < 8; ++i) {
    const double a = i * kPi / 4;
    QPainterPath tooth;
    tooth.addRoundedRect(QRectF(-R * 0.22, -R * 1.18, R * 0.44, R * 0.5), 1.5, 1.5);
    QTransform t;
    t.translate(C.x(), C.y());
    t.rotateRadians(a);
    g = g.united(t.map(tooth));
  }
  QPainterPath body;
  body.addEllipse(C, R * 0.85, R * 0.85);
  g = g.united(body);
  QPainterPath hole;
  hole.addEllipse(C, R * 0.35, R * 0.35);
  g = g.subtracted(hole);
  p.setPen(Qt::NoPen);
  p.setBrush(Col);
  p.drawPath(g);
}

const QColor kBlue(0x2F, 0x7B, 0xE0), kGreen(0x3B, 0xA5, 0x4B), kRed(0xD9, 0x4A, 0x3D), kAmber(0xE8, 0x9B, 0x22),
    kPurple(0x8A, 0x5C, 0xD6), kInk(0x2A, 0x4F, 0x86), kWhiteC(0xFF, 0xFF, 0xFF);

std::vector<std::pair<std::string, QImage>> ToolIcons(int Size, const std::string& Folder) {
  std::vector<std::pair<std::string, QImage>> out;
  const auto add = [&](const char* Name, std::function<void(QPainter&)> Draw) { out.emplace_back(Folder + Name + ".png", Icon(Size, Draw)); };
  add("add", [](QPainter& p) {
    Document(p, {8, 4, 28, 36});
    Badge(p, {24, 24, 20, 20}, kGreen);
    Plus(p, {34, 34}, 5, kWhiteC, 3.5);
  });
  add("delete", [](QPainter& p) {
    Document(p, {8, 4, 28, 36});
    Badge(p, {24, 24, 20, 20}, kRed);
    p.setPen(QPen(kWhiteC, 3.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(29, 34), QPointF(39, 34));
  });
  add("clear", [](QPainter& p) {
    for (int i = 0; i < 3; ++i) {
      p.setPen(QPen(QColor(0x8A, 0x94, 0xA3), 1.5));
      p.setBrush(Lit(QColor(0xF4, 0xF7, 0xFB), QRectF(4, 6 + i * 11, 30, 8)));
      p.drawRoundedRect(QRectF(4, 6 + i * 11, 30, 8), 2.5, 2.5);
    }
    Badge(p, {24, 24, 20, 20}, kRed);
    Cross(p, {34, 34}, 4, kWhiteC, 3);
  });
  add("start", [](QPainter& p) {
    Badge(p, {4, 4, 40, 40}, kGreen);
    Play(p, {25, 24}, 18, kWhiteC);
  });
  add("pause", [](QPainter& p) {
    Badge(p, {4, 4, 40, 40}, kAmber);
    p.setPen(Qt::NoPen);
    p.setBrush(kWhiteC);
    p.drawRoundedRect(QRectF(16, 14, 6, 20), 1.5, 1.5);
    p.drawRoundedRect(QRectF(26, 14, 6, 20), 1.5, 1.5);
  });
  add("stop", [](QPainter& p) {
    Badge(p, {4, 4, 40, 40}, kRed);
    p.setPen(Qt::NoPen);
    p.setBrush(kWhiteC);
    p.drawRoundedRect(QRectF(16, 16, 16, 16), 2.5, 2.5);
  });
  add("skin", [](QPainter& p) {
    QPainterPath pal;
    pal.addEllipse(QRectF(4, 6, 40, 36));
    QPainterPath hole;
    hole.addEllipse(QRectF(28, 28, 9, 9));
    p.setPen(QPen(QColor(0xA8, 0x82, 0x4E), 1.5));
    p.setBrush(Lit(QColor(0xF1, 0xD6, 0xA6), QRectF(4, 6, 40, 36)));
    p.drawPath(pal.subtracted(hole));
    const QColor dots[] = {kRed, kAmber, kGreen, kBlue};
    const QPointF at[] = {{15, 16}, {25, 13}, {34, 18}, {13, 27}};
    for (int i = 0; i < 4; ++i) Badge(p, QRectF(at[i].x() - 4.5, at[i].y() - 4.5, 9, 9), dots[i]);
  });
  add("help", [](QPainter& p) {
    Badge(p, {4, 4, 40, 40}, kBlue);
    Label(p, {4, 4, 40, 40}, "?", kWhiteC, 28);
  });
  return out;
}

std::vector<std::pair<std::string, QImage>> MenuIcons() {
  std::vector<std::pair<std::string, QImage>> out;
  const auto add = [&](const char* Name, std::function<void(QPainter&)> Draw) {
    out.emplace_back(std::string("pictures/menu/") + Name + ".png", Icon(16, Draw));
  };
  add("addfile", [](QPainter& p) {
    Document(p, {8, 3, 28, 38});
    Plus(p, {34, 34}, 8, kGreen, 7);
  });
  add("addfiles", [](QPainter& p) {
    Document(p, {14, 2, 26, 34});
    Document(p, {6, 8, 26, 34});
    Plus(p, {35, 35}, 8, kGreen, 7);
  });
  add("addfolder", [](QPainter& p) {
    p.setPen(QPen(QColor(0xB8, 0x86, 0x2B), 2));
    p.setBrush(Lit(QColor(0xF2, 0xC2, 0x5C), QRectF(3, 9, 42, 32)));
    p.drawRoundedRect(QRectF(3, 12, 42, 30), 4, 4);
    p.drawRoundedRect(QRectF(3, 8, 18, 8), 3, 3);
    Plus(p, {35, 34}, 7, kGreen, 7);
  });
  add("help", [](QPainter& p) {
    Badge(p, {3, 3, 42, 42}, kBlue);
    Label(p, {3, 3, 42, 42}, "?", kWhiteC, 32);
  });
  add("website", [](QPainter& p) {
    Badge(p, {3, 3, 42, 42}, kBlue);
    p.setPen(QPen(kWhiteC, 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(15, 5, 18, 38));
    p.drawLine(QPointF(5, 24), QPointF(43, 24));
    p.drawLine(QPointF(24, 4), QPointF(24, 44));
  });
  add("mail", [](QPainter& p) {
    p.setPen(QPen(QColor(0x6E, 0x7A, 0x8A), 2.5));
    p.setBrush(Lit(QColor(0xF4, 0xF7, 0xFB), QRectF(3, 9, 42, 30)));
    p.drawRoundedRect(QRectF(3, 9, 42, 30), 4, 4);
    p.drawPolyline(QPolygonF({QPointF(5, 12), QPointF(24, 27), QPointF(43, 12)}));
  });
  add("about", [](QPainter& p) {
    Badge(p, {3, 3, 42, 42}, kBlue);
    Label(p, {3, 3, 42, 42}, "i", kWhiteC, 32);
  });
  return out;
}

std::vector<std::pair<std::string, QImage>> PlayerIcons() {
  std::vector<std::pair<std::string, QImage>> out;
  // A light halo under each glyph keeps it readable on dark skins' buttons too.
  const auto add = [&](const char* Name, std::function<void(QPainter&)> Draw) {
    QImage glyph = Icon(20, Draw);
    QImage halo(20, 20, QImage::Format_ARGB32);
    halo.fill(Qt::transparent);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) {
        int a = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            if (x + dx >= 0 && y + dy >= 0 && x + dx < 20 && y + dy < 20) a = std::max(a, qAlpha(glyph.pixel(x + dx, y + dy)));
        halo.setPixel(x, y, qRgba(255, 255, 255, a * 3 / 5));
      }
    QPainter p(&halo);
    p.drawImage(0, 0, glyph);
    p.end();
    out.emplace_back(std::string("pictures/player/") + Name + ".png", halo);
  };
  add("play", [](QPainter& p) { Play(p, {22, 24}, 30, kInk); });
  add("pause", [](QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawRoundedRect(QRectF(11, 8, 9, 32), 2, 2);
    p.drawRoundedRect(QRectF(28, 8, 9, 32), 2, 2);
  });
  add("stop", [](QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawRoundedRect(QRectF(10, 10, 28, 28), 3, 3);
  });
  add("mute", [](QPainter& p) {
    Speaker(p, kInk);
    p.setPen(QPen(kInk, 3.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(20, 15, 14, 18), -60 * 16, 120 * 16);
    p.drawArc(QRectF(18, 8, 24, 32), -60 * 16, 120 * 16);
  });
  add("unmute", [](QPainter& p) {
    Speaker(p, kInk);
    Cross(p, {37, 24}, 6, kRed, 4);
  });
  add("snapshot", [](QPainter& p) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(kInk);
    p.drawRoundedRect(QRectF(4, 13, 40, 28), 5, 5);
    p.drawRoundedRect(QRectF(15, 8, 18, 9), 2, 2);
    p.setBrush(kWhiteC);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(24, 27), 9, 9);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(24, 27), 5.5, 5.5);
  });
  add("settings", [](QPainter& p) { Gear(p, {24, 24}, 17, kInk); });
  return out;
}

// The format chooser's categories, in its order.
std::vector<std::pair<std::string, QImage>> CategoryIcons() {
  struct TCategory {
    const char* Text;  // drawn on the tile, or "" for a device drawing
    QColor Color;
    int Device;  // 0 film, 1 phone, 2 tablet, 3 player, 4 monitor, 5 note
  };
  const TCategory cats[] = {
      {"", QColor(0x5B, 0x6B, 0x80), 0},     {"MP4", QColor(0x2F, 0x7B, 0xE0), 0}, {"", QColor(0x3A, 0x44, 0x52), 1},
      {"", QColor(0x4F, 0x5B, 0x6B), 2},     {"", QColor(0x8A, 0x5C, 0xD6), 3},    {"H.264", QColor(0x1F, 0x9E, 0x89), 0},
      {"FLV", QColor(0xD9, 0x4A, 0x3D), 0},  {"AVI", QColor(0x3B, 0xA5, 0x4B), 0}, {"MOV", QColor(0x35, 0x6F, 0xB8), 0},
      {"HD", QColor(0xE8, 0x9B, 0x22), 0},   {"", QColor(0x4A, 0x90, 0xD9), 4},    {"SWF", QColor(0xC2, 0x45, 0x7A), 0},
      {"MKV", QColor(0x6B, 0x7F, 0x2E), 0},  {"", QColor(0xE0, 0x6A, 0x2C), 5},
  };
  std::vector<std::pair<std::string, QImage>> out;
  int index = 0;
  for (const TCategory& c : cats) {
    char name[64];
    std::snprintf(name, sizeof name, "pictures/category/%02d.png", index++);
    out.emplace_back(name, Icon(48, [&](QPainter& p) {
      Tile(p, {2, 2, 44, 44}, c.Color);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(255, 255, 255, 235));
      switch (c.Device) {
        case 1:
          p.drawRoundedRect(QRectF(15, 7, 18, 34), 4, 4);
          p.setBrush(c.Color.darker(120));
          p.drawRoundedRect(QRectF(17.5, 11, 13, 24), 1.5, 1.5);
          break;
        case 2:
          p.drawRoundedRect(QRectF(10, 8, 28, 32), 4, 4);
          p.setBrush(c.Color.darker(120));
          p.drawRoundedRect(QRectF(13, 11, 22, 24), 1.5, 1.5);
          break;
        case 3:
          p.drawRoundedRect(QRectF(14, 7, 20, 34), 5, 5);
          p.setBrush(c.Color.darker(115));
          p.drawRoundedRect(QRectF(17, 10, 14, 11), 1.5, 1.5);
          p.drawEllipse(QPointF(24, 31), 6, 6);
          break;
        case 4:
          p.drawRoundedRect(QRectF(8, 10, 32, 22), 3, 3);
          p.drawRect(QRectF(21, 32, 6, 5));
          p.drawRoundedRect(QRectF(15, 36, 18, 3), 1.5, 1.5);
          p.setBrush(c.Color.darker(120));
          p.drawRect(QRectF(11, 13, 26, 16));
          break;
        case 5: {
          p.setBrush(QColor(255, 255, 255, 235));
          p.drawEllipse(QRectF(11, 29, 11, 9));
          p.drawEllipse(QRectF(26, 26, 11, 9));
          p.drawRect(QRectF(19.5, 11, 3, 22));
          p.drawRect(QRectF(34.5, 8, 3, 22));
          QPolygonF beam({QPointF(19.5, 11), QPointF(37.5, 8), QPointF(37.5, 13), QPointF(19.5, 16)});
          p.drawPolygon(beam);
          break;
        }
        default:
          // A film frame with sprocket holes, and the format's name.
          p.setBrush(QColor(255, 255, 255, 60));
          for (int k = 0; k < 5; ++k) {
            p.drawRoundedRect(QRectF(7 + k * 7.5, 6, 4, 3.5), 1, 1);
            p.drawRoundedRect(QRectF(7 + k * 7.5, 38.5, 4, 3.5), 1, 1);
          }
          if (*c.Text) {
            Label(p, {2, 10, 44, 28}, c.Text, kWhiteC, std::strlen(c.Text) > 3 ? 11 : 14);
          } else {
            Play(p, {24, 24}, 16, QColor(255, 255, 255, 235));
          }
          break;
      }
    }));
  }
  return out;
}

// The program's mark: a rounded tile with a play triangle turning into a converting arrow.
void Mark(QPainter& p, QRectF R) {
  Tile(p, R, kBlue, R.width() * 0.22);
  const QPointF c = R.center();
  const double s = R.width();
  p.setPen(QPen(QColor(255, 255, 255, 230), s * 0.07, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  const QRectF arc(c.x() - s * 0.3, c.y() - s * 0.3, s * 0.6, s * 0.6);
  p.drawArc(arc, 30 * 16, 280 * 16);
  // Arrow head at the arc's start.
  const double a = 30 * kPi / 180;
  const QPointF tip(c.x() + s * 0.3 * std::cos(a), c.y() - s * 0.3 * std::sin(a));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 230));
  p.drawPolygon(QPolygonF({tip + QPointF(-s * 0.11, -s * 0.02), tip + QPointF(s * 0.09, -s * 0.08), tip + QPointF(s * 0.04, s * 0.12)}));
  Play(p, QPointF(c.x() + s * 0.03, c.y()), s * 0.28, kWhiteC);
}

QImage Logo() {
  QImage img(480, 260, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  Mark(p, {40, 70, 120, 120});
  QFont f("DejaVu Sans");
  f.setPixelSize(46);
  f.setBold(true);
  p.setFont(f);
  p.setPen(QColor(0x2A, 0x3A, 0x52));
  p.drawText(QRectF(182, 78, 290, 60), Qt::AlignLeft | Qt::AlignVCenter, "Tolvane");
  QFont sub("WenQuanYi Micro Hei");
  sub.setPixelSize(20);
  p.setFont(sub);
  p.setPen(QColor(0x5A, 0x66, 0x78));
  p.drawText(QRectF(184, 138, 290, 40), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8("视频音频格式转换"));
  p.end();
  return img.convertToFormat(QImage::Format_ARGB32);
}

QImage About() {
  QImage img(89, 89, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  Mark(p, {4.5, 4.5, 80, 80});
  p.end();
  return img.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

std::vector<std::uint8_t> MakeWav(const std::vector<double>& Samples, int Rate, double PeakDb) {
  double peak = 0;
  for (double s : Samples) peak = std::max(peak, std::abs(s));
  const double gain = peak > 0 ? std::pow(10.0, PeakDb / 20) / peak : 0;
  std::vector<std::uint8_t> out;
  const auto u32 = [&](std::uint32_t V) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(V >> (8 * i)));
  };
  const auto u16 = [&](std::uint16_t V) {
    out.push_back(static_cast<std::uint8_t>(V));
    out.push_back(static_cast<std::uint8_t>(V >> 8));
  };
  const auto tag = [&](const char* T) { out.insert(out.end(), T, T + 4); };
  const auto data = static_cast<std::uint32_t>(Samples.size() * 2);
  tag("RIFF");
  u32(36 + data);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(static_cast<std::uint32_t>(Rate));
  u32(static_cast<std::uint32_t>(Rate * 2));
  u16(2);
  u16(16);
  tag("data");
  u32(data);
  for (double s : Samples)
    u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(s * gain, -1.0, 1.0) * 32767))));
  return out;
}

std::vector<TAssetFile> MakeAssets() {
  std::vector<TAssetFile> out;
  out.push_back({"sounds/cam.wav", MakeWav(Shutter(), kRate, -3), true});
  out.push_back({"sounds/ring001.wav", MakeWav(Chime(), kRate, -3), true});
  std::vector<std::pair<std::string, QImage>> pictures = ToolIcons(48, "pictures/toolbar/");
  for (auto& p : ToolIcons(16, "pictures/toolbar16/")) pictures.push_back(std::move(p));
  for (auto* list : {MenuIcons, PlayerIcons, CategoryIcons})
    for (auto& p : list()) pictures.push_back(std::move(p));
  pictures.emplace_back("pictures/logo.png", Logo());
  pictures.emplace_back("pictures/about.png", About());
  for (auto& [name, image] : pictures) out.push_back({name, Png(image), true});
  return out;
}

}  // namespace skingen
