// The skinned tree view's own item drawing (DrawSkin): tree lines, expand buttons, node images
// and the selected item from a list-box element.
#include <algorithm>
#include <cmath>

#include "platform/gfx/Gdi.h"
#include "platform/stdctrls/CommCtrl.h"
#include "platform/win/NonClient.h"
#include "platform/win/Window.h"
#include "skin/controls/bsSkinTreeView.h"
#include "skin/controls/impl/bsSkinItemDraw.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinEditElements.h"
#include "skin/core/bsSkinImage.h"
#include "skin/core/bsTextDraw.h"

namespace skin {

using namespace pl;

void TbsSkinCustomTreeView::SetDrawSkin(bool Value) {
  FDrawSkin = Value;
  if (Value)
    OnAdvancedCustomDrawItem = [this](TCustomTreeView*, TTreeNode* Node, TCustomDrawState State,
                                      TCustomDrawStage Stage, bool& PaintImages, bool& DefaultDraw) {
      if (!FDrawSkin || Stage != cdPrePaint) return;
      SkinDrawItem(Node, State, DefaultDraw);
      if (!DefaultDraw) PaintImages = false;
    };
  Invalidate();
}

// A one-pixel horizontal line from X1 to X2 (X2 left out): the first half opaque, the second
// fading out by 255 / (length div 2) per pixel over the background.
void TbsSkinCustomTreeView::DrawFadingLine(TCanvas* C, int X1, int X2, int Y) {
  const int len = X2 - X1;
  if (len <= 0) return;
  const int half = len / 2;
  // Lines shorter than two pixels have no half to fade over: opaque.
  const int step = half > 0 ? static_cast<int>(std::nearbyint(255.0 / half)) : 0;
  const TColor line = ColorToRGB(FLineColor), bg = ColorToRGB(Color());
  const auto mix = [](TColor a, TColor b, int alpha, int shift) {
    const int ca = (static_cast<int>(a) >> shift) & 0xFF, cb = (static_cast<int>(b) >> shift) & 0xFF;
    return ((ca * alpha + cb * (255 - alpha)) / 255) << shift;
  };
  int alpha = 255;
  for (int i = 0; i < len; ++i) {
    if (i >= len - half) alpha = std::max(0, alpha - step);
    if (alpha == 0) break;
    C->SetPixels(X1 + i, Y,
                 static_cast<TColor>(mix(line, bg, alpha, 0) | mix(line, bg, alpha, 8) | mix(line, bg, alpha, 16)));
  }
}

void TbsSkinCustomTreeView::DrawLinesAndButton(TCanvas* C, TTreeNode* Node, const TRect& R) {
  const int indent = Indent();
  const int x = R.Left + indent / 2, c = x - 1, m = R.Top + R.Height() / 2;
  const bool pictures = !FExpandImage->Empty() && !FNoExpandImage->Empty();
  if (FButtonImageList)
    FButtonSize = std::max(FButtonImageList->Width(), FButtonImageList->Height()) / 2;
  else
    FButtonSize = pictures ? FExpandImage->Width() / 2 - 2 : 5;
  const int s = FButtonSize;
  const bool children = Node->HasChildren();
  C->Pen()->SetStyle(psSolid);
  C->Pen()->SetWidth(1);
  C->Pen()->SetColor(FLineColor);
  if (ShowLines()) {
    if (children)
      DrawFadingLine(C, x + s - 1, R.Left + indent + s - 5, m - 1);
    else
      DrawFadingLine(C, c, R.Left + indent, m - 1);
    C->Pen()->SetColor(FLineColor);
    if (Node != Items()->GetFirstNode()) {
      C->MoveTo(c, m - 1);
      C->LineTo(c, R.Top - 1);
    }
    TTreeNode* next = Node->GetNextVisible();
    if ((next && next->Level() == Node->Level()) || Node->getNextSibling()) {
      C->MoveTo(c, m);
      C->LineTo(c, R.Bottom + 1);
    }
  }
  if (children && ShowButtons()) {
    if (FButtonImageList) {
      const TRect sq{x - s, m - s, x + s, m + s};
      C->Brush()->SetStyle(bsSolid);
      C->Brush()->SetColor(Color());
      C->FillRect(sq);
      const int index = Node->Expanded() ? ButtonExpandImageIndex : ButtonNoExpandImageIndex;
      if (index >= 0 && index < FButtonImageList->Count()) FButtonImageList->Draw(C, sq.Left, sq.Top, index, true);
    } else {
      C->Brush()->SetStyle(bsSolid);
      C->Brush()->SetColor(FButtonColor);
      C->FrameRect(TRect{x - s, m - s, x + s - 1, m + s - 1});
      C->Pen()->SetColor(Font()->Color());
      C->MoveTo(x - s + 2, m - 1);
      C->LineTo(x + s - 3, m - 1);
      if (!Node->Expanded()) {
        C->MoveTo(c, m - s + 2);
        C->LineTo(c, m + s - 3);
      }
      if (pictures) {
        TBitmap* pic = Node->Expanded() ? FExpandImage.get() : FNoExpandImage.get();
        const int px = x - s - 3, py = m - s - 3;
        C->Brush()->SetColor(Color());
        C->FillRect(TRect{px, py, px + pic->Width(), py + pic->Height()});
        C->Draw(px, py, pic);
      }
    }
  }
  if (ShowLines()) {
    C->Pen()->SetColor(FLineColor);
    int ax = x;
    for (TTreeNode* p = Node->Parent(); p; p = p->Parent()) {
      ax -= indent;
      if (p->getNextSibling()) {
        C->MoveTo(ax - 1, R.Top);
        C->LineTo(ax - 1, R.Bottom + 1);
      }
    }
  }
}

void TbsSkinCustomTreeView::DrawNodeImage(TCanvas* C, TTreeNode* Node, int L, int M) {
  const int index = Node->ImageIndex();
  if (TCustomImageList* il = Images()) {
    if (index >= 0 && index < il->Count()) il->Draw(C, L - FButtonSize, M - il->Height() / 2, index, Enabled());
    return;
  }
  FThirdImages = HIMAGELIST(static_cast<std::uint64_t>(SendMessage(Handle(), TVM_GETIMAGELIST, TVSIL_NORMAL)));
  FThirdImageWidth = FThirdImageHeight = FThirdImagesCount = 0;
  if (!FThirdImages) return;
  ImageList_GetIconSize(FThirdImages, &FThirdImageWidth, &FThirdImageHeight);
  FThirdImagesCount = ImageList_GetImageCount(FThirdImages);
  if (index >= 0 && index < FThirdImagesCount)
    ImageList_DrawEx(FThirdImages, index, C->Handle(), L - FButtonSize, M - FThirdImageHeight / 2, 0, 0, CLR_NONE,
                     CLR_NONE, ILD_NORMAL);
}

bool TbsSkinCustomTreeView::CustomDraw(const TRect& ARect, TCustomDrawStage Stage) {
  const bool result = TCustomTreeView::CustomDraw(ARect, Stage);
  if (Stage != cdPostPaint || !FDrawSkin || !FSD || FSD->Empty || FSD->GetControlIndex(ItemSkinDataName) == -1)
    return result;
  // The platform fills the window in the system's window colour; below the rows it stays so.
  int bottom = 0;
  for (TTreeNode* n = TopItem(); n; n = n->GetNextVisible()) {
    const TRect r = n->DisplayRect(false);
    if (r.Top >= ClientHeight()) break;
    bottom = std::max(bottom, static_cast<int>(r.Bottom));
  }
  if (bottom < ClientHeight()) {
    Canvas()->Brush()->SetStyle(bsSolid);
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(TRect{0, bottom, ClientWidth(), ClientHeight()});
  }
  return result;
}

void TbsSkinCustomTreeView::SkinDrawItem(TTreeNode* Node, TCustomDrawState State, bool& DefaultDraw) {
  if (!FSD || FSD->Empty || !Node) return;
  const int ii = FSD->GetControlIndex(ItemSkinDataName);
  if (ii == -1) return;
  const auto* e = dynamic_cast<const TbsDataSkinListBox*>(FSD->CtrlList[ii].get());
  TBitmap* pic = e ? FSD->ActivePicture(e->PictureIndex) : nullptr;
  if (!pic) return;
  DefaultDraw = false;
  TCanvas* C = Canvas();
  TRect r = Node->DisplayRect(false);
  OffsetRect(&r, -GetScrollPos(Handle(), SB_HORZ), 0);
  const TRect t = Node->DisplayRect(true);
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Color());
  C->FillRect(r);
  C->FillRect(t);
  C->Brush()->SetStyle(bsClear);
  const int level = Node->Level() - (ShowRoot() ? 0 : 1);
  r.Left += level * Indent();
  DrawLinesAndButton(C, Node, r);
  r.Left += Indent() + FButtonSize;
  DrawNodeImage(C, Node, r.Left, r.Top + r.Height() / 2);
  const bool focused = Focused();
  if ((State.Contains(cdsSelected) || Node->Selected()) && t.Width() >= 1 && t.Height() >= 1) {
    TBitmap b;
    PaintSelectedItemBack(b, t.Width(), t.Height(), e, pic, focused, Font());
    TCanvas* bc = b.Canvas();
    bc->Brush()->SetStyle(bsClear);
    DrawLeftLine(bc, Node->Text(), TRect{2, 1, b.Width(), b.Height()});
    C->Draw(t.Left, t.Top, &b);
  } else {
    // The button's frame leaves the brush solid: the text goes on the row's own background.
    C->Brush()->SetStyle(bsClear);
    C->Font()->Assign(Font());
    DrawLeftLine(C, Node->Text(), TRect{t.Left + 2, t.Top + 1, t.Right, t.Bottom + 1});
  }
  C->Brush()->SetStyle(bsSolid);
}

}  // namespace skin
