#pragma once
// The selected item's look the skinned list and tree views share. Threads: UI thread only.

namespace pl {
class TBitmap;
class TFont;
}  // namespace pl

namespace skin {

class TbsDataSkinListBox;

// Sizes B to W × H and fills it with E's selection picture from Pic (the focus one when AFocused
// and the skin has one, else the active one, else whichever it has) or, without any, the
// highlight colour (button face when not AFocused); B's font becomes AFont in E's focus or active
// font colour. Pic stays the skin's.
void PaintSelectedItemBack(pl::TBitmap& B, int W, int H, const TbsDataSkinListBox* E, pl::TBitmap* Pic,
                           bool AFocused, pl::TFont* AFont);

}  // namespace skin
