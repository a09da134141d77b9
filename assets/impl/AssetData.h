#pragma once
// The tables of the generated source (TolvaneAssetsData.cpp).
#include "assets/Assets.h"

namespace assets::impl {

struct TSkinName {
  const char* Name;  // list item name
  const char* File;  // its container
};

extern const TAsset kAssets[];
extern const int kAssetCount;
// Six user skins, then the fixed skin.
extern const TSkinName kSkinNames[];
constexpr int kSkinCount = 7;

}  // namespace assets::impl
