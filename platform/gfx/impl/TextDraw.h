#pragma once
// The drawing step shared by TextOut, ExtTextOut, TabbedTextOut and DrawText: one run of placed
// glyphs on a DC's surface. Used by the DC's owning thread.

#include <QPoint>
#include <QRect>
#include <optional>
#include <vector>

#include "platform/gfx/impl/Dc.h"
#include "platform/gfx/impl/Font.h"
#include "platform/gfx/impl/TextLayout.h"

namespace pl::impl {

struct RunStyle {
  bool opaque = false;       // fill the run's cell with the background colour
  bool glyphs = true;        // false: only the prefix underlines (DT_PREFIXONLY)
  std::optional<QRect> clip; // device coordinates, within the DC's clip
  double angle = 0;          // degrees, counter-clockwise, about `pivot`
};

// Draws glyphs whose cell (width × tmHeight) has its top-left corner at pivot + cell, both in
// device coordinates; the rotation turns about pivot.
void DrawRun(Dc& dc, const FontFace& face, QPoint pivot, QPoint cell,
             const std::vector<PlacedGlyph>& glyphs, int width, const RunStyle& style);

}  // namespace pl::impl
