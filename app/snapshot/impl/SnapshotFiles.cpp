#include "app/snapshot/SnapshotFiles.h"

#include <memory>

#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/ImageCodecs.h"

namespace app {

const TSnapshotTypeInfo& SnapshotTypeInfo(TSnapshotType AType) {
  for (const auto& t : SnapshotTypes)
    if (t.Type == AType) return t;
  return SnapshotTypes[0];
}

std::optional<TSnapshotType> SnapshotTypeByName(const String& AName) {
  for (const auto& t : SnapshotTypes)
    if (AName == t.Name) return t.Type;
  return std::nullopt;
}

String NextSnapshotFileName(const String& AFolder, const String& ASourceFile, TSnapshotType AType) {
  const String name = pl::ChangeFileExt(pl::ExtractFileName(ASourceFile), "");
  const String base = pl::IncludeTrailingPathDelimiter(AFolder) + name + "_";
  const String ext = SnapshotTypeInfo(AType).Extension;
  for (long long n = 1;; ++n) {
    String candidate = base + std::to_string(n) + ext;
    if (!pl::FileExists(candidate) && !pl::DirectoryExists(candidate)) return candidate;
  }
}

namespace {

std::unique_ptr<pl::TGraphic> Encoded(pl::TBitmap& APicture, TSnapshotType AType) {
  switch (AType) {
    case stJPG: {
      auto jpeg = std::make_unique<pl::TJPEGImage>();
      jpeg->SetCompressionQuality(90);
      jpeg->Assign(&APicture);
      return jpeg;
    }
    case stGIF: {
      auto gif = std::make_unique<pl::TGIFImage>();
      gif->Assign(&APicture);
      return gif;
    }
    case stPNG: {
      auto png = std::make_unique<pl::TPngImage>();
      png->Assign(&APicture);
      return png;
    }
    case stBMP:
      break;
  }
  return nullptr;
}

}  // namespace

void WriteSnapshot(pl::TBitmap& APicture, TSnapshotType AType, const String& AFileName) {
  std::unique_ptr<pl::TGraphic> encoded = Encoded(APicture, AType);
  pl::TGraphic& graphic = encoded ? *encoded : static_cast<pl::TGraphic&>(APicture);
  bool created = false;
  try {
    pl::TFileStream stream(AFileName, pl::fmCreate);
    created = true;
    graphic.SaveToStream(stream);
  } catch (...) {
    if (created) pl::DeleteFile(AFileName);
    throw;
  }
}

}  // namespace app
