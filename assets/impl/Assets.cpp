#include "assets/Assets.h"

#include <array>
#include <stdexcept>

#include "assets/impl/AssetData.h"
#include "platform/core/Streams.h"
#include "skin/core/bsSkinData.h"

namespace assets {

namespace {

const std::array<TEmbeddedSkin, impl::kSkinCount>& Skins() {
  static const std::array<TEmbeddedSkin, impl::kSkinCount> skins = [] {
    std::array<TEmbeddedSkin, impl::kSkinCount> out{};
    for (int i = 0; i < impl::kSkinCount; ++i) {
      out[static_cast<size_t>(i)] = {impl::kSkinNames[i].Name, FindAsset(impl::kSkinNames[i].File)};
      if (!out[static_cast<size_t>(i)].Container) throw std::logic_error("embedded skin missing");
    }
    return out;
  }();
  return skins;
}

void AddItem(skin::TbsCompressedSkinList& List, const TEmbeddedSkin& Skin) {
  skin::TbsSkinListItem* item = List.Skins()->Add();
  item->FName = Skin.Name;
  pl::TMemoryStream stream;
  stream.WriteBuffer(Skin.Container->Data, static_cast<int64_t>(Skin.Container->Size));
  item->ReadSkin(stream);
}

}  // namespace

std::span<const TAsset> Assets() { return {impl::kAssets, static_cast<size_t>(impl::kAssetCount)}; }

const TAsset* FindAsset(const pl::String& Name) {
  for (const TAsset& a : Assets())
    if (Name == a.Name) return &a;
  return nullptr;
}

std::span<const TEmbeddedSkin> UserSkins() { return {Skins().data(), impl::kSkinCount - 1}; }

const TEmbeddedSkin& FixedSkin() { return Skins()[impl::kSkinCount - 1]; }

void LoadUserSkinList(skin::TbsCompressedSkinList& List) {
  for (const TEmbeddedSkin& s : UserSkins()) AddItem(List, s);
}

void LoadFixedSkinList(skin::TbsCompressedSkinList& List) { AddItem(List, FixedSkin()); }

}  // namespace assets
