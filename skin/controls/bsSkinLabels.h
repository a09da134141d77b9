#pragma once
// Skinned caption controls:
// - TbsSkinStdLabel: the platform label whose caption takes its font and colour from a skin
//   element ("stdlabel"); a disabled caption is embossed in the skin's highlight and shadow.
// - TbsSkinLabel: a windowed skinned control drawing a skin picture ("label") with a one-line
//   caption, optionally over a glow shadow or with a reflection, and able to widen itself to
//   its caption (AutoSize).
// - TbsSkinStatusPanel: a TbsSkinLabel with an image (image list or glyph strip) before the
//   caption, for status bars ("statuspanel").
// SkinData and image lists are not owned (their destruction clears the references); fonts and
// glyphs are. Threads: UI thread only.

#include <memory>

#include "platform/gfx/ImageList.h"
#include "platform/stdctrls/Labels.h"
#include "skin/controls/bsSkinCtrlBase.h"

namespace skin {

class TbsSkinData;

enum TbsEllipsType { bsetNone, bsetEndEllips, bsetPathEllips };
enum TbsEllipsType2 { bsetNoneEllips, bsetEllips };
enum TbsSkinBorderStyle { bvFrame, bvRaised, bvLowered, bvNone };

using TbsSkinStdLabelLink = TbsSkinRef<pl::TCustomLabel>;

class TbsSkinStdLabel : public TbsSkinStdLabelLink {
 public:
  PL_CLASS(TbsSkinStdLabel, TbsSkinStdLabelLink)
  explicit TbsSkinStdLabel(pl::TComponent* AOwner);

  // Stores it and, when set, applies it.
  void SetSkinData(TbsSkinData* Value) override;
  TbsEllipsType EllipsType() const { return FEllipsType; }
  void SetEllipsType(TbsEllipsType Value);
  bool UseSkinFont() const { return FUseSkinFont; }
  void SetUseSkinFont(bool Value) { FUseSkinFont = Value; }
  bool UseSkinColor() const { return FUseSkinColor; }
  void SetUseSkinColor(bool Value) { FUseSkinColor = Value; }
  pl::TFont* DefaultFont() { return FDefaultFont.get(); }
  void SetDefaultFont(pl::TFont* Value) { FDefaultFont->Assign(Value); }

  // The element's font values too.
  void GetSkinData() override;
  // GetSkinData, the auto size and a repaint (the form's skin change calls it).
  void ChangeSkinData() override;
  // Draws the label with the text AText into C, its client rectangle offset by (X, Y).
  void PaintSkinTo(pl::TCanvas* C, int X, int Y, const pl::String& AText);

  // Copied from the element.
  pl::String FontName;
  pl::TFontStyles FontStyle;
  int FontHeight = 0;
  pl::TColor FontColor = pl::clBtnText;

 protected:
  void DoDrawText(pl::TRect& Rect, pl::UINT Flags) override;

 private:
  void DrawLabelText(pl::TCanvas* C, const pl::String& Text, pl::TRect& Rect, pl::UINT Flags);

  TbsEllipsType FEllipsType = bsetNone;
  std::unique_ptr<pl::TFont> FDefaultFont;
  bool FUseSkinFont = true, FUseSkinColor = true;
};

class TbsSkinLabel : public TbsSkinCustomControl {
 public:
  PL_CLASS(TbsSkinLabel, TbsSkinCustomControl)
  explicit TbsSkinLabel(pl::TComponent* AOwner);

  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);
  bool ShadowEffect() const { return FShadowEffect; }
  void SetShadowEffect(bool Value);
  pl::TColor ShadowColor() const { return FShadowColor; }
  void SetShadowColor(pl::TColor Value);
  int ShadowOffset() const { return FShadowOffset; }
  void SetShadowOffset(int Value);
  int ShadowSize() const { return FShadowSize; }
  void SetShadowSize(int Value);
  bool ReflectionEffect() const { return FReflectionEffect; }
  void SetReflectionEffect(bool Value);
  int ReflectionOffset() const { return FReflectionOffset; }
  void SetReflectionOffset(int Value);
  TbsEllipsType2 EllipsType() const { return FEllipsType; }
  void SetEllipsType(TbsEllipsType2 Value);
  bool UseSkinSize() const { return FUseSkinSize; }
  void SetUseSkinSize(bool Value) { FUseSkinSize = Value; }
  bool UseSkinFontColor() const { return FUseSkinFontColor; }
  void SetUseSkinFontColor(bool Value) { FUseSkinFontColor = Value; }
  TbsSkinBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TbsSkinBorderStyle Value);
  pl::TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(pl::TAlignment Value);
  // Switched on, the width follows the caption at once.
  void SetAutoSize(bool Value) override;

  void GetSkinData() override;

  // Copied from the element.
  pl::String FontName;
  pl::TFontStyles FontStyle;
  int FontHeight = 13;
  pl::TColor FontColor = pl::clBtnText;

 protected:
  void WndProc(pl::TMessage& Message) override;
  void DrawDefaultImage(pl::TBitmap* B) override;
  void DrawSkinImage(pl::TBitmap* B) override;
  void CalcSizeFromSkin(int& W, int& H) override;
  void UpdateSkinRegion() override;
  // How many pixels wider the label must be for its caption (negative: narrower).
  virtual int GetAutoSizeDelta();
  // The skin look's background and the rectangle its content goes into.
  pl::TRect DrawSkinBackground(pl::TBitmap* B);
  // Sets the caption font on C (skin or default, with the colour rules).
  void PrepareCaptionFont(pl::TCanvas* C);
  void DrawCaption(pl::TCanvas* C, pl::TRect R);
  // Changes the width by GetAutoSizeDelta (not while aligned top, bottom or client).
  void AdjustAutoWidth();

 private:
  bool FShadowEffect = false;
  int FShadowOffset = 0, FShadowSize = 3;
  pl::TColor FShadowColor = pl::clBlack;
  bool FReflectionEffect = false;
  int FReflectionOffset = -5;
  TbsEllipsType2 FEllipsType = bsetNoneEllips;
  bool FUseSkinSize = true;
  pl::TAlignment FAlignment = pl::taLeftJustify;
  TbsSkinBorderStyle FBorderStyle = bvFrame;
  bool FUseSkinFontColor = true;
  bool FTransparent = false;
};

class TbsSkinStatusPanel : public TbsSkinLabel {
 public:
  PL_CLASS(TbsSkinStatusPanel, TbsSkinLabel)
  explicit TbsSkinStatusPanel(pl::TComponent* AOwner);
  ~TbsSkinStatusPanel() override;

  pl::TCustomImageList* ImageList() const { return FImageList; }
  void SetImageList(pl::TCustomImageList* Value);
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int Value);
  // A strip of NumGlyphs cells (1 normal, 2 disabled); it wins over the image list.
  pl::TBitmap* Glyph() { return FGlyph.get(); }
  void SetGlyph(pl::TBitmap* Value);
  int NumGlyphs() const { return FNumGlyphs; }
  void SetNumGlyphs(int Value);

 protected:
  void WndProc(pl::TMessage& Message) override;
  void Notification(pl::TComponent* AComponent, pl::TOperation Operation) override;
  int GetAutoSizeDelta() override;
  void DrawDefaultImage(pl::TBitmap* B) override;
  void DrawSkinImage(pl::TBitmap* B) override;

 private:
  // Draws the image or glyph cell at R's left, centred vertically in CenterR, and moves R's left.
  void DrawImage(pl::TCanvas* C, pl::TRect& R, const pl::TRect& CenterR, int GlyphX);
  bool HasListImage() const;

  pl::TCustomImageList* FImageList = nullptr;
  int FImageIndex = -1;
  std::unique_ptr<pl::TBitmap> FGlyph;
  int FNumGlyphs = 1;
};

}  // namespace skin
