// Caption buttons: the pressable frame button with down and disabled looks and a linked menu, and
// the standard buttons (close, maximize, minimize, roll-up, tray, system menu) with their restore
// looks, layered-frame looks and the default look drawn without skin.

#include <algorithm>

#include "skin/core/bsGlyphs.h"
#include "skin/forms/bsSkinForms.h"
#include "skin/forms/impl/bsDefaultFace.h"

namespace skin {

using namespace pl;

// ---- Button ---------------------------------------------------------------------------------

TbsSkinButtonObject::TbsSkinButtonObject(TbsSkinForm* AParent, TbsDataSkinObject* AData)
    : TbsActiveSkinObject(AParent, AData) {
  if (auto* d = dynamic_cast<TbsDataSkinButton*>(AData); d && SD) {
    DownRect = d->DownRect;
    DisableSkinRect = d->DisableSkinRect;
  }
}

void TbsSkinButtonObject::SetDown(bool Value) {
  FDown = Value;
  if (EnableMorphing() && Active) SetMorphKf(1);
  Parent->DrawSkinObject(this);
  if (EnableMorphing() && !Value) ReDraw();
}

bool TbsSkinButtonObject::CanMorphing() {
  if (MenuItem && FDown) return false;
  return TbsActiveSkinObject::CanMorphing();
}

void TbsSkinButtonObject::Draw(TCanvas* Cnvs, bool UpDate) {
  if (!HaveSkin()) return;
  if (!Enabled && !IsNullRect(DisableSkinRect) && ActivePicture) {
    Cnvs->CopyRect(ObjectRect, ActivePicture->Canvas(), DisableSkinRect);
    return;
  }
  if (Enabled && FDown && FMouseIn && !IsNullRect(DownRect) && ActivePicture) {
    Cnvs->CopyRect(ObjectRect, ActivePicture->Canvas(), DownRect);
    return;
  }
  TbsActiveSkinObject::Draw(Cnvs, UpDate);
}

void TbsSkinButtonObject::ShowLayer() { ShowGlow(MenuItem != nullptr); }
void TbsSkinButtonObject::HideLayer() { HideGlow(MenuItem != nullptr); }

void TbsSkinButtonObject::MouseDown(int X, int Y, TMouseButton Button) {
  if (!Enabled) return;
  if (Button == mbLeft && !FDown) {
    SetDown(true);
    TrackMenu();
  }
  TbsActiveSkinObject::MouseDown(X, Y, Button);
}

void TbsSkinButtonObject::MouseUp(int X, int Y, TMouseButton Button) {
  if (!Enabled) return;
  if (Button == mbLeft && !MenuItem && FDown) SetDown(false);
  TbsActiveSkinObject::MouseUp(X, Y, Button);
}

void TbsSkinButtonObject::MouseEnter() {
  FMouseIn = Active = true;
  if (IsNullRect(DownRect) || !FDown) {
    if (!IsNullRect(ActiveSkinRect)) ReDraw();
    if (MenuItem) ShowLayer();
  } else {
    if (EnableMorphing()) SetMorphKf(1);
    Parent->DrawSkinObject(this);
  }
  Parent->DoMouseEnterEvent(IDName);
  if (!MenuItem) ShowLayer();
}

void TbsSkinButtonObject::MouseLeave() {
  FMouseIn = Active = false;
  if (!(MenuItem && FDown)) {
    if (MenuItem) HideLayer();
    Parent->DrawSkinObject(this);
    ReDraw();
  }
  Parent->DoMouseLeaveEvent(IDName);
  if (!MenuItem) HideLayer();
}

void TbsSkinButtonObject::TrackMenu() {
  if (!MenuItem || MenuItem->Count() == 0) return;
  Parent->FLayerManager->Hide();
  Parent->FMenuLayerManager->Hide();
  if (FMouseIn) ShowLayer();
  Parent->PopupSkinMenu(ScreenObjectRect(), MenuItem, FPopupUp);
}

// ---- Standard button ------------------------------------------------------------------------

TbsSkinStdButtonObject::TbsSkinStdButtonObject(TbsSkinForm* AParent, TbsDataSkinObject* AData)
    : TbsSkinButtonObject(AParent, AData) {
  auto* d = dynamic_cast<TbsDataSkinStdButton*>(AData);
  if (!d || !SD) return;
  Command = d->Command;
  RestoreRect = d->RestoreRect;
  RestoreActiveRect = d->RestoreActiveRect;
  RestoreDownRect = d->RestoreDownRect;
  RestoreInActiveRect = d->RestoreInActiveRect;
  RestoreHint = d->RestoreHint;
  FTempHint = d->Hint;
  AlphaMaskPictureIndex = d->AlphaMaskPictureIndex;
  AlphaMaskActivePictureIndex = d->AlphaMaskActivePictureIndex;
  AlphaMaskInActivePictureIndex = d->AlphaMaskInActivePictureIndex;
  FAlphaNormalImage = d->FAlphaNormalImage.get();
  FAlphaActiveImage = d->FAlphaActiveImage.get();
  FAlphaDownImage = d->FAlphaDownImage.get();
  FAlphaInActiveImage = d->FAlphaInActiveImage.get();
  FAlphaRestoreNormalImage = d->FAlphaRestoreNormalImage.get();
  FAlphaRestoreActiveImage = d->FAlphaRestoreActiveImage.get();
  FAlphaRestoreDownImage = d->FAlphaRestoreDownImage.get();
  FAlphaInActiveRestoreImage = d->FAlphaInActiveRestoreImage.get();
  FSkinSupport = true;
}

bool TbsSkinStdButtonObject::RestoreState() {
  switch (Command) {
    case cmMaximize: return Parent->WindowState() == wsMaximized;
    case cmMinimize: return Parent->WindowState() == wsMinimized && Application->MainForm() != Parent->Form();
    case cmRollUp: return Parent->RollUpState();
    default: return false;
  }
}

bool TbsSkinStdButtonObject::IsIconButton() {
  return Command == cmSysMenu && Parent->ShowIcon() && SkinRectInAPicture;
}

bool TbsSkinStdButtonObject::PointInMask(int X, int Y) {
  if (IsIconButton() && FSkinSupport) return true;
  return TbsActiveSkinObject::PointInMask(X, Y);
}

void TbsSkinStdButtonObject::ShowLayer() {
  if (!IsIconButton()) TbsSkinButtonObject::ShowLayer();
}
void TbsSkinStdButtonObject::HideLayer() {
  if (!IsIconButton()) TbsSkinButtonObject::HideLayer();
}
bool TbsSkinStdButtonObject::CanMorphing() { return !IsIconButton() && TbsSkinButtonObject::CanMorphing(); }

void TbsSkinStdButtonObject::Draw(TCanvas* Cnvs, bool UpDate) {
  if (!FSkinSupport) {
    DefaultDraw(Cnvs);
    return;
  }
  if (!HaveSkin()) return;
  // The application menu's caption covers the buttons left of its end.
  if (Parent->CanDrawAppMenuCaption() && ObjectRect.Left < Parent->GetAppMenuCaptionOffset()) return;
  if (IsIconButton()) {
    Parent->DrawFormIcon(Cnvs, ObjectRect.Left, ObjectRect.Top);
    FMorphKf = 0;
    return;
  }
  const bool restore = RestoreState();
  if (!Enabled || (!Parent->GetFormActive() && !IsNullRect(InActiveSkinRect) && !restore)) {
    TbsSkinButtonObject::Draw(Cnvs, UpDate);
    return;
  }
  if (!restore || IsNullRect(RestoreRect)) {
    if (FDown && !IsNullRect(DownRect) && Command == cmSysMenu && ActivePicture)
      Cnvs->CopyRect(ObjectRect, ActivePicture->Canvas(), DownRect);
    else
      TbsSkinButtonObject::Draw(Cnvs, UpDate);
    return;
  }
  if (!ActivePicture) return;
  if (!Parent->GetFormActive() && !IsNullRect(RestoreInActiveRect)) {
    Cnvs->CopyRect(ObjectRect, ActivePicture->Canvas(), RestoreInActiveRect);
  } else if (FDown && FMouseIn && !IsNullRect(RestoreDownRect)) {
    Cnvs->CopyRect(ObjectRect, ActivePicture->Canvas(), RestoreDownRect);
  } else if (EnableMorphing() && ((Active && FMorphKf != 1) || (!Active && FMorphKf != 0))) {
    DrawMorph(Cnvs, ActivePicture, RestoreRect, ActivePicture, RestoreActiveRect);
  } else if (Active && !IsNullRect(RestoreActiveRect)) {
    Cnvs->CopyRect(ObjectRect, ActivePicture->Canvas(), RestoreActiveRect);
  } else {
    Cnvs->CopyRect(ObjectRect, ActivePicture->Canvas(), RestoreRect);
  }
}

void TbsSkinStdButtonObject::DrawAlpha(TCanvas* Cnvs, TbsBitmap* ABitMap) {
  if (!ABitMap) return;
  if (Command == cmSysMenu && Parent->ShowIcon()) {
    Parent->DrawFormIcon(Cnvs, ObjectRect.Left, ObjectRect.Top);
    return;
  }
  const bool restore = RestoreState();
  TbsBitmap* image = nullptr;
  if (Parent->GetFormActive() || IsNullRect(InActiveSkinRect)) {
    if (FDown && !IsNullRect(DownRect) && (FMouseIn || Command == cmSysMenu))
      image = restore && FAlphaRestoreDownImage ? FAlphaRestoreDownImage : FAlphaDownImage;
    else if (FMouseIn && !IsNullRect(ActiveSkinRect))
      image = restore && FAlphaRestoreActiveImage ? FAlphaRestoreActiveImage : FAlphaActiveImage;
    else
      image = restore && FAlphaRestoreNormalImage ? FAlphaRestoreNormalImage : FAlphaNormalImage;
  } else {
    image = restore && FAlphaInActiveRestoreImage ? FAlphaInActiveRestoreImage : FAlphaInActiveImage;
  }
  if (!image || image->Empty() || !IsMsImg32Loaded()) return;
  image->SetAlphaBlend(true);
  image->Draw(ABitMap, ObjectRect, TRect{0, 0, image->Width(), image->Height()});
}

void TbsSkinStdButtonObject::DefaultDraw(TCanvas* Cnvs) {
  if (Command == cmSysMenu && Parent->ShowIcon()) {
    Parent->DrawFormIcon(Cnvs, ObjectRect.Left, ObjectRect.Top);
    return;
  }
  const int w = ObjectRect.Width(), h = ObjectRect.Height();
  if (w <= 0 || h <= 0) return;
  TBitmap b;
  b.SetSize(w, h);
  TCanvas* c = b.Canvas();
  DrawDefaultFace(c, {0, 0, w, h},
                  !FMouseIn ? TbsDefaultFace::Plain : FDown ? TbsDefaultFace::Down : TbsDefaultFace::Hot);
  const int x = w / 2 - 5, y = h / 2 - 4;
  const TColor color = Enabled ? clBtnText : clBtnShadow;
  switch (Command) {
    case cmClose: DrawCloseGlyph(c, x, y, color); break;
    case cmMaximize:
      if (Parent->WindowState() == wsMaximized)
        DrawRestoreGlyph(c, x, y, color);
      else
        DrawMaximizeGlyph(c, x, y, color);
      break;
    case cmMinimize:
      if (Parent->WindowState() == wsMinimized)
        DrawRestoreGlyph(c, x, y, color);
      else
        DrawMinimizeGlyph(c, x, y, color);
      break;
    case cmSysMenu: DrawSysMenuGlyph(c, x, y, color); break;
    case cmRollUp:
      if (Parent->RollUpState())
        DrawRollDownGlyph(c, x, y, color);
      else
        DrawRollUpGlyph(c, x, y, color);
      break;
    case cmMinimizeToTray: DrawTrayGlyph(c, x, y, color); break;
    default: break;
  }
  Cnvs->Draw(ObjectRect.Left, ObjectRect.Top, &b);
}

void TbsSkinStdButtonObject::MouseEnter() {
  if (Command != cmDefault) {
    const bool on = (Command == cmMinimize && Parent->WindowState() == wsMinimized) || RestoreState();
    Hint = !RestoreHint.empty() && on ? RestoreHint : FTempHint;
  }
  if (!IsIconButton()) TbsSkinButtonObject::MouseEnter();
}

void TbsSkinStdButtonObject::MouseLeave() {
  if (!IsIconButton()) TbsSkinButtonObject::MouseLeave();
}

void TbsSkinStdButtonObject::MouseDown(int, int, TMouseButton Button) {
  if (!Enabled || Button != mbLeft || FDown) return;
  if (!IsIconButton()) SetDown(true);
  if (Command == cmSysMenu) {
    MenuItem = Parent->GetSysMenuItems();
    TrackMenu();
  }
}

void TbsSkinStdButtonObject::MouseUp(int X, int Y, TMouseButton Button) {
  TComponentRef<TbsSkinForm> parent(Parent);
  if (Command == cmClose) {
    TbsSkinButtonObject::MouseUp(X, Y, Button);
    if (parent && Active && Button == mbLeft) DoCommand();
    return;
  }
  if (Active && Button == mbLeft) DoCommand();
  // A command may have rebuilt the frame objects or freed the form.
  if (!parent) return;
  for (auto& o : parent->ObjectList)
    if (o.get() == this) {
      if (!IsIconButton()) TbsSkinButtonObject::MouseUp(X, Y, Button);
      break;
    }
}

void TbsSkinStdButtonObject::DblClick() {
  if (Command == cmSysMenu) DoClose();
}

void TbsSkinStdButtonObject::DoCommand() {
  TbsSkinForm* p = Parent;
  if (Command == cmClose || Command == cmMaximize || Command == cmMinimize || Command == cmMinimizeToTray)
    p->UpdateActiveObject(-1, -1, false);
  switch (Command) {
    case cmClose: DoClose(); break;
    case cmMaximize: DoMax(); break;
    case cmMinimize:
      if (p->AlwaysMinimizeToTray)
        p->MinimizeToTray();
      else
        DoMin();
      break;
    case cmRollUp: DoRollUp(); break;
    case cmMinimizeToTray: DoMinimizeToTray(); break;
    default: break;
  }
}

void TbsSkinStdButtonObject::DoClose() { Parent->Form()->Close(); }

void TbsSkinStdButtonObject::DoMax() {
  HideLayer();
  Parent->SetWindowState(Parent->WindowState() == wsMaximized ? wsNormal : wsMaximized);
}

void TbsSkinStdButtonObject::DoMin() {
  HideLayer();
  Parent->SetWindowState(Parent->WindowState() == wsMinimized ? wsNormal : wsMinimized);
}

void TbsSkinStdButtonObject::DoRollUp() { Parent->SetRollUpState(!Parent->RollUpState()); }

void TbsSkinStdButtonObject::DoMinimizeToTray() { Parent->MinimizeToTray(); }

}  // namespace skin
