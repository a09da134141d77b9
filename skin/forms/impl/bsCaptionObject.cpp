// The frame object base (hit test, hover morphing, glow layer, events), the user object and the
// frame-animated object.

#include <algorithm>

#include "skin/forms/bsSkinForms.h"

namespace skin {

using namespace pl;

// ---- Base -----------------------------------------------------------------------------------

TbsActiveSkinObject::TbsActiveSkinObject(TbsSkinForm* AParent, TbsDataSkinObject* AData)
    : Parent(AParent), SD(AParent->SkinData()) {
  if (!AData || !SD) return;
  IDName = AData->IDName;
  Hint = AData->Hint;
  SkinRectInAPicture = AData->SkinRectInAPicture;
  SkinRect = AData->SkinRect;
  ActiveSkinRect = AData->ActiveSkinRect;
  InActiveSkinRect = AData->InActiveSkinRect;
  Morphing = AData->Morphing;
  MorphKind = AData->MorphKind;
  GlowLayerPictureIndex = AData->GlowLayerPictureIndex;
  GlowLayerMaskPictureIndex = AData->GlowLayerMaskPictureIndex;
  GlowLayerOffsetX = AData->GlowLayerOffsetX;
  GlowLayerOffsetY = AData->GlowLayerOffsetY;
  GlowLayerAlphaBlendValue = AData->GlowLayerAlphaBlendValue;
  ActivePicture = SD->ActivePicture(AData->ActivePictureIndex);
  if (!ActivePicture) {
    ActiveSkinRect = TRect();
    AData->ActiveSkinRect = TRect();
  }
  ActiveMaskPicture = SD->ActivePicture(AData->ActiveMaskPictureIndex);
  if (IsNullRect(ActiveSkinRect)) Morphing = false;
  ObjectRect = SkinRect;
  Picture = SD->FPicture.get();
}

bool TbsActiveSkinObject::HaveSkin() const { return SD && !SD->Empty; }

bool TbsActiveSkinObject::PointInMask(int X, int Y) {
  if (!HaveSkin() || !ActiveMaskPicture || ActiveMaskPicture->Empty()) return true;
  if (X < 0 || Y < 0 || X >= ActiveMaskPicture->Width() || Y >= ActiveMaskPicture->Height()) return false;
  return (ActiveMaskPicture->Canvas()->Pixels(X, Y) & 0xFFFFFF) == 0;
}

bool TbsActiveSkinObject::EnableMorphing() {
  return Morphing && HaveSkin() && SD->FEnableSkinEffects && !Parent->CheckLayeredBorders();
}

bool TbsActiveSkinObject::CanMorphing() { return (Active && FMorphKf < 1) || (!Active && FMorphKf > 0); }

void TbsActiveSkinObject::SetMorphKf(double Value) { FMorphKf = std::clamp(Value, 0.0, 1.0); }

void TbsActiveSkinObject::DoMorphing() {
  SetMorphKf(FMorphKf + (Active ? 0.2 : -0.2));
  Parent->DrawSkinObject(this);
}

void TbsActiveSkinObject::ReDraw() {
  if (EnableMorphing())
    Parent->MorphTimer->SetEnabled(true);
  else
    Parent->DrawSkinObject(this);
}

void TbsActiveSkinObject::DrawMorph(TCanvas* Cnvs, TBitmap* NormalPic, const TRect& NormalRect, TBitmap* ActivePic,
                                   const TRect& ActiveRect) {
  const int w = ObjectRect.Width(), h = ObjectRect.Height();
  if (w <= 0 || h <= 0 || !NormalPic || !ActivePic) return;
  TBitmap b1, b2;
  b1.SetSize(w, h);
  b2.SetSize(w, h);
  b1.Canvas()->CopyRect({0, 0, w, h}, NormalPic->Canvas(), NormalRect);
  b2.Canvas()->CopyRect({0, 0, w, h}, ActivePic->Canvas(), ActiveRect);
  auto e1 = TbsEffectBmp::CreateFromhWnd(b1.Handle());
  auto e2 = TbsEffectBmp::CreateFromhWnd(b2.Handle());
  if (!e1 || !e2) return;
  MorphByKind(*e1, *e2, MorphKind, FMorphKf);
  e1->Draw(Cnvs->Handle(), ObjectRect.Left, ObjectRect.Top);
}

void TbsActiveSkinObject::Draw(TCanvas* Cnvs, bool UpDate) {
  if (!HaveSkin()) return;
  TBitmap* normal = SkinRectInAPicture ? ActivePicture : Picture;
  if (Enabled && !Parent->GetFormActive() && !IsNullRect(InActiveSkinRect) && ActivePicture) {
    Cnvs->CopyRect(ObjectRect, ActivePicture->Canvas(), InActiveSkinRect);
    return;
  }
  if (EnableMorphing() && ((Active && FMorphKf != 1) || (!Active && FMorphKf != 0))) {
    DrawMorph(Cnvs, normal, SkinRect, ActivePicture, ActiveSkinRect);
    return;
  }
  if (Active && !IsNullRect(ActiveSkinRect) && ActivePicture) {
    Cnvs->CopyRect(ObjectRect, ActivePicture->Canvas(), ActiveSkinRect);
    return;
  }
  if ((UpDate || SkinRectInAPicture) && normal) Cnvs->CopyRect(ObjectRect, normal->Canvas(), SkinRect);
}

void TbsActiveSkinObject::DrawAlpha(TCanvas*, TbsBitmap*) {}

TRect TbsActiveSkinObject::ScreenObjectRect() {
  TRect r = ObjectRect;
  TPoint origin{0, 0};
  Parent->ScreenToFormPoint(origin);
  OffsetRect(&r, -origin.X, -origin.Y);
  return r;
}

void TbsActiveSkinObject::ShowGlow(bool AMenuLayer) {
  if (!HaveSkin() || GlowLayerPictureIndex == -1 || !IsWindows2000OrLater() || !SD->FShowCaptionButtonGlowFrames)
    return;
  TBitmap* image = SD->ActivePicture(GlowLayerPictureIndex);
  TBitmap* mask = SD->ActivePicture(GlowLayerMaskPictureIndex);
  if (!image) return;
  const TRect r = ScreenObjectRect();
  TbsLayerManager* m = AMenuLayer ? Parent->FMenuLayerManager.get() : Parent->FLayerManager.get();
  m->Show(r.Left - GlowLayerOffsetX, r.Top - GlowLayerOffsetY, image, mask, GlowLayerAlphaBlendValue);
}

void TbsActiveSkinObject::HideGlow(bool AMenuLayer) {
  (AMenuLayer ? Parent->FMenuLayerManager : Parent->FLayerManager)->Hide();
}

void TbsActiveSkinObject::ShowLayer() { ShowGlow(false); }
void TbsActiveSkinObject::HideLayer() { HideGlow(false); }

void TbsActiveSkinObject::MouseEnter() {
  FMouseIn = Active = true;
  if (!IsNullRect(ActiveSkinRect)) ReDraw();
  Parent->DoMouseEnterEvent(IDName);
  ShowLayer();
}

void TbsActiveSkinObject::MouseLeave() {
  FMouseIn = Active = false;
  if (!IsNullRect(ActiveSkinRect)) ReDraw();
  Parent->DoMouseLeaveEvent(IDName);
  HideLayer();
}

void TbsActiveSkinObject::MouseDown(int X, int Y, TMouseButton Button) {
  Parent->DoMouseDownEvent(IDName, X, Y, ObjectRect, Button);
}

void TbsActiveSkinObject::MouseUp(int X, int Y, TMouseButton Button) {
  if (FMouseIn) Parent->DoMouseUpEvent(IDName, X, Y, ObjectRect, Button);
}

void TbsActiveSkinObject::MouseMove(int X, int Y) { Parent->DoMouseMoveEvent(IDName, X, Y, ObjectRect); }

// ---- User object ----------------------------------------------------------------------------

void TbsUserObject::Draw(TCanvas* Cnvs, bool) { Parent->DoPaintEvent(IDName, Cnvs, ObjectRect); }

// ---- Animate object -------------------------------------------------------------------------

TbsSkinAnimateObject::TbsSkinAnimateObject(TbsSkinForm* AParent, TbsDataSkinObject* AData)
    : TbsActiveSkinObject(AParent, AData) {
  auto* d = dynamic_cast<TbsDataSkinAnimate*>(AData);
  if (!d) return;
  TimerInterval = std::max(d->TimerInterval, 25);
  CountFrames = std::max(d->CountFrames, 1);
  Cycle = d->Cycle;
  ButtonStyle = d->ButtonStyle;
  Command = d->Command;
  DownSkinRect = d->DownSkinRect;
  RestoreRect = d->RestoreRect;
  RestoreActiveRect = d->RestoreActiveRect;
  RestoreDownRect = d->RestoreDownRect;
  RestoreInActiveRect = d->RestoreInActiveRect;
  RestoreHint = d->RestoreHint;
  FTempHint = d->Hint;
}

bool TbsSkinAnimateObject::RestoreState() {
  switch (Command) {
    case cmMaximize: return Parent->WindowState() == wsMaximized;
    case cmMinimize: return Parent->WindowState() == wsMinimized;
    case cmRollUp: return Parent->RollUpState();
    default: return false;
  }
}

TRect TbsSkinAnimateObject::FrameRect(int N, const TRect& AActiveRect, const TRect& ASkinRect) const {
  const int w = GetRectWidth(ASkinRect), h = GetRectHeight(ASkinRect);
  return {AActiveRect.Left + (N - 1) * w, AActiveRect.Top, AActiveRect.Left + N * w, AActiveRect.Top + h};
}

void TbsSkinAnimateObject::Draw(TCanvas* Cnvs, bool) {
  if (!HaveSkin() || !ActivePicture) return;
  TRect skin = SkinRect, active = ActiveSkinRect, down = DownSkinRect, inactive = InActiveSkinRect;
  if (!IsNullRect(RestoreRect) && RestoreState()) {
    skin = RestoreRect;
    active = RestoreActiveRect;
    down = RestoreDownRect;
    inactive = RestoreInActiveRect;
  }
  TRect src;
  if (FMenuTracking) {
    if (!IsNullRect(down)) {
      src = down;
    } else {
      FFrame = CountFrames;
      src = FrameRect(FFrame, active, skin);
    }
  } else if (!Parent->GetFormActive() && !IsNullRect(inactive)) {
    src = inactive;
  } else if (FDown && FMouseIn && !IsNullRect(down)) {
    src = down;
  } else {
    src = FrameRect(FFrame, active, skin);
  }
  Cnvs->CopyRect(ObjectRect, ActivePicture->Canvas(), src);
}

void TbsSkinAnimateObject::SetFrame(int Value) {
  if (Increment && Value > CountFrames) Value = 1;
  if (!Increment && Value <= 0) Value = CountFrames;
  FFrame = Value;
  Parent->DrawSkinObject(this);
}

void TbsSkinAnimateObject::ChangeFrame() {
  if (FInc < TimerInterval) {
    FInc += 25;
    return;
  }
  if (Increment) {
    SetFrame(FFrame + 1);
    if (!Cycle && FFrame == CountFrames) Active = false;
  } else {
    SetFrame(FFrame - 1);
    if (FFrame == 1) Active = false;
  }
  FInc = 25;
}

void TbsSkinAnimateObject::Start() {
  FInc = 25;
  FFrame = 1;
  Active = true;
  Parent->AnimateTimer->SetEnabled(true);
}

void TbsSkinAnimateObject::Stop() {
  SetFrame(1);
  Active = false;
  FInc = 25;
}

void TbsSkinAnimateObject::ShowLayer() { ShowGlow(MenuItem != nullptr); }
void TbsSkinAnimateObject::HideLayer() { HideGlow(MenuItem != nullptr); }

void TbsSkinAnimateObject::MouseEnter() {
  if (Command != cmDefault) Hint = !RestoreHint.empty() && RestoreState() ? RestoreHint : FTempHint;
  FMouseIn = true;
  if (!FMenuTracking && ButtonStyle) {
    Active = true;
    Increment = true;
    if (FDown && !IsNullRect(DownSkinRect))
      Parent->DrawSkinObject(this);
    else
      Parent->AnimateTimer->SetEnabled(true);
  }
  Parent->DoMouseEnterEvent(IDName);
  ShowLayer();
}

void TbsSkinAnimateObject::MouseLeave() {
  if (!FMouseIn) return;
  FMouseIn = false;
  if (!FMenuTracking && ButtonStyle) {
    Active = true;
    Increment = false;
    if (FDown && !IsNullRect(DownSkinRect))
      Parent->DrawSkinObject(this);
    else
      Parent->AnimateTimer->SetEnabled(true);
  }
  Parent->DoMouseLeaveEvent(IDName);
  HideLayer();
}

void TbsSkinAnimateObject::MouseDown(int X, int Y, TMouseButton Button) {
  TbsActiveSkinObject::MouseDown(X, Y, Button);
  if (!IsNullRect(DownSkinRect) && Button == mbLeft) {
    FFrame = CountFrames;
    FDown = true;
    Parent->DrawSkinObject(this);
  }
  if (Command == cmSysMenu && FMouseIn && ButtonStyle && Button == mbLeft) DoCommand();
}

void TbsSkinAnimateObject::MouseUp(int X, int Y, TMouseButton Button) {
  TComponentRef<TbsSkinForm> parent(Parent);
  TbsActiveSkinObject::MouseUp(X, Y, Button);
  if (!parent || FMenuTracking) return;
  if (!IsNullRect(DownSkinRect) && Button == mbLeft) {
    FDown = false;
    Parent->DrawSkinObject(this);
    Parent->AnimateTimer->SetEnabled(true);
  }
  if (Command != cmSysMenu && FMouseIn && ButtonStyle && Button == mbLeft) DoCommand();
}

void TbsSkinAnimateObject::DblClick() {
  if (Command == cmSysMenu) Parent->Form()->Close();
}

void TbsSkinAnimateObject::DoCommand() {
  TbsSkinForm* p = Parent;
  if (Command == cmClose || Command == cmMaximize || Command == cmMinimize || Command == cmMinimizeToTray)
    p->UpdateActiveObject(-1, -1, false);
  switch (Command) {
    case cmClose: p->Form()->Close(); break;
    case cmMaximize: p->SetWindowState(p->WindowState() == wsMaximized ? wsNormal : wsMaximized); break;
    case cmMinimize:
      if (p->AlwaysMinimizeToTray)
        p->MinimizeToTray();
      else
        p->SetWindowState(p->WindowState() == wsMinimized ? wsNormal : wsMinimized);
      break;
    case cmSysMenu:
      MenuItem = p->GetSysMenuItems();
      TrackMenu();
      break;
    case cmDefault:
      if (MenuItem) TrackMenu();
      break;
    case cmRollUp: p->SetRollUpState(!p->RollUpState()); break;
    case cmMinimizeToTray: p->MinimizeToTray(); break;
  }
}

void TbsSkinAnimateObject::TrackMenu() {
  if (!MenuItem || MenuItem->Count() == 0) return;
  FMenuTracking = true;
  Parent->FLayerManager->Hide();
  Parent->FMenuLayerManager->Hide();
  if (FMouseIn) ShowLayer();
  Parent->PopupSkinMenu(ScreenObjectRect(), MenuItem, FPopupUp);
}

}  // namespace skin
