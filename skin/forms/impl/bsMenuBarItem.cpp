// TbsSkinMainMenuBarItem: a top-level item of the menu bar: its place, its looks (flat, skin
// three-slice, tool button, morph, frames) and its submenu.

#include <algorithm>

#include "platform/gfx/GdiText.h"
#include "skin/controls/bsSkinGeometry.h"
#include "skin/core/bsEffects.h"
#include "skin/core/bsSkinButtonElements.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsSkinImage.h"
#include "skin/core/bsSkinStrings.h"
#include "skin/core/bsTextDraw.h"
#include "skin/core/bsUtils.h"
#include "skin/forms/bsSkinForms.h"
#include "skin/forms/bsSkinMainMenuBar.h"
#include "skin/forms/impl/bsDefaultFace.h"

namespace skin {

using namespace pl;

TbsSkinMainMenuBarItem::TbsSkinMainMenuBarItem(TbsSkinMainMenuBar* AParent, TbsDataSkinMainMenuBarItem* AData)
    : TbsMenuBarObject(AParent, AData) {
  if (AData) {
    FSkinSupport = true;
    FontName = AData->FontName;
    FontHeight = AData->FontHeight;
    FontStyle = AData->FontStyle;
    FontColor = AData->FontColor;
    ActiveFontColor = AData->ActiveFontColor;
    DownFontColor = AData->DownFontColor;
    UnEnabledFontColor = AData->UnEnabledFontColor;
    TextRct = AData->TextRct;
    DownRect = AData->DownRect;
    LO = AData->ItemLO;
    RO = AData->ItemRO;
    StretchEffect = AData->StretchEffect;
    AnimateSkinRect = AData->AnimateSkinRect;
    FrameCount = AData->FrameCount;
    AnimateInterval = AData->AnimateInterval;
    InActiveAnimation = AData->InActiveAnimation;
    if (IsNullRect(DownRect)) DownRect = IsNullRect(ActiveSkinRect) ? SkinRect : ActiveSkinRect;
    if (IsNullRect(ActiveSkinRect)) Morphing = false;
  }
  OldEnabled = Enabled;
}

bool TbsSkinMainMenuBarItem::EnableAnimation() {
  TbsSkinData* sd = Parent->SkinData();
  return !IsNullRect(AnimateSkinRect) && FrameCount > 0 && sd && !sd->Empty && !Parent->ToolBarMode &&
         sd->FEnableSkinEffects;
}

void TbsSkinMainMenuBarItem::ReDraw() {
  if (!EnableAnimation()) {
    TbsMenuBarObject::ReDraw();
    return;
  }
  const auto interval = static_cast<unsigned>(std::max(1, AnimateInterval));
  if (Parent->AnimateTimer->Interval() != interval) Parent->AnimateTimer->SetInterval(interval);
  Parent->AnimateTimer->SetEnabled(true);
}

// ---- Hover and press --------------------------------------------------------------------------

void TbsSkinMainMenuBarItem::MouseEnter() {
  // Another item with its submenu open passes the submenu on to this one. Items are told apart
  // by the object: menu items need not have names.
  for (int i = 0; i < Parent->ObjectCount(); ++i) {
    auto* other = dynamic_cast<TbsSkinMainMenuBarItem*>(Parent->Object(i));
    if (!other || other == this || !other->FDown) continue;
    other->SetDown(false);
    Active = FMouseIn = true;
    SetMorphKf(1);
    if (MenuItem && MenuItem->OnClick) MenuItem->OnClick(Parent);
    SetDown(true);
    return;
  }
  for (int i = 0; i < Parent->ObjectCount(); ++i) {
    auto* other = dynamic_cast<TbsSkinMainMenuBarItem*>(Parent->Object(i));
    if (other && other != this && other->Active) {
      other->MouseLeave();
      break;
    }
  }
  FMouseIn = Active = true;
  ReDraw();
  if (Parent->OnItemMouseEnter) Parent->OnItemMouseEnter(MenuItem);
  if (MenuItem && Parent->Hint() != MenuItem->Hint()) Parent->SetHint(MenuItem->Hint());
}

void TbsSkinMainMenuBarItem::MouseLeave() {
  Active = FMouseIn = false;
  if (EnableAnimation() && !InActiveAnimation) {
    CurrentFrame = 0;
    Draw(Parent->Canvas());
  }
  if (EnableMorphing() && FDown) SetMorphKf(0);
  ReDraw();
  if (Parent->OnItemMouseLeave) Parent->OnItemMouseLeave(MenuItem);
}

void TbsSkinMainMenuBarItem::MouseDown(int X, int Y, TMouseButton Button) {
  (void)X, (void)Y;
  TbsSkinForm* f = Parent->SkinForm();
  if (Button != mbLeft || !Enabled || !f || !MenuItem) return;
  TComponentRef<TbsSkinMainMenuBar> bar(Parent);
  if (HasSubItems()) {
    Parent->MenuActive = true;
    Parent->Repaint();
    if (MenuItem->OnClick) MenuItem->OnClick(Parent);
    if (bar) SetDown(true);
    return;
  }
  if (f->InMainMenu) f->MainMenuExit();
  f->InMenu = false;
  if (!bar) return;
  if (EnableMorphing())
    ReDraw();
  else
    Parent->DrawSkinObject(this);
  TMenuItem* item = MenuItem;
  if (TMenu* menu = item->GetParentMenu()) menu->DispatchCommand(item->Command());
}

void TbsSkinMainMenuBarItem::SetDown(bool Value) {
  FDown = Value;
  if (Value) {
    SetMorphKf(1);
    Parent->DrawSkinObject(this);
    TbsSkinForm* f = Parent->SkinForm();
    if (f && !f->InMainMenu && f->OnMainMenuEnter) f->OnMainMenuEnter(Parent);
    PopupItemMenu();
    return;
  }
  Active = false;
  if (EnableAnimation() && InActiveAnimation) {
    CurrentFrame = FrameCount + 1;
    ReDraw();
  } else if (EnableAnimation()) {
    CurrentFrame = 0;
    Parent->DrawSkinObject(this);
  } else if (EnableMorphing()) {
    SetMorphKf(1);
    ReDraw();
  } else {
    Parent->DrawSkinObject(this);
  }
}

void TbsSkinMainMenuBarItem::PopupItemMenu() {
  const TPoint p = Parent->ClientToScreen({ObjectRect.Left, ObjectRect.Top});
  const TRect r{p.X, p.Y, p.X + ObjectRect.Width(), p.Y + ObjectRect.Height()};
  TbsSkinForm* f = Parent->SkinForm();
  if (!f || !MenuItem) return;
  f->SkinMenuOpen();
  f->InMainMenu = true;
  f->SkinMenu()->Popup(nullptr, Parent->SkinData(), 0, r, MenuItem, Parent->PopupToUp);
}

// ---- Place ----------------------------------------------------------------------------------------

int TbsSkinMainMenuBarItem::ImageWidth() {
  if (!MenuItem) return 0;
  TMenu* menu = MenuItem->GetParentMenu();
  TCustomImageList* il = menu ? menu->Images() : nullptr;
  if (il && MenuItem->ImageIndex() >= 0 && MenuItem->ImageIndex() < il->Count()) return il->Width();
  if (MenuItem->HasBitmap()) return MenuItem->Bitmap()->Width();
  return 0;
}

void TbsSkinMainMenuBarItem::DrawImage(TCanvas* C, int X, int H) {
  TMenu* menu = MenuItem->GetParentMenu();
  TCustomImageList* il = menu ? menu->Images() : nullptr;
  if (il && MenuItem->ImageIndex() >= 0 && MenuItem->ImageIndex() < il->Count()) {
    il->Draw(C, X, (H - il->Height()) / 2, MenuItem->ImageIndex(), Enabled);
  } else if (MenuItem->HasBitmap()) {
    TBitmap* b = MenuItem->Bitmap();
    b->SetTransparent(true);
    C->Draw(X, (H - b->Height()) / 2, b);
  }
}

bool TbsSkinMainMenuBarItem::Place() {
  int left = 0;
  for (int i = Parent->IndexOf(this) - 1; i >= 0; --i)
    if (auto* prev = dynamic_cast<TbsSkinMainMenuBarItem*>(Parent->Object(i))) {
      left = prev->ObjectRect.Right;
      break;
    }
  const TRect& nr = Parent->NewItemsRect;
  if (left == 0) left = nr.Left;
  TBitmap measure;
  TCanvas* c = measure.Canvas();
  const bool skin = FSkinSupport && !IsNullRect(SkinRect) && !IsNullRect(TextRct);
  if (skin && Parent->UseSkinFont) {
    c->Font()->SetName(FontName);
    c->Font()->SetHeight(FontHeight);
    c->Font()->SetStyle(FontStyle);
  } else {
    c->Font()->Assign(Parent->DefItemFont());
  }
  TbsSkinData* sd = Parent->SkinData();
  if (sd && sd->ResourceStrData()) c->Font()->SetCharset(sd->ResourceStrData()->CharSet);
  TRect tr{0, 0, 0, 0};
  if (MenuItem) DrawWideText(c, MenuItem->Caption(), tr, DT_CALCRECT | DT_SINGLELINE);
  const int w = tr.Width(), img = ImageWidth();
  ObjectRect.Left = left;
  ObjectRect.Top = nr.Top;
  if (!skin) {
    ObjectRect.Right = left + w + (img > 0 ? img + 17 : 12);
    ObjectRect.Bottom = nr.Bottom;
  } else {
    ObjectRect.Right = left + w + SkinRect.Width() - TextRct.Width() + 2 + (img > 0 ? img + 5 : 0);
    ObjectRect.Bottom = Parent->UseSkinSize ? nr.Top + SkinRect.Height() : nr.Bottom;
  }
  const int limit = Parent->ScrollMenu ? nr.Right - 5 : nr.Right;
  if (ObjectRect.Right > limit) {
    Parent->Scroll = true;
    if (Visible) {
      OldEnabled = Enabled;
      Enabled = false;
      Visible = false;
    }
    return false;
  }
  if (!Visible) {
    Visible = true;
    Enabled = OldEnabled;
  }
  return true;
}

// ---- Drawing --------------------------------------------------------------------------------------

void TbsSkinMainMenuBarItem::DrawCaption(TCanvas* C, TRect R, TColor Color) {
  if (!MenuItem) return;
  if (MenuItem->OnDrawItem) {
    MenuItem->OnDrawItem(this, C, R, Active || FDown);
    return;
  }
  C->Font()->SetColor(Color);
  C->Brush()->SetStyle(bsClear);
  UINT flags = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  if (!Parent->MenuActive) flags |= DT_HIDEPREFIX;
  DrawWideText(C, MenuItem->Caption(), R, flags);
}

void TbsSkinMainMenuBarItem::DefaultDraw(TCanvas* Cnvs) {
  const int w = ObjectRect.Width(), h = ObjectRect.Height();
  if (w <= 0 || h <= 0) return;
  TBitmap b;
  b.SetSize(w, h);
  TCanvas* c = b.Canvas();
  DrawDefaultFace(c, {0, 0, w, h},
                  FDown ? TbsDefaultFace::Down : Active ? TbsDefaultFace::Hot : TbsDefaultFace::Plain);
  c->Font()->Assign(Parent->DefItemFont());
  TRect tr{0, 0, w, h};
  if (const int img = ImageWidth(); img > 0 && MenuItem) {
    DrawImage(c, 2, h);
    tr.Left = 2 + img + 5;
  }
  DrawCaption(c, tr, Enabled ? Parent->DefItemFont()->Color() : clBtnShadow);
  Cnvs->Draw(ObjectRect.Left, ObjectRect.Top, &b);
}

void TbsSkinMainMenuBarItem::BuildImage(TBitmap* B, const TRect& Src, bool AHot) {
  const int w = ObjectRect.Width(), h = ObjectRect.Height();
  if (Parent->ItemTransparent && (Src == SkinRect || (!Parent->UseSkinSize && !AHot))) {
    B->SetSize(w, h);
    B->Canvas()->CopyRect({0, 0, w, h}, Parent->FBackground.Canvas(), ObjectRect);
  } else if (Parent->UseSkinSize) {
    CreateHSkinImage(LO, RO, B, Picture, Src, w, h, StretchEffect && AHot);
  } else {
    B->SetSize(w, h);
    const int q = Src.Height() / 4;
    DrawSkinImageSizeTo(B, Picture, Src, {LO, q, Src.Width() - RO, Src.Height() - q}, true);
  }
}

// AState: 0 normal, 1 hot, 2 down. The image is the "resizetoolbutton" control built nine-slice.
void TbsSkinMainMenuBarItem::BuildToolImage(TBitmap* B, int AState, TFont* F, TColor& Color) {
  const int w = ObjectRect.Width(), h = ObjectRect.Height();
  TbsSkinData* sd = Parent->SkinData();
  const int idx = sd ? sd->GetControlIndex("resizetoolbutton") : -1;
  auto* e = idx >= 0 ? dynamic_cast<TbsDataSkinButtonControl*>(sd->CtrlList[idx].get()) : nullptr;
  B->SetSize(w, h);
  if (!e || (AState == 0 && Parent->ToolBarModeItemTransparent)) {
    B->Canvas()->CopyRect({0, 0, w, h}, Parent->FBackground.Canvas(), ObjectRect);
    if (e && AState == 0) Color = Enabled ? e->FontColor : UnEnabledFontColor;
    return;
  }
  TbsSkinGeometry g;
  g.CopyGeometry(*e, *sd);
  int gw = w, gh = h;
  g.CalcGeometry(gw, gh);
  TRect src = e->SkinRect;
  if (AState >= 1 && !IsNullRect(e->ActiveSkinRect)) src = e->ActiveSkinRect;
  if (AState == 2 && !IsNullRect(e->DownSkinRect)) src = e->DownSkinRect;
  g.DrawSkinPicture(B, g.Picture, src, w, h);
  if (!Parent->UseSkinFont) {
    F->Assign(Parent->DefItemFont());
  } else {
    F->SetName(e->FontName);
    F->SetHeight(e->FontHeight);
    F->SetStyle(e->FontStyle);
  }
  Color = !Enabled ? UnEnabledFontColor : AState == 2 ? e->DownFontColor : AState == 1 ? e->ActiveFontColor : e->FontColor;
}

TRect TbsSkinMainMenuBarItem::FrameRect(int N) const {
  const TRect& a = AnimateSkinRect;
  if (FrameCount <= 0) return a;
  if (a.Height() > SkinRect.Height()) {
    const int fh = a.Height() / FrameCount;
    return {a.Left, a.Top + fh * (N - 1), a.Right, a.Top + fh * N};
  }
  const int fw = a.Width() / FrameCount;
  return {a.Left + fw * (N - 1), a.Top, a.Left + fw * N, a.Bottom};
}

void TbsSkinMainMenuBarItem::SkinDraw(TCanvas* Cnvs) {
  const int w = ObjectRect.Width(), h = ObjectRect.Height();
  if (w <= 0 || h <= 0) return;
  const bool hot = Active;
  TBitmap b;
  TFont font;
  font.SetName(FontName);
  font.SetHeight(FontHeight);
  font.SetStyle(FontStyle);
  if (!Parent->UseSkinFont) font.Assign(Parent->DefItemFont());
  TColor color = !Enabled ? UnEnabledFontColor : FDown ? DownFontColor : hot ? ActiveFontColor : FontColor;
  const bool morphing = EnableMorphing() && ((hot && FMorphKf < 1) || (!hot && FMorphKf > 0));
  if (Parent->ToolBarMode) {
    BuildToolImage(&b, FDown ? 2 : hot ? 1 : 0, &font, color);
  } else if (FDown) {
    BuildImage(&b, DownRect, true);
  } else if (EnableAnimation() && CurrentFrame > 0 && CurrentFrame <= FrameCount) {
    BuildImage(&b, FrameRect(CurrentFrame), true);
  } else if (!morphing) {
    BuildImage(&b, hot && !IsNullRect(ActiveSkinRect) ? ActiveSkinRect : SkinRect, hot);
  } else {
    TBitmap a;
    BuildImage(&b, SkinRect, false);
    BuildImage(&a, ActiveSkinRect, true);
    auto e1 = TbsEffectBmp::CreateFromhWnd(b.Handle());
    auto e2 = TbsEffectBmp::CreateFromhWnd(a.Handle());
    if (e1 && e2) {
      MorphByKind(*e1, *e2, MorphKind, FMorphKf);
      e1->Draw(b.Canvas()->Handle(), 0, 0);
    }
  }
  if (b.Width() != w || b.Height() != h) b.SetSize(w, h);
  TCanvas* c = b.Canvas();
  c->Font()->Assign(&font);
  TbsSkinData* sd = Parent->SkinData();
  if (sd && sd->ResourceStrData()) c->Font()->SetCharset(sd->ResourceStrData()->CharSet);
  TRect tr{TextRct.Left - 2, TextRct.Top, w - (SkinRect.Width() - TextRct.Right) + 2, TextRct.Bottom};
  if (!Parent->UseSkinSize) {
    const int th = GetWideTextHeight(c, MenuItem ? MenuItem->Caption() : String());
    tr.Top = (h - th) / 2;
    tr.Bottom = tr.Top + th;
  }
  if (const int img = ImageWidth(); img > 0 && MenuItem) {
    DrawImage(c, TextRct.Left + 2, h);
    tr.Left = TextRct.Left + 2 + img + 5;
  }
  DrawCaption(c, tr, color);
  Cnvs->Draw(ObjectRect.Left, ObjectRect.Top, &b);
}

void TbsSkinMainMenuBarItem::Draw(TCanvas* Cnvs) {
  if (!Visible) return;
  if (FSkinSupport && Picture && !IsNullRect(SkinRect) && !IsNullRect(TextRct))
    SkinDraw(Cnvs);
  else
    DefaultDraw(Cnvs);
}

}  // namespace skin
