#pragma once
// The seven skins as data: one palette per skin, walked by one painter (SkinBuilder). The six
// user skins come first, in the order of the program's skin list, then the fixed skin.

#include <cstdint>
#include <span>

namespace skingen {

struct TSkinPalette {
  const char* Name;     // the skin list item's name (UTF-8)
  const char* IniName;  // ASCII: VERSION skinname, folder and file names
  bool Fixed;           // the fixed skin (tool buttons, format chooser)
  bool DarkLook;        // light text on dark surfaces
  bool Glass;           // a lighter, glassy frame (the translucent-looking skin)
  // 0xRRGGBB colours.
  std::uint32_t Base;         // caption and frame
  std::uint32_t Light;        // hot fills, header tints
  std::uint32_t Dark;         // outlines, pressed fills
  std::uint32_t Accent;       // focus rings, hot borders, selection
  std::uint32_t CaptionText;  // text on the caption
  std::uint32_t Content;      // lists, edits
  std::uint32_t ContentText;
  std::uint32_t Face;         // dialog and panel surface
  std::uint32_t FaceText;
  std::uint32_t Border;       // control borders
  std::uint32_t Select;       // selected rows and hot menu items
  std::uint32_t SelectText;
};

// The six user skins ("默认经典" … "灰色透明"), then the fixed skin.
std::span<const TSkinPalette> SkinPalettes();
constexpr int kUserSkinCount = 6;

}  // namespace skingen
