// The shell tree's links to the folder list and the folder combo box.
#include "skin/shell/bsShellComboBox.h"
#include "skin/shell/bsShellListView.h"
#include "skin/shell/bsShellTreeView.h"

namespace skin {

using namespace pl;

void TbsCustomShellTreeView::SetShellListView(TbsCustomShellListView* Value) {
  if (Value == FListView) return;
  if (TbsCustomShellListView* old = FListView) {
    old->SetShellTreeView(nullptr);  // unlinks back
    if (FListView == old) SetListViewLink(nullptr);
  }
  if (!Value) return;
  Value->SetRoot(FRoot);
  Value->SetShellTreeView(this);  // links back through SetListViewLink
}

void TbsCustomShellTreeView::SetShellComboBox(TbsCustomShellComboBox* Value) {
  if (Value == FComboBox) return;
  if (TbsCustomShellComboBox* old = FComboBox) {
    old->SetShellTreeView(nullptr);
    if (FComboBox == old) SetComboBoxLink(nullptr);
  }
  if (!Value) return;
  Value->SetRoot(FRoot);
  Value->SetShellTreeView(this);  // links back through SetComboBoxLink
}

void TbsCustomShellTreeView::SetListViewLink(TbsCustomShellListView* Value) {
  if (FListView && FListView != Value) FListView->RemoveFreeNotification(this);
  FListView = Value;
  if (FListView) FListView->FreeNotification(this);
}

void TbsCustomShellTreeView::SetComboBoxLink(TbsCustomShellComboBox* Value) {
  if (FComboBox && FComboBox != Value) FComboBox->RemoveFreeNotification(this);
  FComboBox = Value;
  if (FComboBox) FComboBox->FreeNotification(this);
}

void TbsCustomShellTreeView::MoveLinkedViews(TbsShellFolder* Folder, bool ListFirst) {
  if (ListFirst && FListView) FListView->NavigateToPIDL(Folder->AbsoluteID());
  if (FComboBox) FComboBox->SelectPIDL(Folder->AbsoluteID());
  if (!ListFirst && FListView) FListView->NavigateToPIDL(Folder->AbsoluteID());
}

void TbsCustomShellTreeView::LinkRootChanged() {
  if (FListView) FListView->SetRoot(FRoot);
}

void TbsCustomShellTreeView::RefreshSelected() { RefreshSelectedNode(); }

void TbsCustomShellTreeView::Notification(TComponent* AComponent, TOperation Operation) {
  TbsSkinCustomTreeView::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FListView) FListView = nullptr;
  if (AComponent == FComboBox) FComboBox = nullptr;
}

}  // namespace skin
