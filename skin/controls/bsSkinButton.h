#pragma once
// TbsSkinButton: the skinned push button. It draws one of five looks (normal, hot, focused,
// down, disabled) from its skin element ("button"), or the default look without one, with a
// caption and a glyph strip or an image-list image. It acts as a dialog button (Default,
// Cancel, ModalResult), as a toggle in a group (GroupIndex, Down, AllowAllUp, CheckedMode) and
// as an auto-repeat button (RepeatMode), and has three effects: the hot fade between the normal
// and the hot look (5 steps of 20 ms), the frame animation of the element's animation strip and
// the glow frame in a layered window around it.
//
// Ownership: the button owns its glyph, its layer manager and its three timers (each exists
// only while its effect runs); SkinData, ImageList and Action are not owned (their destruction
// clears the references). Threads: UI thread only; OnClick, OnPaint and every timer run on it.
// OnClick may free the button's form only through Release.

#include <functional>
#include <memory>

#include "platform/controls/ActnList.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "skin/controls/bsSkinCtrlBase.h"
#include "skin/controls/bsSkinButtonFont.h"
#include "skin/controls/bsTickTimers.h"
#include "skin/core/bsSkinKeywords.h"
#include "skin/core/bsTextDraw.h"

namespace skin {

class TbsLayerManager;

// Drawing hook of one look: DrawDefault false leaves the content undrawn.
using TbsButtonPaintEvent = std::function<void(pl::TObject* Sender, pl::TCanvas* Cnvs, pl::TRect R,
                                               bool ADown, bool AMouseIn, bool& DrawDefault)>;

class TbsSkinButton : public TbsSkinCustomControl, public TbsSkinButtonFont {
 public:
  PL_CLASS(TbsSkinButton, TbsSkinCustomControl)
  explicit TbsSkinButton(pl::TComponent* AOwner);
  ~TbsSkinButton() override;

  // ---- Properties -------------------------------------------------------------------------
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);
  bool CheckedMode() const { return FCheckedMode; }
  // On: each click toggles Down (GroupIndex -1); off: GroupIndex back to 0.
  void SetCheckedMode(bool Value);
  pl::TCustomImageList* ImageList() const { return FImageList; }
  void SetImageList(pl::TCustomImageList* Value);
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int Value);
  bool AlwaysShowLayeredFrame() const { return FAlwaysShowGlowFrame; }
  void SetAlwaysShowLayeredFrame(bool Value) { FAlwaysShowGlowFrame = Value; }
  bool UseSkinSize() const { return FUseSkinSize; }
  void SetUseSkinSize(bool Value) { FUseSkinSize = Value; }
  bool UseSkinFontColor() const { return FUseSkinFontColor; }
  void SetUseSkinFontColor(bool Value) { FUseSkinFontColor = Value; }
  bool RepeatMode() const { return FRepeatMode; }
  void SetRepeatMode(bool Value) { FRepeatMode = Value; }
  int RepeatInterval() const { return FRepeatInterval; }
  void SetRepeatInterval(int Value) { FRepeatInterval = Value; }
  bool AllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool Value) { FAllowAllUp = Value; }
  bool CanFocused() const { return FCanFocused; }
  // Also sets TabStop.
  void SetCanFocused(bool Value);
  bool Down() const { return FDown; }
  // Repaints; a grouped button going down raises the other down buttons of its group.
  void SetDown(bool Value);
  int GroupIndex() const { return FGroupIndex; }
  // A non-zero group switches CanFocused off.
  void SetGroupIndex(int Value);
  pl::TBitmap* Glyph() { return FGlyph.get(); }
  void SetGlyph(pl::TBitmap* Value);
  TbsNumGlyphs NumGlyphs() const { return FNumGlyphs; }
  void SetNumGlyphs(TbsNumGlyphs Value);
  int Margin() const { return FMargin; }
  // Values below -1 are ignored.
  void SetMargin(int Value);
  int Spacing() const { return FSpacing; }
  void SetSpacing(int Value);
  TbsButtonLayout Layout() const { return FLayout; }
  void SetLayout(TbsButtonLayout Value);
  bool Default() const { return FDefault; }
  void SetDefault(bool Value);
  bool Cancel() const { return FCancel; }
  void SetCancel(bool Value) { FCancel = Value; }
  pl::TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(pl::TModalResult Value) { FModalResult = Value; }
  pl::TBasicAction* Action() const { return FAction; }
  // A linked action runs on click when no OnClick is set; a TCustomAction with an image of its
  // list's images gives the button that image while it has no glyph.
  void SetAction(pl::TBasicAction* Value);
  // Forces the down look (the ribbon's application button).
  bool FDownState = false;

  TbsButtonPaintEvent OnPaint;

  // ---- Operations -------------------------------------------------------------------------
  // The click: the form's ModalResult (CanFocused buttons), then OnClick or the action.
  virtual void ButtonClick();
  // Back to the normal look: not hot, not down, no fade, no animation.
  void RefreshButton();
  void ShowLayer();
  void HideLayer();

  void GetSkinData() override;
  void ChangeSkinData() override;
  void BeforeChangeSkinData() override;
  void CheckParentBackground() override;

  // ---- State (read by tests and descendants) ------------------------------------------------
  // The fade between the normal (0) and the hot (1) look, in steps of 0.2.
  double MorphKf() const { return FMorphStep / 5.0; }
  bool MouseIn() const { return FMouseIn; }
  // Enter activates this button.
  bool IsActive() const { return FActive; }
  bool MorphTimerRunning() const { return static_cast<bool>(MorphTimer); }
  bool AnimateTimerRunning() const { return static_cast<bool>(AnimateTimer); }
  bool RepeatTimerRunning() const { return static_cast<bool>(RepeatTimer); }
  TbsLayerManager* LayerManager() const { return FLayerManager.get(); }
  // Effects allowed by the skin data; the fade allowed by the element too.
  bool CanAnimate() const;
  bool CanMorphing() const;

  // Copied from the element.
  pl::TRect ActiveSkinRect, DownSkinRect, DisabledSkinRect, FocusedSkinRect, AnimateSkinRect;
  int FrameCount = 0, AnimateInterval = 25;
  bool Morphing = false;
  TbsMorphKind MorphKind = mkDefault;
  bool ShowFocus = false;
  pl::TRect MenuMarkerFlatRect, MenuMarkerRect, MenuMarkerActiveRect, MenuMarkerDownRect;
  pl::TColor MenuMarkerTransparentColor = 0;
  int GlowLayerPictureIndex = -1, GlowLayerMaskPictureIndex = -1, GlowLayerOffsetLeft = 0,
      GlowLayerOffsetRight = 0, GlowLayerOffsetTop = 0, GlowLayerOffsetBottom = 0, GlowLayerShowOffsetX = 0,
      GlowLayerShowOffsetY = 0, GlowLayerAlphaBlendValue = 255;
  int CurrentFrame = 0;
  bool AnimateInc = false;

 protected:
  void Paint() override;
  void WndProc(pl::TMessage& Message) override;
  void CreateWnd() override;
  // The framework's click raises nothing: OnClick comes from ButtonClick only.
  void Click() override {}
  void MouseDown(pl::TMouseButton Button, pl::TShiftState Shift, int X, int Y) override;
  void MouseMove(pl::TShiftState Shift, int X, int Y) override;
  void MouseUp(pl::TMouseButton Button, pl::TShiftState Shift, int X, int Y) override;
  // The left button's press, drag and release rules, shared with the other kind of button.
  template <class TButton>
  friend void PressLeftButton(TButton&);
  template <class TButton>
  friend void TrackPressedButton(TButton&, int, int);
  template <class TButton>
  friend void ReleaseLeftButton(TButton&);
  void Notification(pl::TComponent* AComponent, pl::TOperation Operation) override;
  void DrawDefaultImage(pl::TBitmap* B) override;
  void DrawSkinImage(pl::TBitmap* B) override { (void)B; }
  void CalcSizeFromSkin(int& W, int& H) override;
  // One look into B (the button's size) from element rectangle R.
  virtual void CreateButtonImage(pl::TBitmap* B, const pl::TRect& R, bool ADown, bool AMouseIn);

  // Pieces shared with the menu button.
  int GetGlyphNum(bool ADown, bool AMouseIn);
  // Font and colour of a look on C; Down and Hot select the colour.
  void PrepareFont(pl::TCanvas* C, bool ADown, bool AMouseIn);
  // Image-list image or glyph cell with the caption in R.
  virtual void DrawContent(pl::TCanvas* C, const pl::TRect& R, bool ADown, bool AMouseIn);
  // The look's background into B; returns the caption area.
  pl::TRect DrawLookBackground(pl::TBitmap* B, const pl::TRect& R, bool ADown, bool AMouseIn);
  // Mouse over, or focused with CanFocused.
  bool IsHot();
  bool FocusedWithCanFocused();
  bool AnimationRunning() const;
  bool CanFrameAnimate() const;
  // Draws the whole button into B (used by Paint and by drawing into another DC).
  void PaintButton(pl::TBitmap* B);

  // Effects.
  void StartMorphOrRepaint();
  void StartMorph();
  void StopMorph();
  void StartAnimate(bool Forward);
  void StopAnimate();
  void StartRepeat();
  void StopRepeat();
  void SetMorphKf(bool Hot) { FMorphStep = Hot ? 5 : 0; }

  bool FTransparent = false, FCheckedMode = false, FStopMouseUp = false, FAlwaysShowGlowFrame = false;
  bool FSpaceSupport = true, FUseSkinFontColor = true, FUseSkinSize = true;
  bool FRepeatMode = false;
  int FRepeatInterval = 100;
  bool FActive = false, FAllowAllUp = false, FAllowAllUpCheck = false, FDefault = false, FCancel = false;
  pl::TModalResult FModalResult = pl::mrNone;
  bool FClicksDisabled = false, FCanFocused = true, FDown = false, FMouseIn = false, FMouseDown = false;
  int FGroupIndex = 0;
  std::unique_ptr<pl::TBitmap> FGlyph;
  TbsNumGlyphs FNumGlyphs = 1;
  int FMargin = -1, FSpacing = 1;
  TbsButtonLayout FLayout = blGlyphLeft;
  pl::TCustomImageList* FImageList = nullptr;
  int FImageIndex = -1;
  pl::TBasicAction* FAction = nullptr;
  // The fade as a count of 0.2 steps, so it rests at exactly 0 or 1.
  int FMorphStep = 0;
  std::unique_ptr<TbsLayerManager> FLayerManager;
  std::unique_ptr<pl::TTimer> MorphTimer, AnimateTimer, RepeatTimer;

 private:
  void MorphTick();
  void AnimateTick();
  void RepeatTick();
  void ActionChange();
  // A timer of the button calling Tick; the tick may stop its own timer.
  std::unique_ptr<pl::TTimer> NewTimer(unsigned Interval, void (TbsSkinButton::*Tick)());
  // Stops a timer; one stopped inside its own tick is freed after the current message.
  void FreeTimer(std::unique_ptr<pl::TTimer>& Timer);
  bool FRepeatStarted = false;
  TbsTickTimers FTimers;
};

}  // namespace skin
