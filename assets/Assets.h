#pragma once
// The program's embedded skins, sounds and pictures, made at build time by tools/skingen.
//
// Files are found by their name: "skins/Classic.skn" … (skin containers: int32 version 3, int32
// length, zlib data), "sounds/cam.wav", "sounds/ring001.wav", "pictures/<name>.png". The bytes are
// static and live as long as the program. The skin lists are filled in the order the program's
// skin chooser shows them. Everything here may be called from any thread except the list fillers,
// which touch components and run on the UI thread.

#include <cstddef>
#include <span>

#include "platform/core/String.h"

namespace skin {
class TbsCompressedSkinList;
}

namespace assets {

struct TAsset {
  const char* Name;
  const unsigned char* Data;
  std::size_t Size;
};

// Every embedded file, in generation order.
std::span<const TAsset> Assets();
// The file of that name, or null.
const TAsset* FindAsset(const pl::String& Name);

// The six user skins in list order ("默认经典", "蓝色风格", "黑色风格", "绿色风格", "粉色风格",
// "灰色透明") and the fixed skin.
struct TEmbeddedSkin {
  const char* Name;      // the list item's name
  const TAsset* Container;
};
std::span<const TEmbeddedSkin> UserSkins();
const TEmbeddedSkin& FixedSkin();

// Appends one item per user skin to List (Name, empty Description, the container as the item's
// "Skin"), or the fixed skin as one item.
void LoadUserSkinList(skin::TbsCompressedSkinList& List);
void LoadFixedSkinList(skin::TbsCompressedSkinList& List);

}  // namespace assets
