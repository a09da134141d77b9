#pragma once
// TbsSkinLinkLabel: a transparent hyperlink label with a hand cursor, underlined text, a hover
// colour and an optional glow halo while hovered; a click opens URL through the shell.
// Its font and colours come from the skin's "stdlabel" element (TbsDataSkinStdLabelControl) or,
// without a usable skin, from DefaultFont and DefaultActiveFontColor. The skin is re-read at
// every text drawing. SkinData is not owned (its removal clears the reference); DefaultFont is.
// Threads: UI thread only.

#include <memory>

#include "platform/core/String.h"
#include "platform/gfx/Graphics.h"
#include "platform/stdctrls/Labels.h"

namespace skin {

class TbsSkinData;

class TbsSkinLinkLabel : public pl::TCustomLabel {
 public:
  PL_CLASS(TbsSkinLinkLabel, pl::TCustomLabel)
  explicit TbsSkinLinkLabel(pl::TComponent* AOwner);
  ~TbsSkinLinkLabel() override;

  // Reads the skin element again and repaints (the skin form's skin change calls it).
  void ChangeSkinData();
  // OnClick, then, when URL is set, the shell's "open" of URL (its result is not reported).
  void Click() override;

  bool GlowEffect() const { return FGlowEffect; }
  void SetGlowEffect(bool Value) { FGlowEffect = Value; }
  // Halo size; also the downward text shift while GlowEffect is on.
  int GlowSize() const { return FGlowSize; }
  void SetGlowSize(int Value) { FGlowSize = Value; }
  bool UseUnderLine() const { return FUseUnderLine; }
  void SetUseUnderLine(bool Value);
  bool UseSkinFont() const { return FUseSkinFont; }
  void SetUseSkinFont(bool Value) { FUseSkinFont = Value; }
  pl::TColor DefaultActiveFontColor() const { return FDefaultActiveFontColor; }
  void SetDefaultActiveFontColor(pl::TColor Value) { FDefaultActiveFontColor = Value; }
  const pl::String& URL() const { return FURL; }
  void SetURL(const pl::String& Value) { FURL = Value; }
  pl::TFont* DefaultFont() { return FDefaultFont.get(); }
  void SetDefaultFont(pl::TFont* Value) { FDefaultFont->Assign(Value); }
  TbsSkinData* SkinData() const { return FSD; }
  void SetSkinData(TbsSkinData* Value);
  const pl::String& SkinDataName() const { return FSkinDataName; }
  void SetSkinDataName(const pl::String& Value) { FSkinDataName = Value; }

  // Hover state (follows mouse enter and leave) and the skin element index (-1: no skin).
  bool MouseIn() const { return FMouseIn; }
  int SkinIndex() const { return FIndex; }

  // Copied from the skin element.
  pl::String FontName;
  pl::TFontStyles FontStyle;
  int FontHeight = 0;
  pl::TColor FontColor = 0, ActiveFontColor = 0;

 protected:
  void DoDrawText(pl::TRect& Rect, pl::UINT Flags) override;
  void WndProc(pl::TMessage& Message) override;
  void Notification(pl::TComponent* AComponent, pl::TOperation Operation) override;

 private:
  void GetSkinData();

  bool FGlowEffect = false;
  int FGlowSize = 7;
  bool FMouseIn = false;
  int FIndex = -1;
  TbsSkinData* FSD = nullptr;
  pl::String FSkinDataName = "stdlabel";
  std::unique_ptr<pl::TFont> FDefaultFont;
  bool FUseSkinFont = true;
  pl::TColor FDefaultActiveFontColor = pl::clBlue;
  pl::String FURL;
  bool FUseUnderLine = true;
};

}  // namespace skin
