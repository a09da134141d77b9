// The form's layered border, alpha blending and drop shadow.
#include <utility>

#include "platform/win/Window.h"
#include "skin/core/bsUtils.h"
#include "skin/core/bsWindowManager.h"
#include "skin/forms/bsSkinForms.h"

using namespace pl;

namespace skin {

bool TbsSkinForm::CheckLayeredBorders() const {
  if (!FSD || FSD->Empty || !FSD->ShowLayeredBorders() || FSD->LayerFrame->PictureIndex == -1) return false;
  if (!WindowManagerBinding().UpdateLayeredWindow || !IsWindows2000OrLater()) return false;
  return FSkinnableForm && !AlwaysDisableLayeredFrames && !PreviewMode && FramePresent() &&
         FForm->FormStyle() != fsMDIChild;
}

bool TbsSkinForm::IsLayerFullBorder() const { return CheckLayeredBorders() && FSD->LayerFrame->FullBorder; }

bool TbsSkinForm::IsLayerFrameCollapsed() const {
  if (!IsLayerFullBorder()) return false;
  if (FRollUpState) return true;
  return FWindowState == wsMinimized && !MinimizeDefault && !(Application && Application->MainForm() == FForm);
}

void TbsSkinForm::SetAlphaBlend(bool Value) {
  if (Value == FAlphaBlend) return;
  FAlphaBlend = Value;
  if ((ComponentState() & (csLoading | csDesigning)) || FInDestroy || !IsWindows2000OrLater()) return;
  if (!FForm->HandleAllocated()) return;
  const HWND h = FForm->Handle();
  const LONG ex = GetWindowLong(h, GWL_EXSTYLE);
  if (FAlphaBlend) {
    if (!(ex & LONG(WS_EX_LAYERED))) SetWindowLong(h, GWL_EXSTYLE, ex | LONG(WS_EX_LAYERED));
    SetWindowAlpha(h, FAlphaBlendValue);
  } else {
    SetWindowLong(h, GWL_EXSTYLE, ex & ~LONG(WS_EX_LAYERED));
  }
  FBorderLayer->CheckFormAlpha(FAlphaBlend ? FAlphaBlendValue : 255, true);
}

void TbsSkinForm::SetAlphaBlendValue(int Value) {
  if (Value == FAlphaBlendValue) return;
  FAlphaBlendValue = Value;
  if (!FAlphaBlend || (ComponentState() & (csLoading | csDesigning)) || FInDestroy || !IsWindows2000OrLater()) return;
  if (!FForm->HandleAllocated()) return;
  SetWindowAlpha(FForm->Handle(), FAlphaBlendValue);
  FBorderLayer->CheckFormAlpha(FAlphaBlendValue, true);
}

void TbsSkinForm::EnableShadow(bool AShowShadow, bool AHideFormBefore) {
  if (!IsWindows2000OrLater() || AShowShadow == FHaveShadow) return;
  FHaveShadow = AShowShadow;
  const HWND h = FForm->Handle();
  const bool wasVisible = IsWindowVisible(h);
  if (AHideFormBefore && wasVisible) ShowWindow(h, SW_HIDE);
  const LONG_PTR style = GetClassLongPtr(h, GCL_STYLE);
  SetClassLongPtr(h, GCL_STYLE, AShowShadow ? style | LONG_PTR(CS_DROPSHADOW) : style & ~LONG_PTR(CS_DROPSHADOW));
  if (AHideFormBefore && wasVisible) ShowWindow(h, SW_SHOWNA);
}

void TbsSkinForm::ShowClientInActiveEffect() {
  HideClientInActiveEffect();
  FInActivePanel = TComponent::Create<TbsClientInActivePanel>(this);
  FClientInActiveDraw = true;
  FInActivePanel->ShowPanel(FForm, ClientInActiveEffectType);
  FClientInActiveDraw = false;
}

void TbsSkinForm::HideClientInActiveEffect() {
  if (!FInActivePanel) return;
  FInActivePanel->HidePanel();
  delete std::exchange(FInActivePanel, nullptr);
}

}  // namespace skin
