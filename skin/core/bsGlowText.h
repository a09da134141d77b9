#pragma once
// Captions over effects: a soft halo in a glow colour (DrawGlowText), a thicker halo
// (DrawOutlineGlowText), a large blurred patch behind the text (DrawVistaGlowText and its larger
// form) and a fading mirror image below the text (DrawReflectionText).
//
// Each routine draws the text in pure red into a temporary TbsBitmap, blurs it, turns the red
// coverage into the alpha of a flat colour, blends that onto Canvas and then draws the text itself
// on Canvas in the canvas font's colour with a clear brush. Flags are DrawText flags, used for the
// temporary bitmap and the canvas alike. Glow and reflection colours may be system colours (they
// are resolved). A rectangle without width or height gets the text only; a negative GlowSize
// counts as 0.
//
// The canvas is the caller's; the temporary bitmaps live for one call. Interface thread only.

#include "platform/core/String.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/ImageCodecs.h"
#include "platform/gfx/ImageList.h"
#include "skin/core/bsEffects.h"
#include "skin/core/bsTextDraw.h"

namespace skin {

// Halo of GlowSize pixels (also the blur radius) shifted by Offset right and down.
void DrawGlowText(pl::TCanvas* Canvas, const pl::TRect& R, const pl::String& S, pl::UINT Flags, int Offset,
                  pl::TColor GlowColor, int GlowSize);
// As DrawGlowText with the red text drawn five times (in place and one pixel left, right, up and down).
void DrawOutlineGlowText(pl::TCanvas* Canvas, const pl::TRect& R, const pl::String& S, pl::UINT Flags,
                         int Offset, pl::TColor GlowColor, int GlowSize);
void DrawWideGlowText(pl::TCanvas* Canvas, const pl::TRect& R, const pl::String& S, pl::UINT Flags, int Offset,
                      pl::TColor GlowColor, int GlowSize);
// The text's mirror image just below it (Offset further down), in ReflectionColor with alpha
// red × k, k from 0.7 next to the text down to 0.05.
void DrawReflectionText(pl::TCanvas* Canvas, const pl::TRect& R, const pl::String& S, pl::UINT Flags, int Offset,
                        pl::TColor ReflectionColor);
void DrawWideReflectionText(pl::TCanvas* Canvas, const pl::TRect& R, const pl::String& S, pl::UINT Flags,
                            int Offset, pl::TColor ReflectionColor);
// A blurred patch (margin 10, blur radius 5 twice) behind the text; the large form has margin 12,
// radius 6 and a wider, flatter patch.
void DrawVistaGlowText(pl::TCanvas* Canvas, const pl::TRect& R, const pl::String& S, pl::UINT Flags,
                       pl::TColor GlowColor);
void DrawVistaGlowTextLarge(pl::TCanvas* Canvas, const pl::TRect& R, const pl::String& S, pl::UINT Flags,
                            pl::TColor GlowColor);

// DrawImageAndText with halos: the glyph over a blurred silhouette in GlowColor, the caption
// drawn by DrawOutlineGlowText. An index outside the list gives neither glyph nor halo.
void DrawImageAndTextGlow(pl::TCanvas* Canvas, const pl::TRect& R, int Margin, int Spacing, TbsButtonLayout Layout,
                          const pl::String& Caption, int ImageIndex, pl::TCustomImageList* ImageList, bool Pressed,
                          bool Enabled, bool DrawColorBar, pl::TColor ColorBarColor, pl::TColor GlowColor,
                          int GlowSize);

// Every pixel of Bitmap becomes (its red byte) × 2^24 + Color's RGB (Color resolved first), and
// AlphaBlend is set: red coverage turns into the alpha of a flat colour.
void SetAlphaFromRed(TbsBitmap& Bitmap, pl::TColor Color);

// Every visible pixel (alpha not 0; all pixels of a PNG without alpha) of Png sets Dest's pixel
// (Offset + x, Offset + y) to the silhouette red 0xFEFF0000; pixels outside Dest are skipped.
// Then Dest's alpha flag is recomputed.
void CopyPngGlowMask(TbsBitmap& Dest, pl::TPngImage& Png, int Offset);
// The silhouette of image Index of ImageList in the red 0xFEFF0000 at (Offset, Offset) of Dest: a
// TbsPngImageList's PNG through CopyPngGlowMask; another list's glyph (pixels that differ from
// its top-left one) drawn at the offset and one pixel up-left and down-right. Nothing for a bad
// index or an empty glyph.
void DrawGlyphGlowMask(TbsBitmap& Dest, pl::TCustomImageList* ImageList, int Index, int Offset);
// Dest gets Png's size and its pixels with Png's alpha (255 for a PNG without alpha).
void CopyPngToBitmap(TbsBitmap& Dest, pl::TPngImage& Png);

}  // namespace skin
