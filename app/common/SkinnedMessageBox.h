#pragma once
// The program's plain message box (Application->MessageBox): the skinned message form in the
// program's skin, shown modally over the active form (else the main form) with the MB_* flags'
// buttons, icon and default button, so that it is one of the program's own fixed-size dialogs
// and looks like its "提示" boxes. A handler that tests install still comes first.
//
// Ownership: the handler keeps a reference to the skin data, cleared when that is destroyed (the
// box is then drawn without a skin); each call's form is made and freed within the call.
// Threads: UI thread only; a call blocks in the modal loop.

#include <memory>

#include "platform/controls/Forms.h"
#include "skin/core/bsSkinData.h"

namespace app {

// The program's message box in the skin of ASkinData.
std::shared_ptr<pl::MessageBoxHandler> MakeSkinnedMessageBox(skin::TbsSkinData* ASkinData);
// Makes it the default behind Application->MessageBox.
void UseSkinnedMessageBox(skin::TbsSkinData* ASkinData);

}  // namespace app
