// Resolved faces: GDI-like metrics from the face's tables and integer advances.

#include <QByteArray>
#include <QFont>
#include <QGuiApplication>
#include <QList>
#include <algorithm>
#include <cstdint>
#include <deque>
#include <limits>
#include <utility>

#include "platform/core/Format.h"
#include "platform/gfx/impl/Font.h"

namespace pl::impl {

namespace {

constexpr int kDefaultEm = 11;       // lfHeight 0: the GUI font's size
constexpr int kMaxHeight = 2048;     // |lfHeight| beyond this is taken as this
constexpr double kReferencePixels = 64;
constexpr std::size_t kRecentFaces = 32;

// Vertical metrics in font design units.
struct DesignMetrics {
  double unitsPerEm = 2048;
  double ascent = 1843, descent = 461;        // the GDI cell: OS/2 usWinAscent / usWinDescent
  double lineAscent = 1843, lineDescent = 461;  // hhea
  double lineGap = 0;
  double averageWidth = 0;  // OS/2 xAvgCharWidth (0: unknown)
};

int BigEndian16(const QByteArray& table, int offset, bool isSigned) {
  const auto v = static_cast<std::uint16_t>((static_cast<std::uint8_t>(table[offset]) << 8) |
                                            static_cast<std::uint8_t>(table[offset + 1]));
  return isSigned ? static_cast<std::int16_t>(v) : v;
}

DesignMetrics ReadDesignMetrics(const QRawFont& raw) {
  DesignMetrics d;
  d.unitsPerEm = raw.unitsPerEm() > 0 ? raw.unitsPerEm() : 2048;
  const double scale = d.unitsPerEm / raw.pixelSize();
  d.ascent = d.lineAscent = raw.ascent() * scale;
  d.descent = d.lineDescent = raw.descent() * scale;
  const QByteArray hhea = raw.fontTable("hhea");
  if (hhea.size() >= 10) {
    d.lineAscent = BigEndian16(hhea, 4, true);
    d.lineDescent = -BigEndian16(hhea, 6, true);
    d.lineGap = BigEndian16(hhea, 8, true);
    d.ascent = d.lineAscent;
    d.descent = d.lineDescent;
  }
  const QByteArray os2 = raw.fontTable("OS/2");
  if (os2.size() >= 78) {
    d.averageWidth = BigEndian16(os2, 2, true);
    const int winAscent = BigEndian16(os2, 74, false), winDescent = BigEndian16(os2, 76, false);
    if (winAscent + winDescent > 0) {
      d.ascent = winAscent;
      d.descent = winDescent;
    }
  }
  if (d.ascent + d.descent <= 0) {
    d.ascent = 0.8 * d.unitsPerEm;
    d.descent = 0.2 * d.unitsPerEm;
  }
  return d;
}

QFont BaseFont(const String& family, const LOGFONT& lf) {
  QFont f(QString::fromStdString(family));
  f.setPixelSize(static_cast<int>(kReferencePixels));
  const int weight = lf.lfWeight <= 0 ? FW_NORMAL : std::min<int>(lf.lfWeight, 1000);
  f.setWeight(static_cast<QFont::Weight>(weight));
  f.setItalic(lf.lfItalic != 0);
  f.setKerning(false);
  f.setHintingPreference(QFont::PreferFullHinting);
  const bool smooth = lf.lfQuality != NONANTIALIASED_QUALITY;
  f.setStyleStrategy(static_cast<QFont::StyleStrategy>(
      QFont::NoFontMerging | (smooth ? QFont::NoSubpixelAntialias : QFont::NoAntialias)));
  return f;
}

QRawFont MakeRawFont(const String& family, const LOGFONT& lf, double em) {
  QRawFont raw = QRawFont::fromFont(BaseFont(family, lf));
  if (raw.isValid()) raw.setPixelSize(em);
  return raw;
}

int RoundInt(double v) { return static_cast<int>(Round(v)); }

bool IsControl(char32_t c) { return c < 0x20 || c == 0x7F; }

// The raw fonts a thread made, dropped with the thread or when their face is gone.
struct ThreadRawFonts {
  struct Entry {
    std::weak_ptr<const FontFace> face;
    RawFonts fonts;
  };
  std::unordered_map<const FontFace*, Entry> entries;
  std::size_t sweepAt = 16;
};
thread_local ThreadRawFonts tRawFonts;

}  // namespace

void ReleaseThreadFonts() {
  tRawFonts.entries.clear();
  tRawFonts.sweepAt = 16;
}

std::shared_ptr<FontFace> FontFace::Resolve(const LOGFONT& lf) {
  if (!QGuiApplication::instance())
    return std::make_shared<FontFace>(lf, lf.lfFaceName.empty() ? "Tahoma" : lf.lfFaceName, false);
  // Canvases recreate their font handles on every change: the faces used last are kept.
  static std::mutex mutex;
  static std::deque<std::shared_ptr<FontFace>> recent;
  {
    std::lock_guard<std::mutex> lock(mutex);
    auto it = std::find_if(recent.begin(), recent.end(),
                           [&](const auto& face) { return face->LogFont() == lf; });
    if (it != recent.end()) {
      std::shared_ptr<FontFace> face = *it;
      recent.erase(it);
      recent.push_front(face);
      return face;
    }
  }
  EnsureFonts();
  auto face = std::make_shared<FontFace>(lf, ResolveFamily(lf.lfFaceName), true);
  std::lock_guard<std::mutex> lock(mutex);
  recent.push_front(face);
  if (recent.size() > kRecentFaces) recent.pop_back();
  return face;
}

FontFace::FontFace(const LOGFONT& lf, String family, bool drawable)
    : lf_(lf), family_(std::move(family)), drawable_(drawable) {
  const std::int64_t h = std::clamp<std::int64_t>(lf.lfHeight, -kMaxHeight, kMaxHeight);
  RawFonts raw;
  DesignMetrics d;
  if (drawable_) {
    raw.primary = MakeRawFont(family_, lf_, kReferencePixels);
    drawable_ = raw.primary.isValid();
    if (drawable_) d = ReadDesignMetrics(raw.primary);
  }
  const double cell = d.ascent + d.descent;
  FontMetrics& m = metrics_;
  if (h > 0) {
    // The cell height is asked for: the em follows from it.
    m.em = static_cast<double>(h) * d.unitsPerEm / cell;
    m.ascent = RoundInt(d.ascent * static_cast<double>(h) / cell);
    m.descent = static_cast<int>(h) - m.ascent;
  } else {
    m.em = h < 0 ? static_cast<double>(-h) : kDefaultEm;
    m.ascent = RoundInt(d.ascent * m.em / d.unitsPerEm);
    m.descent = RoundInt(d.descent * m.em / d.unitsPerEm);
  }
  const double scale = m.em / d.unitsPerEm;
  m.height = m.ascent + m.descent;
  m.internalLeading = m.height - RoundInt(m.em);
  m.externalLeading = std::max(
      0, RoundInt((d.lineGap - (cell - (d.lineAscent + d.lineDescent))) * scale));
  m.weight = lf.lfWeight <= 0 ? FW_NORMAL : std::min<int>(lf.lfWeight, 1000);
  if (drawable_) {
    raw.primary.setPixelSize(m.em);
    raw.fallback = MakeRawFont(CjkFamily(), lf_, m.em);
    m.aveCharWidth = d.averageWidth > 0 ? RoundInt(d.averageWidth * scale)
                                        : RoundInt(raw.primary.averageCharWidth());
    m.maxCharWidth = RoundInt(raw.primary.maxCharWidth());
    m.underlineOffset = std::max(1, RoundInt(raw.primary.underlinePosition()));
    m.lineThickness = std::max(1, RoundInt(raw.primary.lineThickness()));
    m.strikeOffset = std::max(1, RoundInt(raw.primary.xHeight() / 2));
  } else {
    m.aveCharWidth = std::max(1, RoundInt(m.em / 2));
    m.maxCharWidth = std::max(1, RoundInt(m.em));
    m.strikeOffset = std::max(1, m.ascent / 3);
  }
  for (char32_t c = 0; c < ascii_.size(); ++c) ascii_[c] = Measure(c, raw);
  m.fixedPitch = ascii_['i'] == ascii_['W'];
}

bool FontFace::UsesFallback(char32_t c, const RawFonts& raw) const {
  return !raw.primary.supportsCharacter(c) && raw.fallback.isValid() &&
         raw.fallback.supportsCharacter(c);
}

int FontFace::Measure(char32_t c, const RawFonts& raw) const {
  if (IsControl(c)) return 0;
  if (!drawable_) return std::max(1, RoundInt(metrics_.em / 2));
  const QRawFont& font = UsesFallback(c, raw) ? raw.fallback : raw.primary;
  const QList<quint32> glyphs = font.glyphIndexesForString(QString::fromUcs4(&c, 1));
  if (glyphs.isEmpty()) return 0;
  const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
  return advances.isEmpty() ? 0 : RoundInt(advances.front().x());
}

int FontFace::Advance(char32_t c) const {
  if (c < ascii_.size()) return ascii_[c];
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = advances_.find(c);
    if (it != advances_.end()) return it->second;
  }
  const int w = Measure(c, drawable_ ? Raw() : RawFonts{});
  std::lock_guard<std::mutex> lock(mutex_);
  advances_.emplace(c, w);
  return w;
}

const RawFonts& FontFace::Raw() const {
  auto& entries = tRawFonts.entries;
  auto it = entries.find(this);
  if (it != entries.end() && !it->second.face.expired()) return it->second.fonts;
  if (entries.size() >= tRawFonts.sweepAt) {
    std::erase_if(entries, [](const auto& e) { return e.second.face.expired(); });
    tRawFonts.sweepAt = std::max<std::size_t>(16, 2 * entries.size());
  }
  ThreadRawFonts::Entry entry{weak_from_this(), MakeRaw()};
  return entries.insert_or_assign(this, std::move(entry)).first->second.fonts;
}

RawFonts FontFace::MakeRaw() const {
  RawFonts raw;
  if (!drawable_) return raw;
  raw.primary = MakeRawFont(family_, lf_, metrics_.em);
  raw.fallback = MakeRawFont(CjkFamily(), lf_, metrics_.em);
  return raw;
}

}  // namespace pl::impl
