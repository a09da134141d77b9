#pragma once
// A printed page: white pixels at the printer's resolution for lines, fills and pictures, plus
// the text drawn on it kept as glyph runs, so that the document carries real, searchable text
// instead of text pixels. Owned by the printer; used by the UI thread.

#include <QColor>
#include <QGlyphRun>
#include <QList>
#include <QRegion>
#include <QTransform>
#include <vector>

#include "platform/gfx/impl/Surface.h"

namespace pl::impl {

struct PrintedText {
  QTransform transform;  // glyph positions → page pixels
  QRegion clip;          // page pixels
  QColor color;
  QList<QGlyphRun> runs;
};

class PrintSurface final : public Surface {
 public:
  PrintSurface(int width, int height, int dpi);
  int Dpi() const override { return dpi_; }
  // White pixels, no text.
  void Clear();

  std::vector<PrintedText> texts;

 private:
  int dpi_;
};

}  // namespace pl::impl
