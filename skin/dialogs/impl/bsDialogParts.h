#pragma once
// What the skinned file dialogs share: their texts by key, their built-in tool images, the
// references their components hold and the set-up of their forms' skin form and size.
// Threads: UI thread only.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/String.h"

namespace pl {
class TCustomForm;
}

namespace skin {

class TbsSkinData;
class TbsSkinForm;
class TbsPngImageList;

// Points Field at Value, moving Self's free notification from the old component to the new one.
template <class T>
void SetNotifiedReference(pl::TComponent* Self, T*& Field, T* Value) {
  if (Field == Value) return;
  if (Field) Field->RemoveFreeNotification(Self);
  Field = Value;
  if (Field) Field->FreeNotification(Self);
}

// Gives a dialog's skin form no caption buttons, the skins (SkinData for the frame, CtrlSkinData
// for the menus), the minimum size and the blending.
void SetUpDialogSkinForm(TbsSkinForm* BSF, TbsSkinData* SkinData, TbsSkinData* CtrlSkinData, int MinWidth,
                         int MinHeight, bool AlphaBlend, bool AlphaBlendAnimation, std::uint8_t AlphaBlendValue);

// Sizes Form's client area to Width × Height (DefaultWidth, DefaultHeight for a size below 1), no
// smaller than BSF's minimum when SkinData is a loaded skin.
void SizeDialogForm(pl::TCustomForm* Form, TbsSkinForm* BSF, TbsSkinData* SkinData, int Width, int Height,
                    int DefaultWidth, int DefaultHeight);

// The text of Key: with a control skin that has resource strings, its text (empty when the key is
// missing); otherwise the built-in Text.
pl::String DialogText(TbsSkinData* CtrlSkinData, const char* Key, const char* Text);

// The built-in 16 × 16 tool images with alpha.
enum TbsDialogToolImage { tiBack, tiUp, tiNewFolder, tiViewStyle };
// Appends the image to List.
void AddDialogToolImage(TbsPngImageList* List, TbsDialogToolImage Image);

}  // namespace skin
