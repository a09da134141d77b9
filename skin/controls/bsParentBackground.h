#pragma once
// Painting what a windowed control's parent shows under it, for controls that are transparent
// in places (edits without a frame picture, labels, check boxes).
//
// DrawParentImageInRect paints the part R (control coordinates) of what lies under AControl:
// the parent's erase background, the parent's face (PaintWindow; a form gives its erase only)
// and the parent's visible graphic children that come before AControl in the control order and
// overlap it, each clipped to its own bounds. The canvas origin is R's top-left corner. The
// parent and each child carry csPaintCopy while they paint; it is cleared and the DC state
// restored also when a paint throws. Nothing without a control or a parent.
// Threads: UI thread only.

#include "platform/controls/Controls.h"

namespace skin {

void DrawParentImageInRect(pl::TControl* AControl, const pl::TRect& R, pl::TCanvas* ACanvas);
void DrawParentImageInRect(pl::TControl* AControl, const pl::TRect& R, pl::HDC DC);

}  // namespace skin
