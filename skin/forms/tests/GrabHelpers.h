#pragma once
// Pieces shared by the forms' grab tests (run by hand under a display): pasting a form with its
// children into a sheet, and a small image list of three glyphs.

#include "platform/controls/Forms.h"
#include "platform/gfx/ImageList.h"

namespace formtest {

// F's window with its descendants, through its region, into Shot at (X, Y).
void PasteForm(pl::TBitmap& Shot, pl::TCustomForm* F, int X, int Y);
// Three 16 x 16 glyphs: a disc, a square and a triangle (owned by Owner).
pl::TCustomImageList* MakeGlyphs(pl::TComponent* Owner);

}  // namespace formtest
