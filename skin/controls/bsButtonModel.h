#pragma once
// The model the skinned buttons share (the push button, the speed button and their menu kinds):
// - TbsButtonLooks: the looks copied from the skin's button element (state rectangles, fade,
//   animation strip, menu marker, caption font), inherited by every button;
// - TbsButtonContent: the picture beside the caption (a glyph strip or an image-list image) and
//   its layout, inherited by every button;
// - TbsButtonState: down, hover, group and check, auto-repeat, the hot fade and the frame
//   animation, with the left button's press, drag and release rules; each button owns one and
//   answers its questions as its TbsButtonHost.
// TbsButtonModel joins the three with the state's properties; TbsButtonControl
// (bsButtonControl.h) hosts it on either skinned control base and TbsButtonPainter
// (bsButtonPainter.h) draws a button from it. Each button keeps only what is its own (focus and
// the dialog keys, the flat look and the tool bar's images, the drop-down part).
//
// Ownership: the content owns its glyph; its image list is not owned (the button's free
// notification clears it through ContentNotification). The state owns its three timers, each
// alive only while its effect runs. Threads: UI thread only; every tick runs on it.

#include <functional>
#include <memory>

#include "platform/controls/Controls.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/gfx/ImageList.h"
#include "skin/controls/bsSkinButtonFont.h"
#include "skin/controls/bsTickTimers.h"
#include "skin/core/bsSkinKeywords.h"
#include "skin/core/bsTextDraw.h"

namespace skin {

class TbsDataSkinButtonControl;
class TbsSkinData;
class TbsButtonState;

// Drawing hook of one look: DrawDefault false leaves the content undrawn.
using TbsButtonPaintEvent = std::function<void(pl::TObject* Sender, pl::TCanvas* Cnvs, pl::TRect R,
                                               bool ADown, bool AMouseIn, bool& DrawDefault)>;

// The looks of a button element, copied at every paint.
struct TbsButtonLooks : TbsSkinButtonFont {
  pl::TRect ActiveSkinRect, DownSkinRect, DisabledSkinRect, FocusedSkinRect, AnimateSkinRect;
  int FrameCount = 0, AnimateInterval = 25;
  bool Morphing = false;
  TbsMorphKind MorphKind = mkDefault;
  bool ShowFocus = false;
  pl::TRect MenuMarkerFlatRect, MenuMarkerRect, MenuMarkerActiveRect, MenuMarkerDownRect;
  pl::TColor MenuMarkerTransparentColor = 0;

  // Copies the caption font, the state rectangles, the fade and the animation strip of E; an
  // empty hot look is the normal one (ASkinRect), an empty down look the hot one, and a disabled
  // colour equal to the normal one becomes grey.
  void CopyLooks(const TbsDataSkinButtonControl& E, const pl::TRect& ASkinRect);
  // Copies E's menu marker rectangles (the hot one defaults to the plain one, the down one to
  // the hot one) and its transparent colour.
  void CopyMenuMarker(const TbsDataSkinButtonControl& E);
};

// The picture beside a button's caption. The setters repaint through ContentChanged.
class TbsButtonContent {
 public:
  TbsButtonContent();
  virtual ~TbsButtonContent();

  pl::TBitmap* Glyph() { return FGlyph.get(); }
  void SetGlyph(pl::TBitmap* Value);
  TbsNumGlyphs NumGlyphs() const { return FNumGlyphs; }
  // Kept within 1..4.
  void SetNumGlyphs(TbsNumGlyphs Value);
  pl::TCustomImageList* ImageList() const { return FImageList; }
  void SetImageList(pl::TCustomImageList* Value);
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int Value);
  int Margin() const { return FMargin; }
  // Values below -1 are ignored.
  void SetMargin(int Value);
  int Spacing() const { return FSpacing; }
  void SetSpacing(int Value);
  TbsButtonLayout Layout() const { return FLayout; }
  void SetLayout(TbsButtonLayout Value);

  // The glyph cell of a look: 3 pressed under the mouse, 4 hot, 2 disabled (each only when the
  // strip has that many cells), else 1.
  int GlyphCell(bool ADown, bool AMouseIn, bool AEnabled) const;
  // ImageList holds ImageIndex.
  bool HasListImage() const { return FImageList && FImageIndex >= 0 && FImageIndex < FImageList->Count(); }

 protected:
  // The component whose free notification watches the image list.
  virtual pl::TComponent* ContentOwner() = 0;
  virtual void ContentChanged() = 0;
  // The owner's Notification passes removals on here.
  void ContentNotification(pl::TComponent* AComponent, pl::TOperation Operation);

  std::unique_ptr<pl::TBitmap> FGlyph;
  TbsNumGlyphs FNumGlyphs = 1;
  pl::TCustomImageList* FImageList = nullptr;
  int FImageIndex = -1, FMargin = -1, FSpacing = 1;
  TbsButtonLayout FLayout = blGlyphLeft;
};

// What a button's state asks of the button that owns it.
class TbsButtonHost {
 public:
  virtual ~TbsButtonHost() = default;
  // The button as a control: its size, its messages, its repaint, its life.
  virtual pl::TControl* ButtonControl() = 0;
  virtual void ButtonClick() = 0;
  // Down has changed; the repaint follows.
  virtual void DownChanged() {}
  // Where the hot fade heads: hot (true) or normal.
  virtual bool FadesToHot() = 0;
  // The look changes: the fade starts where the button fades, else it repaints.
  virtual void FadeOrRepaint() = 0;
  // Skinned, with the skin's effects on.
  virtual bool SkinEffectsOn() const = 0;
  // The state of AControl when it is a button of the same kind (a member of the same groups).
  virtual TbsButtonState* GroupPeer(pl::TControl* AControl) = 0;
};

class TbsButtonState {
 public:
  TbsButtonState(TbsButtonHost& AHost, const TbsButtonLooks& ALooks);
  ~TbsButtonState();
  TbsButtonState(const TbsButtonState&) = delete;
  TbsButtonState& operator=(const TbsButtonState&) = delete;

  bool Down = false, MouseIn = false;
  // The left button is held after a press on the button.
  bool MouseDown = false;
  // A menu dropped from the button is open (menu buttons).
  bool MenuTracked = false;
  // 0: a plain button; > 0: one down at a time among the group's buttons on the same parent
  // (AllowAllUp lets the last one go up); -1: checked mode.
  int GroupIndex = 0;
  bool AllowAllUp = false, CheckedMode = false;
  bool RepeatMode = false;
  int RepeatInterval = 100;
  // The hot fade as a count of 0.2 steps, so it rests at exactly 0 or 1.
  int MorphStep = 0;
  // The frame of the animation strip shown (0: none) and its direction.
  int CurrentFrame = 0;
  bool AnimateInc = false;

  double MorphKf() const { return MorphStep / 5.0; }
  bool CanMorph() const;
  bool CanFrameAnimate() const;
  // The fade is between the two looks.
  bool MidFade() const { return CanMorph() && MorphStep > 0 && MorphStep < 5; }
  // The fade rests on the hot look.
  bool FadedHot() const { return CanMorph() && MorphStep == 5; }
  bool AnimationRunning() const;
  // The running animation's frame in place of the look it heads from: the hot look going
  // forward (AActive), the normal one going back (ASkinRect).
  void ShowAnimationFrame(pl::TRect& AActive, pl::TRect& ASkinRect) const;

  // Down or up: a fading button jumps to the hot look and fades back once released; repaints,
  // and a button gone down in a group (GroupIndex > 0, AllowAllUp off) raises the group's others.
  void SetDown(bool Value);
  // The mouse entered (AEnter) or left the button. Eligible (AEligible), the look follows: a
  // down button entered shows the hot look at once, else the frame animation runs (AAnimate)
  // and the fade or a repaint follows. A held auto-repeat button pauses outside. MouseIn is the
  // caller's.
  void Hover(bool AEnter, bool AEligible, bool AAnimate);
  // Enabled or disabled: no fade, not hot; repaints.
  void EnabledChanged();
  // A left press on a menu button: ATrack opens its menu (the button goes down; true), else the
  // press is an ordinary one (false).
  bool PressForMenu(bool ATrack);

  // A left press: the button goes down; checked mode clicks now (and skips the release's click),
  // auto-repeat starts, a grouped button clicks. A click may free the button.
  void Press();
  // The mouse at (X, Y) while the button is held down: leaving and re-entering it.
  void Track(int X, int Y);
  // A left release: the click, unless it was released outside or checked mode clicked at the press.
  void Release();

  void StartMorph();
  void StopMorph();
  void StartAnimate(bool Forward);
  void StopAnimate();
  // Clicks after 500 ms, then every RepeatInterval ms (at least 1).
  void StartRepeat();
  void StopRepeat();
  bool MorphTimerRunning() const { return static_cast<bool>(FMorphTimer); }
  bool AnimateTimerRunning() const { return static_cast<bool>(FAnimateTimer); }
  bool RepeatTimerRunning() const { return static_cast<bool>(FRepeatTimer); }

 private:
  void MorphTick();
  void AnimateTick();
  void RepeatTick();

  TbsButtonHost& FHost;
  const TbsButtonLooks& FLooks;
  bool FAllowAllUpCheck = false, FStopMouseUp = false, FRepeatStarted = false;
  TbsTickTimers FTimers;
  std::unique_ptr<pl::TTimer> FMorphTimer, FAnimateTimer, FRepeatTimer;
};

// The model every skinned button is built on: the element's looks, the caption's picture and the
// state object, with the state's properties. The button answers the state as its host.
class TbsButtonModel : public TbsButtonLooks, public TbsButtonContent, public TbsButtonHost {
 protected:
  TbsButtonModel() : FState(*this, *this) {}
  TbsButtonState FState;
  bool FUseSkinSize = true, FUseSkinFontColor = true;

  // The group peer of the host's kind T.
  template <class T>
  static TbsButtonState* PeerOf(pl::TControl* AControl) {
    TbsButtonModel* b = dynamic_cast<T*>(AControl);
    return b ? &b->FState : nullptr;
  }
  // Element AIndex of ASkinData when it is a button element, else null.
  static const TbsDataSkinButtonControl* ButtonElement(const TbsSkinData* ASkinData, int AIndex);
  // OnPaint for a look drawn on C in R; true when the default content is to follow (not when
  // the handler said no or freed the button).
  bool RunOnPaint(pl::TCanvas* C, const pl::TRect& R, bool ADown, bool AMouseIn);

 public:
  bool Down() const { return FState.Down; }
  // Repaints; a grouped button going down raises the other down buttons of its group.
  void SetDown(bool Value) { FState.SetDown(Value); }
  int GroupIndex() const { return FState.GroupIndex; }
  bool AllowAllUp() const { return FState.AllowAllUp; }
  void SetAllowAllUp(bool Value) { FState.AllowAllUp = Value; }
  bool CheckedMode() const { return FState.CheckedMode; }
  bool RepeatMode() const { return FState.RepeatMode; }
  void SetRepeatMode(bool Value) { FState.RepeatMode = Value; }
  int RepeatInterval() const { return FState.RepeatInterval; }
  void SetRepeatInterval(int Value) { FState.RepeatInterval = Value; }
  bool MouseIn() const { return FState.MouseIn; }
  // The fade between the normal (0) and the hot (1) look, in steps of 0.2.
  double MorphKf() const { return FState.MorphKf(); }
  bool CanMorphing() const { return FState.CanMorph(); }
  bool MorphTimerRunning() const { return FState.MorphTimerRunning(); }
  bool AnimateTimerRunning() const { return FState.AnimateTimerRunning(); }
  bool RepeatTimerRunning() const { return FState.RepeatTimerRunning(); }
  // The animation's frame and direction (the state's).
  int& CurrentFrame = FState.CurrentFrame;
  bool& AnimateInc = FState.AnimateInc;
  // The element at its own size (resize mode 1 stretches anyway); off, it is stretched over the
  // button.
  bool UseSkinSize() const { return FUseSkinSize; }
  void SetUseSkinSize(bool Value) { FUseSkinSize = Value; }
  bool UseSkinFontColor() const { return FUseSkinFontColor; }
  void SetUseSkinFontColor(bool Value) { FUseSkinFontColor = Value; }

  TbsButtonPaintEvent OnPaint;
};

}  // namespace skin
