#pragma once
// The glyph-and-caption layout of DrawImageAndText, shared with its glow form (DrawImageAndTextGlow).

#include "platform/core/String.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/ImageList.h"
#include "skin/core/bsTextDraw.h"

namespace skin::impl {

// Glyph position and the caption rectangle as drawn (Right + 2, Top - 1 for an odd font height),
// both shifted one pixel right and down when Pressed.
struct TPlaced {
  int GlyphX, GlyphY;
  pl::TRect Text;
};

// The layout for a caption and a GlyphW × GlyphH glyph in R; sets the canvas brush clear.
TPlaced PlaceImageAndText(pl::TCanvas* Canvas, const pl::TRect& R, int Margin, int Spacing, TbsButtonLayout Layout,
                          const pl::String& Caption, int GlyphW, int GlyphH, bool Pressed);
// The glyph (none for an index outside the list) and the colour bar of DrawImageAndText at a layout.
void DrawPlacedImage(pl::TCanvas* Canvas, const pl::TRect& R, const TPlaced& At, const pl::String& Caption,
                     int ImageIndex, pl::TCustomImageList* ImageList, bool Enabled, bool DrawColorBar,
                     pl::TColor ColorBarColor);

}  // namespace skin::impl
