#pragma once
// Pieces shared by the forms' grab tests (run by hand under a display): the sheet the forms are
// pasted into, the skins they are shown in, pasting a form with its children, and holding the
// windows on screen for a grab of the whole display.

#include <functional>

#include "platform/controls/Forms.h"
#include "skin/core/bsSkinData.h"

namespace formtest {

// Shot becomes W x H, filled with the grabs' dark ground.
void StartSheet(pl::TBitmap& Shot, int W, int H);
// Runs Body in two of the program's skins (the first and the third), then without a skin (null).
void ForEachGrabSkin(const std::function<void(skin::TbsSkinData* SD)>& Body);
// F's window with its descendants, through its region, into Shot at (X, Y).
void PasteForm(pl::TBitmap& Shot, pl::TCustomForm* F, int X, int Y);
// With $TOLVANE_GRAB_HOLD_MS set, keeps the windows on screen that many milliseconds, handling
// their messages.
void HoldOnScreen();

}  // namespace formtest
