// The skinned list view's own item drawing (DrawSkin): selected items from a list-box element,
// check boxes from a check-box element, sub items and grid lines.
#include <algorithm>

#include "platform/gfx/Gdi.h"
#include "platform/stdctrls/CommCtrl.h"
#include "platform/win/Window.h"
#include "skin/controls/bsSkinListView.h"
#include "skin/controls/impl/bsSkinItemDraw.h"
#include "skin/core/bsSkinButtonElements.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinEditElements.h"
#include "skin/core/bsSkinImage.h"
#include "skin/core/bsTextDraw.h"

namespace skin {

using namespace pl;

void TbsSkinCustomListView::SetDrawSkin(bool Value) {
  FDrawSkin = Value;
  if (Value)
    OnCustomDrawItem = [this](TCustomListView*, TListItem* Item, TCustomDrawState State, bool& DefaultDraw) {
      if (FDrawSkin) SkinDrawItem(Item, State, DefaultDraw);
    };
  Invalidate();
}

void TbsSkinCustomListView::FetchThirdImages() {
  FThirdImages = HIMAGELIST();
  FThirdImageWidth = FThirdImageHeight = FThirdImagesCount = 0;
  if (SmallImages() || FLargeImages) return;
  FThirdImages = HIMAGELIST(static_cast<std::uint64_t>(
      SendMessage(Handle(), LVM_GETIMAGELIST, ViewStyle() == vsIcon ? LVSIL_NORMAL : LVSIL_SMALL)));
  if (!FThirdImages) return;
  ImageList_GetIconSize(FThirdImages, &FThirdImageWidth, &FThirdImageHeight);
  FThirdImagesCount = ImageList_GetImageCount(FThirdImages);
}

// The item's image; in icon view centred over Icon at its top + 2, Icon's left then moving to
// the image (the check box sits left of it); otherwise at Icon's left, centred in its height.
void TbsSkinCustomListView::DrawItemImage(TCanvas* C, TListItem* Item, TRect& Icon, const TRect& Bounds) {
  (void)Bounds;
  TCustomImageList* il = ViewStyle() == vsIcon ? FLargeImages : SmallImages();
  const int index = Item->ImageIndex();
  int w = 0, h = 0;
  if (il) {
    w = il->Width();
    h = il->Height();
  } else if (FThirdImages) {
    w = FThirdImageWidth;
    h = FThirdImageHeight;
  } else {
    return;
  }
  int x = Icon.Left, y = Icon.Top + std::max(0, (Icon.Height() - h) / 2);
  if (ViewStyle() == vsIcon) {
    x = Icon.Left + Icon.Width() / 2 - w / 2;
    y = Icon.Top + 2;
    if (Checkboxes()) Icon.Left = x;
  }
  if (il) {
    if (index >= 0 && index < il->Count()) il->Draw(C, x, y, index, Enabled());
  } else if (index >= 0 && index < FThirdImagesCount) {
    ImageList_DrawEx(FThirdImages, index, C->Handle(), x, y, 0, 0, CLR_NONE, CLR_NONE, ILD_NORMAL);
  }
}

void TbsSkinCustomListView::DrawItemCheck(TCanvas* C, TListItem* Item, const TRect& Icon, const TRect& Bounds) {
  if (!Checkboxes()) return;
  const int ci = FSD->GetControlIndex(CheckSkinDataName);
  if (ci == -1) return;
  const auto* e = dynamic_cast<const TbsDataSkinCheckRadioControl*>(FSD->CtrlList[ci].get());
  TBitmap* pic = e ? FSD->ActivePicture(e->PictureIndex) : nullptr;
  if (!pic) return;
  const TRect src = Item->Checked() ? e->CheckImageRect : e->UnCheckImageRect;
  if (IsNullRect(src)) return;
  TBitmap b;
  b.SetSize(src.Width(), src.Height());
  b.Canvas()->CopyRect({0, 0, src.Width(), src.Height()}, pic->Canvas(), src);
  b.SetTransparent(true);
  const int x = Icon.Left - src.Width() - 1;
  int y = ViewStyle() == vsIcon ? Icon.Bottom - src.Height() - 1
                                : Bounds.Top + Icon.Height() / 2 - src.Height() / 2 - 1;
  y = std::max(y, static_cast<int>(Bounds.Top));
  C->Draw(std::max(x, static_cast<int>(Bounds.Left)), y, &b);
}

// The caption in Label (canvas coordinates): one line from 3 (report) or 2 pixels in, or, in
// icon view, wrapped under the icon (cut lines end in "..." when Selected).
void TbsSkinCustomListView::DrawCaption(TCanvas* C, const String& Caption, const TRect& Label, bool Selected) {
  String text = Caption;
  C->Brush()->SetStyle(bsClear);
  if (ViewStyle() == vsIcon && !(GetWindowLong(Handle(), GWL_STYLE) & LVS_NOLABELWRAP)) {
    DrawWrappedText(C, text, TRect{Label.Left, Label.Top, Label.Right - 4, Label.Bottom}, !Selected);
    return;
  }
  const int pad = ViewStyle() == vsReport ? 3 : 2;
  if (!(Selected && ViewStyle() == vsList)) FitTextToWidth(C, text, Label.Width() - pad);
  DrawLeftLine(C, text, TRect{Label.Left + pad, Label.Top, Label.Right, Label.Bottom});
}

// Sub-item cells of a report row whose bounds, in C's coordinates, start at Bounds.Left + DX
// (DY: extra pixels down for the text). Fill: the cells are filled with C's brush first.
void TbsSkinCustomListView::DrawSubItems(TCanvas* C, TListItem* Item, TCustomDrawState State, const TRect& Bounds,
                                         int DX, int DY, bool Fill) {
  TStrings* subs = Item->SubItems();
  if (subs->Count() == 0) return;
  int x = static_cast<int>(SendMessage(Handle(), LVM_GETCOLUMNWIDTH, 0));
  const TColor brush = C->Brush()->Color();
  for (int g = 0; g < subs->Count() && g + 1 < Columns()->Count(); ++g) {
    TListColumn* col = Columns()->Items(g + 1);
    const int w = static_cast<int>(SendMessage(Handle(), LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(g + 1)));
    TRect cell{Bounds.Left + DX + x, Bounds.Top, Bounds.Left + DX + x + w, Bounds.Bottom};
    if (Fill) {
      C->Brush()->SetStyle(bsSolid);
      C->Brush()->SetColor(brush);
      C->FillRect(cell);
    }
    InflateRect(&cell, -3, 0);
    if (OnDrawSkinSubItem) {
      OnDrawSkinSubItem(this, Item, g, State, C, cell);
    } else {
      TCustomImageList* il = SmallImages();
      const int image = Item->SubItemImages(g);
      if (il && image >= 0 && image < il->Count()) {
        il->Draw(C, cell.Left, cell.Top + std::max(0, (cell.Height() - il->Height()) / 2), image, Enabled());
        cell.Left += il->Width() + 3;
      }
      String text = subs->Strings(g);
      C->Brush()->SetStyle(bsClear);
      FitTextToWidth(C, text, cell.Width());
      const int align = col->Alignment() == taRightJustify ? 1 : col->Alignment() == taCenter ? 2 : 0;
      DrawAlignedLine(C, text, TRect{cell.Left, cell.Top + DY, cell.Right, cell.Bottom + DY}, align);
    }
    x += w;
  }
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(brush);
}

void TbsSkinCustomListView::DrawGridLines(TCanvas* C, TListItem* Item, const TRect& Bounds) {
  C->Pen()->SetColor(FLineColor);
  C->Pen()->SetWidth(1);
  C->Pen()->SetStyle(psSolid);
  int x = Bounds.Left;
  for (int i = 0; i < Columns()->Count(); ++i) {
    x += static_cast<int>(SendMessage(Handle(), LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(i)));
    C->MoveTo(x, Bounds.Top);
    C->LineTo(x, Bounds.Bottom);
  }
  C->MoveTo(Bounds.Left, Bounds.Bottom - 1);
  C->LineTo(Width(), Bounds.Bottom - 1);
  if (Item->Index() == 0) {
    C->MoveTo(Bounds.Left, Bounds.Top - 1);
    C->LineTo(Width(), Bounds.Top - 1);
  }
}

void TbsSkinCustomListView::SkinDrawItem(TListItem* Item, TCustomDrawState State, bool& DefaultDraw) {
  if (!FSD || FSD->Empty || !Item) return;
  const int ii = FSD->GetControlIndex(ItemSkinDataName);
  if (ii == -1) return;
  const auto* e = dynamic_cast<const TbsDataSkinListBox*>(FSD->CtrlList[ii].get());
  TBitmap* pic = e ? FSD->ActivePicture(e->PictureIndex) : nullptr;
  if (!pic) return;
  FetchThirdImages();
  DefaultDraw = false;
  TCanvas* C = Canvas();
  const TViewStyle vs = ViewStyle();
  const String& caption = Item->Caption();
  TRect label = Item->DisplayRect(drLabel), icon = Item->DisplayRect(drIcon), bounds = Item->DisplayRect(drBounds);
  if (vs == vsList) label.Right = label.Left + C->TextWidth(caption) + 2;
  TRect sel;
  if (vs == vsIcon) {
    sel = label;
    OffsetRect(&label, 2, 0);
  } else {
    sel = Item->DisplayRect(drSelectBounds);
    sel.Left = label.Left;
    if (vs == vsList) sel = TRect{label.Left, label.Top, label.Right + (caption.empty() ? 20 : 4), label.Bottom};
  }
  --sel.Bottom;
  const bool focused = Focused();
  const bool rowSelect = vs == vsReport && RowSelect();
  const bool selected = State.Contains(cdsSelected) && sel.Width() >= 1 && sel.Height() >= 1;
  if (selected) {
    TBitmap b;
    PaintSelectedItemBack(b, sel.Width(), sel.Height(), e, pic, focused, Font());
    TCanvas* bc = b.Canvas();
    TRect l = label;
    OffsetRect(&l, -sel.Left, -sel.Top);
    DrawCaption(bc, caption, l, true);
    if (rowSelect) {
      const int dy = Font()->Height() % 2 != 0 ? 1 : 0;
      TRect rb = bounds;
      OffsetRect(&rb, -sel.Left, -sel.Top);
      DrawSubItems(bc, Item, State, rb, 0, dy, false);
    }
    C->Draw(sel.Left, sel.Top, &b);
  } else {
    C->Brush()->SetStyle(bsSolid);
    C->FillRect(TRect{bounds.Left, bounds.Top, bounds.Right, bounds.Bottom - 1});
    DrawCaption(C, caption, label, false);
    C->Brush()->SetStyle(bsSolid);
  }
  if (vs != vsIcon && !SmallImages() && FThirdImages) C->FillRect(icon);
  DrawItemImage(C, Item, icon, bounds);
  DrawItemCheck(C, Item, icon, bounds);
  if (vs == vsReport && !(selected && rowSelect)) DrawSubItems(C, Item, State, bounds, 0, 0, true);
  if (vs == vsReport && FDrawSkinLines) DrawGridLines(C, Item, bounds);
}

}  // namespace skin
