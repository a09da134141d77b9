#pragma once
// TbsSkinButton: the skinned push button. It draws one of five looks (normal, hot, focused,
// down, disabled) from its skin element ("button"), or the default look without one, with a
// caption and a glyph strip or an image-list image. It acts as a dialog button (Default,
// Cancel, ModalResult), as a toggle in a group (GroupIndex, Down, AllowAllUp, CheckedMode) and
// as an auto-repeat button (RepeatMode), and has three effects: the hot fade between the normal
// and the hot look (5 steps of 20 ms), the frame animation of the element's animation strip and
// the glow frame in a layered window around it.
//
// The state, the looks, the glyph and the press rules are the model's (bsButtonModel.h, hosted
// by TbsButtonControl), the faces are drawn by TbsButtonPainter; the button adds the focus, the
// dialog keys (Default, Cancel, ModalResult), the action and the glow frame.
// Ownership: the button owns its model (glyph and timers) and its layer manager; SkinData,
// ImageList and Action are not owned (their destruction clears the references).
// Threads: UI thread only; OnClick, OnPaint and every timer run on it. OnClick may free the
// button's form only through Release.

#include <memory>

#include "platform/controls/ActnList.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "skin/controls/bsButtonControl.h"
#include "skin/controls/bsSkinCtrlBase.h"

namespace skin {

class TbsLayerManager;

using TbsSkinButtonBase = TbsButtonControl<TbsSkinCustomControl>;

class TbsSkinButton : public TbsSkinButtonBase {
 public:
  PL_CLASS(TbsSkinButton, TbsSkinButtonBase)
  explicit TbsSkinButton(pl::TComponent* AOwner);
  ~TbsSkinButton() override;

  // ---- Properties (with the model's: Down, GroupIndex, AllowAllUp, CheckedMode, RepeatMode,
  // RepeatInterval, UseSkinSize, UseSkinFontColor, Glyph, NumGlyphs, ImageList, ImageIndex,
  // Margin, Spacing, Layout; and its OnPaint) -------------------------------------------------
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);
  // On: each click toggles Down (GroupIndex -1); off: GroupIndex back to 0.
  void SetCheckedMode(bool Value);
  bool AlwaysShowLayeredFrame() const { return FAlwaysShowGlowFrame; }
  void SetAlwaysShowLayeredFrame(bool Value) { FAlwaysShowGlowFrame = Value; }
  bool CanFocused() const { return FCanFocused; }
  // Also sets TabStop.
  void SetCanFocused(bool Value);
  // A non-zero group switches CanFocused off.
  void SetGroupIndex(int Value);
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

  // ---- Operations -------------------------------------------------------------------------
  // The click: the form's ModalResult (CanFocused buttons), then OnClick or the action.
  void ButtonClick() override;
  // Back to the normal look: not hot, not down, no fade, no animation.
  void RefreshButton();
  void ShowLayer();
  void HideLayer();

  void GetSkinData() override;
  void ChangeSkinData() override;
  void BeforeChangeSkinData() override;
  void CheckParentBackground() override;

  // ---- State (read by tests and descendants) ------------------------------------------------
  // Enter activates this button.
  bool IsActive() const { return FActive; }
  TbsLayerManager* LayerManager() const { return FLayerManager.get(); }

  // Copied from the element (with the model's looks).
  int GlowLayerPictureIndex = -1, GlowLayerMaskPictureIndex = -1, GlowLayerOffsetLeft = 0,
      GlowLayerOffsetRight = 0, GlowLayerOffsetTop = 0, GlowLayerOffsetBottom = 0, GlowLayerShowOffsetX = 0,
      GlowLayerShowOffsetY = 0, GlowLayerAlphaBlendValue = 255;

 protected:
  void Paint() override;
  void WndProc(pl::TMessage& Message) override;
  void CreateWnd() override;
  // The framework's click raises nothing: OnClick comes from ButtonClick only.
  void Click() override {}
  void MouseUp(pl::TMouseButton Button, pl::TShiftState Shift, int X, int Y) override;
  void Notification(pl::TComponent* AComponent, pl::TOperation Operation) override;
  void DrawDefaultImage(pl::TBitmap* B) override;
  void DrawSkinImage(pl::TBitmap* B) override { (void)B; }
  // One look into B (the button's size) from element rectangle R.
  virtual void CreateButtonImage(pl::TBitmap* B, const pl::TRect& R, bool ADown, bool AMouseIn);

  // The model's host.
  bool FadesToHot() override { return IsHot(); }
  void FadeOrRepaint() override;
  TbsButtonState* GroupPeer(pl::TControl* AControl) override { return PeerOf<TbsSkinButton>(AControl); }

  // Pieces shared with the menu button.
  int GetGlyphNum(bool ADown, bool AMouseIn) { return GlyphCell(ADown, AMouseIn, Enabled()); }
  // Font and colour of a look on C; Down and Hot select the colour.
  void PrepareFont(pl::TCanvas* C, bool ADown, bool AMouseIn);
  // Image-list image or glyph cell with the caption in R.
  virtual void DrawContent(pl::TCanvas* C, const pl::TRect& R, bool ADown, bool AMouseIn);
  // Mouse over, or focused with CanFocused.
  bool IsHot();
  bool FocusedWithCanFocused();
  // Draws the whole button into B (used by Paint and by drawing into another DC).
  void PaintButton(pl::TBitmap* B);

  bool FTransparent = false, FAlwaysShowGlowFrame = false;
  bool FSpaceSupport = true;
  bool FActive = false, FDefault = false, FCancel = false;
  pl::TModalResult FModalResult = pl::mrNone;
  bool FClicksDisabled = false, FCanFocused = true;
  pl::TBasicAction* FAction = nullptr;
  std::unique_ptr<TbsLayerManager> FLayerManager;

 private:
  void ActionChange();
};

}  // namespace skin
