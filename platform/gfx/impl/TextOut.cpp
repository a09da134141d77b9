// Glyph runs on a DC, and the single-line text calls: TextOut, ExtTextOut, TabbedTextOut.

#include <QColor>
#include <QGlyphRun>
#include <QList>
#include <QPainter>
#include <QPointF>
#include <cstdlib>
#include <utility>

#include "platform/gfx/impl/PrintSurface.h"
#include "platform/gfx/impl/TextDraw.h"

namespace pl {

namespace impl {

namespace {

QColor ColorOf(COLORREF c) { return QColor::fromRgb(0xFF000000u | RgbOf(c)); }

bool IsInvisible(char32_t c) { return c < 0x20 || c == 0x7F; }

// Draws the glyphs of one font as one QGlyphRun.
class GlyphBatch {
 public:
  explicit GlyphBatch(const QRawFont& font) : font_(font) {}
  void Add(quint32 glyph, QPointF at) {
    glyphs_.push_back(glyph);
    positions_.push_back(at);
  }
  void AppendTo(QList<QGlyphRun>* runs) const {
    if (glyphs_.isEmpty()) return;
    QGlyphRun run;
    run.setRawFont(font_);
    run.setGlyphIndexes(glyphs_);
    run.setPositions(positions_);
    runs->push_back(run);
  }

 private:
  const QRawFont& font_;
  QList<quint32> glyphs_;
  QList<QPointF> positions_;
};

QList<QGlyphRun> GlyphRuns(const FontFace& face, int left, int baseline,
                           const std::vector<PlacedGlyph>& glyphs) {
  const RawFonts& raw = face.Raw();
  GlyphBatch primary(raw.primary), fallback(raw.fallback);
  for (const PlacedGlyph& g : glyphs) {
    if (IsInvisible(g.c)) continue;
    const bool useFallback = face.UsesFallback(g.c, raw);
    const QRawFont& font = useFallback ? raw.fallback : raw.primary;
    const QList<quint32> index = font.glyphIndexesForString(QString::fromUcs4(&g.c, 1));
    if (index.isEmpty()) continue;
    (useFallback ? fallback : primary).Add(index.front(), QPointF(left + g.x, baseline));
  }
  QList<QGlyphRun> runs;
  primary.AppendTo(&runs);
  fallback.AppendTo(&runs);
  return runs;
}

}  // namespace

void DrawRun(Dc& dc, const FontFace& face, QPoint pivot, QPoint cell,
             const std::vector<PlacedGlyph>& glyphs, int width, const RunStyle& style) {
  QPainter& p = dc.BeginPaint();
  if (!p.isActive()) return;
  const FontMetrics& m = face.Metrics();
  const LOGFONT& lf = face.LogFont();
  p.save();
  if (style.clip) p.setClipRect(*style.clip, Qt::IntersectClip);
  p.translate(pivot);
  if (style.angle != 0) p.rotate(-style.angle);
  if (style.opaque) p.fillRect(QRect(cell.x(), cell.y(), width, m.height), ColorOf(dc.state.bkColor));
  const QColor text = ColorOf(dc.state.textColor);
  const int baseline = cell.y() + m.ascent;
  if (style.glyphs && face.Drawable()) {
    p.setRenderHint(QPainter::TextAntialiasing, lf.lfQuality != NONANTIALIASED_QUALITY);
    p.setPen(text);
    const QList<QGlyphRun> runs = GlyphRuns(face, cell.x(), baseline, glyphs);
    if (auto* page = dynamic_cast<PrintSurface*>(dc.surface.get())) {
      // A printed page keeps its text as glyphs (see PrintSurface.h).
      QRegion clip = dc.DeviceClip();
      if (style.clip) clip &= *style.clip;
      page->texts.push_back({p.worldTransform(), clip.translated(dc.offset), text, runs});
    } else {
      for (const QGlyphRun& run : runs) p.drawGlyphRun(QPointF(0, 0), run);
    }
  }
  const int under = baseline + m.underlineOffset;
  if (style.glyphs && lf.lfUnderline)
    p.fillRect(QRect(cell.x(), under, width, m.lineThickness), text);
  if (style.glyphs && lf.lfStrikeOut)
    p.fillRect(QRect(cell.x(), baseline - m.strikeOffset, width, m.lineThickness), text);
  for (const PlacedGlyph& g : glyphs)
    if (g.underline) p.fillRect(QRect(cell.x() + g.x, under, g.width, m.lineThickness), text);
  p.restore();
}

}  // namespace impl

using namespace impl;

namespace {

// Places a single-line run by the DC's text alignment (moving the current position for
// TA_UPDATECP) and draws it.
BOOL OutputRun(Dc& dc, const FontFace& face, int x, int y, UINT options, const RECT* rect,
               const std::vector<PlacedGlyph>& glyphs, int width) {
  const UINT align = dc.state.textAlign;
  const UINT horizontal = align & TA_CENTER, vertical = align & TA_BASELINE;
  const FontMetrics& m = face.Metrics();
  POINT at{x, y};
  if (align & TA_UPDATECP) {
    at = dc.state.penPos;
    if (horizontal == TA_LEFT) dc.state.penPos.X += width;
    if (horizontal == TA_RIGHT) dc.state.penPos.X -= width;
  }
  const int dx = horizontal == TA_CENTER ? -width / 2 : horizontal == TA_RIGHT ? -width : 0;
  const int dy = vertical == TA_BASELINE ? -m.ascent : vertical == TA_BOTTOM ? -m.height : 0;
  RunStyle style;
  style.opaque = dc.state.bkMode == OPAQUE;
  const LOGFONT& lf = face.LogFont();
  style.angle = (lf.lfEscapement != 0 ? lf.lfEscapement : lf.lfOrientation) / 10.0;
  if (rect && (options & ETO_OPAQUE)) {
    QPainter& p = dc.BeginPaint();
    if (p.isActive()) p.fillRect(dc.ToDevice(*rect), ColorOf(dc.state.bkColor));
  }
  if (rect && (options & ETO_CLIPPED)) style.clip = dc.ToDevice(*rect);
  DrawRun(dc, face, dc.ToDevice(at.X, at.Y), QPoint(dx, dy), glyphs, width, style);
  return TRUE;
}

TabStops TabbedStops(const FontFace& face, int x, int tabCount, const int* tabPositions,
                     int tabOrigin) {
  TabStops tabs;
  tabs.origin = tabOrigin - x;
  tabs.interval = 8 * face.AveCharWidth();
  if (tabPositions && tabCount == 1 && tabPositions[0] != 0) {
    tabs.interval = std::abs(tabPositions[0]);
  } else if (tabPositions && tabCount > 1) {
    for (int i = 0; i < tabCount; ++i) tabs.positions.push_back(std::abs(tabPositions[i]));
    tabs.interval = 0;
  }
  return tabs;
}

LONG MakeLong(int low, int high) {
  return static_cast<LONG>((static_cast<std::uint32_t>(high) << 16) |
                           (static_cast<std::uint32_t>(low) & 0xFFFFu));
}

}  // namespace

UINT SetTextAlign(HDC dc, UINT align) {
  auto d = GetDc(dc);
  if (!d) return GDI_ERROR;
  return std::exchange(d->state.textAlign, align);
}

UINT GetTextAlign(HDC dc) {
  auto d = GetDc(dc);
  return d ? d->state.textAlign : GDI_ERROR;
}

BOOL TextOut(HDC dc, int x, int y, std::string_view text, int count) {
  return ExtTextOut(dc, x, y, 0, nullptr, text, count, nullptr);
}

BOOL ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, std::string_view text,
                int count, const int* dx) {
  auto d = GetDc(dc);
  if (!d) return FALSE;
  const std::shared_ptr<FontFace> face = DcFace(*d);
  const std::vector<TextItem> items = PlainItems(FirstCodePoints(text, count));
  std::vector<PlacedGlyph> glyphs;
  int width = 0;
  if (dx) {
    for (std::size_t i = 0; i < items.size(); ++i) {
      glyphs.push_back({items[i].c, width, dx[i], false});
      width += dx[i];
    }
  } else {
    width = PlaceItems(items, *face, TabStops{}, &glyphs);
  }
  return OutputRun(*d, *face, x, y, options, rect, glyphs, width);
}

LONG TabbedTextOut(HDC dc, int x, int y, std::string_view text, int count, int tabCount,
                   const int* tabPositions, int tabOrigin) {
  auto d = GetDc(dc);
  if (!d) return 0;
  const std::shared_ptr<FontFace> face = DcFace(*d);
  const int runX = (d->state.textAlign & TA_UPDATECP) ? d->state.penPos.X : x;
  const TabStops tabs = TabbedStops(*face, runX, tabCount, tabPositions, tabOrigin);
  std::vector<PlacedGlyph> glyphs;
  const int width = PlaceItems(PlainItems(FirstCodePoints(text, count)), *face, tabs, &glyphs);
  OutputRun(*d, *face, x, y, 0, nullptr, glyphs, width);
  return MakeLong(width, face->Height());
}

DWORD GetTabbedTextExtent(HDC dc, std::string_view text, int count, int tabCount,
                          const int* tabPositions) {
  auto d = GetDc(dc);
  if (!d) return 0;
  const std::shared_ptr<FontFace> face = DcFace(*d);
  const TabStops tabs = TabbedStops(*face, 0, tabCount, tabPositions, 0);
  const int width = PlaceItems(PlainItems(FirstCodePoints(text, count)), *face, tabs, nullptr);
  return static_cast<DWORD>(MakeLong(width, face->Height()));
}

}  // namespace pl
