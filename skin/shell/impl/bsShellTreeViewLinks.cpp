// The shell tree's links to the folder list and the folder combo box.
#include "skin/shell/bsShellTreeView.h"

namespace skin {

using namespace pl;

void TbsCustomShellTreeView::SetShellListView(TbsCustomShellListView* Value) { FListView = Value; }

void TbsCustomShellTreeView::SetShellComboBox(TbsCustomShellComboBox* Value) { FComboBox = Value; }

void TbsCustomShellTreeView::MoveLinkedViews(TbsShellFolder*, bool) {}

void TbsCustomShellTreeView::LinkRootChanged() {}

void TbsCustomShellTreeView::Notification(TComponent* AComponent, TOperation Operation) {
  TbsSkinCustomTreeView::Notification(AComponent, Operation);
}

}  // namespace skin
