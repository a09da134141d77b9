#include "skin/controls/bsButtonModel.h"

#include "skin/controls/bsButtonControl.h"

#include "platform/win/Messages.h"
#include "skin/core/bsEffects.h"
#include "skin/core/bsSkinButtonElements.h"
#include "skin/core/bsSkinControlBase.h"
#include "skin/core/bsSkinData.h"
#include "skin/core/bsUtils.h"

namespace skin {

using namespace pl;

// ---- Looks ----------------------------------------------------------------------------------

void TbsButtonLooks::CopyLooks(const TbsDataSkinButtonControl& E, const TRect& ASkinRect) {
  FontName = E.FontName;
  FontColor = E.FontColor;
  ActiveFontColor = E.ActiveFontColor;
  DownFontColor = E.DownFontColor;
  DisabledFontColor = E.DisabledFontColor;
  FontStyle = E.FontStyle;
  FontHeight = E.FontHeight;
  ActiveSkinRect = E.ActiveSkinRect;
  DownSkinRect = E.DownSkinRect;
  DisabledSkinRect = E.DisabledSkinRect;
  FocusedSkinRect = E.FocusedSkinRect;
  Morphing = E.Morphing;
  MorphKind = E.MorphKind;
  AnimateSkinRect = E.AnimateSkinRect;
  FrameCount = E.FrameCount;
  AnimateInterval = E.AnimateInterval;
  ShowFocus = E.ShowFocus;
  if (IsNullRect(ActiveSkinRect)) ActiveSkinRect = ASkinRect;
  if (IsNullRect(DownSkinRect)) DownSkinRect = ActiveSkinRect;
  if (DisabledFontColor == FontColor) DisabledFontColor = clGray;
}

void TbsButtonLooks::CopyMenuMarker(const TbsDataSkinButtonControl& E) {
  MenuMarkerFlatRect = E.MenuMarkerFlatRect;
  MenuMarkerRect = E.MenuMarkerRect;
  MenuMarkerActiveRect = IsNullRect(E.MenuMarkerActiveRect) ? MenuMarkerRect : E.MenuMarkerActiveRect;
  MenuMarkerDownRect = IsNullRect(E.MenuMarkerDownRect) ? MenuMarkerActiveRect : E.MenuMarkerDownRect;
  MenuMarkerTransparentColor = E.MenuMarkerTransparentColor;
}

// ---- Content --------------------------------------------------------------------------------

TbsButtonContent::TbsButtonContent() : FGlyph(std::make_unique<TBitmap>()) {}

TbsButtonContent::~TbsButtonContent() = default;

void TbsButtonContent::ContentNotification(TComponent* AComponent, TOperation Operation) {
  if (Operation == opRemove && AComponent == FImageList) FImageList = nullptr;
}

void TbsButtonContent::SetGlyph(TBitmap* Value) {
  FGlyph->Assign(Value);
  ContentChanged();
}

void TbsButtonContent::SetNumGlyphs(TbsNumGlyphs Value) {
  FNumGlyphs = Value < 1 ? 1 : Value > 4 ? 4 : Value;
  ContentChanged();
}

void TbsButtonContent::SetImageList(TCustomImageList* Value) {
  if (FImageList == Value) return;
  if (FImageList) FImageList->RemoveFreeNotification(ContentOwner());
  FImageList = Value;
  if (FImageList) FImageList->FreeNotification(ContentOwner());
  ContentChanged();
}

void TbsButtonContent::SetImageIndex(int Value) {
  if (FImageIndex == Value) return;
  FImageIndex = Value;
  ContentChanged();
}

void TbsButtonContent::SetMargin(int Value) {
  if (Value < -1 || FMargin == Value) return;
  FMargin = Value;
  ContentChanged();
}

void TbsButtonContent::SetSpacing(int Value) {
  if (FSpacing == Value) return;
  FSpacing = Value;
  ContentChanged();
}

void TbsButtonContent::SetLayout(TbsButtonLayout Value) {
  if (FLayout == Value) return;
  FLayout = Value;
  ContentChanged();
}

int TbsButtonContent::GlyphCell(bool ADown, bool AMouseIn, bool AEnabled) const {
  if (ADown && AMouseIn && FNumGlyphs > 2) return 3;
  if (AMouseIn && FNumGlyphs > 3) return 4;
  if (!AEnabled && FNumGlyphs > 1) return 2;
  return 1;
}

// ---- Model ----------------------------------------------------------------------------------

bool SkinEffectsEnabled(const TbsSkinData* ASkinData) {
  return ASkinData && !ASkinData->Empty && ASkinData->FEnableSkinEffects;
}

const TbsDataSkinButtonControl* TbsButtonModel::ButtonElement(const TbsSkinData* ASkinData, int AIndex) {
  if (!ASkinData || AIndex == -1) return nullptr;
  return dynamic_cast<const TbsDataSkinButtonControl*>(ASkinData->CtrlList[AIndex].get());
}

bool TbsButtonModel::RunOnPaint(TCanvas* C, const TRect& R, bool ADown, bool AMouseIn) {
  bool drawDefault = true;
  if (!OnPaint) return true;
  TComponentRef<TControl> self(ButtonControl());
  OnPaint(ButtonControl(), C, R, ADown, AMouseIn, drawDefault);
  return self && drawDefault;
}

// ---- State ----------------------------------------------------------------------------------

TbsButtonState::TbsButtonState(TbsButtonHost& AHost, const TbsButtonLooks& ALooks) : FHost(AHost), FLooks(ALooks) {}

TbsButtonState::~TbsButtonState() {
  StopRepeat();
  StopAnimate();
  StopMorph();
}

bool TbsButtonState::CanMorph() const { return FHost.SkinEffectsOn() && FLooks.Morphing; }

bool TbsButtonState::CanFrameAnimate() const {
  return FHost.SkinEffectsOn() && !IsNullRect(FLooks.AnimateSkinRect) && FLooks.FrameCount > 0;
}

bool TbsButtonState::AnimationRunning() const {
  return FHost.SkinEffectsOn() && FAnimateTimer && CurrentFrame > 0 && CurrentFrame <= FLooks.FrameCount;
}

void TbsButtonState::ShowAnimationFrame(TRect& AActive, TRect& ASkinRect) const {
  if (!AnimationRunning()) return;
  const TRect frame = GetAnimationFrame(FLooks.AnimateSkinRect, ASkinRect, FLooks.FrameCount, CurrentFrame);
  if (AnimateInc)
    AActive = frame;
  else
    ASkinRect = frame;
}

void TbsButtonState::SetDown(bool Value) {
  Down = Value;
  if (CanMorph()) {
    MorphStep = 5;
    if (Value)
      StopMorph();
    else
      StartMorph();
  }
  FHost.DownChanged();
  FHost.ButtonControl()->Repaint();
  TWinControl* p = FHost.ButtonControl()->Parent();
  if (GroupIndex <= 0 || !Value || AllowAllUp || !p) return;
  for (int i = 0; i < p->ControlCount(); ++i) {
    TControl* c = p->Controls(i);
    TbsButtonState* other = c == FHost.ButtonControl() ? nullptr : FHost.GroupPeer(c);
    if (other && other->GroupIndex == GroupIndex && other->Down) other->SetDown(false);
  }
}

void TbsButtonState::Hover(bool AEnter, bool AEligible, bool AAnimate) {
  if (AEligible) {
    if (AEnter && Down) {
      if (CanMorph()) MorphStep = 5;
      FHost.ButtonControl()->Repaint();
    } else {
      if (AAnimate && CanFrameAnimate()) StartAnimate(AEnter);
      FHost.FadeOrRepaint();
    }
  }
  if (!Down || !RepeatMode || GroupIndex != 0) return;
  if (AEnter)
    StartRepeat();
  else
    StopRepeat();
}

void TbsButtonState::EnabledChanged() {
  if (CanMorph()) {
    StopMorph();
    MorphStep = 0;
  }
  MouseIn = false;
  FHost.ButtonControl()->Repaint();
}

bool TbsButtonState::PressForMenu(bool ATrack) {
  MenuTracked = ATrack;
  MouseIn = true;
  if (ATrack && !Down) SetDown(true);
  return ATrack;
}

// ---- The left button ------------------------------------------------------------------------

void TbsButtonState::Press() {
  TComponentRef<TControl> self(FHost.ButtonControl());
  if (CanFrameAnimate()) StopAnimate();
  MouseDown = true;
  if (!Down) {
    MouseIn = true;
    SetDown(true);
    if (CheckedMode) {
      FStopMouseUp = true;
      FHost.ButtonClick();
    } else if (RepeatMode && GroupIndex == 0) {
      StartRepeat();
    } else if (GroupIndex != 0) {
      FHost.ButtonClick();
    }
    if (self) FAllowAllUpCheck = false;
  } else if (GroupIndex != 0) {
    FAllowAllUpCheck = true;
  }
}

void TbsButtonState::Track(int X, int Y) {
  if (!Down || !MouseDown) return;
  TControl* c = FHost.ButtonControl();
  const bool inside = PtInRectInclusive({0, 0, c->Width(), c->Height()}, {X, Y});
  if (!inside && MouseIn)
    c->Perform(CM_MOUSELEAVE, 0, 0);
  else if (inside && !MouseIn)
    c->Perform(CM_MOUSEENTER, 0, 0);
}

void TbsButtonState::Release() {
  MouseDown = false;
  if (CheckedMode) {
    if (FStopMouseUp) {
      FStopMouseUp = false;
    } else {
      SetDown(false);
      FHost.ButtonClick();
    }
  } else if (GroupIndex == 0) {
    if (MouseIn) {
      const bool wasDown = Down;
      SetDown(false);
      StopRepeat();
      if (wasDown) FHost.ButtonClick();
    } else {
      Down = false;
      StopRepeat();
    }
  } else if (Down && AllowAllUp && FAllowAllUpCheck && MouseIn) {
    SetDown(false);
    FHost.ButtonClick();
  }
}

// ---- Hot fade -------------------------------------------------------------------------------

void TbsButtonState::StartMorph() {
  if (!FMorphTimer) FMorphTimer = FTimers.New(20, [this] { MorphTick(); });
}

void TbsButtonState::StopMorph() { FTimers.Free(FMorphTimer); }

void TbsButtonState::MorphTick() {
  const bool hot = FHost.FadesToHot();
  if (!CanMorph()) {
    MorphStep = hot ? 5 : 0;
    StopMorph();
    return;
  }
  if (!StepHotFade(MorphStep, hot)) StopMorph();
  FHost.ButtonControl()->Repaint();
}

// ---- Frame animation ------------------------------------------------------------------------

void TbsButtonState::StartAnimate(bool Forward) {
  StopAnimate();
  AnimateInc = Forward;
  CurrentFrame = Forward ? 1 : FLooks.FrameCount;
  FAnimateTimer = FTimers.New(static_cast<unsigned>(FLooks.AnimateInterval), [this] { AnimateTick(); });
}

void TbsButtonState::StopAnimate() {
  CurrentFrame = 0;
  FTimers.Free(FAnimateTimer);
}

void TbsButtonState::AnimateTick() {
  if (AnimateInc) {
    if (CurrentFrame <= FLooks.FrameCount) {
      ++CurrentFrame;
      FHost.ButtonControl()->Repaint();
    }
    if (CurrentFrame > FLooks.FrameCount) StopAnimate();
  } else {
    if (CurrentFrame > 0) {
      --CurrentFrame;
      FHost.ButtonControl()->Repaint();
    }
    if (CurrentFrame <= 0) StopAnimate();
  }
}

// ---- Auto-repeat ----------------------------------------------------------------------------

void TbsButtonState::StartRepeat() {
  FTimers.Free(FRepeatTimer);
  FRepeatStarted = false;
  FRepeatTimer = FTimers.New(500, [this] { RepeatTick(); });
}

void TbsButtonState::StopRepeat() { FTimers.Free(FRepeatTimer); }

void TbsButtonState::RepeatTick() {
  if (!FRepeatStarted) {
    FRepeatStarted = true;
    FRepeatTimer->SetInterval(static_cast<unsigned>(RepeatInterval < 1 ? 1 : RepeatInterval));
  }
  FHost.ButtonClick();
}

}  // namespace skin
