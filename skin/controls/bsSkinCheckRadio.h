#pragma once
// TbsSkinCheckRadioBox: a check box or, with Radio, a radio button, read from a "checkbox" or
// "radiobox" skin element. Flat (the default): transparent over its parent, state glyph at the
// left and the caption beside it; not flat: the element's background at the control's size with
// a hot fade (5 steps of 20 ms) between the normal and the hot look. A grayed state (AllowGrayed:
// clicks cycle unchecked, grayed, checked) and groups of siblings (GroupIndex).
//
// Ownership: the box owns its fade timer; SkinData and Images are not owned (their destruction
// clears the references). Threads: UI thread only; OnClick runs inside the mouse, key and
// property handlers.

#include <functional>
#include <memory>

#include "platform/controls/ExtCtrls.h"
#include "skin/controls/bsSkinCtrlBase.h"
#include "skin/core/bsSkinKeywords.h"

namespace skin {

enum TCheckBoxState : int { cbUnchecked, cbChecked, cbGrayed };

class TbsSkinCheckRadioBox : public TbsSkinCustomControl {
 public:
  PL_CLASS(TbsSkinCheckRadioBox, TbsSkinCustomControl)
  explicit TbsSkinCheckRadioBox(pl::TComponent* AOwner);
  ~TbsSkinCheckRadioBox() override;

  bool Checked() const { return FChecked; }
  // Runs even for an unchanged value: stores, repaints, unchecks the group when now checked and
  // raises OnClick (a radio button only when now checked). False leaves a grayed box grayed.
  void SetChecked(bool Value);
  TCheckBoxState State() const { return FState; }
  // Stores, sets Checked to State = cbChecked, repaints, OnClick; no group handling.
  void SetState(TCheckBoxState Value);
  // A check box flips; an unchecked radio button checks, a checked one stays.
  virtual void Toggle();
  bool Radio() const { return FRadio; }
  // The element name is the caller's to set ("radiobox").
  void SetRadio(bool Value);
  int GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int Value) { FGroupIndex = Value; }
  bool AllowGrayed() const { return FAllowGrayed; }
  void SetAllowGrayed(bool Value);
  bool Flat() const { return FFlat; }
  void SetFlat(bool Value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value);
  bool UseSkinFontColor() const { return FUseSkinFontColor; }
  void SetUseSkinFontColor(bool Value);
  bool CanFocused() const { return FCanFocused; }
  // Also sets TabStop.
  void SetCanFocused(bool Value);
  pl::TCustomImageList* Images() const { return FImages; }
  void SetImages(pl::TCustomImageList* Value);
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int Value);

  // Draws the look with the glyph of AChecked into C at (X, Y) (flat: boxes framed only).
  void PaintSkinTo(pl::TCanvas* C, int X, int Y, bool AChecked);

  // ---- State (read by tests) ----------------------------------------------------------------
  bool MouseIn() const { return FMouseIn; }
  double MorphKf() const { return FMorphStep / 5.0; }
  bool MorphTimerRunning() const { return MorphTimer && MorphTimer->Enabled(); }
  // The rectangle the focus frame surrounds in the flat look (empty without one).
  pl::TRect FocusRect() const { return FFocusRect; }

  void GetSkinData() override;
  void ChangeSkinData() override;
  void CheckParentBackground() override;

  // From the element.
  pl::String FontName;
  pl::TFontStyles FontStyle;
  int FontHeight = 13;
  pl::TColor FontColor = pl::clBtnText, ActiveFontColor = pl::clBtnText, FrameFontColor = pl::clBtnText,
             UnEnabledFontColor = pl::clGrayText;
  pl::TRect ActiveSkinRect, CheckImageArea, TextArea, CheckImageRect, UnCheckImageRect, ActiveCheckImageRect,
      ActiveUnCheckImageRect, UnEnabledCheckImageRect, UnEnabledUnCheckImageRect, GrayedCheckImageRect,
      ActiveGrayedCheckImageRect;
  bool Morphing = false;
  TbsMorphKind MorphKind = mkDefault;
  // The glyph and caption places of the non-flat skinned look at the current size.
  pl::TRect CIRect, NewTextArea;

 protected:
  void Paint() override;
  void WndProc(pl::TMessage& Message) override;
  void Notification(pl::TComponent* AComponent, pl::TOperation Operation) override;
  void DrawDefaultImage(pl::TBitmap* B) override;
  void DrawSkinImage(pl::TBitmap* B) override;
  void CalcSizeFromSkin(int& W, int& H) override;
  void Click() override {}
  void MouseDown(pl::TMouseButton Button, pl::TShiftState Shift, int X, int Y) override;
  void MouseMove(pl::TShiftState Shift, int X, int Y) override;
  void MouseUp(pl::TMouseButton Button, pl::TShiftState Shift, int X, int Y) override;

 private:
  void UncheckGroup();
  void RaiseClick();
  bool IsHot() const;
  bool CanMorph() const;
  void HotChanged();
  void DoMorph();
  void StopMorph();
  // The glyph of the table for AChecked / the state; Derived: a grayed glyph made from it.
  pl::TRect ChooseGlyph(bool AChecked, bool& Derived) const;
  void DrawGlyph(pl::TCanvas* C, int X, int Y, bool AChecked);
  void SetCaptionFont(pl::TCanvas* C);
  void DrawFlat(pl::TBitmap* B, bool AChecked, bool FramedOnly);
  void DrawDefaultBox(pl::TCanvas* C, int H, bool AChecked, bool FramedOnly);
  void DrawSkinLookImage(pl::TBitmap* B, const pl::TRect& Background, bool Hot, bool AChecked);

  bool FDown = false;
  bool FUseSkinFontColor = true;
  bool FWordWrap = false;
  bool FAllowGrayed = false;
  TCheckBoxState FState = cbUnchecked;
  pl::TCustomImageList* FImages = nullptr;
  int FImageIndex = 0;
  bool FFlat = true;
  bool FClicksDisabled = false;
  bool FCanFocused = true;
  bool FMouseIn = false;
  int FGroupIndex = 0;
  bool FChecked = false;
  bool FRadio = false;
  std::unique_ptr<pl::TTimer> MorphTimer;
  int FMorphStep = 0;
  pl::TRect FFocusRect;
};

}  // namespace skin
