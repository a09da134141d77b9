// The skinned main menu and the windowless objects of the menu bar: the base object (hover,
// morph), the maximized MDI child's buttons and the top-level items.

#include <algorithm>

#include "platform/gfx/GdiText.h"
#include "skin/core/bsEffects.h"
#include "skin/core/bsGlyphs.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsUtils.h"
#include "skin/forms/bsSkinForms.h"
#include "skin/forms/bsSkinMainMenuBar.h"
#include "skin/forms/impl/bsDefaultFace.h"

namespace skin {

using namespace pl;

// ---- TbsSkinMainMenu --------------------------------------------------------------------------

TbsSkinMainMenu::TbsSkinMainMenu(TComponent* AOwner) : TMainMenu(AOwner) {}

TbsSkinMainMenu::~TbsSkinMainMenu() {
  if (FSD) FSD->RemoveFreeNotification(this);
}

void TbsSkinMainMenu::SetSkinData(TbsSkinData* Value) {
  if (FSD == Value) return;
  if (FSD) FSD->RemoveFreeNotification(this);
  FSD = Value;
  if (FSD) FSD->FreeNotification(this);
}

void TbsSkinMainMenu::Notification(TComponent* AComponent, TOperation Operation) {
  TMainMenu::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FSD) FSD = nullptr;
}

// ---- TbsMenuBarObject -------------------------------------------------------------------------

TbsMenuBarObject::TbsMenuBarObject(TbsSkinMainMenuBar* AParent, TbsDataSkinObject* AData) : Parent(AParent) {
  if (!AData) return;
  IDName = AData->IDName;
  SkinRect = AData->SkinRect;
  ActiveSkinRect = AData->ActiveSkinRect;
  DownRect = AData->ActiveSkinRect;
  Morphing = AData->Morphing && !IsNullRect(AData->ActiveSkinRect);
  MorphKind = AData->MorphKind;
  ObjectRect = AData->SkinRect;
  if (TbsSkinData* sd = Parent->SkinData()) Picture = sd->ActivePicture(AData->ActivePictureIndex);
}

bool TbsMenuBarObject::EnableMorphing() {
  TbsSkinData* sd = Parent->SkinData();
  return Morphing && sd && !sd->Empty && !(Parent->ToolBarMode && Parent->ToolBarModeItemTransparent) &&
         sd->FEnableSkinEffects;
}

void TbsMenuBarObject::SetMorphKf(double Value) { FMorphKf = std::clamp(Value, 0.0, 1.0); }

void TbsMenuBarObject::DoMorphing() {
  SetMorphKf(FMorphKf + (Active ? 0.2 : -0.2));
  Draw(Parent->Canvas());
}

bool TbsMenuBarObject::CanMorphing() {
  return (!FDown || IsNullRect(DownRect)) && ((Active && FMorphKf < 1) || (!Active && FMorphKf > 0));
}

void TbsMenuBarObject::ReDraw() {
  if (EnableMorphing())
    Parent->MorphTimer->SetEnabled(true);
  else
    Parent->DrawSkinObject(this);
}

void TbsMenuBarObject::MouseEnter() {
  FMouseIn = true;
  Active = true;
  ReDraw();
}

void TbsMenuBarObject::MouseLeave() {
  FMouseIn = false;
  Active = false;
  ReDraw();
}

void TbsMenuBarObject::DrawMorph(TCanvas* Cnvs, TBitmap* Normal, TBitmap* Hot) {
  auto e1 = TbsEffectBmp::CreateFromhWnd(Normal->Handle());
  auto e2 = TbsEffectBmp::CreateFromhWnd(Hot->Handle());
  if (!e1 || !e2) return;
  MorphByKind(*e1, *e2, MorphKind, FMorphKf);
  e1->Draw(Cnvs->Handle(), ObjectRect.Left, ObjectRect.Top);
}

// ---- TbsSkinMainMenuBarButton -----------------------------------------------------------------

TbsSkinMainMenuBarButton::TbsSkinMainMenuBarButton(TbsSkinMainMenuBar* AParent, TbsDataSkinMainMenuBarButton* AData)
    : TbsMenuBarObject(AParent, AData) {
  if (!AData) return;
  Command = AData->Command;
  DownRect = AData->DownRect;
  FSkinSupport = true;
}

void TbsSkinMainMenuBarButton::DefaultDraw(TCanvas* Cnvs) {
  const int w = ObjectRect.Width(), h = ObjectRect.Height();
  if (w <= 0 || h <= 0) return;
  TBitmap b;
  b.SetSize(w, h);
  TCanvas* c = b.Canvas();
  DrawDefaultFace(c, {0, 0, w, h},
                  FDown && Active ? TbsDefaultFace::Down
                  : FDown || Active ? TbsDefaultFace::Hot
                                    : TbsDefaultFace::Plain);
  const int shift = FDown && Active ? 1 : 0;
  const int x = w / 2 - 5 + shift, y = h / 2 - 4 + shift;
  const TColor color = Enabled ? clBtnText : clBtnShadow;
  switch (Command) {
    case cmClose: DrawCloseGlyph(c, x, y, color); break;
    case cmMaximize: DrawRestoreGlyph(c, x, y, color); break;
    case cmMinimize: DrawMinimizeGlyph(c, x, y, color); break;
    case cmSysMenu: DrawSysMenuGlyph(c, x, y, color); break;
    default: break;
  }
  Cnvs->Draw(ObjectRect.Left, ObjectRect.Top, &b);
}

void TbsSkinMainMenuBarButton::Draw(TCanvas* Cnvs) {
  if (!FSkinSupport || !Picture) {
    DefaultDraw(Cnvs);
    return;
  }
  const int w = ObjectRect.Width(), h = ObjectRect.Height();
  if (FDown && Active && !IsNullRect(DownRect)) {
    Cnvs->CopyRect(ObjectRect, Picture->Canvas(), DownRect);
  } else if (EnableMorphing() && ((Active && FMorphKf < 1) || (!Active && FMorphKf > 0)) && w > 0 && h > 0) {
    TBitmap n, a;
    n.SetSize(w, h);
    a.SetSize(w, h);
    n.Canvas()->CopyRect({0, 0, w, h}, Picture->Canvas(), SkinRect);
    a.Canvas()->CopyRect({0, 0, w, h}, Picture->Canvas(), ActiveSkinRect);
    DrawMorph(Cnvs, &n, &a);
  } else {
    const TRect& src = Active && !IsNullRect(ActiveSkinRect) ? ActiveSkinRect : SkinRect;
    Cnvs->CopyRect(ObjectRect, Picture->Canvas(), src);
  }
}

void TbsSkinMainMenuBarButton::MouseDown(int X, int Y, TMouseButton Button) {
  if (!Enabled) return;
  if (Button != mbLeft || FDown) {
    TbsMenuBarObject::MouseDown(X, Y, Button);
    return;
  }
  FDown = true;
  if (EnableMorphing() && !IsNullRect(DownRect)) SetMorphKf(1);
  Parent->DrawSkinObject(this);
  if (Command == cmSysMenu) DoCommand();
}

void TbsSkinMainMenuBarButton::MouseUp(int X, int Y, TMouseButton Button) {
  (void)X, (void)Y;
  if (!Enabled || Button != mbLeft || Command == cmSysMenu) return;
  FDown = false;
  Parent->DrawSkinObject(this);
  if (EnableMorphing()) ReDraw();
  if (Active) DoCommand();
}

void TbsSkinMainMenuBarButton::DblClick() {
  if (Command != cmSysMenu) return;
  TbsSkinForm* child = Parent->MaximizedChild();
  if (!child) return;
  if (TbsSkinForm* f = Parent->SkinForm()) {
    if (f->SkinMenu()->Visible()) f->SkinMenu()->Hide();
    f->SkinMenuClose();
  }
  child->Form()->Close();
}

void TbsSkinMainMenuBarButton::MouseEnter() {
  if (FDown && (Command == cmSysMenu || EnableMorphing())) {
    FMouseIn = Active = true;
    if (Command != cmSysMenu) Parent->DrawSkinObject(this);
    return;
  }
  TbsMenuBarObject::MouseEnter();
}

void TbsSkinMainMenuBarButton::MouseLeave() {
  if (FDown && Command == cmSysMenu) {
    if (EnableMorphing()) SetMorphKf(1);
    FMouseIn = Active = false;
    return;
  }
  if (FDown && EnableMorphing()) {
    FMouseIn = Active = false;
    Parent->DrawSkinObject(this);
    return;
  }
  TbsMenuBarObject::MouseLeave();
}

void TbsSkinMainMenuBarButton::DoCommand() {
  TbsSkinForm* child = Parent->MaximizedChild();
  if (!child) return;
  switch (Command) {
    case cmClose: child->Form()->Close(); break;
    case cmMaximize: child->SetWindowState(wsNormal); break;
    case cmMinimize: child->SetWindowState(wsMinimized); break;
    case cmSysMenu: {
      TbsSkinForm* f = Parent->SkinForm();
      if (!f) return;
      Parent->Repaint();
      const TPoint p = Parent->ClientToScreen({ObjectRect.Left, ObjectRect.Top});
      const TRect r{p.X, p.Y, p.X + ObjectRect.Width(), p.Y + ObjectRect.Height()};
      f->SkinMenuOpen();
      f->SkinMenu()->Popup(Parent, f->MenusSkinData() ? f->MenusSkinData() : f->SkinData(), 0, r,
                           child->GetSysMenuItems(), Parent->PopupToUp);
      break;
    }
    default: break;
  }
}

}  // namespace skin
