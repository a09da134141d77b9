#include "app/common/AssetPictures.h"

#include "assets/Assets.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Streams.h"

namespace app {

namespace {

const assets::TAsset& FindPicture(const char* Name) {
  const assets::TAsset* a = assets::FindAsset(Name);
  if (!a) throw pl::EInvalidGraphic(pl::String("Missing picture ") + Name);
  return *a;
}

std::unique_ptr<pl::TPngImage> LoadPng(const assets::TAsset& A) {
  pl::TMemoryStream s;
  s.Write(A.Data, static_cast<std::int64_t>(A.Size));
  s.SetPosition(0);
  auto png = std::make_unique<pl::TPngImage>();
  png->LoadFromStream(s);
  return png;
}

}  // namespace

std::unique_ptr<pl::TPngImage> LoadPngAsset(const char* Name) { return LoadPng(FindPicture(Name)); }

void LoadIconAsset(const char* Name, pl::TIcon& Icon) {
  const assets::TAsset& a = FindPicture(Name);
  const std::unique_ptr<pl::TPngImage> png = LoadPng(a);  // the size, and a check of the data
  const auto byte = [](int n) { return static_cast<std::uint8_t>(n >= 256 ? 0 : n); };  // 0 is 256
  const auto le16 = [](std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v & 0xFF);
    p[1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
  };
  // The icon file's header (reserved, type 1, one image) and its directory entry: size, colours,
  // planes 1, 32 bits, the PNG's length and offset.
  std::uint8_t head[22] = {0, 0, 1, 0, 1, 0, byte(png->Width()), byte(png->Height()), 0, 0, 1, 0, 32, 0};
  le16(head + 14, static_cast<std::uint32_t>(a.Size));
  le16(head + 16, static_cast<std::uint32_t>(a.Size >> 16));
  le16(head + 18, sizeof head);
  pl::TMemoryStream s;
  s.Write(head, sizeof head);
  s.Write(a.Data, static_cast<std::int64_t>(a.Size));
  s.SetPosition(0);
  Icon.LoadFromStream(s);
}

void AddPngAssets(skin::TbsPngImageList& List, std::initializer_list<const char*> Names) {
  for (const char* n : Names) {
    std::unique_ptr<pl::TPngImage> png = LoadPngAsset(n);
    auto* item = List.PngImages()->Add();
    item->SetPngImage(png.get());
  }
}

}  // namespace app
