#pragma once
// The program's embedded pictures as the forms use them: one PNG by its asset name, and image
// lists filled with a row of PNGs. A missing or broken asset raises EInvalidGraphic naming it.
// Threads: UI thread only.

#include <initializer_list>
#include <memory>

#include "platform/gfx/Graphics.h"
#include "platform/gfx/ImageCodecs.h"
#include "skin/core/bsPngImageList.h"

namespace app {

// "pictures/logo.png" and so on.
std::unique_ptr<pl::TPngImage> LoadPngAsset(const char* Name);
// Appends the named pictures to List in order.
void AddPngAssets(skin::TbsPngImageList& List, std::initializer_list<const char*> Names);
// Loads the named PNG picture into Icon (as a one-image icon file holding the PNG).
void LoadIconAsset(const char* Name, pl::TIcon& Icon);
// The program's icon: its mark.
inline constexpr const char* kProgramIconAsset = "pictures/about.png";

}  // namespace app
