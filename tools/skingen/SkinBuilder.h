#pragma once
// Paints one skin from its palette and fills a skin data object with it: the frame picture and
// its mask, the active pictures (the control atlas, the popup-menu and hint frames), every element
// the program's forms look up, and the form-wide sections. One painter for all seven skins; the
// palette is the only difference, so the geometry is the same in every skin.
//
// The skin data is filled in place (it must be new and empty) and owned by the caller; nothing is
// announced to forms. Runs on the thread that owns the skin data.

#include <span>

#include "skin/core/bsSkinData.h"
#include "tools/skingen/SkinPalettes.h"

namespace skingen {

void BuildSkin(const TSkinPalette& APalette, skin::TbsSkinData& ASkinData);

// An element the program's forms look up: its section name, the kind keyword of its class, and
// which skins must hold it.
struct TRequiredElement {
  const char* Name;
  const char* Kind;
  bool Object;  // in "SKINOBJECTS" (else "SKINCONTROLS")
  bool User;    // in each of the six user skins
  bool Fixed;   // in the fixed skin
};
std::span<const TRequiredElement> RequiredElements();

// Frame geometry shared by all skins.
constexpr int kFrameWidth = 240, kFrameHeight = 100, kCaptionHeight = 26, kBorderWidth = 4;

}  // namespace skingen
