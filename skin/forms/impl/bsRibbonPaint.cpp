// The ribbon's layout and painting: the frame around the page area, the tab strip with its tabs,
// buttons and MDI child buttons, composed off-screen and drawn in one step.
#include <algorithm>
#include <cmath>

#include "platform/gfx/Gdi.h"
#include "skin/core/bsGlyphs.h"
#include "skin/core/bsSkinButtonElements.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinImage.h"
#include "skin/core/bsSkinSections.h"
#include "skin/core/bsSkinViewElements.h"
#include "skin/core/bsTextDraw.h"
#include "skin/core/bsUtils.h"
#include "skin/forms/bsRibbon.h"
#include "skin/forms/impl/bsClientFrame.h"

namespace skin {

using namespace pl;

TSize TbsRibbon::GetMDIButtonSize() const {
  if (FIndex != -1 && FData && !IsNullRect(FData->MDICloseRect))
    return {FData->MDICloseRect.Width(), FData->MDICloseRect.Height()};
  return {22, 22};
}

void TbsRibbon::CalcLayout(TCanvas* C) {
  const int stripH = GetTabsHeight();
  TCustomImageList* il = FButtonsImageList.get();
  if (FButtons->Count() > 0 && il) {
    const int w = il->Width() + 6, h = stripH - 2;
    int x = Width() - 2;
    for (int i = FButtons->Count() - 1; i >= 0; --i) {
      TbsRibbonButtonItem* b = FButtons->Items(i);
      if (!b->Visible()) continue;
      b->ItemRect = {x - w, 1, x, h + 1};
      x -= w;
    }
    FRightOffset = Width() - x + 2;
  } else {
    FRightOffset = 5;
  }
  if (FMDIButtons->Count() > 0) {
    const TSize s = GetMDIButtonSize();
    int x = Width() - FRightOffset;
    for (int i = 0; i < FMDIButtons->Count(); ++i) {
      FMDIButtons->Items(i)->ItemRect = {x - s.cx, 1, x, s.cy + 1};
      x -= s.cx;
    }
    FRightOffset = Width() - x + 2;
  }
  const int A = Width() - FLeftOffset - FRightOffset;
  int S = 0;
  for (int i = 0; i < FTabs->Count(); ++i) {
    TbsRibbonTab* t = FTabs->Items(i);
    if (!t->Visible()) continue;
    const String cap = t->Page() ? t->Page()->Caption() : String();
    t->Width = GetWideTextWidth(C, cap) + 30;
    S += t->Width;
  }
  FShowDivider = A < S;
  if (FShowDivider)
    for (int i = 0; i < FTabs->Count(); ++i) {
      TbsRibbonTab* t = FTabs->Items(i);
      if (t->Visible())
        t->Width = std::max(15, static_cast<int>(std::trunc(static_cast<double>(A) * t->Width / S)));
    }
  const int th = FIndex != -1 && FData ? FData->TabRect.Height() : 23;
  int x = FLeftOffset;
  for (int i = 0; i < FTabs->Count(); ++i) {
    TbsRibbonTab* t = FTabs->Items(i);
    if (!t->Visible()) continue;
    t->ItemRect = {x, 1, x + t->Width, 1 + th};
    x += t->Width;
  }
}

void TbsRibbon::Paint() {
  if (Width() <= 0 || Height() <= 0) return;
  TBitmap b;
  b.SetSize(Width(), Height());
  PaintRibbon(b.Canvas());
  Canvas()->Draw(0, 0, &b);
}

void TbsRibbon::SetStripFont(TCanvas* C) {
  if (FIndex != -1 && FData && UseSkinFont) {
    C->Font()->SetName(FData->FontName);
    C->Font()->SetStyle(FData->FontStyle);
    C->Font()->SetHeight(FData->FontHeight);
  } else {
    C->SetFont(Font());
  }
}

void TbsRibbon::PaintPageArea(TCanvas* C, const TRect& P) {
  if (P.Width() <= 0 || P.Height() <= 0) return;
  const HDC dc = C->Handle();
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, P.Left, P.Top, P.Right, P.Bottom);
  PaintRibbonBackground(this, C, P);
  RestoreDC(dc, saved);
}

void TbsRibbon::DrawStripItems(TCanvas* SC, bool ASkinned) {
  SetStripFont(SC);
  CalcLayout(SC);
  if (AnyTabVisible())
    for (int i = 0; i < FTabs->Count(); ++i)
      if (FTabs->Items(i)->Visible()) ASkinned ? DrawTab(SC, i) : DrawDefaultTab(SC, i);
  if (FButtons->Count() > 0 && FButtonsImageList)
    for (int i = 0; i < FButtons->Count(); ++i)
      if (FButtons->Items(i)->Visible()) DrawButton(SC, i);
  for (int i = 0; i < FMDIButtons->Count(); ++i) DrawMDIButton(SC, i);
}

void TbsRibbon::PaintRibbon(TCanvas* C) {
  GetSkinData();
  const int stripH = GetTabsHeight();
  const TRect P = GetPageBounds();
  if (FIndex != -1 && FData && FDataPicture) {
    const TbsDataSkinTabControl& e = *FData;
    TbsClientFrame frame(e, FDataPicture, P);
    TBitmap strip;
    strip.SetSize(Width(), frame.TopB.Height() + stripH);
    TCanvas* sc = strip.Canvas();
    sc->Draw(0, stripH, &frame.TopB);
    if (!IsNullRect(e.TabsBGRect)) {
      sc->CopyRect({0, 0, Width(), stripH}, FDataPicture->Canvas(), e.TabsBGRect);
    } else {
      sc->Brush()->SetColor(FSD->SkinColors()->cBtnShadow());
      sc->FillRect({0, 0, Width(), stripH});
    }
    DrawStripItems(sc, true);
    frame.DrawSides(C);
    C->Draw(0, 0, &strip);
    if (!AnyTabVisible()) PaintPageArea(C, P);
    return;
  }
  C->Brush()->SetColor(clBtnShadow);
  C->FillRect({0, stripH + 2, Width(), Height()});
  TBitmap strip;
  strip.SetSize(Width(), stripH + 2);
  TCanvas* sc = strip.Canvas();
  sc->Brush()->SetColor(clBtnShadow);
  sc->FillRect({0, 0, Width(), stripH + 2});
  // No tab shows a page: the ribbon fills the page area itself.
  if (!AnyTabVisible()) {
    C->Brush()->SetColor(clBtnFace);
    C->FillRect(P);
  }
  DrawStripItems(sc, false);
  C->Draw(0, 0, &strip);
}

namespace {
void DrawTabText(TCanvas* C, const String& S, const TRect& R, int TabWidth) {
  C->Brush()->SetStyle(bsClear);
  if (GetWideTextWidth(C, S) > TabWidth - 6)
    DrawLeftLine(C, S, R);
  else
    DrawCenteredLine(C, S, R);
}
}  // namespace

void TbsRibbon::DrawTab(TCanvas* C, int Index) {
  const TbsDataSkinTabControl& e = *FData;
  TbsRibbonTab* t = FTabs->Items(Index);
  const TRect r = t->ItemRect;
  const String cap = t->Page() ? t->Page()->Caption() : String();
  const bool current = Index == FTabIndex && !AppMenuVisible();
  const TFontStyles base = C->Font()->Style();
  auto imageTab = [&](const TRect& src, TColor color, bool bold, int textBottomInset) {
    TBitmap b;
    CreateHSkinImage(e.TabLeftOffset, e.TabRightOffset, &b, FDataPicture, src, r.Width(), src.Height(),
                     e.TabStretchEffect);
    TCanvas* bc = b.Canvas();
    bc->SetFont(C->Font());
    bc->Font()->SetColor(color);
    if (bold) bc->Font()->SetStyle(base + TFontStyles{fsBold});
    DrawTabText(bc, cap, {3, 0, r.Width() - 3, src.Height() - textBottomInset}, r.Width());
    C->Draw(r.Left, r.Top, &b);
  };
  if (current && Focused() && !IsNullRect(e.FocusTabRect)) {
    imageTab(e.FocusTabRect, e.FocusFontColor, FTabBoldStyle, 1);
    return;
  }
  if (current && !IsNullRect(e.ActiveTabRect)) {
    imageTab(e.ActiveTabRect, e.ActiveFontColor, FTabBoldStyle, 1);
    return;
  }
  if (!t->Active || IsNullRect(e.MouseInTabRect)) {
    C->Font()->SetColor(t->Active ? e.MouseInFontColor : e.FontColor);
    DrawTabText(C, cap, {r.Left + 3, r.Top, r.Right - 3, r.Bottom}, r.Width());
    if (FShowDivider) {
      if (IsNullRect(e.DividerRect)) {
        C->Pen()->SetColor(FSD->SkinColors()->cBtnShadow());
        C->MoveTo(r.Right, r.Top);
        C->LineTo(r.Right, r.Bottom);
      } else {
        TBitmap d;
        d.SetSize(e.DividerRect.Width(), e.DividerRect.Height());
        d.Canvas()->CopyRect({0, 0, d.Width(), d.Height()}, FDataPicture->Canvas(), e.DividerRect);
        if (e.DividerTransparent) {
          d.SetTransparent(true);
          d.SetTransparentColor(e.DividerTransparentColor);
        }
        C->Draw(r.Right - d.Width(), r.Bottom - d.Height(), &d);
      }
    }
    return;
  }
  imageTab(e.MouseInTabRect, e.MouseInFontColor, false, 0);
}

void TbsRibbon::DrawDefaultTab(TCanvas* C, int Index) {
  TbsRibbonTab* t = FTabs->Items(Index);
  const TRect r = t->ItemRect;
  const String cap = t->Page() ? t->Page()->Caption() : String();
  if (Index == FTabIndex) {
    TBitmap b;
    b.SetSize(r.Width(), r.Height() + 2);
    TCanvas* bc = b.Canvas();
    bc->Brush()->SetColor(clBtnFace);
    bc->FillRect({0, 0, b.Width(), b.Height()});
    bc->SetFont(C->Font());
    bc->Font()->SetColor(clBtnText);
    if (FTabBoldStyle) bc->Font()->SetStyle(C->Font()->Style() + TFontStyles{fsBold});
    DrawTabText(bc, cap, {3, 0, r.Width() - 3, r.Height() + 1}, r.Width());
    C->Draw(r.Left, r.Top, &b);
    return;
  }
  C->Font()->SetColor(clBtnHighlight);
  DrawTabText(C, cap, {r.Left + 3, r.Top, r.Right - 3, r.Bottom}, r.Width());
  if (FShowDivider) {
    C->Pen()->SetColor(cl3DDkShadow);
    C->MoveTo(r.Right, r.Top);
    C->LineTo(r.Right, r.Bottom + 1);
  }
}

void TbsRibbon::DrawButton(TCanvas* C, int Index) {
  TbsRibbonButtonItem* b = FButtons->Items(Index);
  const TRect r = b->ItemRect;
  const bool pressed = (b->Active && b->Down) || Index == FPopupButton;
  if (FIndex != -1 && FData) {
    int i = FSD->GetControlIndex("officeribbonbutton");
    if (i == -1) i = FSD->GetControlIndex("resizetoolbutton");
    const auto* e = i == -1 ? nullptr : dynamic_cast<const TbsDataSkinButtonControl*>(FSD->CtrlList[i].get());
    TBitmap* pic = e ? FSD->ActivePicture(e->PictureIndex) : nullptr;
    if (e && pic && (pressed || b->Active)) {
      const TRect src = pressed ? e->DownSkinRect : e->ActiveSkinRect;
      if (!IsNullRect(src)) {
        TBitmap bb;
        bb.SetSize(r.Width(), r.Height());
        DrawSkinImageSizeTo(&bb, pic, src, e->ClRect, true);
        C->Draw(r.Left, r.Top, &bb);
      }
    }
  } else if (pressed || b->Active) {
    C->Brush()->SetColor(pressed ? cl3DDkShadow : clBtnFace);
    C->FillRect(r);
  }
  TCustomImageList* il = FButtonsImageList.get();
  if (il && b->ImageIndex() >= 0 && b->ImageIndex() < il->Count())
    il->Draw(C, r.Left + r.Width() / 2 - il->Width() / 2, r.Top + r.Height() / 2 - il->Height() / 2, b->ImageIndex(),
             b->Enabled());
}

void TbsRibbon::DrawMDIButton(TCanvas* C, int Index) {
  TbsRibbonButtonItem* b = FMDIButtons->Items(Index);
  const TRect r = b->ItemRect;
  if (FIndex != -1 && FData && FDataPicture) {
    const TbsDataSkinTabControl& e = *FData;
    TRect n = e.MDICloseRect, a = e.MDICloseActiveRect, d = e.MDICloseDownRect;
    if (b->Code == 2) n = e.MDIRestoreRect, a = e.MDIRestoreActiveRect, d = e.MDIRestoreDownRect;
    if (b->Code == 3) n = e.MDIMinRect, a = e.MDIMinActiveRect, d = e.MDIMinDownRect;
    if (IsNullRect(a)) a = n;
    if (IsNullRect(d)) d = a;
    const TRect src = b->Active && b->Down ? d : b->Active ? a : n;
    if (IsNullRect(src)) return;
    TBitmap g;
    g.SetSize(src.Width(), src.Height());
    g.Canvas()->CopyRect({0, 0, g.Width(), g.Height()}, FDataPicture->Canvas(), src);
    if (e.MDIButtonsTransparent) {
      g.SetTransparent(true);
      g.SetTransparentColor(e.MDIButtonsTransparentColor);
    }
    C->Draw(r.Left, r.Top, &g);
    return;
  }
  const TColor color = b->Active || b->Down ? clBtnHighlight : clBtnText;
  const int x = r.Left + r.Width() / 2 - 5, y = r.Top + r.Height() / 2 - 4;
  if (b->Code == 1) DrawCloseGlyph(C, x, y, color);
  if (b->Code == 2) DrawRestoreGlyph(C, x, y, color);
  if (b->Code == 3) DrawMinimizeGlyph(C, x, y, color);
}

}  // namespace skin
