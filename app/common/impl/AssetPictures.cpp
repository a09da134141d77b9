#include "app/common/AssetPictures.h"

#include "assets/Assets.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Streams.h"

namespace app {

std::unique_ptr<pl::TPngImage> LoadPngAsset(const char* Name) {
  const assets::TAsset* a = assets::FindAsset(Name);
  if (!a) throw pl::EInvalidGraphic(pl::String("Missing picture ") + Name);
  pl::TMemoryStream s;
  s.Write(a->Data, static_cast<std::int64_t>(a->Size));
  s.SetPosition(0);
  auto png = std::make_unique<pl::TPngImage>();
  png->LoadFromStream(s);
  return png;
}

void AddPngAssets(skin::TbsPngImageList& List, std::initializer_list<const char*> Names) {
  for (const char* n : Names) {
    std::unique_ptr<pl::TPngImage> png = LoadPngAsset(n);
    auto* item = List.PngImages()->Add();
    item->SetPngImage(png.get());
  }
}

}  // namespace app
