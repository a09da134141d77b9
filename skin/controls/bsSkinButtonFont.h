#pragma once
// The caption font of the skinned push and speed buttons: the face and state colours copied from
// the skin's button element, and the rule that picks the colour for a state. Both buttons inherit
// it (they share no other base: one is windowed, the other window-less). UI thread only.

#include "platform/gfx/Graphics.h"

namespace skin {

struct TbsSkinButtonFont {
  pl::String FontName;
  pl::TFontStyles FontStyle;
  int FontHeight = 13;
  pl::TColor FontColor = pl::clBtnText, ActiveFontColor = pl::clBtnText, DownFontColor = pl::clBtnText,
             DisabledFontColor = pl::clGray;

  // Sets F for a caption: the skin's face when ASkinned and AUseSkinFont, else ADefault; then
  // the colour of the state (disabled, pressed under the mouse, hot, normal), or ADefault's colour
  // when AUseSkinFontColor is off. Without a skin only a disabled button changes colour.
  void PrepareButtonFont(pl::TFont* F, bool ASkinned, bool AUseSkinFont, pl::TFont* ADefault,
                         bool AUseSkinFontColor, bool AEnabled, bool ADown, bool AMouseIn) const;
};

}  // namespace skin
