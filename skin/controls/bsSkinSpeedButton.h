#pragma once
// TbsSkinSpeedButton: the window-less skinned tool button. Groups (GroupIndex > 0: one down at a
// time, AllowAllUp lets the last one go up), a check mode (GroupIndex -1), repeat clicks while
// held (RepeatMode), a hot fade (morphing) and a frame animation from the skin element, a flat
// look that is transparent at rest, and a glyph strip or image-list picture with the caption.
// On a TbsSkinToolBar it draws from the bar's Images, HotImages and DisabledImages.
// Glyph is owned; ImageList is not (its destruction clears the reference). The button owns its
// three timers; they run on the UI thread, as do every handler and event.

#include <functional>
#include <memory>

#include "platform/controls/ExtCtrls.h"
#include "skin/controls/bsGraphicSkinCtrl.h"
#include "skin/controls/bsSkinButtonFont.h"
#include "skin/controls/bsTickTimers.h"
#include "skin/core/bsSkinKeywords.h"
#include "skin/core/bsTextDraw.h"

namespace skin {

class TbsSkinToolBar;

using TbsSpeedButtonPaintEvent = std::function<void(pl::TObject* Sender, pl::TCanvas* Cnvs, pl::TRect R,
                                                    bool ADown, bool AMouseIn, bool& DrawDefault)>;

class TbsSkinSpeedButton : public TbsGraphicSkinCustomControl, public TbsSkinButtonFont {
 public:
  PL_CLASS(TbsSkinSpeedButton, TbsGraphicSkinCustomControl)
  explicit TbsSkinSpeedButton(pl::TComponent* AOwner);
  ~TbsSkinSpeedButton() override;

  bool Down() const { return FDown; }
  // Stores; a button that goes down with GroupIndex > 0 and AllowAllUp off raises the others of
  // its group on the same parent.
  void SetDown(bool Value);
  int GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int Value) { FGroupIndex = Value; }
  bool AllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool Value) { FAllowAllUp = Value; }
  bool CheckedMode() const { return FCheckedMode; }
  void SetCheckedMode(bool Value);
  bool RepeatMode() const { return FRepeatMode; }
  void SetRepeatMode(bool Value) { FRepeatMode = Value; }
  int RepeatInterval() const { return FRepeatInterval; }
  void SetRepeatInterval(int Value) { FRepeatInterval = Value; }
  bool Flat() const { return FFlat; }
  // Stores Flat, makes the button transparent alike and repaints.
  void SetFlat(bool Value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);
  bool ShowCaption() const { return FShowCaption; }
  void SetShowCaption(bool Value);
  int WidthWithCaption() const { return FWidthWithCaption; }
  void SetWidthWithCaption(int Value) { FWidthWithCaption = Value; }
  int WidthWithoutCaption() const { return FWidthWithoutCaption; }
  void SetWidthWithoutCaption(int Value) { FWidthWithoutCaption = Value; }
  bool UseSkinSize() const { return FUseSkinSize; }
  void SetUseSkinSize(bool Value) { FUseSkinSize = Value; }
  bool UseSkinFontColor() const { return FUseSkinFontColor; }
  void SetUseSkinFontColor(bool Value) { FUseSkinFontColor = Value; }
  pl::TBitmap* Glyph() { return FGlyph.get(); }
  void SetGlyph(pl::TBitmap* Value);
  TbsNumGlyphs NumGlyphs() const { return FNumGlyphs; }
  void SetNumGlyphs(TbsNumGlyphs Value);
  pl::TCustomImageList* ImageList() const { return FImageList; }
  void SetImageList(pl::TCustomImageList* Value);
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int Value);
  int Margin() const { return FMargin; }
  void SetMargin(int Value);
  int Spacing() const { return FSpacing; }
  void SetSpacing(int Value);
  TbsButtonLayout Layout() const { return FLayout; }
  void SetLayout(TbsButtonLayout Value);

  TbsSpeedButtonPaintEvent OnPaint;

  virtual void ButtonClick();
  // Clears hover and down (no group handling), resets the fade, stops the animation, repaints.
  void RefreshButton();
  void ChangeSkinData() override;
  void GetSkinData() override;

  bool MouseIn() const { return FMouseIn; }
  double MorphKf() const { return FMorphStep / 5.0; }
  bool CanMorphing() const;
  bool MorphTimerRunning() const { return static_cast<bool>(MorphTimer); }
  bool RepeatTimerRunning() const { return static_cast<bool>(RepeatTimer); }
  int GetGlyphNum(bool ADown, bool AMouseIn);

  pl::TRect ActiveSkinRect, DownSkinRect, DisabledSkinRect, AnimateSkinRect;
  int FrameCount = 0, AnimateInterval = 25, CurrentFrame = 0;
  bool AnimateInc = false, Morphing = false;
  TbsMorphKind MorphKind = mkDefault;

 protected:
  void Paint() override;
  void WndProc(pl::TMessage& Message) override;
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
  void Click() override {}
  void Notification(pl::TComponent* AComponent, pl::TOperation Operation) override;
  void DrawDefaultImage(pl::TBitmap* B) override;
  void CalcSizeFromSkin(int& W, int& H) override;
  // One face into B (the button's size) from element rectangle R.
  virtual void CreateButtonImage(pl::TBitmap* B, const pl::TRect& R, bool ADown, bool AMouseIn);
  // The face that stands for the current state (skinned).
  void PaintSkinFace(pl::TBitmap* B);
  // The content (picture and caption) in R of C; NoHotList leaves the tool bar's HotImages out.
  void DrawContent(pl::TCanvas* C, const pl::TRect& R, bool ADown, bool AMouseIn, bool NoHotList = false);
  void PrepareFont(pl::TCanvas* C, bool ADown, bool AMouseIn);
  // Down and (hovered with GroupIndex 0, or grouped), or a menu held open.
  bool ShowsDown() const { return FMenuTracked || (FDown && ((FMouseIn && FGroupIndex == 0) || FGroupIndex != 0)); }
  bool CanAnimate() const;
  bool CanFrameAnimate() const;
  TbsSkinToolBar* ToolBar() const;

  void StartMorphOrRepaint();
  void StartMorph();
  void StopMorph();
  void StartAnimate(bool Forward);
  void StopAnimate();
  void StartRepeat();
  void StopRepeat();

  bool FDown = false, FMouseIn = false, FMouseDown = false, FMenuTracked = false;
  int FGroupIndex = 0;
  bool FAllowAllUp = false, FAllowAllUpCheck = false, FCheckedMode = false, FStopMouseUp = false;
  bool FRepeatMode = false;
  int FRepeatInterval = 100;
  bool FFlat = false, FTransparent = false, FStopDraw = false, FShowCaption = true;
  int FWidthWithCaption = 0, FWidthWithoutCaption = 0;
  bool FUseSkinSize = true, FUseSkinFontColor = true;
  std::unique_ptr<pl::TBitmap> FGlyph;
  TbsNumGlyphs FNumGlyphs = 1;
  pl::TCustomImageList* FImageList = nullptr;
  int FImageIndex = -1, FMargin = -1, FSpacing = 1;
  TbsButtonLayout FLayout = blGlyphLeft;
  int FMorphStep = 0;
  std::unique_ptr<pl::TTimer> MorphTimer, AnimateTimer, RepeatTimer;

 private:
  void MorphTick();
  void AnimateTick();
  void RepeatTick();
  std::unique_ptr<pl::TTimer> NewTimer(unsigned Interval, void (TbsSkinSpeedButton::*Tick)());
  void FreeTimer(std::unique_ptr<pl::TTimer>& Timer);
  bool FRepeatStarted = false;
  TbsTickTimers FTimers;
};

}  // namespace skin
