#pragma once
// Line-drawn glyphs of the default look, used where a skin gives no picture: arrows, the drop
// arrow, check and radio marks, a two-colour frame, the dotted focus frame and the caption-button
// glyphs. Each routine draws on a canvas the caller owns with its pen (and, for filled shapes, its
// brush), first setting the pen colour to its Color argument; lines leave out their end points.
// Stateless; any thread may draw on a canvas it owns.

#include "platform/gfx/Graphics.h"

namespace skin {

// Directions of the arrows; DrawSmallArrow also draws a plus sign.
enum : int { bsArrowLeft = 1, bsArrowRight = 2, bsArrowUp = 3, bsArrowDown = 4, bsArrowPlus = 5 };

// Centred in R: a downward triangle 5 pixels wide.
void DrawDropArrow(pl::TCanvas* Canvas, const pl::TRect& R, pl::TColor Color);
// Centred in R: a triangle 11 pixels at the base; any other direction draws nothing.
void DrawArrow(pl::TCanvas* Canvas, const pl::TRect& R, pl::TColor Color, int Direction);
// Centred in R: a triangle 7 pixels at the base, or a 2-pixel plus sign for bsArrowPlus.
void DrawSmallArrow(pl::TCanvas* Canvas, const pl::TRect& R, pl::TColor Color, int Direction);
// A filled 6 × 6 square at (X, Y) in pen and brush Color.
void DrawRadioDot(pl::TCanvas* Canvas, int X, int Y, pl::TColor Color);
// A check mark three pixels thick, 8 wide, from (X, Y + 5).
void DrawCheckMark(pl::TCanvas* Canvas, int X, int Y, pl::TColor Color);
// A 1-pixel frame inside R: top and left in TopLeftColor, right and bottom in BottomRightColor.
void DrawFrame3D(pl::TCanvas* Canvas, pl::TRect R, pl::TColor TopLeftColor, pl::TColor BottomRightColor);
// Every other pixel of R's edge in the canvas font's colour.
void DrawDottedFocusRect(pl::TCanvas* Canvas, pl::TRect R);

// Caption-button glyphs in a cell of about 11 × 10 pixels at (X, Y).
void DrawCloseGlyph(pl::TCanvas* Canvas, int X, int Y, pl::TColor Color);
void DrawSysMenuGlyph(pl::TCanvas* Canvas, int X, int Y, pl::TColor Color);
void DrawMinimizeGlyph(pl::TCanvas* Canvas, int X, int Y, pl::TColor Color);
void DrawMaximizeGlyph(pl::TCanvas* Canvas, int X, int Y, pl::TColor Color);
void DrawRestoreGlyph(pl::TCanvas* Canvas, int X, int Y, pl::TColor Color);
void DrawRollDownGlyph(pl::TCanvas* Canvas, int X, int Y, pl::TColor Color);
void DrawRollUpGlyph(pl::TCanvas* Canvas, int X, int Y, pl::TColor Color);
void DrawTrayGlyph(pl::TCanvas* Canvas, int X, int Y, pl::TColor Color);

}  // namespace skin
