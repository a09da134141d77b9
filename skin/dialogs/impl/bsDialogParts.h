#pragma once
// What the skinned file dialogs share: their texts by key and their built-in tool images.
// Threads: UI thread only.

#include "platform/core/String.h"

namespace skin {

class TbsSkinData;
class TbsPngImageList;

// The text of Key: with a control skin that has resource strings, its text (empty when the key is
// missing); otherwise the built-in Text.
pl::String DialogText(TbsSkinData* CtrlSkinData, const char* Key, const char* Text);

// The built-in 16 × 16 tool images with alpha.
enum TbsDialogToolImage { tiBack, tiUp, tiNewFolder, tiViewStyle };
// Appends the image to List.
void AddDialogToolImage(TbsPngImageList* List, TbsDialogToolImage Image);

}  // namespace skin
