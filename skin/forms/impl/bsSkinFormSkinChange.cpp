// Skin change propagation: the component's handling of a skin change (before, change, after),
// applying the skin to the form, the skinnable switch and the walks over the form's controls.

#include <algorithm>

#include "platform/win/Window.h"
#include "skin/controls/bsSkinCtrlBase.h"
#include "skin/core/bsSkinRef.h"
#include "skin/forms/bsSkinForms.h"

namespace skin {

using namespace pl;

namespace {

template <class F>
void WalkControls(TControl* AControl, const F& Step) {
  if (!AControl) return;
  Step(AControl);
  auto* w = dynamic_cast<TWinControl*>(AControl);
  if (!w) return;
  for (int i = 0; i < w->ControlCount(); ++i) {
    TControl* c = w->Controls(i);
    if (dynamic_cast<TWinControl*>(c))
      WalkControls(c, Step);
    else
      Step(c);
  }
}

}  // namespace

void TbsSkinForm::BeforeChangeControlsSkinData(TbsSkinData* ASkinData, TControl* AControl) {
  WalkControls(AControl, [ASkinData](TControl* C) {
    auto* sc = dynamic_cast<TbsSkinControl*>(C);
    if (sc && (!ASkinData || sc->SkinData() == ASkinData)) sc->BeforeChangeSkinData();
  });
}

void TbsSkinForm::ChangeControlsSkinData(TbsSkinData* ASkinData, TControl* AControl) {
  // Every skinned control is reached through its skin link.
  WalkControls(AControl, [ASkinData](TControl* C) {
    auto* linked = dynamic_cast<IbsSkinLinked*>(C);
    if (linked && (!ASkinData || linked->SkinData() == ASkinData)) linked->ChangeSkinData();
  });
}

void TbsSkinForm::BroadcastCheckParentBackground() {
  for (int i = 0; i < FForm->ControlCount(); ++i)
    if (auto* w = dynamic_cast<TWinControl*>(FForm->Controls(i)); w && w->HandleAllocated())
      SendMessage(w->Handle(), WM_BSCHECKPARENTBG, 0, 0);
}

void TbsSkinForm::SetFormBorderStyle(TFormBorderStyle BS) {
  FForm->SetBorderStyle(BS);
  ChangeControlsSkinData(nullptr, FForm);
}

void TbsSkinForm::SetFormStyle(TFormStyle FS) {
  if (FS != fsNormal && FS != fsStayOnTop) return;
  FForm->SetFormStyle(FS);
  ChangeControlsSkinData(nullptr, FForm);
}

// ---- The three messages ---------------------------------------------------------------------

void TbsSkinForm::SaveOldFormBounds() {
  // Without a layered border the plain bounds are kept (a full layered border saves its outer
  // bounds, FOldFullBorder 1).
  FOldFormBounds = FForm->BoundsRect();
  FOldFullBorder = 0;
}

void TbsSkinForm::RestoreOldFormBounds() {
  if (FOldFullBorder == 1) {
    const int h = FRollUpState ? GetMinHeight() : FOldFormBounds.Height();
    FForm->SetBounds(FOldFormBounds.Left, FOldFormBounds.Top, FOldFormBounds.Width(), h);
  }
  FOldFullBorder = -1;
}

void TbsSkinForm::DoBeforeChangeSkinData(TbsSkinData* ASkinData) {
  SaveOldFormBounds();
  FStopPainting = true;
  FSkinSupport = false;
  for (auto* t : {MouseTimer.get(), MorphTimer.get(), AnimateTimer.get()}) t->SetEnabled(false);
  ClearObjects();
  BeforeChangeControlsSkinData(ASkinData, FForm);
  if (OnBeforeChangeSkinData) OnBeforeChangeSkinData(this);
}

// ---- Applying the skin to the form ------------------------------------------------------------

void TbsSkinForm::ChangeSkinData() {
  FFrameRegions.clear();
  ActiveObject = OldActiveObject = MouseCaptureObject = -1;
  FSkinSupport = FSkinnableForm && SkinSupported();
  MouseTimer->SetEnabled(false);
  FLayerManager->Hide();
  FMenuLayerManager->Hide();
  FBorderLayer->Hide();
  if (FSkinnableForm) {
    if (FSkinSupport)
      CreateSkinObjects();
    else
      CreateDefaultObjects();
    CheckObjects();
    FForm->SetBorderIcons(TBorderIcons{});
    if (FSkinSupport && !PreviewMode) FBorderLayer->InitFrame(FSD, FForm);
  } else {
    ClearObjects();
    TBorderIcons icons;
    if (!FHideCaptionButtons) icons.Include(pl::biSystemMenu);
    if (FBorderIcons.Contains(biMinimize)) icons.Include(pl::biMinimize);
    if (FBorderIcons.Contains(biMaximize)) icons.Include(pl::biMaximize);
    FForm->SetBorderIcons(icons);
  }
  if ((ComponentState() & csLoading) || !FForm->HandleAllocated()) {
    if (IsMDIForm()) MDISkinChanged();
    return;
  }

  FInChangeSkinData = true;
  if (FSkinnableForm) {
    const int minW = GetMinWidth(), minH = GetMinHeight();
    const bool narrow = FForm->Width() < minW, low = FForm->Height() < minH;
    if (narrow && low)
      FForm->SetBounds(FForm->Left(), FForm->Top(), minW, minH);
    else if (low)
      FForm->SetHeight(minH);
    else if (narrow)
      FForm->SetWidth(minW);
    if ((FRollUpState || FWindowState == wsMinimized) && FForm->Height() != GetMinHeight())
      FForm->SetHeight(GetMinHeight());
    if (FWindowState == wsMinimized && FForm->Width() != GetMinWidth()) FForm->SetWidth(GetMinWidth());
  }
  FFormWidth = FForm->Width();
  FFormHeight = FForm->Height();
  if (FSkinSupport)
    UpdateFrame(true);
  else
    SetFormRegion(false);
  RefreshFormSize();
  UpDateFormNC();
  FForm->Invalidate();
  if (IsMDIForm()) MDISkinChanged();
  ChangeFormActive(true);
  if (FSkinnableForm) MouseTimer->SetEnabled(true);
  if (CheckLayeredBorders() && IsWindowVisible(FForm->Handle())) {
    FBorderLayer->SetActive(GetFormActive(), false);
    FBorderLayer->ShowWithForm();
    FBorderLayer->SetBoundsWithForm();
  }
  if (OnChangeSkinData) OnChangeSkinData(this);
  FInChangeSkinData = false;
  RestoreOldFormBounds();
  if (!FRollUpState) {
    if (ClientWidth > 0) FForm->SetClientWidth(ClientWidth);
    if (ClientHeight > 0) FForm->SetClientHeight(ClientHeight);
  }
}

void TbsSkinForm::SetSkinnableForm(bool Value) {
  FFormActive = GetFormActive();
  if (ComponentState() & csDesigning) return;
  // A maximized form is restored first and maximized again at the end, in its new frame.
  const bool wasMaximized = FSkinnableForm ? FWindowState == wsMaximized : FForm->WindowState() == wsMaximized;
  const bool visible = FForm->Visible();
  if (wasMaximized) {
    if (visible) FForm->Hide();
    if (FSkinnableForm)
      ChangeWindowState(wsNormal);
    else
      FForm->SetWindowState(wsNormal);
  }
  FSkinnableForm = Value;
  if (FForm->HandleAllocated()) {
    if (!FSkinnableForm) SetFormRegion(false);
    // The frame changes its size: the client area is computed again.
    SetWindowPos(FForm->Handle(), HWND(), 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  }
  ChangeSkinData();
  ChangeControlsSkinData(nullptr, FForm);
  if (wasMaximized) {
    if (FSkinnableForm)
      SetWindowState(wsMaximized);
    else
      FForm->SetWindowState(wsMaximized);
    if (visible) FForm->Show();
  }
}

}  // namespace skin
