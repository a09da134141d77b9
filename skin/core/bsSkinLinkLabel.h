#pragma once
// TbsSkinLinkLabel: a transparent hyperlink label with a hand cursor, underlined text, a hover
// colour and an optional glow halo while hovered; a click opens URL through the shell.
// Its font and colours come from the skin's "stdlabel" element (TbsDataSkinStdLabelControl) or,
// without a usable skin, from DefaultFont and DefaultActiveFontColor. The skin is re-read at
// every text drawing. The skin link is TbsSkinRef's: SkinData is not owned (its removal clears
// the reference); DefaultFont is.
// Threads: UI thread only.

#include <memory>

#include "platform/core/String.h"
#include "platform/gfx/Graphics.h"
#include "platform/stdctrls/Labels.h"
#include "skin/core/bsSkinRef.h"

namespace skin {

using TbsSkinLinkLabelLink = TbsSkinRef<pl::TCustomLabel>;

class TbsSkinLinkLabel : public TbsSkinLinkLabelLink {
 public:
  PL_CLASS(TbsSkinLinkLabel, TbsSkinLinkLabelLink)
  explicit TbsSkinLinkLabel(pl::TComponent* AOwner);

  // Reads the skin element again and repaints (the skin form's skin change calls it).
  void ChangeSkinData() override;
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
  // Stores a new reference and, when set, applies it.
  void SetSkinData(TbsSkinData* Value) override;

  // Hover state (follows mouse enter and leave).
  bool MouseIn() const { return FMouseIn; }

  // Copied from the skin element.
  pl::String FontName;
  pl::TFontStyles FontStyle;
  int FontHeight = 0;
  pl::TColor FontColor = 0, ActiveFontColor = 0;

 protected:
  void DoDrawText(pl::TRect& Rect, pl::UINT Flags) override;
  void WndProc(pl::TMessage& Message) override;

 private:
  // The element's font values too.
  void GetSkinData() override;

  bool FGlowEffect = false;
  int FGlowSize = 7;
  bool FMouseIn = false;
  std::unique_ptr<pl::TFont> FDefaultFont;
  bool FUseSkinFont = true;
  pl::TColor FDefaultActiveFontColor = pl::clBlue;
  pl::String FURL;
  bool FUseUnderLine = true;
};

}  // namespace skin
