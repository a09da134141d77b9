// TbsSkinMenuItem: kinds, states and reactions, the default look and the two skin looks.

#include <algorithm>
#include <array>
#include <memory>

#include "platform/gfx/Gdi.h"
#include "platform/gfx/GdiText.h"
#include "skin/core/bsEffects.h"
#include "skin/core/bsGlyphs.h"
#include "skin/core/bsSkinButtonElements.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinImage.h"
#include "skin/core/bsSkinObjects.h"
#include "skin/core/bsSkinStrings.h"
#include "skin/core/bsTextDraw.h"
#include "skin/forms/bsSkinMenus.h"

namespace skin {

using namespace pl;

// ---- Unit routines ----------------------------------------------------------------------------

void DrawMenuCheckMark(TCanvas* Canvas, int X, int Y, TColor Color) {
  Canvas->Pen()->SetColor(Color);
  for (int i = 0; i <= 2; ++i)
    Canvas->Polyline({{X, Y + 5 - i}, {X + 2, Y + 7 - i}, {X + 7, Y + 2 - i}});
}

void DrawMenuArrow(TCanvas* Canvas, int X, int Y, TColor Color) {
  Canvas->Pen()->SetColor(Color);
  for (int i = 0; i <= 3; ++i) {
    Canvas->MoveTo(X + i, Y + i);
    Canvas->LineTo(X + i, Y + 7 - i);
  }
}

void DrawMenuRadioDot(TCanvas* Canvas, int X, int Y, TColor Color) {
  Canvas->Pen()->SetColor(Color);
  Canvas->Brush()->SetColor(Color);
  Canvas->Ellipse(X, Y, X + 6, Y + 6);
}

bool IsMenuSeparator(TMenuItem* Item) { return Item->Caption() == "-"; }

bool IsMenuHeader(TMenuItem* Item) {
  const String& c = Item->Caption();
  return c.size() > 1 && c.front() == '-' && c.back() == '-' && !Item->Enabled();
}

namespace {

String HeaderText(TMenuItem* Item) {
  const String& c = Item->Caption();
  return c.substr(1, c.size() - 2);
}

// Items of the form's system and tray menus draw a caption-button glyph instead of a check.
using TGlyphProc = void (*)(TCanvas*, int, int, TColor);
struct TSystemItem {
  const char* Name;
  TGlyphProc Glyph;
};
constexpr std::array<TSystemItem, 8> kSystemItems{{
    {"BSF_CLOSE", DrawCloseGlyph},
    {"TRAY_BSF_CLOSE", DrawCloseGlyph},
    {"BSF_MINITEM", DrawMinimizeGlyph},
    {"BSF_MAXITEM", DrawMaximizeGlyph},
    {"BSF_RESTORE", DrawRestoreGlyph},
    {"TRAY_BSF_RESTORE", DrawRestoreGlyph},
    {"BSF_ROLLUP", DrawRollUpGlyph},
    {"BSF_MINTOTRAY", DrawTrayGlyph},
}};

TGlyphProc SystemGlyph(TMenuItem* Item) {
  for (const TSystemItem& s : kSystemItems)
    if (Item->Name() == s.Name) return s.Glyph;
  return nullptr;
}

constexpr UINT kCenter = DT_CENTER | DT_VCENTER;

void MenuTextFont(TFont* Font, TbsSkinMenu* Menu) {
  TbsSkinData* sd = Menu ? Menu->SkinData : nullptr;
  if (sd && sd->ResourceStrData()) Font->SetCharset(sd->ResourceStrData()->CharSet);
}

}  // namespace

// ---- Construction and state -----------------------------------------------------------------

TbsSkinMenuItem::TbsSkinMenuItem(TbsSkinPopupWindow* AParent, TMenuItem* AMenuItem, TbsDataSkinMenuItem* AData)
    : Parent(AParent), MI(AData), MenuItem(AMenuItem) {
  if (MI) {
    ActivePicture = Parent->SD ? Parent->SD->ActivePicture(MI->ActivePictureIndex) : nullptr;
    if (!ActivePicture) {
      MI->SkinRect = {0, 0, 0, 0};
      MI->ActiveSkinRect = {0, 0, 0, 0};
    }
  }
}

void TbsSkinMenuItem::SetMorphKf(double Value) { FMorphKf = std::clamp(Value, 0.0, 1.0); }

bool TbsSkinMenuItem::EnableMorphing() {
  TbsSkinData* sd = Parent->SD;
  return MI && MI->Morphing && sd && !sd->Empty && sd->FEnableSkinEffects;
}

bool TbsSkinMenuItem::EnableAnimation() {
  TbsSkinData* sd = Parent->SD;
  return MI && !IsNullRect(MI->AnimateSkinRect) && sd && !sd->Empty && sd->FEnableSkinEffects;
}

bool TbsSkinMenuItem::CanMorphing() {
  if (!FVisible && FMorphKf != 0) {
    Active = false;
    Down = false;
    FMorphKf = 0;
  }
  const bool on = Active || Down;
  return FVisible && ((on && FMorphKf < 1) || (!on && FMorphKf > 0));
}

void TbsSkinMenuItem::DoMorphing() {
  SetMorphKf(Active || Down ? FMorphKf + 0.2 : FMorphKf - 0.2);
  Draw(Parent->Canvas());
}

void TbsSkinMenuItem::ReDraw() {
  if (!MI) {
    Draw(Parent->Canvas());
  } else if (EnableAnimation()) {
    if (Parent->MorphTimer->Interval() != static_cast<unsigned>(MI->AnimateInterval))
      Parent->MorphTimer->SetInterval(MI->AnimateInterval);
    if (Active || MI->InActiveAnimation) {
      Parent->MorphTimer->SetEnabled(true);
    } else {
      CurrentFrame = 0;
      Draw(Parent->Canvas());
    }
  } else if (EnableMorphing()) {
    if (Parent->MorphTimer->Interval() != 20) Parent->MorphTimer->SetInterval(20);
    Parent->MorphTimer->SetEnabled(true);
  } else {
    Draw(Parent->Canvas());
  }
}

void TbsSkinMenuItem::MouseEnter(bool Kb) {
  Active = true;
  if (EnableAnimation()) CurrentFrame = 0;
  for (auto& other : Parent->ItemList)
    if (other.get() != this && other->Down) {
      other->Down = false;
      other->ReDraw();
    }
  TbsSkinMenu* menu = Parent->ParentMenu;
  if (WaitCommand && !Kb) {
    ReDraw();
  } else if (Down) {
    const int index = menu->GetPopupIndex(Parent);
    if (index + 2 < static_cast<int>(menu->FPopupList.size())) menu->FPopupList[index + 1]->HideSubMenus();
  } else {
    ReDraw();
    menu->ProcessItem(Parent, this, false, Kb);
  }
  if (Parent->Hint() != MenuItem->Hint()) Parent->SetHint(MenuItem->Hint());
}

void TbsSkinMenuItem::MouseLeave() {
  Active = false;
  if (EnableAnimation()) CurrentFrame = MI->FrameCount + 1;
  WaitCommand = false;
  if (!Down) ReDraw();
  TbsSkinMenu* menu = Parent->ParentMenu;
  if (menu->WItem == this) {
    menu->WaitTimer->SetEnabled(false);
    menu->WItem = nullptr;
  }
}

void TbsSkinMenuItem::MouseDown(int, int) {
  WaitCommand = false;
  if (!Down && MenuItem->Enabled()) Parent->ParentMenu->ProcessItem(Parent, this, true, false);
}

bool TbsSkinMenuItem::HasGlyph() {
  TCustomImageList* il = Parent->ImgL;
  return MenuItem->HasBitmap() || (il && MenuItem->ImageIndex() >= 0 && MenuItem->ImageIndex() < il->Count());
}

// ---- Drawing --------------------------------------------------------------------------------

void TbsSkinMenuItem::Draw(TCanvas* Cnvs) {
  if (!FVisible) return;
  if (!MI) {
    DefaultDraw(Cnvs);
    return;
  }
  TbsSkinMenu* menu = Parent->ParentMenu;
  SkinDraw(Cnvs, menu && !menu->UseSkinSize() ? TLook::Resized : TLook::Skin);
}

void TbsSkinMenuItem::ResizeDraw(TCanvas* Cnvs) {
  if (!FVisible) return;
  if (!MI) {
    DefaultDraw(Cnvs);
    return;
  }
  SkinDraw(Cnvs, TLook::Resized);
}

void TbsSkinMenuItem::DefaultDraw(TCanvas* Cnvs) {
  const int W = MenuRectWidth(ObjectRect), H = MenuRectHeight(ObjectRect);
  if (W <= 0 || H <= 0) return;
  TbsSkinMenu* menu = Parent->ParentMenu;
  const int GW = Parent->ImgL ? Parent->GlyphWidth : 19;
  TBitmap B;
  B.SetSize(W, H);
  TCanvas* C = B.Canvas();
  C->Font()->Assign(menu->DefaultMenuItemFont());
  MenuTextFont(C->Font(), menu);
  const bool separator = IsMenuSeparator(MenuItem);
  if ((Active || Down) && !separator) {
    C->Brush()->SetColor(static_cast<TColor>(RGB(193, 212, 243)));
    C->FillRect({0, 0, W, H});
    C->Font()->SetColor(clWindowText);
  } else {
    C->Brush()->SetColor(clWindow);
    C->FillRect({0, 0, GW, H});
    C->FillRect({GW, 0, W, H});
    C->Font()->SetColor(MenuItem->Enabled() ? clWindowText : clBtnShadow);
  }
  const TColor fc = C->Font()->Color();
  if (separator) {
    C->Pen()->SetColor(clBtnShadow);
    C->MoveTo(0, H / 2);
    C->LineTo(W, H / 2);
  } else if (IsMenuHeader(MenuItem)) {
    C->Brush()->SetColor(clBtnShadow);
    C->FillRect({0, 0, W, H});
    C->Brush()->SetStyle(bsClear);
    C->Font()->SetColor(clBtnHighlight);
    TRect r{2, 2, W - 2, H - 2};
    DrawWideText(C, HeaderText(MenuItem), r, kCenter);
  } else {
    const TRect IR{2, 2, W - 2, H - 2};
    C->Brush()->SetStyle(bsClear);
    TRect R{IR.Left + GW, 0, IR.Right - 19, 0};
    DrawWideText(C, MenuItem->Caption(), R, DT_CALCRECT);
    OffsetRect(&R, 0, MenuRectHeight(IR) / 2 + IR.Top - MenuRectHeight(R) / 2);
    R.Right += 2;
    DrawWideText(C, MenuItem->Caption(), R, kCenter);
    if (MenuItem->ShortCut() != 0) {
      const String sc = ShortCutToText(MenuItem->ShortCut());
      const int w = GetWideTextWidth(C, sc);
      TRect sr{IR.Right - w - 19, R.Top, IR.Right - 19, R.Bottom};
      DrawWideText(C, sc, sr, kCenter);
    }
    if (MenuItem->Count() > 0) DrawMenuArrow(C, IR.Right - 7, MenuRectHeight(IR) / 2 + IR.Top - 4, fc);
    if (HasGlyph()) {
      const bool own = MenuItem->HasBitmap();
      const int gw = own ? MenuItem->Bitmap()->Width() : Parent->ImgL->Width();
      const int gh = own ? MenuItem->Bitmap()->Height() : Parent->ImgL->Height();
      const int X = IR.Left + 2, Y = MenuRectHeight(IR) / 2 + IR.Top - gh / 2;
      if (MenuItem->Checked()) {
        C->Brush()->SetStyle(bsClear);
        C->Pen()->SetColor(fc);
        C->Rectangle(X - 1, Y - 1, X + gw + 1, Y + gh + 1);
      }
      if (own)
        C->Draw(X, Y, MenuItem->Bitmap());
      else
        Parent->ImgL->Draw(C, X, Y, MenuItem->ImageIndex(), MenuItem->Enabled());
    } else {
      const int X = IR.Left + 2, Y = MenuRectHeight(IR) / 2 + IR.Top - 4;
      if (TGlyphProc glyph = SystemGlyph(MenuItem)) {
        glyph(C, X, Y, fc);
      } else if (MenuItem->Checked()) {
        if (MenuItem->RadioItem())
          DrawMenuRadioDot(C, IR.Left + 3, Y, fc);
        else
          DrawMenuCheckMark(C, IR.Left + 3, Y, fc);
      }
    }
  }
  Cnvs->Draw(ObjectRect.Left, ObjectRect.Top, &B);
}

TRect TbsSkinMenuItem::GetFrameRect(int N) const {
  const TRect& A = MI->AnimateSkinRect;
  const int F = std::max(1, MI->FrameCount);
  if (MenuRectHeight(A) > MenuRectHeight(MI->SkinRect)) {
    const int h = MenuRectHeight(A) / F;
    return {A.Left, A.Top + h * (N - 1), A.Right, A.Top + h * N};
  }
  const int w = MenuRectWidth(A) / F;
  return {A.Left + w * (N - 1), A.Top, A.Left + w * N, A.Bottom};
}

void TbsSkinMenuItem::SkinDraw(TCanvas* Cnvs, TLook Look) {
  const int W = MenuRectWidth(ObjectRect);
  if (W <= 0) return;
  TBitmap B;
  if (IsMenuSeparator(MenuItem)) {
    if (ActivePicture)
      CreateHSkinImage(MI->DividerLO, MI->DividerRO, &B, ActivePicture, MI->DividerRect, W,
                       MenuRectHeight(MI->DividerRect), MI->DividerStretchEffect);
  } else {
    const bool on = Active || Down;
    if (EnableAnimation() && CurrentFrame > 0 && CurrentFrame <= MI->FrameCount) {
      CreateItemImage(&B, on, true, Look);
    } else if (EnableMorphing()) {
      if (on && FMorphKf == 1) {
        CreateItemImage(&B, true, false, Look);
      } else if (on || FMorphKf != 0) {
        TBitmap A;
        CreateItemImage(&B, false, false, Look);
        CreateItemImage(&A, true, false, Look);
        std::unique_ptr<TbsEffectBmp> from = TbsEffectBmp::CreateFromhWnd(B.Handle());
        std::unique_ptr<TbsEffectBmp> to = TbsEffectBmp::CreateFromhWnd(A.Handle());
        if (from && to) {
          MorphByKind(*from, *to, MI->MorphKind, FMorphKf);
          from->Draw(B.Canvas()->Handle(), 0, 0);
        }
      } else {
        CreateItemImage(&B, false, false, Look);
      }
    } else {
      CreateItemImage(&B, on, false, Look);
    }
  }
  if (!B.Empty()) Cnvs->Draw(ObjectRect.Left, ObjectRect.Top, &B);
}

void TbsSkinMenuItem::DrawSkinImage(TCanvas* Canvas, TRect R, const TRect& Src) {
  if (!ActivePicture || IsNullRect(Src)) return;
  TBitmap b;
  b.SetSize(MenuRectWidth(Src), MenuRectHeight(Src));
  b.Canvas()->CopyRect({0, 0, b.Width(), b.Height()}, ActivePicture->Canvas(), Src);
  b.SetTransparent(true);
  const int X = std::max(R.Left, R.Left + MenuRectWidth(R) / 2 - b.Width() / 2);
  const int Y = std::max(R.Top, R.Top + MenuRectHeight(R) / 2 - b.Height() / 2);
  Canvas->Draw(X, Y, &b);
}

void TbsSkinMenuItem::DrawCheckImage(TCanvas* Canvas, TRect R, bool AActive) {
  DrawSkinImage(Canvas, R, AActive ? MI->ActiveCheckImageRect : MI->CheckImageRect);
}

void TbsSkinMenuItem::DrawRadioImage(TCanvas* Canvas, TRect R, bool AActive) {
  DrawSkinImage(Canvas, R, AActive ? MI->ActiveRadioImageRect : MI->RadioImageRect);
}

void TbsSkinMenuItem::DrawArrowImage(TCanvas* Canvas, TRect R, bool AActive) {
  DrawSkinImage(Canvas, R, AActive ? MI->ActiveArrowImageRect : MI->ArrowImageRect);
}

void TbsSkinMenuItem::CreateItemImage(TBitmap* B, bool AActive, bool AAnimFrame, TLook Look) {
  TbsSkinMenu* menu = Parent->ParentMenu;
  const int W = MenuRectWidth(ObjectRect);
  // 1. Source and stretching.
  TRect src = AActive ? MI->ActiveSkinRect : MI->SkinRect;
  bool stretch = AActive ? MI->StretchEffect
                         : (MI->InActiveStretchEffect || (AAnimFrame && MI->StretchEffect));
  if (AAnimFrame) src = GetFrameRect(CurrentFrame);
  // 2. Base picture.
  if (Look == TLook::Resized) {
    B->SetSize(W, MenuRectHeight(ObjectRect));
    if (ActivePicture && !IsNullRect(src)) {
      const int sh = MenuRectHeight(src);
      DrawSkinImageSizeTo(B, ActivePicture, src, {MI->ItemLO, sh / 4, MenuRectWidth(src) - MI->ItemRO, sh - sh / 4},
                          true);
    }
  } else if (!AActive && MI->InActiveTransparent && Parent->FPaintBuffer) {
    B->SetSize(W, MenuRectHeight(ObjectRect));
    B->Canvas()->CopyRect({0, 0, W, B->Height()}, Parent->FPaintBuffer->Canvas(), ObjectRect);
  } else if (ActivePicture && !IsNullRect(src)) {
    CreateHSkinImage(MI->ItemLO, MI->ItemRO, B, ActivePicture, src, W, MenuRectHeight(src), stretch);
  } else {
    B->SetSize(W, MenuRectHeight(ObjectRect));
  }
  if (B->Empty()) return;
  if (Look == TLook::Resized && !AActive && MI->InActiveTransparent && Parent->FPaintBuffer)
    B->Canvas()->CopyRect({0, 0, W, B->Height()}, Parent->FPaintBuffer->Canvas(), ObjectRect);
  const int PW = B->Width(), PH = B->Height();
  // 3. Glyph column, 4. text rectangle.
  const int glyphCol = !IsNullRect(MI->ImageRct) ? 0 : (Parent->ImgL ? Parent->GlyphWidth : 16);
  TRect TR = MI->TextRct;
  TR.Right = PW - (MenuRectWidth(MI->SkinRect) - MI->TextRct.Right);
  TRect imageRct = MI->ImageRct;
  if (Look == TLook::Resized) {
    TR.Bottom = PH - (MenuRectHeight(MI->SkinRect) - MI->TextRct.Bottom);
    if (!IsNullRect(imageRct)) imageRct.Bottom = PH - (MenuRectHeight(MI->SkinRect) - MI->ImageRct.Bottom);
  }
  // 5. Canvas and font.
  TCanvas* C = B->Canvas();
  C->Brush()->SetStyle(bsClear);
  if (menu->UseSkinFont()) {
    C->Font()->SetName(MI->FontName);
    C->Font()->SetStyle(MI->FontStyle);
    C->Font()->SetHeight(MI->FontHeight);
    C->Font()->SetCharset(menu->DefaultMenuItemFont()->Charset());
  } else {
    C->Font()->Assign(menu->DefaultMenuItemFont());
  }
  MenuTextFont(C->Font(), menu);
  C->Font()->SetColor(AActive ? MI->ActiveFontColor : MenuItem->Enabled() ? MI->FontColor : MI->UnEnabledFontColor);
  // 6. The item's own drawing.
  if (MenuItem->OnDrawItem) {
    MenuItem->OnDrawItem(this, C, TR, AActive);
    return;
  }
  // 7. Header.
  if (IsMenuHeader(MenuItem)) {
    DrawMenuHeader(C, {0, 0, PW, PH}, HeaderText(MenuItem), Look);
    return;
  }
  const bool odd = (C->Font()->Height() % 2) != 0;
  // 8. Caption.
  TRect R{TR.Left + glyphCol, 0, TR.Right - 16, 0};
  DrawWideText(C, MenuItem->Caption(), R, DT_CALCRECT);
  OffsetRect(&R, 0, MenuRectHeight(TR) / 2 + TR.Top - MenuRectHeight(R) / 2);
  R.Right += 2;
  if (odd) --R.Top;
  DrawWideText(C, MenuItem->Caption(), R, kCenter);
  // 9. Shortcut.
  if (MenuItem->ShortCut() != 0) {
    const String sc = ShortCutToText(MenuItem->ShortCut());
    TRect m{0, 0, 0, 0};
    DrawWideText(C, sc, m, DT_CALCRECT);
    TRect sr{TR.Right - MenuRectWidth(m) - 16, R.Top, TR.Right - 16, R.Bottom};
    if (odd) --sr.Top;
    DrawWideText(C, sc, sr, kCenter);
  }
  // 10. Submenu arrow.
  if (MenuItem->Count() > 0) {
    if (IsNullRect(MI->ArrowImageRect))
      DrawMenuArrow(C, TR.Right - 7, MenuRectHeight(TR) / 2 + TR.Top - 4, C->Font()->Color());
    else
      DrawArrowImage(C, {TR.Right - MenuRectWidth(MI->ArrowImageRect) - 5, TR.Top, TR.Right, TR.Bottom}, AActive);
  }
  // 11. Glyph colour.
  TColor gc = C->Font()->Color();
  if (MI->UseImageColor) gc = AActive ? MI->ActiveImageColor : MI->ImageColor;
  // 12. Glyph.
  if (HasGlyph()) {
    const bool own = MenuItem->HasBitmap();
    const int gw = own ? MenuItem->Bitmap()->Width() : Parent->ImgL->Width();
    const int gh = own ? MenuItem->Bitmap()->Height() : Parent->ImgL->Height();
    const TRect ir = own ? MI->ImageRct : imageRct;
    int X, Y;
    if (IsNullRect(ir)) {
      X = TR.Left + 2;
      Y = MenuRectHeight(TR) / 2 + TR.Top - gh / 2;
    } else {
      X = MenuRectWidth(ir) / 2 + ir.Left - gw / 2;
      Y = MenuRectHeight(ir) / 2 + ir.Top - gh / 2;
    }
    if (MenuItem->Checked()) {
      C->Brush()->SetStyle(bsClear);
      C->Pen()->SetColor(gc);
      C->Rectangle(X - 1, Y - 1, X + gw + 1, Y + gh + 1);
    }
    if (own)
      C->Draw(X, Y, MenuItem->Bitmap());
    else
      Parent->ImgL->Draw(C, X, Y, MenuItem->ImageIndex(), MenuItem->Enabled());
    return;
  }
  // 13. Marks.
  const bool noRct = IsNullRect(imageRct);
  const int MX = noRct ? TR.Left + 2 : MenuRectWidth(imageRct) / 2 + imageRct.Left - 4;
  const int MY = noRct ? MenuRectHeight(TR) / 2 + TR.Top - 4 : MenuRectHeight(imageRct) / 2 + imageRct.Top - 4;
  const TRect markRect = noRct ? TRect{MI->TextRct.Left + 2, MI->TextRct.Top, MI->TextRct.Left + 16, MI->TextRct.Bottom}
                               : imageRct;
  if (TGlyphProc glyph = SystemGlyph(MenuItem)) {
    glyph(C, MX, MY, gc);
  } else if (MenuItem->Checked()) {
    if (MenuItem->RadioItem()) {
      if (IsNullRect(MI->RadioImageRect))
        DrawMenuRadioDot(C, MX, MY + 1, gc);
      else
        DrawRadioImage(C, markRect, AActive);
    } else if (IsNullRect(MI->CheckImageRect)) {
      DrawMenuCheckMark(C, MX, MY, gc);
    } else {
      DrawCheckImage(C, markRect, AActive);
    }
  }
}

void TbsSkinMenuItem::DrawMenuHeader(TCanvas* Canvas, const TRect& R, const String& Text, TLook Look) {
  TbsSkinData* sd = Parent->SD;
  if (!sd) return;
  int index = sd->GetControlIndex("menuheader");
  if (index == -1) index = sd->GetControlIndex("label");
  if (index == -1) return;
  auto* label = dynamic_cast<TbsDataSkinLabelControl*>(sd->CtrlList[index].get());
  if (!label) return;
  TBitmap* pic = sd->ActivePicture(label->PictureIndex);
  const TRect& sr = label->SkinRect;
  const int W = MenuRectWidth(R);
  TBitmap S;
  if (Look == TLook::Resized) {
    S.SetSize(W, MenuRectHeight(R));
    if (pic && !IsNullRect(sr))
      DrawSkinImageSizeTo(&S, pic, sr,
                          {label->LTPoint.X, MenuRectHeight(sr) / 4, label->RTPoint.X,
                           MenuRectHeight(sr) - MenuRectHeight(sr) / 4},
                          true);
  } else {
    if (pic && !IsNullRect(sr))
      CreateHSkinImage(label->LTPoint.X, MenuRectWidth(sr) - label->RTPoint.X, &S, pic, sr, W, MenuRectHeight(sr),
                       label->StretchEffect);
    else
      S.SetSize(W, std::max(0, MenuRectHeight(sr)));
  }
  if (S.Empty()) return;
  TCanvas* C = S.Canvas();
  if (Look == TLook::Resized) {
    C->Font()->Assign(Parent->ParentMenu->DefaultMenuItemFont());
  } else {
    C->Font()->SetName(label->FontName);
    C->Font()->SetHeight(label->FontHeight);
    C->Font()->SetStyle(label->FontStyle);
  }
  C->Font()->SetCharset(Canvas->Font()->Charset());
  C->Font()->SetColor(label->FontColor);
  C->Brush()->SetStyle(bsClear);
  TRect tr{label->ClRect.Left, label->ClRect.Top, S.Width() - (MenuRectWidth(sr) - label->ClRect.Right), S.Height()};
  if (Look == TLook::Resized) {
    tr.Bottom = S.Height() - (MenuRectHeight(sr) - label->ClRect.Bottom);
    TRect m{0, 0, 0, 0};
    DrawWideText(C, Text, m, DT_CALCRECT);
    const int top = tr.Top + MenuRectHeight(tr) / 2 - MenuRectHeight(m) / 2;
    tr.Top = top;
    tr.Bottom = top + MenuRectHeight(m);
  }
  if (C->Font()->Height() % 2 != 0) --tr.Top;
  DrawWideText(C, Text, tr, kCenter);
  const int y = Look == TLook::Resized ? 0 : MenuRectHeight(R) / 2 - S.Height() / 2;
  Canvas->Draw(R.Left, R.Top + y, &S);
}

}  // namespace skin
