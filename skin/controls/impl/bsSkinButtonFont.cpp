#include "skin/controls/bsSkinButtonFont.h"

namespace skin {

using namespace pl;

void TbsSkinButtonFont::PrepareButtonFont(TFont* F, bool ASkinned, bool AUseSkinFont, TFont* ADefault,
                                          bool AUseSkinFontColor, bool AEnabled, bool ADown,
                                          bool AMouseIn) const {
  if (AUseSkinFont && ASkinned) {
    F->SetName(FontName);
    F->SetHeight(FontHeight);
    F->SetStyle(FontStyle);
  } else {
    F->Assign(ADefault);
  }
  if (!ASkinned) {
    if (!AEnabled) F->SetColor(clBtnShadow);
    return;
  }
  if (AEnabled && !AUseSkinFontColor)
    F->SetColor(ADefault->Color());
  else if (!AEnabled)
    F->SetColor(DisabledFontColor);
  else if (ADown && AMouseIn)
    F->SetColor(DownFontColor);
  else if (AMouseIn)
    F->SetColor(ActiveFontColor);
  else
    F->SetColor(FontColor);
}

}  // namespace skin
