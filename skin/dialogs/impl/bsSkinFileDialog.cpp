#include "skin/dialogs/bsSkinFileDialog.h"

#include "skin/core/bsSkinData.h"
#include "skin/core/bsUtils.h"
#include "skin/dialogs/impl/bsDialogParts.h"

namespace skin {

using namespace pl;

TbsSkinFileDialog::TbsSkinFileDialog(TComponent* AOwner) : TComponent(AOwner), FDefaultFont(NewDefaultSkinFont()) {}

TbsSkinFileDialog::~TbsSkinFileDialog() {
  for (TComponent* c : std::initializer_list<TComponent*>{FSkinData, FCtrlSkinData, FToolBarImageList})
    if (c) c->RemoveFreeNotification(this);
}

void TbsSkinFileDialog::SetSkinData(TbsSkinData* Value) { SetNotifiedReference(this, FSkinData, Value); }
void TbsSkinFileDialog::SetCtrlSkinData(TbsSkinData* Value) { SetNotifiedReference(this, FCtrlSkinData, Value); }
void TbsSkinFileDialog::SetToolBarImageList(TCustomImageList* Value) {
  SetNotifiedReference(this, FToolBarImageList, Value);
}
void TbsSkinFileDialog::SetDefaultFont(TFont* Value) { FDefaultFont->Assign(Value); }

void TbsSkinFileDialog::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FSkinData) FSkinData = nullptr;
  if (AComponent == FCtrlSkinData) FCtrlSkinData = nullptr;
  if (AComponent == FToolBarImageList) FToolBarImageList = nullptr;
}

}  // namespace skin
