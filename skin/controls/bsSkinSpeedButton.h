#pragma once
// TbsSkinSpeedButton: the window-less skinned tool button. Groups (GroupIndex > 0: one down at a
// time, AllowAllUp lets the last one go up), a check mode (GroupIndex -1), repeat clicks while
// held (RepeatMode), a hot fade (morphing) and a frame animation from the skin element, a flat
// look that is transparent at rest, and a glyph strip or image-list picture with the caption.
// On a TbsSkinToolBar it draws from the bar's Images, HotImages and DisabledImages.
// The state, the looks, the glyph and the press rules are the model's (bsButtonModel.h), the
// faces are drawn by TbsButtonPainter; the button adds the flat look and the tool bar's images.
// Glyph is owned; ImageList is not (its destruction clears the reference). The button owns its
// model and so its timers; they run on the UI thread, as do every handler and event.

#include <functional>
#include <memory>

#include "skin/controls/bsButtonControl.h"
#include "skin/controls/bsGraphicSkinCtrl.h"

namespace skin {

class TbsSkinToolBar;

using TbsSpeedButtonPaintEvent = TbsButtonPaintEvent;

using TbsSkinSpeedButtonBase = TbsButtonControl<TbsGraphicSkinCustomControl>;

class TbsSkinSpeedButton : public TbsSkinSpeedButtonBase {
 public:
  PL_CLASS(TbsSkinSpeedButton, TbsSkinSpeedButtonBase)
  explicit TbsSkinSpeedButton(pl::TComponent* AOwner);

  // With the model's properties: Down, GroupIndex, AllowAllUp, CheckedMode, RepeatMode,
  // RepeatInterval, UseSkinSize, UseSkinFontColor, Glyph, NumGlyphs, ImageList, ImageIndex,
  // Margin, Spacing, Layout; and its OnPaint.
  void SetGroupIndex(int Value) { FState.GroupIndex = Value; }
  void SetCheckedMode(bool Value);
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

  void ButtonClick() override;
  // Clears hover and down (no group handling), resets the fade, stops the animation, repaints.
  void RefreshButton();
  void ChangeSkinData() override;
  void GetSkinData() override;

  int GetGlyphNum(bool ADown, bool AMouseIn) { return GlyphCell(ADown, AMouseIn, Enabled()); }

 protected:
  void Paint() override;
  void WndProc(pl::TMessage& Message) override;
  void MouseUp(pl::TMouseButton Button, pl::TShiftState Shift, int X, int Y) override;
  void Click() override {}
  void DrawDefaultImage(pl::TBitmap* B) override;
  // One face into B (the button's size) from element rectangle R.
  virtual void CreateButtonImage(pl::TBitmap* B, const pl::TRect& R, bool ADown, bool AMouseIn);
  // The face that stands for the current state (skinned).
  void PaintSkinFace(pl::TBitmap* B);
  // The content (picture and caption) in R of C; NoHotList leaves the tool bar's HotImages out.
  void DrawContent(pl::TCanvas* C, const pl::TRect& R, bool ADown, bool AMouseIn, bool NoHotList = false);
  void PrepareFont(pl::TCanvas* C, bool ADown, bool AMouseIn);
  // The caption's colour at rest on a transparent skinned button: the skin's text colour (grey
  // disabled).
  void PrepareRestingFont(pl::TCanvas* C);
  // Down and (hovered with GroupIndex 0, or grouped), or a menu held open.
  bool ShowsDown() const;
  TbsSkinToolBar* ToolBar() const;
  // The flat button's face shows (AShow) or goes transparent, without a repaint.
  void ShowFlatFace(bool AShow);

  // The model's host.
  // A flat button at rest goes transparent again.
  void DownChanged() override;
  bool FadesToHot() override { return FState.MouseIn; }
  void FadeOrRepaint() override;
  TbsButtonState* GroupPeer(pl::TControl* AControl) override { return PeerOf<TbsSkinSpeedButton>(AControl); }

  bool FFlat = false, FTransparent = false, FStopDraw = false, FShowCaption = true;
  int FWidthWithCaption = 0, FWidthWithoutCaption = 0;
};

}  // namespace skin
