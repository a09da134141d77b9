#pragma once
// TbsSkinPanel: the skinned container. Draws itself from a skin element ("panel") or, unskinned,
// in a plain 3-D look; offers a caption band (CaptionMode) with a check box (CheckedMode) whose
// state enables or disables the children, a roll-up arrow (RollUpMode) that collapses the panel
// to its caption, a glyph or image-list picture in the caption and a transparent look that
// shows the parent's background. TbsSkinGroupBox starts with element "groupbox" and a caption;
// TbsSkinPaintPanel lets its owner paint into it (OnPanelPaint).
// Glyph is owned; CaptionImageList is not (its destruction clears the reference).
// Threads: UI thread only; every event runs on it.

#include <functional>
#include <memory>

#include "skin/controls/bsSkinCtrlBase.h"
#include "skin/controls/bsSkinLabels.h"  // TbsSkinBorderStyle

namespace skin {

enum TbsImagePosition { bsipDefault, bsipLeft };

class TbsSkinPanel : public TbsSkinCustomControl {
 public:
  PL_CLASS(TbsSkinPanel, TbsSkinCustomControl)
  explicit TbsSkinPanel(pl::TComponent* AOwner);
  ~TbsSkinPanel() override;

  bool UseSkinSize() const { return FUseSkinSize; }
  void SetUseSkinSize(bool Value) { FUseSkinSize = Value; }
  bool EmptyDrawing() const { return FEmptyDrawing; }
  void SetEmptyDrawing(bool Value) { FEmptyDrawing = Value; }
  bool RibbonStyle() const { return FRibbonStyle; }
  void SetRibbonStyle(bool Value);
  TbsImagePosition ImagePosition() const { return FImagePosition; }
  void SetImagePosition(TbsImagePosition Value);
  bool TransparentMode() const { return FTransparentMode; }
  void SetTransparentMode(bool Value);
  bool CheckedMode() const { return FCheckedMode; }
  void SetCheckedMode(bool Value);
  bool Checked() const { return FChecked; }
  // Stores, repaints in CheckedMode, sets Enabled of every present child (AutoEnabledControls
  // and CheckedMode) and raises OnChecked, also when the value did not change.
  void SetChecked(bool Value);
  pl::TBitmap* Glyph() { return FGlyph.get(); }
  void SetGlyph(pl::TBitmap* Value);
  int NumGlyphs() const { return FNumGlyphs; }
  void SetNumGlyphs(int Value);
  int Spacing() const { return FSpacing; }
  void SetSpacing(int Value);
  // The height before a roll-up; -1 while not rolled up.
  int RealHeight() const { return FRealHeight; }
  void SetRealHeight(int Value) { FRealHeight = Value; }
  bool RollUpState() const { return FRollUpState; }
  void SetRollUpState(bool Value);
  bool RollUpMode() const { return FRollUpMode; }
  void SetRollUpMode(bool Value);
  bool CaptionMode() const { return FCaptionMode; }
  virtual void SetCaptionMode(bool Value);
  TbsSkinBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TbsSkinBorderStyle Value);
  int DefaultCaptionHeight() const { return FDefaultCaptionHeight; }
  virtual void SetDefaultCaptionHeight(int Value);
  pl::TAlignment DefaultAlignment() const { return FDefaultAlignment; }
  void SetDefaultAlignment(pl::TAlignment Value);
  bool AutoEnabledControls() const { return FAutoEnabledControls; }
  void SetAutoEnabledControls(bool Value) { FAutoEnabledControls = Value; }
  pl::TCustomImageList* CaptionImageList() const { return FCaptionImageList; }
  void SetCaptionImageList(pl::TCustomImageList* Value);
  int CaptionImageIndex() const { return FCaptionImageIndex; }
  void SetCaptionImageIndex(int Value);

  pl::TNotifyEvent OnChecked;
  pl::TNotifyEvent OnChangeRollUpState;

  // Rolls the panel up to its caption (RealHeight := Height) or down to RealHeight; rolling up
  // twice or down while not rolled up does nothing.
  void DoRollUp(bool ARollUp);
  // (0, 0, Width, Height) passed through AdjustClientRect.
  void GetSkinClientRect(pl::TRect& R);
  // The current look drawn on C at (X, Y).
  void PaintskinTo(pl::TCanvas* C, int X, int Y);

  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  void GetSkinData() override;
  void ChangeSkinData() override;
  void CheckParentBackground() override;

  // Skin element fields (copied from a "panel" kind element).
  pl::String FontName;
  pl::TFontStyles FontStyle;
  int FontHeight = 13;
  pl::TColor FontColor = pl::clBtnText;
  pl::TAlignment Alignment = pl::taLeftJustify;
  pl::TRect CaptionRect, NewCaptionRect;
  int BGPictureIndex = -1;
  pl::TRect CheckImageRect, UnCheckImageRect, MarkFrameRect, FrameRect, FrameTextRect;
  int FrameLeftOffset = 0, FrameRightOffset = 0;

 protected:
  void Paint() override;
  void WndProc(pl::TMessage& Message) override;
  void AdjustClientRect(pl::TRect& Rect) override;
  void MouseUp(pl::TMouseButton Button, pl::TShiftState Shift, int X, int Y) override;
  void Notification(pl::TComponent* AComponent, pl::TOperation Operation) override;
  void DrawDefaultImage(pl::TBitmap* B) override;
  void DrawSkinImage(pl::TBitmap* B) override;
  // Runs on the off-screen bitmap of the transparent looks just before it is drawn.
  virtual void PaintPanelContent(pl::TCanvas* Cnvs) { (void)Cnvs; }

  void DrawCaption(pl::TCanvas* C);
  void DrawCaptionBandImage(pl::TBitmap* B);
  void DrawTransparentFrame(pl::TBitmap* B);
  int GetCaptionWidth(pl::TCanvas* C);
  // The caption picture: the image list's when Glyph is empty and the index is valid.
  bool HasCaptionImage() const;
  int CaptionPictureWidth() const;
  int CaptionPictureHeight() const;
  void DrawCaptionPicture(pl::TCanvas* C, int X, int Y);
  void PrepareSkinFont(pl::TCanvas* C);
  bool Skinned() const { return FIndex != -1; }

  bool FUseSkinSize = true, FEmptyDrawing = false, FRibbonStyle = false, FInChangingRollUp = false;
  TbsImagePosition FImagePosition = bsipDefault;
  bool FTransparentMode = false;
  int FCMaxWidth = 0, FCMinWidth = 0, FCMaxHeight = 0, FCMinHeight = 0;
  bool FCheckedMode = false, FChecked = false;
  std::unique_ptr<pl::TBitmap> FGlyph;
  int FNumGlyphs = 1, FSpacing = 2, FRealHeight = -1;
  bool FRollUpState = false, FRollUpMode = false, FCaptionMode = false;
  TbsSkinBorderStyle FBorderStyle = bvFrame;
  int FDefaultCaptionHeight = 20;
  pl::TAlignment FDefaultAlignment = pl::taLeftJustify;
  bool FAutoEnabledControls = true;
  pl::TCustomImageList* FCaptionImageList = nullptr;
  int FCaptionImageIndex = -1;
};

using TbsPaintPanelEvent = std::function<void(pl::TCanvas* Cnvs, pl::TRect R)>;

// A panel drawn in one nine-slice pass whose owner paints over it through OnPanelPaint.
class TbsSkinPaintPanel : public TbsSkinPanel {
 public:
  PL_CLASS(TbsSkinPaintPanel, TbsSkinPanel)
  explicit TbsSkinPaintPanel(pl::TComponent* AOwner);
  TbsPaintPanelEvent OnPanelPaint;

 protected:
  void PaintPanelContent(pl::TCanvas* Cnvs) override;
  void DrawDefaultImage(pl::TBitmap* B) override;
  void DrawSkinImage(pl::TBitmap* B) override;
};

class TbsSkinGroupBox : public TbsSkinPanel {
 public:
  PL_CLASS(TbsSkinGroupBox, TbsSkinPanel)
  explicit TbsSkinGroupBox(pl::TComponent* AOwner);
  // A caption below the client area turns ForcebackGround off (never back on).
  void GetSkinData() override;
};

}  // namespace skin
