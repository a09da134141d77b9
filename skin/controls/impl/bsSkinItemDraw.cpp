#include "skin/controls/impl/bsSkinItemDraw.h"

#include "platform/gfx/Graphics.h"
#include "skin/core/bsSkinEditElements.h"
#include "skin/core/bsSkinImage.h"
#include "skin/core/bsUtils.h"

namespace skin {

using namespace pl;

void PaintSelectedItemBack(TBitmap& B, int W, int H, const TbsDataSkinListBox* E, TBitmap* Pic, bool AFocused,
                           TFont* AFont) {
  TRect src = AFocused && !IsNullRect(E->FocusItemRect) ? E->FocusItemRect : E->ActiveItemRect;
  if (IsNullRect(src)) src = !IsNullRect(E->FocusItemRect) ? E->FocusItemRect : E->SItemRect;
  B.SetSize(W, H);
  TCanvas* bc = B.Canvas();
  if (IsNullRect(src)) {
    bc->Brush()->SetColor(AFocused ? clHighlight : clBtnFace);
    bc->FillRect({0, 0, B.Width(), B.Height()});
  } else {
    DrawSkinImageSizeTo(&B, Pic, src, E->ItemTextRect, true);
  }
  bc->Font()->Assign(AFont);
  bc->Font()->SetColor(AFocused ? E->FocusFontColor : E->ActiveFontColor);
}

}  // namespace skin
