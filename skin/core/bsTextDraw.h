#pragma once
// Glyph, caption and text drawing shared by the skinned buttons, labels, list items and captions:
// the glyph-and-caption layout (CalcGlyphAndTextPos), the painters built on it, the glyph-strip
// painter, and text helpers (draw and measure, fit to a width with "...", one-line variants,
// a character-wrapping caption painter, vertically centred painters).
//
// Everything draws on a canvas the caller owns with its current font, pen and brush (the painters
// of captions set the brush clear) and keeps no state. Text is UTF-8; characters are code points.
// An odd font height below means the canvas font's Height is odd: the one-line painters then move
// the text up one pixel. Any thread may draw on a canvas it owns.

#include "platform/core/String.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/ImageList.h"

namespace skin {

// Where the glyph sits relative to the caption.
enum TbsButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
// Cells of a glyph strip (normal, disabled, pressed, hot): 1..4.
using TbsNumGlyphs = int;

// Positions of glyph and caption in R. Margin is the distance from R's edge on the glyph's side,
// -1 centres glyph and caption as one block; Spacing (0 without a glyph) lies between them.
// A layout outside the four leaves the outputs unchanged.
void CalcGlyphAndTextPos(TbsButtonLayout Layout, const pl::TRect& R, int GlyphWidth, int GlyphHeight,
                         int TextWidth, int TextHeight, int Spacing, int Margin, int& TextX, int& TextY,
                         int& GlyphX, int& GlyphY);

// Image ImageIndex of ImageList (none when the index is outside the list) and Caption laid out in R
// and drawn, both one pixel right and down when Pressed; the caption wraps at words. With
// DrawColorBar a bar of ColorBarColor goes under the glyph, else under the caption, else fills R.
void DrawImageAndText(pl::TCanvas* Canvas, const pl::TRect& R, int Margin, int Spacing, TbsButtonLayout Layout,
                      const pl::String& Caption, int ImageIndex, pl::TCustomImageList* ImageList, bool Pressed,
                      bool Enabled, bool DrawColorBar, pl::TColor ColorBarColor);
// The same for cell GlyphNum of a glyph strip of NumGlyphs cells; a strip of no cells (NumGlyphs
// below 1) counts as no glyph.
void DrawGlyphAndText(pl::TCanvas* Canvas, const pl::TRect& R, int Margin, int Spacing, TbsButtonLayout Layout,
                      const pl::String& Caption, pl::TBitmap* Glyph, TbsNumGlyphs NumGlyphs, int GlyphNum,
                      bool Pressed, bool DrawColorBar, pl::TColor ColorBarColor);
// Cell GlyphNum (from 1) of a strip of NumGlyphs cells drawn at (X, Y), its bottom-left pixel's
// colour see-through. An empty strip, NumGlyphs below 1 or a cell outside the strip draws nothing.
void DrawGlyphFromStrip(pl::TCanvas* Canvas, int X, int Y, pl::TBitmap* Glyph, int NumGlyphs, int GlyphNum);

// DrawText of S into R with Flags (DT_CALCRECT updates R); returns the text height.
int DrawWideText(pl::TCanvas* Canvas, const pl::String& S, pl::TRect& R, pl::UINT Flags);
int GetWideTextWidth(pl::TCanvas* Canvas, const pl::String& S);
int GetWideTextHeight(pl::TCanvas* Canvas, const pl::String& S);
// S unchanged when it fits Width; else shortened from the end until S + "..." fits (or S is
// empty), then "..." appended. The wide form measures with DrawText, the other with TextWidth.
void FitWideTextToWidth(pl::TCanvas* Canvas, pl::String& S, int Width);
void FitTextToWidth(pl::TCanvas* Canvas, pl::String& S, int Width);

// One line, vertically centred in R; nothing for an empty S. A text starting with "W" gets two
// more pixels on the right in the Centered and LeftAdjusted forms.
void DrawCenteredLine(pl::TCanvas* Canvas, const pl::String& S, pl::TRect R);
void DrawLeftLineAdjusted(pl::TCanvas* Canvas, const pl::String& S, pl::TRect R);
void DrawLeftLine(pl::TCanvas* Canvas, const pl::String& S, pl::TRect R);
// Alignment 0 left, 1 right, 2 centre; any other value draws nothing.
void DrawAlignedLine(pl::TCanvas* Canvas, const pl::String& S, pl::TRect R, int Alignment);
// S rebuilt character by character so that every line fits R's width, then drawn centred with
// word breaks. BreakWords breaks a too-long word before the first character that does not fit;
// otherwise the word's fitting part ends in "..." and the rest of the word is dropped.
void DrawWrappedText(pl::TCanvas* Canvas, const pl::String& S, pl::TRect R, bool BreakWords);
// S clipped to R at R.Left + 2 (+ Offset), vertically centred.
void DrawVCenteredText(pl::TCanvas* Canvas, const pl::String& S, const pl::TRect& R);
void DrawVCenteredTextOffset(pl::TCanvas* Canvas, const pl::String& S, const pl::TRect& R, int Offset);

}  // namespace skin
