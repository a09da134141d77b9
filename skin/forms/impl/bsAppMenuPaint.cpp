// The application menu's painting: the default look, and the skinned look composed in one
// off-screen bitmap (backgrounds, the active page's frame, items, back button, top line, grip).
#include <algorithm>

#include "platform/gfx/ImageList.h"
#include "skin/core/bsGlyphs.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinImage.h"
#include "skin/core/bsSkinViewElements.h"
#include "skin/core/bsTextDraw.h"
#include "skin/forms/bsAppMenu.h"
#include "skin/forms/impl/bsClientFrame.h"

namespace skin {

using namespace pl;

void TbsAppMenu::Paint() {
  GetSkinData();
  TCanvas* C = Canvas();
  if (FIndex == -1 || !FData || !FDataPicture) {
    C->Font()->Assign(Font());
    C->Brush()->SetColor(clBtnShadow);
    C->FillRect({0, 0, Width(), Height()});
    CalcItemRects();
    for (int i = 0; i < FItems->Count(); ++i)
      if (FItems->Items(i)->Visible()) DrawDefaultItem(C, i);
    return;
  }
  TBitmap B;
  B.SetSize(Width(), Height());
  PaintSkinned(B.Canvas());
  C->Draw(0, 0, &B);
}

void TbsAppMenu::PaintSkinned(TCanvas* C) {
  const TbsDataSkinAppMenu& e = *FData;
  const int W = Width(), H = Height();
  C->Brush()->SetColor(FSD->SkinColors()->cBtnFace());
  C->FillRect({0, 0, W, H});
  // 1, 2: the column's and the page area's backgrounds.
  if (TBitmap* bg = FDataBGPicture)
    FillWithTile(C, bg, {0, 0, bg->Width(), bg->Height()}, {0, 0, FDataPageBGPicture ? FItemWidth : W, H},
                 e.BGStretchEffect);
  if (TBitmap* bg = FDataPageBGPicture)
    FillWithTile(C, bg, {0, 0, bg->Width(), bg->Height()}, {FItemWidth, 0, W, H}, e.BGPageStretchEffect);
  // 3: the frame around the active page.
  if (TbsAppMenuPage* p = FActivePage.get(); p && p->Visible()) {
    TbsClientFrame frame(e, FDataPicture, p->BoundsRect());
    C->Draw(frame.F.Left, frame.F.Top, &frame.TopB);
    frame.DrawSides(C);
  }
  // 4, 5: the items' places and the back button.
  CalcItemRects();
  if (!IsNullRect(FBackButtonRect)) {
    const TRect src =
        FBackButtonActive && !IsNullRect(e.BackButtonActiveRect) ? e.BackButtonActiveRect : e.BackButtonRect;
    C->CopyRect(FBackButtonRect, FDataPicture->Canvas(), src);
  }
  // 6: the items, clipped below the back button.
  const HDC dc = C->Handle();
  int saved = 0;
  if (!IsNullRect(FBackButtonRect)) {
    saved = SaveDC(dc);
    ExcludeClipRect(dc, 0, 0, FItemWidth, FBackButtonRect.Bottom + 2);
  }
  for (int i = 0; i < FItems->Count(); ++i)
    if (FItems->Items(i)->Visible()) DrawItem(C, i);
  if (saved) RestoreDC(dc, saved);
  // 7: the line along the top.
  if (!IsNullRect(e.TopLineRect)) {
    TBitmap line;
    CreateHSkinImage(e.TopLineOffset1, e.TopLineOffset2, &line, FDataPicture, e.TopLineRect, W,
                     e.TopLineRect.Height(), true);
    C->Draw(0, 0, &line);
  }
  // 8: the size grip.
  if (!IsNullRect(e.GripperRect) && CanShowSizeGrip()) {
    TBitmap g;
    g.SetSize(e.GripperRect.Width(), e.GripperRect.Height());
    g.Canvas()->CopyRect({0, 0, g.Width(), g.Height()}, FDataPicture->Canvas(), e.GripperRect);
    g.SetTransparentColor(e.GripperTransparentColor);
    g.SetTransparent(true);
    C->Draw(W - g.Width(), H - g.Height(), &g);
  }
}

// Glyph and caption of item Index in R on C (font and colour set by the caller).
void TbsAppMenu::DrawItemText(TCanvas* C, int Index, TRect R, bool Same, int Spacing) {
  const TbsAppMenuItem* it = FItems->Items(Index);
  TCustomImageList* list = it->Page() ? FItemPageImageList.get() : FItemImageList.get();
  C->Brush()->SetStyle(bsClear);
  if (list && it->ImageIndex() >= 0 && it->ImageIndex() < list->Count()) {
    if (Same) R.Left = std::max(0, R.Left - (list->Width() + 3));
    DrawImageAndText(C, R, 0, Spacing, blGlyphLeft, it->Caption(), it->ImageIndex(), list, false, it->Enabled(),
                     false, 0);
    return;
  }
  DrawLeftLineAdjusted(C, it->Caption(), R);
}

void TbsAppMenu::DrawItem(TCanvas* C, int Index) {
  const TbsDataSkinAppMenu& e = *FData;
  const TbsAppMenuItem* it = FItems->Items(Index);
  const TItemMetrics m = ItemMetrics();
  const bool page = it->Page() != nullptr;
  const bool shows = page && it->Page() == FActivePage.get();
  int inset = page || m.Same ? 20 : 10;
  if (m.Same && FItemImageList) inset += 3;
  bool hot = it->Active || shows || (Index == FItemIndex && it->Enabled());
  if (hot && page) {
    const TbsAppMenuPage* ap = FActivePage.get();
    hot = it->ItemRect.Top > 29 && (!ap || it->ItemRect.Bottom <= ap->Top() + ap->Height() - 5);
  }
  C->Font()->Assign(Font());
  if (UseSkinFont) {
    C->Font()->SetName(e.FontName);
    C->Font()->SetStyle(e.FontStyle);
  }
  const TRect IR = it->ItemRect;
  if (hot) {
    TBitmap b;
    if (page) {
      const TRect src = shows && !IsNullRect(e.PageItemActiveRect) ? e.PageItemActiveRect : e.PageItemRect;
      CreateHSkinImage(e.PageItemOffset1, e.PageItemOffset2, &b, FDataPicture, src, IR.Width(), src.Height(), true);
      b.Canvas()->Font()->Assign(C->Font());
      b.Canvas()->Font()->SetColor(e.ActiveFontPageColor);
      b.Canvas()->Font()->SetHeight(e.FontPageHeight);
      DrawItemText(b.Canvas(), Index, {inset, 0, b.Width(), e.PageItemRect.Height()}, m.Same, 3);
    } else {
      CreateHSkinImage(e.ItemOffset1, e.ItemOffset2, &b, FDataPicture, e.ItemRect, IR.Width(), IR.Height(), true);
      b.Canvas()->Font()->Assign(C->Font());
      b.Canvas()->Font()->SetColor(e.ActiveFontColor);
      b.Canvas()->Font()->SetHeight(e.FontHeight);
      DrawItemText(b.Canvas(), Index, {inset, 0, b.Width(), b.Height()}, m.Same, 3);
    }
    C->Draw(IR.Left, IR.Top, &b);
    return;
  }
  C->Font()->SetColor(!it->Enabled() ? e.DisabledFontColor : page ? e.FontPageColor : e.FontColor);
  C->Font()->SetHeight(page ? e.FontPageHeight : e.FontHeight);
  DrawItemText(C, Index, {IR.Left + inset, IR.Top, IR.Right, IR.Bottom}, m.Same, 3);
}

void TbsAppMenu::DrawDefaultItem(TCanvas* C, int Index) {
  const TbsAppMenuItem* it = FItems->Items(Index);
  const bool page = it->Page() != nullptr;
  const bool shows = page && it->Page() == FActivePage.get();
  const int inset = page ? 20 : 10;
  const TRect IR = it->ItemRect;
  if (!(it->Active || shows || Index == FItemIndex)) {
    C->Font()->SetColor(it->Enabled() ? clBtnHighlight : cl3DDkShadow);
    DrawItemText(C, Index, {IR.Left + inset, IR.Top, IR.Right, IR.Bottom}, false, 5);
    return;
  }
  TBitmap b;
  b.SetSize(IR.Width(), IR.Height() + 2);
  TCanvas* bc = b.Canvas();
  bc->Brush()->SetColor(clBtnFace);
  bc->FillRect({0, 0, b.Width(), b.Height()});
  bc->Font()->Assign(C->Font());
  bc->Font()->SetColor(clBtnText);
  DrawItemText(bc, Index, {inset, 0, b.Width(), IR.Height()}, false, 5);
  if (!page) DrawFrame3D(bc, {0, 0, b.Width(), b.Height()}, cl3DDkShadow, cl3DDkShadow);
  if (shows) DrawArrow(bc, {b.Width() - 5, 0, b.Width(), b.Height()}, clWindow, bsArrowLeft);
  C->Draw(IR.Left, IR.Top, &b);
}

}  // namespace skin
